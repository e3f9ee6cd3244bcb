/*
 * Carries an action on a queue entry as a type name, the entry and a point. The entry is shared
 * and not copied, so sender, event and clones see the same object. Title and point have defaults:
 * a listener must allow for a null title, and cannot tell an unset point from one at 0, 0.
 */
#pragma once

#include "framework/Event.h"
#include "webapis/vo/QueueItemVO.h"

#include <QString>

#include <memory>

// An action on one queue entry: sent by the queue position menu on itself, and by a queue row's
// position icon ("showDialog", with the icon's global top-left corner in x and y).
class MoveTitleEvent : public Event
{
public:
    static inline const QString SHOW_DIALOG = QStringLiteral("showDialog");
    static inline const QString HIDE_DIALOG = QStringLiteral("hideDialog");
    static inline const QString SWITCH_TO_DISC = QStringLiteral("switchToDisc");
    static inline const QString SWITCH_TO_BLURAY = QStringLiteral("switchToBluray");
    static inline const QString MOVE_TO_TOP = QStringLiteral("moveToTop");
    static inline const QString MOVE_UP_ONE = QStringLiteral("moveUpOne");
    static inline const QString MOVE_TO_INDEX = QStringLiteral("moveToIndex");
    static inline const QString MOVE_DOWN_ONE = QStringLiteral("moveDownOne");
    static inline const QString MOVE_TO_BOTTOM = QStringLiteral("moveToBottom");
    // Names no queue, unlike the disc and instant variants below, so the listener must know from
    // elsewhere which queue is meant.
    static inline const QString REMOVE_FROM_QUEUE = QStringLiteral("removeFromQueue");
    static inline const QString ADD_TO_INSTANT_QUEUE = QStringLiteral("addToInstantQueue");
    static inline const QString REMOVE_FROM_INSTANT_QUEUE = QStringLiteral("removeFromInstantQueue");
    static inline const QString ADD_TO_DISC_QUEUE = QStringLiteral("addToDiscQueue");
    static inline const QString REMOVE_FROM_DISC_QUEUE = QStringLiteral("removeFromDiscQueue");

    explicit MoveTitleEvent(const QString &type, std::shared_ptr<QueueItemVO> title = {}, double x = 0, double y = 0)
        : Event(type), _title(std::move(title)), _x(x), _y(y)
    {
    }

    const std::shared_ptr<QueueItemVO> &title() const { return _title; }
    double x() const { return _x; }
    double y() const { return _y; }

    // The clone holds its own shared pointer, which keeps the entry alive after the sender lets go
    // of it.
    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new MoveTitleEvent(*this)); }

private:
    std::shared_ptr<QueueItemVO> _title;
    double _x;
    double _y;
};
