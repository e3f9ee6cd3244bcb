/*
 * Reports how far a load has come, as two byte counts that are fixed when the event is made and
 * copied by clone().
 */
#pragma once

#include "framework/Event.h"

#include <QtGlobal>

// The loader's progress notice, passed on by a service object.
class ProgressEvent : public Event
{
public:
    static inline const QString PROGRESS = QStringLiteral("progress");

    ProgressEvent(const QString &type, qint64 bytesLoaded, qint64 bytesTotal)
        : Event(type), _bytesLoaded(bytesLoaded), _bytesTotal(bytesTotal)
    {
    }

    // The counts are stored unchecked: test that bytesTotal() is above zero before dividing by it.
    qint64 bytesLoaded() const { return _bytesLoaded; }
    qint64 bytesTotal() const { return _bytesTotal; }

    std::unique_ptr<Event> clone() const override { return std::unique_ptr<Event>(new ProgressEvent(*this)); }

private:
    qint64 _bytesLoaded = 0;
    qint64 _bytesTotal = 0;
};
