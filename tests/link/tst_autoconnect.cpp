// The search for the stick: the tool on its own against the simulated stick
// and foreign devices on pseudo-terminals.

#include "common/testregistry.h"
#include "connectdevices.h"
#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "sim/simcodec.h"
#include "sim/simstick.h"
#include "sim/simwords.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int searchWaitMs = 10000;

QByteArray identifyAnswer(quint8 b9, quint8 b10, quint8 b11, quint8 b12)
{
    return SimCodec::shortFrame(0, 0x21, 0x12, b9, b10, b11, b12);
}

int identifyRequests(const SimStick &stick)
{
    return stick.requestsFor(SimWords::MODEM_COMMAND_IDENTIFY).size();
}

} // namespace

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

private:
    // The ports the search may try: only what the test offers.
    QStringList m_ports;
    QAutoConnectTool::PortSource m_savedSource;
};

void TestAutoConnect::init()
{
    m_ports.clear();
    m_savedSource = QAutoConnectTool::setPortSource([this] { return m_ports; });
}

void TestAutoConnect::cleanup()
{
    QAutoConnectTool::setPortSource(m_savedSource);
}

void TestAutoConnect::acceptanceRule_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("accepted");

    const QByteArray good = identifyAnswer(0x05, 0x58, 0x01, 0x03);
    QByteArray badCheck = good;
    badCheck[13] = char(badCheck.at(13) ^ 1);

    QTest::newRow("identify answer") << good << true;
    QTest::newRow("other family id") << identifyAnswer(0x05, 0x57, 0x01, 0x03) << false;
    QTest::newRow("check value wrong") << badCheck << false;
    QTest::newRow("short frame, other word")
        << SimCodec::shortFrame(0, 0x21, 0x15, 0x05, 0x58, 0x01, 0x03) << false;
    QTest::newRow("data frame with the answer word")
        << SimCodec::dataFrame(0x1221, 0, QByteArray::fromHex("0558010300")) << false;
    QTest::newRow("status answer") << SimCodec::statusFrame(0x0001) << false;
    QTest::newRow("cut short") << good.left(9) << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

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
    QTest::newRow("missing device, stick") << "ms";
    QTest::newRow("stick before a silent port") << "sq";
    QTest::newRow("garbage twice, then stick") << "ggs";
}

void TestAutoConnect::walksPortsToTheStick()
{
    QFETCH(QString, lineUp);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimState state;
    state.softwareId = 0x03;
    SimStick stick(state);
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));

    std::vector<std::unique_ptr<ConnectForeignDevice>> devices;
    QList<ConnectForeignDevice *> byPort;
    for (const QChar c : lineUp) {
        if (c == 's') {
            m_ports << stick.devicePath();
            byPort << nullptr;
        } else if (c == 'm') {
            m_ports << dir.filePath(QStringLiteral("nothing-here"));
            byPort << nullptr;
        } else {
            devices.push_back(std::make_unique<ConnectForeignDevice>(
                c == 'g' ? ConnectForeignDevice::garbageReply() : QByteArray()));
            QVERIFY(devices.back()->isValid());
            m_ports << devices.back()->path();
            byPort << devices.back().get();
        }
    }
    const int stickIndex = lineUp.indexOf('s');

    QInterface_Manager manager;
    QAutoConnectTool tool(nullptr, &manager);
    QSignalSpy found(&tool, &QAutoConnectTool::signalPortFound);
    QSignalSpy none(&tool, &QAutoConnectTool::signalNoPortFound);
    QVERIFY(tool.start(true));

    QVERIFY(found.wait(searchWaitMs));
    QCOMPARE(found.at(0).at(0).toString(), stick.devicePath());
    QCOMPARE(none.count(), 0);
    QCOMPARE(identifyRequests(stick), 1);
    QCOMPARE(stick.requestsFor(SimWords::MODEM_COMMAND_IDENTIFY).at(0).frame.toHex(' '),
             QByteArray("7e ff 03 01 08 00 00 20 12 00 00 00 00 68 39"));
    QCOMPARE(tool.identifyBytes().toHex(' '), QByteArray("05 58 01 03"));
    QCOMPARE(tool.stickVersion().toHex(' '), QByteArray("58 01 05 03"));

    // Every port before the stick got the probe once, none after it.
    for (int i = 0; i < byPort.size(); ++i) {
        if (!byPort.at(i))
            continue;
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
    QTest::newRow("data frame") << SimCodec::dataFrame(0x1221, 0, QByteArray::fromHex("05580160"))
                                << false;
    QTest::newRow("functions answer") << SimCodec::shortFrame(0, 0x21, 0x15, 0, 0x04, 0, 0) << false;
}

void TestAutoConnect::stickAnswerJudged()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);

    SimStick stick;
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    if (!answer.isEmpty())
        stick.setHandler(SimWords::MODEM_COMMAND_IDENTIFY,
                         [answer](const SimRequest &, SimState &) { return answer; });
    m_ports << stick.devicePath();

    QInterface_Manager manager;
    QAutoConnectTool tool(nullptr, &manager);
    QSignalSpy found(&tool, &QAutoConnectTool::signalPortFound);
    QSignalSpy none(&tool, &QAutoConnectTool::signalNoPortFound);
    QSignalSpy status(&manager, &QInterface_Manager::signal_interface_status);
    QVERIFY(tool.start(true));

    QSignalSpy &ending = accepted ? found : none;
    QVERIFY(ending.wait(searchWaitMs));
    QCOMPARE(found.count(), accepted ? 1 : 0);
    QCOMPARE(none.count(), accepted ? 0 : 1);
    QCOMPARE(identifyRequests(stick), 1);
    if (!accepted) {
        // A wrong device is closed before the pass ends.
        QCOMPARE(status.count(), 2);
        QCOMPARE(status.at(1).at(0).toBool(), false);
        QVERIFY(!manager.isRunning());
    }
}

void TestAutoConnect::noFreePortEndsPassAtOnce()
{
    QInterface_Manager manager;
    QAutoConnectTool tool(nullptr, &manager);
    QSignalSpy none(&tool, &QAutoConnectTool::signalNoPortFound);
    QVERIFY(tool.start(true));
    QCOMPARE(none.count(), 1);
    QVERIFY(!manager.isRunning());

    QAutoConnectTool orphan(nullptr, nullptr);
    QSignalSpy orphanNone(&orphan, &QAutoConnectTool::signalNoPortFound);
    QVERIFY(!orphan.start(true));
    QCOMPARE(orphanNone.count(), 0);
}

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
    QCOMPARE(identifyRequests(stick), 0);
    QCOMPARE(stick.requestCount(), 0);
    QCOMPARE(other.bursts(), 1);

    holder.close();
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
        QAutoConnectTool tool(nullptr, &manager);
        QSignalSpy found(&tool, &QAutoConnectTool::signalPortFound);
        QVERIFY(tool.start(true));
        QVERIFY(found.wait(searchWaitMs));
    }
    QVERIFY(manager.isRunning());

    stick.planFault(SimFault::silence());
    QRS232Message request;
    request.buildShortFrame(0, 0x20, 0x15, 0, 0, 0, 0);
    request.setExpectedAnswer(1);
    QVERIFY(manager.send_command(request));
    QTRY_COMPARE_WITH_TIMEOUT(stick.requestsFor(SimWords::MODEM_COMMAND_GET_FUNCTIONS).size(), 1, 2000);
    QTest::qWait(4 * QAutoConnectTool::probeTimeoutMs);
    QCOMPARE(timeouts.count(), 0);
    QCOMPARE(stick.requestsFor(SimWords::MODEM_COMMAND_GET_FUNCTIONS).size(), 1);
}

PORTIVO_TEST(TestAutoConnect)
#include "tst_autoconnect.moc"
