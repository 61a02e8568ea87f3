#include "sim/simconfigcommands.h"

#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simwords.h"

using namespace SimWords;

namespace {

bool exists(const SimState &state, int type, int number)
{
    switch (type) {
    case CONFIG_TYPE_RC:
        return number <= 254 && state.rcSets.contains(number);
    case CONFIG_TYPE_PARAMS:
        return number <= 15 && state.paramSets.contains(number);
    case CONFIG_TYPE_EXEDEV:
        return number <= 15 && state.units.contains(number);
    case CONFIG_TYPE_LINK:
        return number <= 63 && state.linkSets.contains(number);
    default:
        return false;
    }
}

QString nameOf(const SimState &state, int type, int number)
{
    switch (type) {
    case CONFIG_TYPE_RC:
        return state.rcSets.value(number).name;
    case CONFIG_TYPE_PARAMS:
        return state.paramSets.value(number).name;
    case CONFIG_TYPE_EXEDEV:
        return state.units.value(number).name;
    default:
        return state.linkSets.value(number).name;
    }
}

bool inRange(int type, int number)
{
    switch (type) {
    case CONFIG_TYPE_RC:
        return number <= 254;
    case CONFIG_TYPE_PARAMS:
    case CONFIG_TYPE_EXEDEV:
        return number <= 15;
    case CONFIG_TYPE_LINK:
        return number <= 63;
    default:
        return false;
    }
}

constexpr int maxNamePayload = 32;
constexpr int formatPages = 7;

} // namespace

QByteArray SimConfigCommands::numbers(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    return SimCodec::dataFrame(MODEM_COMMAND_CONFIG_NUMBERS, request.argument, state.configNumbers());
}

QByteArray SimConfigCommands::readItem(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.payload.size() < 3)
        return SimResponder::badData(request);
    const int type = quint8(request.payload.at(0));
    const int number = quint8(request.payload.at(1));
    const quint8 item = quint8(request.payload.at(2));
    if (!exists(state, type, number))
        return SimResponder::badData(request);

    QByteArray data;
    if (item == MODEM_CONFIG_ITEM_NAME) {
        data = nameOf(state, type, number).toUtf8();
    } else if (item == MODEM_CONFIG_ITEM_LINKS && type == CONFIG_TYPE_LINK) {
        const SimLinkSet &set = state.linkSets[number];
        data.append(char(set.rcSet));
        data.append(char(set.paramSet));
        data.append(char(set.unit));
    } else if (item == MODEM_CONFIG_ITEM_DEVICE_TYPE && type == CONFIG_TYPE_PARAMS) {
        data.append(char(state.paramSets[number].deviceType));
    } else if (type == CONFIG_TYPE_EXEDEV && item == MODEM_CONFIG_ITEM_DEVICE_ID) {
        SimCodec::appendLong(data, state.units[number].id);
    } else if (type == CONFIG_TYPE_EXEDEV && item == MODEM_CONFIG_ITEM_DEVICE_RC_SET) {
        data.append(char(state.units[number].rcLink));
    } else if (type == CONFIG_TYPE_EXEDEV && item == MODEM_CONFIG_ITEM_DEVICE_HASH) {
        // Only a stick with the function keeps unit hashes at all.
        if (!(state.functionFlags & MODEM_FUNCTION_DEVICE_HASHES))
            return SimResponder::status(request, MODEM_STATUS_NOT_SUPPORTED);
        data = state.units[number].hash;
    } else {
        return SimResponder::badData(request);
    }
    return SimCodec::dataFrame(MODEM_COMMAND_CONFIG_ITEM, request.argument, request.payload.left(3) + data);
}

QByteArray SimConfigCommands::select(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.payload.size() < 2)
        return SimResponder::badData(request);
    const int type = quint8(request.payload.at(0));
    const int number = quint8(request.payload.at(1));
    if (!exists(state, type, number))
        return SimResponder::badData(request);
    switch (type) {
    case CONFIG_TYPE_RC:
        state.currentRcSet = number;
        state.rcCursor[0] = 0;
        break;
    case CONFIG_TYPE_PARAMS:
        state.currentParamSet = number;
        break;
    case CONFIG_TYPE_EXEDEV:
        state.currentUnit = number;
        state.rcCursor[1] = 0;
        break;
    default:
        state.currentLinkSet = number;
        break;
    }
    return SimResponder::status(request, MODEM_STATUS_OK);
}

QByteArray SimConfigCommands::flashInfo(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    const int slot = request.argument >> 2;
    QByteArray payload(9, char(0));
    if (slot >= state.flashSlotCount || slot > 15) {
        payload[0] = char(FLASH_SLOT_END);
    } else if (state.flashSlots.contains(slot)) {
        const SimFlashSlot &stored = state.flashSlots[slot];
        payload[0] = char(FLASH_SLOT_STORED);
        payload.replace(1, 4, stored.header.leftJustified(4, char(0), true));
        for (int i = 0; i < 4; ++i)
            payload[5 + i] = char((stored.size >> (8 * i)) & 0xFF);
    } else {
        payload[0] = char(FLASH_SLOT_EMPTY);
    }
    return SimCodec::dataFrame(MODEM_COMMAND_FLASH_INFO, request.argument, payload);
}

QByteArray SimConfigCommands::create(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.payload.size() < 2 || request.payload.size() > maxNamePayload)
        return SimResponder::badData(request);
    const int type = quint8(request.payload.at(0));
    const int number = quint8(request.payload.at(1));
    if (!inRange(type, number))
        return SimResponder::badData(request);
    const QString name = QString::fromUtf8(request.payload.mid(2));
    switch (type) {
    case CONFIG_TYPE_RC:
        state.rcSets[number].name = name;
        break;
    case CONFIG_TYPE_PARAMS:
        state.paramSets[number].name = name;
        break;
    case CONFIG_TYPE_EXEDEV:
        state.units[number].name = name;
        break;
    default:
        state.linkSets[number].name = name;
        break;
    }
    return SimResponder::status(request, MODEM_STATUS_OK);
}

QByteArray SimConfigCommands::remove(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.payload.size() != 2)
        return SimResponder::badData(request);
    const int type = quint8(request.payload.at(0));
    const int number = quint8(request.payload.at(1));
    if (!exists(state, type, number))
        return SimResponder::badData(request);
    switch (type) {
    case CONFIG_TYPE_RC:
        state.rcSets.remove(number);
        if (state.currentRcSet == number)
            state.currentRcSet = -1;
        break;
    case CONFIG_TYPE_PARAMS:
        state.paramSets.remove(number);
        if (state.currentParamSet == number)
            state.currentParamSet = -1;
        break;
    case CONFIG_TYPE_EXEDEV:
        state.units.remove(number);
        if (state.currentUnit == number)
            state.currentUnit = -1;
        break;
    default:
        state.linkSets.remove(number);
        if (state.currentLinkSet == number)
            state.currentLinkSet = -1;
        break;
    }
    return SimResponder::status(request, MODEM_STATUS_OK);
}

QByteArray SimConfigCommands::writeItem(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    const QByteArray &p = request.payload;
    if (p.size() < 4)
        return SimResponder::badData(request);
    const int type = quint8(p.at(0));
    const int number = quint8(p.at(1));
    const quint8 item = quint8(p.at(2));
    auto byte = [&p](int i) { return quint8(p.at(i)); };

    if (type == CONFIG_TYPE_EXEDEV && item == MODEM_CONFIG_ITEM_DEVICE_ID) {
        if (p.size() != 7 || !inRange(type, number))
            return SimResponder::badData(request);
        state.units[number].id = SimCodec::longWord(p, 3);
        return SimResponder::status(request, MODEM_STATUS_OK);
    }
    if (type == CONFIG_TYPE_EXEDEV && item == MODEM_CONFIG_ITEM_DEVICE_HASH) {
        if (!(state.functionFlags & MODEM_FUNCTION_DEVICE_HASHES))
            return SimResponder::status(request, MODEM_STATUS_NOT_SUPPORTED);
        if (p.size() != 11 || !exists(state, type, number))
            return SimResponder::badData(request);
        state.units[number].hash = p.mid(3, 8);
        return SimResponder::status(request, MODEM_STATUS_OK);
    }
    if (!exists(state, type, number))
        return SimResponder::badData(request);
    if (type == CONFIG_TYPE_EXEDEV && item == MODEM_CONFIG_ITEM_DEVICE_RC_SET && p.size() == 4) {
        state.units[number].rcLink = byte(3);
    } else if (type == CONFIG_TYPE_LINK && item == MODEM_CONFIG_ITEM_LINKS && p.size() == 6) {
        SimLinkSet &set = state.linkSets[number];
        set.rcSet = byte(3);
        set.paramSet = byte(4);
        set.unit = byte(5);
    } else if (type == CONFIG_TYPE_PARAMS && item == MODEM_CONFIG_ITEM_DEVICE_TYPE && p.size() == 4) {
        state.paramSets[number].deviceType = byte(3);
    } else {
        return SimResponder::badData(request);
    }
    return SimResponder::status(request, MODEM_STATUS_OK);
}

QByteArray SimConfigCommands::format(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    const int pages = (state.functionFlags & MODEM_FUNCTION_DEVICE_HASHES) ? formatPages + 1 : formatPages;
    if (request.payload.size() != 1)
        return SimResponder::badData(request);
    const int page = quint8(request.payload.at(0));
    if (page >= pages)
        return SimResponder::status(request, page == formatPages ? MODEM_STATUS_NOT_SUPPORTED
                                                                 : MODEM_STATUS_BAD_DATA);
    if (page == 0) {
        state.rcSets.clear();
        state.paramSets.clear();
        state.units.clear();
        state.linkSets.clear();
        state.currentRcSet = state.currentParamSet = state.currentUnit = state.currentLinkSet = -1;
        state.rcCursor[0] = state.rcCursor[1] = 0;
    } else if (page == formatPages) {
        for (SimUnit &unit : state.units)
            unit.hash.clear();
    }
    return SimResponder::status(request, MODEM_STATUS_OK);
}
