// Step results: repeats when a control unit is silent, error questions,
// refused access, a lost stick, and the steps that send the next request of
// a multi-step transaction. Against the simulated stick on a real port.

#include "common/configurationstesthooks.h"
#include "widgets/qwaitdialog.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qremotecontrolsconfiguration.h"
#include "roadrig.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"
#include "common/remotecontrolstesthooks.h"
#include "common/sticksessiontesthooks.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace sw = SimWords;
using RoadFrames::hex;
using RoadFrames::status;

namespace {

// Upper limit for the blocking call in requestInsideQuestionKeepsOuterWait. A wait that never ends
// then shows up as a fired watchdog instead of hanging the run.
constexpr int dialogLimitMs = 10000;

// Compared whole against the question that status 0x0007 leads to, so any change of wording in the
// program must be repeated here.
const QString unitSilentQuestion =
    QStringLiteral("Блок управления не ответил на запрос/команду USB-stick. Повторить попытку отправить команду?");
// Shown as it stands when the user is only told of the error. Where a repeat is offered,
// errorAsksToRepeat_data appends the question to it.
const QString badData = QStringLiteral("USB-stick сообщил о некорректных данных в команде/запросе.");

// Reduces logged requests to their raw frames in the order they arrived, so that a repeat can be
// compared with the first sending byte by byte.
QList<QByteArray> framesOf(const QList<SimRequest> &requests)
{
    QList<QByteArray> out;
    for (const SimRequest &r : requests)
        out.append(r.frame);
    return out;
}

} // namespace

// Each test runs one transaction against a fresh rig. The usual order is: start the rig, plan the
// simulated stick's answers or faults, queue the replies to the expected questions, set the
// current transaction, send the first request, then wait for a completion or failure count. The
// transaction has to be set before sending because the reaction to a status depends on it: the
// same error may offer a repeat, or only tell the user.
class TestSteps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unitSilentRepeatsFiveTimesThenAsks_data();
    void unitSilentRepeatsFiveTimesThenAsks();
    void unitSilentDuringCopy_data();
    void unitSilentDuringCopy();
    void errorAsksToRepeat_data();
    void errorAsksToRepeat();
    void repeatWithNothingToRepeatFails();
    void accessDenied_data();
    void accessDenied();
    void lostStick_data();
    void lostStick();
    void probeSilenceIsNoFailure();
    void formatPages_data();
    void formatPages();
    void flashing_data();
    void flashing();
    void rcListThroughUnit_data();
    void rcListThroughUnit();
    void rcListToStick();
    void requestInsideQuestionKeepsOuterWait();

private:
    // Made anew by init for each data row, so request counts, signal counts and queued replies
    // start from nothing.
    std::unique_ptr<RoadRig> rig;
    std::unique_ptr<ScriptedPrompt> prompt;
};

// Qt Test calls this before each test function and again before each data row. The port is not
// opened here, since the tests start the rig with different settings.
void TestSteps::init()
{
    rig = std::make_unique<RoadRig>();
    prompt = std::make_unique<ScriptedPrompt>();
}

void TestSteps::cleanup()
{
    // A wait dialog still under the window means that some wait of the test never closed. The
    // window is looked at before the rig is released, and the test for null covers a row that
    // ended before there was a window.
    if (rig && rig->window)
        QVERIFY(rig->window->findChildren<QWaitDialog *>().isEmpty());
    // Released in the reverse of the order in which init made them.
    prompt.reset();
    rig.reset();
}

// Both rows expect the same counts, which is the point: a time-out and a unit-silent answer use up
// the same allowance of five repeats.
void TestSteps::unitSilentRepeatsFiveTimesThenAsks_data()
{
    QTest::addColumn<int>("timeouts"); // silences before the unit-silent answers
    QTest::newRow("unit silent from the start") << 0;
    QTest::newRow("time-out repeats count towards the five") << 2;
}

// With no time-outs, frames 1 to 6 are all answered 0x0007 and the question opens at 6. With two,
// frames 1 and 2 get silence and frames 3 to 6 get 0x0007, and it still opens at 6. "Yes" sends
// frame 7, which already counts as one of the next five, so the second question opens at 11; "No"
// then ends in a failure.
void TestSteps::unitSilentRepeatsFiveTimesThenAsks()
{
    QFETCH(int, timeouts);

    // The last argument is the number of repeats the link makes on silence. Three leaves room for
    // the two planned silences, so the link does not give the stick up as lost.
    QVERIFY(rig->start(SimState(), 300, 3));
    rig->answer(sw::MODEM_COMMAND_WRITE_PARAM, status(0x0007));
    if (timeouts)
        rig->stick.planFault(SimFault::silence(), timeouts);
    // Holds how many requests the stick had received at the moment a question opened. The final
    // total alone would not show where the first question came.
    QList<int> seenAtQuestion;
    prompt->answer([this, &seenAtQuestion](const QUserPrompt::Question &) {
        seenAtQuestion.append(rig->stick.requestCount());
        return QMessageBox::Yes;
    });
    prompt->answer([this, &seenAtQuestion](const QUserPrompt::Question &) {
        seenAtQuestion.append(rig->stick.requestCount());
        return QMessageBox::No;
    });

    MainWindow &w = *rig->window;
    // Sending through send_modem_request directly skips whatever would normally name the
    // transaction, so the test names it first.
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_SET_PARAM);
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_WRITE_PARAM, 0, hex("810001")));
    // Waits with events running, so the link's answers, the repeats and both questions are handled
    // inside this line.
    QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->fail, 1, 8000);

    // The frame went out six times before the first question, and after
    // "Yes" five more times before the second.
    QCOMPARE(seenAtQuestion, (QList<int>{6, 11}));
    QCOMPARE(prompt->asked().size(), 2);
    QCOMPARE(prompt->asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt->asked().at(0).question.text, unitSilentQuestion);
    QCOMPARE(prompt->asked().at(0).question.defaultButton, QMessageBox::Yes);
    // The very same frame every time, sequence number included.
    const QList<QByteArray> frames = framesOf(rig->stick.requests());
    QCOMPARE(frames.size(), 11);
    for (const QByteArray &frame : frames)
        QCOMPARE(frame, frames.first());
    // Leaves time for a stray repeat after "No" to reach the stick; without the pause, the count
    // below could pass too early.
    QTest::qWait(200);
    QCOMPARE(rig->stick.requestCount(), 11);
    QCOMPARE(rig->signals_->complete, 0);
}

// The copy asked again is not the old frame: its argument is 2 higher, so 0 becomes 2 and 1
// becomes 3. The value -1 marks the row where no second copy may follow.
void TestSteps::unitSilentDuringCopy_data()
{
    QTest::addColumn<int>("transaction");
    QTest::addColumn<quint16>("argument");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("again"); // argument of the copy asked again; -1 none

    const int to = QModem::MODEM_TRANSACTION_COPY_TO_DEVICE;
    const int from = QModem::MODEM_TRANSACTION_COPY_FROM_DEVICE;
    QTest::newRow("copy to the unit, asked again") << to << quint16(0) << int(QMessageBox::Yes) << 2;
    QTest::newRow("copy from the unit, asked again") << from << quint16(1) << int(QMessageBox::Yes) << 3;
    QTest::newRow("copy given up") << to << quint16(0) << int(QMessageBox::No) << -1;
}

// Unlike a parameter write, a copy raises the question on the first 0x0007, with no silent repeats
// before it. "Yes" sends a second copy, which is answered 1 and completes; "No" fails with a
// single copy sent.
void TestSteps::unitSilentDuringCopy()
{
    QFETCH(int, transaction);
    QFETCH(quint16, argument);
    QFETCH(int, answer);
    QFETCH(int, again);

    QVERIFY(rig->start());
    // Answers are used in order: the first copy gets 0x0007, the second 1. The row that gives up
    // never reaches the second.
    rig->answer(sw::MODEM_COMMAND_COPY_RC_MEMORY, QList<QByteArray>{status(0x0007), status(1)});
    prompt->answer(QMessageBox::StandardButton(answer));

    MainWindow &w = *rig->window;
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_T(transaction));
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_COPY_RC_MEMORY, argument));
    if (again < 0)
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->fail, 1, 3000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 3000);

    // Asked at once, without silent repeats.
    QCOMPARE(prompt->asked().size(), 1);
    QCOMPARE(prompt->asked().at(0).question.text, unitSilentQuestion);
    // A further copy sent late would arrive during this pause and spoil the count below.
    QTest::qWait(200);
    const QList<SimRequest> copies = rig->stick.requestsFor(sw::MODEM_COMMAND_COPY_RC_MEMORY);
    QCOMPARE(copies.size(), again < 0 ? 1 : 2);
    if (again >= 0)
        QCOMPARE(copies.at(1).argument, quint16(again));
}

// The rows pair the answers with the replies. In the repeated row, 0x0004 opens the question,
// "Yes" sends the frame again and 1 completes it, which makes 2 requests and one question.
void TestSteps::errorAsksToRepeat_data()
{
    QTest::addColumn<int>("transaction");
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QList<int>>("replies");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("completed");

    const int params = QModem::MODEM_TRANSACTION_WRITE_DEVICE_PARAMS;
    const QString question = badData + QStringLiteral(" Повторить попытку?");
    QTest::newRow("bad data during a parameter write, given up")
        << params << QList<QByteArray>{status(0x0004)} << QList<int>{QMessageBox::No} << question << 1 << false;
    QTest::newRow("bad data, repeated, then done")
        << params << QList<QByteArray>{status(0x0004), status(1)} << QList<int>{QMessageBox::Yes} << question << 2
        << true;
    // No completion is expected here even though the user presses Ok, as the box offers no repeat
    // and the transaction has already failed.
    QTest::newRow("during a copy only told, no repeat")
        << int(QModem::MODEM_TRANSACTION_COPY_TO_DEVICE) << QList<QByteArray>{status(0x0004)}
        << QList<int>{QMessageBox::Ok} << badData << 1 << false;
}

// Status 0x0004 leads to a question at once, without the silent repeats that 0x0007 gets.
void TestSteps::errorAsksToRepeat()
{
    QFETCH(int, transaction);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QList<int>, replies);
    QFETCH(QString, text);
    QFETCH(int, requests);
    QFETCH(bool, completed);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_WRITE_PARAM, answers);
    for (int reply : replies)
        prompt->answer(QMessageBox::StandardButton(reply));

    MainWindow &w = *rig->window;
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_T(transaction));
    // The copy row sends this same parameter write too. What differs between the rows is the
    // transaction, which shows that it, and not the command, decides whether a repeat is offered.
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_WRITE_PARAM, 1, hex("0F0005")));
    if (completed)
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 3000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->fail, 1, 3000);

    QCOMPARE(prompt->asked().size(), 1);
    QCOMPARE(prompt->asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt->asked().at(0).question.text, text);
    QTest::qWait(200);
    const QList<QByteArray> frames = framesOf(rig->stick.requests());
    QCOMPARE(frames.size(), requests);
    // A repeat is the frame last sent, unchanged.
    if (requests == 2)
        QCOMPARE(frames.at(1), frames.at(0));
    // Checked for completed rows as well: a question answered "Yes" must not have counted as a
    // failure on the way.
    QCOMPARE(rig->signals_->fail, completed ? 0 : 1);
}

// Answering "Yes" after the port has closed must end the request as failed. The danger is a wait
// that goes on for an answer to a frame that was never sent again.
void TestSteps::repeatWithNothingToRepeatFails()
{
    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_SELECT_CONFIG, status(0x0004));
    MainWindow &w = *rig->window;
    // While the question is open the port closes: the link forgets the frame
    // it could have repeated.
    prompt->answer([&w](const QUserPrompt::Question &) {
        // Stops the link from inside the open question, so the loss happens between the error
        // answer and the user's reply.
        w.stick().interface_manager()->stop_thread();
        QElapsedTimer clock;
        clock.start();
        // The modem state changes only once events have run, hence qWait in the loop. The 3000 ms
        // limit keeps a missed disconnection from blocking the question forever.
        while (w.stick().modem().connected() && clock.elapsed() < 3000)
            QTest::qWait(10);
        return QMessageBox::Yes;
    });

    // Starts as true so that the false expected below must come from the call itself.
    bool result = true;
    {
        // Has to be alive during the blocking call and be asked before its scope ends.
        RoadRig::Watchdog watchdog(&w, 5000);
        result = w.stick().select_current_configuration(0, 1);
        QVERIFY2(!watchdog.fired(), "the wait went on with nothing to wait for");
    }
    QVERIFY(!w.stick().modem().connected());
    QVERIFY(!result);
    QCOMPARE(rig->signals_->fail, 1);
    // A second question would mean that the failed repeat was treated as one more error answer.
    QCOMPARE(prompt->asked().size(), 1);
}

// Status 0x0009 is the same in both rows; the transaction alone selects the text, since a refused
// password deletion is reported as a wrong password.
void TestSteps::accessDenied_data()
{
    QTest::addColumn<int>("transaction");
    QTest::addColumn<QString>("text");

    QTest::newRow("a setting") << int(QModem::MODEM_TRANSACTION_SET_PARAM)
                               << QStringLiteral("У вас отсутствуют привилегии для выполнения этой команды.");
    QTest::newRow("deleting the password") << int(QModem::MODEM_TRANSACTION_DELETE_PASSWORD)
                                           << QStringLiteral("Неверный пароль для режима Администратор.");
}

void TestSteps::accessDenied()
{
    QFETCH(int, transaction);
    QFETCH(QString, text);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_WRITE_PARAM, status(0x0009));
    prompt->answer(QMessageBox::Ok);
    // A true result here does not mean that the transaction succeeded: the next line expects one
    // failure.
    QVERIFY(rig->exchange(QModem::MODEM_TRANSACTION_T(transaction), sw::MODEM_COMMAND_WRITE_PARAM, 0, hex("810001")));
    QCOMPARE(rig->signals_->fail, 1);
    QCOMPARE(prompt->asked().size(), 1);
    QCOMPARE(prompt->asked().at(0).question.title, QStringLiteral("Ошибка авторизации"));
    QCOMPARE(prompt->asked().at(0).question.text, text);
    // Ok as the single button means that no repeat is offered, because sending the same frame
    // again would be refused again.
    QCOMPARE(prompt->asked().at(0).question.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The refused request must not leave the link occupied, or the next request could not go out.
    QVERIFY(rig->window->stick().interface_manager()->is_free());
}

// Source 2 is the stick, 1 a file and 0 nothing. Losing the stick changes 2 to 1 only when the
// file is both saved and has a path; if either is missing the result is 0. A file already shown
// stays, saved or not.
void TestSteps::lostStick_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("sourceAfter");

    QTest::newRow("stick shown, saved file to fall back on") << 2 << true << QStringLiteral("base.kvd") << 1;
    QTest::newRow("stick shown, file not saved") << 2 << false << QStringLiteral("base.kvd") << 0;
    QTest::newRow("stick shown, no file") << 2 << true << QString() << 0;
    QTest::newRow("file shown stays") << 1 << false << QStringLiteral("base.kvd") << 1;
}

// Follows a loss in order: the link runs out of repeats, the failure is signalled, the box is
// shown and answered, and the search for a stick starts. By then the port is closed and the data
// source has been switched.
void TestSteps::lostStick()
{
    QFETCH(int, source);
    QFETCH(bool, saved);
    QFETCH(QString, path);
    QFETCH(int, sourceAfter);

    QVERIFY(rig->start(SimState(), 300, 1));
    rig->stick.planFaultFor(sw::MODEM_COMMAND_WRITE_PARAM, SimFault::silence());
    MainWindow &w = *rig->window;
    w.configs().set_data_source(source);
    ConfigurationsTestHooks::databaseSaved(w.configs()) = saved;
    ConfigurationsTestHooks::databasePath(w.configs()) = path;
    // Created before sending, as a spy misses signals emitted before it exists.
    QSignalSpy search(&w.stick(), &StickSession::signal_start_autoconnect);
    // Takes the failure count at the moment the box opens. The 1 expected below shows that the
    // request failed before the user was told; -1 would mean that no box opened.
    int failedBeforeBox = -1;
    prompt->answer([this, &failedBeforeBox](const QUserPrompt::Question &) {
        failedBeforeBox = rig->signals_->fail;
        return QMessageBox::Ok;
    });

    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_SET_PARAM);
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_WRITE_PARAM, 0, hex("810001")));
    // The search is the last step of the loss, so once it has started the results of the earlier
    // steps can be checked without further waiting.
    QTRY_COMPARE_WITH_TIMEOUT(search.count(), 1, 4000);

    // Sent once and repeated once by the link, then given up.
    QCOMPARE(rig->stick.requestCount(), 2);
    QCOMPARE(failedBeforeBox, 1);
    QCOMPARE(prompt->asked().size(), 1);
    QCOMPARE(prompt->asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt->asked().at(0).question.text,
             QStringLiteral("USB-stick не ответил на команду/запрос программы. Проверьте подключение USB-stick к "
                            "компьютеру. При необходимости переподключите USB-stick."));
    QVERIFY(!w.stick().modem().connected());
    QVERIFY(!w.stick().interface_manager()->isRunning());
    QCOMPARE(w.configs().data_source(), sourceAfter);
}

// Silence while looking for a stick is an ordinary result: no box, no failure, and the port stays
// open, in contrast to lostStick.
void TestSteps::probeSilenceIsNoFailure()
{
    // With 0 repeats the first silence already gives the time-out signal.
    QVERIFY(rig->start(SimState(), 300, 0));
    rig->stick.planFault(SimFault::silence());
    MainWindow &w = *rig->window;
    QSignalSpy timeouts(w.stick().interface_manager(), &QInterface_Manager::signal_ack_timeout);
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_AUTOCONNECT);
    // Built by hand and given straight to the link, so it bypasses send_modem_request.
    QRS232Message probe;
    probe.buildShortFrame(0, 0x20, 0x12, 0, 0, 0, 0);
    QVERIFY(w.stick().interface_manager()->send_command(probe));
    QVERIFY(timeouts.wait(2000));
    // The spy may see the time-out before the window has dealt with it; the pause lets a wrongly
    // opened box or failure show itself.
    QTest::qWait(100);
    QVERIFY(prompt->asked().isEmpty());
    QCOMPARE(rig->signals_->fail, 0);
    QVERIFY(w.stick().modem().connected());
}

// Flag 0x04 adds one page at the end: 0x00 gives pages 0 to 6, which is 7 requests, and 0x04 gives
// pages 0 to 7, which is 8.
void TestSteps::formatPages_data()
{
    QTest::addColumn<quint8>("flags");
    QTest::addColumn<int>("pages");
    QTest::newRow("without unit hashes: pages 0 to 6") << quint8(0x00) << 7;
    QTest::newRow("with unit hashes: pages 0 to 7") << quint8(0x04) << 8;
}

// The test sends page 0 alone; the step handling sends each following page once the one before it
// is acknowledged.
void TestSteps::formatPages()
{
    QFETCH(quint8, flags);
    QFETCH(int, pages);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_FORMAT_MEMORY, status(1));
    MainWindow &w = *rig->window;
    StickSessionTestHooks::modem(w.stick()).setFunctionFlags(flags);
    // Puts the step count at the start, in line with page 0 being the page sent by hand.
    w.stick().set_current_step(0);
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_FORMAT_MODEM);
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_FORMAT_MEMORY, 0, hex("00")));
    QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 5000);

    QList<int> sent;
    // The page number is the first payload byte. Collecting them all checks the order as well, and
    // shows a skipped or doubled page.
    for (const SimRequest &r : rig->stick.requestsFor(sw::MODEM_COMMAND_FORMAT_MEMORY))
        sent.append(quint8(r.payload.at(0)));
    QList<int> expected;
    for (int page = 0; page < pages; ++page)
        expected.append(page);
    QCOMPARE(sent, expected);
    // Acknowledged pages with another one to follow give the single signal, and the last gives
    // complete: for 7 pages that is 6 and 1.
    QCOMPARE(rig->signals_->single, pages - 1);
    QVERIFY(prompt->asked().isEmpty());
}

// The updating flag outlives a successful last frame and is cleared when the user declines the
// repeat, so updatingAfter equals completed in these rows.
void TestSteps::flashing_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<int>("reply"); // to the error question; 0 none
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("updatingAfter");

    QTest::newRow("last frame acknowledged") << QList<QByteArray>{status(1)} << 0 << true << true;
    QTest::newRow("error, repeat declined") << QList<QByteArray>{status(0x0004)} << int(QMessageBox::No) << false
                                            << false;
    QTest::newRow("error, repeated") << QList<QByteArray>{status(0x0004), status(1)} << int(QMessageBox::Yes)
                                     << true << true;
}

// Checks how the end of a flash leaves the modem state. Whether it completed or failed, the
// transaction must be back to none.
void TestSteps::flashing()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(int, reply);
    QFETCH(bool, completed);
    QFETCH(bool, updatingAfter);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_FLASH_END, answers);
    // A reply is queued only for rows that expect the question; 0 stands for no question, as the
    // count at the end also assumes.
    if (reply)
        prompt->answer(QMessageBox::StandardButton(reply));
    MainWindow &w = *rig->window;
    // Set beforehand, so that a false afterwards can only come from the handling of the error.
    StickSessionTestHooks::modem(w.stick()).setUpdating(true);
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_FLASH);
    // The image's last frame; no further frame is prepared.
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_FLASH_END, 0));
    if (completed)
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 3000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->fail, 1, 3000);
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QCOMPARE(w.stick().modem().updating(), updatingAfter);
    QCOMPARE(prompt->asked().size(), reply ? 1 : 0);
}

// The argument goes into the first request by hand. The rows check that the requests the step
// handling adds carry the same one for each mode.
void TestSteps::rcListThroughUnit_data()
{
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<quint16>("argument");
    QTest::newRow("stick and unit") << false << quint16(1);
    QTest::newRow("stand-alone: the stick only") << true << quint16(0);
}

// Writes three RCs, the first sent by the test and the other two by the step handling. Along the
// way the pending list empties and the RC sets in memory are brought up to date.
void TestSteps::rcListThroughUnit()
{
    QFETCH(bool, standAlone);
    QFETCH(quint16, argument);

    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_WRITE_RC, status(1));
    MainWindow &w = *rig->window;
    StickSessionTestHooks::modem(w.stick()).setStandAloneMode(standAlone);
    // The current set already holds 0x202 with an old owner, so one write must update an entry
    // while the other two add theirs: 1 + 2 = 3 at the end.
    QRemoteControlsConfiguration *current = rig->addRcSet(1, true);
    current->addRemoteControl(QRemoteControl(0x202, 1, QStringLiteral("old"), false, 0, 2));
    // Not the current set, and its 0x203 has group 9 where the written one has 4. Only the owner
    // is expected to carry over to it.
    QRemoteControlsConfiguration *other = rig->addRcSet(2);
    other->addRemoteControl(QRemoteControl(0x203, 9, QStringLiteral("old"), true, 0, 3));

    const QList<QRemoteControl> rcs{QRemoteControl(0x201, 1, QStringLiteral("Ivanov"), true, 0, 2),
                                    QRemoteControl(0x202, 1, QStringLiteral("Petrov"), true, 0, 2),
                                    QRemoteControl(0x203, 4, QStringLiteral("Sidorov"), true, 0, 3)};
    // The list includes the RC sent by hand below: its acknowledgement is what moves the work on
    // to the second.
    RemoteControlsTestHooks::pendingRcs(w.remotes()) = rcs;
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE);
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_WRITE_RC, argument, rcs.first().toStickRecord()));
    QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 4000);

    const QList<SimRequest> writes = rig->stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC);
    QCOMPARE(writes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(writes.at(i).argument, argument);
        QCOMPARE(writes.at(i).payload, rcs.at(i).toStickRecord());
    }
    // Three writes give two single signals and then one complete, as with the pages in
    // formatPages.
    QCOMPARE(rig->signals_->single, 2);
    QVERIFY(RemoteControlsTestHooks::pendingRcs(w.remotes()).isEmpty());
    // Every RC written is in the current set as written; its owner is the
    // same in every set.
    QCOMPARE(current->remoteControls().size(), 3); // 0x202 was there and is updated
    for (const QRemoteControl &rc : rcs)
        QVERIFY(current->remoteControls().contains(rc));
    QCOMPARE(other->remoteControls().at(0).ownerName(), QStringLiteral("Sidorov"));
}

// The same chain under the transaction that writes to the stick alone. The follow-up must keep
// argument 0, although stand-alone mode is not set here.
void TestSteps::rcListToStick()
{
    QVERIFY(rig->start());
    rig->answer(sw::MODEM_COMMAND_WRITE_RC, status(1));
    MainWindow &w = *rig->window;
    const QList<QRemoteControl> rcs{QRemoteControl(0x301, 1, QStringLiteral("A"), true, 0, 2),
                                    QRemoteControl(0x302, 2, QStringLiteral("B"), true, 0, 2)};
    RemoteControlsTestHooks::pendingRcs(w.remotes()) = rcs;
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_WRITE_RC_LIST);
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_WRITE_RC, 0, rcs.first().toStickRecord()));
    QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 4000);
    const QList<SimRequest> writes = rig->stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC);
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes.at(1).argument, quint16(0));
    QCOMPARE(writes.at(1).payload, rcs.at(1).toStickRecord());
    QVERIFY(RemoteControlsTestHooks::pendingRcs(w.remotes()).isEmpty());
}

// A request made while a question opened by the step handling is open runs
// to its end (the link keeps running) and its completion does not end the
// wait of the request that asked.
void TestSteps::requestInsideQuestionKeepsOuterWait()
{
    QVERIFY(rig->start());
    // Both answers are errors: the first opens the question in which the inner request runs, and
    // the second answers the repeat and opens the question declined with "No".
    rig->answer(sw::MODEM_COMMAND_SELECT_CONFIG, QList<QByteArray>{status(0x0004), status(0x0004)});
    MainWindow &w = *rig->window;
    bool inner = false;
    // The inner request blocks until its own answer arrives, all while the outer one is still
    // inside its question. "Yes" then repeats the outer frame.
    prompt->answer([&w, &inner](const QUserPrompt::Question &) {
        inner = w.stick().get_modem_memory(false);
        return QMessageBox::Yes;
    });
    prompt->answer(QMessageBox::No);

    // Begins as true, and inner as false, so both expected results must be set by the calls.
    bool outer = true;
    {
        RoadRig::Watchdog watchdog(&w, dialogLimitMs);
        outer = w.stick().select_current_configuration(0, 1);
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(inner);
    // Shows that the inner answer was really taken into the modem state and not merely reported as
    // a success.
    QCOMPARE(w.stick().modem().memFree(), 870u);
    // The outer request waited for its own repeated answer and failed on it.
    QVERIFY(!outer);
    QCOMPARE(prompt->asked().size(), 2);
    // The first sending and one repeat. Had the inner completion ended the outer wait, outer could
    // have come back without the second error answer.
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_SELECT_CONFIG), 2);
}

// The moc include after this is needed because a Q_OBJECT class is defined in a .cpp file.
PORTIVO_TEST(TestSteps)
#include "tst_steps.moc"
