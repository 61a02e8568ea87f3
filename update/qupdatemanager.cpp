#include "update/qupdatemanager.h"

#include "model/safesavefile.h"
#include "model/textcut.h"
#include "update/qflashupdater.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QVector>

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

namespace {

constexpr int checkRetries = 2;
constexpr int tickMs = 1000;
constexpr int checkPeriodTicks = 3600;
constexpr int refusedRetryTicks = 10;
// What the network layer may hold of a reply before it is read: on disk for
// a download, in the record (up to its cap) for a check.
constexpr qint64 downloadBufferBytes = 256 * 1024;
constexpr qint64 checkBufferBytes = 64 * 1024;
// Samples of progress taken within one stall window.
constexpr int stallSamples = 8;

QNetworkRequest plainGet(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Left to itself the network layer asks for gzip and inflates the body
    // before anyone can count it: a small reply could fill the memory.
    // With an encoding of our own it inflates nothing.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

// A body sent compressed although none was asked for: its bytes are not
// the file, nor an answer. The log line that tells how it came; empty when
// it came as it is.
QString encodedAs(QNetworkReply *reply)
{
    const QByteArray raw = reply->rawHeader("Content-Encoding");
    const QByteArray encoding = raw.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity")
        return QString();
    return QStringLiteral("update manager: body encoded as %1").arg(QString::fromLatin1(raw.left(40)));
}

bool httpOk(QNetworkReply *reply)
{
    const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Replies that are not HTTP (none expected) carry no code.
    return !code.isValid() || (code.toInt() >= 200 && code.toInt() < 300);
}

int httpStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The reply key "size": a whole number (also as text); anything else, a
// fraction or a number out of range states no size.
int sizeValue(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        const bool whole = std::floor(d) == d && d >= double(std::numeric_limits<int>::min())
                           && d <= double(std::numeric_limits<int>::max());
        return whole ? int(d) : 0;
    }
    if (value.isString()) {
        bool ok = false;
        const int n = value.toString().trimmed().toInt(&ok);
        return ok ? n : 0;
    }
    return 0;
}

QString answerTooLarge()
{
    return QUpdateManager::tr("Ответ сервера обновлений больше допустимого (%1 МБайт).")
        .arg(QUpdateManager::maxCheckReplyBytes >> 20);
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 2);
}

} // namespace

QUpdateManager::QUpdateManager(QObject *parent) : QThread(parent)
{
    timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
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
    if (isRunning()) {
        // The worker only runs its event loop, so it returns at once; the
        // loop may not have been entered yet when the first quit comes.
        do
            quit();
        while (!wait(20));
    }
    // A run that ended by itself too: its thread may still be winding down.
    runEnd.waitGone();
    // Qt tells that the run is over through its own futex, which the race
    // checker cannot see; this lock orders the run's last touches before
    // whatever this thread does with the members next.
    std::lock_guard<std::mutex> ended(runEndMutex);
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

QString QUpdateManager::failureText() const
{
    QMutexLocker lock(&failureMutex);
    return failure;
}

void QUpdateManager::setFailure(const QString &text)
{
    QMutexLocker lock(&failureMutex);
    // The first cause is the one to tell; what follows from it is not.
    if (text.isEmpty() || failure.isEmpty())
        failure = text;
}

bool QUpdateManager::startDownload(UPDATE_SYSTEM_PART_T &part)
{
    setFailure(QString());
    if (part.kind < UPDATE_SYSTEM_PART_PROGRAM || part.kind > UPDATE_SYSTEM_PART_DEVICE)
        return false;
    // Whatever is refused here is told as what it is: nothing was fetched,
    // so no file may be blamed later. The server's own texts stay out of
    // the words (they can be anything); the log keeps their start.
    if (part.downloadUrl.isEmpty()) {
        setFailure(tr("Сервер не сообщил адрес загрузки обновления."));
        return false;
    }
    const QString name = downloadFileNameFor(part);
    if (name.isEmpty()) {
        emit send_log_message(
            QStringLiteral("update manager: refused version text %1").arg(textcut::head(part.newVersion, 200)));
        setFailure(tr("Сервер сообщил версию обновления, которая не может быть частью имени файла."));
        return false;
    }
    // Only the network: a file:// or other address must not stand in for a download.
    const QUrl url(part.downloadUrl);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        emit send_log_message(
            QStringLiteral("update manager: refused download address %1").arg(textcut::head(part.downloadUrl, 200)));
        setFailure(tr("Адрес загрузки обновления отклонён: принимаются только адреса http и https."));
        return false;
    }
    // Without a stated size nothing bounds the body; the cap bounds the rest.
    if (part.size == 0) {
        emit send_log_message(QStringLiteral("update manager: no size announced for %1").arg(part.downloadUrl));
        setFailure(tr("Сервер не сообщил размер обновления."));
        return false;
    }
    if (part.size < 0) {
        emit send_log_message(
            QStringLiteral("update manager: size %1 announced for %2").arg(part.size).arg(part.downloadUrl));
        setFailure(tr("Сервер сообщил недопустимый размер обновления."));
        return false;
    }
    if (qint64(part.size) > maxDownloadBytes) {
        emit send_log_message(
            QStringLiteral("update manager: %1 bytes announced, more than %2").arg(part.size).arg(maxDownloadBytes));
        // In bytes where the megabytes would read the same: one byte over
        // the bound is over it too.
        if (megabytes(part.size) != megabytes(maxDownloadBytes))
            setFailure(tr("Размер обновления (%1 МБайт) больше допустимого (%2 МБайт).")
                           .arg(megabytes(part.size), megabytes(maxDownloadBytes)));
        else
            setFailure(tr("Размер обновления (%1 Байт) больше допустимого (%2 Байт).")
                           .arg(part.size)
                           .arg(maxDownloadBytes));
        return false;
    }
    // Firmware that no flashing would take is not fetched at all.
    if (part.kind != UPDATE_SYSTEM_PART_PROGRAM && qint64(part.size) > QFlashUpdater::maxImageBytes) {
        emit send_log_message(QStringLiteral("update manager: %1 bytes announced for firmware, more than %2")
                                  .arg(part.size)
                                  .arg(QFlashUpdater::maxImageBytes));
        if (megabytes(part.size) != megabytes(QFlashUpdater::maxImageBytes))
            setFailure(tr("Размер прошивки (%1 МБайт) больше допустимого для файла прошивки (%2 МБайт).")
                           .arg(megabytes(part.size), megabytes(QFlashUpdater::maxImageBytes)));
        else
            setFailure(tr("Размер прошивки (%1 Байт) больше допустимого для файла прошивки (%2 Байт).")
                           .arg(part.size)
                           .arg(QFlashUpdater::maxImageBytes));
        return false;
    }

    cancel();
    setFailure(QString());
    downloadFileName = name;
    requestUrl = part.downloadUrl;
    part.localPath = downloadFolder + QLatin1Char('/') + downloadFileName;

    const QFileInfo existing(part.localPath);
    if (existing.exists()) {
        // Every file here was complete when it was written; a size that
        // differs from the announced one means another update.
        if (existing.size() == qint64(part.size))
            return false;
        if (!QFile::remove(part.localPath))
            return false;
    }
    QDir().mkpath(downloadFolder);

    downloadExpected = qint64(part.size);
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
    QNetworkReply *reply = networkManager->get(plainGet(url));
    // The answer is taken out as it arrives and counted against its cap.
    reply->setReadBufferSize(checkBufferBytes);
    watchStall(reply);
    connect(reply, &QNetworkReply::metaDataChanged, networkManager, [this, reply] {
        if (const QString how = encodedAs(reply); !how.isEmpty()) {
            refuseCheck(reply, tr("Ответ сервера обновлений сжат, а сжатие не запрашивалось."), how);
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxCheckReplyBytes)
            refuseCheck(reply, answerTooLarge(),
                        QStringLiteral("update manager: answer of %1 bytes").arg(length.toLongLong()));
    });
    connect(reply, &QNetworkReply::readyRead, networkManager, [this, reply] { slotCheckData(reply); });
    connect(reply, &QNetworkReply::finished, networkManager, [this, reply] { slotCheckFinished(reply); });
    if (reply->isFinished())
        emit send_log_message(QStringLiteral("update manager: weird finish"));
    return reply;
}

void QUpdateManager::run()
{
    runEnd.started();
    networkManager = new QNetworkAccessManager;
    connect(networkManager, &QNetworkAccessManager::finished, networkManager,
            [this](QNetworkReply *reply) { managerFinished(reply); });
    emit send_log_message(QStringLiteral("update manager: started"));

    if (downloadMode) {
        downloadBroken = false;
        downloadFile = new SafeSaveFile(downloadFolder + QLatin1Char('/') + downloadFileName);
        if (!downloadFile->open(QIODevice::WriteOnly) && !downloadFile->refusal().isEmpty()) {
            setFailure(downloadFile->refusal());
            cancelled = 1;
        } else if (!downloadFile->isOpen()) {
            emit send_log_message(QStringLiteral("update manager: cannot write %1: %2")
                                      .arg(downloadFile->fileName(), downloadFile->errorString()));
            setFailure(tr("Не удалось записать файл %1.").arg(QDir::toNativeSeparators(downloadFile->fileName())));
            cancelled = 1;
        } else {
            QNetworkReply *reply = networkManager->get(plainGet(requestUrl));
            // The body goes to disk as it comes; the network layer holds
            // back the rest meanwhile.
            reply->setReadBufferSize(downloadBufferBytes);
            watchStall(reply);
            replies.append({reply, -1, 0, requestUrl, QByteArray(), QString(), false});
            connect(reply, &QNetworkReply::metaDataChanged, networkManager, [this, reply] {
                const int status = httpStatus(reply);
                if (status >= 300 && status < 400)
                    return; // followed
                if (!httpOk(reply)) {
                    failDownload(reply, tr("Сервер обновлений ответил ошибкой %1.").arg(status),
                                 QStringLiteral("update manager: HTTP status %1").arg(status));
                    return;
                }
                if (const QString how = encodedAs(reply); !how.isEmpty()) {
                    failDownload(reply, tr("Сервер передаёт обновление сжатым, а сжатие не запрашивалось."), how);
                    return;
                }
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                if (length.isValid() && length.toLongLong() != downloadExpected)
                    failDownload(reply, tr("Сервер передаёт обновление другого размера, чем сообщил."),
                                 QStringLiteral("update manager: length %1, announced %2")
                                     .arg(length.toLongLong())
                                     .arg(downloadExpected));
            });
            connect(reply, &QNetworkReply::downloadProgress, networkManager,
                    [this](qint64 received, qint64 total) { slotDownloadProgress(received, total); });
            connect(reply, &QNetworkReply::readyRead, networkManager, [this, reply] { slotDownloadData(reply); });
            connect(reply, &QNetworkReply::finished, networkManager, [this, reply] { slotUpdateFinished(reply); });
        }
    } else if (!serverUrl.isEmpty()) {
        // Without an address there is nobody to ask.
        // The user waits for the whole check, not for each attempt: past its
        // time nothing is asked again.
        checkTimeOut = false;
        auto *deadline = new QTimer(networkManager);
        deadline->setSingleShot(true);
        deadline->setTimerType(Qt::PreciseTimer);
        connect(deadline, &QTimer::timeout, networkManager, [this] { checkTimeUp(); });
        deadline->start(qMax(1, requestTimeoutMs));
        while (nextCheckUrl()) {
            emit send_log_message(QStringLiteral("update manager: checking %1").arg(requestUrl));
            replies.append(
                {sendCheck(requestUrl), partCursor, checkRetries, requestUrl, QByteArray(), QString(), false});
        }
    }

    if (!replies.isEmpty() && !cancelled)
        exec();
    // Held to the end of the run (see stopWorker).
    std::lock_guard<std::mutex> ended(runEndMutex);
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

void QUpdateManager::refuseCheck(QNetworkReply *reply, const QString &text, const QString &logLine)
{
    const int index = recordOf(reply);
    if (index >= 0 && !replies.at(index).refused.isEmpty())
        return;
    emit send_log_message(logLine);
    if (index >= 0)
        replies[index].refused = text;
    // Ends it at once: its finished() comes from inside abort().
    if (!reply->isFinished())
        reply->abort();
}

void QUpdateManager::slotCheckData(QNetworkReply *reply)
{
    const int index = recordOf(reply);
    if (index < 0 || !reply->isOpen() || !replies.at(index).refused.isEmpty())
        return;
    // Counted on every arrival: a fast link brings much between two
    // progress reports.
    QByteArray &body = replies[index].body;
    const qint64 available = reply->bytesAvailable();
    if (body.size() + available > maxCheckReplyBytes) {
        refuseCheck(reply, answerTooLarge(),
                    QStringLiteral("update manager: answer longer than %1 bytes").arg(maxCheckReplyBytes));
        return;
    }
    body += reply->read(available);
}

void QUpdateManager::checkTimeUp()
{
    checkTimeOut = true;
    emit send_log_message(QStringLiteral("update manager: check time out after %1 ms").arg(requestTimeoutMs));
    // Aborting a reply handles it at once and changes the records.
    QList<QNetworkReply *> open;
    for (UPDATE_REPLY_T &record : replies) {
        record.retriesLeft = 0;
        record.stalled = true;
        open.append(record.reply);
    }
    for (QNetworkReply *reply : qAsConst(open))
        if (recordOf(reply) >= 0 && !reply->isFinished())
            reply->abort();
}

QString QUpdateManager::checkFailureText(QNetworkReply *reply, const UPDATE_REPLY_T &record) const
{
    if (!record.refused.isEmpty())
        return record.refused;
    if (record.stalled || reply->error() == QNetworkReply::TimeoutError)
        return tr("Сервер обновлений не ответил за %1 с.").arg((qMax(1, requestTimeoutMs) + 999) / 1000);
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return tr("Сервер обновлений ответил ошибкой %1.").arg(httpStatus(reply));
    case QNetworkReply::ConnectionRefusedError:
        return tr("Сервер обновлений не принимает соединения.");
    case QNetworkReply::HostNotFoundError:
        return tr("Сервер обновлений не найден. Проверьте подключение к интернету.");
    case QNetworkReply::RemoteHostClosedError:
        return tr("Сервер обновлений закрыл соединение, не ответив.");
    case QNetworkReply::SslHandshakeFailedError:
        return tr("Не удалось установить защищённое соединение с сервером обновлений.");
    default:
        if (!httpOk(reply))
            return tr("Сервер обновлений ответил ошибкой %1.").arg(httpStatus(reply));
        return tr("Не удалось связаться с сервером обновлений.");
    }
}

void QUpdateManager::slotCheckFinished(QNetworkReply *reply)
{
    slotCheckData(reply); // what is left; may refuse the answer
    const int index = recordOf(reply);
    if (index < 0)
        return;
    UPDATE_REPLY_T &record = replies[index];
    const QString refused = record.refused;
    const bool failed = !refused.isEmpty() || reply->error() != QNetworkReply::NoError || !httpOk(reply);
    const int part = record.partIndex;
    const bool known = part >= 0 && part < partList.size();

    // An answer refused for what it is would be the same the next time; one
    // that did not come within the check's time has used it up.
    if (failed && refused.isEmpty() && !record.stalled && record.retriesLeft > 0 && !checkTimeOut) {
        emit send_log_message(
            QStringLiteral("update manager: retry checking %1, index of reply %2").arg(record.url).arg(part));
        reply->deleteLater();
        record.body.clear();
        record.stalled = false;
        record.reply = sendCheck(record.url);
        --record.retriesLeft;
        return;
    }
    if (failed) {
        const QString why = checkFailureText(reply, record);
        if (known) {
            partList[part].checkStatus = 2;
            partList[part].checkError = why;
        }
        emit send_log_message(QStringLiteral("update manager: check error %1! %2, index of reply %3")
                                  .arg(int(reply->error()))
                                  .arg(refused.isEmpty() ? reply->errorString() : refused)
                                  .arg(part));
    } else if (known) {
        UPDATE_SYSTEM_PART_T &p = partList[part];
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(record.body, &error);
        if (error.error != QJsonParseError::NoError) {
            p.checkStatus = 2;
            p.checkError = tr("Ответ сервера обновлений не удалось прочитать.");
        } else {
            const QVariantMap map = document.object().toVariantMap();
            p.newVersion = map.value(QStringLiteral("ver")).toString();
            p.downloadUrl = map.value(QStringLiteral("dl")).toString();
            p.whatsNew = map.value(QStringLiteral("whatsnew")).toString();
            p.size = sizeValue(document.object().value(QStringLiteral("size")));
            p.updateLevel = map.value(QStringLiteral("upd_lvl")).toInt();
            p.checkStatus = 1;
            p.checkError.clear();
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

void QUpdateManager::failDownload(QNetworkReply *reply, const QString &text, const QString &logLine)
{
    if (downloadBroken)
        return;
    emit send_log_message(logLine);
    setFailure(text);
    downloadBroken = true;
    reply->abort();
}

void QUpdateManager::slotDownloadData(QNetworkReply *reply)
{
    if (!reply->isOpen())
        return; // aborted
    if (downloadBroken || !downloadFile) {
        reply->readAll();
        return;
    }
    // Counted before it is taken: nothing beyond the stated size is copied.
    if (downloadFile->pos() + reply->bytesAvailable() > downloadExpected) {
        failDownload(reply, tr("Сервер передал больше данных, чем сообщил."),
                     QStringLiteral("update manager: more data than announced"));
        return;
    }
    const QByteArray data = reply->readAll();
    if (downloadFile->write(data) != data.size())
        failDownload(reply, tr("Не удалось записать файл %1.").arg(QDir::toNativeSeparators(downloadFile->fileName())),
                     QStringLiteral("update manager: write error %1").arg(downloadFile->errorString()));
}

void QUpdateManager::slotUpdateFinished(QNetworkReply *reply)
{
    const int index = recordOf(reply);
    if (index < 0)
        return;
    slotDownloadData(reply);
    bool failed = downloadBroken || !downloadFile;
    if (!failed && (reply->error() != QNetworkReply::NoError || !httpOk(reply))) {
        emit send_log_message(QStringLiteral("update manager: download error %1! %2")
                                  .arg(int(reply->error()))
                                  .arg(reply->errorString()));
        if (replies.at(index).stalled)
            setFailure(tr("Загрузка остановилась: сервер почти не передаёт данные."));
        else if (!httpOk(reply))
            setFailure(tr("Сервер обновлений ответил ошибкой %1.").arg(httpStatus(reply)));
        else if (reply->error() == QNetworkReply::RemoteHostClosedError)
            setFailure(tr("Соединение с сервером обновлений прервалось до конца загрузки."));
        else
            setFailure(tr("Не удалось связаться с сервером обновлений."));
        failed = true;
    }
    if (!failed && downloadFile->pos() != downloadExpected) {
        emit send_log_message(QStringLiteral("update manager: downloaded %1 bytes, announced %2")
                                  .arg(downloadFile->pos())
                                  .arg(downloadExpected));
        setFailure(tr("Получено меньше данных, чем сообщил сервер."));
        failed = true;
    }
    // flush() tells a write cut short (a full disk); commit() alone would not.
    if (!failed && (!downloadFile->flush() || !downloadFile->commit())) {
        emit send_log_message(QStringLiteral("update manager: write error %1").arg(downloadFile->errorString()));
        setFailure(tr("Не удалось записать файл %1.").arg(QDir::toNativeSeparators(downloadFile->fileName())));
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

// Counts what arrived, not how often: a reply that moves fewer than
// stallMinBytes in any stretch of requestTimeoutMs is ended. Samples taken
// every eighth of the stretch tell what arrived within it.
void QUpdateManager::watchStall(QNetworkReply *reply)
{
    struct Progress
    {
        QElapsedTimer clock;
        qint64 received = 0;
        QVector<QPair<qint64, qint64>> samples; // (ms since start, bytes)
    };
    const qint64 window = qMax(1, requestTimeoutMs);
    const qint64 least = stallMinBytes;
    auto progress = std::make_shared<Progress>();
    progress->clock.start();
    progress->samples.append({0, 0});
    connect(reply, &QNetworkReply::downloadProgress, networkManager,
            [progress](qint64 received, qint64) { progress->received = received; });
    auto *timer = new QTimer(reply);
    timer->setInterval(int(qMax<qint64>(1, window / stallSamples)));
    connect(timer, &QTimer::timeout, networkManager, [this, reply, timer, progress, window, least] {
        if (reply->isFinished()) {
            timer->stop();
            return;
        }
        const qint64 now = progress->clock.elapsed();
        QVector<QPair<qint64, qint64>> &samples = progress->samples;
        samples.append({now, progress->received});
        // The stretch starts at the newest sample that is a whole window old.
        while (samples.size() > 1 && samples.at(1).first <= now - window)
            samples.removeFirst();
        if (samples.first().first > now - window || progress->received - samples.first().second >= least)
            return;
        emit send_log_message(QStringLiteral("update manager: stalled, %1 bytes in %2 ms")
                                  .arg(progress->received - samples.first().second)
                                  .arg(now - samples.first().first));
        timer->stop();
        const int index = recordOf(reply);
        if (index >= 0)
            replies[index].stalled = true;
        reply->abort();
    });
    timer->start();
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
