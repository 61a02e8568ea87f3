#include "update/qupdatemanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace {

constexpr int checkRetries = 2;
constexpr int tickMs = 1000;
constexpr int checkPeriodTicks = 3600;
constexpr int refusedRetryTicks = 10;
// A check answer is a few lines of JSON; anything far larger is no answer.
constexpr qint64 maxCheckReplyBytes = 1 << 20;

QNetworkRequest plainGet(const QString &url, int timeoutMs)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

bool httpOk(QNetworkReply *reply)
{
    const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Replies that are not HTTP (none expected) carry no code.
    return !code.isValid() || (code.toInt() >= 200 && code.toInt() < 300);
}

} // namespace

QUpdateManager::QUpdateManager(QObject *parent) : QThread(parent)
{
    timer = new QTimer;
    timer->setInterval(tickMs);
    connect(timer, &QTimer::timeout, this, &QUpdateManager::slotTimerTick, Qt::QueuedConnection);
    timer->start();
}

QUpdateManager::~QUpdateManager()
{
    timer->stop();
    delete timer;
    timer = nullptr;
    stopWorker();
}

void QUpdateManager::stopWorker()
{
    cancelled = 1;
    if (!isRunning())
        return;
    // The worker only runs its event loop, so it returns at once; the loop
    // may not have been entered yet when the first quit comes.
    do
        quit();
    while (!wait(20));
}

void QUpdateManager::setTickInterval(int ms)
{
    timer->setInterval(ms);
}

bool QUpdateManager::setParts(QList<UPDATE_SYSTEM_PART_T> parts)
{
    cancel();
    emit send_log_message(QStringLiteral("update manager: new parts was set"));
    partList = std::move(parts);
    return true;
}

bool QUpdateManager::startCheck(bool manual)
{
    if (isRunning())
        return false;
    partCursor = -1;
    downloadMode = false;
    cancelled = 0;
    longCheck = manual;
    start(QThread::InheritPriority);
    return true;
}

QString QUpdateManager::downloadFileNameFor(const UPDATE_SYSTEM_PART_T &part)
{
    // The version comes from the server: it must stay a plain piece of a
    // file name in the download folder.
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z._+-]{0,63}$"));
    auto safe = [](const QString &version) {
        return plain.match(version).hasMatch() && !version.contains(QLatin1String(".."));
    };
    switch (part.kind) {
    case UPDATE_SYSTEM_PART_PROGRAM:
        return QStringLiteral("update_portivo.exe");
    case UPDATE_SYSTEM_PART_MODEM:
        if (!safe(part.newVersion))
            return QString();
        return QStringLiteral("update_modem_%1.bin").arg(part.newVersion);
    case UPDATE_SYSTEM_PART_DEVICE:
        if (!safe(part.newVersion))
            return QString();
        return QStringLiteral("update_device_%1_%2_%3.bin").arg(part.hardId).arg(part.softId).arg(part.newVersion);
    default:
        return QString();
    }
}

bool QUpdateManager::startDownload(UPDATE_SYSTEM_PART_T &part)
{
    if (part.downloadUrl.isEmpty())
        return false;
    if (part.kind < UPDATE_SYSTEM_PART_PROGRAM || part.kind > UPDATE_SYSTEM_PART_DEVICE)
        return false;
    const QString name = downloadFileNameFor(part);
    if (name.isEmpty()) {
        emit send_log_message(QStringLiteral("update manager: refused version text %1").arg(part.newVersion));
        return false;
    }
    // Only the network: a file:// or other address must not stand in for a download.
    const QUrl url(part.downloadUrl);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        emit send_log_message(QStringLiteral("update manager: refused download address %1").arg(part.downloadUrl));
        return false;
    }

    cancel();
    downloadFileName = name;
    requestUrl = part.downloadUrl;
    part.localPath = downloadFolder + QLatin1Char('/') + downloadFileName;

    const QFileInfo existing(part.localPath);
    if (existing.exists()) {
        // Every file here was complete when it was written; a size that
        // differs from the announced one means another update.
        if (part.size <= 0 || existing.size() == qint64(quint32(part.size)))
            return false;
        if (!QFile::remove(part.localPath))
            return false;
    }
    QDir().mkpath(downloadFolder);

    downloadExpected = part.size > 0 ? qint64(part.size) : 0;
    downloadMode = true;
    cancelled = 0;
    emit send_log_message(QStringLiteral("update manager: downloading from %1").arg(requestUrl));
    start(QThread::InheritPriority);
    return true;
}

void QUpdateManager::setAutoCheck(bool on)
{
    autoCheck = on;
    if (!on && isRunning())
        cancel();
}

void QUpdateManager::cancel()
{
    emit send_log_message(QStringLiteral("update manager: cancelling..."));
    stopWorker();
    emit send_log_message(QStringLiteral("update manager: cancelled..."));
}

void QUpdateManager::slotTimerTick()
{
    if (!autoCheck)
        return;
    if (tickCountdown > 0) {
        --tickCountdown;
        return;
    }
    tickCountdown = startCheck(false) ? checkPeriodTicks : refusedRetryTicks;
}

bool QUpdateManager::nextCheckUrl()
{
    requestUrl = serverUrl + QStringLiteral("long=%1").arg(longCheck ? 1 : 0);
    for (++partCursor; partCursor < partList.size(); ++partCursor) {
        const UPDATE_SYSTEM_PART_T &part = partList.at(partCursor);
        if (part.currentVersion.isEmpty())
            continue;
        switch (part.kind) {
        case UPDATE_SYSTEM_PART_PROGRAM:
            requestUrl += QStringLiteral("&modulesid=pvt");
            break;
        case UPDATE_SYSTEM_PART_MODEM:
            requestUrl += QStringLiteral("&modulesid=7048");
            break;
        case UPDATE_SYSTEM_PART_DEVICE: {
            const QString module = part.softId >= 0x60 && part.softId <= 0x6F ? QStringLiteral("4730")
                                                                              : QStringLiteral("5264");
            requestUrl += QStringLiteral("&modulesid=%1&hardid=%2&softid=%3").arg(module).arg(part.hardId).arg(part.softId);
            break;
        }
        default:
            continue;
        }
        requestUrl += QStringLiteral("&version=%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(part.currentVersion)));
        return true;
    }
    return false;
}

int QUpdateManager::recordOf(QNetworkReply *reply) const
{
    for (int i = 0; i < replies.size(); ++i)
        if (replies.at(i).reply == reply)
            return i;
    return -1;
}

// Everything below runs in the worker thread: the network objects are its
// own, and the context object of every connection is the network manager.

QNetworkReply *QUpdateManager::sendCheck(const QString &url)
{
    QNetworkReply *reply = networkManager->get(plainGet(url, requestTimeoutMs));
    connect(reply, &QNetworkReply::finished, networkManager, [this, reply] { slotCheckFinished(reply); });
    connect(reply, &QNetworkReply::downloadProgress, networkManager, [reply](qint64 received, qint64) {
        if (received > maxCheckReplyBytes)
            reply->abort();
    });
    if (reply->isFinished())
        emit send_log_message(QStringLiteral("update manager: weird finish"));
    return reply;
}

void QUpdateManager::run()
{
    networkManager = new QNetworkAccessManager;
    connect(networkManager, &QNetworkAccessManager::finished, networkManager,
            [this](QNetworkReply *reply) { managerFinished(reply); });
    emit send_log_message(QStringLiteral("update manager: started"));

    if (downloadMode) {
        downloadBroken = false;
        downloadFile = new QSaveFile(downloadFolder + QLatin1Char('/') + downloadFileName);
        if (!downloadFile->open(QIODevice::WriteOnly)) {
            emit send_log_message(QStringLiteral("update manager: cannot write %1: %2")
                                      .arg(downloadFile->fileName(), downloadFile->errorString()));
            cancelled = 1;
        } else {
            QNetworkReply *reply = networkManager->get(plainGet(requestUrl, requestTimeoutMs));
            replies.append({reply, -1, 0, requestUrl});
            connect(reply, &QNetworkReply::downloadProgress, networkManager,
                    [this](qint64 received, qint64 total) { slotDownloadProgress(received, total); });
            connect(reply, &QNetworkReply::readyRead, networkManager, [this, reply] { slotDownloadData(reply); });
            connect(reply, &QNetworkReply::finished, networkManager, [this, reply] { slotUpdateFinished(reply); });
        }
    } else if (!serverUrl.isEmpty()) {
        // Without an address there is nobody to ask.
        while (nextCheckUrl()) {
            emit send_log_message(QStringLiteral("update manager: checking %1").arg(requestUrl));
            replies.append({sendCheck(requestUrl), partCursor, checkRetries, requestUrl});
        }
    }

    if (!replies.isEmpty() && !cancelled)
        exec();
    // Aborting makes a reply report its end at once: its handlers must not
    // see it any more.
    QList<UPDATE_REPLY_T> left;
    left.swap(replies);
    for (const UPDATE_REPLY_T &record : qAsConst(left)) {
        record.reply->disconnect();
        record.reply->abort();
        delete record.reply;
    }
    endRun();

    delete downloadFile; // uncommitted: the partial file goes with it
    downloadFile = nullptr;
    delete networkManager;
    networkManager = nullptr;
    emit send_log_message(QStringLiteral("update manager: finished"));
}

void QUpdateManager::endRun()
{
    if (cancelled) {
        emit finishedWithError();
        return;
    }
    if (!longCheck && !downloadMode) {
        for (const UPDATE_SYSTEM_PART_T &part : qAsConst(partList)) {
            if (!part.currentVersion.isEmpty() && !part.newVersion.isEmpty() && part.currentVersion != part.newVersion) {
                emit finishedShortCheck(tr("Доступны обновления"),
                                        tr("Доступны новые версии программного обеспечения компонентов системы. "
                                           "Для обновления выберите пункт меню 'Параметры программы' -> "
                                           "'Обновление' -> 'Обновить компоненты системы...'"));
                break;
            }
        }
    }
    emit finishedOk();
}

void QUpdateManager::slotCheckFinished(QNetworkReply *reply)
{
    const int index = recordOf(reply);
    if (index < 0)
        return;
    UPDATE_REPLY_T &record = replies[index];
    const bool failed = reply->error() != QNetworkReply::NoError || !httpOk(reply);
    const int part = record.partIndex;
    const bool known = part >= 0 && part < partList.size();

    if (failed && record.retriesLeft > 0) {
        emit send_log_message(
            QStringLiteral("update manager: retry checking %1, index of reply %2").arg(record.url).arg(part));
        reply->deleteLater();
        record.reply = sendCheck(record.url);
        --record.retriesLeft;
        return;
    }
    if (failed) {
        if (known)
            partList[part].checkStatus = 2;
        emit send_log_message(QStringLiteral("update manager: check error %1! %2, index of reply %3")
                                  .arg(int(reply->error()))
                                  .arg(reply->errorString())
                                  .arg(part));
    } else if (known) {
        UPDATE_SYSTEM_PART_T &p = partList[part];
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
        if (error.error != QJsonParseError::NoError) {
            p.checkStatus = 2;
        } else {
            const QVariantMap map = document.object().toVariantMap();
            p.newVersion = map.value(QStringLiteral("ver")).toString();
            p.downloadUrl = map.value(QStringLiteral("dl")).toString();
            p.whatsNew = map.value(QStringLiteral("whatsnew")).toString();
            p.size = map.value(QStringLiteral("size")).toInt();
            p.updateLevel = map.value(QStringLiteral("upd_lvl")).toInt();
            p.checkStatus = 1;
            emit send_log_message(
                QStringLiteral("update manager: check ok! new version: %1, path: %2").arg(p.newVersion, p.downloadUrl));
        }
    }
    reply->deleteLater();
    replies.removeAt(index);
    if (replies.isEmpty()) {
        emit finishedOp();
        exit(0);
    }
}

void QUpdateManager::slotDownloadData(QNetworkReply *reply)
{
    const QByteArray data = reply->readAll();
    if (downloadBroken || !downloadFile)
        return;
    if (downloadExpected > 0 && downloadFile->pos() + data.size() > downloadExpected) {
        emit send_log_message(QStringLiteral("update manager: more data than announced"));
        downloadBroken = true;
        reply->abort();
        return;
    }
    if (downloadFile->write(data) != data.size()) {
        emit send_log_message(QStringLiteral("update manager: write error %1").arg(downloadFile->errorString()));
        downloadBroken = true;
        reply->abort();
    }
}

void QUpdateManager::slotUpdateFinished(QNetworkReply *reply)
{
    const int index = recordOf(reply);
    if (index < 0)
        return;
    slotDownloadData(reply);
    bool failed = downloadBroken || reply->error() != QNetworkReply::NoError || !httpOk(reply) || !downloadFile;
    if (failed)
        emit send_log_message(QStringLiteral("update manager: download error %1! %2")
                                  .arg(int(reply->error()))
                                  .arg(reply->errorString()));
    if (!failed && downloadExpected > 0 && downloadFile->pos() != downloadExpected) {
        emit send_log_message(QStringLiteral("update manager: downloaded %1 bytes, announced %2")
                                  .arg(downloadFile->pos())
                                  .arg(downloadExpected));
        failed = true;
    }
    if (!failed && !downloadFile->commit()) {
        emit send_log_message(QStringLiteral("update manager: write error %1").arg(downloadFile->errorString()));
        failed = true;
    }
    reply->deleteLater();
    replies.removeAt(index);
    if (failed) {
        cancelled = 1;
        exit(0);
        return;
    }
    emit finishedOp();
    exit(0);
}

void QUpdateManager::slotDownloadProgress(qint64 received, qint64 total)
{
    emit downloadProgress(int(received), int(total));
}

void QUpdateManager::managerFinished(QNetworkReply *reply)
{
    const int index = recordOf(reply);
    if (index >= 0)
        emit send_log_message(
            QStringLiteral("update manager: finish, index of reply %1").arg(replies.at(index).partIndex));
    else
        emit send_log_message(QStringLiteral("update manager: unknown finish"));
}
