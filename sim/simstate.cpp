/*
 * Derives answer bytes from the stored state and applies the changes that touch several fields at
 * once, such as setting a password with its level or losing power.
 */
#include "sim/simstate.h"

#include "sim/simwords.h"

using namespace SimWords;

QByteArray SimState::versionBytes() const
{
    QByteArray bytes;
    for (const quint8 b : {firmwareVersion, familyId, hardwareId, softwareId})
        bytes.append(char(b));
    return bytes;
}

QByteArray SimState::configNumbers() const
{
    QByteArray bits(44, char(0));
    // Sets bit n & 7 of byte n >> 3 in the part that begins at start: RC set 10 sets bit 2 of byte
    // 1. Numbers outside the range are skipped, which keeps the write inside that kind's part.
    auto mark = [&bits](int start, int last, int n) {
        if (n >= 0 && n <= last)
            bits[start + (n >> 3)] = char(quint8(bits.at(start + (n >> 3))) | (1 << (n & 7)));
    };
    for (auto it = rcSets.cbegin(); it != rcSets.cend(); ++it)
        mark(0, 254, it.key());
    // The parts follow each other without gaps: 32 bytes of RC sets, 2 of parameter sets, 8 of
    // stand-alone sets, 2 of units.
    for (auto it = paramSets.cbegin(); it != paramSets.cend(); ++it)
        mark(32, 15, it.key());
    for (auto it = linkSets.cbegin(); it != linkSets.cend(); ++it)
        mark(34, 63, it.key());
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        mark(42, 15, it.key());
    return bits;
}

quint8 SimState::privilegesByte() const
{
    switch (protection) {
    case ProtectionUser:
        return 1;
    case ProtectionAdmin:
        return 3;
    case ProtectionNone:
        break;
    }
    return 0;
}

void SimState::protect(Protection level, const QByteArray &newPassword)
{
    protection = level;
    password = level == ProtectionNone ? QByteArray() : newPassword;
}

SimUnit *SimState::reachUnit(quint16 *status)
{
    const auto it = units.find(currentUnit);
    if (it == units.end() || it->presence == SimUnit::Silent) {
        *status = MODEM_STATUS_DEVICE_NO_ANSWER;
        return nullptr;
    }
    if (it->presence == SimUnit::Failing) {
        *status = it->errorStatus;
        return nullptr;
    }
    // Points into the units map, so it must not be kept across a change to that map.
    return &it.value();
}

void SimState::powerLoss()
{
    busyRequest = SimRequest();
    busyRule = SimBusy();
    busyPolls = -1;
    rcCursor[0] = rcCursor[1] = 0;
    // The password stays, so the stick comes back locked at the user level.
    if (protection == ProtectionAdmin)
        protection = ProtectionUser;
}

QSet<quint16> SimState::commandsNeedingRights()
{
    return {MODEM_COMMAND_FLASH_BEGIN,      MODEM_COMMAND_FLASH_BLOCK,        MODEM_COMMAND_FLASH_END,
            MODEM_COMMAND_WRITE_RC,         MODEM_COMMAND_DELETE_RC,          MODEM_COMMAND_CLEAR_RC_MEMORY,
            MODEM_COMMAND_COPY_RC_MEMORY,   MODEM_COMMAND_WRITE_RC_SECRETS,   MODEM_COMMAND_INIT_DEVICE,
            MODEM_COMMAND_WRITE_PARAM,      MODEM_COMMAND_RESET_PARAMS,       MODEM_COMMAND_CREATE_CONFIG,
            MODEM_COMMAND_DELETE_CONFIG,    MODEM_COMMAND_WRITE_CONFIG_ITEM,  MODEM_COMMAND_FORMAT_MEMORY};
}
