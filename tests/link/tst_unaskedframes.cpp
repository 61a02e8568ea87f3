// What a stick sends that nobody asked for: a flood of radio events while
// work waits on it, and every answer twice. The window asks one question at
// a time whatever comes meanwhile, its memory stays flat, the work ends as
// the user answered, and a repeated answer is never taken for the answer to
// the next request.

#include "common/processmemory.h"
#include "common/sweepfaults.h"
#include "common/diagnosticstesthooks.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "connectrig.h"
#include "ptypair.h"
#include "roadrig.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "diagnostics/qrclogwidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "sim/simcodec.h"
#include "sim/simdemo.h"
#include "sim/simwords.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QElapsedTimer>
#include <QtTest>

#include <map>
#include <memory>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type PARAMS = QConfiguration::CONFIG_TYPE_PARAMS;
constexpr Type UNIT = QConfiguration::CONFIG_TYPE_EXEDEV;

constexpr int searchWaitMs = 15000;
constexpr int floodPerSecond = 1000;
constexpr int floodMs = 1000;
// The question stays open through the flood and a little after it.
constexpr int questionOpenMs = 1400;
// What memory may grow by while the question is open under the flood.
constexpr qint64 memoryMarginBytes = 32 * 1024 * 1024;

const QString wrongAnswerQuestion = QStringLiteral("Принят неверный ответ от USB-stick Повторить попытку?");

enum Work { Connecting, ReadEverything, WriteEverything, RcListWrite };

bool waitShown(const MainWindow *w)
{
    for (const QWaitDialog *d : w->findChildren<QWaitDialog *>())
        if (d->isVisible())
            return true;
    return false;
}

QList<QRemoteControl> rcList()
{
    return {QRemoteControl(77, 1, QStringLiteral("Иванов"), true, 0, 2),
            QRemoteControl(78, 1, QStringLiteral("Петров"), true, 0, 2),
            QRemoteControl(79, 2, QStringLiteral("Сидоров"), false, 0, 2),
            QRemoteControl(80, 3, QStringLiteral("Кузнецов"), true, 0, 3)};
}

// A database file's content: two RC sets, a parameter set with values, two
// control units and additional RC data.
void loadFile(MainWindow &w)
{
    QConfigRegistry &registry = ConfigurationsTestHooks::registry(w.configs());
    for (const Type t : {RC, PARAMS, UNIT})
        registry.clearConfigurations(t);
    auto office = std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("Офис"));
    for (const QRemoteControl &rc : rcList())
        office->addRemoteControl(rc);
    registry.addConfiguration(RC, std::move(office));
    registry.addConfiguration(RC, std::make_unique<QRemoteControlsConfiguration>(4, QStringLiteral("Двор")));
    auto gates = std::make_unique<QDeviceParamsConfiguration>(0, QStringLiteral("Ворота"), 4);
    const QList<quint16> applicable = gates->applicableParams();
    if (applicable.size() >= 2) {
        gates->setValue(applicable.at(0), QByteArray(1, char(7)));
        gates->setValue(applicable.at(1), QByteArray(1, char(9)));
    }
    registry.addConfiguration(PARAMS, std::move(gates));
    auto entry = std::make_unique<QExeDeviceConfiguration>(1, QStringLiteral("Въезд"));
    entry->id = 0x01020304;
    entry->rcLink = 4;
    registry.addConfiguration(UNIT, std::move(entry));
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = QByteArray(100, char(0x5A));
    w.configs().set_data_source(DATA_SOURCE_FILE);
    registry.rebuild();
}

// The stick of an RC-list write: set 0 chosen, empty.
SimState rcListStick()
{
    SimState s;
    SimRcSet office;
    office.name = QStringLiteral("Офис");
    s.rcSets.insert(0, office);
    s.currentRcSet = 0;
    return s;
}

SimState stickFor(Work work)
{
    switch (work) {
    case Connecting:
    case ReadEverything:
        return SimDemo::state();
    case WriteEverything:
        return SimState();
    case RcListWrite:
        return rcListStick();
    }
    return SimState();
}

// What the registry holds after a read, as text to compare.
QString registrySummary(const MainWindow &w)
{
    QStringList lines;
    for (const Type t : {RC, PARAMS, UNIT}) {
        for (const QConfiguration *c : w.configs().registry().configurationsOfType(t)) {
            QString line = QStringLiteral("%1/%2 %3 state %4").arg(int(t)).arg(c->number).arg(c->name).arg(c->syncState);
            if (const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c))
                line += QStringLiteral(" rcs %1 %2").arg(set->remoteControls().size()).arg(QString::fromLatin1(set->hash().toHex()));
            if (const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c))
                line += QStringLiteral(" id %1 link %2 hash %3")
                            .arg(unit->id)
                            .arg(unit->rcLink)
                            .arg(QString::fromLatin1(unit->rcTableHash.toHex()));
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// A read that ran to its end leaves the stick the data source and every RC
// set read.
bool readToTheEnd(const MainWindow &w)
{
    if (w.configs().data_source() != DATA_SOURCE_MODEM)
        return false;
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(RC))
        if (c->syncState != CONFIG_SYNC_DONE)
            return false;
    return true;
}

struct Outcome
{
    bool done = false;
    QString registry;
    SimState stick;
};

class UnaskedRun
{
public:
    explicit UnaskedRun(Work work) : m_work(work)
    {
        rig.stick.setState(stickFor(work));
    }

    bool start()
    {
        if (!rig.startStick())
            return false;
        if (m_work == Connecting) {
            rig.offerPorts({rig.stick.devicePath()});
            w = rig.create(true);
            return true;
        }
        w = rig.create(false);
        if (!rig.attachStick())
            return false;
        if (m_work == WriteEverything) {
            w->stick().modem().setFunctionFlags(0x04);
            loadFile(*w);
        }
        if (m_work == RcListWrite) {
            auto office = std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("Офис"));
            ConfigurationsTestHooks::registry(w->configs()).addConfiguration(RC, std::move(office));
            ConfigurationsTestHooks::registry(w->configs()).setCurrentConfiguration(RC, 0);
            w->stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
            w->configs().set_data_source(DATA_SOURCE_MODEM);
        }
        return true;
    }

    // Runs the work to its end; false when it did not end in time.
    bool run(Outcome *outcome)
    {
        bool done = false;
        // A question beyond the script is answered at once; a work that
        // hangs for all that has its waits ended.
        RoadRig::Watchdog watchdog(w, 20000);
        switch (m_work) {
        case Connecting: {
            w->show();
            // Connected is set first thing; seen from here, the reading it
            // starts has ended.
            QElapsedTimer waited;
            waited.start();
            while (!(w->stick().modem().connected() && w->stick().modem().operationListKind() == 0
                     && !w->stick().autoconnect_tool())) {
                if (waited.elapsed() > searchWaitMs)
                    return false;
                QTest::qWait(20);
            }
            done = readToTheEnd(*w);
            break;
        }
        case ReadEverything:
            w->stick().modem_on_port();
            done = readToTheEnd(*w);
            break;
        case WriteEverything:
            done = w->configs().save_all_to_modem();
            break;
        case RcListWrite:
            done = w->remotes().save_rc_list_to_modem(rcList(), false);
            break;
        }
        if (watchdog.fired() || waitShown(w))
            return false;
        outcome->done = done;
        outcome->registry = registrySummary(*w);
        outcome->stick = rig.stick.state();
        return true;
    }

    ConnectRig rig;
    ConnectWindow *w = nullptr;

private:
    Work m_work;
};

// What the work gives on a stick that sends nothing of its own (once per work).
const Outcome &clean(Work work)
{
    static std::map<int, Outcome> done;
    const auto found = done.find(int(work));
    if (found != done.end())
        return found->second;
    Outcome &outcome = done[int(work)];
    UnaskedRun run(work);
    run.rig.prompt.answerAlways(QMessageBox::Ok);
    if (run.start() && !run.run(&outcome))
        outcome.done = false;
    return outcome;
}

QString workName(Work work)
{
    switch (work) {
    case Connecting:
        return QStringLiteral("connecting");
    case ReadEverything:
        return QStringLiteral("reading everything");
    case WriteEverything:
        return QStringLiteral("writing everything");
    case RcListWrite:
        return QStringLiteral("writing an RC list");
    }
    return QString();
}

// The request under which the flood starts: the version read the stick
// found is asked first, the first RC-list read, the first RC written, the
// second RC of a list.
void planFlood(SimStick &stick, Work work)
{
    const SimFault flood = SimFault::flood(floodPerSecond, floodMs);
    switch (work) {
    case Connecting:
        stick.planFaultFor(SimWords::MODEM_COMMAND_READ_PARAM, flood, 1);
        break;
    case ReadEverything:
        stick.planFaultFor(SimWords::MODEM_COMMAND_READ_RC_LIST, flood, 1);
        break;
    case WriteEverything:
        stick.planFaultFor(SimWords::MODEM_COMMAND_WRITE_RC, flood, 1);
        break;
    case RcListWrite:
        stick.planFaultFor(SimWords::MODEM_COMMAND_WRITE_RC, SimFault(), 1);
        stick.planFaultFor(SimWords::MODEM_COMMAND_WRITE_RC, flood, 1);
        break;
    }
}

void compareWithClean(Work work, const Outcome &got)
{
    const Outcome &reference = clean(work);
    QVERIFY2(reference.done, "the work did not succeed without the fault");
    if (work == Connecting || work == ReadEverything) {
        QVERIFY(!reference.registry.isEmpty());
        QCOMPARE(got.registry, reference.registry);
    } else {
        const QString difference = sweep::stickContentDifference(got.stick, reference.stick);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

} // namespace

Q_DECLARE_METATYPE(Work)

class TestUnaskedFrames : public QObject
{
    Q_OBJECT

private slots:
    void floodWhileAQuestionIsOpen_data();
    void floodWhileAQuestionIsOpen();
    void everyAnswerTwice_data();
    void everyAnswerTwice();
    void radioEventsOfItsOwn();
};

void TestUnaskedFrames::floodWhileAQuestionIsOpen_data()
{
    QTest::addColumn<Work>("work");
    QTest::addColumn<bool>("repeat");
    for (const Work work : {Connecting, ReadEverything, WriteEverything, RcListWrite}) {
        QTest::addRow("%s, repeated", qPrintable(workName(work))) << work << true;
        QTest::addRow("%s, given up", qPrintable(workName(work))) << work << false;
    }
}

// The first radio event of the flood comes where an answer was awaited and
// is told as a wrong answer; the question stays open while the flood goes
// on. Nothing the flood brings meanwhile opens another question or grows
// memory; "repeat" goes on to the same result as without the flood, "no"
// ends the work and nothing more goes to the stick.
void TestUnaskedFrames::floodWhileAQuestionIsOpen()
{
    QFETCH(Work, work);
    QFETCH(bool, repeat);
    const Outcome &reference = clean(work);
    QVERIFY2(reference.done, "the work did not succeed without the fault");

    UnaskedRun run(work);
    QVERIFY2(run.start(), qPrintable(run.rig.stick.errorString()));
    ConnectRig &rig = run.rig;
    planFlood(rig.stick, work);

    int mostOpen = 0;
    qint64 residentAtOpen = -1;
    qint64 residentGrowth = 0;
    int sentBeforeAnswer = -1;
    rig.prompt.answer([&](const QUserPrompt::Question &) {
        residentAtOpen = residentBytes();
        QElapsedTimer open;
        open.start();
        while (open.elapsed() < questionOpenMs) {
            mostOpen = qMax(mostOpen, QUserPrompt::openQuestions());
            QTest::qWait(10);
        }
        residentGrowth = residentBytes() - residentAtOpen;
        sentBeforeAnswer = rig.stick.acceptedCount();
        return repeat ? QMessageBox::Yes : QMessageBox::No;
    });
    // The note that a write was cut short, after the question; any other
    // question is counted with those open at that moment.
    for (int i = 0; i < 5; ++i)
        rig.prompt.answer([&](const QUserPrompt::Question &q) {
            mostOpen = qMax(mostOpen, QUserPrompt::openQuestions());
            return q.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
        });
    rig.prompt.answerAlways(QMessageBox::Ok);

    Outcome got;
    QVERIFY2(run.run(&got), "the work did not end");
    QTest::qWait(300);

    const QList<ScriptedPrompt::Asked> asked = rig.prompt.asked();
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(asked.at(0).question.text, wrongAnswerQuestion);
    QCOMPARE(mostOpen, 1);
    QVERIFY2(residentGrowth < memoryMarginBytes, qPrintable(QString::number(residentGrowth)));
    QCOMPARE(got.done, repeat);
    if (repeat) {
        QCOMPARE(asked.size(), 1);
        compareWithClean(work, got);
    } else {
        // Only the write's own note that it was cut short may follow.
        QCOMPARE(asked.size(), work == WriteEverything ? 2 : 1);
        QCOMPARE(rig.stick.acceptedCount(), sentBeforeAnswer);
    }
}

void TestUnaskedFrames::everyAnswerTwice_data()
{
    QTest::addColumn<Work>("work");
    for (const Work work : {Connecting, WriteEverything, RcListWrite})
        QTest::newRow(qPrintable(workName(work))) << work;
}

// Each answer comes a second time right after the first: the second answers
// nothing, so the work goes as on a stick that answers once.
void TestUnaskedFrames::everyAnswerTwice()
{
    QFETCH(Work, work);
    const Outcome &reference = clean(work);
    QVERIFY2(reference.done, "the work did not succeed without the fault");

    UnaskedRun run(work);
    QVERIFY2(run.start(), qPrintable(run.rig.stick.errorString()));
    run.rig.stick.planFault(SimFault::twice(), -1);
    Outcome got;
    QVERIFY2(run.run(&got), "the work did not end");
    QVERIFY2(run.rig.prompt.asked().isEmpty(), qPrintable(run.rig.prompt.asked().value(0).question.text));
    QVERIFY(got.done);
    compareWithClean(work, got);
}

// While the radio events are listened to, one the stick sends of its own
// between two polls is shown as well; it is no poll's answer, so it starts
// no polling of its own. A flood of them leaves the polling as it was.
void TestUnaskedFrames::radioEventsOfItsOwn()
{
    const QString line =
        QStringLiteral(" Пульт №257(Tessel, неизвестный владелец), кнопка 1 была нажата в течение 1 секунд");
    const QByteArray event = SimCodec::dataFrame(SimWords::MODEM_COMMAND_SNIFFER_MESSAGE, 0,
                                                 QByteArray::fromHex("010100000100020002"));
    {
        PtyPair device;
        QVERIFY(device.isValid());
        RoadRig rig;
        QVERIFY(rig.openPort(device.slavePath()));
        MainWindow &w = *rig.window;
        w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_SNIFFER);
        QVERIFY(device.write(SimCodec::stuff(event)));
        QTRY_COMPARE_WITH_TIMEOUT(ShellTestHooks::rcLog(w)->count(), 1, 3000);
        QCOMPARE(ShellTestHooks::rcLog(w)->item(0)->text().mid(8), line);
        QTest::qWait(400); // a poll would go out 200 ms after an answer
        QCOMPARE(device.read(50), QByteArray());
        QCOMPARE(rig.signals_->complete + rig.signals_->fail, 0);
    }

    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    const int pollMs = 200;
    const int listenMs = 1500;
    rig.stick.planFaultFor(SimWords::MODEM_COMMAND_GET_SNIFFER_MESSAGE, SimFault::flood(200, 1000, event), 1);
    w->stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_SNIFFER);
    DiagnosticsTestHooks::requestSnifferMessage(w->diagnostics());
    QTest::qWait(listenMs);
    w->stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(w->stick().wait_until_link_free(2000));

    QVERIFY(rig.prompt.asked().isEmpty());
    const int polls = rig.stick.requestsFor(SimWords::MODEM_COMMAND_GET_SNIFFER_MESSAGE).size();
    QVERIFY2(polls >= 2 && polls <= listenMs / pollMs + 2, qPrintable(QString::number(polls)));
    // The same press over and over within two seconds is one line.
    QCOMPARE(ShellTestHooks::rcLog(*w)->count(), 1);
    QCOMPARE(ShellTestHooks::rcLog(*w)->item(0)->text().mid(8), line);
}

PORTIVO_TEST(TestUnaskedFrames)
#include "tst_unaskedframes.moc"
