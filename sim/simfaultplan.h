#pragma once
// Which answers go wrong: the next N accepted requests whatever they are,
// or the requests of one command word (N times, or always). A planned
// "next" fault comes first; a command rule applies when none is queued.

#include "sim/simfault.h"

#include <QList>
#include <QPair>
#include <map>

class SimFaultPlan
{
public:
    // count < 0: every request until cleared
    void addNext(const SimFault &fault, int count = 1);
    // count < 0: every request of that command word until cleared
    void addForCommand(quint16 command, const SimFault &fault, int count = -1);
    void clear();
    bool isEmpty() const;

    // The fault for one accepted request; uses it up.
    SimFault take(quint16 command);

private:
    QList<QPair<SimFault, int>> m_next;
    std::map<quint16, QList<QPair<SimFault, int>>> m_byCommand;
};
