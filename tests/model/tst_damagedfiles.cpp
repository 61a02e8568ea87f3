// Hand-edited and damaged database and remote-control files: every value
// is converted to its field's type as Qt converts it (a number rounded and
// cut to the bits of its field, a text of no number 0, a number made a
// text), a value of no kind the field takes leaves it as it was, and each
// kind of value converted is told with how many and the first; the whole
// file is refused when its shape is wrong or a number names no
// configuration; a file the parser cannot read is told with its name, the
// place and the reason. A member an RC lacks keeps the value of the RC
// before it. Whatever loads, and every line told, is also held against the
// whole document as Qt reads it.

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
    // first one until another is given, the group 0 of the third on. A
    // number beyond 64 bits is what Qt's build makes of it: 0 here, like
    // 2^32, so the two repeat one another.
    QTest::newRow("remote-control members out of range: cut to their bits")
        << "rc-out-of-range.kvd" << QString()
        << QStringList{QStringLiteral("rc 5 'Двор': 12,4294967295,10,0,1,2,3,7,8,9,4294967295,11")}
        << QStringList{set5 + QStringLiteral(": пропущено повторяющихся пультов (тот же адрес и тип): 1")}
        << QStringList{set5 + QStringLiteral(", пульт 2: group -5 → 65531 (всего преобразовано: 2)"),
                       set5 + QStringLiteral(", пульт 4: id -1 → 4294967295 (всего преобразовано: 3)"),
                       set5 + QStringLiteral(", пульт 9: scriptAction -1 → 255 (всего преобразовано: 1)"),
                       set5 + QStringLiteral(", пульт 10: system 256 → 0 (всего преобразовано: 2)"),
                       set5 + QStringLiteral(", пульт 7: workMode 70000 → 112 (всего преобразовано: 1)")}
        << QByteArray();

    // A text of no number is 0, a flag 1 or 0; null and lists leave a
    // member as it was; an entry that is no object is the record once
    // more. Four of them repeat an id another has.
    const QString set7 = QStringLiteral("Конфигурация пультов 'Въезд' (7)");
    QTest::newRow("remote-control members of the wrong type")
        << "rc-wrong-type.kvd" << QString() << QStringList{QStringLiteral("rc 7 'Въезд': 0,1,4,5,6,7,8,10,11,12")}
        << QStringList{set7 + QStringLiteral(": пропущено повторяющихся пультов (тот же адрес и тип): 3")}
        << QStringList{set7 + QStringLiteral(", пульт 9: запись \"not an object\" не является объектом, пульт взят с "
                                             "прежними значениями (всего таких записей: 2)"),
                       set7 + QStringLiteral(", пульт 7: active \"yes\" → true (всего преобразовано: 2)"),
                       set7 + QStringLiteral(", пульт 4: group null → 0 (всего преобразовано: 1)"),
                       set7 + QStringLiteral(", пульт 1: id \"abc\" → 0 (всего преобразовано: 3)"),
                       set7 + QStringLiteral(", пульт 5: ownerName [\"x\"] → \"\" (всего преобразовано: 2)")}
        << QByteArray();

    QTest::newRow("many converted: one line with their count")
        << "rc-many-wrong.kvd" << QString()
        << QStringList{QStringLiteral("rc 1 'Много': 1,2,3,4,5,6,7,8,9,10,11,12,13,14")} << QStringList()
        << QStringList{QStringLiteral("Конфигурация пультов 'Много' (1), пульт 1: group -1 → 65535 (всего преобразовано: 12)")}
        << QByteArray();

    QTest::newRow("many texts of no number: 0, one line with their count")
        << "rc-many-unfit.kvd" << QString()
        << QStringList{QStringLiteral("rc 1 'Много': 1,2,3,4,5,6,7,8,9,10,11,12,13,14")} << QStringList()
        << QStringList{QStringLiteral("Конфигурация пультов 'Много' (1), пульт 1: group \"x\" → 0 (всего преобразовано: 13)"),
                       QStringLiteral("Конфигурация пультов 'Много' (1), пульт 13: workMode \"99x\" → 0 (всего преобразовано: 1)")}
        << QByteArray();

    QTest::newRow("RC sets with names that are no text")
        << "set-wrong-member.kvd" << QString()
        << QStringList{QStringLiteral("rc 3 '': 1"), QStringLiteral("rc 4 '12': "), QStringLiteral("rc 160 'Оставлена': 2")}
        << QStringList()
        << QStringList{QStringLiteral("Конфигурация пультов '' (3): name [\"x\"] → \"\" (всего преобразовано: 2)")}
        << QByteArray();

    // A device type is an int: 70000 is one. A value is the entry's text,
    // its hexadecimal digits two to a byte from the end.
    QTest::newRow("parameter sets")
        << "params-wrong.kvd" << QString()
        << QStringList{QStringLiteral("params 1 'Тип' type 70000: 0=01"), QStringLiteral("params 2 'Тип текстом' type 0: "),
                       QStringLiteral("params 3 '' type 4: "),
                       QStringLiteral("params 4 'Значения' type 4: 0=2c0100,3=05,4=0abc,6=ff,7=0e,62=07")}
        << QStringList{QStringLiteral("Конфигурация параметров 'Значения' (4), параметр 65 не загружен: \"08\"")}
        << QStringList{QStringLiteral("Конфигурация параметров 'Тип текстом' (2): dev_type \"abc\" → 0 (всего преобразовано: 1)"),
                       QStringLiteral("Конфигурация параметров '' (3): name [\"x\"] → \"\" (всего преобразовано: 1)"),
                       QStringLiteral("Конфигурация параметров 'Значения' (4), параметр 2: \"zz\" → \"\" (всего преобразовано: 4)")}
        << QByteArray();

    // A version is a list of exactly four entries, else 00 00 00 00.
    QTest::newRow("control units")
        << "units-wrong.kvd" << QString()
        << QStringList{QStringLiteral("unit 0 'Минус': id 4294967295, link 1, version 00000000"),
                       QStringLiteral("unit 1 'Большой': id 0, link 0, version 00000000"),
                       QStringLiteral("unit 2 'Связь': id 5, link 44, version 00000000"),
                       QStringLiteral("unit 3 'Связь текстом': id 0, link 0, version 00000000"),
                       QStringLiteral("unit 4 'Версия': id 0, link 0, version 00000000"),
                       QStringLiteral("unit 5 'Версия 256': id 0, link 0, version 01020300"),
                       QStringLiteral("unit 6 'Версия текстом': id 0, link 0, version 00000000"),
                       QStringLiteral("unit 7 '5': id 0, link 0, version 00000000"),
                       QStringLiteral("unit 8 'Знаковая': id 4294967295, link 255, version 010203ff"),
                       QStringLiteral("unit 9 'Беззнаковая': id 305419896, link 5, version 010203ff")}
        << QStringList()
        << QStringList{QStringLiteral("Блок управления 'Минус' (0): id -1 → 4294967295 (всего преобразовано: 2)"),
                       QStringLiteral("Блок управления '5' (7): name 5 → \"5\" (всего преобразовано: 1)"),
                       QStringLiteral("Блок управления 'Связь' (2): rc_link 300 → 44 (всего преобразовано: 2)"),
                       QStringLiteral("Блок управления 'Версия' (4): version [1,2,3] → [0,0,0,0] (всего преобразовано: 3)")}
        << QByteArray();

    // A text of a number is read as an unsigned field reads one: "-128" is
    // none of the system's.
    QTest::newRow("numbers written as text, groups of other kinds")
        << "text-numbers.kvd" << QString() << QStringList{QStringLiteral("rc 254 'Текст': 4294967295,1000")}
        << QStringList()
        << QStringList{QStringLiteral("Конфигурация пультов 'Текст' (254), пульт 1: system \"-128\" → 0 (всего преобразовано: 1)")}
        << QByteArray::fromHex("01ff00");
    QTest::newRow("a set number of no number is 0")
        << "set-number-text.kvd" << QString() << QStringList{QStringLiteral("rc 0 'a': ")} << QStringList()
        << QStringList{QStringLiteral("Конфигурация пультов 'a' (0): number \"abc\" → 0 (всего преобразовано: 1)")}
        << QByteArray();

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
        // -1 is the byte 255: no RC set has that number.
        {"set-number-minus-one.kvd", rcNumber},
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
    // Every entry gives a remote control; a value of no kind the member
    // takes leaves what the entry before gave. Numbers are quoted as the
    // file writes them.
    QTest::newRow("converted, and numbers beyond 2^53")
        << "script-unfit.kvs" << QString()
        << QStringList{QStringLiteral("1 group 0 system 0 'A' work mode 0 script 0 active"),
                       QStringLiteral("0 group 0 system 0 'B' work mode 0 script 0 active"),
                       QStringLiteral("3 group 0 system 0 'B' work mode 0 script 0 active"),
                       QStringLiteral("0 group 0 system 0 'B' work mode 0 script 0 active"),
                       QStringLiteral("4294967295 group 1 system 0 'B' work mode 0 script 0 active"),
                       QStringLiteral("4294967295 group 1 system 0 'B' work mode 0 script 0 active"),
                       QStringLiteral("4294967295 group 1 system 0 'B' work mode 0 script 0 active")}
        << QStringList()
        << QStringList{QStringLiteral("Пульт 5: group 9007199254740993 → 1 (всего преобразовано: 1)"),
                       QStringLiteral("Пульт 2: id \"abc\" → 0 (всего преобразовано: 4)"),
                       QStringLiteral("Пульт 7: ownerName {\"a\":1E2,\"b\":99999999999999999999} → \"B\" (всего преобразовано: 1)")}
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
