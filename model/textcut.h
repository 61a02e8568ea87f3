// Cutting a text to a bound without splitting a character a person sees.
#pragma once

#include <QString>

namespace textcut {

// The ellipsis every cut ends with.
QChar ellipsis();

// The largest place at or before pos (0..text.size()) where a character a
// person sees begins or ends: never inside a surrogate pair or a combining
// sequence. Only a few hundred units around pos are looked at, so a text of
// any length costs the same; a combining sequence longer than that is cut
// between two of its code points.
int boundaryAtOrBefore(const QString &text, int pos);
// The smallest such place at or after pos.
int boundaryAtOrAfter(const QString &text, int pos);

// text when it has at most max units; otherwise its start, at most max
// units and no part of a character, followed by "…".
QString head(const QString &text, int max);

// text when it has at most max units; otherwise its start and its end
// around "…", max units in all at most, no part of a character on either
// side.
QString middle(const QString &text, int max);

} // namespace textcut
