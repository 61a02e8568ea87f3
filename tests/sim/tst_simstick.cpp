// The simulated stick from the outside: hand-made bytes into its
// pseudo-terminal, answers read back and checked byte by byte.

#include "common/testregistry.h"
#include "ptyclient.h"
#include "sim/simcodec.h"
#include "sim/simstick.h"
#include "sim/simwords.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SimWords;

// Needed for the SimFault columns of faultShapes_data() and faultTiming_data().
Q_DECLARE_METATYPE(SimFault)

namespace {

// The short form: start byte, FF 03, type 01, length 08, eight bytes with the command at offset 8
// and four payload bytes after it, then two bytes of check value.
const char *const kIdentify = "7E FF 03 01 08 00 00 20 12 00 00 00 00 68 39";
const char *const kFunctions = "7E FF 03 01 08 00 00 20 15 00 00 00 00 59 99";
// The data form: type 02, a length that counts command, argument and payload (2 + 2 + 2 = 6), then
// the words low byte first, so 04 01 is command 0x0104 and 82 00 is parameter 0x0082.
const char *const kMemory = "7E FF 03 02 06 04 01 00 00 82 00 82 DC";
// What the stick sends back to those three with testState(), check value left off.
const char *const kIdentifyAnswer = "7E FF 03 01 08 00 00 21 12 05 58 01 03";
// 66 03 is 0x0366, the 870 free places of testState(), and E8 03 is its total of 1000.
const char *const kMemoryAnswer = "7E FF 03 02 0A 09 41 00 00 82 00 66 03 E8 03";

// The expected bytes throughout these tests are worked out from these numbers, so a change here
// means changing the answer constants and the rows with spelled-out frames.
SimState testState()
{
    SimState s;
    s.firmwareVersion = 0x05;
    s.familyId = 0x58;
    s.hardwareId = 0x01;
    s.softwareId = 0x03;
    s.functionInfo = 0x01;
    s.functionFlags = 0x0C;
    s.memFree = 870;
    s.memTotal = 1000;
    s.configMemFree = 120;
    s.configMemTotal = 200;
    return s;
}

// The frame comes back unstuffed, as ask() wants it.
QByteArray data(quint16 command, quint16 argument, const char *payloadHex)
{
    return SimCodec::dataFrame(command, argument, hexBytes(payloadHex));
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// The verdicts of the log, in order, as letters: A accepted, C check value, M malformed.
QString verdicts(const QList<SimRequest> &log)
{
    // Whatever is neither accepted nor a check value failure is shown as M.
    QString letters;
    for (const SimRequest &r : log)
        letters += r.verdict == SimRequest::Accepted ? 'A' : r.verdict == SimRequest::BadCheckValue ? 'C' : 'M';
    return letters;
}

} // namespace

// Each test function, and each row of a data-driven one, gets a new stick, link directory and
// connection through init() and cleanup(), so logs, faults and state never carry over.
class TestSimStick : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void stuffingBothWays();
    void framing_data();
    void framing();
    void sequenceField_data();
    void sequenceField();
    void requestLog();
    void faultShapes_data();
    void faultShapes();
    void faultTiming_data();
    void faultTiming();
    void faultScope();
    void answersOfItsOwn();
    void stateAndCommandTable();
    void unplugAndPlugBack();
    void unplugAsFault();
    void stablePathThatCannotBeMade();

private:
    // Sends one unstuffed request and returns the next frame read, or nothing if none arrives in
    // time.
    QByteArray ask(const QByteArray &request, int timeoutMs = 2000, QByteArray *wire = nullptr);

    // The stick's link lives in this directory, so the directory must outlive the stick. Members
    // are destroyed from the last to the first, which keeps that order even when cleanup() has not
    // run.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimStick> m_stick;
    PtyClient m_client;
};

void TestSimStick::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_stick.reset(new SimStick(testState()));
    // The stable path has to be set before start(), which makes the link; the client then opens
    // the link, not the pseudo-terminal's own name.
    m_stick->setStablePath(m_dir->filePath(QStringLiteral("ttySIM0")));
    QVERIFY2(m_stick->start(), qPrintable(m_stick->errorString()));
    // A start that returns true must leave no message behind either.
    QVERIFY2(m_stick->errorString().isEmpty(), qPrintable(m_stick->errorString()));
    QVERIFY(m_client.open(m_stick->devicePath()));
}

void TestSimStick::cleanup()
{
    // Taken down in the reverse of the order in init(): port, stick, then the directory holding
    // its link.
    m_client.close();
    m_stick.reset();
    m_dir.reset();
}

QByteArray TestSimStick::ask(const QByteArray &request, int timeoutMs, QByteArray *wire)
{
    // Stuffing is added here, so a request that is already stuffed would be escaped twice. Tests
    // that need exact bytes on the wire write to the client directly. A failed write looks the
    // same to the caller as no answer.
    if (!m_client.write(SimCodec::stuff(request)))
        return QByteArray();
    return m_client.readFrame(timeoutMs, wire);
}

void TestSimStick::answers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("shortMemory");
    QTest::addColumn<QByteArray>("answer"); // without its check value

    // The last four bytes are firmware 05, family 58, hardware 01 and software 03, in that order.
    QTest::newRow("identify: version in wire order")
        << hexBytes(kIdentify) << false << hexBytes(kIdentifyAnswer);
    QTest::newRow("functions: info byte, function bits")
        << hexBytes(kFunctions) << false << hexBytes("7E FF 03 01 08 00 00 21 15 01 0C 00 00");
    QTest::newRow("stick memory as parameter value")
        << hexBytes(kMemory) << false << hexBytes(kMemoryAnswer);
    // The same request and numbers as the row above, but in a short frame with command byte 11,
    // which leaves out the parameter id.
    QTest::newRow("stick memory as short answer")
        << hexBytes(kMemory) << true << hexBytes("7E FF 03 01 08 00 00 21 11 66 03 E8 03");
    // 120 free places are 78 00 and the total of 200 is C8 00.
    QTest::newRow("current RC set memory")
        << data(MODEM_COMMAND_READ_PARAM, 0, "83 00") << false
        << hexBytes("7E FF 03 02 0A 09 41 00 00 83 00 78 00 C8 00");
    QTest::newRow("version parameter")
        << data(MODEM_COMMAND_READ_PARAM, 0, "80 00") << false
        << hexBytes("7E FF 03 02 0A 09 41 00 00 80 00 05 58 01 03");
    // The code is the word after the argument: 04 00 for bad data, 05 00 for not supported and 07
    // 00 for a silent unit in the rows below.
    QTest::newRow("unknown parameter id is bad data")
        << data(MODEM_COMMAND_READ_PARAM, 0, "7F 00") << false
        << hexBytes("7E FF 03 02 06 09 00 00 00 04 00");
    QTest::newRow("parameter read without id is bad data")
        << data(MODEM_COMMAND_READ_PARAM, 0, "") << false
        << hexBytes("7E FF 03 02 06 09 00 00 00 04 00");
    QTest::newRow("command without handler: not supported")
        << data(MODEM_COMMAND_GET_SNIFFER_MESSAGE, 0, "") << false
        << hexBytes("7E FF 03 02 06 09 00 00 00 05 00");
    QTest::newRow("command without handler keeps its argument")
        << data(0x7F07, 1, "") << false // a word the stick does not know
        << hexBytes("7E FF 03 02 06 09 00 01 00 05 00");
    // The check value ends in 7E. It is written plainly here because ask() escapes it on the way
    // out.
    QTest::newRow("unit parameter with no unit chosen: unit silent, target kept")
        << hexBytes("7E FF 03 02 06 04 01 01 00 1F 00 1A 7E") << false
        << hexBytes("7E FF 03 02 06 09 00 01 00 07 00");
    // A short request is answered in kind: command byte 0F with the code in the first payload
    // byte. The request's own 01 and 02 are not sent back.
    QTest::newRow("short request without handler: short status")
        << SimCodec::shortFrame(0, 0x33, 0x01, 0x02, 0, 0, 0) << false
        << hexBytes("7E FF 03 01 08 00 00 21 0F 05 00 00 00");
}

void TestSimStick::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, shortMemory);
    QFETCH(QByteArray, answer);
    // Set in every row and before the request goes out, because the stick picks the answer's form
    // from its state when it handles the request.
    m_stick->updateState([&](SimState &s) { s.memoryAsShortAnswer = shortMemory; });

    const QByteArray got = ask(request);
    QCOMPARE(hex(got), hex(withCheckValue(answer)));
    QCOMPARE(m_client.readFor(100), QByteArray()); // one answer, nothing after it
    QCOMPARE(m_stick->requestCount(), 1);
    // The log keeps the answer unstuffed and with its check value, just as the client hands it
    // over.
    QCOMPARE(hex(m_stick->lastRequest().answer), hex(got));
}

void TestSimStick::stuffingBothWays()
{
    // Free places 0x7E7D: the answer carries both special bytes.
    m_stick->updateState([](SimState &s) {
        // Low byte first, the two words become 7D 7E and 7E 7D, so both special bytes stand next
        // to each other in either order.
        s.memFree = 0x7E7D;
        s.memTotal = 0x7D7E;
    });
    QByteArray wire;
    const QByteArray answer = ask(hexBytes(kMemory), 2000, &wire);
    const QByteArray frame = withCheckValue(hexBytes("7E FF 03 02 0A 09 41 00 00 82 00 7D 7E 7E 7D"));
    QCOMPARE(hex(answer), hex(frame));
    // Each special byte gets a 7D in front and is itself left unchanged, while the opening 7E
    // stays bare. 15 bytes plus 4 escapes make 19; the check value is left out of the comparison.
    QCOMPARE(hex(wire.left(19)), hex(hexBytes("7E FF 03 02 0A 09 41 00 00 82 00 7D 7D 7D 7E 7D 7E 7D 7D")));

    // A request whose check value holds 7E arrives stuffed and is read whole.
    m_stick->clearLog();
    QVERIFY(!ask(hexBytes("7E FF 03 02 06 04 01 01 00 1F 00 1A 7E")).isEmpty());
    const SimRequest r = m_stick->lastRequest();
    QCOMPARE(int(r.verdict), int(SimRequest::Accepted));
    // The log holds both forms: wire has the 14 bytes as they came, frame the 13 left once the
    // escape is removed.
    QCOMPARE(hex(r.wire), hex(hexBytes("7E FF 03 02 06 04 01 01 00 1F 00 1A 7D 7E")));
    QCOMPARE(hex(r.frame), hex(hexBytes("7E FF 03 02 06 04 01 01 00 1F 00 1A 7E")));
}

void TestSimStick::framing_data()
{
    QTest::addColumn<QByteArray>("wire");   // written as is, no stuffing added
    QTest::addColumn<QString>("verdicts");  // of the log, in order
    QTest::addColumn<QByteArray>("answer"); // the one answer expected, without check value

    const QByteArray identify = hexBytes(kIdentify);
    // Bytes ahead of the first 7E leave no log entry, hence a single A even though FF 03 occurs
    // among them.
    QTest::newRow("garbage before the request is dropped")
        << hexBytes("00 11 FF 03 55") + identify << "A" << hexBytes(kIdentifyAnswer);
    // Two entries for one bad frame: the bare 7E cuts the first short, then opens a frame of its
    // own that the 7E of the identify request cuts at once.
    QTest::newRow("7E inside a frame unescaped: dropped, next frame answered")
        << hexBytes("7E FF 03 02 06 04 01 01 00 1F 00 1A 7E") + identify << "MMA" << hexBytes(kIdentifyAnswer);
    // 7D may only stand before 7D or 7E. Here it precedes 82, which spoils the whole frame.
    QTest::newRow("escape before an ordinary byte: dropped")
        << hexBytes("7E FF 03 02 06 04 01 00 00 7D 82 00 82 DC") + identify << "MA" << hexBytes(kIdentifyAnswer);
    // The length byte agrees with the six bytes present and the check value is right, so only the
    // rule that a short frame carries eight can refuse it.
    QTest::newRow("short frame with length byte 6: malformed")
        << withCheckValue(hexBytes("7E FF 03 01 06 00 00 20 12 00 00")) + identify << "MA"
        << hexBytes(kIdentifyAnswer);
    QTest::newRow("frame type 3: malformed")
        << withCheckValue(hexBytes("7E FF 03 03 06 04 01 00 00 82 00")) + identify << "MA"
        << hexBytes(kIdentifyAnswer);
    // Length 2 covers the command alone and leaves no room for the argument.
    QTest::newRow("data frame shorter than its header: malformed")
        << withCheckValue(hexBytes("7E FF 03 02 02 04 01")) + identify << "MA" << hexBytes(kIdentifyAnswer);
    QTest::newRow("wrong header bytes: malformed")
        << withCheckValue(hexBytes("7E FF 02 01 08 00 00 20 12 00 00 00 00")) + identify << "MA"
        << hexBytes(kIdentifyAnswer);
}

void TestSimStick::framing()
{
    QFETCH(QByteArray, wire);
    QFETCH(QString, verdicts);
    QFETCH(QByteArray, answer);
    // Written directly, since ask() would escape the very bytes these rows are about. The identify
    // request at the end of each row proves that the stick has found its place in the stream
    // again.
    QVERIFY(m_client.write(wire));
    QCOMPARE(hex(m_client.readFrame(2000)), hex(withCheckValue(answer)));
    QCOMPARE(m_client.readFor(100), QByteArray());
    // The fetched column hides the helper of the same name, so the helper needs the leading
    // colons.
    QCOMPARE(::verdicts(m_stick->requests()), verdicts);
}

void TestSimStick::sequenceField_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<int>("argument");

    // The sender computes the check value over a zero sequence field, then numbers the frame.
    for (int n : {0, 1, 5, 7}) {
        QByteArray numbered = hexBytes(kMemory);
        // The number sits in bits 4 to 6 of byte 8, so 5 gives 0x50 and 7, the largest, gives
        // 0x70. Bit 7 stays clear, as it belongs to the argument.
        numbered[8] = char(n << 4);
        QTest::addRow("numbered %d, check value of number 0", n) << numbered << "A" << n << 0;
    }
    // Without its last two bytes the frame can take a new check value, this time over byte 8 =
    // 0x50. The stick checks with the number cleared to 0, so the two disagree.
    QByteArray recomputed = hexBytes(kMemory).left(11);
    recomputed[8] = char(0x50);
    QTest::newRow("check value over the numbered frame") << withCheckValue(recomputed) << "C" << 5 << 0;
    QByteArray swapped = hexBytes(kMemory);
    // The check value goes low byte first; 82 DC turned into DC 82 must not pass.
    const char low = swapped.at(11);
    swapped[11] = swapped.at(12);
    swapped[12] = low;
    QTest::newRow("check value bytes swapped") << swapped << "C" << 0 << 0;
    // Bits 0 to 3 and 7 of byte 8 are the argument's own and stay checked.
    QByteArray high = data(MODEM_COMMAND_READ_PARAM, 0x8000, "82 00");
    // Byte 8 becomes 0xB0. Clearing bits 4 to 6 leaves 0x80, the byte the check value was made
    // with, and argument 0x8000 remains.
    high[8] = char(0x80 | 0x30);
    QTest::newRow("argument bit 15 kept beside number 3") << high << "A" << 3 << 0x8000;
    QByteArray lost = hexBytes(kMemory);
    // The check value is still that of argument 0. Since this bit survives the clearing, the frame
    // is refused and logged with argument 0x0800.
    lost[8] = char(0x08);
    QTest::newRow("bit 3 of byte 8 is not cleared") << lost << "C" << 0 << 0x0800;
    // Short frames are never numbered: byte 8 (0x12) has bit 4 set and is checked as it is.
    QTest::newRow("short frame checked as received") << hexBytes(kIdentify) << "A" << -1 << 0;
    // The check value is made with 02 at byte 8, then 12 is put there. A stick that cleared bits 4
    // to 6 of short frames too would see 02 again and wrongly accept it.
    QTest::newRow("short frame with byte 8 cleared first would not pass")
        << withCheckValue(hexBytes("7E FF 03 01 08 00 00 20 02 00 00 00 00")).replace(8, 1, "\x12") << "C"
        << -1 << 0;
}

void TestSimStick::sequenceField()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, verdict);
    QFETCH(int, sequence);
    QFETCH(int, argument);

    // Refused rows wait only 300 ms, because silence is the expected result and has to be sat out
    // in full.
    const QByteArray answer = ask(request, verdict == QLatin1String("A") ? 2000 : 300);
    QCOMPARE(answer.isEmpty(), verdict != QLatin1String("A"));
    // A refused frame gives no answer to wait for, so the log is polled until the entry appears.
    QTRY_COMPARE_WITH_TIMEOUT(m_stick->requestCount(), 1, 2000);
    const SimRequest r = m_stick->lastRequest();
    QCOMPARE(verdicts({r}), verdict);
    // Also checked for refused frames: the number and argument are taken apart and logged although
    // the check value failed. Short frames have no number and show -1.
    QCOMPARE(r.sequence, sequence);
    QCOMPARE(int(r.argument), argument);
    QCOMPARE(r.answer.isEmpty(), verdict != QLatin1String("A"));
    if (verdict != QLatin1String("A"))
        QVERIFY(r.problem.contains(QLatin1String("check value")));
}

void TestSimStick::requestLog()
{
    QByteArray numbered = hexBytes(kMemory);
    // Number 2 in bits 4 to 6 of byte 8.
    numbered[8] = char(0x20);
    QVERIFY(!ask(hexBytes(kIdentify)).isEmpty());
    QVERIFY(!ask(numbered).isEmpty());
    // The functions request with its last byte one too low, 98 for 99.
    QVERIFY(ask(hexBytes("7E FF 03 01 08 00 00 20 15 00 00 00 00 59 98"), 300).isEmpty());
    // The payload holds a 7E, so this request travels escaped and must be logged as the plain
    // three bytes.
    QVERIFY(!ask(data(MODEM_COMMAND_WRITE_PARAM, 2, "05 00 7E")).isEmpty());

    const QList<SimRequest> log = m_stick->requests();
    // requests() lists refused frames too; acceptedCount() leaves them out, so it is one lower
    // here.
    QCOMPARE(log.size(), 4);
    QCOMPARE(m_stick->acceptedCount(), 3);
    QCOMPARE(verdicts(log), QStringLiteral("AACA"));

    QVERIFY(log[0].isShort);
    QCOMPARE(int(log[0].command), int(MODEM_COMMAND_IDENTIFY));
    QCOMPARE(hex(log[0].payload), hex(hexBytes("00 00 00 00")));
    QCOMPARE(log[0].sequence, -1);
    QCOMPARE(hex(log[0].wire), hex(hexBytes(kIdentify)));

    QVERIFY(!log[1].isShort);
    QCOMPARE(int(log[1].command), int(MODEM_COMMAND_READ_PARAM));
    QCOMPARE(int(log[1].argument), 0);
    QCOMPARE(log[1].sequence, 2);
    QCOMPARE(hex(log[1].payload), hex(hexBytes("82 00")));
    // The frame is kept with its number still in byte 8, while the argument two checks above has
    // it removed.
    QCOMPARE(hex(log[1].frame), hex(numbered));
    QCOMPARE(hex(log[1].answer), hex(withCheckValue(hexBytes(kMemoryAnswer))));

    // The command can be read even from a frame whose check value failed, but such a request has
    // no answer.
    QCOMPARE(int(log[2].command), int(MODEM_COMMAND_GET_FUNCTIONS));
    QVERIFY(log[2].answer.isEmpty());

    QCOMPARE(int(log[3].command), int(MODEM_COMMAND_WRITE_PARAM));
    QCOMPARE(int(log[3].argument), 2);
    QCOMPARE(hex(log[3].payload), hex(hexBytes("05 00 7E")));
    QVERIFY(log[3].receivedMs >= log[0].receivedMs);

    QCOMPARE(m_stick->requestsFor(MODEM_COMMAND_READ_PARAM).size(), 1);
    QCOMPARE(m_stick->requestsFor(MODEM_COMMAND_GET_FUNCTIONS).size(), 0); // its one was refused
    m_stick->clearLog();
    QCOMPARE(m_stick->requestCount(), 0);
    // With an empty log lastRequest() gives back a request marked malformed, so check
    // requestCount() before relying on it.
    QCOMPARE(int(m_stick->lastRequest().verdict), int(SimRequest::Malformed));
}

void TestSimStick::faultShapes_data()
{
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("before");   // bytes ahead of the frame
    QTest::addColumn<QByteArray>("answer");   // expected frame without check value; empty: none
    QTest::addColumn<bool>("checkValueOk");

    const QByteArray memory = hexBytes(kMemory);
    // An empty answer column means that no frame is expected; the check value flag is then not
    // looked at.
    QTest::newRow("silence") << SimFault::silence() << memory << QByteArray() << QByteArray() << true;
    QTest::newRow("wrong check value")
        << SimFault::wrongCheckValue() << memory << QByteArray() << hexBytes(kMemoryAnswer) << false;
    QTest::newRow("garbage before the answer")
        << SimFault::garbageBefore(hexBytes("00 11 FF 55")) << memory << hexBytes("00 11 FF 55")
        << hexBytes(kMemoryAnswer) << true;
    // Status 0x4008 goes out low byte first as 08 40 and takes the place of the memory answer.
    QTest::newRow("busy with progress instead")
        << SimFault::status(0x4008) << memory << QByteArray() << hexBytes("7E FF 03 02 06 09 00 00 00 08 40")
        << true;
    // A planned status takes the form of the request it meets, here a short frame with command
    // byte 0F.
    QTest::newRow("unit silent instead, short request gets a short status")
        << SimFault::status(0x0007) << hexBytes(kIdentify) << QByteArray()
        << hexBytes("7E FF 03 01 08 00 00 21 0F 07 00 00 00") << true;
    // One fault can carry several effects; both must show in the same answer.
    SimFault both = SimFault::garbageBefore(hexBytes("01 02"));
    both.badCheckValue = true;
    QTest::newRow("garbage and wrong check value together")
        << both << memory << hexBytes("01 02") << hexBytes(kMemoryAnswer) << false;
}

void TestSimStick::faultShapes()
{
    QFETCH(SimFault, fault);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, answer);
    QFETCH(bool, checkValueOk);

    // Planned before the write, or the stick could answer normally first.
    m_stick->planFault(fault);
    QVERIFY(m_client.write(request));
    QByteArray wire;
    QByteArray skipped;
    const QByteArray got = m_client.readFrame(answer.isEmpty() ? 400 : 2000, &wire, &skipped);
    // With silence nothing tells the client that the request got through, so the log is watched to
    // make sure it was received and not lost.
    QTRY_COMPARE_WITH_TIMEOUT(m_stick->acceptedCount(), 1, 2000);
    if (answer.isEmpty()) {
        QCOMPARE(got, QByteArray());
        QVERIFY(m_stick->lastRequest().answer.isEmpty());
    } else {
        // The body is compared without the check value, which is judged on its own below.
        QCOMPARE(hex(got.left(answer.size())), hex(answer));
        QCOMPARE(got.size(), answer.size() + 2);
        QCOMPARE(hex(skipped), hex(before));
        // The check value covers what lies between the start byte and the check value itself: of
        // 17 bytes, 1 and 2 are left out, so 14 count.
        const bool ok = SimCodec::word(got, got.size() - 2) == SimCodec::checkValue(got.mid(1, got.size() - 3));
        QCOMPARE(ok, checkValueOk);
        // The log shows the answer as sent, a wrong check value included, but not the garbage
        // ahead of it.
        QCOMPARE(hex(m_stick->lastRequest().answer), hex(got));
    }
    // The fault was for one request only.
    m_stick->clearLog();
    QCOMPARE(hex(ask(hexBytes(kMemory))), hex(withCheckValue(hexBytes(kMemoryAnswer))));
}

void TestSimStick::faultTiming_data()
{
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("minFirstByteMs"); // from the request's last byte
    QTest::addColumn<int>("minChunks");
    QTest::addColumn<int>("minSpreadMs");    // from the answer's first byte to its last

    QTest::newRow("delay 300 ms") << SimFault::delayed(300) << 300 << 1 << 0;
    // Three pieces have two gaps between them, so the last byte comes at least 2 * 150 = 300 ms
    // after the first.
    QTest::newRow("split in 3, 150 ms apart") << SimFault::split(3, 150) << 0 << 3 << 300;
    // The delay holds back the first piece only; the 200 ms gap then adds to it.
    SimFault late = SimFault::split(2, 200);
    late.delayMs = 200;
    QTest::newRow("delay then split") << late << 200 << 2 << 200;
}

void TestSimStick::faultTiming()
{
    QFETCH(SimFault, fault);
    QFETCH(int, minFirstByteMs);
    QFETCH(int, minChunks);
    QFETCH(int, minSpreadMs);

    m_stick->planFault(fault);
    QElapsedTimer timer;
    QVERIFY(m_client.write(hexBytes(kMemory)));
    // Started after the write returns, so the stick may have a small head start. The 5 ms
    // allowance below makes up for it.
    timer.start();
    QByteArray all;
    QList<qint64> arrivals;
    // Raw bytes are counted here, not unstuffed ones, which works as long as this answer holds no
    // 7D or 7E after its start. The 3 seconds end the loop if bytes go missing.
    while (all.size() < withCheckValue(hexBytes(kMemoryAnswer)).size() && timer.elapsed() < 3000) {
        const QList<QByteArray> chunks = m_client.readChunksFor(20);
        for (const QByteArray &chunk : chunks) {
            all += chunk;
            // Stamped when the read returns, not when the bytes come in, so a stamp can be late. A
            // late first stamp makes the spread look smaller, which the 25 ms allowance covers.
            arrivals.append(timer.elapsed());
        }
    }
    // This comes first because a failure ends the test: past this point at least one chunk has
    // arrived, so first() and last() have something to return.
    QCOMPARE(hex(all), hex(withCheckValue(hexBytes(kMemoryAnswer))));
    // Lower bounds only: a slow machine may stretch them, never shrink them.
    QVERIFY2(arrivals.first() >= minFirstByteMs - 5, qPrintable(QString::number(arrivals.first())));
    QVERIFY2(arrivals.size() >= minChunks, qPrintable(QString::number(arrivals.size())));
    QVERIFY2(arrivals.last() - arrivals.first() >= minSpreadMs - 25,
             qPrintable(QString::number(arrivals.last() - arrivals.first())));
}

void TestSimStick::faultScope()
{
    const QByteArray memoryAnswer = withCheckValue(hexBytes(kMemoryAnswer));
    const QByteArray busy = withCheckValue(hexBytes("7E FF 03 02 06 09 00 00 00 08 40"));

    // The next two, whatever they are; then normal again.
    m_stick->planFault(SimFault::silence(), 2);
    // Two different requests, one short and one data, each use up one of the two planned faults.
    QVERIFY(ask(hexBytes(kIdentify), 300).isEmpty());
    QVERIFY(ask(hexBytes(kMemory), 300).isEmpty());
    QCOMPARE(hex(ask(hexBytes(kMemory))), hex(memoryAnswer));

    // One command word, always; others untouched.
    m_stick->planFaultFor(MODEM_COMMAND_READ_PARAM, SimFault::status(0x4008));
    // No count is given, so the rule holds until cleared; it is met again after the identify
    // request.
    QCOMPARE(hex(ask(hexBytes(kMemory))), hex(busy));
    QCOMPARE(hex(ask(hexBytes(kIdentify))), hex(withCheckValue(hexBytes(kIdentifyAnswer))));
    QCOMPARE(hex(ask(hexBytes(kMemory))), hex(busy));

    // A queued "next" fault comes before the command rule.
    m_stick->planFault(SimFault::silence());
    QVERIFY(ask(hexBytes(kMemory), 300).isEmpty());
    // The queued silence was used up alone. The command rule is still in force behind it.
    QCOMPARE(hex(ask(hexBytes(kMemory))), hex(busy));

    // A counted command rule runs out; refused frames do not use faults up.
    m_stick->clearFaults();
    m_stick->planFaultFor(MODEM_COMMAND_READ_PARAM, SimFault::silence(), 1);
    // The last byte is DD instead of DC. This request would be silent anyway; what matters is the
    // next one, which would be answered if the refused frame had used up the single fault.
    QVERIFY(ask(hexBytes("7E FF 03 02 06 04 01 00 00 82 00 82 DD"), 300).isEmpty());
    QVERIFY(ask(hexBytes(kMemory), 300).isEmpty());
    QCOMPARE(hex(ask(hexBytes(kMemory))), hex(memoryAnswer));
}

// Each answer twice, back to back; and a flood of radio events, the first
// ahead of the answer, at the rate asked for, ending when its time is up.
void TestSimStick::answersOfItsOwn()
{
    const QByteArray memoryAnswer = withCheckValue(hexBytes(kMemoryAnswer));
    // A count of -1 keeps the fault in place for every request until clearFaults().
    m_stick->planFault(SimFault::twice(), -1);
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(hex(ask(hexBytes(kMemory))), hex(memoryAnswer));
        // The second copy is read without asking again, and the log still counts one request per
        // round.
        QCOMPARE(hex(m_client.readFrame(1000)), hex(memoryAnswer));
    }
    QVERIFY(m_client.readFrame(200).isEmpty());
    QCOMPARE(m_stick->acceptedCount(), 2);
    m_stick->clearFaults();

    // 200 events a second for 400 ms.
    m_stick->planFault(SimFault::flood(200, 400));
    QElapsedTimer timer;
    QVERIFY(m_client.write(hexBytes(kMemory)));
    timer.start();
    QList<QByteArray> frames;
    qint64 lastMs = 0;
    // Reading goes on for three times the flood's length, so a flood that did not stop would be
    // noticed.
    while (timer.elapsed() < 1200) {
        const QByteArray frame = m_client.readFrame(100);
        // A gap in the stream is not taken as its end, since a slow machine may pause.
        if (frame.isEmpty())
            continue;
        frames.append(frame);
        lastMs = timer.elapsed();
    }
    // Also makes sure that frames 0 and 1 exist before they are looked at.
    QVERIFY(frames.size() > 2);
    QCOMPARE(quint16(SimCodec::word(frames.at(0), 5)), MODEM_COMMAND_SNIFFER_MESSAGE);
    QCOMPARE(hex(frames.at(1)), hex(memoryAnswer));
    // The flood repeats events, not the answer. The size limit of 83 allows for 80 events, this
    // one answer and two to spare.
    QCOMPARE(frames.count(memoryAnswer), 1);
    // About 80 in 400 ms; a slow machine sends fewer, never more.
    QVERIFY2(frames.size() >= 20 && frames.size() <= 83, qPrintable(QString::number(frames.size())));
    // The flood should end 400 ms after it starts; the other 300 ms are slack for a slow machine.
    QVERIFY2(lastMs < 700, qPrintable(QString::number(lastMs)));
    for (const QByteArray &frame : frames)
        QCOMPARE(SimCodec::word(frame, frame.size() - 2), SimCodec::checkValue(frame.mid(1, frame.size() - 3)));
    // Two from the doubled answers and one from the flood, as the log was not cleared in between.
    QCOMPARE(m_stick->acceptedCount(), 3);
}

void TestSimStick::stateAndCommandTable()
{
    // State changed from this thread shows in the next answer.
    QCOMPARE(hex(ask(hexBytes(kMemory))), hex(withCheckValue(hexBytes(kMemoryAnswer))));
    // This is a copy: the stick goes on with its old number until setState() hands the changed one
    // back.
    SimState s = m_stick->state();
    s.memFree = 5;
    m_stick->setState(s);
    QCOMPARE(hex(ask(hexBytes(kMemory))),
             hex(withCheckValue(hexBytes("7E FF 03 02 0A 09 41 00 00 82 00 05 00 E8 03"))));

    // New commands plug into the table; a handler may change the state.
    m_stick->setHandler(MODEM_COMMAND_SELECT_CONFIG, [](const SimRequest &r, SimState &st) {
        // Takes the second payload byte, so the request must carry at least two; the one below
        // sends 01 09.
        st.remoteConnect = quint8(r.payload.at(1));
        return SimCodec::statusFrame(MODEM_STATUS_OK, r.argument);
    });
    QCOMPARE(hex(ask(data(MODEM_COMMAND_SELECT_CONFIG, 0, "01 09"))),
             hex(withCheckValue(hexBytes("7E FF 03 02 06 09 00 00 00 01 00"))));
    QCOMPARE(int(m_stick->state().remoteConnect), 9);

    // A handler that returns nothing leaves the request unanswered.
    m_stick->setHandler(MODEM_COMMAND_GET_FUNCTIONS, [](const SimRequest &, SimState &) { return QByteArray(); });
    QVERIFY(ask(hexBytes(kFunctions), 300).isEmpty());
    // Removing a handler falls back to the status for unhandled requests.
    m_stick->setHandler(MODEM_COMMAND_GET_FUNCTIONS, nullptr);
    m_stick->updateState([](SimState &st) { st.unhandledStatus = 0x0003; });
    // Code 03 stands where the default gave 05, still in the short form because the request was
    // short.
    QCOMPARE(hex(ask(hexBytes(kFunctions))), hex(withCheckValue(hexBytes("7E FF 03 01 08 00 00 21 0F 03 00 00 00"))));
}

void TestSimStick::unplugAndPlugBack()
{
    const QString name = m_stick->devicePath();
    QCOMPARE(name, m_dir->filePath(QStringLiteral("ttySIM0")));
    // The stable name is a link to whatever pseudo-terminal the stick has at the moment.
    QCOMPARE(QFileInfo(name).symLinkTarget(), m_stick->slavePath());
    QVERIFY(!ask(hexBytes(kIdentify)).isEmpty());

    QVERIFY(m_stick->unplug());
    QVERIFY(!m_stick->isPlugged());
    QVERIFY(m_client.waitForHangUp(2000)); // the open port fails as with a pulled stick
    QVERIFY(!QFileInfo(name).isSymLink()); // and its name is gone from the list
    // The terminal behind the name is gone, but devicePath() keeps the name so that a client can
    // look for the stick there again.
    QVERIFY(m_stick->slavePath().isEmpty());
    QCOMPARE(m_stick->devicePath(), name);
    m_client.close();
    QVERIFY(!m_client.open(name));

    QVERIFY(m_stick->plugBack());
    QVERIFY(m_stick->isPlugged());
    // The target is asked for anew and not compared with the earlier one, as the new terminal may
    // have another name.
    QCOMPARE(QFileInfo(name).symLinkTarget(), m_stick->slavePath());
    QVERIFY(m_client.open(name));
    QCOMPARE(hex(ask(hexBytes(kIdentify))), hex(withCheckValue(hexBytes(kIdentifyAnswer))));
    // One identify request before the unplugging and one after it.
    QCOMPARE(m_stick->acceptedCount(), 2); // the log spans both
}

void TestSimStick::unplugAsFault()
{
    // Limited to one request, so that the same request gets its answer once the stick is back.
    m_stick->planFaultFor(MODEM_COMMAND_READ_PARAM, SimFault::pulledOut(), 1);
    QVERIFY(m_client.write(hexBytes(kMemory)));
    QVERIFY(m_client.waitForHangUp(2000));
    // The client may see the hang-up before the stick reports itself unplugged, so this is waited
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(!m_stick->isPlugged(), 2000);
    QVERIFY(!QFileInfo(m_stick->devicePath()).isSymLink());
    // The request that set off the unplugging was accepted and stays in the log, without an
    // answer.
    QCOMPARE(m_stick->acceptedCount(), 1);
    QVERIFY(m_stick->lastRequest().answer.isEmpty());

    m_client.close();
    QVERIFY(m_stick->plugBack());
    QVERIFY(m_client.open(m_stick->devicePath()));
    QCOMPARE(hex(ask(hexBytes(kMemory))), hex(withCheckValue(hexBytes(kMemoryAnswer))));
}

void TestSimStick::stablePathThatCannotBeMade()
{
    // A second stick, because the one from init() is already running.
    SimStick stick;
    // The directory "missing" was never created, so no link can be made in it. The start then
    // fails as a whole and leaves no terminal behind.
    stick.setStablePath(m_dir->filePath(QStringLiteral("missing/ttySIM0")));
    QVERIFY(!stick.start());
    QVERIFY(!stick.isPlugged());
    QVERIFY2(stick.errorString().contains(QLatin1String("missing/ttySIM0")), qPrintable(stick.errorString()));
    QVERIFY(stick.slavePath().isEmpty());

    // A file in the link's place is never replaced, nor removed on unplug.
    const QString name = m_stick->devicePath();
    // Unplugging removes the link and frees the name for an ordinary file.
    QVERIFY(m_stick->unplug());
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep") == 4);
    // Closed so that the four bytes are on disk before the stick comes upon the file.
    file.close();
    QVERIFY(!m_stick->plugBack());
    QVERIFY(!m_stick->isPlugged());
    QVERIFY(m_stick->errorString().contains(QLatin1String("not a link")));
    // Stopping must leave the file alone as well; its content is read back only after that.
    m_stick->stop();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep"));
}

PORTIVO_TEST(TestSimStick)
#include "tst_simstick.moc"
