#include "updateserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

UpdateServer::UpdateServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &UpdateServer::onConnection);
}

bool UpdateServer::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString UpdateServer::checkUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/check?").arg(m_server->serverPort());
}

void UpdateServer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void UpdateServer::answer(QTcpSocket *socket)
{
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    // The request line and headers only: a check has no body.
    if (head.size() > 16384) {
        socket->abort();
        return;
    }
    if (!head.contains("\r\n\r\n")) {
        socket->setProperty("head", head);
        return;
    }
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QUrlQuery query(QUrl(QString::fromLatin1(requestLine.value(1))).query());
    const QString module = query.queryItemValue(QStringLiteral("modulesid"));
    const QString version = query.queryItemValue(QStringLiteral("version"));

    // A newer version for every part: the program a recommended one, the
    // stick an important one, the control units critical ones.
    QJsonObject reply;
    if (module == QLatin1String("pvt")) {
        reply.insert(QStringLiteral("ver"), QStringLiteral("0.65"));
        reply.insert(QStringLiteral("upd_lvl"), 1);
        reply.insert(QStringLiteral("size"), 18874368);
    } else {
        reply.insert(QStringLiteral("ver"), QString::number(version.toInt() + 1));
        reply.insert(QStringLiteral("upd_lvl"), module == QLatin1String("7048") ? 2 : 3);
        reply.insert(QStringLiteral("size"), module == QLatin1String("7048") ? 61440 : 45678);
    }
    reply.insert(QStringLiteral("dl"), QStringLiteral("http://127.0.0.1/none"));
    reply.insert(QStringLiteral("whatsnew"), QString());
    const QByteArray body = QJsonDocument(reply).toJson(QJsonDocument::Compact);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}
