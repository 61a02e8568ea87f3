#include "common/testregistry.h"

#include "app/programentry.h"
#include "app/qsingleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <cstdio>

// The second instance is this test program itself, started again with
// "tst_singleinstance -txt peer" and told in its environment what to do.
namespace {

const char peerMode[] = "PORTIVO_PEER_MODE";       // send | hold
const char peerKey[] = "PORTIVO_PEER_KEY";
const char peerMessage[] = "PORTIVO_PEER_MESSAGE"; // hex of UTF-8; unset: no argument
const char peerTimeout[] = "PORTIVO_PEER_TIMEOUT"; // ms; unset: the program's own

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
               int timeoutMs = -1)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
        const QRegularExpression re(QStringLiteral("%1=(\\d)").arg(QLatin1String(name)));
        const auto m = re.match(QString::fromUtf8(output));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QByteArray output;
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
};

// Acts as the later start when the environment says so; skipped otherwise.
void TestSingleInstance::peer()
{
    const QString key = qEnvironmentVariable(peerKey);
    if (key.isEmpty())
        QSKIP("runs only as the second process of the other tests");

    QSingleInstance instance(key);
    const QString mode = qEnvironmentVariable(peerMode);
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
    QVERIFY(QFileInfo::exists(QDir::temp().filePath(key + QStringLiteral(".lock"))));
#ifdef Q_OS_UNIX
    QVERIFY(QFileInfo::exists(QDir::temp().filePath(key)));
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

PORTIVO_TEST(TestSingleInstance)
#include "tst_singleinstance.moc"
