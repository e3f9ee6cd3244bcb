/*
 * Turns a press and release on the same row's handle into a showDialog signal. The press stores
 * the row in _pressed, and the release compares it with its own row and clears it. Other mouse
 * events, and those off the handle without such a press, go on to the base class.
 */
#include "views/renderers/MoveQueuePositionIconItemRenderer.h"

#include "views/components/ListItemModel.h"

#include <QAbstractItemView>
#include <QMouseEvent>

MoveQueuePositionIconItemRenderer::MoveQueuePositionIconItemRenderer(int applicationDPI, QObject *parent)
    : IconItemRenderer(applicationDPI, parent)
{
}

QRect MoveQueuePositionIconItemRenderer::decoratorBox(const QRect &row) const
{
    const QSize box = iconSize();
    // In a row 400 wide and 102 high at the origin, a 64 by 90 box starts at 400 - 8 - 64 = 328
    // and at 0 + 6 = 6.
    return QRect(row.right() + 1 - Padding.right() - box.width(),
                 row.top() + (row.height() - Padding.top() - Padding.bottom() - box.height()) / 2 + Padding.top(),
                 box.width(), box.height());
}

bool MoveQueuePositionIconItemRenderer::editorEvent(QEvent *event, QAbstractItemModel *model,
                                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return IconItemRenderer::editorEvent(event, model, option, index);

    const auto *mouse = static_cast<QMouseEvent *>(event);
    const bool onHandle = decoratorBox(option.rect).contains(mouse->position().toPoint());
    if (type == QEvent::MouseButtonRelease) {
        const bool pressedHere = _pressed.isValid() && _pressed == index;
        // Cleared on each release, wherever it lands, so an old press cannot pair with a later
        // release.
        _pressed = QPersistentModelIndex();
        if (!pressedHere)
            return IconItemRenderer::editorEvent(event, model, option, index);
        if (onHandle) {
            const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
            const QPoint corner = decoratorRect(option.rect).topLeft();
            const QPoint global = view ? view->viewport()->mapToGlobal(corner) : corner;
            const QVariant row = index.data(ListItemModel::RowRole);
            // The stored type is the base pointer; a title that is not a queue entry casts to null
            // and opens nothing.
            auto entry = row.metaType() == QMetaType::fromType<std::shared_ptr<CatalogItemVO>>()
                ? std::dynamic_pointer_cast<QueueItemVO>(row.value<std::shared_ptr<CatalogItemVO>>())
                : std::shared_ptr<QueueItemVO>();
            if (entry)
                Q_EMIT showDialog(MoveTitleEvent(MoveTitleEvent::SHOW_DIALOG, entry, global.x(), global.y()));
        }
        // Consumed even when the pointer has left the handle, which cancels the tap.
        return true;
    }
    if (!onHandle || mouse->button() != Qt::LeftButton)
        return IconItemRenderer::editorEvent(event, model, option, index);
    // A press on the handle is the handle's: the row is not selected by it.
    if (type == QEvent::MouseButtonPress)
        _pressed = index;
    // A double click is consumed without setting _pressed, so the release after it asks for no
    // second menu.
    return true;
}
