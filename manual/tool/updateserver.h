#pragma once
// The update server the manual's update dialog asks: HTTP/1.1 on 127.0.0.1,
// on the thread that makes it, answering each GET with the JSON text its
// handler gives for the request's query. Nothing else is served.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

class UpdateServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<QByteArray(const QUrlQuery &query)>;

    explicit UpdateServer(Handler handler, QObject *parent = nullptr);
    ~UpdateServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    // http://127.0.0.1:port + path
    QString url(const QString &path) const;

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);

    QTcpServer *m_server;
    Handler m_handler;
    QHash<QTcpSocket *, QByteArray> m_heads;
};
