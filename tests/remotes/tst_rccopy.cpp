// Copies of an RC set between the stick and a control unit, end to end
// against the simulated stick: the copy the table check offers when the two
// differ, and the four copy commands, each way. What reached the stick's set
// and the unit's table, the program's copy, the link and the hashes after.

#include "common/testregistry.h"
#include "rcopsrig.h"

#include "configs/qconfigregistry.h"
#include "remotes/qrctablewidget.h"
#include "sim/simwords.h"
#include "remotes/remotecontrols.h"
#include "common/sticksessiontesthooks.h"

#include <QtTest>

#include <algorithm>
#include <tuple>

using rcops::Rig;
using rcops::sorted;
using rcwindow::fromSim;
using rcwindow::simRemote;

namespace sw = SimWords;

namespace {

constexpr int waitLimitMs = 30000;

// The unit's own table: one RC of set 0 kept, one the stick has in no set.
QList<SimRemote> unitOwnTable()
{
    return {simRemote(77, 5, QStringLiteral("Вера")), simRemote(4242, 2, QStringLiteral("Дина"))};
}

// The rig with the unit's table apart from every set, a stick that keeps
// the units' hashes, and a remembered hash that matches nothing.
bool startApart(Rig &rig)
{
    rig.stick.updateState([](SimState &s) {
        // The stick keeps its sets in its own order, as it stores RCs.
        for (SimRcSet &set : s.rcSets)
            std::sort(set.remotes.begin(), set.remotes.end(), [](const SimRemote &a, const SimRemote &b) {
                return std::make_tuple(qint8(a.system), a.id, a.group) < std::make_tuple(qint8(b.system), b.id, b.group);
            });
        s.functionFlags = sw::MODEM_FUNCTION_DEVICE_HASHES;
        s.units[0].remotes = unitOwnTable();
        s.units[0].hash = QByteArray(8, char(0));
    });
    if (!rig.start())
        return false;
    StickSessionTestHooks::modem(rig.w->stick()).setFunctionFlags(sw::MODEM_FUNCTION_DEVICE_HASHES);
    rig.unit(0)->rcTableHash = QByteArray::fromHex("0102030405060708");
    rig.stick.clearLog();
    return true;
}

// Both sides hold expected, the unit is linked to the set on the stick and
// in the program, and both remember the set's hash for the unit.
void verifyInStep(const Rig &rig, int set, const QList<QRemoteControl> &expected)
{
    QCOMPARE(sorted(rig.stickSet(set)), sorted(expected));
    QCOMPARE(sorted(rig.unitTable(0)), sorted(expected));
    QVERIFY(rig.set(set));
    QCOMPARE(sorted(rig.set(set)->remoteControls()), sorted(expected));

    QCOMPARE(int(rig.unit(0)->rcLink), set);
    QCOMPARE(int(rig.stick.state().units.value(0).rcLink), set);

    const QByteArray hash = rig.set(set)->hash();
    QCOMPARE(hash, SimRemote::tableHash(rig.stick.state().units.value(0).remotes));
    QCOMPARE(rig.unit(0)->rcTableHash, hash);
    QCOMPARE(rig.stick.state().units.value(0).hash, hash);
}

// The stick copied once, in this direction, and is back on set 0 and unit 0,
// the program's current ones: RC changes go into the stick's current set.
void verifyOneCopy(const Rig &rig, int direction)
{
    const QList<SimRequest> copies = rig.stick.requestsFor(sw::MODEM_COMMAND_COPY_RC_MEMORY);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(int(copies.at(0).argument), direction);
    QCOMPARE(rig.stick.state().currentRcSet, 0);
    QCOMPARE(rig.stick.state().currentUnit, 0);
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

enum Command { UnitIntoCurrentSet, CurrentSetIntoUnit, UnitIntoChosenSet, SetIntoChosenUnit };

} // namespace

class TestRcCopy : public QObject
{
    Q_OBJECT

private slots:
    void tableCheckCopies_data();
    void tableCheckCopies();
    void copyCommands_data();
    void copyCommands();
    void failedCopyIntoCurrentSet();
    void refusedLinkAfterCopyIntoUnit_data();
    void refusedLinkAfterCopyIntoUnit();
    void stickLostDuringReread();
};

void TestRcCopy::tableCheckCopies_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("direction"); // the choice: 0 stick to unit, 1 unit to stick
    QTest::newRow("shown set to the unit") << 0 << 0;
    QTest::newRow("unit into the shown set") << 0 << 1;
    QTest::newRow("another set to the unit") << 1 << 0;
    QTest::newRow("unit into another set") << 1 << 1;
}

void TestRcCopy::tableCheckCopies()
{
    QFETCH(int, set);
    QFETCH(int, direction);
    Rig rig;
    QVERIFY(startApart(rig));
    const QList<QRemoteControl> shownBefore = rig.set(0)->remoteControls();
    const QList<QRemoteControl> expected = direction == 0 ? rig.stickSet(set) : fromSim(unitOwnTable());

    rig.prompt.answerChoice(direction);
    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QCOMPARE(rig.w->remotes().check_exdev_rc_table(uchar(set), 0), 2);
    QVERIFY(!limit.fired());
    QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QChoiceDialog")});
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_GET_RC_MEMORY_HASH).size(), 1);
    verifyOneCopy(rig, direction);
    verifyInStep(rig, set, expected);

    // The table shows the stick's set as it is now; another set's copy
    // leaves it alone.
    const QList<QRemoteControl> shown = set == 0 ? expected : shownBefore;
    QCOMPARE(rig.w->remotes().table()->rowCount(), shown.size());
    if (set != 0)
        QCOMPARE(sorted(rig.set(0)->remoteControls()), sorted(shownBefore));

    // In step now: the next check asks nothing.
    rig.stick.clearLog();
    QCOMPARE(rig.w->remotes().check_exdev_rc_table(uchar(set), 0), 1);
    QCOMPARE(rig.stick.requestCount(), 0);
}

void TestRcCopy::copyCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("argument"); // the unit or set of the tree's menu
    QTest::addColumn<int>("choice");   // in the chooser, after its create entry
    QTest::addColumn<bool>("unitTableShown");
    QTest::addColumn<int>("set");       // the set copied from or into
    QTest::addColumn<int>("direction"); // 0 stick to unit, 1 unit to stick
    QTest::addColumn<int>("rowsAfter"); // -1: the set's RCs

    QTest::newRow("button: unit into the current set") << int(UnitIntoCurrentSet) << 0 << 1 << false << 0 << 1 << -1;
    QTest::newRow("button: current set into a unit") << int(CurrentSetIntoUnit) << 0 << 1 << false << 0 << 0 << -1;
    QTest::newRow("tree: unit into another set") << int(UnitIntoChosenSet) << 0 << 2 << false << 1 << 1 << 0;
    QTest::newRow("tree: unit into the shown set") << int(UnitIntoChosenSet) << 0 << 1 << false << 0 << 1 << 0;
    QTest::newRow("tree: another set into a unit") << int(SetIntoChosenUnit) << 1 << 1 << false << 1 << 0 << 3;
    QTest::newRow("tree: set into the unit whose table is shown")
        << int(SetIntoChosenUnit) << 1 << 1 << true << 1 << 0 << 0;
}

void TestRcCopy::copyCommands()
{
    QFETCH(int, command);
    QFETCH(int, argument);
    QFETCH(int, choice);
    QFETCH(bool, unitTableShown);
    QFETCH(int, set);
    QFETCH(int, direction);
    QFETCH(int, rowsAfter);
    Rig rig;
    QVERIFY(startApart(rig));
    if (unitTableShown)
        rig.w->remotes().fill_rc_table(DATA_SOURCE_EXEDEV, fromSim(unitOwnTable()));
    const QList<QRemoteControl> expected = direction == 0 ? rig.stickSet(set) : fromSim(unitOwnTable());

    rig.prompt.answerChoice(choice);
    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    bool copied = false;
    switch (command) {
    case UnitIntoCurrentSet:
        copied = rig.w->remotes().copy_rc_config_from_user_device_to_current_config();
        break;
    case CurrentSetIntoUnit:
        copied = rig.w->remotes().copy_rc_config_from_current_config_to_user_device();
        break;
    case UnitIntoChosenSet:
        copied = rig.w->remotes().copy_rc_config_from_device_to_user_config(uchar(argument));
        break;
    default:
        copied = rig.w->remotes().copy_rc_config_to_user_device(uchar(argument));
        break;
    }
    QVERIFY(copied);
    QVERIFY(!limit.fired());
    QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QChoiceDialog")});
    QVERIFY(rig.prompt.asked().isEmpty());
    verifyOneCopy(rig, direction);
    verifyInStep(rig, set, expected);
    QCOMPARE(rig.w->remotes().table()->rowCount(), rowsAfter < 0 ? expected.size() : rowsAfter);
}

void TestRcCopy::failedCopyIntoCurrentSet()
{
    Rig rig;
    QVERIFY(startApart(rig));
    const QList<QRemoteControl> before = rig.stickSet(0);
    const QByteArray stale = rig.unit(0)->rcTableHash;
    rig.stick.updateState([](SimState &s) { s.units[0].presence = SimUnit::Silent; });
    rig.prompt.answerChoice(1);
    rig.prompt.answerAlways(QMessageBox::No); // no repeat of the failed copy

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(!rig.w->remotes().copy_rc_config_from_user_device_to_current_config());
    QVERIFY(!limit.fired());
    QVERIFY(rig.stick.requestsFor(sw::MODEM_COMMAND_COPY_RC_MEMORY).size() >= 1);
    // The unit holds no set the program knows of: its link is gone on both
    // sides, and its hash is not claimed for any set.
    QCOMPARE(rig.unit(0)->rcLink, QConfiguration::NoNumber);
    QCOMPARE(rig.stick.state().units.value(0).rcLink, QConfiguration::NoNumber);
    QCOMPARE(rig.unit(0)->rcTableHash, stale);
    // The set was read again and still holds what it held.
    QCOMPARE(sorted(rig.stickSet(0)), sorted(before));
    QCOMPARE(sorted(rig.set(0)->remoteControls()), sorted(before));
    QCOMPARE(rig.w->remotes().table()->rowCount(), before.size());
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

void TestRcCopy::refusedLinkAfterCopyIntoUnit_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("set"); // copied into the unit, which is linked to set 0
    QTest::newRow("tree: another set into the unit") << int(SetIntoChosenUnit) << 1;
    QTest::newRow("button: the current set into its own unit") << int(CurrentSetIntoUnit) << 0;
}

// The stick refuses the link after a good copy of a set into the unit: the
// command fails, the refusal told once (with the offer to repeat it, not
// taken), and the link stays what it was on both sides.
// The unit holds the copied set, and the program and the stick both keep
// that set's hash for it, so the set the unit stays linked to is not taken
// as in step with it: its next check asks the unit.
void TestRcCopy::refusedLinkAfterCopyIntoUnit()
{
    QFETCH(int, command);
    QFETCH(int, set);
    Rig rig;
    QVERIFY(startApart(rig));
    // As far as the program knows, the unit holds set 0, its linked set.
    rig.unit(0)->rcTableHash = rig.set(0)->hash();
    const QList<QRemoteControl> copied = rig.stickSet(set);
    QVERIFY(rig.set(set)->hash() != SimRemote::tableHash(unitOwnTable()));
    // The copy selects sets and units, never writing a configuration item:
    // the first one written is the link.
    rig.stick.planFaultFor(sw::MODEM_COMMAND_WRITE_CONFIG_ITEM, SimFault::status(sw::MODEM_STATUS_DEVICE_ERROR), 1);
    rig.prompt.answerChoice(1);
    rig.prompt.answer(QMessageBox::No); // no repeat of the refused link

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    const bool result = command == SetIntoChosenUnit ? rig.w->remotes().copy_rc_config_to_user_device(uchar(set))
                                                     : rig.w->remotes().copy_rc_config_from_current_config_to_user_device();
    QVERIFY(!result);
    QVERIFY(!limit.fired());
    verifyOneCopy(rig, 0);
    QCOMPARE(rig.prompt.asked().size(), 1);
    QVERIFY2(rig.prompt.asked().at(0).question.text.endsWith(QStringLiteral("Повторить попытку?")),
             qPrintable(rig.prompt.asked().at(0).question.text));

    QCOMPARE(sorted(rig.unitTable(0)), sorted(copied));
    QCOMPARE(sorted(rig.stickSet(set)), sorted(copied));
    QCOMPARE(int(rig.unit(0)->rcLink), 0);
    QCOMPARE(int(rig.stick.state().units.value(0).rcLink), 0);
    const QByteArray hash = rig.set(set)->hash();
    QCOMPARE(hash, SimRemote::tableHash(rig.stick.state().units.value(0).remotes));
    QCOMPARE(rig.unit(0)->rcTableHash, hash);
    QCOMPARE(rig.stick.state().units.value(0).hash, hash);

    rig.stick.clearLog();
    rig.prompt.clear();
    rig.prompt.answerChoiceCancel();
    const int check = rig.w->remotes().check_exdev_rc_table(0, 0);
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_GET_RC_MEMORY_HASH).size(), set == 0 ? 0 : 1);
    QCOMPARE(check, set == 0 ? 1 : 0);
}

// The stick pulled out while the copied set is read again: the loss is
// told once, not also as a failed read of the list.
void TestRcCopy::stickLostDuringReread()
{
    Rig rig;
    QVERIFY(startApart(rig));
    rig.stick.planFaultFor(sw::MODEM_COMMAND_READ_RC_LIST, SimFault::pulledOut(), 1);
    rig.prompt.answerChoice(1);
    rig.prompt.answerAlways(QMessageBox::Ok);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(rig.w->remotes().copy_rc_config_from_user_device_to_current_config());
    QVERIFY(!limit.fired());
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST).size(), 1);
    QVERIFY(!rig.w->stick().modem().connected());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.prompt.asked().isEmpty(), 3000);
    QTest::qWait(300);
    QCOMPARE(rig.prompt.asked().size(), 1);
    QVERIFY2(rig.prompt.asked().at(0).question.text.startsWith(QStringLiteral("USB-stick не ответил")),
             qPrintable(rig.prompt.asked().at(0).question.text));
}

PORTIVO_TEST(TestRcCopy)
#include "tst_rccopy.moc"
