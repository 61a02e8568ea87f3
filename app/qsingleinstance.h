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
// Lock and socket live in a folder only the user can reach (the runtime
// folder, else a folder of the program's own made for the user alone), never
// in the shared temporary folder, where another user could take them first.
// A second start hands its message only to a server of the same user, and
// the first instance takes messages only from the same user.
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

    // The folder the lock and the socket of key live in; empty when no
    // private folder can be had.
    static QString privateFolder(const QString &key = defaultKey());
    QString folder() const { return m_folder; }
    QString lockFilePath() const;
    QString serverPath() const { return m_serverName; }

    // False when no private folder could be had: this start cannot tell
    // whether another one runs and takes itself for the only one.
    bool isGuarded() const { return m_lock != nullptr; }
    // What the user is told when the start is not guarded.
    static QString unguardedText();

    // True when another instance holds the lock: this one should hand over.
    bool isRunning() const;

    // Hands message to the running instance; true only when that instance
    // confirmed it within timeoutMs. False at once when none runs or its
    // socket belongs to another user.
    bool sendMessage(const QString &message, int timeoutMs);

    // Most bytes one message may carry; a longer one is neither sent nor taken.
    static constexpr int maxMessageBytes = 1 << 20;

signals:
    // In the running instance: a later start handed over this message.
    void messageReceived(const QString &message);

private:
    // The user (uid) that the running instance's socket and a connecting
    // peer must belong to; -1 restores this process's own user.
    static void setTrustedUserForTesting(long long uid);

    void acceptConnections();
    void readFrom(QLocalSocket *socket);

    QString m_key;
    QString m_folder;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_primary = false;

    friend struct QSingleInstanceTestHooks;
};
