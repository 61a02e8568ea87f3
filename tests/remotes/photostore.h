#pragma once
// Shared helpers of the photo-store tests: a store file in a temporary
// folder, a second SQLite connection of the test's own to look at (or lock)
// that file behind the program's back, and test pictures.

#include "remotes/qdatabase_manager.h"

#include <QImage>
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

} // namespace photostore
