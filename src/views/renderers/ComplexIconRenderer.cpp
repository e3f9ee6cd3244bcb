/*
 * Paints a list item as a picture over a fill chosen from the item's state, and sizes it as the
 * picture plus padding. Mouse events record the pressed item and trigger a repaint, in which paint
 * reads that record along with the option's flags. Pictures come from the view's request queue,
 * with the placeholder as the stand-by.
 */
#include "views/renderers/ComplexIconRenderer.h"

#include "views/components/ListItemModel.h"
#include "views/renderers/ImageRequestQueue.h"

#include <QAbstractItemView>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

const ComplexIconRenderer::Style &ComplexIconRenderer::defaultStyle()
{
    // Built once on the first call and shared afterwards, so callers may hold the reference.
    static const Style style{
        60, // short enough for a list's first pictures; a fling waits until it rests
        QMargins(6, 6, 6, 8),
        QColor(0x8a, 0x18, 0x20),
        QColor(0xb3, 0x20, 0x2a),
        QColor(0x3a, 0x3a, 0x41),
        {QColor(0x1c, 0x1c, 0x1f), QColor(0x24, 0x24, 0x28)},
    };
    return style;
}

// The order of the tests is the priority: pressed beats selected, selected beats hovered, and
// hovered beats the keyboard caret. The alternating colours show only when none of these applies.
QColor ComplexIconRenderer::backgroundColor(const TileState &state, const Style &style)
{
    if (state.pressed && style.downColor.isValid())
        return style.downColor;
    if (state.selected)
        return style.selectionColor;
    if (state.hovered)
        return style.rollOverColor;
    if (state.showsCaret)
        return style.selectionColor;
    if (!style.alternatingItemColors.isEmpty()) {
        const auto count = style.alternatingItemColors.size();
        // The second modulo keeps a negative index in range: with two colours, -1 % 2 is -1,
        // adding 2 gives 1, and 1 % 2 picks the second colour.
        return style.alternatingItemColors.at(((state.itemIndex % count) + count) % count);
    }
    return {};
}

ComplexIconRenderer::ComplexIconRenderer(QObject *parent) : QStyledItemDelegate(parent)
{
}

ComplexIconRenderer::~ComplexIconRenderer() = default;

void ComplexIconRenderer::setIconField(const QString &field)
{
    _iconField = field;
}

void ComplexIconRenderer::setIconSize(int width, int height)
{
    _iconSize = QSize(width, height);
}

void ComplexIconRenderer::setIconPlaceholder(const QPixmap &placeholder)
{
    _placeholder = placeholder;
}

QSize ComplexIconRenderer::iconSize(const QStyleOptionViewItem &) const
{
    // A QSize that was never set is -1 by -1 and so invalid, while an explicit 0 by 0 is valid and
    // wins over the placeholder's size.
    if (_iconSize.isValid())
        return _iconSize;
    // Measured in logical pixels: a placeholder 200 pixels wide with a device pixel ratio of 2
    // counts as 100.
    return _placeholder.isNull() ? QSize(0, 0) : _placeholder.deviceIndependentSize().toSize();
}

QSize ComplexIconRenderer::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QMargins &padding = defaultStyle().padding;
    // The padding adds 12 to the width and 14 to the height, so a 100 by 60 picture asks for a 112
    // by 74 tile.
    return iconSize(option).grownBy(padding);
}

void ComplexIconRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Style &style = defaultStyle();
    TileState state;
    // The validity check matters because two invalid indexes compare equal.
    state.pressed = _pressed.isValid() && _pressed == index;
    state.selected = option.state.testFlag(QStyle::State_Selected);
    state.hovered = option.state.testFlag(QStyle::State_MouseOver);
    state.showsCaret = option.state.testFlag(QStyle::State_HasFocus);
    state.itemIndex = index.row();

    painter->save();
    const QRect tile = option.rect;
    if (const QColor fill = backgroundColor(state, style); fill.isValid())
        painter->fillRect(tile, fill);
    if (hasGradient(state)) {
        QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
        // Black at 20 percent opacity on top, fading to about 10 percent at the bottom, so the
        // fill shows through.
        shade.setColorAt(0, QColor(0, 0, 0, 51));
        shade.setColorAt(1, QColor(0, 0, 0, 26));
        painter->fillRect(tile, shade);
    }

    // QRect's bottom() is the last row inside the tile, hence the + 1 below. With a tile from 0 to
    // 73 and a picture 60 high, the top is 73 + 1 - 8 - 60 = 6.
    const QSize size = iconSize(option);
    // The picture keeps its bottom padding whatever the tile's height.
    const QRect box(tile.left() + style.padding.left(), tile.bottom() + 1 - style.padding.bottom() - size.height(),
                    size.width(), size.height());
    const QUrl url = ImageRequestQueue::iconUrl(index.data(ListItemModel::RowRole), _iconField);
    // No address: an empty picture, not the placeholder.
    if (!url.isEmpty()) {
        QPixmap picture = _placeholder;
        if (ImageRequestQueue *queue = ImageRequestQueue::forView(option.widget)) {
            // The picture is requested in device pixels but drawn into the logical box, so it
            // stays sharp on dense screens: 100 by 60 at ratio 1.5 asks for 150 by 90.
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            picture = queue->picture(index, url, size * ratio, _placeholder, style.iconDelayMs);
        }
        if (!picture.isNull())
            painter->drawPixmap(box, picture);
    }
    painter->restore();
}

// The pressed look lasts from the press to the release on the tile.
bool ComplexIconRenderer::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    // The option carries a const widget, while asking for a repaint needs a mutable one.
    auto *view = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(option.widget));
    if (event->type() == QEvent::MouseButtonPress) {
        // The index is kept as a persistent one, so it follows its item when rows are inserted or
        // removed during the press.
        _pressed = index;
        if (view)
            view->viewport()->update();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        _pressed = QPersistentModelIndex();
        if (view)
            view->viewport()->update();
    }
    // The event still goes to the base, since the press is only noted here and not consumed.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
