/*
 * Runs SQLite commands on a worker thread for callers that live in the GUI thread. run() builds
 * the QKivo_DataBase worker inside the new thread; requests reach it through signals and a
 * mutex-guarded queue, and its answers come back as queued signals that set the state flags here.
 * A caller either blocks in waitFor(), which spins a nested event loop, or posts the work and
 * hears of it through signal_connect_done or signal_command_done. The thread must be started and
 * connected before a command is accepted, and an id handed to a caller stays taken until
 * releaseCommand(). A command released before its answer moves to the orphans, because the worker
 * still holds a bare pointer to it.
 */
#include "remotes/qdatabase_manager.h"

#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

const QString kRcList = QStringLiteral("RCList");
const QString kVersionTable = QStringLiteral("DataBaseVersion");

// Table and column names cannot be bound, so only the store's own names are
// ever put into a statement text.
QStringList knownColumns(const QString &table)
{
    // The comparison is exact, case included, so "rclist" counts as unknown. The empty list
    // returned for an unknown table is what dropTable() and selectColumns() take as a refusal.
    if (table == kRcList)
        return {QStringLiteral("rc"), QStringLiteral("photo_small"), QStringLiteral("photo_big")};
    if (table == kVersionTable)
        return {QStringLiteral("major_version"), QStringLiteral("minor_version")};
    return {};
}

// The two tables, then the file compacted.
QStringList tableStatements()
{
    // createTables() picks the first two by position, while postCreateTables() posts the whole
    // list in this order. IF NOT EXISTS leaves existing tables and their rows untouched, so both
    // can run at every start.
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS RCList (rc bigint unique primary key not null, "
                           "photo_small MEDIUMBLOB, photo_big MEDIUMBLOB);"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS DataBaseVersion (major_version INTEGER NOT NULL,"
                           "minor_version INTEGER NOT NULL);"),
            QStringLiteral("VACUUM;")};
}

} // namespace

QDatabase_Manager::QDatabase_Manager(QObject *parent) : QThread(parent)
{
    qRegisterMetaType<QKivo_DataBase::SQL_COMMAND_T *>();
    // An orphan can be freed only after its answer, so each answer is a chance to clear the list.
    connect(this, &QDatabase_Manager::signal_worker_answered, this,
            &QDatabase_Manager::dropAnsweredOrphans);
    // Sends a request that postConnect() kept back. The worker thread emits this signal once its
    // connections stand, and since this object lives in another thread the lambda runs there, not
    // in run().
    connect(this, &QDatabase_Manager::signal_worker_answered, this, [this] {
        if (connectQueued && worker.load(std::memory_order_acquire))
            sendConnect();
    });
    // A stopped thread has closed its connection; nothing can run any more,
    // and what was handed to it without waiting is answered as failed.
    connect(this, &QThread::finished, this, [this] {
        connected = false;
        dropAnsweredOrphans();
        if (connecting) {
            // The flags are reset before the signal goes out, so a handler that calls
            // postConnect() again is not turned away as still connecting.
            connecting = false;
            connectQueued = false;
            connectPassword.clear();
            log(QStringLiteral("database connected status - false"));
            emit signal_connect_done(false);
        }
        // The serials are moved into a local list because a handler of signal_command_done may
        // post or release commands and so change the members during the loop.
        const std::vector<quint64> unanswered = std::move(posted);
        posted.clear();
        for (const quint64 serial : unanswered) {
            // Looked up afresh for each serial, since an earlier handler may have released this
            // command too.
            const auto held = std::find_if(commands.begin(), commands.end(),
                                           [serial](const COMMAND_PTR &p) { return p->serial == serial; });
            if (held == commands.end())
                continue;
            const int id = (*held)->id;
            const auto automatic = std::find(releasedWhenAnswered.begin(), releasedWhenAnswered.end(), serial);
            if (automatic != releasedWhenAnswered.end()) {
                releasedWhenAnswered.erase(automatic);
                releaseCommand(id);
            } else {
                emit signal_command_done(id, false);
            }
        }
    });
}

// Only the pointer is queued; commands or orphans keep the ownership. One signal is emitted for
// each command, and the worker takes one command for each signal, so statements run in the order
// they were handed over.
void QDatabase_Manager::handOver(QKivo_DataBase::SQL_COMMAND_T *command)
{
    {
        std::lock_guard<std::mutex> lock(queue_mutex);
        queued.push_back(command);
    }
    emit signal_exec_queued();
}

QKivo_DataBase::SQL_COMMAND_T *QDatabase_Manager::takeQueued()
{
    std::lock_guard<std::mutex> lock(queue_mutex);
    if (queued.empty())
        return nullptr;
    QKivo_DataBase::SQL_COMMAND_T *command = queued.front();
    queued.pop_front();
    return command;
}

QDatabase_Manager::~QDatabase_Manager()
{
    // Every statement ends by itself (SQLite gives up on a locked file after
    // its busy time-out), so the thread always comes back; it has to, since
    // the worker must be deleted in its own thread. One still reading photos
    // is told to stop: nobody waits for its rows any more.
    for (const auto &command : commands)
        command->withdrawn.store(true, std::memory_order_release);
    for (const auto &command : orphans)
        command->withdrawn.store(true, std::memory_order_release);
    if (isRunning()) {
        // Asked from inside: the thread takes the request from its own loop,
        // so its wake-up is read before it ends and closes it (the race
        // checker sees that order only so).
        if (QKivo_DataBase *w = worker.load(std::memory_order_acquire))
            QMetaObject::invokeMethod(w, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
        else
            quit();
        // The commands may be freed only after this wait, as the worker works on them through bare
        // pointers.
        wait();
    }
    // run() holds this mutex while it deletes the worker, so the lists are cleared only after that
    // block has ended.
    std::lock_guard<std::mutex> ended(end_mutex);
    queued.clear();
    commands.clear();
    orphans.clear();
}

void QDatabase_Manager::run()
{
    // Created here and not in the constructor so that the worker belongs to this thread and its
    // queued slots run in this thread's event loop.
    auto database = std::make_unique<QKivo_DataBase>();
    QKivo_DataBase *w = database.get();
    const QMetaObject::Connection links[] = {
        connect(this, &QDatabase_Manager::signal_connect, w, &QKivo_DataBase::slot_connect,
                Qt::QueuedConnection),
        connect(this, &QDatabase_Manager::signal_disconnect, w, &QKivo_DataBase::slot_disconnect),
        connect(this, &QDatabase_Manager::signal_exec_queued, w,
                // One command an event, each in its place among the others.
                [this, w] {
                    if (QKivo_DataBase::SQL_COMMAND_T *command = takeQueued())
                        w->slot_exec(command);
                },
                Qt::QueuedConnection),
        connect(w, &QKivo_DataBase::signal_write_log, this, &QDatabase_Manager::signal_write_log,
                Qt::QueuedConnection),
        connect(w, &QKivo_DataBase::signal_set_connected, this, &QDatabase_Manager::slot_connected,
                Qt::QueuedConnection),
        connect(w, &QKivo_DataBase::signal_exec_done, this, &QDatabase_Manager::execAnswered,
                Qt::QueuedConnection),
    };
    // Published only after the connections are made: whoever reads a non-null worker with acquire
    // can emit a request and know that it will be received.
    worker.store(w, std::memory_order_release);
    // Wakes a connectDatabase() that waits for the worker and releases a connect request kept back
    // by postConnect().
    emit signal_worker_answered();

    exec();

    std::lock_guard<std::mutex> ended(end_mutex);
    // The pointer is withdrawn first, then the links are cut, and only then is the worker deleted,
    // still in its own thread.
    worker.store(nullptr, std::memory_order_release);
    for (const auto &link : links)
        disconnect(link);
    database.reset();
}

QString QDatabase_Manager::databasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/kivo_cfg.db");
}

QString QDatabase_Manager::databaseFile() const
{
    // A path set in database_file takes precedence over the default one.
    return database_file.isEmpty() ? databasePath() : database_file;
}

// A key that is absent from the settings gives an empty string.
void QDatabase_Manager::readStoreLogin(const QSettings &settings, QString &login,
                                       QString &password)
{
    login = settings.value(QStringLiteral("/Settings/photo_db_login")).toString();
    password = settings.value(QStringLiteral("/Settings/photo_db_password")).toString();
}

// Blocks the caller but not the event loop, so other slots of this object can run meanwhile and
// even release the command being waited for. Callers must therefore check again what they hold
// once it returns.
bool QDatabase_Manager::waitFor(const std::function<bool()> &ready)
{
    if (ready())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object: the connection dies with it, and a signal emitted by the
    // worker thread is queued to the loop's thread, so ready() is called only there.
    connect(this, &QDatabase_Manager::signal_worker_answered, &loop, [&] {
        if (ready())
            loop.quit();
    });
    connect(this, &QThread::finished, &loop, &QEventLoop::quit);
    // One deadline for the whole wait; wake-ups that do not fulfil the condition do not extend it.
    timer.start(wait_timeout);
    // Keyboard and mouse stay queued; timers, painting and queued signals go
    // on. A loop that will not run (-1: the program is quitting) ends the
    // wait instead of being asked again and again.
    while (!ready() && timer.isActive() && isRunning()) {
        if (loop.exec(QEventLoop::ExcludeUserInputEvents) < 0)
            break;
    }
    // The condition decides, not the reason the loop ended, so an answer that arrives together
    // with the time-out still counts.
    return ready();
}

bool QDatabase_Manager::connectDatabase(const QString &login, const QString &password)
{
    // False here means that nothing was sent, either because the connection stands or because a
    // posted request is still open.
    if (connected || connecting)
        return false;
    const QString path = databaseFile();
    log(path);
    if (!isRunning()) {
        log(QStringLiteral("database thread is not running"));
    } else if (!waitFor([this] { return worker.load(std::memory_order_acquire) != nullptr; })) {
        log(QStringLiteral("database thread did not start in %1 ms").arg(wait_timeout));
    } else {
        // Cleared before the request goes out, or the answer to an earlier request would end the
        // wait at once.
        answered = false;
        emit signal_connect(login, password, path);
        if (!waitFor([this] { return answered; }))
            log(QStringLiteral("database thread did not answer in %1 ms").arg(wait_timeout));
    }
    log(QStringLiteral("database connected status - %1")
            .arg(connected ? QStringLiteral("true") : QStringLiteral("false")));
    return connected;
}

// True promises a later signal_connect_done, also when the thread is not running; false means the
// call was refused and no signal follows from it.
bool QDatabase_Manager::postConnect(const QString &login, const QString &password)
{
    if (connected || connecting)
        return false;
    log(databaseFile());
    connecting = true;
    connectLogin = login;
    connectPassword = password;
    if (!isRunning()) {
        log(QStringLiteral("database thread is not running"));
        connectPassword.clear();
        // Answered as any answer is: after the caller's own work.
        QMetaObject::invokeMethod(this, [this] {
            // The handler of finished may have answered this request already; the check keeps it
            // from being answered twice.
            if (!connecting)
                return;
            connecting = false;
            log(QStringLiteral("database connected status - false"));
            emit signal_connect_done(false);
        }, Qt::QueuedConnection);
    } else if (worker.load(std::memory_order_acquire)) {
        sendConnect();
    } else {
        // run() has not made its connections yet: the request would be lost.
        connectQueued = true;
    }
    return true;
}

void QDatabase_Manager::sendConnect()
{
    connectQueued = false;
    answered = false;
    // The connection is queued, so the arguments are copied into the event here and the members
    // can be emptied right after.
    emit signal_connect(connectLogin, connectPassword, databaseFile());
    connectLogin.clear();
    connectPassword.clear();
}

// True only if the worker answered in time and reported the connection closed.
bool QDatabase_Manager::disconnectDatabase()
{
    if (!connected)
        return false;
    answered = false;
    emit signal_disconnect();
    if (!waitFor([this] { return answered; })) {
        log(QStringLiteral("database thread did not answer in %1 ms").arg(wait_timeout));
        return false;
    }
    return !connected;
}

// Answers both connecting and disconnecting. The connecting flag is set only by postConnect(), so
// signal_connect_done is not emitted for the waiting calls, which read connected themselves.
void QDatabase_Manager::slot_connected(bool state)
{
    connected = state;
    answered = true;
    if (connecting) {
        // Reset before the signal, so that its handler can already start another connection.
        connecting = false;
        log(QStringLiteral("database connected status - %1")
                .arg(connected ? QStringLiteral("true") : QStringLiteral("false")));
        emit signal_connect_done(connected);
    }
    emit signal_worker_answered();
}

// Works by serial and not by id, because an id is given out again after its release and a late
// answer could otherwise be credited to a newer command.
void QDatabase_Manager::execAnswered(quint64 serial)
{
    // Wakes the waiting forms and lets answered orphans go first.
    emit signal_worker_answered();
    // Only posted commands are reported from here; for the others runCommand() waits and logs the
    // failure itself.
    const auto told = std::find(posted.begin(), posted.end(), serial);
    if (told == posted.end())
        return;
    posted.erase(told);
    const auto held = std::find_if(commands.begin(), commands.end(),
                                   [serial](const COMMAND_PTR &p) { return p->serial == serial; });
    if (held == commands.end())
        return; // released before its answer
    QKivo_DataBase::SQL_COMMAND_T &command = **held;
    // The worker's store of done, which came before its signal, orders what
    // it wrote of the command before what is read here.
    if (!command.done.load(std::memory_order_acquire))
        return;
    const bool ok = !command.error;
    if (!ok)
        logFailure(command.errorText, command.lastQuery);
    // Copied because releaseCommand() below destroys the command that the reference points to.
    const int id = command.id;
    // Commands listed here have no caller who knows their id, so they are released without
    // signal_command_done; a failure has been logged above.
    const auto automatic = std::find(releasedWhenAnswered.begin(), releasedWhenAnswered.end(), serial);
    if (automatic != releasedWhenAnswered.end()) {
        releasedWhenAnswered.erase(automatic);
        releaseCommand(id);
        return;
    }
    emit signal_command_done(id, ok);
}

void QDatabase_Manager::logFailure(const QString &error, const QString &statement)
{
    log(QStringLiteral("SQLITE ERROR:") + error + tr(". Невозможно выполнить sql транзакцию"));
    log(QStringLiteral("Last transaction:") + statement);
}

// Searches only the held commands, not the orphans, so a released id is unknown at once even while
// the worker is still busy with it.
QKivo_DataBase::SQL_COMMAND_T *QDatabase_Manager::findCommand(int id) const
{
    for (const auto &command : commands)
        if (command->id == id)
            return command.get();
    return nullptr;
}

// Compares addresses and never follows the argument, so it may be asked about a command that has
// been deleted meanwhile.
bool QDatabase_Manager::holds(const QKivo_DataBase::SQL_COMMAND_T *command) const
{
    const auto same = [command](const COMMAND_PTR &p) { return p.get() == command; };
    return std::any_of(commands.begin(), commands.end(), same)
           || std::any_of(orphans.begin(), orphans.end(), same);
}

// The acquire load pairs with the worker's store of done, after which the command is no longer
// needed and may be freed.
void QDatabase_Manager::dropAnsweredOrphans()
{
    orphans.erase(std::remove_if(orphans.begin(), orphans.end(),
                                 [](const COMMAND_PTR &p) {
                                     return p->done.load(std::memory_order_acquire);
                                 }),
                  orphans.end());
}

// Gives the command the lowest free id from 0 to MAX_COMMANDS - 1: with 0, 1 and 3 held, the new
// one gets 2. It returns -1 when all are taken, so callers that forget to release run out of ids.
// Orphans occupy none. The command is only stored here, not started.
int QDatabase_Manager::createCommand(const QString &sql, const BIND_LIST_T *binds, const PHOTO_COLUMNS_T *photos)
{
    dropAnsweredOrphans();
    std::array<bool, MAX_COMMANDS> used{};
    for (const auto &command : commands)
        if (command->id >= 0 && command->id < MAX_COMMANDS)
            used[command->id] = true;
    const auto free = std::find(used.begin(), used.end(), false);
    if (free == used.end())
        return -1;
    auto command = std::make_unique<QKivo_DataBase::SQL_COMMAND_T>();
    command->id = int(free - used.begin());
    command->serial = ++nextSerial;
    command->sql = sql;
    if (binds)
        command->binds = *binds;
    if (photos)
        command->photoColumns = *photos;
    // Read before the move, which leaves the local pointer null.
    const int id = command->id;
    commands.push_back(std::move(command));
    return id;
}

bool QDatabase_Manager::runCommand(int id)
{
    if (!connected)
        return false;
    QKivo_DataBase::SQL_COMMAND_T *command = findCommand(id);
    // A command runs once only; its rows and error flag belong to that single run.
    if (!command || command->started)
        return false;
    command->started = true;
    handOver(command);
    // holds() must come first: the command may have been released and freed during the wait, and
    // reading done would then touch freed memory.
    waitFor([this, command] {
        return !holds(command) || command->done.load(std::memory_order_acquire);
    });
    // Compares the pointer and not just whether the id exists, since the id may have gone to a new
    // command during the wait.
    if (findCommand(id) != command)
        return false; // released by other GUI work during the wait
    if (!command->done.load(std::memory_order_acquire)) {
        // Tells the worker that the result is no longer wanted. The command stays held until the
        // caller releases it, which then makes it an orphan if it is still unanswered.
        command->withdrawn.store(true, std::memory_order_release);
        logFailure(QStringLiteral("no answer in %1 ms").arg(wait_timeout), command->sql);
        return false;
    }
    if (command->error) {
        logFailure(command->errorText, command->lastQuery);
        return false;
    }
    return true;
}

// On success the caller owns the id, reads the rows through nextRecord() and value(), and must
// release it. On failure nothing is left to release.
int QDatabase_Manager::execCommand(const QString &sql, const BIND_LIST_T *binds, const PHOTO_COLUMNS_T *photos)
{
    if (!connected)
        return -1;
    const int id = createCommand(sql, binds, photos);
    if (id < 0)
        return -1;
    if (!runCommand(id)) {
        releaseCommand(id);
        return -1;
    }
    return id;
}

// Returns before the statement has run. The rows can be read once signal_command_done has come or
// waitForAnswer() has returned true, and the caller has to release the id in either case.
int QDatabase_Manager::postCommand(const QString &sql, const BIND_LIST_T *binds, const PHOTO_COLUMNS_T *photos)
{
    if (!connected)
        return -1;
    const int id = createCommand(sql, binds, photos);
    if (id < 0)
        return -1;
    QKivo_DataBase::SQL_COMMAND_T *command = findCommand(id);
    command->started = true;
    // Being in this list is what makes execAnswered(), or the handler of finished, report the
    // command.
    posted.push_back(command->serial);
    handOver(command);
    return id;
}

// Unlike runCommand(), a time-out here does not withdraw the command, so its answer can still
// come. The signal_command_done of a posted command may also follow after this has returned true,
// because done is set before the worker's signal is delivered.
bool QDatabase_Manager::waitForAnswer(int id)
{
    QKivo_DataBase::SQL_COMMAND_T *command = findCommand(id);
    if (!command || !command->started)
        return false;
    waitFor([this, command] { return !holds(command) || command->done.load(std::memory_order_acquire); });
    return findCommand(id) == command && command->done.load(std::memory_order_acquire) && !command->error;
}

// An id that is not held, such as the -1 of a failed execCommand(), removes nothing, so callers
// pass results on without checking them.
void QDatabase_Manager::releaseCommand(int id)
{
    for (auto it = commands.begin(); it != commands.end();) {
        if ((*it)->id != id) {
            ++it;
            continue;
        }
        // The worker may be using the command or still have it in its queue, so it is moved to the
        // orphans rather than freed. A command that never started or is already answered is
        // destroyed by the erase below.
        if ((*it)->started && !(*it)->done.load(std::memory_order_acquire)) {
            (*it)->withdrawn.store(true, std::memory_order_release);
            orphans.push_back(std::move(*it));
        }
        it = commands.erase(it);
    }
    if (!commands.empty())
        log(QStringLiteral("SQL active queries:%1").arg(commands.size()));
}

// Steps to the next row and must be called before the first value(). With two rows and current at
// 0, one call moves to 1 and returns true; the next sets current to 2, returns false, and value()
// then yields nothing.
bool QDatabase_Manager::nextRecord(int id)
{
    QKivo_DataBase::SQL_COMMAND_T *command = findCommand(id);
    if (!command || !command->done.load(std::memory_order_acquire) || command->error)
        return false;
    const int count = command->rows.size();
    if (command->current + 1 < count) {
        ++command->current;
        return true;
    }
    command->current = count;
    return false;
}

// Gives an invalid QVariant for an unknown id, an unanswered or failed command, a column not in
// the result, or a position before the first or after the last row.
QVariant QDatabase_Manager::value(int id, const QString &column) const
{
    const QKivo_DataBase::SQL_COMMAND_T *command = findCommand(id);
    if (!command || !command->done.load(std::memory_order_acquire) || command->error)
        return {};
    const int position = command->record.indexOf(column);
    if (position < 0 || command->current < 0 || command->current >= command->rows.size())
        return {};
    return command->rows.at(command->current).value(position);
}

// Each statement is waited for in turn. Failures of statements that ran are logged but not
// returned.
void QDatabase_Manager::createTables()
{
    const QStringList statements = tableStatements();
    releaseCommand(execCommand(statements.at(0)));
    releaseCommand(execCommand(statements.at(1)));
    vacuum();
}

void QDatabase_Manager::postCreateTables()
{
    for (const QString &sql : tableStatements()) {
        const int id = postCommand(sql);
        // The serial is noted so that execAnswered() frees the command by itself. Its answer is
        // handled from the event loop, thus not before this line has run.
        if (id >= 0)
            releasedWhenAnswered.push_back(findCommand(id)->serial);
    }
}

bool QDatabase_Manager::vacuum()
{
    const int id = execCommand(QStringLiteral("VACUUM;"));
    releaseCommand(id);
    return id >= 0;
}

// Returns 0 when a row was read and -1 otherwise; the version itself goes into the member, which
// keeps its old value on -1. A major of 2 and a minor of 5 give 205.
int QDatabase_Manager::databaseVersion()
{
    const int id = execCommand(
        QStringLiteral("SELECT major_version,minor_version FROM DataBaseVersion;"));
    int result = -1;
    if (id >= 0 && nextRecord(id)) {
        version = value(id, QStringLiteral("major_version")).toInt() * 100
                  + value(id, QStringLiteral("minor_version")).toInt();
        result = 0;
    }
    releaseCommand(id);
    return result;
}

bool QDatabase_Manager::dropTable(const QString &table)
{
    // The name is pasted into the statement text, so only the two known tables get past this
    // check.
    if (knownColumns(table).isEmpty()) {
        log(QStringLiteral("unknown table name refused"));
        return false;
    }
    const int id = execCommand(QStringLiteral("DROP TABLE ") + table + QLatin1Char(';'));
    releaseCommand(id);
    return id >= 0;
}

// Appends all rows to one flat list, so column c of row r stands at r * columns.size() + c. Two
// rows (1, 2) and (3, 4) give "1", "2", "3", "4". A refused name leaves out as it was, while a
// failed query leaves it empty.
bool QDatabase_Manager::selectColumns(const QString &table, const QStringList &columns,
                                      QStringList &out)
{
    if (columns.isEmpty())
        return false;
    const QStringList known = knownColumns(table);
    const bool allKnown = std::all_of(columns.begin(), columns.end(),
                                      [&known](const QString &c) { return known.contains(c); });
    if (known.isEmpty() || !allKnown) {
        log(QStringLiteral("unknown table or column name refused"));
        return false;
    }
    out.clear();
    const int id = execCommand(QStringLiteral("SELECT ") + columns.join(QLatin1Char(','))
                               + QStringLiteral(" FROM ") + table + QLatin1Char(';'));
    if (id < 0)
        return false;
    while (nextRecord(id))
        for (const QString &column : columns)
            out.append(value(id, column).toString());
    releaseCommand(id);
    return true;
}

// Commands run in the order they are handed over, so those posted between this and commit() are
// executed before the COMMIT.
bool QDatabase_Manager::transaction()
{
    const int id = execCommand(QStringLiteral("BEGIN;"));
    releaseCommand(id);
    return id >= 0;
}

bool QDatabase_Manager::commit()
{
    const int id = execCommand(QStringLiteral("COMMIT;"));
    releaseCommand(id);
    return id >= 0;
}
