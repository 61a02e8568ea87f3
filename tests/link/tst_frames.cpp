#include "common/testregistry.h"
#include "framebytes.h"
#include "link/qrs232message.h"
#include "link/secretbytes.h"

#include <QtTest>

namespace {

using framebytes::hex;
using framebytes::withCheck;
using framebytes::identifyRequest;

QRS232Message memoryRequest()
{
    QRS232Message m;
    const char payload[] = {char(0x82), 0x00};
    m.buildDataFrame(0x0104, 0, payload, 2);
    m.setExpectedAnswer(1);
    return m;
}

QRS232Message setModeRequest()
{
    QRS232Message m;
    m.buildShortFrame(0, 0x19, 0x01, 2, 0, 0, 0);
    m.setExpectedAnswer(1);
    return m;
}

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void referenceFrames_data();
    void referenceFrames();
    void buildersKeepExpectedAnswer();
    void sequenceField_data();
    void sequenceField();
    void sequenceLeavesCheckValue();
    void parse_data();
    void parse();
    void failedParseKeepsFields();
    void checkAnswer_data();
    void checkAnswer();
    void copyAndAssign();
    void headerFromBaseMessage_data();
    void headerFromBaseMessage();
    void clearAndBase();
    void secretsZeroedWhereTheyLie();
    void passwordFrameCopiesKeepTheirBytes();
};

void TestFrames::checksum_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty range") << QByteArray() << 0x0000;
    QTest::newRow("abc") << QByteArray("abc") << 0xB788;
    QTest::newRow("identify body") << hex("FF 03 01 08 00 00 20 12 00 00 00 00") << 0x3968;
}

void TestFrames::checksum()
{
    QFETCH(QByteArray, data);
    QFETCH(int, expected);
    QCOMPARE(int(QRS232Message().checksum(data.constData(), data.size())), expected);
    // The base message has no check value of its own.
    QCOMPARE(int(QInterfaceMessage().checksum(data.constData(), data.size())), 0);
}

void TestFrames::referenceFrames_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("isData");
    QTest::addColumn<int>("command");

    QTest::newRow("identify") << identifyRequest().frame
                              << hex("7E FF 03 01 08 00 00 20 12 00 00 00 00 68 39") << false
                              << 0x1220;
    QRS232Message functions;
    functions.buildShortFrame(0, 0x20, 0x15, 0, 0, 0, 0);
    QTest::newRow("functions") << functions.frame
                               << hex("7E FF 03 01 08 00 00 20 15 00 00 00 00 59 99") << false
                               << 0x1520;
    QTest::newRow("stick memory") << memoryRequest().frame
                                  << hex("7E FF 03 02 06 04 01 00 00 82 00 82 DC") << true
                                  << 0x0104;
}

void TestFrames::referenceFrames()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    QCOMPARE(built.toHex(' '), expected.toHex(' '));

    // A received copy of the same bytes verifies and decodes to the same words.
    QFETCH(bool, isData);
    QFETCH(int, command);
    QRS232Message received(nullptr, expected);
    QCOMPARE(received.parse(), 0);
    QCOMPARE(received.isDataFrame, isData);
    QCOMPARE(int(received.commandWord), command);
}

void TestFrames::buildersKeepExpectedAnswer()
{
    QRS232Message m;
    m.setExpectedAnswer(7);
    QVERIFY(m.hasExpectedAnswer());
    QVERIFY(m.buildDataFrame(0x0A04, 0, nullptr, 0));
    QVERIFY(!m.hasExpectedAnswer());
    QCOMPARE(int(m.expectedAnswer), 7);
    QCOMPARE(m.frame.size(), 11);
    QVERIFY(m.isDataFrame);
    QCOMPARE(int(m.commandWord), 0x0A04);
    // A length without bytes, or a negative one, builds an empty payload.
    QVERIFY(m.buildDataFrame(0x0A04, 0, nullptr, 5));
    QCOMPARE(m.frame.toHex(' '), withCheck(hex("7E FF 03 02 04 04 0A 00 00")).toHex(' '));
    QVERIFY(m.buildDataFrame(0x0A04, 0, "xy", -3));
    QCOMPARE(m.frame.size(), 11);

    m.setExpectedAnswer(1);
    QVERIFY(m.buildShortFrame(0, 0x20, 0x12, 0, 0, 0, 0));
    QVERIFY(!m.hasExpectedAnswer());
    QCOMPARE(int(m.expectedAnswer), 1);
    QVERIFY(!m.isDataFrame);
    QCOMPARE(m.frame.size(), 15);
}

void TestFrames::sequenceField_data()
{
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("byte8");

    QTest::newRow("5 into a zero field") << 0x0000 << 5 << 0x50;
    QTest::newRow("13 is taken modulo 8") << 0x0000 << 13 << 0x50;
    QTest::newRow("0 clears the field") << 0x7000 << 0 << 0x00;
    QTest::newRow("bits 0-3 and 7 kept") << 0x8F00 << 2 << 0xAF;
    QTest::newRow("replaces an older number") << 0x3400 << 6 << 0x64;
}

void TestFrames::sequenceField()
{
    QFETCH(int, argument);
    QFETCH(int, n);
    QFETCH(int, byte8);

    QRS232Message m;
    const char payload[] = {char(0x82), 0x00};
    m.buildDataFrame(0x0104, quint16(argument), payload, 2);
    const QByteArray before = m.frame;
    QVERIFY(m.setSequence(n));
    QCOMPARE(int(quint8(m.frame.at(8))), byte8);
    // Only byte 8 changes.
    QByteArray expected = before;
    expected[8] = char(byte8);
    QCOMPARE(m.frame.toHex(' '), expected.toHex(' '));
}

void TestFrames::sequenceLeavesCheckValue()
{
    QRS232Message m = memoryRequest();
    QVERIFY(m.setSequence(5));
    QCOMPARE(m.frame.toHex(' '), hex("7E FF 03 02 06 04 01 00 50 82 00 82 DC").toHex(' '));
    // The check value stays the one of the zero field, so the numbered frame
    // no longer verifies as received: that is what the stick expects.
    QRS232Message copy(nullptr, m.frame);
    QCOMPARE(copy.parse(), 1);

    QRS232Message tooShort(nullptr, hex("7E FF 03 02 06 04 01 00"));
    QVERIFY(!tooShort.setSequence(5));
    QCOMPARE(tooShort.frame.toHex(' '), hex("7E FF 03 02 06 04 01 00").toHex(' '));
}

void TestFrames::parse_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("isData");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("payload");

    // Fields of a failed parse stay as in a new message.
    QTest::newRow("6 bytes, check value not looked at")
        << hex("7E FF 03 02 00 00") << 2 << false << 0 << 0 << 0 << 0 << QByteArray();
    QByteArray swapped = hex("7E FF 03 01 08 00 00 20 12 00 00 00 00 39 68");
    QTest::newRow("check value bytes swapped")
        << swapped << 1 << false << 0 << 0 << 0 << 0 << QByteArray();
    QTest::newRow("type byte 3")
        << withCheck(hex("7E FF 03 03 08 00 00 21 12 00 00 00 00")) << 2 << false << 0 << 0 << 0
        << 0 << QByteArray();
    QTest::newRow("status answer of 12 bytes")
        << withCheck(hex("7E FF 03 02 05 09 00 00 00 01")) << 2 << true << 0x0009 << 0 << 0 << 0
        << QByteArray();
    QTest::newRow("status answer of 13 bytes")
        << withCheck(hex("7E FF 03 02 06 09 00 00 00 08 40")) << 0 << true << 0x0009 << 0 << 0
        << 0 << hex("08 40");
    QTest::newRow("data frame of 11 bytes")
        << withCheck(hex("7E FF 03 02 04 04 0A 00 00")) << 0 << true << 0x0A04 << 0 << 0 << 0
        << QByteArray();
    QTest::newRow("value answer, sequence field as received")
        << withCheck(hex("7E FF 03 02 0A 09 41 00 30 82 00 05 00 10 00")) << 0 << true << 0x4109
        << 0x3000 << 0 << 0 << hex("82 00 05 00 10 00");
    QTest::newRow("length byte not compared with the size")
        << withCheck(hex("7E FF 03 02 20 09 41 00 00 80 00")) << 0 << true << 0x4109 << 0 << 0
        << 0 << hex("80 00");
    QTest::newRow("data frame of 9 bytes lacks its argument word")
        << withCheck(hex("7E FF 03 02 02 09 00")) << 2 << false << 0 << 0 << 0 << 0
        << QByteArray();
    QTest::newRow("data frame of 7 bytes")
        << withCheck(hex("7E FF 03 02 00")) << 2 << false << 0 << 0 << 0 << 0 << QByteArray();
    QTest::newRow("identify answer")
        << withCheck(hex("7E FF 03 01 08 34 12 21 12 05 58 01 60")) << 0 << false << 0x1221
        << 0x6001 << 0x5805 << 0x1234 << QByteArray();
    QTest::newRow("short frame of 16 bytes")
        << withCheck(hex("7E FF 03 01 08 01 02 21 15 03 04 05 06 07")) << 0 << false << 0x1521
        << 0x0605 << 0x0403 << 0x0201 << QByteArray();
    QTest::newRow("short frame of 14 bytes")
        << withCheck(hex("7E FF 03 01 08 00 00 21 12 00 00 00")) << 2 << false << 0 << 0 << 0
        << 0 << QByteArray();
}

void TestFrames::parse()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, result);
    QFETCH(bool, isData);
    QFETCH(int, command);
    QFETCH(int, argument);
    QFETCH(int, status);
    QFETCH(int, address);
    QFETCH(QByteArray, payload);

    QRS232Message m(nullptr, frame);
    QCOMPARE(m.parse(), result);
    QCOMPARE(m.isDataFrame, isData);
    QCOMPARE(int(m.commandWord), command);
    QCOMPARE(int(m.argumentWord), argument);
    QCOMPARE(int(m.statusWord), status);
    QCOMPARE(int(m.addressWord), address);
    if (result == 0)
        QCOMPARE(m.payload().toHex(' '), payload.toHex(' '));
}

void TestFrames::failedParseKeepsFields()
{
    QRS232Message m(nullptr, withCheck(hex("7E FF 03 01 08 34 12 21 12 05 58 01 60")));
    QCOMPARE(m.parse(), 0);

    // A data frame with a wrong check value leaves the short frame's fields.
    m.frame = hex("7E FF 03 02 06 09 00 00 00 01 00 00 00");
    QCOMPARE(m.parse(), 1);
    QVERIFY(!m.isDataFrame);
    QCOMPARE(int(m.commandWord), 0x1221);
    QCOMPARE(int(m.statusWord), 0x5805);

    // Decoding a data frame leaves the status and address words as they were.
    m.frame = withCheck(hex("7E FF 03 02 06 09 00 00 00 01 00"));
    QCOMPARE(m.parse(), 0);
    QVERIFY(m.isDataFrame);
    QCOMPARE(int(m.commandWord), 0x0009);
    QCOMPARE(int(m.statusWord), 0x5805);
    QCOMPARE(int(m.addressWord), 0x1234);
}

void TestFrames::checkAnswer_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("status");

    const QByteArray memory = memoryRequest().frame;
    const QByteArray identify = identifyRequest().frame;
    const QByteArray setMode = setModeRequest().frame;
    auto statusAnswer = [](const char *word) {
        return withCheck(hex("7E FF 03 02 06 09 00 00 00") + hex(word));
    };

    QTest::newRow("status 01 00 is success") << memory << statusAnswer("01 00") << true << 0x0001;
    QTest::newRow("status 08 40 is busy") << memory << statusAnswer("08 40") << true << 0x4008;
    QTest::newRow("status 09 00 is access denied")
        << memory << statusAnswer("09 00") << true << 0x0009;
    QTest::newRow("status 09 01 is a failure") << memory << statusAnswer("09 01") << false << 0x0109;
    QTest::newRow("status 04 00 is a failure") << memory << statusAnswer("04 00") << false << 0x0004;
    QTest::newRow("value answer 4109")
        << memory << withCheck(hex("7E FF 03 02 0A 09 41 00 00 82 00 05 00 10 00")) << false
        << 0xFFFF;
    QTest::newRow("status answer with 3 bytes")
        << memory << withCheck(hex("7E FF 03 02 07 09 00 00 00 01 00 00")) << false << 0xFFFF;
    QTest::newRow("wrong check value")
        << memory << hex("7E FF 03 02 06 09 00 00 00 01 00 00 00") << false << 0xFFFF;
    QTest::newRow("unparsable reply") << memory << hex("7E FF 03") << false << 0xFFFF;

    QTest::newRow("identify answered by 1221")
        << identify << withCheck(hex("7E FF 03 01 08 00 00 21 12 05 58 01 60")) << true << 0x5805;
    QTest::newRow("identify answered by 1521")
        << identify << withCheck(hex("7E FF 03 01 08 00 00 21 15 05 58 01 60")) << false << 0xFFFF;
    QTest::newRow("short reply not of answer kind")
        << identify << withCheck(hex("7E FF 03 01 08 00 00 20 12 05 58 01 60")) << false << 0xFFFF;
    // A status answer is judged by its word whatever the request was.
    QTest::newRow("identify answered by a status data frame")
        << identify << statusAnswer("01 00") << true << 0x0001;

    QTest::newRow("set mode, byte 9 is 1")
        << setMode << withCheck(hex("7E FF 03 01 08 00 00 21 0F 01 00 00 00")) << true << 0x0001;
    QTest::newRow("set mode, byte 9 is 8")
        << setMode << withCheck(hex("7E FF 03 01 08 00 00 21 0F 08 20 00 00")) << true << 0x2008;
    QTest::newRow("set mode, byte 9 is 5 and byte 10 is 2")
        << setMode << withCheck(hex("7E FF 03 01 08 00 00 21 0F 05 02 00 00")) << false << 0x0005;
}

void TestFrames::checkAnswer()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(bool, answers);
    QFETCH(int, status);

    // The request as the dispatcher rebuilds it from the manager's copy.
    QInterfaceMessage sent(nullptr, request);
    sent.setExpectedAnswer(1);
    const QRS232Message req(sent);
    const QRS232Message answer(nullptr, reply);

    quint16 got = 0x1234;
    QCOMPARE(req.checkAnswer(answer, &got), answers);
    QCOMPARE(int(got), status);
    QCOMPARE(req.checkAnswer(answer, nullptr), answers);
    // Neither side is changed by the check.
    QCOMPARE(req.frame, request);
    QCOMPARE(answer.frame, reply);
    QCOMPARE(int(answer.commandWord), 0);
}

void TestFrames::copyAndAssign()
{
    QObject owner;
    auto *reply = new QRS232Message(&owner, withCheck(hex("7E FF 03 02 08 09 41 01 00 81 00 01 02")));
    QCOMPARE(reply->parse(), 0);
    reply->setExpectedAnswer(1);

    // Full copy, without the parent.
    QRS232Message copy(*reply);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.frame, reply->frame);
    QCOMPARE(int(copy.expectedAnswer), 1);
    QVERIFY(copy.hasExpectedAnswer());
    QVERIFY(copy.isDataFrame);
    QCOMPARE(int(copy.commandWord), 0x4109);
    QCOMPARE(int(copy.argumentWord), 0x0001);
    QCOMPARE(copy.payload().toHex(' '), QByteArray("81 00 01 02"));

    // Assignment copies every field too; the target keeps its own parent.
    QObject otherOwner;
    QRS232Message target(&otherOwner);
    target.buildShortFrame(0x55, 0x20, 0x15, 1, 2, 3, 4);
    target.statusWord = 0x0201;
    target.addressWord = 0x55;
    target = *reply;
    QCOMPARE(target.parent(), &otherOwner);
    QCOMPARE(target.frame, reply->frame);
    QVERIFY(target.hasExpectedAnswer());
    QVERIFY(target.isDataFrame);
    QCOMPARE(int(target.commandWord), 0x4109);
    QCOMPARE(int(target.statusWord), 0);
    QCOMPARE(int(target.addressWord), 0);
    target = target;
    QCOMPARE(target.frame, reply->frame);

    // Copies are independent of the original.
    reply->frame[9] = char(0x99);
    reply->commandWord = 0;
    QCOMPARE(int(quint8(copy.frame.at(9))), 0x81);
    QCOMPARE(int(copy.commandWord), 0x4109);

    // assign() takes only the base part: frame and answer expectation.
    QRS232Message base;
    base.buildShortFrame(0, 0x20, 0x12, 0, 0, 0, 0);
    base.assign(copy);
    QCOMPARE(base.frame, copy.frame);
    QVERIFY(base.hasExpectedAnswer());
    QVERIFY(!base.isDataFrame);
    QCOMPARE(int(base.commandWord), 0x1220);

    // A plain message copy keeps the same three fields.
    QInterfaceMessage plain(copy);
    QCOMPARE(plain.frame, copy.frame);
    QCOMPARE(int(plain.expectedAnswer), 1);
    QVERIFY(plain.hasExpectedAnswer());
    QInterfaceMessage plain2;
    plain2 = plain;
    QCOMPARE(plain2.frame, copy.frame);
    QVERIFY(plain2.hasExpectedAnswer());
}

void TestFrames::headerFromBaseMessage_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("isData");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("address");

    // The check value is not verified here.
    QTest::newRow("data frame, numbered")
        << hex("7E FF 03 02 06 04 01 00 50 82 00 82 DC") << true << 0x0104 << 0x5000 << 0 << 0;
    QTest::newRow("short frame")
        << hex("7E FF 03 01 08 34 12 21 12 05 58 01 60 00 00") << false << 0x1221 << 0x6001
        << 0x5805 << 0x1234;
    QTest::newRow("data frame longer than its length byte")
        << hex("7E FF 03 02 06 04 01 00 00 82 00 82 DC 00") << false << 0 << 0 << 0 << 0;
    QTest::newRow("short frame of 14 bytes")
        << hex("7E FF 03 01 08 00 00 21 12 05 58 01 60 00") << false << 0 << 0 << 0 << 0;
    QTest::newRow("data frame of 7 bytes")
        << hex("7E FF 03 02 00 00 00") << false << 0 << 0 << 0 << 0;
    QTest::newRow("4 bytes") << hex("7E FF 03 02") << false << 0 << 0 << 0 << 0;
}

void TestFrames::headerFromBaseMessage()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, isData);
    QFETCH(int, command);
    QFETCH(int, argument);
    QFETCH(int, status);
    QFETCH(int, address);

    QInterfaceMessage sent(nullptr, frame);
    sent.setExpectedAnswer(1);
    const QRS232Message m(sent);
    QCOMPARE(m.frame, frame);
    QVERIFY(m.hasExpectedAnswer());
    QCOMPARE(int(m.expectedAnswer), 1);
    QCOMPARE(m.isDataFrame, isData);
    QCOMPARE(int(m.commandWord), command);
    QCOMPARE(int(m.argumentWord), argument);
    QCOMPARE(int(m.statusWord), status);
    QCOMPARE(int(m.addressWord), address);
}

void TestFrames::clearAndBase()
{
    QRS232Message m(nullptr, withCheck(hex("7E FF 03 01 08 34 12 21 12 05 58 01 60")));
    QCOMPARE(m.parse(), 0);
    m.setExpectedAnswer(1);
    m.clear();
    QVERIFY(m.frame.isEmpty());
    QCOMPARE(int(m.expectedAnswer), 0);
    QVERIFY(!m.hasExpectedAnswer());
    QVERIFY(!m.isDataFrame);
    QCOMPARE(int(m.commandWord), 0);
    QCOMPARE(int(m.argumentWord), 0);
    QCOMPARE(int(m.statusWord), 0);
    QCOMPARE(int(m.addressWord), 0);
    QCOMPARE(m.kind(), 1);

    QInterfaceMessage base(nullptr, withCheck(hex("7E FF 03 01 08 34 12 21 12 05 58 01 60")));
    QCOMPARE(base.kind(), 0);
    QCOMPARE(base.parse(), 2);
    base.setExpectedAnswer(3);
    base.clear();
    QVERIFY(base.frame.isEmpty());
    QCOMPARE(int(base.expectedAnswer), 0);
    QVERIFY(!base.hasExpectedAnswer());

    // The virtual operations reach the stick format through a base reference.
    QRS232Message stick(nullptr, withCheck(hex("7E FF 03 01 08 34 12 21 12 05 58 01 60")));
    QInterfaceMessage &asBase = stick;
    QCOMPARE(asBase.kind(), 1);
    QCOMPARE(asBase.parse(), 0);
    QCOMPARE(int(stick.commandWord), 0x1221);
}

PORTIVO_TEST(TestFrames)
void TestFrames::secretsZeroedWhereTheyLie()
{
    // Bytes: the shared buffer is zeroed for every copy, not detached.
    QByteArray bytes = QByteArray("geheim1").append("!");
    const QByteArray copy = bytes;
    secret::wipe(bytes);
    QVERIFY(bytes.isEmpty());
    QCOMPARE(copy, QByteArray(8, '\0'));

    // Text, the same.
    QString text = QString::fromUtf8("пароль").append(QLatin1Char('1'));
    const QString shared = text;
    secret::wipe(text);
    QVERIFY(text.isEmpty());
    QCOMPARE(shared, QString(7, QChar(0)));

    // What the variable does not own is left as it is: literals, raw data.
    QString literal = QStringLiteral("literal");
    secret::wipe(literal);
    QVERIFY(literal.isEmpty());
    QCOMPARE(QStringLiteral("literal"), QString::fromLatin1("literal"));
    static const char raw[] = "raw bytes";
    QByteArray onRaw = QByteArray::fromRawData(raw, 9);
    secret::wipe(onRaw);
    QCOMPARE(QByteArray(raw), QByteArray("raw bytes"));

    // Released while shared: the other holder keeps its bytes.
    QByteArray held = QByteArray("geheim2").append("!");
    const QByteArray other = held;
    secret::release(held);
    QVERIFY(held.isEmpty());
    QCOMPARE(other, QByteArray("geheim2!"));
}

void TestFrames::passwordFrameCopiesKeepTheirBytes()
{
    // A message letting go of a password frame that others still hold
    // leaves their copies whole: only the last holder zeroes it.
    QRS232Message login;
    QVERIFY(login.buildDataFrame(0x0205, 1, "geheim1", 7));
    const QByteArray frame = login.frame;
    QRS232Message copy(login);
    copy.clear();
    QInterfaceMessage base;
    base.assign(login);
    base.assign(QInterfaceMessage());
    login.clear();
    QCOMPARE(frame.mid(9, 7), QByteArray("geheim1"));
}

#include "tst_frames.moc"
