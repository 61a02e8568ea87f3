// The requests of the stick link, from the request function to the stored
// answer, against the simulated stick on a real port.

#include "configs/configurations.h"
#include "widgets/qwaitdialog.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "roadrig.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace sw = SimWords;
using RoadFrames::hex;

namespace {

// Limit for calls that may wait behind a dialog. If the watchdog fires, the test fails instead of
// hanging. Tests that expect a quick refusal pass shorter limits of their own.
constexpr int dialogLimitMs = 8000;

struct Expected
{
    // For a short frame the command and payload are compared and the argument is ignored; a data
    // frame is compared in full.
    bool isShort;
    quint16 command;
    quint16 argument;
    QByteArray payload;
};

// The frame a data request must have on the wire, its sequence field clear.
QByteArray withoutSequence(QByteArray frame)
{
    // The mask 0x8F clears bits 4 to 6 and keeps the rest of the byte, so 0xB5 becomes 0x85. A
    // frame of eight bytes or fewer has no such byte and comes back unchanged. The frame is taken
    // by value, so the logged request is not altered.
    if (frame.size() > 8)
        frame[8] = char(quint8(frame.at(8)) & 0x8F);
    return frame;
}

// Control units answer parameter reads through the stick: target 1 gets the
// given values, the stick's own version what its state says.
void answerUnitParams(SimStick &stick, const QByteArray &version, const QByteArray &memory)
{
    // Both byte arrays are captured by value because the handler runs long after this function has
    // returned.
    stick.setHandler(sw::MODEM_COMMAND_READ_PARAM, [version, memory](const SimRequest &r, SimState &s) {
        // The parameter id is the first payload word, low byte first: the bytes 80 00 read as
        // 0x80.
        const quint16 id = SimCodec::word(r.payload, 0);
        // Requests for another target, such as the stick's own argument 0, get an answer for the
        // version alone. Other ids get status 4, so a test that needs stick settings or memory
        // cannot use this handler.
        if (r.argument != 1) {
            if (id != 0x80)
                return SimCodec::statusFrame(4, r.argument);
            // A value answer repeats the two id bytes before the value. The version comes from the
            // live state, so a test can change it through SimState.
            return SimCodec::dataFrame(sw::MODEM_COMMAND_PARAM_VALUE, r.argument, r.payload.left(2) + s.versionBytes());
        }
        if (id == 0x80)
            return SimCodec::dataFrame(sw::MODEM_COMMAND_PARAM_VALUE, 1, r.payload.left(2) + version);
        if (id == 0x82)
            return SimCodec::dataFrame(sw::MODEM_COMMAND_PARAM_VALUE, 1, r.payload.left(2) + memory);
        // A unit parameter other than version or memory is refused with status 4, which makes an
        // unexpected read visible to the test.
        return SimCodec::statusFrame(4, 1);
    });
}

// One row of the request table. setUp runs before the rig starts, call issues the request and must
// return true, frames is the complete list the stick may see, and check looks at what was stored.
// setUp and check may be null; call may not.
struct RequestCase
{
    const char *name;
    std::function<void(RoadRig &, SimState &)> setUp;
    std::function<bool(MainWindow &)> call;
    QList<Expected> frames;
    std::function<void(RoadRig &)> check;
};

const std::vector<RequestCase> &requestCases()
{
    // Built once and shared: the data function passes an index and the test looks the case up
    // again in the same vector, so lambdas need not travel through a test column.
    static const std::vector<RequestCase> cases = {
        {"stick version", nullptr, [](MainWindow &w) { return w.stick().get_modem_version(); },
         {{false, 0x0104, 0, hex("8000")}},
         [](RoadRig &r) { QCOMPARE(r.window->stick().modem().version(), hex("58010560")); }},
        {"stick settings: remote connect on",
         [](RoadRig &, SimState &s) { s.remoteConnect = 1; },
         [](MainWindow &w) { return w.stick().get_modem_params(); }, {{false, 0x0104, 0, hex("8100")}},
         [](RoadRig &r) {
             // Reading the setting must tick the menu action without writing the same setting back
             // to the stick.
             QVERIFY(form(r.window)->actionRemoteConnect->isChecked());
             QCOMPARE(r.requestsOf(sw::MODEM_COMMAND_WRITE_PARAM), 0);
         }},
        {"functions",
         [](RoadRig &, SimState &s) {
             // The two values differ, so storing one in place of the other would fail the check.
             s.functionInfo = 0x07;
             s.functionFlags = 0x0C;
         },
         [](MainWindow &w) { return w.stick().get_modem_functions(); }, {{true, 0x1520, 0, hex("00000000")}},
         [](RoadRig &r) {
             QCOMPARE(r.window->stick().modem().functionFlags(), quint8(0x0C));
             QCOMPARE(r.window->stick().modem().functionInfo(), quint8(0x07));
         }},
        {"stick memory", nullptr, [](MainWindow &w) { return w.stick().get_modem_memory(false); },
         {{false, 0x0104, 0, hex("8200")}},
         [](RoadRig &r) {
             // The figures are the simulated stick's defaults. They differ from those of the
             // current RC set, 120 of 200, so reading the wrong parameter shows up.
             QCOMPARE(r.window->stick().modem().memFree(), 870u);
             QCOMPARE(r.window->stick().modem().memTotal(), 1000u);
         }},
        {"memory of the current RC set", nullptr, [](MainWindow &w) { return w.stick().get_modem_memory(true); },
         {{false, 0x0104, 0, hex("8300")}},
         [](RoadRig &r) {
             QCOMPARE(r.window->stick().modem().memFree(), 120u);
             QCOMPARE(r.window->stick().modem().memTotal(), 200u);
         }},
        {"stick memory as a short answer", [](RoadRig &, SimState &s) { s.memoryAsShortAnswer = true; },
         [](MainWindow &w) { return w.stick().get_modem_memory(false); }, {{false, 0x0104, 0, hex("8200")}},
         [](RoadRig &r) {
             // The figures must equal those of the ordinary memory answer, because the shape of
             // the answer may not change what is stored.
             QCOMPARE(r.window->stick().modem().memFree(), 870u);
             QCOMPARE(r.window->stick().modem().memTotal(), 1000u);
         }},
        {"select configuration",
         [](RoadRig &r, SimState &) { r.answer(sw::MODEM_COMMAND_SELECT_CONFIG, RoadFrames::status(1)); },
         [](MainWindow &w) { return w.stick().select_current_configuration(1, 3); },
         {{false, 0x0C04, 0, hex("0103")}}, nullptr},
        {"remote connect on",
         [](RoadRig &r, SimState &) {
             // The action is ticked beforehand, as it would be after a click, so the check shows
             // that an accepted write leaves it alone. The payload 81 00 01 is id 0x81, low byte
             // first, then the value 1.
             r.answer(sw::MODEM_COMMAND_WRITE_PARAM, RoadFrames::status(1));
             form(r.window)->actionRemoteConnect->setChecked(true);
         },
         [](MainWindow &w) {
             // The setter returns nothing, so the lambda reports success itself and the frame list
             // and check decide the outcome.
             w.stick().set_modem_remote_connect_mode(true);
             return true;
         },
         {{false, 0x0504, 0, hex("810001")}},
         [](RoadRig &r) { QVERIFY(form(r.window)->actionRemoteConnect->isChecked()); }},
        {"control-unit version",
         [](RoadRig &r, SimState &) {
             // The unit is registered as number 3, yet the expected frame carries argument 1: the
             // registry number is not what goes on the wire.
             r.addUnit(3);
             answerUnitParams(r.stick, hex("07010265"), QByteArray());
         },
         [](MainWindow &w) { return w.stick().get_device_version(3); }, {{false, 0x0104, 1, hex("8000")}},
         [](RoadRig &r) {
             // The cast relies on the type passed to the lookup, and the lookup relies on setUp
             // having added unit 3.
             const auto *unit = static_cast<const QExeDeviceConfiguration *>(
                 r.window->configs().registry().configuration(QConfiguration::CONFIG_TYPE_EXEDEV, 3));
             QCOMPARE(unit->version(), hex("07010265"));
             QCOMPARE(r.window->stick().current_step(), 3);
         }},
        {"control-unit memory, version known",
         [](RoadRig &r, SimState &) {
             // The stored version differs from the one the handler would give. If the version were
             // read again, both the frame list and the version check would fail.
             r.addUnit(2, true)->setVersion(hex("01020365"));
             answerUnitParams(r.stick, hex("07010265"), hex("0500640001000200"));
         },
         [](MainWindow &w) { return w.stick().get_device_memory(); }, {{false, 0x0104, 1, hex("8200")}},
         [](RoadRig &r) {
             const auto *unit = static_cast<const QExeDeviceConfiguration *>(
                 r.window->configs().registry().configuration(QConfiguration::CONFIG_TYPE_EXEDEV, 2));
             // The memory bytes are words with the low byte first: 05 00 is 5 free and 64 00 is
             // 0x64, or 100, in total.
             QCOMPARE(unit->rcFree, quint16(5));
             QCOMPARE(unit->rcCapacity, quint16(100));
             QCOMPARE(unit->version(), hex("01020365"));
         }},
        {"control-unit memory, version not read yet",
         [](RoadRig &r, SimState &) {
             // This unit has no version yet, so one call leads to two reads, first memory and then
             // version. The frame list fixes that order.
             r.addUnit(2, true);
             answerUnitParams(r.stick, hex("07010265"), hex("0500640001000200"));
         },
         [](MainWindow &w) { return w.stick().get_device_memory(); },
         {{false, 0x0104, 1, hex("8200")}, {false, 0x0104, 1, hex("8000")}},
         [](RoadRig &r) {
             const auto *unit = static_cast<const QExeDeviceConfiguration *>(
                 r.window->configs().registry().configuration(QConfiguration::CONFIG_TYPE_EXEDEV, 2));
             QCOMPARE(unit->rcFree, quint16(5));
             QCOMPARE(unit->version(), hex("07010265"));
         }},
        {"stored firmware, every slot empty",
         [](RoadRig &r, SimState &) {
             // The handler repeats the slot's argument in its answer. State 02 lets the listing go
             // on, in contrast to state 00 in the next case.
             r.stick.setHandler(sw::MODEM_COMMAND_GET_FLASH_INFO, [](const SimRequest &q, SimState &) {
                 return SimCodec::dataFrame(sw::MODEM_COMMAND_FLASH_INFO, q.argument, hex("020000000000000000"));
             });
         },
         [](MainWindow &w) { return w.stick().load_device_flash_info_from_modem(); },
         [] {
             // The argument grows by 4 for each slot, so sixteen requests run from 0 to 60. The
             // check then expects 15 single-step signals, one fewer than the requests.
             QList<Expected> all;
             for (int slot = 0; slot < 16; ++slot)
                 all.append({false, 0x0102, quint16(slot * 4), QByteArray()});
             return all;
         }(),
         [](RoadRig &r) { QCOMPARE(r.signals_->single, 15); }},
        {"stored firmware, listing ends early",
         [](RoadRig &r, SimState &) {
             r.stick.setHandler(sw::MODEM_COMMAND_GET_FLASH_INFO, [](const SimRequest &q, SimState &) {
                 // Argument 8 is the third slot, 8 / 4 = 2 counting from zero. Its state 00 ends
                 // the listing, so three requests are expected rather than sixteen.
                 const QByteArray state = q.argument == 8 ? hex("00") : hex("02");
                 return SimCodec::dataFrame(sw::MODEM_COMMAND_FLASH_INFO, q.argument,
                                            state + hex("0000000000000000"));
             });
         },
         [](MainWindow &w) { return w.stick().load_device_flash_info_from_modem(); },
         {{false, 0x0102, 0, QByteArray()}, {false, 0x0102, 4, QByteArray()}, {false, 0x0102, 8, QByteArray()}},
         nullptr},
    };
    return cases;
}

} // namespace

// Tests call the window's stick functions directly and judge them from three sides: the return
// value, the frames logged by the simulated stick, and the state or signals left in the window.
// Most calls block until they are answered, so they run under a watchdog, and a scripted prompt
// records the message boxes.
class TestRequests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestFramesAndAnswers_data();
    void requestFramesAndAnswers();
    void insideLongOperationNoDialog_data();
    void insideLongOperationNoDialog();
    void notConnectedSendsNothing_data();
    void notConnectedSendsNothing();
    void refusedFrameFailsAtOnce_data();
    void refusedFrameFailsAtOnce();
    void deviceVersionGuards_data();
    void deviceVersionGuards();
    void remoteConnectRefusedRestoresAction();
    void versionBox_data();
    void versionBox();
    void progressPollOnlyWhileWaiting();
    void standAloneSwitch();

private:
    std::unique_ptr<RoadRig> rig;
};

void TestRequests::init()
{
    // The rig is built here but not started, because tests prepare it differently and pass their
    // own state to start().
    rig = std::make_unique<RoadRig>();
}

void TestRequests::cleanup()
{
    // A request must close its wait dialog on success and on failure alike, so this is checked
    // after each test while the window still exists.
    if (rig && rig->window)
        QVERIFY(rig->window->findChildren<QWaitDialog *>().isEmpty());
    rig.reset();
}

void TestRequests::requestFramesAndAnswers_data()
{
    QTest::addColumn<int>("index");
    const auto &cases = requestCases();
    for (int i = 0; i < int(cases.size()); ++i)
        QTest::newRow(cases[size_t(i)].name) << i;
}

void TestRequests::requestFramesAndAnswers()
{
    QFETCH(int, index);
    const RequestCase &c = requestCases()[size_t(index)];
    SimState state;
    // setUp comes first because it fills the state handed to start(), and because handlers have to
    // be in place before the request goes out.
    if (c.setUp)
        c.setUp(*rig, state);
    QVERIFY(rig->start(state));
    ScriptedPrompt prompt;

    bool result = false;
    {
        // The block limits the watchdog to the call itself, so the time spent on later checks does
        // not count against it.
        RoadRig::Watchdog watchdog(rig->window.get(), dialogLimitMs);
        result = c.call(*rig->window);
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(result);
    QCOMPARE(rig->window->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    // No answer was scripted, and a request that succeeds must not ask the user anything.
    QVERIFY(prompt.asked().isEmpty());

    const QList<SimRequest> seen = rig->stick.requests();
    // Comparing the sizes first keeps the index into the expected frames in range and catches
    // repeated or extra requests.
    QCOMPARE(seen.size(), c.frames.size());
    for (int i = 0; i < seen.size(); ++i) {
        const SimRequest &r = seen.at(i);
        const Expected &e = c.frames.at(i);
        QVERIFY(r.isAccepted());
        QCOMPARE(r.isShort, e.isShort);
        QCOMPARE(r.command, e.command);
        QCOMPARE(r.payload, e.payload);
        // Data frames are also compared byte for byte with a frame built by the codec. The
        // sequence field is cleared first because it depends on earlier traffic.
        if (!e.isShort) {
            QCOMPARE(r.argument, e.argument);
            QCOMPARE(withoutSequence(r.frame), SimCodec::dataFrame(e.command, e.argument, e.payload));
        }
    }
    if (c.check)
        c.check(*rig);
}

void TestRequests::insideLongOperationNoDialog_data()
{
    // "which" selects the call in the test's switch, so these numbers and the case labels must
    // change together.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum"); // -1: the text alone
    QTest::addColumn<quint16>("command");
    QTest::addColumn<int>("transaction");

    QTest::newRow("stick version") << 0 << QStringLiteral("Запрос версии USB-stick...") << 2 << quint16(0x0104)
                                   << int(QModem::MODEM_TRANSACTION_GET_PARAM);
    QTest::newRow("stick settings") << 1 << QStringLiteral("Запрос настроек USB-stick...") << 2
                                    << quint16(0x0104) << int(QModem::MODEM_TRANSACTION_GET_PARAM);
    QTest::newRow("functions") << 2 << QStringLiteral("Запрос настроек USB-stick...") << 2 << quint16(0x1520)
                               << int(QModem::MODEM_TRANSACTION_GET_FUNCTIONS);
    QTest::newRow("RC set memory") << 3 << QStringLiteral("Чтение данных с USB-stick...") << -1
                                   << quint16(0x0104) << int(QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY);
    QTest::newRow("select configuration") << 4 << QStringLiteral("Установка текущей конфигурации...") << -1
                                          << quint16(0x0C04) << int(QModem::MODEM_TRANSACTION_SELECT_CONFIG);
    // The maximum of 16 matches the sixteen slots of a full listing. At this point just the first
    // slot's request has gone out.
    QTest::newRow("stored firmware")
        << 5 << QStringLiteral("Запрос сведений о прошивках блоков управления из USB-stick...") << 16
        << quint16(0x0102) << int(QModem::MODEM_TRANSACTION_GET_FLASH_INFO);
}

void TestRequests::insideLongOperationNoDialog()
{
    QFETCH(int, which);
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(quint16, command);
    QFETCH(int, transaction);

    // The stick stays quiet, so what is checked is the state right after
    // the request went out, before any answer.
    QVERIFY(rig->start(SimState(), 3000));
    rig->stick.planFault(SimFault::delayed(400));
    MainWindow &w = *rig->window;
    // With an operation list set, a request returns as soon as it is sent and reports through
    // signals, where it would otherwise open a wait dialog and block.
    w.stick().modem().setOperationList(MODEM_OPERATION_LIST_STICK_INFO);

    bool result = false;
    switch (which) {
    case 0: result = w.stick().get_modem_version(); break;
    case 1: result = w.stick().get_modem_params(); break;
    case 2: result = w.stick().get_modem_functions(); break;
    case 3: result = w.stick().get_modem_memory(true); break;
    case 4: result = w.stick().select_current_configuration(0, 1); break;
    default: result = w.stick().load_device_flash_info_from_modem(); break;
    }
    // True here means that the request was sent, not that it was answered; the transaction checked
    // below is still waiting.
    QVERIFY(result);
    QVERIFY(w.findChildren<QWaitDialog *>().isEmpty());
    QCOMPARE(int(w.stick().modem().currentTransaction()), transaction);
    QCOMPARE(rig->signals_->texts, QStringList{text});
    // Steps without a range of their own must leave the progress bar alone. The others set their
    // maximum once and restart at 0.
    if (maximum < 0) {
        QVERIFY(rig->signals_->maxima.isEmpty());
        QVERIFY(rig->signals_->progress.isEmpty());
    } else {
        QCOMPARE(rig->signals_->maxima, QList<int>{maximum});
        QCOMPARE(rig->signals_->progress, QList<int>{0});
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig->stick.acceptedCount(), 1, 3000);
    QCOMPARE(rig->stick.lastRequest().command, command);

    // Let the answer be judged, then leave no long operation behind.
    ScriptedPrompt prompt;
    // A standing answer is used because the rows need not raise the same number of questions while
    // the late answer is handled.
    prompt.answerAlways(QMessageBox::No);
    QVERIFY(rig->waitJudged(0));
    w.stick().modem().setOperationList(MODEM_OPERATION_LIST_T(0));
    w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
}

void TestRequests::notConnectedSendsNothing_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message"); // what the user is told, if anything

    QTest::newRow("stick settings") << 0 << QString();
    QTest::newRow("stick version") << 1 << QString();
    QTest::newRow("functions") << 2 << QString();
    QTest::newRow("stick memory") << 3 << QString();
    QTest::newRow("select configuration") << 4 << QString();
    QTest::newRow("stored firmware") << 5 << QString();
    QTest::newRow("control-unit version, quiet") << 6 << QString();
    // This row and the quiet one before it make the same call and differ in the flag that allows
    // error messages, so just this one expects a box.
    QTest::newRow("control-unit version, explained") << 7 << QStringLiteral("Связь с USB-stick отсутствует");
    QTest::newRow("control-unit memory") << 8 << QString();
    QTest::newRow("remote connect") << 9 << QString();
}

void TestRequests::notConnectedSendsNothing()
{
    QFETCH(int, which);
    QFETCH(QString, message);

    // The port is open, so a request that went out would reach the stick.
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    w.stick().modem().setConnected(false);
    // With a unit registered, the unit requests can fail for want of a connection and not for want
    // of a unit.
    rig->addUnit(2, true);
    // Ticked in advance so that the remote-connect row can see the refused setting being taken
    // back.
    form(w)->actionRemoteConnect->setChecked(true);
    ScriptedPrompt prompt;
    if (!message.isEmpty())
        prompt.answer(QMessageBox::Ok);

    // Starts as true, so the test passes only if a call really reports failure.
    bool result = true;
    {
        RoadRig::Watchdog watchdog(&w, 3000);
        switch (which) {
        case 0: result = w.stick().get_modem_params(); break;
        case 1: result = w.stick().get_modem_version(); break;
        case 2: result = w.stick().get_modem_functions(); break;
        case 3: result = w.stick().get_modem_memory(false); break;
        case 4: result = w.stick().select_current_configuration(0, 1); break;
        case 5: result = w.stick().load_device_flash_info_from_modem(); break;
        case 6: result = w.stick().get_device_version(2, false); break;
        case 7: result = w.stick().get_device_version(2, true); break;
        case 8: result = w.stick().get_device_memory(); break;
        default:
            // The setter returns nothing, so the action stands in for the result: it must have
            // been unticked again.
            w.stick().set_modem_remote_connect_mode(true);
            result = form(w)->actionRemoteConnect->isChecked();
            break;
        }
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(!result);
    // Leaves time for a stray frame to cross the port before the count is taken.
    QTest::qWait(200);
    QCOMPARE(rig->stick.requestCount(), 0);
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    if (message.isEmpty()) {
        QVERIFY(prompt.asked().isEmpty());
    } else {
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
        QCOMPARE(prompt.asked().at(0).question.text, message);
    }
}

void TestRequests::refusedFrameFailsAtOnce_data()
{
    QTest::addColumn<bool>("inList");
    QTest::newRow("behind a wait dialog") << false;
    QTest::newRow("inside a long operation") << true;
}

void TestRequests::refusedFrameFailsAtOnce()
{
    QFETCH(bool, inList);

    // One frame on its way to a slow stick and one waiting behind it: the
    // link takes nothing more until the first is answered.
    QVERIFY(rig->start(SimState(), 4000));
    MainWindow &w = *rig->window;
    rig->stick.planFault(SimFault::delayed(1500));
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_GET_PROGRESS, 0));
    // The second frame is queued once the stick has the first, so the delayed answer belongs to
    // the first and the second has to wait behind it.
    QTRY_COMPARE_WITH_TIMEOUT(rig->stick.requestCount(), 1, 2000);
    QVERIFY(w.stick().send_modem_request(sw::MODEM_COMMAND_GET_PROGRESS, 0));
    // The list is set after the two filler requests, so it affects the version request alone.
    if (inList)
        w.stick().modem().setOperationList(MODEM_OPERATION_LIST_STICK_INFO);

    QElapsedTimer clock;
    clock.start();
    bool result = false;
    {
        RoadRig::Watchdog watchdog(&w, 4000);
        result = w.stick().get_modem_version();
        QVERIFY(!watchdog.fired());
    }
    // The first answer is held back for 1500 ms, so finishing within 1000 ms shows that the call
    // did not wait for it.
    QVERIFY2(clock.elapsed() < 1000, "the request waited for another frame's answer");
    QVERIFY(w.findChildren<QWaitDialog *>().isEmpty());
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    if (inList) {
        // The step is dealt with: the job ends through its failure signal.
        QVERIFY(result);
        QCOMPARE(rig->signals_->fail, 1);
        w.stick().modem().setOperationList(MODEM_OPERATION_LIST_T(0));
    } else {
        // Without a list the caller learns of the failure from the return value, and no failure
        // signal may be sent as well.
        QVERIFY(!result);
        QCOMPARE(rig->signals_->fail, 0);
    }

    // Both earlier frames still go out; the version request never did.
    QTRY_COMPARE_WITH_TIMEOUT(rig->stick.requestCount(), 2, 4000);
    QTest::qWait(200);
    // The version request is a parameter read, so a count of zero shows that it was dropped and
    // not queued behind the other two.
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_READ_PARAM), 0);
}

void TestRequests::deviceVersionGuards_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("showErrors");
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<int>("answer"); // to the stand-alone question; 0: none asked
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("result");

    // Unit number 255 means that none is chosen, and the user is told so if errors may be shown.
    // The unregistered unit 7 fails silently even with errors allowed.
    QTest::newRow("no unit chosen, explained") << 255 << true << false << 0 << QStringLiteral("Не выбран БУ") << false;
    QTest::newRow("no unit chosen, quiet") << 255 << false << false << 0 << QString() << false;
    QTest::newRow("unit not registered") << 7 << true << false << 0 << QString() << false;
    QTest::newRow("stand-alone, quiet") << 3 << false << true << 0 << QString() << false;
    QTest::newRow("stand-alone kept") << 3 << true << true << int(QMessageBox::No)
                                      << QStringLiteral("Включен режим работы без блока управления. Выключить?")
                                      << false;
    // Same question as in the row above, but Yes switches stand-alone mode off and the version
    // request then goes ahead in the same call.
    QTest::newRow("stand-alone left") << 3 << true << true << int(QMessageBox::Yes)
                                      << QStringLiteral("Включен режим работы без блока управления. Выключить?")
                                      << true;
}

void TestRequests::deviceVersionGuards()
{
    QFETCH(int, unit);
    QFETCH(bool, showErrors);
    QFETCH(bool, standAlone);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, result);

    QVERIFY(rig->start());
    // The answers and unit 3 are set up for all rows, so a row that sends nothing was stopped by a
    // guard and not by a missing answer.
    answerUnitParams(rig->stick, hex("07010265"), QByteArray());
    rig->addUnit(3);
    MainWindow &w = *rig->window;
    w.stick().set_modem_stand_alone_mode(standAlone);
    ScriptedPrompt prompt;
    // A non-zero answer is for the stand-alone question and Ok is for a plain error box. Rows with
    // neither expect no box at all.
    if (answer)
        prompt.answer(QMessageBox::StandardButton(answer));
    else if (!message.isEmpty())
        prompt.answer(QMessageBox::Ok);

    bool got = false;
    {
        RoadRig::Watchdog watchdog(&w, dialogLimitMs);
        got = w.stick().get_device_version(uchar(unit), showErrors);
        QVERIFY(!watchdog.fired());
    }
    QCOMPARE(got, result);
    if (message.isEmpty()) {
        QVERIFY(prompt.asked().isEmpty());
    } else {
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.text, message);
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    }
    // Just the row that leaves stand-alone mode may reach the stick, and with exactly one read.
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_READ_PARAM), result ? 1 : 0);
    if (answer == QMessageBox::No)
        QVERIFY(w.stick().modem().standAloneMode());
    // Leaving the mode has to clear both the modem's flag and the menu action, or the two would
    // disagree.
    if (answer == QMessageBox::Yes) {
        QVERIFY(!w.stick().modem().standAloneMode());
        QVERIFY(!form(w)->actionRemoteMode->isChecked());
    }
}

void TestRequests::remoteConnectRefusedRestoresAction()
{
    QVERIFY(rig->start());
    // Status 4 is what leads to the question about incorrect data checked below. The answer No
    // declines the retry, so one write is expected.
    rig->answer(sw::MODEM_COMMAND_WRITE_PARAM, RoadFrames::status(0x0004));
    MainWindow &w = *rig->window;
    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::No);

    {
        RoadRig::Watchdog watchdog(&w, dialogLimitMs);
        // As the user does it: the action turns checked and runs the slot.
        form(w)->actionRemoteConnect->trigger();
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(!form(w)->actionRemoteConnect->isChecked());
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.text,
             QStringLiteral("USB-stick сообщил о некорректных данных в команде/запросе. Повторить попытку?"));
    // Turning the action back did not send the opposite setting.
    QTest::qWait(200);
    // The payload 81 00 01 is the user's own setting, id 0x81 with value 1. Unticking the action
    // by code must not add a second write with value 0.
    const QList<SimRequest> writes = rig->stick.requestsFor(sw::MODEM_COMMAND_WRITE_PARAM);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.at(0).payload, hex("810001"));
}

void TestRequests::versionBox_data()
{
    // The software id is the last of the four version bytes, so 0x03 gives 88.1.5.3.
    QTest::addColumn<quint8>("softwareId");
    QTest::addColumn<bool>("withUnit");
    QTest::addColumn<QString>("text");

    QTest::newRow("stick only") << quint8(0x03) << false << QStringLiteral("Версия USB-stick 88.1.5.3 ");
    QTest::newRow("stick and unit")
        << quint8(0x03) << true
        << QStringLiteral("Версия USB-stick 88.1.5.3 <br>Версия блока управления 1.2.3.101");
    // 0x90 must print as 144. Read as a signed char it would appear as -112.
    QTest::newRow("bytes from 0x80 read as numbers") << quint8(0x90) << false
                                                     << QStringLiteral("Версия USB-stick 88.1.5.144 ");
}

void TestRequests::versionBox()
{
    QFETCH(quint8, softwareId);
    QFETCH(bool, withUnit);
    QFETCH(QString, text);

    SimState state;
    state.softwareId = softwareId;
    QVERIFY(rig->start(state));
    answerUnitParams(rig->stick, hex("01020365"), QByteArray());
    // Adding the unit is what brings the second line into the box: its bytes 01 02 03 65 print as
    // 1.2.3.101.
    if (withUnit)
        rig->addUnit(4, true);
    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);

    bool result = false;
    {
        RoadRig::Watchdog watchdog(rig->window.get(), dialogLimitMs);
        result = rig->window->stick().get_version();
        QVERIFY(!watchdog.fired());
    }
    QVERIFY(result);
    // The stick's and the unit's versions share one box, shown after both have been read.
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Версия"));
    QCOMPARE(prompt.asked().at(0).question.text, text);
}

void TestRequests::progressPollOnlyWhileWaiting()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    rig->answer(sw::MODEM_COMMAND_GET_PROGRESS, RoadFrames::status(1));

    // With no transaction waiting, the poll must do nothing, even though the stick is connected
    // and ready to answer.
    w.stick().request_modem_progress();
    QTest::qWait(300);
    QCOMPARE(rig->stick.requestCount(), 0);

    // The transaction is set by hand, so no request but the poll goes out and the counts stay
    // exact.
    w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_SET_PARAM);
    w.stick().request_modem_progress();
    QTRY_COMPARE_WITH_TIMEOUT(rig->requestsOf(sw::MODEM_COMMAND_GET_PROGRESS), 1, 3000);
    const SimRequest poll = rig->stick.lastRequest();
    QCOMPARE(poll.argument, quint16(0));
    QVERIFY(poll.payload.isEmpty());
    // Its status answer is the waiting transaction's answer.
    QTRY_COMPARE_WITH_TIMEOUT(rig->signals_->complete, 1, 3000);
}

void TestRequests::standAloneSwitch()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    int runs = 0;
    // QAction emits triggered for a user's action but not for setChecked(), so this counter shows
    // whether changing the mode by code runs the action's slot.
    QObject::connect(form(w)->actionRemoteMode, &QAction::triggered, &w, [&runs] { ++runs; });
    ScriptedPrompt prompt;

    // Outside stand-alone mode there is nothing to leave, so the call agrees at once without a
    // question.
    QVERIFY(w.stick().confirm_leave_stand_alone_mode());
    QVERIFY(prompt.asked().isEmpty());

    w.stick().set_modem_stand_alone_mode(true);
    QVERIFY(w.stick().modem().standAloneMode());
    QVERIFY(form(w)->actionRemoteMode->isChecked());
    QCOMPARE(runs, 0);

    // No keeps the mode and makes the call return false, which tells the caller to stop.
    prompt.answer(QMessageBox::No);
    QVERIFY(!w.stick().confirm_leave_stand_alone_mode());
    QVERIFY(w.stick().modem().standAloneMode());
    QCOMPARE(prompt.asked().at(0).question.defaultButton, QMessageBox::Yes);

    // The second question is answered with Yes: the mode ends, the action is unticked, and the
    // trigger count must still be zero.
    prompt.answer(QMessageBox::Yes);
    QVERIFY(w.stick().confirm_leave_stand_alone_mode());
    QVERIFY(!w.stick().modem().standAloneMode());
    QVERIFY(!form(w)->actionRemoteMode->isChecked());
    QCOMPARE(runs, 0);
}

PORTIVO_TEST(TestRequests)
#include "tst_requests.moc"
