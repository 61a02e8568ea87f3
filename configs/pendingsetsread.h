#pragma once

#include "link/modemprotocol.h"

class QConfigRegistry;
class StickSession;

// Runs a long operation that reads the sets marked pending. Reading a set
// makes it current on the stick, and RC and parameter changes are written
// into the stick's current sets: afterwards the stick gets the program's
// current RC set and parameter set back. False when the read or the
// selection back failed.
bool readPendingSetsKeepingCurrent(const QConfigRegistry &registry, StickSession &stick, MODEM_OPERATION_LIST_T list);
