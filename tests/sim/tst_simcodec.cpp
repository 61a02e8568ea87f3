// The stick's own frame code against the published reference frames: if
// these hold, the stick and the program cannot share a misreading unnoticed.

#include "common/testregistry.h"
#include "ptyclient.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"

#include <QtTest>

// Table-driven tests of plain functions; no stick is started and no state is shared. The expected
// bytes are written out by hand, so the codec is not compared with its own output.
class TestSimCodec : public QObject
{
    Q_OBJECT

private slots:
    void checkValue_data();
    void checkValue();
    void builders_data();
    void builders();
    void stuffing_data();
    void stuffing();
    void answerWords_data();
    void answerWords();
};

void TestSimCodec::checkValue_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    // No bytes give 0, which fixes the start value together with any final inversion.
    QTest::newRow("empty") << QByteArray() << 0x0000;
    QTest::newRow("abc") << QByteArray("abc") << 0xB788;
    QTest::newRow("identify header and body") << hexBytes("FF 03 01 08 00 00 20 12 00 00 00 00") << 0x3968;
    QTest::newRow("functions") << hexBytes("FF 03 01 08 00 00 20 15 00 00 00 00") << 0x9959;
    QTest::newRow("memory read") << hexBytes("FF 03 02 06 04 01 00 00 82 00") << 0xDC82;
    // The low byte goes out first, so 0x637D ends a frame as 7D 63 and has to be stuffed. The next
    // row does the same for 7E.
    QTest::newRow("select config, ends 7D") << hexBytes("FF 03 02 06 04 0C 00 00 00 00") << 0x637D;
    QTest::newRow("read param 1F, ends 7E") << hexBytes("FF 03 02 06 04 01 01 00 1F 00") << 0x7E1A;
}

void TestSimCodec::checkValue()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QCOMPARE(int(SimCodec::checkValue(bytes)), expected);
}

void TestSimCodec::builders_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("identify") << SimCodec::shortFrame(0, 0x20, 0x12, 0, 0, 0, 0)
                              << hexBytes("7E FF 03 01 08 00 00 20 12 00 00 00 00 68 39");
    QTest::newRow("functions") << SimCodec::shortFrame(0, 0x20, 0x15, 0, 0, 0, 0)
                               << hexBytes("7E FF 03 01 08 00 00 20 15 00 00 00 00 59 99");
    // Words travel low byte first: 0x0104 becomes 04 01. The length 06 is two bytes each of
    // command, argument and payload.
    QTest::newRow("memory read") << SimCodec::dataFrame(0x0104, 0, hexBytes("82 00"))
                                 << hexBytes("7E FF 03 02 06 04 01 00 00 82 00 82 DC");
    QTest::newRow("select config") << SimCodec::dataFrame(0x0C04, 0, hexBytes("00 00"))
                                   << hexBytes("7E FF 03 02 06 04 0C 00 00 00 00 7D 63");
    QTest::newRow("read param of the unit") << SimCodec::dataFrame(0x0104, 1, hexBytes("1F 00"))
                                            << hexBytes("7E FF 03 02 06 04 01 01 00 1F 00 1A 7E");
    // Without a payload the length is 04, for command and argument alone. left(9) cuts off the
    // check value, so this row compares only the header and the two words.
    QTest::newRow("empty payload is 11 bytes")
        << SimCodec::dataFrame(0x0A04, 0, QByteArray()).left(9) << hexBytes("7E FF 03 02 04 04 0A 00 00");
    QTest::newRow("status answer")
        << SimCodec::statusFrame(0x4008).left(11) << hexBytes("7E FF 03 02 06 09 00 00 00 08 40");
    // A short request is answered in the short form: 21 0F marks the status, and 0x0205 follows as
    // 05 02 with two zero bytes behind it.
    QTest::newRow("short status answer")
        << SimCodec::shortStatusFrame(0x0205).left(13) << hexBytes("7E FF 03 01 08 00 00 21 0F 05 02 00 00");
}

void TestSimCodec::builders()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    // Compared as hex text so that a failure prints readable bytes.
    QCOMPARE(built.toHex(' '), expected.toHex(' '));
}

void TestSimCodec::stuffing_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("wire");
    // A 7D goes in front of each 7D or 7E after the first byte. The opening 7E stays bare, as it
    // is the flag that marks the start.
    QTest::newRow("7D in the check value")
        << hexBytes("7E FF 03 02 06 04 0C 00 00 00 00 7D 63")
        << hexBytes("7E FF 03 02 06 04 0C 00 00 00 00 7D 7D 63");
    QTest::newRow("7E in the check value")
        << hexBytes("7E FF 03 02 06 04 01 01 00 1F 00 1A 7E")
        << hexBytes("7E FF 03 02 06 04 01 01 00 1F 00 1A 7D 7E");
    QTest::newRow("nothing to stuff")
        << hexBytes("7E FF 03 01 08 00 00 20 12 00 00 00 00 68 39")
        << hexBytes("7E FF 03 01 08 00 00 20 12 00 00 00 00 68 39");
    // After the flag, 7D 7E 7E 7D turns into the pairs 7D 7D, 7D 7E, 7D 7E and 7D 7D. The second
    // byte of a pair is the original one, unchanged.
    QTest::newRow("runs of both, not XORed")
        << hexBytes("7E 7D 7E 7E 7D") << hexBytes("7E 7D 7D 7D 7E 7D 7E 7D 7D");
}

void TestSimCodec::stuffing()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, wire);
    QCOMPARE(SimCodec::stuff(frame).toHex(' '), wire.toHex(' '));
}

void TestSimCodec::answerWords_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("answer");
    // The low byte of the answer is 09. Its high byte takes the command's low digit first and then
    // the low digit of its high byte: 0x0A04 gives 4 and A, so 0x4A09.
    QTest::newRow("read param") << 0x0104 << 0x4109;
    QTest::newRow("config numbers") << 0x0A04 << 0x4A09;
    QTest::newRow("flash info") << 0x0102 << 0x2109;
    QTest::newRow("protection clear") << 0x0405 << 0x5409;
    QTest::newRow("journal sizes") << 0x0107 << 0x7109;
    // The two RC reads break the pattern and share 0x3109; by the pattern they would be 0x3309 and
    // 0x3409. A reader must therefore know which request it sent.
    QTest::newRow("RC list") << 0x0303 << 0x3109;
    QTest::newRow("next RC") << 0x0403 << 0x3109;
}

void TestSimCodec::answerWords()
{
    QFETCH(int, command);
    QFETCH(int, answer);
    QCOMPARE(int(SimWords::answerWordFor(quint16(command))), answer);
}

PORTIVO_TEST(TestSimCodec)
#include "tst_simcodec.moc"
