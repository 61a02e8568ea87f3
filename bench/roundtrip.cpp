// Round trips through the interface manager against the simulated stick,
// which answers at once: each answer's receiver sends the next request, as
// the program's own reply path does. Prints figures, asserts nothing.

#include "bench/benchsupport.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "sim/simstick.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

constexpr int requests = 1000;

// Counts the calling thread alone. main calls it from the GUI thread both times, so the difference
// leaves out the work of other threads.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QRS232Message memoryRequest()
{
    // The cast is needed: 0x82 is 130, which does not fit a signed char, and braces refuse such a
    // narrowing.
    const char payload[2] = {char(0x82), 0};
    QRS232Message m;
    m.buildDataFrame(0x0104, 0, payload, 2);
    m.setExpectedAnswer(1);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));

    SimStick stick;
    if (!stick.start()) {
        std::fprintf(stderr, "no simulated stick: %s\n", qPrintable(stick.errorString()));
        return 1;
    }

    QInterface_Manager manager;
    int answers = 0;
    int timeouts = 0;
    QElapsedTimer clock;
    double cpuStart = 0;
    double guiStart = 0;

    auto sendNext = [&] {
        QRS232Message request = memoryRequest();
        if (!manager.send_command(request))
            std::fprintf(stderr, "request refused\n");
    };
    // Timing starts once the port is open, so opening it is not measured. The request sent here
    // starts the chain that the answers keep going.
    QObject::connect(&manager, &QInterface_Manager::signal_interface_status, &app, [&](bool open) {
        if (!open) {
            std::fprintf(stderr, "port did not open\n");
            app.exit(1);
            return;
        }
        clock.start();
        cpuStart = bench::processCpuSeconds();
        guiStart = threadCpuSeconds();
        sendNext();
    });
    // One request is under way at a time. Answer 999 sends request 1000 and answer 1000 ends the
    // loop, so no request is left open.
    QObject::connect(&manager, &QInterface_Manager::signal_proc_incoming_message, &app,
                     [&](const QByteArray &) {
                         if (++answers < requests)
                             sendNext();
                         else
                             app.quit();
                     });
    // Without an answer nothing would send the next request, so a time-out ends the run.
    QObject::connect(&manager, &QInterface_Manager::signal_ack_timeout, &app, [&] {
        ++timeouts;
        app.exit(1);
    });
    // Last resort after two minutes, with its own exit code 2, should the chain stop without a
    // signal.
    QTimer::singleShot(120000, &app, [&] { app.exit(2); });

    // The signals are connected before the thread starts, so the opening cannot be missed.
    manager.set_port(stick.devicePath(), 115200);
    manager.restart_thread();
    const int rc = app.exec();

    // All three readings come before stop_thread, which keeps the shutdown out of the figures.
    const double seconds = clock.elapsed() / 1000.0;
    const double cpu = bench::processCpuSeconds() - cpuStart;
    const double gui = threadCpuSeconds() - guiStart;
    manager.stop_thread();

    std::printf("requests answered        %d of %d (time-outs %d)\n", answers, requests, timeouts);
    std::printf("wall time                %.3f s\n", seconds);
    if (answers > 0 && seconds > 0) {
        std::printf("round trips per second   %.0f\n", answers / seconds);
        // Seconds to microseconds per answer: 0.05 s over 1000 answers prints 50.0.
        std::printf("CPU per round trip       %.1f us (whole process: GUI thread, port thread, "
                    "simulated stick)\n",
                    cpu / answers * 1e6);
        std::printf("  of which GUI thread    %.1f us\n", gui / answers * 1e6);
    }
    return rc;
}
