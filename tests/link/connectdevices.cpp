#include "connectdevices.h"

#include "sim/simcodec.h"

#include <QDateTime>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads closer together than this belong to one request.
constexpr qint64 burstGapMs = 50;

} // namespace

ConnectForeignDevice::ConnectForeignDevice(const QByteArray &reply) : m_reply(reply)
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    termios tio{};
    if (tcgetattr(m_slave, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(m_slave, TCSANOW, &tio);
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ConnectForeignDevice::readable);
}

ConnectForeignDevice::~ConnectForeignDevice()
{
    m_notifier.reset();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

QByteArray ConnectForeignDevice::garbageReply()
{
    QByteArray badCheck = SimCodec::shortFrame(0, 0x21, 0x12, 0x05, 0x58, 0x01, 0x60);
    badCheck[badCheck.size() - 1] = char(badCheck.at(badCheck.size() - 1) ^ 0x5A);
    const QByteArray foreignData = SimCodec::dataFrame(0x4242, 0, QByteArray("hello", 5));
    return QByteArray::fromHex("00 13 37 ff 55 aa") + SimCodec::stuff(badCheck)
           + SimCodec::stuff(foreignData);
}

void ConnectForeignDevice::readable()
{
    char buf[512];
    bool got = false;
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        m_received.append(buf, int(n));
        got = true;
    }
    if (!got)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_lastReadMs < 0 || now - m_lastReadMs > burstGapMs) {
        ++m_bursts;
        if (!m_reply.isEmpty()) {
            const ssize_t w = ::write(m_master, m_reply.constData(), size_t(m_reply.size()));
            Q_UNUSED(w);
        }
    }
    m_lastReadMs = now;
}
