// The fault sweep for writing a list of RCs into the stick and its linked
// control unit: the stick fails one request, at each index in turn, in
// each way it can fail. Every run ends without hanging; a run that reports
// success wrote everything; a failure is told in words; the program's set
// never holds an RC the stick does not, and the unit's remembered table
// hash never claims a table the unit does not hold.

#include "common/sweepfaults.h"
#include "common/testregistry.h"
#include "rcopsrig.h"

#include "configs/qconfigregistry.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "sim/simremote.h"
#include "sim/simrequest.h"
#include "sim/simstate.h"
#include "remotes/remotecontrols.h"

#include <QtTest>

using rcops::Rig;
using rcwindow::remote;
using sweep::Fault;

namespace {


QList<QRemoteControl> four()
{
    return {remote(2001, 0, QStringLiteral("Первый")), remote(2002, 0, QStringLiteral("Второй")),
            remote(2003, 1, QStringLiteral("Третий")), remote(1001, 0, QStringLiteral("Анна новая"))};
}

bool sameRc(const QRemoteControl &a, const QRemoteControl &b)
{
    return a.id() == b.id() && a.system() == b.system();
}

bool holds(const QList<QRemoteControl> &list, const QRemoteControl &rc)
{
    for (const QRemoteControl &r : list)
        if (sameRc(r, rc))
            return true;
    return false;
}

// What one write without faults asks and leaves on the stick (made once).
struct CleanWrite
{
    QList<quint16> commands;
    SimState after;
};

const CleanWrite &cleanWrite()
{
    static CleanWrite clean;
    static bool tried = false;
    if (tried)
        return clean;
    tried = true;
    Rig rig;
    if (!rig.start())
        return clean;
    rig.stick.clearLog();
    rcwindow::WaitLimit limit(rig.w.get(), 20000);
    if (!rig.w->remotes().save_rc_list_to_modem(four(), true) || limit.fired())
        return clean;
    for (const SimRequest &r : rig.stick.requests())
        if (r.isAccepted())
            clean.commands.append(r.command);
    clean.after = rig.stick.state();
    return clean;
}

QList<QByteArray> records(const QList<SimRemote> &remotes)
{
    QList<QByteArray> out;
    for (const SimRemote &r : remotes)
        out.append(r.stickRecord());
    return out;
}

} // namespace

class TestFaultSweepRcWrite : public QObject
{
    Q_OBJECT

private slots:
    void writeList_data();
    void writeList();
};

void TestFaultSweepRcWrite::writeList_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("progress");
    const CleanWrite &clean = cleanWrite();
    const int requests = clean.commands.size();
    QVERIFY2(requests >= 4, "the clean write did not run");
    for (const Fault fault : {Fault::Silence, Fault::BadCheckValue, Fault::Busy, Fault::AccessDenied,
                              Fault::UnitSilent, Fault::Error, Fault::Unplug})
        for (int index = 0; index < requests; ++index)
            QTest::addRow("%s at %d", sweep::name(fault), index) << fault << index << 0;
    // Busy with a progress figure at the RC writes: the figure must not end
    // the list before its last RC.
    const QList<sweep::BusyRow> busy = sweep::busyRows(
        clean.commands, {{MODEM_COMMAND_WRITE_RC, 1, 50}, {MODEM_COMMAND_WRITE_RC, 2, 100},
                         {MODEM_COMMAND_WRITE_RC, 3, 255}});
    QCOMPARE(busy.size(), 3);
    for (const sweep::BusyRow &row : busy)
        QTest::newRow(qPrintable(row.name)) << Fault::Busy << row.index << int(row.progress);
}

void TestFaultSweepRcWrite::writeList()
{
    QFETCH(Fault, fault);
    QFETCH(int, index);
    QFETCH(int, progress);

    Rig rig;
    // Long enough that a loaded machine does not time out an answer on its
    // way: the protocol cannot tell a late answer to a repeated request from
    // the answer to the next one.
    QVERIFY(rig.start(1000));
    rig.w->stick().interface_manager()->set_max_repeats(1);
    for (int i = 0; i < 8; ++i)
        rig.prompt.answer([](const QUserPrompt::Question &q) {
            return q.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
        });
    rig.stick.clearLog();
    rig.stick.planFault(SimFault(), index);
    rig.stick.planFault(sweep::simFault(fault, quint8(progress)), 1);

    bool written = false;
    {
        rcwindow::WaitLimit limit(rig.w.get(), 20000);
        written = rig.w->remotes().save_rc_list_to_modem(four(), true);
        QVERIFY2(!limit.fired(), "the write did not end");
    }
    QTest::qWait(20);

    for (const ScriptedPrompt::Asked &asked : rig.prompt.asked())
        QVERIFY2(!asked.question.text.trimmed().isEmpty(), "a message without words");
    if (!written)
        QVERIFY2(!rig.prompt.asked().isEmpty(), "a failed write was not told");
    if (fault == Fault::Busy) { // the stick was doing it: the program waits it out
        QVERIFY(written);
        QVERIFY(rig.prompt.asked().isEmpty());
    }

    const QList<QRemoteControl> stick = rig.stickSet(0);
    const QList<QRemoteControl> program = rig.set(0)->remoteControls();
    for (const QRemoteControl &rc : program)
        QVERIFY2(holds(stick, rc), qPrintable(QStringLiteral("the program holds RC %1 the stick does not").arg(rc.id())));
    if (written) {
        for (const QRemoteControl &rc : four())
            QVERIFY(holds(program, rc));
        QCOMPARE(program.size(), stick.size());
        // The stick and the unit hold what a write without faults leaves.
        const SimState &clean = cleanWrite().after;
        const SimState after = rig.stick.state();
        QCOMPARE(records(after.rcSets.value(0).remotes), records(clean.rcSets.value(0).remotes));
        QCOMPARE(records(after.units.value(0).remotes), records(clean.units.value(0).remotes));
        QCOMPARE(after.units.value(0).hash, clean.units.value(0).hash);
    }
    // The remembered unit hash claims the unit's table only when it is so.
    const QByteArray remembered = rig.unit(0)->rcTableHash;
    if (!remembered.isEmpty() && remembered.contains(rig.set(0)->hash()))
        QCOMPARE(SimRemote::tableHash(rig.stick.state().units.value(0).remotes), rig.set(0)->hash());
}

PORTIVO_TEST(TestFaultSweepRcWrite)
#include "tst_faultsweeprcwrite.moc"
