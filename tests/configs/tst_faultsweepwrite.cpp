// The fault sweep for writing everything of a database file onto the stick:
// the stick fails one request, at each index in turn, in each way it can
// fail. Every run ends without hanging; a write reported as done left the
// stick holding exactly the file's configurations; one that was not is
// told in words, which say whether the stick was erased. A busy stick is
// doing what was asked: the program polls and the write goes on.

#include "common/scriptedprompt.h"
#include "common/sweepfaults.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "readrig.h"
#include "readstick.h"

#include "sim/simrequest.h"
#include "common/sticksessiontesthooks.h"
#include "common/remotecontrolstesthooks.h"

#include <QtTest>

#include <memory>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type PARAMS = QConfiguration::CONFIG_TYPE_PARAMS;
constexpr Type UNIT = QConfiguration::CONFIG_TYPE_EXEDEV;
using sweep::Fault;

// What the file holds: two RC sets (one with three RCs), a parameter set
// with two values, two control units and additional RC data.
void loadFile(MainWindow &w)
{
    QConfigRegistry &registry = ConfigurationsTestHooks::registry(w.configs());
    for (const Type t : {RC, PARAMS, UNIT})
        registry.clearConfigurations(t);
    auto office = std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("Офис"));
    office->addRemoteControl(QRemoteControl(77, 1, QStringLiteral("Иванов"), true, 0, 2));
    office->addRemoteControl(QRemoteControl(78, 1, QStringLiteral("Петров"), true, 0, 2));
    office->addRemoteControl(QRemoteControl(79, 2, QStringLiteral("Сидоров"), false, 0, 2));
    registry.addConfiguration(RC, std::move(office));
    registry.addConfiguration(RC, std::make_unique<QRemoteControlsConfiguration>(4, QStringLiteral("Двор")));
    auto gates = std::make_unique<QDeviceParamsConfiguration>(0, QStringLiteral("Ворота"), 4);
    const QList<quint16> applicable = gates->applicableParams();
    if (applicable.size() >= 2) {
        gates->setValue(applicable.at(0), QByteArray(1, char(7)));
        gates->setValue(applicable.at(1), QByteArray(1, char(9)));
    }
    registry.addConfiguration(PARAMS, std::move(gates));
    auto entry = std::make_unique<QExeDeviceConfiguration>(1, QStringLiteral("Въезд"));
    entry->id = 0x01020304;
    entry->rcLink = 4;
    registry.addConfiguration(UNIT, std::move(entry));
    auto garage = std::make_unique<QExeDeviceConfiguration>(6, QStringLiteral("Гараж"));
    garage->id = 0xA0B0C0D0;
    registry.addConfiguration(UNIT, std::move(garage));
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = QByteArray(100, char(0x5A));
    w.configs().set_data_source(DATA_SOURCE_FILE);
    registry.rebuild();
}

// What one write without faults asks and leaves on the stick (made once).
struct CleanWrite
{
    QList<quint16> commands;
    SimState after;
    bool ran = false;
};

const CleanWrite &cleanWrite()
{
    static CleanWrite clean;
    static bool tried = false;
    if (tried)
        return clean;
    tried = true;
    ReadRig rig(readStickState(true, 5));
    if (!rig.start())
        return clean;
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    w.stick().modem().setFunctionFlags(0x04);
    loadFile(w);
    rig.stick().clearLog();
    bool written = false;
    if (!rig.bounded([&] { written = w.configs().save_all_to_modem(); }) || !written || !prompt.asked().isEmpty())
        return clean;
    for (const SimRequest &r : rig.stick().requests())
        if (r.isAccepted())
            clean.commands.append(r.command);
    clean.after = rig.stick().state();
    clean.ran = true;
    return clean;
}

} // namespace

class TestFaultSweepWrite : public QObject
{
    Q_OBJECT

private slots:
    void writeEverything_data();
    void writeEverything();
};

void TestFaultSweepWrite::writeEverything_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("progress");
    const CleanWrite &clean = cleanWrite();
    QVERIFY2(clean.ran && clean.commands.size() > 10, "the clean write did not run");
    // The row's yardstick is what a clean write leaves: the file's content.
    const SimState &after = clean.after;
    QCOMPARE(after.rcSets.keys(), (QList<int>{0, 4}));
    QCOMPARE(after.rcSets.value(0).remotes.size(), 3);
    QCOMPARE(after.paramSets.keys(), QList<int>{0});
    QCOMPARE(after.paramSets.value(0).values.count(char(0)), after.paramSets.value(0).values.size() - 2);
    QCOMPARE(after.units.keys(), (QList<int>{1, 6}));
    QCOMPARE(after.units.value(1).id, quint32(0x01020304));
    QCOMPARE(after.units.value(6).id, quint32(0xA0B0C0D0));
    QCOMPARE(after.rcSecrets, QByteArray(100, char(0x5A)));
    const int requests = clean.commands.size();
    for (const Fault fault : {Fault::Silence, Fault::BadCheckValue, Fault::Busy, Fault::AccessDenied,
                              Fault::UnitSilent, Fault::Error, Fault::Unplug}) {
        for (int index = 0; index < requests; ++index) {
            if (sweep::isSlow(fault) && index % 3 != 0 && index < requests - 2)
                continue;
            QTest::addRow("%s at %d", sweep::name(fault), index) << fault << index << 0;
        }
    }
    // Busy with a progress figure (each costs a poll a second later): the
    // first page of the erase, a select, the first and a middle RC of a set,
    // the first parameter value and the additional data.
    const QList<sweep::BusyRow> busy = sweep::busyRows(
        clean.commands, {{MODEM_COMMAND_FORMAT_MEMORY, 1, 20}, {MODEM_COMMAND_SELECT_CONFIG, 1, 99},
                         {MODEM_COMMAND_WRITE_RC, 1, 100}, {MODEM_COMMAND_WRITE_RC, 2, 255},
                         {MODEM_COMMAND_WRITE_PARAM, 1, 50}, {MODEM_COMMAND_WRITE_RC_SECRETS, 1, 1}});
    QCOMPARE(busy.size(), 6);
    for (const sweep::BusyRow &row : busy)
        QTest::newRow(qPrintable(row.name)) << Fault::Busy << row.index << int(row.progress);
}

void TestFaultSweepWrite::writeEverything()
{
    QFETCH(Fault, fault);
    QFETCH(int, index);
    QFETCH(int, progress);

    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    w.stick().interface_manager()->set_answer_timeout(300);
    w.stick().interface_manager()->set_max_repeats(1);
    StickSessionTestHooks::setListenTimeout(w.stick(), 300);
    w.stick().modem().setFunctionFlags(0x04);
    loadFile(w);

    ScriptedPrompt prompt;
    for (int i = 0; i < 8; ++i)
        prompt.answer([](const QUserPrompt::Question &q) {
            return q.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
        });
    const SimState held = rig.stick().state();
    rig.stick().clearLog();
    rig.stick().planFault(SimFault(), index);
    rig.stick().planFault(sweep::simFault(fault, quint8(progress)), 1);

    bool written = false;
    QVERIFY2(rig.bounded([&] { written = w.configs().save_all_to_modem(); }, 30000), "the write did not end");
    QVERIFY(!rig.expired());

    for (const ScriptedPrompt::Asked &asked : prompt.asked())
        QVERIFY2(!asked.question.text.trimmed().isEmpty(), "a message without words");
    if (written) {
        const QString difference = sweep::stickContentDifference(rig.stick().state(), cleanWrite().after);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("reported as written, yet ") + difference));
        QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_MODEM));
    } else {
        QVERIFY2(!prompt.asked().isEmpty(), "a failed write was not told");
        QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_FILE)); // the file's content is not the stick's
        // The stick is said to be erased when it was, and unchanged when it
        // was not; only a first page with no readable answer leaves it open.
        QString told;
        for (const ScriptedPrompt::Asked &asked : prompt.asked())
            if (asked.question.text.startsWith(QStringLiteral("Запись конфигураций в USB-stick")))
                told = asked.question.text;
        QVERIFY2(!told.isEmpty(), "the failed write was not told as such");
        const bool erased = !sweep::stickContentDifference(rig.stick().state(), held).isEmpty();
        if (told.contains(QStringLiteral("может быть уже очищена")))
            QVERIFY2(index == 0 && sweep::isSlow(fault), qPrintable(told));
        else
            QVERIFY2(told.contains(QStringLiteral("была очищена")) == erased, qPrintable(told));
    }
    if (fault == Fault::Busy) { // the stick was doing it: the program waits it out
        QVERIFY(written);
        QVERIFY(prompt.asked().isEmpty());
        if (progress != 0)
            QCOMPARE(rig.stick().requestsFor(MODEM_COMMAND_GET_PROGRESS).size(), 1);
    }
    if (fault == Fault::Unplug)
        QVERIFY(!w.stick().modem().connected());
}

PORTIVO_TEST(TestFaultSweepWrite)
#include "tst_faultsweepwrite.moc"
