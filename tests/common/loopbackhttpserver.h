#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests that talk to a web service.
// It runs on the thread that creates it (the test's), answers every request
// with the reply the handler gives, and records what was asked.
//
//   LoopbackHttpServer server;
//   QVERIFY(server.listen());
//   server.setHandler([](const LoopbackHttpServer::Request &r) {
//       return LoopbackHttpServer::Reply::json(R"({"ver":"7"})");
//   });
//   ... program asks server.url("/check?") ...

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QString path;  // without the query
        QUrlQuery query;
        QByteArray target; // as sent: path and query
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        // Never answer: the connection stays open until the client leaves.
        bool hang = false;
        // Close the connection without a word.
        bool drop = false;
        // Send the head, then this many body bytes, then hang.
        int hangAfterBytes = -1;
        // Send the body in this many pieces, one per event-loop turn.
        int pieces = 1;
        // A body of this many bytes made up while it is sent, never held
        // whole (body is then ignored); see generatedBytes().
        qint64 generatedSize = -1;
        // No Content-Length: the end of the connection ends the body.
        bool noLength = false;
        // The body one byte every this many ms.
        int dripMs = 0;
        // Close the connection after this many body bytes (the announced
        // length stays the whole body's).
        qint64 dropAfterBytes = -1;
        // Sent as Content-Encoding when not empty, whatever was asked; the
        // body is sent as it stands (see gzip()).
        QByteArray contentEncoding;

        static Reply json(const QByteArray &text);
        static Reply error(int status);
        static Reply hanging();
    };
    using Handler = std::function<Reply(const Request &)>;

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    void close();
    quint16 port() const;
    // http://127.0.0.1:port + path
    QString url(const QString &path) const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    int openConnections() const;

    // A port on 127.0.0.1 where nobody listens.
    static quint16 closedPort();

    // Bytes from offset on of a generated body.
    static QByteArray generatedBytes(qint64 offset, int count);
    // data in the gzip format, as a server that compresses sends it.
    static QByteArray gzip(const QByteArray &data);

signals:
    void requestReceived();

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    void stream(QTcpSocket *socket, const Reply &reply);

    QTcpServer *m_server = nullptr;
    Handler m_handler;
    QList<Request> m_requests;
    QMap<QTcpSocket *, QByteArray> m_buffers;
};
