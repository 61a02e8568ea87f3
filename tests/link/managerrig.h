#pragma once
// An interface manager wired to the simulated stick on a pseudo-terminal,
// with a recorder that keeps everything the manager reports, in order.

#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "sim/simstick.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct ManagerEvent
{
    enum Kind { Log, Status, Incoming, AckTimeout };
    Kind kind = Log;
    QString line;     // Log
    QByteArray bytes; // Log: the frame argument; Incoming: the frame
    bool open = false; // Status
};

// Lives in the test's thread: the log lines the worker thread emits reach it
// queued, like they reach the main window, so it needs no lock.
class ManagerRecorder : public QObject
{
    Q_OBJECT

public:
    explicit ManagerRecorder(QInterface_Manager *manager);

    QList<ManagerEvent> events;
    // Called inside the emission of an incoming frame, as the main window's
    // handler is; may send the next frame from there.
    std::function<void(const QByteArray &)> onIncoming;

    QList<QByteArray> incoming() const;
    // Traffic lines only ("HOST -> DEV #" and retries), in order.
    QStringList trafficLines() const;
    QStringList allLogLines() const;
    int ackTimeouts() const;
    QList<bool> statuses() const;
    // Kinds in order, logs written as their line, for order checks.
    QStringList sequenceOfEvents() const;
};

class ManagerRig
{
public:
    ManagerRig();
    ~ManagerRig();

    bool startStick();
    // Points the manager at the stick (or at path), sets the time-out and the
    // repeat limit and starts the worker; true once the port is reported open.
    bool open(int timeoutMs, int repeats = 3, const QString &path = QString());
    // Stops the worker; true once the port is reported closed.
    bool close();

    SimStick stick;
    std::unique_ptr<QInterface_Manager> manager;
    std::unique_ptr<ManagerRecorder> recorder;
};

// Requests as the program builds them, each marked as expecting an answer.
namespace ManagerFrames {
QRS232Message identify();
QRS232Message functions();
// A data request for a stick parameter (0x82 = the stick's memory).
QRS232Message readParam(quint16 id = 0x82);
// A data request the stick answers with a status frame.
QRS232Message dataRequest(quint16 command, quint16 argument = 0);
// Bits 4 to 6 of byte 8: the sequence field.
int sequenceOf(const QByteArray &frame);
} // namespace ManagerFrames
