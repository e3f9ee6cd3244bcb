/*
 * Reads the system time; system() shares one instance, made on first use.
 */
#include "platform/Clock.h"

#include <QDateTime>

qint64 Clock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

Clock &Clock::system()
{
    static Clock clock;
    return clock;
}
