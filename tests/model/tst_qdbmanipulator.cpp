#include "common/testregistry.h"
#include "model/qdbmanipulator.h"

#include <QTemporaryDir>
#include <QtTest>

class TestQDbManipulator : public QObject
{
    Q_OBJECT

private slots:
    void fileKind_data();
    void fileKind();
    void fileKindOfMissingFile();
};

void TestQDbManipulator::fileKind_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("kind");

    QTest::newRow("database file, id as text") << QByteArray(R"({"program_id":"1"})") << 1;
    QTest::newRow("database file, id as number") << QByteArray(R"({"program_id":1})") << 1;
    QTest::newRow("remote-control file") << QByteArray(R"({"program_id":"2"})") << 2;
    QTest::newRow("another program id") << QByteArray(R"({"program_id":"3"})") << 0;
    QTest::newRow("no program id") << QByteArray(R"({"version":"1"})") << 0;
    QTest::newRow("not JSON") << QByteArray("program_id=1") << 0;
    QTest::newRow("a JSON array") << QByteArray(R"([{"program_id":1}])") << 0;
}

void TestQDbManipulator::fileKind()
{
    QFETCH(QByteArray, content);
    QFETCH(int, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("file.kvd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(QDbManipulator::fileKind(path), kind);
}

void TestQDbManipulator::fileKindOfMissingFile()
{
    QTemporaryDir dir;
    QCOMPARE(QDbManipulator::fileKind(dir.filePath(QStringLiteral("none.kvd"))), 0);
}

PORTIVO_TEST(TestQDbManipulator)
#include "tst_qdbmanipulator.moc"
