#pragma once
// A main window talking to the simulated stick over a real port (as the link
// tests' road rig does, without the port search), for flashing and the
// update command. Every wait dialog left open is ended after a bound.

#include "app/mainwindow.h"
#include "sim/simstick.h"

#include <QTemporaryDir>

#include <memory>
#include <mutex>

class QExeDeviceConfiguration;
class QTimer;

class FlashRig
{
public:
    FlashRig();
    ~FlashRig();

    bool start(const SimState &state = SimState());
    // The port opened to the stick again (what the search finds after a restart).
    bool openPort();
    // From now on a search the window starts after a restart finds the
    // stick at once: the port opens again and the version counts as read.
    void findStickAtOnce();
    QExeDeviceConfiguration *addUnit(quint8 number, quint32 id, const QByteArray &version, bool current);
    // Ends every wait dialog still open after ms; fired() tells that one had to be.
    void arm(int ms);
    bool fired() const { return *m_fired; }

    QTemporaryDir dir;
    std::mutex databaseFinished;
    SimStick stick;
    std::unique_ptr<MainWindow> window;

private:
    std::shared_ptr<bool> m_fired;
    std::unique_ptr<QTimer> m_watchdog;
};
