#pragma once
// A stick or control-unit version as the program shows it: four bytes as
// numbers 0 to 255 (read signed, 0x80 and above would show as negative),
// missing bytes as 0.

#include <QByteArray>
#include <QString>

inline QString versionText(const QByteArray &version)
{
    auto byte = [&version](int i) { return QString::number(i < version.size() ? quint8(version.at(i)) : 0); };
    return QStringLiteral("%1.%2.%3.%4").arg(byte(0), byte(1), byte(2), byte(3));
}
