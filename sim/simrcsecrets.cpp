#include "sim/simrcsecrets.h"

#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simwords.h"

#include <QtGlobal>

using namespace SimWords;

namespace {

constexpr quint16 READ_FIRST = 2;
constexpr quint16 READ_NEXT = 0;
constexpr quint16 BY_RC_FIRST = 10;
constexpr quint16 BY_RC_NEXT = 8;
constexpr int KEY_SIZE = 5;
constexpr int FIRST_BATCH = 13;
constexpr int NEXT_BATCH = 14;

QByteArray dataAnswer(const SimRequest &request, const QByteArray &payload)
{
    return SimCodec::dataFrame(MODEM_COMMAND_RC_SECRETS_DATA, request.argument, payload);
}

QByteArray byRc(const SimRequest &request, SimState &state)
{
    const bool first = request.argument == BY_RC_FIRST;
    const int limit = first ? FIRST_BATCH : NEXT_BATCH;
    const int keys = request.payload.size() / KEY_SIZE;
    if (request.payload.isEmpty() || request.payload.size() % KEY_SIZE != 0 || keys > limit)
        return SimResponder::badData(request);
    if (first)
        state.rcSecretsBatches = 0;
    const int batch = state.rcSecretsBatches++;
    if (batch == state.rcSecretsRefuseBatch)
        return SimResponder::badData(request);
    QByteArray payload;
    for (int i = 0; i < keys; ++i) {
        const int at = i * KEY_SIZE;
        payload.append(state.rcSecretsByRc.value(
            SimRcSecrets::key(quint8(request.payload.at(at)), SimCodec::longWord(request.payload, at + 1))));
    }
    return dataAnswer(request, payload);
}

} // namespace

QByteArray SimRcSecrets::read(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument == BY_RC_FIRST || request.argument == BY_RC_NEXT)
        return byRc(request, state);
    if (!request.payload.isEmpty() || (request.argument != READ_FIRST && request.argument != READ_NEXT))
        return SimResponder::badData(request);
    if (request.argument == READ_FIRST) {
        state.rcSecretsReadAt = 0;
        state.rcSecretsPartsSent = 0;
    }
    const bool endsEarly = state.rcSecretsEndAfter >= 0 && state.rcSecretsPartsSent >= state.rcSecretsEndAfter;
    if (state.rcSecretsEndless && state.rcSecretsReadAt >= state.rcSecrets.size())
        state.rcSecretsReadAt = 0;
    QByteArray part;
    if (!endsEarly && state.rcSecretsReadAt < state.rcSecrets.size())
        part = state.rcSecrets.mid(state.rcSecretsReadAt, qMax(1, state.rcSecretsPartSize));
    state.rcSecretsReadAt += part.size();
    if (!part.isEmpty())
        ++state.rcSecretsPartsSent;
    return dataAnswer(request, part);
}

QByteArray SimRcSecrets::write(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.payload.isEmpty() || request.payload.size() > 128
        || (request.argument != READ_FIRST && request.argument != READ_NEXT))
        return SimResponder::badData(request);
    if (request.argument == READ_FIRST) {
        state.rcSecrets.clear();
        state.rcSecretsChunks = 0;
    }
    if (state.rcSecretsChunks++ == state.rcSecretsRefuseChunk)
        return SimResponder::badData(request);
    state.rcSecrets.append(request.payload);
    return SimResponder::status(request, MODEM_STATUS_OK);
}
