/*
 * Answers the simulated stick's access requests. The handlers keep nothing themselves: level,
 * password and reset progress live in the SimState passed in, so one request decides how the next
 * is answered. Setting a password leads to the administrator level, authorizing moves between
 * administrator and user, and deleting the password or a finished reset removes protection. Short
 * frames go to the common unhandled reply.
 */
#include "sim/simaccesscommands.h"

#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simwords.h"

using namespace SimWords;

namespace {

constexpr int MAX_PASSWORD_BYTES = 20;

QByteArray ok(const SimRequest &request)
{
    return SimResponder::status(request, MODEM_STATUS_OK);
}

QByteArray denied(const SimRequest &request)
{
    return SimResponder::status(request, MODEM_STATUS_ACCESS_DENIED);
}

} // namespace

QByteArray SimAccessCommands::privileges(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    // A non-empty privilegesAnswer replaces the computed single byte whole, whatever its length.
    const QByteArray payload =
        state.privilegesAnswer.isEmpty() ? QByteArray(1, char(state.privilegesByte())) : state.privilegesAnswer;
    return SimCodec::dataFrame(MODEM_COMMAND_PRIVILEGES, request.argument, payload);
}

QByteArray SimAccessCommands::authorize(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument == 0) {
        // Only the administrator level drops to user. An unprotected stick stays unprotected and
        // still answers OK.
        if (state.protection == SimState::ProtectionAdmin)
            state.protection = SimState::ProtectionUser;
        return ok(request);
    }
    if (request.argument != 1)
        return SimResponder::badData(request);
    if (state.protection == SimState::ProtectionNone)
        return ok(request); // nothing to log in to: access is full already
    if (request.payload != state.password)
        return denied(request);
    state.protection = SimState::ProtectionAdmin;
    return ok(request);
}

QByteArray SimAccessCommands::setPassword(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument == 0) {
        if (state.protection == SimState::ProtectionNone)
            return ok(request);
        // Deletion depends on the current password, not on the level, so it also works from the
        // user level.
        if (request.payload != state.password)
            return denied(request);
        state.protect(SimState::ProtectionNone);
        return ok(request);
    }
    // Checked before the level: 21 bytes get bad data even where a valid password would be denied.
    if (request.argument != 1 || request.payload.isEmpty() || request.payload.size() > MAX_PASSWORD_BYTES)
        return SimResponder::badData(request);
    if (state.protection == SimState::ProtectionUser)
        return denied(request);
    // Whoever sets the password holds it: the level is the administrator's.
    state.protect(SimState::ProtectionAdmin, request.payload);
    return ok(request);
}

QByteArray SimAccessCommands::protectionClear(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    // The reset is confirmed on the control unit, so the stick asks it.
    quint16 status = 0;
    // An unreachable unit returns its status here, without using up a poll.
    if (!state.reachUnit(&status))
        return SimResponder::status(request, status);
    // The last entry repeats: polls 1, 1, 0 answer 1, 1, 0, 0. With an empty list the index is -1
    // and the answer stays 1, so the reset never finishes.
    const int index = qMin(state.resetPollsAnswered, state.resetPolls.size() - 1);
    const quint8 answer = index >= 0 ? state.resetPolls.at(index) : quint8(1);
    ++state.resetPollsAnswered;
    if (answer == 0)
        state.protect(SimState::ProtectionNone);
    return SimCodec::dataFrame(MODEM_COMMAND_PROTECTION_CLEAR_STATE, request.argument, QByteArray(1, char(answer)));
}
