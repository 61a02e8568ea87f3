#pragma once

#include "link/serialportaccess.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QInterface_Manager;

// Looks for the stick: opens every free serial port in turn through the
// interface manager, sends the identify request and reports the first port
// that gives the stick's identify answer. A pass in which no port answers
// ends with signalNoPortFound; the caller decides when to start the next.
class QAutoConnectTool : public QObject
{
    Q_OBJECT

public:
    using PortSource = std::function<QStringList()>;

    static constexpr int baudRate = 115200;
    // Answer time-out and repeats while probing, and what the manager gets
    // back once the search is over.
    static constexpr int probeTimeoutMs = 500;
    static constexpr int probeRepeats = 0;
    static constexpr int normalTimeoutMs = 5000;
    static constexpr int normalRepeats = 3;
    // From giving up on a candidate to opening the next one.
    static constexpr int nextCandidateDelayMs = 100;
    // From a pass without an answer to the next pass, so that a machine
    // without the stick is not kept busy.
    static constexpr int passPauseMs = 1000;
    // The longest a candidate is probed, from the probe on, whatever else
    // it sends meanwhile: the probe's time-out and the step after it.
    static constexpr int probeLimitMs = probeTimeoutMs + nextCandidateDelayMs;

    QAutoConnectTool(QObject *parent, QInterface_Manager *manager);
    ~QAutoConnectTool() override;

    // Starts a pass over the free ports; false only without a manager.
    bool start(bool keepOpen);
    // The ports a pass walks: every port of the port source that is not busy.
    QStringList freePorts() const;
    // The ports of the last pass that could not be probed at all: held by
    // another program, or closed to this user by their rights. Empty once
    // the stick is found.
    QList<SerialPortAccess::Port> troubles() const { return m_troubles; }

    // Bytes 9 to 12 of the accepted identify answer (empty before).
    QByteArray identifyBytes() const { return m_identifyBytes; }
    // The stick's version taken from them: bytes 10, 11, 9, 12.
    QByteArray stickVersion() const;

    // The names the search may try; SerialPortList::names() unless replaced.
    // Returns the source in use before. An empty function restores the default.
    static PortSource setPortSource(PortSource source);

    // Whether an incoming frame is the stick's answer to the identify request.
    static bool isIdentifyAnswer(const QByteArray &frame);

signals:
    void signalPortFound(QString port);
    void signalNoPortFound();

private slots:
    void slotIncomeMessage(QByteArray frame);
    void slotTimeout();
    void slotOpenStatus(bool open);

private:
    enum class Phase { Idle, Opening, Probing, Closing, Advancing, Found };

    void probeNextPort();
    void sendProbe();
    // Ends the worker thread and takes the port's closing report at once.
    void closeCandidate();
    void scheduleStep();
    void noteTrouble(const QString &port, bool openFailed);
    void endPass();

    QPointer<QInterface_Manager> manager;
    QStringList ports;
    int portIndex = 0;
    bool candidateOpen = false;
    bool keepOpen = false;
    bool stopping = false;
    QByteArray m_identifyBytes;
    QList<SerialPortAccess::Port> m_troubles;
    QList<SerialPortAccess::Port> m_passTroubles;

    Phase phase = Phase::Idle;
    // The one pending step to the next candidate (or to closing a candidate
    // that answered wrongly): further reasons neither add a second step,
    // which would skip a port, nor put the pending one off.
    QTimer stepTimer;
    // Ends the probe of a candidate that keeps the manager busy with frames
    // of its own, so that the probe never times out.
    QTimer probeTimer;
    QList<QMetaObject::Connection> managerConnections;
};
