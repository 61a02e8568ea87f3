#pragma once
// One RC set kept in the stick.

#include "sim/simremote.h"

#include <QList>
#include <QString>

struct SimRcSet
{
    QString name;
    QList<SimRemote> remotes; // in the order the stick hands them out
    int places = 1000;        // RC places of the set; free = places - remotes
};
