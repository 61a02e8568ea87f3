/*
 * Answers requests that copy or clear RC tables, restore a unit's parameters or set a parameter
 * set's device type, by changing the SimState passed in. Each handler refuses short requests
 * first, then checks its arguments, and changes state only once every check has passed, so a
 * refused request leaves tables and parameters as they were. Handlers that need the current unit
 * get it through reachUnit(), whose failure status becomes the answer.
 */
#include "sim/simunitmemory.h"

#include "sim/simresponder.h"
#include "sim/simwords.h"

using namespace SimWords;

namespace {

QByteArray ok(const SimRequest &request)
{
    return SimResponder::status(request, MODEM_STATUS_OK);
}

} // namespace

QByteArray SimUnitMemory::copyRcMemory(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    const bool toUnit = request.argument == 0 || request.argument == 2;
    if (!toUnit && request.argument != 1 && request.argument != 3)
        return SimResponder::badData(request);
    // Looked up before the unit is reached, so a missing current set answers bad data even when
    // the unit is silent.
    const auto set = state.rcSets.find(state.currentRcSet);
    if (set == state.rcSets.end())
        return SimResponder::badData(request);
    quint16 failure = 0;
    SimUnit *unit = state.reachUnit(&failure);
    if (!unit)
        return SimResponder::status(request, failure);
    if (toUnit) {
        // The copy replaces the whole table, so the limit is total places, not free ones: 1000
        // remotes fit a unit with 1000 places, 1001 do not.
        if (set->remotes.size() > unit->places)
            return SimResponder::badData(request);
        unit->remotes = set->remotes;
    } else {
        if (unit->remotes.size() > set->places)
            return SimResponder::badData(request);
        set->remotes = unit->remotes;
    }
    return ok(request);
}

QByteArray SimUnitMemory::clearRcMemory(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument != 2)
        return SimResponder::badData(request);
    quint16 failure = 0;
    SimUnit *unit = state.reachUnit(&failure);
    if (!unit)
        return SimResponder::status(request, failure);
    unit->remotes.clear();
    return ok(request);
}

QByteArray SimUnitMemory::resetParams(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument != 1)
        return SimResponder::badData(request);
    quint16 failure = 0;
    SimUnit *unit = state.reachUnit(&failure);
    if (!unit)
        return SimResponder::status(request, failure);
    unit->params = factoryParams();
    return ok(request);
}

QByteArray SimUnitMemory::writeConfigItem(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    const QByteArray &p = request.payload;
    // Guards the three reads below; the exact length is checked only once the item is known.
    if (p.size() < 3)
        return SimResponder::badData(request);
    const int type = quint8(p.at(0));
    const int number = quint8(p.at(1));
    const quint8 item = quint8(p.at(2));
    if (type != CONFIG_TYPE_PARAMS || item != MODEM_CONFIG_ITEM_DEVICE_TYPE)
        return SimResponder::unhandled(request, state);
    const auto set = state.paramSets.find(number);
    if (number > 15 || set == state.paramSets.end() || p.size() != 4)
        return SimResponder::badData(request);
    set->deviceType = quint8(p.at(3));
    return ok(request);
}

QByteArray SimUnitMemory::factoryParams()
{
    QByteArray params(64, char(0));
    // Mode, short-command length (twentieths of a second), roller length
    // (seconds), range (per cent).
    params[15] = char(0);
    // The index is the parameter id; 10 twentieths make half a second.
    params[16] = char(10);
    params[17] = char(60);
    params[18] = char(100);
    return params;
}
