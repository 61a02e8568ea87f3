#pragma once
// Access control: the level, logging in and out as administrator, setting
// and deleting the administrator password, resetting a forgotten one.

#include "sim/simrequest.h"
#include "sim/simstate.h"

class SimAccessCommands
{
public:
    static QByteArray privileges(const SimRequest &request, SimState &state);
    // argument 1 with the password: administrator; 0: back to the user level
    static QByteArray authorize(const SimRequest &request, SimState &state);
    // argument 1 with a new password; 0 with the current one deletes it
    static QByteArray setPassword(const SimRequest &request, SimState &state);
    // One poll of the forgotten-password reset through the current control
    // unit: 0 once the reset is done, another byte while it is not.
    static QByteArray protectionClear(const SimRequest &request, SimState &state);
};
