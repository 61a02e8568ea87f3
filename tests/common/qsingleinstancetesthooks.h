#pragma once
// The user a running instance trusts, for the tests of a peer of another
// user.

#include "app/qsingleinstance.h"

struct QSingleInstanceTestHooks
{
    static void setTrustedUser(long long uid) { QSingleInstance::setTrustedUserForTesting(uid); }
};
