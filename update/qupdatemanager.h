#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QThread>

// Checks the update server for new versions of the program and of the
// firmware, and downloads them in a worker thread.
class QUpdateManager : public QThread
{
    Q_OBJECT

public:
    // One part of the system that can be updated.
    struct UPDATE_SYSTEM_PART_T
    {
        int kind = 0; // 0 this program, 1 stick firmware, 2 control-unit firmware
        int address = 0;
        QByteArray currentVersion;
        int hardwareId = 0;
        int softwareId = 0;
        QString newVersion;
        QString changes;
        int checkStatus = 0;
        QString url;
        QString localPath;
        int updateLevel = 0;
        qint64 size = 0;
    };

    explicit QUpdateManager(QObject *parent = nullptr);
    ~QUpdateManager() override;

    // Folder of downloaded files.
    QString downloadFolder;

signals:
    void send_log_message(QString text);
    void finishedShortCheck(QString title, QString text);
};
