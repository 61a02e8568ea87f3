#pragma once
// The ways the simulated stick fails one request in the fault sweeps, with
// the names their rows carry.

#include "link/modemprotocol.h"
#include "sim/simfault.h"
#include "sim/simstate.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

namespace sweep {

enum class Fault { Silence, BadCheckValue, Busy, AccessDenied, UnitSilent, Error, UnitError, Unplug };

inline SimFault simFault(Fault fault)
{
    switch (fault) {
    case Fault::Silence:
        return SimFault::silence();
    case Fault::BadCheckValue:
        return SimFault::wrongCheckValue();
    case Fault::Busy:
        return SimFault::busy();
    case Fault::AccessDenied:
        return SimFault::status(MODEM_STATUS_ACCESS_DENIED);
    case Fault::UnitSilent:
        return SimFault::status(MODEM_STATUS_DEVICE_NO_ANSWER);
    case Fault::Error:
        return SimFault::status(MODEM_STATUS_INTERNAL_ERROR);
    case Fault::UnitError:
        return SimFault::status(MODEM_STATUS_DEVICE_ERROR);
    case Fault::Unplug:
        return SimFault::pulledOut();
    }
    return SimFault();
}

inline const char *name(Fault fault)
{
    switch (fault) {
    case Fault::Silence:
        return "silence";
    case Fault::BadCheckValue:
        return "bad check value";
    case Fault::Busy:
        return "busy";
    case Fault::AccessDenied:
        return "access denied";
    case Fault::UnitSilent:
        return "unit silent";
    case Fault::Error:
    case Fault::UnitError:
        return "error status";
    case Fault::Unplug:
        return "unplug";
    }
    return "";
}

// Each costs a time-out or a lost stick per run.
inline bool isSlow(Fault fault)
{
    return fault == Fault::Silence || fault == Fault::BadCheckValue || fault == Fault::Unplug;
}

// --- Busy answers with a progress figure ---
// The stick answers busy with a progress byte in the status word's high
// byte: how far it is with that one request. The rows give percentages,
// their ends and a byte past them (1, 50, 99, 100, 255); none of them is a
// step of the program's operation.
inline SimFault simFault(Fault fault, quint8 busyProgress)
{
    return fault == Fault::Busy ? SimFault::busy(busyProgress) : simFault(fault);
}

inline QString commandName(quint16 command)
{
    switch (command) {
    case MODEM_COMMAND_SELECT_CONFIG:
        return QStringLiteral("select");
    case MODEM_COMMAND_FORMAT_MEMORY:
        return QStringLiteral("format");
    case MODEM_COMMAND_CREATE_CONFIG:
        return QStringLiteral("create");
    case MODEM_COMMAND_WRITE_CONFIG_ITEM:
        return QStringLiteral("item write");
    case MODEM_COMMAND_WRITE_RC:
        return QStringLiteral("RC write");
    case MODEM_COMMAND_WRITE_PARAM:
        return QStringLiteral("parameter write");
    case MODEM_COMMAND_WRITE_RC_SECRETS:
        return QStringLiteral("additional data");
    case MODEM_COMMAND_GET_JOURNAL_SIZES:
        return QStringLiteral("journal sizes");
    case MODEM_COMMAND_READ_JOURNAL:
        return QStringLiteral("journal block");
    default:
        return QStringLiteral("0x%1").arg(command, 4, 16, QLatin1Char('0'));
    }
}

// The request at index (of a clean run's accepted requests) answered busy
// with this progress byte.
struct BusyRow
{
    int index = -1;
    quint8 progress = 0;
    QString name;
};

// Where a busy figure is given: the n-th request (from 1) of a command.
struct BusyAt
{
    quint16 command = 0;
    int occurrence = 1;
    quint8 progress = 0;
};

// The rows for a clean run's command list. A request the run does not make
// gives no row; the caller checks the count.
inline QList<BusyRow> busyRows(const QList<quint16> &commands, const QList<BusyAt> &wanted)
{
    QList<BusyRow> rows;
    for (const BusyAt &w : wanted) {
        int seen = 0;
        for (int i = 0; i < commands.size(); ++i) {
            if (commands.at(i) != w.command || ++seen != w.occurrence)
                continue;
            BusyRow row;
            row.index = i;
            row.progress = w.progress;
            row.name = QStringLiteral("busy %1 at %2 (%3 %4)")
                           .arg(w.progress)
                           .arg(i)
                           .arg(commandName(w.command))
                           .arg(w.occurrence);
            rows.append(row);
            break;
        }
    }
    return rows;
}

// --- What the stick holds ---
// Empty when both states hold the same configurations with the same content
// (names, RCs, device types and values, unit records, links) and the same
// additional RC data; otherwise the first difference.
inline QString stickContentDifference(const SimState &actual, const SimState &expected)
{
    auto keys = [](const auto &map) {
        QStringList k;
        for (const int key : map.keys())
            k.append(QString::number(key));
        return k.join(QLatin1Char(','));
    };
    if (actual.rcSets.keys() != expected.rcSets.keys())
        return QStringLiteral("RC sets %1, expected %2").arg(keys(actual.rcSets), keys(expected.rcSets));
    for (auto it = expected.rcSets.cbegin(); it != expected.rcSets.cend(); ++it) {
        const SimRcSet &a = actual.rcSets.value(it.key());
        if (a.name != it->name)
            return QStringLiteral("RC set %1 named %2").arg(it.key()).arg(a.name);
        if (a.remotes.size() != it->remotes.size())
            return QStringLiteral("RC set %1 holds %2 RCs, expected %3")
                .arg(it.key())
                .arg(a.remotes.size())
                .arg(it->remotes.size());
        for (int i = 0; i < a.remotes.size(); ++i)
            if (a.remotes.at(i).stickRecord() != it->remotes.at(i).stickRecord())
                return QStringLiteral("RC set %1: RC %2 differs").arg(it.key()).arg(i);
    }
    if (actual.paramSets.keys() != expected.paramSets.keys())
        return QStringLiteral("parameter sets %1, expected %2")
            .arg(keys(actual.paramSets), keys(expected.paramSets));
    for (auto it = expected.paramSets.cbegin(); it != expected.paramSets.cend(); ++it) {
        const SimParamSet &a = actual.paramSets.value(it.key());
        if (a.name != it->name || a.deviceType != it->deviceType)
            return QStringLiteral("parameter set %1: name or device type").arg(it.key());
        if (a.values != it->values)
            return QStringLiteral("parameter set %1: values %2, expected %3")
                .arg(it.key())
                .arg(QString::fromLatin1(a.values.toHex()), QString::fromLatin1(it->values.toHex()));
    }
    if (actual.units.keys() != expected.units.keys())
        return QStringLiteral("units %1, expected %2").arg(keys(actual.units), keys(expected.units));
    for (auto it = expected.units.cbegin(); it != expected.units.cend(); ++it) {
        const SimUnit &a = actual.units.value(it.key());
        if (a.name != it->name || a.id != it->id || a.rcLink != it->rcLink || a.hash != it->hash)
            return QStringLiteral("unit %1: name, identifier, link or hash").arg(it.key());
    }
    if (actual.linkSets.keys() != expected.linkSets.keys())
        return QStringLiteral("stand-alone sets %1, expected %2")
            .arg(keys(actual.linkSets), keys(expected.linkSets));
    for (auto it = expected.linkSets.cbegin(); it != expected.linkSets.cend(); ++it) {
        const SimLinkSet &a = actual.linkSets.value(it.key());
        if (a.name != it->name || a.rcSet != it->rcSet || a.paramSet != it->paramSet || a.unit != it->unit)
            return QStringLiteral("stand-alone set %1 differs").arg(it.key());
    }
    if (actual.rcSecrets != expected.rcSecrets)
        return QStringLiteral("additional RC data: %1 bytes, expected %2")
            .arg(actual.rcSecrets.size())
            .arg(expected.rcSecrets.size());
    return QString();
}

} // namespace sweep

Q_DECLARE_METATYPE(sweep::Fault)
