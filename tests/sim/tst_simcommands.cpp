// The stick's commands from the outside: hand-made requests into its
// pseudo-terminal, answers compared byte by byte with what the stick is
// documented to send for the configurations, units and levels set up.

#include "common/testregistry.h"
#include "ptyclient.h"
#include "sim/simcodec.h"
#include "sim/simstick.h"
#include "sim/simwords.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SimWords;

// Test columns keep their values in a QVariant, which needs these types declared before
// addColumn() and QFETCH can use them.
Q_DECLARE_METATYPE(SimBusy)
Q_DECLARE_METATYPE(SimUnit::Presence)
Q_DECLARE_METATYPE(SimState::Protection)

namespace {

// Takes the fields in a fixed order to keep the tables short. Fields of SimRemote not listed here
// keep their defaults.
SimRemote remote(quint8 system, quint32 id, quint16 group, bool active, quint8 mode, quint8 action,
                 const QString &owner)
{
    SimRemote r;
    r.system = system;
    r.id = id;
    r.group = group;
    r.active = active;
    r.workMode = mode;
    r.scriptAction = action;
    r.owner = owner;
    return r;
}

// Record layout, read against the first remote in catalogue(): 00, system 02, state 02 for active
// (00 is blocked), id 0x00123456 low byte first, group 05 00, then 21 with the script action 2 in
// the high digit and the work mode 1 in the low one. Six FF bytes follow, and the owner starts at
// byte 16 with no terminator.
const char *const kTesselRecord = "00 02 02 56 34 12 00 05 00 21 FF FF FF FF FF FF 61 62 63";
const char *const kLumenRecord = "00 03 00 DE BC 0A 00 55 01 03 FF FF FF FF FF FF";
// Sixteen FF bytes, a record without an owner. Its id reads as 0xFFFFFFFF, by which longRcList()
// knows the end of the list.
const char *const kEmptySlot = "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";

// RC sets 0, 2 and 254 (255 is no number), parameter sets 0 and 15, the
// stand-alone set 56, control units 3 (with a hash) and 5 (without).
SimState catalogue()
{
    SimState s;
    // The hash flag is what lets item 93 of a control unit be read; hashesOnlyWithTheFunction()
    // takes it away again.
    s.functionFlags = MODEM_FUNCTION_DEVICE_HASHES | MODEM_FUNCTION_DEVICE_RELINK;
    const SimRemote tessel = remote(2, 0x00123456, 5, true, 1, 2, QStringLiteral("abc"));
    // 1000 is the number of places. With two remotes in the set, a memory read must report 998
    // free.
    s.rcSets[0] = SimRcSet{QStringLiteral("Дом"),
                           {tessel, remote(3, 0x000ABCDE, 0x155, false, 3, 0, QString())}, 1000};
    s.rcSets[2] = SimRcSet{QStringLiteral("Склад"), {}, 50};
    s.rcSets[254] = SimRcSet{QStringLiteral("last"), {}, 1000};
    // Put into the state on purpose although 255 is not a valid number: the tests check that it is
    // neither listed nor readable.
    s.rcSets[255] = SimRcSet{QStringLiteral("never"), {tessel}, 1000};
    s.paramSets[0].name = QStringLiteral("P0");
    s.paramSets[0].deviceType = 0x22;
    s.paramSets[15].name = QStringLiteral("P15");
    s.paramSets[15].values[3] = char(0x07);
    // The three numbers come back as 02 0F FF when the links item is read.
    s.linkSets[56] = SimLinkSet{QStringLiteral("Auto"), 2, 15, 255};
    SimUnit &gate = s.units[3];
    gate.name = QStringLiteral("Ворота");
    gate.id = 0x11223344;
    gate.rcLink = 0;
    gate.remotes = {tessel};
    // Taken from the table just filled in, so it must come after the remotes. The answer test
    // holds the resulting eight bytes literally: changing this remote means changing them too.
    gate.hash = SimRemote::tableHash(gate.remotes);
    // One remote in 500 places gives 499 free, and memoryWord3 is the third of the four words that
    // a memory read of the unit returns.
    gate.places = 500;
    gate.memoryWord3 = 7;
    gate.params[8] = char(0x1E);
    // No link, hash or remotes are set, so this unit shows the defaults: link FF, a hash item
    // without a hash and an empty table.
    SimUnit &barrier = s.units[5];
    barrier.name = QStringLiteral("Шлагбаум");
    barrier.id = 0xA1B2C3D4;
    barrier.version = QByteArray::fromHex("57010361");
    // Slot 1 is read with argument 4 in the flash info request. The other slots below the count of
    // 4 stay empty, which is answered differently from a slot past the end.
    s.flashSlots[1] = SimFlashSlot{QByteArray::fromHex("57010265"), 0x00012345};
    s.flashSlotCount = 4;
    return s;
}

// A complete request with its check value but not yet stuffed; ask() does the stuffing just before
// sending.
QByteArray data(quint16 command, quint16 argument, const char *payloadHex)
{
    return SimCodec::dataFrame(command, argument, hexBytes(payloadHex));
}

// The payload is the type, then the number. Type 0 is an RC set, 1 a parameter set and 2 a control
// unit. Building it from chars rather than from a string keeps zero bytes, so set 0 is sent as 00
// 00.
QByteArray select(int type, int number)
{
    return SimCodec::dataFrame(MODEM_COMMAND_SELECT_CONFIG, 0, QByteArray(1, char(type)) + char(number));
}

// An expected data answer, check value added.
QByteArray answer(const char *commandHex, quint16 argument, const QByteArray &payload)
{
    // The answer is put together here instead of with dataFrame(), so that an error in the stick's
    // frame builder shows up as a difference. The command is given in wire order: "09 41" is the
    // word 0x4109.
    QByteArray frame = hexBytes("7E FF 03 02");
    // Four is for command and argument. The 44-byte bitmap gives 48, or 30 in hex. The length is a
    // single byte, so a payload may have at most 251 bytes.
    frame.append(char(payload.size() + 4));
    frame.append(hexBytes(commandHex));
    SimCodec::appendWord(frame, argument);
    frame.append(payload);
    return withCheckValue(frame);
}

// A status answer repeats the argument of its request, so requests to a unit or a parameter set
// need theirs passed in.
QByteArray statusAnswer(quint16 word, quint16 argument = 0)
{
    QByteArray payload;
    SimCodec::appendWord(payload, word);
    return answer("09 00", argument, payload);
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

quint16 statusOf(const QByteArray &frame)
{
    // A status answer has 13 bytes: 11 around the payload and 2 for the word. Anything else, an
    // empty frame after a time-out included, becomes 0xFFFF, which no test expects, so the
    // comparison fails instead of reading past the end.
    if (frame.size() != 13 || frame.mid(5, 2) != hexBytes("09 00"))
        return 0xFFFF;
    // Bytes 9 and 10 are the payload, low byte first: 08 40 reads as 0x4008.
    return quint16(quint8(frame.at(9)) | quint8(frame.at(10)) << 8);
}

// What the test reads from an RC record: id and owner.
struct Record
{
    quint32 id = 0;
    QString owner;
};

Record readRecord(const QByteArray &payload)
{
    Record r;
    // The id sits in bytes 3 to 6 of the record, low byte first. A record cut short leaves the
    // missing upper bytes zero.
    for (int i = 0; i < 4 && 3 + i < payload.size(); ++i)
        r.id |= quint32(quint8(payload.at(3 + i))) << (8 * i);
    r.owner = QString::fromUtf8(payload.mid(16));
    return r;
}

} // namespace

// Runs a simulated stick per test function and data row and talks to it through its
// pseudo-terminal. init() starts it with catalogue(), so nothing carries over from one row to the
// next. A test first shapes the state with updateState() or setState(), sends requests through
// ask(), then compares the answer and often the state left behind. What is chosen by select()
// stays chosen for later requests, which makes the order of requests part of many tests.
class TestSimCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answerLayouts_data();
    void answerLayouts();
    void bitmapFromState_data();
    void bitmapFromState();
    void hashesOnlyWithTheFunction();
    void rcListReads_data();
    void rcListReads();
    void longRcList();
    void busyWithProgress_data();
    void busyWithProgress();
    void busyRefusesOtherWork();
    void busyAsFault();
    void unitBehindTheStick_data();
    void unitBehindTheStick();
    void accessByLevel_data();
    void accessByLevel();
    void rcChangesByLevel_data();
    void rcChangesByLevel();
    void logInAndPasswords();
    void writesReachTheirTarget();
    void pacedAtLineRate();

private:
    QByteArray ask(const QByteArray &request, int timeoutMs = 2000);

    // Members are destroyed in reverse order: the client closes first, then the stick goes, then
    // the directory that holds its path. cleanup() keeps the same order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimStick> m_stick;
    PtyClient m_client;
};

void TestSimCommands::init()
{
    // A fresh directory for each run, so a stable path left by another stick cannot get in the
    // way.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_stick.reset(new SimStick(catalogue()));
    m_stick->setStablePath(m_dir->filePath(QStringLiteral("ttySIM0")));
    // If the stick cannot start, init() fails and Qt Test skips the test function rather than
    // letting it run into time-outs.
    QVERIFY2(m_stick->start(), qPrintable(m_stick->errorString()));
    QVERIFY(m_client.open(m_stick->devicePath()));
}

void TestSimCommands::cleanup()
{
    // The client lets go before the stick does, and the directory goes last because the stick's
    // stable path lies in it.
    m_client.close();
    m_stick.reset();
    m_dir.reset();
}

// One request, one frame. A failed write and a time-out both give an empty array, so callers need
// no separate check: it matches no expected answer. Bytes behind the first frame stay in the
// client for the next call.
QByteArray TestSimCommands::ask(const QByteArray &request, int timeoutMs)
{
    if (!m_client.write(SimCodec::stuff(request)))
        return QByteArray();
    return m_client.readFrame(timeoutMs);
}

void TestSimCommands::answerLayouts_data()
{
    QTest::addColumn<QList<QByteArray>>("before"); // sent first, answers not looked at
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");

    const QList<QByteArray> none;
    // One bit per configuration: 32 bytes for RC sets, 2 for parameter sets, 8 for stand-alone
    // sets and 2 for control units. Number n is bit n % 8 of byte n / 8 in its range. Stand-alone
    // set 56 is thus byte 34 + 7 = 41, bit 0; units 3 and 5 give 08 + 20 = 28 in byte 42.
    QByteArray bits(44, char(0));
    bits[0] = char(0x05);  // RC sets 0 and 2
    bits[31] = char(0x40); // RC set 254
    bits[32] = char(0x01); // parameter set 0
    bits[33] = char(0x80); // parameter set 15
    bits[41] = char(0x01); // stand-alone set 56
    bits[42] = char(0x28); // control units 3 and 5
    QTest::newRow("configuration numbers")
        << none << data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, "") << answer("09 4A", 0, bits);

    // The request payload is type, number and item, and the answer repeats these three bytes
    // before the value. The three Cyrillic letters take six bytes.
    QTest::newRow("name of an RC set, UTF-8, no terminator")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "00 00 01")
        << answer("09 4B", 0, hexBytes("00 00 01 D0 94 D0 BE D0 BC"));
    QTest::newRow("name of a stand-alone set")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "03 38 01")
        << answer("09 4B", 0, hexBytes("03 38 01 41 75 74 6F"));
    QTest::newRow("links of a stand-alone set")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "03 38 80")
        << answer("09 4B", 0, hexBytes("03 38 80 02 0F FF"));
    // The catalogue leaves the device type of set 15 alone, so this row pins the default, 04.
    QTest::newRow("device type of a parameter set")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "01 0F 91")
        << answer("09 4B", 0, hexBytes("01 0F 91 04"));
    QTest::newRow("identifier of a control unit")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 03 90")
        << answer("09 4B", 0, hexBytes("02 03 90 44 33 22 11"));
    QTest::newRow("RC set linked to a control unit")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 03 92")
        << answer("09 4B", 0, hexBytes("02 03 92 00"));
    // FF means no link. 00 could not serve for that, since RC set 0 is a real set, as the row
    // before shows.
    QTest::newRow("no RC set linked")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 05 92")
        << answer("09 4B", 0, hexBytes("02 05 92 FF"));
    // Three repeated bytes and eight of hash. A unit without one answers with the three bytes
    // alone, not with an error.
    QTest::newRow("kept RC-table hash: 11 bytes")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 03 93")
        << answer("09 4B", 0, hexBytes("02 03 93 1F 73 72 2C 96 22 3E 1B"));
    QTest::newRow("no hash kept: 3 bytes")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 05 93") << answer("09 4B", 0, hexBytes("02 05 93"));
    QTest::newRow("item of a missing configuration: bad data")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "00 01 01") << statusAnswer(0x0004);
    // The state does hold a set 255, so this shows that the number itself is refused, not that the
    // entry is absent.
    QTest::newRow("RC set 255 is no configuration")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "00 FF 01") << statusAnswer(0x0004);
    // Item 80 is the links of a stand-alone set; RC set 0 exists but has no such item.
    QTest::newRow("item of another kind: bad data")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "00 00 80") << statusAnswer(0x0004);
    QTest::newRow("item request too short: bad data")
        << none << data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 03") << statusAnswer(0x0004);

    QTest::newRow("select an RC set") << none << select(0, 2) << statusAnswer(0x0001);
    QTest::newRow("select a missing unit: bad data") << none << select(2, 4) << statusAnswer(0x0004);

    // Free places come first, then the total: 1000 - 2 = 998 is 0x03E6, sent as E6 03, and 1000 is
    // E8 03.
    QTest::newRow("memory of the chosen RC set")
        << QList<QByteArray>{select(0, 0)} << data(MODEM_COMMAND_READ_PARAM, 0, "83 00")
        << answer("09 41", 0, hexBytes("83 00 E6 03 E8 03"));
    QTest::newRow("memory of an empty RC set: free equals total")
        << QList<QByteArray>{select(0, 2)} << data(MODEM_COMMAND_READ_PARAM, 0, "83 00")
        << answer("09 41", 0, hexBytes("83 00 32 00 32 00"));
    // The argument picks the target: 0 the stick and its current RC set, 1 the chosen unit, 2 the
    // chosen parameter set. The target must be selected beforehand.
    QTest::newRow("value of the chosen parameter set")
        << QList<QByteArray>{select(1, 15)} << data(MODEM_COMMAND_READ_PARAM, 2, "03 00")
        << answer("09 41", 2, hexBytes("03 00 07"));
    // 40 in hex is 64. The refusal still carries the argument 2 of the request.
    QTest::newRow("parameter id 64 of a set: bad data")
        << QList<QByteArray>{select(1, 15)} << data(MODEM_COMMAND_READ_PARAM, 2, "40 00") << statusAnswer(0x0004, 2);
    QTest::newRow("parameter of a set with none chosen: bad data")
        << none << data(MODEM_COMMAND_READ_PARAM, 2, "03 00") << statusAnswer(0x0004, 2);
    QTest::newRow("parameter of the unit, target bit set")
        << QList<QByteArray>{select(2, 3)} << data(MODEM_COMMAND_READ_PARAM, 1, "08 00")
        << answer("09 41", 1, hexBytes("08 00 1E"));
    QTest::newRow("version of the unit in the order it sends it")
        << QList<QByteArray>{select(2, 5)} << data(MODEM_COMMAND_READ_PARAM, 1, "80 00")
        << answer("09 41", 1, hexBytes("80 00 57 01 03 61"));
    // 499 free and 500 in total are F3 01 and F4 01, followed by the third word, 7, and a zero
    // word.
    QTest::newRow("memory of the unit: four words")
        << QList<QByteArray>{select(2, 3)} << data(MODEM_COMMAND_READ_PARAM, 1, "82 00")
        << answer("09 41", 1, hexBytes("82 00 F3 01 F4 01 07 00 00 00"));
    // The same id is accepted with argument 0, where it belongs to the stick; see
    // writesReachTheirTarget().
    QTest::newRow("remote-connect setting of the unit: bad data")
        << QList<QByteArray>{select(2, 3)} << data(MODEM_COMMAND_READ_PARAM, 1, "81 00") << statusAnswer(0x0004, 1);
    QTest::newRow("unknown target: bad data")
        << none << data(MODEM_COMMAND_READ_PARAM, 3, "80 00") << statusAnswer(0x0004, 3);

    QTest::newRow("privileges without a password")
        << none << data(MODEM_COMMAND_GET_PRIVILEGES, 0, "") << answer("09 51", 0, hexBytes("00"));
    QTest::newRow("progress poll with nothing running")
        << none << data(MODEM_COMMAND_GET_PROGRESS, 0, "") << statusAnswer(0x0001);

    // The first byte tells the kind of answer: 01 an image, 02 an empty slot, 00 no such slot. The
    // version and the number 0x00012345, low byte first, follow an 01.
    QTest::newRow("firmware slot with an image")
        << none << data(MODEM_COMMAND_GET_FLASH_INFO, 4, "")
        << answer("09 21", 4, hexBytes("01 57 01 02 65 45 23 01 00"));
    QTest::newRow("empty firmware slot")
        << none << data(MODEM_COMMAND_GET_FLASH_INFO, 0, "")
        << answer("09 21", 0, hexBytes("02 00 00 00 00 00 00 00 00"));
    // Told apart from an empty slot by its first byte, so a reader going through the slots passes
    // over 02 and stops at 00.
    QTest::newRow("slot past the stick's last ends the listing")
        << none << data(MODEM_COMMAND_GET_FLASH_INFO, 60, "")
        << answer("09 21", 60, hexBytes("00 00 00 00 00 00 00 00 00"));
}

void TestSimCommands::answerLayouts()
{
    QFETCH(QList<QByteArray>, before);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);

    // The preparing requests must succeed, or the real one would be judged against the wrong
    // selection.
    for (const QByteArray &frame : before)
        QCOMPARE(statusOf(ask(frame)), quint16(0x0001));
    QCOMPARE(hex(ask(request)), hex(expected));
    // 50 ms of silence afterwards shows that the request had just one answer. Bytes left over from
    // readFrame() would show up here too.
    QCOMPARE(m_client.readFor(50), QByteArray());
}

void TestSimCommands::bitmapFromState_data()
{
    QTest::addColumn<QList<int>>("rcSets");
    QTest::addColumn<QList<int>>("paramSets");
    QTest::addColumn<QList<int>>("linkSets");
    QTest::addColumn<QList<int>>("units");
    // The bytes picked are the first and last of each range, as the RC sets fill 0 to 31, the
    // parameter sets 32 and 33, the stand-alone sets 34 to 41 and the units 42 and 43.
    QTest::addColumn<QByteArray>("bits"); // bytes 0, 31, 32, 33, 34, 41, 42, 43

    QTest::newRow("nothing") << QList<int>() << QList<int>() << QList<int>() << QList<int>()
                             << hexBytes("00 00 00 00 00 00 00 00");
    QTest::newRow("sets 0 and 2, parameter set 15, stand-alone set 56")
        << QList<int>{0, 2} << QList<int>{15} << QList<int>{56} << QList<int>()
        << hexBytes("05 00 00 80 00 01 00 00");
    // 254 is the last RC set, bit 6 of byte 31, hence 40. The other three ranges use their top
    // bit, hence 80.
    QTest::newRow("last numbers of every range")
        << QList<int>{254} << QList<int>{15} << QList<int>{63} << QList<int>{15}
        << hexBytes("00 40 00 80 00 80 00 80");
    QTest::newRow("first numbers of every range")
        << QList<int>{0} << QList<int>{0} << QList<int>{0} << QList<int>{0}
        << hexBytes("01 00 01 00 01 00 01 00");
    // Without a range check these would land on a neighbour: parameter set 16 on the bit of
    // stand-alone set 0, stand-alone set 64 on that of unit 0, and unit 16 past the 44 bytes.
    QTest::newRow("numbers past the ranges are not listed")
        << QList<int>{255, -1} << QList<int>{16} << QList<int>{64} << QList<int>{16}
        << hexBytes("00 00 00 00 00 00 00 00");
}

void TestSimCommands::bitmapFromState()
{
    QFETCH(QList<int>, rcSets);
    QFETCH(QList<int>, paramSets);
    QFETCH(QList<int>, linkSets);
    QFETCH(QList<int>, units);
    QFETCH(QByteArray, bits);

    // Starts from an empty state in place of the catalogue, so the bits can come only from the
    // numbers in the row.
    SimState s;
    for (int n : rcSets)
        s.rcSets[n].name = QStringLiteral("rc");
    for (int n : paramSets)
        s.paramSets[n].name = QStringLiteral("p");
    for (int n : linkSets)
        s.linkSets[n].name = QStringLiteral("l");
    for (int n : units)
        s.units[n].name = QStringLiteral("u");
    m_stick->setState(s);

    const QByteArray got = ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, ""));
    QCOMPARE(got.size(), 44 + 11);
    const QByteArray payload = got.mid(9, 44);
    QByteArray picked;
    for (int i : {0, 31, 32, 33, 34, 41, 42, 43})
        picked.append(payload.at(i));
    QCOMPARE(hex(picked), hex(bits));
    // Every other byte is zero in these cases.
    int set = 0;
    // Counting the bits of the whole payload catches a stray one in the 36 bytes that were not
    // picked.
    for (const char b : payload)
        set += qPopulationCount(quint8(b));
    int expectedBits = 0;
    for (const char b : bits)
        expectedBits += qPopulationCount(quint8(b));
    QCOMPARE(set, expectedBits);
}

void TestSimCommands::hashesOnlyWithTheFunction()
{
    // Replaces the whole flag word and keeps the relink function, so only the missing hash
    // function can explain the refusal. Unit 3 still has its hash in the state.
    m_stick->updateState([](SimState &s) { s.functionFlags = MODEM_FUNCTION_DEVICE_RELINK; });
    QCOMPARE(hex(ask(data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 03 93"))), hex(statusAnswer(0x0005)));
    // The other unit items do not depend on it.
    QCOMPARE(hex(ask(data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 03 92"))),
             hex(answer("09 4B", 0, hexBytes("02 03 92 00"))));
}

void TestSimCommands::rcListReads_data()
{
    QTest::addColumn<QByteArray>("choose");   // select request sent first; empty: none
    QTest::addColumn<int>("argument");        // 0 the stick's set, 1 the unit's table
    QTest::addColumn<QStringList>("records"); // payloads of first, next, next, ...

    const QString tessel = QLatin1String(kTesselRecord);
    const QString lumen = QLatin1String(kLumenRecord);
    const QString end = QLatin1String(kEmptySlot);
    // The end is listed twice to show that asking past it neither wraps round nor fails.
    QTest::newRow("current RC set: two records, then the empty slot, which stays")
        << select(0, 0) << 0 << QStringList{tessel, lumen, end, end};
    QTest::newRow("empty RC set: the empty slot at once") << select(0, 2) << 0 << QStringList{end, end};
    // An empty array means that nothing is selected. The stick then answers with the empty slot
    // and not with an error status.
    QTest::newRow("no RC set chosen: the empty slot") << QByteArray() << 0 << QStringList{end};
    // This table belongs to the unit and holds one remote, whereas RC set 0 linked to it holds
    // two, so a mix-up of the two lists would be seen.
    QTest::newRow("the unit's own table") << select(2, 3) << 1 << QStringList{tessel, end};
    QTest::newRow("unit with an empty table") << select(2, 5) << 1 << QStringList{end};
}

void TestSimCommands::rcListReads()
{
    QFETCH(QByteArray, choose);
    QFETCH(int, argument);
    QFETCH(QStringList, records);

    if (!choose.isEmpty())
        QCOMPARE(statusOf(ask(choose)), quint16(0x0001));
    // Twice: the first-record request starts again from the top.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < records.size(); ++i) {
            // The first-record command resets the stick's read position and the next-record
            // command moves it on. In the second round the list is therefore read whole again,
            // although the first round ended at the empty slot.
            const quint16 command = i == 0 ? MODEM_COMMAND_READ_RC_LIST : MODEM_COMMAND_READ_NEXT_RC;
            const QByteArray got = ask(SimCodec::dataFrame(command, quint16(argument), QByteArray()));
            QCOMPARE(hex(got), hex(answer("09 31", quint16(argument), hexBytes(qPrintable(records.at(i))))));
        }
    }
}

void TestSimCommands::longRcList()
{
    // 40 remotes with Cyrillic owners, ids holding both special bytes of the line.
    SimRcSet set;
    set.name = QStringLiteral("Подъезд 1");
    // On the wire the id 0x7E7D0005 is 05 00 7D 7E, so each of the 40 records needs stuffing in
    // its middle. The low half numbers the remotes, which lets a lost, doubled or swapped record
    // be found.
    for (int i = 0; i < 40; ++i)
        set.remotes.append(remote(2, 0x7E7D0000u + quint32(i), quint16(i % 4), i % 7 != 0, 0, 0,
                                  QStringLiteral("Квартира %1, Иванов").arg(i + 1)));
    m_stick->updateState([&](SimState &s) { s.rcSets[7] = set; });
    QCOMPARE(statusOf(ask(select(0, 7))), quint16(0x0001));
    // 1000 - 40 = 960 places are free, 0x03C0. The total is the default, since the set does not
    // name one.
    QCOMPARE(hex(ask(data(MODEM_COMMAND_READ_PARAM, 0, "83 00"))),
             hex(answer("09 41", 0, hexBytes("83 00 C0 03 E8 03"))));

    QList<Record> read;
    // The limit lies above 40 so that the empty slot ends the loop, and a stick that never sends
    // it still cannot keep the test running for ever.
    for (int i = 0; i < 50; ++i) {
        const quint16 command = i == 0 ? MODEM_COMMAND_READ_RC_LIST : MODEM_COMMAND_READ_NEXT_RC;
        const QByteArray got = ask(SimCodec::dataFrame(command, 0, QByteArray()));
        // 11 bytes of frame and the 16 fixed bytes of a record; an owner only makes it longer.
        QVERIFY2(got.size() >= 11 + 16 && got.mid(5, 2) == hexBytes("09 31"), qPrintable(hex(got)));
        // The check value covers what lies between the flag and itself: of all the bytes, one in
        // front and two at the end are left out.
        QCOMPARE(SimCodec::word(got, got.size() - 2), SimCodec::checkValue(got.mid(1, got.size() - 3)));
        const Record r = readRecord(got.mid(9, got.size() - 11));
        if (r.id == 0xFFFFFFFF)
            break;
        read.append(r);
    }
    QCOMPARE(read.size(), 40);
    for (int i = 0; i < 40; ++i) {
        QCOMPARE(read.at(i).id, 0x7E7D0000u + quint32(i));
        QCOMPARE(read.at(i).owner, QStringLiteral("Квартира %1, Иванов").arg(i + 1));
    }
    QCOMPARE(m_stick->requestsFor(MODEM_COMMAND_READ_NEXT_RC).size(), 40); // 39 records and the end
}

void TestSimCommands::busyWithProgress_data()
{
    QTest::addColumn<SimBusy>("rule");
    // A busy word has 08 in its low byte and the progress in its high byte, so progress 20 gives
    // 0x2008.
    QTest::addColumn<QList<int>>("words"); // to the command, then to each poll

    QTest::newRow("one poll") << SimBusy{1, hexBytes("20"), -1} << QList<int>{0x2008, 0x0001};
    // Three polls mean three busy words, one to the command and two to polls. The third poll
    // brings the result.
    QTest::newRow("three polls with progress")
        << SimBusy{3, hexBytes("10 40 80"), -1} << QList<int>{0x1008, 0x4008, 0x8008, 0x0001};
    // The high byte stays zero, and the number of polls still holds.
    QTest::newRow("progress not given is none to show")
        << SimBusy{2, QByteArray(), -1} << QList<int>{0x0008, 0x0008, 0x0001};
    // The final status comes in place of success and the command has no effect.
    QTest::newRow("ends with an error status")
        << SimBusy{2, hexBytes("30 60"), 0x0004} << QList<int>{0x3008, 0x6008, 0x0004};
}

void TestSimCommands::busyWithProgress()
{
    QFETCH(SimBusy, rule);
    QFETCH(QList<int>, words);
    // The rule is tied to the command word, so the progress polls themselves are not delayed by
    // it.
    m_stick->updateState([&](SimState &s) { s.busy[MODEM_COMMAND_SELECT_CONFIG] = rule; });

    for (int round = 0; round < 2; ++round) { // the rule holds for every such command
        QCOMPARE(statusOf(ask(select(0, 2))), quint16(words.first()));
        // In the first round this shows that the selection waits for the last poll. In the second
        // the set is already 2 from before.
        QCOMPARE(m_stick->state().currentRcSet, round == 0 ? -1 : 2); // not done yet
        for (int i = 1; i < words.size(); ++i)
            QCOMPARE(statusOf(ask(data(MODEM_COMMAND_GET_PROGRESS, 0, ""))), quint16(words.at(i)));
        // Done: the command's effect shows; unless the stick said otherwise.
        QCOMPARE(m_stick->state().currentRcSet, rule.finalStatus < 0 ? 2 : -1);
        // The result is given out once; a further poll finds nothing running and gets plain
        // success, even after an error.
        QCOMPARE(statusOf(ask(data(MODEM_COMMAND_GET_PROGRESS, 0, ""))), quint16(0x0001));
        // A second round would expect set 2 to be current already, which does not hold after a
        // command that failed.
        if (rule.finalStatus >= 0)
            break;
    }
}

void TestSimCommands::busyRefusesOtherWork()
{
    m_stick->updateState([](SimState &s) { s.busy[MODEM_COMMAND_SELECT_CONFIG] = SimBusy{2, hexBytes("10 40"), -1}; });
    QCOMPARE(statusOf(ask(select(0, 0))), quint16(0x1008));
    // Anything else while it runs is answered busy, in its own kind, and uses no poll up.
    QCOMPARE(hex(ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, ""))), hex(statusAnswer(0x1008)));
    // A short request gets a short status answer, 21 0F, with the same busy word 0x1008 as 08 10.
    QCOMPARE(hex(ask(hexBytes("7E FF 03 01 08 00 00 20 12 00 00 00 00 68 39"))),
             hex(withCheckValue(hexBytes("7E FF 03 01 08 00 00 21 0F 08 10 00 00"))));
    // 40 is the second progress value: the two refused requests in between did not move it on.
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_GET_PROGRESS, 0, ""))), quint16(0x4008));
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_GET_PROGRESS, 0, ""))), quint16(0x0001));
    // Once the last poll has been answered, the full 55-byte bitmap comes back in place of a busy
    // status.
    QCOMPARE(ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, "")).size(), 55);

    // Pulling the stick out ends what ran.
    QCOMPARE(statusOf(ask(select(0, 2))), quint16(0x1008));
    QVERIFY(m_stick->unplug());
    // The old descriptor belongs to the terminal that went away, so the client has to let go of it
    // and open the path again after plugBack().
    m_client.close();
    QVERIFY(m_stick->plugBack());
    QVERIFY(m_client.open(m_stick->devicePath()));
    // -1 means that nothing is running. Selecting the set was cut off one poll in and must not go
    // on after the stick returns.
    QCOMPARE(m_stick->state().busyPolls, -1);
    QCOMPARE(ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, "")).size(), 55);
}

void TestSimCommands::busyAsFault()
{
    // Busy as a one-off fault: the command is carried out, its answer comes
    // to the poll, and the next command of the same word is answered at once.
    const QByteArray numbers = ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, ""));
    QCOMPARE(numbers.size(), 55);
    m_stick->planFault(SimFault::busy(0x30));
    QCOMPARE(hex(ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, ""))), hex(statusAnswer(0x3008)));
    // The poll brings the command's own data answer in full, not a status word. The bitmap's
    // answer word thus arrives as the reply to a progress request.
    QCOMPARE(hex(ask(data(MODEM_COMMAND_GET_PROGRESS, 0, ""))), hex(numbers));
    QCOMPARE(hex(ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, ""))), hex(numbers));

    m_stick->planFault(SimFault::busy());
    QCOMPARE(statusOf(ask(select(0, 2))), quint16(0x0008));
    // The answer and the effect are put off together: set 2 becomes current only with the poll
    // that reports success.
    QCOMPARE(m_stick->state().currentRcSet, -1);
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_GET_PROGRESS, 0, ""))), quint16(0x0001));
    QCOMPARE(m_stick->state().currentRcSet, 2);

    // A command refused for rights is refused, not run.
    m_stick->updateState([](SimState &s) {
        s.protection = SimState::ProtectionUser;
        // The level is set directly here, without a password, as no log-in follows.
        s.needRights.insert(MODEM_COMMAND_SELECT_CONFIG);
    });
    m_stick->planFault(SimFault::busy());
    // Rights are checked before the busy fault can act. The answer is 9 at once, nothing is left
    // running, and set 2 from above stays current.
    QCOMPARE(statusOf(ask(select(0, 0))), quint16(0x0009));
    QCOMPARE(m_stick->state().busyPolls, -1);
    QCOMPARE(m_stick->state().currentRcSet, 2);
}

void TestSimCommands::unitBehindTheStick_data()
{
    QTest::addColumn<int>("unit");                   // chosen first; -1 none
    QTest::addColumn<SimUnit::Presence>("presence"); // of unit 3
    QTest::addColumn<int>("errorStatus");
    // 0 is not a status the stick sends here; it tells the test to use the expected value of each
    // request.
    QTest::addColumn<int>("status"); // answered to every request through the unit; 0: a value answer

    QTest::newRow("online") << 3 << SimUnit::Online << 0x000A << 0;
    QTest::newRow("silent: status 7") << 3 << SimUnit::Silent << 0x000A << 0x0007;
    QTest::newRow("failing: status 10") << 3 << SimUnit::Failing << 0x000A << 0x000A;
    // The low byte 0A is the failure and the high byte the detail. The whole word must come
    // through, not only its low byte.
    QTest::newRow("failing with a detail") << 3 << SimUnit::Failing << 0x020A << 0x020A;
    QTest::newRow("no unit chosen: nobody answers") << -1 << SimUnit::Online << 0x000A << 0x0007;
}

void TestSimCommands::unitBehindTheStick()
{
    QFETCH(int, unit);
    QFETCH(SimUnit::Presence, presence);
    QFETCH(int, errorStatus);
    QFETCH(int, status);
    m_stick->updateState([&](SimState &s) {
        s.units[3].presence = presence;
        s.units[3].errorStatus = quint16(errorStatus);
    });
    // An RC set is chosen as well, so that the reads with argument 0 at the end have a list to
    // answer from.
    QCOMPARE(statusOf(ask(select(0, 0))), quint16(0x0001));
    if (unit >= 0)
        QCOMPARE(statusOf(ask(select(2, unit))), quint16(0x0001)); // the stick's own record: always

    // The order matters: the next-record read goes on from the first-record one and meets the end
    // of the one-remote table.
    const QList<QPair<QByteArray, QByteArray>> throughUnit{
        {data(MODEM_COMMAND_READ_PARAM, 1, "80 00"), answer("09 41", 1, hexBytes("80 00 57 01 02 65"))},
        {data(MODEM_COMMAND_READ_PARAM, 1, "82 00"), answer("09 41", 1, hexBytes("82 00 F3 01 F4 01 07 00 00 00"))},
        {data(MODEM_COMMAND_READ_RC_LIST, 1, ""), answer("09 31", 1, hexBytes(kTesselRecord))},
        {data(MODEM_COMMAND_READ_NEXT_RC, 1, ""), answer("09 31", 1, hexBytes(kEmptySlot))},
        {data(MODEM_COMMAND_WRITE_PARAM, 1, "09 00 05"), statusAnswer(0x0001, 1)},
    };
    for (const auto &exchange : throughUnit) {
        // Bytes 7 and 8 of the request are its argument, 1 here, which the status answer has to
        // repeat.
        const QByteArray expected = status ? statusAnswer(quint16(status), SimCodec::word(exchange.first, 7))
                                           : exchange.second;
        QCOMPARE(hex(ask(exchange.first)), hex(expected));
    }
    // Parameter 9 was 0 before. A write that the unit did not answer must leave it so.
    QCOMPARE(int(quint8(m_stick->state().units[3].params.at(9))), status ? 0 : 5);

    // What the stick answers itself is untouched.
    QCOMPARE(hex(ask(data(MODEM_COMMAND_READ_RC_LIST, 0, ""))), hex(answer("09 31", 0, hexBytes(kTesselRecord))));
    // The identifier comes from the stick's own record of the unit, so it can be read even while
    // the unit is silent.
    QCOMPARE(hex(ask(data(MODEM_COMMAND_READ_CONFIG_ITEM, 0, "02 03 90"))),
             hex(answer("09 4B", 0, hexBytes("02 03 90 44 33 22 11"))));
}

void TestSimCommands::accessByLevel_data()
{
    QTest::addColumn<SimState::Protection>("level");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray write = data(MODEM_COMMAND_WRITE_PARAM, 0, "81 00 01");
    const QByteArray create = data(MODEM_COMMAND_CREATE_CONFIG, 0, "00 09 41");
    const QByteArray privileges = data(MODEM_COMMAND_GET_PRIVILEGES, 0, "");
    // The same four requests at the three levels; only the user level is refused. The
    // administrator passes the same checks as an unprotected stick and differs from it in the
    // privileges byte alone: 0 none, 1 user, 3 administrator.
    for (const auto level : {SimState::ProtectionNone, SimState::ProtectionUser, SimState::ProtectionAdmin}) {
        const char *name = level == SimState::ProtectionNone ? "none" : level == SimState::ProtectionUser ? "user" : "admin";
        const bool user = level == SimState::ProtectionUser;
        QTest::addRow("%s: setting written", name)
            << level << write << statusAnswer(user ? 0x0009 : 0x0001);
        // A command that changes the catalogue is refused before it is carried out.
        QTest::addRow("%s: configuration created", name)
            << level << create << statusAnswer(user ? 0x0009 : 0x0001);
        // Selecting changes what the stick has current but not what it stores, and is open to a
        // user.
        QTest::addRow("%s: reads need no rights", name)
            << level << select(0, 0) << statusAnswer(0x0001);
        QTest::addRow("%s: privileges byte", name)
            << level << privileges
            << answer("09 51", 0, QByteArray(1, char(user ? 1 : level == SimState::ProtectionAdmin ? 3 : 0)));
    }
}

void TestSimCommands::accessByLevel()
{
    QFETCH(SimState::Protection, level);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);
    m_stick->updateState([&](SimState &s) { s.protect(level, "secret1"); });
    QCOMPARE(hex(ask(request)), hex(expected));

    // The list of commands that need rights is the test's to change.
    m_stick->updateState([](SimState &s) { s.needRights.insert(MODEM_COMMAND_GET_CONFIG_NUMBERS); });
    const QByteArray numbers = ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, ""));
    if (level == SimState::ProtectionUser)
        QCOMPARE(hex(numbers), hex(statusAnswer(0x0009)));
    else
        QCOMPARE(numbers.size(), 55);
}

void TestSimCommands::rcChangesByLevel_data()
{
    QTest::addColumn<SimState::Protection>("level");
    QTest::addColumn<bool>("setChosen");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("takenByUser");
    // What set 0 holds afterwards when the request is taken: the two RCs'
    // states, Tessel then Lumen, and the Tessel's owner.
    QTest::addColumn<QString>("afterwards");

    // Differs from the stored record in the state byte only, 02 to 00. Argument 1 sends the change
    // through the chosen unit.
    const QByteArray block = data(MODEM_COMMAND_WRITE_RC, 1, "00 02 00 56 34 12 00 05 00 21 FF FF FF FF FF FF 61 62 63");
    const QByteArray activate = data(MODEM_COMMAND_WRITE_RC, 0, "00 03 02 DE BC 0A 00 55 01 03 FF FF FF FF FF FF");
    // Sent unchanged, so a user may write it: it does not touch more than the state.
    const QByteArray same = data(MODEM_COMMAND_WRITE_RC, 0, kTesselRecord);
    // State and owner change together, "abc" to "abd". At the user level the whole write is
    // refused, not just the owner.
    const QByteArray renamed = data(MODEM_COMMAND_WRITE_RC, 0, "00 02 00 56 34 12 00 05 00 21 FF FF FF FF FF FF 61 62 64");
    // 22 in place of 21 moves the work mode from 1 to 2 and keeps the script action.
    const QByteArray otherMode = data(MODEM_COMMAND_WRITE_RC, 0, "00 02 00 56 34 12 00 05 00 22 FF FF FF FF FF FF 61 62 63");
    // Group 6 in place of 5. Id and group together tell remotes apart, so the stored one is left
    // as it is.
    const QByteArray otherGroup = data(MODEM_COMMAND_WRITE_RC, 0, "00 02 00 56 34 12 00 06 00 21 FF FF FF FF FF FF 61 62 63");
    const QByteArray added = data(MODEM_COMMAND_WRITE_RC, 0, "00 02 02 01 00 70 00 01 00 00 FF FF FF FF FF FF 78");
    // A deletion names system, id and group only, with no leading zero byte and no state.
    const QByteArray deleted = data(MODEM_COMMAND_DELETE_RC, 0, "02 56 34 12 00 05 00");
    for (const auto level : {SimState::ProtectionNone, SimState::ProtectionUser, SimState::ProtectionAdmin}) {
        const char *name = level == SimState::ProtectionNone ? "none" : level == SimState::ProtectionUser ? "user" : "admin";
        QTest::addRow("%s: blocked", name) << level << true << block << true << "blocked blocked abc";
        QTest::addRow("%s: activated", name) << level << true << activate << true << "active active abc";
        QTest::addRow("%s: written as it is", name) << level << true << same << true << "active blocked abc";
        QTest::addRow("%s: blocked with a new owner", name) << level << true << renamed << false << "blocked blocked abd";
        QTest::addRow("%s: blocked in another mode", name) << level << true << otherMode << false << "blocked blocked abc";
        // Another group is another RC: an added one.
        QTest::addRow("%s: another group", name) << level << true << otherGroup << false << "active blocked abc";
        // The summary names the two original remotes alone, so an added one shows as no change to
        // them. What this row tests is the status.
        QTest::addRow("%s: added", name) << level << true << added << false << "active blocked abc";
        // The dashes stand for a remote that is gone, in both its state and its owner.
        QTest::addRow("%s: deleted", name) << level << true << deleted << false << "- blocked -";
    }
    // Without a current set there is no RC whose state could change.
    QTest::addRow("user: blocked with no set chosen")
        << SimState::ProtectionUser << false << block << false << "active blocked abc";
}

void TestSimCommands::rcChangesByLevel()
{
    QFETCH(SimState::Protection, level);
    QFETCH(bool, setChosen);
    QFETCH(QByteArray, request);
    QFETCH(bool, takenByUser);
    QFETCH(QString, afterwards);
    m_stick->updateState([&](SimState &s) {
        s.protect(level, "secret1");
        // The unit that blocks through the stick (argument 1) holds the set too.
        s.units[3].remotes = s.rcSets[0].remotes;
    });
    if (setChosen) {
        QCOMPARE(statusOf(ask(select(0, 0))), quint16(0x0001));
        QCOMPARE(statusOf(ask(select(2, 3))), quint16(0x0001));
    }
    // Without a chosen set nothing is taken at any level. With one, only a user is limited by the
    // row's own flag.
    const bool taken = setChosen && (level != SimState::ProtectionUser || takenByUser);
    // A refused user gets 9, insufficient rights, even when no set is chosen.
    QCOMPARE(statusOf(ask(request)), quint16(taken ? 0x0001 : level == SimState::ProtectionUser ? 0x0009 : 0x0004));

    auto describe = [](const QList<SimRemote> &remotes) {
        QString tessel = QStringLiteral("-");
        QString lumen = QStringLiteral("-");
        QString owner = QStringLiteral("-");
        for (const SimRemote &r : remotes) {
            // The group is compared too, or the copy made with group 6 would overwrite the entry
            // of the original.
            if (r.id == 0x00123456 && r.group == 5) {
                tessel = r.active ? QStringLiteral("active") : QStringLiteral("blocked");
                owner = r.owner;
            } else if (r.id == 0x000ABCDE) {
                lumen = r.active ? QStringLiteral("active") : QStringLiteral("blocked");
            }
        }
        return tessel + QLatin1Char(' ') + lumen + QLatin1Char(' ') + owner;
    };
    const SimState s = m_stick->state();
    // After a refusal the set must be exactly as it started, so a write carried out in part would
    // be noticed.
    QCOMPARE(describe(s.rcSets[0].remotes), taken ? afterwards : QStringLiteral("active blocked abc"));
    // A write with argument 1 reaches the unit's table as well.
    if (taken && request == data(MODEM_COMMAND_WRITE_RC, 1, "00 02 00 56 34 12 00 05 00 21 FF FF FF FF FF FF 61 62 63"))
        QCOMPARE(describe(s.units[3].remotes), afterwards);
    else
        QCOMPARE(describe(s.units[3].remotes), QStringLiteral("active blocked abc"));
}

void TestSimCommands::logInAndPasswords()
{
    // Cyrillic on purpose: the password is compared as its UTF-8 bytes, 13 of them for 7
    // characters.
    const QByteArray password = QStringLiteral("пароль1").toUtf8();
    m_stick->updateState([&](SimState &s) { s.protect(SimState::ProtectionUser, password); });
    // The privileges byte is the first of the payload, at offset 9, read anew from the stick at
    // each call.
    auto level = [this] { return hex(ask(data(MODEM_COMMAND_GET_PRIVILEGES, 0, "")).mid(9, 1)); };
    auto authorize = [this](quint16 argument, const QByteArray &payload) {
        return statusOf(ask(SimCodec::dataFrame(MODEM_COMMAND_AUTHORIZE, argument, payload)));
    };
    auto setPassword = [this](quint16 argument, const QByteArray &payload) {
        return statusOf(ask(SimCodec::dataFrame(MODEM_COMMAND_SET_PASSWORD, argument, payload)));
    };

    QCOMPARE(level(), QStringLiteral("01"));
    QCOMPARE(authorize(1, "wrong"), quint16(0x0009));
    QCOMPARE(level(), QStringLiteral("01"));
    // Changing the password needs the administrator level. The failed log-in just before must not
    // have granted it.
    QCOMPARE(setPassword(1, "another1"), quint16(0x0009)); // not at the user level
    QCOMPARE(authorize(1, password), quint16(0x0001));
    QCOMPARE(level(), QStringLiteral("03"));
    // The write that accessByLevel() sees refused for a user now passes.
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_WRITE_PARAM, 0, "81 00 01"))), quint16(0x0001));

    // Pulling the stick out ends the administrator's session.
    QVERIFY(m_stick->unplug());
    m_client.close();
    QVERIFY(m_stick->plugBack());
    QVERIFY(m_client.open(m_stick->devicePath()));
    // The password outlives the unplugging and the session does not: the level falls back to user,
    // not to none.
    QCOMPARE(level(), QStringLiteral("01"));
    QCOMPARE(authorize(1, password), quint16(0x0001));
    // Argument 0 logs out and needs no password; 1 logs in with the one in the payload.
    QCOMPARE(authorize(0, QByteArray()), quint16(0x0001));
    QCOMPARE(level(), QStringLiteral("01"));

    // Deleting takes the current password; a new one makes its setter administrator.
    QCOMPARE(setPassword(0, "wrong"), quint16(0x0009));
    QCOMPARE(level(), QStringLiteral("01"));
    // The right password is enough without logging in first, and afterwards the stick is
    // unprotected.
    QCOMPARE(setPassword(0, password), quint16(0x0001));
    QCOMPARE(level(), QStringLiteral("00"));
    // 21 bytes are too many: the answer is 4, bad data, and not 9, as nothing is protected at this
    // point.
    QCOMPARE(setPassword(1, QByteArray(21, 'x')), quint16(0x0004));
    QCOMPARE(setPassword(1, "новый123"), quint16(0x0001));
    QCOMPARE(level(), QStringLiteral("03"));
    QCOMPARE(m_stick->state().password, QStringLiteral("новый123").toUtf8());
    // Logging out and in again shows that the new password is the one now checked, not merely
    // stored.
    QCOMPARE(authorize(0, QByteArray()), quint16(0x0001));
    QCOMPARE(authorize(1, "новый123"), quint16(0x0001));
    QCOMPARE(level(), QStringLiteral("03"));
}

void TestSimCommands::writesReachTheirTarget()
{
    // Argument 2 writes to the chosen parameter set, so the set has to be selected first.
    QCOMPARE(statusOf(ask(select(1, 15))), quint16(0x0001));
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_WRITE_PARAM, 2, "05 00 2A"))), quint16(0x0001));
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_WRITE_PARAM, 0, "81 00 01"))), quint16(0x0001));
    // The memory figures can be read but not written. The next two are refused for an id past the
    // last parameter, 64, and for a missing value byte.
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_WRITE_PARAM, 0, "82 00 01"))), quint16(0x0004));
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_WRITE_PARAM, 2, "40 00 01"))), quint16(0x0004));
    QCOMPARE(statusOf(ask(data(MODEM_COMMAND_WRITE_PARAM, 2, "05 00"))), quint16(0x0004));
    const SimState s = m_stick->state();
    // Checked in the state first and then by reading back, so a write and a read that share the
    // same wrong place cannot hide each other.
    QCOMPARE(int(s.remoteConnect), 1);
    QCOMPARE(int(quint8(s.paramSets[15].values.at(5))), 0x2A);
    QCOMPARE(hex(ask(data(MODEM_COMMAND_READ_PARAM, 2, "05 00"))), hex(answer("09 41", 2, hexBytes("05 00 2A"))));
    QCOMPARE(hex(ask(data(MODEM_COMMAND_READ_PARAM, 0, "81 00"))), hex(answer("09 41", 0, hexBytes("81 00 01"))));
}

void TestSimCommands::pacedAtLineRate()
{
    // Pacing is off unless a test asks for it, which keeps the other tests quick.
    QCOMPARE(m_stick->pacing(), 0);
    m_stick->setPacing(SimStick::LINE_RATE);
    // 40 requests at once: their answers queue up behind each other.
    const QByteArray request = SimCodec::stuff(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, ""));
    QByteArray all;
    for (int i = 0; i < 40; ++i)
        all += request;
    // Counted without stuffing: 55 bytes are right on the wire only while the bitmap answer holds
    // no 7D or 7E after its flag. Changing the catalogue can upset that.
    const int expectedBytes = 40 * 55;
    QElapsedTimer timer;
    QVERIFY(m_client.write(all));
    // Started after the write, so sending the requests is not counted. Answers that began
    // meanwhile make the measured time shorter, one reason for the loose lower bound.
    timer.start();
    QByteArray got;
    int chunks = 0;
    // Ten seconds end the loop if answers go missing; the size check below then reports how many
    // bytes came.
    while (got.size() < expectedBytes && timer.elapsed() < 10000) {
        // Windows of 20 ms keep the chunks as they were read, up to 1024 bytes each.
        for (const QByteArray &chunk : m_client.readChunksFor(20)) {
            got += chunk;
            ++chunks;
        }
    }
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(got.size(), expectedBytes);
    // 2200 bytes at 11520 per second take about 190 ms; only loose bounds.
    QVERIFY2(elapsed >= 120, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < 1500, qPrintable(QString::number(elapsed)));
    // Unpaced, 2200 bytes could come in a few large reads. More than ten chunks shows that they
    // trickled in.
    QVERIFY2(chunks > 10, qPrintable(QString::number(chunks)));

    // Off again: the answers are whole and in order either way.
    m_stick->setPacing(0);
    // A whole frame read right after the switch shows that no bytes of the paced answers were left
    // over.
    QCOMPARE(ask(data(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0, "")).size(), 55);
}

PORTIVO_TEST(TestSimCommands)
#include "tst_simcommands.moc"
