#include "sim/simpairing.h"

#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simunitmemory.h"
#include "sim/simwords.h"

using namespace SimWords;

namespace {

constexpr int unitCount = 16;

QByteArray stateAnswer(const SimRequest &request, quint8 stateByte, quint8 unit)
{
    QByteArray payload;
    payload.append(char(stateByte));
    payload.append(char(unit));
    return SimCodec::dataFrame(MODEM_COMMAND_INIT_DEVICE_STATE, request.argument, payload);
}

} // namespace

QByteArray SimPairing::initDevice(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    const bool again = request.argument == 1;
    if (request.argument > 1 || (again && !(state.functionFlags & MODEM_FUNCTION_DEVICE_RELINK)))
        return SimResponder::status(request, MODEM_STATUS_NOT_SUPPORTED);

    quint8 answerState = 0;
    quint8 unit = 255;
    if (!state.pairingAnswers.isEmpty()) {
        const QByteArray scripted = state.pairingAnswers.takeFirst();
        // A scripted answer of another length goes out as it is: the
        // program must judge it.
        if (scripted.size() != 2)
            return SimCodec::dataFrame(MODEM_COMMAND_INIT_DEVICE_STATE, request.argument, scripted);
        answerState = quint8(scripted.at(0));
        unit = quint8(scripted.at(1));
    } else if (!again) {
        for (int n = 0; n < unitCount; ++n) {
            if (!state.units.contains(n)) {
                answerState = 2;
                unit = quint8(n);
                break;
            }
        }
    } else if (state.units.contains(state.currentUnit)) {
        answerState = 1;
        unit = quint8(state.currentUnit);
    }
    if (answerState == 2 && unit < unitCount && !state.units.contains(unit)) {
        SimUnit paired;
        paired.id = state.pairedUnitId + unit;
        // A unit fresh from the factory holds its factory parameters.
        paired.params = SimUnitMemory::factoryParams();
        state.units.insert(unit, paired);
    }
    return stateAnswer(request, answerState, unit);
}
