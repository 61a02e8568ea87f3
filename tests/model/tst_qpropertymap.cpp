// One member of a remote control as the file readers take it, held against
// the files' property maps as Qt carries them out: the value converted to
// the property's declared type through QVariant (a conversion that fails
// writes the type's null value, a value with none leaves the property as it
// was), then written through the meta-object system.

#include "common/testregistry.h"
#include "model/dbfilereference.h"
#include "model/qpropertymap.h"
#include "model/qremotecontrol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// A value as the file holds it, read by Qt.
QJsonValue fileValue(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonValue value = QJsonDocument::fromJson("[" + json + "]", &error).array().at(0);
    Q_ASSERT(error.error == QJsonParseError::NoError);
    return value;
}

// A remote control with every member set, so that a write shows.
const QRemoteControl start(77, 88, QStringLiteral("was"), false, 9, 3, 4);

RcFileMember memberOf(const QByteArray &name)
{
    for (int m = 0; m < RcMemberCount; ++m)
        if (rc_member_names[m] == QLatin1String(name))
            return RcFileMember(m);
    return RcMemberCount;
}

// What the property map makes of the one member.
QRemoteControl byPropertyMap(const QRemoteControl &from, const QByteArray &member, const QJsonValue &value)
{
    return dbreference::propertyMapOnto(from, {{QString::fromLatin1(member), value.toVariant()}});
}

// Values of every kind a file may hold where a member stands.
const QList<QByteArray> valueKinds{
    // numbers
    "0", "5", "255", "256", "300", "65535", "65536", "70000", "4294967295", "4294967296", "4294967297", "-1", "-5",
    "-123", "-129", "9007199254740993", "9223372036854775807", "-9223372036854775808", "1e2", "12.0", "-0.0",
    // fractions
    "0.4", "0.5", "1.5", "2.5", "-0.5", "-0.6", "-2.5", "5.4", "0.49999999999999994", "4294967295.5", "1e-300",
    // beyond 64 bits
    "9223372036854775808", "1e19", "-1e19", "-1.8e19", "-2e19", "1e300", "-1e300",
    // texts of a number
    "\"5\"", "\"-1\"", "\"70000\"", "\" 7\"", "\"+5\"", "\"4294967296\"", "\"-0\"", "\"00\"", "\"255\"",
    // texts of no number
    "\"abc\"", "\"\"", "\"1.5\"", "\"0x10\"", "\"1e3\"", "\"99999999999999999999\"", "\"true\"", "\"false\"",
    "\"FALSE\"", "\"0 \"", "\" false\"", "\"\\ufeffx\"", "\"Иванов\"",
    // flags, null, lists, objects
    "true", "false", "null", "[1]", "[]", "{}", "{\"a\": 1}"};

} // namespace

Q_DECLARE_METATYPE(FieldValue)

class TestQPropertyMap : public QObject
{
    Q_OBJECT

private slots:
    void member_data();
    void member();
    void everyKindAsThePropertyMapWritesIt_data();
    void everyKindAsThePropertyMapWritesIt();
    void wholeMaps_data();
    void wholeMaps();
    void configurationIntegers_data();
    void configurationIntegers();
    void texts_data();
    void texts();
};

void TestQPropertyMap::member_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<FieldValue>("outcome");
    // What the member holds afterwards, as a message shows it.
    QTest::addColumn<QString>("written");

    const auto taken = FieldValue::Taken;
    const auto converted = FieldValue::Converted;
    const auto kept = FieldValue::Kept;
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
    QTest::newRow("an id written whole with an exponent") << QByteArray("id") << QByteArray("1e2") << taken << "100";
    QTest::newRow("an id of 1e19") << QByteArray("id") << QByteArray("1e19") << converted << "0";
    QTest::newRow("an id of -1e19") << QByteArray("id") << QByteArray("-1e19") << converted << "1981284352";
    QTest::newRow("an id as text") << QByteArray("id") << QByteArray("\"123\"") << taken << "123";
    QTest::newRow("an id as a text of -1") << QByteArray("id") << QByteArray("\"-1\"") << converted << "4294967295";
    QTest::newRow("an id as a text of no number is 0") << QByteArray("id") << QByteArray("\"abc\"") << converted
                                                       << "0";
    QTest::newRow("an id as a text of a fraction is 0") << QByteArray("id") << QByteArray("\"5.5\"") << converted
                                                        << "0";
    QTest::newRow("an id true is 1") << QByteArray("id") << QByteArray("true") << converted << "1";
    QTest::newRow("a group of 16 bits") << QByteArray("group") << QByteArray("300") << taken << "300";
    QTest::newRow("a group beyond 16 bits") << QByteArray("group") << QByteArray("70000") << converted << "4464";
    QTest::newRow("a group as a text beyond 16 bits") << QByteArray("group") << QByteArray("\"70000\"") << converted
                                                      << "4464";
    QTest::newRow("a group as a text of -1 is 0") << QByteArray("group") << QByteArray("\"-1\"") << converted << "0";
    QTest::newRow("a group of 1.5") << QByteArray("group") << QByteArray("1.5") << converted << "2";
    QTest::newRow("a negative group") << QByteArray("group") << QByteArray("-5") << converted << "65531";
    QTest::newRow("a group false is 0") << QByteArray("group") << QByteArray("false") << converted << "0";
    QTest::newRow("system 258") << QByteArray("system") << QByteArray("258") << converted << "2";
    QTest::newRow("system 300") << QByteArray("system") << QByteArray("300") << converted << "44";
    QTest::newRow("system as the stick's signed byte") << QByteArray("system") << QByteArray("-123") << taken << "133";
    QTest::newRow("system -129") << QByteArray("system") << QByteArray("-129") << converted << "127";
    QTest::newRow("system \"x\" is 0") << QByteArray("system") << QByteArray("\"x\"") << converted << "0";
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
    QTest::newRow("active beyond 64 bits") << QByteArray("active") << QByteArray("1e300") << converted << "true";
    QTest::newRow("active \"abc\" is true") << QByteArray("active") << QByteArray("\"abc\"") << converted << "true";
    QTest::newRow("active \"FALSE\"") << QByteArray("active") << QByteArray("\"FALSE\"") << taken << "false";
    QTest::newRow("active \"00\" is true") << QByteArray("active") << QByteArray("\"00\"") << converted << "true";
    QTest::newRow("a Cyrillic owner") << QByteArray("ownerName") << QByteArray("\"Иванов\"") << taken << "\"Иванов\"";
    QTest::newRow("an owner that starts with U+FEFF") << QByteArray("ownerName") << QByteArray("\"\\ufeffa\"") << taken
                                                      << QString::fromUtf8("\"\xEF\xBB\xBF" "a\"");
    QTest::newRow("an owner of a number") << QByteArray("ownerName") << QByteArray("5") << converted << "\"5\"";
    QTest::newRow("an owner of a fraction") << QByteArray("ownerName") << QByteArray("1e19") << converted
                                            << "\"1e+19\"";
    QTest::newRow("an owner of a flag") << QByteArray("ownerName") << QByteArray("true") << converted << "\"true\"";
    QTest::newRow("an owner of null is empty") << QByteArray("ownerName") << QByteArray("null") << converted << "\"\"";

    // What has no conversion to the member's type leaves it as it was.
    QTest::newRow("null for a group") << QByteArray("group") << QByteArray("null") << kept << "88";
    QTest::newRow("null for active") << QByteArray("active") << QByteArray("null") << kept << "false";
    QTest::newRow("a list for an id") << QByteArray("id") << QByteArray("[1, 2]") << kept << "77";
    QTest::newRow("an object for an owner") << QByteArray("ownerName") << QByteArray("{}") << kept << "\"was\"";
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
    QCOMPARE(rc, byPropertyMap(start, member, value));
    if (outcome == FieldValue::Kept)
        QCOMPARE(rc, start);
    // Only that member changed.
    QRemoteControl other = start;
    copy_rc_member(m, rc, other);
    QCOMPARE(other, rc);
}

void TestQPropertyMap::everyKindAsThePropertyMapWritesIt_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QByteArray>("json");
    for (const QLatin1String &name : rc_member_names)
        for (const QByteArray &json : valueKinds)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(name, QString::fromUtf8(json))))
                << QByteArray(name.data(), name.size()) << json;
}

void TestQPropertyMap::everyKindAsThePropertyMapWritesIt()
{
    QFETCH(QByteArray, member);
    QFETCH(QByteArray, json);
    const QJsonValue value = fileValue(json);
    const RcFileMember m = memberOf(member);
    for (const QRemoteControl &from : {start, QRemoteControl()}) {
        QRemoteControl rc = from;
        const FieldValue outcome = apply_rc_member(m, value, rc);
        QCOMPARE(rc, byPropertyMap(from, member, value));
        if (outcome == FieldValue::Kept)
            QCOMPARE(rc, from);
        // A whole number the reader holds as one goes the short way, to the
        // same end.
        const QVariant held = value.toVariant();
        if (held.userType() == QMetaType::LongLong) {
            QRemoteControl shortWay = from;
            QCOMPARE(apply_rc_integer(m, held.toLongLong(), shortWay), outcome);
            QCOMPARE(shortWay, rc);
        }
    }
}

// Whole maps, members in the order of their names, as the files' edge cases
// have them.
void TestQPropertyMap::wholeMaps_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QRemoteControl>("expected");

    QTest::newRow("group 300, the largest id, an owner, an unknown key")
        << QByteArray("{\"group\": 300, \"id\": 4294967295, \"ownerName\": \"abc\", \"color\": 5}")
        << QRemoteControl(0xFFFFFFFFu, 300, QStringLiteral("abc"));
    QTest::newRow("system 258") << QByteArray("{\"system\": 258}") << QRemoteControl(0, 0, QString(), true, 0, 2);
    QTest::newRow("an id of no number is 0") << QByteArray("{\"id\": \"abc\"}") << QRemoteControl();
    QTest::newRow("active false") << QByteArray("{\"active\": false}") << QRemoteControl(0, 0, QString(), false);
    QTest::newRow("active 0") << QByteArray("{\"active\": 0}") << QRemoteControl(0, 0, QString(), false);
    QTest::newRow("active 2") << QByteArray("{\"active\": 2}") << QRemoteControl();
    QTest::newRow("nothing") << QByteArray("{}") << QRemoteControl();
    QTest::newRow("flags and texts where numbers stand")
        << QByteArray("{\"id\": true, \"group\": \"70000\", \"system\": \"x\", \"workMode\": 1.5, \"active\": \"abc\", "
                      "\"ownerName\": 5}")
        << QRemoteControl(1, 4464, QStringLiteral("5"), true, 2, 0);
    QTest::newRow("a text of -1: the id's 32 bits, no group")
        << QByteArray("{\"id\": \"-1\", \"group\": \"-1\"}") << QRemoteControl(0xFFFFFFFFu, 0);
}

void TestQPropertyMap::wholeMaps()
{
    QFETCH(QByteArray, json);
    QFETCH(QRemoteControl, expected);
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    QRemoteControl rc;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QByteArray key = it.key().toUtf8();
        const RcFileMember m = rc_member_of(key.constData(), key.size());
        if (m != RcMemberCount)
            apply_rc_member(m, it.value(), rc);
    }
    QCOMPARE(rc, expected);
    QCOMPARE(rc, dbreference::propertyMapOnto(QRemoteControl(), object.toVariantMap()));
}

// The configurations' own members, the program id and the bytes of the
// additional data: the value converted to an integer as Qt converts it.
void TestQPropertyMap::configurationIntegers_data()
{
    QTest::addColumn<QByteArray>("json");
    for (const QByteArray &json : valueKinds)
        QTest::newRow(json.constData()) << json;
}

void TestQPropertyMap::configurationIntegers()
{
    QFETCH(QByteArray, json);
    const QJsonValue value = fileValue(json);
    QCOMPARE(qt_int(value), value.toVariant().toInt());
    qint64 number = 0;
    bool ok = false;
    const bool convertible = qt_signed(value, &number, &ok);
    QCOMPARE(convertible, value.toVariant().canConvert<qlonglong>());
    if (convertible) {
        bool qtOk = false;
        QCOMPARE(number, value.toVariant().toLongLong(&qtOk));
        QCOMPARE(ok, qtOk);
    }
    quint64 unsignedNumber = 0;
    if (qt_unsigned(value, &unsignedNumber, &ok)) {
        bool qtOk = false;
        QCOMPARE(unsignedNumber, value.toVariant().toULongLong(&qtOk));
        QCOMPARE(ok, qtOk);
    }
}

// A name, an owner and a parameter value as text, as Qt makes one.
void TestQPropertyMap::texts_data()
{
    configurationIntegers_data();
}

void TestQPropertyMap::texts()
{
    QFETCH(QByteArray, json);
    const QJsonValue value = fileValue(json);
    QString text;
    const bool convertible = qt_text(value, &text);
    QCOMPARE(convertible, value.toVariant().canConvert<QString>());
    QCOMPARE(text, value.toVariant().toString());
    bool flag = false;
    if (qt_flag(value, &flag))
        QCOMPARE(flag, value.toVariant().toBool());
    else
        QVERIFY(!value.toVariant().canConvert<bool>());
}

PORTIVO_TEST(TestQPropertyMap)
#include "tst_qpropertymap.moc"
