#pragma once
// A main window wired to the simulated stick, for the long operations and the
// search for the stick. The window has its own settings folder and photo
// store; the search only ever sees the ports the test offers through
// PORTIVO_EXTRA_PORTS, never the machine's own; every question is answered
// from the script.

#include "app/mainwindow.h"
#include "common/sticksessiontesthooks.h"
#include "common/scriptedprompt.h"
#include "link/qautoconnecttool.h"
#include "sim/simstick.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Opens up what tests look at.
class ConnectWindow : public MainWindow
{
public:
    ConnectWindow() : MainWindow(nullptr, 1, argv(), nullptr) {}
    // How many connections the search signal has.
    int searchConnections() const { return StickSessionTestHooks::searchConnections(stick()); }

private:
    static char **argv();
};

class ConnectRig
{
public:
    ConnectRig();
    ~ConnectRig();
    ConnectRig(const ConnectRig &) = delete;
    ConnectRig &operator=(const ConnectRig &) = delete;

    // The stick on a stable path inside the rig's folder. It also erases
    // its memory on request: page 0 drops every configuration.
    bool startStick();
    // The ports the search may try, in order (PORTIVO_EXTRA_PORTS).
    void offerPorts(const QStringList &ports);
    // How often the search has asked for the list of ports.
    int portListings() const { return m_listings; }

    // A new window; with search, the port search starts on first show.
    ConnectWindow *create(bool search);
    ConnectWindow *window() const { return m_window.get(); }
    void destroy();

    // Without a search: opens the window's port on the stick and marks it
    // connected, as a finished search leaves it.
    bool attachStick();

    ScriptedPrompt prompt;
    QTemporaryDir dir;
    SimStick stick;

private:
    QAutoConnectTool::PortSource m_savedSource;
    QByteArray m_savedPorts;
    bool m_portsWereSet = false;
    int m_listings = 0;
    std::unique_ptr<ConnectWindow> m_window;
};

// Names for the requests the stick received, to compare the order of a job
// with the order of its operation codes.
namespace ConnectLabels {
using Labels = QStringList;
// What the request was for: "version", "functions", "names", "format 3", ...
QString labelOf(const SimRequest &request);
Labels labelsOf(const QList<SimRequest> &requests);
// groups holds the labels of each code of a list, code by code. Empty when
// the labels of the log come in that order (labels of no group, such as a
// configuration chosen on the way, are passed over); otherwise what is wrong.
QString orderProblem(const Labels &log, const QList<Labels> &groups);
} // namespace ConnectLabels
