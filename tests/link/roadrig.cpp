/*
 * Drives a main window against the simulated stick over a real port and records what its stick
 * session signals. start() loads the stick's state, starts it and opens the port; exchange() then
 * sends one request and waits until the count of judged frames goes up. answer() replaces the
 * stick's reply to a command, and the add methods fill the window's configuration registry. The
 * destructor takes things down in a fixed order: recorder, database thread, window, stick.
 */
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "roadrig.h"
#include "common/stickport.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qdatabase_manager.h"
#include "sim/simcodec.h"
#include "common/remotecontrolstesthooks.h"

#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <atomic>

static void initRoadImages()
{
    Q_INIT_RESOURCE(images);
}

RoadSignals::RoadSignals(MainWindow *window)
{
    connect(&window->stick(), &StickSession::signal_modem_operation_complete, this, [this] {
        ++complete;
        order.append(QStringLiteral("complete"));
    });
    connect(&window->stick(), &StickSession::signal_modem_operation_fail, this, [this] {
        ++fail;
        order.append(QStringLiteral("fail"));
    });
    connect(&window->stick(), &StickSession::signal_modem_operation_single, this, [this] {
        ++single;
        order.append(QStringLiteral("single"));
    });
    connect(&window->stick(), &StickSession::signal_modem_set_progress, this, [this](int value) {
        progress.append(value);
        order.append(QStringLiteral("progress %1").arg(value));
    });
    connect(&window->stick(), &StickSession::signal_modem_request_progress, this, [this](int value) {
        requestProgress.append(value);
        order.append(QStringLiteral("request %1").arg(value));
    });
    // Maxima and texts go to their own lists only, so they never show up in order.
    connect(&window->stick(), &StickSession::signal_modem_set_max_progress, this,
            [this](int value) { maxima.append(value); });
    connect(&window->stick(), &StickSession::signal_modem_operation_text, this,
            [this](const QString &text) { texts.append(text); });
}

void RoadSignals::clear()
{
    complete = fail = single = 0;
    progress.clear();
    requestProgress.clear();
    texts.clear();
    maxima.clear();
    order.clear();
}

RoadRig::RoadRig()
{
    initRoadImages();
    // The search switch and the settings path are process-wide and must be set before the window
    // is built, so that it starts no port search and works with settings in the temporary folder.
    MainWindow::setAutoconnectEnabled(false);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    static char program[] = "portivo";
    static char *argv[] = {program, nullptr};
    window = std::make_unique<MainWindow>(nullptr, 1, argv, nullptr);
    QDatabase_Manager *database = RemoteControlsTestHooks::database(window->remotes());
    database->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
    // The direct connection makes the lambda run in the finishing database thread itself. A queued
    // one would run in the thread that owns the object, and the lock would then order nothing
    // between the two threads. The lambda uses the rig's mutex, so the rig has to outlive that
    // thread.
    QObject::connect(
        database, &QThread::finished, database, [this] { std::lock_guard<std::mutex> lock(databaseFinished); },
        Qt::DirectConnection);
    signals_ = std::make_unique<RoadSignals>(window.get());
}

RoadRig::~RoadRig()
{
    // Goes first, so signals sent during shutdown are not recorded.
    signals_.reset();
    QDatabase_Manager *database = RemoteControlsTestHooks::database(window->remotes());
    // The database is reached through the window, so its thread is ended while the window still
    // exists. quit() only asks its event loop to stop; wait() blocks until the thread has ended.
    database->quit();
    database->wait();
    {
        // The empty block is intended: taking the lock after the database thread released it is
        // the whole step.
        std::lock_guard<std::mutex> lock(databaseFinished);
    }
    window.reset();
    // Last, so the port keeps its device while the window shuts down.
    stick.stop();
}

bool RoadRig::start(const SimState &state, int timeoutMs, int repeats)
{
    // Set before the start, so that even the first request meets this state.
    stick.setState(state);
    if (!stick.start())
        return false;
    return openPort(stick.devicePath(), timeoutMs, repeats);
}

bool RoadRig::openPort(const QString &path, int timeoutMs, int repeats)
{
    return openStickPort(*window, path, timeoutMs, repeats);
}

void RoadRig::answer(quint16 command, const QByteArray &frame)
{
    answer(command, QList<QByteArray>{frame});
}

void RoadRig::answer(quint16 command, const QList<QByteArray> &frames)
{
    // Handlers run in the stick's thread, one request at a time.
    auto next = std::make_shared<std::atomic<int>>(0);
    // The counter sits behind a shared pointer, so copies of the handler go on with the same count
    // instead of each starting at 0.
    stick.setHandler(command, [frames, next](const SimRequest &, SimState &) {
        const int i = next->fetch_add(1);
        // The index stops at the last frame: with two frames, three requests get frames 0, 1 and
        // 1. An empty list yields no bytes.
        return frames.isEmpty() ? QByteArray() : frames.at(qMin(i, frames.size() - 1));
    });
}

bool RoadRig::exchange(QModem::MODEM_TRANSACTION_T transaction, quint16 command, quint16 argument,
                       const QByteArray &payload)
{
    // Read before sending, since an answer judged before the wait begins would otherwise be
    // missed. The transaction is also set first, so it is in place when the answer is judged. The
    // result is false if the request could not be sent or nothing was judged in time.
    const quint32 before = judged();
    window->stick().modem().setCurrentTransaction(transaction);
    if (!window->stick().send_modem_request(command, argument, payload))
        return false;
    return waitJudged(before);
}

bool RoadRig::exchangeShort(QModem::MODEM_TRANSACTION_T transaction, quint8 kind, quint8 operation,
                            quint8 value)
{
    const quint32 before = judged();
    window->stick().modem().setCurrentTransaction(transaction);
    if (!window->stick().send_modem_short_request(kind, operation, value))
        return false;
    return waitJudged(before);
}

bool RoadRig::waitJudged(quint32 before, quint32 count, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Compares against a total, so frames judged before the call count too: with before 7 and
    // count 2 it ends at 9, at once if that is already reached. qWait() keeps the event loop
    // running between checks; a plain sleep would hold up the events the window needs to judge a
    // frame.
    while (judged() < before + count) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

int RoadRig::requestsOf(quint16 command) const
{
    return stick.requestsFor(command).size();
}

QExeDeviceConfiguration *RoadRig::addUnit(quint8 number, bool current)
{
    // The registry takes ownership, so the caller must not delete the returned pointer.
    // static_cast checks nothing: the type constant and the class have to be changed together.
    auto *unit = static_cast<QExeDeviceConfiguration *>(ConfigurationsTestHooks::registry(window->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_EXEDEV, std::make_unique<QExeDeviceConfiguration>(number)));
    if (current)
        ConfigurationsTestHooks::registry(window->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, number);
    return unit;
}

QRemoteControlsConfiguration *RoadRig::addRcSet(quint8 number, bool current)
{
    auto *set = static_cast<QRemoteControlsConfiguration *>(ConfigurationsTestHooks::registry(window->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_RC, std::make_unique<QRemoteControlsConfiguration>(number)));
    if (current)
        ConfigurationsTestHooks::registry(window->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, number);
    return set;
}

QDeviceParamsConfiguration *RoadRig::addParamsSet(quint8 number)
{
    // Unlike the other two helpers, this one leaves the current configuration alone.
    return static_cast<QDeviceParamsConfiguration *>(ConfigurationsTestHooks::registry(window->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_PARAMS, std::make_unique<QDeviceParamsConfiguration>(number)));
}

// The timer also fires inside a dialog's own event loop, which is how it can end a dialog the test
// is blocked in. The flag is shared with the lambda, and the window as context drops the call if
// the window is destroyed first.
RoadRig::Watchdog::Watchdog(MainWindow *window, int ms) : m_fired(std::make_shared<bool>(false))
{
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    std::shared_ptr<bool> fired = m_fired;
    QObject::connect(timer, &QTimer::timeout, window, [window, fired] {
        // Runs once, over the dialogs that exist at that moment; one opened later is not ended. If
        // there are none, fired() stays false.
        for (QWaitDialog *dialog : window->findChildren<QWaitDialog *>()) {
            *fired = true;
            dialog->systemReject();
        }
    });
    timer->start(ms);
    m_timer = timer;
}

RoadRig::Watchdog::~Watchdog()
{
    // The timer has no parent, so it is deleted here, which also cancels a time-out still pending.
    delete m_timer;
}

namespace RoadFrames {

QByteArray data(quint16 command, quint16 argument, const QByteArray &payload)
{
    return SimCodec::dataFrame(command, argument, payload);
}

QByteArray status(quint16 word)
{
    return SimCodec::statusFrame(word);
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace RoadFrames
