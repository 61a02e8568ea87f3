#pragma once
// Shared helpers of the photo-store tests: a store file in a temporary
// folder, a second SQLite connection of the test's own to look at (or lock)
// that file behind the program's back, and test pictures.

#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"

#include <QImage>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace photostore {

// The test's own connection to a store file; used from the test thread only.
class DirectConnection
{
public:
    explicit DirectConnection(const QString &file);
    ~DirectConnection();
    DirectConnection(const DirectConnection &) = delete;
    DirectConnection &operator=(const DirectConnection &) = delete;

    bool exec(const QString &sql, const QVariantList &values = {});
    // First column of every row.
    QVariantList column(const QString &sql, const QVariantList &values = {});
    // Holds an exclusive lock, so the program's statements on the file wait.
    bool lock() { return exec(QStringLiteral("BEGIN EXCLUSIVE;")); }
    bool unlock() { return exec(QStringLiteral("ROLLBACK;")); }
    QStringList tables();

private:
    QString name;
};

// A started manager connected to a fresh store file in a temporary folder.
struct Store
{
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<QDatabase_Manager> manager;

    Store();
    // Starts the thread, connects and (optionally) creates the tables.
    bool open(bool tables = true);
};

QImage picture(int width, int height);
QImage asArgb(const QImage &image);

// Rows put into a store file behind the program's back, the table made
// first when it is missing.
struct Row
{
    qint64 key = 0;
    QByteArray small;
    QByteArray big;
};
bool putRows(const QString &file, const QList<Row> &rows);
// The stored blobs of a row, small then big, as they are in the file.
QList<QByteArray> storedBlobs(const QString &file, qint64 key);

// The time of one stored picture, set for one test.
struct StoredTimeLimit
{
    explicit StoredTimeLimit(int ms);
    ~StoredTimeLimit();
};

// The cache has nothing left to ask of the store (false after ms).
bool settle(QRCPhotoCache &cache, int ms = 30000);
// The store of a window opened and everything its load asked for read.
bool settleOpened(QDatabase_Manager &database, QRCPhotoCache &cache, int ms = 30000);
// Whether the store is open and has nothing left to read.
bool settled(const QDatabase_Manager &database, const QRCPhotoCache &cache);
// The photo as the store gives it: asked for, and waited for.
QImage bigOf(QRCPhotoCache &cache, int serial, int system);
QImage smallOf(QRCPhotoCache &cache, int serial, int system);

} // namespace photostore
