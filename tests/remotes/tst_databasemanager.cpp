/*
 * Exercises the photo store's manager, which hands SQL to a worker thread and waits a bounded time
 * for the answer. Tests go through execCommand, nextRecord, value and releaseCommand, where a
 * command's id holds a slot until it is released. A DirectConnection to the same file checks what
 * was really written, or locks the file to hold the worker up. Log lines are caught with a signal
 * spy on the manager, so the spy has to exist before the action whose lines are checked.
 */
#include "common/testregistry.h"
#include "photostore.h"

#include "remotes/qdatabase_manager.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

using photostore::DirectConnection;
using photostore::Store;

namespace {

// Takes the first argument of each recorded signal, in the order they were emitted.
QStringList logLines(const QSignalSpy &spy)
{
    QStringList lines;
    for (const auto &args : spy)
        lines << args.at(0).toString();
    return lines;
}

// Messages come from the database thread too.
QMutex capturedMutex;
// Guarded by capturedMutex while the handler is installed.
QStringList captured;
QtMessageHandler previousHandler = nullptr;

void captureMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        // The inner block frees the mutex before the message is passed on. The mutex is not
        // recursive, so a previous handler that logs something itself would otherwise deadlock
        // here.
        QMutexLocker locker(&capturedMutex);
        captured << text;
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

// Each test makes its own Store with its own temporary file, so no test depends on rows left by
// another. The slots ending in _data supply the rows for the test of the same name.
class TestDatabaseManager : public QObject
{
    Q_OBJECT

private slots:
    void opensFileAndCreatesTables();
    void createTablesKeepsRowsAndCompacts();
    void connectFailures_data();
    void connectFailures();
    void storeLoginIsEmptyWhenAbsentAndNeverLogged();
    void valuesAreBound_data();
    void valuesAreBound();
    void readsRowsByColumnName();
    void failedStatementIsLoggedAndReleased_data();
    void failedStatementIsLoggedAndReleased();
    void holdsAtMostHundredCommands();
    void databaseVersionFromTable();
    void refusesForeignNamesInStatementText_data();
    void refusesForeignNamesInStatementText();
    void waitIsBoundedWhenThreadDoesNotAnswer();
    void nestedCommandDuringWait();
    void stopsCleanly();
    void twoStoresSideBySide();
};

void TestDatabaseManager::opensFileAndCreatesTables()
{
    Store store;
    // Attached before open(), or the lines written while connecting would be missed.
    QSignalSpy log(store.manager.get(), &QDatabase_Manager::signal_write_log);
    QVERIFY(store.open());
    QVERIFY(store.manager->isConnected());
    QVERIFY(QFileInfo::exists(store.file));
    QVERIFY(logLines(log).contains(store.file));
    QVERIFY(logLines(log).contains(QStringLiteral("database connected status - true")));

    DirectConnection direct(store.file);
    QStringList tables = direct.tables();
    // The order in which the tables are listed is not part of the check.
    tables.sort();
    QCOMPARE(tables, QStringList({QStringLiteral("DataBaseVersion"), QStringLiteral("RCList")}));
    // Column names and declared types as created.
    QCOMPARE(direct.column(QStringLiteral("SELECT name || ' ' || type || ' ' || pk || ' ' || "
                                          "\"notnull\" FROM pragma_table_info('RCList');")),
             QVariantList({QStringLiteral("rc bigint 1 1"), QStringLiteral("photo_small MEDIUMBLOB 0 0"),
                           QStringLiteral("photo_big MEDIUMBLOB 0 0")}));
    QCOMPARE(direct.column(QStringLiteral("SELECT name || ' ' || type || ' ' || \"notnull\" "
                                          "FROM pragma_table_info('DataBaseVersion');")),
             QVariantList({QStringLiteral("major_version INTEGER 1"),
                           QStringLiteral("minor_version INTEGER 1")}));

    // A second open while connected is refused without asking the worker.
    log.clear();
    QVERIFY(!store.manager->connectDatabase(QString(), QString()));
    QVERIFY(log.isEmpty());
    QVERIFY(store.manager->isConnected());

    // Closing works once, and a second close reports false. The last connect succeeds without
    // starting the thread again, so disconnecting must leave the worker running.
    QVERIFY(store.manager->disconnectDatabase());
    QVERIFY(!store.manager->isConnected());
    QVERIFY(!store.manager->disconnectDatabase());
    QCOMPARE(store.manager->execCommand(QStringLiteral("SELECT rc FROM RCList;")), -1);
    QVERIFY(store.manager->connectDatabase(QString(), QString()));
}

void TestDatabaseManager::createTablesKeepsRowsAndCompacts()
{
    Store store;
    QVERIFY(store.open());
    // Bound to both photo columns, one blob makes about 400 KiB per row, so 20 rows take roughly 8
    // MB.
    const QByteArray blob(200 * 1024, 'x');
    for (int i = 0; i < 20; ++i) {
        const QDatabase_Manager::BIND_LIST_T binds = {
            {QStringLiteral(":rc"), QVariant(qint64(i))}, {QStringLiteral(":b"), QVariant(blob)}};
        const int id = store.manager->execCommand(
            QStringLiteral("INSERT INTO RCList (rc,photo_big,photo_small) VALUES (:rc,:b,:b);"), &binds);
        QVERIFY(id >= 0);
        store.manager->releaseCommand(id);
    }
    store.manager->releaseCommand(
        store.manager->execCommand(QStringLiteral("DELETE FROM RCList WHERE rc > 0;")));
    // A plain DELETE leaves the freed pages inside the file, so the size here still reflects all
    // 20 rows.
    const qint64 before = QFileInfo(store.file).size();

    // The tables already exist from open(), so this call has to leave them and the remaining row
    // alone while it shrinks the file.
    store.manager->createTables();

    const qint64 after = QFileInfo(store.file).size();
    // One row of 20 is left, about a twentieth of the old size, which is well below the limit of a
    // quarter.
    QVERIFY2(after < before / 4, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    DirectConnection direct(store.file);
    // Key 0 is the row that the condition rc > 0 spared.
    QCOMPARE(direct.column(QStringLiteral("SELECT rc FROM RCList;")), QVariantList({qint64(0)}));
    QCOMPARE(direct.column(QStringLiteral("SELECT length(photo_big) FROM RCList;")),
             QVariantList({qint64(blob.size())}));
}

void TestDatabaseManager::connectFailures_data()
{
    QTest::addColumn<bool>("startThread");
    QTest::addColumn<QString>("file");
    // SQLite can create a missing file but not a missing folder, so opening fails in the worker.
    QTest::newRow("folder missing") << true << QStringLiteral("/no such folder/kivo_cfg.db");
    // The empty name makes the test use the store's own usable path, which leaves the missing
    // thread as the only cause of failure.
    QTest::newRow("thread not started") << false << QString();
}

void TestDatabaseManager::connectFailures()
{
    QFETCH(bool, startThread);
    QFETCH(QString, file);
    Store store;
    store.manager->setDatabaseFile(file.isEmpty() ? store.file : file);
    QSignalSpy log(store.manager.get(), &QDatabase_Manager::signal_write_log);
    if (startThread)
        store.manager->start();

    // Without a running thread there is nobody to answer, and the call still has to come back with
    // false.
    QVERIFY(!store.manager->connectDatabase(QStringLiteral("user"), QStringLiteral("pass")));
    QVERIFY(!store.manager->isConnected());
    QVERIFY(logLines(log).contains(QStringLiteral("database connected status - false")));
    // Every kind of call must report failure by its return value while nothing is connected.
    QCOMPARE(store.manager->execCommand(QStringLiteral("SELECT 1;")), -1);
    QVERIFY(!store.manager->vacuum());
    QCOMPARE(store.manager->databaseVersion(), -1);
    store.manager->createTables(); // harmless, nothing to run on
}

void TestDatabaseManager::storeLoginIsEmptyWhenAbsentAndNeverLogged()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("settings.ini"));
    // Filled beforehand to show that absent keys overwrite the caller's strings with empty ones
    // instead of leaving old values.
    QString login = QStringLiteral("stale");
    QString password = QStringLiteral("stale");
    {
        // Destroying the settings object writes out pending changes, so the file check after the
        // block would notice any write made while reading.
        QSettings settings(ini, QSettings::IniFormat);
        QDatabase_Manager::readStoreLogin(settings, login, password);
    }
    QCOMPARE(login, QString());
    QCOMPARE(password, QString());
    QVERIFY(!QFileInfo::exists(ini)); // reading wrote nothing

    {
        // The block ends the writing object, which flushes the values to the file before they are
        // read back.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("/Settings/photo_db_login"), QStringLiteral("qwzx"));
        settings.setValue(QStringLiteral("/Settings/photo_db_password"), QStringLiteral("jkvy"));
    }
    QSettings settings(ini, QSettings::IniFormat);
    QDatabase_Manager::readStoreLogin(settings, login, password);
    QCOMPARE(login, QStringLiteral("qwzx"));
    QCOMPARE(password, QStringLiteral("jkvy"));

    Store store;
    QSignalSpy log(store.manager.get(), &QDatabase_Manager::signal_write_log);
    store.manager->setDatabaseFile(store.file);
    store.manager->start();
    QVERIFY(store.manager->connectDatabase(login, password));
    store.manager->createTables();
    store.manager->disconnectDatabase();
    // With an empty log the loop below would pass without checking a single line.
    QVERIFY(!log.isEmpty());
    for (const QString &line : logLines(log)) {
        QVERIFY2(!line.contains(login), qPrintable(line));
        QVERIFY2(!line.contains(password), qPrintable(line));
    }
}

void TestDatabaseManager::valuesAreBound_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("single quote") << QVariant(QStringLiteral("O'Neil"));
    QTest::newRow("statement in text")
        << QVariant(QStringLiteral("x'); DROP TABLE RCList; --"));
    // Looks like named, positional and Qt argument markers, none of which may be replaced once the
    // text is a bound value.
    QTest::newRow("placeholder-like") << QVariant(QStringLiteral(":rc :name ? %1"));
    QTest::newRow("cyrillic") << QVariant(QStringLiteral("Пётр Иванович «Ёж» №5"));
    QTest::newRow("empty text") << QVariant(QString(""));
    // The length is given because the data starts with a zero byte; taken as a C string it would
    // be empty.
    QTest::newRow("blob with zero and quote bytes")
        << QVariant(QByteArray("\x00'\"\x7f\xff;", 6));
    // Works out to 1099511627775, which is 2 to the power 40 minus 1, so a key cut to 32 bits
    // anywhere on the way would not compare equal.
    QTest::newRow("largest key") << QVariant(qint64(255) << 32 | qint64(0xFFFFFFFFu));
}

void TestDatabaseManager::valuesAreBound()
{
    QFETCH(QVariant, value);
    Store store;
    QVERIFY(store.open());
    QDatabase_Manager &db = *store.manager;
    // The column has no declared type, so SQLite does not convert what is stored and the value can
    // be compared with its type intact.
    db.releaseCommand(db.execCommand(QStringLiteral("CREATE TABLE probe (v);")));

    const QDatabase_Manager::BIND_LIST_T binds = {{QStringLiteral(":v"), value}};
    int id = db.execCommand(QStringLiteral("INSERT INTO probe (v) VALUES (:v);"), &binds);
    QVERIFY(id >= 0);
    db.releaseCommand(id);

    // The same value is bound again for the search, so it has to match inside SQLite as well as
    // after the read, and in exactly one row.
    id = db.execCommand(QStringLiteral("SELECT v FROM probe WHERE v = :v;"), &binds);
    QVERIFY(id >= 0);
    QVERIFY(db.nextRecord(id));
    QCOMPARE(db.value(id, QStringLiteral("v")), value);
    QVERIFY(!db.nextRecord(id));
    db.releaseCommand(id);

    DirectConnection direct(store.file);
    QCOMPARE(direct.column(QStringLiteral("SELECT count(*) FROM probe;")), QVariantList({qint64(1)}));
    // RCList is still there, so the row containing a DROP TABLE statement was stored as text and
    // not run.
    QVERIFY(direct.tables().contains(QStringLiteral("RCList")));
}

void TestDatabaseManager::readsRowsByColumnName()
{
    Store store;
    QVERIFY(store.open());
    QDatabase_Manager &db = *store.manager;
    DirectConnection direct(store.file);
    // Inserted out of order so that ORDER BY has work to do. Each blob is as long as its key, for
    // example three bytes for key 3, which shows that both columns come from the same row.
    for (int i : {3, 1, 2})
        QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList (rc, photo_small) VALUES (?, ?);"),
                            {qint64(i), QByteArray(i, 's')}));

    const int id = db.execCommand(QStringLiteral("SELECT rc, photo_small FROM RCList ORDER BY rc;"));
    QVERIFY(id >= 0);
    QVERIFY(!db.value(id, QStringLiteral("rc")).isValid()); // before the first row
    QList<qint64> keys;
    while (db.nextRecord(id)) {
        keys << db.value(id, QStringLiteral("rc")).toLongLong();
        QCOMPARE(db.value(id, QStringLiteral("photo_small")).toByteArray().size(), int(keys.last()));
        // A column the statement did not select gives nothing, not a neighbour.
        QVERIFY(!db.value(id, QStringLiteral("photo_big")).isValid());
    }
    QCOMPARE(keys, QList<qint64>({1, 2, 3}));
    // Past the last row the command stays at its end, and value() gives nothing rather than the
    // last row again.
    QVERIFY(!db.nextRecord(id));
    QVERIFY(!db.value(id, QStringLiteral("rc")).isValid());

    // Covers an id that was never handed out; after the release below, the old id must behave the
    // same way.
    QVERIFY(!db.nextRecord(id + 1));
    QVERIFY(!db.value(id + 1, QStringLiteral("rc")).isValid());
    db.releaseCommand(id);
    QVERIFY(!db.nextRecord(id));
}

void TestDatabaseManager::failedStatementIsLoggedAndReleased_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("duplicate key")
        << QStringLiteral("INSERT INTO RCList (rc,photo_big,photo_small) VALUES (7,x'00',x'00');");
    QTest::newRow("syntax error") << QStringLiteral("SELEC rc FROM RCList;");
    QTest::newRow("unknown table") << QStringLiteral("SELECT rc FROM NoSuchTable;");
}

void TestDatabaseManager::failedStatementIsLoggedAndReleased()
{
    QFETCH(QString, sql);
    Store store;
    QVERIFY(store.open());
    QDatabase_Manager &db = *store.manager;
    DirectConnection direct(store.file);
    // Puts key 7 in place for the duplicate key case; the other two statements fail without it.
    QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList (rc) VALUES (7);")));

    // Created after the setup, so the count of two lines covers the failing statement alone.
    QSignalSpy log(&db, &QDatabase_Manager::signal_write_log);
    QCOMPARE(db.execCommand(sql), -1);
    const QStringList lines = logLines(log);
    // One line carries the error and the next repeats the statement, in that order.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("SQLITE ERROR:")), qPrintable(lines.at(0)));
    QVERIFY(lines.at(0).endsWith(QStringLiteral(". Невозможно выполнить sql транзакцию")));
    QVERIFY(lines.at(0).size() > int(qstrlen("SQLITE ERROR:. Невозможно выполнить sql транзакцию")));
    QCOMPARE(lines.at(1), QStringLiteral("Last transaction:") + sql);
    // Nothing is left held: the smallest id is free again.
    QCOMPARE(db.createCommand(QStringLiteral("SELECT 1;")), 0);
}

void TestDatabaseManager::holdsAtMostHundredCommands()
{
    Store store;
    QVERIFY(store.open());
    QDatabase_Manager &db = *store.manager;
    // A new command takes the smallest free id, so on an empty table the ids follow the loop
    // counter from 0 to 99.
    for (int i = 0; i < QDatabase_Manager::MAX_COMMANDS; ++i)
        QCOMPARE(db.createCommand(QStringLiteral("SELECT 1;")), i);
    QCOMPARE(db.createCommand(QStringLiteral("SELECT 1;")), -1);
    // execCommand needs a slot too, so with all of them held it fails before the insert reaches
    // the store.
    QCOMPARE(db.execCommand(QStringLiteral("INSERT INTO RCList (rc) VALUES (1);")), -1);

    QSignalSpy log(&db, &QDatabase_Manager::signal_write_log);
    // An id of -1 frees nothing, but the call still logs how many commands are held.
    db.releaseCommand(-1);
    QCOMPARE(logLines(log), QStringList({QStringLiteral("SQL active queries:100")}));
    // Released as 37 then 12 but handed out as 12 then 37, so the smallest free id wins, not the
    // one released last.
    db.releaseCommand(37);
    db.releaseCommand(12);
    QCOMPARE(db.createCommand(QStringLiteral("SELECT 1;")), 12);
    QCOMPARE(db.createCommand(QStringLiteral("SELECT 1;")), 37);
    QCOMPARE(db.createCommand(QStringLiteral("SELECT 1;")), -1);

    // A held command runs once; the full table refused the insert above.
    QVERIFY(db.runCommand(37));
    QVERIFY(!db.runCommand(37));
    // The ids end at 99, so 100 is the first one out of range.
    QVERIFY(!db.runCommand(100));
    for (int i = 0; i < QDatabase_Manager::MAX_COMMANDS; ++i)
        db.releaseCommand(i);
    DirectConnection direct(store.file);
    QCOMPARE(direct.column(QStringLiteral("SELECT count(*) FROM RCList;")), QVariantList({qint64(0)}));
    log.clear();
    db.releaseCommand(5);
    QVERIFY(log.isEmpty()); // nothing held, nothing to report
}

void TestDatabaseManager::databaseVersionFromTable()
{
    Store store;
    QVERIFY(store.open());
    // The table exists but has no row yet, which counts as a failure to read the version.
    QCOMPARE(store.manager->databaseVersion(), -1);
    DirectConnection direct(store.file);
    QVERIFY(direct.exec(QStringLiteral("INSERT INTO DataBaseVersion VALUES (1, 2);")));
    // The return value is only a status, 0 for a version that was read; the version itself comes
    // from storedVersion(), where major 1 and minor 2 give 102.
    QCOMPARE(store.manager->databaseVersion(), 0);
    QCOMPARE(store.manager->storedVersion(), 102);
}

// Selecting and dropping have separate expectations because dropTable sees only the table name, so
// a bad column refuses the select while the drop still goes through.
void TestDatabaseManager::refusesForeignNamesInStatementText_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("selectAccepted");
    QTest::addColumn<bool>("dropAccepted");
    QTest::newRow("own table and columns")
        << QStringLiteral("RCList") << QStringList({QStringLiteral("rc"), QStringLiteral("photo_small")})
        << true << true;
    QTest::newRow("statement as table name")
        << QStringLiteral("RCList; DROP TABLE DataBaseVersion") << QStringList({QStringLiteral("rc")})
        << false << false;
    QTest::newRow("statement as column name")
        << QStringLiteral("RCList") << QStringList({QStringLiteral("rc FROM RCList; DELETE")})
        << false << true;
    // The column does exist, but in DataBaseVersion, so names must be checked against the table
    // they are used with.
    QTest::newRow("column of the other table")
        << QStringLiteral("RCList") << QStringList({QStringLiteral("major_version")}) << false << true;
    // A select on this table would work in any SQLite file, so a refusal comes from the manager's
    // own check of the name.
    QTest::newRow("foreign table") << QStringLiteral("sqlite_master")
                                   << QStringList({QStringLiteral("name")}) << false << false;
}

void TestDatabaseManager::refusesForeignNamesInStatementText()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(bool, selectAccepted);
    QFETCH(bool, dropAccepted);
    Store store;
    QVERIFY(store.open());
    DirectConnection direct(store.file);
    QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList (rc, photo_small) VALUES (5, 'ab');")));

    // The old entry shows what happens to the output: a refused call leaves the list untouched, an
    // accepted one replaces it with the cells as text, here 5 and ab.
    QStringList out{QStringLiteral("old")};
    QCOMPARE(store.manager->selectColumns(table, columns, out), selectAccepted);
    QCOMPARE(out, selectAccepted ? QStringList({QStringLiteral("5"), QStringLiteral("ab")})
                                 : QStringList({QStringLiteral("old")}));
    // An empty column list is refused even for a known table.
    QVERIFY(!store.manager->selectColumns(QStringLiteral("RCList"), {}, out));
    // Counted before the drop below, because the accepted cases remove the table.
    QCOMPARE(direct.column(QStringLiteral("SELECT count(*) FROM RCList;")), QVariantList({qint64(1)}));

    QCOMPARE(store.manager->dropTable(table), dropAccepted);
    // DataBaseVersion has to survive every case, including the one that tries to drop it through
    // the table name.
    QVERIFY(direct.tables().contains(QStringLiteral("DataBaseVersion")));
    QCOMPARE(direct.tables().contains(QStringLiteral("RCList")), !dropAccepted);
}

void TestDatabaseManager::waitIsBoundedWhenThreadDoesNotAnswer()
{
    Store store;
    QVERIFY(store.open());
    QDatabase_Manager &db = *store.manager;
    DirectConnection direct(store.file);
    QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList (rc) VALUES (1);")));

    // Another holder of the file keeps the worker inside its statement. SQLite
    // would wait for it longer than the test may run, so only our own bound
    // can end the wait.
    db.releaseCommand(db.execCommand(QStringLiteral("PRAGMA busy_timeout = 600000;")));
    // Far below the ten minutes SQLite was just told to wait on a busy file, so the manager gives
    // up first.
    db.setWaitTimeout(200);
    QVERIFY(direct.lock());
    QSignalSpy log(&db, &QDatabase_Manager::signal_write_log);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(db.execCommand(QStringLiteral("SELECT rc FROM RCList;")), -1);
    // Leaves plenty of room for a slow machine and is still a tenth of SQLite's own wait.
    QVERIFY(clock.elapsed() < 60000);
    QVERIFY(logLines(log).value(0).startsWith(QStringLiteral("SQLITE ERROR:")));
    // Queued behind the held one: given up before it began, so never run.
    const QDatabase_Manager::BIND_LIST_T binds = {{QStringLiteral(":rc"), QVariant(qint64(2))}};
    QCOMPARE(db.execCommand(QStringLiteral("INSERT INTO RCList (rc) VALUES (:rc);"), &binds), -1);
    // Giving up on a command does not count as losing the connection.
    QVERIFY(db.isConnected());
    // Lets the worker finish the SELECT it is stuck in and move on to what was queued.
    QVERIFY(direct.unlock());

    // Back to the normal limit before the next command, which may have to wait until the worker is
    // done with the abandoned one.
    db.setWaitTimeout(QDatabase_Manager::DEFAULT_WAIT_TIMEOUT_MS);
    const int id = db.execCommand(QStringLiteral("SELECT rc FROM RCList;"));
    QCOMPARE(id, 0); // the given-up ids are free again
    QList<qint64> keys;
    while (db.nextRecord(id))
        keys << db.value(id, QStringLiteral("rc")).toLongLong();
    // Key 2 is absent, so the insert that was given up while queued did not run later.
    QCOMPARE(keys, QList<qint64>({1}));
    db.releaseCommand(id);
}

void TestDatabaseManager::nestedCommandDuringWait()
{
    Store store;
    QVERIFY(store.open());
    QDatabase_Manager &db = *store.manager;
    DirectConnection direct(store.file);
    QVERIFY(direct.lock());

    // While the first command waits, a timer (GUI work) lifts the lock and
    // runs a command of its own; both finish, in the order they were given.
    int nestedId = -2;
    QList<qint64> nestedKeys;
    // Fires from inside the execCommand call below, which therefore has to keep processing events
    // while it waits. The captured locals are still alive then, because that call has not
    // returned.
    QTimer::singleShot(50, &db, [&] {
        direct.unlock();
        const QDatabase_Manager::BIND_LIST_T binds = {{QStringLiteral(":rc"), QVariant(qint64(9))}};
        nestedId = db.execCommand(QStringLiteral("INSERT INTO RCList (rc) VALUES (:rc);"), &binds);
        db.releaseCommand(nestedId);
    });
    const QDatabase_Manager::BIND_LIST_T binds = {{QStringLiteral(":rc"), QVariant(qint64(8))}};
    const int id = db.execCommand(QStringLiteral("INSERT INTO RCList (rc) VALUES (:rc);"), &binds);
    QCOMPARE(id, 0);
    // The outer command still holds id 0 while it waits, so the nested one gets the next free id.
    QCOMPARE(nestedId, 1);
    db.releaseCommand(id);
    // The key is declared bigint and not INTEGER, so rowid is a separate number that grows with
    // each insert. Sorting by it gives the order of the writes, not of the keys.
    QCOMPARE(direct.column(QStringLiteral("SELECT rc FROM RCList ORDER BY rowid;")),
             QVariantList({qint64(8), qint64(9)}));
}

void TestDatabaseManager::stopsCleanly()
{
    QString name;
    {
        Store store;
        // Taken before the store opens, so the one name added by open() is the manager's own
        // connection. The direct connection is made later and does not disturb the count.
        const QStringList before = QSqlDatabase::connectionNames();
        QVERIFY(store.open());
        const QStringList during = QSqlDatabase::connectionNames();
        QCOMPARE(during.size(), before.size() + 1);
        for (const QString &n : during)
            if (!before.contains(n))
                name = n;
        QVERIFY(name.startsWith(QStringLiteral("QSQLITE connection")));

        // A command given up while the worker is held, still unanswered when
        // the store is closed: the worker finishes it in its own thread.
        DirectConnection direct(store.file);
        // Keeps the wait on the locked file short, so the command is given up soon.
        store.manager->setWaitTimeout(100);
        QVERIFY(direct.lock());
        QCOMPARE(store.manager->execCommand(QStringLiteral("SELECT rc FROM RCList;")), -1);
        QVERIFY(direct.unlock());
        store.manager.reset();
    }
    // The connection must be removed from Qt's list when the manager is destroyed, even though a
    // command had been abandoned.
    QVERIFY(!QSqlDatabase::connectionNames().contains(name));

    // The thread stopped by itself: every later call fails at once.
    Store store;
    QVERIFY(store.open());
    // Ends the thread from outside while the manager still believes it is connected.
    store.manager->quit();
    QVERIFY(store.manager->wait(10000));
    QCOMPARE(store.manager->execCommand(QStringLiteral("SELECT rc FROM RCList;")), -1);
    // Polled with events running, since the manager may learn of the thread's end only after
    // wait() has returned.
    QTRY_VERIFY_WITH_TIMEOUT(!store.manager->isConnected(), 5000);
    QVERIFY(!store.manager->connectDatabase(QString(), QString()));
}

void TestDatabaseManager::twoStoresSideBySide()
{
    captured.clear();
    previousHandler = qInstallMessageHandler(captureMessages);
    Store first;
    Store second;
    // The second store is not opened if the first one fails.
    const bool opened = first.open() && second.open();
    // Put back before the first check, because a failing QVERIFY leaves the function at once and
    // the handler would stay installed.
    qInstallMessageHandler(previousHandler);
    QVERIFY(opened);
    // Held until the end of the test. The capturing handler is out by now, so messages logged
    // further down on this thread do not try to take the lock again.
    QMutexLocker locker(&capturedMutex);
    for (const QString &line : qAsConst(captured))
        QVERIFY2(!line.contains(QStringLiteral("duplicate connection name")), qPrintable(line));

    // Different keys for the two stores, so a write that went through the other store's connection
    // would show up in the comparison below.
    const QDatabase_Manager::BIND_LIST_T one = {{QStringLiteral(":rc"), QVariant(qint64(1))}};
    const QDatabase_Manager::BIND_LIST_T two = {{QStringLiteral(":rc"), QVariant(qint64(2))}};
    first.manager->releaseCommand(
        first.manager->execCommand(QStringLiteral("INSERT INTO RCList (rc) VALUES (:rc);"), &one));
    second.manager->releaseCommand(
        second.manager->execCommand(QStringLiteral("INSERT INTO RCList (rc) VALUES (:rc);"), &two));
    QCOMPARE(DirectConnection(first.file).column(QStringLiteral("SELECT rc FROM RCList;")),
             QVariantList({qint64(1)}));
    QCOMPARE(DirectConnection(second.file).column(QStringLiteral("SELECT rc FROM RCList;")),
             QVariantList({qint64(2)}));

    // The shipped file name sits in the application data location.
    QCOMPARE(QDatabase_Manager::databasePath(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                 + QStringLiteral("/kivo_cfg.db"));
    // Neither started nor given a file, so it must fall back to the default path.
    QDatabase_Manager unset;
    QCOMPARE(unset.databaseFile(), QDatabase_Manager::databasePath());
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
PORTIVO_TEST(TestDatabaseManager)
#include "tst_databasemanager.moc"
