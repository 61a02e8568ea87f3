// portivo-stick-sim as scripts/run.sh uses it: the device alone on the first
// line, answering until told to stop.

#include "common/testregistry.h"
#include "ptyclient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStickProgram : public QObject
{
    Q_OBJECT

private slots:
    void firstLineAndStop_data();
    void firstLineAndStop();
};

void TestStickProgram::firstLineAndStop_data()
{
    QTest::addColumn<bool>("withLink");
    QTest::newRow("pseudo-terminal path") << false;
    QTest::newRow("stable link") << true;
}

void TestStickProgram::firstLineAndStop()
{
    QFETCH(bool, withLink);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../portivo-stick-sim");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("ttySIM0"));

    QProcess sim;
    sim.start(program, withLink ? QStringList{QStringLiteral("--link"), link} : QStringList());
    QVERIFY(sim.waitForStarted(5000));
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
    QVERIFY(client.write(hexBytes("7E FF 03 01 08 00 00 20 12 00 00 00 00 68 39")));
    const QByteArray answer = client.readFrame(2000);
    QCOMPARE(answer.size(), 15);
    QCOMPARE(answer.mid(7, 2).toHex(), QByteArray("2112"));
    QCOMPARE(quint8(answer.at(10)), quint8(0x58));
    client.close();

    sim.terminate(); // SIGTERM
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(!QFileInfo(link).isSymLink());
}

PORTIVO_TEST(TestStickProgram)
#include "tst_stickprogram.moc"
