#pragma once
// Firmware flashing: the begin frame (target in the argument word: 0 the
// stick, 1 the current control unit, 2 + 4 n an image kept for unit slot n),
// numbered blocks of [counter][address][data], and the end frame, after
// which the target restarts with the new firmware.

#include "sim/simrequest.h"
#include "sim/simstate.h"

class SimFlashCommands
{
public:
    // [beginValue 4][imageSize 4][family][version][softId][hardId][byte14][block size 2]
    static QByteArray begin(const SimRequest &request, SimState &state);
    static QByteArray block(const SimRequest &request, SimState &state);
    static QByteArray end(const SimRequest &request, SimState &state);
};
