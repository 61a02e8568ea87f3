#include "link/modemprotocol.h"

QByteArray modemVersionFromWire(const QByteArray &wire)
{
    if (wire.size() != 4)
        return QByteArray();
    QByteArray version(4, '\0');
    version[0] = wire[1];
    version[1] = wire[2];
    version[2] = wire[0];
    version[3] = wire[3];
    return version;
}

bool modemConfigNumberPresent(const QByteArray &bits, int start, int number)
{
    if (start < 0 || number < 0)
        return false;
    const int index = start + (number >> 3);
    if (index >= bits.size())
        return false;
    return (quint8(bits[index]) >> (number & 7)) & 1;
}
