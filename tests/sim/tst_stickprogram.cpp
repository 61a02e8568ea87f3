// portivo-stick-sim as scripts/run.sh uses it: the device alone on the first
// line, answering until told to stop, with a stick that holds every kind of
// configuration.

#include "common/testregistry.h"
#include "ptyclient.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace SimWords;

namespace {

// The path is taken from the test binary's own directory, one level up, so the working directory
// the test is started from makes no difference.
QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../portivo-stick-sim");
}

// One request and its one answer. A failed write gives an empty array, which payloadOf() turns
// into an empty payload, so the caller's size or content check is what fails.
QByteArray ask(PtyClient &client, quint16 command, quint16 argument, const QByteArray &payload)
{
    if (!client.write(SimCodec::stuff(SimCodec::dataFrame(command, argument, payload))))
        return QByteArray();
    return client.readFrame(2000);
}

// Nine bytes stand before the payload and two after it, so 11 bytes is the shortest whole frame: a
// frame of 15 carries 4 bytes. Anything shorter yields an empty payload.
QByteArray payloadOf(const QByteArray &frame)
{
    return frame.size() >= 11 ? frame.mid(9, frame.size() - 11) : QByteArray();
}

// Reads a bitmap with the lowest bit first: number 10 is bit 2 of byte start + 1. Both 0 and last
// are included, and the caller must have checked that the array reaches byte start + last / 8.
QList<int> present(const QByteArray &bits, int start, int last)
{
    QList<int> numbers;
    for (int n = 0; n <= last; ++n)
        if ((quint8(bits.at(start + (n >> 3))) >> (n & 7)) & 1)
            numbers.append(n);
    return numbers;
}

} // namespace

class TestStickProgram : public QObject
{
    Q_OBJECT

private slots:
    void firstLineAndStop_data();
    void firstLineAndStop();
    void demoHoldsEveryKind();
};

void TestStickProgram::firstLineAndStop_data()
{
    QTest::addColumn<bool>("withLink");
    QTest::addColumn<bool>("paced");
    QTest::newRow("pseudo-terminal path") << false << false;
    QTest::newRow("stable link") << true << false;
    QTest::newRow("paced at the line rate") << false << true;
}

void TestStickProgram::firstLineAndStop()
{
    QFETCH(bool, withLink);
    QFETCH(bool, paced);
    QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttySIM0"));

    QProcess sim;
    QStringList arguments;
    if (withLink)
        arguments << QStringLiteral("--link") << link;
    if (paced)
        arguments << QStringLiteral("--line-rate");
    sim.start(program(), arguments);
    QVERIFY(sim.waitForStarted(5000));
    // Waits for a whole line, since readLine() would also hand out a part of one.
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), 5000);
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    if (withLink) {
        QCOMPARE(path, link);
        QVERIFY(QFileInfo(link).isSymLink());
    } else {
        QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path));
    }

    PtyClient client;
    QVERIFY(client.open(path));
    // The request is spelled out here, with its flag and its last two bytes, instead of being
    // built by SimCodec as in ask().
    QVERIFY(client.write(hexBytes("7E FF 03 01 08 00 00 20 12 00 00 00 00 68 39")));
    const QByteArray answer = client.readFrame(2000);
    QCOMPARE(answer.size(), 15);
    // Bytes 7 and 8 stand where the request had 20 12. The payload begins at byte 9, so byte 10
    // below is its second byte, the stick's family.
    QCOMPARE(answer.mid(7, 2).toHex(), QByteArray("2112"));
    QCOMPARE(quint8(answer.at(10)), quint8(0x58));
    client.close();

    sim.terminate(); // SIGTERM
    QVERIFY(sim.waitForFinished(5000));
    // The program has to end by itself on the signal; if the signal killed it, this would be
    // CrashExit.
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(!QFileInfo(link).isSymLink());
}

void TestStickProgram::demoHoldsEveryKind()
{
    QProcess sim;
    sim.start(program(), QStringList());
    QVERIFY(sim.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), 5000);
    PtyClient client;
    QVERIFY(client.open(QString::fromLocal8Bit(sim.readLine()).trimmed()));

    const QByteArray bits = payloadOf(ask(client, MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, QByteArray()));
    // Four bitmaps in a row: RC sets in bytes 0 to 31, parameter sets in 32 and 33, the next kind
    // in 34 to 41 and units in 42 and 43.
    QCOMPARE(bits.size(), 44);
    const QList<int> rcSets = present(bits, 0, 254);
    QVERIFY(rcSets.size() >= 3);
    QCOMPARE(present(bits, 32, 15).size(), 2);
    QVERIFY(!present(bits, 34, 63).isEmpty());
    const QList<int> units = present(bits, 42, 15);
    QVERIFY(units.size() >= 2);

    // Units with and without a kept hash.
    QSet<int> hashAnswerSizes;
    for (int unit : units) {
        const QByteArray item = payloadOf(ask(client, MODEM_COMMAND_READ_CONFIG_ITEM, 0,
                                              QByteArray::fromHex("02") + char(unit) + char(0x93)));
        hashAnswerSizes.insert(item.size());
    }
    // Both sizes must occur and no other: one unit answers with 3 bytes, another with 11.
    QCOMPARE(hashAnswerSizes, (QSet<int>{3, 11}));

    // Parameter sets hold what a 4730pro would take: mode, short-command
    // length, roller length and range, each within its range.
    for (int set : present(bits, 32, 15)) {
        // The parameter reads below name no set, so they depend on this selection. The first byte
        // is the kind, 1 here and 0 for RC sets further down.
        QCOMPARE(payloadOf(ask(client, MODEM_COMMAND_SELECT_CONFIG, 0, QByteArray(1, char(1)) + char(set))),
                 QByteArray::fromHex("0100"));
        // Entry i belongs to parameter 15 + i: parameter 17, the roller length, may be 1 to 180.
        const QList<std::pair<int, int>> ranges{{0, 3}, {10, 60}, {1, 180}, {1, 100}};
        for (int i = 0; i < ranges.size(); ++i) {
            const QByteArray answer =
                payloadOf(ask(client, MODEM_COMMAND_READ_PARAM, 2, QByteArray(1, char(15 + i)) + char(0)));
            QVERIFY(!answer.isEmpty());
            // Read as unsigned, or a value above 127 would come out negative.
            const int value = quint8(answer.back());
            QVERIFY2(value >= ranges.at(i).first && value <= ranges.at(i).second,
                     qPrintable(QStringLiteral("set %1 parameter %2 is %3").arg(set).arg(15 + i).arg(value)));
        }
    }

    // The fullest RC set reads to its end; its owners are in Russian.
    int fullest = -1;
    // Below any real count, so even an empty first set is taken; on a tie the earlier set stays.
    int most = -1;
    for (int set : rcSets) {
        QCOMPARE(payloadOf(ask(client, MODEM_COMMAND_SELECT_CONFIG, 0, QByteArray(1, char(0)) + char(set))),
                 QByteArray::fromHex("0100"));
        const QByteArray memory = payloadOf(ask(client, MODEM_COMMAND_READ_PARAM, 0, QByteArray::fromHex("8300")));
        QCOMPARE(memory.size(), 6);
        // The records in use are the difference of two words: 100 and 40 would mean 60.
        const int used = SimCodec::word(memory, 4) - SimCodec::word(memory, 2);
        if (used > most) {
            most = used;
            fullest = set;
        }
    }
    QVERIFY2(most >= 50, qPrintable(QString::number(most)));
    // The loop above left the last set selected, which need not be the fullest.
    ask(client, MODEM_COMMAND_SELECT_CONFIG, 0, QByteArray(1, char(0)) + char(fullest));
    int records = 0;
    bool cyrillic = false;
    // With 60 records the end mark comes at i = 60. The one turn beyond it lets a list that is too
    // long, or never ends, give a count other than most.
    for (int i = 0; i <= most + 1; ++i) {
        const QByteArray record = payloadOf(
            ask(client, i == 0 ? MODEM_COMMAND_READ_RC_LIST : MODEM_COMMAND_READ_NEXT_RC, 0, QByteArray()));
        QVERIFY(record.size() >= 16);
        // Four FF bytes in place of the id mark the end of the list; that answer is not counted as
        // a record.
        if (record.mid(3, 4) == QByteArray(4, char(0xFF)))
            break;
        ++records;
        const QString owner = QString::fromUtf8(record.mid(16));
        cyrillic = cyrillic || owner.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")));
    }
    QCOMPARE(records, most);
    QVERIFY(cyrillic);

    client.close();
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitCode(), 0);
}

PORTIVO_TEST(TestStickProgram)
#include "tst_stickprogram.moc"
