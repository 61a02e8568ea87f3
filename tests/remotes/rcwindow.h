#pragma once
// A main window for the remote-control tests: its own settings folder and
// photo store in a temporary folder, no port search, a registry filled by
// the test, and (for the list readers) its link pointed straight at the
// simulated stick.

#include "app/mainwindow.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrol.h"
#include "model/qremotecontrolsconfiguration.h"
#include "sim/simremote.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QTimer;
class SimStick;
class Ui_MainWindow;

namespace rcwindow {

QRemoteControl remote(uint id, ushort group, const QString &owner, bool active = true, int system = 2);
SimRemote simRemote(quint32 id, quint16 group, const QString &owner, bool active = true, quint8 system = 2);
QList<QRemoteControl> fromSim(const QList<SimRemote> &remotes);
// count remote controls with serials from first on, owners "Владелец <n>".
QList<SimRemote> simRemotes(int count, quint32 first = 1000);

class Window
{
public:
    Window();
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    MainWindow *operator->() const { return window.get(); }
    MainWindow *get() const { return window.get(); }
    Ui_MainWindow *ui() const;

    QRemoteControlsConfiguration *addSet(quint8 number, const QString &name,
                                         const QList<QRemoteControl> &remotes = {});
    QExeDeviceConfiguration *addUnit(quint8 number, const QString &name);
    void setCurrent(int type, quint8 number);

    // Shown offscreen with a fixed size; the photo store opens on the way.
    bool show();

    // Points the link at the stick with a short answer time-out and waits
    // for the port; then the stick counts as connected and as the data
    // source, at the administrator level.
    bool connectTo(SimStick &stick, int timeoutMs = 1500, int repeats = 1);

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
};

// Ends every wait dialog of the window that is still open after ms, so a
// test that goes wrong fails instead of waiting for ever.
class WaitLimit
{
public:
    WaitLimit(MainWindow *window, int ms);
    ~WaitLimit();
    bool fired() const { return *m_fired; }

private:
    std::shared_ptr<bool> m_fired;
    QTimer *m_timer;
};

// The rows as the table shows them, top to bottom: column 0 text per row.
QStringList columnTexts(const MainWindow *window, int column);

} // namespace rcwindow
