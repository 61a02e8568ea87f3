// Copies between the stick and a control unit in the four directions, and
// clearing a unit's RC memory, against the simulated stick: what is selected
// on the stick and given back, the copy's busy progress, a unit that does
// not answer, and what the program keeps of the unit afterwards.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "paramsfixture.h"

#include "widgets/qwaitdialog.h"
#include "configs/qpropertywidget.h"
#include "remotes/qrctablewidget.h"
#include "sim/simstick.h"

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QDoubleSpinBox>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

using namespace paramsfixture;

namespace {

// Passed as the limit to each bounded() call below; it only has to outlast a slow copy, so no test
// depends on its exact value.
constexpr int limitMs = 30000;

// The argument is the form of the copy: 0 from stick to unit, 1 from unit to stick, 2 for the
// repeat after a unit gave no answer to form 0.
ReadCall copyRc(int argument)
{
    return call(MODEM_COMMAND_COPY_RC_MEMORY, quint16(argument));
}

ReadCall progressPoll()
{
    return call(MODEM_COMMAND_GET_PROGRESS, 0);
}

// Reduces remote controls to their ids in stored order, so comparing two results checks order and
// count too, but not group, owner or work mode.
QList<quint32> ids(const QList<SimRemote> &remotes)
{
    QList<quint32> out;
    for (const SimRemote &r : remotes)
        out.append(r.id);
    return out;
}

// The progress the copy's own wait dialog shows on its bar, sampled while
// it runs (the stick measures the copy itself: its figure is the bar's).
struct ProgressWatch
{
    QTimer timer;
    // Values in the order they appeared, with repeats in a row dropped: samples 40, 40, 70 are
    // kept as 40, 70.
    QList<int> seen;
    explicit ProgressWatch(MainWindow *w)
    {
        // The lambda holds this and w, so the watch must stay in place while the timer runs. The
        // timer is a member, which ends the connection together with the watch.
        QObject::connect(&timer, &QTimer::timeout, [this, w] {
            for (const QWaitDialog *d : w->findChildren<QWaitDialog *>()) {
                if (!d->isVisible())
                    continue;
                // The first bar is the dialog's own; none other may show.
                const QList<QProgressBar *> bars = d->findChildren<QProgressBar *>();
                // Counts the bars the user can see. A sample is taken only when exactly one is
                // visible, so a second bar showing beside the dialog's own leaves seen empty and
                // fails the test.
                int shown = 0;
                for (const QProgressBar *bar : bars)
                    shown += bar->isVisible() ? 1 : 0;
                if (bars.isEmpty() || shown != 1)
                    continue;
                const int value = bars.first()->value();
                if (seen.isEmpty() || seen.last() != value)
                    seen.append(value);
            }
        });
        // Ticks arrive only while an event loop runs, which here means during the bounded copy. A
        // figure shown for much less than 20 ms could be missed.
        timer.start(20);
    }
};

} // namespace

class TestUnitMemory : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test row and sends the QStandardPaths locations to Qt's test directories,
    // so a run does not touch the user's own settings and data.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    // RC set 3 to unit 1 (and back) while other configurations are current:
    // both are selected, copied by the stick with busy progress, and the
    // stick gets its current ones back.
    void copiesAnRcSetWithBusyProgress_data()
    {
        QTest::addColumn<int>("direction");
        // True makes a set and a unit other than the copied ones current, which is what makes the
        // two closing selects necessary.
        QTest::addColumn<bool>("othersCurrent");
        QTest::newRow("stick to unit, others current") << 0 << true;
        QTest::newRow("unit to stick, others current") << 1 << true;
        QTest::newRow("stick to unit, both current") << 0 << false;
    }
    void copiesAnRcSetWithBusyProgress()
    {
        QFETCH(int, direction);
        QFETCH(bool, othersCurrent);
        SimState state = stickState();
        SimBusy busy;
        // The copy stays busy for two polls, which report 40 and then 70. The same two polls are
        // expected in the request log and the same two figures on the bar.
        busy.polls = 2;
        busy.progress = bytes({40, 70});
        state.busy.insert(MODEM_COMMAND_COPY_RC_MEMORY, busy);
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // Changes only the registry's idea of what is current. The log is not cleared afterwards
        // and the expected list starts with the copy's own select, so a request sent here would
        // fail the test.
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, othersCurrent ? 0 : 3);
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, othersCurrent ? 3 : 1);

        // Created before the copy, since it can sample the wait dialog only while the copy runs.
        ProgressWatch watch(&w);
        bool ok = false;
        QVERIFY(rig->bounded([&] {
            // The arguments are kind, source, destination and direction. For direction 0 that is
            // set 3 into unit 1, and for direction 1 unit 1 into set 3, so the two numbers swap
            // places.
            ok = direction == 0 ? w.configs().copy_config_between_modem_and_device(0, 3, 1, 0)
                                : w.configs().copy_config_between_modem_and_device(0, 1, 3, 1);
        }, limitMs));
        QVERIFY(ok);
        // The source is selected before the destination, so the order turns round with the
        // direction. In select() a first argument of 0 means an RC set and 2 a unit.
        QList<ReadCall> expected = direction == 0 ? QList<ReadCall>{select(0, 3), select(2, 1)}
                                                  : QList<ReadCall>{select(2, 1), select(0, 3)};
        expected << copyRc(direction) << progressPoll() << progressPoll();
        // The former current ones come back in the order the copy selected their kinds: set 0 then
        // unit 3 for direction 0, the reverse for direction 1. When the copied ones were current
        // already, no select may follow.
        if (othersCurrent)
            expected << (direction == 0 ? QList<ReadCall>{select(0, 0), select(2, 3)}
                                        : QList<ReadCall>{select(2, 3), select(0, 0)});
        QCOMPARE(calls(rig->stick()), expected);
        QVERIFY2(watch.seen.contains(40) && watch.seen.contains(70), qPrintable(QString::number(watch.seen.size())));

        const SimState after = rig->stick().state();
        // Both ends must hold the same ids after the copy. The check against the state from before
        // then proves that the source was kept, not overwritten by the destination.
        const QList<quint32> set = ids(after.rcSets.value(3).remotes);
        QCOMPARE(ids(after.units.value(1).remotes), set);
        QCOMPARE(set, direction == 0 ? ids(state.rcSets.value(3).remotes) : ids(state.units.value(1).remotes));
        // A transaction left open here would show that the copy did not finish its own bookkeeping
        // on the modem.
        QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    }

    // The unit does not answer the stick: Yes asks again in the "after no
    // answer" form, No gives up; the stick still gets its current set back.
    void unitThatDoesNotAnswer()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // Set 0 is current while set 3 is copied, so the select of set 0 at the end of the log can
        // only be the current set being given back.
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 0);
        ScriptedPrompt prompt;
        // One answer for each failed attempt: Yes leads to the second copy request, No ends the
        // copy.
        prompt.answer(QMessageBox::Yes).answer(QMessageBox::No);
        // Starts as true so that the false checked below has to come from the call itself.
        bool ok = true;
        QVERIFY(rig->bounded([&] { ok = w.configs().copy_config_between_modem_and_device(0, 3, 4, 0); }, limitMs));
        QVERIFY(!ok);
        QCOMPARE(prompt.asked().size(), 2);
        for (const ScriptedPrompt::Asked &a : prompt.asked())
            QVERIFY(a.question.text.contains(QStringLiteral("Блок управления не ответил")));
        // The retry repeats only the copy request, now with argument 2; set and unit are not
        // selected again. The give-back still follows although the copy failed.
        QCOMPARE(calls(rig->stick()),
                 (QList<ReadCall>{select(0, 3), select(2, 4), copyRc(0), copyRc(2), select(0, 0)}));
        QVERIFY(rig->stick().state().units.value(4).remotes.isEmpty());
    }

    void copiesParametersBetweenASetAndAUnit_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("set 2 into unit 1") << 0;
        QTest::newRow("unit 1 into set 5") << 1;
    }
    void copiesParametersBetweenASetAndAUnit()
    {
        QFETCH(int, direction);
        // Kept unchanged as the picture from before the copy; the expected writes take their
        // values from it.
        const SimState state = stickState();
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        bool ok = false;
        QVERIFY(rig->bounded([&] {
            // Kind 1 means parameters. Direction 0 copies set 2 into unit 1 and direction 1 copies
            // unit 1 into set 5.
            ok = direction == 0 ? w.configs().copy_config_between_modem_and_device(1, 2, 1, 0)
                                : w.configs().copy_config_between_modem_and_device(1, 1, 5, 1);
        }, limitMs));
        QVERIFY(ok);

        QList<ReadCall> expected;
        const SimState after = rig->stick().state();
        if (direction == 0) {
            // The set's device type is read before its values, because the type decides which
            // parameters exist; for type 4 these are 15 to 18.
            expected << select(1, 2) << select(2, 1) << call(MODEM_COMMAND_READ_CONFIG_ITEM, 0, bytes({1, 2, 0x91}));
            // In the parameter requests target 2 is the selected stick set and target 1 the unit,
            // so this direction reads from 2 and writes to 1.
            for (int id = 15; id <= 18; ++id)
                expected << readParam(2, id);
            // The unit is asked for its version before its parameters are touched, here before the
            // first write and in the other direction before the first read.
            expected << unitVersion();
            for (int id = 15; id <= 18; ++id)
                expected << writeParam(1, id, quint8(state.paramSets.value(2).values.at(id)));
            QCOMPARE(after.units.value(1).params.mid(15, 4), state.paramSets.value(2).values.mid(15, 4));
            // The program's copy of the unit must follow the stick without being read again: 60 is
            // the value set 2 holds for parameter 17.
            QCOMPARE(unit(w, 1)->params.value(17), QByteArray(1, char(60)));
            QCOMPARE(unit(w, 1)->params.deviceType, 4);
        } else {
            expected << select(2, 1) << select(1, 5) << unitVersion();
            for (int id = 15; id <= 18; ++id)
                expected << readParam(1, id);
            // The destination set gets device type 4 before the values that belong to that type.
            expected << deviceTypeItem(5, 4);
            for (int id = 15; id <= 18; ++id)
                expected << writeParam(2, id, quint8(state.units.value(1).params.at(id)));
            QCOMPARE(after.paramSets.value(5).values.mid(15, 4), state.units.value(1).params.mid(15, 4));
            QCOMPARE(set(w, 5)->value(17), QByteArray(1, char(90)));
            // The program has just written these values itself, so the set counts as synchronised
            // and needs no new read.
            QCOMPARE(set(w, 5)->syncState, int(CONFIG_SYNC_DONE));
        }
        QCOMPARE(calls(rig->stick()), expected);
    }

    // The values of the editors go into a stick set (2) or a unit (3): the
    // unknown ones are skipped, an edit is written in its scaled form.
    void writesTheShownValues_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("into stick set 2") << 2;
        QTest::newRow("into unit 1") << 3;
    }
    void writesTheShownValues()
    {
        QFETCH(int, direction);
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // Only 15 and 17 are given values, which leaves 16 and 18 unknown in the editors.
        QDeviceParamsConfiguration shown(2, QStringLiteral("Ворота"), 4);
        shown.setValue(15, QByteArray(1, char(3)));
        shown.setValue(17, QByteArray(1, char(60)));
        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, shown);
        QCOMPARE(form(w)->tableProperties->rowCount(), 4);
        auto *spin = qobject_cast<QPropertyWidget *>(form(w)->tableProperties->cellWidget(3, 0));
        // Row 3 must be parameter 18, the last of 15 to 18. Checking the index keeps the edit
        // below from landing on another parameter if the row order changes.
        QVERIFY(spin && spin->paramIndex() == 18);
        // Editing the widget is what turns the unknown parameter 18 into a known one, so it has to
        // turn up among the writes.
        spin->spinBox->setValue(42);

        bool ok = false;
        QVERIFY(rig->bounded([&] {
            // Source and destination carry the same number because the values come from the
            // editors; only the target is a real configuration.
            ok = direction == 2 ? w.configs().copy_config_between_modem_and_device(1, 2, 2, 2)
                                : w.configs().copy_config_between_modem_and_device(1, 1, 1, 3);
        }, limitMs));
        QVERIFY(ok);
        const int target = direction == 2 ? 2 : 1;
        // Just the target is selected and no parameter is read. A set then receives its device
        // type, while a unit is asked for its version.
        QList<ReadCall> expected{direction == 2 ? select(1, 2) : select(2, 1)};
        if (direction == 2)
            expected << deviceTypeItem(2, 4);
        else
            expected << unitVersion();
        // Parameter 16 was never known, so it is missing between 15 and 17; writing a zero for it
        // would overwrite a real setting.
        expected << writeParam(target, 15, 3) << writeParam(target, 17, 60) << writeParam(target, 18, 42);
        QCOMPARE(calls(rig->stick()), expected);

        const QDeviceParamsConfiguration &kept = direction == 2 ? *set(w, 2) : unit(w, 1)->params;
        // The skipped parameter must stay unknown in the program's copy as well, not become zero.
        QVERIFY(kept.value(16).isEmpty());
        QCOMPARE(kept.value(18), QDeviceParamsConfiguration::valueFromNumber(42));
        QCOMPARE(kept.deviceType, 4);
    }

    // Nothing known in the editors: nothing is written, the user is told,
    // and the program's copy of the set keeps what it had.
    void shownValuesAllUnknown()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        set(w, 2)->setValue(15, QByteArray(1, char(1)));
        // Shows set 2 with no values at all, while the registry's copy of it already knows
        // parameter 15. Taking over the empty editors would wipe that value.
        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, QDeviceParamsConfiguration(2, QStringLiteral("Ворота"), 4));
        ScriptedPrompt prompt;
        prompt.answer(QMessageBox::Ok);
        bool ok = true;
        QVERIFY(rig->bounded([&] { ok = w.configs().copy_config_between_modem_and_device(1, 2, 2, 2); }, limitMs));
        QVERIFY(!ok);
        QCOMPARE(prompt.asked().size(), 1);
        // The set is selected before the copy gives up, so one select is expected, with neither a
        // device type nor a value written after it.
        QCOMPARE(calls(rig->stick()), QList<ReadCall>{select(1, 2)});
        QCOMPARE(set(w, 2)->value(15), QByteArray(1, char(1)));
    }

    // Each row breaks one condition: the wrong data source, a number that does not exist, a
    // direction that works for parameters only, or an unknown kind.
    void refusedWithoutRequests_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("destination");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("database file is the source") << 0 << 3 << 1 << 0 << true;
        QTest::newRow("unknown unit") << 0 << 3 << 9 << 0 << false;
        QTest::newRow("unknown set") << 1 << 7 << 1 << 0 << false;
        QTest::newRow("RC set from the view") << 0 << 3 << 3 << 2 << false;
        QTest::newRow("no such type") << 2 << 1 << 1 << 0 << false;
    }
    void refusedWithoutRequests()
    {
        QFETCH(int, type);
        QFETCH(int, source);
        QFETCH(int, destination);
        QFETCH(int, direction);
        QFETCH(bool, fromFile);
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        if (fromFile)
            w.configs().set_data_source(DATA_SOURCE_FILE);
        bool ok = true;
        QVERIFY(rig->bounded([&] {
            ok = w.configs().copy_config_between_modem_and_device(type, uchar(source), uchar(destination), direction);
        }, limitMs));
        QVERIFY(!ok);
        // Gives a request sent late the time to reach the stick; checking the log at once could
        // miss it.
        QTest::qWait(50);
        QVERIFY(calls(rig->stick()).isEmpty());
    }

    // One click must not erase a gate's remote controls.
    void clearingAsksFirst()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // Puts a remote control into the program's copy only, with a matching table hash, so that
        // losing either one after the refusal would show.
        unit(w, 1)->remoteControls.addRemoteControl(QRemoteControl(11, 1, QStringLiteral("Охрана"), true, 0, 2, 0));
        const QByteArray hash = unit(w, 1)->remoteControls.hash();
        unit(w, 1)->rcTableHash = hash;
        ScriptedPrompt prompt;
        prompt.answer(QMessageBox::No);
        bool ok = true;
        QVERIFY(rig->bounded([&] { ok = w.configs().format_device_memory(1); }, limitMs));
        QVERIFY(!ok);
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Вопрос"));
        // The question has to name the unit, so the user can see which gate is about to lose its
        // remote controls.
        QVERIFY(prompt.asked().at(0).question.text.contains(QStringLiteral("Въезд")));
        // With No as the default button, pressing Enter by reflex keeps the memory.
        QCOMPARE(prompt.asked().at(0).question.defaultButton, QMessageBox::No);
        QTest::qWait(50);
        QVERIFY(calls(rig->stick()).isEmpty());
        QCOMPARE(unit(w, 1)->remoteControls.remoteControls().size(), 1);
        QCOMPARE(unit(w, 1)->rcTableHash, hash);
    }

    // Clearing a unit: what the program keeps of it changes only when the
    // stick reports the clear done.
    void clearsAUnitsRcMemory_data()
    {
        QTest::addColumn<int>("unitNumber");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("unit answers") << 1 << true;
        QTest::newRow("unit does not answer") << 4 << false;
    }
    void clearsAUnitsRcMemory()
    {
        QFETCH(int, unitNumber);
        QFETCH(bool, cleared);
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        const quint8 n = quint8(unitNumber);
        unit(w, n)->remoteControls.addRemoteControl(QRemoteControl(11, 1, QStringLiteral("Охрана"), true, 0, 2, 0));
        const QByteArray hash = unit(w, n)->remoteControls.hash();
        unit(w, n)->rcTableHash = hash;
        if (!w.configs().modem_exe_device_choose(n))
            QFAIL("choosing a control unit is not built on this branch");
        // Drops the requests made by choosing the unit, leaving only what the clearing sends.
        rig->stick().clearLog();

        ScriptedPrompt prompt;
        // Yes confirms the clearing. For the silent unit each later question gets No, which ends
        // the attempts however often the program asks.
        prompt.answer(QMessageBox::Yes);
        if (!cleared)
            prompt.answerAlways(QMessageBox::No);
        // Starts as the opposite of the expected result, so a call that never ran cannot pass.
        bool ok = !cleared;
        QVERIFY(rig->bounded([&] { ok = w.configs().format_device_memory(n); }, limitMs));
        QCOMPARE(ok, cleared);
        const QList<ReadCall> sent = calls(rig->stick());
        // Looks for the clear request anywhere in the log, because other requests may surround it.
        QVERIFY2(sent.contains(call(MODEM_COMMAND_CLEAR_RC_MEMORY, 2)), qPrintable(toString(sent)));
        if (cleared) {
            QVERIFY(rig->stick().state().units.value(1).remotes.isEmpty());
            QVERIFY(unit(w, n)->remoteControls.remoteControls().isEmpty());
            // The kept hash must become that of an empty table; the old one would still describe
            // the erased remote controls.
            QCOMPARE(unit(w, n)->rcTableHash, QRemoteControlsConfiguration().hash());
        } else {
            QCOMPARE(unit(w, n)->remoteControls.remoteControls().size(), 1);
            QCOMPARE(unit(w, n)->rcTableHash, hash);
        }
    }

    // The RC table shows the cleared unit: it is read again and shows the
    // empty table; clearing another unit does not read it.
    void clearingTheShownUnitReadsItsTableAgain_data()
    {
        // Unit 1 is cleared in both rows; this column only changes which unit the table shows at
        // that moment.
        QTest::addColumn<int>("shownUnit");
        QTest::newRow("the shown unit") << 1;
        QTest::newRow("another unit") << 3;
    }
    void clearingTheShownUnitReadsItsTableAgain()
    {
        QFETCH(int, shownUnit);
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        if (!w.configs().modem_exe_device_choose(quint8(shownUnit)))
            QFAIL("choosing a control unit is not built on this branch");
        const QList<QRemoteControl> shown{QRemoteControl(11, 1, QStringLiteral("Охрана"), true, 0, 2, 0)};
        w.remotes().fill_rc_table(DATA_SOURCE_EXEDEV, shown);
        rig->stick().clearLog();
        ScriptedPrompt prompt;
        prompt.answer(QMessageBox::Yes);
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().format_device_memory(1); }, limitMs));
        QVERIFY(ok);
        const QList<ReadCall> sent = calls(rig->stick());
        const int cleared = sent.indexOf(call(MODEM_COMMAND_CLEAR_RC_MEMORY, 2));
        QVERIFY2(cleared >= 0, qPrintable(toString(sent)));
        // The search starts at the clear request, so a list read made before it does not count as
        // reading again.
        const bool readAgain = sent.mid(cleared).contains(call(MODEM_COMMAND_READ_RC_LIST, 1));
        QCOMPARE(readAgain, shownUnit == 1);
        // (Choosing another unit than the one shown empties the table on its own.)
        if (shownUnit == 1) {
            // The table must still belong to a unit and be empty, not have switched to another
            // source.
            QCOMPARE(RemoteControlsTestHooks::tableKind(w.remotes()), int(DATA_SOURCE_EXEDEV));
            QCOMPARE(w.remotes().table()->rowCount(), 0);
        }
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after it;
// without that the meta-object code is missing at link time.
PORTIVO_TEST(TestUnitMemory)
#include "tst_unitmemory.moc"
