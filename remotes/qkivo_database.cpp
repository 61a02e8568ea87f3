/*
 * Answers SQL commands from another thread on one SQLite connection and leaves each result in the
 * command object that brought it. A successful slot_connect must come before slot_exec can run
 * anything. slot_exec binds, runs, copies the rows into the command and only then sets done; the
 * signal that follows carries just the serial. The withdrawn flag lets the other thread call a
 * command off before it starts or between two rows, and such a command is still answered, as a
 * failure.
 */
#include "remotes/qkivo_database.h"

#include "remotes/ownerphotoreader.h"

#include <QImage>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

// The photo store's database, for whoever looks into it: off unless asked
// for (QT_LOGGING_RULES="portivo.photos.debug=true").
Q_LOGGING_CATEGORY(lcPhotos, "portivo.photos", QtWarningMsg)

namespace {

// Connection names are process-wide; every worker needs its own, or adding a
// second one would silently drop the first.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    // The atomic increment gives each caller its own number even from several threads: the first
    // gets the bare name, the second "QSQLITE connection 2".
    const int n = ++counter;
    const QString base = QStringLiteral("QSQLITE connection");
    return n == 1 ? base : base + QLatin1Char(' ') + QString::number(n);
}

} // namespace

QKivo_DataBase::QKivo_DataBase(QObject *parent)
    : QObject(parent), connection_name(nextConnectionName())
{
    // Qt allows a connection to be used only in the thread that created it, so this object has to
    // be constructed in the thread that will run its slots.
    database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_name);
    if (database.driver() && database.driver()->hasFeature(QSqlDriver::Transactions))
        qCDebug(lcPhotos, "sqlite support transactions");
    else
        qCDebug(lcPhotos, "sqlite doesn't support transactions");
}

QKivo_DataBase::~QKivo_DataBase()
{
    slot_disconnect();
    // removeDatabase needs every handle to the connection gone, so the member is replaced by an
    // empty one first.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_name);
}

bool QKivo_DataBase::slot_connect(const QString &login, const QString &password,
                                  const QString &databaseName)
{
    database.setDatabaseName(databaseName);
    database.setPassword(password);
    database.setUserName(login);
    const bool opened = database.open();
    emit signal_set_connected(opened);
    return opened;
}

bool QKivo_DataBase::slot_disconnect()
{
    if (database.isOpen())
        database.close();
    emit signal_set_connected(false);
    return true;
}

void QKivo_DataBase::slot_exec(QKivo_DataBase::SQL_COMMAND_T *command)
{
    if (command->withdrawn.load(std::memory_order_acquire)) {
        command->error = true;
        command->errorText = QStringLiteral("withdrawn before it ran");
        command->lastQuery = command->sql;
        // Copied before done is set, because from then on the other thread may delete the command.
        const quint64 serial = command->serial;
        command->done.store(true, std::memory_order_release);
        emit signal_exec_done(serial);
        return;
    }

    bool ok = false;
    {
        // The inner block destroys the query before done is set, so the statement no longer holds
        // the database when the caller goes on.
        QSqlQuery query(database);
        query.setForwardOnly(true);
        ok = query.prepare(command->sql);
        if (ok) {
            for (const auto &bind : qAsConst(command->binds))
                query.bindValue(bind.first, bind.second, QSql::In);
            ok = query.exec();
        }
        if (ok) {
            command->record = query.record();
            if (query.isSelect()) {
                const int columns = command->record.count();
                // One limit per result column, 0 for an ordinary value: columns (rc, photo_big)
                // with photo_big fitted to 200 give {0, 200}. A photo column missing from the
                // result is ignored.
                QVector<int> photoLimit(columns, 0);
                for (const auto &photo : qAsConst(command->photoColumns)) {
                    const int column = command->record.indexOf(photo.first);
                    if (column >= 0)
                        photoLimit[column] = photo.second;
                }
                while (query.next()) {
                    // The caller has stopped waiting: nothing more is read.
                    if (command->withdrawn.load(std::memory_order_acquire)) {
                        // Rows read so far stay in the command, but it is answered as failed.
                        ok = false;
                        command->errorText = QStringLiteral("withdrawn while it ran");
                        break;
                    }
                    QVector<QVariant> row;
                    row.reserve(columns);
                    for (int i = 0; i < columns; ++i) {
                        if (photoLimit.at(i) <= 0) {
                            row.append(query.value(i));
                            continue;
                        }
                        // Whatever size the picture says it is, it gets the
                        // time of one stored picture and no more.
                        OwnerPhotoReader::Control control;
                        control.cancel = &command->withdrawn;
                        control.timeLimitMs = OwnerPhotoReader::storedTimeLimitMs();
                        row.append(QVariant::fromValue(
                            OwnerPhotoReader::readData(query.value(i).toByteArray(), photoLimit.at(i), control)));
                    }
                    command->rows.append(std::move(row));
                }
            }
        } else {
            // Reached when prepare or exec failed; a withdrawal in the row loop keeps its own
            // text.
            command->errorText = query.lastError().text();
        }
        command->lastQuery = query.lastQuery();
    }
    command->error = !ok;
    const quint64 serial = command->serial;
    // After this store the command belongs to the GUI thread again.
    command->done.store(true, std::memory_order_release);
    emit signal_exec_done(serial);
}

bool QKivo_DataBase::transaction()
{
    return database.transaction();
}

bool QKivo_DataBase::commit()
{
    return database.commit();
}
