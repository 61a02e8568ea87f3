#include "common/qsingleinstancetesthooks.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"

#include "app/programentry.h"
#include "app/qsingleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

// The second instance is this test program itself, started again with
// "tst_singleinstance -txt peer" and told in its environment what to do.
namespace {

const char peerMode[] = "PORTIVO_PEER_MODE";       // send | hold | start
const char peerKey[] = "PORTIVO_PEER_KEY";
const char peerMessage[] = "PORTIVO_PEER_MESSAGE"; // hex of UTF-8; unset: no argument
const char peerTimeout[] = "PORTIVO_PEER_TIMEOUT"; // ms; unset: the program's own
const char peerTrusted[] = "PORTIVO_PEER_TRUSTED"; // uid the peer takes for its own user

// Environment changes for a peer: a null value removes the variable.
using Env = QMap<QString, QString>;

constexpr int processWaitMs = 20000;

QString uniqueKey()
{
    static int n = 0;
    return QStringLiteral("portivo-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
}

struct PeerRun
{
    QProcess process;

    void start(const QString &mode, const QString &key, const QString *message = nullptr,
               int timeoutMs = -1, const Env &changes = Env())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.value().isNull())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        env.insert(QString::fromLatin1(peerMode), mode);
        env.insert(QString::fromLatin1(peerKey), key);
        env.remove(QString::fromLatin1(peerMessage));
        env.remove(QString::fromLatin1(peerTimeout));
        if (message)
            env.insert(QString::fromLatin1(peerMessage), QString::fromLatin1(message->toUtf8().toHex()));
        if (timeoutMs >= 0)
            env.insert(QString::fromLatin1(peerTimeout), QString::number(timeoutMs));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("tst_singleinstance"), QStringLiteral("-txt"), QStringLiteral("peer")});
    }

    // value of "name=<digit>" in what the peer printed, -1 when absent
    int reported(const char *name)
    {
        output += process.readAll();
        if (process.state() == QProcess::NotRunning)
            output += process.readAll();
        const QRegularExpression re(QStringLiteral("%1=(\\d)").arg(QLatin1String(name)));
        const auto m = re.match(QString::fromUtf8(output));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QByteArray output;
};

// Sets environment variables of this process for one test and puts them
// back afterwards; a null value removes the variable.
class EnvOverride
{
public:
    explicit EnvOverride(const Env &changes)
    {
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            const QByteArray name = it.key().toLocal8Bit();
            m_saved.append({name, qEnvironmentVariableIsSet(name.constData()), qgetenv(name.constData())});
            if (it.value().isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), it.value().toLocal8Bit());
        }
    }
    ~EnvOverride()
    {
        for (const Saved &s : qAsConst(m_saved)) {
            if (s.wasSet)
                qputenv(s.name.constData(), s.value);
            else
                qunsetenv(s.name.constData());
        }
    }

private:
    struct Saved
    {
        QByteArray name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> m_saved;
};

#ifdef Q_OS_UNIX
bool isPrivate(const QString &folder)
{
    struct stat st;
    return ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString ownFolderName()
{
    return QStringLiteral("portivo-%1").arg(qulonglong(::geteuid()));
}

// Gives path to a user that is not this one; false where this process
// may not (not root).
bool giveAway(const QString &path)
{
    return ::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}
#endif

// A folder and environment in which neither the runtime folder nor the
// temporary folder can hold anything; the cache is in home.
struct Surroundings
{
    QTemporaryDir root;
    QString blocker; // a plain file: nothing can be made below it
    QString home;
    QString runtime;

    Surroundings()
    {
        blocker = root.filePath(QStringLiteral("file"));
        QFile f(blocker);
        f.open(QIODevice::WriteOnly);
        home = root.filePath(QStringLiteral("home"));
        runtime = root.filePath(QStringLiteral("runtime"));
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString unusable() const { return blocker + QStringLiteral("/tmp"); }
    Env readOnlyTemp() const
    {
        return {{QStringLiteral("TMPDIR"), unusable()},
                {QStringLiteral("XDG_RUNTIME_DIR"), QString()},
                {QStringLiteral("HOME"), home}};
    }
    Env nothingWritable() const
    {
        return {{QStringLiteral("TMPDIR"), unusable()},
                {QStringLiteral("XDG_RUNTIME_DIR"), QString()},
                {QStringLiteral("HOME"), blocker + QStringLiteral("/home")}};
    }
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void peer();
    void handOff_data();
    void handOff();
    void noInstanceRunning();
    void unansweredHandOff();
    void staleLockAndSocket();
    void privateFolder_data();
    void privateFolder();
    void foreignLeftoversAtOldPlace();
    void foreignServerGetsNothing_data();
    void foreignServerGetsNothing();
    void foreignPeerRefused();
    void readOnlyTempTwoStarts();
    void noPrivateFolderSaysSo();
};

// Acts as the later start when the environment says so; skipped otherwise.
void TestSingleInstance::peer()
{
    const QString key = qEnvironmentVariable(peerKey);
    if (key.isEmpty())
        QSKIP("runs only as the second process of the other tests");

    if (qEnvironmentVariableIsSet(peerTrusted))
        QSingleInstanceTestHooks::setTrustedUser(qEnvironmentVariable(peerTrusted).toLongLong());
    ScriptedPrompt prompt;
    prompt.answerAlways(QMessageBox::Ok);
    QSingleInstance instance(key);
    const QString mode = qEnvironmentVariable(peerMode);
    if (mode == QLatin1String("start")) {
        // As the program's entry does: hand over, or stay as the first one
        // and say so when unguarded.
        const QStringList arguments{QCoreApplication::applicationFilePath(), QStringLiteral("start.json")};
        const bool handed = handOffToRunningInstance(instance, arguments);
        if (!handed)
            warnWhenUnguarded(instance);
        std::printf("handed=%d warned=%d\n", handed ? 1 : 0, int(prompt.asked().size()));
        std::fflush(stdout);
        if (handed)
            return;
        connect(&instance, &QSingleInstance::messageReceived, [](const QString &message) {
            std::printf("got=%d\n", message == QLatin1String("start.json") ? 1 : 0);
            std::fflush(stdout);
        });
        QTest::qWait(processWaitMs); // killed long before
        return;
    }
    if (mode == QLatin1String("hold")) {
        std::printf("primary=%d\n", instance.isRunning() ? 0 : 1);
        std::fflush(stdout);
        QTest::qWait(processWaitMs); // killed long before
        return;
    }

    QStringList arguments{QCoreApplication::applicationFilePath()};
    if (qEnvironmentVariableIsSet(peerMessage))
        arguments << QString::fromUtf8(QByteArray::fromHex(qgetenv(peerMessage)));
    const int timeoutMs = qEnvironmentVariableIsSet(peerTimeout)
                              ? qEnvironmentVariableIntValue(peerTimeout)
                              : HAND_OFF_TIMEOUT_MS;
    const bool running = instance.isRunning();
    const bool taken = handOffToRunningInstance(instance, arguments, timeoutMs);
    std::printf("running=%d taken=%d\n", running ? 1 : 0, taken ? 1 : 0);
    std::fflush(stdout);
}

void TestSingleInstance::handOff_data()
{
    QTest::addColumn<bool>("withArgument");
    QTest::addColumn<QString>("argument");

    QTest::newRow("no argument") << false << QString();
    QTest::newRow("database file") << true << QStringLiteral("/home/user/objects.json");
    QTest::newRow("Cyrillic path with spaces")
        << true << QStringLiteral("/home/пользователь/Объект №5/база пультов.json");
    QTest::newRow("empty argument") << true << QString();
}

void TestSingleInstance::handOff()
{
    QFETCH(bool, withArgument);
    QFETCH(QString, argument);

    QSingleInstance first(uniqueKey());
    QVERIFY(!first.isRunning());
    QSignalSpy received(&first, &QSingleInstance::messageReceived);

    PeerRun second;
    second.start(QStringLiteral("send"), first.key(), withArgument ? &argument : nullptr);
    QVERIFY(received.wait(processWaitMs));
    QVERIFY2(second.process.waitForFinished(processWaitMs), second.output.constData());

    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), argument);
    QCOMPARE(second.reported("running"), 1);
    QCOMPARE(second.reported("taken"), 1);
    QCOMPARE(second.process.exitCode(), 0);
}

void TestSingleInstance::noInstanceRunning()
{
    const QString key = uniqueKey();
    {
        QSingleInstance first(key);
        QVERIFY(!first.isRunning());
        QVERIFY(!first.sendMessage(QStringLiteral("x.json"), 1000));

        QSingleInstance same(key); // a later start sees the first one
        QVERIFY(same.isRunning());
    }
    // the first one gone, the next start is the first again
    QSingleInstance next(key);
    QVERIFY(!next.isRunning());
}

// A first instance that does not answer in time: the later start is told its
// message was not taken, and the first one does not act on it afterwards.
void TestSingleInstance::unansweredHandOff()
{
    QSingleInstance first(uniqueKey());
    QSignalSpy received(&first, &QSingleInstance::messageReceived);

    PeerRun second;
    const QString message = QStringLiteral("late.json");
    second.start(QStringLiteral("send"), first.key(), &message, 300);
    // no event loop here: this instance is busy while the peer waits
    QVERIFY2(second.process.waitForFinished(processWaitMs), second.output.constData());
    QCOMPARE(second.reported("running"), 1);
    QCOMPARE(second.reported("taken"), 0);

    QTest::qWait(300);
    QCOMPARE(received.count(), 0);
}

void TestSingleInstance::staleLockAndSocket()
{
    const QString key = uniqueKey();
    PeerRun crashed;
    crashed.start(QStringLiteral("hold"), key);
    QTRY_COMPARE_WITH_TIMEOUT(crashed.reported("primary"), 1, processWaitMs);
    {
        QSingleInstance probe(key); // a live holder is respected
        QVERIFY(probe.isRunning());
    }
    crashed.process.kill();
    QVERIFY(crashed.process.waitForFinished(processWaitMs));

    // what the crash left behind
    const QDir folder(QSingleInstance::privateFolder(key));
    QVERIFY(QFileInfo::exists(folder.filePath(key + QStringLiteral(".lock"))));
#ifdef Q_OS_UNIX
    QVERIFY(QFileInfo::exists(folder.filePath(key)));
#endif

    QSingleInstance first(key);
    QVERIFY(!first.isRunning());
    QSignalSpy received(&first, &QSingleInstance::messageReceived);

    PeerRun second;
    const QString message = QStringLiteral("after crash.json");
    second.start(QStringLiteral("send"), key, &message);
    QVERIFY(received.wait(processWaitMs));
    QCOMPARE(received.at(0).at(0).toString(), message);
    QVERIFY(second.process.waitForFinished(processWaitMs));
    QCOMPARE(second.reported("taken"), 1);
}

// Lock and socket live in a folder of the user alone: the runtime folder,
// else one the program makes, never the shared temporary folder itself.
void TestSingleInstance::privateFolder_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("runtime folder") << "runtime";
    QTest::newRow("no runtime folder") << "temp";
    QTest::newRow("temporary folder taken by another user") << "taken";
    QTest::newRow("own folder there open to others") << "open";
    QTest::newRow("temporary folder unusable") << "unusable";
}

void TestSingleInstance::privateFolder()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    QFETCH(QString, place);
    Surroundings around;
    const QString temp = around.root.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temp));
    Env env{{QStringLiteral("TMPDIR"), temp},
            {QStringLiteral("XDG_RUNTIME_DIR"), QString()},
            {QStringLiteral("HOME"), around.home}};
    if (place == QLatin1String("runtime"))
        env[QStringLiteral("XDG_RUNTIME_DIR")] = around.runtime;
    if (place == QLatin1String("unusable"))
        env[QStringLiteral("TMPDIR")] = around.unusable();
    const QString inTemp = QDir(temp).filePath(ownFolderName());
    if (place == QLatin1String("taken")) {
        QVERIFY(QDir().mkdir(inTemp));
        QFile::setPermissions(inTemp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!giveAway(inTemp))
            QSKIP("only root can make a folder of another user");
    }
    if (place == QLatin1String("open")) {
        QVERIFY(QDir().mkdir(inTemp));
        QVERIFY(QFile::setPermissions(inTemp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    }
    EnvOverride overridden(env);

    QString expected = inTemp;
    if (place == QLatin1String("runtime"))
        expected = around.runtime;
    else if (place != QLatin1String("temp"))
        expected = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(ownFolderName());

    const QString key = uniqueKey();
    QSingleInstance first(key);
    QVERIFY(first.isGuarded());
    QVERIFY(!first.isRunning());
    QCOMPARE(first.folder(), expected);
    QVERIFY(expected.startsWith(around.root.path()));
    QVERIFY(isPrivate(first.folder()));
    QCOMPARE(first.lockFilePath(), QDir(expected).filePath(key + QStringLiteral(".lock")));
    QCOMPARE(first.serverPath(), QDir(expected).filePath(key));
    QVERIFY(QFileInfo::exists(first.lockFilePath()));
    QVERIFY(QFileInfo(first.serverPath()).exists());
    // nothing of it in the shared folder itself
    QVERIFY(!QFileInfo::exists(QDir(temp).filePath(key + QStringLiteral(".lock"))));
    QVERIFY(!QFileInfo::exists(QDir(temp).filePath(key)));

    QSingleInstance second(key);
    QVERIFY(second.isRunning());
    QCOMPARE(second.folder(), expected);
#endif
}

// What another user may have put where the lock and the socket used to be
// (the temporary folder, by a name anyone can compute) is not looked at.
void TestSingleInstance::foreignLeftoversAtOldPlace()
{
    const QString key = uniqueKey();
    const QDir temp = QDir::temp();
    QLockFile squatterLock(temp.filePath(key + QStringLiteral(".lock")));
    QVERIFY(squatterLock.tryLock(0));
    QLocalServer squatter;
    QVERIFY(squatter.listen(temp.filePath(key)));
    QSignalSpy squatterAsked(&squatter, &QLocalServer::newConnection);
#ifdef Q_OS_UNIX
    // Another user's where this process may make them so.
    giveAway(temp.filePath(key + QStringLiteral(".lock")));
    giveAway(temp.filePath(key));
#endif

    QSingleInstance first(key);
    QVERIFY(first.isGuarded());
    QVERIFY(!first.isRunning());
    QSignalSpy received(&first, &QSingleInstance::messageReceived);

    PeerRun second;
    const QString message = QStringLiteral("/home/user/secret objects.json");
    second.start(QStringLiteral("send"), key, &message);
    QVERIFY(received.wait(processWaitMs));
    QVERIFY(second.process.waitForFinished(processWaitMs));
    QCOMPARE(second.reported("taken"), 1);
    QCOMPARE(received.at(0).at(0).toString(), message);
    QCOMPARE(squatterAsked.count(), 0);
    squatter.close();
    QFile::remove(temp.filePath(key));
}

// A socket in the place of the running instance's that is not this user's
// is never sent the message: the later start goes on by itself.
void TestSingleInstance::foreignServerGetsNothing_data()
{
    QTest::addColumn<bool>("realOwner");
    QTest::newRow("owner seen as another user") << false;
    QTest::newRow("socket of another user") << true;
}

void TestSingleInstance::foreignServerGetsNothing()
{
#ifndef Q_OS_UNIX
    QSKIP("socket owners are checked on Unix");
#else
    QFETCH(bool, realOwner);
    const QString key = uniqueKey();
    QSingleInstance first(key);
    QVERIFY(!first.isRunning());
    QSignalSpy received(&first, &QSingleInstance::messageReceived);
    if (realOwner && !giveAway(first.serverPath()))
        QSKIP("only root can give the socket to another user");

    PeerRun second;
    const QString message = QStringLiteral("private.json");
    Env env;
    if (!realOwner)
        env.insert(QString::fromLatin1(peerTrusted), QString::number(qulonglong(::geteuid()) + 1));
    QElapsedTimer clock;
    clock.start();
    second.start(QStringLiteral("send"), key, &message, -1, env);
    QVERIFY2(second.process.waitForFinished(processWaitMs), second.output.constData());
    QCOMPARE(second.reported("running"), 1);
    QCOMPARE(second.reported("taken"), 0);
    // refused at sight, not after the hand-off's time-out
    QVERIFY2(clock.elapsed() < HAND_OFF_TIMEOUT_MS, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(200);
    QCOMPARE(received.count(), 0);
#endif
}

// The first instance takes nothing from a connection of another user.
void TestSingleInstance::foreignPeerRefused()
{
#ifndef Q_OS_LINUX
    QSKIP("peer credentials are read on Linux");
#else
    struct Reset
    {
        ~Reset() { QSingleInstanceTestHooks::setTrustedUser(-1); }
    } reset;
    QSingleInstanceTestHooks::setTrustedUser(qlonglong(::geteuid()) + 1);
    const QString key = uniqueKey();
    QSingleInstance first(key);
    QVERIFY(!first.isRunning());
    QSignalSpy received(&first, &QSingleInstance::messageReceived);

    PeerRun second;
    const QString message = QStringLiteral("x.json");
    // The peer trusts the socket (it is of its own user) and connects.
    second.start(QStringLiteral("send"), key, &message, 2000,
                 {{QString::fromLatin1(peerTrusted), QString::number(qulonglong(::geteuid()))}});
    QTRY_VERIFY_WITH_TIMEOUT(second.process.state() == QProcess::NotRunning, processWaitMs);
    QCOMPARE(second.reported("running"), 1);
    QCOMPARE(second.reported("taken"), 0);
    QCOMPARE(received.count(), 0);
#endif
}

// A temporary folder that cannot be written no longer turns the guard off:
// of two starts at once one stays and the other hands over to it.
void TestSingleInstance::readOnlyTempTwoStarts()
{
    Surroundings around;
    const Env env = around.readOnlyTemp();
    const QString key = uniqueKey();
    PeerRun a;
    PeerRun b;
    a.start(QStringLiteral("start"), key, nullptr, -1, env);
    b.start(QStringLiteral("start"), key, nullptr, -1, env);
    QTRY_VERIFY_WITH_TIMEOUT(a.reported("handed") >= 0 && b.reported("handed") >= 0, processWaitMs);
    QCOMPARE(a.reported("handed") + b.reported("handed"), 1);
    PeerRun &stayed = a.reported("handed") == 0 ? a : b;
    PeerRun &handed = a.reported("handed") == 0 ? b : a;
    QTRY_COMPARE_WITH_TIMEOUT(handed.process.state(), QProcess::NotRunning, processWaitMs);
    QCOMPARE(handed.process.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(stayed.reported("got"), 1, processWaitMs);
    QCOMPARE(stayed.process.state(), QProcess::Running);
    QCOMPARE(stayed.reported("warned"), 0);
    QCOMPARE(handed.reported("warned"), 0);
    stayed.process.kill();
    QVERIFY(stayed.process.waitForFinished(processWaitMs));
}

// With no private folder anywhere the start says so, once, and runs.
void TestSingleInstance::noPrivateFolderSaysSo()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    Surroundings around;
    {
        EnvOverride overridden(around.nothingWritable());
        QSingleInstance alone(uniqueKey());
        QVERIFY(!alone.isGuarded());
        QVERIFY(!alone.isRunning());
        QVERIFY(alone.folder().isEmpty());
        QVERIFY(!alone.sendMessage(QStringLiteral("x.json"), 100));
    }
    PeerRun start;
    start.start(QStringLiteral("start"), uniqueKey(), nullptr, -1, around.nothingWritable());
    QTRY_COMPARE_WITH_TIMEOUT(start.reported("warned"), 1, processWaitMs);
    QCOMPARE(start.reported("handed"), 0);
    QCOMPARE(start.process.state(), QProcess::Running);
    start.process.kill();
    QVERIFY(start.process.waitForFinished(processWaitMs));
#endif
}

PORTIVO_TEST(TestSingleInstance)
#include "tst_singleinstance.moc"
