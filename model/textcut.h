// Cutting a text to a bound without splitting a character a person sees.
#pragma once

#include <QString>

namespace textcut {

// The ellipsis every cut ends with.
QChar ellipsis();

// A cut is never inside a surrogate pair or a combining sequence. Only a
// few hundred units around it are looked at, so a text of any length costs
// the same; a combining sequence longer than that is cut between two of its
// code points.

// text when it has at most max units; otherwise its start, at most max
// units and no part of a character, followed by "…".
QString head(const QString &text, int max);

// text when it has at most max units; otherwise its start and its end
// around "…", max units in all at most, no part of a character on either
// side.
QString middle(const QString &text, int max);

} // namespace textcut
