// portivo-linkcheck DEVICE
// Opens DEVICE as the stick's serial port, sends the identify request and
// prints the decoded answer. Exit status 0 when the stick answered it, 1
// otherwise.

#include "link/qrs232message.h"
#include "link/rs232_port.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

QByteArray spaced(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper();
}

QString word(quint16 value)
{
    return QString::asprintf("0x%04X", unsigned(value));
}

void say(FILE *to, const QString &line)
{
    std::fprintf(to, "%s\n", line.toLocal8Bit().constData());
    std::fflush(to);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        say(stderr, QStringLiteral("usage: portivo-linkcheck DEVICE"));
        return 1;
    }
    const QString device = args.at(1);

    rs232_port port;
    if (!port.open_port(device, 115200)) {
        say(stderr, QStringLiteral("cannot open %1: %2").arg(device, port.errorString()));
        return 1;
    }

    QRS232Message request;
    request.buildShortFrame(0, 0x20, 0x12, 0, 0, 0, 0);
    port.set_tx_frame(request.frame);
    say(stdout, QStringLiteral("sent identify request: %1").arg(QString::fromLatin1(spaced(request.frame))));

    int result = 1;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, &app, [&] {
        switch (port.proc()) {
        case INTERFACE_LOGIC_STATE_ANSWER_READY: {
            const QRS232Message answer(nullptr, port.take_answer());
            QRS232Message decoded(answer);
            const int parsed = decoded.parse();
            quint16 status = 0xFFFF;
            const bool answers = request.checkAnswer(answer, &status);
            const QString bytes = QString::fromLatin1(spaced(answer.frame));
            if (parsed == 1) {
                say(stdout, QStringLiteral("answer with a wrong check value: %1").arg(bytes));
            } else if (parsed != 0) {
                say(stdout, QStringLiteral("malformed answer: %1").arg(bytes));
            } else {
                say(stdout, QStringLiteral("answer: command %1 status %2 argument %3 bytes %4")
                                .arg(word(decoded.commandWord), word(decoded.statusWord),
                                     word(decoded.argumentWord), bytes));
                if (!answers)
                    say(stdout, QStringLiteral("this is not the answer to the identify request"));
            }
            result = answers ? 0 : 1;
            app.quit();
            break;
        }
        case INTERFACE_LOGIC_STATE_TIMEOUT:
            say(stdout, QStringLiteral("no answer from %1").arg(device));
            app.quit();
            break;
        case INTERFACE_LOGIC_STATE_NO_PORT:
            say(stdout, QStringLiteral("%1 is not open").arg(device));
            app.quit();
            break;
        default:
            break;
        }
    });
    tick.start();
    app.exec();
    port.close_port();
    return result;
}
