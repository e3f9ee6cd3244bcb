#pragma once

#include <QHash>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariant>

class QAbstractItemView;

// The box-art loads of one list view. A row drawn without its picture asks for it here; with a
// delay, the asks gather behind one timer for the whole view, and when it ends only the rows still
// on screen start a download, so a fling past hundreds of rows starts none for the rows it passed.
// The view is redrawn when one of its pictures arrives.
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

    QPointer<QAbstractItemView> _view;
    QHash<QUrl, QPersistentModelIndex> _pending;
    QSet<QUrl> _asked;
    QTimer _timer;
};
