// portivo-stick-sim: the simulated stick for people. Prints the device to
// open alone on the first line, then answers until SIGINT or SIGTERM.
//
//   portivo-stick-sim               prints the pseudo-terminal, e.g. /dev/pts/7
//   portivo-stick-sim --link PATH   keeps PATH pointing at it and prints PATH

#include "sim/simstick.h"
#include "sim/simwords.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

SimState demoState()
{
    SimState state;
    state.functionFlags = SimWords::MODEM_FUNCTION_DEVICE_HASHES | SimWords::MODEM_FUNCTION_DEVICE_RELINK;
    return state;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("portivo-stick-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated USB stick on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Keep a symbolic link at <path> pointing at the stick."),
                                  QStringLiteral("path"));
    parser.addOption(link);
    parser.process(app);

    // Blocked before the stick's thread exists, so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimStick stick(demoState());
    stick.setStablePath(parser.value(link));
    if (!stick.start()) {
        std::fprintf(stderr, "portivo-stick-sim: %s\n", qPrintable(stick.errorString()));
        return 1;
    }
    std::printf("%s\n", QFile::encodeName(stick.devicePath()).constData());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    stick.stop();
    return 0;
}
