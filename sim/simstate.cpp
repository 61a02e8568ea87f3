#include "sim/simstate.h"

QByteArray SimState::versionBytes() const
{
    QByteArray bytes;
    for (const quint8 b : {firmwareVersion, familyId, hardwareId, softwareId})
        bytes.append(char(b));
    return bytes;
}
