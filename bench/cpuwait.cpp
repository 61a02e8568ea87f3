// What the program costs while it waits, as CPU seconds of the whole process
// (GUI thread, port thread, simulated stick) per wall second:
//   slow stick  20 requests to a stick that answers each after 300 ms;
//   idle        connected to the stick and doing nothing for 10 s;
//   searching   no stick, one silent port to try, for 20 s.
// Next to CPU, the wake-ups a second of the whole process: voluntary
// context switches of all its threads (each one a sleep that something
// ended), with the threads that woke most. Prints figures, asserts nothing.

#include "app/mainwindow.h"
#include "tests/common/sticksessiontesthooks.h"
#include "bench/benchsupport.h"
#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "remotes/qdatabase_manager.h"
#include "sim/simstick.h"
#include "tests/link/ptypair.h"
#include "tests/common/remotecontrolstesthooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int slowAnswerMs = 300;
constexpr int slowRequests = 20;
constexpr int idleMs = 10000;
constexpr int searchMs = 20000;

// Voluntary context switches of each thread of this process, by thread id;
// the value holds the thread's name too.
struct ThreadWakes
{
    QString name;
    qint64 wakes = 0;
};

QMap<QString, ThreadWakes> threadWakes()
{
    QMap<QString, ThreadWakes> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        ThreadWakes t;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                t.name = QString::fromLocal8Bit(line.mid(5).trimmed());
            else if (line.startsWith("voluntary_ctxt_switches:"))
                t.wakes = line.mid(24).trimmed().toLongLong();
        }
        out.insert(tid, t);
    }
    return out;
}

// CPU, wall time and wake-ups from construction to stop().
class Window
{
public:
    Window() : cpu(bench::processCpuSeconds()), wakesBefore(threadWakes()) { wall.start(); }
    void stop()
    {
        cpuSeconds = bench::processCpuSeconds() - cpu;
        wallSeconds = wall.nsecsElapsed() / 1e9;
        const QMap<QString, ThreadWakes> after = threadWakes();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const qint64 woke = it->wakes - wakesBefore.value(it.key()).wakes;
            wakes += woke;
            if (woke > 0)
                byThread.append({it->name + QLatin1Char('/') + it.key(), woke});
        }
        std::sort(byThread.begin(), byThread.end(),
                  [](const ThreadWakes &a, const ThreadWakes &b) { return a.wakes > b.wakes; });
    }
    void print(const char *title, const QString &detail) const
    {
        std::printf("%-12s %6.3f CPU s / wall s (%5.2f %% of one core), %6.1f wake-ups/s  %.3f CPU s in %.3f s  "
                    "%s\n",
                    title, cpuSeconds / wallSeconds, 100 * cpuSeconds / wallSeconds, wakes / wallSeconds,
                    cpuSeconds, wallSeconds, qPrintable(detail));
        QStringList top;
        for (int i = 0; i < byThread.size() && i < 4; ++i)
            top << QStringLiteral("%1 %2/s").arg(byThread.at(i).name).arg(byThread.at(i).wakes / wallSeconds, 0, 'f', 1);
        if (!top.isEmpty())
            std::printf("             woken most: %s\n", qPrintable(top.join(QStringLiteral(", "))));
    }

private:
    double cpu;
    QMap<QString, ThreadWakes> wakesBefore;
    QElapsedTimer wall;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    qint64 wakes = 0;
    QList<ThreadWakes> byThread;
};

char **arguments()
{
    static char name[] = "portivo";
    static char *argv[] = {name, nullptr};
    return argv;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool openPort(MainWindow &w, const QString &path)
{
    bool open = false;
    QEventLoop wait;
    const auto c = QObject::connect(w.stick().interface_manager(), &QInterface_Manager::signal_interface_status, &wait,
                                    [&](bool isOpen) {
                                        open = isOpen;
                                        wait.quit();
                                    });
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    w.stick().interface_manager()->set_port(path, QAutoConnectTool::baudRate);
    w.stick().interface_manager()->restart_thread();
    wait.exec();
    QObject::disconnect(c);
    return open;
}

QRS232Message memoryRequest()
{
    const char payload[2] = {char(0x82), 0};
    QRS232Message m;
    m.buildDataFrame(0x0104, 0, payload, 2);
    m.setExpectedAnswer(1);
    return m;
}

void searching(const QString &dir)
{
    // A port nobody answers on.
    PtyPair silent;
    if (!silent.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return;
    }
    const QString port = silent.slavePath();
    const auto previous = QAutoConnectTool::setPortSource([port] { return QStringList{port}; });
    MainWindow::setAutoconnectEnabled(true);
    int probes = 0;
    {
        MainWindow w(nullptr, 1, arguments(), nullptr);
        RemoteControlsTestHooks::database(w.remotes())
            ->setDatabaseFile(QDir(dir).filePath(QStringLiteral("search.db")));
        QTimer drain;
        QObject::connect(&drain, &QTimer::timeout, [&] {
            // What the program wrote is dropped, so the line never fills.
            if (!silent.read(0).isEmpty())
                ++probes;
        });
        drain.start(100);
        w.show();
        Window window;
        spin(searchMs);
        window.stop();
        window.print("searching", QStringLiteral("one silent port, about %1 probes").arg(probes));
        StickSessionTestHooks::endSearch(w.stick());
    }
    MainWindow::setAutoconnectEnabled(false);
    QAutoConnectTool::setPortSource(previous);
}

void connected(const QString &dir)
{
    SimStick stick;
    if (!stick.start()) {
        std::fprintf(stderr, "no stick: %s\n", qPrintable(stick.errorString()));
        return;
    }
    MainWindow w(nullptr, 1, arguments(), nullptr);
    RemoteControlsTestHooks::database(w.remotes())->setDatabaseFile(QDir(dir).filePath(QStringLiteral("connected.db")));
    w.show();
    if (!openPort(w, stick.devicePath())) {
        std::fprintf(stderr, "the port did not open\n");
        return;
    }
    StickSessionTestHooks::modem(w.stick()).setConnected(true);
    // As a search that found the stick leaves it.
    w.stick().show_autoconnect_indicator(false);
    w.update_ui_state();
    spin(200);

    {
        Window window;
        spin(idleMs);
        window.stop();
        window.print("idle", QStringLiteral("port open, stick connected, %1 s").arg(idleMs / 1000));
    }

    stick.clearLog();
    stick.planFault(SimFault::delayed(slowAnswerMs), slowRequests);
    int answers = 0;
    int timeouts = 0;
    QEventLoop loop;
    auto sendNext = [&] {
        QRS232Message request = memoryRequest();
        if (!w.stick().interface_manager()->send_command(request)) {
            std::fprintf(stderr, "request refused\n");
            loop.quit();
        }
    };
    const auto a = QObject::connect(w.stick().interface_manager(), &QInterface_Manager::signal_proc_incoming_message,
                                    &loop,
                                    [&](const QByteArray &) {
                                        if (++answers < slowRequests)
                                            sendNext();
                                        else
                                            loop.quit();
                                    });
    const auto t = QObject::connect(w.stick().interface_manager(), &QInterface_Manager::signal_ack_timeout, &loop, [&] {
        ++timeouts;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    Window window;
    sendNext();
    loop.exec();
    window.stop();
    QObject::disconnect(a);
    QObject::disconnect(t);
    window.print("slow stick", QStringLiteral("%1 of %2 answered after %3 ms each, %4 time-outs")
                                   .arg(answers)
                                   .arg(slowRequests)
                                   .arg(slowAnswerMs)
                                   .arg(timeouts));
    w.stick().interface_manager()->stop_thread();
}

} // namespace

int main(int argc, char **argv)
{
    bench::preparePlatform();
    QApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));
    bench::WindowSurroundings surroundings(app);

    std::printf("load before: %s", bench::loadAverage().constData());
    connected(surroundings.settingsPath());
    searching(surroundings.settingsPath());
    std::printf("load after: %s", bench::loadAverage().constData());

    if (surroundings.prompt.questions)
        std::printf("%d questions were asked\n", surroundings.prompt.questions);
    QUserPrompt::install(nullptr);
    return 0;
}
