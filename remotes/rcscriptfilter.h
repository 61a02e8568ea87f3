#pragma once

#include "model/qremotecontrol.h"

#include <QList>
#include <QtGlobal>

// One number per id and system: RCs of a file are matched by these two.
quint64 rc_id_and_system(const QRemoteControl &rc);

// The remote controls of a remote-control file that are to be written into
// an RC set, in file order. A file RC is matched with the first RC of the set
// of the same id and system: none there, it is written; there in all seven
// values, it is there already; there in the same group with other values,
// it is written (it updates that RC); there in another group, it is not.
QList<QRemoteControl> remote_controls_to_write(const QList<QRemoteControl> &file,
                                               const QList<QRemoteControl> &set);
