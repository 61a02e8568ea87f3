#include "model/utf8text.h"

#include <cstring>

QString utf8Text(const char *utf8, int size)
{
    if (size < 3 || std::memcmp(utf8, "\xEF\xBB\xBF", 3) != 0)
        return QString::fromUtf8(utf8, size);
    // The mark's own bytes read back as it; whatever follows as it stands.
    QString text = QString::fromUtf8(utf8, size);
    text.prepend(QChar(0xFEFF));
    return text;
}
