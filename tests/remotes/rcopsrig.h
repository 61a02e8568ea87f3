#pragma once
// A stick with a set and a control unit in step, and a window connected to
// it that shows the set: the starting point of every RC change test.
//
// Stick and program: RC set 0 "Офис" with three RCs, current on both sides;
// RC set 1 "Склад" holding RC 1001 under another owner; control unit 0
// "Ворота" linked to set 0, current, its table the same three RCs and its
// remembered hash the set's.

#include "common/scriptedprompt.h"
#include "rcwindow.h"

#include "sim/simstick.h"

#include <QList>
#include <QString>

class QWaitDialog;

namespace rcops {

SimState stickState();

struct Rig
{
    SimStick stick{stickState()};
    rcwindow::Window w;
    ScriptedPrompt prompt;

    // Registry as above, connected, the set shown in the table. The link's
    // answer time-out is the program's own unless a test waits for one.
    bool start(int answerTimeoutMs = 5000);

    QRemoteControlsConfiguration *set(int number = 0) const;
    QExeDeviceConfiguration *unit(int number = 0) const;
    // Selects the rows that show these indexes of the shown list.
    void select(const QList<int> &indices);
    void showSet();
    // The stick's set and the unit's table as the program's values, in
    // the stick's order.
    QList<QRemoteControl> stickSet(int number = 0) const;
    QList<QRemoteControl> unitTable(int number = 0) const;
    // The wait dialog of the window shown now, or null.
    QWaitDialog *openWait() const;
};

// The program-side order of a list.
QList<QRemoteControl> sorted(QList<QRemoteControl> list);

// An RC the stick hears when it is next asked.
SimState::HeardRemote heard(quint32 id, quint16 group, quint8 system = 2, const QString &owner = QString());
// The modes the stick was asked for, in order.
QList<int> modes(const SimStick &stick);

} // namespace rcops
