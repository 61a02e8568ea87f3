#include "photostore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

#include <atomic>

namespace photostore {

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

DirectConnection::~DirectConnection()
{
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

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

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF, 255));
    return image;
}

QImage asArgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace photostore
