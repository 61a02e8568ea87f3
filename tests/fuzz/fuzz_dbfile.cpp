// The database and remote-control file readers: any bytes as a file, read
// for its kind, as a database and as a remote-control file. A file that
// fails to load leaves the caller's lists as they were.

#include "fuzzsupport.h"
#include "model/qconfiguration.h"
#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    const QString path = FuzzSupport::writeScratch(data, size, QStringLiteral("file.json"));

    QString error;
    QDbManipulator::fileKind(path, &error);

    QList<QConfiguration *> lists[3];
    QByteArray extra;
    QList<QDbManipulator::DB_TARGET_T> targets;
    for (int kind = 0; kind < 3; ++kind)
        targets.append({kind, &lists[kind], nullptr});
    targets.append({4, nullptr, &extra});
    QStringList dropped;
    const bool loaded = QDbManipulator::loadDatabase(path, targets, error, &dropped);
    for (auto &list : lists) {
        if (!loaded && !list.isEmpty())
            std::abort();
        qDeleteAll(list);
    }

    QList<QRemoteControl> rcs;
    QByteArray script;
    if (!QDbManipulator::loadScript(path, rcs, script, error) && !rcs.isEmpty())
        std::abort();
    if (rcs.size() > QDbManipulator::MaxRemoteControlsPerSet)
        std::abort();
    return 0;
}
