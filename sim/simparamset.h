#pragma once
// One parameter set kept in the stick: one value byte per parameter id.

#include <QByteArray>
#include <QString>

struct SimParamSet
{
    QString name;
    quint8 deviceType = 4;
    QByteArray values = QByteArray(64, char(0)); // ids 0 to 63
};
