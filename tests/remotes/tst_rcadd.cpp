// Adding an RC through the wizard (the simulated stick hears the RC the test
// presses) and editing one, end to end; and the add/edit dialog's own rules.

#include "common/configurationstesthooks.h"
#include "common/testregistry.h"
#include "rcopsrig.h"

#include "widgets/qchoicedialog.h"
#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"
#include "sim/simcodec.h"
#include "sim/simrccommands.h"
#include "sim/simwords.h"
#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/sticksessiontesthooks.h"

#include <QComboBox>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using rcops::heard;
using rcops::modes;
using rcops::Rig;
using rcwindow::remote;

namespace sw = SimWords;

namespace {

// Upper bound in milliseconds for a blocking add or edit. It sets the WaitLimit objects and also
// the timer that closes a shown wizard, so a flow that hangs ends as a failed check and does not
// stall the run.
constexpr int waitLimitMs = 30000;

// The wizard as the user drives it: it listens, then the owner is typed and
// applied. What it showed on the way is kept.
struct WizardRun
{
    // Set by the test before the run. The callback from drive() fills listened, info and
    // ownerShown, which are read once the add has returned.
    QString owner;
    bool listened = false;
    QString info;
    QString ownerShown;
    QStringList waitTexts;
};

// Builds the reply that plays the user in the wizard. It keeps the raw pointer, so the WizardRun
// must outlive the add. The value it returns stands for the dialog's result: 0, the same as
// QDialog::Rejected, when the dialog is of another type or listening did not succeed.
ScriptedPrompt::DialogReply drive(WizardRun *run)
{
    return [run](QDialog *dialog) {
        auto *wizard = qobject_cast<QAddEditRCDialog *>(dialog);
        if (!wizard)
            return 0;
        // Listening runs inside this call, with the event loop turning, and the return value tells
        // whether an RC was found. The label and the owner are read only after it, since before
        // that there is no heard RC to show.
        run->listened = wizard->slotStartBtnClicked();
        if (!run->listened)
            return 0;
        run->info = wizard->infoLabel()->text();
        run->ownerShown = wizard->ownerCombo()->currentText();
        wizard->ownerCombo()->setEditText(run->owner);
        // click() runs the connected slots before it returns, so result() on the next line already
        // holds the outcome.
        wizard->applyButton()->click();
        return wizard->result();
    };
}

} // namespace

// Qt Test runs the private slots in turn and calls each one again for every row of the slot with
// the same name plus _data. The class has no fields: each test builds its own rig or dialog, so no
// state passes from one test to the next.
class TestRcAdd : public QObject
{
    Q_OBJECT

private slots:
    void wizardAddsHeardRc();
    void wizardCancelled();
    void wizardHandsKeyboardBack_data();
    void wizardHandsKeyboardBack();
    void addedRcSelectedAndShown();
    void addThroughUnit_data();
    void addThroughUnit();
    void setFull_data();
    void setFull();
    void addPreconditions();
    void editsOwner();
    void editWithoutChange();
    void editPhotoOnly();
    void dialogOwnerRules_data();
    void dialogOwnerRules();
    void dialogKeepsStoredModes_data();
    void dialogKeepsStoredModes();
    void dialogPhoto();
    void editDialogTakesTheOwner();
};

void TestRcAdd::wizardAddsHeardRc()
{
    Rig rig;
    QVERIFY(rig.start());
    // In stand-alone mode the RC write is expected with argument 0. addThroughUnit() leaves this
    // mode unset and expects argument 1.
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // The hook gives access to the program's own list. The owner entered in the wizard must be its
    // last item at the end of the test.
    RemoteControlsTestHooks::knownOwners(rig.w->remotes()) = QStringList{QString(), QStringLiteral("Анна")};
    // An owner is the user's text, shown as typed.
    rig.set(0)->setOwnerName(1001, QRemoteControl::RC_SYSTEM_T(2), QStringLiteral("Анна <i>&</i>"));
    rig.stick.clearLog();
    // Nothing at first, then an RC the set holds (same id and system,
    // another group), then a new one that reports a stored owner.
    QTimer::singleShot(700, [&rig] {
        // Runs from the event loop while the add below is already listening. The 700 ms are what
        // gives the program some polls that find nothing first.
        rig.stick.updateState([](SimState &s) {
            s.heard = {heard(1001, 7, 2), heard(4242, 3, 3, QStringLiteral("Из стика"))};
        });
    });
    // The new owner holds angle brackets as well, so the written record also shows that such text
    // reaches the stick unchanged.
    WizardRun run;
    run.owner = QStringLiteral("Новый <владелец>");
    rig.prompt.answerDialog(drive(&run));
    QSignalSpy saving(&rig.w->remotes(), &RemoteControls::signal_need_saving);
    QStringList waitTexts;
    QTimer watcher;
    // The waits come and go inside the add call, so their labels are sampled every 20 ms while it
    // runs. Empty and repeated texts are skipped; the list ends up with each distinct message
    // once.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWaitDialog *d : rig.w->findChildren<QWaitDialog *>())
            for (QLabel *l : d->findChildren<QLabel *>())
                if (!l->text().isEmpty() && !waitTexts.contains(l->text()))
                    waitTexts << l->text();
    });
    watcher.start(20);

    // The add call returns only when the wizard and its waits are over, so the limit has to be in
    // place before it. fired() then tells a normal end from one that was forced.
    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_add_rc_button_clicked();
    QVERIFY(!limit.fired());

    // Checked first, because info and ownerShown stay empty when listening did not succeed.
    QVERIFY(run.listened);
    QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QAddEditRCDialog")});
    QCOMPARE(run.info, QStringLiteral("Адрес 4242, группа 3 (Lumen 2)"));
    QCOMPARE(run.ownerShown, QStringLiteral("Из стика"));
    // The registered RC was named, its owner shown as text.
    bool toldRegistered = false;
    for (const QString &t : waitTexts)
        if (t.contains(QStringLiteral("Данный пульт уже зарегистрирован на пользователя '<b>Анна &lt;i&gt;&amp;&lt;/i&gt;</b>'")))
            toldRegistered = true;
    QVERIFY(toldRegistered);

    // Listening (the window's, then the wizard's own), normal again, then the write.
    QCOMPARE(modes(rig.stick), (QList<int>{2, 2, 1}));
    // At least one poll that finds nothing, one that brings the registered 1001 and one that
    // brings 4242.
    QVERIFY(rig.stick.requestsFor(sw::MODEM_COMMAND_FIND_RC).size() >= 3);
    const QList<SimRequest> writes = rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(int(writes.at(0).argument), 0);
    // The write is the last request of all, so the return to normal mode has to come before it and
    // nothing may follow it.
    QCOMPARE(rig.stick.requests().last().command, sw::MODEM_COMMAND_WRITE_RC);
    SimRemote written;
    // The payload is decoded with the simulator's own parser, so the fields below are what the
    // stick received and not what the program meant to send.
    QVERIFY(SimRcCommands::parseRecord(writes.at(0).payload, &written));
    QCOMPARE(written.id, quint32(4242));
    QCOMPARE(written.group, quint16(3));
    QCOMPARE(int(written.system), 3);
    // The wizard offers no choice of these here: a new RC goes out active, with work mode 0 and
    // script action 0.
    QVERIFY(written.active);
    QCOMPARE(int(written.workMode), 0);
    QCOMPARE(int(written.scriptAction), 0);
    QCOMPARE(written.owner, run.owner);

    const QList<QRemoteControl> &set = rig.set(0)->remoteControls();
    // Three RCs before, four now. Comparing the list with a sorted copy of itself shows that the
    // new one was put in its place and not just appended.
    QCOMPARE(set.size(), 4);
    QCOMPARE(set, rcops::sorted(set));
    QCOMPARE(RemoteControlsTestHooks::knownOwners(rig.w->remotes()).last(), run.owner);
    QCOMPARE(rig.w->remotes().table()->rowCount(), 4);
    // One add asks for one save. The transaction check after it shows that the modem was released;
    // one left open would still be current here.
    QCOMPARE(saving.size(), 1);
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

void TestRcAdd::wizardCancelled()
{
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // Slow answers to the polls: the cancel comes while one is on its way.
    rig.stick.planFaultFor(sw::MODEM_COMMAND_FIND_RC, SimFault::delayed(400), -1);
    rig.stick.clearLog();
    // Starts as true so that the check below passes only if the callback ran and listening really
    // returned false.
    bool listened = true;
    rig.prompt.answerDialog([&](QDialog *dialog) {
        auto *wizard = qobject_cast<QAddEditRCDialog *>(dialog);
        // The user closes the listening wait.
        QTimer::singleShot(800, [&rig] {
            // There may be no wait open at this moment, hence the null check. The call goes
            // through QDialog, where reject() is public; being virtual, it still reaches an
            // override.
            if (QWaitDialog *d = rig.openWait())
                static_cast<QDialog *>(d)->reject();
        });
        listened = wizard->slotStartBtnClicked();
        return 0;
    });
    QSignalSpy saving(&rig.w->remotes(), &RemoteControls::signal_need_saving);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_add_rc_button_clicked();
    QVERIFY(!limit.fired());
    QVERIFY(!listened);
    // Normal mode is still asked for, once the last poll has its answer;
    // nothing is written.
    QCOMPARE(modes(rig.stick), (QList<int>{2, 2, 1}));
    // The mode check above has already proved that there are at least three requests, so last()
    // and size() - 2 are valid indexes.
    const QList<SimRequest> all = rig.stick.requests();
    QCOMPARE(all.last().command, sw::MODEM_COMMAND_SET_MODE);
    QCOMPARE(all.at(all.size() - 2).command, sw::MODEM_COMMAND_FIND_RC);
    QVERIFY(!all.at(all.size() - 2).answer.isEmpty());
    // Message boxes and dialogs are recorded separately. A cancel by the user must not bring up a
    // message box.
    QCOMPARE(rig.prompt.asked().size(), 0);
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).size(), 0);
    QCOMPARE(rig.set(0)->remoteControls().size(), 3);
    QCOMPARE(saving.size(), 0);
}

void TestRcAdd::wizardHandsKeyboardBack_data()
{
    QTest::addColumn<QString>("end"); // how the shown wizard is left
    QTest::addColumn<bool>("added");

    QTest::newRow("Cancel clicked") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("owner applied") << "apply" << true;
}

// The real wizard, shown beside the real window: once it and the waits
// after it are gone, the window is active again with the focus where it
// was, so that Tab, shortcuts and Alt reach it without a click.
void TestRcAdd::wizardHandsKeyboardBack()
{
    QFETCH(QString, end);
    QFETCH(bool, added);

    Rig rig;
    // Activation and keyboard focus exist only for a visible window, so this test shows the real
    // one before the start.
    QVERIFY(rig.w.show());
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    rig.stick.updateState([](SimState &s) { s.heard = {heard(4242, 3)}; });
    QPushButton *addButton = rig.w.ui()->pushButton_addDev;
    QVERIFY(addButton->isVisible());
    rig.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.w.get(), 5000));
    // The slot is called directly further down, with no mouse click, so the focus that a click
    // would leave on the button is set by hand. This is the state that must come back at the end.
    addButton->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), addButton);

    // These three are set from callbacks during exec() and checked after it: the wizard became
    // visible, it had to be closed by the time limit, and the owner field had the focus.
    bool shown = false;
    bool cut = false;
    bool typesOwner = false;
    rig.prompt.answerDialog([&](QDialog *dialog) {
        auto *wizard = qobject_cast<QAddEditRCDialog *>(dialog);
        if (!wizard)
            return 0;
        // Lives on the callback's stack, which is sound because exec() below does not return until
        // the wizard is closed. The poll is needed since the wizard stays hidden while it listens.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, wizard, [&, wizard] {
            if (!wizard->isVisible())
                return;
            // Stopped before the waits below, which run the event loop themselves, so that the
            // steps that follow are carried out only once.
            poll.stop();
            shown = true;
            // Its activation comes through the event queue.
            if (QTest::qWaitForWindowActive(wizard, 5000))
                QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget() == wizard->ownerCombo(), true, 2000);
            // A failed QTRY check above leaves only this lambda. typesOwner then stays false and
            // the wizard stays open until the time limit closes it, so the test still ends and
            // reports the failure.
            typesOwner = QApplication::focusWidget() == wizard->ownerCombo();
            if (end == QLatin1String("escape")) {
                // The key goes to the widget that has the focus, as a real key press would, and to
                // the wizard itself if there is none.
                QTest::keyClick(wizard->focusWidget() ? wizard->focusWidget() : wizard, Qt::Key_Escape);
            } else if (end == QLatin1String("apply")) {
                wizard->ownerCombo()->setEditText(QStringLiteral("Новый"));
                QTest::mouseClick(wizard->applyButton(), Qt::LeftButton);
            } else {
                // The Cancel button is found by its label, so a changed caption would leave the
                // wizard open until the time limit.
                for (QPushButton *button : wizard->findChildren<QPushButton *>())
                    if (button->text() == QStringLiteral("Отмена"))
                        QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        poll.start(20);
        // Bounded even when the wizard did not take what was sent to it.
        QTimer::singleShot(waitLimitMs, wizard, [&cut, wizard] {
            // Ends exec() and leaves a mark, so that a forced close is not taken for the rejection
            // that two of the rows expect. With the wizard as context, the timer does nothing once
            // the wizard is gone.
            cut = true;
            wizard->done(QDialog::Rejected);
        });
        // Here the dialog is really run, with its own event loop, whereas drive() only operates
        // its controls.
        return wizard->exec();
    });

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_add_rc_button_clicked();
    QVERIFY(!limit.fired());
    QVERIFY(shown);
    QVERIFY(!cut);
    // Shown at the owner stage, what is typed goes to the owner.
    QVERIFY(typesOwner);
    QCOMPARE(rig.set(0)->remoteControls().size(), added ? 4 : 3);
    // However the wizard was left, the last mode asked of the stick must be 1, the normal one.
    QCOMPARE(modes(rig.stick).last(), 1);

    // The window system hands activation back through events, so this is waited for. The two
    // checks after it need no wait: they compare the focus window and the widget inside it.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(rig.w.get()), 3000);
    QCOMPARE(QGuiApplication::focusWindow(), rig.w->windowHandle());
    QCOMPARE(QApplication::focusWidget(), addButton);
}

// A set longer than the table shows: the RC just added, sorted in near the
// end, is the one row selected and is scrolled into view.
void TestRcAdd::addedRcSelectedAndShown()
{
    Rig rig;
    // Done before start(), so the program reads the long set as its initial state: the 3 RCs of
    // the rig plus ids 2000 to 2059 make the 63 rows checked below.
    rig.stick.updateState([](SimState &s) {
        for (quint32 id = 2000; id < 2060; ++id)
            s.rcSets[0].remotes.append(rcwindow::simRemote(id, 1, QStringLiteral("Квартира %1").arg(id)));
        // The simulated unit gets the same table and a matching hash, so set and unit agree when
        // the program starts.
        s.units[0].remotes = s.rcSets[0].remotes;
        s.units[0].hash = SimRemote::tableHash(s.units[0].remotes);
        // The id is 2055 * 1000 = 2055000, the serial looked for in the table afterwards.
        s.heard = {heard(2055u * 1000, 9)};
    });
    QVERIFY(rig.w.show());
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    QCOMPARE(rig.w->remotes().table()->rowCount(), 63);
    // Puts the end of the table out of view, so that finding the new row visible later can only
    // come from scrolling to it.
    rig.w->remotes().table()->scrollToTop();
    WizardRun run;
    run.owner = QStringLiteral("Новый");
    rig.prompt.answerDialog(drive(&run));

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_add_rc_button_clicked();
    QVERIFY(!limit.fired());
    QVERIFY(run.listened);
    QCOMPARE(rig.w->remotes().table()->rowCount(), 64);

    const QList<int> rows = rig.w->remotes().table()->selectedRcRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rig.w->remotes().table()->item(rows.at(0), QRCTableWidget::ColumnSerial)->text(),
             QStringLiteral("2055000"));
    // The current row is checked apart from the selection because a table keeps them separately,
    // and editing starts from the current row.
    QCOMPARE(rig.w->remotes().table()->currentRow(), rows.at(0));
    // The rectangle is in viewport coordinates, and contains() asks for the whole cell: a row cut
    // off at the edge fails.
    const QRect shown = rig.w->remotes().table()->visualItemRect(
        rig.w->remotes().table()->item(rows.at(0), QRCTableWidget::ColumnSerial));
    QVERIFY2(rig.w->remotes().table()->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("row at %1").arg(shown.top())));
    // The buttons follow the selection.
    QVERIFY(!rig.w.ui()->pushButton_editDev->isHidden());
}

void TestRcAdd::addThroughUnit_data()
{
    QTest::addColumn<int>("outcome"); // 0 confirmed, 1 error answer refused to repeat, 2 answer lost
    QTest::newRow("confirmed") << 0;
    QTest::newRow("error, not repeated") << 1;
    QTest::newRow("applied, answer lost") << 2;
    // Outcome 3: unit 0 is silent in the simulator while the stick itself goes on working.
    QTest::newRow("unit does not answer, not repeated") << 3;
}

void TestRcAdd::addThroughUnit()
{
    QFETCH(int, outcome);
    Rig rig;
    QVERIFY(rig.start(1500));
    rig.stick.clearLog();
    if (outcome == 1) {
        rig.stick.planFaultFor(sw::MODEM_COMMAND_WRITE_RC, SimFault::status(0x0003), -1);
        // The answer to the question whether to repeat. Refusing it ends the add as failed.
        rig.prompt.answer(QMessageBox::No);
    } else if (outcome == 2) {
        // The stick and the unit take the RC; no answer comes back.
        rig.stick.setHandler(sw::MODEM_COMMAND_WRITE_RC, [](const SimRequest &r, SimState &s) {
            // The simulator's ordinary write runs, so its state changes as on success; the empty
            // array then stands for no answer.
            SimRcCommands::write(r, s);
            return QByteArray();
        });
        rig.prompt.answerAlways(QMessageBox::Ok);
    } else if (outcome == 3) {
        rig.stick.updateState([](SimState &s) { s.units[0].presence = SimUnit::Silent; });
        rig.prompt.answer(QMessageBox::No);
    }
    // Taken before the add, so that a failed one can be shown to leave the program's set as it
    // was.
    const QByteArray before = rig.set(0)->hash();

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    // Called directly, without the wizard, since only the write and its outcome matter here. Only
    // a confirmed write may return true.
    const bool added = rig.w->remotes().add_rc_device(2, 5555, 1, QStringLiteral("Дина"), 0, 1, 0);
    QVERIFY(!limit.fired());

    QCOMPARE(added, outcome == 0);
    QVERIFY(!rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).isEmpty());
    QCOMPARE(int(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).at(0).argument), 1);
    if (outcome == 0) {
        QCOMPARE(rig.set(0)->remoteControls().size(), 4);
        // Three values must agree after a confirmed add: the hash the program keeps for the unit,
        // the hash of its own set, and the hash of the table the simulated unit really holds.
        QCOMPARE(rig.unit(0)->rcTableHash, rig.set(0)->hash());
        QCOMPARE(rig.unit(0)->rcTableHash, SimRemote::tableHash(rig.stick.state().units.value(0).remotes));
        return;
    }
    QCOMPARE(rig.set(0)->hash(), before);
    // Whatever the unit holds now, the program must not take it for the set.
    QVERIFY(!rig.unit(0)->rcTableHash.contains(rig.set(0)->hash()));
    // Shows why the hash check above matters: the unit already holds 4 RCs while the program's set
    // is still at 3. A kept hash equal to that of the set would hide the difference.
    if (outcome == 2)
        QCOMPARE(rig.stick.state().units.value(0).remotes.size(), 4);
    if (outcome == 3) {
        // Repeated without asking first, then asked once.
        QVERIFY(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).size() > 1);
        QCOMPARE(rig.prompt.asked().size(), 1);
        // The stick's own set still has its 3 RCs, so the RC is not stored there when the unit
        // never took it.
        QCOMPARE(rig.stick.state().rcSets.value(0).remotes.size(), 3);
    }
}

void TestRcAdd::setFull_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("refused");
    // The two rows stand on either side of the limit: with 999 there is room for one more, with
    // 1000 there is none.
    QTest::newRow("999 RCs: goes on") << 999 << false;
    QTest::newRow("1000 RCs: full") << 1000 << true;
}

void TestRcAdd::setFull()
{
    QFETCH(int, count);
    QFETCH(bool, refused);
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // Only the program's copy is filled, not the simulated stick. showSet() then brings the table
    // in line with it.
    rig.set(0)->setRemoteControls(rcwindow::fromSim(rcwindow::simRemotes(count)));
    rig.showSet();
    rig.stick.clearLog();
    // A full set must lead to a message box, so only that answer is prepared. Otherwise the wizard
    // is expected, and its callback returns 0 at once without starting to listen.
    if (refused)
        rig.prompt.answer(QMessageBox::Ok);
    else
        rig.prompt.answerDialog([](QDialog *) { return 0; });

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_add_rc_button_clicked();
    QVERIFY(!limit.fired());
    if (refused) {
        QCOMPARE(rig.prompt.asked().size(), 1);
        QCOMPARE(rig.prompt.asked().at(0).question.text,
                 QStringLiteral("Достигнуто максимальное количество пультов в данной конфигурации"));
        // The limit is checked before anything is sent: not even the listening mode is asked for.
        QCOMPARE(rig.stick.requestCount(), 0);
    } else {
        QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QAddEditRCDialog")});
        // Only one 2, from the window's own listening. The second one seen in wizardAddsHeardRc()
        // comes from the wizard's listening, which this callback never starts.
        QCOMPARE(modes(rig.stick), (QList<int>{2, 1}));
    }
}

void TestRcAdd::addPreconditions()
{
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    rig.stick.clearLog();
    // From here one condition is broken at a time and restored before the next, so a later case
    // cannot pass because of an earlier one. User protection is tried for both add and edit.
    StickSessionTestHooks::modem(rig.w->stick()).setProtectionMode(QModem::MODEM_PROTECTION_USER);
    rig.w->remotes().ui_add_rc_button_clicked();
    rig.w->remotes().ui_edit_rc_button_clicked();
    StickSessionTestHooks::modem(rig.w->stick()).setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
    // The hooks return references, so the test sets the kind of table shown, and below it the data
    // source, without loading anything.
    RemoteControlsTestHooks::tableKind(rig.w->remotes()) = DATA_SOURCE_EXEDEV;
    rig.w->remotes().ui_add_rc_button_clicked();
    RemoteControlsTestHooks::tableKind(rig.w->remotes()) = DATA_SOURCE_MODEM;
    ConfigurationsTestHooks::dataSource(rig.w->configs()) = DATA_SOURCE_FILE;
    rig.w->remotes().ui_add_rc_button_clicked();
    // No current row: the edit does nothing.
    ConfigurationsTestHooks::dataSource(rig.w->configs()) = DATA_SOURCE_MODEM;
    rig.w->remotes().table()->setCurrentCell(-1, -1);
    rig.w->remotes().ui_edit_rc_button_clicked();
    // Leaves time for requests sent from timers or queued calls; without it the zero count could
    // be read too early.
    QTest::qWait(100);
    QCOMPARE(rig.stick.requestCount(), 0);
    QVERIFY(rig.prompt.askedDialogs().isEmpty());
}

void TestRcAdd::editsOwner()
{
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // The blocked RC 1002 of set 0 (index 2).
    for (int row = 0; row < rig.w->remotes().table()->rowCount(); ++row)
        if (rig.w->remotes().rc_index_of_row(row) == 1)
            rig.w->remotes().table()->setCurrentCell(row, 0);
    rig.stick.clearLog();
    QString shownOwner;
    rig.prompt.answerDialog([&](QDialog *dialog) {
        auto *edit = qobject_cast<QAddEditRCDialog *>(dialog);
        shownOwner = edit->ownerCombo()->currentText();
        edit->ownerCombo()->setEditText(QStringLiteral("Анна Петровна"));
        edit->applyButton()->click();
        return edit->result();
    });
    QSignalSpy saving(&rig.w->remotes(), &RemoteControls::signal_need_saving);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_edit_rc_button_clicked();
    QVERIFY(!limit.fired());

    QCOMPARE(shownOwner, QStringLiteral("Анна"));
    const QList<SimRequest> writes = rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC);
    // One write, for set 0, although the program also renames the RC in its other set.
    QCOMPARE(writes.size(), 1);
    QCOMPARE(int(writes.at(0).argument), 0);
    SimRemote sent;
    QVERIFY(SimRcCommands::parseRecord(writes.at(0).payload, &sent));
    // The row chosen above is the one that maps to index 1 of the set, which holds RC 1001.
    QCOMPARE(sent.id, quint32(1001));
    QCOMPARE(sent.owner, QStringLiteral("Анна Петровна"));
    // Changing the owner must not touch the rest of the record: an active RC stays active.
    QVERIFY(sent.active);
    // Renamed in every set that holds it, whatever the group.
    QCOMPARE(rig.set(0)->remoteControls().at(1).ownerName(), QStringLiteral("Анна Петровна"));
    for (const QRemoteControl &rc : rig.set(1)->remoteControls())
        if (rc.id() == 1001)
            QCOMPARE(rc.ownerName(), QStringLiteral("Анна Петровна"));
    QCOMPARE(saving.size(), 1);
}

void TestRcAdd::editWithoutChange()
{
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // Stored values outside the dialog's lists and a fixed command with a
    // work mode that has none: applied unchanged, nothing is reset.
    QList<QRemoteControl> list = rig.set(0)->remoteControls();
    // Index 0 gets work mode 7; index 1 gets work mode 1 together with script action 3. Both go in
    // through a copied list, which then replaces the one in the set.
    list[0].setWorkMode(7);
    list[1].setWorkMode(1);
    list[1].setScriptAction(3);
    rig.set(0)->setRemoteControls(list);
    rig.showSet();
    // Taken after the unusual values are stored, so the comparison at the end would show any of
    // them being reset.
    const QList<QRemoteControl> before = rig.set(0)->remoteControls();
    QSignalSpy saving(&rig.w->remotes(), &RemoteControls::signal_need_saving);
    rig.stick.clearLog();
    for (const int index : {0, 1}) {
        for (int row = 0; row < rig.w->remotes().table()->rowCount(); ++row)
            if (rig.w->remotes().rc_index_of_row(row) == index)
                rig.w->remotes().table()->setCurrentCell(row, 0);
        rig.prompt.answerDialog([](QDialog *dialog) {
            auto *edit = qobject_cast<QAddEditRCDialog *>(dialog);
            edit->applyButton()->click();
            return edit->result();
        });
        // Returns after the edit is done, so each pass uses up the one reply prepared for it. Two
        // dialogs in total prove that neither pass was skipped for lack of a matching row.
        rig.w->remotes().ui_edit_rc_button_clicked();
    }
    QTest::qWait(100);
    QCOMPARE(rig.prompt.askedDialogs().size(), 2);
    QCOMPARE(rig.stick.requestCount(), 0);
    QCOMPARE(rig.set(0)->remoteControls(), before);
    QCOMPARE(saving.size(), 0);
}

void TestRcAdd::editPhotoOnly()
{
    Rig rig;
    QVERIFY(rig.w.show());
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    rig.w->remotes().table()->setCurrentCell(0, 0);
    // Table rows and set indexes need not run in the same order, so the RC is looked up through
    // the row's index.
    const int index = rig.w->remotes().rc_index_of_row(0);
    const QRemoteControl rc = rig.set(0)->remoteControls().at(index);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = rig.w.dir.filePath(QStringLiteral("owner.png"));
    QVERIFY(image.save(file));
    rig.stick.clearLog();
    rig.prompt.answerDialog([](QDialog *dialog) {
        auto *edit = qobject_cast<QAddEditRCDialog *>(dialog);
        // This click opens the choice dialog and then the file dialog while the edit callback is
        // still running. The replies for both are prepared below, before the edit starts.
        edit->photoButton()->click();
        edit->applyButton()->click();
        return edit->result();
    });
    rig.prompt.answerChoice(0);
    rig.prompt.answerFile(file);

    rig.w->remotes().ui_edit_rc_button_clicked();
    QTest::qWait(100);
    // A photo is no part of the RC record: it goes to the photo cache under the RC's id and
    // system, and the stick hears nothing.
    QCOMPARE(rig.stick.requestCount(), 0);
    QCOMPARE(rig.prompt.askedDialogs(),
             (QStringList{QStringLiteral("QAddEditRCDialog"), QStringLiteral("QChoiceDialog")}));
    QVERIFY(!RemoteControlsTestHooks::photoCache(rig.w->remotes())->bigPhoto(int(rc.id()), int(rc.system())).isNull());
}

void TestRcAdd::dialogOwnerRules_data()
{
    QTest::addColumn<bool>("addMode");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("accepted");
    const QString full(59, QLatin1Char('x'));
    QTest::newRow("edit: 59 characters") << false << full << true;
    QTest::newRow("edit: 60 characters") << false << full + QLatin1Char('y') << false;
    // An empty owner is accepted: the rule has an upper limit only.
    QTest::newRow("edit: empty") << false << QString() << true;
    // The wizard's owner stage opens only after listening: the end-to-end
    // test above goes through it.
    // Counted in UTF-16 units: 30 characters outside the basic plane are 60.
    QString wide;
    for (int i = 0; i < 30; ++i)
        wide += QString::fromUcs4(U"\U0001F511");
    QTest::newRow("edit: 30 surrogate pairs") << false << wide << false;
}

void TestRcAdd::dialogOwnerRules()
{
    QFETCH(bool, addMode);
    QFETCH(QString, owner);
    QFETCH(bool, accepted);
    // No rig here: the dialog is tested by itself, with no window or stick behind it.
    ScriptedPrompt prompt;
    if (!accepted)
        prompt.answer(QMessageBox::Ok);
    const QRemoteControl rc = remote(12, 3, QStringLiteral("Старый"));
    const QList<QRemoteControl> none;
    std::unique_ptr<QAddEditRCDialog> dialog =
        addMode ? std::make_unique<QAddEditRCDialog>(nullptr, none, QStringList(), nullptr)
                : std::make_unique<QAddEditRCDialog>(nullptr, &rc, nullptr);
    dialog->ownerCombo()->setEditText(owner);
    dialog->applyButton()->click();
    // Rejected is also the result of a dialog that was never finished, so a refused owner is
    // recognised by the message box counted below.
    QCOMPARE(dialog->result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (accepted) {
        QCOMPARE(dialog->ownerName(), owner);
        QCOMPARE(prompt.asked().size(), 0);
        if (addMode) {
            QCOMPARE(dialog->workMode(), 0);
            QCOMPARE(dialog->scriptAction(), 0);
        }
    } else {
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.text,
                 QStringLiteral("Информация о владельце пульта не должна быть длиннее 59 символов. Текущая длина "
                                "60."));
        // Refused text stays in the field only; ownerName() still gives the stored owner.
        QCOMPARE(dialog->ownerName(), addMode ? QString() : QStringLiteral("Старый"));
    }
}

void TestRcAdd::dialogKeepsStoredModes_data()
{
    QTest::addColumn<int>("workMode");
    QTest::addColumn<int>("scriptAction");
    QTest::newRow("work mode 1, fixed command 3") << 1 << 3;
    QTest::newRow("work mode 7") << 7 << 0;
    QTest::newRow("fixed command 9 with work mode 2") << 2 << 9;
    QTest::newRow("work mode 4, fixed command 2") << 4 << 2;
}

// Apply without touching anything must hand back the modes as they came in, also those the dialog
// has no entry for. editWithoutChange() relies on this to find nothing to write.
void TestRcAdd::dialogKeepsStoredModes()
{
    QFETCH(int, workMode);
    QFETCH(int, scriptAction);
    ScriptedPrompt prompt;
    // The id has its top bit set: 0x80000005 is 2147483653, but would read as -2147483643 in a
    // signed 32-bit number. The label check below catches such a slip.
    const QRemoteControl rc(0x80000005u, 2, QStringLiteral("Влад"), true, workMode, 3, scriptAction);
    QAddEditRCDialog dialog(nullptr, &rc, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Редактирование пульта"));
    QCOMPARE(dialog.infoLabel()->text(), QStringLiteral("Адрес 2147483653, группа 2 (Lumen 2)"));
    dialog.applyButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.workMode(), workMode);
    QCOMPARE(dialog.scriptAction(), scriptAction);
    QCOMPARE(dialog.id(), 0x80000005u);
}

void TestRcAdd::dialogPhoto()
{
    ScriptedPrompt prompt;
    const QRemoteControl rc = remote(12, 3, QStringLiteral("Старый"));
    QTemporaryDir dir;
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // A BMP, which the dialog's filter lists as it lists JPEG and PNG.
    const QString file = dir.filePath(QStringLiteral("p.bmp"));
    QVERIFY(image.save(file));

    QAddEditRCDialog dialog(nullptr, &rc, nullptr);
    // No photo store: the button shows its text (broken into lines).
    QCOMPARE(dialog.photoButton()->text().simplified(), QStringLiteral("Фото владельца"));
    QStringList offered;
    prompt.answerDialog([&offered](QDialog *d) {
        // The captions are collected before the click, since the choice dialog may only be
        // inspected while this callback runs.
        for (QCommandLinkButton *b : qobject_cast<QChoiceDialog *>(d)->choiceButtons())
            offered << b->text();
        qobject_cast<QChoiceDialog *>(d)->choiceButtons().at(0)->click();
        return d->result();
    });
    prompt.answerFile(file);
    dialog.photoButton()->click();
    // Without a photo there is nothing to change or delete, so setting one is the only choice.
    QCOMPARE(offered, QStringList{QStringLiteral("Установить фотографию")});
    QCOMPARE(prompt.askedFiles().size(), 1);
    QCOMPARE(prompt.askedFiles().at(0).filter, QStringLiteral("Изображения (*.jpg *.jpeg *.png *.bmp)"));
    QVERIFY(!dialog.photo.isNull());
    // With a photo set the button carries no caption; the caption returns once the photo is
    // deleted.
    QVERIFY(dialog.photoButton()->text().isEmpty());

    offered.clear();
    prompt.answerDialog([&offered](QDialog *d) {
        for (QCommandLinkButton *b : qobject_cast<QChoiceDialog *>(d)->choiceButtons())
            offered << b->text();
        // With a photo present there are two choices, and index 1 is the one that deletes. No file
        // reply is prepared, as deleting asks for no file.
        qobject_cast<QChoiceDialog *>(d)->choiceButtons().at(1)->click();
        return d->result();
    });
    dialog.photoButton()->click();
    QCOMPARE(offered, (QStringList{QStringLiteral("Изменить фотографию"), QStringLiteral("Удалить фотографию")}));
    dialog.applyButton()->click();
    QVERIFY(dialog.photo.isNull());
    QCOMPARE(dialog.photoButton()->text().simplified(), QStringLiteral("Фото владельца"));
}

// The real dialog: what is typed as it opens goes to the owner, the one
// input it shows, not to a hidden mode row.
void TestRcAdd::editDialogTakesTheOwner()
{
    const QRemoteControl rc = remote(77, 5, QStringLiteral("Вера"));
    QAddEditRCDialog dialog(nullptr, &rc, nullptr);
    dialog.show();
    // Focus is settled only when the window becomes active, so checking it right after show()
    // would be too early.
    QVERIFY(QTest::qWaitForWindowActive(&dialog, 5000));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.ownerCombo()));
    // With the old owner selected, the typed text replaces it; otherwise "Nina" would be added to
    // it.
    dialog.ownerCombo()->lineEdit()->selectAll();
    // Keys are sent to whatever has the focus, not to the owner field by name, so the text
    // arriving there proves where typing goes.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nina"));
    QCOMPARE(dialog.ownerCombo()->currentText(), QStringLiteral("Nina"));
}

// Registers the class with the test runner. The moc output is included after it because a class
// with Q_OBJECT that is defined in a .cpp file needs its generated code in the same file.
PORTIVO_TEST(TestRcAdd)
#include "tst_rcadd.moc"
