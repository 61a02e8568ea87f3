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
    // [type][number][name, UTF-8]: creates, or renames one that exists.
    // Payloads over 32 bytes are refused.
    static QByteArray create(const SimRequest &request, SimState &state);
    // [type][number]
    static QByteArray remove(const SimRequest &request, SimState &state);
    // [type][number][item][data]; a control unit's identifier may be written
    // before the unit is created (it makes the unit's record).
    static QByteArray writeItem(const SimRequest &request, SimState &state);
    // [page]: pages 0 to 6, 7 too with unit hashes. Page 0 holds the
    // catalogue (every configuration goes), page 7 the unit hashes.
    static QByteArray format(const SimRequest &request, SimState &state);
    // slot in bits 2 and up of the argument
    static QByteArray flashInfo(const SimRequest &request, SimState &state);
};
