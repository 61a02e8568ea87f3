#pragma once
// A main window talking to the simulated stick over a real port, without the
// port search: the interface manager is pointed at the stick directly and the
// stick is marked connected. Records what the stick session signals, and
// keeps every wait dialog bounded.

#include "app/mainwindow.h"
#include "sim/simstick.h"
#include "common/sticksessiontesthooks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

class QExeDeviceConfiguration;
class QRemoteControlsConfiguration;
class QDeviceParamsConfiguration;

// Counts of the stick session's outcome signals, in the order they came.
class RoadSignals : public QObject
{
    Q_OBJECT

public:
    explicit RoadSignals(MainWindow *window);

    int complete = 0;
    int fail = 0;
    int single = 0;
    QList<int> progress;
    QList<int> requestProgress; // the stick's busy figures
    QStringList texts;
    QList<int> maxima;
    // "complete", "fail", "single", "progress N", "request N" in order.
    QStringList order;
    void clear();
};

class RoadRig
{
public:
    RoadRig();
    ~RoadRig();

    // Starts the stick with this state, opens the port to it and marks the
    // stick connected. The link gives up on a silent stick after timeoutMs,
    // with this many automatic repeats.
    bool start(const SimState &state = SimState(), int timeoutMs = 1500, int repeats = 0);
    // The port open to a device of the test's own instead.
    bool openPort(const QString &path, int timeoutMs = 1500, int repeats = 0);

    // The stick answers every request of this command word with this frame.
    void answer(quint16 command, const QByteArray &frame);
    void answer(quint16 command, const QList<QByteArray> &frames); // one per request, the last repeated

    // Sends one request under the transaction and waits until its answer
    // (or the answer's absence, for a silent stick) has been judged.
    bool exchange(QModem::MODEM_TRANSACTION_T transaction, quint16 command, quint16 argument = 0,
                  const QByteArray &payload = QByteArray());
    bool exchangeShort(QModem::MODEM_TRANSACTION_T transaction, quint8 kind, quint8 operation,
                       quint8 value = 0);
    // True once count more frames than before have been judged.
    bool waitJudged(quint32 before, quint32 count = 1, int ms = 4000);
    quint32 judged() const { return StickSessionTestHooks::dispatchedFrames(window->stick()); }

    // Accepted requests of a command word the stick saw since the last clear.
    int requestsOf(quint16 command) const;

    // Registry helpers; current makes the new configuration the current one.
    QExeDeviceConfiguration *addUnit(quint8 number, bool current = false);
    QRemoteControlsConfiguration *addRcSet(quint8 number, bool current = false);
    QDeviceParamsConfiguration *addParamsSet(quint8 number);

    // Ends every wait dialog of the window still open after ms; fired()
    // tells a test that one had to be ended that way.
    class Watchdog
    {
    public:
        Watchdog(MainWindow *window, int ms);
        ~Watchdog();
        bool fired() const { return *m_fired; }

    private:
        std::shared_ptr<bool> m_fired;
        QObject *m_timer = nullptr;
    };

    QTemporaryDir dir;
    // Taken by the photo database thread as it finishes and by the rig after
    // waiting for it, so that the race checker sees the order Qt's own wait
    // gives.
    std::mutex databaseFinished;
    SimStick stick;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<RoadSignals> signals_;
};

// Frames as the stick sends them.
namespace RoadFrames {
QByteArray data(quint16 command, quint16 argument, const QByteArray &payload);
QByteArray status(quint16 word);
QByteArray hex(const char *text);
} // namespace RoadFrames
