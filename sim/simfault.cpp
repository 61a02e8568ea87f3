#include "sim/simfault.h"

bool SimFault::isNone() const
{
    return !silent && !badCheckValue && garbage.isEmpty() && delayMs <= 0 && splitParts <= 1
           && statusWord < 0 && !unplug && busyProgress < 0 && !answerTwice && floodPerSecond <= 0;
}

SimFault SimFault::silence()
{
    SimFault f;
    f.silent = true;
    return f;
}

SimFault SimFault::wrongCheckValue()
{
    SimFault f;
    f.badCheckValue = true;
    return f;
}

SimFault SimFault::garbageBefore(const QByteArray &bytes)
{
    SimFault f;
    f.garbage = bytes;
    return f;
}

SimFault SimFault::delayed(int ms)
{
    SimFault f;
    f.delayMs = ms;
    return f;
}

SimFault SimFault::split(int parts, int pauseMs)
{
    SimFault f;
    f.splitParts = parts;
    f.splitPauseMs = pauseMs;
    return f;
}

SimFault SimFault::status(quint16 word)
{
    SimFault f;
    f.statusWord = word;
    return f;
}

SimFault SimFault::busy(quint8 progress)
{
    SimFault f;
    f.busyProgress = progress;
    return f;
}

SimFault SimFault::pulledOut()
{
    SimFault f;
    f.unplug = true;
    return f;
}

SimFault SimFault::twice()
{
    SimFault f;
    f.answerTwice = true;
    return f;
}

SimFault SimFault::flood(int perSecond, int forMs, const QByteArray &frame)
{
    SimFault f;
    f.floodPerSecond = perSecond;
    f.floodMs = forMs;
    f.floodFrame = frame;
    return f;
}
