#pragma once

#include "framework/Event.h"

#include <QString>

// The close button of an error alert was pressed; sent on the alert itself.
class CloseAlertEvent : public Event
{
public:
    static inline const QString CLOSE = QStringLiteral("close");

    explicit CloseAlertEvent(const QString &type, bool bubbles = false, bool cancelable = false)
        : Event(type), _bubbles(bubbles), _cancelable(cancelable)
    {
    }

    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new CloseAlertEvent(*this)); }

private:
    bool _bubbles;
    bool _cancelable;
};
