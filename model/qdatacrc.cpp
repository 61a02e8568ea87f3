#include "model/qdatacrc.h"

#include <array>

namespace {

// The bitwise step applied to every byte value once, so the hash of a large
// database costs one lookup per byte instead of eight shifts.
constexpr std::array<quint64, 256> makeTable()
{
    std::array<quint64, 256> table{};
    for (int value = 0; value < 256; ++value) {
        quint64 crc = quint64(value);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ QDataCrc::Polynomial : crc >> 1;
        table[size_t(value)] = crc;
    }
    return table;
}

constexpr std::array<quint64, 256> table = makeTable();

} // namespace

quint64 QDataCrc::crc64(quint64 crc, const char *data, int length)
{
    for (int i = 0; i < length; ++i)
        crc = table[size_t(quint8(crc) ^ quint8(data[i]))] ^ (crc >> 8);
    return crc;
}
