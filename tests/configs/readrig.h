#pragma once
// A main window reading the simulated stick. The window has its own settings
// folder and photo store; the port is opened on the stick as the port search
// leaves it; a watchdog ends every wait that lasts too long, so no test can
// hang in a modal wait dialog.

#include "app/mainwindow.h"
#include "sim/simstick.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QConfigRegistry;

// Bytes given as numbers, for the payloads a test expects.
inline QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (const int v : list)
        b.append(char(v));
    return b;
}

// One request as the stick saw it, for comparing orders.
struct ReadCall
{
    quint16 command = 0;
    quint16 argument = 0;
    QByteArray payload;

    bool operator==(const ReadCall &other) const
    {
        return command == other.command && argument == other.argument && payload == other.payload;
    }
    QString toString() const;
};

inline ReadCall call(quint16 command, quint16 argument, const QByteArray &payload = QByteArray())
{
    ReadCall c;
    c.command = command;
    c.argument = argument;
    c.payload = payload;
    return c;
}

class ReadRig
{
public:
    explicit ReadRig(const SimState &state);
    ~ReadRig();
    ReadRig(const ReadRig &) = delete;
    ReadRig &operator=(const ReadRig &) = delete;

    // Stick plugged in, window built, port open and the stick marked found.
    // False with error() telling why.
    bool start();
    QString error() const { return m_error; }

    MainWindow *window() const { return m_window.get(); }
    SimStick &stick() { return m_stick; }

    // Runs call (which waits in modal dialogs) with the watchdog armed; true
    // when it ended before the watchdog had to close a dialog.
    bool bounded(const std::function<void()> &call, int ms = 60000);
    // The same around waits of the test's own (QTRY_* loops).
    void arm(int ms = 60000);
    bool disarm();
    bool expired() const { return m_expired; }
    // Ends every wait dialog of the window now (the watchdog's own action).
    void closeWaits();

    // The stick's log from the first catalogue request on, as calls.
    QList<ReadCall> callsFromCatalogue() const;

    // Where the port search looks for the stick besides the system's ports.
    QString stablePath() const { return m_dir.filePath(QStringLiteral("ttySTICK")); }

private:
    QTemporaryDir m_dir;
    SimStick m_stick;
    std::unique_ptr<MainWindow> m_window;
    QTimer m_watchdog;
    bool m_expired = false;
    QString m_error;
};

// What the catalogue stage asks, in order, of a stick in this state (from
// the configuration-number request to the last RC-table hash).
QList<ReadCall> readExpectedCatalogue(const SimState &state);
// What the content stage asks of the RC sets, in order: by number as the
// stick lists them, or, once the tree has been rebuilt, in the tree's order
// (number 0 first, the rest by name).
QList<ReadCall> readExpectedRcContent(const SimState &state, bool rebuilt = false);
// The same for the parameter sets.
QList<ReadCall> readExpectedParamsContent(const SimState &state, bool rebuilt = true);

// Empty when the registry holds exactly the configurations of the stick with
// their names, links, identifiers and hashes; with rcContent their remote
// controls too, with paramsContent their device types and values. Otherwise
// the first difference.
QString readRegistryDifference(const MainWindow &window, const SimState &state, bool rcContent,
                               bool paramsContent);
QString readRegistryDifference(const QConfigRegistry &registry, const SimState &state, bool rcContent,
                               bool paramsContent);

// The stick's accepted requests from the configuration-number request on,
// without the additional RC data's.
QList<ReadCall> readCallsFromCatalogue(const SimStick &stick);

// The first difference of two call lists, or empty.
QString readCallsDifference(const QList<ReadCall> &actual, const QList<ReadCall> &expected);
