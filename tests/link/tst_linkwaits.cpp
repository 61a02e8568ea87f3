// What the link does while it waits: a device gone under an open port, a
// port that floods bytes, and the simulated line paced in both directions.

#include "common/testregistry.h"
#include "framebytes.h"
#include "link/rs232_port.h"
#include "managerrig.h"
#include "ptypair.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QtTest>

#include <chrono>

#include <unistd.h>

namespace {

using namespace ManagerFrames;
using framebytes::hex;
using framebytes::withCheck;

// A pseudo-terminal whose device side the test writes without ever
// blocking: what the line does not take now is simply not sent.
class FloodLine
{
public:
    QString path() const { return m_pty.slavePath(); }
    // Sends what the line takes now of an endless repetition of bytes, in
    // order; returns how many it took.
    qint64 pump(const QByteArray &bytes)
    {
        if (m_rest.isEmpty())
            m_rest = bytes;
        const ssize_t n = ::write(m_pty.master(), m_rest.constData(), size_t(m_rest.size()));
        if (n <= 0)
            return 0;
        m_rest.remove(0, int(n));
        return n;
    }

private:
    PtyPair m_pty;
    QByteArray m_rest;
};

QByteArray floodOf(bool frames)
{
    QByteArray unit = frames ? withCheck(hex("7E FF 03 01 08 00 00 21 13 00 01 02 03"))
                             : hex("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE F0");
    QByteArray out;
    while (out.size() < 16384)
        out += unit;
    return out;
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

class TestLinkWaits : public QObject
{
    Q_OBJECT

private slots:
    void portGoneEndsTheWait_data();
    void portGoneEndsTheWait();
    void floodedDriverStaysBounded_data();
    void floodedDriverStaysBounded();
    void floodedManagerKeepsDelivering();
    void requestTakenAtLineRate();
};

void TestLinkWaits::portGoneEndsTheWait_data()
{
    QTest::addColumn<bool>("inFlight");
    QTest::newRow("a frame on its way") << true;
    QTest::newRow("idle") << false;
}

// Pulled out: the frame on its way ends as one time-out at once, without the
// repeats that would take 20 s; an idle port reports the loss too. Either
// way the port is closed after.
void TestLinkWaits::portGoneEndsTheWait()
{
    QFETCH(bool, inFlight);
    ManagerRig rig;
    QVERIFY(rig.startStick());
    QVERIFY(rig.open(5000, 3));
    QInterface_Manager &m = *rig.manager;
    QSignalSpy lost(&m, &QInterface_Manager::signal_port_lost);

    QRS232Message request = readParam(0x82);
    if (inFlight) {
        rig.stick.planFault(SimFault::silence());
        QVERIFY(m.send_command(request));
        QTRY_COMPARE_WITH_TIMEOUT(rig.stick.requestCount(), 1, 3000);
    }
    QVERIFY(rig.stick.unplug());

    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.recorder->statuses(), (QList<bool>{true, false}), 3000);
    QCOMPARE(rig.recorder->ackTimeouts(), inFlight ? 1 : 0);
    QCOMPARE(rig.recorder->trafficLines(),
             inFlight ? QStringList{QStringLiteral("HOST -> DEV #1 ")} : QStringList{});
    if (inFlight) {
        const QStringList order = rig.recorder->sequenceOfEvents();
        QVERIFY2(order.indexOf(QStringLiteral("timeout")) < order.lastIndexOf(QStringLiteral("closed")),
                 qPrintable(order.join(QStringLiteral(", "))));
        QCOMPARE(m.repeat_count, 0);
    }
    QVERIFY(m.is_free());
    QVERIFY(!m.isRunning());
    QTest::qWait(100);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(rig.recorder->ackTimeouts(), inFlight ? 1 : 0);

    // The next port works as before.
    QVERIFY(rig.stick.plugBack());
    QVERIFY(rig.open(5000, 3));
    QRS232Message again = readParam(0x82);
    QVERIFY(m.send_command(again));
    QTRY_COMPARE_WITH_TIMEOUT(rig.recorder->incoming().size(), 1, 3000);
}

void TestLinkWaits::floodedDriverStaysBounded_data()
{
    QTest::addColumn<bool>("frames");
    QTest::newRow("frames nobody takes") << true;
    QTest::newRow("noise") << false;
}

// Whatever a port sends, the bytes kept for the driver stay bounded; noise is
// dropped as it arrives, and frames wait in the line until taken.
void TestLinkWaits::floodedDriverStaysBounded()
{
    QFETCH(bool, frames);
    FloodLine line;
    QVERIFY(!line.path().isEmpty());
    rs232_port port;
    port.watch_events();
    QVERIFY(port.open_port(line.path(), 115200));
    const QByteArray flood = floodOf(frames);

    qint64 offered = 0;
    qint64 most = 0;
    const QDeadlineTimer deadline(1500);
    while (!deadline.hasExpired()) {
        offered += line.pump(flood);
        QCoreApplication::processEvents();
        most = qMax(most, port.bytesAvailable());
    }
    QVERIFY2(most <= rs232_port::read_buffer_limit, qPrintable(QString::number(most)));
    if (frames) {
        QCOMPARE(port.get_state(), INTERFACE_LOGIC_STATE_INCOMING_READY);
        // Taken one after the other, the frames waiting in the line follow.
        QByteArray first = port.take_incoming();
        QCOMPARE(first, withCheck(hex("7E FF 03 01 08 00 00 21 13 00 01 02 03")));
        int taken = 0;
        const QDeadlineTimer more(3000);
        while (taken < 50 && !more.hasExpired()) {
            QCoreApplication::processEvents();
            port.proc();
            if (port.get_state() == INTERFACE_LOGIC_STATE_INCOMING_READY && port.take_incoming() == first)
                ++taken;
        }
        QCOMPARE(taken, 50);
    } else {
        // Noise is read and dropped as fast as it comes: far more than the
        // buffer went through.
        QVERIFY2(offered > 4 * rs232_port::read_buffer_limit, qPrintable(QString::number(offered)));
        // No frame is made of it: the driver is still reading, or back to
        // idle between two bursts.
        const INTERFACE_LOGIC_STATE_T state = port.get_state();
        QVERIFY2(state == INTERFACE_LOGIC_STATE_RECEIVE_INCOMING || state == INTERFACE_LOGIC_STATE_IDLE,
                 qPrintable(QString::number(state)));
    }
    port.close_port();
}

// Frames arriving faster than anyone needs them are still delivered one by
// one, and a request afterwards gets its own answer.
void TestLinkWaits::floodedManagerKeepsDelivering()
{
    FloodLine line;
    QVERIFY(!line.path().isEmpty());
    ManagerRig rig;
    QVERIFY(rig.open(300, 0, line.path()));
    const QByteArray flood = floodOf(true);
    const QDeadlineTimer deadline(1000);
    while (!deadline.hasExpired()) {
        line.pump(flood);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const int delivered = rig.recorder->incoming().size();
    QVERIFY2(delivered > 100, qPrintable(QString::number(delivered)));
    for (const QByteArray &frame : rig.recorder->incoming())
        QCOMPARE(frame, withCheck(hex("7E FF 03 01 08 00 00 21 13 00 01 02 03")));
    QVERIFY(rig.close());
}

// Paced, the simulated stick takes a request only once its bytes have had
// their time on the line.
void TestLinkWaits::requestTakenAtLineRate()
{
    ManagerRig rig;
    rig.stick.setPacing(SimStick::LINE_RATE);
    QVERIFY(rig.startStick());
    QVERIFY(rig.open(2000, 0));
    // 230 payload bytes without 7D or 7E: 241 bytes on the line, about 21 ms.
    QByteArray payload(230, char(0x11));
    QRS232Message big;
    big.buildDataFrame(0x0104, 0, payload.constData(), payload.size());
    big.setExpectedAnswer(1);
    const qint64 sent = steadyMs();
    QVERIFY(rig.manager->send_command(big));
    QTRY_COMPARE_WITH_TIMEOUT(rig.stick.requestCount(), 1, 3000);
    const SimRequest taken = rig.stick.lastRequest();
    const qint64 lineMs = taken.wire.size() * 1000LL / SimStick::LINE_RATE;
    QVERIFY(lineMs >= 20);
    QVERIFY2(taken.receivedMs - sent >= lineMs, qPrintable(QString::number(taken.receivedMs - sent)));
}

PORTIVO_TEST(TestLinkWaits)
#include "tst_linkwaits.moc"
