// One verdict for every file: the database reader, the remote-control file
// reader and the file kind give for a text what Qt's document of the whole
// text says, and a text that is no JSON is refused at its first fault. The texts
// are those on which the readers once disagreed, and the fuzz target's seed
// corpus, which holds them too.

#include "common/testregistry.h"
#include "dbfilereference.h"
#include "model/qdbmanipulator.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The extra text is spliced in between the configs value and the closing brace, so it has to bring
// its own leading comma: "[]" with ', "hash": [1]' gives {"program_id": 1, "configs": [], "hash":
// [1]}. Nothing is checked or escaped here, which lets callers pass broken JSON or a second
// "configs" member as well.
QByteArray database(const QByteArray &configs, const QByteArray &extra = QByteArray())
{
    return R"({"program_id": 1, "configs": )" + configs + extra + "}";
}

// The plain good case, one group with one set and one remote control. Rows that are about the text
// around it reuse it, so it has to stay loadable by itself.
const QByteArray oneSet = R"([{"config_type": "rc_configs", "config_list": [{"name": "Двор", "number": 3, "devices": [{"id": 5, "ownerName": "Иванов", "system": 2}]}]}])";

// An RC set whose remote control holds a list nested so deep that the
// innermost bracket stands at that depth from the file's top.
QByteArray nestedTo(int depth, const QByteArray &devicesKey = "devices")
{
    // root, configs, group, list, entry, devices, remote control
    const int around = 7;
    // Seven brackets are already open around the list, so a depth of 1024 leaves 1017 to write and
    // 1025 leaves 1018. Below a depth of 8 no bracket would be left and "x" would have no value,
    // which is no JSON.
    const int inner = depth - around;
    // The key goes into the JSON as it stands, so a caller can spell "devices" with an escape and
    // still mean the same member.
    return R"({"program_id": 1, "configs": [{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, ")"
           + devicesKey + R"(": [{"id": 1, "x": )" + QByteArray(inner, '[') + QByteArray(inner, ']') + "}]}]}]}";
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: that one fills a table, then
// the test runs once for each row. QFETCH finds a column by name and type, so both have to match
// the addColumn call. All the tests put their texts through dbreference::differences(), whose
// empty answer means agreement; what they check beyond it pins the verdict itself to written
// values.
class TestReadersAgree : public QObject
{
    Q_OBJECT

private slots:
    void oneVerdict_data();
    void oneVerdict();
    void firstFaultIsNamed_data();
    void firstFaultIsNamed();
    void numbersAsQtReadsThem_data();
    void numbersAsQtReadsThem();
    void valuesAsThePropertyMapWritesThem_data();
    void valuesAsThePropertyMapWritesThem();
    void textsAsQtReadsThem_data();
    void textsAsQtReadsThem();
    void piecesSplitAnywhere_data();
    void piecesSplitAnywhere();
    void seedCorpusAgrees();
    void largeFileAgrees();
};

void TestReadersAgree::oneVerdict_data()
{
    QTest::addColumn<QByteArray>("text");
    // What fileKind() has to answer: 1 or 2 after the program id, 0 where the text is no JSON or
    // has no program id. A kind of 1 does not promise that the file loads, as the row with a wrong
    // later "configs" shows.
    QTest::addColumn<int>("kind");
    // Empty: the database reader loads the text; else the start of its words.
    QTest::addColumn<QString>("refused");

    QTest::newRow("a byte-order mark before the text") << "\xEF\xBB\xBF" + database(oneSet) << 1 << QString();
    // The text is good JSON and the later id counts, so the kind is 2 and the database reader
    // refuses the format, not the text. A reader that stopped at the first id would answer 1.
    QTest::newRow("program id twice: 1, then 2") << QByteArray(R"({"program_id": 1, "configs": [], "program_id": 2})")
                                                 << 2 << QStringLiteral("Неверный формат файла");
    // The later id counts here too, and being the text "1" it serves as the number 1.
    QTest::newRow("program id twice: 2, then 1") << QByteArray(R"({"program_id": 2, "configs": [], "program_id": "1"})")
                                                 << 1 << QString();
    QTest::newRow("keys written with escapes")
        << QByteArray(R"({"program\u005fid": "1", "config\u0073": [{"config_type": "rc_\u0063onfigs", "config_list": [{"name": "a", "number": 1, "dev\u0069ces": [{"\u0069d": 7}]}]}]})")
        << 1 << QString();
    // 69 zeros and a 1 make a text worth 1, so its length must not decide whether it is a program
    // id.
    QTest::newRow("program id as a text of 70 digits")
        << QByteArray(R"({"program_id": ")") + QByteArray(69, '0') + R"(1", "configs": []})" << 1 << QString();
    // The good id has been passed by the time the stray brace comes, yet the kind is 0: no answer
    // may be given before the whole text has proved to be JSON.
    QTest::newRow("not JSON after a good program id")
        << QByteArray(R"({"program_id": 1, "configs": [}]})") << 0 << QStringLiteral("Ошибка в файле");
    // The length is passed because a plain C string would end at its first zero byte, and nothing
    // would be appended.
    QTest::newRow("a zero byte after the document") << database("[]") + QByteArray("\0{}", 3) << 0
                                                    << QStringLiteral("Ошибка в файле");
    // These two rows fix the limit from both sides: bracket 1024 is still accepted, bracket 1025
    // refuses the file.
    QTest::newRow("nested to the limit") << nestedTo(1024) << 1 << QString();
    QTest::newRow("nested one deeper") << nestedTo(1025) << 0 << QStringLiteral("Ошибка в файле");
    QTest::newRow("nested one deeper, a key with an escape")
        << nestedTo(1025, "devic\\u0065s") << 0 << QStringLiteral("Ошибка в файле");
    QTest::newRow("a lone surrogate in an owner")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "devices": [{"ownerName": "\udc01"}]}]}])")
        << 1 << QString();
    QTest::newRow("a surrogate pair in an owner")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "devices": [{"ownerName": "\ud83d\ude97"}]}]}])")
        << 1 << QString();
    // An ordinary literal, not a raw one, so that the file holds the tab byte itself. Strict JSON
    // wants it escaped, but Qt takes it, and so must the readers.
    QTest::newRow("a tab unescaped in a name")
        << database("[{\"config_type\": \"rc_configs\", \"config_list\": [{\"name\": \"a\tb\"}]}]") << 1
        << QString();
    // The zero byte is joined on as a QByteArray of its own, since within the literal it would cut
    // off the rest of the text.
    QTest::newRow("control characters, a zero byte among them, unescaped in names")
        << database("[{\"config_type\": \"rc_configs\", \"config_list\": [{\"name\": \"a\x01\x1f\x7f\n\", \"number\": 1}, "
                    "{\"name\": \"b" + QByteArray(1, '\0') + "c\", \"number\": 2}]}]")
        << 1 << QString();
    // The name comes out as q'U0041/ because a capital U starts no code escape. The owner holds
    // two high surrogates and a low one that an x keeps apart, so none of them pairs up.
    QTest::newRow("escapes Qt takes for the character after the backslash")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "\q\'\U0041\/", "number": 1, "devices": [{"ownerName": "\ud800\ud800x\udc00"}]}]}])")
        << 1 << QString();
    // 1e400 is above the largest double, about 1.8e308. One such number refuses the whole file,
    // wherever it stands.
    QTest::newRow("a number beyond a double") << database("[]", R"(, "hash": [1e400])") << 0
                                              << QStringLiteral("Ошибка в файле");
    // The type becomes known after the first list has gone by, and that list is then replaced by
    // the second. With the later member counting at each level, what remains is set p with number
    // 3 and the params "02".
    QTest::newRow("the type before the list, members twice")
        << database(R"([{"config_list": [{"number": 1}], "config_type": "params_configs", "config_list": [{"name": "p", "number": 2, "number": 3, "params": ["01", "zz"], "params": ["02"]}]}])")
        << 1 << QString();
    QTest::newRow("a remote control's member twice: the later counts")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "devices": [{"id": "x", "id": 5}, {"id": 6, "id": "x"}, {"group": 1, "group": [70000]}]}]}])")
        << 1 << QString();
    QTest::newRow("a member twice, the later no value of it: what the entry before gave stays")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "devices": [{"id": 1, "ownerName": "A", "group": 4}, {"id": 2, "ownerName": "B", "ownerName": 5, "group": 7, "group": "x"}, {"id": 3}, {"id": 4, "ownerName": 6, "ownerName": "C"}, {"id": 5}]}]}])")
        << 1 << QString();
    // The first argument closes one "configs" value and opens another: the text "none" is wrong
    // for the member, but the list after it replaces it, so the file loads.
    QTest::newRow("configs twice, the earlier wrong") << database(R"("none", "configs": )" + oneSet) << 1 << QString();
    // The reverse order: an object replaces the good list. The text is still JSON, so the kind
    // stays 1 and the refusal is about the format.
    QTest::newRow("configs twice, the later wrong") << database(oneSet + R"(, "configs": {})") << 1
                                                    << QStringLiteral("Неверный формат файла");
    // Groups of one type need not stand together, and the group of another type between them, with
    // a bare 5 in its list, does not stop the file from loading.
    QTest::newRow("two groups of a type, one unknown")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1}, {"name": "b", "number": 2}]},
                       {"config_type": "link_configs", "config_list": [{}, 5, {}]},
                       {"config_type": "rc_configs", "config_list": [{"name": "c", "number": 3}]}])")
        << 1 << QString();
    QTest::newRow("units and parameter sets")
        << database(R"([{"config_type": "exdev_configs", "config_list": [{"name": "u", "number": 2, "id": "7", "rc_link": 3, "version": [1, -1, 255, 0]}, {"number": 3, "version": [1, 2]}]},
                       {"config_type": "params_configs", "config_list": [{"name": "", "number": 0, "dev_type": 4, "params": ["2C01", null, 5]}]}])",
                    R"(, "hash": ["1", 2.0, 255])")
        << 1 << QString();
    QTest::newRow("a remote-control file") << QByteArray(R"({"program_id": "2", "configs": [{"config_type": "rc_configs", "config_list": [{"devices": [{"id": 1, "system": 3}, {"id": 1, "system": 3}, "x"]}, 7]}], "hash": [9]})")
                                           << 2 << QStringLiteral("Неверный формат файла");
    // There is no program id at all, hence kind 0, yet the text is JSON. The database reader
    // therefore complains of the format and not of a fault in the text.
    QTest::newRow("an older remote-control file")
        << QByteArray(R"({"devices": [{"id": 5, "system": "no", "workMode": 99}, {"id": -5}], "hash": [1]})") << 0
        << QStringLiteral("Неверный формат файла");
    // Qt's object keeps its keys sorted and the later of two equal ones, so this one is written
    // with a first and b as 2, whatever the order in the file.
    QTest::newRow("an object inside an owner shown as Qt writes it")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "devices": [{"ownerName": {"b": 1, "a": [true, null], "b": 2}}]}]}])")
        << 1 << QString();
}

void TestReadersAgree::oneVerdict()
{
    QFETCH(QByteArray, text);
    QFETCH(int, kind);
    QFETCH(QString, refused);
    QTemporaryDir dir;
    // This call has to come first: the directory starts empty, and it is differences() that leaves
    // the text there as read.kvd, which the lines below open.
    const QString differences = dbreference::differences(text, dir.path());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));

    const QString path = dir.filePath(QStringLiteral("read.kvd"));
    QCOMPARE(QDbManipulator::fileKind(path), kind);
    const dbreference::Verdict verdict = dbreference::databaseReader(path);
    // The start of the message is compared and no more, since the path and, for a fault in the
    // text, its place follow it.
    if (refused.isEmpty())
        QVERIFY2(verdict.loaded, qPrintable(verdict.error));
    else
        QVERIFY2(!verdict.loaded && verdict.error.startsWith(refused), qPrintable(verdict.error));
}

// Whatever follows, the first fault in the file is the one named, where it
// stands.
void TestReadersAgree::firstFaultIsNamed_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error"); // "%1" the path

    // The path is filled in by the test.
    auto at = [](int line, int column, const char *reason) {
        // Joined with plus and not with arg(), because arg() would put the line number into the %1
        // that is kept for the path. at(2, 15, ...) gives "%1 (строка 2, символ 15): " and the
        // reason; both counts start at 1.
        return QStringLiteral("Ошибка в файле %1 (строка ") + QString::number(line) + QStringLiteral(", символ ")
               + QString::number(column) + QStringLiteral("): ") + QString::fromUtf8(reason);
    };
    // Column 15 of the second line is the brace after tru, the place where the e of true was due.
    // The missing colon on the third line must not be reported, as it comes later.
    QTest::newRow("two faults, in the second entry and after it")
        << QByteArray("{\"program_id\": 1, \"configs\": [{\"config_type\": \"rc_configs\", \"config_list\": [{},\n"
                      "  {\"name\": tru},\n"
                      "  {\"name\" \"b\"}]}]}")
        << at(2, 15, "недопустимое значение");
    // The line has 58 characters, and a fault at the end of the file is placed one past the last
    // of them.
    QTest::newRow("cut inside an entry") << QByteArray("{\"program_id\": 1, \"configs\": [{\"config_list\": [{\"name\": \"a")
                                         << at(1, 59, "текст не закрыт кавычкой");
    // Both the object and the list are open at the end; the innermost one is named.
    QTest::newRow("cut after a value") << QByteArray("{\"configs\": [1,\n 2") << at(2, 3, "массив не закрыт");
    QTest::newRow("no colon") << QByteArray("{\"configs\" []}") << at(1, 12, "после имени нет двоеточия");
    QTest::newRow("no comma between members") << QByteArray("{\"a\": 1 \"b\": 2}")
                                              << at(1, 9, "между значениями нет запятой");
    // The x is character 17 of its line. Counted in bytes it would be 25, since the eight Cyrillic
    // letters before it take two bytes each.
    QTest::newRow("characters counted, not bytes") << QByteArray("{\"имя\": 1,\n \"ключ\": \"знач\" x}")
                                                   << at(2, 17, "между значениями нет запятой");
    // The mark's three bytes move nothing: x is the seventh character counted from the brace.
    QTest::newRow("a byte-order mark is no character") << QByteArray("\xEF\xBB\xBF{\"a\": x}")
                                                       << at(1, 7, "недопустимое значение");
    // The q at column 13 is what spoils the escape, but the place named is column 9, where the
    // escape begins.
    QTest::newRow("a bad escape at its backslash") << QByteArray("{\"a\": \"x\\u00qy\"}")
                                                   << at(1, 9, "недопустимая escape-последовательность в тексте");
    // A backslash before an ASCII letter with no meaning of its own yields that letter, while one
    // before a byte of 0x80 or more is a fault.
    QTest::newRow("a backslash before a byte above ASCII") << QByteArray("{\"a\": \"x\\\xC3\xA9y\"}")
                                                           << at(1, 9, "недопустимая escape-последовательность в тексте");
    // The escape has two of its four digits when the file ends. What is missing could still have
    // come, so the unclosed text is reported at the end, not a bad escape at column 9.
    QTest::newRow("an escape cut by the end of the file") << QByteArray("{\"a\": \"x\\ud8")
                                                          << at(1, 13, "текст не закрыт кавычкой");
    QTest::newRow("not UTF-8") << QByteArray("{\"a\": \"x\xC3\x28\"}") << at(1, 9, "текст не в кодировке UTF-8");
    QTest::newRow("a number cut") << QByteArray("[1e") << at(1, 4, "файл обрывается на числе");
    // Qt takes "1." as a complete number, so here the list is what the end of the file cuts off,
    // whereas after "1e" it is the number.
    QTest::newRow("a number whole up to its point, then the end") << QByteArray("[1.") << at(1, 4, "массив не закрыт");
    QTest::newRow("a number with no digits in its exponent") << QByteArray("[1ex]") << at(1, 4, "недопустимое число");
    // Column 4 is the e: up to there a digit could still have followed the minus and the point.
    QTest::newRow("a number with no digits at all") << QByteArray("[-.e1]") << at(1, 4, "недопустимое число");
    // A number too large is known as such after its last digit, so the place given is its start,
    // unlike a malformed one, which is faulted at the offending character.
    QTest::newRow("a number beyond a double, at its start") << QByteArray("[1,\n -1.9e308]")
                                                            << at(2, 2, "недопустимое число");
    // The brackets are never closed either, but the depth is exceeded at number 1025, before the
    // end of the text is reached.
    QTest::newRow("too deep, at the bracket") << QByteArray(1025, '[')
                                              << at(1, 1025, "слишком глубокая вложенность");
    QTest::newRow("more after the document") << QByteArray("{} {}") << at(1, 4, "лишние данные после конца документа");
    // An empty file has no place to point at, so this message carries the path alone.
    QTest::newRow("blanks only") << QByteArray(" \n\t ") << QStringLiteral("Файл пуст: %1");
}

void TestReadersAgree::firstFaultIsNamed()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString differences = dbreference::differences(text, dir.path());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    const QString path = dir.filePath(QStringLiteral("read.kvd"));
    // The same words are expected from both readers, down to the place, so a change to one
    // reader's message has to be made in the other as well.
    QCOMPARE(dbreference::databaseReader(path).error, error.arg(path));
    QCOMPARE(dbreference::scriptReader(path).error, error.arg(path));
}

// Every number as Qt's parser reads it, whatever its digits and exponent:
// the values and refusals stand written out here and are held against Qt
// itself, then read by the readers in an ignored member, an RC's flag and
// id, and a byte of the additional data.
void TestReadersAgree::numbersAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");

    const QByteArray zeros(360, '0');
    QTest::newRow("zero with 360 zeros after its point") << "0." + zeros << true << 0.0;
    QTest::newRow("zero, negative exponent") << QByteArray("0e-23") << true << 0.0;
    QTest::newRow("zero with a fraction, negative exponent") << QByteArray("0.0e-30") << true << 0.0;
    // Zero times any power of ten is zero, so the exponent alone must not refuse the number,
    // though 1e400 is refused.
    QTest::newRow("zero, exponent beyond a double's") << QByteArray("0e400") << true << 0.0;
    // The exponent does not fit even 64 bits. A counter that wrapped round or gave up would turn
    // this zero into a refusal.
    QTest::newRow("zero, exponent of 20 digits") << QByteArray("0e99999999999999999999") << true << 0.0;
    // Minus zero compares equal to 0.0, so the sign of the zero is not what this row tests.
    QTest::newRow("minus zero") << QByteArray("-0") << true << 0.0;
    QTest::newRow("minus zero with a fraction") << QByteArray("-0.0") << true << 0.0;
    QTest::newRow("one with a fraction") << QByteArray("1.0") << true << 1.0;
    QTest::newRow("hundred with an exponent") << QByteArray("1e2") << true << 100.0;
    QTest::newRow("a byte through its exponent") << QByteArray("2.55E+2") << true << 255.0;
    // The 1 stands at the 401st place after the point, and times 10 to the 401 that is exactly 1.
    // Digits and exponent have to be weighed together, for either alone is outside a double's
    // range.
    QTest::newRow("a whole number after 400 zeros") << "0." + QByteArray(400, '0') + "1e401" << true << 1.0;
    // Strict JSON wants digits on both sides of the point, but Qt's parser makes do with one side.
    // A point with no digit at all is refused further down.
    QTest::newRow("a point and no digits after it") << QByteArray("1.") << true << 1.0;
    QTest::newRow("a point before the digits") << QByteArray(".5") << true << 0.5;
    QTest::newRow("minus, a point before the digits") << QByteArray("-.5") << true << -0.5;
    QTest::newRow("the largest double") << QByteArray("1.7976931348623157e308") << true << 1.7976931348623157e308;
    QTest::newRow("a subnormal") << QByteArray("1e-320") << true << 1e-320;
    // Half the least subnormal lies between this number and the one ending in 327 below. This one
    // rounds up to the subnormal and is read, the other rounds to zero and is refused.
    QTest::newRow("rounding up to the least subnormal") << QByteArray("2.4703282292062328e-324") << true << 4.9406564584124654e-324;
    // This is 2^53 + 1, which no double can hold, so as a double it becomes the even neighbour
    // 9007199254740992.
    QTest::newRow("an integer beyond 2^53") << QByteArray("9007199254740993") << true << 9007199254740992.0;
    // This is 2^63, one more than a signed 64-bit integer holds, so the number can live on only as
    // a double.
    QTest::newRow("an integer beyond 2^63") << QByteArray("9223372036854775808") << true << 9223372036854775808.0;
    QTest::newRow("an integer below -2^63") << QByteArray("-9223372036854775809") << true << -9223372036854775808.0;
    // 2^32 - 1 still fits an unsigned id of 32 bits, and the next row, 2^32, is cut to 0.
    QTest::newRow("the largest id as a fraction") << QByteArray("4294967295.0") << true << 4294967295.0;
    QTest::newRow("one beyond the largest id") << QByteArray("4294967296e0") << true << 4294967296.0;
    QTest::newRow("a fraction") << QByteArray("1.5") << true << 1.5;
    // The digits exceed the largest double by more than half a step, so rounding leads to infinity
    // and to a refusal.
    QTest::newRow("rounding to infinity") << QByteArray("1.7976931348623159e308") << false << 0.0;
    QTest::newRow("beyond a double") << QByteArray("1.9e308") << false << 0.0;
    QTest::newRow("beyond a double, two digits") << QByteArray("10e308") << false << 0.0;
    QTest::newRow("beyond a double, minus") << QByteArray("-1e309") << false << 0.0;
    QTest::newRow("a one after 360 zeros") << "1" + zeros << false << 0.0;
    // A number that is not zero but rounds to zero is refused, whereas 0e-23, a true zero, is
    // read. The result alone cannot tell the two apart; the digits have to be looked at.
    QTest::newRow("rounding to zero") << QByteArray("1e-400") << false << 0.0;
    QTest::newRow("rounding to zero, a fraction") << QByteArray("0.1e-323") << false << 0.0;
    QTest::newRow("rounding to zero, just below the least subnormal's half") << QByteArray("2.4703282292062327e-324")
                                                                            << false << 0.0;
    QTest::newRow("rounding to zero, an id") << QByteArray("1193046e-406") << false << 0.0;
    QTest::newRow("rounding to zero, exponent of 20 digits") << QByteArray("1e-99999999999999999999") << false << 0.0;
    QTest::newRow("no digit in the exponent") << QByteArray("1e+") << false << 0.0;
    QTest::newRow("a minus alone") << QByteArray("-") << false << 0.0;
    QTest::newRow("a point alone") << QByteArray(".") << false << 0.0;
    QTest::newRow("a leading zero") << QByteArray("01") << false << 0.0;
    QTest::newRow("a plus") << QByteArray("+1") << false << 0.0;
}

void TestReadersAgree::numbersAsQtReadsThem()
{
    QFETCH(QByteArray, number);
    QFETCH(bool, readable);
    QFETCH(double, value);

    // What stands written above is Qt's.
    QJsonParseError error;
    // QJsonDocument takes a list or an object at the top and no bare number, so the number is
    // wrapped in a list.
    const QJsonDocument qt = QJsonDocument::fromJson("[" + number + "]", &error);
    QCOMPARE(error.error == QJsonParseError::NoError, readable);
    if (readable)
        QCOMPARE(qt.array().at(0).toDouble(), value);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.kvd"));
    // True when every byte went out. The file is closed as the lambda returns, so the text is on
    // disk before a reader opens it.
    auto write = [&path](const QByteArray &text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    };
    const QString rcFile = QStringLiteral("{\"program_id\": 2, \"time\": %1, \"configs\": [{\"config_type\": "
                                          "\"rc_configs\", \"config_list\": [{\"devices\": [{\"id\": 1}]}]}]}");
    // The lines below pick these by index, so the order counts: the ignored member, the
    // remote-control file, the flag and id, the additional data. In the third, the first remote
    // control takes the number as its flag and the second as its id.
    const QByteArray texts[] = {
        R"({"program_id": 1, "time": )" + number + R"(, "configs": []})",
        rcFile.arg(QString::fromLatin1(number)).toUtf8(),
        database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 4242, "active": )"
                 + number + R"(}, {"id": )" + number + "}]}]}]"),
        database("[]", R"(, "hash": [)" + number + "]"),
    };
    for (const QByteArray &text : texts) {
        const QString differences = dbreference::differences(text, dir.path());
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    // The member that is read by no one: only whether the file opens.
    QVERIFY(write(texts[0]));
    QCOMPARE(QDbManipulator::fileKind(path), readable ? 1 : 0);
    dbreference::Verdict verdict = dbreference::databaseReader(path);
    QVERIFY2(verdict.loaded == readable, qPrintable(verdict.error));
    // Three reasons are allowed because a bad number is not always seen as one: in 01 the zero can
    // pass for a whole number with a stray 1 behind it, and +1 need not start a number at all.
    if (!readable)
        QVERIFY2(verdict.error.endsWith(QStringLiteral("недопустимое число"))
                     || verdict.error.endsWith(QStringLiteral("между значениями нет запятой"))
                     || verdict.error.endsWith(QStringLiteral("недопустимое значение")),
                 qPrintable(verdict.error));
    QVERIFY(write(texts[1]));
    QCOMPARE(QDbManipulator::fileKind(path), readable ? 2 : 0);
    QCOMPARE(dbreference::scriptReader(path).loaded, readable);
    if (!readable)
        return;

    // As a flag and as an id: the number as Qt converts it (a whole one
    // within 64 bits exactly, any other rounded as Qt rounds it, beyond 64
    // bits as Qt's build makes one of it), cut to 32 bits for an id; a flag
    // of what is not 0.
    const QVariant held = qt.array().at(0).toVariant();
    const bool whole64 = held.userType() == QMetaType::LongLong;
    const qint64 whole = held.toLongLong();
    const bool active = held.toBool();
    QVERIFY(write(texts[2]));
    verdict = dbreference::databaseReader(path);
    QVERIFY2(verdict.loaded, qPrintable(verdict.error));
    // The words run id, group, owner in quotes, flag, system, then two more values. Members the
    // file leaves out stand at their defaults here.
    QStringList rcs{QStringLiteral("  4242 0 '' %1 0 0 0").arg(active)};
    // The second takes the first one's flag, which it does not give.
    const quint32 id = quint32(quint64(whole));
    // Both remote controls have system 0, so the smaller id is listed first. For 4294967296 the
    // low 32 bits are 0 and the line goes before 4242; for 1.5 the rounded id is 2.
    rcs.insert(id < 4242 ? 0 : 1, QStringLiteral("  %1 0 '' %2 0 0 0").arg(id).arg(active));
    QVERIFY2(verdict.content.mid(1) == rcs, qPrintable(verdict.content.join(QLatin1Char('|'))));
    QCOMPARE(verdict.dropped.size(), 0);
    // Told when the id is not the number the file writes.
    const bool idConverted = !whole64 || whole != qint64(id);
    QCOMPARE(verdict.converted.join(QLatin1Char('\n')).contains(QStringLiteral(", пульт 2: id ")), idConverted);

    // As a byte of the additional data: Qt's int of it, modulo 256.
    QVERIFY(write(texts[3]));
    verdict = dbreference::databaseReader(path);
    QVERIFY(verdict.loaded);
    // For 255 the byte is FF, and for 1.5, which rounds to 2, it is 02.
    QCOMPARE(verdict.data, QByteArray(1, char(quint8(held.toInt()))));
}

// Values of every kind where a member stands, in whole files: the reader
// gives what the reference does (every member written through Qt's
// property system onto an object of the members' declared types), and
// that is what is written here.
void TestReadersAgree::valuesAsThePropertyMapWritesThem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("database");
    // The loaded content as the reference words it, after the first line
    // (the set's own) for a database file.
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<QByteArray>("data");
    // Whether a value was converted, and told so.
    QTest::addColumn<bool>("told");

    // The name is spliced in as raw JSON, quotes included, so a row can put a number where the
    // text belongs.
    const auto set = [](const QByteArray &devices, const QByteArray &name = "\"a\"") {
        return database(R"([{"config_type": "rc_configs", "config_list": [{"name": )" + name
                        + R"(, "number": 1, "devices": [)" + devices + "]}]}]");
    };
    const auto rc = [](const char *line) { return QStringLiteral("  ") + QString::fromUtf8(line); };
    QTest::newRow("an id of no number is 0") << set(R"({"id": "abc"})") << true << QStringList{rc("0 0 '' 1 0 0 0")}
                                             << QByteArray() << true;
    // Members an entry omits keep the value of the entry before. Id true becomes 1 and inherits
    // group 5 and system 3; group false sets 0; system "x" sets 0; the flag "abc" counts as true.
    // The lines are listed by system and then by id: 3 and 4 first, then 1, 2 and 9.
    QTest::newRow("flags and texts where numbers stand, a text for a flag")
        << set(R"({"id": 9, "active": false, "group": 5, "system": 3}, {"id": true}, {"id": 2, "group": false}, {"id": 3, "system": "x"}, {"id": 4, "active": "abc"})")
        << true
        << QStringList{rc("3 0 '' 0 0 0 0"), rc("4 0 '' 1 0 0 0"), rc("1 5 '' 0 3 0 0"), rc("2 0 '' 0 3 0 0"),
                       rc("9 5 '' 0 3 0 0")}
        << QByteArray() << true;
    // A group holds 16 bits: 70000 - 65536 = 4464. The text "-1" becomes 4294967295 as an id but 0
    // as a group, and 1e19, beyond 64 bits, ends as id 0.
    QTest::newRow("a text beyond the group, a text of -1, beyond 64 bits")
        << set(R"({"id": 1, "group": "70000"}, {"id": "-1"}, {"id": 1e19, "group": "-1"})") << true
        << QStringList{rc("0 0 '' 1 0 0 0"), rc("1 4464 '' 1 0 0 0"), rc("4294967295 4464 '' 1 0 0 0")} << QByteArray() << true;
    // A number or a flag is turned into its text and null empties the owner, but a list cannot
    // become a text, so the fifth entry keeps the d of the fourth.
    QTest::newRow("owners of a number, a flag, null, a list")
        << set(R"({"id": 1, "ownerName": 5}, {"id": 2, "ownerName": true}, {"id": 3, "ownerName": null}, {"id": 4, "ownerName": "d"}, {"id": 5, "ownerName": [1]})")
        << true
        << QStringList{rc("1 0 '5' 1 0 0 0"), rc("2 0 'true' 1 0 0 0"), rc("3 0 '' 1 0 0 0"), rc("4 0 'd' 1 0 0 0"),
                       rc("5 0 'd' 1 0 0 0")}
        << QByteArray() << true;
    // Each entry that is no object is a copy of the record; a set keeps one
    // of an address and system.
    QTest::newRow("entries that are no object")
        << set(R"(5, {"id": 7, "ownerName": "x"}, null, "x", [1], {"id": 8})") << true
        << QStringList{rc("0 0 '' 1 0 0 0"), rc("7 0 'x' 1 0 0 0"), rc("8 0 'x' 1 0 0 0")} << QByteArray() << true;
    // All five entries stay, in file order, repeated ones included, where a database set would
    // merge them. The first 5 copies a fresh record, and the three after id 7 copy that one.
    QTest::newRow("a remote-control file's entries that are no object")
        << QByteArray(R"({"program_id": 2, "configs": [{"config_type": "rc_configs", "config_list": [{"devices": [5, {"id": 7}, null, "x", [1]]}]}]})")
        << false
        << QStringList{QStringLiteral("0 0 '' 1 0 0 0"), QStringLiteral("7 0 '' 1 0 0 0"),
                       QStringLiteral("7 0 '' 1 0 0 0"), QStringLiteral("7 0 '' 1 0 0 0"),
                       QStringLiteral("7 0 '' 1 0 0 0")}
        << QByteArray() << true;
    // Both lines expect system 2, although the second entry writes 3.
    QTest::newRow("an older file's entries that are no object")
        << QByteArray(R"({"devices": ["x", {"id": 7, "system": 3}]})") << false
        << QStringList{QStringLiteral("0 0 '' 1 2 0 0"), QStringLiteral("7 0 '' 1 2 0 0")} << QByteArray() << true;
    // Just a list of exactly four entries is taken, so three, five or a bare 5 leave zeros. In the
    // last unit "2" gives 02, true gives 01 and the inner list 00.
    QTest::newRow("a version of no four entries leaves 00 00 00 00")
        << database(R"([{"config_type": "exdev_configs", "config_list": [{"name": "a", "number": 1, "version": [1, 2, 3]}, {"name": "b", "number": 2, "version": [1, 2, 3, 4, 5]}, {"name": "c", "number": 3, "version": 5}, {"name": "d", "number": 4, "version": [1, "2", true, [4]]}]}])")
        << true
        << QStringList{QStringLiteral("unit 1 'a' 0 0 00000000"), QStringLiteral("unit 2 'b' 0 0 00000000"), QStringLiteral("unit 3 'c' 0 0 00000000"),
                       QStringLiteral("unit 4 'd' 0 0 01020100")}
        << QByteArray() << true;
    // Entry by entry: 1 and true give 01, "x" and null give 00, 2.5 rounds to 03, "255" gives FF,
    // and the list and the object give 00. No entry is skipped, so the length stays eight.
    QTest::newRow("every byte of the additional data converted")
        << database("[]", R"(, "hash": [1, true, "x", null, 2.5, "255", [7], {}])") << true << QStringList()
        << QByteArray::fromHex("0101000003ff0000") << true;
    QTest::newRow("a set name of a number") << set(R"({"id": 1})", "5") << true << QStringList{rc("1 0 '' 1 0 0 0")}
                                            << QByteArray() << true;
    // A key names a property by what comes before a zero character in it;
    // such keys come after the property's own name, in their order.
    QTest::newRow("keys with a zero character")
        << set(R"({"id": 5, "id\u0000a": [1]}, {"id\u0000b": 7, "id": 6, "group": 1}, {"id\u0000b": 8, "id\u0000a": 9, "group\u0000": null, "ownerName\u0000z": "z", "ownerName": "o"}, {"idx": 10, "id\u0000": "11"})")
        << true
        << QStringList{rc("5 0 '' 1 0 0 0"), rc("7 1 '' 1 0 0 0"), rc("8 1 'z' 1 0 0 0"), rc("11 1 'z' 1 0 0 0")}
        << QByteArray() << true;
    // Only a mark before the document is no character of it.
    QTest::newRow("a name and an owner that start with U+FEFF")
        << "\xEF\xBB\xBF" + set("{\"id\": 1, \"ownerName\": \"\xEF\xBB\xBF" "b\"}", R"("\ufeffa")") << true
        << QStringList{rc("1 0 '\xEF\xBB\xBF" "b' 1 0 0 0")} << QByteArray() << false;
}

void TestReadersAgree::valuesAsThePropertyMapWritesThem()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, database);
    QFETCH(QStringList, content);
    QFETCH(QByteArray, data);
    QFETCH(bool, told);

    QTemporaryDir dir;
    const QString differences = dbreference::differences(text, dir.path());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    const dbreference::Verdict verdict = database ? dbreference::database(text, dir.filePath(QStringLiteral("f")))
                                                  : dbreference::script(text, dir.filePath(QStringLiteral("f")));
    QVERIFY2(verdict.loaded, qPrintable(verdict.error));
    QStringList got = verdict.content;
    // The line of a remote-control set is dropped because the rows leave it out. Lines of units do
    // not start with "rc " and stay.
    if (database && !got.isEmpty() && got.first().startsWith(QLatin1String("rc ")))
        got.removeFirst();
    QCOMPARE(got, content);
    QCOMPARE(verdict.data, data);
    // Every value not taken as it stands is told.
    QCOMPARE(!verdict.converted.isEmpty(), told);
}

// Texts as Qt reads them: any character, a surrogate escaped alone; the
// bytes strictly UTF-8.
void TestReadersAgree::textsAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("text"); // between the quotes
    QTest::addColumn<bool>("readable");

    QTest::newRow("a tab") << QByteArray("x\ty") << true;
    QTest::newRow("U+0001 and U+001F") << QByteArray("x\x01y\x1f") << true;
    QTest::newRow("a zero byte") << QByteArray("x\0y", 3) << true;
    QTest::newRow("a line break") << QByteArray("x\ny") << true;
    // The backslash is doubled for C++, so the file holds the six characters of the escape and not
    // a surrogate's bytes.
    QTest::newRow("a low surrogate alone") << QByteArray("\\udc00") << true;
    QTest::newRow("a high surrogate alone") << QByteArray("\\ud800") << true;
    QTest::newRow("a high surrogate, then a letter") << QByteArray("\\ud800x") << true;
    QTest::newRow("two high surrogates") << QByteArray("\\ud800\\uD800") << true;
    QTest::newRow("a low surrogate before a high one") << QByteArray("\\udc00\\ud800") << true;
    QTest::newRow("a high surrogate, then a line break") << QByteArray("\\ud800\\n") << true;
    // The raw character also begins with a high surrogate in UTF-16, so the escaped one before it
    // finds no partner and has to stay alone.
    QTest::newRow("a high surrogate, then a character of four bytes") << QByteArray("\\udbff\xF0\x9F\x9A\x97") << true;
    QTest::newRow("a pair") << QByteArray("\\ud83d\\ude97") << true;
    // These four bytes are U+10FFFF. The row further down with F4 90 80 80 is the next code,
    // U+110000, and is refused.
    QTest::newRow("the last character") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("a noncharacter") << QByteArray("\xEF\xBF\xBF\xEF\xB7\x90") << true;
    QTest::newRow("a letter after its backslash") << QByteArray("\\q\\'\\U0041") << true;
    // Too long a name is told; the words hold it as written.
    QTest::newRow("place markers in a long name") << QByteArray("a%1b%2c%3 длиннее пятнадцати") << true;
    QTest::newRow("a backslash before a byte above ASCII") << QByteArray("\\\xC3\xA9") << false;
    // Two bytes spell U+0000 here where one would do. The plain zero byte is accepted above; this
    // longer spelling of it is no valid UTF-8.
    QTest::newRow("an overlong zero") << QByteArray("\xC0\x80") << false;
    // This is U+D800 written as bytes. A lone surrogate is allowed as an escape, but never in
    // UTF-8 itself.
    QTest::newRow("a surrogate in UTF-8") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("a low surrogate in UTF-8") << QByteArray("\xED\xB0\x80") << false;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("a lone continuation byte") << QByteArray("\x80") << false;
    // E2 announces three bytes, but the closing quote stands where the third should be.
    QTest::newRow("a character cut") << QByteArray("\xE2\x82") << false;
}

void TestReadersAgree::textsAsQtReadsThem()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);

    // The same text serves as set name and as owner, so the decoding of both members is compared
    // with Qt's below.
    const QByteArray file = database(R"([{"config_type": "rc_configs", "config_list": [{"name": ")" + text
                                     + R"(", "number": 1, "devices": [{"id": 1, "ownerName": ")" + text + "\"}]}]}]");
    QJsonParseError error;
    const QJsonDocument qt = QJsonDocument::fromJson(file, &error);
    QCOMPARE(error.error == QJsonParseError::NoError, readable);

    QTemporaryDir dir;
    const QString differences = dbreference::differences(file, dir.path());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    const QString path = dir.filePath(QStringLiteral("read.kvd"));
    QList<QConfiguration *> sets;
    QString message;
    QCOMPARE(QDbManipulator::loadDatabase(path, {{0, &sets, nullptr}}, message), readable);
    if (!readable) {
        QVERIFY2(message.startsWith(QStringLiteral("Ошибка в файле")), qPrintable(message));
        return;
    }
    QCOMPARE(sets.size(), 1);
    // The expected texts come out of Qt's own document, by the path the text above was built with:
    // first group, first set, first remote control.
    const QJsonObject set = qt.object().value("configs").toArray().at(0).toObject().value("config_list").toArray().at(0).toObject();
    const QString owner = set.value("devices").toArray().at(0).toObject().value("ownerName").toString();
    // The same code units as Qt's.
    QCOMPARE(sets.at(0)->name, set.value("name").toString());
    // The list holds pointers to the base class, and the remote controls can be reached through
    // the derived one alone.
    const auto *rcs = dynamic_cast<QRemoteControlsConfiguration *>(sets.at(0));
    QVERIFY(rcs);
    QCOMPARE(rcs->remoteControls().size(), 1);
    QCOMPARE(rcs->remoteControls().at(0).ownerName(), owner);
    // The loaded sets are the caller's to delete. This comes last because rcs points into the
    // first of them.
    qDeleteAll(sets);
}

// A file is read in pieces of a megabyte: a character, an escape or a
// number the piece boundary cuts reads as a whole one.
void TestReadersAgree::piecesSplitAnywhere_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("a letter of two bytes") << QByteArray("\"ЖЖЖЖ\"");
    QTest::newRow("a character of four bytes") << QByteArray("\"\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\"");
    QTest::newRow("an escape") << QByteArray("\"\\u0416\\u0416\"");
    QTest::newRow("a pair of escapes") << QByteArray("\"\\ud83d\\ude97\"");
    QTest::newRow("a lone surrogate") << QByteArray("\"\\udc00\\udc00\"");
    // Any start of these digits, such as 123, is a number too, so the end of a piece must not be
    // taken for the end of the number.
    QTest::newRow("a number") << QByteArray("12345.678e-2");
    QTest::newRow("a word") << QByteArray("false");
    // Both characters lack their third byte. A cut between their bytes must neither hide the fault
    // nor move its place.
    QTest::newRow("not UTF-8") << QByteArray("\"\xE2\x82\xE2\x82\"");
}

void TestReadersAgree::piecesSplitAnywhere()
{
    QFETCH(QByteArray, value);
    constexpr int Piece = 1 << 20;
    const QByteArray head = R"({"program_id": 1, "configs": [{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, "devices": [{"id": 1, "ownerName": )";
    QTemporaryDir dir;
    // The text before the value is Piece - into bytes long, so the first "into" bytes of the value
    // end the first piece. For false, 2 leaves "fa" there and "lse" for the next piece; 0 and 5
    // put the boundary right before and right after the word.
    for (int into = 0; into <= value.size(); ++into) {
        // Blanks before the value, so that the piece ends into its bytes.
        const QByteArray text = head + QByteArray(Piece - head.size() - into, ' ') + value + "}]}]}]}";
        const QString differences = dbreference::differences(text, dir.path());
        QVERIFY2(differences.isEmpty(), qPrintable(QString::number(into) + QStringLiteral(": ") + differences.left(2000)));
    }
}

void TestReadersAgree::seedCorpusAgrees()
{
    // PORTIVO_TEST_DATA has to be a string literal, as it is joined with the rest of the path at
    // compile time.
    const QDir corpus(QStringLiteral(PORTIVO_TEST_DATA "/../fuzz/corpus/dbfile"));
    const QStringList seeds = corpus.entryList(QDir::Files);
    // A missing directory yields an empty list, and the loop would then pass without having
    // compared a single file.
    QVERIFY(seeds.size() > 10);
    QTemporaryDir dir;
    for (const QString &seed : seeds) {
        QFile file(corpus.filePath(seed));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString differences = dbreference::differences(file.readAll(), dir.path());
        QVERIFY2(differences.isEmpty(), qPrintable(seed + QStringLiteral(": ") + differences));
    }
}

// Enough remote controls that the sets are built on several threads, some
// of them wrong, some repeated, one set beyond its limit.
void TestReadersAgree::largeFileAgrees()
{
    QByteArray sets;
    for (int s = 0; s < 21; ++s) {
        QByteArray devices;
        // The id is (i * 7919) % 1000 + i, so ids repeat within a set: 25 gives 975 + 25 and 75
        // gives 925 + 75, both id 1000 with system 3. Set 6 leaves out the + i, and since 7919
        // shares no factor with 1000 its ids are all different. Set 3 gets 1005 entries instead of
        // 1000.
        for (int i = 0; i < 1000 + (s == 3 ? 5 : 0); ++i) {
            devices += i ? "," : "";
            // Ten entries of set 5, at 7, 107 and so on to 907, have a negative id and no other
            // member, so wrong values turn up in the midst of good ones.
            if (s == 5 && i % 100 == 7)
                devices += R"({"id": -1})";
            else
                devices += R"({"id": )" + QByteArray::number((i * 7919) % 1000 + (s == 6 ? 0 : i)) + R"(, "system": )"
                           + QByteArray::number(2 + i % 2) + R"(, "ownerName": "Владелец )" + QByteArray::number(i) + "\"}";
        }
        sets += (s ? "," : "") + QByteArray(R"({"name": "Набор )") + QByteArray::number(s) + R"(", "number": )"
                + QByteArray::number(s) + R"(, "devices": [)" + devices + "]}";
    }
    QTemporaryDir dir;
    const QString differences = dbreference::differences(
        database(R"([{"config_type": "rc_configs", "config_list": [)" + sets + "]}]"), dir.path());
    // The report is cut to 2000 characters, since differences over some 21000 remote controls
    // could run very long.
    QVERIFY2(differences.isEmpty(), qPrintable(differences.left(2000)));
}

// The class with Q_OBJECT is declared in this source file, so moc's output has to be included
// here, below the class, for its slots to be found.
PORTIVO_TEST(TestReadersAgree)
#include "tst_readersagree.moc"
