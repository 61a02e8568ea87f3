#include "common/testregistry.h"
#include "model/qpropertymap.h"
#include "model/qremotecontrol.h"

#include <QtTest>

namespace {

// An object with a property of every kind the map may meet, a QVariant one
// among them.
class Holder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QVariant anything MEMBER anything)
    Q_PROPERTY(QPoint point MEMBER point)

public:
    int number = 7;
    QString text = QStringLiteral("old");
    QVariant anything;
    QPoint point{1, 2};
};

} // namespace

class TestQPropertyMap : public QObject
{
    Q_OBJECT

private slots:
    void remoteControl_data();
    void remoteControl();
    void qobjectProperties();
};

void TestQPropertyMap::remoteControl_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QRemoteControl>("expected");

    const QRemoteControl blank;
    QTest::newRow("numbers keep their type's bits, unknown key ignored")
        << QVariantMap{{"group", 300.0}, {"id", 4294967295.0}, {"ownerName", "abc"}, {"color", 5.0}}
        << QRemoteControl(0xFFFFFFFF, 300, QStringLiteral("abc"));
    QTest::newRow("system keeps 8 bits") << QVariantMap{{"system", 258.0}}
                                         << QRemoteControl(0, 0, QString(), true, 0, 2);
    QTest::newRow("text that is no number gives 0") << QVariantMap{{"id", "abc"}} << blank;
    QTest::newRow("number as text") << QVariantMap{{"id", "123"}, {"group", "9"}}
                                    << QRemoteControl(123, 9);
    QTest::newRow("active false") << QVariantMap{{"active", false}}
                                  << QRemoteControl(0, 0, QString(), false);
    QTest::newRow("active 0") << QVariantMap{{"active", 0.0}} << QRemoteControl(0, 0, QString(), false);
    QTest::newRow("active 2") << QVariantMap{{"active", 2.0}} << blank;
    QTest::newRow("a number rounds") << QVariantMap{{"id", 5.6}} << QRemoteControl(6);
    QTest::newRow("an array cannot be a number: skipped")
        << QVariantMap{{"id", QVariantList{1, 2}}, {"group", 4.0}} << QRemoteControl(0, 4);
    QTest::newRow("Cyrillic owner") << QVariantMap{{"ownerName", QStringLiteral("Иванов")}}
                                    << QRemoteControl(0, 0, QStringLiteral("Иванов"));
    QTest::newRow("key in another case is no property") << QVariantMap{{"ID", 5.0}} << blank;
    QTest::newRow("empty map") << QVariantMap() << blank;
}

void TestQPropertyMap::remoteControl()
{
    QFETCH(QVariantMap, map);
    QFETCH(QRemoteControl, expected);
    QRemoteControl rc;
    apply_property_map(map, rc);
    QCOMPARE(rc, expected);
}

void TestQPropertyMap::qobjectProperties()
{
    Holder holder;
    apply_property_map(QVariantMap{{"number", "12"}, {"text", 3.0}, {"anything", QVariantList{1, "a"}},
                                   {"point", "no point"}, {"objectName", "named"}},
                       &holder);
    QCOMPARE(holder.number, 12);
    QCOMPARE(holder.text, QStringLiteral("3"));
    // Only a QVariant property takes a value no conversion fits.
    QCOMPARE(holder.anything, QVariant(QVariantList{1, "a"}));
    QCOMPARE(holder.point, QPoint(1, 2));
    // Properties of the base class count too.
    QCOMPARE(holder.objectName(), QStringLiteral("named"));

    apply_property_map(QVariantMap(), &holder);
    QCOMPARE(holder.number, 12);
}

PORTIVO_TEST(TestQPropertyMap)
#include "tst_qpropertymap.moc"
