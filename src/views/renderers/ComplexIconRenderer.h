#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QSize>
#include <QStyledItemDelegate>

// The landscape tile: nothing but the title's box art over a background that follows the tile's
// state. Box art comes through the shared ImageCache; a tile without its picture asks for it
// after the style's delay, through its view's ImageRequestQueue.
class ComplexIconRenderer : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The tile's looks. The theme's style sheet cannot reach a delegate, so they live here.
    struct Style
    {
        int iconDelayMs = 0;
        QMargins padding;
        QColor downColor;      // invalid: not set
        QColor selectionColor;
        QColor rollOverColor;
        QList<QColor> alternatingItemColors;
    };
    static const Style &defaultStyle();

    struct TileState
    {
        bool pressed = false;
        bool selected = false;
        bool hovered = false;
        bool showsCaret = false;
        int itemIndex = 0;
    };
    // The fill under the picture; invalid for none (a transparent tile).
    static QColor backgroundColor(const TileState &state, const Style &style);
    // Selected and pressed tiles get a dark gradient over the fill.
    static bool hasGradient(const TileState &state) { return state.selected || state.pressed; }

    explicit ComplexIconRenderer(QObject *parent = nullptr);
    ~ComplexIconRenderer() override;

    void setIconField(const QString &field);
    void setIconSize(int width, int height);
    void setIconPlaceholder(const QPixmap &placeholder);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QSize iconSize(const QStyleOptionViewItem &option) const;

    QString _iconField;
    QSize _iconSize;
    QPixmap _placeholder;
    QPersistentModelIndex _pressed;
};
