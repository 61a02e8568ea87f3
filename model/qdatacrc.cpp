#include "model/qdatacrc.h"

quint64 QDataCrc::crc64(quint64 crc, const char *data, int length)
{
    for (int i = 0; i < length; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ Polynomial : crc >> 1;
    }
    return crc;
}
