#pragma once

#include "link/qinterfacemessage.h"
#include "link/threadend.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <mutex>

class QTimer;
class rs232_port;

// The transaction engine between the program and the serial port: keeps one
// frame on the wire, repeats it when its answer does not come in time and
// delivers answers (and frames the stick sends on its own) in order.
//
// The object and its state machine live in the GUI thread; the worker
// thread (run) owns the port driver and runs its steps. They share only the
// driver pointer and the port-open flag (link_mutex) and the driver's own
// state (its mutex, always taken after link_mutex). No mutex is held while
// a signal is emitted: receivers send the next frame from inside it.
//
// Nothing polls while a frame is on its way: the driver steps when bytes
// arrive, when a frame is handed over and at the answer's deadline, and
// wakes the state machine when an answer, a frame or a time-out is ready.
// A frame handed over to an idle driver is written from this thread at
// once, so an answer's receiver that sends the next request puts it on the
// wire without a turn through the worker. The 20 ms tick runs only while
// a frame waits to go out or is in flight on an open port; with nothing
// to do, nothing runs.
class QInterface_Manager : public QThread
{
    Q_OBJECT

public:
    explicit QInterface_Manager(QObject *parent = nullptr);
    ~QInterface_Manager() override;

    void set_port(const QString &name, int baud_rate);
    bool restart_thread();
    void stop_thread();
    // Forgets every frame it holds, the waiting one too: for a stick that is
    // gone, whose frames must not go out on the next port a search opens.
    void drop_frames();

    void set_answer_timeout(int ms);
    int answer_timeout() const;
    void set_max_repeats(int n);

    // Numbers a data frame in place, then takes a copy of it. False while a
    // frame is already waiting to go out; nothing changes then.
    bool send_command(QInterfaceMessage &message);
    // Puts the last frame back on its way, with its sequence number.
    bool repeat_command();
    // Forgets the frame in flight and everything waiting; the driver still
    // finishes what it started, and a late answer is still delivered.
    bool stop_command();
    // Makes an idle driver wait for a frame from the stick.
    bool wait_for_command();
    // Nothing in flight (a frame waiting to go out does not count).
    bool is_free() const;
    QInterfaceMessage last_command() const;
    // Frames accepted by send_command so far, and the number among them of
    // the last frame (a repeat keeps its frame's number; 0: none).
    int sent_commands() const { return log_number; }
    int last_command_number() const { return last_message.frame.isEmpty() ? 0 : last_log; }
    // For the end of a request that carried a password: the frames in every
    // slot that carry one are zeroed where they lie (so are the copies that
    // share them) and their slots emptied, as stop_command would. A late
    // answer is still delivered.
    void wipe_password_frames();

    // Repeats made for the current frame; the step handler reads and resets
    // it for its own repeats.
    int repeat_count = 0;

signals:
    void signal_interface_status(bool open);
    void signal_proc_incoming_message(QByteArray frame);
    void signal_ack_timeout();
    void signal_port_proc();
    void signal_log_buffer(QString line, QByteArray frame);
    // The device went away under an open port (unplugged). A frame that was
    // on its way has had its signal_ack_timeout just before, without
    // repeats; the port is then closed as by stop_thread.
    void signal_port_lost();

protected:
    void run() override;

private slots:
    void state_machine();
    // Run in the GUI thread by a queued call from the worker.
    void update_interface_status(bool open);
    // The driver's report that its device is gone (queued from the worker).
    void port_gone(int run);

private:
    // Ends the worker's loop and waits for the thread.
    void end_worker();
    // A frame overtaken by a repeat moves up once the repeated one is done.
    void release_held();
    // One more tick from the event loop, for a frame left waiting by this
    // one; never more than one outstanding.
    void tick_soon();
    // Runs the tick while a frame waits or is in flight on an open port,
    // and stops it otherwise.
    void keep_pace();

    QInterfaceMessage pending_message;
    QInterfaceMessage sent_message;
    QInterfaceMessage last_message;
    // Accepted by send_command, then overtaken by a repeat of the frame
    // before it; goes out after that one's answer or final time-out.
    QInterfaceMessage held_message;
    // The numbers of the send log lines of the frames in the slots above, so
    // that a repeat is logged under its own frame's number.
    int pending_log = 0;
    int sent_log = 0;
    int last_log = 0;
    int held_log = 0;

    int timeout_ms = 5000;  // link_mutex: the worker reads it at start
    int repeat_limit = 3;
    bool port_open = false; // link_mutex
    QString port_name;      // link_mutex
    int baud_rate = 115200; // link_mutex
    rs232_port *port = nullptr; // link_mutex
    int sequence = 0;
    QTimer *tick_timer = nullptr;
    bool handing_over = false;
    bool tick_posted = false;
    int log_number = 0;
    // Counts the worker's runs, so that a late report of a driver gone
    // with its run cannot end the next one.
    int worker_run = 0; // link_mutex
    mutable std::mutex link_mutex;
    ThreadEnd worker_end;
};
