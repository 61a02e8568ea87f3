// The driver's receiving rule through its public interface: the input is
// what a device sends, one byte at a time on a pseudo-terminal, with a step
// of the driver after each. Every frame the driver completes must be one a
// plain reading of the rule gives (opening flag, escapes, length byte).
// The first byte chooses between a request in flight (answer wait) and
// listening (incoming wait).

#include "fuzzsupport.h"
#include "link/ptypair.h"
#include "link/rs232_port.h"

#include <QList>

#include <unistd.h>

namespace {

// The rule as written down, for comparison.
struct Reference
{
    QByteArray buffer;
    bool escape = false;
    QList<QByteArray> frames;

    void feed(char c)
    {
        if (buffer.isEmpty()) {
            if (c == 0x7E)
                buffer.append(c);
            return;
        }
        if (c == 0x7D && !escape) {
            escape = true;
            return;
        }
        escape = false;
        buffer.append(c);
        if (buffer.size() > 4 && buffer.size() >= quint8(buffer.at(4)) + 7) {
            frames.append(buffer);
            buffer.clear();
        }
    }
};

struct Line
{
    PtyPair pty;
    rs232_port port;
    Line()
    {
        if (!pty.isValid() || !port.open_port(pty.slavePath(), 115200))
            std::abort();
        port.set_timeout(600000);
    }
};

void drainMaster(PtyPair &pty)
{
    while (!pty.read(0).isEmpty()) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    static Line *line = new Line;
    rs232_port &port = line->port;
    if (size < 1 || size > 1024)
        return 0;

    port.reset_state();
    port.readAll();
    const bool answerWait = data[0] & 1;
    if (answerWait) {
        if (!port.hand_over(QByteArray::fromHex("7eff03010800002012000000000000")))
            std::abort();
        port.proc();
        if (port.get_state() != INTERFACE_LOGIC_STATE_WAIT_ANSWER)
            std::abort();
        drainMaster(line->pty);
    } else if (!port.start_receive()) {
        std::abort();
    }

    Reference reference;
    QList<QByteArray> frames;
    for (size_t i = 1; i < size; ++i) {
        const char c = char(data[i]);
        reference.feed(c);
        if (!line->pty.write(QByteArray(1, c)))
            std::abort();
        if (!port.waitForReadyRead(2000))
            std::abort();
        for (int step = 0; step < 4; ++step) {
            const INTERFACE_LOGIC_STATE_T state = port.proc();
            if (state == INTERFACE_LOGIC_STATE_ANSWER_READY) {
                frames.append(port.take_answer());
                // Later frames come while listening.
                port.start_receive();
            } else if (state == INTERFACE_LOGIC_STATE_INCOMING_READY) {
                frames.append(port.take_incoming());
                port.start_receive();
            } else if (state == INTERFACE_LOGIC_STATE_TIMEOUT) {
                std::abort();
            }
            if (port.bytesAvailable() == 0)
                break;
        }
    }
    if (frames != reference.frames)
        std::abort();
    for (const QByteArray &frame : frames) {
        if (frame.size() > 255 + 7 || frame.at(0) != 0x7E)
            std::abort();
    }
    return 0;
}
