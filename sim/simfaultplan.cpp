#include "sim/simfaultplan.h"

void SimFaultPlan::addNext(const SimFault &fault, int count)
{
    if (count != 0)
        m_next.append(qMakePair(fault, count));
}

void SimFaultPlan::addForCommand(quint16 command, const SimFault &fault, int count)
{
    if (count != 0)
        m_byCommand[command].append(qMakePair(fault, count));
}

void SimFaultPlan::clear()
{
    m_next.clear();
    m_byCommand.clear();
}

bool SimFaultPlan::isEmpty() const
{
    return m_next.isEmpty() && m_byCommand.empty();
}

SimFault SimFaultPlan::take(quint16 command)
{
    auto use = [](QList<QPair<SimFault, int>> &list) {
        const SimFault fault = list.first().first;
        int &left = list.first().second;
        if (left > 0 && --left == 0)
            list.removeFirst();
        return fault;
    };
    if (!m_next.isEmpty())
        return use(m_next);
    const auto it = m_byCommand.find(command);
    if (it == m_byCommand.end())
        return SimFault();
    const SimFault fault = use(it->second);
    if (it->second.isEmpty())
        m_byCommand.erase(it);
    return fault;
}
