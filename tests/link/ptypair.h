#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal in raw mode: the program opens slavePath() as its serial
// port, the test plays the device on the master side. The slave stays open
// here too, so the line keeps its settings while the port is reopened.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    // The device side (non-blocking), for tests that play it themselves.
    int master() const { return m_master; }

    // Writes everything to the master side (what the device sends).
    bool write(const QByteArray &bytes);
    // Whatever the program has written so far, waiting at most timeoutMs
    // for the first byte.
    QByteArray read(int timeoutMs);
    // Reads until count bytes have come or timeoutMs has passed.
    QByteArray readExactly(int count, int timeoutMs);

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
