#pragma once
// Pairing a control unit over the air: argument 0 searches a new unit,
// argument 1 pairs a known unit again (only with the relink function). Each
// request answers the state of the search, [state][unit number].

#include "sim/simrequest.h"
#include "sim/simstate.h"

class SimPairing
{
public:
    static QByteArray initDevice(const SimRequest &request, SimState &state);
};
