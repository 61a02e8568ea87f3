#include "link/rs232_port.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QMetaObject>

#include "link/secretbytes.h"

#include <limits>

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

// The port's life for whoever looks into the link: off unless asked for
// (QT_LOGGING_RULES="portivo.link.debug=true").
Q_LOGGING_CATEGORY(lcLink, "portivo.link", QtWarningMsg)

namespace {

constexpr char flagByte = 0x7E;
constexpr char escapeByte = 0x7D;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// States only the manager's take or reset leaves.
bool waitsForManager(INTERFACE_LOGIC_STATE_T state)
{
    return state == INTERFACE_LOGIC_STATE_ANSWER_READY || state == INTERFACE_LOGIC_STATE_INCOMING_READY
           || state == INTERFACE_LOGIC_STATE_TIMEOUT;
}

bool waitsForBytes(INTERFACE_LOGIC_STATE_T state)
{
    return state == INTERFACE_LOGIC_STATE_WAIT_ANSWER || state == INTERFACE_LOGIC_STATE_RECEIVE_INCOMING;
}

} // namespace

rs232_port::rs232_port(QObject *parent) : QSerialPort(parent)
{
    setReadBufferSize(read_buffer_limit);
    deadline_timer.setSingleShot(true);
    deadline_timer.setTimerType(Qt::PreciseTimer);
}

void rs232_port::watch_events()
{
    if (watching)
        return;
    watching = true;
    connect(this, &QSerialPort::readyRead, this, &rs232_port::proc);
    connect(&deadline_timer, &QTimer::timeout, this, &rs232_port::proc);
    connect(this, &QSerialPort::errorOccurred, this, &rs232_port::port_error);
    connect(this, &QSerialPort::bytesWritten, this, [this] {
        const std::lock_guard<std::mutex> lock(state_mutex);
        note_tx_backlog();
    });
}

void rs232_port::note_tx_backlog()
{
    tx_clear = bytesToWrite() == 0;
}

void rs232_port::port_error(QSerialPort::SerialPortError error)
{
    // A pulled-out device shows as a resource error, or (on a
    // pseudo-terminal) as read errors on a line that has hung up; either
    // way the port would report it again at every pass of the event loop.
    if (lost || !isOpen())
        return;
    if (error != QSerialPort::ResourceError && !(error == QSerialPort::ReadError && hung_up()))
        return;
    lost = true;
    // Reported from inside a write, too, while a step holds the state lock:
    // the port is closed from the event loop instead.
    QMetaObject::invokeMethod(
        this,
        [this] {
            deadline_timer.stop();
            close_port();
            emit signal_port_lost();
        },
        Qt::QueuedConnection);
}

bool rs232_port::hung_up() const
{
    pollfd fd{};
    fd.fd = int(handle());
    fd.events = POLLIN;
    if (fd.fd < 0 || ::poll(&fd, 1, 0) < 0)
        return false;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

rs232_port::~rs232_port() = default;

bool rs232_port::open_port(const QString &name, int baud_rate)
{
    setPortName(name);
    setBaudRate(baud_rate, QSerialPort::AllDirections);
    setFlowControl(QSerialPort::NoFlowControl);
    setParity(QSerialPort::NoParity);
    setDataBits(QSerialPort::Data8);
    setStopBits(QSerialPort::OneStop);
    const bool opened = open(QIODevice::ReadWrite);
    {
        const std::lock_guard<std::mutex> lock(state_mutex);
        port_name = opened ? name : QString();
        tx_fd = opened ? int(handle()) : -1;
        tx_clear = true;
    }
    if (opened)
        qCDebug(lcLink).noquote() << tr("RS232 %1 was opened").arg(name);
    return opened;
}

bool rs232_port::close_port()
{
    QString name;
    {
        const std::lock_guard<std::mutex> lock(state_mutex);
        name = port_name;
        port_name.clear();
        tx_fd = -1;
    }
    if (isOpen()) {
        close();
        qCDebug(lcLink).noquote() << tr("RS232 %1 was closed №").arg(name);
    }
    return true;
}

void rs232_port::set_timeout(int ms)
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    answer_timeout = ms;
}

void rs232_port::set_tx_frame(const QByteArray &frame)
{
    if (frame.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(state_mutex);
    take_tx_frame(frame);
}

void rs232_port::take_tx_frame(const QByteArray &frame)
{
    // A copy of its own, which it can wipe once written without touching
    // the sender's.
    secret::wipe(tx_frame);
    secret::wipe(tx_rest);
    tx_frame = QByteArray(frame.constData(), frame.size());
    tx_pending = true;
}

void rs232_port::tx_done()
{
    tx_pending = false;
    secret::wipe(tx_frame);
    clear_rx();
    state = INTERFACE_LOGIC_STATE_WAIT_ANSWER;
    deadline = nowMs() + answer_timeout;
}

bool rs232_port::hand_over(const QByteArray &frame)
{
    if (frame.isEmpty())
        return false;
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state != INTERFACE_LOGIC_STATE_IDLE)
        return false;
    take_tx_frame(frame);
    return true;
}

bool rs232_port::hand_over_and_write(const QByteArray &frame)
{
    if (frame.isEmpty())
        return false;
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state != INTERFACE_LOGIC_STATE_IDLE)
        return false;
    take_tx_frame(frame);
    // The port stays open while the lock is held (closing clears the
    // descriptor under it first). Anything short of the whole frame at once
    // (a full line, an error) is left to the step, which writes through the
    // port and so reports errors as always; nothing is written twice.
    // Bytes that have come and wait to be read go first, and so would
    // their frame: the step writes this one after them.
    if (tx_fd < 0 || !tx_clear || port_name.isEmpty() || unread_bytes() > 0)
        return true;
    QByteArray wire = stuffed(tx_frame);
    ssize_t n = -1;
    do
        n = ::write(tx_fd, wire.constData(), size_t(wire.size()));
    while (n < 0 && errno == EINTR);
    const bool whole = n == wire.size();
    if (n > 0 && !whole) {
        // Part of it went: the step writes the rest.
        tx_rest = wire.mid(int(n));
        secret::wipe(wire);
        return true;
    }
    secret::wipe(wire);
    if (whole)
        tx_done();
    return true;
}

bool rs232_port::start_receive()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state != INTERFACE_LOGIC_STATE_IDLE)
        return false;
    state = INTERFACE_LOGIC_STATE_RECEIVE_INCOMING;
    deadline = nowMs() + answer_timeout;
    rx_listening = true;
    return true;
}

void rs232_port::after_take()
{
    if (rx_more) {
        // Whatever frame is handed over next waits until these are in.
        state = INTERFACE_LOGIC_STATE_RECEIVE_INCOMING;
        deadline = nowMs() + answer_timeout;
    } else {
        state = INTERFACE_LOGIC_STATE_IDLE;
    }
    rx_more = false;
}

QByteArray rs232_port::take_answer()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state == INTERFACE_LOGIC_STATE_ANSWER_READY)
        after_take();
    return answer_frame;
}

QByteArray rs232_port::take_incoming()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state == INTERFACE_LOGIC_STATE_INCOMING_READY)
        after_take();
    return incoming_frame;
}

bool rs232_port::holds_unwritten_frame()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    return tx_pending;
}

int rs232_port::unread_bytes() const
{
    int n = 0;
    if (tx_fd < 0 || ::ioctl(tx_fd, FIONREAD, &n) < 0)
        return 0;
    return n;
}

bool rs232_port::input_waiting()
{
    return bytesAvailable() > 0 || unread_bytes() > 0;
}

INTERFACE_LOGIC_STATE_T rs232_port::get_state()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    return state;
}

void rs232_port::reset_state()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    state = INTERFACE_LOGIC_STATE_IDLE;
    rx_more = false;
    // Idle means no frame being assembled; a step holds the same mutex, so
    // touching the buffer here cannot race with one.
    clear_rx();
}

void rs232_port::clear_rx()
{
    rx_count = 0;
    rx_escape = false;
    rx_listening = false;
}

bool rs232_port::store_byte(quint8 byte)
{
    const char c = static_cast<char>(byte);
    if (rx_count == 0) {
        // Everything before an opening flag is noise.
        if (c == flagByte)
            rx_buffer[rx_count++] = c;
        return false;
    }
    if (c == escapeByte && !rx_escape) {
        rx_escape = true;
        return false;
    }
    rx_escape = false;
    // A 7E inside a frame is data; only the length byte ends a frame, so the
    // count never passes 255 + 7 and the buffer cannot overflow.
    rx_buffer[rx_count++] = c;
    return rx_count > 4 && rx_count >= static_cast<quint8>(rx_buffer[4]) + 7;
}

QByteArray rs232_port::stuffed(const QByteArray &frame)
{
    QByteArray out;
    out.reserve(frame.size() * 2);
    for (int i = 0; i < frame.size(); ++i) {
        const char c = frame.at(i);
        if (i > 0 && (c == flagByte || c == escapeByte))
            out.append(escapeByte);
        out.append(c);
    }
    return out;
}

INTERFACE_LOGIC_STATE_T rs232_port::proc()
{
    INTERFACE_LOGIC_STATE_T before = INTERFACE_LOGIC_STATE_IDLE;
    const INTERFACE_LOGIC_STATE_T after = step(&before);
    if (watching)
        after_step(before, after);
    return after;
}

// Outside the lock: what the step leaves for the events to do.
void rs232_port::after_step(INTERFACE_LOGIC_STATE_T before, INTERFACE_LOGIC_STATE_T after)
{
    if (after == INTERFACE_LOGIC_STATE_NO_PORT) {
        deadline_timer.stop();
        return;
    }
    if (waitsForBytes(after)) {
        qint64 left = 0;
        {
            const std::lock_guard<std::mutex> lock(state_mutex);
            left = deadline - nowMs();
        }
        // A millisecond late rather than early: the step then finds the
        // deadline passed instead of arming the timer again.
        deadline_timer.start(int(qBound<qint64>(0, left + 1, std::numeric_limits<int>::max())));
        // Bytes that were waiting when the driver left idle are read from
        // the next step on; no new bytes may come to bring it.
        if (before == INTERFACE_LOGIC_STATE_IDLE && after == INTERFACE_LOGIC_STATE_RECEIVE_INCOMING)
            QMetaObject::invokeMethod(this, [this] { proc(); }, Qt::QueuedConnection);
    } else {
        deadline_timer.stop();
    }
    if (waitsForManager(after) && !waitsForManager(before))
        emit signal_state_ready();
}

void rs232_port::send_step()
{
    state = INTERFACE_LOGIC_STATE_SEND_COMMAND;
    QByteArray wire = tx_rest.isEmpty() ? stuffed(tx_frame) : tx_rest;
    tx_rest.clear();
    write(wire);
    secret::wipe(wire);
    // Hand the bytes to the device now rather than at the next event.
    flush();
    note_tx_backlog();
    tx_done();
}

INTERFACE_LOGIC_STATE_T rs232_port::step(INTERFACE_LOGIC_STATE_T *before)
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    *before = state;
    if (port_name.isEmpty())
        return INTERFACE_LOGIC_STATE_NO_PORT;

    switch (state) {
    case INTERFACE_LOGIC_STATE_IDLE:
        // Bytes that came before a frame handed over was written are no
        // answer to it: they are taken in first, on their own.
        if (tx_pending ? input_waiting() : bytesAvailable() > 0) {
            state = INTERFACE_LOGIC_STATE_RECEIVE_INCOMING;
            // A frame the stick sends on its own gets a full wait of its
            // own rather than whatever is left of the previous one.
            deadline = nowMs() + answer_timeout;
            return state;
        }
        if (!tx_pending)
            return state;
        send_step();
        break;
    case INTERFACE_LOGIC_STATE_WAIT_ANSWER:
    case INTERFACE_LOGIC_STATE_RECEIVE_INCOMING:
        break;
    default:
        // Ready or timed out: left only by a take or a reset.
        return state;
    }

    for (;;) {
        char c = 0;
        while (bytesAvailable() > 0 && getChar(&c)) {
            if (!store_byte(static_cast<quint8>(c)))
                continue;
            const QByteArray complete(rx_buffer, rx_count);
            clear_rx();
            if (state == INTERFACE_LOGIC_STATE_WAIT_ANSWER) {
                answer_frame = complete;
                state = INTERFACE_LOGIC_STATE_ANSWER_READY;
            } else {
                incoming_frame = complete;
                state = INTERFACE_LOGIC_STATE_INCOMING_READY;
            }
            rx_more = input_waiting();
            return state;
        }
        if (state != INTERFACE_LOGIC_STATE_RECEIVE_INCOMING || rx_listening)
            break;
        // Receiving only because bytes had come: once they are in and no
        // frame has begun among them (noise), or a frame begun among them
        // has had its time, a frame handed over meanwhile goes out.
        const bool nothingBegun = rx_count == 0 && unread_bytes() == 0;
        if (!nothingBegun && (!tx_pending || nowMs() < deadline))
            break;
        clear_rx();
        state = INTERFACE_LOGIC_STATE_IDLE;
        if (!tx_pending)
            return state;
        send_step();
    }
    if (nowMs() >= deadline) {
        clear_rx();
        state = INTERFACE_LOGIC_STATE_TIMEOUT;
    }
    return state;
}
