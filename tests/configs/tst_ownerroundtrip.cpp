// Owners of any length, the whole way: read from the simulated stick through
// the real port, shown, saved to a database file, the file opened again and
// written back to the stick. The program and the file keep every owner
// whole; the stick gets what its record carries, and the set hashes as the
// stick's copy does. And a database file written by an editor that puts a
// byte-order mark before the text opens from the command line and from a
// second start as from the open dialog.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "model/qdbmanipulator.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "readrig.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrctablewidget.h"
#include "sim/simrccommands.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

constexpr QConfiguration::CONFIG_TYPE_T Rc = QConfiguration::CONFIG_TYPE_RC;

const QRemoteControlsConfiguration *rcSet(const MainWindow &w, int number)
{
    return static_cast<const QRemoteControlsConfiguration *>(w.configs().registry().configuration(Rc, quint8(number)));
}

QStringList owners(const QList<QRemoteControl> &rcs)
{
    QStringList list;
    for (const QRemoteControl &rc : rcs)
        list << rc.ownerName();
    return list;
}

QStringList owners(const QList<SimRemote> &rcs)
{
    QStringList list;
    for (const SimRemote &rc : rcs)
        list << rc.owner;
    return list;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SimRemote remote(quint8 system, quint32 id, const QString &owner)
{
    SimRemote rc;
    rc.system = system;
    rc.id = id;
    rc.group = 1;
    rc.owner = owner;
    return rc;
}

} // namespace

class TestOwnerRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void stickFileStick();
    void byteOrderMarkOpensEveryWay();
};

void TestOwnerRoundTrip::stickFileStick()
{
    // In the order the program keeps a set: system, then id.
    const QList<SimRemote> remotes{
        remote(2, 1, QString(100, QLatin1Char('a'))),
        remote(2, 2, QStringLiteral("Иванова Мария Петровна, кв. 117").leftJustified(100, QChar(0x0416))),
        // 235 bytes, the most one record carries: letters of 2 and 4 bytes.
        remote(2, 3, QString(107, QChar(0x0416)) + QString::fromUtf8("\xF0\x9F\x9A\x97").repeated(5) + QLatin1Char('!')),
        remote(3, 4, QString()),
    };
    QCOMPARE(remotes.at(2).owner.toUtf8().size(), 235);
    SimState state;
    state.functionFlags = 0x04;
    state.rcSets.insert(1, SimRcSet{QStringLiteral("Двор"), remotes, 1000});
    SimUnit unit;
    unit.name = QStringLiteral("Въезд");
    unit.id = 0x01020304;
    unit.rcLink = 1;
    unit.remotes = remotes;
    unit.hash = SimRemote::tableHash(remotes);
    state.units.insert(0, unit);

    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));

    // Read and shown whole; the set hashes as the unit reported its table.
    const QRemoteControlsConfiguration *set = rcSet(w, 1);
    QVERIFY(set);
    QCOMPARE(owners(set->remoteControls()), owners(remotes));
    const auto *entry = static_cast<const QExeDeviceConfiguration *>(w.configs().registry().configuration(QConfiguration::CONFIG_TYPE_EXEDEV, 0));
    QVERIFY(entry);
    QCOMPARE(set->hash(), unit.hash);
    QCOMPARE(entry->rcTableHash, set->hash());
    bool shown = false;
    QVERIFY(rig.bounded([&] { shown = w.configs().modem_configuration_chosen(Rc, 1); }));
    QVERIFY(shown);
    QStringList inTable;
    for (int row = 0; row < w.remotes().table()->rowCount(); ++row)
        inTable << w.remotes().table()->item(row, QRCTableWidget::ColumnOwner)->text();
    inTable.sort();
    QStringList expected = owners(remotes);
    expected.sort();
    QCOMPARE(inTable, expected);

    // Saved: the file holds every owner whole.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("двор.kvd"));
    prompt.answerFile(path);
    QVERIFY(rig.bounded([&w] { w.configs().save_db_to_new_file(); }));
    QVERIFY(QFile::exists(path));
    QStringList inFile;
    const QJsonObject root = QJsonDocument::fromJson(readFile(path)).object();
    for (const QJsonValue &group : root.value(QStringLiteral("configs")).toArray())
        for (const QJsonValue &configuration : group[QStringLiteral("config_list")].toArray())
            for (const QJsonValue &rc : configuration[QStringLiteral("devices")].toArray())
                inFile << rc[QStringLiteral("ownerName")].toString();
    QCOMPARE(inFile, owners(remotes));

    // Opened again, with nothing to say about it.
    ConfigurationsTestHooks::registry(w.configs()).clearConfigurations(Rc);
    ConfigurationsTestHooks::registry(w.configs()).rebuild();
    QVERIFY(w.configs().load_db_from_file(path));
    QVERIFY2(prompt.asked().isEmpty(), qPrintable(prompt.asked().value(0).question.text));
    QCOMPARE(owners(rcSet(w, 1)->remoteControls()), owners(remotes));
    QCOMPARE(rcSet(w, 1)->hash(), unit.hash);

    // Written back onto a stick that holds something else: each record
    // carries its owner whole, and the stick's copy hashes as the set.
    rig.stick().updateState([](SimState &s) {
        s.rcSets[1].remotes = {remote(2, 99, QStringLiteral("другой"))};
    });
    rig.stick().clearLog();
    bool written = false;
    QVERIFY(rig.bounded([&] { written = w.configs().save_all_to_modem(); }));
    QVERIFY(written);
    QList<QByteArray> records;
    for (const SimRequest &request : rig.stick().requestsFor(MODEM_COMMAND_WRITE_RC))
        records << request.payload;
    QCOMPARE(records.size(), remotes.size());
    for (int i = 0; i < remotes.size(); ++i) {
        QCOMPARE(records.at(i), remotes.at(i).stickRecord());
        SimRemote sent;
        QVERIFY(SimRcCommands::parseRecord(records.at(i), &sent));
        QCOMPARE(sent.owner, remotes.at(i).owner);
    }
    const SimState onStick = rig.stick().state();
    QCOMPARE(owners(onStick.rcSets.value(1).remotes), owners(remotes));
    QCOMPARE(SimRemote::tableHash(onStick.rcSets.value(1).remotes), rcSet(w, 1)->hash());
    QCOMPARE(owners(rcSet(w, 1)->remoteControls()), owners(remotes));
}

void TestOwnerRoundTrip::byteOrderMarkOpensEveryWay()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("из редактора.kvd"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF"
                   R"({"program_id": "1", "configs": [{"config_type": "rc_configs", "config_list": [
                      {"name": "Двор", "number": 3, "devices": [{"id": 5, "system": 2, "ownerName": "Иванов"}]}]}]})");
    }
    ScriptedPrompt prompt;
    auto opened = [](const MainWindow &w) {
        const QRemoteControlsConfiguration *set = rcSet(w, 3);
        return set && set->name == QStringLiteral("Двор")
               && set->remoteControls() == QList<QRemoteControl>{QRemoteControl(5, 0, QStringLiteral("Иванов"), true, 0, 2)};
    };

    // Given on the command line: opened at the first show.
    {
        const QByteArray argument = QFile::encodeName(path);
        char name[] = "portivo";
        char *argv[] = {name, const_cast<char *>(argument.constData()), nullptr};
        MainWindow w(nullptr, 2, argv, nullptr);
        RemoteControlsTestHooks::database(w.remotes())->setDatabaseFile(dir.filePath(QStringLiteral("photos.db")));
        QCOMPARE(ShellTestHooks::startupFile(w), path);
        w.show();
        QVERIFY(opened(w));
        QCOMPARE(w.configs().database_path(), path);
        QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_FILE));
        ShellTestHooks::quitWithoutPrompts(w) = true;
        w.close();
    }

    // Handed over by a second start to the running program.
    {
        ReadRig rig(SimState{});
        QVERIFY2(rig.start(), qPrintable(rig.error()));
        MainWindow &w = *rig.window();
        w.single_app_message_received(path);
        QVERIFY(opened(w));
        QCOMPARE(w.configs().database_path(), path);
    }
    QVERIFY2(prompt.asked().isEmpty(), qPrintable(prompt.asked().value(0).question.text));
}

PORTIVO_TEST(TestOwnerRoundTrip)
#include "tst_ownerroundtrip.moc"
