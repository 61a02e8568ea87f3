#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <atomic>

// The photo-store worker. It lives in the database thread and is the only
// object that touches its SQLite connection: the connection is added, used,
// closed and removed there, never from the GUI thread.
class QKivo_DataBase : public QObject
{
    Q_OBJECT

public:
    using BIND_LIST_T = QList<QPair<QString, QVariant>>;
    // Result columns that hold owner photos, each with the size (points a
    // side) its pictures are fitted to.
    using PHOTO_COLUMNS_T = QList<QPair<QString, int>>;

    // One statement handed from the GUI thread to the worker. The manager
    // creates and deletes it; the worker fills in the result. The query
    // itself never leaves the database thread: the worker reads every result
    // row into `rows` before it sets `done`, and the GUI thread reads those.
    struct SQL_COMMAND_T
    {
        int id = -1;                   // 0..99, unique among the held commands
        quint64 serial = 0;            // never given twice: names the command in its answer
        QString sql;                   // statement text with named placeholders
        BIND_LIST_T binds;             // values bound by placeholder name
        // Decoded here as the rows are read, each within the time of one
        // stored picture: the row holds the fitted picture (a QImage, null
        // when there is none, it is refused or it took too long), never the
        // stored bytes, so no decode happens in the GUI thread and no more
        // than one stored picture is held at a time.
        PHOTO_COLUMNS_T photoColumns;
        bool started = false;          // handed to the worker
        std::atomic<bool> done{false}; // hand-off: release by the worker, acquire by the GUI
        bool error = false;            // the statement failed
        QVector<QVector<QVariant>> rows; // the executed query's rows, in the database's order
        int current = -1;              // current row for the GUI thread; -1 before the first
        QSqlRecord record;             // column layout of the result
        QString errorText;             // the driver's error text when `error`
        QString lastQuery;             // statement text as executed (placeholders, no values)
        // Set by the GUI thread when it stops waiting; a command not yet
        // begun is then skipped instead of run behind the caller's back.
        std::atomic<bool> withdrawn{false};
    };

    explicit QKivo_DataBase(QObject *parent = nullptr);
    ~QKivo_DataBase() override;

    QString connectionName() const { return connection_name; }

    bool transaction();
    bool commit();

public slots:
    bool slot_connect(const QString &login, const QString &password, const QString &databaseName);
    bool slot_disconnect();
    void slot_exec(QKivo_DataBase::SQL_COMMAND_T *command);

signals:
    void signal_write_log(const QString &text);
    void signal_set_connected(bool state);
    // The command of this serial has been answered (done is set).
    void signal_exec_done(quint64 serial);

private:
    QString connection_name;
    QSqlDatabase database;
};

Q_DECLARE_METATYPE(QKivo_DataBase::SQL_COMMAND_T *)
