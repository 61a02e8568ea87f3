// The fault sweep: reading everything from the simulated stick while the
// stick fails one request, at each index in turn, in each way it can fail
// (silence, a wrong check value, busy, access denied, a unit that does not
// answer, pulled out). Every run ends without hanging; a run that asked
// nothing read the whole stick; a run that did not read it all told the
// user in words and claims nothing half-read as read.

#include "common/scriptedprompt.h"
#include "common/sweepfaults.h"
#include "common/testregistry.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "readrig.h"
#include "readstick.h"
#include "common/sticksessiontesthooks.h"

#include <QtTest>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
using sweep::Fault;


// A small stick: two RC sets, a parameter set and units, so that a sweep
// over every request stays short.
SimState sweepState()
{
    return readStickState(true, 3);
}

bool allDone(const MainWindow &w)
{
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
        if (c->syncState != CONFIG_SYNC_DONE)
            return false;
    return true;
}

bool registryEmpty(const MainWindow &w)
{
    for (int type = 0; type < QConfiguration::TypeCount; ++type)
        if (!w.configs().registry().configurationsOfType(Type(type)).isEmpty())
            return false;
    return true;
}

// The command words of one clean read, in order (read once).
QList<quint16> cleanReadRequests()
{
    static QList<quint16> commands;
    static bool done = false;
    if (done)
        return commands;
    done = true;
    ReadRig rig(sweepState());
    if (!rig.start())
        return commands;
    ScriptedPrompt prompt;
    rig.stick().clearLog();
    if (!rig.bounded([&rig] { rig.window()->configs().modem_reload_all(); }))
        return commands;
    for (const SimRequest &r : rig.stick().requests())
        commands.append(r.command);
    return commands;
}

} // namespace

class TestFaultSweep : public QObject
{
    Q_OBJECT

private slots:
    void readEverything_data();
    void readEverything();
};

void TestFaultSweep::readEverything_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("statusAnswered");
    QTest::addColumn<int>("progress");

    const QList<quint16> commands = cleanReadRequests();
    const int requests = commands.size();
    QVERIFY2(requests > 10, "the clean read did not run");
    for (const Fault fault : {Fault::Silence, Fault::BadCheckValue, Fault::Busy, Fault::AccessDenied,
                              Fault::UnitSilent, Fault::Unplug}) {
        // Every request for the cheap faults; for the slow ones every
        // third and the last few.
        for (int index = 0; index < requests; ++index) {
            if (sweep::isSlow(fault) && index % 3 != 0 && index < requests - 2)
                continue;
            // Busy belongs to requests answered with a status; to a read
            // it is an answer of the wrong kind, told as such.
            QTest::addRow("%s at %d", sweep::name(fault), index)
                << fault << index << (commands.at(index) == MODEM_COMMAND_SELECT_CONFIG) << 0;
        }
    }
    // Busy with a progress figure at the selects of the RC sets' load: the
    // figure must not cut the load short.
    const QList<sweep::BusyRow> busy = sweep::busyRows(
        commands, {{MODEM_COMMAND_SELECT_CONFIG, 1, 50}, {MODEM_COMMAND_SELECT_CONFIG, 2, 255},
                   {MODEM_COMMAND_SELECT_CONFIG, 3, 1}});
    QVERIFY(busy.size() >= 2);
    for (const sweep::BusyRow &row : busy)
        QTest::newRow(qPrintable(row.name)) << Fault::Busy << row.index << true << int(row.progress);
}

void TestFaultSweep::readEverything()
{
    QFETCH(Fault, fault);
    QFETCH(int, index);
    QFETCH(bool, statusAnswered);
    QFETCH(int, progress);

    const SimState state = sweepState();
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    w.stick().interface_manager()->set_answer_timeout(300);
    w.stick().interface_manager()->set_max_repeats(1);
    StickSessionTestHooks::setListenTimeout(w.stick(), 300);

    ScriptedPrompt prompt;
    // Questions are declined (no repeat), messages taken note of; more than
    // a handful for one fault would be a fault of its own.
    for (int i = 0; i < 8; ++i)
        prompt.answer([](const QUserPrompt::Question &q) {
            return q.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
        });
    rig.stick().clearLog();
    rig.stick().planFault(SimFault(), index);
    rig.stick().planFault(sweep::simFault(fault, quint8(progress)), 1);

    QVERIFY2(rig.bounded([&w] { w.configs().modem_reload_all(); }, 30000), "the read did not end");
    QVERIFY(!rig.expired());
    // A stick taken for lost (pulled out, or too slow on a loaded machine)
    // starts the search again, and the user was told.
    if (w.stick().modem().currentTransaction() == QModem::MODEM_TRANSACTION_AUTOCONNECT) {
        QVERIFY(!w.stick().modem().connected());
        QVERIFY(!prompt.asked().isEmpty());
    } else {
        QVERIFY(fault != Fault::Unplug);
        QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    }

    for (const ScriptedPrompt::Asked &asked : prompt.asked())
        QVERIFY2(!asked.question.text.trimmed().isEmpty(), "a message without words");
    // Reading everything reads the RC sets' content; parameter values are
    // read by the load of what is not yet loaded.
    const QString difference = readRegistryDifference(w, state, true, false);
    if (prompt.asked().isEmpty()) {
        // Nothing told: the fault was got over (a repeat, a busy poll) and
        // everything was read.
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(allDone(w));
    } else if (!difference.isEmpty() && !registryEmpty(w)) {
        // Told, and not all of it read: whatever is there must not all
        // claim to be read.
        QVERIFY2(!allDone(w), qPrintable(QStringLiteral("all marked read, yet ") + difference));
    }
    if (fault == Fault::Busy && statusAnswered) // the stick was doing it: the program waits it out
        QVERIFY2(prompt.asked().isEmpty() && difference.isEmpty(), qPrintable(difference));
    if (fault == Fault::Unplug) {
        QVERIFY(!prompt.asked().isEmpty());
        QVERIFY(!w.stick().modem().connected());
    } else if (w.stick().modem().connected()) {
        // No job keeps the link: nothing waits to go out.
        QTest::qWait(20);
        QVERIFY(w.stick().interface_manager()->is_free());
    }
}

PORTIVO_TEST(TestFaultSweep)
#include "tst_faultsweep.moc"
