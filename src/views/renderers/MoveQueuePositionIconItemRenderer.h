#pragma once

#include "events/MoveTitleEvent.h"
#include "views/renderers/IconItemRenderer.h"

#include <QPersistentModelIndex>

// The queue row: its position handle sits in a box of the icon's size at the right edge, and that
// box takes the press and release on it and asks for the queue position menu; a tap anywhere else
// selects the row as usual.
class MoveQueuePositionIconItemRenderer : public IconItemRenderer
{
    Q_OBJECT

public:
    explicit MoveQueuePositionIconItemRenderer(int applicationDPI, QObject *parent = nullptr);

Q_SIGNALS:
    // The event carries the row's entry and the global top-left corner of the handle.
    void showDialog(const MoveTitleEvent &event);

protected:
    QRect decoratorBox(const QRect &row) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QPersistentModelIndex _pressed;
};
