#include "model/textcut.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace textcut {

QChar ellipsis()
{
    return QChar(0x2026);
}

namespace {

// How far either side of a place its boundaries are looked for. Finding
// them costs as much as the text that is looked at: a cut of a name of
// megabytes looks at a few hundred units around the cut, not at the whole.
// A combining sequence longer than this is cut between two of its code
// points, never inside a surrogate pair.
constexpr int Reach = 256;

bool pairAt(const QString &text, int pos)
{
    return pos > 0 && pos < text.size() && text.at(pos).isLowSurrogate() && text.at(pos - 1).isHighSurrogate();
}

int boundaryNear(const QString &text, int pos, bool after)
{
    if (pos <= 0)
        return 0;
    if (pos >= text.size())
        return text.size();
    int from = std::max(0, pos - Reach);
    if (pairAt(text, from))
        --from;
    int to = std::min(int(text.size()), pos + Reach);
    if (pairAt(text, to))
        ++to;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    finder.setPosition(pos - from);
    if (finder.isAtBoundary())
        return pos;
    const int found = after ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (found < 0)
        return after ? to : from;
    return from + found;
}

// The largest place at or before pos (0..text.size()) where a character a
// person sees begins or ends.
int boundaryAtOrBefore(const QString &text, int pos)
{
    return boundaryNear(text, pos, false);
}

// The smallest such place at or after pos.
int boundaryAtOrAfter(const QString &text, int pos)
{
    return boundaryNear(text, pos, true);
}

} // namespace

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
