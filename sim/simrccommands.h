#pragma once
// Remote-control commands of the stick.
//
// RC lists, one record per request: argument 0 the current RC set, 1 the
// current control unit's own table (through the radio link). The first
// request starts from the top; each further one hands out the next record
// and, past the last, the empty slot that ends the list.
//
// Writes and deletes of one RC: argument bit 0 clear the current RC set
// only, set the current set and the current control unit's table. Both keep
// their RCs ordered by system (signed), id and group, so a table and a set
// holding the same RCs hash alike. A write replaces the RC with the same id,
// system and group, or adds it.
//
// The mode command (1 normal, 2 listening for RCs) and the poll for an RC
// heard while listening; the unit's table hash.
//
// At the user level the stick takes a write only when it blocks or
// activates an RC the current set holds, everything else of that RC as it
// is; adding, changing and deleting RCs need the administrator.

#include "sim/simrequest.h"
#include "sim/simstate.h"

class SimRcCommands
{
public:
    static QByteArray readFirst(const SimRequest &request, SimState &state);
    static QByteArray readNext(const SimRequest &request, SimState &state);
    static QByteArray write(const SimRequest &request, SimState &state);
    static QByteArray remove(const SimRequest &request, SimState &state);
    static QByteArray tableHash(const SimRequest &request, SimState &state);
    static QByteArray setMode(const SimRequest &request, SimState &state);
    static QByteArray findRc(const SimRequest &request, SimState &state);

    // The stick's own reading of an RC write's payload; false when it is too
    // short to hold a record.
    static bool parseRecord(const QByteArray &payload, SimRemote *remote);
    // Puts remote at its ordered place, replacing an RC with its id, system
    // and group.
    static void store(QList<SimRemote> &remotes, const SimRemote &remote);
    // Removes the RC with that id, system and group; false when none.
    static bool drop(QList<SimRemote> &remotes, quint32 id, quint8 system, quint16 group);
    // A write that only blocks or activates an RC of the current set: the
    // one change of an RC the stick takes at the user level.
    static bool changesOnlyState(const SimRequest &request, const SimState &state);

private:
    static QByteArray read(const SimRequest &request, SimState &state, bool first);
};
