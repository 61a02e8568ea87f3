#include "link/qautoconnecttool.h"

#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "link/serialportlist.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QSerialPortInfo>

namespace {

constexpr quint8 stickFamilyId = 0x58;
// The closing report is posted before the worker thread ends, so it is
// normally there at once; the bound only keeps a broken port from hanging us.
constexpr int closeReportWaitMs = 2000;

QAutoConnectTool::PortSource &portSource()
{
    static QAutoConnectTool::PortSource source;
    return source;
}

} // namespace

QAutoConnectTool::QAutoConnectTool(QObject *parent, QInterface_Manager *manager)
    : QObject(parent), manager(manager)
{
    stepTimer.setSingleShot(true);
    stepTimer.setTimerType(Qt::PreciseTimer);
    stepTimer.setInterval(nextCandidateDelayMs);
    connect(&stepTimer, &QTimer::timeout, this, &QAutoConnectTool::slotTimeout);
    probeTimer.setSingleShot(true);
    probeTimer.setTimerType(Qt::PreciseTimer);
    probeTimer.setInterval(probeLimitMs);
    connect(&probeTimer, &QTimer::timeout, this, [this] {
        if (phase == Phase::Probing)
            slotTimeout();
    });

    if (manager) {
        managerConnections
            << connect(manager, &QInterface_Manager::signal_proc_incoming_message, this,
                       &QAutoConnectTool::slotIncomeMessage)
            << connect(manager, &QInterface_Manager::signal_ack_timeout, this,
                       &QAutoConnectTool::slotTimeout)
            << connect(manager, &QInterface_Manager::signal_interface_status, this,
                       &QAutoConnectTool::slotOpenStatus);
    }
}

QAutoConnectTool::~QAutoConnectTool()
{
    for (const QMetaObject::Connection &c : qAsConst(managerConnections))
        disconnect(c);
    if (manager) {
        manager->set_answer_timeout(normalTimeoutMs);
        manager->set_max_repeats(normalRepeats);
    }
}

QAutoConnectTool::PortSource QAutoConnectTool::setPortSource(PortSource source)
{
    PortSource previous = portSource();
    portSource() = std::move(source);
    return previous;
}

QStringList QAutoConnectTool::freePorts() const
{
    const QStringList names = portSource() ? portSource()() : SerialPortList::names();
    QStringList free;
    for (const QString &name : names) {
        if (!QSerialPortInfo(name).isBusy())
            free.append(name);
    }
    return free;
}

void QAutoConnectTool::noteTrouble(const QString &port, bool openFailed)
{
    // A serial port built into the machine, with no USB device behind it,
    // is never the stick: what keeps the user from it is no news about the
    // stick. Ports the system does not list (named by the user) are told.
    const QSerialPortInfo info(port);
    if (!info.isNull() && !info.hasVendorIdentifier())
        return;
    const QString device = SerialPortAccess::deviceOf(port);
    const SerialPortAccess::State state = SerialPortAccess::check(device, openFailed);
    if (state != SerialPortAccess::State::Busy && state != SerialPortAccess::State::NoPermission)
        return;
    const SerialPortAccess::Port trouble{device, state};
    if (!m_passTroubles.contains(trouble))
        m_passTroubles.append(trouble);
}

void QAutoConnectTool::endPass()
{
    phase = Phase::Idle;
    m_troubles = m_passTroubles;
    m_passTroubles.clear();
    emit signalNoPortFound();
}

QByteArray QAutoConnectTool::stickVersion() const
{
    return modemVersionFromWire(m_identifyBytes);
}

bool QAutoConnectTool::isIdentifyAnswer(const QByteArray &frame)
{
    QRS232Message reply(nullptr, frame);
    return reply.parse() == 0 && !reply.isDataFrame
           && reply.commandWord == MODEM_COMMAND_IDENTIFY_ANSWER && frame.size() > 12
           && quint8(frame.at(10)) == stickFamilyId;
}

bool QAutoConnectTool::start(bool keepOpen)
{
    if (!manager)
        return false;
    stepTimer.stop();
    probeTimer.stop();
    manager->set_answer_timeout(probeTimeoutMs);
    manager->set_max_repeats(probeRepeats);

    // A candidate still open, being opened or closing from an earlier pass:
    // close it and take its report before the new pass can mistake it for
    // one of its own.
    if (manager->isRunning() || candidateOpen || phase == Phase::Closing) {
        stopping = true;
        closeCandidate();
    }

    // The ports of the source, once a pass; the busy ones are held by
    // another program and left out.
    m_passTroubles.clear();
    ports.clear();
    const QStringList names = portSource() ? portSource()() : SerialPortList::names();
    for (const QString &name : names) {
        if (QSerialPortInfo(name).isBusy())
            noteTrouble(name, true);
        else
            ports.append(name);
    }
    if (ports.isEmpty()) {
        endPass();
        return true;
    }
    portIndex = 0;
    stopping = false;
    this->keepOpen = keepOpen;
    probeNextPort();
    return true;
}

void QAutoConnectTool::probeNextPort()
{
    if (!manager)
        return;
    phase = Phase::Opening;
    manager->set_port(ports.at(portIndex), baudRate);
    manager->restart_thread();
}

void QAutoConnectTool::sendProbe()
{
    QRS232Message probe;
    probe.buildShortFrame(0, MODEM_COMMAND_IDENTIFY & 0xFF, MODEM_COMMAND_IDENTIFY >> 8, 0, 0, 0, 0);
    // No answer expected: its silence is ours to judge, not the dispatcher's.
    probeTimer.start();
    manager->send_command(probe);
}

void QAutoConnectTool::closeCandidate()
{
    if (!manager)
        return;
    manager->stop_thread();
    // The worker posted its report (opened and/or closed) to the manager
    // before it ended; take it now so that it cannot reach us later.
    QCoreApplication::sendPostedEvents(manager, QEvent::MetaCall);
    const QDeadlineTimer deadline(closeReportWaitMs);
    while (candidateOpen && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    candidateOpen = false;
}

void QAutoConnectTool::scheduleStep()
{
    // A device that keeps sending must not hold the search on its port.
    if (!stepTimer.isActive())
        stepTimer.start();
}

void QAutoConnectTool::slotOpenStatus(bool open)
{
    if (open) {
        if (stopping || phase != Phase::Opening)
            return;
        candidateOpen = true;
        phase = Phase::Probing;
        sendProbe();
        return;
    }

    candidateOpen = false;
    if (stopping)
        return;
    // Opening failed: the rights or another program may keep it shut.
    if (phase == Phase::Opening)
        noteTrouble(ports.at(portIndex), true);
    // Opening failed, the candidate was closed by us, or it vanished.
    if (phase == Phase::Opening || phase == Phase::Probing || phase == Phase::Closing) {
        phase = Phase::Advancing;
        scheduleStep();
    }
}

void QAutoConnectTool::slotIncomeMessage(QByteArray frame)
{
    if (phase != Phase::Probing || stopping)
        return;
    if (!isIdentifyAnswer(frame)) {
        // Another device, or noise: give it a moment, then move on.
        scheduleStep();
        return;
    }

    stepTimer.stop();
    probeTimer.stop();
    m_identifyBytes = frame.mid(9, 4);
    manager->set_answer_timeout(normalTimeoutMs);
    manager->set_max_repeats(normalRepeats);
    stopping = true;
    phase = Phase::Found;
    m_troubles.clear();
    m_passTroubles.clear();
    if (!keepOpen && candidateOpen)
        closeCandidate();
    emit signalPortFound(ports.at(portIndex));
}

void QAutoConnectTool::slotTimeout()
{
    switch (phase) {
    case Phase::Probing:
        if (candidateOpen && manager) {
            stepTimer.stop();
            probeTimer.stop();
            candidateOpen = false;
            phase = Phase::Closing;
            // The closing report brings the next candidate.
            manager->stop_thread();
        }
        return;
    case Phase::Advancing:
        stepTimer.stop();
        ++portIndex;
        if (portIndex < ports.size())
            probeNextPort();
        else
            endPass();
        return;
    case Phase::Idle:
    case Phase::Opening:
    case Phase::Closing:
    case Phase::Found:
        return;
    }
}
