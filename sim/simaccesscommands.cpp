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
    return SimCodec::dataFrame(MODEM_COMMAND_PRIVILEGES, request.argument, QByteArray(1, char(state.privilegesByte())));
}

QByteArray SimAccessCommands::authorize(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument == 0) {
        if (state.protection == SimState::ProtectionAdmin)
            state.protection = SimState::ProtectionUser;
        return ok(request);
    }
    if (request.argument != 1)
        return SimResponder::status(request, MODEM_STATUS_BAD_DATA);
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
        if (request.payload != state.password)
            return denied(request);
        state.protect(SimState::ProtectionNone);
        return ok(request);
    }
    if (request.argument != 1 || request.payload.isEmpty() || request.payload.size() > MAX_PASSWORD_BYTES)
        return SimResponder::status(request, MODEM_STATUS_BAD_DATA);
    if (state.protection == SimState::ProtectionUser)
        return denied(request);
    // Whoever sets the password holds it: the level is the administrator's.
    state.protect(SimState::ProtectionAdmin, request.payload);
    return ok(request);
}
