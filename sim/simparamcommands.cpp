#include "sim/simparamcommands.h"

#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simwords.h"

using namespace SimWords;

namespace {

QByteArray value(const SimRequest &request, quint16 id, const QByteArray &bytes)
{
    QByteArray payload;
    SimCodec::appendWord(payload, id);
    payload.append(bytes);
    return SimCodec::dataFrame(MODEM_COMMAND_PARAM_VALUE, request.argument, payload);
}

QByteArray words(std::initializer_list<quint16> list)
{
    QByteArray bytes;
    for (const quint16 w : list)
        SimCodec::appendWord(bytes, w);
    return bytes;
}

quint16 freePlaces(int places, int used)
{
    return quint16(qBound(0, places - used, 0xFFFF));
}

} // namespace

QByteArray SimParamCommands::read(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.payload.size() < 2)
        return SimResponder::badData(request);
    const quint16 id = SimCodec::word(request.payload, 0);
    switch (request.argument) {
    case MODEM_TARGET_STICK:
        return readStick(request, state, id);
    case MODEM_TARGET_DEVICE:
        return readUnit(request, state, id);
    case MODEM_TARGET_CONFIG:
        return readSet(request, state, id);
    default:
        return SimResponder::badData(request);
    }
}

QByteArray SimParamCommands::readStick(const SimRequest &request, SimState &state, quint16 id)
{
    switch (id) {
    case MODEM_PARAM_VERSION:
        return value(request, id, state.versionBytes());
    case MODEM_PARAM_REMOTE_CONNECT:
        return value(request, id, QByteArray(1, char(state.remoteConnect)));
    case MODEM_PARAM_MEMORY:
    case MODEM_PARAM_CONFIG_MEMORY: {
        quint16 free = state.memFree;
        quint16 total = state.memTotal;
        if (id == MODEM_PARAM_CONFIG_MEMORY) {
            const auto set = state.rcSets.constFind(state.currentRcSet);
            if (set != state.rcSets.cend()) {
                free = freePlaces(set->places, set->remotes.size());
                total = quint16(qBound(0, set->places, 0xFFFF));
            } else {
                free = state.configMemFree;
                total = state.configMemTotal;
            }
        }
        if (state.memoryAsShortAnswer) {
            const quint16 word = MODEM_COMMAND_MEMORY;
            return SimCodec::shortFrame(0, quint8(word & 0xFF), quint8(word >> 8), quint8(free & 0xFF),
                                        quint8(free >> 8), quint8(total & 0xFF), quint8(total >> 8));
        }
        return value(request, id, words({free, total}));
    }
    default:
        return SimResponder::badData(request);
    }
}

QByteArray SimParamCommands::readUnit(const SimRequest &request, SimState &state, quint16 id)
{
    quint16 failure = 0;
    const SimUnit *unit = state.reachUnit(&failure);
    if (!unit)
        return SimResponder::status(request, failure);
    if (id <= MODEM_PARAM_LAST_UNIT_PARAM)
        return value(request, id, unit->params.mid(id, 1).leftJustified(1, char(0)));
    if (id == MODEM_PARAM_VERSION)
        return value(request, id, unit->version);
    if (id == MODEM_PARAM_MEMORY) {
        const quint16 total = quint16(qBound(0, unit->places, 0xFFFF));
        return value(request, id,
                     words({freePlaces(unit->places, unit->remotes.size()), total, unit->memoryWord3,
                            unit->memoryWord4}));
    }
    return SimResponder::badData(request);
}

QByteArray SimParamCommands::readSet(const SimRequest &request, SimState &state, quint16 id)
{
    const auto set = state.paramSets.constFind(state.currentParamSet);
    if (set == state.paramSets.cend() || id > MODEM_PARAM_LAST_UNIT_PARAM)
        return SimResponder::badData(request);
    return value(request, id, set->values.mid(id, 1).leftJustified(1, char(0)));
}

QByteArray SimParamCommands::write(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.payload.size() < 3)
        return SimResponder::badData(request);
    const quint16 id = SimCodec::word(request.payload, 0);
    const char byte = request.payload.at(2);
    QByteArray *values = nullptr;
    switch (request.argument) {
    case MODEM_TARGET_STICK:
        if (id != MODEM_PARAM_REMOTE_CONNECT)
            return SimResponder::badData(request);
        state.remoteConnect = quint8(byte);
        return SimResponder::status(request, MODEM_STATUS_OK);
    case MODEM_TARGET_DEVICE: {
        quint16 failure = 0;
        SimUnit *unit = state.reachUnit(&failure);
        if (!unit)
            return SimResponder::status(request, failure);
        values = &unit->params;
        break;
    }
    case MODEM_TARGET_CONFIG: {
        const auto set = state.paramSets.find(state.currentParamSet);
        if (set == state.paramSets.end())
            return SimResponder::badData(request);
        values = &set->values;
        break;
    }
    default:
        return SimResponder::badData(request);
    }
    if (id > MODEM_PARAM_LAST_UNIT_PARAM)
        return SimResponder::badData(request);
    if (values->size() <= id)
        *values = values->leftJustified(id + 1, char(0));
    (*values)[id] = byte;
    return SimResponder::status(request, MODEM_STATUS_OK);
}
