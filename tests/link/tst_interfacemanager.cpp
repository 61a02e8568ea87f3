#include "common/testregistry.h"
#include "managerrig.h"
#include "ptypair.h"
#include "sim/simcodec.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using namespace ManagerFrames;

constexpr quint16 readParamWord = 0x0104;
constexpr quint16 progressWord = 0x0304; // answered with a status frame

QList<QByteArray> framesOf(const QList<SimRequest> &requests)
{
    QList<QByteArray> out;
    for (const SimRequest &r : requests)
        out.append(r.frame);
    return out;
}

QString sendLine(int n)
{
    return QStringLiteral("HOST -> DEV #%1 ").arg(n);
}

QString retryLine(int n)
{
    return QStringLiteral("<b>RETRY</b> HOST -> DEV #%1 ").arg(n);
}

} // namespace

class TestInterfaceManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestAnsweredOnce_data();
    void requestAnsweredOnce();
    void oneFrameInFlightKeepsOrder();
    void frameFromStickIsIncoming_data();
    void frameFromStickIsIncoming();
    void answerSentTwiceAnswersOneRequest();
    void silentStickRepeats_data();
    void silentStickRepeats();
    void sequenceOnDataFramesOnly();
    void repeatCommand();
    void stopCommandAndLateAnswer();
    void closingDropsFrameInFlight();
    void droppedFramesNeverReachTheNextPort();
    void portNotOpen_data();
    void portNotOpen();
    void frameAcceptedDuringRepeatIsKept_data();
    void frameAcceptedDuringRepeatIsKept();
    void driverNotPolledWhileFrameOnItsWay();
    void nothingRunsWhileIdle();
    void passwordFramesZeroed_data();
    void passwordFramesZeroed();

private:
    std::unique_ptr<ManagerRig> rig;
};

void TestInterfaceManager::init()
{
    rig = std::make_unique<ManagerRig>();
    QVERIFY2(rig->startStick(), qPrintable(rig->stick.errorString()));
}

void TestInterfaceManager::cleanup()
{
    rig.reset();
}

void TestInterfaceManager::requestAnsweredOnce_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("identify, short frame") << identify().frame;
    QTest::newRow("memory read, value answer") << readParam(0x82).frame;
    QTest::newRow("data request, status answer") << dataRequest(progressWord, 3).frame;
}

void TestInterfaceManager::requestAnsweredOnce()
{
    QFETCH(QByteArray, frame);
    QRS232Message request(nullptr, frame);
    request.setExpectedAnswer(1);
    const int timeoutMs = 500;
    QVERIFY(rig->open(timeoutMs));
    QVERIFY(rig->recorder->allLogLines().contains(QStringLiteral("Открыт порт ")
                                                  + rig->stick.devicePath()));
    QInterface_Manager &m = *rig->manager;

    QVERIFY(m.send_command(request));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);

    const SimRequest seen = rig->stick.lastRequest();
    QVERIFY2(seen.isAccepted(), qPrintable(seen.problem));
    QCOMPARE(seen.frame.toHex(' '), request.frame.toHex(' '));
    QCOMPARE(rig->recorder->incoming().first().toHex(' '), seen.answer.toHex(' '));
    QCOMPARE(rig->recorder->trafficLines(), QStringList{sendLine(1)});

    QVERIFY(m.is_free());
    const QInterfaceMessage last = m.last_command();
    QCOMPARE(last.frame.toHex(' '), request.frame.toHex(' '));
    QCOMPARE(last.expectedAnswer, quint16(1));
    QVERIFY(last.hasExpectedAnswer());

    // Answered means done: no repeat and no time-out later on.
    QTest::qWait(3 * timeoutMs);
    QCOMPARE(rig->stick.requestCount(), 1);
    QCOMPARE(rig->recorder->incoming().size(), 1);
    QCOMPARE(rig->recorder->ackTimeouts(), 0);
}

void TestInterfaceManager::oneFrameInFlightKeepsOrder()
{
    QVERIFY(rig->open(2000));
    QInterface_Manager &m = *rig->manager;
    const int delayMs = 300;
    rig->stick.planFault(SimFault::delayed(delayMs));

    QRS232Message first = readParam(0x82);
    QRS232Message second = identify();
    QRS232Message third = dataRequest(progressWord);
    const QByteArray thirdBefore = third.frame;
    QVERIFY(m.send_command(first));
    QVERIFY(!m.is_free());
    QVERIFY(m.send_command(second));
    // Only one frame may wait; the refused one is left as it was.
    QVERIFY(!m.send_command(third));
    QCOMPARE(third.frame, thirdBefore);
    QCOMPARE(rig->recorder->trafficLines(), (QStringList{sendLine(1), sendLine(2)}));

    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 2, 5000);
    const QList<SimRequest> requests = rig->stick.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(framesOf(requests), (QList<QByteArray>{first.frame, second.frame}));
    QCOMPARE(rig->recorder->incoming(), (QList<QByteArray>{requests[0].answer, requests[1].answer}));
    // The second frame reached the line only after the first one's answer.
    QVERIFY2(requests[1].receivedMs - requests[0].receivedMs >= delayMs,
             qPrintable(QString::number(requests[1].receivedMs - requests[0].receivedMs)));
    QCOMPARE(m.last_command().frame, second.frame);
}

void TestInterfaceManager::frameFromStickIsIncoming_data()
{
    QTest::addColumn<bool>("waitFirst");
    QTest::newRow("idle driver") << false;
    QTest::newRow("after wait_for_command") << true;
}

void TestInterfaceManager::frameFromStickIsIncoming()
{
    QFETCH(bool, waitFirst);
    // A line of our own: the test plays a stick that speaks first.
    PtyPair line;
    QVERIFY(line.isValid());
    QVERIFY(rig->open(2000, 3, line.slavePath()));
    QInterface_Manager &m = *rig->manager;

    if (waitFirst) {
        QVERIFY(m.wait_for_command());
        // The driver is waiting already.
        QVERIFY(!m.wait_for_command());
    }
    // A radio event with 7D and 7E in its payload, stuffed on the wire.
    const QByteArray frame = SimCodec::dataFrame(0x1509, 0, QByteArray::fromHex("017e7d02"));
    QVERIFY(line.write(SimCodec::stuff(frame)));

    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);
    QCOMPARE(rig->recorder->incoming().first().toHex(' '), frame.toHex(' '));
    QVERIFY(m.last_command().frame.isEmpty());
    QVERIFY(m.is_free());
    QCOMPARE(rig->recorder->ackTimeouts(), 0);
    // Nothing was written to the stick.
    QCOMPARE(line.read(50), QByteArray());
}

// A stick that sends its answer twice, both copies in the line together,
// while the receiver sends the next request from inside the first one's
// delivery: the copy comes as a frame of its own (no request held), and the
// next request goes out after it and gets its own answer.
void TestInterfaceManager::answerSentTwiceAnswersOneRequest()
{
    PtyPair line;
    QVERIFY(line.isValid());
    QVERIFY(rig->open(2000, 0, line.slavePath()));
    QInterface_Manager &m = *rig->manager;
    QRS232Message first = readParam(0x82);
    QRS232Message second = dataRequest(progressWord);
    QList<QByteArray> heldAtDelivery;
    rig->recorder->onIncoming = [&](const QByteArray &) {
        heldAtDelivery << m.last_command().frame;
        if (heldAtDelivery.size() == 1)
            QVERIFY(m.send_command(second));
    };

    QVERIFY(m.send_command(first));
    QCOMPARE(line.readExactly(first.frame.size(), 2000).toHex(' '), first.frame.toHex(' '));
    const QByteArray answer = SimCodec::dataFrame(0x4109, 0, QByteArray::fromHex("82006603e803"));
    QVERIFY(line.write(SimCodec::stuff(answer) + SimCodec::stuff(answer)));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 2, 3000);
    // Only once the copy is in does the next request go out.
    QCOMPARE(line.readExactly(second.frame.size(), 2000).toHex(' '), second.frame.toHex(' '));
    const QByteArray status = SimCodec::statusFrame(0x0001);
    QVERIFY(line.write(SimCodec::stuff(status)));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 3, 3000);

    QCOMPARE(rig->recorder->incoming(), (QList<QByteArray>{answer, answer, status}));
    QCOMPARE(heldAtDelivery, (QList<QByteArray>{first.frame, QByteArray(), second.frame}));
    QCOMPARE(rig->recorder->ackTimeouts(), 0);
}

void TestInterfaceManager::silentStickRepeats_data()
{
    QTest::addColumn<int>("repeats");
    QTest::newRow("default limit 3") << 3;
    QTest::newRow("limit 1") << 1;
    QTest::newRow("limit 0, as the port search") << 0;
}

void TestInterfaceManager::silentStickRepeats()
{
    QFETCH(int, repeats);
    const int timeoutMs = 200;
    QVERIFY(rig->open(timeoutMs, repeats));
    QInterface_Manager &m = *rig->manager;
    rig->stick.planFaultFor(readParamWord, SimFault::silence());

    QRS232Message request = readParam(0x82);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m.send_command(request));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->ackTimeouts(), 1, (repeats + 1) * timeoutMs + 5000);
    // Each try waited its full time-out.
    QVERIFY(clock.elapsed() >= (repeats + 1) * timeoutMs);

    QStringList expected{sendLine(1)};
    for (int i = 0; i < repeats; ++i)
        expected << retryLine(1);
    expected << QStringLiteral("timeout");
    const QStringList seen = rig->recorder->sequenceOfEvents().filter(
        QRegularExpression(QStringLiteral("^(timeout|.*HOST -> DEV)")));
    QCOMPARE(seen, expected);
    for (const ManagerEvent &e : rig->recorder->events)
        if (e.kind == ManagerEvent::Log && e.line.contains(QLatin1String("HOST")))
            QCOMPARE(e.bytes, request.frame);

    // The same bytes every time, sequence number included.
    const QList<SimRequest> requests = rig->stick.requests();
    QCOMPARE(requests.size(), repeats + 1);
    for (const SimRequest &r : requests) {
        QVERIFY(r.isAccepted());
        QCOMPARE(r.frame, request.frame);
        QCOMPARE(r.sequence, 1);
    }
    QCOMPARE(m.repeat_count, 0);
    QVERIFY(m.is_free());
    QCOMPARE(m.last_command().frame, request.frame);

    // Final: nothing more goes out.
    QTest::qWait(3 * timeoutMs);
    QCOMPARE(rig->stick.requestCount(), repeats + 1);
    QCOMPARE(rig->recorder->ackTimeouts(), 1);
}

void TestInterfaceManager::sequenceOnDataFramesOnly()
{
    QVERIFY(rig->open(1000));
    QInterface_Manager &m = *rig->manager;

    // d = data frame, s = short frame.
    const QString plan = QStringLiteral("ddsdddddsdsd");
    QList<int> expectedSequences;
    int data = 0;
    for (int i = 0; i < plan.size(); ++i) {
        const bool isData = plan.at(i) == QLatin1Char('d');
        QRS232Message request = isData ? readParam(0x82) : identify();
        const QRS232Message unnumbered = request;
        QVERIFY(m.send_command(request));
        QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), i + 1, 5000);
        if (isData) {
            ++data;
            expectedSequences << data % 8;
            // Numbered in place; the check value stays the one built unnumbered.
            QCOMPARE(sequenceOf(request.frame), data % 8);
            QCOMPARE(request.frame.right(2), unnumbered.frame.right(2));
        } else {
            expectedSequences << -1;
            QCOMPARE(request.frame, unnumbered.frame);
        }
    }

    QList<int> seen;
    for (const SimRequest &r : rig->stick.requests()) {
        QVERIFY2(r.isAccepted(), qPrintable(r.problem));
        seen << r.sequence;
    }
    QCOMPARE(seen, expectedSequences);
    QCOMPARE(seen.mid(0, 10), (QList<int>{1, 2, -1, 3, 4, 5, 6, 7, -1, 0}));
    // Every frame gets its own log number, numbered or not.
    QCOMPARE(rig->recorder->trafficLines().size(), plan.size());
    QCOMPARE(rig->recorder->trafficLines().last(), sendLine(plan.size()));
}

void TestInterfaceManager::repeatCommand()
{
    QInterface_Manager &m = *rig->manager;
    // Nothing ever sent: nothing to repeat, but the try counts.
    QVERIFY(!m.repeat_command());
    QCOMPARE(m.repeat_count, 1);

    QVERIFY(rig->open(2000));
    rig->stick.planFault(SimFault::delayed(300));
    QRS232Message request = readParam(0x82);
    QVERIFY(m.send_command(request));
    QCOMPARE(m.repeat_count, 0);
    // In flight: refused.
    QVERIFY(!m.repeat_command());
    QCOMPARE(m.repeat_count, 1);
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);

    // Answered: the last frame goes out again, as it was numbered.
    QVERIFY(m.repeat_command());
    QCOMPARE(m.repeat_count, 2);
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 2, 5000);
    QCOMPARE(framesOf(rig->stick.requests()), (QList<QByteArray>{request.frame, request.frame}));
    QCOMPARE(rig->recorder->trafficLines(), (QStringList{sendLine(1), retryLine(1)}));
}

void TestInterfaceManager::stopCommandAndLateAnswer()
{
    const int timeoutMs = 2000;
    QVERIFY(rig->open(timeoutMs));
    QInterface_Manager &m = *rig->manager;
    QVERIFY(!m.stop_command());

    // Late enough that the stop surely comes first.
    rig->stick.planFault(SimFault::delayed(600));
    QRS232Message request = readParam(0x82);
    QRS232Message waiting = identify();
    QVERIFY(m.send_command(request));
    QVERIFY(m.send_command(waiting));
    QTRY_COMPARE_WITH_TIMEOUT(rig->stick.requestCount(), 1, 5000);

    QVERIFY(m.stop_command());
    QVERIFY(m.is_free());
    QVERIFY(m.last_command().frame.isEmpty());
    QVERIFY(!m.stop_command());

    // The answer still comes and is still delivered, matched with nothing.
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);
    QCOMPARE(rig->recorder->incoming().first(), rig->stick.requests().first().answer);
    QVERIFY(m.last_command().frame.isEmpty());
    // The frame that was waiting was dropped too; nothing is repeated.
    QTest::qWait(500);
    QCOMPARE(rig->stick.requestCount(), 1);
    QCOMPARE(rig->recorder->ackTimeouts(), 0);
    QVERIFY(!m.repeat_command());
}

void TestInterfaceManager::closingDropsFrameInFlight()
{
    QVERIFY(rig->open(2000));
    QInterface_Manager &m = *rig->manager;
    rig->stick.planFault(SimFault::silence());

    QRS232Message inFlight = readParam(0x82);
    QRS232Message waiting = identify();
    QVERIFY(m.send_command(inFlight));
    QVERIFY(m.send_command(waiting));
    QTRY_COMPARE_WITH_TIMEOUT(rig->stick.requestCount(), 1, 5000);

    QVERIFY(rig->close());
    QVERIFY(m.is_free());
    QVERIFY(m.last_command().frame.isEmpty());
    QVERIFY(!m.wait_for_command());

    // The waiting frame goes out on the next port, and only it.
    QVERIFY(rig->open(2000));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);
    QCOMPARE(framesOf(rig->stick.requests()), (QList<QByteArray>{inFlight.frame, waiting.frame}));
    QCOMPARE(m.last_command().frame, waiting.frame);
    QCOMPARE(rig->recorder->ackTimeouts(), 0);
    QCOMPARE(rig->recorder->statuses(), (QList<bool>{true, false, true}));
}

// After a lost stick nothing it was meant for reaches the next port opened.
void TestInterfaceManager::droppedFramesNeverReachTheNextPort()
{
    QVERIFY(rig->open(2000));
    QInterface_Manager &m = *rig->manager;
    rig->stick.planFault(SimFault::silence());

    QRS232Message inFlight = readParam(0x82);
    QRS232Message waiting = identify();
    QVERIFY(m.send_command(inFlight));
    QVERIFY(m.send_command(waiting));
    QTRY_COMPARE_WITH_TIMEOUT(rig->stick.requestCount(), 1, 5000);

    QVERIFY(rig->close());
    m.drop_frames();
    QVERIFY(m.is_free());
    QVERIFY(!m.wait_for_command());

    QVERIFY(rig->open(2000));
    QTest::qWait(300);
    QCOMPARE(framesOf(rig->stick.requests()), QList<QByteArray>{inFlight.frame});
    // and the link takes the next request as usual
    QRS232Message next = identify();
    QVERIFY(m.send_command(next));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);
    QCOMPARE(framesOf(rig->stick.requests()), (QList<QByteArray>{inFlight.frame, next.frame}));
}

void TestInterfaceManager::portNotOpen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("never started") << QStringLiteral("never");
    QTest::newRow("opening failed") << QStringLiteral("failed");
    QTest::newRow("closed after use") << QStringLiteral("closed");
}

void TestInterfaceManager::portNotOpen()
{
    QFETCH(QString, how);
    QInterface_Manager &m = *rig->manager;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("ttyNONE"));

    if (how == QLatin1String("failed")) {
        m.set_port(missing, 115200);
        m.restart_thread();
        QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->statuses(), QList<bool>{false}, 5000);
        QCOMPARE(rig->recorder->allLogLines(),
                 QStringList{QStringLiteral("Ошибка открытия порта ") + missing});
    } else if (how == QLatin1String("closed")) {
        QVERIFY(rig->open(2000));
        QVERIFY(rig->close());
    }

    QSignalSpy steps(&m, &QInterface_Manager::signal_port_proc);
    QVERIFY(!m.wait_for_command());
    // Accepted and kept until a port opens; no tick does anything meanwhile.
    QRS232Message request = identify();
    QVERIFY(m.send_command(request));
    QVERIFY(m.is_free());
    QTest::qWait(100);
    QCOMPARE(steps.count(), 0);
    QCOMPARE(rig->stick.requestCount(), 0);

    QVERIFY(rig->open(2000));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);
    QCOMPARE(framesOf(rig->stick.requests()), QList<QByteArray>{request.frame});
    QVERIFY(steps.count() > 0);
}

void TestInterfaceManager::frameAcceptedDuringRepeatIsKept_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("repeat answered") << QStringLiteral("answered");
    QTest::newRow("final time-out") << QStringLiteral("timeout");
    QTest::newRow("repeat asked by the receiver") << QStringLiteral("receiver");
}

void TestInterfaceManager::frameAcceptedDuringRepeatIsKept()
{
    QFETCH(QString, how);
    const int timeoutMs = 600;
    QVERIFY(rig->open(timeoutMs, how == QLatin1String("timeout") ? 1 : 3));
    QInterface_Manager &m = *rig->manager;

    QRS232Message first = readParam(0x82);
    QRS232Message second = dataRequest(progressWord);
    QRS232Message third = dataRequest(progressWord, 5);
    bool thirdRefused = false;
    if (how == QLatin1String("answered")) {
        // Silent once, then the repeat's answer takes a while, well within
        // the time-out, so the kept frame is seen waiting.
        rig->stick.planFault(SimFault::silence());
        rig->stick.planFault(SimFault::delayed(250));
    } else if (how == QLatin1String("timeout")) {
        rig->stick.planFaultFor(readParamWord, SimFault::silence());
    } else {
        rig->stick.planFault(SimFault::delayed(200));
        rig->recorder->onIncoming = [&](const QByteArray &) {
            if (rig->recorder->incoming().size() != 1)
                return;
            // As the step handler does when a control unit stays silent.
            QVERIFY(m.repeat_command());
            thirdRefused = !m.send_command(third);
        };
    }

    QVERIFY(m.send_command(first));
    QVERIFY(m.send_command(second));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->trafficLines().size(), 3, 5000);
    // The repeat went first, under its own frame's number.
    QCOMPARE(rig->recorder->trafficLines(),
             (QStringList{sendLine(1), sendLine(2), retryLine(1)}));
    if (how != QLatin1String("receiver"))
        thirdRefused = !m.send_command(third);
    // The kept frame still counts as waiting.
    QVERIFY(thirdRefused);
    QCOMPARE(sequenceOf(third.frame), 0);

    const int answers = how == QLatin1String("timeout") ? 1 : how == QLatin1String("receiver") ? 3 : 2;
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), answers, 5000);
    const QList<SimRequest> requests = rig->stick.requests();
    QCOMPARE(framesOf(requests), (QList<QByteArray>{first.frame, first.frame, second.frame}));
    QCOMPARE(requests[2].sequence, 2);
    QCOMPARE(rig->recorder->incoming().last(), requests[2].answer);
    QCOMPARE(m.last_command().frame, second.frame);
    if (how == QLatin1String("timeout")) {
        // The time-out is reported for the first frame before the kept one goes out.
        QStringList order = rig->recorder->sequenceOfEvents();
        QVERIFY(order.indexOf(QStringLiteral("timeout")) < order.indexOf(QStringLiteral("incoming")));
        QCOMPARE(rig->recorder->ackTimeouts(), 1);
    } else {
        QCOMPARE(rig->recorder->ackTimeouts(), 0);
    }

    QTest::qWait(2 * timeoutMs);
    QCOMPARE(rig->stick.requestCount(), 3);
}

void TestInterfaceManager::driverNotPolledWhileFrameOnItsWay()
{
    QVERIFY(rig->open(2000));
    QInterface_Manager &m = *rig->manager;
    const int waitMs = 400;
    QSignalSpy steps(&m, &QInterface_Manager::signal_port_proc);

    // Idle: nothing to pace, no step.
    QTest::qWait(waitMs);
    QCOMPARE(steps.count(), 0);

    // On its way, from the hand-over to the answer, the driver wakes on the
    // answer's bytes by itself: the state machine keeps its 20 ms tick
    // instead of stepping the driver at every pass of the event loop.
    rig->stick.planFault(SimFault::delayed(waitMs));
    steps.clear();
    QRS232Message request = readParam(0x82);
    QVERIFY(m.send_command(request));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);
    const int busySteps = steps.count();
    QVERIFY2(busySteps <= 2 * (waitMs / 20) + 4, qPrintable(QString::number(busySteps)));
    QCOMPARE(rig->recorder->incoming().first(), rig->stick.lastRequest().answer);

    // Answered: idle again, and quiet again.
    QTest::qWait(50);
    steps.clear();
    QTest::qWait(waitMs);
    QCOMPARE(steps.count(), 0);
}

void TestInterfaceManager::nothingRunsWhileIdle()
{
    // A silent line: a frame in flight is paced until its final time-out,
    // then nothing runs, whether the port stays open or closes.
    PtyPair silent;
    QVERIFY(silent.isValid());
    QVERIFY(rig->open(300, 1, silent.slavePath()));
    QInterface_Manager &m = *rig->manager;
    QSignalSpy steps(&m, &QInterface_Manager::signal_port_proc);
    QSignalSpy timeouts(&m, &QInterface_Manager::signal_ack_timeout);
    QRS232Message request = readParam(0x82);
    QVERIFY(m.send_command(request));
    QVERIFY(timeouts.wait(3000));
    QVERIFY2(steps.count() >= 2, qPrintable(QString::number(steps.count())));
    steps.clear();
    QTest::qWait(300);
    QCOMPARE(steps.count(), 0);

    // A frame kept while no port is open waits without a tick, and goes
    // out on the next port.
    QVERIFY(rig->close());
    QRS232Message kept = readParam(0x82);
    QVERIFY(m.send_command(kept));
    steps.clear();
    QTest::qWait(200);
    QCOMPARE(steps.count(), 0);
    QVERIFY(rig->open(2000));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);
    QCOMPARE(rig->stick.requestCount(), 1);
}

void TestInterfaceManager::passwordFramesZeroed_data()
{
    QTest::addColumn<quint16>("command");
    QTest::addColumn<quint16>("argument");
    QTest::addColumn<bool>("zeroed");
    QTest::newRow("log-in") << quint16(0x0205) << quint16(1) << true;
    QTest::newRow("set or delete password") << quint16(0x0305) << quint16(0) << true;
    QTest::newRow("other frame kept") << quint16(0x0104) << quint16(0) << false;
}

void TestInterfaceManager::passwordFramesZeroed()
{
    QFETCH(quint16, command);
    QFETCH(quint16, argument);
    QFETCH(bool, zeroed);

    QVERIFY(rig->open(2000));
    QInterface_Manager &m = *rig->manager;
    const QByteArray password("geheim1");
    QRS232Message request;
    QVERIFY(request.buildDataFrame(command, argument, password.constData(), password.size()));
    request.setExpectedAnswer(1);
    QVERIFY(m.send_command(request));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 1, 5000);
    QCOMPARE(rig->stick.lastRequest().payload, password);

    // A copy shares the link's buffer: it shows what the link holds.
    const QByteArray held = m.last_command().frame;
    const QByteArray sent = held;
    QCOMPARE(held.mid(9, password.size()), password);
    m.wipe_password_frames();
    if (zeroed) {
        QCOMPARE(held.toHex(' '), QByteArray(held.size(), '\0').toHex(' '));
        QVERIFY(m.last_command().frame.isEmpty());
        QVERIFY(m.is_free());
    } else {
        QCOMPARE(m.last_command().frame, sent);
        QCOMPARE(held.mid(9, password.size()), password);
    }
    // The link goes on as before.
    QRS232Message next = readParam(0x82);
    QVERIFY(m.send_command(next));
    QTRY_COMPARE_WITH_TIMEOUT(rig->recorder->incoming().size(), 2, 5000);
}

PORTIVO_TEST(TestInterfaceManager)
#include "tst_interfacemanager.moc"
