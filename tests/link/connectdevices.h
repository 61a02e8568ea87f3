#pragma once
// Devices that are not the stick, on pseudo-terminals of their own, for the
// port search to walk past: one that never answers and one that answers
// every request with bytes of its own choosing. They live in the test's
// thread and react through its event loop.

#include "ptypair.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

class ConnectForeignDevice : public QObject
{
    Q_OBJECT

public:
    // An empty reply makes a silent device.
    explicit ConnectForeignDevice(const QByteArray &reply = QByteArray());
    ~ConnectForeignDevice() override;

    bool isValid() const { return m_pty.isValid(); }
    QString path() const { return m_pty.slavePath(); }
    // Everything the program wrote to it so far.
    QByteArray received() const { return m_received; }
    // How many times it was written to with a pause before (one per probe).
    int bursts() const { return m_bursts; }

    // Bytes that are noise, then a frame whose check value is wrong, then a
    // data frame of a command the stick never sends: each must be ignored.
    static QByteArray garbageReply();

private:
    void readable();

    PtyPair m_pty;
    QByteArray m_reply;
    QByteArray m_received;
    int m_bursts = 0;
    qint64 m_lastReadMs = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
