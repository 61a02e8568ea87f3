#include "sim/simresponder.h"

#include "sim/simcodec.h"
#include "sim/simwords.h"

using namespace SimWords;

SimResponder::SimResponder()
{
    m_handlers[MODEM_COMMAND_IDENTIFY] = &SimResponder::identify;
    m_handlers[MODEM_COMMAND_GET_FUNCTIONS] = &SimResponder::functions;
    m_handlers[MODEM_COMMAND_READ_PARAM] = &SimResponder::readParam;
}

void SimResponder::setHandler(quint16 command, Handler handler)
{
    if (handler)
        m_handlers[command] = std::move(handler);
    else
        m_handlers.erase(command);
}

bool SimResponder::hasHandler(quint16 command) const
{
    return m_handlers.count(command) != 0;
}

QByteArray SimResponder::answer(const SimRequest &request, SimState &state) const
{
    const auto it = m_handlers.find(request.command);
    if (it == m_handlers.end())
        return unhandled(request, state);
    return it->second(request, state);
}

QByteArray SimResponder::identify(const SimRequest &request, SimState &state)
{
    if (!request.isShort)
        return unhandled(request, state);
    const quint16 word = MODEM_COMMAND_IDENTIFY_ANSWER;
    return SimCodec::shortFrame(request.address, quint8(word & 0xFF), quint8(word >> 8),
                                state.firmwareVersion, state.familyId, state.hardwareId,
                                state.softwareId);
}

QByteArray SimResponder::functions(const SimRequest &request, SimState &state)
{
    if (!request.isShort)
        return unhandled(request, state);
    const quint16 word = MODEM_COMMAND_FUNCTIONS;
    return SimCodec::shortFrame(request.address, quint8(word & 0xFF), quint8(word >> 8),
                                state.functionInfo, state.functionFlags, 0, 0);
}

QByteArray SimResponder::readParam(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return unhandled(request, state);
    // Parameters of control units and parameter sets come with those.
    if (request.argument != MODEM_TARGET_STICK)
        return unhandled(request, state);
    if (request.payload.size() < 2)
        return SimCodec::statusFrame(MODEM_STATUS_BAD_DATA, request.argument);

    const quint16 id = SimCodec::word(request.payload, 0);
    QByteArray value;
    SimCodec::appendWord(value, id);
    switch (id) {
    case MODEM_PARAM_VERSION:
        value.append(state.versionBytes());
        break;
    case MODEM_PARAM_REMOTE_CONNECT:
        value.append(char(state.remoteConnect));
        break;
    case MODEM_PARAM_MEMORY:
    case MODEM_PARAM_CONFIG_MEMORY: {
        const bool stick = id == MODEM_PARAM_MEMORY;
        const quint16 free = stick ? state.memFree : state.configMemFree;
        const quint16 total = stick ? state.memTotal : state.configMemTotal;
        if (state.memoryAsShortAnswer) {
            const quint16 word = MODEM_COMMAND_MEMORY;
            return SimCodec::shortFrame(0, quint8(word & 0xFF), quint8(word >> 8),
                                        quint8(free & 0xFF), quint8(free >> 8),
                                        quint8(total & 0xFF), quint8(total >> 8));
        }
        SimCodec::appendWord(value, free);
        SimCodec::appendWord(value, total);
        break;
    }
    default:
        return SimCodec::statusFrame(MODEM_STATUS_BAD_DATA, request.argument);
    }
    return SimCodec::dataFrame(MODEM_COMMAND_PARAM_VALUE, request.argument, value);
}

QByteArray SimResponder::unhandled(const SimRequest &request, const SimState &state)
{
    if (request.isShort)
        return SimCodec::shortStatusFrame(state.unhandledStatus, request.address);
    return SimCodec::statusFrame(state.unhandledStatus, request.argument);
}
