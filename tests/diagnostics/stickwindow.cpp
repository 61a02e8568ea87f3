/*
 * Builds a main window on a temporary folder and connects it to a simulated stick. The constructor
 * begins recording the link's log and sets a watchdog timer going; start() then brings up the
 * stick and opens the port on it, in that order because the port needs the stick's device path.
 * Tests read the outcome from commands(), log and watchdogFired(). The destructor takes the parts
 * down in a fixed order, the watchdog first and the stick last.
 */
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "stickwindow.h"
#include "common/stickport.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "remotes/qdatabase_manager.h"
#include "common/remotecontrolstesthooks.h"

#include <QPointer>
#include <QSettings>
#include <QTimer>

namespace {

// Longer than any wait a test means to take.
constexpr int watchdogMs = 15000;

} // namespace

static void initImages()
{
    Q_INIT_RESOURCE(images);
}

StickWindow::StickWindow()
{
    initImages();
    MainWindow::setAutoconnectEnabled(false);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // Static, so the arguments stay valid for as long as the window may use them.
    static char program[] = "portivo";
    static char *argv[] = {program, nullptr};
    window = std::make_unique<MainWindow>(nullptr, 1, argv, nullptr);
    RemoteControlsTestHooks::database(window->remotes())->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
    QObject::connect(window->stick().interface_manager(), &QInterface_Manager::signal_log_buffer, window.get(),
                     [this](const QString &text, const QByteArray &frame) { log.append({text, frame}); });

    // Each wait dialog gets its own deadline when it appears.
    auto *watchdog = new QTimer;
    watchdog->setInterval(50);
    MainWindow *w = window.get();
    // The handler holds the counter itself rather than this object, and so shares one value with
    // watchdogFired().
    std::shared_ptr<int> fired = m_fired;
    auto seen = std::make_shared<QList<QPair<QPointer<QWaitDialog>, qint64>>>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(watchdog, &QTimer::timeout, w, [w, fired, seen, clock] {
        for (QWaitDialog *dialog : w->findChildren<QWaitDialog *>()) {
            // The first sight of a dialog only notes the time. Later checks, one every 50 ms, end
            // it once more than 15000 ms have passed.
            auto it = std::find_if(seen->begin(), seen->end(),
                                   [dialog](const QPair<QPointer<QWaitDialog>, qint64> &s) { return s.first == dialog; });
            if (it == seen->end()) {
                seen->append(qMakePair(QPointer<QWaitDialog>(dialog), clock->elapsed()));
            } else if (clock->elapsed() - it->second > watchdogMs) {
                ++*fired;
                // Starts a new period, so a dialog that stays open is counted again only after
                // another 15 seconds.
                it->second = clock->elapsed();
                dialog->systemReject();
            }
        }
        // A QPointer turns null when its dialog is deleted, and such entries are dropped.
        seen->erase(std::remove_if(seen->begin(), seen->end(),
                                   [](const QPair<QPointer<QWaitDialog>, qint64> &s) { return s.first.isNull(); }),
                    seen->end());
    });
    watchdog->start();
    m_watchdog.reset(watchdog);
}

StickWindow::~StickWindow()
{
    m_watchdog.reset();
    QDatabase_Manager *database = RemoteControlsTestHooks::database(window->remotes());
    database->quit();
    // The database has to finish before the window it is reached through is destroyed.
    database->wait();
    window.reset();
    stick.stop();
}

bool StickWindow::start(const SimState &state, int timeoutMs)
{
    stick.setState(state);
    if (!stick.start())
        return false;
    return openStickPort(*window, stick.devicePath(), timeoutMs, 0);
}

QExeDeviceConfiguration *StickWindow::addUnit(quint8 number, bool current)
{
    auto *unit = static_cast<QExeDeviceConfiguration *>(ConfigurationsTestHooks::registry(window->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_EXEDEV, std::make_unique<QExeDeviceConfiguration>(number)));
    // Changes the registry only; the stick's own current unit comes from the state given to
    // start().
    if (current)
        ConfigurationsTestHooks::registry(window->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, number);
    return unit;
}

QList<quint16> StickWindow::commands() const
{
    QList<quint16> words;
    for (const SimRequest &request : stick.requests())
        if (request.isAccepted())
            words.append(request.command);
    return words;
}
