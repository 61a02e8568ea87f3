#pragma once

#include "remotes/qkivo_database.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QSettings;

// The photo database thread. The window hands it its SQL commands without
// waiting (postConnect, postCommand): each answer comes back as a signal,
// after which the rows are read here. The waiting forms (connectDatabase,
// execCommand and the operations built on them) are for callers that have
// nothing else to do meanwhile: they keep the thread's events (without user
// input) going while they wait, and every wait is bounded, so a thread that
// does not answer in time gives a failure, never a frozen program.
class QDatabase_Manager : public QThread
{
    Q_OBJECT

public:
    using BIND_LIST_T = QKivo_DataBase::BIND_LIST_T;
    using PHOTO_COLUMNS_T = QKivo_DataBase::PHOTO_COLUMNS_T;

    static constexpr int MAX_COMMANDS = 100;
    static constexpr int DEFAULT_WAIT_TIMEOUT_MS = 30000;

    explicit QDatabase_Manager(QObject *parent = nullptr);
    ~QDatabase_Manager() override;

    bool connectDatabase(const QString &login, const QString &password);
    bool disconnectDatabase();
    bool isConnected() const { return connected; }
    // An open asked for without waiting has not been answered yet.
    bool isConnecting() const { return connecting; }

    // Opens the database file without waiting: false at once, sending
    // nothing, when connected or already connecting; otherwise the answer
    // comes as signal_connect_done (also when the thread is not running).
    bool postConnect(const QString &login, const QString &password);

    // photos: result columns the database thread decodes as owner photos;
    // value() then gives their fitted pictures (see SQL_COMMAND_T).
    int createCommand(const QString &sql, const BIND_LIST_T *binds = nullptr,
                      const PHOTO_COLUMNS_T *photos = nullptr);
    bool runCommand(int id);
    int execCommand(const QString &sql, const BIND_LIST_T *binds = nullptr, const PHOTO_COLUMNS_T *photos = nullptr);
    // The command run without waiting: its id, whose answer comes as
    // signal_command_done; -1 when not connected or no id is free. The
    // caller releases the id after the answer, as after execCommand.
    int postCommand(const QString &sql, const BIND_LIST_T *binds = nullptr, const PHOTO_COLUMNS_T *photos = nullptr);
    // Waits, as execCommand does, for the answer of a command given by
    // postCommand; true when it ran.
    bool waitForAnswer(int id);
    void releaseCommand(int id);
    bool nextRecord(int id);
    QVariant value(int id, const QString &column) const;

    void createTables();
    // The same statements without waiting; each is released when answered.
    void postCreateTables();
    bool vacuum();
    int databaseVersion();
    int storedVersion() const { return version; }
    bool dropTable(const QString &table);
    bool selectColumns(const QString &table, const QStringList &columns, QStringList &out);
    bool transaction();
    bool commit();

    static QString databasePath();
    // The file connectDatabase opens; empty (the default) means databasePath().
    void setDatabaseFile(const QString &path) { database_file = path; }
    QString databaseFile() const;

    // Longest wait for one answer of the database thread.
    void setWaitTimeout(int ms) { wait_timeout = ms; }
    int waitTimeout() const { return wait_timeout; }

    // The photo-store login and password from the settings store (keys
    // "/Settings/photo_db_login" and "/Settings/photo_db_password"); empty
    // when absent, nothing is ever written.
    static void readStoreLogin(const QSettings &settings, QString &login, QString &password);

public slots:
    void slot_connected(bool state);

signals:
    void signal_connect(const QString &login, const QString &password, const QString &path);
    void signal_disconnect();
    // Commands wait in the queue for the worker.
    void signal_exec_queued();
    void signal_write_log(const QString &text);
    // The worker has published itself or answered something.
    void signal_worker_answered();
    // The answer to postConnect.
    void signal_connect_done(bool connected);
    // A command of postCommand has been answered: its rows can be read
    // (ok), or it failed and was logged.
    void signal_command_done(int id, bool ok);

protected:
    void run() override;

private:
    using COMMAND_PTR = std::unique_ptr<QKivo_DataBase::SQL_COMMAND_T>;

    QKivo_DataBase::SQL_COMMAND_T *findCommand(int id) const;
    bool holds(const QKivo_DataBase::SQL_COMMAND_T *command) const;
    bool waitFor(const std::function<bool()> &ready);
    void dropAnsweredOrphans();
    void sendConnect();
    // To the worker: in a queue under a lock the race checker sees, so
    // that what the command holds is ordered before the worker reads it.
    void handOver(QKivo_DataBase::SQL_COMMAND_T *command);
    QKivo_DataBase::SQL_COMMAND_T *takeQueued();
    void execAnswered(quint64 serial);
    // The two log lines of a failed command.
    void logFailure(const QString &error, const QString &statement);
    void log(const QString &text) { emit signal_write_log(text); }

    int version = 0;
    std::atomic<QKivo_DataBase *> worker{nullptr};
    // Taken as run() ends and after wait(): the thread's last touches of
    // this object are then ordered through a lock the race checker sees.
    std::mutex end_mutex;
    bool connected = false;
    bool answered = false;
    // postConnect sent, or waiting for the worker to publish itself.
    bool connecting = false;
    bool connectQueued = false;
    QString connectLogin;
    QString connectPassword;
    quint64 nextSerial = 0;
    std::vector<COMMAND_PTR> commands;
    std::mutex queue_mutex;
    std::deque<QKivo_DataBase::SQL_COMMAND_T *> queued;
    // Commands whose caller stopped waiting before the worker answered; kept
    // until the worker has set done, so it never writes into freed memory.
    std::vector<COMMAND_PTR> orphans;
    // Commands given by postCommand whose answer has not been told yet, and
    // those of postCreateTables, released once answered.
    std::vector<quint64> posted;
    std::vector<quint64> releasedWhenAnswered;
    QString database_file;
    int wait_timeout = DEFAULT_WAIT_TIMEOUT_MS;
};
