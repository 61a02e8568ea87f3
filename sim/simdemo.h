#pragma once
// The stick that portivo-stick-sim shows people: RC sets of an office, a
// staircase and garages, two parameter sets, three control units of type 4
// with journals, a stand-alone link set and a firmware slot.

#include "sim/simstate.h"

namespace SimDemo {
SimState state();
}
