/*
 * Runs the simulated stick behind a pseudo-terminal, whose slave end the program opens like a
 * serial port. One loop thread reads bytes, deframes and decodes them, has the responder answer
 * under the mutex, and queues the answer with a due time for writing. Calls that touch the
 * terminal are posted to that thread as tasks and waited for, while calls that only need shared
 * data lock the mutex for a moment. Planned faults change an answer or its timing on the way, and
 * pacing delays both directions as one shared line would.
 */
#include "sim/simstick.h"

#include "sim/simcodec.h"
#include "sim/simdeframer.h"
#include "sim/simfaultplan.h"
#include "sim/simwords.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

qint64 toMs(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Answers of its own a flood keeps ahead of the line at most: a line with
// no room drops the rest, as a stick's full buffer would.
constexpr std::size_t floodBacklog = 8;

// What a stick near pressed remote controls sends of its own: a radio event.
QByteArray radioEvent()
{
    QByteArray payload;
    SimCodec::appendLong(payload, 0x00000101);
    SimCodec::appendWord(payload, 1);
    payload.append(char(2)); // Tessel
    payload.append(char(0));
    payload.append(char(2));
    return SimCodec::dataFrame(SimWords::MODEM_COMMAND_SNIFFER_MESSAGE, 0, payload);
}

} // namespace

// Holds what two threads share. Fields before tasksFinished need the mutex; the queues and
// terminal descriptors further down belong to whichever thread does the loop's work and are used
// without it. The mutex is not recursive, so code holding it must not call a method that locks it
// again.
struct SimStick::Private
{
    struct Outgoing
    {
        Clock::time_point due;
        QByteArray bytes;
        bool unplug = false;
    };

    // Guarded by mutex: shared with the caller's thread.
    mutable std::mutex mutex;
    SimState state;
    SimResponder responder;
    SimFaultPlan faults;
    QList<SimRequest> log;
    QString stablePath;
    QString slavePath;
    QString error;
    bool plugged = false;
    bool quit = false;
    std::deque<std::function<void()>> tasks;
    quint64 tasksPosted = 0;
    quint64 tasksDone = 0;
    std::condition_variable tasksFinished;
    std::atomic<int> pacing{0}; // bytes per second, 0: as fast as the pty takes them

    // The loop thread's own (or the caller's while no thread runs).
    int master = -1;
    int slave = -1; // held open so the master never sees a hang-up
    SimDeframer deframer;
    // New entries are queued no earlier than the last one's due time, so only the front needs
    // looking at.
    std::deque<Outgoing> outgoing;
    // Bytes from the program still on the paced line: taken when due.
    std::deque<Outgoing> arriving;
    // A flood of answers of its own under way (SimFault::floodPerSecond).
    struct Flood
    {
        QByteArray wire;
        Clock::duration every{};
        Clock::time_point next;
        Clock::time_point until;
        bool active = false;
    } flood;
    // When the paced line is free again. One line for both directions, as
    // on the stick's half-duplex link: a request is taken once its bytes
    // have crossed it, an answer leaves once it is free.
    Clock::time_point lineFree;
    int wakeFd = -1;
    std::thread thread;

    ~Private();
    bool plug();
    void pullOut();
    void run();
    void readMaster();
    void takeArrived();
    void handle(const SimDeframer::Received &item);
    void schedule(const SimFault &fault, const QByteArray &answer);
    void startFlood(const SimFault &fault);
    void floodDue();
    void writeDue();
    // How long poll may sleep; negative: until something happens.
    Clock::duration pollTimeout() const;
    void runInLoop(const std::function<void()> &task);
    void wake();
};

SimStick::Private::~Private()
{
    closeFd(master);
    closeFd(slave);
    closeFd(wakeFd);
}

// Builds the terminal and its link in local variables and fills the members only when everything
// has worked, so a failure leaves the stick unplugged with the reason in error. Runs on the loop
// thread, or on the caller's while no thread exists.
bool SimStick::Private::plug()
{
    if (master >= 0)
        return true;
    int m = -1;
    int s = -1;
    if (::openpty(&m, &s, nullptr, nullptr, nullptr) != 0) {
        const int code = errno;
        std::lock_guard<std::mutex> lock(mutex);
        error = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    // Raw mode keeps the terminal from echoing or translating bytes, which would corrupt binary
    // frames.
    termios tio{};
    if (::tcgetattr(s, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(s, TCSANOW, &tio);
    }
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
    ::fcntl(m, F_SETFD, FD_CLOEXEC);
    ::fcntl(s, F_SETFD, FD_CLOEXEC);
    char name[256] = {};
    if (const int code = ::ptsname_r(m, name, sizeof name)) {
        ::close(m);
        ::close(s);
        std::lock_guard<std::mutex> lock(mutex);
        error = QStringLiteral("ptsname: %1").arg(QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    const QString path = QString::fromLocal8Bit(name);
    QString linkError;
    QString link;
    {
        std::lock_guard<std::mutex> lock(mutex);
        link = stablePath;
    }
    if (!link.isEmpty()) {
        // Re-point atomically: the program may be listing ports right now.
        const QByteArray target = QFile::encodeName(link);
        const QByteArray fresh = target + ".new";
        struct stat st;
        ::unlink(fresh.constData());
        if (::lstat(target.constData(), &st) == 0 && !S_ISLNK(st.st_mode)) {
            // Never replace a file or folder that is not our link.
            linkError = QStringLiteral("cannot link %1: it exists and is not a link").arg(link);
        } else if (::symlink(name, fresh.constData()) != 0
                   || ::rename(fresh.constData(), target.constData()) != 0) {
            linkError = QStringLiteral("cannot link %1: %2").arg(link, QString::fromLocal8Bit(std::strerror(errno)));
            ::unlink(fresh.constData());
        }
    }
    if (!linkError.isEmpty()) {
        ::close(m);
        ::close(s);
        std::lock_guard<std::mutex> lock(mutex);
        error = linkError;
        return false;
    }
    master = m;
    slave = s;
    // Half a frame or a queued answer from before must not carry over to the new connection.
    deframer.reset();
    outgoing.clear();
    arriving.clear();
    flood = Flood();
    std::lock_guard<std::mutex> lock(mutex);
    slavePath = path;
    plugged = true;
    error.clear();
    return true;
}

// Drops both ends of the terminal and everything in transit, then lets the state lose what power
// loss takes. It also serves as cleanup for a stick that was not plugged, which is why each step
// tolerates being repeated.
void SimStick::Private::pullOut()
{
    closeFd(master);
    closeFd(slave);
    deframer.reset();
    outgoing.clear();
    arriving.clear();
    flood = Flood();
    std::lock_guard<std::mutex> lock(mutex);
    state.powerLoss();
    struct stat st;
    const QByteArray link = QFile::encodeName(stablePath);
    // The link is removed only while this stick is plugged and the path is still a link, so an
    // ordinary file at that path stays.
    if (plugged && !link.isEmpty() && ::lstat(link.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(link.constData());
    plugged = false;
    slavePath.clear();
}

// One pass runs posted tasks, handles arrived bytes, queues flood frames, writes what is due, and
// then sleeps until the next due time, new input or a wake-up.
void SimStick::Private::run()
{
    // The paced line wakes every few milliseconds; the kernel's default
    // slack of 50 us on each sleep would add up over a long exchange.
    ::prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
    for (;;) {
        std::deque<std::function<void()>> todo;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Tasks are swapped out because they lock the mutex themselves and would deadlock if
            // run under it.
            todo.swap(tasks);
        }
        for (const auto &task : todo)
            task();
        bool stopping;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Counted only after the tasks have run, so a caller is not released early. Reading
            // quit in the same step lets the pass that ran the stopping task also end the loop.
            tasksDone += todo.size();
            stopping = quit;
        }
        if (!todo.empty())
            tasksFinished.notify_all();
        if (stopping)
            return;

        // Arrivals come first so that an answer they cause can leave in the same pass.
        takeArrived();
        floodDue();
        writeDue();

        pollfd fds[2] = {};
        fds[0].fd = wakeFd;
        fds[0].events = POLLIN;
        int count = 1;
        if (master >= 0) {
            fds[1].fd = master;
            fds[1].events = POLLIN;
            // Asking for writability earlier would wake ppoll() at once, as an idle terminal has
            // room, and the loop would spin until the due time.
            if (!outgoing.empty() && !outgoing.front().unplug && outgoing.front().due <= Clock::now())
                fds[1].events |= POLLOUT;
            count = 2;
        }
        const Clock::duration wait = pollTimeout();
        timespec until{};
        if (wait >= Clock::duration::zero()) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
            until.tv_sec = time_t(ns / 1000000000);
            until.tv_nsec = long(ns % 1000000000);
        }
        // To the microsecond: the paced line's batches are a few ms apart.
        const int ready = ::ppoll(fds, nfds_t(count), wait >= Clock::duration::zero() ? &until : nullptr, nullptr);
        if (ready < 0 && errno != EINTR)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ready <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            eventfd_t value;
            ::eventfd_read(wakeFd, &value);
        }
        if (count == 2 && (fds[1].revents & POLLIN))
            readMaster();
        else if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR)))
            // Should not happen while we hold the slave; never spin on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void SimStick::Private::readMaster()
{
    char buffer[4096];
    const int rate = pacing.load();
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        if (rate <= 0) {
            deframer.feed(QByteArray(buffer, int(n)));
            continue;
        }
        // Written at once by the program, they arrive at the line rate.
        lineFree = std::max(lineFree, Clock::now())
                   + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(n) / rate));
        // At 11520 bytes per second, a block of 1152 bytes is due 100 ms after the line becomes
        // free, and it is handed over as a whole then.
        arriving.push_back({lineFree, QByteArray(buffer, int(n)), false});
    }
    takeArrived();
}

void SimStick::Private::takeArrived()
{
    const Clock::time_point now = Clock::now();
    while (!arriving.empty() && arriving.front().due <= now) {
        deframer.feed(arriving.front().bytes);
        arriving.pop_front();
    }
    for (const SimDeframer::Received &item : deframer.take())
        handle(item);
}

// Decodes one frame, has it answered and logs it. Handlers run with the mutex held, so a handler
// must not call back into SimStick methods that lock it.
void SimStick::Private::handle(const SimDeframer::Received &item)
{
    SimRequest request;
    if (item.complete) {
        request = SimRequest::decode(item.frame, item.wire);
    } else {
        request.frame = item.frame;
        request.wire = item.wire;
        request.problem = item.problem;
    }
    request.receivedMs = toMs(Clock::now());

    SimFault fault;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Planned faults are used up by accepted requests only; a damaged frame leaves the plan
        // alone.
        if (request.isAccepted()) {
            fault = faults.take(request.command);
            // A silent or unplugging fault skips the responder, and a fixed status word does too,
            // so the command then has no effect on the state.
            if (!fault.silent && !fault.unplug) {
                if (fault.statusWord >= 0) {
                    request.answer = SimResponder::status(request, quint16(fault.statusWord));
                } else if (fault.busyProgress >= 0) {
                    SimBusy rule;
                    rule.progress = QByteArray(1, char(quint8(fault.busyProgress)));
                    request.answer = responder.answerBusy(request, state, rule);
                } else {
                    request.answer = responder.answer(request, state);
                }
                if (fault.badCheckValue && request.answer.size() >= 2) {
                    // The last byte belongs to the check value, and XOR with a nonzero constant is
                    // sure to change it. This happens before logging, so the log shows the altered
                    // frame.
                    const int last = request.answer.size() - 1;
                    request.answer[last] = char(quint8(request.answer.at(last)) ^ 0xA5);
                }
            }
        }
        // Logged before anything is sent, so a caller that has seen the answer also finds the
        // request here.
        log.append(request);
    }
    if (!request.isAccepted())
        return;
    if (fault.floodPerSecond > 0 && fault.floodMs > 0)
        startFlood(fault);
    schedule(fault, request.answer);
}

void SimStick::Private::startFlood(const SimFault &fault)
{
    const Clock::time_point now = Clock::now();
    flood.wire = SimCodec::stuff(fault.floodFrame.isEmpty() ? radioEvent() : fault.floodFrame);
    flood.every = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fault.floodPerSecond));
    flood.until = now + std::chrono::milliseconds(fault.floodMs);
    flood.active = true;
    // The first one before the request's own answer.
    flood.next = now;
    floodDue();
}

void SimStick::Private::floodDue()
{
    if (!flood.active)
        return;
    const Clock::time_point now = Clock::now();
    if (now >= flood.until) {
        flood.active = false;
        return;
    }
    if (flood.next > now)
        return;
    // The backlog counts all queued entries, ordinary answers included. Taking at least the last
    // entry's due time keeps the queue in order.
    if (outgoing.size() < floodBacklog)
        outgoing.push_back({std::max(now, outgoing.empty() ? now : outgoing.back().due), flood.wire, false});
    // A late wake-up sends one, not the ones it slept through.
    flood.next = std::max(flood.next + flood.every, now);
}

// Queues an answer behind what is already waiting, with the fault's delay added to the later of
// now and the last due time. An empty answer sends nothing, not even the garbage.
void SimStick::Private::schedule(const SimFault &fault, const QByteArray &answer)
{
    Clock::time_point at = Clock::now();
    if (!outgoing.empty())
        at = std::max(at, outgoing.back().due);
    at += std::chrono::milliseconds(std::max(0, fault.delayMs));
    if (fault.unplug) {
        outgoing.push_back({at, QByteArray(), true});
        return;
    }
    if (answer.isEmpty())
        return;
    if (!fault.garbage.isEmpty())
        outgoing.push_back({at, fault.garbage, false});
    QByteArray wire = SimCodec::stuff(answer);
    // Back to back, in one piece: the second copy is on the line before
    // the first can have been read.
    if (fault.answerTwice)
        wire += wire;
    // Limited to one part per byte, so no part is empty; zero or less means one part.
    const int parts = std::max(1, std::min(fault.splitParts, wire.size()));
    const auto pause = std::chrono::milliseconds(std::max(0, fault.splitPauseMs));
    int from = 0;
    for (int i = 0; i < parts; ++i) {
        // Cumulative ends spread the remainder: 10 bytes in 3 parts end at 3, 6 and 10. The
        // product is formed in 64 bits so that it cannot overflow an int.
        const int to = int(qint64(wire.size()) * (i + 1) / parts);
        outgoing.push_back({at + pause * i, wire.mid(from, to - from), false});
        from = to;
    }
}

// Sends entries from the front while they are due. A block that goes out only in part stays at the
// front with its remaining bytes, so later answers cannot overtake it.
void SimStick::Private::writeDue()
{
    const int rate = pacing.load();
    while (!outgoing.empty() && outgoing.front().due <= Clock::now()) {
        Outgoing &next = outgoing.front();
        if (next.unplug) {
            // pullOut() clears the queue and leaves next dangling, so nothing may follow but the
            // return.
            pullOut();
            return;
        }
        if (master < 0) {
            outgoing.pop_front();
            continue;
        }
        int count = next.bytes.size();
        if (rate > 0) {
            // A few bytes at a time, each batch when the line has sent the last.
            // The line starts on an answer when it is due, or when the one
            // before it has gone out; a late wake-up catches up.
            const Clock::time_point now = Clock::now();
            // An idle line starts at the entry's due time instead of at its old free time, so
            // unused time is not made up as a burst.
            lineFree = std::max(lineFree, next.due);
            if (lineFree > now) {
                next.due = lineFree;
                return;
            }
            // About 2 ms of line time: 23 bytes at 11520 per second, and at least one byte at low
            // rates.
            count = std::min(count, std::max(1, rate / 500));
        }
        const ssize_t n = ::write(master, next.bytes.constData(), size_t(count));
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                return; // poll tells when there is room
            outgoing.pop_front();
            continue;
        }
        // Advanced from the earlier free time and not from now, so small wake-up delays do not add
        // up.
        if (rate > 0)
            lineFree += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(n) / rate));
        if (n < next.bytes.size()) {
            next.bytes.remove(0, int(n));
            if (rate > 0)
                next.due = lineFree;
            return;
        }
        outgoing.pop_front();
    }
}

// Takes the earliest of three deadlines: the front of each queue and the flood. Minus one stays if
// none applies.
Clock::duration SimStick::Private::pollTimeout() const
{
    const Clock::time_point now = Clock::now();
    Clock::duration timeout = Clock::duration(-1);
    if (!outgoing.empty()) {
        const auto wait = outgoing.front().due - now;
        if (wait <= Clock::duration::zero()) // due: poll then waits for room
            timeout = outgoing.front().unplug ? Clock::duration::zero() : std::chrono::milliseconds(50);
        else
            timeout = wait;
    }
    if (!arriving.empty()) {
        const auto arrival = std::max(Clock::duration::zero(), arriving.front().due - now);
        timeout = timeout < Clock::duration::zero() ? arrival : std::min(timeout, arrival);
    }
    if (flood.active) {
        const auto next = std::max(Clock::duration::zero(), std::min(flood.next, flood.until) - now);
        timeout = timeout < Clock::duration::zero() ? next : std::min(timeout, next);
    }
    return timeout;
}

// Runs a task where it may touch the terminal and returns when it is done. It must not be called
// from the loop thread or with the mutex held, since it would then wait for itself.
void SimStick::Private::runInLoop(const std::function<void()> &task)
{
    if (!thread.joinable()) {
        task();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex);
    tasks.push_back(task);
    // Tasks run in posting order, so the count posted so far works as a ticket: the third task is
    // done once tasksDone reaches 3.
    const quint64 ticket = ++tasksPosted;
    wake();
    tasksFinished.wait(lock, [&] { return tasksDone >= ticket; });
}

// The event counter stays set until read, so a wake-up sent just before the loop sleeps is not
// lost.
void SimStick::Private::wake()
{
    if (wakeFd >= 0)
        ::eventfd_write(wakeFd, 1);
}

SimStick::SimStick()
    : d(new Private)
{
}

SimStick::SimStick(const SimState &state)
    : d(new Private)
{
    d->state = state;
}

SimStick::~SimStick()
{
    stop();
}

void SimStick::setStablePath(const QString &path)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->stablePath = path;
}

// Plugs in on the caller's thread and then starts the loop. On a running stick it changes nothing
// and just reports whether it is plugged, so after unplug() it returns false until plugBack()
// succeeds.
bool SimStick::start()
{
    if (d->thread.joinable())
        return isPlugged();
    if (!d->plug())
        return false;
    d->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (d->wakeFd < 0) {
        const int code = errno;
        d->pullOut();
        std::lock_guard<std::mutex> lock(d->mutex);
        d->error = QStringLiteral("eventfd: %1").arg(QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Still set from an earlier stop(); left so, the new loop would end in its first pass.
        d->quit = false;
    }
    d->thread = std::thread([this] { d->run(); });
    return true;
}

void SimStick::stop()
{
    if (!d->thread.joinable()) {
        d->pullOut();
        return;
    }
    // Quit is set inside a task so that the terminal is closed and the caller released before the
    // loop ends.
    d->runInLoop([this] {
        d->pullOut();
        std::lock_guard<std::mutex> lock(d->mutex);
        d->quit = true;
    });
    d->thread.join();
    closeFd(d->wakeFd);
}

bool SimStick::isRunning() const
{
    return d->thread.joinable();
}

bool SimStick::unplug()
{
    d->runInLoop([this] { d->pullOut(); });
    return true;
}

bool SimStick::plugBack()
{
    bool ok = false;
    d->runInLoop([this, &ok] { ok = d->plug(); });
    return ok;
}

bool SimStick::isPlugged() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->plugged;
}

QString SimStick::devicePath() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->stablePath.isEmpty() ? d->slavePath : d->stablePath;
}

QString SimStick::slavePath() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->slavePath;
}

QString SimStick::errorString() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->error;
}

SimState SimStick::state() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->state;
}

void SimStick::setState(const SimState &state)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->state = state;
}

// The change runs under the mutex, between two requests, so it must not call other methods of this
// class that lock it.
void SimStick::updateState(const std::function<void(SimState &)> &change)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    change(d->state);
}

void SimStick::setHandler(quint16 command, SimResponder::Handler handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->responder.setHandler(command, std::move(handler));
}

QList<SimRequest> SimStick::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->log;
}

int SimStick::requestCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->log.size();
}

int SimStick::acceptedCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return int(std::count_if(d->log.cbegin(), d->log.cend(),
                             [](const SimRequest &r) { return r.isAccepted(); }));
}

SimRequest SimStick::lastRequest() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->log.isEmpty() ? SimRequest() : d->log.last();
}

QList<SimRequest> SimStick::requestsFor(quint16 command) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    QList<SimRequest> found;
    // Damaged frames are left out because their command word may be wrong or not read at all.
    for (const SimRequest &r : d->log)
        if (r.isAccepted() && r.command == command)
            found.append(r);
    return found;
}

void SimStick::clearLog()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->log.clear();
}

void SimStick::planFault(const SimFault &fault, int count)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->faults.addNext(fault, count);
}

void SimStick::planFaultFor(quint16 command, const SimFault &fault, int count)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->faults.addForCommand(command, fault, count);
}

void SimStick::setPacing(int bytesPerSecond)
{
    d->pacing.store(std::max(0, bytesPerSecond));
    // The loop may be asleep on a timeout worked out at the old rate.
    d->wake();
}

int SimStick::pacing() const
{
    return d->pacing.load();
}

void SimStick::clearFaults()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->faults.clear();
}
