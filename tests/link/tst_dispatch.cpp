// The reply dispatcher: answers crafted per transaction, sent by the
// simulated stick over a real port, and what each of them leaves behind.

#include "common/configurationstesthooks.h"
#include "common/parameterviewtesthooks.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/qconfigregistry.h"
#include "connectdevices.h"
#include "diagnostics/qrclogwidget.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "roadrig.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"
#include "common/sticksessiontesthooks.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QSignalSpy>
#include <QTime>
#include <QtTest>

#include <memory>

namespace sw = SimWords;
using RoadFrames::data;
using RoadFrames::hex;
using RoadFrames::status;
using T = QModem::MODEM_TRANSACTION_T;

namespace {

// What one exchange may leave behind. checkOutcome() turns each value into exact counts of
// signals, questions and requests.
enum Outcome {
    Done,     // the transaction completed
    Fails,    // a wrong answer: "... Повторить попытку?", answered No
    Denied,   // "Ошибка авторизации"
    Silent,   // the request went out again, nothing asked
    NoResult, // the transaction keeps waiting
};

// Only the first sentence of the box. checkOutcome() adds the question about another try, which
// the failing rows have in common.
const QString wrongAnswer = QStringLiteral("Принят неверный ответ от USB-stick");

// Encodes through QRemoteControl itself, so the tests need no copy of the record's layout.
QByteArray rcRecord(uint id, ushort group, int system, const QString &owner = QString())
{
    return QRemoteControl(id, group, owner, true, 0, system).toStickRecord();
}

} // namespace

// Needed to use the enum as a test data column, since QFETCH passes values through QVariant.
Q_DECLARE_METATYPE(Outcome)

class TestDispatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void framesNobodyWaitsForAreDropped_data();
    void framesNobodyWaitsForAreDropped();
    void foreignDeviceDuringSearchAsksNothing();
    void statusAnswers_data();
    void statusAnswers();
    void modeAnswers_data();
    void modeAnswers();
    void busyStickIsPolled_data();
    void busyStickIsPolled();
    void memoryAnswers_data();
    void memoryAnswers();
    void parameterAnswers_data();
    void parameterAnswers();
    void parameterValues_data();
    void parameterValues();
    void configurationNumbers_data();
    void configurationNumbers();
    void itemAnswers_data();
    void itemAnswers();
    void parameterSetDeviceType_data();
    void parameterSetDeviceType();
    void rcRecords();
    void rcFound_data();
    void rcFound();
    void privileges_data();
    void privileges();
    void functionBits();
    void pairing_data();
    void pairing();
    void storedFirmware_data();
    void storedFirmware();
    void journal();
    void additionalDataWrittenInChunks_data();
    void additionalDataWrittenInChunks();
    void additionalDataRead();
    void radioEvents_data();
    void radioEvents();
    void radioEventRepeatShownOnce();

private:
    // Sends the request under the transaction, lets the stick answer with
    // the given frames and checks the step result.
    void exchangeAndCheck(T transaction, quint16 command, quint16 argument, const QByteArray &payload,
                          const QList<QByteArray> &answers, Outcome outcome,
                          const QString &errorText = QString());
    // Also called on its own by tests that send a short frame, which exchangeAndCheck() does not
    // do.
    void checkOutcome(Outcome outcome, const QString &errorText, quint16 command);

    std::unique_ptr<RoadRig> rig;
    std::unique_ptr<ScriptedPrompt> prompt;
};

void TestDispatch::init()
{
    // Creates the rig without starting the stick, so a test can first choose the stick's state.
    // exchangeAndCheck() starts it if the test has not.
    rig = std::make_unique<RoadRig>();
    prompt = std::make_unique<ScriptedPrompt>();
}

void TestDispatch::cleanup()
{
    // Taken down in the reverse order of init(), the prompt before the window.
    prompt.reset();
    rig.reset();
}

// The checks in here return only from this helper when they fail, so the calling test goes on to
// its own comparisons and may report further mismatches.
void TestDispatch::exchangeAndCheck(T transaction, quint16 command, quint16 argument,
                                    const QByteArray &payload, const QList<QByteArray> &answers,
                                    Outcome outcome, const QString &errorText)
{
    // Tests that prepare the window or the stick have started the rig themselves; a second start
    // is avoided here.
    if (!rig->stick.isRunning())
        QVERIFY(rig->start());
    // The answers are given in order, and the last one serves any further requests. One status is
    // therefore enough for several writes.
    rig->answer(command, answers);
    // The box must be scripted before the request goes out. No ends the step; Yes would send the
    // request again.
    if (outcome == Fails)
        prompt->answer(QMessageBox::No);
    if (outcome == Denied)
        prompt->answer(QMessageBox::Ok);
    QVERIFY(rig->exchange(transaction, command, argument, payload));
    // The first answer only causes the repeat, so the result depends on the second. The count of
    // judged answers stands at 1 after the first, and one more is waited for.
    if (outcome == Silent)
        QVERIFY(rig->waitJudged(1, 1));
    checkOutcome(outcome, errorText, command);
}

void TestDispatch::checkOutcome(Outcome outcome, const QString &errorText, quint16 command)
{
    const RoadSignals &s = *rig->signals_;
    switch (outcome) {
    // Both end as a success without a question and differ only in the number of requests. That
    // number comes from the whole log, so a test with several exchanges of one command must clear
    // the log and the signals in between.
    case Done:
    case Silent:
        QCOMPARE(s.fail, 0);
        QCOMPARE(s.complete, 1);
        QVERIFY(prompt->asked().isEmpty());
        QCOMPARE(rig->requestsOf(command), outcome == Silent ? 2 : 1);
        break;
    case Fails:
        QCOMPARE(s.complete, 0);
        QCOMPARE(s.fail, 1);
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked().at(0).question.title, QStringLiteral("Ошибка"));
        QCOMPARE(prompt->asked().at(0).question.text, errorText + QStringLiteral(" Повторить попытку?"));
        break;
    case Denied:
        // Completed steps are not compared here, because the access level is read again after a
        // refusal and that reading completes on its own.
        QCOMPARE(s.fail, 1);
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked().at(0).question.title, QStringLiteral("Ошибка авторизации"));
        break;
    case NoResult:
        // Gives a wrong late result or question time to appear before the counts are taken as
        // final.
        QTest::qWait(100);
        QCOMPARE(s.complete, 0);
        QCOMPARE(s.fail, 0);
        QVERIFY(prompt->asked().isEmpty());
        break;
    }
}

void TestDispatch::framesNobodyWaitsForAreDropped_data()
{
    QTest::addColumn<int>("transaction");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("badCheckValue");

    // Two states count as "nobody waits": no transaction at all, and the search, which judges its
    // answers itself.
    const int none = QModem::MODEM_TRANSACTION_NONE;
    const int search = QModem::MODEM_TRANSACTION_AUTOCONNECT;
    QTest::newRow("status while idle") << none << status(1) << false;
    QTest::newRow("error status while idle") << none << status(4) << false;
    QTest::newRow("wrong check value while idle") << none << status(1) << true;
    QTest::newRow("value answer during the search") << search << data(0x4109, 0, hex("820001000200")) << false;
    QTest::newRow("wrong check value during the search") << search << status(1) << true;
}

void TestDispatch::framesNobodyWaitsForAreDropped()
{
    QFETCH(int, transaction);
    QFETCH(QByteArray, answer);
    QFETCH(bool, badCheckValue);

    QVERIFY(rig->start());
    // Planned before the exchange so that it spoils the scripted answer below. The frame then
    // reaches the program complete but with a check value that does not match.
    if (badCheckValue)
        rig->stick.planFault(SimFault::wrongCheckValue());
    // An unscripted question would fail the test.
    exchangeAndCheck(T(transaction), sw::MODEM_COMMAND_GET_PROGRESS, 0, QByteArray(), {answer}, NoResult);
    // A dropped frame must not end the transaction either, or noise on one port would stop the
    // search.
    QCOMPARE(int(rig->window->stick().modem().currentTransaction()), transaction);
}

void TestDispatch::foreignDeviceDuringSearchAsksNothing()
{
    // A device that is no stick answers the probe with noise, a frame whose
    // check value is wrong and a frame of its own.
    ConnectForeignDevice device(ConnectForeignDevice::garbageReply());
    QVERIFY(device.isValid());
    // The window's port is opened on the foreign device, so its noise takes the same way in as a
    // stick's answers.
    QVERIFY(rig->openPort(device.path()));
    MainWindow &w = *rig->window;
    w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_AUTOCONNECT);

    QRS232Message probe;
    probe.buildShortFrame(0, 0x20, 0x12, 0, 0, 0, 0);
    QVERIFY(w.stick().interface_manager()->send_command(probe));
    // Silence proves something only once a frame has reached the dispatcher, hence this wait
    // before the 300 ms for the rest.
    QTRY_VERIFY_WITH_TIMEOUT(StickSessionTestHooks::dispatchedFrames(w.stick()) >= 1, 3000);
    QTest::qWait(300);
    QVERIFY(prompt->asked().isEmpty());
    QCOMPARE(rig->signals_->fail, 0);
}

void TestDispatch::statusAnswers_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("errorText");

    const QString privileges = QStringLiteral("У вас отсутствуют привилегии для выполнения этой команды.");
    // status(0x0001) goes out as 01 00: the low byte is the class, the high byte a detail.
    QTest::newRow("success 01 00") << QList<QByteArray>{status(0x0001)} << Done << QString();
    // The first answer makes the session repeat the request by itself, and the second completes
    // it, so the user sees nothing.
    QTest::newRow("unit silent 07 00") << QList<QByteArray>{status(0x0007), status(1)} << Silent << QString();
    QTest::newRow("unit silent 07 05, only the class counts")
        << QList<QByteArray>{status(0x0507), status(1)} << Silent << QString();
    QTest::newRow("access denied 09 00") << QList<QByteArray>{status(0x0009)} << Denied << QString();
    // Only 09 00 means access denied. With the detail 01 the same class leads to the ordinary
    // error with the offer to try again.
    QTest::newRow("09 01 is an error of class 9") << QList<QByteArray>{status(0x0109)} << Fails << privileges;
    QTest::newRow("bad data 04 00")
        << QList<QByteArray>{status(0x0004)} << Fails
        << QStringLiteral("USB-stick сообщил о некорректных данных в команде/запросе.");
    // The text for class 3 depends on what was asked: here it names the writing of parameters,
    // whereas modeAnswers has another sentence for the same class.
    QTest::newRow("internal error of a parameter write")
        << QList<QByteArray>{status(0x0003)} << Fails
        << QStringLiteral("USB-stick сообщил о возникшей ошибке при записи параметров во внутреннюю память.");
    // The word 0x4109 belongs to a value answer. Its payload matches the request, yet a write has
    // to be confirmed by a status.
    QTest::newRow("a value answer instead of a status")
        << QList<QByteArray>{data(0x4109, 0, hex("810001"))} << Fails << wrongAnswer;
    // A status payload has two bytes. The third makes the answer wrong, even though the first two
    // would read as success.
    QTest::newRow("status word of three bytes") << QList<QByteArray>{data(0x0009, 0, hex("010000"))} << Fails
                                                << wrongAnswer;
}

void TestDispatch::statusAnswers()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(Outcome, outcome);
    QFETCH(QString, errorText);

    // A parameter write stands for the commands that are answered by a bare status; the payload is
    // the id 81 00 followed by the value 01.
    exchangeAndCheck(QModem::MODEM_TRANSACTION_SET_PARAM, sw::MODEM_COMMAND_WRITE_PARAM, 0, hex("810001"),
                     answers, outcome, errorText);
}

void TestDispatch::modeAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("short status 01") << SimCodec::shortStatusFrame(0x0001) << Done << QString();
    QTest::newRow("short status 03")
        << SimCodec::shortStatusFrame(0x0003) << Fails
        << QStringLiteral("USB-stick сообщил о возникшей внутренней ошибке при обработке системной команды.");
    // 0x0205 is class 5 with the detail 2, and the message is chosen from the 5 alone.
    QTest::newRow("short status 05 with a detail: only the class counts")
        << SimCodec::shortStatusFrame(0x0205) << Fails
        << QStringLiteral("USB-stick сообщил о том, что не поддерживает текущую системную команду.");
    // Well formed, but its word 21 15 answers another request, so it counts as a wrong answer and
    // not as a status.
    QTest::newRow("another short answer") << SimCodec::shortFrame(0, 0x21, 0x15, 0, 0, 0, 0) << Fails << wrongAnswer;
}

void TestDispatch::modeAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QString, errorText);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_SET_MODE, answer);
    if (outcome == Fails)
        prompt->answer(QMessageBox::No);
    // The mode command travels as a short frame, so this test repeats the steps of
    // exchangeAndCheck() with exchangeShort() in the middle.
    QVERIFY(rig->exchangeShort(QModem::MODEM_TRANSACTION_SET_MODE, 0x19, 0x01, 0x02));
    checkOutcome(outcome, errorText, sw::MODEM_COMMAND_SET_MODE);
}

void TestDispatch::busyStickIsPolled_data()
{
    QTest::addColumn<quint16>("busy");
    QTest::addColumn<QList<int>>("progress");

    // 0x2008 arrives as 08 20: class 8 says busy and the detail byte is the progress figure, here
    // 32.
    QTest::newRow("busy 08 20 shows progress 0x20") << quint16(0x2008) << QList<int>{0x20};
    QTest::newRow("busy 08 FF shows progress 0xFF") << quint16(0xFF08) << QList<int>{0xFF};
    // A detail of zero carries no figure, so no progress signal is expected, though the stick is
    // polled all the same.
    QTest::newRow("busy 08 00 shows nothing") << quint16(0x0008) << QList<int>{};
}

// Follows one memory page through a busy answer, the pause and the progress poll, whose success
// has to count for the original request.
void TestDispatch::busyStickIsPolled()
{
    QFETCH(quint16, busy);
    QFETCH(QList<int>, progress);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_FORMAT_MEMORY, status(busy));
    rig->answer(sw::MODEM_COMMAND_GET_PROGRESS, status(1));
    MainWindow &w = *rig->window;
    w.stick().set_current_step(6); // the last page but one of a stick without unit hashes
    QVERIFY(rig->exchange(QModem::MODEM_TRANSACTION_FORMAT_MODEM, sw::MODEM_COMMAND_FORMAT_MEMORY, 0, hex("06")));
    // The figure is the request's own: no step count is set from it.
    QCOMPARE(rig->signals_->requestProgress, progress);
    QVERIFY(rig->signals_->progress.isEmpty());
    // Busy is neither success nor failure: the step stays open until the poll is answered.
    QCOMPARE(rig->signals_->single, 0);
    QCOMPARE(rig->signals_->complete, 0);

    // The stick is asked for its progress about a second later, and that
    // answer ends the page.
    QTRY_COMPARE_WITH_TIMEOUT(rig->requestsOf(sw::MODEM_COMMAND_GET_PROGRESS), 1, 3000);
    const QList<SimRequest> seen = rig->stick.requests();
    // Measured with the stick's own receive times, from the page request to the poll. The limit of
    // 900 ms leaves some room below the nominal second for timer jitter.
    const qint64 pause = seen.last().receivedMs - seen.first().receivedMs;
    QVERIFY2(pause >= 900, qPrintable(QString::number(pause)));
    QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 3000);
    QVERIFY(prompt->asked().isEmpty());
}

void TestDispatch::memoryAnswers_data()
{
    QTest::addColumn<int>("transaction");
    QTest::addColumn<quint16>("argument");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<int>("free");
    QTest::addColumn<int>("total");

    const int stick = QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY;
    const int unit = QModem::MODEM_TRANSACTION_GET_DEVICE_MEMORY;
    // The figures come free first, then total, each with its low byte first: 66 03 is 0x0366 or
    // 870, and E8 03 is 0x03E8 or 1000.
    QTest::newRow("short memory answer") << stick << quint16(0) << hex("8200")
                                         << SimCodec::shortFrame(0, 0x21, 0x11, 0x66, 0x03, 0xE8, 0x03) << Done
                                         << QString() << 870 << 1000;
    // The same figures as a value answer, where they follow the two id bytes 82 00.
    QTest::newRow("stick memory value") << stick << quint16(0) << hex("8200") << data(0x4109, 0, hex("82006603E803"))
                                        << Done << QString() << 870 << 1000;
    // The id 83 00 is accepted under the same transaction and fills the same two fields: 78 00 is
    // 120 and C8 00 is 200.
    QTest::newRow("RC set memory value") << stick << quint16(0) << hex("8300")
                                         << data(0x4109, 0, hex("83007800C800")) << Done << QString() << 120 << 200;
    // The payload is right, but the frame's argument 1 names a unit as the sender. The refused
    // rows expect 7 and 9, the values set before the exchange.
    QTest::newRow("stick memory from the unit is wrong") << stick << quint16(0) << hex("8200")
                                                         << data(0x4109, 1, hex("82006603E803")) << Fails
                                                         << wrongAnswer << 7 << 9;
    // One byte short: the total lacks its high byte, and the free figure must not be taken over on
    // its own.
    QTest::newRow("stick memory of five bytes") << stick << quint16(0) << hex("8200")
                                                << data(0x4109, 0, hex("82006603E8")) << Fails << wrongAnswer << 7 << 9;
    QTest::newRow("stick memory of another id") << stick << quint16(0) << hex("8200")
                                                << data(0x4109, 0, hex("81006603E803")) << Fails << wrongAnswer
                                                << 7 << 9;
    QTest::newRow("status instead of memory") << stick << quint16(0) << hex("8200") << status(0x0004) << Fails
                                              << QStringLiteral("USB-stick сообщил о некорректных данных в команде/запросе.")
                                              << 7 << 9;
    // After the id come 05 00 for 5 free and 64 00 for a capacity of 100. The eleven bytes here
    // are longer than the least that is needed, and that is allowed.
    QTest::newRow("unit memory") << unit << quint16(1) << hex("8200") << data(0x4109, 1, hex("8200050064000100020003"))
                                 << Done << QString() << 5 << 100;
    // Long enough, but the argument 0 says that the stick itself answered, not the unit.
    QTest::newRow("unit memory from the stick is wrong") << unit << quint16(1) << hex("8200")
                                                         << data(0x4109, 0, hex("82000500640001000200")) << Fails
                                                         << wrongAnswer << 7 << 9;
    QTest::newRow("unit memory of nine bytes") << unit << quint16(1) << hex("8200")
                                               << data(0x4109, 1, hex("820005006400010002")) << Fails << wrongAnswer
                                               << 7 << 9;
}

void TestDispatch::memoryAnswers()
{
    QFETCH(int, transaction);
    QFETCH(quint16, argument);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QString, errorText);
    QFETCH(int, free);
    QFETCH(int, total);

    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    // 7 and 9 occur in none of the accepted answers, so a field that was left alone can be told
    // from one that was written.
    w.stick().modem().setMemFree(7);
    w.stick().modem().setMemTotal(9);
    QExeDeviceConfiguration *unit = rig->addUnit(2, true);
    unit->rcFree = 7;
    unit->rcCapacity = 9;

    exchangeAndCheck(T(transaction), sw::MODEM_COMMAND_READ_PARAM, argument, payload, {answer}, outcome,
                     errorText);
    // Each transaction has its own place for the figures: the modem object for the stick, the
    // unit's configuration for a unit.
    if (transaction == QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY) {
        QCOMPARE(int(w.stick().modem().memFree()), free);
        QCOMPARE(int(w.stick().modem().memTotal()), total);
    } else {
        QCOMPARE(int(unit->rcFree), free);
        QCOMPARE(int(unit->rcCapacity), total);
    }
}

void TestDispatch::parameterAnswers_data()
{
    QTest::addColumn<quint16>("argument");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("stickVersion");
    QTest::addColumn<QByteArray>("unitVersion");
    QTest::addColumn<bool>("remoteConnect");

    const QByteArray none = hex("00000000");
    // After the id 80 00 the stick's bytes 05 58 01 60 are stored as 58 01 05 60, in the same
    // order as after an identify answer.
    QTest::newRow("stick version") << quint16(0) << hex("8000") << data(0x4109, 0, hex("800005580160")) << Done
                                   << hex("58010560") << none << true;
    // A unit's version is not reordered: 07 01 02 65 is stored exactly as it came.
    QTest::newRow("unit version, kept as received")
        << quint16(1) << hex("8000") << data(0x4109, 1, hex("800007010265")) << Done << none << hex("07010265")
        << true;
    // The id and three version bytes: one too few, so both versions keep their zeros.
    QTest::newRow("version of five bytes") << quint16(0) << hex("8000") << data(0x4109, 0, hex("8000055801"))
                                           << Fails << none << none << true;
    // The answer would be valid for 81 00, but 80 00 was asked for. It must be refused and not
    // applied to the other setting.
    QTest::newRow("id differs from the request") << quint16(0) << hex("8000") << data(0x4109, 0, hex("810001"))
                                                 << Fails << none << none << true;
    QTest::newRow("remote connect on") << quint16(0) << hex("8100") << data(0x4109, 0, hex("810001")) << Done
                                       << none << none << true;
    QTest::newRow("remote connect off") << quint16(0) << hex("8100") << data(0x4109, 0, hex("810000")) << Done
                                        << none << none << false;
    // This setting takes exactly one value byte, so a second one makes the answer wrong.
    QTest::newRow("remote connect of four bytes") << quint16(0) << hex("8100") << data(0x4109, 0, hex("81000100"))
                                                  << Fails << none << none << true;
    // For an id without special handling the step completes, and neither a version nor the
    // remote-connect setting changes.
    QTest::newRow("another id is taken as it is") << quint16(0) << hex("9000") << data(0x4109, 0, hex("900005"))
                                                  << Done << none << none << true;
}

void TestDispatch::parameterAnswers()
{
    QFETCH(quint16, argument);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, stickVersion);
    QFETCH(QByteArray, unitVersion);
    QFETCH(bool, remoteConnect);

    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    w.stick().modem().setVersion(hex("00000000"));
    QExeDeviceConfiguration *unit = rig->addUnit(3);
    // An answer from a unit is stored in the unit whose number is the session's current step, so
    // the step has to match the unit added above.
    w.stick().set_current_step(3);
    // Checked beforehand, so that "off" shows as a change.
    form(w)->actionRemoteConnect->setChecked(true);
    int slotRuns = 0;
    // QAction emits triggered() when the user activates it but not for setChecked(). A count above
    // zero would mean that showing the value was treated as a click.
    connect(form(w)->actionRemoteConnect, &QAction::triggered, &w, [&slotRuns] { ++slotRuns; });

    exchangeAndCheck(QModem::MODEM_TRANSACTION_GET_PARAM, sw::MODEM_COMMAND_READ_PARAM, argument, payload,
                     {answer}, outcome, wrongAnswer);
    QCOMPARE(w.stick().modem().version(), stickVersion);
    QCOMPARE(unit->version(), unitVersion);
    QCOMPARE(form(w)->actionRemoteConnect->isChecked(), remoteConnect);
    // Showing the setting sends nothing back.
    QCOMPARE(slotRuns, 0);
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_WRITE_PARAM), 0);
}

void TestDispatch::parameterValues_data()
{
    // A queue entry is a parameter's two id bytes, followed by its value once it is known: 10 00
    // is still awaited, 10 00 09 is answered.
    QTest::addColumn<QList<QByteArray>>("blocks");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QList<QByteArray>>("after");

    // The answer carries the value bytes 09 07, and only 09 is kept. No awaited entry is left
    // after that, so the step completes.
    QTest::newRow("last value completes the set, one byte kept")
        << QList<QByteArray>{hex("0F0005"), hex("1000")} << hex("1000") << data(0x4109, 2, hex("10000907")) << Done
        << QList<QByteArray>{hex("0F0005"), hex("100009")};
    // 10 00 is awaited as well, but this request asked for 0F 00. An answer must match the
    // request, not just some entry of the queue.
    QTest::newRow("answer for a parameter not asked")
        << QList<QByteArray>{hex("0F00"), hex("1000")} << hex("0F00") << data(0x4109, 2, hex("100005")) << Fails
        << QList<QByteArray>{hex("0F00"), hex("1000")};
    // The entry already has the value 05, which a second answer with 06 must not overwrite.
    QTest::newRow("parameter already answered")
        << QList<QByteArray>{hex("0F0005"), hex("1000")} << hex("0F00") << data(0x4109, 2, hex("0F0006")) << Fails
        << QList<QByteArray>{hex("0F0005"), hex("1000")};
    QTest::newRow("parameter not in the queue") << QList<QByteArray>{hex("0F00")} << hex("1100")
                                                << data(0x4109, 2, hex("110006")) << Fails
                                                << QList<QByteArray>{hex("0F00")};
    // Two bytes are only the id. Taking them as an answer would leave the entry looking
    // unanswered.
    QTest::newRow("answer without a value") << QList<QByteArray>{hex("0F00")} << hex("0F00")
                                            << data(0x4109, 2, hex("0F00")) << Fails << QList<QByteArray>{hex("0F00")};
}

void TestDispatch::parameterValues()
{
    QFETCH(QList<QByteArray>, blocks);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, answer);
    QFETCH(Outcome, outcome);
    QFETCH(QList<QByteArray>, after);

    QVERIFY(rig->start());
    // Fills the queue directly, in place of the view that would build it from a parameter set.
    ParameterViewTestHooks::pendingBlocks(rig->window->configs().parameter_view()) = blocks;
    exchangeAndCheck(QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS, sw::MODEM_COMMAND_READ_PARAM, 2, payload,
                     {answer}, outcome, wrongAnswer);
    QCOMPARE(ParameterViewTestHooks::pendingBlocks(rig->window->configs().parameter_view()), after);
}

void TestDispatch::configurationNumbers_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("44 bytes fill the registry anew") << 44 << Done;
    QTest::newRow("43 bytes leave it alone") << 43 << Fails;
}

void TestDispatch::configurationNumbers()
{
    QFETCH(int, size);
    QFETCH(Outcome, outcome);

    QVERIFY(rig->start());
    // An RC set whose number is not in the answer. It must vanish when the answer is accepted and
    // stay when it is refused.
    rig->addRcSet(9);
    // One bit per configuration, lowest bit first: bytes 0 to 31 for RC sets, 32 and 33 for
    // parameter sets, 34 to 41 for stand-alone sets, 42 and 43 for control units. Bit 7 of byte 33
    // is thus set 15, from 1 * 8 + 7.
    QByteArray bits(size, '\0');
    bits[0] = char(0x05);  // RC sets 0 and 2
    bits[31] = char(0x80); // the bit of RC set 255, which does not exist
    bits[33] = char(0x80); // parameter set 15
    bits[41] = char(0x01); // stand-alone set 56, not kept
    // The array of 43 bytes ends at index 42, so this bit can be set only in the full-size row.
    if (size > 43)
        bits[43] = char(0x02); // control unit 9

    exchangeAndCheck(QModem::MODEM_TRANSACTION_GET_CONFIG_NUMBERS, sw::MODEM_COMMAND_GET_CONFIG_NUMBERS, 0,
                     QByteArray(), {data(0x4A09, 0, bits)}, outcome, wrongAnswer);

    // Lists the numbers of one type and adds -1 after an entry that already has a name or a sync
    // mark. A comparison with plain numbers thereby also checks that the entries are fresh.
    auto numbers = [this](QConfiguration::CONFIG_TYPE_T type) {
        QList<int> out;
        for (const QConfiguration *c : rig->window->configs().registry().configurationsOfType(type)) {
            out.append(c->number);
            if (c->syncState != CONFIG_SYNC_NONE || !c->name.isEmpty())
                out.append(-1);
        }
        return out;
    };
    if (outcome == Done) {
        // RC set 9 is gone, and bit 255 has produced no entry.
        QCOMPARE(numbers(QConfiguration::CONFIG_TYPE_RC), (QList<int>{0, 2}));
        QCOMPARE(numbers(QConfiguration::CONFIG_TYPE_PARAMS), QList<int>{15});
        QCOMPARE(numbers(QConfiguration::CONFIG_TYPE_EXEDEV), QList<int>{9});
        const auto *set = dynamic_cast<const QDeviceParamsConfiguration *>(
            rig->window->configs().registry().configuration(QConfiguration::CONFIG_TYPE_PARAMS, 15));
        QVERIFY(set);
        // The numbers alone say nothing about the device type, so a new set must start without
        // one.
        QCOMPARE(set->deviceType, int(QDeviceParamsConfiguration::NoDeviceType));
    } else {
        // The answer is judged before the registry is touched, so a short one must not leave it
        // empty.
        QCOMPARE(numbers(QConfiguration::CONFIG_TYPE_RC), QList<int>{9});
    }
}

void TestDispatch::itemAnswers_data()
{
    QTest::addColumn<int>("transaction");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rcLink");
    QTest::addColumn<QByteArray>("hash");
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("unitState");

    const int names = QModem::MODEM_TRANSACTION_GET_CONFIG_NAMES;
    const int links = QModem::MODEM_TRANSACTION_GET_DEVICE_LINKS;
    const int hashes = QModem::MODEM_TRANSACTION_GET_DEVICE_HASHES;
    const int ids = QModem::MODEM_TRANSACTION_GET_DEVICE_IDS;
    const int pending = CONFIG_SYNC_PENDING;
    // The hash the unit has before the exchange. Finding it again afterwards shows that the answer
    // left the hash alone.
    const QByteArray noHash = hex("1122");
    // The first three bytes name the item: the configuration's type, its number and the item asked
    // for. 02 03 01 is type 2, number 3, item 01.
    const auto item = [](const char *bytes) { return data(0x4B09, 0, hex(bytes)); };

    const int done = CONFIG_SYNC_DONE;
    const int skipped = CONFIG_SYNC_SKIPPED;
    // 47 61 74 65 spells "Gate". The zero byte ends the name, and the 41 behind it must not be
    // added.
    QTest::newRow("name up to the zero byte") << names << item("020301476174650041") << pending << Done
                                              << QStringLiteral("Gate") << 255 << noHash << 0u << 1 << done;
    // A skipped unit no longer counts towards the progress, but a name that arrives all the same
    // is stored and the unit is marked done.
    QTest::newRow("name for a skipped unit is kept, no progress")
        << names << item("02030147617465") << skipped << Done << QStringLiteral("Gate") << 255 << noHash << 0u << 0
        << done;
    // No configuration has type 5, so there is nothing to store into, and the waiting unit stays
    // pending.
    QTest::newRow("name of an unknown type") << names << item("05030147") << pending << Fails << QString() << 255
                                             << noHash << 0u << 0 << pending;
    // Only the item's address without a value. For a link that is an error, whereas a hash may be
    // missing, as a later row shows.
    QTest::newRow("device link of three bytes") << links << item("020392") << pending << Fails << QString() << 255
                                                << noHash << 0u << 0 << pending;
    QTest::newRow("device link of five bytes, last ignored")
        << links << item("0203920709") << pending << Done << QString() << 7 << noHash << 0u << 1 << done;
    // Three address bytes and eight hash bytes: with a value, the only length accepted here.
    QTest::newRow("hash of eleven bytes") << hashes << item("0203930102030405060708") << pending << Done
                                          << QString() << 255 << hex("0102030405060708") << 0u << 1 << done;
    // An answer without hash bytes is valid and means that there is none. The old hash must be
    // emptied, not kept.
    QTest::newRow("no hash kept by the stick") << hashes << item("020393") << pending << Done << QString() << 255
                                               << QByteArray() << 0u << 1 << done;
    // One hash byte is neither "none" nor a whole hash, so the old value stays.
    QTest::newRow("hash of four bytes") << hashes << item("02039301") << pending << Fails << QString() << 255
                                        << noHash << 0u << 0 << pending;
    // The identifier comes low byte first: 78 56 34 12 is 0x12345678.
    QTest::newRow("identifier") << ids << item("02039078563412") << pending << Done << QString() << 255 << noHash
                                << 0x12345678u << 1 << done;
    // The value is fine, but type 1 is not the unit's type, so the identifier must not reach unit
    // 3.
    QTest::newRow("identifier for another type") << ids << item("01039078563412") << pending << Fails << QString()
                                                 << 255 << noHash << 0u << 0 << pending;
}

void TestDispatch::itemAnswers()
{
    QFETCH(int, transaction);
    QFETCH(QByteArray, answer);
    QFETCH(int, stateBefore);
    QFETCH(Outcome, outcome);
    QFETCH(QString, name);
    QFETCH(int, rcLink);
    QFETCH(QByteArray, hash);
    QFETCH(uint, id);
    QFETCH(int, progress);
    QFETCH(int, unitState);

    QVERIFY(rig->start());
    QExeDeviceConfiguration *unit = rig->addUnit(3);
    unit->syncState = stateBefore;
    // Set before each row so that "unchanged", "replaced" and "emptied" give three different
    // results.
    unit->rcTableHash = hex("1122");
    // Nothing else waits, so the catalogue reader sends no further request
    // and the family ends with this answer (what happens to the other
    // configurations of a family is the reader's, tested with it).
    exchangeAndCheck(T(transaction), sw::MODEM_COMMAND_READ_CONFIG_ITEM, 0, answer.mid(9, 3), {answer}, outcome,
                     wrongAnswer);
    QCOMPARE(unit->name, name);
    QCOMPARE(int(unit->rcLink), rcLink);
    QCOMPARE(unit->rcTableHash, hash);
    QCOMPARE(unit->id, id);
    QCOMPARE(rig->signals_->single, progress);
    QCOMPARE(unit->syncState, unitState);
}

void TestDispatch::parameterSetDeviceType_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<int>>("deviceTypes");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("deviceType");

    // 01 03 91 addresses set 3, and 05 is the type. It occurs exactly once among the types on
    // offer, so it is taken.
    QTest::newRow("a type offered once") << hex("01039105") << QList<int>{4, 5} << Done << 5;
    // The answer is valid but the type 2 cannot be chosen, so the step completes and the set ends
    // up with 255 instead of its old type.
    QTest::newRow("a type not offered") << hex("01039102") << QList<int>{4, 5} << Done << 255;
    // With type 4 on offer twice the choice would be ambiguous, and it is treated like a type not
    // on offer.
    QTest::newRow("a type offered twice") << hex("01039104") << QList<int>{4, 4} << Done << 255;
    // Set 3 was asked for and set 4 answers. The step fails and set 3 keeps its type 1.
    QTest::newRow("another set than asked") << hex("01049104") << QList<int>{4} << Fails << 1;
    // A surplus byte is an error here, unlike the device link above, where it is ignored.
    QTest::newRow("five bytes") << hex("0103910400") << QList<int>{4} << Fails << 1;
}

void TestDispatch::parameterSetDeviceType()
{
    QFETCH(QByteArray, answer);
    QFETCH(QList<int>, deviceTypes);
    QFETCH(Outcome, outcome);
    QFETCH(int, deviceType);

    QVERIFY(rig->start());
    ParameterViewTestHooks::deviceTypes(rig->window->configs().parameter_view()) = deviceTypes;
    QDeviceParamsConfiguration *set = rig->addParamsSet(3);
    set->deviceType = 1;
    // Set 4 really exists, so the row with the other set must fail because of the mismatch and not
    // because the set is unknown.
    rig->addParamsSet(4)->deviceType = 1;
    exchangeAndCheck(QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE, sw::MODEM_COMMAND_READ_CONFIG_ITEM, 0,
                     hex("010391"), {data(0x4B09, 0, answer)}, outcome, wrongAnswer);
    QCOMPARE(set->deviceType, deviceType);
    // Reading the device type must not mark the set as read; its content is still to come.
    QCOMPARE(set->syncState, int(CONFIG_SYNC_NONE));
}

void TestDispatch::rcRecords()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    const QByteArray first = rcRecord(0x1001, 1, 2, QStringLiteral("Ivanov"));
    const QByteArray second = rcRecord(0x1002, 0, 3);
    // The record of an empty slot, which tells the reader that no more entries follow.
    const QByteArray end = hex("000000FFFFFFFF000000000000000000");
    // The first record comes twice (a repeated request); every good record
    // makes the step ask for the next one until the empty slot ends the list.
    rig->answer(sw::MODEM_COMMAND_READ_RC_LIST, data(0x3109, 0, first));
    // Three answers for three follow-up requests: the first record again, the second record and
    // the end mark.
    rig->answer(sw::MODEM_COMMAND_READ_NEXT_RC,
                QList<QByteArray>{data(0x3109, 0, first), data(0x3109, 0, second), data(0x3109, 0, end)});
    QVERIFY(rig->exchange(QModem::MODEM_TRANSACTION_READ_RC_LIST, sw::MODEM_COMMAND_READ_RC_LIST));
    QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 5000);
    // The repeated record has the id 0x1001, which is already in the list, so two entries remain
    // out of three records.
    QCOMPARE(RemoteControlsTestHooks::pendingRcs(w.remotes()).size(), 2);
    QCOMPARE(RemoteControlsTestHooks::pendingRcs(w.remotes()).at(0).id(), 0x1001u);
    QCOMPARE(RemoteControlsTestHooks::pendingRcs(w.remotes()).at(0).ownerName(), QStringLiteral("Ivanov"));
    QCOMPARE(RemoteControlsTestHooks::pendingRcs(w.remotes()).at(1).id(), 0x1002u);
    // Three records counted, the empty slot ended the list without a step
    // result.
    QCOMPARE(rig->signals_->single, 3);
    QCOMPARE(rig->signals_->fail, 0);
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_READ_NEXT_RC), 3);
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(prompt->asked().isEmpty());
}

void TestDispatch::rcFound_data()
{
    QTest::addColumn<int>("transaction");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<uint>("id");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("rcClass");
    QTest::addColumn<QString>("owner");

    const int find = QModem::MODEM_TRANSACTION_FIND_RC;
    // Seven bytes are too few for a find. It is still reported, with the id FFFFFFFF and empty
    // fields, so that the listener learns the poll is over.
    QTest::newRow("nothing heard, short payload") << find << data(0x4209, 1, hex("01020304050602")) << 0xFFFFFFFFu
                                                  << 0 << 0 << 0 << QString();
    // Group 5, system 2 and class 3 are present in the payload but must be reported as zero,
    // because the id says that nothing was heard.
    QTest::newRow("nothing heard, id FF FF FF FF") << find << data(0x4209, 1, hex("FFFFFFFF05000203")) << 0xFFFFFFFFu
                                                   << 0 << 0 << 0 << QString();
    // The id 78 56 34 12 and the group 05 00 have their low byte first; then follow one byte for
    // the system, 3, and one for the class, 7.
    QTest::newRow("heard, no owner") << find << data(0x4209, 1, hex("7856341205000307")) << 0x12345678u << 5 << 3
                                     << 7 << QString();
    // The byte FE is read as a signed number and gives system -2. The length of 10 is passed
    // explicitly because the owner contains a zero byte at which the text would otherwise end.
    QTest::newRow("heard, owner up to the zero byte")
        << find << data(0x4209, 1, hex("785634120500FE07") + QByteArray("Petrov\0xyz", 10)) << 0x12345678u << 5
        << -2 << 7 << QStringLiteral("Petrov");
    QTest::newRow("the add wizard's poll") << int(QModem::MODEM_TRANSACTION_ADD_RC)
                                           << data(0x4209, 1, hex("7856341205000307")) << 0x12345678u << 5 << 3 << 7
                                           << QString();
}

void TestDispatch::rcFound()
{
    QFETCH(int, transaction);
    QFETCH(QByteArray, answer);
    QFETCH(uint, id);
    QFETCH(int, group);
    QFETCH(int, system);
    QFETCH(int, rcClass);
    QFETCH(QString, owner);

    QVERIFY(rig->start());
    QList<QVariantList> heard;
    // Gathers the signal's arguments in one list, so a single comparison covers them all and the
    // size shows that it came once.
    connect(&rig->window->remotes(), &RemoteControls::signal_rc_found, rig->window.get(),
            [&heard](uint i, ushort g, QRemoteControl::RC_SYSTEM_T s, uchar c, const QString &o) {
                heard.append({i, int(g), int(s), int(c), o});
            });
    // A find is passed on by its own signal and gives no step result. The transaction stays open,
    // which the last check confirms, so the search can poll again.
    exchangeAndCheck(T(transaction), sw::MODEM_COMMAND_FIND_RC, 1, QByteArray(), {answer}, NoResult);
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard.at(0), (QVariantList{id, group, system, rcClass, owner}));
    QCOMPARE(int(rig->window->stick().modem().currentTransaction()), transaction);
}

void TestDispatch::privileges_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("mode");

    QTest::newRow("0: no password") << hex("00") << int(QModem::MODEM_PROTECTION_NONE);
    QTest::newRow("1: user mode") << hex("01") << int(QModem::MODEM_PROTECTION_USER);
    QTest::newRow("2: no password") << hex("02") << int(QModem::MODEM_PROTECTION_NONE);
    QTest::newRow("3: administrator") << hex("03") << int(QModem::MODEM_PROTECTION_ADMIN);
    // An unknown level must not change anything, so the user mode set before the exchange remains.
    QTest::newRow("5: level unchanged") << hex("05") << int(QModem::MODEM_PROTECTION_USER);
    QTest::newRow("two bytes: wait for the rest, then give up") << hex("0300") << int(QModem::MODEM_PROTECTION_USER);
}

void TestDispatch::privileges()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, mode);

    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    // User mode is neither of the levels set by 0, 2 and 3, so a change to them is visible and
    // "unchanged" can be recognised.
    w.stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_USER);
    // Must be longer than the 100 ms for which checkOutcome() watches for a result, or the step
    // would end too early, and shorter than the 3 s allowed for the failure below.
    StickSessionTestHooks::setListenTimeout(w.stick(), 400);
    if (payload.size() == 1) {
        exchangeAndCheck(QModem::MODEM_TRANSACTION_GET_PRIVILEGES, sw::MODEM_COMMAND_GET_PRIVILEGES, 0, QByteArray(),
                         {data(0x5109, 0, payload)}, Done);
    } else {
        // The port listens again; when nothing more comes, the step ends as
        // a wrong answer instead of leaving the transaction open for ever.
        exchangeAndCheck(QModem::MODEM_TRANSACTION_GET_PRIVILEGES, sw::MODEM_COMMAND_GET_PRIVILEGES, 0, QByteArray(),
                         {data(0x5109, 0, payload)}, NoResult);
        QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_GET_PRIVILEGES);
        // Scripted while the port is still listening, since the question comes only when that time
        // has run out.
        prompt->answer(QMessageBox::No);
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->fail, 1, 3000);
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked().at(0).question.text, wrongAnswer + QStringLiteral(" Повторить попытку?"));
    }
    QCOMPARE(int(w.stick().modem().protectionMode()), mode);
}

void TestDispatch::functionBits()
{
    SimState state;
    // The two bytes differ so that a mix-up of flags and info would show in the checks.
    state.functionInfo = 0x11;
    state.functionFlags = 0x0C;
    QVERIFY(rig->start(state));
    QVERIFY(rig->exchangeShort(QModem::MODEM_TRANSACTION_GET_FUNCTIONS, 0x20, 0x15));
    checkOutcome(Done, QString(), sw::MODEM_COMMAND_GET_FUNCTIONS);
    QCOMPARE(rig->window->stick().modem().functionFlags(), quint8(0x0C));
    QCOMPARE(rig->window->stick().modem().functionInfo(), quint8(0x11));
}

void TestDispatch::pairing_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("answer");
    // Here 0 means that no box may appear. Any other value is the button with which the box about
    // a known unit is answered.
    QTest::addColumn<int>("question"); // 0 none, else the answer given
    QTest::addColumn<Outcome>("outcome");
    // The number of a unit registered by this answer; 255 means none was.
    QTest::addColumn<int>("paired");

    // The answer's first byte is the state and the second the unit's number. State 0 says that no
    // unit has answered so far.
    QTest::newRow("no unit yet: asked again later") << 255 << hex("0000") << 0 << NoResult << 255;
    QTest::newRow("known unit, search goes on") << 255 << hex("0102") << int(QMessageBox::Yes) << NoResult << 255;
    QTest::newRow("known unit, search ends") << 255 << hex("0102") << int(QMessageBox::No) << NoResult << 255;
    // Step 2 means that unit 2 is to be paired again. Its own answer ends the step without a
    // question, and as it is not new, no number is noted.
    QTest::newRow("the unit paired again answered") << 2 << hex("0102") << 0 << Done << 255;
    // Unit 5 answers while unit 2 is wanted, so the pairing goes on without disturbing the user.
    QTest::newRow("another known unit answered") << 2 << hex("0105") << 0 << NoResult << 255;
    QTest::newRow("new unit paired") << 255 << hex("0207") << 0 << Done << 7;
    // The new unit 7 is noted, but the step stays open because unit 2, which is the one wanted,
    // has not answered.
    QTest::newRow("new unit while pairing another") << 2 << hex("0207") << 0 << NoResult << 7;
    // State 9 is none of those handled, and the user gets the message about a failed registration.
    QTest::newRow("unknown state") << 255 << hex("0900") << 0 << Fails << 255;
}

void TestDispatch::pairing()
{
    QFETCH(int, step);
    QFETCH(QByteArray, answer);
    QFETCH(int, question);
    QFETCH(Outcome, outcome);
    QFETCH(int, paired);

    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    // The name is needed because the question about the known unit quotes it.
    rig->addUnit(2)->name = QStringLiteral("Gate");
    w.stick().set_current_step(step);
    // A step of 255 stands for a search for any unit and goes with the argument 0; pairing a
    // certain unit again uses 1.
    const quint16 argument = step == 255 ? 0 : 1;
    if (!question) {
        exchangeAndCheck(QModem::MODEM_TRANSACTION_INIT_DEVICE, sw::MODEM_COMMAND_INIT_DEVICE, argument,
                         QByteArray(), {data(0x4409, 0, answer)}, outcome,
                         QStringLiteral("USB-stick сообщил о возникшей ошибке при записи блока управления во "
                                        "внутреннюю память. Основные причины: нет свободного места во внутренней "
                                        "памяти либо повреждение структуры внутренней памяти."));
    } else {
        prompt->answer(QMessageBox::StandardButton(question));
        rig->answer(sw::MODEM_COMMAND_INIT_DEVICE, data(0x4409, 0, answer));
        QVERIFY(rig->exchange(QModem::MODEM_TRANSACTION_INIT_DEVICE, sw::MODEM_COMMAND_INIT_DEVICE, argument));
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked().at(0).question.title, QStringLiteral("Внимание"));
        QCOMPARE(prompt->asked().at(0).question.text,
                 QStringLiteral("Получен ответ от уже зарегистрированного блока управления(Имя: Gate). "
                                "Продолжить поиск?"));
        QCOMPARE(prompt->asked().at(0).question.defaultButton, QMessageBox::Yes);
        // No ends the pairing as a failure and Yes leaves it open. In neither case is a unit taken
        // as paired.
        QCOMPARE(rig->signals_->fail, question == QMessageBox::No ? 1 : 0);
        QCOMPARE(rig->signals_->complete, 0);
    }
    // Covers the rows with a question too: their outcome column serves only to select this check.
    if (outcome == NoResult) {
        // A silent unit during pairing is neither a question nor a repeat:
        // the pairing request goes out again later.
        QTest::qWait(300);
        QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_INIT_DEVICE), 1);
    }
    QCOMPARE(int(ConfigurationsTestHooks::pairedUnitNumber(w.configs())), paired);
}

void TestDispatch::storedFirmware_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QList<quint16>>("arguments");
    QTest::addColumn<int>("single");

    // The argument of a slot is four times its number, so slot 3 is asked for and answered as 12.
    // The first payload byte is the slot's state.
    const auto info = [](int slot, const char *bytes) { return data(0x2109, quint16(slot * 4), hex(bytes)); };
    // State 2 does not end the listing by itself; it ends here because 15 is the last slot, and no
    // request with the argument 64 may follow.
    QTest::newRow("slot 15 empty ends the listing") << 15 << QList<QByteArray>{info(15, "020000000000000000")}
                                                   << Done << QList<quint16>{60} << 0;
    // State 1 counts as one image and leads to the request for slot 4, argument 16. That slot's
    // state 0 ends the listing.
    QTest::newRow("an image in slot 3, the next slot asked")
        << 3 << QList<QByteArray>{info(3, "0157010265E8030000"), info(4, "000000000000000000")} << Done
        << QList<quint16>{12, 16} << 1;
    QTest::newRow("state 0 ends the listing") << 5 << QList<QByteArray>{info(5, "000000000000000000")} << Done
                                              << QList<quint16>{20} << 0;
    // Slot 2 was asked for with the argument 8, and the answer's argument 12 belongs to slot 3, so
    // it is refused.
    QTest::newRow("another slot than asked") << 2 << QList<QByteArray>{info(3, "020000000000000000")} << Fails
                                             << QList<quint16>{8} << 0;
    // The row above has nine bytes, this one eight. The state byte is acceptable, so only the
    // length can be the reason for the failure.
    QTest::newRow("eight bytes") << 2 << QList<QByteArray>{info(2, "0200000000000000")} << Fails
                                 << QList<quint16>{8} << 0;
    QTest::newRow("a state the listing does not know") << 2 << QList<QByteArray>{info(2, "050000000000000000")}
                                                       << Fails << QList<quint16>{8} << 0;
}

void TestDispatch::storedFirmware()
{
    QFETCH(int, slot);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(Outcome, outcome);
    QFETCH(QList<quint16>, arguments);
    QFETCH(int, single);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_GET_FLASH_INFO, answers);
    if (outcome == Fails)
        prompt->answer(QMessageBox::No);
    const quint32 before = rig->judged();
    rig->window->stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_GET_FLASH_INFO);
    QVERIFY(rig->window->stick().request_modem_device_flash_info(uchar(slot)));
    // Each request brings one judged answer, so the number of expected arguments is also the
    // number of answers to wait for.
    QVERIFY(rig->waitJudged(before, quint32(arguments.size())));

    QList<quint16> seen;
    for (const SimRequest &r : rig->stick.requestsFor(sw::MODEM_COMMAND_GET_FLASH_INFO))
        seen.append(r.argument);
    QCOMPARE(seen, arguments);
    QCOMPARE(rig->signals_->single, single);
    if (outcome == Done) {
        QCOMPARE(rig->signals_->complete, 1);
        QVERIFY(prompt->asked().isEmpty());
    } else {
        QCOMPARE(rig->signals_->complete, 0);
        QCOMPARE(rig->signals_->fail, 1);
        QCOMPARE(prompt->asked().at(0).question.text, wrongAnswer + QStringLiteral(" Повторить попытку?"));
    }
}

void TestDispatch::journal()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    QExeDeviceConfiguration *unit = rig->addUnit(1, true);

    // Four numbers of four bytes, low byte first: the counter E8 03 00 00, which is 1000, then the
    // sizes 5, 2 and 0 of the three journals.
    exchangeAndCheck(QModem::MODEM_TRANSACTION_GET_JOURNAL_SIZES, sw::MODEM_COMMAND_GET_JOURNAL_SIZES, 1,
                     QByteArray(), {data(0x7109, 1, hex("E8030000" "05000000" "02000000" "00000000"))}, Done);
    QCOMPARE(unit->journalSize(0), 5);
    QCOMPARE(unit->journalSize(1), 2);
    QCOMPARE(unit->journalSize(2), 0);
    // The counter at the time of reading is kept together with the moment it was read.
    QCOMPARE(unit->journal(1)->counterAtRead(), 1000);
    QVERIFY(unit->journal(1)->readTime().isValid());

    // Two entries of journal 1, then an empty block: the journal is complete
    // with what it holds.
    w.stick().set_current_step(1);
    // Journal 0 wants nothing more, so these blocks end the read.
    unit->setJournalSize(0, 0);
    // Each entry has twelve bytes: a counter of four, the event type in one and seven more. These
    // two have the counters 10 and 11 and the types 8 and 12.
    const QByteArray entries = hex("0A000000" "08" "01020304050607" "0B000000" "0C" "00000000000000");
    // The signals add up over the exchanges of this test, while checkOutcome() expects exactly one
    // completed step.
    rig->signals_->clear();
    exchangeAndCheck(QModem::MODEM_TRANSACTION_READ_JOURNAL, sw::MODEM_COMMAND_READ_JOURNAL, 1, hex("000000000A01"),
                     {data(0x7209, 1, entries)}, Done);
    QCOMPARE(unit->journal(1)->count(), 2);
    QCOMPARE(unit->journal(1)->entries().at(0).counter(), 10u);
    QCOMPARE(int(unit->journal(1)->entries().at(1).eventType()), 12);
    QCOMPARE(unit->journalSize(1), 2);

    // The journal now claims nine entries but holds two. The empty block says that there are no
    // more, so the size has to drop back to 2 instead of more being requested.
    unit->setJournalSize(1, 9);
    w.stick().set_current_step(1); // as the block request sets it
    rig->signals_->clear();
    // The read request was already sent once, and checkOutcome() compares the number of requests
    // in the whole log with 1.
    rig->stick.clearLog();
    exchangeAndCheck(QModem::MODEM_TRANSACTION_READ_JOURNAL, sw::MODEM_COMMAND_READ_JOURNAL, 1, hex("020000000A01"),
                     {data(0x7209, 1, QByteArray())}, Done);
    QCOMPARE(unit->journalSize(1), 2);

    w.stick().set_current_step(1);
    rig->signals_->clear();
    rig->stick.clearLog();
    // Thirteen bytes are one whole entry and a single byte of the next. The block is refused as a
    // whole, so not even its complete first entry is added.
    exchangeAndCheck(QModem::MODEM_TRANSACTION_READ_JOURNAL, sw::MODEM_COMMAND_READ_JOURNAL, 1, hex("020000000A01"),
                     {data(0x7209, 1, entries.left(13))}, Fails, wrongAnswer);
    QCOMPARE(unit->journal(1)->count(), 2);
}

void TestDispatch::additionalDataWrittenInChunks_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QList<int>>("chunks"); // sizes of the writes the stick saw
    QTest::addColumn<int>("written");       // the session's step counter at the end
    QTest::addColumn<QList<quint16>>("order"); // command words the stick saw

    const QByteArray ok = status(1);
    const quint16 write = sw::MODEM_COMMAND_WRITE_RC_SECRETS;
    const quint16 poll = sw::MODEM_COMMAND_GET_PROGRESS;
    // The single success status answers all three writes, and the step completes only after the
    // last one, at 300 bytes.
    QTest::newRow("300 bytes: 128, 128 and 44") << QList<QByteArray>{ok} << Done << QList<int>{128, 128, 44} << 300
                                                << QList<quint16>{write, write, write};
    // Nothing more is written while the stick is still busy with a chunk.
    QTest::newRow("a busy stick's chunk counts once confirmed")
        << QList<QByteArray>{status(0x4008), ok} << Done << QList<int>{128, 128, 44} << 300
        << QList<quint16>{write, poll, write, write};
    // The counter stays at 128, the value set by the test for the first chunk, and the only
    // request to follow is the reading of the access level.
    QTest::newRow("a refused chunk is not written") << QList<QByteArray>{status(0x0009)} << Denied
                                                    << QList<int>{128} << 128
                                                    << QList<quint16>{write, sw::MODEM_COMMAND_GET_PRIVILEGES};
}

void TestDispatch::additionalDataWrittenInChunks()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(Outcome, outcome);
    QFETCH(QList<int>, chunks);
    QFETCH(int, written);
    QFETCH(QList<quint16>, order);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_WRITE_RC_SECRETS, answers);
    rig->answer(sw::MODEM_COMMAND_GET_PROGRESS, status(1));
    MainWindow &w = *rig->window;
    QByteArray secrets;
    // The bytes count up and start again after 255, so a lost, doubled or shifted piece changes
    // the joined payload that is compared below.
    for (int i = 0; i < 300; ++i)
        secrets.append(char(i));
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = secrets;
    if (outcome == Denied)
        prompt->answer(QMessageBox::Ok);

    // The first chunk is sent by the writer that starts the transaction.
    w.stick().set_current_step(128);
    w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_WRITE_RC_SECRETS);
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_WRITE_RC_SECRETS, 2, secrets.left(128)));
    if (outcome == Done)
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 6000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->fail, 1, 3000);

    QList<int> sizes;
    QByteArray sent;
    for (const SimRequest &r : rig->stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC_SECRETS)) {
        sizes.append(r.payload.size());
        sent.append(r.payload);
    }
    QCOMPARE(sizes, chunks);
    // Compares only as much as was sent, so the same check serves the refused row with its 128
    // bytes.
    QCOMPARE(sent, secrets.left(sent.size()));
    // The progress poll comes about a second after a busy answer, so 1200 ms is enough for one
    // that should not be sent any more.
    QTest::qWait(outcome == Done ? 1200 : 200); // a late poll would show here
    QList<quint16> commands;
    for (const SimRequest &r : rig->stick.requests())
        commands.append(r.command);
    QCOMPARE(commands, order);
    // A refusal has the access level read again, which completes on its own.
    QCOMPARE(rig->signals_->complete, outcome == Done || outcome == Denied ? 1 : 0);
    QCOMPARE(w.stick().current_step(), written);
    const QList<SimRequest> writes = rig->stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC_SECRETS);
    // Only the first write names its target; the following ones carry 0 and simply continue.
    QCOMPARE(writes.first().argument, quint16(2));
    for (int i = 1; i < writes.size(); ++i)
        QCOMPARE(writes.at(i).argument, quint16(0));
}

void TestDispatch::additionalDataRead()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    // Two blocks with data, then an empty one that ends the read. The five bytes and the one byte
    // must be joined in the order in which they arrive.
    rig->answer(sw::MODEM_COMMAND_READ_RC_SECRETS,
                QList<QByteArray>{data(0x3809, 2, hex("0102030405")), data(0x3809, 0, hex("06")),
                                  data(0x3809, 0, QByteArray())});
    w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_RC_SECRETS);
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_READ_RC_SECRETS, 2));
    QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 4000);
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), hex("010203040506"));
    // Only blocks with data count as progress; the empty one completes the step instead.
    QCOMPARE(rig->signals_->single, 2);
    const QList<SimRequest> reads = rig->stick.requestsFor(sw::MODEM_COMMAND_READ_RC_SECRETS);
    QCOMPARE(reads.size(), 3);
    // Follow-up requests carry neither argument nor payload, so the stick itself must keep track
    // of the place.
    QCOMPARE(reads.at(1).argument, quint16(0));
    QVERIFY(reads.at(1).payload.isEmpty());
}

void TestDispatch::radioEvents_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QString>("line"); // empty: no line
    QTest::addColumn<QString>("colour");

    // The payload has nine bytes: four for the id and two for the button, low byte first, then the
    // system, a byte that is 00 in these rows and the event byte.
    const auto sniff = [](const char *bytes) { return data(0x1509, 0, hex(bytes)); };
    const QString grey = QColor(Qt::gray).name();
    // 01 01 00 00 is 0x101 or 257. For this system the event byte counts half seconds, so 08 gives
    // 4 seconds.
    QTest::newRow("Tessel held 4 s, owner in the current set, active")
        << sniff("01010000" "0100" "02" "00" "08")
        << QStringLiteral(" Пульт №257(Tessel, владелец 'Ivanov'), кнопка 1 была нажата в течение 4 секунд")
        << QStringLiteral("#a7e8c1");
    // For system 3 the event byte also tells pressed from released: 0B is a release after 1
    // second.
    QTest::newRow("Lumen 2 released after 1 s, blocked")
        << sniff("02010000" "0200" "03" "00" "0B")
        << QStringLiteral(" Пульт №258(Lumen 2, владелец 'Petrov'), кнопка 2 была отжата после 1 секунд")
        << QStringLiteral("#f5b7b7");
    // The id 0x0909, or 2313, is in none of the sets, so there is no owner to name and the colour
    // stays grey.
    QTest::newRow("undecodable command, unknown owner")
        << sniff("09090000" "0100" "03" "00" "FF")
        << QStringLiteral(" Пульт №2313(Lumen 2, неизвестный владелец) отправил команду, которую не удалось "
                          "раскодировать")
        << grey;
    // The owner is found in set 2, which is not the current one. The name is shown, but the colour
    // is kept for entries of the current set.
    QTest::newRow("owner from another set, grey")
        << sniff("03010000" "0500" "02" "00" "01")
        << QStringLiteral(" Пульт №259(Tessel, владелец 'Sidorov'), кнопка 5 была нажата в течение 0.5 секунд")
        << grey;
    // The remote control is registered for 1 but 7 was pressed, so the owner is named while the
    // line does not get the colour of the active entry.
    QTest::newRow("another button of a known RC keeps grey")
        << sniff("01010000" "0700" "02" "00" "02")
        << QStringLiteral(" Пульт №257(Tessel, владелец 'Ivanov'), кнопка 7 была нажата в течение 1 секунд") << grey;
    QTest::newRow("id 0 is no event") << sniff("00000000" "0100" "02" "00" "08") << QString() << QString();
    QTest::newRow("another system is not shown") << sniff("01010000" "0100" "04" "00" "08") << QString() << QString();
    // The event byte is missing. Together with the next row this fixes the length at exactly nine.
    QTest::newRow("eight bytes are not shown") << sniff("01010000" "0100" "02" "00") << QString() << QString();
    QTest::newRow("ten bytes are not shown") << sniff("01010000" "0100" "02" "00" "0800") << QString() << QString();
    QTest::newRow("id FFFFFFFF is no event") << sniff("FFFFFFFF" "0100" "02" "00" "08") << QString() << QString();
    // Three half seconds are 1.5 s, and the line shows them as 2, whereas the single half second
    // further up is shown as 0.5.
    QTest::newRow("Tessel event byte 3 is 1.5 s")
        << sniff("01010000" "0100" "02" "00" "03")
        << QStringLiteral(" Пульт №257(Tessel, владелец 'Ivanov'), кнопка 1 была нажата в течение 2 секунд")
        << QStringLiteral("#a7e8c1");
    // A byte outside the known events still gives a line, with the default of pressed for 0
    // seconds.
    QTest::newRow("Lumen 2 unknown event byte 12 is pressed 0 s")
        << sniff("02010000" "0200" "03" "00" "0C")
        << QStringLiteral(" Пульт №258(Lumen 2, владелец 'Petrov'), кнопка 2 была нажата в течение 0 секунд")
        << QStringLiteral("#f5b7b7");
    // the current set holds the RC twice: the later entry names the owner
    QTest::newRow("last match in the current set wins")
        << sniff("04010000" "0300" "02" "00" "02")
        << QStringLiteral(" Пульт №260(Tessel, владелец 'Second'), кнопка 3 была нажата в течение 1 секунд")
        << QStringLiteral("#f5b7b7");
}

void TestDispatch::radioEvents()
{
    QFETCH(QByteArray, event);
    QFETCH(QString, line);
    QFETCH(QString, colour);

    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    QRemoteControlsConfiguration *current = rig->addRcSet(1, true);
    current->addRemoteControl(QRemoteControl(0x101, 1, QStringLiteral("Ivanov"), true, 0, 2));
    current->addRemoteControl(QRemoteControl(0x102, 2, QStringLiteral("Petrov"), false, 0, 3));
    // Kept in a set that is not current, for the row that expects an owner without a colour.
    rig->addRcSet(2)->addRemoteControl(QRemoteControl(0x103, 5, QStringLiteral("Sidorov"), true, 0, 2));
    current->addRemoteControl(QRemoteControl(0x104, 3, QStringLiteral("First"), true, 0, 2));
    current->addRemoteControl(QRemoteControl(0x104, 3, QStringLiteral("Second"), false, 0, 2));

    // Every answer is a step done; the next poll is the radio view's.
    exchangeAndCheck(QModem::MODEM_TRANSACTION_SNIFFER, sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE, 0, QByteArray(),
                     {event}, NoResult);
    QRCLogWidget *list = ShellTestHooks::rcLog(w);
    // The end of these rows: the frame was accepted without a question or a failure, and the list
    // must have stayed empty.
    if (line.isEmpty()) {
        QCOMPARE(list->count(), 0);
        return;
    }
    QCOMPARE(list->count(), 1);
    // The first eight characters are the time, which differs from run to run. It is checked on its
    // own below, and the fixed rest is compared exactly.
    QCOMPARE(list->item(0)->text().mid(8), line);
    QVERIFY(QTime::fromString(list->item(0)->text().left(8), QStringLiteral("hh:mm:ss")).isValid());
    QCOMPARE(list->item(0)->background().color().name(), colour);
    // The new line has to be the current one, so the list follows the events.
    QCOMPARE(list->currentRow(), 0);
}

void TestDispatch::radioEventRepeatShownOnce()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    const QByteArray event = data(0x1509, 0, hex("01010000" "0100" "02" "00" "08"));
    rig->answer(sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE, event);
    QRCLogWidget *list = ShellTestHooks::rcLog(w);

    // The stick gives the same event to both polls within a moment of each other, and the second
    // must not add a line.
    QVERIFY(rig->exchange(QModem::MODEM_TRANSACTION_SNIFFER, sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE));
    QVERIFY(rig->exchange(QModem::MODEM_TRANSACTION_SNIFFER, sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE));
    QCOMPARE(list->count(), 1);

    // The same event three seconds after the last line is a new line.
    const QString text = list->item(0)->text();
    // The time is moved back in the text of the line itself, which makes the line count as old
    // without the test having to wait three seconds.
    list->item(0)->setText(QTime::currentTime().addSecs(-3).toString(QStringLiteral("hh:mm:ss")) + text.mid(8));
    QVERIFY(rig->exchange(QModem::MODEM_TRANSACTION_SNIFFER, sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE));
    QCOMPARE(list->count(), 2);
    // Apart from the time the new line is identical, so it was the age of the last line and not a
    // different event that let it through.
    QCOMPARE(list->item(1)->text().mid(8), text.mid(8));
}

PORTIVO_TEST(TestDispatch)
#include "tst_dispatch.moc"
