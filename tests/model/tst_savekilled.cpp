// A save killed half-way (power cut, kill -9) keeps the old file and leaves
// nothing behind once the next save in that folder has run: written
// nameless, it leaves nothing at all; written under its temporary name (a
// file system without nameless files), the next save removes it. What is
// not a save's own leftover is never touched, nor is the file of a save
// still running. The save killed is a child process, this test's own
// program started again to save and wait for its SIGKILL.

#include "common/plantedfiles.h"
#include "common/safesavefiletesthooks.h"
#include "common/testregistry.h"

#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"
#include "model/safesavefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace plantedfiles;

namespace {

// Set for the child: "nameless " or "named " and the path it saves.
const char childVariable[] = "PORTIVO_TEST_SAVE_UNTIL_KILLED";
// What the child writes before it waits: a file of some size.
constexpr int childBytes = 8 * 1024 * 1024;

#ifdef Q_OS_LINUX
// The child: begins the save, writes most of the file, says so on its
// output and waits. It never outlives its parent, nor a minute.
[[noreturn]] void saveUntilKilled(const QByteArray &how)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::alarm(60);
    const int space = how.indexOf(' ');
    SafeSaveFileTestHooks::setNameless(how.left(space) == "nameless");
    SafeSaveFile file(QString::fromUtf8(how.mid(space + 1)));
    if (!file.open(QIODevice::WriteOnly))
        ::_exit(2);
    const QByteArray piece(64 * 1024, 'x');
    for (int written = 0; written < childBytes; written += piece.size())
        if (file.write(piece) != piece.size())
            ::_exit(3);
    if (!file.flush())
        ::_exit(4);
    const char ready[] = "ready\n";
    if (::write(STDOUT_FILENO, ready, sizeof ready - 1) != ssize_t(sizeof ready - 1))
        ::_exit(5);
    for (;;)
        ::pause();
}

// The child's part is taken before the test runner starts.
const bool isChild = [] {
    const QByteArray how = qgetenv(childVariable);
    if (!how.isEmpty())
        saveUntilKilled(how);
    return false;
}();

#endif

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A save's temporary name, as it makes them.
bool isLeftover(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.~portivo-[a-z0-9]{8}\\.tmp$"));
    return pattern.match(name).hasMatch();
}

bool saveRcFile(const QString &path)
{
    const QList<QRemoteControl> rcs{QRemoteControl(7, 1, QStringLiteral("Иван"), true, 0, 2, 0)};
    QString error;
    return QDbManipulator::saveScript(path, rcs, QByteArray(), error);
}

} // namespace

class TestSaveKilled : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesNothing_data();
    void killedSaveLeavesNothing();
    void onlyOwnLeftoversGo_data();
    void onlyOwnLeftoversGo();
    void longNameGetsATemporaryName();
};

void TestSaveKilled::killedSaveLeavesNothing_data()
{
    QTest::addColumn<bool>("nameless");
    QTest::addColumn<QString>("next"); // the name the next save in the folder writes
    QTest::newRow("nameless, then the same name") << true << "база.kvd";
    QTest::newRow("nameless, then another name") << true << "другой.kvs";
    QTest::newRow("named, then the same name") << false << "база.kvd";
    QTest::newRow("named, then another name") << false << "другой.kvs";
}

void TestSaveKilled::killedSaveLeavesNothing()
{
#ifndef Q_OS_LINUX
    QSKIP("the saves of other systems are QSaveFile's");
#else
    QFETCH(bool, nameless);
    QFETCH(QString, next);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    if (nameless && !supportsNameless(root.path()))
        QSKIP("this file system writes no nameless files");
    const QString path = root.filePath(QStringLiteral("база.kvd"));
    QVERIFY(write(path, "the old content"));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable),
                       (nameless ? QStringLiteral("nameless ") : QStringLiteral("named ")) + path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
    auto stop = qScopeGuard([&child] {
        child.kill();
        child.waitForFinished(10000);
    });
    QByteArray said;
    while (!said.contains('\n') && child.state() == QProcess::Running && child.waitForReadyRead(20000))
        said += child.readAllStandardOutput();
    QCOMPARE(said, QByteArray("ready\n"));

    // Half-way: the old file whole; a nameless save shows no other name, a
    // named one its temporary file, which a save beside it leaves alone.
    QCOMPARE(contents(path), QByteArray("the old content"));
    QStringList names = namesIn(root.path());
    QString leftover;
    if (nameless) {
        QCOMPARE(names, QStringList{QStringLiteral("база.kvd")});
    } else {
        QCOMPARE(names.size(), 2);
        leftover = names.at(0) == QStringLiteral("база.kvd") ? names.at(1) : names.at(0);
        QVERIFY2(isLeftover(leftover) && leftover.startsWith(QStringLiteral("база.kvd.")), qPrintable(leftover));
        QVERIFY(QFileInfo(root.filePath(leftover)).size() >= childBytes);
        QVERIFY(saveRcFile(root.filePath(QStringLiteral("рядом.kvs"))));
        QVERIFY2(QFileInfo::exists(root.filePath(leftover)), "a running save lost its file");
        QVERIFY(QFile::remove(root.filePath(QStringLiteral("рядом.kvs"))));
    }

    stop.dismiss();
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(contents(path), QByteArray("the old content"));
    names = namesIn(root.path());
    if (nameless)
        QCOMPARE(names, QStringList{QStringLiteral("база.kvd")});
    else
        QCOMPARE(names, (QStringList{QStringLiteral("база.kvd"), leftover}));

    // The next save in the folder, written either way, leaves nothing.
    QVERIFY(saveRcFile(root.filePath(next)));
    QStringList expected{QStringLiteral("база.kvd")};
    if (next != expected.first())
        expected << next;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(namesIn(root.path()), expected);
    if (next != QStringLiteral("база.kvd"))
        QCOMPARE(contents(path), QByteArray("the old content"));
#endif
}

// Entries named (nearly) as a save's leftover, and whether the next save in
// their folder removes them: only a regular file of this user, with no
// other name, under the exact pattern.
void TestSaveKilled::onlyOwnLeftoversGo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");

    const QString like = QStringLiteral("база.kvd.~portivo-k3j9x0qa.tmp");
    QTest::newRow("own leftover") << "file" << like << true;
    QTest::newRow("own leftover of another file") << "file" << "журнал.txt.~portivo-00000000.tmp" << true;
    QTest::newRow("link to a file") << "link" << like << false;
    QTest::newRow("dangling link") << "dangling link" << like << false;
    QTest::newRow("folder") << "folder" << like << false;
    QTest::newRow("named pipe") << "fifo" << like << false;
    QTest::newRow("file of another user") << "foreign file" << like << false;
    QTest::newRow("file with a second name") << "hard link" << like << false;
    QTest::newRow("no ending") << "file" << "база.kvd.~portivo-k3j9x0qa" << false;
    QTest::newRow("capitals") << "file" << "база.kvd.~portivo-K3J9X0QA.tmp" << false;
    QTest::newRow("seven letters") << "file" << "база.kvd.~portivo-k3j9x0q.tmp" << false;
    QTest::newRow("nine letters") << "file" << "база.kvd.~portivo-k3j9x0qab.tmp" << false;
    QTest::newRow("the marker alone") << "file" << ".~portivo-k3j9x0qa.tmp" << false;
    QTest::newRow("a name as QSaveFile makes them") << "file" << "база.kvd.Ab12Cd" << false;
    QTest::newRow("a backup") << "file" << "база.kvd.backup" << false;
}

void TestSaveKilled::onlyOwnLeftoversGo()
{
#ifndef Q_OS_LINUX
    QSKIP("the saves of other systems are QSaveFile's");
#else
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, removed);
    if (kind == QLatin1String("foreign file") && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString victim = root.filePath(QStringLiteral("victim.kvd"));
    QVERIFY(write(victim, precious));
    const QString folder = root.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    const QString planted = folder + QLatin1Char('/') + name;
    const QByteArray plantedName = QFile::encodeName(planted);
    if (kind == QLatin1String("file") || kind == QLatin1String("foreign file")) {
        QVERIFY(write(planted, "kept"));
        if (kind == QLatin1String("foreign file"))
            QCOMPARE(::chown(plantedName.constData(), nobody, nobody), 0);
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(victim, planted));
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(root.filePath(QStringLiteral("nothing")), planted));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(planted));
        QVERIFY(write(planted + QStringLiteral("/inside"), "kept"));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(plantedName.constData(), 0600), 0);
    } else if (kind == QLatin1String("hard link")) {
        QCOMPARE(::link(QFile::encodeName(victim).constData(), plantedName.constData()), 0);
    }
    struct stat before;
    QCOMPARE(::lstat(plantedName.constData(), &before), 0);

    QVERIFY(saveRcFile(folder + QStringLiteral("/пульты.kvs")));

    struct stat after;
    const bool there = ::lstat(plantedName.constData(), &after) == 0;
    QCOMPARE(!there, removed);
    QCOMPARE(contents(victim), precious);
    QStringList expected{QStringLiteral("пульты.kvs")};
    if (there) {
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        if (kind == QLatin1String("file") || kind == QLatin1String("foreign file"))
            QCOMPARE(contents(planted), QByteArray("kept"));
        if (kind == QLatin1String("folder"))
            QCOMPARE(contents(planted + QStringLiteral("/inside")), QByteArray("kept"));
        if (kind.contains(QLatin1String("link")) && kind != QLatin1String("hard link"))
            QVERIFY(QFileInfo(planted).isSymLink());
        expected << name;
    }
    std::sort(expected.begin(), expected.end());
    QCOMPARE(namesIn(folder), expected);
#endif
}

// A name as long as a file system allows still saves, written either way:
// the temporary name is cut to fit, never inside a character.
void TestSaveKilled::longNameGetsATemporaryName()
{
#ifndef Q_OS_LINUX
    QSKIP("the saves of other systems are QSaveFile's");
#else
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // 125 two-byte letters and ".kvs": 254 bytes.
    const QString name = QString(125, QChar(0x0436)) + QStringLiteral(".kvs");
    QCOMPARE(QFile::encodeName(name).size(), 254);
    const QString path = root.filePath(name);
    for (const bool nameless : {true, false}) {
        const SavesWritten written(nameless);
        for (int i = 0; i < 2; ++i) { // new, then replacing
            QVERIFY(saveRcFile(path));
            QCOMPARE(namesIn(root.path()), QStringList{name});
        }
        QVERIFY(QFile::remove(path));
    }
    // The temporary name itself, seen while a named save runs.
    const SavesWritten named(false);
    SafeSaveFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    const QStringList names = namesIn(root.path());
    QCOMPARE(names.size(), 1);
    const QString temporary = names.first();
    QVERIFY2(isLeftover(temporary), qPrintable(temporary));
    QVERIFY(QFile::encodeName(temporary).size() <= 255);
    QVERIFY(!temporary.contains(QChar::ReplacementCharacter));
    QVERIFY(temporary.startsWith(QString(100, QChar(0x0436))));
    file.cancelWriting();
    QVERIFY(!file.commit());
    QCOMPARE(namesIn(root.path()), QStringList());
#endif
}

PORTIVO_TEST(TestSaveKilled)
#include "tst_savekilled.moc"
