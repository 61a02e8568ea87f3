#include "remotes/qrcphotocache.h"

#include "remotes/ownerphotoreader.h"
#include "remotes/qdatabase_manager.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>

namespace {

const QString kSmall = QStringLiteral("photo_small");
const QString kBig = QStringLiteral("photo_big");

// A stored blob is outside input as much as a file. One beyond a photo
// file's bound is not even read (SQLite knows a blob's length without
// reading it); the others are decoded in the database thread, one at a
// time, through the same reader as a file, and come back fitted.
QString photoColumn(const QString &column)
{
    return QStringLiteral("CASE WHEN typeof(%1) = 'blob' AND length(%1) <= %2 THEN %1 END AS %1")
        .arg(column, QString::number(OwnerPhotoReader::MaxFileBytes));
}

const QDatabase_Manager::PHOTO_COLUMNS_T &photoColumns()
{
    static const QDatabase_Manager::PHOTO_COLUMNS_T columns = {
        qMakePair(kSmall, int(QRCPhotoCache::SMALL_PHOTO_SIZE)),
        qMakePair(kBig, int(QRCPhotoCache::BIG_PHOTO_SIZE)),
    };
    return columns;
}

QImage photoOf(const QVariant &decoded)
{
    return decoded.value<QImage>();
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QDatabase_Manager::BIND_LIST_T keyBind(qint64 key)
{
    return {qMakePair(QStringLiteral(":rc"), QVariant(key))};
}

} // namespace

QRCPhotoCache::QRCPhotoCache(QObject *parent, QDatabase_Manager *database)
    : QObject(parent), database(database)
{
}

QRCPhotoCache::~QRCPhotoCache() = default;

qint64 QRCPhotoCache::photoKey(int serial, int system)
{
    return qint64(quint64(quint8(system)) << 32 | quint64(quint32(serial)));
}

QSize QRCPhotoCache::fittedSize(const QSize &size, int limit)
{
    if (size.width() <= limit && size.height() <= limit)
        return size;
    QSize fitted = size.scaled(limit, limit, Qt::KeepAspectRatio);
    // A very thin picture must not round down to nothing: that would turn a
    // photo into a deletion.
    return fitted.expandedTo(QSize(1, 1));
}

QImage QRCPhotoCache::fitted(const QImage &image, int limit)
{
    if (image.isNull())
        return QImage();
    const QSize size = fittedSize(image.size(), limit);
    if (size == image.size())
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int QRCPhotoCache::findEntry(int serial, int system) const
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).serial == serial && entries.at(i).system == system)
            return i;
    return -1;
}

bool QRCPhotoCache::loadAll(int what)
{
    if (!database || !database->isConnected())
        return false;
    QString columns;
    switch (what) {
    case 0: columns = QStringLiteral("rc"); break;
    case 1: columns = QStringLiteral("rc, ") + photoColumn(kSmall); break;
    case 2: columns = QStringLiteral("rc, ") + photoColumn(kSmall) + QStringLiteral(", ") + photoColumn(kBig); break;
    default: return false;
    }
    const int id = database->execCommand(QStringLiteral("SELECT %1 FROM RCList;").arg(columns), nullptr,
                                         &photoColumns());
    if (id < 0)
        return false;
    entries.clear();
    while (database->nextRecord(id)) {
        RC_PHOTO_T entry;
        const qint64 key = database->value(id, QStringLiteral("rc")).toLongLong();
        entry.serial = int(quint32(quint64(key) & 0xFFFFFFFFu));
        entry.system = int((quint64(key) >> 32) & 0xFFu);
        entry.level = what;
        if (what >= 1)
            entry.small = photoOf(database->value(id, kSmall));
        if (what == 2)
            entry.big = photoOf(database->value(id, kBig));
        entries.append(entry);
    }
    database->releaseCommand(id);
    return true;
}

QImage QRCPhotoCache::smallPhoto(int serial, int system)
{
    int index = findEntry(serial, system);
    if (index < 0)
        return QImage();
    if (entries.at(index).level >= 1)
        return entries.at(index).small;
    if (!database || !database->isConnected())
        return QImage();
    const auto binds = keyBind(photoKey(serial, system));
    const int id = database->execCommand(
        QStringLiteral("SELECT %1 FROM RCList WHERE rc=:rc").arg(photoColumn(kSmall)), &binds, &photoColumns());
    if (id < 0)
        return QImage();
    QImage small;
    const bool found = database->nextRecord(id);
    if (found)
        small = photoOf(database->value(id, kSmall));
    database->releaseCommand(id);
    // Other GUI work may have changed the cache during the wait.
    index = findEntry(serial, system);
    if (!found || index < 0)
        return found ? small : QImage();
    RC_PHOTO_T &entry = entries[index];
    if (entry.level == 0) {
        entry.small = small;
        entry.big = QImage();
        entry.level = 1;
    }
    return entry.small;
}

QImage QRCPhotoCache::bigPhoto(int serial, int system)
{
    int index = findEntry(serial, system);
    if (index < 0)
        return QImage();
    if (entries.at(index).level == 2)
        return entries.at(index).big;
    if (!database || !database->isConnected())
        return QImage();
    const auto binds = keyBind(photoKey(serial, system));
    const int id = database->execCommand(
        QStringLiteral("SELECT %1,%2 FROM RCList WHERE rc=:rc").arg(photoColumn(kBig), photoColumn(kSmall)), &binds,
        &photoColumns());
    if (id < 0)
        return QImage();
    QImage big;
    QImage small;
    const bool found = database->nextRecord(id);
    if (found) {
        big = photoOf(database->value(id, kBig));
        small = photoOf(database->value(id, kSmall));
    }
    database->releaseCommand(id);
    index = findEntry(serial, system);
    if (!found || index < 0)
        return found ? big : QImage();
    RC_PHOTO_T &entry = entries[index];
    if (entry.level < 2) {
        entry.small = small;
        entry.big = big;
        entry.level = 2;
    }
    return entry.big;
}

bool QRCPhotoCache::setPhoto(int serial, int system, const QImage &image)
{
    const QImage big = fitted(image, BIG_PHOTO_SIZE);
    if (big == bigPhoto(serial, system))
        return true;

    const qint64 key = photoKey(serial, system);
    if (big.isNull()) {
        bool ran = false;
        if (database && database->isConnected()) {
            const auto binds = keyBind(key);
            const int id = database->execCommand(
                QStringLiteral("DELETE FROM RCList WHERE rc=:rc;"), &binds);
            ran = id >= 0;
            database->releaseCommand(id);
        }
        const int index = findEntry(serial, system);
        if (index >= 0)
            entries.removeAt(index);
        return ran;
    }

    if (!database || !database->isConnected())
        return false;
    const QImage small = fitted(image, SMALL_PHOTO_SIZE);
    const QDatabase_Manager::BIND_LIST_T binds = {
        qMakePair(QStringLiteral(":photo_big"), QVariant(pngBytes(big))),
        qMakePair(QStringLiteral(":photo_small"), QVariant(pngBytes(small))),
        qMakePair(QStringLiteral(":rc"), QVariant(key)),
    };
    const bool update = findEntry(serial, system) >= 0;
    const int id = database->execCommand(
        update ? QStringLiteral("UPDATE RCList SET photo_big = :photo_big,photo_small = "
                                ":photo_small WHERE rc = :rc;")
               : QStringLiteral("INSERT INTO RCList (rc,photo_big,photo_small) VALUES "
                                "(:rc,:photo_big,:photo_small);"),
        &binds);
    if (id < 0)
        return false;
    database->releaseCommand(id);

    const RC_PHOTO_T stored{serial, system, small, big, 2};
    const int index = findEntry(serial, system);
    if (index >= 0)
        entries[index] = stored;
    else
        entries.append(stored);
    return true;
}
