#pragma once

#include <QString>

// UTF-8 as text, every character kept: QString::fromUtf8 drops a
// byte-order mark at the start, which in a name or an owner is a character
// of its own.
QString utf8Text(const char *utf8, int size);
inline QString utf8Text(const QByteArray &utf8)
{
    return utf8Text(utf8.constData(), utf8.size());
}
