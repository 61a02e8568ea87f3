#include "model/qdatacrc.h"

#include <QtEndian>

#include <array>

namespace {

using Tables = std::array<std::array<quint64, 256>, 8>;

// Table 0 is the bitwise step applied to every byte value; table k carries a
// byte k places further on, so eight bytes are taken in one step with no
// chain of lookups between them (the hash of a large database runs over
// 136 bytes of every RC).
constexpr Tables makeTables()
{
    Tables tables{};
    for (int value = 0; value < 256; ++value) {
        quint64 crc = quint64(value);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ QDataCrc::Polynomial : crc >> 1;
        tables[0][size_t(value)] = crc;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (size_t value = 0; value < 256; ++value) {
            const quint64 previous = tables[k - 1][value];
            tables[k][value] = tables[0][previous & 0xFF] ^ (previous >> 8);
        }
    return tables;
}

constexpr Tables tables = makeTables();

} // namespace

quint64 QDataCrc::crc64(quint64 crc, const char *data, int length)
{
    const auto *p = reinterpret_cast<const uchar *>(data);
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        const quint64 word = crc ^ qFromLittleEndian<quint64>(p + i);
        crc = tables[7][word & 0xFF] ^ tables[6][(word >> 8) & 0xFF] ^ tables[5][(word >> 16) & 0xFF]
              ^ tables[4][(word >> 24) & 0xFF] ^ tables[3][(word >> 32) & 0xFF] ^ tables[2][(word >> 40) & 0xFF]
              ^ tables[1][(word >> 48) & 0xFF] ^ tables[0][word >> 56];
    }
    for (; i < length; ++i)
        crc = tables[0][(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}
