#include "updateserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

// The program's check is one short line and a few headers.
constexpr int maxHead = 16 * 1024;

QByteArray reply(int status, const QByteArray &reason, const QByteArray &type, const QByteArray &body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type
           + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

UpdateServer::UpdateServer(Handler handler, QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_handler(std::move(handler))
{
    connect(m_server, &QTcpServer::newConnection, this, &UpdateServer::onConnection);
}

UpdateServer::~UpdateServer() = default;

bool UpdateServer::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString UpdateServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
}

void UpdateServer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_heads.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_heads.remove(socket);
            socket->deleteLater();
        });
    }
}

void UpdateServer::onReadable(QTcpSocket *socket)
{
    const auto head = m_heads.find(socket);
    if (head == m_heads.end())
        return;
    head->append(socket->readAll());
    const int end = head->indexOf("\r\n\r\n");
    if (end < 0) {
        if (head->size() > maxHead)
            socket->abort();
        return;
    }
    // "GET /path?query HTTP/1.1"
    const QList<QByteArray> words = head->left(head->indexOf("\r\n")).split(' ');
    m_heads.erase(head);
    if (words.size() != 3 || words.at(0) != "GET") {
        socket->write(reply(405, "Method Not Allowed", "text/plain", "GET only"));
    } else {
        const QUrl target(QString::fromLatin1(words.at(1)));
        socket->write(reply(200, "OK", "application/json", m_handler(QUrlQuery(target))));
    }
    socket->disconnectFromHost();
}
