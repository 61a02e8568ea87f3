#pragma once
// What the stick does with a control unit's own memory: copying an RC table
// between the current RC set and the current unit, clearing the unit's RC
// table, putting the unit's parameters back to their factory values; and the
// device-type item of a parameter set, which a parameter write sends first.

#include "sim/simrequest.h"
#include "sim/simstate.h"

#include <QByteArray>

class SimUnitMemory
{
public:
    // Argument 0 (or 2, asked again after silence): the current set into the
    // current unit; 1 (or 3): the unit's table into the current set.
    static QByteArray copyRcMemory(const SimRequest &request, SimState &state);
    // Argument 2: the current unit's RC table.
    static QByteArray clearRcMemory(const SimRequest &request, SimState &state);
    // Argument 1: the current unit's parameters.
    static QByteArray resetParams(const SimRequest &request, SimState &state);
    // The device-type item (type 1, item 0x91, 4 bytes) of a parameter set;
    // other items are not taken. Not in the stick's own table, which writes
    // every item: for a stick made to know this item alone.
    static QByteArray writeConfigItem(const SimRequest &request, SimState &state);

    // The parameters a unit comes with, one byte per id 0 to 63.
    static QByteArray factoryParams();
};
