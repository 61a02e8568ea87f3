#include "sim/simflashcommands.h"

#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simwords.h"

using namespace SimWords;

namespace {

// A frame for a control unit goes over the radio link: the unit must be
// reachable. Null status: it is.
bool unitUnreachable(int target, SimState &state, quint16 *status)
{
    if (target != 1)
        return false;
    return state.reachUnit(status) == nullptr;
}

} // namespace

QByteArray SimFlashCommands::begin(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    const int target = request.argument;
    const bool known = target == 0 || target == 1 || (target >= 2 && (target - 2) % 4 == 0 && (target - 2) / 4 < 16);
    if (!known || request.payload.size() != 15)
        return SimResponder::badData(request);
    quint16 status = 0;
    if (unitUnreachable(target, state, &status))
        return SimResponder::status(request, status);
    state.flashTransfer = SimState::FlashTransfer();
    state.flashTransfer.target = target;
    state.flashTransfer.begin = request.payload;
    return SimResponder::status(request, MODEM_STATUS_OK);
}

QByteArray SimFlashCommands::block(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    SimState::FlashTransfer &t = state.flashTransfer;
    if (t.target < 0 || request.argument != t.target || request.payload.size() < 8 || request.payload.size() > 129)
        return SimResponder::badData(request);
    if (t.target == 1 && state.flashUnitSilentAfter >= 0 && int(t.nextBlock) >= state.flashUnitSilentAfter) {
        auto unit = state.units.find(state.currentUnit);
        if (unit != state.units.end())
            unit->presence = SimUnit::Silent;
    }
    quint16 status = 0;
    if (unitUnreachable(t.target, state, &status))
        return SimResponder::status(request, status);
    const quint32 counter = SimCodec::longWord(request.payload, 0);
    // The block answered last may come again when its answer was lost.
    if (counter + 1 == t.nextBlock && !t.blocks.isEmpty())
        return SimResponder::status(request, MODEM_STATUS_OK);
    if (counter != t.nextBlock)
        return SimResponder::badData(request);
    t.blocks.append({SimCodec::longWord(request.payload, 4), request.payload.mid(8)});
    ++t.nextBlock;
    return SimResponder::status(request, MODEM_STATUS_OK);
}

QByteArray SimFlashCommands::end(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    SimState::FlashTransfer t = state.flashTransfer;
    if (t.target < 0 || request.argument != t.target || !request.payload.isEmpty())
        return SimResponder::badData(request);
    quint16 status = 0;
    if (unitUnreachable(t.target, state, &status))
        return SimResponder::status(request, status);

    const quint8 family = quint8(t.begin.at(8));
    const quint8 version = quint8(t.begin.at(9));
    const quint8 softId = quint8(t.begin.at(10));
    const quint8 hardId = quint8(t.begin.at(11));
    state.flashedImages.append(t);
    state.flashTransfer = SimState::FlashTransfer();

    if (t.target == 0) {
        if (!state.flashKeepsVersion)
            state.firmwareVersion = version;
        // The stick restarts: whatever it was doing is gone.
        state.powerLoss();
    } else if (t.target == 1) {
        auto unit = state.units.find(state.currentUnit);
        if (unit != state.units.end() && !state.flashKeepsVersion && unit->version.size() == 4)
            unit->version[2] = char(version);
    } else {
        SimFlashSlot slot;
        slot.header = QByteArray();
        for (quint8 b : {family, hardId, version, softId})
            slot.header.append(char(b));
        slot.size = SimCodec::longWord(t.begin, 4);
        state.flashSlots[(t.target - 2) / 4] = slot;
    }
    return SimResponder::status(request, MODEM_STATUS_OK);
}
