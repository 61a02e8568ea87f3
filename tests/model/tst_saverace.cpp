// Another user who can write the folder swaps the chosen name between a plain
// file and a symbolic link of theirs, over and over, while the program saves
// under it: whatever the timing, no save ever writes through the link, and
// each save either lands under the name itself or is refused in words. The
// other user is a child process running as uid 65534, which needs root.

#include "common/plantedfiles.h"
#include "common/testregistry.h"

#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace plantedfiles;

namespace {

#ifdef Q_OS_LINUX
// The other user: keeps a link of theirs to target under decoy or name and
// exchanges the two as fast as it can, so name is now a file, now the link. Only system calls after fork(); it ends
// with its parent, or after a minute whatever happens.
pid_t startSwapper(const QByteArray &folder, const QByteArray &name, const QByteArray &decoy,
                   const QByteArray &target)
{
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(3);
    ::alarm(60);
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
        ::_exit(2);
    const int dir = ::open(folder.constData(), O_PATH | O_DIRECTORY);
    if (dir < 0)
        ::_exit(4);
    for (;;) {
        // One of the two is the link, the other a file, until a save
        // replaces the link under name by its file: then a new link.
        struct stat entry;
        const bool decoyLink = ::fstatat(dir, decoy.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
                               && S_ISLNK(entry.st_mode);
        const bool nameLink = ::fstatat(dir, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0
                              && S_ISLNK(entry.st_mode);
        if (!decoyLink && !nameLink) {
            ::unlinkat(dir, decoy.constData(), 0);
            ::symlinkat(target.constData(), dir, decoy.constData());
        }
        ::syscall(SYS_renameat2, dir, decoy.constData(), dir, name.constData(), RENAME_EXCHANGE);
    }
}
#endif

} // namespace

class TestSaveRace : public QObject
{
    Q_OBJECT

private slots:
    void swappedName_data();
    void swappedName();
};

void TestSaveRace::swappedName_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<uint>("folderUser");
    QTest::addColumn<uint>("folderGroup");
    QTest::addColumn<QString>("save");
    QTest::addColumn<bool>("nameless"); // false: as where the file system writes no nameless files

    QTest::newRow("0777 folder, remote-control file") << 0777 << 0u << 0u << "rc file" << true;
    QTest::newRow("0777 folder, database") << 0777 << 0u << 0u << "database" << true;
    QTest::newRow("2775 folder shared through a group") << 02775 << 0u << nobody << "rc file" << true;
    QTest::newRow("0755 folder of the other user") << 0755 << nobody << nobody << "database" << true;
    QTest::newRow("0777 folder, named from the start") << 0777 << 0u << 0u << "rc file" << false;
}

void TestSaveRace::swappedName()
{
#ifndef Q_OS_LINUX
    QSKIP("exchanging two names at once is Linux's");
#else
    QFETCH(int, folderMode);
    QFETCH(uint, folderUser);
    QFETCH(uint, folderGroup);
    QFETCH(QString, save);
    QFETCH(bool, nameless);
    if (::geteuid() != 0)
        QSKIP("only root can run a helper as another user");
    const SavesWritten written(nameless);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The other user must reach the shared folder, not read the rest.
    QCOMPARE(::chmod(QFile::encodeName(root.path()).constData(), 0711), 0);
    const QString victim = root.filePath(QStringLiteral("victim.kvd"));
    QVERIFY(write(victim, precious));
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(victim).constData(), &before), 0);
    const QString shared = root.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    const QByteArray sharedName = QFile::encodeName(shared);
    QCOMPARE(::chown(sharedName.constData(), folderUser, folderGroup), 0);
    QCOMPARE(::chmod(sharedName.constData(), mode_t(folderMode)), 0);
    const QString name = QStringLiteral("пульты.kvs");
    const QString path = shared + QLatin1Char('/') + name;
    QVERIFY(write(path, "older"));

    const pid_t swapper = startSwapper(sharedName, QFile::encodeName(name), "decoy", QFile::encodeName(victim));
    QVERIFY(swapper > 0);
    auto stop = qScopeGuard([swapper] {
        ::kill(swapper, SIGKILL);
        ::waitpid(swapper, nullptr, 0);
    });
    // The swapper has started once the decoy is there.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(shared + QStringLiteral("/decoy")).exists()
                                 || QFileInfo(path).isSymLink(),
                             10000);

    const QList<QRemoteControl> rcs{QRemoteControl(7, 1, QStringLiteral("Иван"), true, 0, 2, 0)};
    const QList<QDbManipulator::DB_TARGET_T> targets;
    int saved = 0;
    int refused = 0;
    QStringList otherErrors;
    const QDeadlineTimer deadline(1500);
    for (int round = 0; round < 3000 && !deadline.hasExpired(); ++round) {
        QString error;
        const bool ok = save == QLatin1String("rc file") ? QDbManipulator::saveScript(path, rcs, QByteArray(), error)
                                                         : QDbManipulator::saveDatabase(path, targets, error);
        if (ok) {
            ++saved;
            QVERIFY(error.isEmpty());
        } else if (error.contains(QString::fromUtf8("символическ"))) {
            ++refused;
            QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        } else {
            otherErrors << error;
        }
        if (contents(victim) != precious)
            break;
    }
    stop.dismiss();
    ::kill(swapper, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(swapper, &status, 0), swapper);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the swapper could not run as the other user");

    qInfo("%d saves, %d refused, %d failed otherwise", saved, refused, int(otherErrors.size()));
    QCOMPARE(contents(victim), precious);
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(victim).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QVERIFY2(saved + refused > 0, qPrintable(otherErrors.value(0)));
    // A save under the name never fails for a reason other than the link.
    QVERIFY2(otherErrors.isEmpty(), qPrintable(otherErrors.join(QLatin1Char('\n'))));
    // No temporary file of a save is left behind.
    QStringList left = QDir(shared).entryList(QDir::Files | QDir::System | QDir::Hidden);
    left.removeAll(name);
    left.removeAll(QStringLiteral("decoy"));
    QCOMPARE(left, QStringList());
#endif
}

PORTIVO_TEST(TestSaveRace)
#include "tst_saverace.moc"
