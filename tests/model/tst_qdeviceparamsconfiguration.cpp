/*
 * Checks a device's parameter set in three parts: a fixed table of 19 parameter descriptors, the
 * choice of the ones that fit a device type, and the raw byte values kept beside the table. Qt
 * Test calls each slot ending in _data first to fill rows, then runs the slot of the same name
 * once per row; the other slots run once. Every test builds its own parameter set, so no state
 * passes from one to the next. Expected texts are the Russian source strings, so they match only
 * while no translation is active.
 */
#include "common/testregistry.h"
#include "model/qdeviceparamsconfiguration.h"

#include <QTranslator>
#include <QtTest>

#include <climits>

namespace {

// Bytes are written as spaced pairs, since fromHex skips characters that are not hex digits: "2C
// 01" gives two bytes, 0x2C then 0x01.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Stands in for a language file: marks every text of the parameter table.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        // A null string tells Qt that this translator has no entry, so texts from other contexts
        // keep their normal lookup.
        if (qstrcmp(context, "QDeviceParamsConfiguration") != 0)
            return QString();
        return QStringLiteral("EN ") + QString::fromUtf8(sourceText);
    }
    // The base class reports empty until a file is loaded, and installTranslator returns false for
    // an empty translator. Without this override the QVERIFY on installation would fail.
    bool isEmpty() const override { return false; }
};

using P = QDeviceParamsConfiguration;

// Order matters: the off text is item 0 and the on text item 1, matching the 0 to 1 range of the
// boolean rows.
const QStringList OffOn{QStringLiteral("Отключено"), QStringLiteral("Включено")};

} // namespace

class TestQDeviceParamsConfiguration : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds one expected descriptor, and its tag is the descriptor's index in decimal,
    // which the test reads back. Values must follow the order and exact types of the columns,
    // which is why the numbers carry ull and the enum is cast to int.
    void descriptorTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("kind");
        QTest::addColumn<quint64>("defaultValue");
        QTest::addColumn<quint64>("minValue");
        QTest::addColumn<quint64>("maxValue");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("rangeText");
        QTest::addColumn<QString>("unitText");

        // Despite its name, this leaves out type 4, which has its own parameters at indexes 15 to
        // 18.
        const QList<int> all{0, 1, 2, 3};
        const QList<int> type0{0};
        const QList<int> type4{4};
        const QString s = QStringLiteral("сек.");
        // The return type is spelled out because a lambda would otherwise return the row by value,
        // while the << chain has to fill the row that Qt Test keeps.
        auto row = [](int index) -> QTestData & { return QTest::addRow("%d", index); };
        auto boolRow = [&](int index, const QString &name, const QList<int> &types) {
            row(index) << name << types << int(P::PARAM_KIND_BOOL) << 0ull << 0ull << 1ull << OffOn
                       << 1 << 1.0 << 0.0 << QString() << QString();
        };

        boolRow(0, QStringLiteral("Импульсный режим работы"), all);
        boolRow(1, QStringLiteral("Режим предварительного включения проблесковой лампы"), all);
        // For a combo the maximum is the last position in the item list: four texts give 0 to 3.
        // Decimals, scale and step keep neutral values, and the range and unit texts stay empty.
        row(2) << QStringLiteral("Фототест перед работой") << all << int(P::PARAM_KIND_COMBO) << 0ull
               << 0ull << 3ull
               << QStringList{QStringLiteral("Фототест выключен"),
                              QStringLiteral("Фототест включен для фотоэлементов на закрытие и на открытие"),
                              QStringLiteral("Фототест включен для фотоэлементов на закрытие"),
                              QStringLiteral("Фототест включен для фотоэлементов на открытие")}
               << 1 << 1.0 << 0.0 << QString() << QString();
        boolRow(3, QStringLiteral("Увеличение времени старта на максимальном усилии"), all);
        // The default is not the first item here: 2 is the last of the three texts.
        row(4) << QStringLiteral("Выбор работы входа") << all << int(P::PARAM_KIND_COMBO) << 2ull << 0ull
               << 2ull
               << QStringList{QStringLiteral("Отключено"), QStringLiteral("Оптокрай"),
                              QStringLiteral("Резистивный край")}
               << 1 << 1.0 << 0.0 << QString() << QString();
        boolRow(5, QStringLiteral("Режим коллективного использования"), all);
        boolRow(6, QStringLiteral("Закрытие после подачи питания"), all);
        boolRow(7, QStringLiteral("Разрешение режима пешеходной калитки"), type0);
        // With no unit, the range text shows bare numbers. The trailing tab belongs to the
        // expected string, here and in the other spin rows.
        row(8) << QStringLiteral("Рабочее усилие (диммирование)") << type0 << int(P::PARAM_KIND_SPIN)
               << 1ull << 1ull << 30ull << QStringList() << 1 << 1.0 << 1.0
               << QStringLiteral("Диапазон 1 - 30:\t") << QString();
        row(9) << QStringLiteral("Время движения на рабочем усилии") << all << int(P::PARAM_KIND_SPIN)
               << 2ull << 2ull << 99ull << QStringList() << 1 << 1.0 << 1.0
               << QStringLiteral("Диапазон 2 - 99 сек.:\t") << s;
        row(10) << QStringLiteral("Время замедления") << type0 << int(P::PARAM_KIND_SPIN) << 0ull << 0ull
                << 10ull << QStringList() << 1 << 1.0 << 1.0
                << QStringLiteral("Диапазон 0 - 10 сек.:\t") << s;
        // Limits are raw numbers, and the scale divides them into the shown unit: 8 / 20 = 0.4
        // seconds. The step of 0.05 is one raw unit, 1 / 20, and needs two decimals.
        row(11) << QStringLiteral("Время торможения (включения реверса)") << all
                << int(P::PARAM_KIND_SPIN) << 0ull << 0ull << 8ull << QStringList() << 2 << 20.0 << 0.05
                << QStringLiteral("Диапазон 0 - 0.4 сек.:\t") << s;
        row(12) << QStringLiteral("Время паузы перед автозакрытием") << all << int(P::PARAM_KIND_SPIN)
                << 0ull << 0ull << 99ull << QStringList() << 1 << 1.0 << 1.0
                << QStringLiteral("Диапазон 0 - 99 сек.:\t") << s;
        boolRow(13, QStringLiteral("Режим “закрыть через 5 сек. после фото”"), all);
        row(14) << QStringLiteral("Время открытия пешеходной калитки") << type0
                << int(P::PARAM_KIND_SPIN) << 11ull << 3ull << 11ull << QStringList() << 1 << 1.0 << 1.0
                << QStringLiteral("Диапазон 3 - 11 сек.:\t") << s;
        row(15) << QStringLiteral("Режим работы") << type4 << int(P::PARAM_KIND_COMBO) << 0ull << 0ull
                << 3ull
                << QStringList{QStringLiteral("Короткой команды"), QStringLiteral("Роллетный"),
                               QStringLiteral("Жалюзийный"), QStringLiteral("Непрерывной команды")}
                << 1 << 1.0 << 0.0 << QString() << QString();
        // Same scale of 20: raw 10 to 60 reads as 0.5 to 3 seconds, and the default of 10 is the
        // shortest duration.
        row(16) << QStringLiteral("Длительность команды для режима 'Короткой команды'") << type4
                << int(P::PARAM_KIND_SPIN) << 10ull << 10ull << 60ull << QStringList() << 2 << 20.0
                << 0.05 << QStringLiteral("Диапазон 0.5 - 3 сек.:\t") << s;
        // Whole seconds, so the scale is 1 with no decimals. The default of 60 lies inside the
        // range instead of at one end.
        row(17) << QStringLiteral("Длительность команды для режима 'Роллетный' и 'Жалюзийный'") << type4
                << int(P::PARAM_KIND_SPIN) << 60ull << 1ull << 180ull << QStringList() << 0 << 1.0 << 1.0
                << QStringLiteral("Диапазон 1 - 180 сек.:\t") << s;
        row(18) << QStringLiteral("Дальность управления Tessel 4730 с пультов") << type4
                << int(P::PARAM_KIND_SPIN) << 100ull << 1ull << 100ull << QStringList() << 0 << 1.0 << 1.0
                << QStringLiteral("Диапазон 1 - 100 %.:\t") << QStringLiteral("%");
    }

    void descriptorTable()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, types);
        QFETCH(int, kind);
        QFETCH(quint64, defaultValue);
        QFETCH(quint64, minValue);
        QFETCH(quint64, maxValue);
        QFETCH(QStringList, items);
        QFETCH(int, decimals);
        QFETCH(double, scale);
        QFETCH(double, step);
        QFETCH(QString, rangeText);
        QFETCH(QString, unitText);

        const int index = QString::fromLatin1(QTest::currentDataTag()).toInt();
        // Device type 255 matches no parameter, so this also shows that the full table is built
        // whatever the device type.
        const P set(255, QString(), 255);
        // A failed QCOMPARE leaves the test function, so a short table stops here before at() is
        // called with an index beyond its end.
        QCOMPARE(set.descriptors().size(), P::DescriptorCount);
        const P::PARAM_DESCRIPTOR_T &d = set.descriptors().at(index);
        QCOMPARE(d.index, index);
        QCOMPARE(d.name, name);
        // The static lookup by index must give the same text as the descriptor.
        QCOMPARE(P::paramName(quint16(index)), name);
        QCOMPARE(d.deviceTypes, types);
        QCOMPARE(int(d.kind), kind);
        QCOMPARE(d.defaultValue, defaultValue);
        QCOMPARE(d.minValue, minValue);
        QCOMPARE(d.maxValue, maxValue);
        QCOMPARE(d.items, items);
        QCOMPARE(d.decimals, decimals);
        QCOMPARE(d.scale, scale);
        QCOMPARE(d.step, step);
        QCOMPARE(d.rangeText, rangeText);
        QCOMPARE(d.unitText, unitText);
    }

    void applicableParams_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QList<quint16>>("indexes");

        QTest::newRow("type 0") << 0
                                << QList<quint16>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        // Types 1 to 3 share one list: that of type 0 without 7, 8, 10 and 14, which the table
        // gives to type 0 alone.
        const QList<quint16> eleven{0, 1, 2, 3, 4, 5, 6, 9, 11, 12, 13};
        QTest::newRow("type 1") << 1 << eleven;
        QTest::newRow("type 2") << 2 << eleven;
        QTest::newRow("type 3") << 3 << eleven;
        QTest::newRow("type 4") << 4 << QList<quint16>{15, 16, 17, 18};
        // Types that no descriptor names yield an empty list.
        QTest::newRow("type 5") << 5 << QList<quint16>();
        QTest::newRow("none") << 255 << QList<quint16>();
    }

    void applicableParams()
    {
        QFETCH(int, deviceType);
        QFETCH(QList<quint16>, indexes);

        // Starts with a type that fits nothing and then changes the field directly. The list must
        // follow the current device type without the descriptors being rebuilt.
        P set(0, "Set", 255);
        QVERIFY(set.applicableParams().isEmpty());
        set.deviceType = deviceType;
        QCOMPARE(set.applicableParams(), indexes);
    }

    void paramNameOutsideTheTable()
    {
        // 18 is the last valid index, 19 the first one past the table and 65535 the largest a
        // quint16 can hold. Indexes outside give an empty name.
        QCOMPARE(P::paramName(18), QStringLiteral("Дальность управления Tessel 4730 с пультов"));
        QCOMPARE(P::paramName(19), QString());
        QCOMPARE(P::paramName(65535), QString());
    }

    // Values live in 64 slots, more than the 19 descriptors, so a slot such as 63 can hold data
    // without having a descriptor. Every slot starts empty.
    void valueAccess()
    {
        P set(1, "Set", 0);
        QCOMPARE(set.type(), QConfiguration::CONFIG_TYPE_PARAMS);
        QCOMPARE(set.values().size(), 64);
        for (const QByteArray &value : set.values())
            QVERIFY(value.isEmpty());

        set.setValue(63, hex("2C 01"));
        set.setValue(0, hex("01"));
        // Writes past slot 63 are dropped: the list must not grow, and reading those indexes gives
        // an empty value.
        set.setValue(64, hex("07"));
        set.setValue(65535, hex("07"));
        QCOMPARE(set.values().size(), 64);
        QCOMPARE(set.value(63), hex("2C 01"));
        QCOMPARE(set.value(0), hex("01"));
        QVERIFY(set.value(64).isEmpty());
        QVERIFY(set.value(65535).isEmpty());

        // A reset empties the slots but keeps all 64 of them.
        set.resetValues();
        QCOMPARE(set.values(), QVector<QByteArray>(64).toList());
    }

    // Numbers become bytes with the lowest first, followed by a zero byte, up to four bytes in
    // total. So 300 = 0x012C gives 2C 01 00, and 0 gives a single 00. 0x7FFFFFFF already fills
    // four bytes and gets no extra zero; the negative rows fill all four as well, in two's
    // complement.
    void valueFromNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("value");

        QTest::newRow("0") << 0 << hex("00");
        QTest::newRow("5") << 5 << hex("05 00");
        QTest::newRow("7") << 7 << hex("07 00");
        QTest::newRow("200") << 200 << hex("C8 00");
        QTest::newRow("255") << 255 << hex("FF 00");
        QTest::newRow("256") << 256 << hex("00 01 00");
        QTest::newRow("300") << 300 << hex("2C 01 00");
        QTest::newRow("65536") << 65536 << hex("00 00 01 00");
        QTest::newRow("0x7FFFFFFF, 4 bytes at most") << 0x7FFFFFFF << hex("FF FF FF 7F");
        QTest::newRow("-1") << -1 << hex("FF FF FF FF");
        QTest::newRow("-256") << -256 << hex("00 FF FF FF");
        QTest::newRow("smallest") << INT_MIN << hex("00 00 00 80");
    }

    void valueFromNumber()
    {
        QFETCH(int, number);
        QFETCH(QByteArray, value);
        // Comparing hex text makes a failure message show readable bytes.
        QCOMPARE(P::valueFromNumber(number).toHex(' '), value.toHex(' '));
    }

    // Reading also takes the lowest byte first: 2C 01 is 44 + 1 * 256 = 300. The result is
    // unsigned, so FF FF FF FF reads as 4294967295 and not -1. The wire byte is the first byte
    // alone, which cuts 300 down to 0x2C.
    void numberFromValue_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<quint64>("number");
        QTest::addColumn<uchar>("wireByte");

        // An empty value counts as number 0 but goes out as 0xFF, so the wire byte differs from
        // that of a stored zero.
        QTest::newRow("empty") << QByteArray() << 0ull << uchar(0xFF);
        QTest::newRow("one byte") << hex("07") << 7ull << uchar(0x07);
        QTest::newRow("2C 01") << hex("2C 01") << 300ull << uchar(0x2C);
        QTest::newRow("all ones, not sign-extended") << hex("FF FF FF FF") << 0xFFFFFFFFull << uchar(0xFF);
        QTest::newRow("9 bytes: the first 8 count")
            << hex("01 02 03 04 05 06 07 08 09") << 0x0807060504030201ull << uchar(0x01);
    }

    void numberFromValue()
    {
        QFETCH(QByteArray, value);
        QFETCH(quint64, number);
        QFETCH(uchar, wireByte);
        QCOMPARE(P::numberFromValue(value), number);
        QCOMPARE(P::wireByte(value), wireByte);
    }

    void copiesAreIndependent()
    {
        P source(3, "Gate", 4);
        source.syncState = CONFIG_SYNC_DONE;
        source.setValue(15, hex("02"));

        P copy(source);
        QCOMPARE(copy.number, quint8(3));
        QCOMPARE(copy.name, QString("Gate"));
        QCOMPARE(copy.deviceType, 4);
        QCOMPARE(copy.syncState, int(CONFIG_SYNC_DONE));
        QCOMPARE(copy.values(), source.values());
        QCOMPARE(copy.descriptors().size(), 19);

        // The copy is changed and the assigned set is cleared before the source is read, so a slot
        // shared between them would show up as a wrong value in the source.
        copy.setValue(15, hex("03"));
        P assigned;
        assigned = source;
        assigned.resetValues();
        QCOMPARE(source.value(15), hex("02"));
        QCOMPARE(copy.value(15), hex("03"));
        // Resetting clears values only; the device type taken over by the assignment stays.
        QCOMPARE(assigned.deviceType, 4);
        QVERIFY(assigned.value(15).isEmpty());
    }

    void descriptorsFollowTheLanguage()
    {
        // Built before the translator is installed, so its descriptors start with the source texts
        // and only an explicit rebuild picks up the new language.
        P set(0, "Set", 4);
        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        set.buildDescriptors();
        // Removed before the checks: the marked texts must still be there, since descriptors keep
        // the strings looked up when they were built.
        QCoreApplication::removeTranslator(&translator);

        // Still 19 entries in index order, so a rebuild replaces the table and does not append to
        // it.
        QCOMPARE(set.descriptors().size(), 19);
        for (int i = 0; i < 19; ++i)
            QCOMPARE(set.descriptors().at(i).index, i);
        const P::PARAM_DESCRIPTOR_T &mode = set.descriptors().at(15);
        QCOMPARE(mode.name, QStringLiteral("EN Режим работы"));
        QCOMPARE(mode.items.first(), QStringLiteral("EN Короткой команды"));
        QCOMPARE(set.descriptors().at(0).items, (QStringList{QStringLiteral("EN Отключено"),
                                                             QStringLiteral("EN Включено")}));
        QCOMPARE(set.descriptors().at(18).unitText, QStringLiteral("EN %"));
        // The choice by device type does not depend on the language.
        QCOMPARE(set.applicableParams(), (QList<quint16>{15, 16, 17, 18}));

        // With the translator gone, another rebuild brings the source texts back.
        set.buildDescriptors();
        QCOMPARE(set.descriptors().at(15).name, QStringLiteral("Режим работы"));
    }
};

// Q_OBJECT is used inside a .cpp file, so the generated .moc has to be included after the class
// definition; without it the class's meta-object code would be missing at link time.
PORTIVO_TEST(TestQDeviceParamsConfiguration)
#include "tst_qdeviceparamsconfiguration.moc"
