/*
 * Sets up a main window and a simulated stick that talk over a port, with settings, database and
 * downloads kept in a temporary directory. The constructor builds the window; start() then gives
 * the stick its state and opens the port. Tests add units and arm the watchdog before they call a
 * flashing method, because that call holds them until its dialogs are done.
 */
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "flashrig.h"
#include "common/stickport.h"
#include "common/updatestesthooks.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "remotes/qdatabase_manager.h"
#include "stick/sticksession.h"
#include "common/remotecontrolstesthooks.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

static void initFlashImages()
{
    Q_INIT_RESOURCE(images);
}

FlashRig::FlashRig() : m_fired(std::make_shared<bool>(false))
{
    initFlashImages();
    QStandardPaths::setTestModeEnabled(true);
    MainWindow::setAutoconnectEnabled(false);
    // Set before the window is built, so that its settings come from the rig's directory from the
    // start.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    static char program[] = "portivo";
    static char *argv[] = {program, nullptr};
    window = std::make_unique<MainWindow>(nullptr, 1, argv, nullptr);
    RemoteControlsTestHooks::database(window->remotes())->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
    // The direct connection runs this in the database thread as it ends. The destructor takes the
    // same mutex after wait(), which orders that thread's work before the window is torn down.
    QObject::connect(
        RemoteControlsTestHooks::database(window->remotes()), &QThread::finished,
        RemoteControlsTestHooks::database(window->remotes()),
        [this] { std::lock_guard<std::mutex> lock(databaseFinished); }, Qt::DirectConnection);
    Updates &updates = window->updates();
    UpdatesTestHooks::manager(updates).autoCheck = false;
    UpdatesTestHooks::manager(updates).downloadFolder = dir.filePath(QStringLiteral("downloads"));
    UpdatesTestHooks::setFlashApplyWait(updates, 3000);
    UpdatesTestHooks::setFlashSearchDelay(updates, 50);
}

FlashRig::~FlashRig()
{
    // The watchdog goes first and the stick last, after the window that talks to it.
    m_watchdog.reset();
    QDatabase_Manager *database = RemoteControlsTestHooks::database(window->remotes());
    database->quit();
    database->wait();
    {
        std::lock_guard<std::mutex> lock(databaseFinished);
    }
    window.reset();
    stick.stop();
}

bool FlashRig::start(const SimState &state)
{
    stick.setState(state);
    return stick.start() && openPort();
}

bool FlashRig::openPort()
{
    return openStickPort(*window, stick.devicePath(), 1500, 0);
}

void FlashRig::findStickAtOnce()
{
    MainWindow *w = window.get();
    QObject::connect(&w->stick(), &StickSession::signal_start_autoconnect, w, [this, w] {
        // A failed QVERIFY leaves only this lambda, so the version signal is then not sent.
        QVERIFY(openPort());
        emit w->stick().signal_modem_version_received();
    });
}

QExeDeviceConfiguration *FlashRig::addUnit(quint8 number, quint32 id, const QByteArray &version, bool current)
{
    // The registry takes ownership; the returned pointer is only borrowed.
    auto *unit = static_cast<QExeDeviceConfiguration *>(ConfigurationsTestHooks::registry(window->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_EXEDEV, std::make_unique<QExeDeviceConfiguration>(number)));
    unit->id = id;
    unit->name = QStringLiteral("БУ %1").arg(number);
    unit->setVersion(version);
    if (current)
        ConfigurationsTestHooks::registry(window->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, number);
    return unit;
}

void FlashRig::arm(int ms)
{
    m_watchdog = std::make_unique<QTimer>();
    m_watchdog->setSingleShot(true);
    // The flag is shared, so the lambda needs no pointer to the rig. It is not reset when arm() is
    // called again.
    std::shared_ptr<bool> fired = m_fired;
    MainWindow *w = window.get();
    QObject::connect(m_watchdog.get(), &QTimer::timeout, w, [w, fired] {
        for (QWaitDialog *dialog : w->findChildren<QWaitDialog *>()) {
            *fired = true;
            dialog->systemReject();
        }
    });
    m_watchdog->start(ms);
}
