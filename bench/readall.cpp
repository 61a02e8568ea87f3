// Reading everything from a stick: the catalogue, every RC set (one of 1000
// remote controls) and every parameter set, through the simulated stick on a
// pseudo-terminal, once with the stick answering at once and once with the
// line paced at 115200 baud 8N1 in both directions (a request is taken once
// its bytes have crossed the line, an answer leaves no faster). Prints the
// time, the bytes on the wire in both directions and, for the paced run, how
// the time compares with the time all those bytes take on the line alone.
//
// The paced read is also compared with a floor: a plain client that replays
// the very request bytes the program sent over the same paced line to a
// fresh stick, each request as soon as the answer before it is complete.
// What the program takes above that is its own time between an answer and
// the next request. Both are timed from the stick taking the first request
// to the last answer complete at the reader.

#include "app/mainwindow.h"
#include "bench/benchsupport.h"
#include "tests/common/configurationstesthooks.h"
#include "tests/common/parameterviewtesthooks.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qdatabase_manager.h"
#include "sim/simcodec.h"
#include "sim/simstick.h"
#include "tests/configs/readstick.h"
#include "tests/common/remotecontrolstesthooks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Run
{
    bool ok = false;
    double seconds = 0;
    int requests = 0;
    qint64 sent = 0;     // program to stick, as written
    qint64 received = 0; // stick to program, stuffed as on the line
    int remotes = 0;
    QList<qint64> gaps; // ms from one request to the next, sorted
    // First request taken by the stick to the last answer read, seconds.
    double exchangeSeconds = 0;
    QList<QByteArray> wire; // every request as the stick received it
};

constexpr int pacedRuns = 3;

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Run readOnce(int pacing)
{
    Run run;
    QTemporaryDir dir;
    SimStick stick(readStickState());
    stick.setPacing(pacing);
    if (!stick.start()) {
        std::fprintf(stderr, "no stick: %s\n", qPrintable(stick.errorString()));
        return run;
    }
    static char name[] = "portivo";
    static char *argv[] = {name, nullptr};
    MainWindow w(nullptr, 1, argv, nullptr);
    RemoteControlsTestHooks::database(w.remotes())->setDatabaseFile(dir.filePath(QStringLiteral("photos.db")));
    if (w.configs().parameter_view().device_types().isEmpty())
        ParameterViewTestHooks::deviceTypes(w.configs().parameter_view()) = {4};

    bool open = false;
    QEventLoop wait;
    QObject::connect(w.stick().interface_manager(), &QInterface_Manager::signal_interface_status, &wait,
                     [&](bool isOpen) {
                         open = open || isOpen;
                         if (open)
                             wait.quit();
                     });
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    w.stick().interface_manager()->set_port(stick.devicePath(), 115200);
    w.stick().interface_manager()->restart_thread();
    if (!open)
        wait.exec();
    if (!open) {
        std::fprintf(stderr, "the port did not open\n");
        return run;
    }
    w.stick().modem().setConnected(true);
    stick.clearLog();

    double lastAnswer = 0;
    QObject::connect(w.stick().interface_manager(), &QInterface_Manager::signal_proc_incoming_message, &wait,
                     [&lastAnswer](const QByteArray &) { lastAnswer = steadySeconds(); });
    QElapsedTimer timer;
    timer.start();
    run.ok = w.configs().load_unsynced_from_modem();
    run.seconds = timer.nsecsElapsed() / 1e9;

    qint64 previous = -1;
    for (const SimRequest &r : stick.requests()) {
        if (previous >= 0)
            run.gaps.append(r.receivedMs - previous);
        previous = r.receivedMs;
        ++run.requests;
        run.wire.append(r.wire);
        run.sent += r.wire.size();
        if (!r.answer.isEmpty())
            run.received += SimCodec::stuff(r.answer).size();
    }
    std::sort(run.gaps.begin(), run.gaps.end());
    if (!stick.requests().isEmpty())
        run.exchangeSeconds = lastAnswer - stick.requests().first().receivedMs / 1e3;
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
        if (auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c))
            run.remotes += set->remoteControls().size();
    return run;
}

// The plain client's side of the line.
class Line
{
public:
    explicit Line(const QString &path)
    {
        fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios tio{};
        if (fd >= 0 && ::tcgetattr(fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(fd, TCSANOW, &tio);
        }
    }
    ~Line()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Line(const Line &) = delete;
    Line &operator=(const Line &) = delete;
    bool isOpen() const { return fd >= 0; }

    bool write(const QByteArray &bytes)
    {
        int done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += int(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 5000) <= 0)
                return false;
        }
        return true;
    }

    // One whole frame by the stick's rule (stuffing removed, complete at its
    // length byte + 7), or false after timeoutMs of silence.
    bool readFrame(int timeoutMs)
    {
        int count = 0;
        int length = 0;
        bool escape = false;
        for (;;) {
            while (pos < bytes) {
                const char c = buffer[pos++];
                if (count == 0) {
                    if (c == 0x7E)
                        count = 1;
                    continue;
                }
                if (c == 0x7D && !escape) {
                    escape = true;
                    continue;
                }
                escape = false;
                if (count == 4)
                    length = quint8(c);
                ++count;
                if (count > 4 && count >= length + 7)
                    return true;
            }
            pos = bytes = 0;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                bytes = int(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return false;
        }
    }

private:
    int fd = -1;
    char buffer[4096];
    int pos = 0;
    int bytes = 0;
};

struct Floor
{
    bool ok = false;
    double seconds = 0;
    int unanswered = 0;
};

// The program's requests, byte for byte, to a fresh stick on the paced line.
Floor floorOnce(const QList<QByteArray> &requests)
{
    Floor floor;
    SimStick stick(readStickState());
    stick.setPacing(SimStick::LINE_RATE);
    if (!stick.start())
        return floor;
    Line line(stick.devicePath());
    if (!line.isOpen())
        return floor;
    double lastAnswer = 0;
    floor.ok = true;
    for (const QByteArray &request : requests) {
        if (!line.write(request)) {
            floor.ok = false;
            break;
        }
        if (line.readFrame(2000))
            lastAnswer = steadySeconds();
        else
            // The program waited out a time-out here; the floor does not.
            ++floor.unanswered;
    }
    if (!stick.requests().isEmpty())
        floor.seconds = lastAnswer - stick.requests().first().receivedMs / 1e3;
    return floor;
}

template<typename T>
T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? T() : values.at(values.size() / 2);
}

void print(const char *title, const Run &run)
{
    const qint64 bytes = run.sent + run.received;
    const double lineSeconds = double(bytes) / SimStick::LINE_RATE;
    const double answerSeconds = double(run.received) / SimStick::LINE_RATE;
    auto gap = [&run](int percent) {
        return run.gaps.isEmpty() ? 0LL : static_cast<long long>(run.gaps.at((run.gaps.size() - 1) * percent / 100));
    };
    std::printf("%-8s %s %8.3f s  %d requests, %d RCs read\n", title, run.ok ? "ok" : "FAILED", run.seconds,
                run.requests, run.remotes);
    std::printf("         wire: %lld bytes (%lld to the stick, %lld from it), %.3f s at 115200 8N1 "
                "(answers alone %.3f s)\n",
                static_cast<long long>(bytes), static_cast<long long>(run.sent),
                static_cast<long long>(run.received), lineSeconds, answerSeconds);
    std::printf("         time / wire time %.2f (/ answers' wire time %.2f); request to request: "
                "median %lld ms, 90%% %lld ms, max %lld ms\n",
                lineSeconds > 0 ? run.seconds / lineSeconds : 0.0,
                answerSeconds > 0 ? run.seconds / answerSeconds : 0.0, gap(50), gap(90), gap(100));
}

} // namespace

int main(int argc, char **argv)
{
    bench::preparePlatform();
    QApplication app(argc, argv);
    bench::WindowSurroundings surroundings(app);

    std::printf("whole read: catalogue, %d RC sets (%d RCs in the big one), parameter sets\n",
                int(readStickState().rcSets.size()), READ_STICK_BIG_SET);
    std::printf("load before: %s", bench::loadAverage().constData());
    print("unpaced", readOnce(0));

    // Program and floor in turns, so that both see the same machine.
    QList<double> program;
    QList<double> floors;
    Run paced;
    bool floorOk = true;
    int unanswered = 0;
    for (int i = 0; i < pacedRuns; ++i) {
        const Run run = readOnce(SimStick::LINE_RATE);
        if (i == 0)
            paced = run;
        program.append(run.exchangeSeconds);
        const Floor floor = floorOnce(run.wire);
        floorOk = floorOk && floor.ok && run.ok;
        unanswered = std::max(unanswered, floor.unanswered);
        floors.append(floor.seconds);
    }
    print("paced", paced);
    const double p = median(program);
    const double f = median(floors);
    std::printf("         first request to last answer (median of %d): program %.3f s, floor %.3f s%s\n",
                pacedRuns, p, f, floorOk ? "" : " (floor FAILED)");
    if (unanswered)
        std::printf("         %d requests had no answer in the floor's replay\n", unanswered);
    std::printf("         program / floor %.3f; above the floor %.0f us per request\n", f > 0 ? p / f : 0.0,
                paced.requests > 0 ? (p - f) / paced.requests * 1e6 : 0.0);
    std::printf("load after: %s", bench::loadAverage().constData());
    if (surroundings.prompt.questions)
        std::printf("%d questions were asked\n", surroundings.prompt.questions);
    QUserPrompt::install(nullptr);
    return 0;
}
