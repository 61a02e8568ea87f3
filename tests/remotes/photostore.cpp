/*
 * Helpers for photo-store tests on an SQLite file. Store opens the file through the program's
 * QDatabase_Manager, while DirectConnection reaches a file beside it, so putRows and storedBlobs
 * can plant and read rows without the cache. Photo loads finish later than the call that asks for
 * them, so the settle functions wait until the cache is idle, and bigOf and smallOf ask, wait and
 * ask again.
 */
#include "photostore.h"

#include "remotes/ownerphotoreader.h"

#include <QSqlError>
#include <QTest>
#include <QSqlQuery>
#include <QtDebug>

#include <atomic>

namespace photostore {

// Qt keeps connections by name, and adding a name twice replaces the earlier connection, so a
// counter makes each name new. A failed open is only logged; exec then returns false.
DirectConnection::DirectConnection(const QString &file)
{
    static std::atomic<int> counter{0};
    name = QStringLiteral("test direct %1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    // Short, so a lock taken by the program does not stall the test.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        qWarning() << "direct connection failed:" << db.lastError().text();
}

// The handle in the first statement is a temporary, gone before removeDatabase, which needs the
// connection to be out of use. Passing false keeps the lookup from opening it again.
DirectConnection::~DirectConnection()
{
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// Values are bound by position, one for each question mark in order.
bool DirectConnection::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(name, false));
    if (!query.prepare(sql)) {
        qWarning() << "direct prepare failed:" << query.lastError().text();
        return false;
    }
    for (const QVariant &v : values)
        query.addBindValue(v);
    const bool ok = query.exec();
    if (!ok)
        qWarning() << "direct exec failed:" << query.lastError().text();
    return ok;
}

// Takes the first field of each row. An empty list means either no rows or a failed query.
QVariantList DirectConnection::column(const QString &sql, const QVariantList &values)
{
    QVariantList out;
    QSqlQuery query(QSqlDatabase::database(name, false));
    if (!query.prepare(sql))
        return out;
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        return out;
    while (query.next())
        out << query.value(0);
    return out;
}

QStringList DirectConnection::tables()
{
    return QSqlDatabase::database(name, false).tables();
}

// Members are initialised in the order of their declaration, not of this list, so dir must be
// declared before file.
Store::Store() : file(dir.path() + QStringLiteral("/kivo_cfg.db")), manager(new QDatabase_Manager) {}

bool Store::open(bool tables)
{
    manager->setDatabaseFile(file);
    manager->start();
    if (!manager->connectDatabase(QString(), QString()))
        return false;
    if (tables)
        manager->createTables();
    return true;
}

// Red follows x and green y, each staying below 255: at width 300 the last column gives 299 * 255
// / 300 = 254. The xor in blue adds fine detail.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF, 255));
    return image;
}

// QImage equality compares formats too, so pictures are brought to one format before a comparison.
QImage asArgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// An existing RCList is kept and must have exactly these three columns. A repeated key stops the
// work with false, and the rows before it stay, as there is no transaction.
bool putRows(const QString &file, const QList<Row> &rows)
{
    DirectConnection direct(file);
    if (!direct.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS RCList (rc bigint unique primary key not null, "
                                    "photo_small MEDIUMBLOB, photo_big MEDIUMBLOB);")))
        return false;
    for (const Row &row : rows)
        if (!direct.exec(QStringLiteral("INSERT INTO RCList VALUES (?, ?, ?);"), {row.key, row.small, row.big}))
            return false;
    return true;
}

// Gives the small blob, then the big one. An empty list means no single row was read; a null blob
// still gives two entries.
QList<QByteArray> storedBlobs(const QString &file, qint64 key)
{
    DirectConnection direct(file);
    const QVariantList small = direct.column(QStringLiteral("SELECT photo_small FROM RCList WHERE rc = ?;"), {key});
    const QVariantList big = direct.column(QStringLiteral("SELECT photo_big FROM RCList WHERE rc = ?;"), {key});
    if (small.size() != 1 || big.size() != 1)
        return {};
    return {small.at(0).toByteArray(), big.at(0).toByteArray()};
}

StoredTimeLimit::StoredTimeLimit(int ms)
{
    OwnerPhotoReader::setStoredTimeLimitMs(ms);
}

// Puts back the default, not the limit found at construction, so the end of an inner limit also
// ends an outer one.
StoredTimeLimit::~StoredTimeLimit()
{
    OwnerPhotoReader::setStoredTimeLimitMs(OwnerPhotoReader::DefaultStoredTimeLimitMs);
}

// qWaitFor keeps events running between checks, so queued answers can arrive; false means the time
// ran out.
bool settle(QRCPhotoCache &cache, int ms)
{
    return QTest::qWaitFor([&cache] { return cache.isIdle(); }, ms);
}

// The connection is awaited first, since a cache with nothing queued yet can already be idle. Each
// wait has its own ms, so both may take twice that.
bool settleOpened(QDatabase_Manager &database, QRCPhotoCache &cache, int ms)
{
    // The load is queued in the same turn that sees the store open.
    return QTest::qWaitFor([&database] { return database.isConnected(); }, ms) && settle(cache, ms);
}

bool settled(const QDatabase_Manager &database, const QRCPhotoCache &cache)
{
    return database.isConnected() && cache.isIdle();
}

// The first call only starts a load if one is needed; its result is dropped. After a timeout the
// second call still returns what the cache gives then.
QImage bigOf(QRCPhotoCache &cache, int serial, int system)
{
    cache.bigPhoto(serial, system);
    if (!settle(cache))
        qWarning() << "the photo store did not answer";
    return cache.bigPhoto(serial, system);
}

QImage smallOf(QRCPhotoCache &cache, int serial, int system)
{
    cache.smallPhoto(serial, system);
    if (!settle(cache))
        qWarning() << "the photo store did not answer";
    return cache.smallPhoto(serial, system);
}

} // namespace photostore
