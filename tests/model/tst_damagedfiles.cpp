// Hand-edited and damaged database and remote-control files: a value that
// does not fit its field (range or JSON type) is never read as another one.
// Its entry is left out and named in the readers' list of what was dropped,
// or the whole file is refused when its shape is wrong; a file the parser
// cannot read is told with its name, the place and the reason. Whatever
// loads is checked against the file itself, member by member.

#include "common/testregistry.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(PORTIVO_TEST_DATA "/fixtures/damaged/") + name;
}

QJsonObject fileJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A JSON number, or a text holding one, as the file means it.
bool fileNumber(const QJsonValue &value, qint64 *number)
{
    if (value.isDouble()) {
        *number = qint64(value.toDouble());
        return double(*number) == value.toDouble();
    }
    bool ok = false;
    *number = value.toString().toLongLong(&ok);
    return ok;
}

bool fileFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    const QString text = value.toString().toLower();
    return text != QLatin1String("false") && text != QLatin1String("0");
}

// True when every member the entry holds says exactly what the remote
// control holds, and every member it lacks is the blank value.
bool sameAsEntry(const QRemoteControl &rc, const QJsonObject &entry, bool olderForm)
{
    auto number = [&entry](const char *key, qint64 blank) {
        qint64 n = blank;
        if (entry.contains(QLatin1String(key)) && !fileNumber(entry.value(QLatin1String(key)), &n))
            return qint64(-1000000);
        return n;
    };
    if (number("id", 0) != qint64(rc.id()) || number("group", 0) != rc.group())
        return false;
    if (entry.value(QStringLiteral("ownerName")).toString() != rc.ownerName())
        return false;
    if ((entry.contains(QStringLiteral("active")) ? fileFlag(entry.value(QStringLiteral("active"))) : true)
        != rc.active())
        return false;
    if (olderForm)
        return rc.system() == QRemoteControl::RC_SYSTEM_TESSEL && rc.workMode() == 0 && rc.scriptAction() == 0;
    const qint64 system = number("system", 0);
    // The two forms of one byte: as the stick reports it, as files hold it.
    return (system == rc.system() || system == rc.systemProperty()) && number("workMode", 0) == rc.workMode()
           && number("scriptAction", 0) == rc.scriptAction();
}

// Some entry of the list describes the remote control exactly.
bool describedBy(const QRemoteControl &rc, const QJsonArray &devices, bool olderForm = false)
{
    for (const QJsonValue &entry : devices)
        if (entry.isObject() && sameAsEntry(rc, entry.toObject(), olderForm))
            return true;
    return false;
}

// The file's entries of one kind whose number and name are the given ones.
QList<QJsonObject> fileEntries(const QJsonObject &root, const QString &type, const QConfiguration &c)
{
    QList<QJsonObject> found;
    for (const QJsonValue &group : root.value(QStringLiteral("configs")).toArray()) {
        if (group.toObject().value(QStringLiteral("config_type")).toString() != type)
            continue;
        for (const QJsonValue &entry : group.toObject().value(QStringLiteral("config_list")).toArray()) {
            const QJsonObject object = entry.toObject();
            qint64 number = 0;
            if (object.contains(QStringLiteral("number")) && !fileNumber(object.value(QStringLiteral("number")), &number))
                continue;
            if (number == c.number && object.value(QStringLiteral("name")).toString() == c.name)
                found << object;
        }
    }
    return found;
}

// What a reader handed over, in a few words per configuration; and whether
// each value is one the file holds as it stands.
QStringList describeAndCompare(const QJsonObject &root, const QList<QConfiguration *> &rcs,
                               const QList<QConfiguration *> &params, const QList<QConfiguration *> &units)
{
    QStringList lines;
    for (const QConfiguration *c : rcs) {
        const auto *set = static_cast<const QRemoteControlsConfiguration *>(c);
        QStringList ids;
        const QList<QJsonObject> entries = fileEntries(root, QStringLiteral("rc_configs"), *c);
        for (const QRemoteControl &rc : set->remoteControls()) {
            ids << QString::number(rc.id());
            if (entries.size() != 1 || !describedBy(rc, entries.at(0).value(QStringLiteral("devices")).toArray()))
                ids.last() += QStringLiteral("(differs from the file)");
        }
        lines << QStringLiteral("rc %1 '%2': %3").arg(c->number).arg(c->name, ids.join(QLatin1Char(',')));
    }
    for (const QConfiguration *c : params) {
        const auto *set = static_cast<const QDeviceParamsConfiguration *>(c);
        const QList<QJsonObject> entries = fileEntries(root, QStringLiteral("params_configs"), *c);
        const QJsonArray values = entries.value(0).value(QStringLiteral("params")).toArray();
        qint64 type = 0;
        QStringList known;
        bool same = entries.size() == 1
                    && (!entries.at(0).contains(QStringLiteral("dev_type"))
                        || (fileNumber(entries.at(0).value(QStringLiteral("dev_type")), &type) && type == set->deviceType));
        for (quint16 i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i) {
            const QByteArray value = set->value(i);
            if (value.isEmpty())
                continue;
            known << QStringLiteral("%1=%2").arg(i).arg(QString::fromLatin1(value.toHex()));
            same = same && values.at(i).toString().toLower() == QString::fromLatin1(value.toHex());
        }
        lines << QStringLiteral("params %1 '%2' type %3: %4%5")
                     .arg(c->number)
                     .arg(c->name)
                     .arg(set->deviceType)
                     .arg(known.join(QLatin1Char(',')), same ? QString() : QStringLiteral(" (differs from the file)"));
    }
    for (const QConfiguration *c : units) {
        const auto *unit = static_cast<const QExeDeviceConfiguration *>(c);
        const QList<QJsonObject> entries = fileEntries(root, QStringLiteral("exdev_configs"), *c);
        const QJsonObject entry = entries.value(0);
        qint64 id = 0, link = 0;
        bool same = entries.size() == 1 && (!entry.contains(QStringLiteral("id")) || (fileNumber(entry.value(QStringLiteral("id")), &id) && id == unit->id))
                    && (!entry.contains(QStringLiteral("rc_link"))
                        || (fileNumber(entry.value(QStringLiteral("rc_link")), &link) && link == unit->rcLink));
        const QJsonArray version = entry.value(QStringLiteral("version")).toArray();
        for (int i = 0; i < version.size(); ++i) {
            qint64 byte = 0;
            same = same && fileNumber(version.at(i), &byte)
                   && (byte == qint8(unit->version().at(i)) || byte == quint8(unit->version().at(i)));
        }
        lines << QStringLiteral("unit %1 '%2': id %3, link %4, version %5%6")
                     .arg(c->number)
                     .arg(c->name)
                     .arg(unit->id)
                     .arg(unit->rcLink)
                     .arg(QString::fromLatin1(unit->version().toHex()),
                          same ? QString() : QStringLiteral(" (differs from the file)"));
    }
    return lines;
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
    QTest::addColumn<QByteArray>("data");

    const QString set5 = QStringLiteral("Конфигурация пультов 'Двор' (5), пульт %1 не загружен: %2");
    QTest::newRow("remote-control members out of range")
        << "rc-out-of-range.kvd" << QString()
        << QStringList{QStringLiteral("rc 5 'Двор': 12,4294967295,1")}
        << QStringList{set5.arg(2).arg("group = -5"),
                       set5.arg(3).arg("group = 65536"),
                       set5.arg(4).arg("id = -1"),
                       set5.arg(5).arg("id = 1e+20"),
                       set5.arg(6).arg("id = 4294967296"),
                       set5.arg(7).arg("workMode = 70000"),
                       set5.arg(8).arg("workMode = 16"),
                       set5.arg(9).arg("scriptAction = -1"),
                       set5.arg(10).arg("system = 256"),
                       set5.arg(11).arg("system = -129")}
        << QByteArray();

    const QString set7 = QStringLiteral("Конфигурация пультов 'Въезд' (7), пульт %1 не загружен: %2");
    QTest::newRow("remote-control members of the wrong type")
        << "rc-wrong-type.kvd" << QString() << QStringList{QStringLiteral("rc 7 'Въезд': 10,12,11")}
        << QStringList{set7.arg(1).arg("id = \"abc\""),
                       set7.arg(2).arg("id = 5.5"),
                       set7.arg(3).arg("id = true"),
                       set7.arg(4).arg("group = null"),
                       set7.arg(5).arg("ownerName = [\"x\"]"),
                       set7.arg(6).arg("ownerName = 42"),
                       set7.arg(7).arg("active = \"yes\""),
                       set7.arg(8).arg("active = null"),
                       set7.arg(9).arg("\"not an object\""),
                       set7.arg(10).arg("[9]")}
        << QByteArray();

    const QString many = QStringLiteral("Конфигурация пультов 'Много' (1), пульт %1 не загружен: %2");
    QStringList manyDropped;
    for (int i = 1; i <= 10; ++i)
        manyDropped << many.arg(i).arg("group = -1");
    manyDropped << QStringLiteral("Конфигурация пультов 'Много' (1): не загружено ещё пультов с неверными значениями: 3");
    QTest::newRow("many wrong remote controls: ten named, the rest counted")
        << "rc-many-wrong.kvd" << QString() << QStringList{QStringLiteral("rc 1 'Много': 14")} << manyDropped
        << QByteArray();

    QTest::newRow("RC set with a name that is no text")
        << "set-wrong-member.kvd" << QString() << QStringList{QStringLiteral("rc 160 'Оставлена': 2")}
        << QStringList{QStringLiteral("Конфигурация пультов 3 не загружена: name = [\"x\"]"),
                       QStringLiteral("Конфигурация пультов 4 не загружена: name = 12")}
        << QByteArray();

    const QString values = QStringLiteral("Конфигурация параметров 'Значения' (4), параметр %1 не загружен: %2");
    QTest::newRow("parameter sets")
        << "params-wrong.kvd" << QString()
        << QStringList{QStringLiteral("params 4 'Значения' type 4: 0=2c0100,6=ff,62=07")}
        << QStringList{QStringLiteral("Конфигурация параметров 1 не загружена: dev_type = 70000"),
                       QStringLiteral("Конфигурация параметров 2 не загружена: dev_type = \"abc\""),
                       QStringLiteral("Конфигурация параметров 3 не загружена: name = [\"x\"]"),
                       values.arg(2).arg("\"zz\""), values.arg(3).arg("5"), values.arg(4).arg("\"abc\""),
                       values.arg(7).arg("true"), values.arg(65).arg("\"08\"")}
        << QByteArray();

    const QString unit = QStringLiteral("Блок управления %1 не загружен: %2");
    QTest::newRow("control units")
        << "units-wrong.kvd" << QString()
        << QStringList{QStringLiteral("unit 8 'Знаковая': id 4294967295, link 255, version 010203ff"),
                       QStringLiteral("unit 9 'Беззнаковая': id 305419896, link 5, version 010203ff")}
        << QStringList{unit.arg(0).arg("id = -1"),
                       unit.arg(1).arg("id = 4294967296"),
                       unit.arg(2).arg("rc_link = 300"),
                       unit.arg(3).arg("rc_link = \"x\""),
                       unit.arg(4).arg("version = [1,2,3]"),
                       unit.arg(5).arg("version = [1,2,3,256]"),
                       unit.arg(6).arg("version = \"1.2.3.4\""),
                       unit.arg(7).arg("name = 5")}
        << QByteArray();

    QTest::newRow("numbers written as text, groups of other kinds")
        << "text-numbers.kvd" << QString() << QStringList{QStringLiteral("rc 254 'Текст': 4294967295,1000")}
        << QStringList() << QByteArray::fromHex("01ff00");

    const QString rcNumber = QStringLiteral("Ошибочный номер конфигурации пультов в файле.");
    const QString format = QStringLiteral("Неверный формат файла %1");
    const struct
    {
        const char *name;
        QString error;
    } refused[] = {
        {"set-number-100000.kvd", rcNumber},
        {"set-number-text.kvd", rcNumber},
        {"set-number-fraction.kvd", rcNumber},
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
        {"hash-byte-256.kvd", format},
        {"hash-byte-negative.kvd", format},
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
                                             << QStringList() << QByteArray();
}

void TestDamagedFiles::databaseFile()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, dropped);
    QFETCH(QByteArray, data);

    const QString path = fixture(name);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QList<QConfiguration *> rcs, params, units;
    QByteArray read;
    QString message;
    QStringList notes;
    const bool ok = QDbManipulator::loadDatabase(
        path, {{0, &rcs, nullptr}, {1, &params, nullptr}, {2, &units, nullptr}, {4, nullptr, &read}}, message, &notes);
    const QStringList got = describeAndCompare(fileJson(path), rcs, params, units);
    qDeleteAll(rcs);
    qDeleteAll(params);
    qDeleteAll(units);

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
    QCOMPARE(notes, dropped);
    QCOMPARE(read, data);
}

void TestDamagedFiles::remoteControlFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<uint>>("ids");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("current form") << "script-mixed.kvs" << QString() << QList<uint>{1, 3}
                                  << QStringList{QStringLiteral("Пульт 2 не загружен: group = 70000"),
                                                 QStringLiteral("Пульт 3 не загружен: workMode = 16")}
                                  << QByteArray("\x01\x02");
    // What an older file says of the system, work mode and script action is
    // replaced anyway, so it cannot be wrong.
    QTest::newRow("older form") << "script-older-ignored.kvs" << QString() << QList<uint>{5}
                                << QStringList{QStringLiteral("Пульт 2 не загружен: id = -5")} << QByteArray();
    const QString format = QStringLiteral("Неверный формат файла %1");
    QTest::newRow("configs no list") << "script-configs-object.kvs" << format << QList<uint>() << QStringList()
                                     << QByteArray();
    QTest::newRow("devices no list") << "script-devices-text.kvs" << format << QList<uint>() << QStringList()
                                     << QByteArray();
    QTest::newRow("older form, devices no list")
        << "script-older-devices-object.kvs" << format << QList<uint>() << QStringList() << QByteArray();
    QTest::newRow("additional data not bytes")
        << "script-hash-300.kvs" << format << QList<uint>() << QStringList() << QByteArray();
    QTest::newRow("truncated") << "script-truncated.kvs"
                               << QStringLiteral("Ошибка в файле %1 (строка 1, символ 99): массив не закрыт")
                               << QList<uint>() << QStringList() << QByteArray();
}

void TestDamagedFiles::remoteControlFile()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(QList<uint>, ids);
    QFETCH(QStringList, dropped);
    QFETCH(QByteArray, data);

    const QString path = fixture(name);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QList<QRemoteControl> rcs;
    QByteArray read;
    QString message;
    QStringList notes;
    const bool ok = QDbManipulator::loadScript(path, rcs, read, message, &notes);
    if (!error.isEmpty()) {
        QVERIFY(!ok);
        QCOMPARE(message, error.arg(path));
        QVERIFY(rcs.isEmpty());
        QVERIFY(read.isEmpty());
        return;
    }
    QVERIFY2(ok, qPrintable(message));
    const QJsonObject root = fileJson(path);
    const bool olderForm = !root.contains(QStringLiteral("program_id"));
    const QJsonArray devices = olderForm ? root.value(QStringLiteral("devices")).toArray()
                                         : root.value(QStringLiteral("configs"))
                                               .toArray()
                                               .at(0)
                                               .toObject()
                                               .value(QStringLiteral("config_list"))
                                               .toArray()
                                               .at(0)
                                               .toObject()
                                               .value(QStringLiteral("devices"))
                                               .toArray();
    QList<uint> got;
    for (const QRemoteControl &rc : qAsConst(rcs)) {
        got << rc.id();
        QVERIFY2(describedBy(rc, devices, olderForm), qPrintable(QString::number(rc.id())));
    }
    QCOMPARE(got, ids);
    QCOMPARE(notes, dropped);
    QCOMPARE(read, data);
}

PORTIVO_TEST(TestDamagedFiles)
#include "tst_damagedfiles.moc"
