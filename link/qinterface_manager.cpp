#include "link/qinterface_manager.h"

#include "link/framelogmask.h"
#include "link/qrs232message.h"
#include "link/rs232_port.h"
#include "link/secretbytes.h"

#include <QMetaObject>
#include <QTimer>

#include <memory>

namespace {

constexpr int idleTickMs = 20;

QString sendLine(int number)
{
    return QStringLiteral("HOST -> DEV #") + QString::number(number) + QLatin1Char(' ');
}

QString retryLine(int number)
{
    return QStringLiteral("<b>RETRY</b> HOST -> DEV #") + QString::number(number) + QLatin1Char(' ');
}

bool holdsFrame(const QInterfaceMessage &message)
{
    return !message.frame.isEmpty();
}

// Zeroes a slot's frame where it lies when it carries a password.
bool wipedPassword(QInterfaceMessage &message)
{
    if (!frameCarriesPassword(message.frame))
        return false;
    secret::wipe(message.frame);
    message.clear();
    return true;
}

} // namespace

QInterface_Manager::QInterface_Manager(QObject *parent) : QThread(parent)
{
    tick_timer = new QTimer;
    connect(tick_timer, &QTimer::timeout, this, &QInterface_Manager::state_machine);
    // Started by the first frame; nothing to pace before.
    tick_timer->setInterval(idleTickMs);
}

QInterface_Manager::~QInterface_Manager()
{
    tick_timer->disconnect(this);
    // Also when the worker has ended by itself: its thread may still be
    // winding down.
    end_worker();
    tick_timer->stop();
    delete tick_timer;
}

void QInterface_Manager::set_port(const QString &name, int baud_rate)
{
    std::lock_guard<std::mutex> lock(link_mutex);
    port_name = name;
    this->baud_rate = baud_rate;
}

bool QInterface_Manager::restart_thread()
{
    if (isRunning())
        end_worker();
    start(QThread::HighPriority);
    return true;
}

void QInterface_Manager::stop_thread()
{
    end_worker();
}

void QInterface_Manager::end_worker()
{
    // Both ends go through the link lock, which the worker takes when its
    // loop has ended and again as its last act, so the stop request comes
    // before the thread's teardown and that teardown before whatever follows
    // here, also for race checkers, which cannot see Qt's own locks.
    {
        std::lock_guard<std::mutex> lock(link_mutex);
        exit(0);
    }
    wait();
    worker_end.waitGone();
    std::lock_guard<std::mutex> lock(link_mutex);
}

void QInterface_Manager::set_answer_timeout(int ms)
{
    std::lock_guard<std::mutex> lock(link_mutex);
    timeout_ms = ms;
    if (port)
        port->set_timeout(ms);
}

int QInterface_Manager::answer_timeout() const
{
    std::lock_guard<std::mutex> lock(link_mutex);
    return timeout_ms;
}

void QInterface_Manager::set_max_repeats(int n)
{
    repeat_limit = n;
}

bool QInterface_Manager::send_command(QInterfaceMessage &message)
{
    // A frame overtaken by a repeat still counts as waiting.
    if (holdsFrame(pending_message) || holdsFrame(held_message))
        return false;

    const QByteArray &frame = message.frame;
    if (message.kind() == 1 && frame.size() >= 9 && frame.at(3) == MODEM_FRAME_TYPE_DATA) {
        ++sequence;
        message.setSequence(sequence % 8);
    }
    pending_message.assign(message);
    pending_log = ++log_number;
    emit signal_log_buffer(sendLine(pending_log), frameForLog(pending_message.frame));
    repeat_count = 0;
    state_machine();
    return true;
}

bool QInterface_Manager::repeat_command()
{
    ++repeat_count;
    if (holdsFrame(sent_message))
        return false;
    if (!holdsFrame(last_message))
        return false;

    // A frame accepted meanwhile waits behind the repeat instead of being
    // dropped; while one is held, the pending slot can only hold a repeat.
    if (holdsFrame(pending_message) && !holdsFrame(held_message)) {
        held_message.assign(pending_message);
        held_log = pending_log;
    }
    pending_message.assign(last_message);
    pending_log = last_log;
    emit signal_log_buffer(retryLine(pending_log), frameForLog(pending_message.frame));
    state_machine();
    return true;
}

bool QInterface_Manager::stop_command()
{
    if (!holdsFrame(sent_message))
        return false;
    pending_message.clear();
    sent_message.clear();
    last_message.clear();
    held_message.clear();
    keep_pace();
    return true;
}

void QInterface_Manager::drop_frames()
{
    wipe_password_frames();
    pending_message.clear();
    sent_message.clear();
    last_message.clear();
    held_message.clear();
    keep_pace();
}

void QInterface_Manager::wipe_password_frames()
{
    bool any = false;
    for (QInterfaceMessage *slot : {&pending_message, &sent_message, &last_message, &held_message})
        any = wipedPassword(*slot) || any;
    if (any)
        keep_pace();
}

void QInterface_Manager::keep_pace()
{
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(link_mutex);
        open = port_open && port;
    }
    const bool busy = open
                      && (holdsFrame(pending_message) || holdsFrame(sent_message) || holdsFrame(held_message));
    if (busy == tick_timer->isActive())
        return;
    if (busy)
        tick_timer->start();
    else
        tick_timer->stop();
}

bool QInterface_Manager::wait_for_command()
{
    std::lock_guard<std::mutex> lock(link_mutex);
    if (!port_open || !port)
        return false;
    if (port->get_state() != INTERFACE_LOGIC_STATE_IDLE || handing_over)
        return false;
    return port->start_receive();
}

bool QInterface_Manager::is_free() const
{
    return !holdsFrame(sent_message);
}

QInterfaceMessage QInterface_Manager::last_command() const
{
    return QInterfaceMessage(last_message);
}

void QInterface_Manager::release_held()
{
    if (!holdsFrame(held_message) || holdsFrame(pending_message) || holdsFrame(sent_message))
        return;
    pending_message.assign(held_message);
    pending_log = held_log;
    held_message.clear();
}

void QInterface_Manager::state_machine()
{
    enum class After { PortStep, Deliver, TimedOut, Nothing };
    After after = After::PortStep;
    QByteArray delivered;
    {
        std::unique_lock<std::mutex> lock(link_mutex);
        if (!port_open || !port) {
            lock.unlock();
            keep_pace();
            return;
        }
        const INTERFACE_LOGIC_STATE_T state = port->get_state();
        if (state != INTERFACE_LOGIC_STATE_IDLE)
            handing_over = false;

        switch (state) {
        case INTERFACE_LOGIC_STATE_IDLE:
            // The driver may have started on a frame from the stick since
            // its state was read; then the hand-over waits for a later tick.
            // The driver steps by itself once it has the frame, and wakes
            // this side when the answer or the time-out is there.
            if (holdsFrame(pending_message) && !handing_over
                && port->hand_over_and_write(pending_message.frame)) {
                handing_over = true;
                sent_message.assign(pending_message);
                sent_log = pending_log;
                pending_message.clear();
            } else if (!handing_over && !holdsFrame(pending_message) && !holdsFrame(sent_message)) {
                // A late wake-up for a state already handled: the driver has
                // nothing to do, and watches the line for the stick itself.
                after = After::Nothing;
            }
            break;
        case INTERFACE_LOGIC_STATE_INCOMING_READY:
            if (holdsFrame(sent_message) && port->holds_unwritten_frame()) {
                // It came before the frame handed over went out: it answers
                // nothing we asked, and that frame is still to be answered.
                last_message.clear();
                last_log = 0;
                delivered = port->take_incoming();
                after = After::Deliver;
                break;
            }
            Q_FALLTHROUGH();
        case INTERFACE_LOGIC_STATE_ANSWER_READY:
            last_message.assign(sent_message);
            last_log = sent_log;
            sent_message.clear();
            delivered = state == INTERFACE_LOGIC_STATE_ANSWER_READY ? port->take_answer()
                                                                    : port->take_incoming();
            release_held();
            after = After::Deliver;
            break;
        case INTERFACE_LOGIC_STATE_TIMEOUT:
            port->reset_state();
            last_message.assign(sent_message);
            last_log = sent_log;
            sent_message.clear();
            after = After::TimedOut;
            break;
        default:
            break;
        }
    }

    switch (after) {
    case After::Deliver:
        emit signal_proc_incoming_message(delivered);
        emit signal_port_proc();
        break;
    case After::TimedOut:
        if (repeat_count < repeat_limit) {
            repeat_command();
        } else {
            repeat_count = 0;
            release_held();
            emit signal_ack_timeout();
        }
        break;
    case After::PortStep:
        emit signal_port_proc();
        break;
    case After::Nothing:
        break;
    }
    // A frame that moved up behind the one just finished, and that no
    // receiver's send has taken on its way, goes out from the event loop.
    if (after != After::PortStep && holdsFrame(pending_message) && !handing_over)
        tick_soon();
    keep_pace();
}

void QInterface_Manager::tick_soon()
{
    if (tick_posted)
        return;
    tick_posted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            tick_posted = false;
            state_machine();
        },
        Qt::QueuedConnection);
}

void QInterface_Manager::port_gone(int run)
{
    {
        std::lock_guard<std::mutex> lock(link_mutex);
        if (run != worker_run || !port_open || !port)
            return;
    }
    handing_over = false;
    // No repeat can reach a device that is gone: the wait ends now.
    if (holdsFrame(sent_message)) {
        last_message.assign(sent_message);
        last_log = sent_log;
        sent_message.clear();
        repeat_count = 0;
        release_held();
        emit signal_ack_timeout();
    }
    keep_pace();
    emit signal_port_lost();
    bool same_run = false;
    {
        std::lock_guard<std::mutex> lock(link_mutex);
        same_run = run == worker_run;
    }
    // Unless a receiver has already stopped or restarted the worker.
    if (same_run && isRunning())
        end_worker();
}

void QInterface_Manager::update_interface_status(bool open)
{
    handing_over = false;
    if (!open) {
        sent_message.clear();
        last_message.clear();
        release_held();
    }
    keep_pace();
    emit signal_interface_status(open);
    // A frame kept while no port was open goes out on this one.
    if (open && holdsFrame(pending_message) && !handing_over)
        tick_soon();
}

void QInterface_Manager::run()
{
    worker_end.started();
    auto driver = std::make_unique<rs232_port>();
    QString name;
    int baud = 0;
    {
        std::lock_guard<std::mutex> lock(link_mutex);
        driver->set_timeout(timeout_ms);
        name = port_name;
        baud = baud_rate;
    }
    connect(this, &QInterface_Manager::signal_port_proc, driver.get(), &rs232_port::proc,
            Qt::QueuedConnection);
    // The driver wakes the state machine instead of being polled for what
    // it has.
    driver->watch_events();
    connect(driver.get(), &rs232_port::signal_state_ready, this, &QInterface_Manager::state_machine,
            Qt::QueuedConnection);
    int run = 0;
    {
        std::lock_guard<std::mutex> lock(link_mutex);
        port = driver.get();
        run = ++worker_run;
    }
    connect(
        driver.get(), &rs232_port::signal_port_lost, this, [this, run] { port_gone(run); },
        Qt::QueuedConnection);

    const bool opened = driver->open_port(name, baud);
    emit signal_log_buffer(opened ? tr("Открыт порт ") + name : tr("Ошибка открытия порта ") + name,
                           QByteArray());
    {
        std::lock_guard<std::mutex> lock(link_mutex);
        port_open = opened;
    }
    // By name, so that Qt itself copies the argument across.
    QMetaObject::invokeMethod(this, "update_interface_status", Qt::QueuedConnection,
                              Q_ARG(bool, opened));

    exec();

    bool was_open = false;
    {
        std::lock_guard<std::mutex> lock(link_mutex);
        was_open = port_open;
        port_open = false;
    }
    if (was_open) {
        driver->close_port();
        QMetaObject::invokeMethod(this, "update_interface_status", Qt::QueuedConnection,
                                  Q_ARG(bool, false));
    }
    std::lock_guard<std::mutex> lock(link_mutex);
    port = nullptr;
    // The port is closed by now, so deleting it emits nothing.
    driver.reset();
}
