#pragma once

#include <QByteArray>
#include <QtGlobal>

// CRC-64 with the reflected ECMA-182 polynomial (the bitwise definition,
// looked up eight bytes at a time). The caller chooses the start value and any
// final XOR (the RC-set hash starts from all ones and takes none).
class QDataCrc
{
public:
    QDataCrc() = delete;

    static constexpr quint64 Polynomial = 0xC96C5795D7870F42ull;

    static quint64 crc64(quint64 crc, const char *data, int length);
    static quint64 crc64(quint64 crc, const QByteArray &data)
    {
        return crc64(crc, data.constData(), data.size());
    }
};
