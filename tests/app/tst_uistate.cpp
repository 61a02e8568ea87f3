// The user-interface state rule: what is enabled and shown for each state of
// connection, access level, data source, tables, modes and tab; the state
// changes that apply it; the window title.

#include "common/configurationstesthooks.h"
#include "configs/parameterview.h"
#include "common/parameterviewtesthooks.h"
#include "common/diagnosticstesthooks.h"
#include "common/testregistry.h"
#include "mainwindowrig.h"

#include "configs/qconfigtreewidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QtTest>

#include <functional>
#include <map>

namespace {

// Checks the interface rule by setting its inputs directly and reading its outputs back from the
// widgets of one shared window. A State holds the inputs of one case; apply() writes them into the
// window's parts, update_ui_state() runs the rule, and the probes in outputs() report what came
// out. A row names just the outputs expected on, so an output it leaves out must be off. The other
// tests change the connection, the data source or the saved flag through the program's own calls
// and expect the rule or the title to follow without a separate update.
struct State
{
    bool connected = false;
    QModem::MODEM_PROTECTION_T protection = QModem::MODEM_PROTECTION_USER;
    int source = DATA_SOURCE_NONE;
    int rcKind = DATA_SOURCE_NONE;
    int paramsKind = DATA_SOURCE_NONE;
    bool standAlone = false;
    bool extended = false;
    int tab = 0;
    int journalLines = 0;
    bool currentParamSet = false;
    bool currentUnit = false;
};

using Probe = std::function<bool(MainWindow *)>;

// A hidden action always reports itself disabled; what the rule gave it
// shows once it is visible.
bool actionEnabled(QAction *action)
{
    if (action->isVisible())
        return action->isEnabled();
    // Qt switches a hidden action off but remembers an explicit setEnabled(), and applies it again
    // when the action is made visible. Showing the action for a moment therefore brings out the
    // flag that the rule set.
    action->setVisible(true);
    const bool enabled = action->isEnabled();
    // Hidden again at once, so that a probe leaves the window as the rule left it for the probes
    // that follow.
    action->setVisible(false);
    return enabled;
}

// Every output of the rule, each read as the rule sets it: "enabled" from
// the widget's or action's own flag, "shown" from the widget's own
// visibility (its page may be behind another tab).
const std::map<QString, Probe> &outputs()
{
// WA_ForceDisabled is set by an explicit setEnabled(false) on the widget itself. isEnabled() would
// also be false when just a parent is disabled, and would mix two outputs in one answer.
#define ENABLED(m) [](MainWindow *w) { return !form(w)->m->testAttribute(Qt::WA_ForceDisabled); }
#define ACTION(m) [](MainWindow *w) { return actionEnabled(form(w)->m); }
// isHidden() tells the widget's own state. isVisible() would also need every ancestor to be shown,
// and so would fail for pages behind another tab.
#define SHOWN(m) [](MainWindow *w) { return !form(w)->m->isHidden(); }
#define TAB(i) [](MainWindow *w) { return form(w)->tabWidget->isTabEnabled(i); }
    // Built once, on the first call. The probes capture nothing and get the window as an argument,
    // so the map is not tied to one window.
    static const std::map<QString, Probe> all = {
        {"menuSystem", ENABLED(menuSystem)},
        {"menuBar", ENABLED(menuBar)},
        {"tab0", TAB(0)},
        {"tab1", TAB(1)},
        {"tab2", TAB(2)},
        {"devTableLoad", SHOWN(pushButton_devTableLoad)},
        {"devTableSave", SHOWN(pushButton_devTableSave)},
        {"devTableNoAction", SHOWN(label_devTableNoAction)},
        {"actionSaveToModem", ACTION(actionSaveToModem)},
        {"actionUpdateDevice", ACTION(actionUpdateDevice)},
        {"actionUpdateModem", ACTION(actionUpdateModem)},
        {"actionRemoteConnect", ACTION(actionRemoteConnect)},
        {"actionRemoteMode", ACTION(actionRemoteMode)},
        // The stick's entries of its menu; the menu itself stays open for
        // the driver command.
        {"stickMenu", [](MainWindow *w) {
             // The entry that opens the menu and the stick's part inside it must both be on; one
             // of them alone counts as off.
             return form(w)->menuExtend->menuAction()->isEnabled()
                    && !form(w)->menuModemParams->testAttribute(Qt::WA_ForceDisabled);
         }},
        {"workModeEntry", [](MainWindow *w) { return form(w)->menuWorkMode->menuAction()->isEnabled(); }},
        {"driverCommand", [](MainWindow *w) {
             // Leaves out the state of menuExtend's entry, which belongs to "stickMenu". After
             // start, for example, this output is expected on while "stickMenu" is off.
             return !form(w)->menuModemParams->testAttribute(Qt::WA_ForceDisabled)
                    && form(w)->actionSetupModemDriver->isEnabled();
         }},
        {"actionClearmemory", ACTION(actionClearmemory)},
        {"menuWorkMode", ENABLED(menuWorkMode)},
        {"actionClearPassword", ACTION(actionClearPassword)},
        {"actionForgetPassword", ACTION(actionForgetPassword)},
        {"exDevType", ENABLED(comboBox_exDevType)},
        {"tableProperties", ENABLED(tableProperties)},
        {"defProperties", SHOWN(pushButton_defProperties)},
        {"lineParams", SHOWN(line_params)},
        {"toCurrModem", SHOWN(pushButton_savePropertiesToCurrModem)},
        {"toModem", SHOWN(pushButton_savePropertiesToModem)},
        {"toCurrDev", SHOWN(pushButton_savePropertiestoCurrDev)},
        {"toDev", SHOWN(pushButton_savePropertiesToDev)},
        {"paramsNoAction", SHOWN(label_paramsNoAction)},
        {"getJournal", SHOWN(pushButton_getJournal)},
        {"exportJournal", SHOWN(pushButton_exportJournal)},
        {"findJournal", SHOWN(pushButton_findJournal)},
        {"journalNoAction", SHOWN(label_journalNoAction)},
        {"tree", [](MainWindow *w) { return !w->configs().tree()->testAttribute(Qt::WA_ForceDisabled); }},
    };
#undef ENABLED
#undef ACTION
#undef SHOWN
#undef TAB
    return all;
}

// The administrator's commands; those of the stick's menu only while the
// stick is the source.
const QStringList kAdminActions{"actionSaveToModem", "actionUpdateDevice", "actionUpdateModem", "actionClearmemory"};
const QStringList kAdminStickActions{"actionRemoteConnect", "actionRemoteMode"};
// The password commands; the work-mode menu's entry in the stick's menu
// only while the stick is the source.
const QStringList kPasswordMenus{"menuWorkMode", "actionClearPassword", "actionForgetPassword"};
// Expected on in the rows that have a stick connected and the first tab current. The events tab
// row writes its own list, because "menuBar" and "tree" are off there.
const QStringList kConnectedBase{"menuSystem", "menuBar", "tab0", "tab1", "tab2", "getJournal", "tree",
                                 "driverCommand"};

// Writes the inputs and does not call update_ui_state(); the caller does that next. Each field of
// State has to be written here, defaults included, because the window still carries the values of
// the previous row.
void apply(MainWindow *w, const State &s)
{
    // Sets and units left by an earlier row go first, so the registry holds at most set 3 and unit
    // 5, the ones this state asks for.
    ConfigurationsTestHooks::registry(w->configs()).clearConfigurations(QConfiguration::CONFIG_TYPE_PARAMS);
    ConfigurationsTestHooks::registry(w->configs()).clearConfigurations(QConfiguration::CONFIG_TYPE_EXEDEV);
    if (s.currentParamSet)
        ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_PARAMS,
                                             std::make_unique<QDeviceParamsConfiguration>(3));
    if (s.currentUnit)
        ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV,
                                             std::make_unique<QExeDeviceConfiguration>(5));
    // 255 is passed when the state has no current set or unit; neither of the numbers added above
    // equals it.
    ConfigurationsTestHooks::registry(w->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, s.currentParamSet ? 3 : 255);
    ConfigurationsTestHooks::registry(w->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, s.currentUnit ? 5 : 255);

    w->stick().modem().setConnected(s.connected);
    w->stick().modem().setProtectionMode(s.protection);
    w->stick().modem().setStandAloneMode(s.standAlone);
    ConfigurationsTestHooks::dataSource(w->configs()) = s.source;
    RemoteControlsTestHooks::tableKind(w->remotes()) = s.rcKind;
    ParameterViewTestHooks::paramsTableKind(w->configs().parameter_view()) = s.paramsKind;
    ShellTestHooks::extendedMode(*w) = s.extended;
    DiagnosticsTestHooks::setCurrentTab(w->diagnostics(), s.tab);
    // Emptied before filling, or the lines of an earlier row would keep the journal buttons on in
    // a row with journalLines 0.
    form(w)->listWidget_journal->clear();
    for (int i = 0; i < s.journalLines; ++i)
        form(w)->listWidget_journal->addItem(QStringLiteral("line %1").arg(i));
}

} // namespace

// Lets QtTest keep a State in a data column and fetch it by type. It has to stand at global scope,
// outside the unnamed namespace, and before the first addColumn<State>().
Q_DECLARE_METATYPE(State)

class TestUiState : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase() once before the tests and cleanupTestCase() once after them. Each
    // test with a _data partner runs once for each of its rows, in the same window.
    void initTestCase();
    void cleanupTestCase();
    void rule_data();
    void rule();
    void interfaceStatus_data();
    void interfaceStatus();
    void dataSourceAppliesRule();
    void title_data();
    void title();

private:
    // Owned by this class: made in initTestCase() and deleted in cleanupTestCase(). The window
    // comes from rig->create() and is not deleted separately.
    MainWindowRig *rig = nullptr;
    MainWindowUnderTest *w = nullptr;
};

void TestUiState::initTestCase()
{
    rig = new MainWindowRig;
    // One window for every row: the rule keeps nothing from one call to
    // the next, so a stale value from the row before shows up as a failure.
    w = rig->create();
}

void TestUiState::cleanupTestCase()
{
    delete rig;
    rig = nullptr;
}

void TestUiState::rule_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QStringList>("on");

    // Each << stores a copy of s, so s can be changed for the next row. Where s is not reset to
    // State(), a row inherits all fields of the row before it, and moving or inserting rows
    // changes what they test.
    State s;
    QTest::newRow("after start: no stick")
        << s
        << QStringList{"menuBar", "tab0", "tab1", "devTableNoAction", "paramsNoAction", "journalNoAction", "tree",
                       "driverCommand"}
               + kPasswordMenus;

    // Three lines turn on export and search even without a stick, and the "no action" label gives
    // way to them. "getJournal" stays off, as it needs the connection.
    s = State();
    s.journalLines = 3;
    QTest::newRow("journal lines, no stick")
        << s
        << QStringList{"menuBar", "tab0", "tab1", "devTableNoAction", "paramsNoAction", "exportJournal", "driverCommand",
                       "findJournal", "tree"}
               + kPasswordMenus;

    s = State();
    s.connected = true;
    s.source = s.rcKind = s.paramsKind = DATA_SOURCE_MODEM;
    QTest::newRow("stick, password set, user level")
        << s << kConnectedBase + QStringList{"devTableNoAction", "stickMenu", "workModeEntry", "paramsNoAction"} + kPasswordMenus;

    // The one change from the row before. Without a password the administrator's commands come on
    // and the password commands go off, with "workModeEntry" among them.
    s.protection = QModem::MODEM_PROTECTION_NONE;
    QTest::newRow("stick, no password, stick set shown")
        << s
        << kConnectedBase + kAdminActions + kAdminStickActions
               + QStringList{"devTableLoad", "devTableSave", "stickMenu", "exDevType", "tableProperties",
                             "toCurrModem", "toDev"};

    // With a password set and the administrator's level, both groups of commands are on together.
    // The current unit adds "toCurrDev".
    s.protection = QModem::MODEM_PROTECTION_ADMIN;
    s.currentUnit = true;
    QTest::newRow("stick, administrator, current unit")
        << s
        << kConnectedBase + kAdminActions + kAdminStickActions + kPasswordMenus + QStringList{"workModeEntry"}
               + QStringList{"devTableLoad", "devTableSave", "stickMenu", "exDevType", "tableProperties",
                             "toCurrModem", "toCurrDev", "toDev"};

    s = State();
    s.connected = true;
    s.protection = QModem::MODEM_PROTECTION_NONE;
    s.source = DATA_SOURCE_MODEM;
    s.rcKind = s.paramsKind = DATA_SOURCE_EXEDEV;
    s.standAlone = true;
    QTest::newRow("unit parameters, stand-alone")
        << s
        << kConnectedBase + kAdminActions + kAdminStickActions
               + QStringList{"devTableNoAction", "stickMenu", "tableProperties", "toCurrDev"};

    // Still a unit's parameters from the stick, inherited from the row above. Leaving stand-alone
    // mode with a current set brings "defProperties", "lineParams" and the two buttons that save
    // to the stick.
    s.rcKind = DATA_SOURCE_NONE;
    s.standAlone = false;
    s.extended = true;
    s.currentParamSet = true;
    QTest::newRow("unit parameters, extended, current set")
        << s
        << kConnectedBase + kAdminActions + kAdminStickActions
               + QStringList{"devTableNoAction", "stickMenu", "tableProperties", "defProperties", "lineParams",
                             "toCurrModem", "toModem", "toCurrDev"};

    // Differs from the row above in the extended flag alone, and "toModem" is the one output that
    // drops out.
    s.extended = false;
    QTest::newRow("unit parameters, simplified")
        << s
        << kConnectedBase + kAdminActions + kAdminStickActions
               + QStringList{"devTableNoAction", "stickMenu", "tableProperties", "defProperties", "lineParams",
                             "toCurrModem", "toCurrDev"};

    // The stick is connected, but the data come from a file: the administrator's general commands
    // stay on, while the stick's menu and its own commands go off.
    s = State();
    s.connected = true;
    s.protection = QModem::MODEM_PROTECTION_NONE;
    s.source = s.rcKind = s.paramsKind = DATA_SOURCE_FILE;
    QTest::newRow("file shown, stick connected")
        << s << kConnectedBase + kAdminActions + QStringList{"devTableNoAction", "paramsNoAction"};

    s = State();
    s.connected = true;
    s.protection = QModem::MODEM_PROTECTION_NONE;
    s.source = DATA_SOURCE_MODEM;
    s.tab = 3;
    QTest::newRow("events tab entered")
        << s
        << QStringList{"menuSystem", "tab0", "tab1", "tab2", "getJournal", "devTableNoAction", "stickMenu", "driverCommand",
                       "tableProperties", "paramsNoAction"}
               + kAdminActions + kAdminStickActions;

    // Against the row after start just the tab differs, and "menuBar" and "tree" are what goes
    // off.
    s = State();
    s.tab = 4;
    QTest::newRow("noise tab entered, no stick")
        << s << QStringList{"tab0", "tab1", "devTableNoAction", "paramsNoAction", "journalNoAction", "driverCommand"}
                    + kPasswordMenus;
}

void TestUiState::rule()
{
    QFETCH(State, state);
    QFETCH(QStringList, on);

    apply(w, state);
    w->update_ui_state();

    // The loop below walks over the outputs, not over this list, so a name without a probe would
    // be ignored silently if it were not caught here.
    for (const QString &name : qAsConst(on))
        QVERIFY2(outputs().count(name), qPrintable(name));
    // Mismatches are gathered first, so that one failure message names all the outputs that are
    // wrong in this row.
    QStringList wrong;
    for (const auto &output : outputs()) {
        const bool expected = on.contains(output.first);
        if (output.second(w) != expected)
            wrong << QStringLiteral("%1 should be %2").arg(output.first, expected ? "on" : "off");
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void TestUiState::interfaceStatus_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("connectedAfter");

    // Either way the level drops to the restricted one until it is read again.
    QTest::newRow("port opened") << true << true;
    QTest::newRow("port closed") << false << false;
}

void TestUiState::interfaceStatus()
{
    QFETCH(bool, open);
    QFETCH(bool, connectedAfter);

    State s;
    s.connected = true;
    s.protection = QModem::MODEM_PROTECTION_ADMIN;
    s.source = DATA_SOURCE_MODEM;
    apply(w, s);
    w->update_ui_state();
    // Proves that the command was on beforehand; without this the check after the status change
    // could pass with nothing having changed.
    QVERIFY(form(w)->actionClearmemory->isEnabled());

    // No update_ui_state() follows: the call itself has to set the connection, lower the level and
    // apply the rule.
    w->stick().set_interface_status(open);
    QCOMPARE(w->stick().modem().connected(), connectedAfter);
    QCOMPARE(w->stick().modem().protectionMode(), QModem::MODEM_PROTECTION_USER);
    QVERIFY(!form(w)->actionClearmemory->isEnabled());
    QVERIFY(!form(w)->actionSaveToModem->isEnabled());
    QCOMPARE(!form(w)->menuSystem->testAttribute(Qt::WA_ForceDisabled), connectedAfter);
    QCOMPARE(form(w)->tabWidget->isTabEnabled(2), connectedAfter);
}

void TestUiState::dataSourceAppliesRule()
{
    // Connected, but with no data source yet, so the stick's menu starts disabled and the next
    // call has something to change.
    State s;
    s.connected = true;
    apply(w, s);
    w->update_ui_state();
    QVERIFY(!form(w)->menuExtend->menuAction()->isEnabled());

    w->configs().set_data_source(DATA_SOURCE_MODEM);
    QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_MODEM));
    QVERIFY(form(w)->menuExtend->menuAction()->isEnabled());

    // A change that needs saving keeps the source and refreshes the rule.
    ConfigurationsTestHooks::databaseSaved(w->configs()) = true;
    // Changed on the modem directly, so that the menu going off below shows that the signal made
    // the rule run again.
    w->stick().modem().setConnected(false);
    emit w->remotes().signal_need_saving();
    QVERIFY(!w->configs().database_saved());
    QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_MODEM));
    QVERIFY(!form(w)->menuExtend->menuAction()->isEnabled());
}

void TestUiState::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("needSaving");
    QTest::addColumn<QString>("title");

    // A path with Cyrillic letters, so the title is also checked for text outside ASCII.
    const QString path = QString::fromUtf8("/home/пользователь/база.kvd");
    QTest::newRow("no file") << QString() << false << false << QStringLiteral("Portivo 0.64a");
    QTest::newRow("no file, changes") << QString() << true << true << QStringLiteral("Portivo 0.64a");
    QTest::newRow("saved file") << path << true << false << QStringLiteral("Portivo 0.64a - ") + path;
    QTest::newRow("unsaved file") << path << false << false << QStringLiteral("Portivo 0.64a - *") + path;
    QTest::newRow("saved file, then changes") << path << true << true << QStringLiteral("Portivo 0.64a - *") + path;
}

void TestUiState::title()
{
    QFETCH(QString, path);
    QFETCH(bool, saved);
    QFETCH(bool, needSaving);
    QFETCH(QString, title);

    // Path and flag are written straight into the state, before set_data_source(), which has to
    // bring the title up to date. In the rows without needSaving nothing else is called before the
    // title is compared.
    ConfigurationsTestHooks::databasePath(w->configs()) = path;
    ConfigurationsTestHooks::databaseSaved(w->configs()) = saved;
    w->configs().set_data_source(DATA_SOURCE_FILE);
    // Must come after the saved flag is set, which it overrides: with saved true and needSaving
    // true the title is expected to carry the asterisk. With an empty path no asterisk is
    // expected.
    if (needSaving)
        w->configs().need_saving();
    QCOMPARE(w->windowTitle(), title);
    // The window is shared, so the path and the source are put back for the rows that follow.
    ConfigurationsTestHooks::databasePath(w->configs()).clear();
    w->configs().set_data_source(DATA_SOURCE_NONE);
}

PORTIVO_TEST(TestUiState)
#include "tst_uistate.moc"
