// The stick lost and found again by the whole window, and the search past a
// device that keeps talking.

#include "common/testregistry.h"
#include "connectrig.h"
#include "framebytes.h"
#include "link/qinterface_manager.h"
#include "ptypair.h"
#include "roadrig.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"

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

} // namespace

class TestStickLoss : public QObject
{
    Q_OBJECT

private slots:
    void chattyDeviceDoesNotHoldTheSearch();
    void pulledOutWhileIdle();
    void pulledOutDuringRequest();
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
    QTRY_VERIFY_WITH_TIMEOUT(w->modem.connected() && w->data_source == DATA_SOURCE_MODEM, searchWaitMs);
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
    QTRY_VERIFY_WITH_TIMEOUT(w->modem.connected() && w->data_source == DATA_SOURCE_MODEM, searchWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(w->modem.operationListKind(), MODEM_OPERATION_LIST_T(0), searchWaitMs);
    QCOMPARE(lossMessages(rig.prompt), 0);

    for (int round = 1; round <= 2; ++round) {
        QTest::qWait(200);
        QVERIFY(rig.stick.unplug());
        QTRY_COMPARE_WITH_TIMEOUT(lossMessages(rig.prompt), round, 3000);
        QVERIFY(!w->modem.connected());
        QCOMPARE(w->data_source, int(DATA_SOURCE_NONE));
        QTRY_VERIFY_WITH_TIMEOUT(w->autoconnect_tool, 3000);
        QVERIFY(!w->ui->label_modemSearch->isHidden());

        // A pass or two without it, then it is back.
        QTest::qWait(1500);
        QVERIFY(!w->modem.connected());
        rig.stick.clearLog();
        QVERIFY(rig.stick.plugBack());
        QTRY_VERIFY_WITH_TIMEOUT(w->modem.connected() && w->data_source == DATA_SOURCE_MODEM
                                     && w->modem.operationListKind() == 0,
                                 searchWaitMs);
        QVERIFY(!w->autoconnect_tool);
        QVERIFY(w->interface_manager->isRunning());
        QVERIFY(!rig.stick.requestsFor(SimWords::MODEM_COMMAND_IDENTIFY).isEmpty());
        QCOMPARE(lossMessages(rig.prompt), round);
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
    w->set_data_source(DATA_SOURCE_MODEM);
    rig.prompt.answerAlways(QMessageBox::Ok);
    rig.stick.planFault(SimFault::pulledOut());

    bool result = true;
    {
        RoadRig::Watchdog watchdog(w, 4000);
        result = w->get_modem_version();
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(!result);
    QCOMPARE(rig.stick.requestCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(lossMessages(rig.prompt), 1, 2000);
    QVERIFY(!w->modem.connected());
    QCOMPARE(w->data_source, int(DATA_SOURCE_NONE));
    QVERIFY(!w->interface_manager->isRunning());
    QTest::qWait(300);
    QCOMPARE(rig.prompt.asked().size(), 1);
}

PORTIVO_TEST(TestStickLoss)
#include "tst_stickloss.moc"
