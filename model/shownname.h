// How a name that came from a file or the stick is drawn: never whole, since
// the model keeps names of any length.
#pragma once

#include <QString>

// Four times the longest name the program gives a configuration, twice the
// 30 bytes the stick keeps of one: every name made here or read from the
// stick shows whole, and a longer one still fits a line of a message or a
// tree row before the widget's own elision.
constexpr int ShownNameMax = 64;
// Where the whole name is to be read (a tool tip, the rename field): far
// more than any name a person types or the stick holds, and few enough lines
// of a tool tip to fit the smallest screen, wide letters and all.
constexpr int ReadableNameMax = 1000;

// The name as one line of at most ShownNameMax characters, a cut one ending
// in "…"; no character is split and line breaks become spaces.
QString shownName(const QString &name);
// The same, bounded to ReadableNameMax.
QString readableName(const QString &name);
// Whether shownName() leaves part of the name out.
bool isNameCut(const QString &name);
