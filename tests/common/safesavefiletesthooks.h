#pragma once
// Saves as on a file system without nameless files, for the tests of what
// such a save leaves behind.

#include "model/safesavefile.h"

struct SafeSaveFileTestHooks
{
    static void setNameless(bool allowed) { SafeSaveFile::setNamelessForTesting(allowed); }
};
