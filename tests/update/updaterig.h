#pragma once
// An update manager pointed at a loopback server, with its outcome signals
// counted on the test's thread.

#include "common/loopbackhttpserver.h"
#include "update/qupdatemanager.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

using Part = QUpdateManager::UPDATE_SYSTEM_PART_T;

struct UpdateOutcome : QObject
{
    explicit UpdateOutcome(QUpdateManager &manager);
    int ok = 0;
    int error = 0;
    QList<QPair<QString, QString>> shortChecks;
    QList<QPair<int, int>> progress;
    QStringList log;
    int ends() const { return ok + error; }
};

Part makePart(int kind, const QString &version, int hardId = 0, int softId = 0, int address = 0);
