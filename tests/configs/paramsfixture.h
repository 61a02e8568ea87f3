#pragma once
// What the parameter tests share: a stick with parameter sets, control units
// and RC sets, the program's registry holding the same configurations, and
// the stick's log in a form that is easy to compare.

#include "configs/configurations.h"
#include "readrig.h"

#include "configs/qconfigregistry.h"
#include "link/modemprotocol.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "sim/simstate.h"
#include "sim/simstick.h"
#include "sim/simunitmemory.h"

#include <QList>
#include <QString>

#include <memory>

namespace paramsfixture {

inline SimRemote remote(quint32 id, quint16 group, const QString &owner)
{
    SimRemote r;
    r.id = id;
    r.group = group;
    r.owner = owner;
    return r;
}

// Parameter sets 2 "Ворота" (15..18 = 1, 20, 60, 80) and 5 "Второй" (all 0);
// units 1 "Въезд" (type 4, 15..18 = 2, 40, 90, 50, two RCs), 3 "Старый"
// (version ends 0x55: no type), 4 "Молчун" (silent); RC sets 0 "Офис" with
// three RCs and 3 "Склад" with one.
inline SimState stickState()
{
    SimState s;
    SimParamSet gate;
    gate.name = QStringLiteral("Ворота");
    gate.values[15] = 1;
    gate.values[16] = 20;
    gate.values[17] = 60;
    gate.values[18] = 80;
    s.paramSets.insert(2, gate);
    SimParamSet second;
    second.name = QStringLiteral("Второй");
    s.paramSets.insert(5, second);

    SimUnit entry;
    entry.name = QStringLiteral("Въезд");
    entry.params[15] = 2;
    entry.params[16] = 40;
    entry.params[17] = 90;
    entry.params[18] = 50;
    entry.remotes = {remote(11, 1, QStringLiteral("Охрана")), remote(12, 2, QStringLiteral("Дворник"))};
    s.units.insert(1, entry);
    SimUnit old;
    old.name = QStringLiteral("Старый");
    old.version = QByteArray::fromHex("57010255");
    s.units.insert(3, old);
    SimUnit silent;
    silent.name = QStringLiteral("Молчун");
    silent.presence = SimUnit::Silent;
    s.units.insert(4, silent);

    SimRcSet office;
    office.name = QStringLiteral("Офис");
    office.remotes = {remote(1001, 0, QStringLiteral("Анна")), remote(1002, 1, QStringLiteral("Борис")),
                      remote(77, 5, QStringLiteral("Вера"))};
    s.rcSets.insert(0, office);
    SimRcSet store;
    store.name = QStringLiteral("Склад");
    store.remotes = {remote(5005, 3, QStringLiteral("Кладовщик"))};
    s.rcSets.insert(3, store);
    return s;
}

// The registry as reading the stick's catalogue leaves it: names, the
// units' versions known, no parameter values read yet.
inline void fillRegistry(MainWindow &w, const SimState &s)
{
    QConfigRegistry &registry = ConfigurationsTestHooks::registry(w.configs());
    for (auto it = s.paramSets.cbegin(); it != s.paramSets.cend(); ++it)
        registry.addConfiguration(QConfiguration::CONFIG_TYPE_PARAMS,
                                   std::make_unique<QDeviceParamsConfiguration>(quint8(it.key()), it->name, 4));
    for (auto it = s.units.cbegin(); it != s.units.cend(); ++it) {
        auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(it.key()), it->name);
        unit->setVersion(it->version);
        registry.addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, std::move(unit));
    }
    for (auto it = s.rcSets.cbegin(); it != s.rcSets.cend(); ++it)
        registry.addConfiguration(QConfiguration::CONFIG_TYPE_RC,
                                  std::make_unique<QRemoteControlsConfiguration>(quint8(it.key()), it->name));
}

// The window connected to the stick as its data source, at the
// administrator level, with the registry filled.
inline std::unique_ptr<ReadRig> startRig(const SimState &state, QString *error)
{
    auto rig = std::make_unique<ReadRig>(state);
    if (!rig->start()) {
        *error = rig->error();
        return nullptr;
    }
    // The device type a parameter write sends first.
    rig->stick().setHandler(MODEM_COMMAND_WRITE_CONFIG_ITEM, &SimUnitMemory::writeConfigItem);
    MainWindow &w = *rig->window();
    w.stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
    w.configs().set_data_source(DATA_SOURCE_MODEM);
    fillRegistry(w, state);
    return rig;
}

inline QDeviceParamsConfiguration *set(MainWindow &w, quint8 n)
{
    return dynamic_cast<QDeviceParamsConfiguration *>(
        ConfigurationsTestHooks::registry(w.configs()).configuration(QConfiguration::CONFIG_TYPE_PARAMS, n));
}

inline QExeDeviceConfiguration *unit(MainWindow &w, quint8 n)
{
    return dynamic_cast<QExeDeviceConfiguration *>(
        ConfigurationsTestHooks::registry(w.configs()).configuration(QConfiguration::CONFIG_TYPE_EXEDEV, n));
}

// Every data request the stick took, in order.
inline QList<ReadCall> calls(const SimStick &stick)
{
    QList<ReadCall> out;
    for (const SimRequest &r : stick.requests())
        if (r.isAccepted() && !r.isShort)
            out.append(call(r.command, r.argument, r.payload));
    return out;
}

inline ReadCall select(int type, int number)
{
    return call(MODEM_COMMAND_SELECT_CONFIG, 0, bytes({type, number}));
}
inline ReadCall readParam(int target, int id)
{
    return call(MODEM_COMMAND_READ_PARAM, quint16(target), bytes({id & 0xFF, id >> 8}));
}
inline ReadCall writeParam(int target, int id, int value)
{
    return call(MODEM_COMMAND_WRITE_PARAM, quint16(target), bytes({id & 0xFF, id >> 8, value}));
}
inline ReadCall unitVersion()
{
    return readParam(MODEM_TARGET_DEVICE, MODEM_PARAM_VERSION);
}
inline ReadCall deviceTypeItem(int set, int type)
{
    return call(MODEM_COMMAND_WRITE_CONFIG_ITEM, 0, bytes({1, set, MODEM_CONFIG_ITEM_DEVICE_TYPE, type}));
}

inline QString toString(const QList<ReadCall> &list)
{
    QStringList parts;
    for (const ReadCall &c : list)
        parts.append(c.toString());
    return parts.join(QStringLiteral("; "));
}

} // namespace paramsfixture
