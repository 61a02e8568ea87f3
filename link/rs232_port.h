#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

#include <mutex>

// State word of the port driver. The values are fixed.
enum INTERFACE_LOGIC_STATE_T {
    INTERFACE_LOGIC_STATE_IDLE = 0,
    INTERFACE_LOGIC_STATE_SEND_COMMAND = 1,
    INTERFACE_LOGIC_STATE_SEND_ANSWER = 2, // reserved
    INTERFACE_LOGIC_STATE_RECEIVE_INCOMING = 3,
    INTERFACE_LOGIC_STATE_WAIT_ANSWER = 4,
    INTERFACE_LOGIC_STATE_ANSWER_READY = 5,
    INTERFACE_LOGIC_STATE_INCOMING_READY = 6,
    INTERFACE_LOGIC_STATE_NO_PORT = 7, // returned by a step only, never stored
    INTERFACE_LOGIC_STATE_TIMEOUT = 8,
};

// Driver of the serial port behind which the stick sits: writes one frame
// at a time with byte stuffing and reassembles incoming bytes into frames.
//
// It lives in a worker thread that runs proc(), open_port() and
// close_port(). Another thread hands frames over, takes finished frames,
// starts a receive wait, changes the time-out and reads or resets the state
// word; those operations and every step run under state_mutex, and a step
// never waits for the device.
class rs232_port : public QSerialPort
{
    Q_OBJECT

public:
    explicit rs232_port(QObject *parent = nullptr);
    ~rs232_port() override;

    // Worker thread.
    bool open_port(const QString &name, int baud_rate);
    bool close_port();

    // Any thread.
    void set_timeout(int ms);
    void set_tx_frame(const QByteArray &frame);
    // set_tx_frame only while the driver is idle, in one hold of the state
    // lock: a frame the stick starts sending meanwhile is then never taken
    // for the answer to this one. False (and nothing set) in any other state.
    bool hand_over(const QByteArray &frame);
    bool start_receive();
    QByteArray take_answer();
    QByteArray take_incoming();
    INTERFACE_LOGIC_STATE_T get_state();
    // Back to idle, dropping a frame being assembled (after a time-out).
    void reset_state();

public slots:
    // One step of the driver; never blocks.
    INTERFACE_LOGIC_STATE_T proc();

private:
    void clear_rx();
    // Applies the receiving rule to one byte; true when a frame is complete.
    bool store_byte(quint8 byte);
    static QByteArray stuffed(const QByteArray &frame);

    QString port_name;
    int answer_timeout = 5000;
    qint64 deadline = 0;
    QByteArray tx_frame;
    bool tx_pending = false;
    QByteArray answer_frame;
    QByteArray incoming_frame;
    INTERFACE_LOGIC_STATE_T state = INTERFACE_LOGIC_STATE_IDLE;
    char rx_buffer[512] = {};
    quint16 rx_count = 0;
    bool rx_escape = false;
    // A standard mutex rather than QMutex: ThreadSanitizer sees it even
    // though Qt itself is not instrumented.
    std::mutex state_mutex;
};
