/*
 * Talks to a terminal device over a non-blocking descriptor and gathers incoming bytes in one
 * buffer, m_buffer. fill() is the one place that adds to it; readFrame() cuts a whole frame out
 * and leaves the rest for the next call, while readChunksFor() hands out and empties whatever is
 * there. The waits keep their own clocks, because a single poll or read may end early.
 * waitForHangUp() reads past the buffer and throws away what arrives. The two free functions only
 * build bytes for requests and expected answers.
 */
#include "ptyclient.h"

#include "sim/simcodec.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

PtyClient::~PtyClient()
{
    close();
}

bool PtyClient::open(const QString &path)
{
    close();
    // O_NOCTTY keeps the terminal from becoming the test process's controlling one. O_NONBLOCK
    // makes a full line return EAGAIN, without which write() could hang beyond its two seconds.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    m_buffer.clear();
    return m_fd >= 0;
}

void PtyClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool PtyClient::write(const QByteArray &bytes)
{
    int done = 0;
    QElapsedTimer timer;
    timer.start();
    while (m_fd >= 0 && done < bytes.size() && timer.elapsed() < 2000) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += int(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else
            ::usleep(1000);
    }
    return done == bytes.size();
}

// False stands for time-out, hang-up and read error alike, and after a hang-up it comes back at
// once, so callers must watch the time themselves.
bool PtyClient::fill(int timeoutMs)
{
    if (m_fd < 0)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN))
        return false;
    char chunk[1024];
    const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    m_buffer.append(chunk, int(n));
    return true;
}

QList<QByteArray> PtyClient::readChunksFor(int ms)
{
    QList<QByteArray> chunks;
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = ms; left > 0; left = ms - timer.elapsed()) {
        if (fill(int(left))) {
            chunks.append(m_buffer);
            m_buffer.clear();
        } else {
            ::usleep(1000); // hung up: do not spin
        }
    }
    // Bytes can be left here only when no fill() succeeded: they were buffered by an earlier
    // readFrame(). Otherwise they went out as the head of the first chunk.
    if (!m_buffer.isEmpty())
        chunks.prepend(m_buffer);
    m_buffer.clear();
    return chunks;
}

QByteArray PtyClient::readFor(int ms)
{
    QByteArray all;
    for (const QByteArray &chunk : readChunksFor(ms))
        all += chunk;
    return all;
}

QByteArray PtyClient::readFrame(int timeoutMs, QByteArray *wire, QByteArray *skipped)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Unstuff what we have; stop at a whole frame.
        const int start = m_buffer.indexOf('\x7e');
        if (start >= 0) {
            QByteArray frame(1, '\x7e');
            int i = start + 1;
            for (; i < m_buffer.size(); ++i) {
                char b = m_buffer.at(i);
                // 7D means "take the next byte as it is". If that byte has not arrived yet, the
                // frame is decoded again from its flag after the next fill().
                if (b == '\x7d') {
                    if (++i >= m_buffer.size())
                        break;
                    b = m_buffer.at(i);
                }
                frame.append(b);
                // The byte at 4 counts what follows it up to the check value; 7 more are the five
                // bytes up to and including it and the two of the check value. A length of 08
                // gives 15 bytes.
                if (frame.size() > 4 && frame.size() == quint8(frame.at(4)) + 7) {
                    if (wire)
                        *wire = m_buffer.mid(start, i + 1 - start);
                    if (skipped)
                        *skipped = m_buffer.left(start);
                    m_buffer.remove(0, i + 1);
                    return frame;
                }
            }
        }
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return QByteArray();
        if (!fill(int(left)))
            ::usleep(1000); // hung up: do not spin
    }
}

bool PtyClient::waitForHangUp(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_fd >= 0 && timer.elapsed() < timeoutMs) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, int(timeoutMs - timer.elapsed())) <= 0)
            continue;
        if (p.revents & (POLLHUP | POLLERR))
            return true;
        char chunk[256];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        // On Linux, reading a pseudo-terminal whose other side has closed fails with EIO rather
        // than returning 0.
        if (n == 0 || (n < 0 && errno == EIO))
            return true;
    }
    return false;
}

QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

QByteArray withCheckValue(const QByteArray &body)
{
    QByteArray frame = body;
    // The flag is left out of the check value, hence mid(1).
    SimCodec::appendWord(frame, SimCodec::checkValue(body.mid(1)));
    return frame;
}
