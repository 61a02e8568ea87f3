#include "model/textcut.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace textcut {

QChar ellipsis()
{
    return QChar(0x2026);
}

int boundaryAtOrBefore(const QString &text, int pos)
{
    if (pos <= 0)
        return 0;
    if (pos >= text.size())
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(pos);
    if (finder.isAtBoundary())
        return pos;
    const int before = finder.toPreviousBoundary();
    return before < 0 ? 0 : before;
}

int boundaryAtOrAfter(const QString &text, int pos)
{
    if (pos <= 0)
        return 0;
    if (pos >= text.size())
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(pos);
    if (finder.isAtBoundary())
        return pos;
    const int after = finder.toNextBoundary();
    return after < 0 ? text.size() : after;
}

QString head(const QString &text, int max)
{
    if (text.size() <= max)
        return text;
    return text.left(boundaryAtOrBefore(text, std::max(0, max))) + ellipsis();
}

QString middle(const QString &text, int max)
{
    if (text.size() <= max)
        return text;
    const int room = std::max(0, max - 1);
    const int start = boundaryAtOrBefore(text, room / 2);
    const int end = boundaryAtOrAfter(text, text.size() - (room - start));
    return text.left(start) + ellipsis() + text.mid(end);
}

} // namespace textcut
