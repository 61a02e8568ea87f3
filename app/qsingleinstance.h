#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Keeps one instance of the program per user and program file. The first
// instance holds a lock file and listens on a local socket; a later start sees
// the lock and hands its message (the file to open) to the first one.
//
// A lock left by an instance that crashed is recognised (its process is gone)
// and taken over, and so is the socket such an instance left behind.
class QSingleInstance : public QObject
{
    Q_OBJECT

public:
    // key: instance identity; empty means the default one, derived from the
    // program file's path and the user.
    explicit QSingleInstance(const QString &key = QString(), QObject *parent = nullptr);
    ~QSingleInstance() override;

    static QString defaultKey();

    QString key() const { return m_key; }

    // True when another instance holds the lock: this one should hand over.
    bool isRunning() const;

    // Hands message to the running instance; true only when that instance
    // confirmed it within timeoutMs. False at once when none runs.
    bool sendMessage(const QString &message, int timeoutMs);

    // Most bytes one message may carry; a longer one is neither sent nor taken.
    static constexpr int maxMessageBytes = 1 << 20;

signals:
    // In the running instance: a later start handed over this message.
    void messageReceived(const QString &message);

private:
    void acceptConnections();
    void readFrom(QLocalSocket *socket);

    QString m_key;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_primary = false;
};
