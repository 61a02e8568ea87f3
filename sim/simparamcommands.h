#pragma once
// Parameter reads and writes. The argument word is the target: 0 the stick
// itself, 1 the current control unit through the radio link, 2 the current
// parameter set. Value answers carry the target back in their argument word.

#include "sim/simrequest.h"
#include "sim/simstate.h"

class SimParamCommands
{
public:
    static QByteArray read(const SimRequest &request, SimState &state);
    static QByteArray write(const SimRequest &request, SimState &state);

private:
    static QByteArray readStick(const SimRequest &request, SimState &state, quint16 id);
    static QByteArray readUnit(const SimRequest &request, SimState &state, quint16 id);
    static QByteArray readSet(const SimRequest &request, SimState &state, quint16 id);
};
