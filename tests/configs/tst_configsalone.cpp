// The configurations stand on the stick session alone: built with the
// widgets they drive, the session and a stand-in for the remote controls
// above them, without a main window, they read the stick, show what they
// read, and tell what changed by their signals.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "configs/qconfigtreewidget.h"
#include "configs/rcsetclient.h"
#include "link/qinterface_manager.h"
#include "readrig.h"
#include "readstick.h"
#include "sim/simstick.h"
#include "stick/sticksession.h"
#include "widgets/qwaitdialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// What the configurations asked of the remote controls: the lists they had
// the RC table show. The stick in these tests holds no RC set, so no RC list
// is read or written through it.
class RecordedRcSets : public RcSetClient
{
public:
    int rc_table_kind() const override { return kind; }
    void fill_rc_table(int k, QList<QRemoteControl> list) override
    {
        kind = k;
        filled.append(k);
        shown = list;
    }
    void update_rc_table_header() override {}
    void forget_tooltip_row() override {}
    const QList<QRemoteControl> &pending_rcs() const override { return pending; }
    void clear_pending_rcs() override { pending.clear(); }
    bool load_rc_list_from_modem() override { return false; }
    bool load_rc_list_from_device(unsigned char) override { return false; }
    bool save_rc_list_to_modem(QList<QRemoteControl>, bool) override { return false; }
    QByteArray rc_secrets_data() const override { return QByteArray(); }
    void set_rc_secrets_data(const QByteArray &) override {}

    int kind = DATA_SOURCE_NONE;
    QList<int> filled;
    QList<QRemoteControl> shown;
    QList<QRemoteControl> pending;
};

// The stick of the reading tests without its RC sets.
SimState stickWithoutRcSets()
{
    SimState state = readStickState(true, 0);
    state.rcSets.clear();
    for (SimUnit &unit : state.units)
        unit.rcLink = 255;
    return state;
}

// The shell's part, as small as the configurations need it: the widgets,
// the session on the simulated stick, the configurations, in the shell's
// order of making and of letting go.
struct Alone
{
    explicit Alone(const SimState &state) : stick(state)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        tabs = new QTabWidget(&host);
        tabs->addTab(new QWidget, QStringLiteral("rc"));
        tabs->addTab(new QWidget, QStringLiteral("params"));
        StickSession::Widgets stickWidgets;
        stickWidgets.window = &host;
        stickWidgets.searchText = new QLabel(&host);
        stickWidgets.searchIcon = new QLabel(&host);
        stickWidgets.remoteConnect = new QAction(&host);
        stickWidgets.standAlone = new QAction(&host);
        auto made = std::make_unique<QConfigRegistry>();
        registry = made.get();
        session = std::make_unique<StickSession>(stickWidgets, made->stickRegistry());

        Configurations::Widgets widgets;
        widgets.window = &host;
        widgets.params = new QTableWidget(&host);
        widgets.deviceType = new QComboBox(&host);
        widgets.paramsSource = new QLabel(&host);
        widgets.tabs = tabs;
        params = widgets.params;
        paramsSource = widgets.paramsSource;
        configs = std::make_unique<Configurations>(widgets, *session, std::move(made));
        configs->set_rc_set_client(&rcs);
        // As the shell does when it sets up its texts.
        configs->parameter_view().retranslate_params();

        watchdog.setInterval(60000);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            expired = true;
            watchdog.setInterval(100);
            for (QWaitDialog *dialog : host.findChildren<QWaitDialog *>())
                dialog->systemReject();
        });
    }
    ~Alone()
    {
        watchdog.stop();
        session.reset();
        configs.reset();
    }

    bool start()
    {
        if (!dir.isValid() || !stick.start())
            return false;
        QInterface_Manager *link = session->interface_manager();
        QSignalSpy opened(link, &QInterface_Manager::signal_interface_status);
        link->set_port(stick.devicePath(), 115200);
        link->restart_thread();
        if (!QTest::qWaitFor([&opened] { return !opened.isEmpty() && opened.last().at(0).toBool(); }, 5000))
            return false;
        session->modem().setConnected(true);
        return true;
    }

    // Runs call (which waits in modal dialogs) bounded by the watchdog.
    bool bounded(const std::function<void()> &call)
    {
        expired = false;
        watchdog.start();
        call();
        watchdog.stop();
        return !expired;
    }

    QTemporaryDir dir;
    SimStick stick;
    QWidget host;
    QTabWidget *tabs = nullptr;
    QTableWidget *params = nullptr;
    QLabel *paramsSource = nullptr;
    QConfigRegistry *registry = nullptr;
    std::unique_ptr<StickSession> session;
    std::unique_ptr<Configurations> configs;
    RecordedRcSets rcs;
    QTimer watchdog;
    bool expired = false;
};

} // namespace

class ConfigsAloneTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    // Found, the stick's catalogue replaces what is shown: the same requests
    // in the same order as under the window, the registry and its tree hold
    // what the stick holds, and the shell hears of it.
    void readsTheStickWhenFound()
    {
        const SimState state = stickWithoutRcSets();
        Alone alone(state);
        QVERIFY(alone.start());
        ScriptedPrompt prompt;
        QSignalSpy source(alone.configs.get(), &Configurations::signal_data_source_changed);
        QSignalSpy cleared(alone.configs.get(), &Configurations::signal_tables_cleared);
        QSignalSpy loaded(alone.configs.get(), &Configurations::signal_stick_content_loaded);

        QVERIFY(alone.bounded([&alone] { alone.configs->stick_found(); }));

        const QString order = readCallsDifference(readCallsFromCatalogue(alone.stick), readExpectedCatalogue(state));
        QVERIFY2(order.isEmpty(), qPrintable(order));
        const QString held = readRegistryDifference(*alone.registry, state, false, false);
        QVERIFY2(held.isEmpty(), qPrintable(held));
        QCOMPARE(&alone.configs->registry(), static_cast<const QConfigRegistry *>(alone.registry));
        QCOMPARE(alone.configs->data_source(), int(DATA_SOURCE_MODEM));
        QVERIFY(!alone.configs->database_saved());
        QVERIFY(!source.isEmpty());
        QCOMPARE(source.last().at(0).toInt(), int(DATA_SOURCE_MODEM));
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(alone.rcs.filled, QList<int>{DATA_SOURCE_NONE});
        QVERIFY(prompt.asked().isEmpty());

        QConfigTreeWidget *tree = alone.configs->tree();
        QVERIFY(tree);
        for (auto it = state.paramSets.cbegin(); it != state.paramSets.cend(); ++it) {
            const QTreeWidgetItem *item = tree->itemOf(QConfiguration::CONFIG_TYPE_PARAMS, quint8(it.key()));
            QVERIFY2(item, qPrintable(it.value().name));
            QVERIFY(item->text(0).startsWith(it.value().name));
        }
        for (auto it = state.units.cbegin(); it != state.units.cend(); ++it)
            QVERIFY(tree->itemOf(QConfiguration::CONFIG_TYPE_EXEDEV, quint8(it.key())));
    }

    // A parameter set chosen is read from the stick and shown in the table
    // handed over, its tab in front.
    void showsAChosenParameterSet()
    {
        const SimState state = stickWithoutRcSets();
        Alone alone(state);
        QVERIFY(alone.start());
        ScriptedPrompt prompt;
        QVERIFY(alone.bounded([&alone] { alone.configs->stick_found(); }));
        alone.stick.clearLog();
        QSignalSpy layout(&alone.configs->parameter_view(), &ParameterView::signal_tables_layout_changed);
        QSignalSpy changed(&alone.configs->parameter_view(), &ParameterView::signal_state_changed);

        bool chosen = false;
        QVERIFY(alone.bounded(
            [&] { chosen = alone.configs->modem_configuration_chosen(QConfiguration::CONFIG_TYPE_PARAMS, 0); }));
        QVERIFY(chosen);

        SimState onlyThis;
        onlyThis.paramSets.insert(0, state.paramSets.value(0));
        QList<ReadCall> asked;
        for (const SimRequest &r : alone.stick.requests())
            if (r.isAccepted() && !r.isShort)
                asked.append(call(r.command, r.argument, r.payload));
        const QString order = readCallsDifference(asked, readExpectedParamsContent(onlyThis));
        QVERIFY2(order.isEmpty(), qPrintable(order));

        QCOMPARE(alone.configs->parameter_view().params_table_kind(), int(DATA_SOURCE_MODEM));
        QCOMPARE(int(alone.configs->parameter_view().current_params().number), 0);
        const auto *set = dynamic_cast<const QDeviceParamsConfiguration *>(
            alone.registry->configuration(QConfiguration::CONFIG_TYPE_PARAMS, 0));
        QVERIFY(set);
        QCOMPARE(set->syncState, CONFIG_SYNC_DONE);
        QCOMPARE(alone.params->rowCount(), set->applicableParams().size());
        QCOMPARE(alone.paramsSource->text(), QStringLiteral("<h3>Таблица параметров из USB-stick 'Ворота'</h3>"));
        QCOMPARE(alone.tabs->currentIndex(), 1);
        QVERIFY(!layout.isEmpty());
        QVERIFY(!changed.isEmpty());
        QVERIFY(prompt.asked().isEmpty());
    }
};

PORTIVO_TEST(ConfigsAloneTest)
#include "tst_configsalone.moc"
