#pragma once
// Frame bytes for the link tests, built by hand from the wire layout.

#include "link/qrs232message.h"

#include <QByteArray>

namespace framebytes {

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The frame with its check value (over everything after the 7E) appended.
inline QByteArray withCheck(const QByteArray &bytes)
{
    const quint16 c = QRS232Message().checksum(bytes.constData() + 1, bytes.size() - 1);
    return bytes + QByteArray(1, char(c & 0xFF)) + QByteArray(1, char(c >> 8));
}

inline QRS232Message identifyRequest()
{
    QRS232Message m;
    m.buildShortFrame(0, 0x20, 0x12, 0, 0, 0, 0);
    return m;
}

} // namespace framebytes
