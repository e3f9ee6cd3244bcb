#pragma once

#include "framework/Event.h"

// The loader's status notice, passed on by a service object.
class HttpStatusEvent : public Event
{
public:
    static inline const QString HTTP_STATUS = QStringLiteral("httpStatus");

    HttpStatusEvent(const QString &type, int status) : Event(type), _status(status) { }

    int status() const { return _status; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new HttpStatusEvent(*this)); }

private:
    int _status = 0;
};
