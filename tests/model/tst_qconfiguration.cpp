/*
 * Checks the configuration classes through their common base and one by one: what a new object
 * holds, how a name is read from bytes and judged valid, the highest number of each type, and how
 * a firmware entry takes a header and describes itself. Most checks are tables: a slot ending in
 * _data fills the columns, and Qt Test then runs the slot of the same name once for each row,
 * which fetches them by the same names and types. No state passes from one row to the next, since
 * each run builds its own objects.
 */
#include "common/testregistry.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qexeflashconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Turns digits such as "41 42 00 43" into four bytes; fromHex skips characters that are no hex
// digits, so the blanks only help the reader. Unlike a plain C string, the result may hold zero
// bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

using Factory = std::function<std::unique_ptr<QConfiguration>()>;
} // namespace

// Lets a test table carry a Factory in a QVariant. The table holds a maker and not the object,
// because a QVariant needs copyable values and a unique_ptr is not one. The macro specializes a
// template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Factory)

class TestQConfiguration : public QObject
{
    Q_OBJECT

private slots:
    // One row per class, each with the number and name its constructor is given. The firmware
    // entry takes a number alone and must come out with an empty name.
    void newConfiguration_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");

        QTest::newRow("rc set") << Factory([] { return std::make_unique<QRemoteControlsConfiguration>(3, "Office"); })
                                << 0 << 3 << "Office";
        QTest::newRow("parameter set")
            << Factory([] { return std::make_unique<QDeviceParamsConfiguration>(2, "Gate", 4); }) << 1 << 2
            << "Gate";
        QTest::newRow("control unit")
            << Factory([] { return std::make_unique<QExeDeviceConfiguration>(15, "Unit"); }) << 2 << 15
            << "Unit";
        QTest::newRow("stand-alone set")
            << Factory([] { return std::make_unique<QLinkConfiguration>(63, "Solo"); }) << 3 << 63 << "Solo";
        QTest::newRow("firmware entry")
            << Factory([] { return std::make_unique<QExeFlashConfiguration>(4); }) << 4 << 4 << QString();
        // Built without arguments, a set gets the number 255, one above the highest that maxNumber
        // allows for RC sets (254), so it cannot be mistaken for a numbered one.
        QTest::newRow("stand-in rc set")
            << Factory([] { return std::make_unique<QRemoteControlsConfiguration>(); }) << 0 << 255
            << QString();
    }

    void newConfiguration()
    {
        QFETCH(Factory, make);
        QFETCH(int, type);
        QFETCH(int, number);
        QFETCH(QString, name);

        const std::unique_ptr<QConfiguration> config = make();
        // Type and number are widened to int to match the table's columns; QCOMPARE wants the same
        // type on both sides.
        QCOMPARE(int(config->type()), type);
        QCOMPARE(int(config->number), number);
        QCOMPARE(config->name, name);
        QCOMPARE(config->syncState, int(CONFIG_SYNC_NONE));
    }

    // 255 is the "no link" value for each of the three linked types. It has to be set by the
    // constructor, as 0 would point to a real set number.
    void newStandAloneSetLinksNothing()
    {
        const QLinkConfiguration link(1, "Solo");
        QCOMPARE(link.links[QConfiguration::CONFIG_TYPE_RC], quint8(255));
        QCOMPARE(link.links[QConfiguration::CONFIG_TYPE_PARAMS], quint8(255));
        QCOMPARE(link.links[QConfiguration::CONFIG_TYPE_EXEDEV], quint8(255));
    }

    // The name ends at the first zero byte: in the first row 43 is never read, and in the Cyrillic
    // row the FF after the zero leaves no U+FFFD behind. Without a zero the whole array is the
    // name.
    void setNameFromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");

        QTest::newRow("up to the zero byte") << hex("41 42 00 43") << "AB";
        QTest::newRow("no zero byte") << hex("41 42 43") << "ABC";
        QTest::newRow("a single zero byte") << hex("00") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("cyrillic") << QStringLiteral("Офис").toUtf8() + hex("00 FF") << QStringLiteral("Офис");
        QTest::newRow("invalid utf-8") << hex("41 FF") << QStringLiteral("A\uFFFD");
    }

    void setNameFromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);

        // Starting from "old" shows that empty input clears the name instead of leaving it as it
        // was.
        QRemoteControlsConfiguration config(0, "old");
        config.setNameFromBytes(bytes);
        QCOMPARE(config.name, name);
    }

    // The limit of 15 counts characters, not bytes: 15 Cyrillic letters take 30 bytes in UTF-8 and
    // pass. Blanks are not trimmed before counting, so 16 of them are too long.
    void isValidName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");

        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one character") << "A" << true;
        QTest::newRow("15 characters") << QString(15, 'n') << true;
        QTest::newRow("16 characters") << QString(16, 'n') << false;
        QTest::newRow("15 cyrillic letters, 30 bytes") << QString(15, QChar(0x0416)) << true;
        QTest::newRow("spaces count") << QString(16, ' ') << false;
    }

    void isValidName()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(QConfiguration::isValidName(name), valid);
    }

    // The highest allowed number per type, not a count: 15 means the 16 numbers 0 to 15. A type
    // outside the known ones gives -1, which no number can be within.
    void maxNumber_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("max");

        QTest::newRow("rc sets") << 0 << 254;
        QTest::newRow("parameter sets") << 1 << 15;
        QTest::newRow("control units") << 2 << 15;
        QTest::newRow("stand-alone sets") << 3 << 63;
        QTest::newRow("firmware slots") << 4 << 15;
        QTest::newRow("no type") << 5 << -1;
    }

    void maxNumber()
    {
        QFETCH(int, type);
        QFETCH(int, max);
        QCOMPARE(QConfiguration::maxNumber(type), max);
    }

    // The text shows the four header bytes in decimal: 57 01 02 65 reads 87.1.2.101. The last byte
    // also picks the device name by ranges, and the rows stand at their edges (1F and 20, 3F, 5F,
    // 7F). Byte 85 prints as 133 yet gets the name of the lowest range, so it is compared as a
    // negative number.
    void flashDescription_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("description");

        const QString size12345 = QStringLiteral(",\nРазмер 12345 байт");
        QTest::newRow("empty slot") << QByteArray() << 0 << QStringLiteral("Пусто");
        // A first byte other than 57 means an empty slot even when the size is not 0.
        QTest::newRow("no image mark") << hex("00 00 00 60") << 100 << QStringLiteral("Пусто");
        QTest::newRow("4730pro") << hex("57 01 02 65") << 12345
                                 << QStringLiteral("4730pro, 87.1.2.101") + size12345;
        QTest::newRow("kind byte negative") << hex("57 01 02 85") << 12345
                                            << QStringLiteral("ТЕРН, 87.1.2.133") + size12345;
        QTest::newRow("kind byte 0x1F") << hex("57 01 02 1F") << 12345
                                        << QStringLiteral("ТЕРН, 87.1.2.31") + size12345;
        QTest::newRow("kind byte 0x20") << hex("57 01 02 20") << 12345
                                        << QStringLiteral("КОЛА-1, 87.1.2.32") + size12345;
        QTest::newRow("kind byte 0x3F") << hex("57 01 02 3F") << 12345
                                        << QStringLiteral("КОЛА-3, 87.1.2.63") + size12345;
        QTest::newRow("kind byte 0x5F") << hex("57 01 02 5F") << 12345
                                        << QStringLiteral("ДИНС, 87.1.2.95") + size12345;
        QTest::newRow("kind byte 0x7F") << hex("57 01 02 7F") << 12345
                                        << QStringLiteral("Неизвестный, 87.1.2.127") + size12345;
        QTest::newRow("size shown signed") << hex("57 FF FE 40") << -1
                                           << QStringLiteral("ДИНС, 87.255.254.64,\nРазмер -1 байт");
    }

    void flashDescription()
    {
        QFETCH(QByteArray, header);
        QFETCH(int, size);
        QFETCH(QString, description);

        QExeFlashConfiguration entry(3);
        QVERIFY(entry.setHeader(header));
        entry.size = size;
        QCOMPARE(entry.description(), description);
    }

    // A header is taken with exactly four bytes or none; none clears the slot.
    void setHeader_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("taken");

        QTest::newRow("4 bytes") << hex("57 00 00 01") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("3 bytes") << hex("57 00 00") << false;
        QTest::newRow("5 bytes") << hex("57 00 00 01 02") << false;
    }

    void setHeader()
    {
        QFETCH(QByteArray, header);
        QFETCH(bool, taken);

        QExeFlashConfiguration entry(0);
        QCOMPARE(entry.description(), QStringLiteral("Пусто"));
        // A known header goes in first, so that a refused one can be seen to leave the old header
        // in place.
        const QByteArray previous = hex("57 01 02 65");
        QVERIFY(entry.setHeader(previous));
        QCOMPARE(entry.setHeader(header), taken);
        QCOMPARE(entry.header(), taken ? header : previous);
    }
};

PORTIVO_TEST(TestQConfiguration)
#include "tst_qconfiguration.moc"
