#pragma once
// A small update server on 127.0.0.1 for the pictures of the update dialog:
// it answers every check with a newer version for each part asked about,
// and nothing else (no file is ever downloaded from it).

#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

class UpdateServer : public QObject
{
    Q_OBJECT

public:
    explicit UpdateServer(QObject *parent = nullptr);

    bool listen();
    // The query address the program's setting takes.
    QString checkUrl() const;

private:
    void onConnection();
    void answer(QTcpSocket *socket);

    QTcpServer *m_server = nullptr;
};
