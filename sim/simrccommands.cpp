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
        return SimResponder::status(request, MODEM_STATUS_BAD_DATA);
    }
    int &cursor = state.rcCursor[request.argument];
    if (first)
        cursor = 0;
    const QByteArray record = cursor < remotes->size() ? remotes->at(cursor).stickRecord() : SimRemote::emptySlot();
    if (cursor < remotes->size())
        ++cursor;
    return SimCodec::dataFrame(MODEM_COMMAND_RC_RECORD, request.argument, record);
}
