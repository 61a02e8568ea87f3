// A download whose folder is reached through a symbolic link that another
// user planted in a folder everybody can write: nothing is fetched, nothing
// lands where the link points, and the failure says why in words.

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
    void plantedFolderLinkRefused();
};

void TestDownloadLink::plantedFolderLinkRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    if (::geteuid() != 0)
        QSKIP("only root can give a link to another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString victim = dir.filePath(QStringLiteral("victim"));
    const QString shared = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(victim));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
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
