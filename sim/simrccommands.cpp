#include "sim/simrccommands.h"

#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simwords.h"

using namespace SimWords;

QByteArray SimRcCommands::readFirst(const SimRequest &request, SimState &state)
{
    return read(request, state, true);
}

QByteArray SimRcCommands::readNext(const SimRequest &request, SimState &state)
{
    return read(request, state, false);
}

QByteArray SimRcCommands::read(const SimRequest &request, SimState &state, bool first)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    const QList<SimRemote> *remotes = nullptr;
    static const QList<SimRemote> none;
    if (request.argument == 0) {
        const auto set = state.rcSets.constFind(state.currentRcSet);
        remotes = set == state.rcSets.cend() ? &none : &set->remotes;
    } else if (request.argument == 1) {
        quint16 failure = 0;
        const SimUnit *unit = state.reachUnit(&failure);
        if (!unit)
            return SimResponder::status(request, failure);
        remotes = &unit->remotes;
    } else {
        return SimResponder::badData(request);
    }
    int &cursor = state.rcCursor[request.argument];
    if (first)
        cursor = 0;
    const QByteArray record = cursor < remotes->size() ? remotes->at(cursor).stickRecord() : SimRemote::emptySlot();
    if (cursor < remotes->size())
        ++cursor;
    return SimCodec::dataFrame(MODEM_COMMAND_RC_RECORD, request.argument, record);
}

namespace {

constexpr int recordHeader = 16;
constexpr int deletePayload = 7;
constexpr quint32 nothingHeard = 0xFFFFFFFFu;

// Order of the stick's tables: system read as a signed byte, id, group.
bool before(const SimRemote &a, const SimRemote &b)
{
    const qint8 sa = qint8(a.system);
    const qint8 sb = qint8(b.system);
    if (sa != sb)
        return sa < sb;
    if (a.id != b.id)
        return a.id < b.id;
    return a.group < b.group;
}

// A write or a delete changes the current RC set and, with argument bit 0,
// the current unit's table too; nothing changes unless both can be reached.
template <typename Change>
QByteArray changeTables(const SimRequest &request, SimState &state, Change change)
{
    const auto set = state.rcSets.find(state.currentRcSet);
    if (set == state.rcSets.end())
        return SimResponder::badData(request);
    SimUnit *unit = nullptr;
    if (request.argument & 1) {
        quint16 failure = 0;
        unit = state.reachUnit(&failure);
        if (!unit)
            return SimResponder::status(request, failure);
    }
    change(set->remotes);
    if (unit)
        change(unit->remotes);
    return SimResponder::status(request, MODEM_STATUS_OK);
}

} // namespace

bool SimRcCommands::parseRecord(const QByteArray &payload, SimRemote *remote)
{
    if (payload.size() < recordHeader)
        return false;
    remote->system = quint8(payload.at(1));
    remote->active = (quint8(payload.at(2)) & 0x02) != 0;
    remote->id = SimCodec::longWord(payload, 3);
    remote->group = SimCodec::word(payload, 7);
    remote->workMode = quint8(payload.at(9)) & 0x0F;
    remote->scriptAction = quint8(payload.at(9)) >> 4;
    QByteArray name = payload.mid(recordHeader);
    const int zero = name.indexOf('\0');
    if (zero >= 0)
        name.truncate(zero);
    remote->owner = QString::fromUtf8(name);
    return true;
}

void SimRcCommands::store(QList<SimRemote> &remotes, const SimRemote &remote)
{
    int at = 0;
    while (at < remotes.size() && before(remotes.at(at), remote))
        ++at;
    const bool same = at < remotes.size() && remotes.at(at).id == remote.id
                      && remotes.at(at).system == remote.system && remotes.at(at).group == remote.group;
    if (same)
        remotes[at] = remote;
    else
        remotes.insert(at, remote);
}

bool SimRcCommands::drop(QList<SimRemote> &remotes, quint32 id, quint8 system, quint16 group)
{
    for (int i = 0; i < remotes.size(); ++i) {
        const SimRemote &r = remotes.at(i);
        if (r.id == id && r.system == system && r.group == group) {
            remotes.removeAt(i);
            return true;
        }
    }
    return false;
}

bool SimRcCommands::changesOnlyState(const SimRequest &request, const SimState &state)
{
    SimRemote wanted;
    if (request.command != MODEM_COMMAND_WRITE_RC || request.isShort || !parseRecord(request.payload, &wanted))
        return false;
    const auto set = state.rcSets.constFind(state.currentRcSet);
    if (set == state.rcSets.cend())
        return false;
    for (const SimRemote &held : set->remotes) {
        if (held.id != wanted.id || held.system != wanted.system || held.group != wanted.group)
            continue;
        // Read back from its own record, as the program got it: an owner
        // cut to fit is the same owner.
        SimRemote shown;
        parseRecord(held.stickRecord(), &shown);
        return shown.workMode == wanted.workMode && shown.scriptAction == wanted.scriptAction
               && shown.owner == wanted.owner;
    }
    return false;
}

QByteArray SimRcCommands::write(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    SimRemote remote;
    if (!parseRecord(request.payload, &remote) || remote.id == nothingHeard)
        return SimResponder::badData(request);
    return changeTables(request, state, [&remote](QList<SimRemote> &remotes) { store(remotes, remote); });
}

QByteArray SimRcCommands::remove(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.payload.size() != deletePayload)
        return SimResponder::badData(request);
    const quint8 system = quint8(request.payload.at(0));
    const quint32 id = SimCodec::longWord(request.payload, 1);
    const quint16 group = SimCodec::word(request.payload, 5);
    // Deleting what is not there leaves nothing to do: a repeated request
    // succeeds as the first did.
    return changeTables(request, state,
                        [id, system, group](QList<SimRemote> &remotes) { drop(remotes, id, system, group); });
}

QByteArray SimRcCommands::tableHash(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument != 1)
        return SimResponder::badData(request);
    quint16 failure = 0;
    const SimUnit *unit = state.reachUnit(&failure);
    if (!unit)
        return SimResponder::status(request, failure);
    return SimCodec::dataFrame(MODEM_COMMAND_RC_MEMORY_HASH, request.argument, SimRemote::tableHash(unit->remotes));
}

QByteArray SimRcCommands::setMode(const SimRequest &request, SimState &state)
{
    // Short frame: address 0, bytes 7 and 8 the command, byte 9 the mode.
    if (!request.isShort || request.payload.isEmpty())
        return SimResponder::unhandled(request, state);
    const quint8 mode = quint8(request.payload.at(0));
    if (mode != 1 && mode != 2 && mode != 8)
        return SimResponder::badData(request);
    state.mode = mode;
    state.quietPolls = 0;
    return SimResponder::status(request, MODEM_STATUS_OK);
}

QByteArray SimRcCommands::findRc(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    // Only a listening stick hears anything.
    if (state.mode != 2)
        return SimResponder::badData(request);
    QByteArray payload;
    if (state.heard.isEmpty() && state.hearNewAfter > 0 && ++state.quietPolls >= state.hearNewAfter) {
        state.quietPolls = 0;
        SimState::HeardRemote fresh;
        fresh.id = state.nextHeardId++;
        fresh.group = 1;
        state.heard.append(fresh);
    }
    if (state.heard.isEmpty()) {
        payload = QByteArray(8, char(0));
        payload.replace(0, 4, QByteArray(4, char(0xFF)));
    } else {
        const SimState::HeardRemote heard = state.heard.takeFirst();
        SimCodec::appendLong(payload, heard.id);
        SimCodec::appendWord(payload, heard.group);
        payload.append(char(heard.system));
        payload.append(char(heard.rcClass));
        payload.append(heard.owner.toUtf8());
    }
    return SimCodec::dataFrame(MODEM_COMMAND_RC_FOUND, request.argument, payload);
}
