#pragma once
// The program's side of the pseudo-terminal, in plain POSIX, for testing the
// simulated stick from the outside. It reads frames with its own few lines of
// unstuffing rather than the stick's code.

#include <QByteArray>
#include <QList>
#include <QString>

class PtyClient
{
public:
    PtyClient() = default;
    ~PtyClient();
    PtyClient(const PtyClient &) = delete;
    PtyClient &operator=(const PtyClient &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    bool write(const QByteArray &bytes);
    // Everything that arrives within ms, each read as its own chunk.
    QList<QByteArray> readChunksFor(int ms);
    QByteArray readFor(int ms);
    // One whole frame within timeoutMs, stuffing removed; empty on time-out.
    // wire gets the bytes it came in, skipped the bytes before its flag.
    QByteArray readFrame(int timeoutMs, QByteArray *wire = nullptr, QByteArray *skipped = nullptr);
    // True when the other side goes away within timeoutMs.
    bool waitForHangUp(int timeoutMs);

private:
    bool fill(int timeoutMs); // reads what is there, waiting at most timeoutMs

    int m_fd = -1;
    QByteArray m_buffer;
};

// hex text with spaces -> bytes
QByteArray hexBytes(const char *hex);
// frame without its check value -> with it
QByteArray withCheckValue(const QByteArray &body);
