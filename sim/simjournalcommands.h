#pragma once
// The journals of the current control unit: their sizes with the unit's
// time counter, and blocks of entries from a given position on.

#include "sim/simrequest.h"
#include "sim/simstate.h"

#include <QByteArray>
#include <QList>

class SimJournalCommands
{
public:
    // Argument 1: u32 counter now, u32 sizes of journals 0, 1 and 2.
    static QByteArray sizes(const SimRequest &request, SimState &state);
    // Argument 1, payload u32 entries already held, uint8 entries wanted,
    // uint8 journal index: the next entries, none past the journal's end.
    static QByteArray block(const SimRequest &request, SimState &state);

    // One entry: counter, event type, seven data bytes (missing ones 0).
    static QByteArray entry(quint32 counter, quint8 type, const QByteArray &data = QByteArray());
    // A few days of a gate's life, newest first, for the demo stick.
    static void fillDemo(SimUnit &unit);
};
