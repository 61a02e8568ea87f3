/*
 * Checks that a remote control keeps its meaning in each form it takes: the byte record exchanged
 * with the stick, the named properties that file readers write, and the fixed-size record used for
 * hashing. Expected bytes are spelled out in hex, so the rows pin exact layouts and not just that
 * writing and reading agree. Writing masks codes and cuts long owners, so the object read back is
 * given separately from the one written. The remaining tests fix the ordering, equality and system
 * names. The system byte needs care throughout, because it is held signed but shown unsigned by
 * its property.
 */
#include "common/testregistry.h"
#include "model/qremotecontrol.h"

#include <QMetaProperty>
#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    // fromHex() skips characters that are not hex digits, so the spaces between byte pairs in the
    // rows do no harm.
    return QByteArray::fromHex(text);
}

// Fills bytes 10 to 15 of a stick record, between the codes in byte 9 and the owner's UTF-8 text,
// which starts at byte 16.
const QByteArray Ffs = hex("FF FF FF FF FF FF");

// Writes a value onto an RC the way the file readers do: through the
// property of that name, after converting it to the property's type.
void writeProperty(QRemoteControl &rc, const char *name, const QVariant &value)
{
    const QMetaObject &meta = QRemoteControl::staticMetaObject;
    // An unknown name gives index -1 and so an invalid property, which the check below reports by
    // name. A failed check returns from this helper, not from the calling test, which carries on
    // to its own comparisons.
    const QMetaProperty property = meta.property(meta.indexOfProperty(name));
    QVERIFY2(property.isValid(), name);
    QVariant converted = value;
    // A large id wraps in this conversion: 4294967280.0 becomes the int -16, which has the same
    // bits as the unsigned id.
    QVERIFY(converted.convert(property.userType()));
    QVERIFY(property.writeOnGadget(&rc, converted));
}

// The value comes back in the property's declared type, so a system held as -123 reads as the
// unsigned 133.
QVariant readProperty(const QRemoteControl &rc, const char *name)
{
    const QMetaObject &meta = QRemoteControl::staticMetaObject;
    return meta.property(meta.indexOfProperty(name)).readOnGadget(&rc);
}

} // namespace

// Qt Test runs the _data slot of a test first, then the test once for each row. QFETCH finds a
// column by the name and type of its variable, so the two have to be changed together.
class TestQRemoteControl : public QObject
{
    Q_OBJECT

private slots:
    // The columns hold the object written, its exact bytes, and the object those bytes yield. The
    // last differs from the first where writing drops something, as with masked codes or a cut
    // owner.
    void stickRecord_data()
    {
        QTest::addColumn<QRemoteControl>("rc");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QRemoteControl>("readBack");

        const QRemoteControl blank;
        // A default object is active, so byte 2 holds 02 although id, group and system are zero.
        // The record still reads back as valid.
        QTest::newRow("blank") << blank << hex("00 00 02 00 00 00 00 00 00 00") + Ffs << blank;

        // Numbers go low byte first: id 0x00123456 becomes 56 34 12 00 in bytes 3 to 6, and group
        // 5 becomes 05 00 in bytes 7 and 8. Byte 9 packs both codes, scriptAction 2 in the high
        // nibble and workMode 1 in the low one, giving 21.
        const QRemoteControl tessel(0x00123456, 5, "abc", true, 1, 2, 2);
        QTest::newRow("tessel with owner")
            << tessel << hex("00 02 02 56 34 12 00 05 00 21") + Ffs + "abc" << tessel;

        // Being blocked clears bit 1 of byte 2, leaving 00. The group 0x155 needs both of its
        // bytes, 55 01.
        const QRemoteControl lumen(0x000ABCDE, 0x155, QString(), false, 3,
                                   QRemoteControl::RC_SYSTEM_LUMEN_2, 0);
        QTest::newRow("lumen 2 blocked")
            << lumen << hex("00 03 00 DE BC 0A 00 55 01 03") + Ffs << lumen;

        // workMode 0x1F keeps F and scriptAction 0x12 keeps 2, so byte 9 is 2F. The higher bits
        // are lost, hence the different object read back.
        QTest::newRow("only the low nibbles of the codes")
            << QRemoteControl(1, 0, QString(), true, 0x1F, 2, 0x12)
            << hex("00 02 02 01 00 00 00 00 00 2F") + Ffs
            << QRemoteControl(1, 0, QString(), true, 0x0F, 2, 0x02);

        // This id is one below FFFFFFFF, the id of the empty slot in fromStickRecord_data(), so it
        // must still count as a real remote control. The group and both codes have every bit set
        // as well.
        const QRemoteControl four(0xFFFFFFFE, 0xFFFF, "x", true, 15, 4, 15);
        QTest::newRow("system 4, no name")
            << four << hex("00 04 02 FE FF FF FF FF FF FF") + Ffs + "x" << four;

        // Id and group have just their top bit set, which a signed type on the way would turn into
        // a negative number.
        const QRemoteControl six(0x80000000, 0x8000, QString(), true, 0, 6, 0);
        QTest::newRow("system 6, no name")
            << six << hex("00 06 02 00 00 00 80 00 80 00") + Ffs << six;

        // The system goes into byte 1 as its eight bits: -123 + 256 = 133, which is 85 in hex.
        const QRemoteControl negative(7, 1, QString(), true, 0, -123, 0);
        QTest::newRow("negative system code")
            << negative << hex("00 85 02 07 00 00 00 01 00 00") + Ffs << negative;

        // 200 does not fit a signed byte and is held as -56. Both have the bits C8, so the record
        // and the comparison still agree.
        const QRemoteControl high(7, 1, QString(), true, 0, 200, 0);
        QTest::newRow("system code above 127")
            << high << hex("00 C8 02 07 00 00 00 01 00 00") + Ffs << high;

        // These six letters take twelve bytes in UTF-8. The owner limit counts bytes, not letters.
        const QRemoteControl cyrillic(42, 3, QStringLiteral("Иванов"), true, 2, 3, 1);
        QTest::newRow("cyrillic owner")
            << cyrillic
            << hex("00 03 02 2A 00 00 00 03 00 12") + Ffs + hex("D0 98 D0 B2 D0 B0 D0 BD D0 BE D0 B2")
            << cyrillic;

        // The owner is whole up to what one frame carries: 235 bytes after
        // the 16 fixed ones, cut before a character, never inside it.
        const QString owner100(100, QLatin1Char('o'));
        const QRemoteControl hundred(1, 0, owner100, true, 0, 2, 0);
        QTest::newRow("owner of 100 characters, whole")
            << hundred << hex("00 02 02 01 00 00 00 00 00 00") + Ffs + owner100.toLatin1() << hundred;

        // 16 fixed bytes plus 235 of owner fill the 251-byte payload exactly, so nothing may be
        // lost here, while the extra letter of the next row has to go.
        const QString owner235(235, QLatin1Char('o'));
        const QRemoteControl longest(1, 0, owner235, true, 0, 2, 0);
        QTest::newRow("owner of 235 bytes, whole")
            << longest << hex("00 02 02 01 00 00 00 00 00 00") + Ffs + owner235.toLatin1() << longest;
        QTest::newRow("owner of 236 bytes is cut to 235")
            << QRemoteControl(1, 0, owner235 + "X", true, 0, 2, 0)
            << hex("00 02 02 01 00 00 00 00 00 00") + Ffs + owner235.toLatin1() << longest;

        // 235 bytes hold 117 two-byte letters with one byte to spare. That byte stays unused, and
        // the record ends at 250 bytes.
        const QString cyrillic117(117, QChar(0x0416));
        QTest::newRow("cyrillic owner of 300 letters is cut to 117 (234 bytes)")
            << QRemoteControl(1, 0, QString(300, QChar(0x0416)), true, 0, 2, 0)
            << hex("00 02 02 01 00 00 00 00 00 00") + Ffs + cyrillic117.toUtf8()
            << QRemoteControl(1, 0, cyrillic117, true, 0, 2, 0);

        // The 232 letters and the four-byte character make 236 bytes. Three of its bytes would
        // fit, but the whole character is dropped and 232 bytes remain.
        const QString a232(232, QLatin1Char('a'));
        QTest::newRow("cut never splits a four-byte character")
            << QRemoteControl(1, 0, a232 + QString::fromUtf8("\xF0\x9F\x98\x80"), true, 0, 2, 0)
            << hex("00 02 02 01 00 00 00 00 00 00") + Ffs + a232.toLatin1()
            << QRemoteControl(1, 0, a232, true, 0, 2, 0);
    }

    void stickRecord()
    {
        QFETCH(QRemoteControl, rc);
        QFETCH(QByteArray, record);
        QFETCH(QRemoteControl, readBack);

        QCOMPARE(rc.toStickRecord().toHex(' '), record.toHex(' '));
        bool ok = false;
        // Reading starts from the expected bytes, not from the output of toStickRecord(), so a
        // mistake made alike in both directions cannot cancel out.
        QCOMPARE(QRemoteControl::fromStickRecord(record, &ok), readBack);
        QVERIFY(ok);
    }

    void stickRecordFitsOneFrame_data()
    {
        // One letter for each UTF-8 length, as the cut falls differently for each. With four
        // bytes, 58 letters take 232 bytes and the record is 248 long, just above the lower bound
        // of 251 - 4 = 247.
        QTest::addColumn<QString>("letter");
        QTest::newRow("ascii") << QStringLiteral("w");
        QTest::newRow("cyrillic, 2 bytes") << QStringLiteral("Щ");
        QTest::newRow("cjk, 3 bytes") << QStringLiteral("漢");
        QTest::newRow("emoji, 4 bytes") << QString::fromUtf8("\xF0\x9F\x94\x91");
    }

    // A data frame carries at most 251 payload bytes (its length byte holds
    // the payload plus 4); a longer owner once made the length byte wrap.
    void stickRecordFitsOneFrame()
    {
        QFETCH(QString, letter);
        // Even at one byte a letter, 1000 letters are far more than the 235 bytes that fit, so
        // each row forces a cut.
        const QString owner = letter.repeated(1000);
        const QByteArray record = QRemoteControl(9, 9, owner, true, 0, 2, 0).toStickRecord();
        QVERIFY2(record.size() <= 251, QByteArray::number(record.size()));

        // Filled to within one character of the frame.
        QVERIFY2(record.size() > 251 - letter.toUtf8().size(), QByteArray::number(record.size()));

        bool ok = false;
        const QString carried = QRemoteControl::fromStickRecord(record, &ok).ownerName();
        QVERIFY(ok);
        QVERIFY(owner.startsWith(carried));
        // limitOwnerText() has to make the same cut as the record, so that its result tells what
        // the stick will hold.
        QCOMPARE(carried, QRemoteControl::limitOwnerText(owner));
    }

    // Ten bytes, up to and including the codes, are enough for a valid record; the padding and the
    // owner may be absent. Where ok is false, the test compares the id alone, so the other fields
    // of the expected object promise nothing.
    void fromStickRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QRemoteControl>("expected");

        QTest::newRow("empty") << QByteArray() << false << QRemoteControl();
        QTest::newRow("9 bytes") << hex("00 02 02 01 00 00 00 00 00") << false << QRemoteControl();
        // The id is FF in all four bytes, and the read fails although the record is long enough
        // and carries an owner. The id must still be handed back.
        QTest::newRow("empty slot keeps its id only")
            << hex("00 02 00 FF FF FF FF 05 00 21") + Ffs + "abc" << false
            << QRemoteControl(0xFFFFFFFF);
        QTest::newRow("10 bytes, no owner")
            << hex("00 02 02 01 00 00 00 05 00 21") << true
            << QRemoteControl(1, 5, QString(), true, 1, 2, 2);
        QTest::newRow("16 bytes, no owner")
            << hex("00 03 00 01 00 00 00 05 00 21") + Ffs << true
            << QRemoteControl(1, 5, QString(), false, 1, 3, 2);
        // The zero byte ends the owner, so the 43 after it is ignored and "AB" remains.
        QTest::newRow("owner ends at a zero byte")
            << hex("00 02 02 01 00 00 00 00 00 00") + Ffs + hex("41 42 00 43") << true
            << QRemoteControl(1, 0, "AB", true, 0, 2, 0);
        // FE has bit 1 set and bit 0 clear, and FD in the next row is the reverse. Testing the
        // whole byte for non-zero would read both as active.
        QTest::newRow("only bit 1 of byte 2 counts, set")
            << hex("00 02 FE 01 00 00 00 00 00 00") << true
            << QRemoteControl(1, 0, QString(), true, 0, 2, 0);
        QTest::newRow("only bit 1 of byte 2 counts, clear")
            << hex("00 02 FD 01 00 00 00 00 00 00") << true
            << QRemoteControl(1, 0, QString(), false, 0, 2, 0);
        QTest::newRow("bytes 0 and 10-15 are not read")
            << hex("77 02 02 01 00 00 00 00 00 00 11 22 33 44 55 66") << true
            << QRemoteControl(1, 0, QString(), true, 0, 2, 0);
        QTest::newRow("system byte is signed")
            << hex("00 85 02 01 00 00 00 00 00 00") << true
            << QRemoteControl(1, 0, QString(), true, 0, -123, 0);
        // FF cannot occur in UTF-8. The record is accepted all the same, with U+FFFD in place of
        // the bad byte.
        QTest::newRow("invalid utf-8 gives the replacement character")
            << hex("00 02 02 01 00 00 00 00 00 00") + Ffs + hex("41 FF") << true
            << QRemoteControl(1, 0, QStringLiteral("A\uFFFD"), true, 0, 2, 0);
    }

    void fromStickRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, ok);
        QFETCH(QRemoteControl, expected);

        // Starts as the opposite of the expected flag, so a call that leaves the flag unwritten
        // fails the comparison.
        bool success = !ok;
        const QRemoteControl rc = QRemoteControl::fromStickRecord(record, &success);
        QCOMPARE(success, ok);
        if (!ok)
            QCOMPARE(rc.id(), expected.id());
        else
            QCOMPARE(rc, expected);
        // The flag is optional.
        QCOMPARE(QRemoteControl::fromStickRecord(record).id(), rc.id());
    }

    void sameRemoteFromStickAndFile_data()
    {
        QTest::addColumn<int>("systemByte");
        // The codes lie on both sides of the sign change: 7F is 127, 80 is -128 and FF is -1.
        for (int code : {0, 2, 3, 4, 6, 0x7F, 0x80, 0x85, 0xC8, 0xFF})
            QTest::addRow("system byte 0x%02X", code) << code;
    }

    // The stick reports the system as a signed byte and a file stores the
    // property's unsigned byte; both must give the same remote control.
    void sameRemoteFromStickAndFile()
    {
        QFETCH(int, systemByte);

        // F0 FF FF FF is the id 4294967280, 2C 01 is the group 300 (0x012C), and 21 holds
        // scriptAction 2 and workMode 1. The property values written below must name the same
        // numbers.
        QByteArray record = hex("00 00 02 F0 FF FF FF 2C 01 21") + Ffs + "Склад";
        record[1] = char(systemByte);
        bool ok = false;
        const QRemoteControl fromStick = QRemoteControl::fromStickRecord(record, &ok);
        QVERIFY(ok);

        // JSON numbers arrive as doubles.
        QRemoteControl fromFile;
        writeProperty(fromFile, "ownerName", QStringLiteral("Склад"));
        writeProperty(fromFile, "id", 4294967280.0);
        writeProperty(fromFile, "group", 300.0);
        writeProperty(fromFile, "active", true);
        writeProperty(fromFile, "system", double(systemByte));
        writeProperty(fromFile, "workMode", 1.0);
        writeProperty(fromFile, "scriptAction", 2.0);

        QCOMPARE(fromFile, fromStick);
        QCOMPARE(fromFile.toStickRecord(), record);
        // The property shows the byte unsigned, so 0x85 reads as 133 here although the ordering
        // takes it as -123.
        QCOMPARE(readProperty(fromStick, "system").toInt(), systemByte);
        // If either sorted before the other, one remote control would have two places in a sorted
        // list, depending on where it was read from.
        QVERIFY(!QRemoteControl::lessThan(fromFile, fromStick));
        QVERIFY(!QRemoteControl::lessThan(fromStick, fromFile));
    }

    void propertyConversions_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QRemoteControl>("expected");
        QTest::addColumn<qlonglong>("readBack");

        // Narrowing keeps the low bits: 300 - 256 = 44 and 258 - 256 = 2 for the 8-bit system, and
        // 70000 - 65536 = 4464 for the 16-bit group.
        QTest::newRow("system keeps 8 bits") << "system" << QVariant(300.0)
                                             << QRemoteControl(0, 0, QString(), true, 0, 44) << 44LL;
        QTest::newRow("system 258") << "system" << QVariant(258.0)
                                    << QRemoteControl(0, 0, QString(), true, 0, 2) << 2LL;
        QTest::newRow("group keeps 16 bits") << "group" << QVariant(70000.0) << QRemoteControl(0, 4464)
                                             << 4464LL;
        // The property is declared int, so the id 0xFFFFFFFF reads as -1 while the object compares
        // equal to one built from the unsigned value.
        QTest::newRow("id keeps 32 bits and reads signed")
            << "id" << QVariant(4294967295.0) << QRemoteControl(0xFFFFFFFF) << -1LL;
        QTest::newRow("id as text that is no number") << "id" << QVariant("abc") << QRemoteControl()
                                                      << 0LL;
        // The object keeps all of 31. The cut to four bits happens when a stick record is written.
        QTest::newRow("workMode is not masked to 4 bits")
            << "workMode" << QVariant(31.0) << QRemoteControl(0, 0, QString(), true, 31) << 31LL;
        QTest::newRow("active from a number") << "active" << QVariant(0.0)
                                              << QRemoteControl(0, 0, QString(), false) << 0LL;
    }

    void propertyConversions()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QRemoteControl, expected);
        QFETCH(qlonglong, readBack);

        const QByteArray name = property.toLatin1();
        QRemoteControl rc;
        const QMetaObject &meta = QRemoteControl::staticMetaObject;
        const QMetaProperty metaProperty = meta.property(meta.indexOfProperty(name));
        QVariant converted = value;
        // The result is not checked, unlike in writeProperty(), because "abc" cannot become an
        // int. That row expects a zero to be written instead.
        converted.convert(metaProperty.userType());
        QVERIFY(metaProperty.writeOnGadget(&rc, converted));
        QCOMPARE(rc, expected);
        QCOMPARE(readProperty(rc, name).toLongLong(), readBack);
    }

    void propertiesAreDeclared()
    {
        const QMetaObject &meta = QRemoteControl::staticMetaObject;
        QStringList names;
        // Fixes names, types and declaration order together. Values are written by property name,
        // and the type decides how they narrow, so renaming or retyping a property changes how
        // stored values are read.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            names << QString::fromLatin1(meta.property(i).name()) + ':' + meta.property(i).typeName();
        QCOMPARE(names, QStringList({"ownerName:QString", "id:int", "group:ushort", "active:bool",
                                     "system:uchar", "workMode:uchar", "scriptAction:uchar"}));
    }

    // The key is system, then id, then group, and the first part that differs decides. In "id
    // before group", id 1 goes before id 2 although its group is 9 against 0.
    void ordering_data()
    {
        QTest::addColumn<QRemoteControl>("a");
        QTest::addColumn<QRemoteControl>("b");
        QTest::addColumn<bool>("aFirst");
        QTest::addColumn<bool>("bFirst");

        QTest::newRow("negative system first")
            << QRemoteControl(9, 9, QString(), true, 0, -123) << QRemoteControl(0, 0, QString(), true, 0, 0)
            << true << false;
        QTest::newRow("system before id")
            << QRemoteControl(9, 0, QString(), true, 0, 2) << QRemoteControl(1, 0, QString(), true, 0, 3)
            << true << false;
        // Taken as signed, 0x80000000 would be negative and sort first. The group 0x8000 below
        // tests the same thing at 16 bits.
        QTest::newRow("id unsigned")
            << QRemoteControl(1, 0, QString(), true, 0, 2)
            << QRemoteControl(0x80000000, 0, QString(), true, 0, 2) << true << false;
        QTest::newRow("id before group")
            << QRemoteControl(1, 9, QString(), true, 0, 2) << QRemoteControl(2, 0, QString(), true, 0, 2)
            << true << false;
        QTest::newRow("group unsigned")
            << QRemoteControl(1, 1, QString(), true, 0, 2) << QRemoteControl(1, 0x8000, QString(), true, 0, 2)
            << true << false;
        // Neither object sorts first although they are unequal, so a tie in the ordering does not
        // mean equal values.
        QTest::newRow("owner, state and codes play no part")
            << QRemoteControl(1, 1, "a", true, 1, 2, 1) << QRemoteControl(1, 1, "B", false, 9, 2, 9)
            << false << false;
        QTest::newRow("owners differing in case")
            << QRemoteControl(1, 1, "owner") << QRemoteControl(1, 1, "Owner") << false << false;
    }

    void ordering()
    {
        QFETCH(QRemoteControl, a);
        QFETCH(QRemoteControl, b);
        QFETCH(bool, aFirst);
        QFETCH(bool, bFirst);

        QCOMPARE(QRemoteControl::lessThan(a, b), aFirst);
        QCOMPARE(QRemoteControl::lessThan(b, a), bFirst);
        QCOMPARE(a < b, aFirst);
    }

    void equality_data()
    {
        QTest::addColumn<QRemoteControl>("a");
        QTest::addColumn<QRemoteControl>("b");
        QTest::addColumn<bool>("equal");

        // The rows from "owner case" to "system" change one field of base each, including fields
        // that the ordering ignores.
        const QRemoteControl base(5, 6, "Owner", true, 1, 2, 3);
        QTest::newRow("same values") << base << QRemoteControl(5, 6, "Owner", true, 1, 2, 3) << true;
        QTest::newRow("owner case") << base << QRemoteControl(5, 6, "owner", true, 1, 2, 3) << false;
        QTest::newRow("active") << base << QRemoteControl(5, 6, "Owner", false, 1, 2, 3) << false;
        QTest::newRow("workMode") << base << QRemoteControl(5, 6, "Owner", true, 4, 2, 3) << false;
        QTest::newRow("scriptAction") << base << QRemoteControl(5, 6, "Owner", true, 1, 2, 4) << false;
        QTest::newRow("system") << base << QRemoteControl(5, 6, "Owner", true, 1, 3, 3) << false;
        QTest::newRow("system 200 is the byte -56")
            << QRemoteControl(5, 6, "Owner", true, 1, 200, 3)
            << QRemoteControl(5, 6, "Owner", true, 1, -56, 3) << true;
    }

    void equality()
    {
        QFETCH(QRemoteControl, a);
        QFETCH(QRemoteControl, b);
        QFETCH(bool, equal);

        QCOMPARE(a == b, equal);
        QCOMPARE(a != b, !equal);

        // Copies are independent values.
        QRemoteControl copy = a;
        // No row uses this owner, so the copy must differ from a in every row; if it did not, the
        // change would have reached both.
        copy.setOwnerName("changed");
        QVERIFY(copy != a);
    }

    void systemName_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("name");

        QTest::newRow("2") << 2 << "Tessel";
        QTest::newRow("3") << 3 << "Lumen 2";
        // 258 has the low byte 2, so a lookup that narrowed its argument would wrongly answer with
        // the name of system 2.
        for (int code : {0, 1, 4, 6, -123, 258})
            QTest::addRow("%d", code) << code << QStringLiteral("Неизвестно");
    }

    void systemName()
    {
        QFETCH(int, system);
        QFETCH(QString, name);

        QCOMPARE(QRemoteControl::systemName(system), name);
        // The object holds the system in a signed byte, so 258 would be stored as 2 and get
        // another name. Codes outside that range are left to the static form.
        if (system >= -128 && system <= 127)
            QCOMPARE(QRemoteControl(1, 1, QString(), true, 0, system).systemName(), name);
    }

    void hashRecord_data()
    {
        QTest::addColumn<QRemoteControl>("rc");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("owner");

        // A hash record has 8 packed bytes, 12 zeros and 116 bytes of owner. Byte 7 is the low
        // nibble of the system shifted left by 3, plus 4 when blocked: system 2 active gives 10,
        // system 3 blocked gives 18 + 4 = 1C in hex.
        const QByteArray zeros12(12, '\0');
        QTest::newRow("tessel")
            << QRemoteControl(0x00123456, 5, "abc", true, 1, 2, 2)
            << hex("56 34 12 05 00 21 00 10") + zeros12 << QByteArray("abc");
        // System 2 has three bytes for the id, so the top byte 12 is lost, and seven bits for the
        // group, so 0x85 becomes 05.
        QTest::newRow("tessel id cut to 24 bits, group to 7")
            << QRemoteControl(0x12345678, 0x85, QString(), true, 0, 2, 0)
            << hex("78 56 34 05 00 00 00 10") + zeros12 << QByteArray();
        // Here 20 bits of id and 10 of group share bytes 0 to 3. Id 0xABCDE gives DE BC and the
        // low nibble A of byte 2. Group 0x155 puts its lowest digit 5 in the high nibble, making
        // 5A, and the remaining 15 in byte 3.
        QTest::newRow("lumen 2 blocked")
            << QRemoteControl(0x000ABCDE, 0x155, QString(), false, 3, 3, 0)
            << hex("DE BC 5A 15 00 03 00 1C") + zeros12 << QByteArray();
        QTest::newRow("lumen 2 id cut to 20 bits")
            << QRemoteControl(0x123456, 0, QString(), true, 0, 3, 0)
            << hex("56 34 02 00 00 00 00 18") + zeros12 << QByteArray();
        QTest::newRow("lumen 2 group cut to 10 bits")
            << QRemoteControl(0, 0x7FF, QString(), true, 0, 3, 0)
            << hex("00 00 F0 3F 00 00 00 18") + zeros12 << QByteArray();
        // System 4 keeps the whole 32-bit id but one byte of group, so 0x1AB becomes AB. The codes
        // E and F make EF in byte 5.
        QTest::newRow("system 4")
            << QRemoteControl(0x12345678, 0x1AB, QString(), true, 0xF, 4, 0xE)
            << hex("78 56 34 12 AB EF 00 20") + zeros12 << QByteArray();
        QTest::newRow("system 6 blocked")
            << QRemoteControl(0xCAFEBABE, 0x02, QString(), false, 0, 6, 0)
            << hex("BE BA FE CA 02 00 00 34") + zeros12 << QByteArray();
        QTest::newRow("system 0 packs nothing")
            << QRemoteControl(0x12345678, 7, QString(), true, 0, 0, 0)
            << hex("00 00 00 00 00 00 00 00") + zeros12 << QByteArray();
        QTest::newRow("system 5 packs nothing")
            << QRemoteControl(0x12345678, 7, QString(), true, 0, 5, 0)
            << hex("00 00 00 00 00 00 00 28") + zeros12 << QByteArray();
        // -123 is the byte 85, whose low nibble 5 gives 28 in byte 7, and being blocked adds 4 to
        // make 2C. Id and group leave no trace.
        QTest::newRow("negative system packs nothing, low nibble in byte 7")
            << QRemoteControl(0x12345678, 7, QString(), false, 0, -123, 0)
            << hex("00 00 00 00 00 00 00 2C") + zeros12 << QByteArray();
        QTest::newRow("system 0x7F")
            << QRemoteControl(1, 1, QString(), true, 0, 0x7F, 0)
            << hex("00 00 00 00 00 00 00 78") + zeros12 << QByteArray();
        QTest::newRow("cyrillic owner")
            << QRemoteControl(1, 1, QStringLiteral("Склад"), true, 0, 2, 0)
            << hex("01 00 00 01 00 00 00 10") + zeros12 << hex("D0 A1 D0 BA D0 BB D0 B0 D0 B4");
        QTest::newRow("owner of 200 ascii characters gives 116 bytes")
            << QRemoteControl(1, 1, QString(116, 'x') + QString(84, 'y'), true, 0, 2, 0)
            << hex("01 00 00 01 00 00 00 10") + zeros12 << QByteArray(116, 'x');
        // Unlike the stick record, this one is cut at a byte and may split a character: 38 letters
        // take 114 bytes, and two of the next letter's three bytes fill the last places.
        QTest::newRow("a 3-byte letter cut at byte 116")
            << QRemoteControl(1, 1, QString(40, QChar(0x20AC)), true, 0, 2, 0)
            << hex("01 00 00 01 00 00 00 10") + zeros12
            << QString(38, QChar(0x20AC)).toUtf8() + hex("E2 82");
        // 1 + 57 * 2 = 115 bytes, which leaves room for D0, the first byte of the next letter.
        QTest::newRow("a 2-byte letter cut at byte 116")
            << QRemoteControl(1, 1, QStringLiteral("x") + QString(60, QChar(0x0416)), true, 0, 2, 0)
            << hex("01 00 00 01 00 00 00 10") + zeros12
            << QByteArray("x") + QString(57, QChar(0x0416)).toUtf8() + hex("D0");
        QTest::newRow("a letter outside the basic plane")
            << QRemoteControl(1, 1, QString::fromUtf8("\xF0\x9F\x98\x80 gate"), true, 0, 2, 0)
            << hex("01 00 00 01 00 00 00 10") + zeros12 << hex("F0 9F 98 80") + QByteArray(" gate");
        // The expected bytes come from toUtf8() itself, so the row asks for agreement with Qt and
        // not for particular bytes.
        const QString lone = QChar(0xDC00) + QStringLiteral("ab");
        QTest::newRow("a lone surrogate as Qt writes it")
            << QRemoteControl(1, 1, lone, true, 0, 2, 0) << hex("01 00 00 01 00 00 00 10") + zeros12
            << lone.toUtf8();
    }

    void hashRecord()
    {
        QFETCH(QRemoteControl, rc);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, owner);

        const QByteArray record = rc.toHashRecord();
        QCOMPARE(record.size(), 136);
        // Written over whatever the buffer held before.
        QByteArray written(136, '\xAA');
        rc.writeHashRecord(reinterpret_cast<uchar *>(written.data()));
        QCOMPARE(written.toHex(' '), record.toHex(' '));
        QCOMPARE(record.left(20).toHex(' '), head.toHex(' '));
        // The owner column holds the text without padding and at most 116 bytes of it, so the
        // count of zeros cannot go negative.
        QCOMPARE(record.mid(20), owner + QByteArray(116 - owner.size(), '\0'));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
PORTIVO_TEST(TestQRemoteControl)
#include "tst_qremotecontrol.moc"
