// The records the stick builds from a remote control and the RC-table hash a
// control unit reports, against worked examples: tests and the demo stick
// rely on these to set up units whose hash matches an RC set.

#include "common/testregistry.h"
#include "ptyclient.h"
#include "sim/simremote.h"

#include <QtTest>

// Lets QtTest keep a SimRemote in a data column and QFETCH take it out again. It has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(SimRemote)

namespace {

// Work mode 1 and script action 2 differ so that the byte they share, 0x21, shows which nibble is
// whose. The active flag stays at its default.
SimRemote tessel()
{
    SimRemote r;
    r.system = 2;
    r.id = 0x00123456;
    r.group = 5;
    r.workMode = 1;
    r.scriptAction = 2;
    r.owner = QStringLiteral("abc");
    return r;
}

// Group 0x155 needs more than one byte and the id fills exactly 20 bits, so a record that cuts
// either too short shows.
SimRemote lumenBlocked()
{
    SimRemote r;
    r.system = 3;
    r.id = 0x000ABCDE;
    r.group = 0x155;
    r.active = false;
    r.workMode = 3;
    return r;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace

// QtTest runs each _data slot first, then its partner once for every row added there.
class TestSimRemote : public QObject
{
    Q_OBJECT

private slots:
    void stickRecord_data();
    void stickRecord();
    void hashRecord_data();
    void hashRecord();
    void tableHash_data();
    void tableHash();
};

void TestSimRemote::stickRecord_data()
{
    QTest::addColumn<SimRemote>("remote");
    QTest::addColumn<QByteArray>("record");

    // Without an owner the record is its 16 fixed bytes. Byte 2 is 02 for an active remote and 00
    // for a blocked one.
    QTest::newRow("blank remote") << SimRemote{0, 0, 0, true, 0, 0, QString()}
                                  << hexBytes("00 00 02 00 00 00 00 00 00 00 FF FF FF FF FF FF");
    QTest::newRow("tessel with owner")
        << tessel() << hexBytes("00 02 02 56 34 12 00 05 00 21 FF FF FF FF FF FF 61 62 63");
    // Both values overflow their nibble: 0x1F leaves F and 0x12 leaves 2, giving 2F at byte 9 with
    // no spill into the neighbour.
    SimRemote nibbles = tessel();
    nibbles.workMode = 0x1F;
    nibbles.scriptAction = 0x12;
    nibbles.owner.clear();
    QTest::newRow("only the low nibbles")
        << nibbles << hexBytes("00 02 02 56 34 12 00 05 00 2F FF FF FF FF FF FF");
    QTest::newRow("blocked")
        << lumenBlocked() << hexBytes("00 03 00 DE BC 0A 00 55 01 03 FF FF FF FF FF FF");
    SimRemote cyrillic = tessel();
    cyrillic.owner = QStringLiteral("Иван");
    QTest::newRow("owner in UTF-8")
        << cyrillic << hexBytes("00 02 02 56 34 12 00 05 00 21 FF FF FF FF FF FF D0 98 D0 B2 D0 B0 D0 BD");
    // 118 two-byte letters do not fit a frame: cut at a whole letter.
    SimRemote longOwner = tessel();
    // All 118 letters would need 16 + 236 = 252 bytes, and with 4 for command and argument 256,
    // more than the frame's length byte can hold. With 117 letters the total is 254.
    longOwner.owner = QString(118, QChar(0x0416));
    QByteArray cut = hexBytes("00 02 02 56 34 12 00 05 00 21 FF FF FF FF FF FF");
    for (int i = 0; i < 117; ++i)
        cut += hexBytes("D0 96");
    QTest::newRow("long owner cut to fit one frame") << longOwner << cut;
}

void TestSimRemote::stickRecord()
{
    QFETCH(SimRemote, remote);
    QFETCH(QByteArray, record);
    QCOMPARE(hex(remote.stickRecord()), hex(record));
}

void TestSimRemote::hashRecord_data()
{
    QTest::addColumn<SimRemote>("remote");
    QTest::addColumn<QByteArray>("head"); // bytes 0 to 7; 8 to 19 are zero

    QTest::newRow("tessel") << tessel() << hexBytes("56 34 12 05 00 21 00 10");
    // Here id and group share one 32-bit value: 0x155 shifted left by 20 bits, plus 0xABCDE, is
    // 0x155ABCDE. The last byte is system times 8, plus 4 when blocked: 3 * 8 + 4 = 0x1C.
    QTest::newRow("blocked lumen") << lumenBlocked() << hexBytes("DE BC 5A 15 00 03 00 1C");
    SimRemote group = tessel();
    // 0x85 without its top bit is 5, so the expected bytes equal those of the plain tessel.
    group.group = 0x85;
    QTest::newRow("tessel keeps 7 group bits") << group << hexBytes("56 34 12 05 00 21 00 10");
    SimRemote wide = lumenBlocked();
    // 0x123456 loses its top digit and becomes 0x23456. The group is 0 so that an id bit spilling
    // over would be seen.
    wide.id = 0x123456;
    wide.group = 0;
    wide.active = true;
    QTest::newRow("lumen keeps 20 id bits") << wide << hexBytes("56 34 02 00 00 03 00 18");
    SimRemote four = tessel();
    four.system = 4;
    four.id = 0xA1B2C3D4;
    four.group = 0x1FF;
    QTest::newRow("system 4: whole id, group byte") << four << hexBytes("D4 C3 B2 A1 FF 21 00 20");
    SimRemote other = tessel();
    // Id and group bytes stay zero, but the mode byte and the system are still written: 0x85 * 8
    // is 0x428, of which the low byte 0x28 is kept.
    other.system = 0x85;
    QTest::newRow("unknown system packs nothing") << other << hexBytes("00 00 00 00 00 21 00 28");
}

void TestSimRemote::hashRecord()
{
    QFETCH(SimRemote, remote);
    QFETCH(QByteArray, head);
    const QByteArray record = remote.hashRecord();
    // The size is fixed whatever the owner's length: 20 bytes of head and 116 of owner.
    QCOMPARE(record.size(), 136);
    QCOMPARE(hex(record.left(8)), hex(head));
    QCOMPARE(record.mid(8, 12), QByteArray(12, char(0)));
    const QByteArray owner = remote.owner.toUtf8();
    QCOMPARE(record.mid(20, owner.size()), owner);
    // The padding count works only for owners of at most 116 bytes, so rows with longer ones
    // belong in tableHash_data().
    QCOMPARE(record.mid(20 + owner.size()), QByteArray(116 - owner.size(), char(0)));
}

void TestSimRemote::tableHash_data()
{
    QTest::addColumn<QList<SimRemote>>("remotes");
    QTest::addColumn<QByteArray>("hash");

    // An empty table hashes to eight FF bytes, not to zeros.
    QTest::newRow("empty table") << QList<SimRemote>() << hexBytes("FF FF FF FF FF FF FF FF");
    QTest::newRow("one tessel") << QList<SimRemote>{tessel()} << hexBytes("1F 73 72 2C 96 22 3E 1B");
    QTest::newRow("tessel then a blocked lumen")
        << QList<SimRemote>{tessel(), lumenBlocked()} << hexBytes("56 88 FC DA EC 7C 77 B8");
    // Only the first 116 owner bytes count.
    SimRemote a = tessel();
    // The two tails differ in text and length. The expected value comes from tableHash() itself,
    // so this row proves that both owners hash alike, not what the hash is.
    a.owner = QString(116, QLatin1Char('x')) + QStringLiteral("tail one");
    SimRemote b = tessel();
    b.owner = QString(116, QLatin1Char('x')) + QStringLiteral("other tail");
    QTest::newRow("owner beyond 116 bytes ignored")
        << QList<SimRemote>{a} << SimRemote::tableHash({b});
}

void TestSimRemote::tableHash()
{
    QFETCH(QList<SimRemote>, remotes);
    QFETCH(QByteArray, hash);
    QCOMPARE(hex(SimRemote::tableHash(remotes)), hex(hash));
}

PORTIVO_TEST(TestSimRemote)
#include "tst_simremote.moc"
