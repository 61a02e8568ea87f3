#include "common/testregistry.h"
#include "photofixtures.h"
#include "photostore.h"

#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"

#include <QSignalSpy>
#include <QtTest>

using photostore::asArgb;
using photostore::bigOf;
using photostore::DirectConnection;
using photostore::picture;
using photostore::settle;
using photostore::smallOf;
using photostore::Store;

namespace {

QVariantList rowCount(DirectConnection &direct)
{
    return direct.column(QStringLiteral("SELECT count(*) FROM RCList;"));
}

} // namespace

class TestPhotoCache : public QObject
{
    Q_OBJECT

private slots:
    void storesBothSizes_data();
    void storesBothSizes();
    void keyOfSerialAndSystem_data();
    void keyOfSerialAndSystem();
    void unchangedPhotoWritesNothing();
    void replacesAndDeletes();
    void fillsFromStore();
    void loadsOnDemandAfterKeysOnly();
    void withoutStore();
    void failedWriteLeavesCache();
    void undecodableBlobGivesNoPhoto();
    void unreadPhotoIsNotRemoved();
    void queuedWritesLandBeforeTheCacheGoes();
};

void TestPhotoCache::storesBothSizes_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("big");
    QTest::addColumn<QSize>("small");
    QTest::newRow("wide, both scaled") << QSize(600, 400) << QSize(300, 200) << QSize(32, 21);
    QTest::newRow("tiny, never enlarged") << QSize(20, 20) << QSize(20, 20) << QSize(20, 20);
    QTest::newRow("tall, height over") << QSize(200, 500) << QSize(120, 300) << QSize(12, 32);
    QTest::newRow("exactly the limits") << QSize(300, 300) << QSize(300, 300) << QSize(32, 32);
    QTest::newRow("big fits, small scaled") << QSize(100, 50) << QSize(100, 50) << QSize(32, 16);
    QTest::newRow("a thin strip keeps one pixel")
        << QSize(1000, 2) << QSize(300, 1) << QSize(32, 1);
}

void TestPhotoCache::storesBothSizes()
{
    QFETCH(QSize, given);
    QFETCH(QSize, big);
    QFETCH(QSize, small);
    Store store;
    QVERIFY(store.open());
    const QImage image = picture(given.width(), given.height());
    {
        QRCPhotoCache cache(nullptr, store.manager.get());
        QVERIFY(cache.setPhoto(1234, 2, image));
        // Shown as set at once, written behind.
        QCOMPARE(cache.bigPhoto(1234, 2).size(), big);
        QCOMPARE(cache.smallPhoto(1234, 2).size(), small);
        QVERIFY(settle(cache));
        QCOMPARE(cache.bigPhoto(1234, 2).size(), big);
    }

    // Both blobs are PNG and read back with the same sizes in a new cache.
    DirectConnection direct(store.file);
    for (const QString &column : {QStringLiteral("photo_big"), QStringLiteral("photo_small")})
        QVERIFY(direct.column(QStringLiteral("SELECT %1 FROM RCList;").arg(column))
                    .value(0).toByteArray().startsWith("\x89PNG\r\n\x1a\n"));
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.loadAll(2));
    QVERIFY(settle(cache));
    const QImage readBig = cache.bigPhoto(1234, 2);
    QCOMPARE(readBig.size(), big);
    QCOMPARE(cache.smallPhoto(1234, 2).size(), small);
    if (big == given)
        QCOMPARE(asArgb(readBig), asArgb(image)); // stored as given, pixel for pixel
    else // smooth scaling keeps the picture: the corners keep their colours
        QVERIFY(qAbs(qRed(readBig.pixel(readBig.width() - 1, 0)) - 255) < 16);
}

void TestPhotoCache::keyOfSerialAndSystem_data()
{
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("system");
    QTest::addColumn<qint64>("key");
    QTest::newRow("serial 1 system 2") << 1 << 2 << qint64(8589934593LL);
    QTest::newRow("highest serial bit") << int(0x80000000u) << 3 << qint64(0x380000000LL);
    QTest::newRow("all serial bits") << -1 << 3 << qint64(3LL * 4294967296LL + 4294967295LL);
    QTest::newRow("largest system") << 7 << 255 << qint64(255LL * 4294967296LL + 7);
    QTest::newRow("blank remote") << 0 << 0 << qint64(0);
}

void TestPhotoCache::keyOfSerialAndSystem()
{
    QFETCH(int, serial);
    QFETCH(int, system);
    QFETCH(qint64, key);
    QCOMPARE(QRCPhotoCache::photoKey(serial, system), key);

    Store store;
    QVERIFY(store.open());
    {
        QRCPhotoCache cache(nullptr, store.manager.get());
        QVERIFY(cache.setPhoto(serial, system, picture(40, 30)));
        QVERIFY(settle(cache));
    }
    DirectConnection direct(store.file);
    QCOMPARE(direct.column(QStringLiteral("SELECT rc FROM RCList;")), QVariantList({key}));

    // The key read back gives the same remote control, and only that one.
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.loadAll(1));
    QVERIFY(settle(cache));
    QCOMPARE(cache.smallPhoto(serial, system).size(), QSize(32, 24));
    QVERIFY(cache.smallPhoto(serial, system + 1).isNull());
    QVERIFY(cache.smallPhoto(serial ^ 1, system).isNull());
}

void TestPhotoCache::unchangedPhotoWritesNothing()
{
    Store store;
    QVERIFY(store.open());
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.setPhoto(10, 2, picture(500, 500)));
    QVERIFY(settle(cache));

    // With the file locked by another holder any write would fail; these
    // calls must not need one.
    DirectConnection direct(store.file);
    store.manager->releaseCommand(store.manager->execCommand(QStringLiteral("PRAGMA busy_timeout = 200;")));
    QVERIFY(direct.lock());
    QSignalSpy failed(&cache, &QRCPhotoCache::signal_write_failed);
    QVERIFY(cache.setPhoto(10, 2, cache.bigPhoto(10, 2)));
    QVERIFY(cache.setPhoto(11, 2, QImage())); // no photo, none wanted
    QVERIFY(cache.isIdle());
    // A real change does need the file: shown at once, refused by the store.
    QVERIFY(cache.setPhoto(10, 2, picture(10, 10)));
    QCOMPARE(cache.bigPhoto(10, 2).size(), QSize(10, 10));
    QVERIFY(failed.wait(20000));
    QCOMPARE(failed.at(0), (QVariantList{10, 2}));
    QVERIFY(direct.unlock());

    QCOMPARE(cache.bigPhoto(10, 2).size(), QSize(300, 300)); // the failed change left the old one
    QCOMPARE(rowCount(direct), QVariantList({qint64(1)}));
}

void TestPhotoCache::replacesAndDeletes()
{
    Store store;
    QVERIFY(store.open());
    QRCPhotoCache cache(nullptr, store.manager.get());
    DirectConnection direct(store.file);
    const qint64 key = QRCPhotoCache::photoKey(77, 3);

    QVERIFY(cache.setPhoto(77, 3, picture(64, 64)));
    QVERIFY(cache.setPhoto(77, 3, picture(400, 100))); // an update of the known row
    QVERIFY(settle(cache));
    QCOMPARE(direct.column(QStringLiteral("SELECT rc FROM RCList;")), QVariantList({key}));
    QCOMPARE(QImage::fromData(direct.column(QStringLiteral("SELECT photo_big FROM RCList;"))
                                  .value(0).toByteArray()).size(),
             QSize(300, 75));
    QCOMPARE(QImage::fromData(direct.column(QStringLiteral("SELECT photo_small FROM RCList;"))
                                  .value(0).toByteArray()).size(),
             QSize(32, 8));

    QVERIFY(cache.setPhoto(77, 3, QImage()));
    QVERIFY(cache.bigPhoto(77, 3).isNull());
    QVERIFY(settle(cache));
    QCOMPARE(rowCount(direct), QVariantList({qint64(0)}));
    QVERIFY(cache.bigPhoto(77, 3).isNull());
    QVERIFY(cache.smallPhoto(77, 3).isNull());
    QVERIFY(cache.isIdle()); // known to be gone, not asked for
    // Storing again inserts a new row.
    QVERIFY(cache.setPhoto(77, 3, picture(8, 8)));
    QVERIFY(settle(cache));
    QCOMPARE(rowCount(direct), QVariantList({qint64(1)}));
}

void TestPhotoCache::fillsFromStore()
{
    Store store;
    QVERIFY(store.open());
    {
        QRCPhotoCache writer(nullptr, store.manager.get());
        QVERIFY(writer.setPhoto(1, 2, picture(100, 100)));
        QVERIFY(writer.setPhoto(2, 2, picture(200, 100)));
        QVERIFY(writer.setPhoto(3, 3, picture(50, 200)));
        QVERIFY(settle(writer));
    }
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.loadAll(1));
    QVERIFY(settle(cache));
    QCOMPARE(bigOf(cache, 2, 2).size(), QSize(200, 100)); // read once ...

    // ... after which the rows can go behind the cache's back: what it
    // loaded needs no database, what it did not load comes from the table.
    DirectConnection direct(store.file);
    QVERIFY(direct.exec(QStringLiteral("DELETE FROM RCList;")));
    QCOMPARE(cache.smallPhoto(1, 2).size(), QSize(32, 32));
    QCOMPARE(cache.smallPhoto(2, 2).size(), QSize(32, 16));
    QCOMPARE(cache.smallPhoto(3, 3).size(), QSize(8, 32));
    QCOMPARE(cache.bigPhoto(2, 2).size(), QSize(200, 100));
    QVERIFY(cache.isIdle());
    QVERIFY(bigOf(cache, 1, 2).isNull());
    QCOMPARE(cache.smallPhoto(1, 2).size(), QSize(32, 32)); // a missing row leaves the entry

    QVERIFY(cache.loadAll(1)); // rebuilt from the now empty table
    QVERIFY(settle(cache));
    QVERIFY(cache.smallPhoto(1, 2).isNull());
    QVERIFY(cache.bigPhoto(2, 2).isNull());
}

void TestPhotoCache::loadsOnDemandAfterKeysOnly()
{
    Store store;
    QVERIFY(store.open());
    {
        QRCPhotoCache writer(nullptr, store.manager.get());
        QVERIFY(writer.setPhoto(5, 2, picture(90, 60)));
        QVERIFY(writer.setPhoto(6, 2, picture(90, 60)));
        QVERIFY(settle(writer));
    }
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.loadAll(0));
    QVERIFY(settle(cache));
    // Not read yet: asked of the store, which tells when it is there.
    QSignalSpy changed(&cache, &QRCPhotoCache::signal_photo_changed);
    QVERIFY(cache.smallPhoto(5, 2).isNull());
    QVERIFY(cache.isReading(5, 2, false));
    QVERIFY(changed.wait(20000));
    QCOMPARE(changed.at(0), (QVariantList{5, 2}));
    QCOMPARE(cache.smallPhoto(5, 2).size(), QSize(32, 21)); // read now, then kept
    QCOMPARE(bigOf(cache, 6, 2).size(), QSize(90, 60));     // brings the small one too
    DirectConnection direct(store.file);
    QVERIFY(direct.exec(QStringLiteral("DELETE FROM RCList;")));
    QCOMPARE(cache.smallPhoto(5, 2).size(), QSize(32, 21));
    QCOMPARE(cache.smallPhoto(6, 2).size(), QSize(32, 21));
    QVERIFY(cache.isIdle());
    QVERIFY(bigOf(cache, 5, 2).isNull()); // not loaded, and gone from the table
}

void TestPhotoCache::withoutStore()
{
    Store store;
    store.manager->setDatabaseFile(QStringLiteral("/no such folder/kivo_cfg.db"));
    store.manager->start();
    QVERIFY(!store.manager->connectDatabase(QString(), QString()));
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(!cache.loadAll(1));
    QVERIFY(cache.smallPhoto(1, 2).isNull());
    QVERIFY(cache.bigPhoto(1, 2).isNull());
    QVERIFY(!cache.setPhoto(1, 2, picture(10, 10)));
    QVERIFY(cache.setPhoto(1, 2, QImage())); // nothing to change
    QVERIFY(!cache.loadAll(7));
}

void TestPhotoCache::failedWriteLeavesCache()
{
    Store store;
    QVERIFY(store.open());
    DirectConnection direct(store.file);
    // A row the cache was never told of: its insert breaks the unique key.
    QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList (rc) VALUES (?);"),
                        {QRCPhotoCache::photoKey(4, 2)}));
    QRCPhotoCache cache(nullptr, store.manager.get());
    QSignalSpy failed(&cache, &QRCPhotoCache::signal_write_failed);
    QVERIFY(cache.setPhoto(4, 2, picture(30, 30)));
    QVERIFY(failed.wait(20000));
    QVERIFY(settle(cache));
    QCOMPARE(failed.size(), 1);
    QVERIFY(cache.bigPhoto(4, 2).isNull());
    QVERIFY(cache.smallPhoto(4, 2).isNull());
    // Nothing was left held by the failure.
    QCOMPARE(store.manager->createCommand(QStringLiteral("SELECT 1;")), 0);
}

void TestPhotoCache::undecodableBlobGivesNoPhoto()
{
    Store store;
    QVERIFY(store.open());
    DirectConnection direct(store.file);
    QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList VALUES (?, ?, ?);"),
                        {QRCPhotoCache::photoKey(9, 2), QByteArray("not a picture"), QByteArray()}));
    QRCPhotoCache cache(nullptr, store.manager.get());
    QSignalSpy failed(&cache, &QRCPhotoCache::signal_write_failed);
    QVERIFY(cache.loadAll(2));
    QVERIFY(settle(cache));
    QVERIFY(cache.smallPhoto(9, 2).isNull());
    QVERIFY(cache.bigPhoto(9, 2).isNull());
    QVERIFY(cache.isIdle()); // read, as none
    // The row is known, so a real photo replaces it rather than colliding.
    QVERIFY(cache.setPhoto(9, 2, picture(12, 12)));
    QVERIFY(settle(cache));
    QVERIFY(failed.isEmpty());
    QRCPhotoCache fresh(nullptr, store.manager.get());
    QVERIFY(fresh.loadAll(2));
    QVERIFY(settle(fresh));
    QCOMPARE(fresh.bigPhoto(9, 2).size(), QSize(12, 12));
}

// A stored photo that has not been read yet has been shown to nobody: a
// null photo given for it (an edit applied before the photo came) leaves
// it stored. One that was read and shown is removed.
void TestPhotoCache::unreadPhotoIsNotRemoved()
{
    Store store;
    QVERIFY(store.open());
    {
        QRCPhotoCache writer(nullptr, store.manager.get());
        QVERIFY(writer.setPhoto(3, 2, picture(90, 60)));
        QVERIFY(writer.setPhoto(4, 2, picture(90, 60)));
        QVERIFY(settle(writer));
    }
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.loadAll(1));
    QVERIFY(settle(cache));
    QVERIFY(cache.setPhoto(3, 2, QImage()));
    QVERIFY(cache.bigPhoto(4, 2).isNull()); // asked for, not there yet
    QVERIFY(cache.setPhoto(4, 2, QImage()));
    QVERIFY(settle(cache));
    DirectConnection direct(store.file);
    QCOMPARE(rowCount(direct), QVariantList({qint64(2)}));

    QCOMPARE(cache.bigPhoto(4, 2).size(), QSize(90, 60));
    QVERIFY(cache.setPhoto(4, 2, QImage()));
    QVERIFY(settle(cache));
    QCOMPARE(direct.column(QStringLiteral("SELECT rc FROM RCList;")),
             QVariantList({QRCPhotoCache::photoKey(3, 2)}));
}

// Photos set, and removed, while a slow read of the load is under way are
// written in their order; the cache going away meanwhile writes them first.
void TestPhotoCache::queuedWritesLandBeforeTheCacheGoes()
{
    Store store;
    QVERIFY(store.open());
    DirectConnection direct(store.file);
    for (int serial = 1; serial <= 20; ++serial)
        QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList VALUES (?, ?, ?);"),
                            {QRCPhotoCache::photoKey(serial, 3), photofixtures::encoded(picture(600, 400), "PNG"),
                             photofixtures::encoded(picture(600, 400), "PNG")}));
    {
        QRCPhotoCache cache(nullptr, store.manager.get());
        QVERIFY(cache.loadAll(2));
        QTRY_VERIFY_WITH_TIMEOUT(cache.isReading(20, 3, true), 20000);
        QVERIFY(cache.setPhoto(7, 2, picture(40, 30)));
        QVERIFY(cache.setPhoto(8, 2, picture(50, 40)));
        QVERIFY(cache.setPhoto(7, 2, picture(60, 50)));
        QVERIFY(!cache.isIdle());
    }
    QCOMPARE(direct.column(QStringLiteral("SELECT rc FROM RCList WHERE rc < ? ORDER BY rc;"),
                           {QRCPhotoCache::photoKey(0, 3)}),
             QVariantList({QRCPhotoCache::photoKey(7, 2), QRCPhotoCache::photoKey(8, 2)}));
    QCOMPARE(QImage::fromData(direct.column(QStringLiteral("SELECT photo_big FROM RCList WHERE rc = ?;"),
                                            {QRCPhotoCache::photoKey(7, 2)})
                                  .value(0)
                                  .toByteArray())
                 .size(),
             QSize(60, 50));
    QCOMPARE(rowCount(direct), QVariantList({qint64(22)}));
}

PORTIVO_TEST(TestPhotoCache)
#include "tst_photocache.moc"
