// Bad files and arguments: a file given on the command line, by a second
// start or through the open dialog that is empty, too large, random bytes,
// broken JSON, of another kind, unreadable, a pipe, a device or missing.
// The program keeps running, what it shows stays as it was, and the user is
// told what the loaders say (a file from the dialog is always reported).

#include "common/badfile.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "mainwindowrig.h"
#include "model/qconfiguration.h"
#include "model/qdbmanipulator.h"
#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QFile>
#include <QtTest>


namespace {

// How a path reaches the window: in its argument list, as a message from a later program start, or
// picked behind the menu action. In badFile() the first meets a window that shows nothing yet, the
// other two a window with a good file loaded.
enum class Entry { CommandLine, SecondStart, OpenDialog };

// What the registry shows: RC-set names and numbers, parameter sets, units.
QStringList registry(const MainWindow &w)
{
    // One line per configuration as type/number/name, gathered type by type, so a comparison also
    // notices a changed order. goodDatabase gives the single line "0/3/Двор".
    QStringList lines;
    for (int type = 0; type < QConfiguration::TypeCount; ++type)
        for (const QConfiguration *c : w.configs().registry().configurationsOfType(QConfiguration::CONFIG_TYPE_T(type)))
            lines << QStringLiteral("%1/%2/%3").arg(type).arg(c->number).arg(c->name);
    return lines;
}

// Serves whole as the good file and also as raw material for broken ones. The only text in it
// outside ASCII is the set's name, well behind the first 40 bytes that one kind keeps.
const QByteArray goodDatabase = R"({"program_id":1,"version":64,"configs":[
    {"config_type":"rc_configs","config_list":[{"name":"Двор","number":3,"devices":[{"id":5,"system":2}]}]}]})";

} // namespace

// The macro specialises a Qt template, so it stands outside the unnamed namespace; the Entry
// column and QFETCH need the type declared this way.
Q_DECLARE_METATYPE(Entry)

class TestBadFiles : public QObject
{
    Q_OBJECT

private slots:
    void badFile_data();
    void badFile();
    void cyrillicNameWithSpacesLoads_data();
    void cyrillicNameWithSpacesLoads();
};

void TestBadFiles::badFile_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("kind");
    // Whether the command line and a second start tell the user (the dialog
    // always does).
    QTest::addColumn<bool>("toldAtStart");

    // Content that shows program id 1 and then breaks is reported at start, and so is an oversized
    // file. Content that does not present itself as a database, or cannot be read, is passed over
    // without a message.
    const struct
    {
        const char *kind;
        bool toldAtStart;
    } kinds[] = {
        {"empty", false},
        {"huge", true},
        {"random bytes", false},
        {"truncated database JSON", true},
        {"malformed database JSON", true},
        {"JSON array", false},
        {"other program id", false},
        {"remote-control file", false},
        {"unreadable", false},
        {"read error", false},
        {"named pipe", false},
        {"device", false},
        {"missing", false},
        {"directory", false},
        {"cyrillic name, broken", true},
    };
    const struct
    {
        Entry entry;
        const char *name;
    } entries[] = {{Entry::CommandLine, "command line"}, {Entry::SecondStart, "second start"},
                   {Entry::OpenDialog, "open dialog"}};
    // 3 entries by 15 kinds would be 45 rows; the two skipped below leave 43.
    for (const auto &e : entries) {
        for (const auto &k : kinds) {
            // A remote-control file is no bad file at start: it waits for
            // the stick (tested with the start-up files).
            if (e.entry != Entry::OpenDialog && QLatin1String(k.kind) == QLatin1String("remote-control file"))
                continue;
            QTest::addRow("%s, %s", e.name, k.kind) << e.entry << QString::fromLatin1(k.kind) << k.toldAtStart;
        }
    }
}

void TestBadFiles::badFile()
{
    QFETCH(Entry, entry);
    QFETCH(QString, kind);
    QFETCH(bool, toldAtStart);

    MainWindowRig rig;
    QString path = rig.path(QStringLiteral("bad.kvd"));
    auto write = [&](const QByteArray &content) { QVERIFY(!rig.writeFile(QStringLiteral("bad.kvd"), content).isEmpty()); };
    // Kinds any loader must refuse, and those that are a database file's own.
    const QMap<QString, QByteArray> generic{{QStringLiteral("empty"), {}},
                                            {QStringLiteral("huge"), R"({"program_id":1,"configs":[)"},
                                            {QStringLiteral("random bytes"), {}},
                                            {QStringLiteral("truncated database JSON"), goodDatabase},
                                            {QStringLiteral("unreadable"), goodDatabase},
                                            {QStringLiteral("read error"), {}},
                                            {QStringLiteral("named pipe"), {}},
                                            {QStringLiteral("device"), {}},
                                            {QStringLiteral("missing"), {}},
                                            {QStringLiteral("directory"), {}}};
    // Kinds in the map are made by the shared helper, and path is taken from its result, which
    // need not be the path set above. The remaining kinds are plain text and are written here.
    if (generic.contains(kind)) {
        QString skip;
        const QString made = kind.startsWith(QLatin1String("truncated")) ? QStringLiteral("truncated") : kind;
        path = badfile::make(made, QFileInfo(path).absolutePath(), QStringLiteral("bad.kvd"), generic.value(kind),
                             QDbManipulator::MaxFileSize, &skip);
        // A kind the helper gives a skip reason for ends the row as skipped rather than failed, so
        // this comes before the check for an empty path.
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QVERIFY(!path.isEmpty());
    } else if (kind == QLatin1String("malformed database JSON")) {
        write(R"({"program_id":1,"configs":[{"config_type":"rc_configs","config_list":[}]})");
    } else if (kind == QLatin1String("JSON array")) {
        write(R"([{"program_id":1}])");
    } else if (kind == QLatin1String("other program id")) {
        write(R"({"program_id":7,"configs":[]})");
    } else if (kind == QLatin1String("remote-control file")) {
        write(R"({"program_id":2,"configs":[]})");
    } else if (kind == QLatin1String("cyrillic name, broken")) {
        // left() counts bytes: 40 of them end right after the opening bracket of "configs", so the
        // program id is there but neither the list nor the object is closed.
        path = rig.writeFile(QString::fromUtf8("база данных пульты 2.kvd"), goodDatabase.left(40));
        QVERIFY(!path.isEmpty());
    }

    ScriptedPrompt prompt;
    // The answer is queued before the window exists, because a file from the command line may be
    // reported during create() or show().
    const bool told = entry == Entry::OpenDialog || toldAtStart;
    if (told)
        prompt.answer(QMessageBox::Ok);

    MainWindowUnderTest *w = nullptr;
    // This stays empty for the command line, where the comparison further down then demands that
    // nothing at all was loaded.
    QStringList before;
    QString databaseBefore;
    int sourceBefore = 0;
    if (entry == Entry::CommandLine) {
        w = rig.create({path});
        w->show();
    } else {
        w = rig.create();
        w->show();
        // Something shown that a bad file must not replace.
        const QString good = rig.writeFile(QStringLiteral("good.kvd"), goodDatabase);
        QVERIFY(w->configs().load_db_from_file(good));
        // The good file must load without a question; otherwise it would use up the answer meant
        // for the bad one.
        QCOMPARE(prompt.asked().size(), 0);
        before = registry(*w);
        QVERIFY(!before.isEmpty());
        databaseBefore = w->configs().database_path();
        sourceBefore = w->configs().data_source();
        if (entry == Entry::SecondStart) {
            w->single_app_message_received(path);
        } else {
            // The file choice is queued before the action is triggered, since the handler asks for
            // it while trigger() is still running.
            prompt.answerFile(path);
            form(w)->actionLoadFromDb->trigger();
            QCOMPARE(prompt.askedFiles().size(), 1);
        }
    }

    // The count is exact both ways: a silent kind fails on a single message, and a reported one
    // fails on a second message as well as on none.
    QCOMPARE(prompt.asked().size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
        QVERIFY2(!prompt.asked().at(0).question.text.trimmed().isEmpty(), "an empty message");
    }
    // Entry 0 exists in every row of this kind, since "huge" is told at start and the dialog
    // reports every kind. The message has to name the file.
    if (kind == QLatin1String("huge"))
        QVERIFY(prompt.asked().at(0).question.text.contains(QFileInfo(path).fileName()));
    QCOMPARE(registry(*w), before);
    // A refused file from the command line must leave neither a database path nor a start-up file
    // waiting.
    if (entry == Entry::CommandLine) {
        QVERIFY(w->configs().database_path().isEmpty());
        QVERIFY(ShellTestHooks::startupFile(*w).isEmpty());
    } else {
        // Equal registry lines would not reveal a changed path or source, so both are compared
        // with the values taken after the good load.
        QCOMPARE(w->configs().database_path(), databaseBefore);
        QCOMPARE(w->configs().data_source(), sourceBefore);
    }
    // Still running: the event loop turns and the window answers.
    QTest::qWait(10);
    QVERIFY(w->isVisible());
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
    badfile::release(path);
}

void TestBadFiles::cyrillicNameWithSpacesLoads_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::newRow("command line") << Entry::CommandLine;
    QTest::newRow("second start") << Entry::SecondStart;
    QTest::newRow("open dialog") << Entry::OpenDialog;
}

void TestBadFiles::cyrillicNameWithSpacesLoads()
{
    QFETCH(Entry, entry);
    MainWindowRig rig;
    // The name has Cyrillic letters, two spaces in a row and a № sign. For the command line the
    // rig turns it into local 8-bit text, so it must survive that conversion and still come back
    // equal to path below.
    const QString path = rig.writeFile(QString::fromUtf8("база данных  пульты №1.kvd"), goodDatabase);
    QVERIFY(!path.isEmpty());
    ScriptedPrompt prompt;
    MainWindowUnderTest *w = rig.create(entry == Entry::CommandLine ? QStringList{path} : QStringList{});
    w->show();
    if (entry == Entry::SecondStart) {
        w->single_app_message_received(path);
    } else if (entry == Entry::OpenDialog) {
        prompt.answerFile(path);
        form(w)->actionLoadFromDb->trigger();
    }
    // No message answer is queued in this test, and a good file must not need one for any entry.
    QCOMPARE(prompt.asked().size(), 0);
    QCOMPARE(w->configs().database_path(), path);
    QCOMPARE(registry(*w), QStringList{QStringLiteral("0/3/Двор")});
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

PORTIVO_TEST(TestBadFiles)
#include "tst_badfiles.moc"
