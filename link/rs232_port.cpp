#include "link/rs232_port.h"

#include <QDateTime>
#include <QDebug>

namespace {

constexpr char flagByte = 0x7E;
constexpr char escapeByte = 0x7D;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

rs232_port::rs232_port(QObject *parent) : QSerialPort(parent)
{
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
    }
    if (opened)
        qDebug().noquote() << tr("RS232 %1 was opened").arg(name);
    return opened;
}

bool rs232_port::close_port()
{
    QString name;
    {
        const std::lock_guard<std::mutex> lock(state_mutex);
        name = port_name;
        port_name.clear();
    }
    if (isOpen()) {
        close();
        qDebug().noquote() << tr("RS232 %1 was closed №").arg(name);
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
    tx_frame = frame;
    tx_pending = true;
}

bool rs232_port::hand_over(const QByteArray &frame)
{
    if (frame.isEmpty())
        return false;
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state != INTERFACE_LOGIC_STATE_IDLE)
        return false;
    tx_frame = frame;
    tx_pending = true;
    return true;
}

bool rs232_port::start_receive()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state != INTERFACE_LOGIC_STATE_IDLE)
        return false;
    state = INTERFACE_LOGIC_STATE_RECEIVE_INCOMING;
    deadline = nowMs() + answer_timeout;
    return true;
}

QByteArray rs232_port::take_answer()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state == INTERFACE_LOGIC_STATE_ANSWER_READY)
        state = INTERFACE_LOGIC_STATE_IDLE;
    return answer_frame;
}

QByteArray rs232_port::take_incoming()
{
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (state == INTERFACE_LOGIC_STATE_INCOMING_READY)
        state = INTERFACE_LOGIC_STATE_IDLE;
    return incoming_frame;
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
    // Idle means no frame being assembled; a step holds the same mutex, so
    // touching the buffer here cannot race with one.
    clear_rx();
}

void rs232_port::clear_rx()
{
    rx_count = 0;
    rx_escape = false;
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
    const std::lock_guard<std::mutex> lock(state_mutex);
    if (port_name.isEmpty())
        return INTERFACE_LOGIC_STATE_NO_PORT;

    switch (state) {
    case INTERFACE_LOGIC_STATE_IDLE:
        if (!tx_pending) {
            if (bytesAvailable() > 0) {
                state = INTERFACE_LOGIC_STATE_RECEIVE_INCOMING;
                // A frame the stick sends on its own gets a full wait of its
                // own rather than whatever is left of the previous one.
                deadline = nowMs() + answer_timeout;
            }
            return state;
        }
        state = INTERFACE_LOGIC_STATE_SEND_COMMAND;
        write(stuffed(tx_frame));
        // Hand the bytes to the device now rather than at the next event.
        flush();
        tx_pending = false;
        clear_rx();
        state = INTERFACE_LOGIC_STATE_WAIT_ANSWER;
        deadline = nowMs() + answer_timeout;
        break;
    case INTERFACE_LOGIC_STATE_WAIT_ANSWER:
    case INTERFACE_LOGIC_STATE_RECEIVE_INCOMING:
        break;
    default:
        // Ready or timed out: left only by a take or a reset.
        return state;
    }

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
        return state;
    }
    if (nowMs() >= deadline) {
        clear_rx();
        state = INTERFACE_LOGIC_STATE_TIMEOUT;
    }
    return state;
}
