#pragma once

#include <QHash>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariant>

class QAbstractItemView;

// The box-art loads of one list view. A row drawn without its picture asks for it here; with a
// delay, the asks gather behind one timer for the whole view. When it ends on a view that scrolled
// meanwhile, it starts again; on a view at rest only the rows on screen start a download. So a
// still list asks for its pictures after one delay, and a fling past hundreds of rows, however long,
// starts none for the rows it passed. The view is redrawn when one of its pictures arrives.
class ImageRequestQueue : public QObject
{
    Q_OBJECT

public:
    // The queue of the view that a delegate paints for (option.widget); null for anything else.
    static ImageRequestQueue *forView(const QWidget *widget);

    // The address in the row's field ("boxArtSmall", "boxArtLarge", ...); empty when the row is not
    // a title, has no such field or leaves it empty.
    static QUrl iconUrl(const QVariant &row, const QString &field);

    // The picture at size (device pixels) when held; else the placeholder, and the load is asked
    // for (at once without a delay).
    QPixmap picture(const QModelIndex &index, const QUrl &url, const QSize &size, const QPixmap &placeholder,
                    int delayMs);

    // Rows waiting for the delay to end.
    int pendingCount() const { return static_cast<int>(_pending.size()); }

private:
    explicit ImageRequestQueue(QAbstractItemView *view);

    void startVisible();
    void arrived(const QUrl &url);
    QPoint scrolled() const;

    QPointer<QAbstractItemView> _view;
    QHash<QUrl, QPersistentModelIndex> _pending;
    QSet<QUrl> _asked;
    QTimer _timer;
    QPoint _scrolledAtStart; // the scroll bars' values when the timer started
};
