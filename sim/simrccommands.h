#pragma once
// RC lists, one record per request: argument 0 the current RC set, 1 the
// current control unit's own table (through the radio link). The first
// request starts from the top; each further one hands out the next record
// and, past the last, the empty slot that ends the list.

#include "sim/simrequest.h"
#include "sim/simstate.h"

class SimRcCommands
{
public:
    static QByteArray readFirst(const SimRequest &request, SimState &state);
    static QByteArray readNext(const SimRequest &request, SimState &state);

private:
    static QByteArray read(const SimRequest &request, SimState &state, bool first);
};
