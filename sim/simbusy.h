#pragma once
// A command the stick takes its time over: it answers busy (08 and a
// progress byte) to the command and to the progress polls that follow, and
// gives its real answer to the poll number `polls`.

#include <QByteArray>

struct SimBusy
{
    int polls = 1;
    // Progress byte of busy answer i (0 the command's own answer, then one per
    // poll); missing entries are 0, "nothing to show".
    QByteArray progress;
    // The word of the final status answer; -1: the command's own answer.
    int finalStatus = -1;

    quint8 progressAt(int i) const { return i >= 0 && i < progress.size() ? quint8(progress.at(i)) : 0; }
};
