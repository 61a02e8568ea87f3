/*
 * Pins down how the modem's wire values are converted, with literal words and bytes and no device
 * involved. The checks cover deriving an answer word from a request word, reordering version
 * bytes, reading a bitmap of configuration numbers, and packing a flash slot into an argument.
 * QtTest runs each _data slot first and then its namesake once per row, while the other slots
 * carry their values inline. The tests share no state, so their order does not matter.
 */
#include "common/testregistry.h"
#include "link/modemprotocol.h"

#include <QtTest>

class TestModemProtocol : public QObject
{
    Q_OBJECT

private slots:
    void answerWord_data();
    void answerWord();
    void versionFromWire_data();
    void versionFromWire();
    void configNumbers();
    void configNumbersShortPayload();
    void flashSlots();
};

void TestModemProtocol::answerWord_data()
{
    // The columns are int, so the rows cast the command constants: QtTest requires each streamed
    // value to have exactly the column's type.
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("answer");

    // Every request answered with values, against the answer word it must
    // get: a wrong word on either side shows here.
    QTest::newRow("sniffer") << int(MODEM_COMMAND_GET_SNIFFER_MESSAGE) << int(MODEM_COMMAND_SNIFFER_MESSAGE);
    QTest::newRow("rssi") << int(MODEM_COMMAND_GET_RSSI) << int(MODEM_COMMAND_RSSI_DATA);
    QTest::newRow("flash info") << int(MODEM_COMMAND_GET_FLASH_INFO) << int(MODEM_COMMAND_FLASH_INFO);
    QTest::newRow("rc list") << int(MODEM_COMMAND_READ_RC_LIST) << int(MODEM_COMMAND_RC_RECORD);
    QTest::newRow("next rc") << int(MODEM_COMMAND_READ_NEXT_RC) << int(MODEM_COMMAND_RC_RECORD);
    QTest::newRow("rc memory hash") << int(MODEM_COMMAND_GET_RC_MEMORY_HASH) << int(MODEM_COMMAND_RC_MEMORY_HASH);
    QTest::newRow("rc secrets") << int(MODEM_COMMAND_READ_RC_SECRETS) << int(MODEM_COMMAND_RC_SECRETS_DATA);
    QTest::newRow("read param") << int(MODEM_COMMAND_READ_PARAM) << int(MODEM_COMMAND_PARAM_VALUE);
    QTest::newRow("find rc") << int(MODEM_COMMAND_FIND_RC) << int(MODEM_COMMAND_RC_FOUND);
    QTest::newRow("init device") << int(MODEM_COMMAND_INIT_DEVICE) << int(MODEM_COMMAND_INIT_DEVICE_STATE);
    QTest::newRow("config numbers") << int(MODEM_COMMAND_GET_CONFIG_NUMBERS) << int(MODEM_COMMAND_CONFIG_NUMBERS);
    QTest::newRow("config item") << int(MODEM_COMMAND_READ_CONFIG_ITEM) << int(MODEM_COMMAND_CONFIG_ITEM);
    QTest::newRow("privileges") << int(MODEM_COMMAND_GET_PRIVILEGES) << int(MODEM_COMMAND_PRIVILEGES);
    QTest::newRow("protection clear") << int(MODEM_COMMAND_PROTECTION_CLEAR) << int(MODEM_COMMAND_PROTECTION_CLEAR_STATE);
    QTest::newRow("journal sizes") << int(MODEM_COMMAND_GET_JOURNAL_SIZES) << int(MODEM_COMMAND_JOURNAL_SIZES);
    QTest::newRow("journal data") << int(MODEM_COMMAND_READ_JOURNAL) << int(MODEM_COMMAND_JOURNAL_DATA);

    // The words as the stick sends them.
    QTest::newRow("0x0104") << 0x0104 << 0x4109;
    // The answer's high byte joins the low digits of the request's two bytes, the second one
    // first, and its low byte is 09: 0x0A04 gives 4 and A, so 0x4A09.
    QTest::newRow("0x0A04") << 0x0A04 << 0x4A09;
    QTest::newRow("0x0102") << 0x0102 << 0x2109;
    QTest::newRow("0x0405") << 0x0405 << 0x5409;
    // Requests ending in 03 leave that pattern: 0x0303 and 0x0403 would give 0x3309 and 0x3409,
    // yet both expect 0x3109.
    QTest::newRow("0x0303") << 0x0303 << 0x3109;
    QTest::newRow("0x0403") << 0x0403 << 0x3109;
}

void TestModemProtocol::answerWord()
{
    QFETCH(int, request);
    QFETCH(int, answer);
    QCOMPARE(int(modemAnswerWord(quint16(request))), answer);
}

void TestModemProtocol::versionFromWire_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QByteArray>("kept");

    // The first wire byte moves to third place and the fourth stays: 05 58 01 60 becomes 58 01 05
    // 60.
    QTest::newRow("stick version") << QByteArray::fromHex("05580160") << QByteArray::fromHex("58010560");
    QTest::newRow("all bytes differ") << QByteArray::fromHex("a1b2c3d4") << QByteArray::fromHex("b2c3a1d4");
    // Any length other than four, shorter or longer, must give an empty result instead of a
    // partial version.
    QTest::newRow("3 bytes") << QByteArray::fromHex("055801") << QByteArray();
    QTest::newRow("5 bytes") << QByteArray::fromHex("0558016000") << QByteArray();
}

void TestModemProtocol::versionFromWire()
{
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, kept);
    QCOMPARE(modemVersionFromWire(wire), kept);
}

// Lists the numbers marked present in each range, keyed by the range's type; range.last is
// inclusive.
static QMap<int, QList<int>> presentNumbers(const QByteArray &bits)
{
    QMap<int, QList<int>> present;
    for (const ModemConfigNumberRange &range : MODEM_CONFIG_NUMBER_RANGES) {
        // Indexing inserts an empty list, so a range with no bits set still has its key.
        present[range.type];
        for (int n = 0; n <= range.last; ++n)
            if (modemConfigNumberPresent(bits, range.start, n))
                present[range.type].append(n);
    }
    return present;
}

void TestModemProtocol::configNumbers()
{
    QByteArray bits(MODEM_CONFIG_NUMBERS_SIZE, '\0');
    // Bits count from the lowest: 0x05 sets bits 0 and 2, hence numbers 0 and 2 of type 0.
    bits[0] = char(0x05);
    bits[31] = char(0x80); // the bit of RC set 255, never used
    // Type 1 starts at byte 32, so the top bit of byte 33 is number 8 + 7 = 15.
    bits[33] = char(0x80);
    // Type 3 starts at byte 34, so the lowest bit of byte 41 is number 7 * 8 = 56.
    bits[41] = char(0x01);

    const QMap<int, QList<int>> present = presentNumbers(bits);
    QCOMPARE(present.value(0), (QList<int>{0, 2}));
    QCOMPARE(present.value(1), (QList<int>{15}));
    QCOMPARE(present.value(3), (QList<int>{56}));
    QCOMPARE(present.value(2), QList<int>());

    // Each range ends where the next one starts.
    const QMap<int, QList<int>> all = presentNumbers(QByteArray(MODEM_CONFIG_NUMBERS_SIZE, char(0xFF)));
    // Type 0 spans 32 bytes, but its last number is 254, so bit 255 is not counted even when set.
    QCOMPARE(all.value(0).size(), 255);
    QCOMPARE(all.value(1).size(), 16);
    QCOMPARE(all.value(3).size(), 64);
    QCOMPARE(all.value(2).size(), 16);
}

void TestModemProtocol::configNumbersShortPayload()
{
    // A short answer never reads past its end.
    const QByteArray bits(10, char(0xFF));
    // Ten bytes hold bits 0 to 79, so 79 is the last readable number and 80 would need an eleventh
    // byte.
    QVERIFY(modemConfigNumberPresent(bits, 0, 79));
    QVERIFY(!modemConfigNumberPresent(bits, 0, 80));
    // The start is a byte offset: byte 42 lies beyond these ten bytes, whereas bit 42 would lie
    // inside them.
    QVERIFY(!modemConfigNumberPresent(bits, 42, 0));
    QVERIFY(!modemConfigNumberPresent(QByteArray(), 0, 0));
}

void TestModemProtocol::flashSlots()
{
    // The slot sits above the two lowest bits: 15 * 4 = 60, which is 0x003C.
    QCOMPARE(int(modemFlashSlotArgument(15)), 0x003C);
    QCOMPARE(int(modemFlashSlotArgument(0)), 0);
    QCOMPARE(modemFlashSlotOf(0x003C), 15);
    QCOMPARE(modemFlashSlotOf(0x0003), 0); // bits 0 and 1 are not the slot
    // A stored image target is the shifted slot with bit 1 set: 3 * 4 + 2 = 14.
    QCOMPARE(int(modemStoredImageTarget(3)), 14);
    QCOMPARE(int(modemStoredImageTarget(0)), 2);
    QCOMPARE(int(modemStoredImageTarget(15)), 62);
}

PORTIVO_TEST(TestModemProtocol)
#include "tst_modemprotocol.moc"
