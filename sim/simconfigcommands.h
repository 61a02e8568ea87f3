#pragma once
// The stick's catalogue: which configurations exist, their small items,
// choosing the current one, and the firmware slots.

#include "sim/simrequest.h"
#include "sim/simstate.h"

class SimConfigCommands
{
public:
    static QByteArray numbers(const SimRequest &request, SimState &state);
    // [type][number][item] -> [type][number][item][data]
    static QByteArray readItem(const SimRequest &request, SimState &state);
    // [type][number]
    static QByteArray select(const SimRequest &request, SimState &state);
    // slot in bits 2 and up of the argument
    static QByteArray flashInfo(const SimRequest &request, SimState &state);
};
