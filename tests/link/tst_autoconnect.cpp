// The search for the stick: the tool on its own against the simulated stick
// and foreign devices on pseudo-terminals.

#include "common/configurationstesthooks.h"
#include "common/testregistry.h"
#include "connectdevices.h"
#include "connectrig.h"
#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "configs/qconfigregistry.h"
#include "link/qrs232message.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "sim/simcodec.h"
#include "sim/simstick.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// This only caps the waits: QSignalSpy::wait() and the QTRY macros return as soon as the condition
// holds, so the full ten seconds are spent only when a test fails.
constexpr int searchWaitMs = 10000;

// The parameters are named after their place in the frame: in the short probe checked further
// down, bytes 0 to 8 lead up to the command word, the four data bytes sit at 9 to 12 and the check
// value at 13 and 14.
QByteArray identifyAnswer(quint8 b9, quint8 b10, quint8 b11, quint8 b12)
{
    return SimCodec::shortFrame(0, 0x21, 0x12, b9, b10, b11, b12);
}

// Counts the identify requests in the stick's own log, so a test can tell one probe from none or
// from a repeat, whatever the tool itself reports.
int identifyRequests(const SimStick &stick)
{
    return stick.requestsFor(SimWords::MODEM_COMMAND_IDENTIFY).size();
}

} // namespace

// The tests as far as settingsRestoredAfterSearch build the tool and the interface manager by hand
// and offer ports through m_ports. The later ones go through a ConnectRig window, so they also
// cover what follows a find: the connect list, the search label, the questions to the user and the
// restart of the search.
class TestAutoConnect : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acceptanceRule_data();
    void acceptanceRule();
    void walksPortsToTheStick_data();
    void walksPortsToTheStick();
    void stickAnswerJudged_data();
    void stickAnswerJudged();
    void noFreePortEndsPassAtOnce();
    void busyPortIsNotProbed();
    void settingsRestoredAfterSearch();

    void windowFindsStickAmongForeignPorts();
    void lostStickIsFoundAgain();
    void stickFoundWithDataSource_data();
    void stickFoundWithDataSource();
    void startupFileWaitsForStick_data();
    void startupFileWaitsForStick();
    void searchWithoutStickPausesBetweenPasses_data();
    void searchWithoutStickPausesBetweenPasses();

private:
    // The ports the search may try: only what the test offers.
    QStringList m_ports;
    // Holds what setPortSource() returned in init(). cleanup() has to put it back, because the
    // source installed for the test captures this object.
    QAutoConnectTool::PortSource m_savedSource;
};

void TestAutoConnect::init()
{
    // The same test object serves each data row, so a port left from the row before would be
    // searched again.
    m_ports.clear();
    // The lambda reads m_ports when the tool asks for the list, not here, so a test may add its
    // ports after init() as long as it does so before starting the search.
    m_savedSource = QAutoConnectTool::setPortSource([this] { return m_ports; });
}

void TestAutoConnect::cleanup()
{
    // Qt Test runs cleanup() even when a check ended the test function early, so the saved source
    // comes back after a failure too.
    QAutoConnectTool::setPortSource(m_savedSource);
}

// Each rejected row departs from the good answer in one respect, or is another kind of frame, so a
// failing row points at the part of the rule that broke.
void TestAutoConnect::acceptanceRule_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("accepted");

    const QByteArray good = identifyAnswer(0x05, 0x58, 0x01, 0x03);
    QByteArray badCheck = good;
    // Flips the lowest bit of the first check byte and leaves the word and the data bytes as they
    // are, so only the check value can be the cause of the rejection.
    badCheck[13] = char(badCheck.at(13) ^ 1);

    QTest::newRow("identify answer") << good << true;
    // The second data byte is 0x57 instead of 0x58; the frame is otherwise well formed.
    QTest::newRow("other family id") << identifyAnswer(0x05, 0x57, 0x01, 0x03) << false;
    QTest::newRow("check value wrong") << badCheck << false;
    // Carries the same data bytes as the good answer under the word 21 15, so the data alone must
    // not be enough.
    QTest::newRow("short frame, other word")
        << SimCodec::shortFrame(0, 0x21, 0x15, 0x05, 0x58, 0x01, 0x03) << false;
    // 0x1221 is the answer word 21 12 with its low byte first. The right word and the right data
    // in a data frame must still be refused.
    QTest::newRow("data frame with the answer word")
        << SimCodec::dataFrame(0x1221, 0, QByteArray::fromHex("0558010300")) << false;
    QTest::newRow("status answer") << SimCodec::statusFrame(0x0001) << false;
    // Nine bytes end exactly before the first data byte at index 9, so the rule has to check the
    // length before it looks at the family byte.
    QTest::newRow("cut short") << good.left(9) << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

// Calls the static rule on bare bytes, with no port or manager involved. stickAnswerJudged()
// covers the same decision over a real port.
void TestAutoConnect::acceptanceRule()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, accepted);
    QCOMPARE(QAutoConnectTool::isIdentifyAnswer(frame), accepted);
}

void TestAutoConnect::walksPortsToTheStick_data()
{
    // Each letter is one port, in the order the search meets them:
    // s the stick, q a silent device, g a device that answers with garbage,
    // m a name without a device behind it.
    QTest::addColumn<QString>("lineUp");
    QTest::newRow("stick alone") << "s";
    QTest::newRow("silent, garbage, stick") << "qgs";
    // The first path cannot be opened at all. The search must go on to the next port instead of
    // ending the pass or waiting for an answer.
    QTest::newRow("missing device, stick") << "ms";
    // The stick is at index 0 here, so the silent port behind it must not receive a single byte.
    QTest::newRow("stick before a silent port") << "sq";
    // Two refused answers in a row show that nothing left from the first probe disturbs the second
    // or the stick's own.
    QTest::newRow("garbage twice, then stick") << "ggs";
}

// Builds the ports from the letters, runs one search and then compares three views of it: the
// tool's signals, the stick's request log and the bytes each foreign device received.
void TestAutoConnect::walksPortsToTheStick()
{
    QFETCH(QString, lineUp);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimState state;
    // This value comes back as the last identify byte, the 03 in the expected 05 58 01 03.
    state.softwareId = 0x03;
    SimStick stick(state);
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));

    // Owns the devices for the whole test. As they are held by pointer, the raw pointers in byPort
    // stay valid when the vector grows.
    std::vector<std::unique_ptr<ConnectForeignDevice>> devices;
    // Runs parallel to m_ports, index for index. A null entry stands for a port that has no
    // foreign device to question: the stick itself or the missing path.
    QList<ConnectForeignDevice *> byPort;
    for (const QChar c : lineUp) {
        if (c == 's') {
            m_ports << stick.devicePath();
            byPort << nullptr;
        } else if (c == 'm') {
            m_ports << dir.filePath(QStringLiteral("nothing-here"));
            byPort << nullptr;
        } else {
            // Any letter other than s and m ends up here; only g gets a reply, the rest stay
            // silent.
            devices.push_back(std::make_unique<ConnectForeignDevice>(
                c == 'g' ? ConnectForeignDevice::garbageReply() : QByteArray()));
            QVERIFY(devices.back()->isValid());
            m_ports << devices.back()->path();
            byPort << devices.back().get();
        }
    }
    const int stickIndex = lineUp.indexOf('s');

    // The manager is declared before the tool so that it is destroyed after it; the tool holds a
    // pointer to it.
    QInterface_Manager manager;
    QAutoConnectTool tool(nullptr, &manager);
    // Both spies must exist before start(), because a pass can end inside that call, as
    // noFreePortEndsPassAtOnce() shows.
    QSignalSpy found(&tool, &QAutoConnectTool::signalPortFound);
    QSignalSpy none(&tool, &QAutoConnectTool::signalNoPortFound);
    QVERIFY(tool.start(true));

    QVERIFY(found.wait(searchWaitMs));
    QCOMPARE(found.at(0).at(0).toString(), stick.devicePath());
    QCOMPARE(none.count(), 0);
    QCOMPARE(identifyRequests(stick), 1);
    // Compares the whole frame, so the check value 68 39 is covered along with the word 20 12 and
    // the four zero data bytes.
    QCOMPARE(stick.requestsFor(SimWords::MODEM_COMMAND_IDENTIFY).at(0).frame.toHex(' '),
             QByteArray("7e ff 03 01 08 00 00 20 12 00 00 00 00 68 39"));
    QCOMPARE(tool.identifyBytes().toHex(' '), QByteArray("05 58 01 03"));
    // The version is the identify answer in another order: its bytes 1, 2, 0 and 3, which turns 05
    // 58 01 03 into 58 01 05 03.
    QCOMPARE(tool.stickVersion().toHex(' '), QByteArray("58 01 05 03"));

    // Every port before the stick got the probe once, none after it.
    for (int i = 0; i < byPort.size(); ++i) {
        if (!byPort.at(i))
            continue;
        // For "qgs" the stick's index is 2, so ports 0 and 1 must each show one burst. For "sq"
        // the index is 0 and port 1 must show none.
        QCOMPARE(byPort.at(i)->bursts(), i < stickIndex ? 1 : 0);
        if (i < stickIndex)
            QVERIFY(byPort.at(i)->received().startsWith(QByteArray::fromHex("7eff03010800002012")));
    }

    // The found port stays open and the search is over: nothing more comes.
    QTest::qWait(3 * QAutoConnectTool::probeTimeoutMs);
    QVERIFY(manager.isRunning());
    QCOMPARE(found.count(), 1);
    QCOMPARE(none.count(), 0);
    QCOMPARE(identifyRequests(stick), 1);
}

void TestAutoConnect::stickAnswerJudged_data()
{
    QTest::addColumn<QByteArray>("answer"); // empty: the stick's own
    QTest::addColumn<bool>("accepted");
    QTest::newRow("stick's own answer") << QByteArray() << true;
    QTest::newRow("family 0x57") << identifyAnswer(0x05, 0x57, 0x01, 0x60) << false;
    // Has the stick's own word and data bytes, but in a data frame, so the kind of frame decides.
    QTest::newRow("data frame") << SimCodec::dataFrame(0x1221, 0, QByteArray::fromHex("05580160"))
                                << false;
    QTest::newRow("functions answer") << SimCodec::shortFrame(0, 0x21, 0x15, 0, 0x04, 0, 0) << false;
}

// Offers the stick alone and lets it give the row's answer, so the pass has to end with exactly
// one of the two signals.
void TestAutoConnect::stickAnswerJudged()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);

    SimStick stick;
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    // An empty answer installs no handler, and the stick then replies from its own state.
    if (!answer.isEmpty())
        stick.setHandler(SimWords::MODEM_COMMAND_IDENTIFY,
                         [answer](const SimRequest &, SimState &) { return answer; });
    m_ports << stick.devicePath();

    QInterface_Manager manager;
    QAutoConnectTool tool(nullptr, &manager);
    QSignalSpy found(&tool, &QAutoConnectTool::signalPortFound);
    QSignalSpy none(&tool, &QAutoConnectTool::signalNoPortFound);
    // Records the port's state changes, which shows whether a refused device's port was closed and
    // not merely given up.
    QSignalSpy status(&manager, &QInterface_Manager::signal_interface_status);
    QVERIFY(tool.start(true));

    // Waits on the signal the row expects. Waiting for signalPortFound in a refused row would use
    // up the full ten seconds and fail.
    QSignalSpy &ending = accepted ? found : none;
    QVERIFY(ending.wait(searchWaitMs));
    QCOMPARE(found.count(), accepted ? 1 : 0);
    QCOMPARE(none.count(), accepted ? 0 : 1);
    // Holds for refused answers too: a wrong answer is final for the pass and does not cause a
    // repeat.
    QCOMPARE(identifyRequests(stick), 1);
    if (!accepted) {
        // A wrong device is closed before the pass ends.
        QCOMPARE(status.count(), 2);
        QCOMPARE(status.at(1).at(0).toBool(), false);
        QVERIFY(!manager.isRunning());
    }
}

// m_ports is still empty here, so there is nothing to open.
void TestAutoConnect::noFreePortEndsPassAtOnce()
{
    QInterface_Manager manager;
    QAutoConnectTool tool(nullptr, &manager);
    QSignalSpy none(&tool, &QAutoConnectTool::signalNoPortFound);
    QVERIFY(tool.start(true));
    // Read directly after start() with no event loop in between, so the signal must have been
    // emitted inside the call. A caller has to connect before it starts the search.
    QCOMPARE(none.count(), 1);
    QVERIFY(!manager.isRunning());

    QAutoConnectTool orphan(nullptr, nullptr);
    QSignalSpy orphanNone(&orphan, &QAutoConnectTool::signalNoPortFound);
    // Without a manager the search refuses to start. It returns false and emits no end signal, so
    // a caller must use the return value and not wait for a signal.
    QVERIFY(!orphan.start(true));
    QCOMPARE(orphanNone.count(), 0);
}

// Runs two passes with the same tool, first with the stick's port held by someone else and then
// with it released.
void TestAutoConnect::busyPortIsNotProbed()
{
    SimStick stick;
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    ConnectForeignDevice other;
    QVERIFY(other.isValid());
    m_ports << stick.devicePath() << other.path();

    // Someone else has the stick's port open. A pseudo-terminal is not among
    // the ports the system lists, so it is not reported busy beforehand; its
    // lock keeps the search from opening it all the same.
    QSerialPort holder(stick.devicePath());
    QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));

    QInterface_Manager manager;
    QAutoConnectTool tool(nullptr, &manager);
    QSignalSpy none(&tool, &QAutoConnectTool::signalNoPortFound);
    QVERIFY(tool.start(true));
    QVERIFY(none.wait(searchWaitMs));
    // Neither the probe nor any other request may have reached the stick, while the single burst
    // on the second port shows that the pass went on past the locked one.
    QCOMPARE(identifyRequests(stick), 0);
    QCOMPARE(stick.requestCount(), 0);
    QCOMPARE(other.bursts(), 1);

    holder.close();
    // This spy is created after the first pass, so it can only record the second. The identify
    // count of 1 also belongs to the second pass alone, as it was 0 before.
    QSignalSpy found(&tool, &QAutoConnectTool::signalPortFound);
    QVERIFY(tool.start(true));
    QVERIFY(found.wait(searchWaitMs));
    QCOMPARE(identifyRequests(stick), 1);
}

void TestAutoConnect::settingsRestoredAfterSearch()
{
    // During the search a request gets 500 ms and no repeat; afterwards the
    // manager waits 5000 ms again, so a silent stick is not given up early.
    SimStick stick;
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    m_ports << stick.devicePath();

    QInterface_Manager manager;
    QSignalSpy timeouts(&manager, &QInterface_Manager::signal_ack_timeout);
    {
        // The inner block destroys the tool once the port is found. What follows therefore tests
        // the manager as the rest of the program gets it, with no search object left.
        QAutoConnectTool tool(nullptr, &manager);
        QSignalSpy found(&tool, &QAutoConnectTool::signalPortFound);
        QVERIFY(tool.start(true));
        QVERIFY(found.wait(searchWaitMs));
    }
    QVERIFY(manager.isRunning());

    // Planned only after the search, so that the silence meets the request below and not the
    // probe.
    stick.planFault(SimFault::silence());
    QRS232Message request;
    request.buildShortFrame(0, 0x20, 0x15, 0, 0, 0, 0);
    request.setExpectedAnswer(1);
    QVERIFY(manager.send_command(request));
    // The quiet period may only start once the stick has really received the request; otherwise
    // the wait below could pass without testing anything.
    QTRY_COMPARE_WITH_TIMEOUT(stick.requestsFor(SimWords::MODEM_COMMAND_GET_FUNCTIONS).size(), 1, 2000);
    // Four probe time-outs of 500 ms make 2 s: well past the limit used in the search and well
    // short of the 5 s that should apply again. With the search's settings still in force, a
    // time-out would have been counted by now.
    QTest::qWait(4 * QAutoConnectTool::probeTimeoutMs);
    QCOMPARE(timeouts.count(), 0);
    QCOMPARE(stick.requestsFor(SimWords::MODEM_COMMAND_GET_FUNCTIONS).size(), 1);
}

void TestAutoConnect::windowFindsStickAmongForeignPorts()
{
    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectForeignDevice silent;
    ConnectForeignDevice garbage(ConnectForeignDevice::garbageReply());
    QVERIFY(silent.isValid() && garbage.isValid());
    // The stick comes last, so both foreign devices must be probed and passed over before it can
    // be found.
    rig.offerPorts({silent.path(), garbage.path(), rig.stick.devicePath()});

    ConnectWindow *w = rig.create(true);
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected(), searchWaitMs);
    // Being connected and having the stick as data source are waited for separately, as the source
    // changes only in the course of the connect list.
    QTRY_VERIFY_WITH_TIMEOUT(w->configs().data_source() == DATA_SOURCE_MODEM, searchWaitMs);

    QCOMPARE(silent.bursts(), 1);
    QCOMPARE(garbage.bursts(), 1);
    QCOMPARE(identifyRequests(rig.stick), 1);
    // Found once, read once.
    QTest::qWait(300);
    // A second "version" would mean that the connect list ran twice for one find.
    QCOMPARE(ConnectLabels::labelsOf(rig.stick.requests()).count(QStringLiteral("version")), 1);
    // The session must have let go of the tool once the port was found.
    QVERIFY(!w->stick().autoconnect_tool());
    QCOMPARE(w->stick().modem().version().toHex(' '), QByteArray("58 01 05 60"));
    QVERIFY(form(w)->label_modemSearch->isHidden());
    QVERIFY(form(w)->label_modemSearchIco->isHidden());
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    // Neither the foreign devices nor the search asked anything.
    QCOMPARE(rig.prompt.asked().size(), 0);
}

// Follows one stick through a find, a loss and a second find on the same path, and expects the
// full connect list in the same order both times.
void TestAutoConnect::lostStickIsFoundAgain()
{
    using namespace ConnectLabels;
    const QList<Labels> connectOrder{
        {"identify"},     {"version"},    {"functions"},     {"params"},
        {"privileges"},   {"numbers"},    {"names"},         {"standalone links"},
        {"device links"}, {"device ids"}, {"device hashes"}, {"rc set memory", "rc list", "set params"}};

    ConnectRig rig;
    SimState state;
    SimRcSet set;
    // One remote-control set on the stick gives the catalogue part of the connect list something
    // to read.
    set.name = QStringLiteral("Двор");
    state.rcSets.insert(3, set);
    rig.stick.setState(state);
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectForeignDevice silent;
    QVERIFY(silent.isValid());
    rig.offerPorts({silent.path(), rig.stick.devicePath()});

    ConnectWindow *w = rig.create(true);
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->configs().data_source() == DATA_SOURCE_MODEM, searchWaitMs);
    QVERIFY(w->stick().modem().connected());

    // Found, then read in the order of the connect list and the load list.
    Labels log = labelsOf(rig.stick.requests());
    QString problem = orderProblem(log, connectOrder);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(log.mid(0, 4), (Labels{"identify", "version", "functions", "params"}));

    // Pulled out: the next request goes unanswered, the loss is reported
    // once and the search starts again.
    w->stick().interface_manager()->set_answer_timeout(300);
    w->stick().interface_manager()->set_max_repeats(1);
    // From here the log can only hold what the stick receives after it has been plugged back in.
    // The second order check relies on that.
    rig.stick.clearLog();
    QVERIFY(rig.stick.unplug());
    // Must be scripted before the request: get_modem_version() returns only after the box about
    // the loss has been answered, as the count of one directly below shows.
    rig.prompt.answer(QMessageBox::Ok);
    QVERIFY(!w->stick().get_modem_version());
    QVERIFY(!w->stick().modem().connected());
    QCOMPARE(rig.prompt.asked().size(), 1);
    QVERIFY(rig.prompt.asked().at(0).question.text.startsWith(QStringLiteral("USB-stick не ответил")));
    QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_NONE));
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().autoconnect_tool(), 2000);
    QVERIFY(!form(w)->label_modemSearch->isHidden());

    // Passes go by without it...
    const int before = rig.portListings();
    QTRY_VERIFY_WITH_TIMEOUT(rig.portListings() >= before + 1, searchWaitMs);
    QVERIFY(!w->stick().modem().connected());

    // ...until it is back on the same path.
    QVERIFY(rig.stick.plugBack());
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected() && w->configs().data_source() == DATA_SOURCE_MODEM, searchWaitMs);
    QVERIFY(!w->stick().autoconnect_tool());
    QVERIFY(form(w)->label_modemSearch->isHidden());
    log = labelsOf(rig.stick.requests());
    problem = orderProblem(log, connectOrder);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(log.mid(0, 4), (Labels{"identify", "version", "functions", "params"}));
    // Still the one box from the loss: neither the fruitless passes nor the second connect asked
    // anything.
    QCOMPARE(rig.prompt.asked().size(), 1);
}

void TestAutoConnect::stickFoundWithDataSource_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("answer"); // to the data-source question; 0: not asked
    QTest::addColumn<bool>("connectFails");
    QTest::addColumn<int>("sourceAfter");
    QTest::addColumn<bool>("catalogueRead"); // the connect list runs past the stick's own state
    QTest::addColumn<bool>("marksCleared");

    // With No the stick still counts as connected, but the file stays the data source and its
    // marks are left alone.
    QTest::newRow("file shown, stick not wanted")
        << int(DATA_SOURCE_FILE) << int(QMessageBox::No) << false << int(DATA_SOURCE_FILE) << false << false;
    QTest::newRow("file shown, stick wanted")
        << int(DATA_SOURCE_FILE) << int(QMessageBox::Yes) << false << int(DATA_SOURCE_MODEM) << true << true;
    QTest::newRow("nothing shown")
        << int(DATA_SOURCE_NONE) << 0 << false << int(DATA_SOURCE_MODEM) << true << true;
    // The stick refuses the functions request. The source stays empty, yet the marks are cleared,
    // so a broken connect list must not leave old "done" marks behind.
    QTest::newRow("connect list fails")
        << int(DATA_SOURCE_NONE) << 0 << true << int(DATA_SOURCE_NONE) << false << true;
}

// Calls modem_on_port() directly on an attached stick instead of running a search, which is why
// the expected log begins with "version" and not with "identify".
void TestAutoConnect::stickFoundWithDataSource()
{
    using namespace ConnectLabels;
    QFETCH(int, source);
    QFETCH(int, answer);
    QFETCH(bool, connectFails);
    QFETCH(int, sourceAfter);
    QFETCH(bool, catalogueRead);
    QFETCH(bool, marksCleared);

    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    // Reset so that the check after modem_on_port() proves that this call sets the state.
    w->stick().modem().setConnected(false);

    // What a database file left in the registry, all of it in step.
    QConfiguration *rcSet = ConfigurationsTestHooks::registry(w->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_RC, std::make_unique<QRemoteControlsConfiguration>(7, QStringLiteral("Файл")));
    QConfiguration *paramSet = ConfigurationsTestHooks::registry(w->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_PARAMS, std::make_unique<QDeviceParamsConfiguration>(9, QStringLiteral("Файл")));
    QVERIFY(rcSet && paramSet);
    rcSet->syncState = CONFIG_SYNC_DONE;
    paramSet->syncState = CONFIG_SYNC_DONE;
    ConfigurationsTestHooks::dataSource(w->configs()) = source;
    // Preset to true, so that the loss of the flag shows when the stick becomes the data source.
    ConfigurationsTestHooks::databaseSaved(w->configs()) = true;
    // Another page than the first is shown beforehand, so the index 0 checked at the end is a real
    // change.
    form(w)->tabWidget->setCurrentIndex(1);

    if (answer)
        rig.prompt.answer(QMessageBox::StandardButton(answer));
    if (connectFails) {
        // Only the functions request is refused, and only once. The request before it, the
        // version, still succeeds, which gives the two-entry log expected below.
        rig.stick.planFaultFor(SimWords::MODEM_COMMAND_GET_FUNCTIONS, SimFault::status(0x0004), 1);
        rig.prompt.answer(QMessageBox::No); // no repeat
    }

    w->stick().modem_on_port();

    QVERIFY(w->stick().modem().connected());
    QCOMPARE(w->configs().data_source(), sourceAfter);
    // No scripted answer may be left over, which shows that each expected question was really
    // asked.
    QCOMPARE(rig.prompt.pending(), 0);
    if (answer) {
        const ScriptedPrompt::Asked &asked = rig.prompt.asked().first();
        QCOMPARE(asked.question.title, QStringLiteral("Источник данных"));
        // With No as the default button, an unthinking Enter keeps the file that is shown.
        QCOMPARE(asked.question.defaultButton, QMessageBox::No);
    }
    const Labels log = labelsOf(rig.stick.requests());
    QCOMPARE(log.mid(0, connectFails ? 2 : 3), (Labels{"version", "functions", "params"}.mid(0, connectFails ? 2 : 3)));
    // Only the connect list goes on to the catalogue.
    if (!catalogueRead)
        QVERIFY2(!log.contains(QStringLiteral("numbers")), qPrintable(log.join(", ")));
    if (connectFails)
        QVERIFY2(!log.contains(QStringLiteral("params")), qPrintable(log.join(", ")));
    if (sourceAfter == DATA_SOURCE_MODEM)
        QVERIFY(!w->configs().database_saved());
    else
        QVERIFY(w->configs().database_saved());
    // Reading the stick's catalogue drops what it does not keep, so look
    // the configurations up again.
    rcSet = ConfigurationsTestHooks::registry(w->configs()).configuration(QConfiguration::CONFIG_TYPE_RC, 7);
    paramSet = ConfigurationsTestHooks::registry(w->configs()).configuration(QConfiguration::CONFIG_TYPE_PARAMS, 9);
    // If the catalogue was not read, nothing may have dropped the sets. The later branches use
    // both pointers unchecked on the strength of this.
    if (!catalogueRead)
        QVERIFY(rcSet && paramSet);
    if (marksCleared) {
        // After a catalogue read the set may be gone, and then there is no mark to compare.
        if (paramSet)
            QCOMPARE(paramSet->syncState, int(CONFIG_SYNC_NONE));
    } else {
        // The one row that comes here has catalogueRead false, so both pointers were verified
        // above.
        QCOMPARE(rcSet->syncState, int(CONFIG_SYNC_DONE));
        QCOMPARE(paramSet->syncState, int(CONFIG_SYNC_DONE));
    }
    if (connectFails)
        QCOMPARE(rcSet->syncState, int(CONFIG_SYNC_NONE));
    QCOMPARE(form(w)->tabWidget->currentIndex(), 0);
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

void TestAutoConnect::startupFileWaitsForStick_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("taken");
    const QByteArray rcFile = R"({"version": 1, "program_id": "2"})";
    QTest::newRow("remote-control file") << rcFile << int(DATA_SOURCE_NONE) << true;
    // The program_id decides: 1 marks the database file, which is left alone, and the
    // remote-control row has "2".
    QTest::newRow("database file") << QByteArray(R"({"program_id": 1})") << int(DATA_SOURCE_NONE) << false;
    QTest::newRow("not JSON") << QByteArray("hello") << int(DATA_SOURCE_NONE) << false;
    QTest::newRow("missing file") << QByteArray() << int(DATA_SOURCE_NONE) << false;
    // The stick's data not wanted over the file shown: the file waits on.
    QTest::newRow("remote-control file, file shown") << rcFile << int(DATA_SOURCE_FILE) << false;
}

// The startup path doubles as the waiting mark: it is emptied when the file is taken and keeps its
// value otherwise, so the final check looks only at whether it is empty.
void TestAutoConnect::startupFileWaitsForStick()
{
    QFETCH(QByteArray, content);
    QFETCH(int, source);
    QFETCH(bool, taken);

    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    const QString path = rig.dir.filePath(QStringLiteral("Пульты.kvs"));
    if (!content.isEmpty()) {
        // The file closes at the end of this block, which writes its content out before the loader
        // can read it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ShellTestHooks::startupFile(*w) = path;
    ConfigurationsTestHooks::dataSource(w->configs()) = source;
    if (source == DATA_SOURCE_FILE)
        rig.prompt.answer(QMessageBox::No);
    // The loader takes the file and finds no remote controls in it.
    if (taken)
        rig.prompt.answer(QMessageBox::Ok);

    w->stick().modem_on_port();
    QCOMPARE(ShellTestHooks::startupFile(*w).isEmpty(), taken);
}

void TestAutoConnect::searchWithoutStickPausesBetweenPasses_data()
{
    QTest::addColumn<bool>("silentPort");
    QTest::addColumn<int>("mostPasses");
    // Passes start at once, then about every second (no port) or every
    // 1.6 s (a silent port costs its 500 ms time-out and 100 ms).
    QTest::newRow("no port at all") << false << 4;
    // Passes at about 0 and 1.6 s make two, and again one more is allowed.
    QTest::newRow("one silent port") << true << 3;
}

void TestAutoConnect::searchWithoutStickPausesBetweenPasses()
{
    QFETCH(bool, silentPort);
    QFETCH(int, mostPasses);

    ConnectRig rig;
    ConnectForeignDevice silent;
    QVERIFY(silent.isValid());
    // Without this call the device exists but is not offered, so the search has no port at all.
    if (silentPort)
        rig.offerPorts({silent.path()});

    ConnectWindow *w = rig.create(true);
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().autoconnect_tool(), 2000);
    QVERIFY(!form(w)->label_modemSearch->isHidden());
    QVERIFY(!form(w)->label_modemSearchIco->isHidden());

    // The label blinks while the search goes on.
    QSet<QString> styles;
    QElapsedTimer clock;
    clock.start();
    // Samples the style every 100 ms and keeps each distinct value once. Both colours must turn
    // up, whatever the phase in which the watch began.
    while (clock.elapsed() < 2500) {
        QTest::qWait(100);
        styles.insert(form(w)->label_modemSearch->styleSheet());
    }
    QVERIFY2(styles.contains(QStringLiteral("QLabel { color: black; }"))
                 && styles.contains(QStringLiteral("QLabel { color: red; }")),
             qPrintable(QStringList(styles.values()).join(" | ")));

    // The lower bound shows that the search repeats, the upper one that it pauses instead of
    // starting passes back to back.
    QVERIFY2(rig.portListings() >= 2 && rig.portListings() <= mostPasses,
             qPrintable(QString::number(rig.portListings())));
    if (silentPort)
        // Each pass probes it once; the last pass may still be opening it.
        QVERIFY(silent.bursts() >= rig.portListings() - 1 && silent.bursts() <= rig.portListings());
    QVERIFY(!w->stick().modem().connected());
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_AUTOCONNECT);
}

PORTIVO_TEST(TestAutoConnect)
#include "tst_autoconnect.moc"
