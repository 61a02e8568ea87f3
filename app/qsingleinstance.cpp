#include "app/qsingleinstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <atomic>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// What keeps this start from guarding against a second one; said on the
// terminal unless switched off (QT_LOGGING_RULES="portivo.instance=false").
Q_LOGGING_CATEGORY(lcInstance, "portivo.instance", QtWarningMsg)

namespace {

constexpr char ackByte = '\x06';
// A peer that connects and then says nothing is dropped after this long.
constexpr int idlePeerMs = 10000;

std::atomic<long long> trustedUserOverride{-1};

QByteArray userIdentity()
{
#ifdef Q_OS_UNIX
    return QByteArray::number(static_cast<qulonglong>(::getuid()));
#else
    return qgetenv("USERDOMAIN") + '\\' + qgetenv("USERNAME");
#endif
}

#ifdef Q_OS_UNIX
uid_t trustedUser()
{
    const long long uid = trustedUserOverride.load();
    return uid < 0 ? ::geteuid() : uid_t(uid);
}

// A folder of this user alone: a real folder, the user's, closed to everyone
// else and writable.
bool isPrivateFolder(const QString &path, bool followLink)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    const int r = followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st);
    return r == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0
           && ::access(native.constData(), W_OK | X_OK) == 0;
}

// Makes the folder for this user alone unless it is there. One that somebody
// else made first, or that others may enter, is not used.
bool makePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(path, false);
}

// The socket's full path must fit in a socket address.
bool socketFits(const QString &folder, const QString &key)
{
    return QFile::encodeName(QDir(folder).filePath(key)).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

enum class SocketOwner { Missing, Trusted, Foreign };

SocketOwner socketOwner(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? SocketOwner::Missing : SocketOwner::Foreign;
    return S_ISSOCK(st.st_mode) && st.st_uid == trustedUser() ? SocketOwner::Trusted : SocketOwner::Foreign;
}
#endif

// Messages are taken only from the same user. The folder is closed to
// others already; this also holds where it was opened by mistake.
bool peerIsTrusted(QLocalSocket *socket)
{
#ifdef Q_OS_LINUX
    ucred cred{};
    socklen_t size = sizeof cred;
    return ::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0
           && size == sizeof cred && cred.uid == trustedUser();
#else
    Q_UNUSED(socket)
    return true;
#endif
}

} // namespace

QSingleInstance::QSingleInstance(const QString &key, QObject *parent)
    : QObject(parent), m_key(key.isEmpty() ? defaultKey() : key), m_folder(privateFolder(m_key))
{
    if (m_folder.isEmpty()) {
        qCWarning(lcInstance, "single instance: no private folder for the lock; other instances go unnoticed");
        return;
    }
#ifdef Q_OS_UNIX
    m_serverName = QDir(m_folder).filePath(m_key);
#else
    m_serverName = m_key;
#endif
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a lock whose process is gone counts as stale: a long-running first
    // instance must never lose its lock to age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError) {
            qCWarning(lcInstance, "single instance: cannot lock in %s", qPrintable(m_folder));
            m_lock.reset();
        }
        return;
    }

    m_primary = true;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name can only be a crashed
    // instance's leftover.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        qCWarning(lcInstance, "single instance: cannot listen on %s: %s", qPrintable(m_serverName),
                 qPrintable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &QSingleInstance::acceptConnections);
}

QSingleInstance::~QSingleInstance()
{
    delete m_server;
    m_server = nullptr;
    m_lock.reset();
}

QString QSingleInstance::privateFolder(const QString &key)
{
#ifdef Q_OS_UNIX
    // The session's runtime folder; Qt makes sure it is the user's and
    // closed to others.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime, true) && socketFits(runtime, key))
            return runtime;
    }
    // Else a folder of our own, in the temporary folder or, where that is
    // taken or cannot be written, in the user's cache.
    // (A temporary folder that does not exist comes back empty: never the
    // working folder instead.)
    const QString own = QStringLiteral("portivo-%1").arg(qulonglong(::geteuid()));
    const QString temp = QDir::tempPath();
    const QString inTemp = QDir(temp).filePath(own);
    if (QDir::isAbsolutePath(temp) && makePrivateFolder(inTemp) && socketFits(inTemp, key))
        return inTemp;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (QDir::isAbsolutePath(cache) && QDir().mkpath(cache)) {
        const QString inCache = QDir(cache).filePath(own);
        if (makePrivateFolder(inCache) && socketFits(inCache, key))
            return inCache;
    }
    return QString();
#else
    Q_UNUSED(key)
    // The temporary folder is the user's own there.
    return QDir::tempPath();
#endif
}

QString QSingleInstance::lockFilePath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(m_key + QStringLiteral(".lock"));
}

QString QSingleInstance::unguardedText()
{
    return tr("Не удалось создать папку для служебных файлов программы, доступную только вам. Другие запущенные "
              "копии программы не будут замечены: эта копия работает как единственная.");
}

void QSingleInstance::setTrustedUserForTesting(long long uid)
{
    trustedUserOverride = uid;
}

QString QSingleInstance::defaultKey()
{
    QString program = QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    program = program.toLower();
#endif
    const QByteArray identity = program.toUtf8() + '\n' + userIdentity();
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("portivo-") + QString::fromLatin1(digest.left(16));
}

bool QSingleInstance::isRunning() const
{
    return m_lock && !m_primary && m_lock->error() == QLockFile::LockFailedError;
}

bool QSingleInstance::sendMessage(const QString &message, int timeoutMs)
{
    if (!isRunning())
        return false;
    const QByteArray body = message.toUtf8();
    if (body.size() > maxMessageBytes)
        return false;

    QDeadlineTimer deadline(qMax(0, timeoutMs));
    auto remaining = [&deadline] { return int(qMax<qint64>(0, deadline.remainingTime())); };

    QLocalSocket socket;
    // The running instance may hold the lock a moment before it listens.
    for (;;) {
#ifdef Q_OS_UNIX
        // Only a server of this user gets the message (a path, say).
        const SocketOwner owner = socketOwner(m_serverName);
        if (owner == SocketOwner::Foreign) {
            qCWarning(lcInstance, "single instance: %s is not this user's; nothing sent", qPrintable(m_serverName));
            return false;
        }
        if (owner == SocketOwner::Trusted) {
            socket.connectToServer(m_serverName);
            if (socket.waitForConnected(remaining()))
                break;
        }
#else
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(remaining()))
            break;
#endif
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(qMin(50, remaining())));
        if (deadline.hasExpired())
            return false;
    }

    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    frame += body;
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining()))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(remaining()))
            return false;
    }
    char ack = 0;
    const bool taken = socket.getChar(&ack) && ack == ackByte;
    socket.abort();
    return taken;
}

void QSingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!peerIsTrusted(socket)) {
            qCWarning(lcInstance, "single instance: a connection of another user refused");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        QTimer::singleShot(idlePeerMs, socket, [socket] { socket->abort(); });
        readFrom(socket);
    }
}

void QSingleInstance::readFrom(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < 4)
        return;
    const QByteArray head = socket->peek(4);
    const quint32 size = qFromBigEndian<quint32>(head.constData());
    if (size > quint32(maxMessageBytes)) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(4 + size))
        return;
    socket->read(4);
    const QString message = QString::fromUtf8(socket->read(size));

    // One message per connection. Confirm before handing it on: what the
    // message starts here (opening a file, a question) must not keep the
    // sender waiting into its time-out.
    // A sender that gave up waiting has gone on as an instance of its own;
    // its message is then no longer ours to act on.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->putChar(ackByte);
    const bool confirmed = socket->flush() && socket->state() == QLocalSocket::ConnectedState;
    socket->disconnectFromServer();
    if (confirmed)
        emit messageReceived(message);
}
