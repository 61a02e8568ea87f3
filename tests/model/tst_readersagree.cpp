// One verdict for every file: the database reader, the remote-control file
// reader and the file kind give for a text what Qt's document of the whole
// text says, and a text that is no JSON is refused at its first fault. The texts
// are those on which the readers once disagreed, and the fuzz target's seed
// corpus, which holds them too.

#include "common/testregistry.h"
#include "dbfilereference.h"
#include "model/qdbmanipulator.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray database(const QByteArray &configs, const QByteArray &extra = QByteArray())
{
    return R"({"program_id": 1, "configs": )" + configs + extra + "}";
}

const QByteArray oneSet = R"([{"config_type": "rc_configs", "config_list": [{"name": "Двор", "number": 3, "devices": [{"id": 5, "ownerName": "Иванов", "system": 2}]}]}])";

// An RC set whose remote control holds a list nested so deep that the
// innermost bracket stands at that depth from the file's top.
QByteArray nestedTo(int depth, const QByteArray &devicesKey = "devices")
{
    // root, configs, group, list, entry, devices, remote control
    const int around = 7;
    const int inner = depth - around;
    return R"({"program_id": 1, "configs": [{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 1, ")"
           + devicesKey + R"(": [{"id": 1, "x": )" + QByteArray(inner, '[') + QByteArray(inner, ']') + "}]}]}]}";
}

} // namespace

class TestReadersAgree : public QObject
{
    Q_OBJECT

private slots:
    void oneVerdict_data();
    void oneVerdict();
    void firstFaultIsNamed_data();
    void firstFaultIsNamed();
    void seedCorpusAgrees();
    void largeFileAgrees();
};

void TestReadersAgree::oneVerdict_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("kind");
    // Empty: the database reader loads the text; else the start of its words.
    QTest::addColumn<QString>("refused");

    QTest::newRow("a byte-order mark before the text") << "\xEF\xBB\xBF" + database(oneSet) << 1 << QString();
    QTest::newRow("program id twice: 1, then 2") << QByteArray(R"({"program_id": 1, "configs": [], "program_id": 2})")
                                                 << 2 << QStringLiteral("Неверный формат файла");
    QTest::newRow("program id twice: 2, then 1") << QByteArray(R"({"program_id": 2, "configs": [], "program_id": "1"})")
                                                 << 1 << QString();
    QTest::newRow("keys written with escapes")
        << QByteArray(R"({"program\u005fid": "1", "config\u0073": [{"config_type": "rc_\u0063onfigs", "config_list": [{"name": "a", "number": 1, "dev\u0069ces": [{"\u0069d": 7}]}]}]})")
        << 1 << QString();
    QTest::newRow("program id as a text of 70 digits")
        << QByteArray(R"({"program_id": ")") + QByteArray(69, '0') + R"(1", "configs": []})" << 1 << QString();
    QTest::newRow("not JSON after a good program id")
        << QByteArray(R"({"program_id": 1, "configs": [}]})") << 0 << QStringLiteral("Ошибка в файле");
    QTest::newRow("a zero byte after the document") << database("[]") + QByteArray("\0{}", 3) << 0
                                                    << QStringLiteral("Ошибка в файле");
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
    QTest::newRow("a tab unescaped in a name")
        << database("[{\"config_type\": \"rc_configs\", \"config_list\": [{\"name\": \"a\tb\"}]}]") << 1
        << QString();
    QTest::newRow("control characters, a zero byte among them, unescaped in names")
        << database("[{\"config_type\": \"rc_configs\", \"config_list\": [{\"name\": \"a\x01\x1f\x7f\n\", \"number\": 1}, "
                    "{\"name\": \"b" + QByteArray(1, '\0') + "c\", \"number\": 2}]}]")
        << 1 << QString();
    QTest::newRow("escapes Qt takes for the character after the backslash")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "\q\'\U0041\/", "number": 1, "devices": [{"ownerName": "\ud800\ud800x\udc00"}]}]}])")
        << 1 << QString();
    QTest::newRow("a number beyond a double") << database("[]", R"(, "hash": [1e400])") << 0
                                              << QStringLiteral("Ошибка в файле");
    QTest::newRow("the type before the list, members twice")
        << database(R"([{"config_list": [{"number": 1}], "config_type": "params_configs", "config_list": [{"name": "p", "number": 2, "number": 3, "params": ["01", "zz"], "params": ["02"]}]}])")
        << 1 << QString();
    QTest::newRow("a remote control's member twice: the later counts")
        << database(R"([{"config_type": "rc_configs", "config_list": [{"name": "a", "devices": [{"id": "x", "id": 5}, {"id": 6, "id": "x"}, {"group": 1, "group": [70000]}]}]}])")
        << 1 << QString();
    QTest::newRow("configs twice, the earlier wrong") << database(R"("none", "configs": )" + oneSet) << 1 << QString();
    QTest::newRow("configs twice, the later wrong") << database(oneSet + R"(, "configs": {})") << 1
                                                    << QStringLiteral("Неверный формат файла");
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
    QTest::newRow("an older remote-control file")
        << QByteArray(R"({"devices": [{"id": 5, "system": "no", "workMode": 99}, {"id": -5}], "hash": [1]})") << 0
        << QStringLiteral("Неверный формат файла");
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
    const QString differences = dbreference::differences(text, dir.path());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));

    const QString path = dir.filePath(QStringLiteral("read.kvd"));
    QCOMPARE(QDbManipulator::fileKind(path), kind);
    const dbreference::Verdict verdict = dbreference::databaseReader(path);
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
        return QStringLiteral("Ошибка в файле %1 (строка ") + QString::number(line) + QStringLiteral(", символ ")
               + QString::number(column) + QStringLiteral("): ") + QString::fromUtf8(reason);
    };
    QTest::newRow("two faults, in the second entry and after it")
        << QByteArray("{\"program_id\": 1, \"configs\": [{\"config_type\": \"rc_configs\", \"config_list\": [{},\n"
                      "  {\"name\": tru},\n"
                      "  {\"name\" \"b\"}]}]}")
        << at(2, 15, "недопустимое значение");
    QTest::newRow("cut inside an entry") << QByteArray("{\"program_id\": 1, \"configs\": [{\"config_list\": [{\"name\": \"a")
                                         << at(1, 59, "текст не закрыт кавычкой");
    QTest::newRow("cut after a value") << QByteArray("{\"configs\": [1,\n 2") << at(2, 3, "массив не закрыт");
    QTest::newRow("no colon") << QByteArray("{\"configs\" []}") << at(1, 12, "после имени нет двоеточия");
    QTest::newRow("no comma between members") << QByteArray("{\"a\": 1 \"b\": 2}")
                                              << at(1, 9, "между значениями нет запятой");
    QTest::newRow("characters counted, not bytes") << QByteArray("{\"имя\": 1,\n \"ключ\": \"знач\" x}")
                                                   << at(2, 17, "между значениями нет запятой");
    QTest::newRow("a byte-order mark is no character") << QByteArray("\xEF\xBB\xBF{\"a\": x}")
                                                       << at(1, 7, "недопустимое значение");
    QTest::newRow("a bad escape at its backslash") << QByteArray("{\"a\": \"x\\u00qy\"}")
                                                   << at(1, 9, "недопустимая escape-последовательность в тексте");
    QTest::newRow("a backslash before a byte above ASCII") << QByteArray("{\"a\": \"x\\\xC3\xA9y\"}")
                                                           << at(1, 9, "недопустимая escape-последовательность в тексте");
    QTest::newRow("an escape cut by the end of the file") << QByteArray("{\"a\": \"x\\ud8")
                                                          << at(1, 13, "текст не закрыт кавычкой");
    QTest::newRow("not UTF-8") << QByteArray("{\"a\": \"x\xC3\x28\"}") << at(1, 9, "текст не в кодировке UTF-8");
    QTest::newRow("a number cut") << QByteArray("[1e") << at(1, 4, "файл обрывается на числе");
    QTest::newRow("a number whole up to its point, then the end") << QByteArray("[1.") << at(1, 4, "массив не закрыт");
    QTest::newRow("a number with no digits in its exponent") << QByteArray("[1ex]") << at(1, 4, "недопустимое число");
    QTest::newRow("a number with no digits at all") << QByteArray("[-.e1]") << at(1, 4, "недопустимое число");
    QTest::newRow("a number beyond a double, at its start") << QByteArray("[1,\n -1.9e308]")
                                                            << at(2, 2, "недопустимое число");
    QTest::newRow("too deep, at the bracket") << QByteArray(1025, '[')
                                              << at(1, 1025, "слишком глубокая вложенность");
    QTest::newRow("more after the document") << QByteArray("{} {}") << at(1, 4, "лишние данные после конца документа");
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
    QCOMPARE(dbreference::databaseReader(path).error, error.arg(path));
    QCOMPARE(dbreference::scriptReader(path).error, error.arg(path));
}

void TestReadersAgree::seedCorpusAgrees()
{
    const QDir corpus(QStringLiteral(PORTIVO_TEST_DATA "/../fuzz/corpus/dbfile"));
    const QStringList seeds = corpus.entryList(QDir::Files);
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
        for (int i = 0; i < 1000 + (s == 3 ? 5 : 0); ++i) {
            devices += i ? "," : "";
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
    QVERIFY2(differences.isEmpty(), qPrintable(differences.left(2000)));
}

PORTIVO_TEST(TestReadersAgree)
#include "tst_readersagree.moc"
