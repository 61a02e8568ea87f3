#include "common/testregistry.h"
#include "model/qdatacrc.h"

#include <QtTest>

// Expected values are the CRC-64/XZ check values (as the xz tool reports
// them) with their final XOR taken off.
class TestQDataCrc : public QObject
{
    Q_OBJECT

private slots:
    void crc64_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("expected");

        const quint64 ones = ~quint64(0);
        QTest::newRow("check string") << QByteArray("123456789") << ones
                                      << quint64(0x66A2364420E6C605ull);
        QTest::newRow("one letter") << QByteArray("a") << ones << ~quint64(0x330284772E652B05ull);
        QTest::newRow("136 zero bytes") << QByteArray(136, '\0') << ones
                                        << ~quint64(0x3B5CB037BE1AD850ull);
        QTest::newRow("nothing from all ones") << QByteArray() << ones << ones;
        QTest::newRow("nothing from a running value")
            << QByteArray() << quint64(0x0123456789ABCDEFull) << quint64(0x0123456789ABCDEFull);
    }

    void crc64()
    {
        QFETCH(QByteArray, data);
        QFETCH(quint64, start);
        QFETCH(quint64, expected);

        QCOMPARE(QDataCrc::crc64(start, data.constData(), data.size()), expected);
        QCOMPARE(QDataCrc::crc64(start, data), expected);
    }

    void crc64ContinuesARunningValue_data()
    {
        QTest::addColumn<int>("split");
        for (int split : {0, 1, 4, 8, 9})
            QTest::addRow("split at %d", split) << split;
    }

    // The RC-set hash feeds one record per call into the same running value.
    void crc64ContinuesARunningValue()
    {
        QFETCH(int, split);
        const QByteArray data("123456789");
        const quint64 first = QDataCrc::crc64(~quint64(0), data.left(split));
        QCOMPARE(QDataCrc::crc64(first, data.mid(split)), quint64(0x66A2364420E6C605ull));
    }
};

PORTIVO_TEST(TestQDataCrc)
#include "tst_qdatacrc.moc"
