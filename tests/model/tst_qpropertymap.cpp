// One member of a remote control as the file readers take it, held against
// what Qt itself writes through the remote control's property of that name
// (QVariant's conversion to the property's type, then the property's
// write): a number is rounded and keeps its type's bits. What Qt would
// make 0 of (a text that holds no number, a number beyond 64 bits, any
// other kind of value) does not fit, and a text must hold a value of the
// field as it stands.

#include "common/testregistry.h"
#include "model/qpropertymap.h"
#include "model/qremotecontrol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QtTest>

namespace {

// A value as the file holds it, read by Qt.
QJsonValue fileValue(const QByteArray &json)
{
    return QJsonDocument::fromJson("[" + json + "]").array().at(0);
}

// What Qt writes through the property.
QRemoteControl writtenByQt(const QRemoteControl &start, const char *member, const QJsonValue &value)
{
    QRemoteControl rc = start;
    const QMetaObject &meta = QRemoteControl::staticMetaObject;
    const QMetaProperty property = meta.property(meta.indexOfProperty(member));
    QVariant variant = value.toVariant();
    variant.convert(property.userType());
    property.writeOnGadget(&rc, variant);
    return rc;
}

// A remote control with every member set, so a write shows.
const QRemoteControl start(77, 88, QStringLiteral("was"), false, 9, 3, 4);

RcFileMember memberOf(const QByteArray &name)
{
    for (int m = 0; m < RcMemberCount; ++m)
        if (rc_member_names[m] == QLatin1String(name))
            return RcFileMember(m);
    return RcMemberCount;
}

} // namespace

Q_DECLARE_METATYPE(FieldValue)

class TestQPropertyMap : public QObject
{
    Q_OBJECT

private slots:
    void member_data();
    void member();
    void numbers_data();
    void numbers();
};

void TestQPropertyMap::member_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<FieldValue>("outcome");
    // What the member reads as afterwards, as the file writer writes it.
    QTest::addColumn<QString>("written");

    const auto taken = FieldValue::Taken;
    const auto converted = FieldValue::Converted;
    const auto unfit = FieldValue::Unfit;
    QTest::newRow("the largest id") << QByteArray("id") << QByteArray("4294967295") << taken << "4294967295";
    QTest::newRow("an id beyond 32 bits keeps them") << QByteArray("id") << QByteArray("4294967297") << converted << "1";
    QTest::newRow("an id below 0") << QByteArray("id") << QByteArray("-1") << converted << "4294967295";
    QTest::newRow("an id rounds down") << QByteArray("id") << QByteArray("5.4") << converted << "5";
    QTest::newRow("an id rounds up at a half") << QByteArray("id") << QByteArray("5.5") << converted << "6";
    QTest::newRow("a negative half rounds up") << QByteArray("id") << QByteArray("-2.5") << converted << "4294967294";
    QTest::newRow("just below a half, as Qt rounds it")
        << QByteArray("id") << QByteArray("0.49999999999999994") << converted << "1";
    QTest::newRow("an id beyond 2^53, exactly") << QByteArray("id") << QByteArray("9007199254740993") << converted
                                                << "1";
    QTest::newRow("the largest 64-bit number") << QByteArray("id") << QByteArray("9223372036854775807") << converted
                                               << "4294967295";
    QTest::newRow("the smallest 64-bit number") << QByteArray("id") << QByteArray("-9223372036854775808")
                                                << converted << "0";
    QTest::newRow("an id written whole with an exponent") << QByteArray("id") << QByteArray("1e2") << taken << "100";
    QTest::newRow("a group of 16 bits") << QByteArray("group") << QByteArray("300") << taken << "300";
    QTest::newRow("a group beyond 16 bits") << QByteArray("group") << QByteArray("70000") << converted << "4464";
    QTest::newRow("a group of 65537") << QByteArray("group") << QByteArray("65537") << converted << "1";
    QTest::newRow("a group of 1.5") << QByteArray("group") << QByteArray("1.5") << converted << "2";
    QTest::newRow("a negative group") << QByteArray("group") << QByteArray("-5") << converted << "65531";
    QTest::newRow("system 258") << QByteArray("system") << QByteArray("258") << converted << "2";
    QTest::newRow("system 300") << QByteArray("system") << QByteArray("300") << converted << "44";
    QTest::newRow("system as the stick's signed byte") << QByteArray("system") << QByteArray("-123") << taken << "133";
    QTest::newRow("system 255") << QByteArray("system") << QByteArray("255") << taken << "255";
    QTest::newRow("system -129") << QByteArray("system") << QByteArray("-129") << converted << "127";
    QTest::newRow("work mode beyond 4 bits, within a byte") << QByteArray("workMode") << QByteArray("16") << taken
                                                            << "16";
    QTest::newRow("work mode beyond a byte") << QByteArray("workMode") << QByteArray("70000") << converted << "112";
    QTest::newRow("a negative script action") << QByteArray("scriptAction") << QByteArray("-1") << converted
                                              << "255";
    QTest::newRow("active false") << QByteArray("active") << QByteArray("false") << taken << "false";
    QTest::newRow("active 0") << QByteArray("active") << QByteArray("0") << taken << "false";
    QTest::newRow("active 2") << QByteArray("active") << QByteArray("2") << taken << "true";
    QTest::newRow("active 0.4: rounded first") << QByteArray("active") << QByteArray("0.4") << converted << "false";
    QTest::newRow("active 0.5") << QByteArray("active") << QByteArray("0.5") << converted << "true";
    QTest::newRow("active beyond 64 bits") << QByteArray("active") << QByteArray("1e300") << taken << "true";
    QTest::newRow("a Cyrillic owner") << QByteArray("ownerName") << QByteArray("\"Иванов\"") << taken << "Иванов";
    QTest::newRow("an id as text") << QByteArray("id") << QByteArray("\"123\"") << taken << "123";

    // Kept as they were: what no conversion of a number gives.
    QTest::newRow("an id as text that is no number") << QByteArray("id") << QByteArray("\"abc\"") << unfit << "77";
    QTest::newRow("a text beyond the field") << QByteArray("group") << QByteArray("\"70000\"") << unfit << "88";
    QTest::newRow("a fraction as text") << QByteArray("id") << QByteArray("\"5.5\"") << unfit << "77";
    QTest::newRow("an id beyond 64 bits") << QByteArray("id") << QByteArray("9223372036854775808") << unfit << "77";
    QTest::newRow("an id far beyond") << QByteArray("id") << QByteArray("1e20") << unfit << "77";
    QTest::newRow("a flag for an id") << QByteArray("id") << QByteArray("true") << unfit << "77";
    QTest::newRow("null for a group") << QByteArray("group") << QByteArray("null") << unfit << "88";
    QTest::newRow("a list for an id") << QByteArray("id") << QByteArray("[1, 2]") << unfit << "77";
    QTest::newRow("a number for an owner") << QByteArray("ownerName") << QByteArray("42") << unfit << "was";
    QTest::newRow("a word for a flag") << QByteArray("active") << QByteArray("\"yes\"") << unfit << "false";
}

void TestQPropertyMap::member()
{
    QFETCH(QByteArray, member);
    QFETCH(QByteArray, json);
    QFETCH(FieldValue, outcome);
    QFETCH(QString, written);

    const QJsonValue value = fileValue(json);
    const RcFileMember m = memberOf(member);
    QVERIFY(m != RcMemberCount);
    QRemoteControl rc = start;
    QCOMPARE(apply_rc_member(m, value, rc), outcome);
    QCOMPARE(rc_member_text(m, rc), written);
    if (outcome == FieldValue::Unfit) {
        QCOMPARE(rc, start);
        return;
    }
    // Only that member changed, to what Qt writes through the property.
    QCOMPARE(rc, writtenByQt(start, member.constData(), value));
    QRemoteControl other = start;
    copy_rc_member(m, rc, other);
    QCOMPARE(other, rc);
}

void TestQPropertyMap::numbers_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("number");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("rounded");

    QTest::newRow("whole") << QByteArray("12") << true << qint64(12) << false;
    QTest::newRow("whole, written as a fraction") << QByteArray("12.0") << true << qint64(12) << false;
    QTest::newRow("minus zero") << QByteArray("-0.0") << true << qint64(0) << false;
    QTest::newRow("a fraction") << QByteArray("-0.5") << true << qint64(0) << true;
    QTest::newRow("a subnormal") << QByteArray("1e-320") << true << qint64(0) << true;
    QTest::newRow("a text") << QByteArray("\"-7\"") << true << qint64(-7) << false;
    QTest::newRow("beyond 64 bits") << QByteArray("18446744073709551616") << false << qint64(0) << false;
    QTest::newRow("a text beyond 64 bits") << QByteArray("\"9223372036854775808\"") << false << qint64(0) << false;
    QTest::newRow("an object") << QByteArray("{}") << false << qint64(0) << false;
}

void TestQPropertyMap::numbers()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, number);
    QFETCH(qint64, value);
    QFETCH(bool, rounded);
    FileNumber read;
    QCOMPARE(file_number(fileValue(json), &read), number);
    if (!number)
        return;
    QCOMPARE(read.value, value);
    QCOMPARE(read.rounded, rounded);
    // As Qt makes a 64-bit integer of it.
    QCOMPARE(read.value, fileValue(json).toVariant().toLongLong());
}

PORTIVO_TEST(TestQPropertyMap)
#include "tst_qpropertymap.moc"
