// portivo-stick-sim: the simulated stick for people. Prints the device to
// open alone on the first line, then answers until SIGINT or SIGTERM.
//
//   portivo-stick-sim               prints the pseudo-terminal, e.g. /dev/pts/7
//   portivo-stick-sim --link PATH   keeps PATH pointing at it and prints PATH
//   portivo-stick-sim --line-rate   takes requests and answers no faster than a 115200-baud line
//   portivo-stick-sim --flood N     from the first parameter read on, for 20 s, N radio events a second
//   portivo-stick-sim --answer-twice  sends every answer twice
//   portivo-stick-sim --silent-unit N  control unit N does not answer the stick

#include "sim/simdemo.h"
#include "sim/simstick.h"
#include "sim/simwords.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <pthread.h>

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
    const QCommandLineOption lineRate(QStringLiteral("line-rate"),
                                      QStringLiteral("Take requests and send answers no faster than 115200 baud, 8N1."));
    // No password by default: a connected program has full access.
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Protect the stick with the administrator password <text>."),
                                      QStringLiteral("text"));
    const QCommandLineOption flood(QStringLiteral("flood"),
                                   QStringLiteral("From the first parameter read on (the version read once the "
                                                  "stick is found), for 20 s, send <n> radio events a second "
                                                  "that nobody asked for."),
                                   QStringLiteral("n"));
    const QCommandLineOption twice(QStringLiteral("answer-twice"), QStringLiteral("Send every answer twice."));
    const QCommandLineOption silentUnit(QStringLiteral("silent-unit"),
                                        QStringLiteral("Control unit <n> does not answer the stick."),
                                        QStringLiteral("n"));
    parser.addOption(link);
    parser.addOption(lineRate);
    parser.addOption(password);
    parser.addOption(flood);
    parser.addOption(twice);
    parser.addOption(silentUnit);
    parser.process(app);

    // Blocked before the stick's thread exists, so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimState state = SimDemo::state();
    if (parser.isSet(password))
        state.protect(SimState::ProtectionUser, parser.value(password).toUtf8());
    if (parser.isSet(silentUnit)) {
        const auto unit = state.units.find(parser.value(silentUnit).toInt());
        if (unit == state.units.end()) {
            std::fprintf(stderr, "portivo-stick-sim: no control unit %s\n", qPrintable(parser.value(silentUnit)));
            return 1;
        }
        unit->presence = SimUnit::Silent;
    }
    SimStick stick(state);
    stick.setStablePath(parser.value(link));
    if (parser.isSet(lineRate))
        stick.setPacing(SimStick::LINE_RATE);
    if (parser.isSet(flood))
        stick.planFaultFor(SimWords::MODEM_COMMAND_READ_PARAM, SimFault::flood(parser.value(flood).toInt(), 20000), 1);
    if (parser.isSet(twice))
        stick.planFault(SimFault::twice(), -1);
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
