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

    // The definition, bit by bit, over every length up to 300 bytes and
    // several start values.
    void crc64MatchesTheBitwiseDefinition()
    {
        auto bitwise = [](quint64 crc, const QByteArray &data) {
            for (const char c : data) {
                crc ^= quint8(c);
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc & 1) ? (crc >> 1) ^ QDataCrc::Polynomial : crc >> 1;
            }
            return crc;
        };
        QByteArray data;
        quint32 x = 12345;
        for (int length = 0; length <= 300; ++length) {
            for (const quint64 start : {~quint64(0), quint64(0), quint64(0x8000000000000001ull)})
                QCOMPARE(QDataCrc::crc64(start, data), bitwise(start, data));
            x = x * 1103515245u + 12345u;
            data.append(char(x >> 16));
        }
    }

    // Eight bytes are taken at once: a record may start at any address, and
    // its length need not be a multiple of eight.
    void crc64FromAnyAddress()
    {
        QByteArray buffer(160, '\0');
        for (int i = 0; i < buffer.size(); ++i)
            buffer[i] = char(i * 37 + 11);
        const QByteArray record = buffer.mid(3, 136);
        const quint64 expected = QDataCrc::crc64(~quint64(0), record);
        for (int offset = 0; offset < 8; ++offset) {
            QByteArray shifted(offset, 'x');
            shifted += record;
            QCOMPARE(QDataCrc::crc64(~quint64(0), shifted.constData() + offset, record.size()), expected);
        }
    }
};

PORTIVO_TEST(TestQDataCrc)
#include "tst_qdatacrc.moc"
