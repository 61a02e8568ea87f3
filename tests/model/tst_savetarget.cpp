// Saving under a name in a folder that other users can write: a symbolic link
// another user planted there is not followed (QSaveFile would replace the
// file it points to), as the kernel's protected_symlinks rule does in sticky
// folders, here in every folder others can write. Real files, real links,
// and the real RC-file writer; the "other user" is uid 65534, which needs
// root to hand a link to.

#include "common/plantedfiles.h"
#include "common/testregistry.h"

#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"
#include "model/safesavefile.h"
#include "model/savetarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace plantedfiles;

namespace {

#ifdef Q_OS_UNIX
bool symlinkOwned(const QString &target, const QString &link, uint owner)
{
    const QByteArray name = QFile::encodeName(link);
    return ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0
           && (owner == ::geteuid() || ::lchown(name.constData(), owner, owner) == 0);
}
#endif

} // namespace

class TestSaveTarget : public QObject
{
    Q_OBJECT

private slots:
    void plantedLinks_data();
    void plantedLinks();
    void replacedWhole_data();
    void replacedWhole();
    void temporaryNameTaken();
    void newNameTakenMeanwhile_data();
    void newNameTakenMeanwhile();
};

// What lies under the chosen name, by whom, in a folder of which mode and
// owner; and whether the save must be refused.
void TestSaveTarget::plantedLinks_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("folderForeign"); // the folder belongs to the other user
    QTest::addColumn<int>("folderGroup");    // -1: the user's own
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("refused");

    // layout: "foreign link", "own link", "plain file", "nothing", "foreign dangling link",
    // "foreign link to folder" (a link on the way), "own link to foreign link"
    QTest::newRow("1777: link of another user") << 01777 << false << -1 << "foreign link" << true;
    QTest::newRow("0777: link of another user") << 0777 << false << -1 << "foreign link" << true;
    QTest::newRow("0777: dangling link of another user") << 0777 << false << -1 << "foreign dangling link" << true;
    QTest::newRow("0777: another user's link to a folder on the way")
        << 0777 << false << -1 << "foreign link to folder" << true;
    QTest::newRow("1777: own link to another user's link") << 01777 << false << -1 << "own link to foreign link" << true;
    QTest::newRow("1777: own link") << 01777 << false << -1 << "own link" << false;
    QTest::newRow("0777: own link") << 0777 << false << -1 << "own link" << false;
    QTest::newRow("1777: plain file") << 01777 << false << -1 << "plain file" << false;
    QTest::newRow("0777: nothing yet") << 0777 << false << -1 << "nothing" << false;
    // The owner of a folder can always plant a link in it.
    QTest::newRow("0777 of another user: that user's link") << 0777 << true << -1 << "foreign link" << true;
    QTest::newRow("0755 of another user: that user's link") << 0755 << true << -1 << "foreign link" << true;
    QTest::newRow("0755 of another user: own link") << 0755 << true << -1 << "own link" << false;
    QTest::newRow("0755 of another user: plain file") << 0755 << true << -1 << "plain file" << false;
    // Shared through a group: nogroup is the other user's own group.
    QTest::newRow("2775 root:nogroup: link of another user")
        << 02775 << false << int(nobody) << "foreign link" << true;
    QTest::newRow("0770 root:nogroup: another user's link to a folder on the way")
        << 0770 << false << int(nobody) << "foreign link to folder" << true;
    QTest::newRow("2775 root:nogroup: own link") << 02775 << false << int(nobody) << "own link" << false;
    // users holds nobody named here, yet is no private group of the user's:
    // who else is in it cannot be known for sure.
    QTest::newRow("2775 root:users: link of another user") << 02775 << false << 100 << "foreign link" << true;
    // Only the user (root) is in root's own group: nobody else could plant.
    QTest::newRow("2775 of the user's own group: link of another user")
        << 02775 << false << 0 << "foreign link" << false;
    QTest::newRow("0700: link of another user") << 0700 << false << -1 << "foreign link" << false;
    QTest::newRow("0755: link of another user") << 0755 << false << -1 << "foreign link" << false;
}

void TestSaveTarget::plantedLinks()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    QFETCH(int, folderMode);
    QFETCH(bool, folderForeign);
    QFETCH(int, folderGroup);
    QFETCH(QString, layout);
    QFETCH(bool, refused);
    const bool needsOther = layout.contains(QLatin1String("foreign")) || folderForeign;
    if (needsOther && ::geteuid() != 0)
        QSKIP("only root can give a link to another user");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString victim = root.filePath(QStringLiteral("victim.kvs"));
    QVERIFY(write(victim, precious));
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(elsewhere));
    const QString shared = root.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    if (folderForeign)
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), nobody, nobody), 0);
    if (folderGroup >= 0)
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), uid_t(-1), gid_t(folderGroup)), 0);
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);

    QString path = shared + QStringLiteral("/журнал.kvs");
    QString written = path; // where an allowed save lands
    if (layout == QLatin1String("foreign link")) {
        QVERIFY(symlinkOwned(victim, path, nobody));
        written = victim;
    } else if (layout == QLatin1String("own link")) {
        QVERIFY(symlinkOwned(victim, path, ::geteuid()));
        written = victim;
    } else if (layout == QLatin1String("plain file")) {
        QVERIFY(write(path, "older"));
    } else if (layout == QLatin1String("foreign dangling link")) {
        QVERIFY(symlinkOwned(elsewhere + QStringLiteral("/new.kvs"), path, nobody));
    } else if (layout == QLatin1String("foreign link to folder")) {
        QVERIFY(symlinkOwned(root.path(), shared + QStringLiteral("/folder"), nobody));
        path = shared + QStringLiteral("/folder/victim.kvs");
    } else if (layout == QLatin1String("own link to foreign link")) {
        QVERIFY(symlinkOwned(victim, shared + QStringLiteral("/theirs"), nobody));
        QVERIFY(symlinkOwned(QStringLiteral("theirs"), path, ::geteuid()));
    }

    QString refusal;
    QCOMPARE(!SaveTarget::mayWrite(path, &refusal), refused);

    const QList<QRemoteControl> rcs{QRemoteControl(7, 1, QStringLiteral("Иван"), true, 0, 2, 0)};
    QString error;
    const bool saved = QDbManipulator::saveScript(path, rcs, QByteArray(), error);
    QCOMPARE(saved, !refused);
    if (refused) {
        QCOMPARE(error, refusal);
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QCOMPARE(contents(victim), precious);
        QVERIFY(!QFileInfo::exists(elsewhere + QStringLiteral("/new.kvs")));
        QVERIFY(QFileInfo(path).isSymLink() || QFileInfo(shared + QStringLiteral("/folder")).isSymLink());
    } else {
        QVERIFY(refusal.isEmpty());
        QList<QRemoteControl> back;
        QByteArray data;
        QVERIFY2(QDbManipulator::loadScript(written, back, data, error), qPrintable(error));
        QCOMPARE(back, rcs);
        if (written != victim)
            QCOMPARE(contents(victim), precious);
        if (layout == QLatin1String("own link"))
            QVERIFY(QFileInfo(path).isSymLink()); // the save went through it, as before
        // Nothing but the name: no temporary file left.
        QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 1);
    }
#endif
}

// A save puts the file in place whole or not at all, with the mode a save
// by QSaveFile gives: a new file 0666 less the umask, a replaced one its
// old permissions. Whatever fails, the old file stays and no temporary file
// is left in the folder.
void TestSaveTarget::replacedWhole_data()
{
    QTest::addColumn<int>("oldMode"); // -1: no file yet
    QTest::addColumn<int>("umask");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("newMode");
    QTest::addColumn<bool>("nameless"); // written without a name until complete

    // Both ways a file is written: nameless where the file system allows,
    // under its temporary name from the start where it does not.
    for (const bool nameless : {true, false}) {
        auto row = [nameless](const char *name) -> QTestData & {
            return QTest::addRow("%s%s", name, nameless ? "" : ", named from the start");
        };
        row("new file, umask 022") << -1 << 022 << "commit" << true << 0644 << nameless;
        row("new file, umask 077") << -1 << 077 << "commit" << true << 0600 << nameless;
        row("new file, umask 0") << -1 << 0 << "commit" << true << 0666 << nameless;
        row("0640 file replaced") << 0640 << 022 << "commit" << true << 0640 << nameless;
        row("0604 file replaced, umask 077") << 0604 << 077 << "commit" << true << 0604 << nameless;
        row("0755 file replaced") << 0755 << 022 << "commit" << true << 0755 << nameless;
        row("cancelled") << 0640 << 022 << "cancel" << false << 0640 << nameless;
        row("dropped before commit") << 0640 << 022 << "drop" << false << 0640 << nameless;
        row("closed before commit") << 0640 << 022 << "close" << false << 0640 << nameless;
        row("write cut short by the file-size limit") << 0640 << 022 << "limit" << false << 0640 << nameless;
        row("new file cut short by the file-size limit") << -1 << 022 << "limit" << false << -1 << nameless;
    }
}

void TestSaveTarget::replacedWhole()
{
#ifndef Q_OS_LINUX
    QSKIP("the modes are those of Linux");
#else
    QFETCH(int, oldMode);
    QFETCH(int, umask);
    QFETCH(QString, ending);
    QFETCH(bool, saved);
    QFETCH(int, newMode);
    QFETCH(bool, nameless);
    const SavesWritten written(nameless);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString path = root.filePath(QStringLiteral("база.kvd"));
    const QByteArray old("the old content");
    if (oldMode >= 0) {
        QVERIFY(write(path, old));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)), 0);
    }
    // Larger than the write buffer, so that the limit meets a real write.
    QByteArray content;
    for (int i = 0; content.size() < 300000; ++i)
        content += QByteArray::number(i) + ' ';

    const mode_t previousMask = ::umask(mode_t(umask));
    auto restoreMask = qScopeGuard([previousMask] { ::umask(previousMask); });
    rlimit previousLimit{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    auto restoreLimit = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousSignal);
    });
    {
        SafeSaveFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
        QVERIFY(file.refusal().isEmpty());
        if (ending == QLatin1String("limit")) {
            rlimit limit = previousLimit;
            limit.rlim_cur = 100000;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        // Written in pieces, as the writers do.
        bool allWritten = true;
        for (int at = 0; at < content.size(); at += 1000)
            allWritten = file.write(content.mid(at, 1000)) == content.mid(at, 1000).size() && allWritten;
        if (ending == QLatin1String("cancel"))
            file.cancelWriting();
        if (ending == QLatin1String("close"))
            file.close();
        if (ending != QLatin1String("drop")) {
            const bool committed = file.flush() && file.commit();
            QCOMPARE(committed, saved);
            if (ending == QLatin1String("limit"))
                QVERIFY(!allWritten);
        }
        // Until commit the old file is untouched.
        if (!saved && oldMode >= 0)
            QCOMPARE(contents(path), old);
        // Written nameless, nothing but the old file has a name meanwhile.
        if (nameless && ending != QLatin1String("commit") && supportsNameless(root.path()))
            QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
                     oldMode >= 0 ? 1 : 0);
    }
    restoreLimit.dismiss();
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    std::signal(SIGXFSZ, previousSignal);

    const QStringList left = QDir(root.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    if (newMode < 0) {
        QCOMPARE(left, QStringList());
        return;
    }
    QCOMPARE(left, QStringList{QStringLiteral("база.kvd")});
    QCOMPARE(contents(path), saved ? content : old);
    struct stat entry;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &entry), 0);
    QCOMPARE(int(entry.st_mode & 07777), newMode);
#endif
}

// Another user who can write the folder moves the file being written away
// and puts a link of theirs under its temporary name: the save fails, the
// link is not put in place of the file, and the old file stays. (A file
// written nameless has that name only for the rename: the case is that of
// a file system without nameless files.)
void TestSaveTarget::temporaryNameTaken()
{
#ifndef Q_OS_LINUX
    QSKIP("the folder rules are those of Linux");
#else
    const SavesWritten written(false);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString victim = root.filePath(QStringLiteral("victim.kvs"));
    QVERIFY(write(victim, precious));
    const QString shared = root.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString path = shared + QStringLiteral("/пульты.kvs");
    QVERIFY(write(path, "older"));

    SafeSaveFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write("new content"), qint64(11));
    QStringList names = QDir(shared).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("пульты.kvs"));
    QCOMPARE(names.size(), 1);
    const QString temporary = shared + QLatin1Char('/') + names.first();
    QVERIFY(QFile::rename(temporary, shared + QStringLiteral("/taken")));
    QVERIFY(QFile::link(victim, temporary));
    QVERIFY(!file.commit());

    QCOMPARE(contents(path), QByteArray("older"));
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(contents(victim), precious);
    QVERIFY(QFileInfo(temporary).isSymLink()); // not theirs to remove either
#endif
}

void TestSaveTarget::newNameTakenMeanwhile_data()
{
    QTest::addColumn<bool>("nameless");
    QTest::addColumn<QString>("taker");
    for (const bool nameless : {true, false}) {
        const char *how = nameless ? "" : ", named from the start";
        QTest::addRow("by a file%s", how) << nameless << "file";
        QTest::addRow("by a link%s", how) << nameless << "link";
        QTest::addRow("by a dangling link%s", how) << nameless << "dangling link";
    }
}

// A new file's name is taken while the file is written: by a file, or by a
// link planted there. The save puts its file under the name itself, never
// through the link, and leaves no temporary file.
void TestSaveTarget::newNameTakenMeanwhile()
{
#ifndef Q_OS_LINUX
    QSKIP("the folder rules are those of Linux");
#else
    QFETCH(bool, nameless);
    QFETCH(QString, taker);
    const SavesWritten written(nameless);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString victim = root.filePath(QStringLiteral("victim.kvs"));
    QVERIFY(write(victim, precious));
    const QString shared = root.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    const QString path = shared + QStringLiteral("/новый.kvs");

    SafeSaveFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write("new content"), qint64(11));
    if (taker == QLatin1String("file"))
        QVERIFY(write(path, "taker"));
    else if (taker == QLatin1String("link"))
        QVERIFY(QFile::link(victim, path));
    else
        QVERIFY(QFile::link(root.filePath(QStringLiteral("nothing.kvs")), path));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(contents(path), QByteArray("new content"));
    QCOMPARE(contents(victim), precious);
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("nothing.kvs"))));
    QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("новый.kvs")});
#endif
}

PORTIVO_TEST(TestSaveTarget)
#include "tst_savetarget.moc"
