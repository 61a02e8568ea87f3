#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <QTimer>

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
//
// Stepped by hand (proc) it does nothing on its own. Once watch_events() is
// called, it also steps when bytes arrive and at the deadline of a wait, and
// tells through its signals when only the other side can move it on, so
// that neither side has to poll while a frame is on its way.
//
// The driver keeps no copy of a frame once it is on the wire: its own
// copies are wiped then (a frame may carry a password).
class rs232_port : public QSerialPort
{
    Q_OBJECT

public:
    explicit rs232_port(QObject *parent = nullptr);
    ~rs232_port() override;

    // Bytes the port keeps for the driver: a few frames' worth. A device
    // that sends faster than frames are taken waits in the line instead of
    // filling memory.
    static constexpr qint64 read_buffer_limit = 4096;

    // Worker thread.
    bool open_port(const QString &name, int baud_rate);
    bool close_port();
    // Steps on arriving bytes and at deadlines from now on (worker thread,
    // before the port is opened).
    void watch_events();

    // Any thread.
    void set_timeout(int ms);
    void set_tx_frame(const QByteArray &frame);
    // set_tx_frame only while the driver is idle, in one hold of the state
    // lock: a frame the stick starts sending meanwhile is then never taken
    // for the answer to this one. False (and nothing set) in any other state.
    bool hand_over(const QByteArray &frame);
    // hand_over, and written at once from the calling thread when the line
    // takes the whole frame in that same hold of the lock; the driver then
    // waits for its answer as after a send step, and the next step (which
    // the caller still has to bring about) reads it and arms the deadline.
    // Otherwise the frame waits for the next step, as after hand_over.
    // Saves the answer-to-request turn through the worker thread.
    bool hand_over_and_write(const QByteArray &frame);
    bool start_receive();
    // A frame taken leaves the driver idle, or still receiving when more
    // bytes were already waiting behind it: those came before any frame
    // handed over next could be written, so they are never its answer.
    QByteArray take_answer();
    QByteArray take_incoming();
    // A frame has been handed over and is not on the wire yet: it waits
    // for bytes that came before it to be taken in first.
    bool holds_unwritten_frame();
    INTERFACE_LOGIC_STATE_T get_state();
    // Back to idle, dropping a frame being assembled (after a time-out).
    void reset_state();

public slots:
    // One step of the driver; never blocks.
    INTERFACE_LOGIC_STATE_T proc();

signals:
    // While events are watched: a step left an answer, an incoming frame or
    // a time-out, which only a take or a reset ends.
    void signal_state_ready();
    // While events are watched: the device went away (unplugged); the port
    // is closed and every further step returns NO_PORT.
    void signal_port_lost();

private:
    // The step itself, under the lock; *before: the state it started in.
    INTERFACE_LOGIC_STATE_T step(INTERFACE_LOGIC_STATE_T *before);
    void after_step(INTERFACE_LOGIC_STATE_T before, INTERFACE_LOGIC_STATE_T after);
    void port_error(QSerialPort::SerialPortError error);
    bool hung_up() const;
    void clear_rx();
    // Whether the port's own buffer has passed on everything written
    // through it (worker thread, under the lock).
    void note_tx_backlog();
    // Under the lock: the frame handed over, as a copy of the driver's own.
    void take_tx_frame(const QByteArray &frame);
    // Under the lock: the handed-over frame is on the wire.
    void tx_done();
    // Applies the receiving rule to one byte; true when a frame is complete.
    bool store_byte(quint8 byte);
    // Under the lock: bytes the device holds that the port has not read yet.
    int unread_bytes() const;
    // Under the lock, worker thread: bytes that have arrived and not been
    // taken in, in the port or in the device.
    bool input_waiting();
    // Under the lock, worker thread: writes the handed-over frame.
    void send_step();
    // Under the lock: the state a take leaves.
    void after_take();
    static QByteArray stuffed(const QByteArray &frame);

    QString port_name;
    int answer_timeout = 5000;
    qint64 deadline = 0;
    QByteArray tx_frame;
    bool tx_pending = false;
    // The port's descriptor while open, for writes from another thread; and
    // whether the port's own write buffer is empty, so that such a write
    // cannot overtake bytes still queued there.
    int tx_fd = -1;
    bool tx_clear = true;
    // Stuffed bytes of the handed-over frame that such a write left over.
    QByteArray tx_rest;
    QByteArray answer_frame;
    QByteArray incoming_frame;
    INTERFACE_LOGIC_STATE_T state = INTERFACE_LOGIC_STATE_IDLE;
    char rx_buffer[512] = {};
    quint16 rx_count = 0;
    bool rx_escape = false;
    // Bytes were waiting behind the frame that just completed.
    bool rx_more = false;
    // Receiving because start_receive asked for a frame, not because bytes
    // had come: only then does a wait with nothing begun last until the
    // deadline.
    bool rx_listening = false;
    // Worker thread only.
    bool watching = false;
    bool lost = false;
    QTimer deadline_timer;
    // A standard mutex rather than QMutex: ThreadSanitizer sees it even
    // though Qt itself is not instrumented.
    std::mutex state_mutex;
};
