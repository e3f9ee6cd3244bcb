#pragma once

#include "framework/Event.h"

#include <QString>

#include <limits>

// An analytics page view ("page", category is the page name) or event. A value that is NaN was not
// given; the tracker sends the event without one.
class TrackEvent : public Event
{
public:
    static inline const QString PAGE = QStringLiteral("page");
    static inline const QString EVENT = QStringLiteral("event");

    TrackEvent(const QString &type, QString category, QString action = {}, QString label = {},
               double value = std::numeric_limits<double>::quiet_NaN())
        : Event(type), _category(std::move(category)), _action(std::move(action)), _label(std::move(label)),
          _value(value)
    {
    }

    const QString &category() const { return _category; }
    const QString &action() const { return _action; }
    const QString &label() const { return _label; }
    double value() const { return _value; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new TrackEvent(*this)); }

private:
    QString _category;
    QString _action;
    QString _label;
    double _value;
};
