/*
 * Plays a serial device that is not the stick: a socket notifier on the master side calls
 * readable() from the event loop, which keeps the bytes and answers the first read of a burst with
 * the fixed reply. Without a running event loop nothing is received or answered.
 */
#include "connectdevices.h"

#include "sim/simcodec.h"

#include <QDateTime>
#include <QSocketNotifier>

#include <unistd.h>

namespace {

// Reads closer together than this belong to one request.
constexpr qint64 burstGapMs = 50;

} // namespace

ConnectForeignDevice::ConnectForeignDevice(const QByteArray &reply) : m_reply(reply)
{
    if (!m_pty.isValid())
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_pty.master(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ConnectForeignDevice::readable);
}

// The notifier goes before the line it watches.
ConnectForeignDevice::~ConnectForeignDevice()
{
    m_notifier.reset();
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
    const QByteArray got = m_pty.read(0);
    if (got.isEmpty())
        return;
    m_received.append(got);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The gap is measured from the previous read, not from the start of the burst: reads at 0, 30
    // and 70 ms are one burst, and one at 130 ms opens the second.
    if (m_lastReadMs < 0 || now - m_lastReadMs > burstGapMs) {
        ++m_bursts;
        if (!m_reply.isEmpty()) {
            const ssize_t w = ::write(m_pty.master(), m_reply.constData(), size_t(m_reply.size()));
            Q_UNUSED(w);
        }
    }
    m_lastReadMs = now;
}
