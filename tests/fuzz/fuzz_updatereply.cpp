// The update manager's reply parser: the input is the body of every answer
// of a real HTTP server on 127.0.0.1 to a check of the program, the stick
// and a control unit; the stick's answer comes marked as compressed, which
// was not asked for. Whatever the answer, the check ends, the compressed one
// is never taken, a file name made from what was read stays a plain name in
// the download folder, and the change list keeps to its bounds.

#include "common/loopbackhttpserver.h"
#include "fuzzsupport.h"
#include "update/qupdatechangesdialog.h"
#include "update/qupdatemanager.h"

#include <QEventLoop>
#include <QTimer>

namespace {

QUpdateManager::UPDATE_SYSTEM_PART_T part(int kind, const QString &version)
{
    QUpdateManager::UPDATE_SYSTEM_PART_T p;
    p.kind = kind;
    p.currentVersion = version;
    p.hardId = 1;
    p.softId = 0x60;
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    static LoopbackHttpServer *server = [] {
        auto *s = new LoopbackHttpServer;
        if (!s->listen())
            std::abort();
        return s;
    }();
    const QByteArray body = FuzzSupport::bytes(data, size);
    server->setHandler([body](const LoopbackHttpServer::Request &r) {
        LoopbackHttpServer::Reply reply = LoopbackHttpServer::Reply::json(body);
        if (r.query.queryItemValue(QStringLiteral("modulesid")) == QLatin1String("7048"))
            reply.contentEncoding = "gzip";
        return reply;
    });

    QUpdateManager manager;
    manager.autoCheck = false;
    manager.setServerUrl(server->url(QStringLiteral("/query?")));
    manager.setRequestTimeout(5000);
    manager.setParts({part(QUpdateManager::UPDATE_SYSTEM_PART_PROGRAM, QStringLiteral("0.64a")),
                      part(QUpdateManager::UPDATE_SYSTEM_PART_MODEM, QStringLiteral("5")),
                      part(QUpdateManager::UPDATE_SYSTEM_PART_DEVICE, QStringLiteral("3"))});
    QEventLoop loop;
    QObject::connect(&manager, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, [] { std::abort(); }); // a check that never ends
    if (!manager.startCheck(false))
        std::abort();
    loop.exec();
    manager.wait();

    const QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts = manager.parts();
    for (const QUpdateManager::UPDATE_SYSTEM_PART_T &p : parts) {
        const QString name = QUpdateManager::downloadFileNameFor(p);
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')))
            std::abort();
    }
    if (parts.at(1).checkStatus != 2 || parts.at(1).checkError.isEmpty())
        std::abort(); // a compressed answer taken

    const QStringList lines = QUpdateChangesDialog::linesOf(parts.at(0).whatsNew);
    if (lines.size() > QUpdateChangesDialog::maxLines + 1)
        std::abort();
    for (const QString &line : lines)
        if (line.isEmpty() || line.size() > QUpdateChangesDialog::maxLineLength + 1)
            std::abort();
    return 0;
}
