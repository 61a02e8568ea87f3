#pragma once
// Payloads of the stick's configuration commands.

#include "model/qconfiguration.h"

#include <QByteArray>
#include <QString>

// The create and rename payload: [type][number][name in UTF-8], at most 32
// bytes in all. A longer name is cut before the character that would not
// fit, never inside one.
QByteArray configNamePayload(int type, quint8 number, const QString &name);

// [type][number][item][data]
QByteArray configItemPayload(int type, quint8 number, quint8 item, const QByteArray &data);
