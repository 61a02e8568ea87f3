/*
 * Sets up a real MainWindow that keeps its settings and photo store in a temporary folder, and
 * converts between simulated and program remote controls. A test builds a Window, fills its
 * registry with addSet and addUnit, picks the current entries, and then shows it or connects it to
 * a simulated stick. WaitLimit runs beside such a test and closes wait dialogs that stay open too
 * long.
 */
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "rcwindow.h"
#include "common/stickport.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrctablewidget.h"
#include "sim/simstick.h"

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QtTest>

// Kept outside the namespace because Q_INIT_RESOURCE does not work inside one.
static void initImages()
{
    Q_INIT_RESOURCE(images);
}

namespace rcwindow {

QRemoteControl remote(uint id, ushort group, const QString &owner, bool active, int system)
{
    return QRemoteControl(id, group, owner, active, 0, system, 0);
}

SimRemote simRemote(quint32 id, quint16 group, const QString &owner, bool active, quint8 system)
{
    SimRemote r;
    r.id = id;
    r.group = group;
    r.owner = owner;
    r.active = active;
    r.system = system;
    return r;
}

QList<QRemoteControl> fromSim(const QList<SimRemote> &remotes)
{
    QList<QRemoteControl> out;
    for (const SimRemote &r : remotes)
        out.append(QRemoteControl(r.id, r.group, r.owner, r.active, r.workMode, r.system, r.scriptAction));
    return out;
}

QList<SimRemote> simRemotes(int count, quint32 first)
{
    QList<SimRemote> out;
    for (int i = 0; i < count; ++i) {
        // The fields cycle at different lengths to give varied rows. With first = 1000, i = 20
        // gives serial 1020, group 0, inactive, system 2, work mode 4 and script action 1.
        SimRemote r = simRemote(first + quint32(i), quint16(i % 4), QStringLiteral("Владелец %1").arg(i),
                                i % 5 != 0, quint8(i % 3 == 0 ? 3 : 2));
        r.workMode = quint8(i % 16);
        r.scriptAction = quint8((i / 16) % 16);
        out.append(r);
    }
    return out;
}

Window::Window()
{
    initImages();
    // Autoconnect and the settings path are set before the window is built, so its constructor
    // already runs under them. The database file can only be set afterwards, through the window's
    // own remotes, and must be in place before show() opens the store.
    MainWindow::setAutoconnectEnabled(false);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    window = std::make_unique<MainWindow>(nullptr, 0, nullptr, nullptr);
    RemoteControlsTestHooks::database(window->remotes())->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
    // No exit questions when the test ends.
    ShellTestHooks::quitWithoutPrompts(*window) = true;
}

// The window goes while the temporary folder still exists, since its settings and store live
// there.
Window::~Window() { window.reset(); }

Ui_MainWindow *Window::ui() const { return form(window); }

QRemoteControlsConfiguration *Window::addSet(quint8 number, const QString &name,
                                             const QList<QRemoteControl> &remotes)
{
    // The list is put in before the registry takes ownership; the caller gets a borrowed pointer.
    auto set = std::make_unique<QRemoteControlsConfiguration>(number, name);
    set->setRemoteControls(remotes);
    return static_cast<QRemoteControlsConfiguration *>(
        ConfigurationsTestHooks::registry(window->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_RC, std::move(set)));
}

QExeDeviceConfiguration *Window::addUnit(quint8 number, const QString &name)
{
    return static_cast<QExeDeviceConfiguration *>(ConfigurationsTestHooks::registry(window->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_EXEDEV, std::make_unique<QExeDeviceConfiguration>(number, name)));
}

void Window::setCurrent(int type, quint8 number)
{
    ConfigurationsTestHooks::registry(window->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_T(type), number);
}

bool Window::show()
{
    form(window)->tabWidget->setCurrentIndex(0);
    window->resize(1000, 700);
    window->show();
    return QTest::qWaitForWindowExposed(window.get(), 5000);
}

bool Window::connectTo(SimStick &stick, int timeoutMs, int repeats)
{
    // If the port does not open, the protection mode and the data source are left as they were.
    if (!openStickPort(*window, stick.devicePath(), timeoutMs, repeats))
        return false;
    window->stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
    window->configs().set_data_source(DATA_SOURCE_MODEM);
    return true;
}

WaitLimit::WaitLimit(MainWindow *window, int ms) : m_fired(std::make_shared<bool>(false)), m_timer(new QTimer)
{
    m_timer->setSingleShot(true);
    // The timer may outlast the window, so the callback holds a guarded pointer and does nothing
    // once the window is gone.
    QPointer<MainWindow> target(window);
    std::shared_ptr<bool> fired = m_fired;
    QObject::connect(m_timer, &QTimer::timeout, [target, fired] {
        if (!target)
            return;
        for (QWaitDialog *dialog : target->findChildren<QWaitDialog *>()) {
            // Only a visible dialog sets the flag, so fired() tells that a wait was cut short, not
            // merely that the time ran out.
            if (dialog->isVisible()) {
                *fired = true;
                dialog->systemReject();
            }
        }
    });
    m_timer->start(ms);
}

// Deleting the timer also drops its connection, so a limit that goes out of scope early closes
// nothing later.
WaitLimit::~WaitLimit() { delete m_timer; }

QStringList columnTexts(const MainWindow *window, int column)
{
    QStringList out;
    for (int row = 0; row < window->remotes().table()->rowCount(); ++row) {
        const QTableWidgetItem *item = window->remotes().table()->item(row, column);
        // A cell without an item gives an empty string, which keeps list positions equal to row
        // numbers.
        out.append(item ? item->text() : QString());
    }
    return out;
}

} // namespace rcwindow
