// The program at the stick's user level, against the demonstration stick
// protected by a password: found by the port search and read as a person
// starts it, then what the user level offers must also be what the stick
// takes. Blocking and activating go through; bringing a set into step with
// its control unit needs the administrator, and the program says so.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/qautoconnecttool.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qrctablewidget.h"
#include "remotes/remotecontrols.h"
#include "sim/simdemo.h"
#include "sim/simstick.h"
#include "sim/simwords.h"
#include "stick/sticksession.h"

#include "app/mainwindow.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace sw = SimWords;

static void initImages()
{
    Q_INIT_RESOURCE(images);
}

namespace {

constexpr int readLimitMs = 20000;
// The demonstration stick's staircase and garage sets, and the garage unit.
constexpr quint8 staircaseSet = 1;
constexpr quint8 garageSet = 2;
constexpr quint8 garageUnit = 3;

const QString deniedText = QStringLiteral("У вас отсутствуют привилегии для выполнения этой команды.");

struct UserLevelRig
{
    QTemporaryDir dir;
    SimStick stick;
    ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> window;
    QAutoConnectTool::PortSource savedSource;

    ~UserLevelRig()
    {
        window.reset();
        QAutoConnectTool::setPortSource(savedSource);
        stick.stop();
    }

    bool start(const SimState &state)
    {
        initImages();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        stick.setState(state);
        stick.setStablePath(dir.filePath(QStringLiteral("ttySIM0")));
        if (!stick.start())
            return false;
        const QString device = stick.devicePath();
        savedSource = QAutoConnectTool::setPortSource([device] { return QStringList{device}; });
        MainWindow::setAutoconnectEnabled(true);
        static char program[] = "portivo";
        static char *argv[] = {program, nullptr};
        window = std::make_unique<MainWindow>(nullptr, 1, argv, nullptr);
        window->show();
        // Found, read, and the level read back: the user's.
        return QTest::qWaitFor(
            [this] {
                const QModem &modem = window->stick().modem();
                return modem.connected() && modem.operationListKind() == 0
                       && modem.currentTransaction() == QModem::MODEM_TRANSACTION_NONE
                       && modem.protectionMode() == QModem::MODEM_PROTECTION_USER
                       && setOf(garageSet) != nullptr && !setOf(garageSet)->remoteControls().isEmpty();
            },
            readLimitMs);
    }

    QRemoteControlsConfiguration *setOf(quint8 number) const
    {
        return static_cast<QRemoteControlsConfiguration *>(
            ConfigurationsTestHooks::registry(window->configs()).configuration(QConfiguration::CONFIG_TYPE_RC, number));
    }

    bool show(quint8 set)
    {
        return window->configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, set);
    }

    // Selects the row of the shown set that holds this RC.
    bool select(quint32 id)
    {
        QRCTableWidget *table = window->remotes().table();
        const QRemoteControlsConfiguration *set = currentRcSet(window->configs().registry());
        if (!set)
            return false;
        for (int row = 0; row < table->rowCount(); ++row) {
            const int index = window->remotes().rc_index_of_row(row);
            if (index >= 0 && index < set->remoteControls().size() && set->remoteControls().at(index).id() == id) {
                table->clearSelection();
                table->selectRow(row);
                return true;
            }
        }
        return false;
    }

    // The RC's state as the stick holds it in a set, and in a unit's table.
    bool activeOnStick(quint8 set, quint32 id) const
    {
        for (const SimRemote &r : stick.state().rcSets.value(set).remotes)
            if (r.id == id)
                return r.active;
        return false;
    }
    bool activeInUnit(quint8 unit, quint32 id) const
    {
        for (const SimRemote &r : stick.state().units.value(unit).remotes)
            if (r.id == id)
                return r.active;
        return false;
    }
    bool activeInProgram(quint8 set, quint32 id) const
    {
        for (const QRemoteControl &rc : setOf(set)->remoteControls())
            if (rc.id() == id)
                return rc.active();
        return false;
    }
};

SimState protectedDemo()
{
    SimState state = SimDemo::state();
    state.protect(SimState::ProtectionUser, "geheim12");
    return state;
}

quint32 firstActive(const SimState &state, quint8 set)
{
    for (const SimRemote &r : state.rcSets.value(set).remotes)
        if (r.active)
            return r.id;
    return 0;
}

} // namespace

class TestUserLevel : public QObject
{
    Q_OBJECT

private slots:
    void blockAndActivate_data();
    void blockAndActivate();
    void outOfStepNeedsTheAdministrator();
};

void TestUserLevel::blockAndActivate_data()
{
    QTest::addColumn<quint8>("set");
    QTest::addColumn<bool>("staleHash");
    QTest::addColumn<quint8>("unit");
    // The staircase set and the yard gate are in step, and the stick keeps
    // the gate's hash: nothing is asked of the unit first.
    QTest::newRow("set in step") << staircaseSet << false << quint8(0);
    // The garage unit holds the set's RCs, but the hash the stick keeps for
    // it is an older one: the unit is asked, and the link it has is kept.
    QTest::newRow("kept hash stale, table the same") << garageSet << true << garageUnit;
}

void TestUserLevel::blockAndActivate()
{
    QFETCH(quint8, set);
    QFETCH(bool, staleHash);
    QFETCH(quint8, unit);
    SimState state = protectedDemo();
    if (staleHash)
        state.units[garageUnit].remotes = state.rcSets[garageSet].remotes;
    const quint32 id = firstActive(state, set);
    QVERIFY(id != 0);

    UserLevelRig rig;
    QVERIFY(rig.start(state));
    QVERIFY(rig.show(set));
    rig.stick.clearLog();

    QVERIFY(rig.select(id));
    rig.window->remotes().ui_block_rc_button_clicked();
    QVERIFY2(rig.prompt.asked().isEmpty(), qPrintable(rig.prompt.asked().value(0).question.text));
    QVERIFY(!rig.activeOnStick(set, id));
    QVERIFY(!rig.activeInUnit(unit, id));
    QVERIFY(!rig.activeInProgram(set, id));
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_GET_RC_MEMORY_HASH).size(), staleHash ? 1 : 0);
    // Nothing but the RC itself is written.
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_CONFIG_ITEM).size(), 0);
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).size(), 1);
    QCOMPARE(int(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).at(0).argument), 1);

    QVERIFY(rig.select(id));
    rig.window->remotes().ui_active_rc_button_clicked();
    QVERIFY(rig.prompt.asked().isEmpty());
    QVERIFY(rig.activeOnStick(set, id));
    QVERIFY(rig.activeInUnit(unit, id));
    QVERIFY(rig.activeInProgram(set, id));
    // Both confirmed: the set and the unit are still in step.
    const QExeDeviceConfiguration *linked = static_cast<const QExeDeviceConfiguration *>(
        rig.window->configs().registry().configuration(QConfiguration::CONFIG_TYPE_EXEDEV, unit));
    QVERIFY(linked);
    QCOMPARE(linked->rcTableHash, rig.setOf(set)->hash());
    QCOMPARE(int(rig.stick.state().units.value(unit).rcLink), int(set));
}

void TestUserLevel::outOfStepNeedsTheAdministrator()
{
    const SimState state = protectedDemo();
    const quint32 id = firstActive(state, garageSet);
    UserLevelRig rig;
    QVERIFY(rig.start(state));
    QVERIFY(rig.show(garageSet));
    QVERIFY(rig.select(id));

    // Copy the set into the unit, as the user would choose; the stick
    // refuses the copy at this level, and the program tells it in words.
    rig.prompt.answerChoice(0).answer(QMessageBox::Ok);
    rig.window->remotes().ui_block_rc_button_clicked();
    QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QChoiceDialog")});
    QCOMPARE(rig.prompt.asked().size(), 1);
    QCOMPARE(rig.prompt.asked().at(0).question.text, deniedText);
    QVERIFY(rig.activeOnStick(garageSet, id));
    QVERIFY(rig.activeInProgram(garageSet, id));
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).size(), 0);
}

PORTIVO_TEST(TestUserLevel)
#include "tst_userlevel.moc"
