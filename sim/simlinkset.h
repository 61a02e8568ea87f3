#pragma once
// One stand-alone set: the numbers of an RC set, a parameter set and a
// control unit bound together (255: none).

#include <QString>

struct SimLinkSet
{
    QString name;
    quint8 rcSet = 255;
    quint8 paramSet = 255;
    quint8 unit = 255;
};
