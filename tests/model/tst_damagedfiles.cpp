// Hand-edited and damaged database and remote-control files: a number is
// rounded and keeps the bits of its field, and each kind of value
// converted is told with how many and the first; a value that is no
// number where one stands (or beyond 64 bits) is not read, its entry left
// out and named in the readers' list of what was dropped, or the whole
// file is refused when its shape is wrong; a file the parser cannot read is
// told with its name, the place and the reason. A member an RC lacks keeps
// the value of the RC before it. Whatever loads, and every line told, is
// also held against the whole document as Qt reads it.

#include "common/testregistry.h"
#include "dbfilereference.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(PORTIVO_TEST_DATA "/fixtures/damaged/") + name;
}

QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a reader handed over, in a few words per configuration.
QStringList describe(const QList<QConfiguration *> &rcs, const QList<QConfiguration *> &params,
                     const QList<QConfiguration *> &units)
{
    QStringList lines;
    for (const QConfiguration *c : rcs) {
        const auto *set = static_cast<const QRemoteControlsConfiguration *>(c);
        QStringList ids;
        for (const QRemoteControl &rc : set->remoteControls())
            ids << QString::number(rc.id());
        lines << QStringLiteral("rc %1 '%2': %3").arg(c->number).arg(c->name, ids.join(QLatin1Char(',')));
    }
    for (const QConfiguration *c : params) {
        const auto *set = static_cast<const QDeviceParamsConfiguration *>(c);
        QStringList known;
        for (quint16 i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i)
            if (!set->value(i).isEmpty())
                known << QStringLiteral("%1=%2").arg(i).arg(QString::fromLatin1(set->value(i).toHex()));
        lines << QStringLiteral("params %1 '%2' type %3: %4")
                     .arg(c->number)
                     .arg(c->name)
                     .arg(set->deviceType)
                     .arg(known.join(QLatin1Char(',')));
    }
    for (const QConfiguration *c : units) {
        const auto *unit = static_cast<const QExeDeviceConfiguration *>(c);
        lines << QStringLiteral("unit %1 '%2': id %3, link %4, version %5")
                     .arg(c->number)
                     .arg(c->name)
                     .arg(unit->id)
                     .arg(unit->rcLink)
                     .arg(QString::fromLatin1(unit->version().toHex()));
    }
    return lines;
}

// Every field of what loads, and every line told, as the whole document
// read by Qt says under the rules for loading.
void verifyAgreesWithTheDocument(const QString &path)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString differences = dbreference::differences(fileText(path), dir.path());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

} // namespace

class TestDamagedFiles : public QObject
{
    Q_OBJECT

private slots:
    void databaseFile_data();
    void databaseFile();
    void remoteControlFile_data();
    void remoteControlFile();
};

void TestDamagedFiles::databaseFile_data()
{
    QTest::addColumn<QString>("name");
    // Empty: the file loads. "%1" stands for the path.
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("converted");
    QTest::addColumn<QByteArray>("data");

    const QString set5 = QStringLiteral("Конфигурация пультов 'Двор' (5)");
    // The working record carries what an entry lacks: the system of the
    // first one until another is given, the group 0 of the third on.
    QTest::newRow("remote-control members out of range: cut to their bits")
        << "rc-out-of-range.kvd" << QString()
        << QStringList{QStringLiteral("rc 5 'Двор': 12,4294967295,10,0,1,2,3,7,8,9,4294967295,11")}
        << QStringList{set5 + QStringLiteral(", пульт 5 не загружен: id = 99999999999999999999")}
        << QStringList{set5 + QStringLiteral(", пульт 2: group -5 → 65531 (всего преобразовано: 2)"),
                       set5 + QStringLiteral(", пульт 4: id -1 → 4294967295 (всего преобразовано: 2)"),
                       set5 + QStringLiteral(", пульт 9: scriptAction -1 → 255 (всего преобразовано: 1)"),
                       set5 + QStringLiteral(", пульт 10: system 256 → 0 (всего преобразовано: 2)"),
                       set5 + QStringLiteral(", пульт 7: workMode 70000 → 112 (всего преобразовано: 1)")}
        << QByteArray();

    const QString set7 = QStringLiteral("Конфигурация пультов 'Въезд' (7), пульт %1 не загружен: %2");
    QTest::newRow("remote-control members of the wrong type")
        << "rc-wrong-type.kvd" << QString() << QStringList{QStringLiteral("rc 7 'Въезд': 6,10,11,12")}
        << QStringList{set7.arg(1).arg("id = \"abc\""),
                       set7.arg(3).arg("id = true"),
                       set7.arg(4).arg("group = null"),
                       set7.arg(5).arg("ownerName = [\"x\"]"),
                       set7.arg(6).arg("ownerName = 42"),
                       set7.arg(7).arg("active = \"yes\""),
                       set7.arg(8).arg("active = null"),
                       set7.arg(9).arg("\"not an object\""),
                       set7.arg(10).arg("[9]")}
        << QStringList{QStringLiteral("Конфигурация пультов 'Въезд' (7), пульт 2: id 5.5 → 6 (всего преобразовано: 1)")}
        << QByteArray();

    QTest::newRow("many converted: one line with their count")
        << "rc-many-wrong.kvd" << QString()
        << QStringList{QStringLiteral("rc 1 'Много': 1,2,3,4,5,6,7,8,9,10,11,12,13,14")} << QStringList()
        << QStringList{QStringLiteral("Конфигурация пультов 'Много' (1), пульт 1: group -1 → 65535 (всего преобразовано: 12)")}
        << QByteArray();

    const QString many = QStringLiteral("Конфигурация пультов 'Много' (1), пульт %1 не загружен: %2");
    QStringList manyDropped;
    for (int i = 1; i <= 10; ++i)
        manyDropped << many.arg(i).arg("group = \"x\"");
    manyDropped << QStringLiteral("Конфигурация пультов 'Много' (1): не загружено ещё пультов с неверными значениями: 3");
    QTest::newRow("many wrong remote controls: ten named, the rest counted")
        << "rc-many-unfit.kvd" << QString() << QStringList{QStringLiteral("rc 1 'Много': 14")} << manyDropped
        << QStringList() << QByteArray();

    QTest::newRow("RC set with a name that is no text")
        << "set-wrong-member.kvd" << QString() << QStringList{QStringLiteral("rc 160 'Оставлена': 2")}
        << QStringList{QStringLiteral("Конфигурация пультов 3 не загружена: name = [\"x\"]"),
                       QStringLiteral("Конфигурация пультов 4 не загружена: name = 12")}
        << QStringList() << QByteArray();

    const QString values = QStringLiteral("Конфигурация параметров 'Значения' (4), параметр %1 не загружен: %2");
    // A device type is an int: 70000 is one.
    QTest::newRow("parameter sets")
        << "params-wrong.kvd" << QString()
        << QStringList{QStringLiteral("params 1 'Тип' type 70000: 0=01"),
                       QStringLiteral("params 4 'Значения' type 4: 0=2c0100,6=ff,62=07")}
        << QStringList{QStringLiteral("Конфигурация параметров 2 не загружена: dev_type = \"abc\""),
                       QStringLiteral("Конфигурация параметров 3 не загружена: name = [\"x\"]"),
                       values.arg(2).arg("\"zz\""), values.arg(3).arg("5"), values.arg(4).arg("\"abc\""),
                       values.arg(7).arg("true"), values.arg(65).arg("\"08\"")}
        << QStringList() << QByteArray();

    const QString unit = QStringLiteral("Блок управления %1 не загружен: %2");
    QTest::newRow("control units")
        << "units-wrong.kvd" << QString()
        << QStringList{QStringLiteral("unit 0 'Минус': id 4294967295, link 1, version 00000000"),
                       QStringLiteral("unit 1 'Большой': id 0, link 0, version 00000000"),
                       QStringLiteral("unit 2 'Связь': id 5, link 44, version 00000000"),
                       QStringLiteral("unit 5 'Версия 256': id 0, link 0, version 01020300"),
                       QStringLiteral("unit 8 'Знаковая': id 4294967295, link 255, version 010203ff"),
                       QStringLiteral("unit 9 'Беззнаковая': id 305419896, link 5, version 010203ff")}
        << QStringList{unit.arg(3).arg("rc_link = \"x\""),
                       unit.arg(4).arg("version = [1,2,3]"),
                       unit.arg(6).arg("version = \"1.2.3.4\""),
                       unit.arg(7).arg("name = 5")}
        << QStringList{QStringLiteral("Блок управления 'Минус' (0): id -1 → 4294967295 (всего преобразовано: 2)"),
                       QStringLiteral("Блок управления 'Связь' (2): rc_link 300 → 44 (всего преобразовано: 1)"),
                       QStringLiteral("Блок управления 'Версия 256' (5): version [1,2,3,256] → [1,2,3,0] (всего преобразовано: 1)")}
        << QByteArray();

    QTest::newRow("numbers written as text, groups of other kinds")
        << "text-numbers.kvd" << QString() << QStringList{QStringLiteral("rc 254 'Текст': 4294967295,1000")}
        << QStringList() << QStringList() << QByteArray::fromHex("01ff00");

    // A set's number is a byte: what a stick has no set for is refused
    // after that.
    QTest::newRow("a set number beyond a byte")
        << "set-number-100000.kvd" << QString() << QStringList{QStringLiteral("rc 160 'a': "), QStringLiteral("rc 160 'b': ")}
        << QStringList()
        << QStringList{QStringLiteral("Конфигурация пультов 'b' (160): number 100000 → 160 (всего преобразовано: 1)")}
        << QByteArray();
    QTest::newRow("a set number with a fraction")
        << "set-number-fraction.kvd" << QString() << QStringList{QStringLiteral("rc 2 'a': ")} << QStringList()
        << QStringList{QStringLiteral("Конфигурация пультов 'a' (2): number 1.5 → 2 (всего преобразовано: 1)")}
        << QByteArray();
    QTest::newRow("additional data beyond a byte")
        << "hash-byte-256.kvd" << QString() << QStringList() << QStringList()
        << QStringList{QStringLiteral("Дополнительные данные пультов, байт 2: 256 → 0 (всего преобразовано: 1)")}
        << QByteArray::fromHex("0100");
    QTest::newRow("additional data below 0")
        << "hash-byte-negative.kvd" << QString() << QStringList() << QStringList()
        << QStringList{QStringLiteral("Дополнительные данные пультов, байт 1: -1 → 255 (всего преобразовано: 1)")}
        << QByteArray::fromHex("ff");

    const QString rcNumber = QStringLiteral("Ошибочный номер конфигурации пультов в файле.");
    const QString format = QStringLiteral("Неверный формат файла %1");
    const struct
    {
        const char *name;
        QString error;
    } refused[] = {
        {"set-number-text.kvd", rcNumber},
        // -1 is the byte 255: no parameter set has that number.
        {"params-number-negative.kvd", QStringLiteral("Ошибочный номер конфигурации параметров в файле.")},
        {"unit-number-100000.kvd", QStringLiteral("Ошибочный номер конфигурации блока управления в файле.")},
        {"configs-text.kvd", format},
        {"configs-null.kvd", format},
        {"configs-object.kvd", format},
        {"group-not-object.kvd", format},
        {"config-type-number.kvd", format},
        {"config-list-object.kvd", format},
        {"config-entry-not-object.kvd", format},
        {"devices-not-array.kvd", format},
        {"params-not-array.kvd", format},
        {"hash-not-array.kvd", format},
        {"truncated.kvd", QStringLiteral("Ошибка в файле %1 (строка 4, символ 22): массив не закрыт")},
        {"missing-comma.kvd", QStringLiteral("Ошибка в файле %1 (строка 3, символ 16): между значениями нет запятой")},
        {"garbage.kvd", QStringLiteral("Ошибка в файле %1 (строка 1, символ 1): недопустимое значение")},
        {"empty.kvd", QStringLiteral("Файл пуст: %1")},
        // The place is the parser's, as it gives it for the whole file.
        {"broken-entry.kvd", QStringLiteral("Ошибка в файле %1 (строка 4, символ 19): недопустимое значение")},
        // Every entry is judged, whichever the reader takes.
        {"broken-entry-other-group.kvd",
         QStringLiteral("Ошибка в файле %1 (строка 2, символ 79): между значениями нет запятой")},
    };
    for (const auto &r : refused)
        QTest::addRow("refused: %s", r.name) << QString::fromLatin1(r.name) << r.error << QStringList()
                                             << QStringList() << QStringList() << QByteArray();
}

void TestDamagedFiles::databaseFile()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, converted);
    QFETCH(QByteArray, data);

    const QString path = fixture(name);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QList<QConfiguration *> rcs, params, units;
    QByteArray read;
    QString message;
    FileNotes notes;
    const bool ok = QDbManipulator::loadDatabase(
        path, {{0, &rcs, nullptr}, {1, &params, nullptr}, {2, &units, nullptr}, {4, nullptr, &read}}, message, notes);
    const QStringList got = describe(rcs, params, units);
    qDeleteAll(rcs);
    qDeleteAll(params);
    qDeleteAll(units);
    verifyAgreesWithTheDocument(path);

    if (!error.isEmpty()) {
        QVERIFY(!ok);
        QCOMPARE(message, error.arg(path));
        // A refused file hands nothing over.
        QVERIFY(got.isEmpty());
        QVERIFY(read.isEmpty());
        return;
    }
    QVERIFY2(ok, qPrintable(message));
    QCOMPARE(got, loaded);
    QCOMPARE(fileNoteLines(notes.dropped), dropped);
    QCOMPARE(fileNoteLines(notes.converted), converted);
    QCOMPARE(read, data);
}

void TestDamagedFiles::remoteControlFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("converted");
    QTest::addColumn<QByteArray>("data");

    // In file order, each from the one before.
    QTest::newRow("current form")
        << "script-mixed.kvs" << QString()
        << QStringList{QStringLiteral("1 group 1 system 3 'Первый' work mode 0 script 0 active"),
                       QStringLiteral("2 group 4464 system 3 'Первый' work mode 0 script 0 active"),
                       QStringLiteral("3 group 4464 system 3 'Первый' work mode 16 script 0 active"),
                       QStringLiteral("3 group 2 system 3 'Первый' work mode 16 script 0 active")}
        << QStringList()
        << QStringList{QStringLiteral("Пульт 2: group 70000 → 4464 (всего преобразовано: 1)")}
        << QByteArray("\x01\x02");
    // What an older file says of the system, work mode and script action is
    // replaced anyway, so it is neither wrong nor converted.
    QTest::newRow("older form")
        << "script-older-ignored.kvs" << QString()
        << QStringList{QStringLiteral("5 group 1 system 2 'X' work mode 0 script 0 active"),
                       QStringLiteral("4294967291 group 1 system 2 'X' work mode 0 script 0 active")}
        << QStringList()
        << QStringList{QStringLiteral("Пульт 2: id -5 → 4294967291 (всего преобразовано: 1)")}
        << QByteArray();
    // An entry left out still leaves what fits of it to the next; numbers
    // are quoted as the file writes them.
    QTest::newRow("left out, and numbers beyond 2^53")
        << "script-unfit.kvs" << QString()
        << QStringList{QStringLiteral("1 group 0 system 0 'A' work mode 0 script 0 active"),
                       QStringLiteral("3 group 0 system 0 'B' work mode 0 script 0 active"),
                       QStringLiteral("4294967295 group 1 system 0 'B' work mode 0 script 0 active")}
        << QStringList{QStringLiteral("Пульт 2 не загружен: id = \"abc\""),
                       QStringLiteral("Пульт 4 не загружен: id = 18446744073709551616"),
                       QStringLiteral("Пульт 6 не загружен: id = [9223372036854775807,0.10]"),
                       QStringLiteral("Пульт 7 не загружен: ownerName = {\"a\":1E2,\"b\":99999999999999999999}")}
        << QStringList{QStringLiteral("Пульт 5: group 9007199254740993 → 1 (всего преобразовано: 1)"),
                       QStringLiteral("Пульт 5: id 9223372036854775807 → 4294967295 (всего преобразовано: 1)")}
        << QByteArray();
    QTest::newRow("additional data beyond a byte")
        << "script-hash-300.kvs" << QString()
        << QStringList{QStringLiteral("1 group 0 system 0 '' work mode 0 script 0 active")} << QStringList()
        << QStringList{QStringLiteral("Дополнительные данные пультов, байт 1: 300 → 44 (всего преобразовано: 1)")}
        << QByteArray("\x2c");
    const QString format = QStringLiteral("Неверный формат файла %1");
    QTest::newRow("configs no list") << "script-configs-object.kvs" << format << QStringList() << QStringList()
                                     << QStringList() << QByteArray();
    QTest::newRow("devices no list") << "script-devices-text.kvs" << format << QStringList() << QStringList()
                                     << QStringList() << QByteArray();
    QTest::newRow("older form, devices no list")
        << "script-older-devices-object.kvs" << format << QStringList() << QStringList() << QStringList()
        << QByteArray();
    QTest::newRow("truncated") << "script-truncated.kvs"
                               << QStringLiteral("Ошибка в файле %1 (строка 1, символ 99): массив не закрыт")
                               << QStringList() << QStringList() << QStringList() << QByteArray();
}

void TestDamagedFiles::remoteControlFile()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, converted);
    QFETCH(QByteArray, data);

    const QString path = fixture(name);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QList<QRemoteControl> rcs;
    QByteArray read;
    QString message;
    FileNotes notes;
    const bool ok = QDbManipulator::loadScript(path, rcs, read, message, notes);
    verifyAgreesWithTheDocument(path);
    if (!error.isEmpty()) {
        QVERIFY(!ok);
        QCOMPARE(message, error.arg(path));
        QVERIFY(rcs.isEmpty());
        QVERIFY(read.isEmpty());
        return;
    }
    QVERIFY2(ok, qPrintable(message));
    QStringList got;
    for (const QRemoteControl &rc : qAsConst(rcs))
        got << QStringLiteral("%1 group %2 system %3 '%4' work mode %5 script %6 %7")
                   .arg(rc.id())
                   .arg(rc.group())
                   .arg(int(rc.system()))
                   .arg(rc.ownerName())
                   .arg(rc.workMode())
                   .arg(rc.scriptAction())
                   .arg(rc.active() ? QStringLiteral("active") : QStringLiteral("blocked"));
    QCOMPARE(got, loaded);
    QCOMPARE(fileNoteLines(notes.dropped), dropped);
    QCOMPARE(fileNoteLines(notes.converted), converted);
    QCOMPARE(read, data);
}

PORTIVO_TEST(TestDamagedFiles)
#include "tst_damagedfiles.moc"
