/*
 * Checks how QDbManipulator writes and reads database files and remote-control (script) files. A
 * test either saves configurations and loads them back, or writes a text by hand and compares what
 * the reader makes of it: the lists, the error words, and the notes on what was dropped, converted
 * or worth telling. Lists is the common ground: it owns the configurations, and its targets()
 * gives the reader or writer pointers into it, so it must outlive the call. Each test works in a
 * temporary folder of its own, and reading adds to a list, so a fresh Lists is used wherever exact
 * contents are compared.
 */
#include "common/testregistry.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using List = QList<QConfiguration *>;

// Owns what a reader handed over.
struct Lists
{
    // Owned pointers, deleted with the struct. A copy of a Lists would delete the same objects
    // again, so pass it by reference. The element type is the base class; which list an object is
    // in tells what as<T>() may cast it to.
    List rcs, params, units;
    // The bytes of the file's "hash" array, the additional RC data.
    QByteArray data;
    // Runs also when a QVERIFY leaves the test early, so configurations read before a failed check
    // are freed. Whoever takes an entry out of a list has to delete it.
    ~Lists()
    {
        qDeleteAll(rcs);
        qDeleteAll(params);
        qDeleteAll(units);
    }
    // The first member is the type number: 0, 1 and 2 fill a list of configurations, 4 fills the
    // byte array, and the pointer not used is null. The same targets serve saving and loading.
    // They point into this object and are valid only while it lives.
    QList<QDbManipulator::DB_TARGET_T> targets()
    {
        return {{0, &rcs, nullptr}, {1, &params, nullptr}, {2, &units, nullptr}, {4, nullptr, &data}};
    }
};

// The folder macro must expand to a string literal, as it is joined to "/fixtures/" at compile
// time.
QString fixture(const char *name)
{
    return QStringLiteral(PORTIVO_TEST_DATA "/fixtures/") + QLatin1String(name);
}

// Replaces what the file held. A short write counts as failure. The data is flushed and the file
// closed when file goes out of scope, so a reader called afterwards sees the whole content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened gives the same empty array as an empty file; tests that use this
// compare the content, so they fail in that case too.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text that does not parse, or whose top is no object, gives an empty object; the checks on its
// members then fail without a crash.
QJsonObject readJson(const QString &path)
{
    return QJsonDocument::fromJson(readFile(path)).object();
}

// Wraps configs, itself JSON text, as a database file with the program id 1. The extra text is
// inserted as it stands and must begin with its own comma: "[]" and `, "hash": [1]` give
// {"program_id": "1", "configs": [], "hash": [1]}.
QByteArray database(const QByteArray &configs, const QByteArray &extra = QByteArray())
{
    return R"({"program_id": "1", "configs": )" + configs + extra + "}";
}

// Gives a new set that the caller owns, mostly by putting it into a Lists at once. The number is
// cut to a byte, so keep it within 0 to 255.
QRemoteControlsConfiguration *rcSet(int number, const QString &name, const QList<QRemoteControl> &rcs)
{
    auto *set = new QRemoteControlsConfiguration(quint8(number), name);
    set->setRemoteControls(rcs);
    return set;
}

// An unchecked cast: T must be the real class of the object, which the callers know from the list
// they took it from.
template <typename T>
const T &as(const QConfiguration *configuration)
{
    return *static_cast<const T *>(configuration);
}

} // namespace

// A slot with a _data twin runs once per row of that table, the others once. A failed QVERIFY or
// QCOMPARE returns from the slot at once, so clean-up that must happen belongs in destructors or
// before the check.
class TestQDbManipulator : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void textsStartingWithAMark();
    void readingIgnoresWhereTheFileIsCut_data();
    void readingIgnoresWhereTheFileIsCut();
    void oddlyWrittenFilesReadTheSame_data();
    void oddlyWrittenFilesReadTheSame();
    void savedForm();
    void savedFormOfEmptyLists();
    void writtenAsQtWritesJson();
    void handWrittenFile();
    void refusedFiles_data();
    void refusedFiles();
    void pipeIsRefusedAtOnce();
    void readErrorIsNoFormatError();
    void tooLargeFile();
    void countLimitsIncludeWhatTheListHeld();
    void rcSetReading_data();
    void rcSetReading();
    void droppedRemoteControlsAreReported();
    void groupsNotReadAreTold();
    void namesTheStickWillNotKeepAreTold_data();
    void namesTheStickWillNotKeepAreTold();
    void longOwnersAreKeptWhole();
    void readingAppends();
    void failedSaveKeepsTheOldFile();
    void scriptRoundTrip();
    void scriptReading();
    void olderScriptForm();
    void refusedScripts_data();
    void refusedScripts();
    void scriptKeepsItsWholeList();
    void fileKind_data();
    void fileKind();
    void fileKindOfMissingFile();
    void fileKindOfWrittenFiles();
    void fileKindTellsOnlyOfItsOwnFiles_data();
    void fileKindTellsOnlyOfItsOwnFiles();
    void openFileGivesTheKindAndTheLoadOfOnePass_data();
    void openFileGivesTheKindAndTheLoadOfOnePass();
};

// Saves one Lists and loads the file into another, then compares entry by entry. The values sit at
// the ends of their ranges, where a narrower type or a signed conversion on the way through JSON
// would change them. The file name is not ASCII, which covers the encoding of paths as well.
void TestQDbManipulator::roundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("база.kvd"));

    Lists saved;
    // Id 0xFFFFFFFF does not fit a signed 32-bit number, group 65535 fills 16 bits, and the third
    // owner holds quotes, a backslash and braces, which the writer must escape and the reader must
    // not take for structure. The second set has the highest number allowed and no remote
    // controls.
    saved.rcs << rcSet(3, QStringLiteral("Двор"),
                       {QRemoteControl(0xFFFFFFFF, 300, QStringLiteral("Иванов И.И."), true, 1, 3, 2),
                        QRemoteControl(1, 65535, QString(), false, 15, 2, 15),
                        QRemoteControl(2, 0, QStringLiteral("\"quoted\" \\ {}"), true, 0, 4),
                        QRemoteControl(3, 1, QStringLiteral("x"), true, 0, 0x86)})
               << rcSet(254, QStringLiteral("Пусто"), {});
    // Values are given at the first and the last index, 0 and 63, with the 62 between left unset;
    // the second set has none at all.
    auto *params = new QDeviceParamsConfiguration(15, QStringLiteral("Параметры"), 4);
    params->setValue(0, QByteArray::fromHex("2c0100"));
    params->setValue(63, QByteArray::fromHex("ff"));
    saved.params << params << new QDeviceParamsConfiguration(0, QStringLiteral("none"), 255);
    auto *unit = new QExeDeviceConfiguration(15, QStringLiteral("Ворота"));
    // As a signed 32-bit number this id would be negative.
    unit->id = 0xFEDCBA98;
    unit->rcLink = 3;
    unit->setVersion(QByteArray::fromHex("010203ff"));
    unit->rcTableHash = QByteArray(8, 'x'); // not stored
    saved.units << unit << new QExeDeviceConfiguration(0, QStringLiteral("u0"));
    // Bytes on both sides of 0x80, so that a signed reading of the array would show.
    saved.data = QByteArray::fromHex("00ff7f80");

    QString error;
    QVERIFY2(QDbManipulator::saveDatabase(path, saved.targets(), error), qPrintable(error));

    Lists read;
    QVERIFY2(QDbManipulator::loadDatabase(path, read.targets(), error), qPrintable(error));
    QCOMPARE(read.data, saved.data);
    QCOMPARE(read.rcs.size(), 2);
    // Compared by position: the file keeps the order of the lists. Both sides come from sets,
    // which sort their remote controls, so the lists can be compared directly even though the
    // first was given unsorted.
    for (int i = 0; i < 2; ++i) {
        const auto &a = as<QRemoteControlsConfiguration>(saved.rcs.at(i));
        const auto &b = as<QRemoteControlsConfiguration>(read.rcs.at(i));
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.number, a.number);
        QCOMPARE(b.remoteControls(), a.remoteControls());
        // Equal hashes follow only if the contents that go into them agree.
        QCOMPARE(b.hash(), a.hash());
    }
    QCOMPARE(read.params.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto &a = as<QDeviceParamsConfiguration>(saved.params.at(i));
        const auto &b = as<QDeviceParamsConfiguration>(read.params.at(i));
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.number, a.number);
        QCOMPARE(b.deviceType, a.deviceType);
        // Goes over unset values too: they must come back empty, not as some default byte.
        for (quint16 p = 0; p < QDeviceParamsConfiguration::ValueCount; ++p)
            QCOMPARE(b.value(p), a.value(p));
    }
    QCOMPARE(read.units.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto &a = as<QExeDeviceConfiguration>(saved.units.at(i));
        const auto &b = as<QExeDeviceConfiguration>(read.units.at(i));
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.number, a.number);
        QCOMPARE(b.id, a.id);
        QCOMPARE(b.rcLink, a.rcLink);
        QCOMPARE(b.version(), a.version());
        // The saved unit carried eight bytes here, so an empty field shows that the file leaves
        // them out.
        QVERIFY(b.rcTableHash.isEmpty());
    }
}

namespace {

// A database of several full RC sets whose owners are all escapes, so the
// text has quotes and backslashes everywhere; and what reading it gives.
QByteArray escapedDatabase()
{
    // Eight sets at the full size allowed make a text well over one piece of the reader; the
    // caller checks that.
    Lists saved;
    for (int s = 0; s < 8; ++s) {
        QList<QRemoteControl> rcs;
        // Ids run from 0 without repeats, since a set drops a second remote control with the same
        // id and system.
        for (int i = 0; i < QDbManipulator::MaxRemoteControlsPerSet; ++i)
            rcs << QRemoteControl(quint32(i), 1, QStringLiteral("\"\\%1\\\"\t{[").arg(i), true, 0, 2 + s % 2);
        saved.rcs << rcSet(s, QStringLiteral("\\\"%1").arg(s), rcs);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QString error;
    // QVERIFY cannot be used in a function that returns a value. An empty text reports the failure
    // instead, and the caller's check on its size catches it.
    if (!QDbManipulator::saveDatabase(path, saved.targets(), error))
        return QByteArray();
    // The text is read before dir is destroyed and takes the file with it.
    return readFile(path);
}

// Puts each RC set on one line so that two loads can be compared as string lists: number, name,
// then id/system/owner of each remote control. A set "d" numbered 4 without remote controls gives
// "4 d: ". Groups, work modes and flags are not part of it, nor are parameter sets and units, so
// tests that need those compare them on their own.
QStringList describe(const Lists &read)
{
    QStringList lines;
    for (const QConfiguration *c : read.rcs) {
        QStringList rcs;
        for (const QRemoteControl &rc : as<QRemoteControlsConfiguration>(c).remoteControls())
            rcs << QStringLiteral("%1/%2/%3").arg(rc.id()).arg(rc.system()).arg(rc.ownerName());
        // Name and list go in by one arg call, which fills both places at once; with two calls, a
        // "%3" inside a name would be taken for a place to fill.
        lines << QStringLiteral("%1 %2: %3").arg(c->number).arg(c->name, rcs.join(QLatin1Char(',')));
    }
    return lines;
}

} // namespace

// The file is read in pieces of 1 MiB: whatever character ends a piece, the
// same is read.
void TestQDbManipulator::readingIgnoresWhereTheFileIsCut_data()
{
    // "at" is the character to place and "after" the number of bytes between it and the end of the
    // first piece. With pieces of 1048576 bytes, 0 puts it at offset 1048575, the last byte; 1
    // puts it at 1048574, so the character it escapes is last; -1 puts it at 1048576, the first
    // byte of the second piece.
    QTest::addColumn<char>("at");
    QTest::addColumn<int>("after");
    QTest::newRow("a backslash ends a piece") << '\\' << 0;
    QTest::newRow("an escaped character ends a piece") << '\\' << 1;
    QTest::newRow("a closing quote ends a piece") << '"' << 0;
    QTest::newRow("a brace ends a piece") << '}' << 0;
    QTest::newRow("a bracket begins a piece") << '[' << -1;
}

// Loads the same text twice, once as saved and once shifted by leading blanks, which JSON allows,
// and expects the same sets. The shift only moves the cut between pieces, so a difference would
// come from state lost between two reads.
void TestQDbManipulator::readingIgnoresWhereTheFileIsCut()
{
    QFETCH(char, at);
    QFETCH(int, after);
    const QByteArray text = escapedDatabase();
    // Has to equal the size of the pieces the reader takes; with another value the chosen
    // character would no longer stand at a cut and the test would pass without checking one.
    constexpr int Piece = 1 << 20;
    // There must be text beyond the first piece, or nothing is cut.
    QVERIFY(text.size() > Piece + 1000);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.kvd"));
    QVERIFY(writeFile(plain, text));
    Lists expected;
    QString error;
    QVERIFY2(QDbManipulator::loadDatabase(plain, expected.targets(), error), qPrintable(error));
    QCOMPARE(expected.rcs.size(), 8);

    // Blanks before the document move the chosen character onto the last
    // byte of the first piece.
    const int found = text.lastIndexOf(at, Piece - 1 - after - 1);
    // The search runs backwards from one byte before the wanted offset, so at least one blank is
    // needed and the repeat count below is never negative. For after = 0 and a match at 1048570,
    // five blanks bring it to 1048575.
    QVERIFY(found > 0);
    const QByteArray moved = QByteArray(Piece - 1 - after - found, ' ') + text;
    // Confirms the arithmetic before the load is judged by it.
    QCOMPARE(moved.at(Piece - 1 - after), at);
    const QString path = dir.filePath(QStringLiteral("moved.kvd"));
    QVERIFY(writeFile(path, moved));
    Lists read;
    QVERIFY2(QDbManipulator::loadDatabase(path, read.targets(), error), qPrintable(error));
    QCOMPARE(describe(read), describe(expected));
}

// Keys written with escapes, members twice, all on one line: read with the
// same result as the text the program writes.
void TestQDbManipulator::oddlyWrittenFilesReadTheSame_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::newRow("configs with an escape") << QByteArray("\"configs\"") << QByteArray("\"config\\u0073\"");
    QTest::newRow("config_list with an escape") << QByteArray("\"config_list\"") << QByteArray("\"config\\u005flist\"");
    QTest::newRow("one line") << QByteArray("\n") << QByteArray(" ");
    QTest::newRow("no blanks") << QByteArray("    ") << QByteArray();
    QTest::newRow("config_list twice, the later counts")
        << QByteArray("\"config_list\": [") << QByteArray("\"config_list\": [], \"config_list\": [");
    QTest::newRow("configs twice, the later counts")
        << QByteArray("\"configs\": [") << QByteArray("\"configs\": [], \"configs\": [");
}

// Saves a small database, reads it for the expected result, changes the text by the row's
// replacement and reads it again. The expected result is read from the same path before the file
// is overwritten.
void TestQDbManipulator::oddlyWrittenFilesReadTheSame()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    Lists saved;
    saved.rcs << rcSet(1, QStringLiteral("a"), {QRemoteControl(5, 1, QStringLiteral("x\"y"), true, 1, 3, 2)})
              << rcSet(2, QStringLiteral("b"), {QRemoteControl(6)});
    saved.params << new QDeviceParamsConfiguration(3, QStringLiteral("p"), 4);
    saved.units << new QExeDeviceConfiguration(4, QStringLiteral("u"));
    saved.data = "\x01\x02";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QString error;
    QVERIFY(QDbManipulator::saveDatabase(path, saved.targets(), error));
    Lists expected;
    QVERIFY(QDbManipulator::loadDatabase(path, expected.targets(), error));

    QByteArray text = readFile(path);
    // Without this a row whose text no longer occurs in saved files would change nothing and still
    // pass.
    QVERIFY(text.contains(from));
    text.replace(from, to);
    QVERIFY(writeFile(path, text));
    // Qt's own reading of the changed text is the measure.
    QJsonParseError parseError;
    QVERIFY(!QJsonDocument::fromJson(text, &parseError).isNull());
    Lists read;
    QVERIFY2(QDbManipulator::loadDatabase(path, read.targets(), error), qPrintable(error));
    QCOMPARE(describe(read), describe(expected));
    // describe() covers RC sets only; of the other two lists the count is compared.
    QCOMPARE(read.params.size(), 1);
    QCOMPARE(read.units.size(), 1);
    QCOMPARE(read.data, saved.data);
}

// Fixes the JSON that other readers of these files rely on: key names, value types and order. It
// looks at the text itself and at Qt's parse of it, not at what loadDatabase makes of it, so an
// error made alike in writing and reading would still show here.
void TestQDbManipulator::savedForm()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    Lists saved;
    saved.rcs << rcSet(1, QStringLiteral("a"), {QRemoteControl(0xFFFFFFFF, 300, QStringLiteral("o"), false, 5, 0x82, 6)});
    auto *params = new QDeviceParamsConfiguration(2, QStringLiteral("p"), 4);
    params->setValue(1, QByteArray::fromHex("2c0100"));
    saved.params << params;
    auto *unit = new QExeDeviceConfiguration(3, QStringLiteral("u"));
    unit->setVersion(QByteArray::fromHex("010203ff"));
    unit->id = 0xFFFFFFFF;
    saved.units << unit;
    saved.data = QByteArray::fromHex("ff01");
    QString error;
    QVERIFY(QDbManipulator::saveDatabase(path, saved.targets(), error));

    const QByteArray text = readFile(path);
    // Indented, one member per line, keys in ascending order.
    QVERIFY(text.contains("\n    \"configs\": ["));
    // Qt's JSON objects keep their keys sorted, and the file follows the same order.
    QVERIFY(text.indexOf("\"configs\"") < text.indexOf("\"hash\""));
    const QJsonObject root = readJson(path);
    // Version and program id are written as texts, not numbers.
    QCOMPARE(root.value("version"), QJsonValue("64"));
    QCOMPARE(root.value("program_id"), QJsonValue("1"));
    // The time differs from run to run, so only its shape is checked: three pairs of digits joined
    // by dashes, a blank, three pairs joined by colons.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                .match(root.value("time").toString())
                .hasMatch());
    // The byte ff is the number 255 here, while in a unit's version the same byte is written as
    // -1.
    QCOMPARE(root.value("hash").toArray(), QJsonArray({255, 1}));
    const QJsonArray groups = root.value("configs").toArray();
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups.at(0)["config_type"], QJsonValue("rc_configs"));
    QCOMPARE(groups.at(1)["config_type"], QJsonValue("params_configs"));
    QCOMPARE(groups.at(2)["config_type"], QJsonValue("exdev_configs"));

    const QJsonObject set = groups.at(0)["config_list"].toArray().at(0).toObject();
    QCOMPARE(set.value("name"), QJsonValue("a"));
    QCOMPARE(set.value("number"), QJsonValue(1));
    const QJsonObject rc = set.value("devices").toArray().at(0).toObject();
    // The id is written as 4294967295.0 in the test because it does not fit an int; a double holds
    // it exactly, as it does any 32-bit number. The system 0x82 appears as 130, unsigned.
    QCOMPARE(rc, QJsonObject({{"ownerName", "o"}, {"id", 4294967295.0}, {"group", 300}, {"active", false},
                              {"system", 130}, {"workMode", 5}, {"scriptAction", 6}}));

    const QJsonObject p = groups.at(1)["config_list"].toArray().at(0).toObject();
    QCOMPARE(p.value("dev_type"), QJsonValue(4));
    const QJsonArray values = p.value("params").toArray();
    // The array has all 64 places, so a value's index is its parameter number; an unset one is
    // null, which keeps it apart from a value of zero bytes.
    QCOMPARE(values.size(), 64);
    QVERIFY(values.at(0).isNull());
    QCOMPARE(values.at(1), QJsonValue("2c0100"));

    const QJsonObject u = groups.at(2)["config_list"].toArray().at(0).toObject();
    // A unit without a linked set is written with rc_link 255. The version bytes are signed: 01 02
    // 03 ff gives 1, 2, 3, -1.
    QCOMPARE(u, QJsonObject({{"name", "u"}, {"number", 3}, {"id", 4294967295.0}, {"rc_link", 255},
                             {"version", QJsonArray({1, 2, 3, -1})}}));
}

// An empty list is still a target, so its group is written with an empty config_list and the empty
// data as an empty "hash". What decides whether a group or "hash" appears is the target list, not
// the content.
void TestQDbManipulator::savedFormOfEmptyLists()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    Lists empty;
    QString error;
    QVERIFY(QDbManipulator::saveDatabase(path, empty.targets(), error));
    const QJsonObject root = readJson(path);
    QCOMPARE(root.value("hash"), QJsonValue(QJsonArray()));
    const QJsonArray groups = root.value("configs").toArray();
    QCOMPARE(groups.size(), 3);
    for (const QJsonValue &group : groups)
        QCOMPARE(group["config_list"], QJsonValue(QJsonArray()));

    // Without configuration targets: an empty "configs", no "hash".
    QVERIFY(QDbManipulator::saveDatabase(path, {}, error));
    QCOMPARE(readJson(path).value("configs"), QJsonValue(QJsonArray()));
    QVERIFY(!readJson(path).contains("hash"));
}

// The file is written as it goes, not through a document; it must come out
// byte for byte as Qt's own indented writer would write the same content.
void TestQDbManipulator::writtenAsQtWritesJson()
{
    // Builds texts that are hard to escape, saves them as a database, as a script and with empty
    // lists, and compares each file with what Qt writes after parsing it. Afterwards both filled
    // files are loaded, since a text could be written as Qt does and still be read wrongly.
    QTemporaryDir dir;
    Lists saved;
    QString tricky = QStringLiteral("\"quoted\" \\ / {}[] \t\n\r\b\f Ж 🚗 ");
    // JSON allows no bare characters below U+0020, so these two must come out as escapes; U+007F
    // lies above that limit and needs none.
    tricky += QChar(0x01);
    tricky += QChar(0x1F);
    tricky += QChar(0x7F);
    // Halves of surrogate pairs alone, which Qt reads and writes as \uXXXX.
    tricky += QChar(0xDC00);
    // The low half stands before the high half, so the two do not form a pair, and the x keeps the
    // high half from being last.
    tricky += QChar(0xD800);
    tricky += QLatin1Char('x');
    // Here the high half is the last character: a writer that looks at the next one for its
    // partner finds the end of the text.
    const QString highLast = QStringLiteral("a") + QChar(0xDBFF);
    // The tricky text is used as a set name and as an owner, and the numbers go from 0 to the
    // largest their fields hold.
    saved.rcs << rcSet(0, tricky, {QRemoteControl(0xFFFFFFFF, 65535, tricky, false, 15, 0x86, 15),
                                  QRemoteControl(0, 0, QString(), true, 0, 0), QRemoteControl(1, 0, highLast)})
               << rcSet(7, highLast, {});
    auto *params = new QDeviceParamsConfiguration(3, QStringLiteral("п"), 255);
    params->setValue(5, QByteArray::fromHex("00ff"));
    saved.params << params;
    auto *unit = new QExeDeviceConfiguration(2, QStringLiteral("u"));
    // Bytes 80 and ff are negative as signed numbers, which gives the version array minus signs to
    // write.
    unit->setVersion(QByteArray::fromHex("80ff007f"));
    saved.units << unit;
    saved.data = QByteArray::fromHex("00ff");
    QString error;
    const QString database = dir.filePath(QStringLiteral("f.kvd"));
    QVERIFY(QDbManipulator::saveDatabase(database, saved.targets(), error));
    const QString script = dir.filePath(QStringLiteral("f.kvs"));
    QVERIFY(QDbManipulator::saveScript(script, as<QRemoteControlsConfiguration>(saved.rcs.at(0)).remoteControls(),
                                       QByteArray(), error));
    // Empty arrays have a form of their own in Qt's indented output, which the third file covers.
    Lists none;
    const QString empty = dir.filePath(QStringLiteral("e.kvd"));
    QVERIFY(QDbManipulator::saveDatabase(empty, none.targets(), error));

    for (const QString &path : {database, script, empty}) {
        const QByteArray text = readFile(path);
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
        QCOMPARE(parseError.error, QJsonParseError::NoError);
        // Parsing and writing anew sorts the keys and sets Qt's own indentation, number format and
        // escapes, so this one comparison covers all of these. A failed save or an unreadable file
        // does not slip through, as an empty text is already refused by the parse check above.
        QCOMPARE(QString::fromUtf8(text), QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
    }
    // Lone halves are written as escapes with small hex digits, in the order they stand in the
    // text.
    QVERIFY(readFile(database).contains(R"(\udc00\ud800x)"));

    // Every text reads back as it was saved.
    Lists read;
    QVERIFY2(QDbManipulator::loadDatabase(database, read.targets(), error), qPrintable(error));
    QCOMPARE(read.rcs.size(), 2);
    QCOMPARE(read.rcs.at(0)->name, tricky);
    QCOMPARE(read.rcs.at(1)->name, highLast);
    // The set sorts and the script was saved from the sorted list, so both loads are compared with
    // the same list.
    QCOMPARE(as<QRemoteControlsConfiguration>(read.rcs.at(0)).remoteControls(),
             as<QRemoteControlsConfiguration>(saved.rcs.at(0)).remoteControls());
    QList<QRemoteControl> rcs;
    QByteArray data;
    QVERIFY2(QDbManipulator::loadScript(script, rcs, data, error), qPrintable(error));
    QCOMPARE(rcs, as<QRemoteControlsConfiguration>(saved.rcs.at(0)).remoteControls());
}

// Reads a fixture that a person might have typed, with members left out, wrong types and numbers
// out of range, and checks three results: what was loaded, what was dropped and what was
// converted. The expected values and the notes belong together; a change to the fixture means
// changing both.
void TestQDbManipulator::handWrittenFile()
{
    Lists read;
    QString error;
    FileNotes notes;
    QVERIFY2(QDbManipulator::loadDatabase(fixture("handwritten.kvd"), read.targets(), error, notes),
             qPrintable(error));

    QCOMPARE(read.rcs.size(), 1);
    const auto &set = as<QRemoteControlsConfiguration>(read.rcs.at(0));
    QCOMPARE(set.name, QStringLiteral("Двор"));
    QCOMPARE(set.number, quint8(5));
    // A missing member keeps the value of the entry before; every value is
    // converted to its member's type (a text of a number to it, a number to
    // a text, a fraction rounded, a number cut to its bits); an entry that
    // is no object, and the empty one, copy the third, and a set keeps one
    // remote control of an address and system.
    const QList<QRemoteControl> expected{
        QRemoteControl(6, 7, QStringLiteral("42"), true, 1, 2, 2),
        QRemoteControl(123, 7, QStringLiteral("Иванов И.И."), false, 1, 3, 2),
        QRemoteControl(0xFFFFFFFF, 300, QStringLiteral("Иванов И.И."), true, 1, 3, 2),
    };
    // Sorted by system first and by id within it, which is why id 6 of system 2 stands before id
    // 123 of system 3.
    QCOMPARE(set.remoteControls(), expected);
    // Only losses are listed here: a whole group of an unknown type and two repeats within a set.
    // Values that were changed but kept go to the converted notes.
    QCOMPARE(fileNoteLines(notes.dropped), (QStringList{
                          QStringLiteral("Группа конфигураций неизвестного типа 'link_configs' не загружена, конфигураций в ней: 1"),
                          QStringLiteral("Конфигурация пультов 'Двор' (5): пропущено повторяющихся пультов (тот же адрес и тип): 2"),
                      }));
    // One line per configuration and member, with the first case as an example and the count of
    // all in brackets: the parameter line shows parameter 3 and counts 2. Numbers are cut to a
    // byte, so system 258 becomes 258 - 256 = 2 and rc_link 300 becomes 300 - 256 = 44. The
    // fraction 5.6 is rounded to 6, not cut to 5.
    QCOMPARE(fileNoteLines(notes.converted), (QStringList{
                          QStringLiteral("Конфигурация пультов 'Двор' (5), пульт 4: запись \"not an object\" не является "
                                         "объектом, пульт взят с прежними значениями (всего таких записей: 1)"),
                          QStringLiteral("Конфигурация пультов 'Двор' (5), пульт 3: id 5.6 → 6 (всего преобразовано: 1)"),
                          QStringLiteral("Конфигурация пультов 'Двор' (5), пульт 3: ownerName 42 → \"42\" (всего преобразовано: 1)"),
                          QStringLiteral("Конфигурация пультов 'Двор' (5), пульт 3: system 258 → 2 (всего преобразовано: 1)"),
                          QStringLiteral("Конфигурация параметров 'Параметры' (2), параметр 3: 5 → \"05\" (всего преобразовано: 2)"),
                          QStringLiteral("Блок управления 'Шлагбаум' (4): rc_link 300 → 44 (всего преобразовано: 1)"),
                          QStringLiteral("Блок управления 'Шлагбаум' (4): version [1,2,3] → [0,0,0,0] (всего преобразовано: 1)"),
                      }));

    QCOMPARE(read.params.size(), 1);
    const auto &params = as<QDeviceParamsConfiguration>(read.params.at(0));
    QCOMPARE(params.name, QStringLiteral("Параметры"));
    QCOMPARE(params.deviceType, 4);
    QCOMPARE(params.value(0), QByteArray::fromHex("2c0100"));
    // A parameter without a value in the file reads as empty, like one never set.
    QCOMPARE(params.value(1), QByteArray());
    QCOMPARE(params.value(2), QByteArray::fromHex("01"));
    // The number 5 as the text "5", whose one digit is a byte; "zz" holds no digit.
    QCOMPARE(params.value(3), QByteArray::fromHex("05"));
    QCOMPARE(params.value(4), QByteArray());

    QCOMPARE(read.units.size(), 2);
    const auto &gate = as<QExeDeviceConfiguration>(read.units.at(0));
    QCOMPARE(gate.name, QStringLiteral("Ворота"));
    QCOMPARE(gate.id, 305419896u);
    QCOMPARE(gate.rcLink, quint8(5));
    QCOMPARE(gate.version(), QByteArray::fromHex("010203ff"));
    // A version of three entries is none: 00 00 00 00; the unit is kept.
    const auto &barrier = as<QExeDeviceConfiguration>(read.units.at(1));
    // The byte left of 300, as in the note above. The unit is kept although the link it ends up
    // with is not the number in the file.
    QCOMPARE(barrier.rcLink, quint8(44));
    QCOMPARE(barrier.version(), QByteArray(4, '\0'));

    // The additional data is read byte by byte from the numbers in "hash".
    QCOMPARE(read.data, QByteArray::fromHex("01ff00ff07"));
}

// Texts that must not load, with the words expected. An empty error means the parser's own
// message, of which only its presence is checked. The format error covers a wrong or missing
// program id and a top level that is an array; number and count errors each name the kind of
// configuration.
void TestQDbManipulator::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error"); // "%1" stands for the path

    // A valid text, used at half its length: what is left breaks off inside the document.
    const QByteArray valid = database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 1}]}]}])");
    QTest::newRow("truncated") << valid.left(valid.size() / 2) << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("not JSON") << QByteArray("program_id=1") << QString();
    QTest::newRow("a remote-control file") << QByteArray(R"({"program_id": "2", "configs": []})")
                                           << QStringLiteral("Неверный формат файла %1");
    QTest::newRow("no program id") << QByteArray(R"({"configs": []})") << QStringLiteral("Неверный формат файла %1");
    QTest::newRow("a JSON array") << QByteArray(R"([{"program_id": 1}])") << QStringLiteral("Неверный формат файла %1");
    // The first set is valid and the second is not. The whole file is refused, so set 1 must not
    // be handed over either.
    QTest::newRow("RC set number 255")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1}, {"name": "b", "number": 255}]}])")
        << QStringLiteral("Ошибочный номер конфигурации пультов в файле.");
    // As a byte, -1 is 255 as well, the number that stands for no set.
    QTest::newRow("RC set number -1")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "b", "number": -1}]}])")
        << QStringLiteral("Ошибочный номер конфигурации пультов в файле.");
    // 511 is the byte 255: no set's number.
    QTest::newRow("RC set number 511")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "b", "number": 511}]}])")
        << QStringLiteral("Ошибочный номер конфигурации пультов в файле.");
    // 16 is one above the highest number of these two kinds, 15.
    QTest::newRow("parameter set number 16")
        << database(R"([{"config_type": "params_configs", "config_list": [{"name": "b", "number": 16}]}])")
        << QStringLiteral("Ошибочный номер конфигурации параметров в файле.");
    QTest::newRow("control unit number 16")
        << database(R"([{"config_type": "exdev_configs", "config_list": [{"name": "b", "number": 16}]}])")
        << QStringLiteral("Ошибочный номер конфигурации блока управления в файле.");

    // Seventeen entries numbered 0 to 15 and then 0 again: each number is allowed and only the
    // count is over the limit of 16. The entries have just a name and a number, so the same text
    // serves as parameter sets below.
    QByteArray units;
    for (int i = 0; i < 17; ++i)
        units += QByteArray(i ? "," : "") + R"({"name": "u", "number": )" + QByteArray::number(i % 16) + "}";
    QTest::newRow("17 control units")
        << database(R"([{"config_type": "exdev_configs", "config_list": [)" + units + "]}]")
        << QStringLiteral("Количество блоков управления в файле выше допустимого.");
    QTest::newRow("17 parameter sets")
        << database(R"([{"config_type": "params_configs", "config_list": [)" + units + "]}]")
        << QStringLiteral("Количество конфигураций параметров в файле выше допустимого.");
    // 256 entries numbered 0 to 254 and then 0 again, one more than the 255 numbers a set can
    // have. As above, no single number is at fault.
    QByteArray sets;
    for (int i = 0; i < 256; ++i)
        sets += QByteArray(i ? "," : "") + R"({"name": "s", "number": )" + QByteArray::number(i % 255) + "}";
    QTest::newRow("256 RC sets")
        << database(R"([{"config_type": "rc_configs", "config_list": [)" + sets + "]}]")
        << QStringLiteral("Количество конфигураций пультов в файле выше допустимого.");
    // Entries are read before their group's type is known, up to twice what
    // a list keeps; even ones that would all be left out.
    QByteArray unnamed;
    // One entry more than is read at all. config_type follows config_list in this text, so the
    // entries have to be taken in before it is known what they are; without a limit of its own
    // that stage would grow with the file.
    for (int i = 0; i < QDbManipulator::MaxListEntries + 1; ++i)
        unnamed += QByteArray(i ? "," : "") + R"({"name": 1, "devices": [{}, {}]})";
    QTest::newRow("more entries than a list is read for")
        << database(R"([{"config_list": [)" + unnamed + R"(], "config_type": "rc_configs"}])")
        << QStringLiteral("Количество конфигураций пультов в файле выше допустимого.");
}

// Loads a refused text into lists that already hold something and checks both the message and that
// the lists are as before. Callers rely on that: after a failed load they can go on with what they
// had.
void TestQDbManipulator::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("файл.kvd"));
    QVERIFY(writeFile(path, content));

    // What the lists held stays, and nothing joins it.
    Lists read;
    read.rcs << rcSet(0, QStringLiteral("held"), {});
    read.data = "held";
    QString message;
    QVERIFY(!QDbManipulator::loadDatabase(path, read.targets(), message));
    // The parser's wording is not fixed here, so that a change of it does not break the test.
    if (error.isEmpty())
        QVERIFY(!message.isEmpty()); // the parser's own words
    else
        QCOMPARE(message, error.contains("%1") ? error.arg(path) : error);
    // One set and four bytes were there before the call; the count shows that no part of the file
    // joined them, not even entries read before the error.
    QCOMPARE(read.rcs.size(), 1);
    QVERIFY(read.params.isEmpty());
    QVERIFY(read.units.isEmpty());
    QCOMPARE(read.data, QByteArray("held"));
}

// Only regular files are opened. A pipe and a folder are refused with the same words as a file
// that cannot be opened, by the database and the script reader, and fileKind gives 0 for the pipe.
void TestQDbManipulator::pipeIsRefusedAtOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe.kvd"));
    // The mode lets the owner read the pipe, so the refusal comes from its kind and not from its
    // permissions.
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    // Opening a pipe with no writer would wait for ever.
    Lists read;
    QString error;
    QVERIFY(!QDbManipulator::loadDatabase(path, read.targets(), error));
    QCOMPARE(error, QStringLiteral("Ошибка открытия файла ") + path);
    QList<QRemoteControl> rcs;
    QVERIFY(!QDbManipulator::loadScript(path, rcs, read.data, error));
    QCOMPARE(QDbManipulator::fileKind(path), 0);
    QVERIFY(!QDbManipulator::loadDatabase(dir.path(), read.targets(), error));
    QCOMPARE(error, QStringLiteral("Ошибка открытия файла ") + dir.path());
}

// A regular file whose reading fails (address 0 of the process's memory is
// never mapped) is told as a read error, not as a file in the wrong format.
void TestQDbManipulator::readErrorIsNoFormatError()
{
    const QString path = QStringLiteral("/proc/self/mem");
    // The path passes for a regular file, so the reader gets as far as opening and reading it.
    // This is what sets the case apart from the pipe above.
    QVERIFY(QFileInfo(path).isFile());
    Lists read;
    QString error;
    QVERIFY(!QDbManipulator::loadDatabase(path, read.targets(), error));
    QCOMPARE(error, QStringLiteral("Ошибка чтения файла ") + path);
    QList<QRemoteControl> rcs;
    // Cleared so that the message checked next can only come from loadScript, as both readers use
    // the same words.
    error.clear();
    QVERIFY(!QDbManipulator::loadScript(path, rcs, read.data, error));
    QCOMPARE(error, QStringLiteral("Ошибка чтения файла ") + path);
    QVERIFY(rcs.isEmpty());
    QCOMPARE(QDbManipulator::fileKind(path), 0);
}

// One byte above the limit is refused by the kind check and by the load, each saying so.
void TestQDbManipulator::tooLargeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.kvd"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The beginning is that of a valid database file, so a reader that looked at the content
        // first would give another message.
        file.write(R"({"program_id": 1, "configs": [)");
        // Sparse: costs no disk.
        QVERIFY(file.resize(QDbManipulator::MaxFileSize + 1));
    }
    QString error;
    QCOMPARE(QDbManipulator::fileKind(path, &error), 0);
    // The start of the message and the path at its end are fixed; what stands between them is left
    // open.
    QVERIFY2(error.startsWith(QStringLiteral("Файл слишком большой")) && error.endsWith(path), qPrintable(error));
    Lists read;
    error.clear();
    QVERIFY(!QDbManipulator::loadDatabase(path, read.targets(), error));
    QVERIFY(error.startsWith(QStringLiteral("Файл слишком большой")));
}

// The limit holds for the list after loading, not for the file alone: 15 units held and 2 in the
// file make 17, above 16, and the load is refused with the list left at 15. With one removed, 14
// and 2 make exactly 16 and pass.
void TestQDbManipulator::countLimitsIncludeWhatTheListHeld()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QVERIFY(writeFile(path, database(R"([{"config_type": "exdev_configs", "config_list": [{"name": "a", "number": 1}, {"name": "b", "number": 2}]}])")));
    Lists read;
    for (int i = 0; i < 15; ++i)
        read.units << new QExeDeviceConfiguration(quint8(i), QStringLiteral("u"));
    QString error;
    QVERIFY(!QDbManipulator::loadDatabase(path, read.targets(), error));
    QCOMPARE(error, QStringLiteral("Количество блоков управления в файле выше допустимого."));
    QCOMPARE(read.units.size(), 15);
    // takeLast hands the unit over to the test, so the destructor of Lists no longer frees it.
    delete read.units.takeLast();
    QVERIFY(QDbManipulator::loadDatabase(path, read.targets(), error));
    // The file's units 1 and 2 join held ones with the same numbers: a number already in use is no
    // reason to refuse.
    QCOMPARE(read.units.size(), 16);
}

// Each row gives the "configs" text, the numbers of the sets read, and the remote controls of the
// first and the last set. In the "sorted" row two entries share id 5 and system; the one with
// group 1 stays although the one with group 2 comes first in the file. Id 5 then stands before 3
// and 4, as those inherit or carry system 3 and sorting goes by system first.
void TestQDbManipulator::rcSetReading_data()
{
    QTest::addColumn<QByteArray>("configs");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<QRemoteControl>>("firstSet");
    // Of a file of several sets.
    QTest::addColumn<QList<QRemoteControl>>("lastSet");

    // A number written as a text is converted, just as a program id is.
    QTest::newRow("number as text")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": "7", "devices": []}]}])")
        << QList<int>{7} << QList<QRemoteControl>() << QList<QRemoteControl>();
    // A later group of the same type replaces the earlier one and is not joined to it: set 1 is
    // gone, and 2 and 3 are read.
    QTest::newRow("the last of two groups counts")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1}]},
                         {"config_type": "rc_configs", "config_list": [{"name": "b", "number": 2, "devices": [{"id": 9}]}, {"name": "c", "number": 3}]}])")
        << QList<int>{2, 3} << QList<QRemoteControl>{QRemoteControl(9)} << QList<QRemoteControl>();
    // The second entry has no ownerName and takes "A" from the first. A reader that began each
    // entry blank would give an empty owner.
    QTest::newRow("the owner from the entry before")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 1, "ownerName": "A"}, {"id": 2}]}]}])")
        << QList<int>{1}
        << QList<QRemoteControl>{QRemoteControl(1, 0, QStringLiteral("A")), QRemoteControl(2, 0, QStringLiteral("A"))} << QList<QRemoteControl>();
    // Each set starts from a blank record.
    QTest::newRow("nothing from the set before")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 1, "ownerName": "A"}]}, {"name": "b", "number": 2, "devices": [{"id": 2}]}]}])")
        << QList<int>{1, 2} << QList<QRemoteControl>{QRemoteControl(1, 0, QStringLiteral("A"))} << QList<QRemoteControl>{QRemoteControl(2)};
    // The later of two values counts, converted to its member's type; one
    // that has no value of that type (null for a number, a list) leaves
    // what the entry before gave.
    QTest::newRow("a member twice, the later converted")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 1, "ownerName": "A", "group": 4}, {"id": 2, "ownerName": "B", "ownerName": 5, "group": 7, "group": "x"}, {"id": 3}, {"id": 4, "ownerName": 6, "ownerName": "C"}, {"id": 5}]}]}])")
        << QList<int>{1}
        << QList<QRemoteControl>{QRemoteControl(1, 4, QStringLiteral("A")), QRemoteControl(2, 0, QStringLiteral("5")),
                                 QRemoteControl(3, 0, QStringLiteral("5")), QRemoteControl(4, 0, QStringLiteral("C")),
                                 QRemoteControl(5, 0, QStringLiteral("C"))}
        << QList<QRemoteControl>();
    // In the second entry the later values are a list, null and an object, none of which converts.
    // The result is "A", 4 and false from the first entry, not "B", 7 and true: the earlier value
    // of the same entry is lost to the later one even when that one is of no use.
    QTest::newRow("a member twice, the later no value of its type")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 1, "ownerName": "A", "group": 4, "active": false}, {"id": 2, "ownerName": "B", "ownerName": [5], "group": 7, "group": null, "active": true, "active": {}}]}]}])")
        << QList<int>{1}
        << QList<QRemoteControl>{QRemoteControl(1, 4, QStringLiteral("A"), false),
                                 QRemoteControl(2, 4, QStringLiteral("A"), false)}
        << QList<QRemoteControl>();
    // The 5 comes before any object and copies the blank record, giving id 0. null, "x" and [1]
    // each copy id 7 and are then dropped as repeats. The last entry gives only an id and keeps
    // group 3 from the second.
    QTest::newRow("entries that are no object copy the record")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [5, {"id": 7, "group": 3}, null, "x", [1], {"id": 8}]}]}])")
        << QList<int>{1}
        << QList<QRemoteControl>{QRemoteControl(0), QRemoteControl(7, 3), QRemoteControl(8, 3)}
        << QList<QRemoteControl>();
    // 256 cut to a byte is 0, a valid number, so the set loads; compare 511, which becomes 255 and
    // is refused.
    QTest::newRow("set number 256 is 0")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "b", "number": 256}]}])")
        << QList<int>{0} << QList<QRemoteControl>() << QList<QRemoteControl>();
    // The model keeps an owner of any length.
    const QString longOwner = QString(300, QChar(0x0416));
    QTest::newRow("owner longer than a stick record carries")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 1, "ownerName": ")")
               + longOwner.toUtf8() + R"("}]}]}])"
        << QList<int>{1} << QList<QRemoteControl>{QRemoteControl(1, 0, longOwner)} << QList<QRemoteControl>();
    // The group of the second and the system of the third go on to the
    // entries after them.
    QTest::newRow("sorted, one per id and system")
        << QByteArray(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 5, "group": 2}, {"id": 5, "group": 1}, {"id": 3, "system": 3}, {"id": 4}]}]}])")
        << QList<int>{1}
        << QList<QRemoteControl>{QRemoteControl(5, 1), QRemoteControl(3, 1, QString(), true, 0, 3),
                                 QRemoteControl(4, 1, QString(), true, 0, 3)} << QList<QRemoteControl>();
    // A database without groups is valid and simply gives nothing.
    QTest::newRow("no group: nothing read") << QByteArray("[]") << QList<int>() << QList<QRemoteControl>() << QList<QRemoteControl>();
    // In this table an empty text means that the file has no "configs" member at all.
    QTest::newRow("configs missing") << QByteArray() << QList<int>() << QList<QRemoteControl>() << QList<QRemoteControl>();
}

// Writes the row's text as a database, loads it and compares set numbers first. That comparison
// also fixes how many sets there are, so the conditions below cannot hide a missing set.
void TestQDbManipulator::rcSetReading()
{
    QFETCH(QByteArray, configs);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<QRemoteControl>, firstSet);
    QFETCH(QList<QRemoteControl>, lastSet);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QVERIFY(writeFile(path, configs.isEmpty() ? QByteArray(R"({"program_id": "1"})") : database(configs)));
    Lists read;
    QString error;
    QVERIFY2(QDbManipulator::loadDatabase(path, read.targets(), error), qPrintable(error));
    QList<int> got;
    // qAsConst keeps the loop from detaching, and so copying, the list.
    for (const QConfiguration *set : qAsConst(read.rcs))
        got << set->number;
    QCOMPARE(got, numbers);
    if (!read.rcs.isEmpty())
        QCOMPARE(as<QRemoteControlsConfiguration>(read.rcs.at(0)).remoteControls(), firstSet);
    // A row with one set leaves lastSet empty, and it is not looked at.
    if (read.rcs.size() > 1)
        QCOMPARE(as<QRemoteControlsConfiguration>(read.rcs.last()).remoteControls(), lastSet);
}

// A set keeps at most 1000 remote controls and one for each pair of id and system. What goes
// beyond is left out without failing the load and told with one line per set, whose last number is
// the count left out.
void TestQDbManipulator::droppedRemoteControlsAreReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QByteArray devices;
    // 1001 different ids, 1 to 1001, so the surplus is due to the count alone and not to repeats.
    for (int i = 0; i < 1001; ++i)
        devices += QByteArray(i ? "," : "") + R"({"id": )" + QByteArray::number(i + 1) + "}";
    QVERIFY(writeFile(path, database(R"([{"config_type": "rc_configs", "config_list": [
        {"name": "много", "number": 1, "devices": [)" + devices + R"(]},
        {"name": "повтор", "number": 2, "devices": [{"id": 7, "group": 1}, {"id": 7, "group": 2}, {"id": 7, "group": 3}]},
        {"name": "чисто", "number": 3, "devices": [{"id": 7, "group": 1}, {"id": 7, "system": 3}]}]}])")));
    Lists read;
    QString error;
    QStringList dropped;
    QVERIFY(QDbManipulator::loadDatabase(path, read.targets(), error, &dropped));
    QCOMPARE(as<QRemoteControlsConfiguration>(read.rcs.at(0)).remoteControls().size(), 1000);
    // The last one kept is id 1000, so it is 1001 that was cut.
    QCOMPARE(as<QRemoteControlsConfiguration>(read.rcs.at(0)).remoteControls().last().id(), 1000u);
    // Of the three repeats the one with group 1 stays, and two are counted as dropped.
    QCOMPARE(as<QRemoteControlsConfiguration>(read.rcs.at(1)).remoteControls(), QList<QRemoteControl>{QRemoteControl(7, 1)});
    // The same id with another system is a remote control of its own, so both stay.
    QCOMPARE(as<QRemoteControlsConfiguration>(read.rcs.at(2)).remoteControls().size(), 2);
    // The third set lost nothing and has no line.
    QCOMPARE(dropped.size(), 2);
    QVERIFY2(dropped.at(0).contains(QStringLiteral("много")) && dropped.at(0).endsWith(QStringLiteral(": 1")),
             qPrintable(dropped.at(0)));
    QVERIFY2(dropped.at(1).contains(QStringLiteral("повтор")) && dropped.at(1).endsWith(QStringLiteral(": 2")),
             qPrintable(dropped.at(1)));
}

// Only the last group of a type is read, and one of a type the reader does
// not know not at all: both are told, with what they held.
void TestQDbManipulator::groupsNotReadAreTold()
{
    // The text mixes three groups of RC sets with one unknown group and one of units. The reader
    // must pick out the last RC group, still read the units between, and tell of the rest.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QVERIFY(writeFile(path, database(R"([
        {"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1}, {"name": "b", "number": 2}]},
        {"config_type": "link_configs", "config_list": [{"name": "x"}, {"name": "y"}]},
        {"config_type": "exdev_configs", "config_list": [{"name": "u", "number": 1}]},
        {"config_type": "rc_configs", "config_list": [{"name": "c", "number": 3}]},
        {"config_type": "rc_configs", "config_list": [{"name": "d", "number": 4}]}])")));
    Lists read;
    QString error;
    QStringList dropped;
    QVERIFY2(QDbManipulator::loadDatabase(path, read.targets(), error, &dropped), qPrintable(error));
    // Of four RC sets in three groups only the one in the last group is loaded.
    QCOMPARE(describe(read), QStringList{QStringLiteral("4 d: ")});
    QCOMPARE(read.units.size(), 1);
    // The count covers both earlier groups: two sets in the first and one in the second make 3.
    // The unknown group is named by its type with its own count of 2.
    QCOMPARE(dropped, (QStringList{
                          QStringLiteral("Группа конфигураций неизвестного типа 'link_configs' не загружена, конфигураций в ней: 2"),
                          QStringLiteral("Группа конфигураций 'rc_configs' встречается в файле 3 раз: загружена только "
                                         "последняя, не загружено конфигураций из прежних: 3"),
                      }));

    // However many there are, a few are named and the rest counted.
    QByteArray groups = "[";
    // Twelve unknown types, t0 to t11, each with one entry. Ten are named, t0 to t9, and an
    // eleventh line counts the other two, so the notes stay short however many groups a file has.
    for (int i = 0; i < 12; ++i)
        groups += QByteArray(i ? "," : "") + R"({"config_type": "t)" + QByteArray::number(i) + R"(", "config_list": [{}]})";
    QVERIFY(writeFile(path, database(groups + "]")));
    // Emptied so that the size checked below counts the lines of the second load alone.
    dropped.clear();
    QVERIFY2(QDbManipulator::loadDatabase(path, read.targets(), error, &dropped), qPrintable(error));
    QCOMPARE(dropped.size(), 11);
    QCOMPARE(dropped.at(9), QStringLiteral("Группа конфигураций неизвестного типа 't9' не загружена, конфигураций в ней: 1"));
    QCOMPARE(dropped.last(), QStringLiteral("Не загружено ещё групп конфигураций неизвестного типа: 2"));
}

// The model keeps any name; what the stick would not keep as it stands is
// told, and the configuration loads with the name the file gives.
void TestQDbManipulator::namesTheStickWillNotKeepAreTold_data()
{
    // Each row holds groups in the order RC sets, parameter sets, units, as the test gathers the
    // loaded names in that order and compares them with the file's.
    QTest::addColumn<QByteArray>("configs");
    QTest::addColumn<QStringList>("notices");

    // The second name has exactly 15 characters and 29 bytes, within both limits. "двор" as a
    // unit's name does not clash with the set "Двор", since names are compared within one kind
    // only.
    QTest::newRow("names the commands make") << QByteArray(R"([{"config_type": "rc_configs", "config_list": [
        {"name": "Двор", "number": 1}, {"name": "Пятнадцать букв", "number": 2}]},
        {"config_type": "exdev_configs", "config_list": [{"name": "двор", "number": 1}]}])")
                                             << QStringList();
    // Two limits apply, 15 characters and 30 bytes. The second name has 16 characters and is told
    // for its length in characters. The third has only 11, but at three bytes each they take 33
    // bytes, so the byte limit is the one it exceeds. An empty name is told by the number alone.
    QTest::newRow("empty, 16 characters, 31 bytes") << QByteArray(R"([{"config_type": "params_configs", "config_list": [
        {"name": "", "number": 1}, {"name": "Шестнадцать букв", "number": 2}, {"name": "漢字漢字漢字漢字漢字漢", "number": 3}]}])")
        << QStringList{QStringLiteral("Конфигурация параметров 1: имя пустое"),
                       QStringLiteral("Конфигурация параметров 2: имя 'Шестнадцать букв' длиннее 15 символов"),
                       QStringLiteral("Конфигурация параметров 3: имя '漢字漢字漢字漢字漢字漢' длиннее 30 байт, "
                                      "USB-stick сохранит только его начало")};
    // Capital and small letters count as the same, for Cyrillic too. Both later sets are told
    // against number 1, the first to have the name, so set 9 is not reported against set 7.
    QTest::newRow("one name twice within a kind, in other letters") << QByteArray(R"([{"config_type": "rc_configs", "config_list": [
        {"name": "Двор", "number": 1}, {"name": "ДВОР", "number": 7}, {"name": "двор", "number": 9}]}])")
        << QStringList{QStringLiteral("Конфигурация пультов 7: имя 'ДВОР' уже носит конфигурация 1 того же вида"),
                       QStringLiteral("Конфигурация пультов 9: имя 'двор' уже носит конфигурация 1 того же вида")};
}

// Runs the load with both lists of notes and checks that names only lead to notices: nothing is
// dropped, and each configuration keeps its name exactly as the file has it.
void TestQDbManipulator::namesTheStickWillNotKeepAreTold()
{
    QFETCH(QByteArray, configs);
    QFETCH(QStringList, notices);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QVERIFY(writeFile(path, database(configs)));
    Lists read;
    QString error;
    QStringList dropped, told;
    QVERIFY2(QDbManipulator::loadDatabase(path, read.targets(), error, &dropped, &told), qPrintable(error));
    QCOMPARE(told, notices);
    // A doubtful name is no loss, so it must not appear among the dropped entries.
    QVERIFY(dropped.isEmpty());
    // Loaded as the file has them.
    QStringList names;
    for (const List *list : {&read.rcs, &read.params, &read.units})
        for (const QConfiguration *c : *list)
            names << c->name;
    QStringList inFile;
    // The expected names come from Qt's parse of the same text, so a new row needs no list of
    // names of its own.
    for (const QJsonValue &group : QJsonDocument::fromJson(configs).array())
        for (const QJsonValue &entry : group["config_list"].toArray())
            inFile << entry["name"].toString();
    QCOMPARE(names, inFile);
}

// An owner of any length is kept whole in the model and in files; only the
// stick record cuts it, to whole characters within one frame, and the hash
// record, to 116 bytes, so the set hashes as the stick's copy does.
void TestQDbManipulator::longOwnersAreKeptWhole()
{
    // Filled up to 100 characters with two-byte letters, which keeps it at no more than 200 bytes
    // and so within the 235 a stick record carries.
    const QString hundred = QStringLiteral("Иванов Иван Иванович, подъезд 3, кв. 117").leftJustified(100, QChar(0x0416));
    // 300 bytes: 100 two-byte letters, 25 four-byte ones.
    const QString long300 = QString(100, QChar(0x0416)) + QString::fromUtf8("\xF0\x9F\x9A\x97").repeated(25);
    Lists saved;
    // Different ids and systems keep both entries in the set, and sorting leaves them in this
    // order, so at(0) is the shorter owner and at(1) the longer.
    saved.rcs << rcSet(1, QStringLiteral("Двор"), {QRemoteControl(1, 0, hundred, true, 0, 2), QRemoteControl(2, 0, long300, true, 0, 3)});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QString error;
    QVERIFY(QDbManipulator::saveDatabase(path, saved.targets(), error));
    Lists read;
    QStringList notices;
    QVERIFY2(QDbManipulator::loadDatabase(path, read.targets(), error, nullptr, &notices), qPrintable(error));
    const auto &set = as<QRemoteControlsConfiguration>(read.rcs.at(0));
    QCOMPARE(set.remoteControls().at(0).ownerName(), hundred);
    QCOMPARE(set.remoteControls().at(1).ownerName(), long300);
    // The hash is the same after saving and loading, although one owner is longer than the part
    // that is hashed.
    QCOMPARE(set.hash(), as<QRemoteControlsConfiguration>(saved.rcs.at(0)).hash());
    // Only the owner of 300 bytes is told; the other fits the record.
    QCOMPARE(notices, QStringList{QStringLiteral("Конфигурация пультов 'Двор' (1): владелец пульта 2 длиннее 235 байт, "
                                                 "USB-stick сохранит только его начало")});

    // 100 Cyrillic and Latin characters go to the stick whole; 300 bytes are
    // cut after the last whole character within 235.
    QCOMPARE(set.remoteControls().at(0).toStickRecord().mid(16), hundred.toUtf8());
    const QByteArray carried = set.remoteControls().at(1).toStickRecord().mid(16);
    // 100 letters take 200 bytes, which leaves 35 of the 235. Eight characters of four bytes fill
    // 32 of these; a ninth would end at 236, so it is left out whole and not split.
    QCOMPARE(carried, (QString(100, QChar(0x0416)).toUtf8() + QByteArray("\xF0\x9F\x9A\x97").repeated(8)));
    QCOMPARE(carried.size(), 232);
    // What the stick gives back hashes like the whole owner.
    QRemoteControlsConfiguration fromStick(1, QStringLiteral("Двор"));
    // Goes the way of a real stick, to records and back, so the second owner returns shortened to
    // 232 bytes. The hashes still agree because they take in no more than the first 116.
    fromStick.setRemoteControls({QRemoteControl::fromStickRecord(set.remoteControls().at(0).toStickRecord()),
                                 QRemoteControl::fromStickRecord(set.remoteControls().at(1).toStickRecord())});
    QCOMPARE(fromStick.hash(), set.hash());
}

// A name or an owner whose first character is U+FEFF keeps it, from a file
// saved and read back and from the stick's records; only a mark before the
// whole file is none of its characters.
void TestQDbManipulator::textsStartingWithAMark()
{
    // U+FEFF is also the byte-order mark, which decoders like to drop from the start of a text.
    // One mark before the name and two before the owner show whether any is lost, be it the first
    // or one of several.
    const QString name = QChar(0xFEFF) + QStringLiteral("a");
    const QString owner = QString(2, QChar(0xFEFF)) + QStringLiteral("b");
    Lists saved;
    saved.rcs << rcSet(1, name, {QRemoteControl(5, 0, owner)});
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("f.kvd"));
    const QString script = dir.filePath(QStringLiteral("f.kvs"));
    QString error;
    QVERIFY(QDbManipulator::saveDatabase(database, saved.targets(), error));
    QVERIFY(QDbManipulator::saveScript(script, as<QRemoteControlsConfiguration>(saved.rcs.at(0)).remoteControls(),
                                       QByteArray(), error));
    Lists read;
    QVERIFY2(QDbManipulator::loadDatabase(database, read.targets(), error), qPrintable(error));
    QCOMPARE(read.rcs.at(0)->name, name);
    QCOMPARE(as<QRemoteControlsConfiguration>(read.rcs.at(0)).remoteControls().at(0).ownerName(), owner);
    QList<QRemoteControl> rcs;
    QByteArray data;
    QVERIFY2(QDbManipulator::loadScript(script, rcs, data, error), qPrintable(error));
    QCOMPARE(rcs.at(0).ownerName(), owner);

    // The stick's record is decoded by other code than the file, so it needs a check of its own.
    const QRemoteControl fromStick = QRemoteControl::fromStickRecord(QRemoteControl(5, 0, owner).toStickRecord());
    QCOMPARE(fromStick.ownerName(), owner);
    QRemoteControlsConfiguration named(1, QString());
    // The three zero bytes stand for the unused rest of a name field; the name ends at the first
    // of them and the mark at its start stays.
    named.setNameFromBytes(name.toUtf8() + QByteArray(3, '\0'));
    QCOMPARE(named.name, name);
}

// Loads the same fixture twice into one Lists. The second load adds to the first: the data is
// doubled, one set becomes two and two units become four, with the same numbers twice. Callers
// that want only the file's content have to pass empty lists.
void TestQDbManipulator::readingAppends()
{
    Lists read;
    QString error;
    QVERIFY(QDbManipulator::loadDatabase(fixture("handwritten.kvd"), read.targets(), error));
    QVERIFY(QDbManipulator::loadDatabase(fixture("handwritten.kvd"), read.targets(), error));
    QCOMPARE(read.data, QByteArray::fromHex("01ff00ff07").repeated(2));
    QCOMPARE(read.rcs.size(), 2);
    QCOMPARE(read.units.size(), 4);
}

// A save that cannot finish must report it and leave what stood at the path alone. Three obstacles
// are tried: a missing folder, a folder with the file's own name, and a folder without write
// permission.
void TestQDbManipulator::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    Lists saved;
    saved.rcs << rcSet(1, QStringLiteral("a"), {QRemoteControl(1)});
    QString error;

    // The parent folders do not exist, and saving does not create them. Both writers give the same
    // words with the full path.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/f.kvd"));
    QVERIFY(!QDbManipulator::saveDatabase(missing, saved.targets(), error));
    QCOMPARE(error, QStringLiteral("Ошибка открытия файла ") + missing);
    QVERIFY(!QDbManipulator::saveScript(missing, {}, {}, error));
    QCOMPARE(error, QStringLiteral("Ошибка открытия файла ") + missing);

    // A folder in place of the file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.kvd")));
    QVERIFY(!QDbManipulator::saveDatabase(dir.filePath(QStringLiteral("folder.kvd")), saved.targets(), error));
    // The folder is still there, so it was neither removed nor replaced by a file.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.kvd"))).isDir());

    // Permissions do not stop the super-user, so the rest would fail for a reason that has nothing
    // to do with the code. The checks above have already run.
    if (::geteuid() == 0)
        QSKIP("the super-user writes into read-only folders");
    const QString folder = dir.filePath(QStringLiteral("ro"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QString path = folder + QStringLiteral("/f.kvd");
    QVERIFY(writeFile(path, "old content"));
    // Takes away the right to create files in the folder, while f.kvd itself stays writable. The
    // save is expected to fail all the same, which shows that it goes through a new file beside
    // the old one and does not write over it.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
    // The result is kept and checked only after the permissions are back: a failed check returns
    // at once, and the temporary folder could then not be removed.
    const bool saved_ = QDbManipulator::saveDatabase(path, saved.targets(), error);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QVERIFY(!saved_);
    QCOMPARE(readFile(path), QByteArray("old content"));
}

// Saves a script, looks at its JSON form and loads it again. Unlike a set, a script is a plain
// list: order and repeats are part of its content, so the first and third entries here are equal
// on purpose.
void TestQDbManipulator::scriptRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("пульты.kvs"));
    const QList<QRemoteControl> rcs{QRemoteControl(9, 1, QStringLiteral("Я"), false, 3, 3, 1),
                                    QRemoteControl(2, 0, QString(), true, 0, 2),
                                    QRemoteControl(9, 1, QStringLiteral("Я"), false, 3, 3, 1)};
    QString error;
    QVERIFY(QDbManipulator::saveScript(path, rcs, QByteArray::fromHex("0102ff"), error));
    const QJsonObject root = readJson(path);
    QCOMPARE(root.value("program_id"), QJsonValue("2"));
    QCOMPARE(root.value("version"), QJsonValue("64"));
    const QJsonArray groups = root.value("configs").toArray();
    // A script has the same outer form as a database, with the program id 2 and a single group
    // holding a single set, always named "script_cd" with number 0.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.at(0)["config_type"], QJsonValue("rc_configs"));
    const QJsonArray list = groups.at(0)["config_list"].toArray();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0)["name"], QJsonValue("script_cd"));
    QCOMPARE(list.at(0)["number"], QJsonValue(0));

    // File order, duplicates and all; appended after what was held.
    QList<QRemoteControl> read{QRemoteControl(100)};
    QByteArray data("x");
    QVERIFY(QDbManipulator::loadScript(path, read, data, error));
    // The entry held before comes first, then the file's three in their order, and the data is
    // joined in the same way.
    QCOMPARE(read, QList<QRemoteControl>{QRemoteControl(100)} + rcs);
    QCOMPARE(data, QByteArray("x") + QByteArray::fromHex("0102ff"));

    // A script without remote controls still has its one group with one set in it, so it loads.
    // Only a file whose group or set is absent is refused, as the refusedScripts rows show.
    QVERIFY(QDbManipulator::saveScript(path, {}, {}, error));
    QCOMPARE(readJson(path).value("hash"), QJsonValue(QJsonArray()));
    // Loading appends, so both are emptied to make the checks for empty results mean something.
    read.clear();
    data.clear();
    QVERIFY(QDbManipulator::loadScript(path, read, data, error));
    QVERIFY(read.isEmpty());
    QVERIFY(data.isEmpty());
}

// A fixture in the current form. Members left out are taken from the entry before, as in a
// database, and the third entry repeats the first and is kept.
void TestQDbManipulator::scriptReading()
{
    QList<QRemoteControl> read;
    QByteArray data;
    QString error;
    QVERIFY2(QDbManipulator::loadScript(fixture("script.kvs"), read, data, error), qPrintable(error));
    const QRemoteControl first(7, 4, QStringLiteral("Сидоров"), false, 2, 3, 1);
    // The second is the first but for its id.
    QCOMPARE(read, (QList<QRemoteControl>{first, QRemoteControl(8, 4, QStringLiteral("Сидоров"), false, 2, 3, 1), first}));
    QCOMPARE(data, QByteArray::fromHex("010203"));
}

// Older files list "devices" at the top level, without groups, and are recognised by not having
// the program id 2. The fixture is checked first, then a database text that has such a list.
void TestQDbManipulator::olderScriptForm()
{
    QList<QRemoteControl> read;
    QByteArray data;
    QString error;
    QVERIFY2(QDbManipulator::loadScript(fixture("older.kvs"), read, data, error), qPrintable(error));
    // What an entry lacks is the entry before's; the system, work mode and
    // script action always those of the one system older files knew.
    QCOMPARE(read, (QList<QRemoteControl>{QRemoteControl(5, 1, QStringLiteral("X"), true, 0, 2, 0),
                                          QRemoteControl(6, 1, QStringLiteral("Петров"), true, 0, 2),
                                          QRemoteControl(5, 2, QStringLiteral("Петров"), true, 0, 2, 0)}));
    QCOMPARE(data, QByteArray::fromHex("0a14"));

    // Any program id but 2 is the older form: a database file's too, when it
    // lists remote controls at its top.
    QTemporaryDir dir;
    // This text has the program id 1 and no groups, yet loads as a script because of its top-level
    // devices. Its entry gives system 3, which the older form overrides with 2.
    const QString path = dir.filePath(QStringLiteral("f.kvs"));
    QVERIFY(writeFile(path, database("[]", R"(, "devices": [{"id": 1, "system": 3}])")));
    // Only the remote controls are compared after this load, so data is not emptied.
    read.clear();
    QVERIFY2(QDbManipulator::loadScript(path, read, data, error), qPrintable(error));
    QCOMPARE(read, QList<QRemoteControl>{QRemoteControl(1, 0, QString(), true, 0, 2)});
}

// The two forms are refused with different words. In the current form the file is recognised but
// has no set to read, even if it carries additional data; in the older form, a text without
// devices cannot be told from some other file, so it is a format error. An empty error again means
// the parser's own words.
void TestQDbManipulator::refusedScripts_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    QTest::newRow("current form, no groups") << QByteArray(R"({"program_id": 2, "configs": [], "hash": [1]})")
                                             << QStringLiteral("Файл скрипта не содержит данных о пультах");
    QTest::newRow("current form, empty list")
        << QByteArray(R"({"program_id": "2", "configs": [{"config_type": "rc_configs", "config_list": []}]})")
        << QStringLiteral("Файл скрипта не содержит данных о пультах");
    // The same kind of text loads in olderScriptForm once it lists devices at the top; without
    // them it is refused.
    QTest::newRow("a database file") << database("[]") << QStringLiteral("Неверный формат файла %1");
    QTest::newRow("older form, no devices") << QByteArray(R"({"devices": []})") << QStringLiteral("Неверный формат файла %1");
    QTest::newRow("truncated") << QByteArray(R"({"program_id": 2, "configs": [{"config_type")") << QString();
}

// As with databases, a refused script leaves the caller's list and data as they were, which is why
// both hold something before the call.
void TestQDbManipulator::refusedScripts()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvs"));
    QVERIFY(writeFile(path, content));
    QList<QRemoteControl> read{QRemoteControl(1)};
    QByteArray data("held");
    QString message;
    QVERIFY(!QDbManipulator::loadScript(path, read, data, message));
    if (error.isEmpty())
        QVERIFY(!message.isEmpty());
    else
        QCOMPARE(message, error.contains("%1") ? error.arg(path) : error);
    QCOMPARE(read, QList<QRemoteControl>{QRemoteControl(1)});
    QCOMPARE(data, QByteArray("held"));
}

// A remote-control file's RCs are merged into a set one by one: its list
// is kept whole, repeats included, however long.
void TestQDbManipulator::scriptKeepsItsWholeList()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvs"));
    // Two more than a set may hold, so a reader that used the set's limit would cut the list.
    const int count = QDbManipulator::MaxRemoteControlsPerSet + 2;
    QByteArray devices;
    // Ids repeat after 500, so one that dropped repeats would also come out short.
    for (int i = 0; i < count; ++i)
        devices += QByteArray(i ? "," : "") + "{\"id\": " + QByteArray::number(i % 500) + "}";
    QVERIFY(writeFile(path, R"({"program_id": 2, "configs": [{"config_type": "rc_configs", "config_list": [{"devices": [)" + devices + "]}]}]}"));
    QList<QRemoteControl> read;
    QByteArray data;
    QString error;
    QStringList dropped;
    QVERIFY2(QDbManipulator::loadScript(path, read, data, error, &dropped), qPrintable(error));
    QCOMPARE(read.size(), count);
    // The last entry tells that the end of the file was reached and nothing was sorted: with 1002
    // entries it is (1002 - 1) % 500 = 1.
    QCOMPARE(read.last().id(), quint32((count - 1) % 500));
    QCOMPARE(dropped, QStringList());
}

// Kind 1 is a database, 2 a remote-control file and 0 anything else. The rows ask whether the id
// is found only at the top level, whatever stands before it, and whether the text as a whole is
// valid JSON.
void TestQDbManipulator::fileKind_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("kind");

    QTest::newRow("database file, id as text") << QByteArray(R"({"program_id":"1"})") << 1;
    QTest::newRow("database file, id as number") << QByteArray(R"({"program_id":1})") << 1;
    QTest::newRow("remote-control file") << QByteArray(R"({"program_id":"2"})") << 2;
    QTest::newRow("another program id") << QByteArray(R"({"program_id":"3"})") << 0;
    QTest::newRow("no program id") << QByteArray(R"({"version":"1"})") << 0;
    QTest::newRow("not JSON") << QByteArray("program_id=1") << 0;
    QTest::newRow("a JSON array") << QByteArray(R"([{"program_id":1}])") << 0;
    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("empty object") << QByteArray("{ }") << 0;
    // The nested ids say 2 and one text holds brackets and an escaped quote. The answer must come
    // from the last member at the top, after a number with an exponent and a truth value have been
    // passed over.
    QTest::newRow("after nested values")
        << QByteArray(R"({"configs": [{"program_id": 2, "x": "}\"]{"}], "a": {"b": [1, {"program_id": 2}]}, "n": -1.5e3, "t": true, "program_id": "1"})")
        << 1;
    QTest::newRow("only the top level counts") << QByteArray(R"({"inner": {"program_id": 1}})") << 0;
    // The text ends before any id and is not complete, either of which is enough for 0.
    QTest::newRow("cut off before the id") << QByteArray(R"({"configs": [1, 2)") << 0;
    QTest::newRow("id with blanks around") << QByteArray("{\n  \"program_id\" :\n  2\n}") << 2;
    // The verdict of the whole text, as the readers give it.
    QTest::newRow("a byte-order mark") << QByteArray("\xEF\xBB\xBF{\"program_id\": \"1\"}") << 1;
    // The later of two equal keys counts, as for other members. A reader that stopped at the first
    // id would say 1.
    QTest::newRow("id twice, the later counts") << QByteArray(R"({"program_id": 1, "program_id": 2})") << 2;
    QTest::newRow("key written with an escape") << QByteArray(R"({"program\u005fid": 1})") << 1;
    // 69 zeros and a 2 are still the number 2, so the id's text must not be cut at some fixed
    // length.
    QTest::newRow("id as a text of 70 digits") << QByteArray(R"({"program_id": ")") + QByteArray(69, '0') + R"(2"})" << 2;
    // The id comes first and is valid, but the bracket after it is never closed, so the kind is 0:
    // the check has to read to the end.
    QTest::newRow("not JSON after the id") << QByteArray(R"({"program_id": 1, "configs": [})") << 0;
    // Texts longer than a read, escapes and brackets across its end.
    QByteArray longText(65536 - 20, 'x');
    // Already written as JSON, escapes included: the text it stands for is a quote, four brackets,
    // a backslash and another quote. A backslash before an escaped quote is the case where a
    // reader that lost count would end the text too early.
    longText += R"(\"}]{[\\\")";
    longText += QByteArray(70000, 'y');
    // A key of 65530 letters follows the long value, so keys as well as values go beyond one read.
    QTest::newRow("long texts before the id")
        << QByteArray(R"({"configs": [{"name": ")") + longText + R"("}], ")" + QByteArray(65530, 'k') + R"(": 1, "program_id": 2})"
        << 2;
}

// Only the number is checked here; the words that may come with a 0 are the subject of
// fileKindTellsOnlyOfItsOwnFiles.
void TestQDbManipulator::fileKind()
{
    QFETCH(QByteArray, content);
    QFETCH(int, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("file.kvd"));
    QVERIFY(writeFile(path, content));
    QCOMPARE(QDbManipulator::fileKind(path), kind);
}

// Neither a missing file nor a folder is an error to the caller, just no known kind.
void TestQDbManipulator::fileKindOfMissingFile()
{
    QTemporaryDir dir;
    QCOMPARE(QDbManipulator::fileKind(dir.filePath(QStringLiteral("none.kvd"))), 0);
    QCOMPARE(QDbManipulator::fileKind(dir.path()), 0);
}

// Checks the kind on files the program writes itself, where "configs" comes before "program_id" in
// key order, so the id is met only after the sets.
void TestQDbManipulator::fileKindOfWrittenFiles()
{
    QTemporaryDir dir;
    Lists saved;
    // The name looks like a remote-control file's text and the owner like closing brackets; both
    // are values and must not affect the kind.
    saved.rcs << rcSet(1, QStringLiteral("{\"program_id\": 2}"), {QRemoteControl(1, 0, QStringLiteral("\"}]"))});
    QString error;
    QVERIFY(QDbManipulator::saveDatabase(dir.filePath("a.kvd"), saved.targets(), error));
    QVERIFY(QDbManipulator::saveScript(dir.filePath("a.kvs"), {QRemoteControl(1)}, {}, error));
    QCOMPARE(QDbManipulator::fileKind(dir.filePath("a.kvd")), 1);
    QCOMPARE(QDbManipulator::fileKind(dir.filePath("a.kvs")), 2);
    QCOMPARE(QDbManipulator::fileKind(fixture("handwritten.kvd")), 1);
    // Older scripts have no id the kind check knows and give 0, though loadScript reads them.
    QCOMPARE(QDbManipulator::fileKind(fixture("older.kvs")), 0);
}

// A file given at start or by a second start is passed over without a word,
// unless it names itself a database or remote-control file and cannot be
// read to its end: then the words are the readers'.
void TestQDbManipulator::fileKindTellsOnlyOfItsOwnFiles_data()
{
    // What decides is whether the id was read before the text broke off. In the third row the cut
    // falls within the key itself, so the file has not yet named itself and nothing is said.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("told");
    QTest::newRow("a database file cut short") << QByteArray(R"({"program_id": 1, "configs": [{"name": )") << true;
    QTest::newRow("a remote-control file cut short") << QByteArray(R"({"program_id": "2", "configs": )") << true;
    QTest::newRow("cut before its id") << QByteArray(R"({"configs": [], "program_id)") << false;
    QTest::newRow("other bytes") << QByteArray("\x89PNG\r\n") << false;
    QTest::newRow("another program's JSON") << QByteArray(R"({"program_id": 7})") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

// The kind is 0 in every row; the difference lies in the error text. It stays empty for foreign
// files and otherwise equals what loadDatabase says about the same file, even for a remote-control
// file, since the broken text is met before the kind matters.
void TestQDbManipulator::fileKindTellsOnlyOfItsOwnFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, told);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    QVERIFY(writeFile(path, content));
    QString error;
    QCOMPARE(QDbManipulator::fileKind(path, &error), 0);
    if (!told) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        return;
    }
    Lists read;
    QString loadError;
    QVERIFY(!QDbManipulator::loadDatabase(path, read.targets(), loadError));
    QCOMPARE(error, loadError);
    QVERIFY(error.startsWith(QStringLiteral("Ошибка в файле ")));
}

void TestQDbManipulator::openFileGivesTheKindAndTheLoadOfOnePass_data()
{
    // "loaded" tells whether the database load succeeds. A remote-control file therefore has kind
    // 2 and is not loaded, and a database with a wrong shape or too many units has kind 1 and is
    // not loaded either. Files that are cut short have kind 0 whatever id they name.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("loaded");
    // The RC group shared by several rows: one set with two remote controls, the second of which
    // has no owner and a negative group.
    const QByteArray rcs = R"({"config_type": "rc_configs", "config_list": [{"name": "Двор", "number": 3, "devices": [
        {"id": 1, "system": 2, "ownerName": "Иванов"}, {"id": 2, "system": 2, "group": -5}]}]})";
    QTest::newRow("database file, some RCs left out") << database("[" + rcs + "]", R"(, "hash": [1, 2, 255])") << 1 << true;
    QTest::newRow("database file, id as number")
        << QByteArray(R"({"configs": [)" + rcs + R"(], "program_id": 1, "version": "64"})") << 1 << true;
    // "configs" is an object here and not a list: valid JSON, so the kind is known, but not a
    // database that can be read.
    QTest::newRow("database file of a wrong shape") << database(R"({"a": 1})") << 1 << false;
    // Sixteen units numbered 1 and one numbered 2 make 17, one above the limit, each with an
    // allowed number.
    QTest::newRow("database file, too many units")
        << database(R"([{"config_type": "exdev_configs", "config_list": [)"
                    + QByteArray(R"({"number": 1},)").repeated(16) + R"({"number": 2}]}])")
        << 1 << false;
    QTest::newRow("database file cut short") << QByteArray(R"({"program_id": 1, "configs": [{"name": )") << 0 << false;
    QTest::newRow("remote-control file") << QByteArray(R"({"program_id": "2", "configs": [)" + rcs + "]}") << 2 << false;
    QTest::newRow("remote-control file cut short") << QByteArray(R"({"program_id": "2", "configs": )") << 0 << false;
    QTest::newRow("another program id") << QByteArray(R"({"program_id": 7, "configs": []})") << 0 << false;
    QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n") << 0 << false;
    QTest::newRow("empty") << QByteArray() << 0 << false;
    // "-" and "/" are not contents but signs to the test: no file is written for the first, and
    // the second uses the folder itself as the path.
    QTest::newRow("missing") << QByteArray("-") << 0 << false;
    QTest::newRow("a folder") << QByteArray("/") << 0 << false;
}

// What the window reads once is what the kind check and the load would
// each have said: the kind and its words, whether it loaded and why not,
// what it holds and what was left out.
void TestQDbManipulator::openFileGivesTheKindAndTheLoadOfOnePass()
{
    // Calls fileKind and loadDatabase one after the other for the expected answers, then openFile
    // on the same path, and compares each part of the result. The row's own columns are checked
    // too, so that the three functions cannot agree on a wrong answer unnoticed.
    QFETCH(QByteArray, content);
    QFETCH(int, kind);
    QFETCH(bool, loaded);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("файл.kvd"));
    if (content == "/")
        path = dir.path();
    else if (content != "-")
        QVERIFY(writeFile(path, content));

    QString refused;
    const int expectedKind = QDbManipulator::fileKind(path, &refused);
    QCOMPARE(expectedKind, kind);
    Lists expected;
    QString loadError;
    QStringList dropped;
    QStringList notices;
    const bool loads = QDbManipulator::loadDatabase(path, expected.targets(), loadError, &dropped, &notices);

    Lists read;
    FileNotes notes;
    // Reads into lists of its own, so nothing from the load before can stand in for what this call
    // should have read.
    const QDbManipulator::OPENED_T opened = QDbManipulator::openFile(path, read.targets(), notes);
    QCOMPARE(opened.kind, kind);
    QCOMPARE(opened.refused, refused);
    QCOMPARE(opened.loaded, loaded);
    QCOMPARE(opened.loaded, loads);
    // The error is empty after a load that succeeded and otherwise has loadDatabase's words, also
    // when the kind is 0 and refused says nothing.
    QCOMPARE(opened.error, loaded ? QString() : loadError);
    QCOMPARE(describe(read), describe(expected));
    QCOMPARE(read.units.size(), expected.units.size());
    QCOMPARE(read.data, expected.data);
    // openFile fills FileNotes while the other load fills string lists; fileNoteLines brings the
    // notes into the same form.
    QCOMPARE(fileNoteLines(notes.dropped), dropped);
    QCOMPARE(fileNoteLines(notes.notices), notices);
    // A row that loads has to yield something, or the comparisons above would have been between
    // empty results.
    if (loaded)
        QVERIFY(!dropped.isEmpty() || !read.data.isEmpty() || !read.rcs.isEmpty());
}

PORTIVO_TEST(TestQDbManipulator)
#include "tst_qdbmanipulator.moc"
