#pragma once
// The simulated USB stick on a pseudo-terminal. It answers in its own thread,
// so a test starts it, points the program at devicePath() and runs its event
// loop as usual; state, request log and fault plan are read and changed from
// the test thread at any time.
//
//     SimStick stick;
//     stick.setStablePath(dir.filePath("ttySIM0")); // optional
//     QVERIFY(stick.start());
//     ... program opens stick.devicePath() ...
//     QTRY_COMPARE_WITH_TIMEOUT(stick.requestCount(), 1, 2000);
//
// What the stick holds (configurations, control units, access level, busy
// commands) is SimState; the answers follow from it.
//
// Handlers run under the stick's lock and must not call back into SimStick.

#include "sim/simfault.h"
#include "sim/simrequest.h"
#include "sim/simresponder.h"
#include "sim/simstate.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class SimStick
{
public:
    SimStick();
    explicit SimStick(const SimState &state);
    ~SimStick();
    SimStick(const SimStick &) = delete;
    SimStick &operator=(const SimStick &) = delete;

    // A symbolic link kept pointing at the current pseudo-terminal, so that
    // the stick keeps one name across unplug() and plugBack(). Set it before
    // start(); an empty path means none.
    void setStablePath(const QString &path);

    // Plugs the stick in and starts answering; false with errorString() set
    // when no pseudo-terminal could be had.
    bool start();
    // Pulls the stick out and ends its thread. The destructor calls it.
    void stop();
    bool isRunning() const;

    // Closes the pseudo-terminal (the program's open port fails) and removes
    // the stable link. Requests already read but not answered are lost.
    bool unplug();
    // A new pseudo-terminal; the stable link points at it again.
    bool plugBack();
    bool isPlugged() const;

    QString devicePath() const; // the stable link when set, else the slave
    QString slavePath() const;  // empty while unplugged
    QString errorString() const;

    SimState state() const;
    void setState(const SimState &state);
    void updateState(const std::function<void(SimState &)> &change);

    // Replaces (or with an empty handler removes) the answer to one command word.
    void setHandler(quint16 command, SimResponder::Handler handler);

    // Every frame received, accepted or not, in order.
    QList<SimRequest> requests() const;
    int requestCount() const;
    int acceptedCount() const;
    SimRequest lastRequest() const; // a default one when the log is empty
    QList<SimRequest> requestsFor(quint16 command) const; // accepted ones only
    void clearLog();

    // The next count accepted requests get this fault (< 0: every one).
    void planFault(const SimFault &fault, int count = 1);
    // Requests of this command word get it, count times (< 0: always).
    void planFaultFor(quint16 command, const SimFault &fault, int count = -1);
    void clearFaults();

    // The line carries at most this many bytes per second, as the real one
    // (LINE_RATE: 115200 baud, 8N1), one direction at a time: a request is
    // taken once its bytes have had the time to arrive, an answer leaves no
    // faster. 0, the default, takes and sends everything at once.
    static constexpr int LINE_RATE = 11520;
    void setPacing(int bytesPerSecond);
    int pacing() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
