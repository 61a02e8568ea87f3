// The stick lost and found again by the whole window, and the search past a
// device that keeps talking.

#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "connectrig.h"
#include "framebytes.h"
#include "ptypair.h"
#include "roadrig.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qaddeditrcdialog.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"
#include "remotes/remotecontrols.h"
#include "common/shelltesthooks.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

namespace {

constexpr int searchWaitMs = 15000;

const QString lostText = QStringLiteral("USB-stick не ответил");

// A device that sends a frame of its own every 50 ms, whatever it is asked.
class ChattyDevice
{
public:
    ChattyDevice()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { talk(); });
        m_timer.start(50);
    }
    bool isValid() const { return m_pty.isValid(); }
    QString path() const { return m_pty.slavePath(); }
    int spoken() const { return m_spoken; }

private:
    void talk()
    {
        m_pty.read(0);
        // A short frame, but not the identify answer.
        const QByteArray frame = framebytes::withCheck(framebytes::hex("7E FF 03 01 08 00 00 21 13 00 01 02 03"));
        if (::write(m_pty.master(), frame.constData(), size_t(frame.size())) == frame.size())
            ++m_spoken;
    }

    PtyPair m_pty;
    QTimer m_timer;
    int m_spoken = 0;
};

int lossMessages(const ScriptedPrompt &prompt)
{
    int n = 0;
    for (const ScriptedPrompt::Asked &asked : prompt.asked())
        n += asked.question.text.startsWith(lostText);
    return n;
}

bool waitShown(const MainWindow *w)
{
    for (const QWaitDialog *d : w->findChildren<QWaitDialog *>())
        if (d->isVisible())
            return true;
    return false;
}

// The identify probe of the port search: the one frame that may go out
// while the stick is lost.
bool isProbe(const QByteArray &frame)
{
    return frame.size() > 8 && quint8(frame.at(3)) == 0x01 && quint8(frame.at(7)) == 0x20
           && quint8(frame.at(8)) == 0x12;
}

// The frames the window's link sends while the stick is known to be lost,
// the search's probes left out.
class SendLog
{
public:
    explicit SendLog(MainWindow *w)
    {
        QObject::connect(w->stick().interface_manager(), &QInterface_Manager::signal_log_buffer, w,
                         [this, w](const QString &line, const QByteArray &frame) {
                             if (line.contains(QLatin1String("HOST -> DEV")) && w->stick().stick_gone()
                                 && !isProbe(frame))
                                 m_whileLost.append(frame);
                         });
    }
    const QList<QByteArray> &whileLost() const { return m_whileLost; }

private:
    QList<QByteArray> m_whileLost;
};

SimRemote simRemote(quint32 id, quint16 group, const QString &owner)
{
    SimRemote r;
    r.id = id;
    r.group = group;
    r.owner = owner;
    return r;
}

// RC set 0 and control unit 0 linked to it, both current; copying the set
// to the unit keeps the stick busy for a few progress polls.
SimState busyStick()
{
    SimState s;
    SimRcSet office;
    office.name = QStringLiteral("Офис");
    office.remotes = {simRemote(77, 5, QStringLiteral("Вера")), simRemote(1001, 0, QStringLiteral("Анна"))};
    s.rcSets.insert(0, office);
    s.currentRcSet = 0;
    SimUnit gate;
    gate.name = QStringLiteral("Ворота");
    gate.rcLink = 0;
    gate.remotes = office.remotes;
    gate.hash = SimRemote::tableHash(gate.remotes);
    s.units.insert(0, gate);
    s.currentUnit = 0;
    SimBusy busy;
    busy.polls = 6;
    s.busy.insert(SimWords::MODEM_COMMAND_COPY_RC_MEMORY, busy);
    return s;
}

// The window as a finished search leaves it, showing the stick's set.
bool attachShowingSet(ConnectRig &rig, ConnectWindow *w)
{
    if (!rig.attachStick())
        return false;
    // A loss then starts the search, as after the stick was found.
    w->stick().arm_autoconnect();
    auto set = std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("Офис"));
    set->setRemoteControls({QRemoteControl(77, 5, QStringLiteral("Вера")),
                            QRemoteControl(1001, 0, QStringLiteral("Анна"))});
    ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_RC, std::move(set));
    auto unit = std::make_unique<QExeDeviceConfiguration>(0, QStringLiteral("Ворота"));
    unit->rcLink = 0;
    ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, std::move(unit));
    ConfigurationsTestHooks::registry(w->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 0);
    ConfigurationsTestHooks::registry(w->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 0);
    w->stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
    // The RC is written to the stick alone: no unit to choose.
    w->stick().modem().setStandAloneMode(true);
    w->configs().set_data_source(DATA_SOURCE_MODEM);
    const QRemoteControlsConfiguration *shown = currentRcSet(w->configs().registry());
    w->remotes().fill_rc_table(DATA_SOURCE_MODEM, shown ? shown->remoteControls() : QList<QRemoteControl>());
    return true;
}

// Waits, events running, until the window has noticed the loss.
bool waitForLoss(const MainWindow *w, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!w->stick().stick_gone() && waited.elapsed() < ms)
        QTest::qWait(10);
    return w->stick().stick_gone();
}

} // namespace

class TestStickLoss : public QObject
{
    Q_OBJECT

private slots:
    void chattyDeviceDoesNotHoldTheSearch();
    void pulledOutWhileIdle();
    void pulledOutDuringRequest();
    void waitingFrameNotSentOnNextPort();
    void pulledOutDuringWork_data();
    void pulledOutDuringWork();
};

void TestStickLoss::chattyDeviceDoesNotHoldTheSearch()
{
    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ChattyDevice chatty;
    QVERIFY(chatty.isValid());
    rig.offerPorts({chatty.path(), rig.stick.devicePath()});

    ConnectWindow *w = rig.create(true);
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected() && w->configs().data_source() == DATA_SOURCE_MODEM, searchWaitMs);
    QVERIFY(chatty.spoken() > 0);
    QVERIFY(!rig.stick.requestsFor(SimWords::MODEM_COMMAND_IDENTIFY).isEmpty());
}

// Pulled out and plugged back while nothing is asked of it, twice: each loss
// is told once at once, and each time the search runs until the stick is
// back and read again.
void TestStickLoss::pulledOutWhileIdle()
{
    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    rig.offerPorts({rig.stick.devicePath()});
    rig.prompt.answerAlways(QMessageBox::Ok);
    ConnectWindow *w = rig.create(true);
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected() && w->configs().data_source() == DATA_SOURCE_MODEM, searchWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(w->stick().modem().operationListKind(), MODEM_OPERATION_LIST_T(0), searchWaitMs);
    QCOMPARE(lossMessages(rig.prompt), 0);
    SendLog sends(w);

    for (int round = 1; round <= 2; ++round) {
        QTest::qWait(200);
        QVERIFY(rig.stick.unplug());
        QTRY_COMPARE_WITH_TIMEOUT(lossMessages(rig.prompt), round, 3000);
        QVERIFY(!w->stick().modem().connected());
        QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_NONE));
        QTRY_VERIFY_WITH_TIMEOUT(w->stick().autoconnect_tool(), 3000);
        QVERIFY(!form(w)->label_modemSearch->isHidden());
        // A request made meanwhile (the RC writers ask for no connection
        // first) is refused: the link would keep it for the next port the
        // search opens.
        QVERIFY(!w->stick().send_modem_request(SimWords::MODEM_COMMAND_FIND_RC, 1));

        // A pass or two without it, then it is back.
        QTest::qWait(1500);
        QVERIFY(!w->stick().modem().connected());
        rig.stick.clearLog();
        QVERIFY(rig.stick.plugBack());
        QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected() && w->configs().data_source() == DATA_SOURCE_MODEM
                                     && w->stick().modem().operationListKind() == 0,
                                 searchWaitMs);
        QVERIFY(!w->stick().autoconnect_tool());
        QVERIFY(w->stick().interface_manager()->isRunning());
        QVERIFY(!rig.stick.requestsFor(SimWords::MODEM_COMMAND_IDENTIFY).isEmpty());
        QCOMPARE(lossMessages(rig.prompt), round);
        QCOMPARE(sends.whileLost(), QList<QByteArray>());
    }
    QCOMPARE(rig.prompt.asked().size(), 2);
}

// With the shipped time-out and repeats, a stick pulled out on a request
// ends the wait at once instead of after 20 s of repeats.
void TestStickLoss::pulledOutDuringRequest()
{
    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    w->configs().set_data_source(DATA_SOURCE_MODEM);
    rig.prompt.answerAlways(QMessageBox::Ok);
    rig.stick.planFault(SimFault::pulledOut());

    bool result = true;
    {
        RoadRig::Watchdog watchdog(w, 4000);
        result = w->stick().get_modem_version();
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(!result);
    QCOMPARE(rig.stick.requestCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(lossMessages(rig.prompt), 1, 2000);
    QVERIFY(!w->stick().modem().connected());
    QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_NONE));
    QVERIFY(!w->stick().interface_manager()->isRunning());
    QTest::qWait(300);
    QCOMPARE(rig.prompt.asked().size(), 1);
}

// A frame waiting behind the one in flight when the stick goes is the lost
// stick's: the search that follows, and the stick found again, never get it.
void TestStickLoss::waitingFrameNotSentOnNextPort()
{
    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    rig.offerPorts({rig.stick.devicePath()});
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    w->stick().arm_autoconnect();
    w->configs().set_data_source(DATA_SOURCE_MODEM);
    rig.prompt.answerAlways(QMessageBox::Ok);
    rig.stick.planFault(SimFault::delayed(3000));

    bool queued = false;
    QTimer puller;
    QObject::connect(&puller, &QTimer::timeout, [&] {
        if (rig.stick.requestsFor(SimWords::MODEM_COMMAND_READ_PARAM).isEmpty())
            return;
        puller.stop();
        // Refused by a free link, taken as waiting by a busy one.
        queued = !w->stick().interface_manager()->is_free()
                 && w->stick().send_modem_request(SimWords::MODEM_COMMAND_GET_RC_MEMORY_HASH, 1);
        rig.stick.unplug();
    });
    puller.start(5);
    {
        RoadRig::Watchdog watchdog(w, 4000);
        QVERIFY(!w->stick().get_modem_version());
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(queued);
    QTRY_COMPARE_WITH_TIMEOUT(lossMessages(rig.prompt), 1, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().autoconnect_tool(), 3000);

    rig.stick.clearLog();
    QVERIFY(rig.stick.plugBack());
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected() && w->stick().modem().operationListKind() == 0,
                             searchWaitMs);
    const QList<SimRequest> seen = rig.stick.requests();
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first().command, SimWords::MODEM_COMMAND_IDENTIFY);
    QVERIFY(rig.stick.requestsFor(SimWords::MODEM_COMMAND_GET_RC_MEMORY_HASH).isEmpty());
}

enum Work {
    WizardListening,
    WizardPollOnItsWay,
    WizardOwnerStage,
    FormatQuestion,
    CopyBetweenPolls,
    CopyPollOnItsWay,
    CopyUnitSilentQuestion,
};

void TestStickLoss::pulledOutDuringWork_data()
{
    QTest::addColumn<int>("work");
    QTest::newRow("add-RC wizard listening, between polls") << int(WizardListening);
    QTest::newRow("add-RC wizard listening, poll on its way") << int(WizardPollOnItsWay);
    QTest::newRow("add-RC wizard asking for the owner") << int(WizardOwnerStage);
    QTest::newRow("erase question open") << int(FormatQuestion);
    QTest::newRow("RC set copy to the unit, between progress polls") << int(CopyBetweenPolls);
    QTest::newRow("RC set copy to the unit, progress poll on its way") << int(CopyPollOnItsWay);
    QTest::newRow("RC set copy, silent-unit question open") << int(CopyUnitSilentQuestion);
}

// The stick pulled out while work waits for it: the waits end, an open
// question about it closes whatever is answered, the loss is told once
// after every wait has closed, nothing but the search's probes goes out
// after it, and the search finds the stick again once it is back.
void TestStickLoss::pulledOutDuringWork()
{
    QFETCH(int, work);
    ConnectRig rig;
    SimState state = busyStick();
    if (work == CopyUnitSilentQuestion)
        state.units[0].presence = SimUnit::Silent;
    if (work == WizardOwnerStage) {
        SimState::HeardRemote heard;
        heard.id = 4242;
        heard.group = 3;
        state.heard = {heard};
    }
    rig.stick.setState(state);
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    rig.offerPorts({rig.stick.devicePath()});
    ConnectWindow *w = rig.create(false);
    QVERIFY(attachShowingSet(rig, w));
    if (work == WizardPollOnItsWay)
        rig.stick.planFaultFor(SimWords::MODEM_COMMAND_FIND_RC, SimFault::delayed(3000));
    if (work == CopyPollOnItsWay)
        rig.stick.planFaultFor(SimWords::MODEM_COMMAND_GET_PROGRESS, SimFault::delayed(3000));
    SendLog sends(w);

    // A question about the stick open at the loss: pulled out under it, and
    // answered "go on" once the loss has been noticed.
    const bool asks = work == FormatQuestion || work == CopyUnitSilentQuestion;
    const bool wizard = work == WizardListening || work == WizardPollOnItsWay || work == WizardOwnerStage;
    bool noticedUnderQuestion = false;
    if (asks) {
        rig.prompt.answer([&](const QUserPrompt::Question &) {
            rig.stick.unplug();
            noticedUnderQuestion = waitForLoss(w, 3000);
            return QMessageBox::Yes;
        });
    }
    bool waitOpenWhenTold = true;
    int questionsOpenWhenTold = -1;
    rig.prompt.answer([&](const QUserPrompt::Question &) {
        waitOpenWhenTold = waitShown(w);
        questionsOpenWhenTold = QUserPrompt::openQuestions();
        return QMessageBox::Ok;
    });
    rig.prompt.answerAlways(QMessageBox::Ok);

    // Otherwise pulled out at the moment the work waits in the way the row names.
    QTimer puller;
    QObject::connect(&puller, &QTimer::timeout, [&] {
        bool now = false;
        const bool free = w->stick().interface_manager()->is_free();
        switch (work) {
        case WizardListening:
            now = rig.stick.requestsFor(SimWords::MODEM_COMMAND_FIND_RC).size() >= 2 && free;
            break;
        case WizardPollOnItsWay:
            now = rig.stick.requestsFor(SimWords::MODEM_COMMAND_FIND_RC).size() >= 1 && !free;
            break;
        case CopyBetweenPolls:
            now = rig.stick.requestsFor(SimWords::MODEM_COMMAND_GET_PROGRESS).size() >= 1 && free;
            break;
        case CopyPollOnItsWay:
            now = rig.stick.requestsFor(SimWords::MODEM_COMMAND_GET_PROGRESS).size() >= 1 && !free;
            break;
        default:
            break;
        }
        if (now) {
            puller.stop();
            rig.stick.unplug();
        }
    });
    if (!asks && work != WizardOwnerStage)
        puller.start(5);

    bool wizardListened = false;
    if (wizard) {
        rig.prompt.answerDialog([&](QDialog *dialog) {
            auto *wizard = qobject_cast<QAddEditRCDialog *>(dialog);
            wizardListened = wizard && wizard->slotStartBtnClicked();
            if (!wizardListened)
                return int(QDialog::Rejected);
            // The RC was heard; the stick goes while the owner is typed,
            // and the user applies.
            rig.stick.unplug();
            noticedUnderQuestion = waitForLoss(w, 3000);
            wizard->ownerCombo()->setEditText(QStringLiteral("Новый"));
            wizard->applyButton()->click();
            return wizard->result();
        });
    }

    bool done = false;
    {
        RoadRig::Watchdog watchdog(w, 15000);
        switch (work) {
        case WizardListening:
        case WizardPollOnItsWay:
        case WizardOwnerStage:
            w->remotes().ui_add_rc_button_clicked();
            break;
        case FormatQuestion:
            done = w->stick().format_modem_memory();
            break;
        default:
            done = w->configs().copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, 0, 0, 0);
            break;
        }
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(!done);
    QCOMPARE(wizardListened, work == WizardOwnerStage);
    if (asks || work == WizardOwnerStage)
        QVERIFY(noticedUnderQuestion);
    if (wizard) {
        const QRemoteControlsConfiguration *set = currentRcSet(w->configs().registry());
        QVERIFY(set);
        QCOMPARE(set->remoteControls().size(), 2); // nothing added
    }

    QTRY_COMPARE_WITH_TIMEOUT(lossMessages(rig.prompt), 1, 5000);
    QVERIFY(!waitOpenWhenTold);
    QCOMPARE(questionsOpenWhenTold, 1); // the loss message itself
    QVERIFY(!w->stick().modem().connected());
    QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_NONE));
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().autoconnect_tool(), 3000);
    QVERIFY(!form(w)->label_modemSearch->isHidden());
    QTest::qWait(800); // a pass of the search without the stick
    QCOMPARE(sends.whileLost(), QList<QByteArray>());

    rig.stick.clearLog();
    QVERIFY(rig.stick.plugBack());
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected() && w->configs().data_source() == DATA_SOURCE_MODEM
                                 && w->stick().modem().operationListKind() == 0,
                             searchWaitMs);
    // What the work had begun did not go on on the stick found again.
    for (const quint16 command : {SimWords::MODEM_COMMAND_FIND_RC, SimWords::MODEM_COMMAND_SET_MODE,
                                  SimWords::MODEM_COMMAND_WRITE_RC, SimWords::MODEM_COMMAND_FORMAT_MEMORY,
                                  SimWords::MODEM_COMMAND_COPY_RC_MEMORY, SimWords::MODEM_COMMAND_GET_PROGRESS})
        QVERIFY2(rig.stick.requestsFor(command).isEmpty(), qPrintable(QString::number(command, 16)));
    QCOMPARE(lossMessages(rig.prompt), 1);
    QCOMPARE(rig.prompt.asked().size(), asks ? 2 : 1);
}

PORTIVO_TEST(TestStickLoss)
#include "tst_stickloss.moc"
