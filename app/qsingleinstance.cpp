#include "app/qsingleinstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr char ackByte = '\x06';
// A peer that connects and then says nothing is dropped after this long.
constexpr int idlePeerMs = 10000;

QByteArray userIdentity()
{
#ifdef Q_OS_UNIX
    return QByteArray::number(static_cast<qulonglong>(::getuid()));
#else
    return qgetenv("USERDOMAIN") + '\\' + qgetenv("USERNAME");
#endif
}

} // namespace

QSingleInstance::QSingleInstance(const QString &key, QObject *parent)
    : QObject(parent), m_key(key.isEmpty() ? defaultKey() : key), m_serverName(m_key)
{
    m_lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(m_key + QStringLiteral(".lock")));
    // Only a lock whose process is gone counts as stale: a long-running first
    // instance must never lose its lock to age.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        return;

    m_primary = true;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name can only be a crashed
    // instance's leftover.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        qWarning("single instance: cannot listen on %s: %s", qPrintable(m_serverName),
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
    return !m_primary && m_lock->error() == QLockFile::LockFailedError;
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
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(remaining()))
            break;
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
