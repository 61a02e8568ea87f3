/*
 * Builds the matched starting state for the RC change tests and gives them views of both sides to
 * compare. The simulated stick is filled first; start() then reads that state back and copies its
 * sets into the window's registry, adds the unit, connects the link and fills the table. After a
 * change, tests read the program's side through set() and unit() and the stick's side through
 * stickSet() and unitTable(), both as QRemoteControl lists.
 */
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "rcopsrig.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "remotes/qrctablewidget.h"
#include "sim/simwords.h"
#include "remotes/remotecontrols.h"

#include <QtTest>

#include <algorithm>

using rcwindow::fromSim;
using rcwindow::simRemote;

namespace rcops {

SimState stickState()
{
    SimState s;
    SimRcSet office;
    office.name = QStringLiteral("Офис");
    office.remotes = {simRemote(77, 5, QStringLiteral("Вера")), simRemote(1001, 0, QStringLiteral("Анна")),
                      simRemote(1002, 1, QStringLiteral("Борис"), false)};
    s.rcSets.insert(0, office);
    SimRcSet store;
    store.name = QStringLiteral("Склад");
    store.remotes = {simRemote(1001, 3, QStringLiteral("Анна старая")), simRemote(5, 0, QStringLiteral("Гость"))};
    s.rcSets.insert(1, store);
    s.currentRcSet = 0;

    SimUnit gate;
    gate.name = QStringLiteral("Ворота");
    gate.rcLink = 0;
    gate.remotes = office.remotes;
    // Hashed from the unit's own table once it is filled, so the unit reports a hash that belongs
    // to the rows it holds.
    gate.hash = SimRemote::tableHash(gate.remotes);
    s.units.insert(0, gate);
    s.currentUnit = 0;
    return s;
}

QList<QRemoteControl> sorted(QList<QRemoteControl> list)
{
    // Stable, so controls that lessThan treats as equal keep the order they came in.
    std::stable_sort(list.begin(), list.end(), &QRemoteControl::lessThan);
    return list;
}

SimState::HeardRemote heard(quint32 id, quint16 group, quint8 system, const QString &owner)
{
    SimState::HeardRemote h;
    h.id = id;
    h.group = group;
    h.system = system;
    h.owner = owner;
    return h;
}

QList<int> modes(const SimStick &stick)
{
    QList<int> out;
    // A request without a payload is listed as -1, which no mode byte (0 to 255) can be mistaken
    // for.
    for (const SimRequest &r : stick.requestsFor(SimWords::MODEM_COMMAND_SET_MODE))
        out.append(r.payload.isEmpty() ? -1 : int(quint8(r.payload.at(0))));
    return out;
}

bool Rig::start(int answerTimeoutMs)
{
    if (!stick.start())
        return false;
    const SimState s = stick.state();
    for (auto it = s.rcSets.cbegin(); it != s.rcSets.cend(); ++it)
        w.addSet(quint8(it.key()), it->name, fromSim(it->remotes));
    QExeDeviceConfiguration *gate = w.addUnit(0, QStringLiteral("Ворота"));
    gate->rcLink = 0;
    gate->setVersion(s.units.value(0).version);
    w.setCurrent(QConfiguration::CONFIG_TYPE_RC, 0);
    w.setCurrent(QConfiguration::CONFIG_TYPE_EXEDEV, 0);
    // Needs set 0 in the registry, so it comes after the loop that adds the sets.
    gate->rcTableHash = set(0)->hash();
    if (!w.connectTo(stick, answerTimeoutMs))
        return false;
    showSet();
    return true;
}

QRemoteControlsConfiguration *Rig::set(int number) const
{
    // Null when the registry yields no configuration or one of another type.
    return dynamic_cast<QRemoteControlsConfiguration *>(
        ConfigurationsTestHooks::registry(w->configs()).configuration(QConfiguration::CONFIG_TYPE_RC, quint8(number)));
}

QExeDeviceConfiguration *Rig::unit(int number) const
{
    return dynamic_cast<QExeDeviceConfiguration *>(
        ConfigurationsTestHooks::registry(w->configs()).configuration(QConfiguration::CONFIG_TYPE_EXEDEV, quint8(number)));
}

void Rig::showSet()
{
    const QRemoteControlsConfiguration *current = currentRcSet(w->configs().registry());
    w->remotes().fill_rc_table(DATA_SOURCE_MODEM, current ? current->remoteControls() : QList<QRemoteControl>());
}

void Rig::select(const QList<int> &indices)
{
    w->remotes().table()->clearSelection();
    for (int row = 0; row < w->remotes().table()->rowCount(); ++row) {
        // Matches on the index in the shown list, not on the row number, so callers need not know
        // how the table orders its rows.
        if (!indices.contains(w->remotes().rc_index_of_row(row)))
            continue;
        for (int column = 0; column < w->remotes().table()->columnCount(); ++column)
            if (QTableWidgetItem *item = w->remotes().table()->item(row, column))
                item->setSelected(true);
    }
}

QList<QRemoteControl> Rig::stickSet(int number) const
{
    // An unknown number gives a default set and so an empty list.
    return fromSim(stick.state().rcSets.value(number).remotes);
}

QList<QRemoteControl> Rig::unitTable(int number) const
{
    return fromSim(stick.state().units.value(number).remotes);
}

QWaitDialog *Rig::openWait() const
{
    for (QWaitDialog *dialog : w->findChildren<QWaitDialog *>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace rcops
