/*
 * Accepts connections, collects each one's bytes until a request head is complete, records the
 * request and sends what the handler returns. Every open socket has an entry in m_buffers, which
 * holds its unread bytes and also serves as the list of live connections. Plain bodies go out in
 * timed pieces, while generated, dripping and cut-off ones are streamed. All of it is driven by
 * signals and timers, so the owning thread must run its event loop.
 */
#include "common/loopbackhttpserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <array>
#include <memory>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Far more than any test request; a client that sends more is dropped.
constexpr int maxRequestHead = 64 * 1024;

} // namespace

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::json(const QByteArray &text)
{
    Reply r;
    r.body = text;
    r.contentType = "application/json";
    return r;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::error(int status)
{
    Reply r;
    r.status = status;
    r.body = "error";
    r.contentType = "text/plain";
    return r;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::hanging()
{
    Reply r;
    r.hang = true;
    return r;
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
    // Until a handler is set, requests are answered with 404.
    m_handler = [](const Request &) { return Reply::error(404); };
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

void LoopbackHttpServer::close()
{
    m_server->close();
    // keys() is a copy, which matters because abort() emits disconnected, whose slot removes the
    // entry from the map during the loop.
    for (QTcpSocket *socket : m_buffers.keys())
        socket->abort();
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

// Needs a successful listen() first; before that the port is 0.
QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

// An entry goes when its socket reports disconnected, so a client's leaving shows only after the
// event loop has run.
int LoopbackHttpServer::openConnections() const
{
    return m_buffers.size();
}

// Lets the system pick a free port, then gives it up; port 1 is the fallback when listening fails.
quint16 LoopbackHttpServer::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // Deletion is put off because the socket is still emitting the signal that led here.
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::onReadable(QTcpSocket *socket)
{
    // Without this check, operator[] below would create a new entry for a socket already removed.
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    // A head may come in several reads; what has arrived stays in the buffer until the blank line
    // is found.
    if (end < 0) {
        if (buffer.size() > maxRequestHead)
            socket->abort();
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Must come before the answer: dropping the connection removes the map entry that this
    // reference points into.
    buffer.remove(0, end + 4);
    // "GET /check?ver=7 HTTP/1.1" gives the method GET and the target /check?ver=7. value() yields
    // empty parts for a malformed line instead of failing.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = first.value(0);
    request.target = first.value(1);
    const QUrl url(QString::fromLatin1(request.target));
    request.path = url.path();
    // Kept encoded so that an escaped ampersand inside a value is not taken for a separator.
    request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    for (int i = 1; i < lines.size(); ++i) {
        // Only the first colon splits, so a Host value keeps its port. A repeated header keeps its
        // last value.
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    // Recorded before the answer, so dropped and hanging requests count too.
    m_requests.append(request);
    emit requestReceived();
    answer(socket, request);
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    const Reply reply = m_handler(request);
    if (reply.drop) {
        socket->abort();
        return;
    }
    if (reply.hang)
        return;
    // The whole length is announced even if less is sent: a body of 10 bytes with dropAfterBytes 4
    // says 10 and sends 4.
    const qint64 length = reply.generatedSize >= 0 ? reply.generatedSize : reply.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.noLength)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (!reply.contentEncoding.isEmpty())
        head += "Content-Encoding: " + reply.contentEncoding + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // Streaming takes precedence, so hangAfterBytes and pieces have no effect on such a reply.
    if (reply.generatedSize >= 0 || reply.dripMs > 0 || reply.dropAfterBytes >= 0) {
        stream(socket, reply);
        return;
    }
    if (reply.hangAfterBytes >= 0) {
        socket->write(reply.body.left(reply.hangAfterBytes));
        return;
    }
    const int pieces = qMax(1, reply.pieces);
    // Rounded up so that no tail is lost: 10 bytes in 3 pieces go as 4, 4 and 2. Surplus pieces
    // are empty, but the last one still closes the connection.
    const int step = (reply.body.size() + pieces - 1) / pieces;
    QPointer<QTcpSocket> guard(socket);
    for (int i = 0; i < pieces; ++i) {
        const QByteArray piece = reply.body.mid(i * step, step);
        // Growing delays keep the pieces in order; the guard covers a client that leaves in
        // between.
        QTimer::singleShot(i * 5, this, [guard, piece, last = i == pieces - 1] {
            if (!guard)
                return;
            guard->write(piece);
            if (last)
                guard->disconnectFromHost();
        });
    }
}

QByteArray LoopbackHttpServer::generatedBytes(qint64 offset, int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // 251 does not divide the block size, so blocks start differently: offset 65536 gives 25, not
    // 0, and a lost or repeated block shows.
    for (int i = 0; i < count; ++i)
        bytes[i] = char((offset + i) % 251);
    return bytes;
}

namespace {

quint32 crc32(const QByteArray &data)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendLe32(QByteArray &bytes, quint32 value)
{
    // Lowest byte first on any machine: 2048 becomes 00 08 00 00.
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

// qCompress gives a 4-byte length, a 2-byte zlib head, the deflate data and
// a 4-byte Adler-32; gzip wants its own 10-byte head and CRC-32 and length.
QByteArray LoopbackHttpServer::gzip(const QByteArray &data)
{
    const QByteArray zlib = qCompress(data, 9);
    QByteArray out = QByteArray::fromHex("1f8b0800000000000203");
    // Skips 4 + 2 bytes in front and leaves off 4 at the end, hence 10 fewer in all.
    out.append(zlib.constData() + 6, zlib.size() - 10);
    appendLe32(out, crc32(data));
    appendLe32(out, quint32(data.size()));
    return out;
}

// Sends the body as the socket takes it: a generated one in blocks while
// little is waiting to go out, a dripping one a byte per tick.
void LoopbackHttpServer::stream(QTcpSocket *socket, const Reply &reply)
{
    constexpr int block = 64 * 1024;
    constexpr qint64 queued = 4 * block;
    const qint64 length = reply.generatedSize >= 0 ? reply.generatedSize : reply.body.size();
    const qint64 end = reply.dropAfterBytes >= 0 ? qMin(length, reply.dropAfterBytes) : length;
    struct State
    {
        qint64 sent = 0;
        bool done = false;
    };
    // Shared because the lambdas hold copies of what they capture, yet must see the same progress.
    auto state = std::make_shared<State>();
    QPointer<QTcpSocket> guard(socket);
    // Holds its own copy of the reply, since the caller's is gone by the time the later writes
    // happen.
    auto bytesAt = [reply](qint64 offset, int count) {
        return reply.generatedSize >= 0 ? generatedBytes(offset, count) : reply.body.mid(int(offset), count);
    };
    auto finish = [guard, state] {
        state->done = true;
        if (guard)
            guard->disconnectFromHost();
    };

    if (reply.dripMs > 0) {
        // As the socket's child the timer dies with it, so a tick needs no guard. With 3 bytes at
        // 20 ms, writes fall at about 20, 40 and 60 ms and the close at 80.
        auto *timer = new QTimer(socket);
        timer->setInterval(reply.dripMs);
        connect(timer, &QTimer::timeout, socket, [=] {
            if (state->sent >= end) {
                timer->stop();
                finish();
                return;
            }
            guard->write(bytesAt(state->sent, 1));
            ++state->sent;
        });
        timer->start();
        return;
    }

    auto fill = [=] {
        if (!guard || state->done)
            return;
        // Stops once 256 KiB are waiting, so less than 320 KiB are ever queued, however large the
        // body.
        while (state->sent < end && guard->bytesToWrite() < queued) {
            const int count = int(qMin<qint64>(block, end - state->sent));
            guard->write(bytesAt(state->sent, count));
            state->sent += count;
        }
        // Closes only when everything has left the queue; until then bytesWritten calls this
        // again.
        if (state->sent >= end && guard->bytesToWrite() == 0)
            finish();
    };
    connect(socket, &QTcpSocket::bytesWritten, this, fill);
    // The first call starts the flow; after it, each bytesWritten tops up the queue.
    fill();
}
