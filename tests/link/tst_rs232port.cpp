#include "common/testregistry.h"
#include "framebytes.h"
#include "link/qrs232message.h"
#include "link/rs232_port.h"
#include "ptypair.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

static const char *stateName(INTERFACE_LOGIC_STATE_T state)
{
    static const char *const names[] = {"IDLE",          "SEND_COMMAND",   "SEND_ANSWER",
                                        "RECEIVE_INCOMING", "WAIT_ANSWER", "ANSWER_READY",
                                        "INCOMING_READY", "NO_PORT",       "TIMEOUT"};
    const int i = int(state);
    return i >= 0 && i < 9 ? names[i] : "?";
}

// Readable states in QCOMPARE failures (QTest frees the text).
char *toString(INTERFACE_LOGIC_STATE_T state)
{
    return qstrdup(stateName(state));
}

namespace {

using framebytes::hex;
using framebytes::withCheck;

QByteArray identifyRequest()
{
    return framebytes::identifyRequest().frame;
}

QByteArray identifyAnswer()
{
    return withCheck(hex("7E FF 03 01 08 00 00 21 12 00 58 01 02"));
}

QByteArray statusAnswer(quint8 detail)
{
    return withCheck(hex("7E FF 03 02 06 09 00 00 00 01") + QByteArray(1, char(detail)));
}

// A frame of the given length byte whose body holds neither 7D nor 7E.
QByteArray plainFrame(int length)
{
    QByteArray f = hex("7E FF 03 02");
    f.append(char(length));
    for (int i = 0; i < length + 2; ++i)
        f.append(char(i % 0x70));
    return f;
}

// Steps the driver, letting the port take in bytes between steps, until it
// reports `wanted` or timeoutMs has passed; returns the last state.
INTERFACE_LOGIC_STATE_T runUntil(rs232_port &port, INTERFACE_LOGIC_STATE_T wanted, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    INTERFACE_LOGIC_STATE_T state;
    for (;;) {
        QCoreApplication::processEvents();
        state = port.proc();
        if (state == wanted || deadline.hasExpired())
            return state;
        QThread::msleep(1);
    }
}

// Steps the driver for about ms milliseconds; returns the last state.
INTERFACE_LOGIC_STATE_T runFor(rs232_port &port, int ms)
{
    const QDeadlineTimer deadline(ms);
    INTERFACE_LOGIC_STATE_T state;
    do {
        QCoreApplication::processEvents();
        state = port.proc();
        QThread::msleep(1);
    } while (!deadline.hasExpired());
    return state;
}

// Reads one frame's worth of bytes written by the driver, undoing the
// stuffing (7D marks the next byte as taken literally).
QByteArray readFrame(PtyPair &pty, int size)
{
    QByteArray frame;
    bool escaped = false;
    const QDeadlineTimer deadline(2000);
    while (frame.size() < size && !deadline.hasExpired()) {
        for (char c : pty.read(10)) {
            if (!frame.isEmpty() && !escaped && c == 0x7D)
                escaped = true;
            else {
                frame.append(c);
                escaped = false;
            }
        }
    }
    return frame;
}

enum ReceiveMode { AsAnswer, AfterStartReceive, FromIdle };

} // namespace

Q_DECLARE_METATYPE(ReceiveMode)

class TestRs232Port : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendStuffing_data();
    void sendStuffing();
    void receive_data();
    void receive();
    void timeoutDiscardsPartialFrame_data();
    void timeoutDiscardsPartialFrame();
    void resetDropsPartialFrame();
    void backToBackFrames_data();
    void backToBackFrames();
    void incomingFromIdleGetsFreshDeadline();
    void onlyInIdle_data();
    void onlyInIdle();
    void noPortWhileClosed();
    void writtenAtHandOver_data();
    void writtenAtHandOver();
    void writtenAtHandOverOnlyWhenOpen();
    void requestWaitsForWhatCameBefore_data();
    void requestWaitsForWhatCameBefore();
    void emptyFrameIsIgnored();
    void workerThreadRoundTrips();

private:
    // Hands a frame over, runs the send step and takes it off the line.
    bool sendRequest(const QByteArray &frame);

    std::unique_ptr<PtyPair> pty;
    std::unique_ptr<rs232_port> port;
};

void TestRs232Port::init()
{
    pty = std::make_unique<PtyPair>();
    QVERIFY(pty->isValid());
    port = std::make_unique<rs232_port>();
    QVERIFY(port->open_port(pty->slavePath(), 115200));
    QCOMPARE(port->baudRate(), 115200);
    QCOMPARE(port->dataBits(), QSerialPort::Data8);
    QCOMPARE(port->parity(), QSerialPort::NoParity);
    QCOMPARE(port->stopBits(), QSerialPort::OneStop);
    QCOMPARE(port->flowControl(), QSerialPort::NoFlowControl);
    port->set_timeout(2000);
}

void TestRs232Port::cleanup()
{
    port.reset();
    pty.reset();
}

bool TestRs232Port::sendRequest(const QByteArray &frame)
{
    port->set_tx_frame(frame);
    return port->proc() == INTERFACE_LOGIC_STATE_WAIT_ANSWER
           && readFrame(*pty, frame.size()) == frame;
}

void TestRs232Port::sendStuffing_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("7D in the check value")
        << hex("7E FF 03 02 06 04 0C 00 00 00 00 7D 63")
        << hex("7E FF 03 02 06 04 0C 00 00 00 00 7D 7D 63");
    QTest::newRow("7E in the check value")
        << hex("7E FF 03 02 06 04 01 01 00 1F 00 1A 7E")
        << hex("7E FF 03 02 06 04 01 01 00 1F 00 1A 7D 7E");
    QTest::newRow("identify request unchanged") << identifyRequest() << identifyRequest();
    QTest::newRow("every 7D and 7E after the first byte")
        << hex("7E 7E 7D 01 7D 7D 7E") << hex("7E 7D 7E 7D 7D 01 7D 7D 7D 7D 7D 7E");
}

void TestRs232Port::sendStuffing()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, wire);

    port->set_tx_frame(frame);
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_IDLE);
    // The send step passes straight into waiting for the answer.
    QCOMPARE(port->proc(), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    QCOMPARE(pty->readExactly(wire.size(), 2000).toHex(' '), wire.toHex(' '));
    QCOMPARE(pty->read(20).toHex(' '), QByteArray());

    // Written once: the next steps only wait.
    QCOMPARE(runFor(*port, 30), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    QCOMPARE(pty->read(10).toHex(' '), QByteArray());
}

void TestRs232Port::receive_data()
{
    QTest::addColumn<ReceiveMode>("mode");
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("leftWaiting");

    const QByteArray answer = identifyAnswer();
    QTest::newRow("garbage before the frame")
        << AsAnswer << QByteArrayList{hex("00 11") + answer} << answer << 0;
    QTest::newRow("garbage with 7D before the frame")
        << AsAnswer << QByteArrayList{hex("7D 00 7D") + answer} << answer << 0;
    QTest::newRow("7D 7E stores one 7E")
        << AsAnswer << QByteArrayList{hex("7E FF 03 02 05 09 41 00 00 7D 7E AA BB")}
        << hex("7E FF 03 02 05 09 41 00 00 7E AA BB") << 0;
    QTest::newRow("7D 7D stores one 7D")
        << AsAnswer << QByteArrayList{hex("7E FF 03 02 05 09 41 00 00 7D 7D AA BB")}
        << hex("7E FF 03 02 05 09 41 00 00 7D AA BB") << 0;
    QTest::newRow("escaped length byte")
        << AsAnswer << QByteArrayList{hex("7E FF 03 02 7D 7D") + QByteArray(0x7D + 2, 'x')}
        << hex("7E FF 03 02 7D") + QByteArray(0x7D + 2, 'x') << 0;
    QTest::newRow("7E inside the frame does not restart it")
        << AsAnswer << QByteArrayList{hex("7E FF 03 02 04 7E FF 03 02 AA BB")}
        << hex("7E FF 03 02 04 7E FF 03 02 AA BB") << 0;

    QByteArrayList oneByOne;
    for (char c : answer)
        oneByOne << QByteArray(1, c);
    QTest::newRow("split byte by byte") << AsAnswer << oneByOne << answer << 0;
    QTest::newRow("split inside an escape")
        << AsAnswer
        << QByteArrayList{hex("7E FF 03 02 05 09"), hex("41 00 00 7D"), hex("7E AA"), hex("BB")}
        << hex("7E FF 03 02 05 09 41 00 00 7E AA BB") << 0;

    QTest::newRow("length 4 completes at 11 bytes")
        << AsAnswer << QByteArrayList{plainFrame(4) + hex("01 02 03")} << plainFrame(4) << 3;
    QTest::newRow("length 251 completes at 258 bytes")
        << AsAnswer << QByteArrayList{plainFrame(251) + hex("01 02 03 04 05")} << plainFrame(251)
        << 5;
    const QByteArray stream = plainFrame(0xFF) + QByteArray(600 - 262, char(0x7E));
    QTest::newRow("600-byte stream completes at 262 bytes")
        << AsAnswer << QByteArrayList{stream} << stream.left(262) << 600 - 262;
    QTest::newRow("in pieces, rest waiting")
        << AsAnswer << QByteArrayList{stream.left(100), stream.mid(100, 150), stream.mid(250)}
        << stream.left(262) << 600 - 262;

    QTest::newRow("incoming after start_receive")
        << AfterStartReceive << QByteArrayList{hex("55") + answer} << answer << 0;
    QTest::newRow("incoming from idle")
        << FromIdle << QByteArrayList{hex("55 66") + answer} << answer << 0;
    QTest::newRow("incoming from idle, split")
        << FromIdle << QByteArrayList{answer.left(4), answer.mid(4, 6), answer.mid(10)} << answer
        << 0;
}

void TestRs232Port::receive()
{
    QFETCH(ReceiveMode, mode);
    QFETCH(QByteArrayList, writes);
    QFETCH(QByteArray, frame);
    QFETCH(int, leftWaiting);

    if (mode == AsAnswer)
        QVERIFY(sendRequest(identifyRequest()));
    else if (mode == AfterStartReceive)
        QVERIFY(port->start_receive());
    const INTERFACE_LOGIC_STATE_T waiting =
        mode == AsAnswer ? INTERFACE_LOGIC_STATE_WAIT_ANSWER : INTERFACE_LOGIC_STATE_RECEIVE_INCOMING;
    const INTERFACE_LOGIC_STATE_T ready =
        mode == AsAnswer ? INTERFACE_LOGIC_STATE_ANSWER_READY : INTERFACE_LOGIC_STATE_INCOMING_READY;

    for (int i = 0; i < writes.size(); ++i) {
        QVERIFY(pty->write(writes.at(i)));
        if (i + 1 < writes.size()) {
            // Each piece arrives and is taken in on its own.
            QTRY_VERIFY_WITH_TIMEOUT(port->bytesAvailable() > 0, 2000);
            const INTERFACE_LOGIC_STATE_T state = runFor(*port, 15);
            QVERIFY2(state == waiting || (mode == FromIdle && state == INTERFACE_LOGIC_STATE_IDLE
                                          && i == 0),
                     stateName(state));
        }
    }
    QCOMPARE(runUntil(*port, ready, 5000), ready);

    const QByteArray got = mode == AsAnswer ? port->take_answer() : port->take_incoming();
    QCOMPARE(got.toHex(' '), frame.toHex(' '));
    // What came after the frame stays in the port for later steps, which
    // take it in before any request handed over meanwhile goes out.
    QCOMPARE(port->get_state(),
             leftWaiting > 0 ? INTERFACE_LOGIC_STATE_RECEIVE_INCOMING : INTERFACE_LOGIC_STATE_IDLE);
    QTRY_COMPARE_WITH_TIMEOUT(int(port->bytesAvailable()), leftWaiting, 2000);
}

void TestRs232Port::timeoutDiscardsPartialFrame_data()
{
    QTest::addColumn<bool>("waitingForAnswer");
    QTest::newRow("waiting for an answer") << true;
    QTest::newRow("receive wait") << false;
}

void TestRs232Port::timeoutDiscardsPartialFrame()
{
    QFETCH(bool, waitingForAnswer);
    port->set_timeout(200);

    QElapsedTimer since;
    since.start();
    if (waitingForAnswer)
        QVERIFY(sendRequest(identifyRequest()));
    else
        QVERIFY(port->start_receive());
    // The length byte promises more than ever arrives.
    QVERIFY(pty->write(hex("7E FF 03 02 10 01 02 03")));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_TIMEOUT, 5000), INTERFACE_LOGIC_STATE_TIMEOUT);
    // The deadline is on the wall clock, which may round a millisecond away.
    QVERIFY2(since.elapsed() >= 190, qPrintable(QString::number(since.elapsed())));

    // The time-out holds until it is reset, and no receive wait starts over it.
    QCOMPARE(runFor(*port, 20), INTERFACE_LOGIC_STATE_TIMEOUT);
    QVERIFY(!port->start_receive());
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_TIMEOUT);
    port->reset_state();
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_IDLE);

    // The next wait starts with an empty buffer: the whole frame comes out,
    // not the old bytes followed by it.
    port->set_timeout(2000);
    QVERIFY(port->start_receive());
    const QByteArray answer = identifyAnswer();
    QVERIFY(pty->write(answer));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_INCOMING_READY, 5000),
             INTERFACE_LOGIC_STATE_INCOMING_READY);
    QCOMPARE(port->take_incoming().toHex(' '), answer.toHex(' '));
}

void TestRs232Port::resetDropsPartialFrame()
{
    // A reset before the deadline leaves the driver as idle as a time-out.
    QVERIFY(port->start_receive());
    QVERIFY(pty->write(hex("7E FF 03 02 10 01 02")));
    QTRY_VERIFY_WITH_TIMEOUT(port->bytesAvailable() > 0, 2000);
    QCOMPARE(runFor(*port, 20), INTERFACE_LOGIC_STATE_RECEIVE_INCOMING);
    port->reset_state();
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_IDLE);

    QVERIFY(port->start_receive());
    const QByteArray answer = identifyAnswer();
    QVERIFY(pty->write(answer));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_INCOMING_READY, 5000),
             INTERFACE_LOGIC_STATE_INCOMING_READY);
    QCOMPARE(port->take_incoming().toHex(' '), answer.toHex(' '));
}

void TestRs232Port::backToBackFrames_data()
{
    QTest::addColumn<bool>("newFrameFirst");
    QTest::newRow("second frame comes in on its own") << false;
    QTest::newRow("a request handed over meanwhile waits for it") << true;
}

// The second of two frames that come together is never the answer to a
// request handed over after the first was taken: it was there before that
// request could be written.
void TestRs232Port::backToBackFrames()
{
    QFETCH(bool, newFrameFirst);
    const QByteArray first = statusAnswer(0x00);
    const QByteArray second = statusAnswer(0x42);

    QVERIFY(sendRequest(identifyRequest()));
    QVERIFY(pty->write(first + second));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_ANSWER_READY, 5000),
             INTERFACE_LOGIC_STATE_ANSWER_READY);
    // Further steps leave a finished answer alone.
    QCOMPARE(runFor(*port, 10), INTERFACE_LOGIC_STATE_ANSWER_READY);
    QCOMPARE(port->take_incoming(), QByteArray());
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_ANSWER_READY);
    QCOMPARE(port->take_answer().toHex(' '), first.toHex(' '));
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_RECEIVE_INCOMING);

    QRS232Message next;
    next.buildDataFrame(0x0A04, 0, nullptr, 0);
    if (newFrameFirst) {
        // Handed over as the manager does, which only an idle driver takes.
        QVERIFY(!port->hand_over(next.frame));
        port->set_tx_frame(next.frame);
        QVERIFY(port->holds_unwritten_frame());
    }
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_INCOMING_READY, 5000),
             INTERFACE_LOGIC_STATE_INCOMING_READY);
    QCOMPARE(port->take_incoming().toHex(' '), second.toHex(' '));
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_IDLE);
    QVERIFY(pty->read(50).isEmpty()); // nothing written yet
    if (newFrameFirst) {
        // Only now does it go out, and it waits for an answer of its own.
        QCOMPARE(port->proc(), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
        QVERIFY(!port->holds_unwritten_frame());
        QCOMPARE(pty->readExactly(next.frame.size(), 2000).toHex(' '), next.frame.toHex(' '));
        QCOMPARE(runFor(*port, 50), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    } else {
        // The earlier answer is still the one to be had.
        QCOMPARE(port->take_answer().toHex(' '), first.toHex(' '));
        QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_IDLE);
    }
}

void TestRs232Port::incomingFromIdleGetsFreshDeadline()
{
    // Long after any earlier wait, the stick starts a frame of its own.
    port->set_timeout(400);
    const QByteArray answer = identifyAnswer();
    QVERIFY(pty->write(answer.left(6)));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_RECEIVE_INCOMING, 2000),
             INTERFACE_LOGIC_STATE_RECEIVE_INCOMING);
    QElapsedTimer since;
    since.start();
    // The rest comes well within the answer time-out: the frame is whole.
    QCOMPARE(runFor(*port, 100), INTERFACE_LOGIC_STATE_RECEIVE_INCOMING);
    QVERIFY(pty->write(answer.mid(6)));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_INCOMING_READY, 2000),
             INTERFACE_LOGIC_STATE_INCOMING_READY);
    QCOMPARE(port->take_incoming().toHex(' '), answer.toHex(' '));

    // A frame that stops half-way still ends, after the fresh deadline.
    QVERIFY(pty->write(answer.left(6)));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_RECEIVE_INCOMING, 2000),
             INTERFACE_LOGIC_STATE_RECEIVE_INCOMING);
    since.restart();
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_TIMEOUT, 5000), INTERFACE_LOGIC_STATE_TIMEOUT);
    QVERIFY2(since.elapsed() >= 350, qPrintable(QString::number(since.elapsed())));
}

void TestRs232Port::onlyInIdle_data()
{
    QTest::addColumn<bool>("handOver"); // else start_receive
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("accepted");
    for (const bool handOver : {false, true}) {
        const char *op = handOver ? "hand_over" : "start_receive";
        QTest::addRow("%s, idle", op) << handOver << int(INTERFACE_LOGIC_STATE_IDLE) << true;
        QTest::addRow("%s, receive incoming", op) << handOver << int(INTERFACE_LOGIC_STATE_RECEIVE_INCOMING) << false;
        QTest::addRow("%s, wait answer", op) << handOver << int(INTERFACE_LOGIC_STATE_WAIT_ANSWER) << false;
        QTest::addRow("%s, answer ready", op) << handOver << int(INTERFACE_LOGIC_STATE_ANSWER_READY) << false;
        QTest::addRow("%s, incoming ready", op) << handOver << int(INTERFACE_LOGIC_STATE_INCOMING_READY) << false;
        QTest::addRow("%s, time-out", op) << handOver << int(INTERFACE_LOGIC_STATE_TIMEOUT) << false;
    }
}

void TestRs232Port::onlyInIdle()
{
    QFETCH(bool, handOver);
    QFETCH(int, state);
    QFETCH(bool, accepted);
    const auto wanted = INTERFACE_LOGIC_STATE_T(state);

    switch (wanted) {
    case INTERFACE_LOGIC_STATE_RECEIVE_INCOMING:
        QVERIFY(port->start_receive());
        break;
    case INTERFACE_LOGIC_STATE_WAIT_ANSWER:
        QVERIFY(sendRequest(identifyRequest()));
        break;
    case INTERFACE_LOGIC_STATE_ANSWER_READY:
        QVERIFY(sendRequest(identifyRequest()));
        QVERIFY(pty->write(identifyAnswer()));
        runUntil(*port, wanted, 5000);
        break;
    case INTERFACE_LOGIC_STATE_INCOMING_READY:
        QVERIFY(port->start_receive());
        QVERIFY(pty->write(identifyAnswer()));
        runUntil(*port, wanted, 5000);
        break;
    case INTERFACE_LOGIC_STATE_TIMEOUT:
        // With no time at all the send step times out at once.
        port->set_timeout(0);
        port->set_tx_frame(identifyRequest());
        QCOMPARE(port->proc(), wanted);
        port->set_timeout(2000);
        break;
    default:
        break;
    }
    QCOMPARE(port->get_state(), wanted);

    if (!handOver) {
        QCOMPARE(port->start_receive(), accepted);
        QCOMPARE(port->get_state(), accepted ? INTERFACE_LOGIC_STATE_RECEIVE_INCOMING : wanted);
        return;
    }
    // A frame handed over outside idle would be paired with whatever frame
    // the driver is busy with; it is refused and nothing is queued.
    QCOMPARE(port->hand_over(identifyRequest()), accepted);
    QCOMPARE(port->get_state(), wanted);
    if (accepted) {
        QCOMPARE(port->proc(), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
        QCOMPARE(pty->readExactly(identifyRequest().size(), 2000), identifyRequest());
    } else if (wanted == INTERFACE_LOGIC_STATE_ANSWER_READY || wanted == INTERFACE_LOGIC_STATE_INCOMING_READY) {
        port->take_answer();
        port->take_incoming();
        QCOMPARE(port->proc(), INTERFACE_LOGIC_STATE_IDLE);
    }
}

void TestRs232Port::writtenAtHandOver_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("identify request") << identifyRequest() << identifyRequest();
    QTest::newRow("stuffed as by a step")
        << hex("7E FF 03 02 06 04 0C 00 00 00 00 7D 63") << hex("7E FF 03 02 06 04 0C 00 00 00 00 7D 7D 63");
}

void TestRs232Port::writtenAtHandOver()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, wire);

    // On the line before any step, and already waiting for the answer.
    QVERIFY(port->hand_over_and_write(frame));
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    QCOMPARE(pty->readExactly(wire.size(), 2000).toHex(' '), wire.toHex(' '));
    // The next step writes nothing more and reads the answer.
    QVERIFY(pty->write(identifyAnswer()));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_ANSWER_READY, 2000), INTERFACE_LOGIC_STATE_ANSWER_READY);
    QCOMPARE(port->take_answer().toHex(' '), identifyAnswer().toHex(' '));
    QCOMPARE(pty->read(50), QByteArray());

    // Not in any other state: refused, nothing written.
    QVERIFY(port->start_receive());
    QVERIFY(!port->hand_over_and_write(frame));
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_RECEIVE_INCOMING);
    QCOMPARE(pty->read(50), QByteArray());
}

void TestRs232Port::writtenAtHandOverOnlyWhenOpen()
{
    PtyPair line;
    QVERIFY(line.isValid());
    rs232_port closed;
    // Taken while closed, as by hand_over, and written by the first step
    // once the port is open.
    QVERIFY(closed.hand_over_and_write(identifyRequest()));
    QCOMPARE(closed.get_state(), INTERFACE_LOGIC_STATE_IDLE);
    QVERIFY(closed.open_port(line.slavePath(), 115200));
    QCOMPARE(line.read(50), QByteArray());
    QCOMPARE(closed.proc(), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    QCOMPARE(line.readExactly(15, 2000).toHex(' '), identifyRequest().toHex(' '));
    // Once closed, nothing goes out from the calling thread either.
    closed.reset_state();
    QVERIFY(closed.close_port());
    QVERIFY(closed.hand_over_and_write(identifyRequest()));
    QCOMPARE(closed.get_state(), INTERFACE_LOGIC_STATE_IDLE);
    QCOMPARE(line.read(50), QByteArray());
}

void TestRs232Port::requestWaitsForWhatCameBefore_data()
{
    QTest::addColumn<QByteArray>("waiting");
    QTest::addColumn<bool>("frameOfItsOwn");
    QTest::addColumn<int>("leastWaitMs");
    QTest::newRow("a whole frame: taken in first, on its own") << identifyAnswer() << true << 0;
    QTest::newRow("noise: the request goes out at once") << hex("00 11 55") << false << 0;
    QTest::newRow("a frame cut short: the request goes out at its deadline")
        << hex("7E FF 03 02 10 01 02") << false << 300;
}

// Bytes that reached the line before a request was handed over are no
// answer to it: the request is written after they are in, and waits for
// an answer of its own.
void TestRs232Port::requestWaitsForWhatCameBefore()
{
    QFETCH(QByteArray, waiting);
    QFETCH(bool, frameOfItsOwn);
    QFETCH(int, leastWaitMs);
    port->set_timeout(300);

    QVERIFY(pty->write(waiting));
    QThread::msleep(20); // in the line, not yet read by the port
    QElapsedTimer since;
    since.start();
    QVERIFY(port->hand_over_and_write(identifyRequest()));
    QCOMPARE(pty->read(50), QByteArray());
    QVERIFY(port->holds_unwritten_frame());
    if (frameOfItsOwn) {
        QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_INCOMING_READY, 2000), INTERFACE_LOGIC_STATE_INCOMING_READY);
        QCOMPARE(port->take_incoming().toHex(' '), waiting.toHex(' '));
        QCOMPARE(pty->read(50), QByteArray());
    }
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_WAIT_ANSWER, 2000), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    QVERIFY2(since.elapsed() >= leastWaitMs - 10, qPrintable(QString::number(since.elapsed())));
    QVERIFY(!port->holds_unwritten_frame());
    QCOMPARE(pty->readExactly(identifyRequest().size(), 2000).toHex(' '), identifyRequest().toHex(' '));
    // Its answer is the one that comes after it.
    QVERIFY(pty->write(identifyAnswer()));
    QCOMPARE(runUntil(*port, INTERFACE_LOGIC_STATE_ANSWER_READY, 2000), INTERFACE_LOGIC_STATE_ANSWER_READY);
    QCOMPARE(port->take_answer().toHex(' '), identifyAnswer().toHex(' '));
    QCOMPARE(port->get_state(), INTERFACE_LOGIC_STATE_IDLE);
}

void TestRs232Port::noPortWhileClosed()
{
    PtyPair line;
    QVERIFY(line.isValid());
    rs232_port closed;
    closed.set_tx_frame(identifyRequest());
    QCOMPARE(closed.proc(), INTERFACE_LOGIC_STATE_NO_PORT);
    QCOMPARE(closed.get_state(), INTERFACE_LOGIC_STATE_IDLE);

    QVERIFY(!closed.open_port(QStringLiteral("/nonexistent/portivo-tty"), 115200));
    QCOMPARE(closed.proc(), INTERFACE_LOGIC_STATE_NO_PORT);
    QCOMPARE(line.read(20), QByteArray());

    // The frame handed over while closed waits and goes out once open.
    QVERIFY(closed.open_port(line.slavePath(), 115200));
    QCOMPARE(closed.proc(), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    QCOMPARE(line.readExactly(15, 2000).toHex(' '), identifyRequest().toHex(' '));

    // Closing keeps the state word as it is.
    QVERIFY(closed.close_port());
    QVERIFY(!closed.isOpen());
    QCOMPARE(closed.proc(), INTERFACE_LOGIC_STATE_NO_PORT);
    QCOMPARE(closed.get_state(), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
    // A second close has nothing to close and says nothing.
    QVERIFY(closed.close_port());
}

void TestRs232Port::emptyFrameIsIgnored()
{
    port->set_tx_frame(QByteArray());
    QCOMPARE(runFor(*port, 20), INTERFACE_LOGIC_STATE_IDLE);
    QCOMPARE(pty->read(20), QByteArray());
}

void TestRs232Port::workerThreadRoundTrips()
{
    // The manager's arrangement: the driver is made, opened, stepped and
    // closed in a thread of its own; every other operation comes from this
    // one. The only hand-off is the driver's own (plus atomics here), so a
    // thread checker sees every access that matters.
    port.reset();
    const QString path = pty->slavePath();
    std::atomic<rs232_port *> shared{nullptr};
    std::atomic<int> openResult{0}; // 1 open, -1 failed
    std::atomic<bool> stop{false};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        rs232_port driver;
        driver.set_timeout(3000);
        const bool ok = driver.open_port(path, 115200);
        shared.store(ok ? &driver : nullptr);
        openResult.store(ok ? 1 : -1);
        while (ok && !stop.load()) {
            QCoreApplication::processEvents();
            driver.proc();
            QThread::usleep(200);
        }
        shared.store(nullptr);
        driver.close_port();
    }));
    worker->start();
    // Whatever happens below, the thread is ended before it is destroyed.
    const auto joinWorker = qScopeGuard([&] {
        stop.store(true);
        worker->wait(10000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(openResult.load() != 0, 5000);
    QCOMPARE(openResult.load(), 1);
    rs232_port *driver = shared.load();
    QVERIFY(driver);

    auto waitFor = [&](INTERFACE_LOGIC_STATE_T wanted) {
        const QDeadlineTimer deadline(5000);
        while (driver->get_state() != wanted && !deadline.hasExpired())
            QThread::usleep(200);
        return driver->get_state();
    };

    for (int i = 0; i < 20; ++i) {
        QRS232Message request;
        const char payload[] = {char(i), 0x00};
        request.buildDataFrame(0x0104, 0, payload, 2);
        driver->set_tx_frame(request.frame);
        QCOMPARE(readFrame(*pty, request.frame.size()).toHex(' '), request.frame.toHex(' '));
        QCOMPARE(waitFor(INTERFACE_LOGIC_STATE_WAIT_ANSWER), INTERFACE_LOGIC_STATE_WAIT_ANSWER);
        const QByteArray answer = statusAnswer(quint8(i));
        QVERIFY(pty->write(answer));
        QCOMPARE(waitFor(INTERFACE_LOGIC_STATE_ANSWER_READY), INTERFACE_LOGIC_STATE_ANSWER_READY);
        QCOMPARE(driver->take_answer().toHex(' '), answer.toHex(' '));
        QCOMPARE(driver->get_state(), INTERFACE_LOGIC_STATE_IDLE);
        if (i % 5 == 4) {
            // Now and then the stick speaks first.
            QVERIFY(driver->start_receive());
            const QByteArray incoming = statusAnswer(0x80 | quint8(i));
            QVERIFY(pty->write(incoming));
            QCOMPARE(waitFor(INTERFACE_LOGIC_STATE_INCOMING_READY),
                     INTERFACE_LOGIC_STATE_INCOMING_READY);
            QCOMPARE(driver->take_incoming().toHex(' '), incoming.toHex(' '));
        }
    }
}

PORTIVO_TEST(TestRs232Port)
#include "tst_rs232port.moc"
