/*
 * Runs an interface manager against the simulated stick and gathers its signals into one list of
 * events, in the order they arrive. The query methods filter that list and nothing here empties
 * it, so their counts cover the recorder's whole life. For that reason open() and close() note the
 * count of status events first and then wait for one more. Both waits run the event loop, which
 * delivers the signals queued from the worker thread.
 */
#include "managerrig.h"

#include <QtTest>

ManagerRecorder::ManagerRecorder(QInterface_Manager *manager)
{
    // Passing this as the context ties each connection to the recorder: it ends when the recorder
    // is destroyed, so no handler can append to a list that is gone.
    connect(manager, &QInterface_Manager::signal_log_buffer, this,
            [this](const QString &line, const QByteArray &frame) {
                ManagerEvent e;
                e.kind = ManagerEvent::Log;
                e.line = line;
                e.bytes = frame;
                events.append(e);
            });
    connect(manager, &QInterface_Manager::signal_interface_status, this, [this](bool open) {
        ManagerEvent e;
        e.kind = ManagerEvent::Status;
        e.open = open;
        events.append(e);
    });
    connect(manager, &QInterface_Manager::signal_proc_incoming_message, this,
            [this](const QByteArray &frame) {
                ManagerEvent e;
                e.kind = ManagerEvent::Incoming;
                e.bytes = frame;
                events.append(e);
                // The event is stored before the callback runs, so the callback already finds this
                // frame in incoming(), and events it sets off itself come after it in the list.
                if (onIncoming)
                    onIncoming(frame);
            });
    connect(manager, &QInterface_Manager::signal_ack_timeout, this, [this] {
        ManagerEvent e;
        e.kind = ManagerEvent::AckTimeout;
        events.append(e);
    });
}

QList<QByteArray> ManagerRecorder::incoming() const
{
    QList<QByteArray> out;
    for (const ManagerEvent &e : events)
        if (e.kind == ManagerEvent::Incoming)
            out.append(e.bytes);
    return out;
}

QStringList ManagerRecorder::trafficLines() const
{
    QStringList out;
    for (const ManagerEvent &e : events)
        if (e.kind == ManagerEvent::Log && e.line.contains(QLatin1String("HOST -> DEV")))
            out.append(e.line);
    return out;
}

QStringList ManagerRecorder::allLogLines() const
{
    QStringList out;
    for (const ManagerEvent &e : events)
        if (e.kind == ManagerEvent::Log)
            out.append(e.line);
    return out;
}

int ManagerRecorder::ackTimeouts() const
{
    int n = 0;
    for (const ManagerEvent &e : events)
        n += e.kind == ManagerEvent::AckTimeout;
    return n;
}

QList<bool> ManagerRecorder::statuses() const
{
    QList<bool> out;
    for (const ManagerEvent &e : events)
        if (e.kind == ManagerEvent::Status)
            out.append(e.open);
    return out;
}

QStringList ManagerRecorder::sequenceOfEvents() const
{
    QStringList out;
    for (const ManagerEvent &e : events) {
        switch (e.kind) {
        case ManagerEvent::Log:
            out.append(e.line);
            break;
        case ManagerEvent::Status:
            out.append(e.open ? QStringLiteral("open") : QStringLiteral("closed"));
            break;
        case ManagerEvent::Incoming:
            out.append(QStringLiteral("incoming"));
            break;
        case ManagerEvent::AckTimeout:
            out.append(QStringLiteral("timeout"));
            break;
        }
    }
    return out;
}

// Members are built in the order of their declaration, manager before recorder, so the recorder
// gets a finished manager to connect to. Swapping the declarations would hand it a null pointer.
ManagerRig::ManagerRig()
    : manager(std::make_unique<QInterface_Manager>()),
      recorder(std::make_unique<ManagerRecorder>(manager.get()))
{
}

ManagerRig::~ManagerRig()
{
    // The manager first: it stops its worker while the line still exists.
    recorder.reset();
    // The recorder is already gone at this point, so what the manager signals while it stops is
    // not recorded.
    manager.reset();
    stick.stop();
}

bool ManagerRig::startStick()
{
    return stick.start();
}

bool ManagerRig::open(int timeoutMs, int repeats, const QString &path)
{
    // Taken before the restart, so an earlier open cannot satisfy the wait: with two on record,
    // only a third ends it. After 5 seconds without one the result is false.
    const int opened = recorder->statuses().count(true);
    manager->set_port(path.isEmpty() ? stick.devicePath() : path, 115200);
    manager->set_answer_timeout(timeoutMs);
    manager->set_max_repeats(repeats);
    manager->restart_thread();
    return QTest::qWaitFor([&] { return recorder->statuses().count(true) > opened; }, 5000);
}

bool ManagerRig::close()
{
    // Only a new closed report counts here too, so a port that was reported closed earlier does
    // not make this return true.
    const int closed = recorder->statuses().count(false);
    manager->stop_thread();
    return QTest::qWaitFor([&] { return recorder->statuses().count(false) > closed; }, 5000);
}

namespace ManagerFrames {

QRS232Message identify()
{
    QRS232Message m;
    m.buildShortFrame(0, 0x20, 0x12, 0, 0, 0, 0);
    m.setExpectedAnswer(1);
    return m;
}

QRS232Message functions()
{
    QRS232Message m;
    m.buildShortFrame(0, 0x20, 0x15, 0, 0, 0, 0);
    m.setExpectedAnswer(1);
    return m;
}

QRS232Message readParam(quint16 id)
{
    // Low byte first: 0x0082 is sent as 82 00.
    const char payload[2] = {char(id & 0xFF), char(id >> 8)};
    QRS232Message m;
    m.buildDataFrame(0x0104, 0, payload, 2);
    m.setExpectedAnswer(1);
    return m;
}

QRS232Message dataRequest(quint16 command, quint16 argument)
{
    QRS232Message m;
    m.buildDataFrame(command, argument, nullptr, 0);
    m.setExpectedAnswer(1);
    return m;
}

int sequenceOf(const QByteArray &frame)
{
    // The mask drops bit 7, so 0x35 and 0xB5 both give 3. A frame under nine bytes has no byte 8
    // and gives -1, which no real sequence value can equal.
    return frame.size() < 9 ? -1 : (quint8(frame.at(8)) >> 4) & 7;
}

} // namespace ManagerFrames
