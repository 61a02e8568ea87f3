#pragma once
// A main window talking to the simulated stick over a real port, as a
// finished port search leaves it: the port is open on the stick and the
// stick is marked connected. It records the frame log the link writes, and
// a watchdog ends any wait dialog that lasts too long, so no test can hang.

#include "app/mainwindow.h"
#include "sim/simstick.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QExeDeviceConfiguration;

class StickWindow
{
public:
    StickWindow();
    ~StickWindow();
    StickWindow(const StickWindow &) = delete;
    StickWindow &operator=(const StickWindow &) = delete;

    // Starts the stick with this state and opens the window's port on it.
    bool start(const SimState &state = SimState(), int timeoutMs = 1500);

    // A control unit in the registry; current makes it the current one.
    QExeDeviceConfiguration *addUnit(quint8 number, bool current = false);

    // The stick's accepted requests since the last clear, as command words.
    QList<quint16> commands() const;

    // Every line and frame the link gave the frame log.
    struct LogLine
    {
        QString text;
        QByteArray frame;
    };
    QList<LogLine> log;

    // Wait dialogs the watchdog had to end.
    int watchdogFired() const { return *m_fired; }

    QTemporaryDir dir;
    SimStick stick;
    std::unique_ptr<MainWindow> window;

private:
    std::shared_ptr<int> m_fired = std::make_shared<int>(0);
    std::unique_ptr<QObject> m_watchdog;
};
