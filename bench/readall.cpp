// Reading everything from a stick: the catalogue, every RC set (one of 1000
// remote controls) and every parameter set, through the simulated stick on a
// pseudo-terminal, once with the stick answering at once and once with the
// line paced at 115200 baud 8N1 in both directions (a request is taken once
// its bytes have crossed the line, an answer leaves no faster). Prints the
// time, the bytes on the wire in both directions and, for the paced run, how
// the time compares with the time all those bytes take on the line alone.

#include "app/mainwindow.h"
#include "bench/benchsupport.h"
#include "configs/qconfigtreewidget.h"
#include "link/qinterface_manager.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qdatabase_manager.h"
#include "sim/simcodec.h"
#include "sim/simstick.h"
#include "tests/configs/readstick.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

static void initImages()
{
    Q_INIT_RESOURCE(images);
}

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
};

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
    w.database_manager->setDatabaseFile(dir.filePath(QStringLiteral("photos.db")));
    if (w.device_types.isEmpty())
        w.device_types = {4};

    bool open = false;
    QEventLoop wait;
    QObject::connect(w.interface_manager, &QInterface_Manager::signal_interface_status, &wait,
                     [&](bool isOpen) {
                         open = open || isOpen;
                         if (open)
                             wait.quit();
                     });
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    w.interface_manager->set_port(stick.devicePath(), 115200);
    w.interface_manager->restart_thread();
    if (!open)
        wait.exec();
    if (!open) {
        std::fprintf(stderr, "the port did not open\n");
        return run;
    }
    w.modem.setConnected(true);
    stick.clearLog();

    QElapsedTimer timer;
    timer.start();
    run.ok = w.load_unsynced_from_modem();
    run.seconds = timer.nsecsElapsed() / 1e9;

    qint64 previous = -1;
    for (const SimRequest &r : stick.requests()) {
        if (previous >= 0)
            run.gaps.append(r.receivedMs - previous);
        previous = r.receivedMs;
        ++run.requests;
        run.sent += r.wire.size();
        if (!r.answer.isEmpty())
            run.received += SimCodec::stuff(r.answer).size();
    }
    std::sort(run.gaps.begin(), run.gaps.end());
    for (const QConfiguration *c : w.config_tree->configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
        if (auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c))
            run.remotes += set->remoteControls().size();
    return run;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Kivo Electronics"));
    app.setApplicationName(QStringLiteral("Portivo"));
    initImages();
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    MainWindow::setAutoconnectEnabled(false);
    bench::CountingPrompt prompt;
    QUserPrompt::install(&prompt);

    std::printf("whole read: catalogue, %d RC sets (%d RCs in the big one), parameter sets\n",
                int(readStickState().rcSets.size()), READ_STICK_BIG_SET);
    print("unpaced", readOnce(0));
    print("paced", readOnce(SimStick::LINE_RATE));
    if (prompt.questions)
        std::printf("%d questions were asked\n", prompt.questions);
    QUserPrompt::install(nullptr);
    return 0;
}
