#pragma once

#include <QtGlobal>

// Milliseconds since the epoch; injectable so tests can hold or move time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const;

    static Clock &system();
};
