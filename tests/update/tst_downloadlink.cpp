// A download whose folder is reached through a symbolic link that another
// user planted in a folder others can write (open to all, shared through a
// group the other user is in, or the other user's own): nothing is fetched,
// nothing lands where the link points, and the failure says why in words.

#include "common/testregistry.h"
#include "updaterig.h"

#include "model/savetarget.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

class TestDownloadLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void plantedFolderLinkRefused_data();
    void plantedFolderLinkRefused();
};

void TestDownloadLink::plantedFolderLinkRefused_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<uint>("folderUser");
    QTest::addColumn<uint>("folderGroup");
    QTest::newRow("folder open to all") << 0777 << 0u << 0u;
    // nogroup is the other user's own group
    QTest::newRow("folder shared through a group") << 02770 << 0u << 65534u;
    QTest::newRow("folder of the other user") << 0700 << 65534u << 65534u;
}

void TestDownloadLink::plantedFolderLinkRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    QFETCH(int, folderMode);
    QFETCH(uint, folderUser);
    QFETCH(uint, folderGroup);
    if (::geteuid() != 0)
        QSKIP("only root can give a link to another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString victim = dir.filePath(QStringLiteral("victim"));
    const QString shared = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(victim));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chown(QFile::encodeName(shared).constData(), folderUser, folderGroup), 0);
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);
    const QByteArray link = QFile::encodeName(shared + QStringLiteral("/downloads"));
    QCOMPARE(::symlink(QFile::encodeName(victim).constData(), link.constData()), 0);
    QCOMPARE(::lchown(link.constData(), 65534, 65534), 0);

    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.body = QByteArray(5000, 'x');
        return reply;
    });
    QUpdateManager manager;
    manager.autoCheck = false;
    manager.setServerUrl(server.url(QStringLiteral("/query?")));
    manager.downloadFolder = QFile::decodeName(link);
    UpdateOutcome outcome(manager);

    Part part = makePart(1, QStringLiteral("5"), 1, 0x60);
    part.newVersion = QStringLiteral("6");
    part.downloadUrl = server.url(QStringLiteral("/f.bin"));
    part.size = 5000;
    QVERIFY(manager.startDownload(part));
    QTRY_COMPARE_WITH_TIMEOUT(outcome.ends(), 1, 10000);
    QCOMPARE(outcome.error, 1);
    QString refusal;
    QVERIFY(!SaveTarget::mayWrite(part.localPath, &refusal));
    QCOMPARE(manager.failureText(), refusal);
    QVERIFY(refusal.contains(QDir::toNativeSeparators(part.localPath)));
    QVERIFY(server.requests().isEmpty());
    QCOMPARE(QDir(victim).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    QVERIFY(manager.wait(10000));
#endif
}

PORTIVO_TEST(TestDownloadLink)
#include "tst_downloadlink.moc"
