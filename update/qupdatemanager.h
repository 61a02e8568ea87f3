#pragma once

#include "link/threadend.h"

#include <QAtomicInt>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QThread>

#include <mutex>

class QNetworkAccessManager;
class QNetworkReply;
class SafeSaveFile;
class QTimer;

// Checks the update server for new versions of the program and of the
// firmware, and downloads them. Each check or download is one run of the
// thread: the worker owns the network objects and handles the replies; the
// 1 s countdown timer and every public call stay on the GUI thread.
class QUpdateManager : public QThread
{
    Q_OBJECT

public:
    enum UPDATE_SYSTEM_PART_KIND_T : int {
        UPDATE_SYSTEM_PART_PROGRAM = 0,
        UPDATE_SYSTEM_PART_MODEM = 1,
        UPDATE_SYSTEM_PART_DEVICE = 2,
    };

    // One part of the system that can be updated; a value type.
    struct UPDATE_SYSTEM_PART_T
    {
        int kind = UPDATE_SYSTEM_PART_PROGRAM;
        int address = 0;        // control unit: its identifier
        QString currentVersion; // empty: unknown, never asked about
        quint8 hardId = 0;
        quint8 softId = 0;
        QString newVersion;
        QString whatsNew;
        int checkStatus = 0; // 0 not asked, 1 answered, 2 failed
        QString downloadUrl;
        QString localPath;
        int updateLevel = 0;
        int size = 0;
        // Why the last check of this part failed, in the user's words;
        // empty when it did not.
        QString checkError;
    };

    // One request in flight.
    struct UPDATE_REPLY_T
    {
        QNetworkReply *reply = nullptr;
        int partIndex = -1;
        int retriesLeft = 0;
        QString url;
        // What a check answer brought so far (never more than its cap).
        QByteArray body;
        // Why the answer was refused for what it is, in the user's words;
        // empty while it is not.
        QString refused;
        // Ended for moving too little, or unanswered when the check's time
        // ran out (see setRequestTimeout).
        bool stalled = false;
    };

    static constexpr int defaultRequestTimeoutMs = 30000;
    static constexpr qint64 defaultStallMinBytes = 1024;
    // Far above any real part of the system.
    static constexpr qint64 defaultMaxDownloadBytes = 256 * 1024 * 1024;
    // A check answer is a few lines of JSON; anything far larger is no answer.
    static constexpr qint64 maxCheckReplyBytes = 1 << 20;

    explicit QUpdateManager(QObject *parent = nullptr);
    ~QUpdateManager() override;

    QList<UPDATE_SYSTEM_PART_T> &parts() { return partList; }
    bool setParts(QList<UPDATE_SYSTEM_PART_T> parts);
    bool startCheck(bool longCheck);
    bool startDownload(UPDATE_SYSTEM_PART_T &part);
    void setAutoCheck(bool on);
    void cancel();

    // The query endpoint of the update service, ending with "?"; empty: no
    // check asks anything.
    void setServerUrl(const QString &url) { serverUrl = url; }
    QString server() const { return serverUrl; }
    // A request that moves fewer than the stall bytes within any stretch of
    // this long counts as failed: a server that drips keeps nobody waiting.
    // A check run ends within this long too, its repeats included: what
    // has not been answered by then counts as unanswered.
    void setRequestTimeout(int ms) { requestTimeoutMs = ms; }
    void setStallMinBytes(qint64 bytes) { stallMinBytes = bytes; }
    // No download may be larger; one whose size the server did not state
    // is refused.
    void setMaxDownloadBytes(qint64 bytes) { maxDownloadBytes = bytes; }
    qint64 maxDownload() const { return maxDownloadBytes; }
    // Why the last download was refused or failed, in the user's words;
    // empty when it was not (or it was cancelled).
    QString failureText() const;
    // The countdown timer's period (tests make it short).
    void setTickInterval(int ms);
    int countdown() const { return tickCountdown; }

    // The file name a part is downloaded to; empty when the part's kind is
    // unknown or its version could not be part of a plain file name.
    static QString downloadFileNameFor(const UPDATE_SYSTEM_PART_T &part);

    // Folder of downloaded files.
    QString downloadFolder;
    // The periodic check is on; read directly by the list builder.
    bool autoCheck = true;

signals:
    void finishedOp();
    void downloadProgress(int received, int total);
    void finishedWithError();
    void finishedOk();
    void send_log_message(QString text);
    void finishedShortCheck(QString title, QString text);

protected:
    void run() override;

private slots:
    void slotTimerTick();

private:
    bool nextCheckUrl();
    // Sends one check request to url; the caller keeps it in its record.
    QNetworkReply *sendCheck(const QString &url);
    void slotCheckFinished(QNetworkReply *reply);
    // The check's time is out: nothing more is asked, what is open ends.
    void checkTimeUp();
    QString checkFailureText(QNetworkReply *reply, const UPDATE_REPLY_T &record) const;
    void slotCheckData(QNetworkReply *reply);
    // Ends a check answer that is no answer; it is not asked again.
    void refuseCheck(QNetworkReply *reply, const QString &text, const QString &logLine);
    void slotUpdateFinished(QNetworkReply *reply);
    void slotDownloadProgress(qint64 received, qint64 total);
    void slotDownloadData(QNetworkReply *reply);
    void managerFinished(QNetworkReply *reply);
    void endRun();
    void stopWorker(); // cancels and waits for the worker thread
    int recordOf(QNetworkReply *reply) const;
    // Ends a reply that stalls (see setRequestTimeout).
    void watchStall(QNetworkReply *reply);
    void setFailure(const QString &text);
    void failDownload(QNetworkReply *reply, const QString &text, const QString &logLine);

    QNetworkAccessManager *networkManager = nullptr;
    QList<UPDATE_REPLY_T> replies;
    QTimer *timer = nullptr;
    // The first check comes ten ticks after start.
    int tickCountdown = 10;
    QList<UPDATE_SYSTEM_PART_T> partList;
    QString downloadFileName;
    int partCursor = -1;
    bool downloadMode = false;
    QString requestUrl;
    QAtomicInt cancelled = 0;
    bool longCheck = false;
    // Set once the check run's time is out (worker thread only).
    bool checkTimeOut = false;

    QString serverUrl;
    int requestTimeoutMs = defaultRequestTimeoutMs;
    qint64 stallMinBytes = defaultStallMinBytes;
    qint64 maxDownloadBytes = defaultMaxDownloadBytes;
    mutable QMutex failureMutex;
    QString failure;
    // The download in progress: the file it goes to and the size announced.
    SafeSaveFile *downloadFile = nullptr;
    qint64 downloadExpected = 0;
    bool downloadBroken = false;
    // The thread of the last run, waited for until it has gone.
    ThreadEnd runEnd;
    // Taken as run() ends and once the run is waited for.
    std::mutex runEndMutex;
};

Q_DECLARE_METATYPE(QUpdateManager::UPDATE_SYSTEM_PART_T)
Q_DECLARE_METATYPE(QList<QUpdateManager::UPDATE_SYSTEM_PART_T>)
