#pragma once

#include "framework/Event.h"

#include <QString>

// A value of an object changed; listeners read the new value from the object.
class PropertyChangeEvent : public Event
{
public:
    static inline const QString PROPERTY_CHANGE = QStringLiteral("propertyChange");

    PropertyChangeEvent(const QString &type, QString property) : Event(type), _property(std::move(property)) { }

    const QString &property() const { return _property; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new PropertyChangeEvent(*this)); }

private:
    QString _property;
};
