/*
 * Drives the opening and saving of database files through the main window, as a user would. The
 * tests run over a simulated stick or, for a file named on the command line, a plain window.
 * Dialogs are answered from a script prepared before the call under test, and the questions asked
 * are then checked. State that the calls depend on (registry, current path, saved flag, data
 * source) is often set through test hooks first, so order matters: seed the state, queue the
 * answers, call, compare. Registry contents are compared as lists of text lines, and files on disk
 * are read back directly.
 */
#include "common/configurationstesthooks.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/qconfigregistry.h"
#include "link/modemprotocol.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "readrig.h"
#include "remotes/qdatabase_manager.h"
#include "readstick.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
const Type Rc = QConfiguration::CONFIG_TYPE_RC;
const Type Params = QConfiguration::CONFIG_TYPE_PARAMS;
const Type Units = QConfiguration::CONFIG_TYPE_EXEDEV;

// Everything a database file keeps of the registry, as text.
QStringList describe(const MainWindow &w)
{
    // Lines follow the order in which the registry gives its configurations, so comparing two
    // lists also catches a changed order. The leading word keeps the three kinds apart when
    // numbers and names coincide.
    QStringList lines;
    // The downcasts here and below rest on the registry holding, under each type, objects of the
    // matching class; there is no runtime check.
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(Rc)) {
        lines << QStringLiteral("rc %1 %2").arg(c->number).arg(c->name);
        // Remote controls follow the line of their set, so one that moved to another set changes
        // the list even if its own fields stay equal.
        for (const QRemoteControl &rc : static_cast<const QRemoteControlsConfiguration *>(c)->remoteControls())
            lines << QStringLiteral("  %1 %2 %3 %4 %5 %6 %7")
                         .arg(rc.id())
                         .arg(rc.group())
                         .arg(rc.ownerName())
                         .arg(rc.active())
                         .arg(int(rc.system()))
                         .arg(rc.workMode())
                         .arg(rc.scriptAction());
    }
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(Params)) {
        const auto *set = static_cast<const QDeviceParamsConfiguration *>(c);
        QStringList values;
        // Empty values are written too, so positions count: "01", "02", an empty value and "0304"
        // begin the list as 01,02,,0304. A value that slipped to another index would show.
        for (quint16 i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i)
            values << QString::fromLatin1(set->value(i).toHex());
        lines << QStringLiteral("params %1 %2 %3 %4").arg(c->number).arg(c->name).arg(set->deviceType).arg(values.join(','));
    }
    // A unit's rcTableHash is not part of its line, so two equal descriptions say nothing about
    // it. The test of unit hashes looks at the stick instead.
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(Units)) {
        const auto *unit = static_cast<const QExeDeviceConfiguration *>(c);
        lines << QStringLiteral("unit %1 %2 %3 %4 %5")
                     .arg(c->number)
                     .arg(c->name)
                     .arg(unit->id)
                     .arg(unit->rcLink)
                     .arg(QString::fromLatin1(unit->version().toHex()));
    }
    return lines;
}

// The folder must exist already. A failed check returns from this helper and marks the test as
// failed, but does not by itself leave the calling test. The file is closed on return, so the code
// under test sees the whole content.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// A missing or unreadable file gives the same empty array as an empty one. Callers therefore
// compare with text that is not empty, such as "old", which a lost file cannot match.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes this process has read from files and devices so far; -1 where
// that is not known.
qint64 bytesRead()
{
    // The kernel's rchar counter covers bytes passed through read calls even when they come from
    // the page cache, so a second pass over a file shows although the disk is not touched again.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // From a line "rchar: 1234", dropping the six characters of the label and trimming the space
    // leaves 1234.
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A window whose registry holds what a file of the test gave it.
void putIntoRegistry(MainWindow &w, const QString &name)
{
    // The three kinds that describe() lists are emptied first, so what remains is known exactly:
    // one RC set and its single remote control, two lines of text in all.
    ConfigurationsTestHooks::registry(w.configs()).clearConfigurations(Rc);
    ConfigurationsTestHooks::registry(w.configs()).clearConfigurations(Params);
    ConfigurationsTestHooks::registry(w.configs()).clearConfigurations(Units);
    // The set is number 1 and its remote control has id 42 in group 1. Tests pass a name of their
    // own here to tell this content from that of a file.
    auto set = std::make_unique<QRemoteControlsConfiguration>(1, name);
    set->setRemoteControls({QRemoteControl(42, 1, QStringLiteral("Старый"))});
    ConfigurationsTestHooks::registry(w.configs()).addConfiguration(Rc, std::move(set));
    ConfigurationsTestHooks::registry(w.configs()).rebuild();
}

// These are compared with the complete text of a question, so a change of wording in the program
// has to be repeated here.
const QString kStickFailed = QStringLiteral("Ошибка загрузки данных с USB-stick. Сохранение в файл отменено");
const QString kDuplicates = QStringLiteral("В файле обнаружены дублирующие друг друга конфигурации");

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills the table
// for the slot of the same name, which then runs once for each row. The tests keep nothing in
// members: windows, prompts and folders are local, so one test leaves no state in this object for
// the next.
class TestDbFile : public QObject
{
    Q_OBJECT

private slots:
    void savesWhatWasReadAndOpensItAgain();
    void savingReadsTheStickFirstAndStopsWhenThatFails();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void openingFixesLinksAndUnknownDeviceTypes();
    void saveDialogSuffix_data();
    void saveDialogSuffix();
    void cancelledDialogs();
    void failedWriteKeepsTheFileUnsaved();
    void openingAsksAboutUnsavedChanges_data();
    void openingAsksAboutUnsavedChanges();
    void secondStartRefusesWhatIsNoFileOfItsKind();
    void namedFileIsReadOnce_data();
    void namedFileIsReadOnce();
    void secondStartOverTheUnsavedFileOpensWhatWasSaved();
    void droppedRemoteControlsAreTold();
    void openingKeepsUnitHashesOnTheStick();
};

void TestDbFile::savesWhatWasReadAndOpensItAgain()
{
    SimState state = readStickState(true, 40);
    // The additional RC data is read from the stick before the save.
    state.rcSecrets = QByteArray::fromHex("0badf00d");
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));
    QTemporaryDir dir;

    // The name is typed without a suffix, and the file is expected under the same name with .kvd
    // added.
    const QString typed = dir.filePath(QStringLiteral("база станции"));
    prompt.answerFile(typed);
    QVERIFY(rig.bounded([&w] { w.configs().save_db_to_new_file(); }));
    QCOMPARE(prompt.askedFiles().size(), 1);
    const auto question = prompt.askedFiles().at(0);
    QVERIFY(question.save);
    QCOMPARE(question.title, QStringLiteral("Сохранение базы данных в файл"));
    QCOMPARE(question.filter, QStringLiteral("Файлы базы данных (*.kvd)"));
    QCOMPARE(question.defaultSuffix, QStringLiteral("kvd"));

    const QString path = typed + QStringLiteral(".kvd");
    QVERIFY(QFile::exists(path));
    QCOMPARE(w.configs().database_path(), path);
    QVERIFY(w.configs().database_saved());
    // Data read from the stick keeps the stick as its source after a save. Saving with no source
    // at all turns it to DATA_SOURCE_FILE instead, as the suffix test checks.
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_MODEM));
    QVERIFY(!w.windowTitle().contains(QLatin1Char('*')));
    // The parameter sets' content was read from the stick before the save.
    const QString registry = readRegistryDifference(w, state, true, true);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));
    const QStringList before = describe(w);
    // Guards the comparison further down: two empty or nearly empty lists would be equal without
    // proving that anything was saved and loaded.
    QVERIFY(before.size() > 40);

    // The next start: the file replaces whatever the registry holds.
    putIntoRegistry(w, QStringLiteral("другое"));
    // Cleared so that the comparison after loading can succeed only with bytes that came from the
    // file, not with those left in memory.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()).clear();
    ConfigurationsTestHooks::databasePath(w.configs()).clear();
    // The state is marked unsaved while there is no current path. The check on asked() below
    // expects the load to raise no question about it.
    w.configs().need_saving();
    QVERIFY(w.configs().load_db_from_file(path));
    QCOMPARE(describe(w), before);
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray::fromHex("0badf00d"));
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_FILE));
    QCOMPARE(w.configs().database_path(), path);
    QVERIFY(w.configs().database_saved());
    QVERIFY(prompt.asked().isEmpty());

    // "Сохранить" writes to the current file without a dialog.
    QFile::remove(path);
    w.configs().save_db_to_file();
    QCOMPARE(prompt.askedFiles().size(), 1);
    QVERIFY(QFile::exists(path));
}

void TestDbFile::savingReadsTheStickFirstAndStopsWhenThatFails()
{
    ReadRig rig(readStickState(true, 10));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    // The content only has to be recognisable: finding it intact afterwards shows that the refused
    // save neither truncated nor replaced the file.
    writeFile(path, "old");
    ConfigurationsTestHooks::databasePath(w.configs()) = path;
    ConfigurationsTestHooks::databaseSaved(w.configs()) = false;

    // The parameter sets are still unread: their read is refused.
    rig.stick().planFaultFor(MODEM_COMMAND_READ_PARAM, SimFault::status(0x0003));
    // The number of questions is not fixed here, so one answer serves for all of them and the
    // expected text is searched for among those asked rather than at a given index.
    prompt.answerAlways(QMessageBox::No);
    QVERIFY(rig.bounded([&w] { w.configs().save_db_to_file(); }));
    QStringList texts;
    for (const auto &a : prompt.asked())
        texts << a.question.text;
    QVERIFY2(texts.contains(kStickFailed), qPrintable(texts.join('|')));
    QCOMPARE(readFile(path), QByteArray("old"));
    QVERIFY(!w.configs().database_saved());
}

void TestDbFile::refusedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // empty: the parser's own words

    // The names differ and the numbers match, so it is the number that makes two configurations
    // duplicates.
    QTest::newRow("two RC sets numbered 3")
        << QByteArray(R"({"program_id": 1, "configs": [{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 3}, {"name": "b", "number": 3}]}], "hash": [1]})")
        << kDuplicates;
    // Zero is an ordinary number and is not exempt from the check as if it meant "unset". Units
    // are checked just as RC sets are.
    QTest::newRow("two units numbered 0")
        << QByteArray(R"({"program_id": 1, "configs": [{"config_type": "exdev_configs", "config_list": [{"name": "a", "number": 0}, {"name": "b", "number": 0}]}]})")
        << kDuplicates;
    QTest::newRow("truncated") << QByteArray(R"({"program_id": 1, "configs": [{"config_type": "rc_con)") << QString();
    // The %1 is replaced by the file's path when the test compares. It is the value 2 that is
    // refused, not its being text: another test here opens a file whose program_id is the string
    // "1".
    QTest::newRow("a remote-control file") << QByteArray(R"({"program_id": "2", "configs": []})")
                                           << QStringLiteral("Неверный формат файла %1");
    // 255 is the value a unit's rcLink takes when it points to no RC set, so a set with that
    // number could not be told from a missing link.
    QTest::newRow("RC set number 255")
        << QByteArray(R"({"program_id": 1, "configs": [{"config_type": "rc_configs", "config_list": [{"name": "a", "number": 255}]}]})")
        << QStringLiteral("Ошибочный номер конфигурации пультов в файле.");
}

void TestDbFile::refusedFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    putIntoRegistry(w, QStringLiteral("прежнее"));
    // Every piece of state gets a value of its own before the attempt, so a partial load shows in
    // the comparisons at the end.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "held";
    ConfigurationsTestHooks::databasePath(w.configs()) = QStringLiteral("/somewhere/old.kvd");
    // Marked as saved so that the load does not begin with the question about unsaved changes; the
    // one queued answer is meant for the error message.
    ConfigurationsTestHooks::databaseSaved(w.configs()) = true;
    w.configs().set_data_source(DATA_SOURCE_FILE);
    const QStringList before = describe(w);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("плохой.kvd"));
    writeFile(path, content);
    prompt.answer(QMessageBox::Ok);
    QVERIFY(!w.configs().load_db_from_file(path));
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    // The parser's wording is not fixed by the test, so for that row it is enough that some text
    // was shown.
    if (message.isEmpty())
        QVERIFY(!prompt.asked().at(0).question.text.isEmpty());
    else
        QCOMPARE(prompt.asked().at(0).question.text, message.contains("%1") ? message.arg(path) : message);
    // A file can be refused late, after earlier entries were good. Equality here requires that the
    // registry be replaced only once the whole file has been accepted.
    QCOMPARE(describe(w), before);
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("held"));
    QCOMPARE(w.configs().database_path(), QStringLiteral("/somewhere/old.kvd"));
}

void TestDbFile::openingFixesLinksAndUnknownDeviceTypes()
{
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    // The null holds its place, so "0304" lands at index 3 and not at 2. The check of value(3)
    // below depends on this.
    const QByteArray values = R"(["01", "02", null, "0304"])";
    writeFile(path, R"({"program_id": "1", "configs": [
        {"config_type": "rc_configs", "config_list": [{"name": "Двор", "number": 2, "devices": []}]},
        {"config_type": "params_configs", "config_list": [
            {"name": "offered", "number": 0, "dev_type": 4, "params": )" + values + R"(},
            {"name": "described", "number": 1, "dev_type": 2, "params": )" + values + R"(},
            {"name": "unknown", "number": 2, "dev_type": 9, "params": )" + values + R"(}]},
        {"config_type": "exdev_configs", "config_list": [
            {"name": "linked", "number": 0, "rc_link": 2},
            {"name": "dangling", "number": 1, "rc_link": 7},
            {"name": "none", "number": 2, "rc_link": 255}]}]})");
    QVERIFY(w.configs().load_db_from_file(path));
    QVERIFY(prompt.asked().isEmpty());

    QList<int> links;
    for (quint8 n = 0; n < 3; ++n)
        links << static_cast<const QExeDeviceConfiguration *>(w.configs().registry().configuration(Units, n))->rcLink;
    // The file holds a single RC set, number 2. The link to 2 stays, the link to 7 finds no set
    // and becomes 255, and 255 stays as it is.
    QCOMPARE(links, (QList<int>{2, 255, 255}));
    auto params = [&w](quint8 number) {
        return static_cast<const QDeviceParamsConfiguration *>(w.configs().registry().configuration(Params, number));
    };
    QCOMPARE(params(0)->deviceType, 4);
    QCOMPARE(params(0)->value(3), QByteArray::fromHex("0304"));
    // A type the parameter table describes keeps its values.
    QCOMPARE(params(1)->deviceType, 2);
    QCOMPARE(params(1)->value(0), QByteArray::fromHex("01"));
    // Type 9 is not known, so the type becomes 255 and the values are dropped with it, although
    // the file gave the same ones as for the other two sets.
    QCOMPARE(params(2)->deviceType, 255);
    for (quint16 i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i)
        QVERIFY(params(2)->value(i).isEmpty());
}

void TestDbFile::saveDialogSuffix_data()
{
    QTest::addColumn<QString>("answered"); // what the dialog gives
    QTest::addColumn<bool>("existing");    // a file of the appended name exists
    QTest::addColumn<int>("reply");        // to the replace question, if asked
    QTest::addColumn<QString>("written");  // empty: nothing written

    // A reply of 0 means that no question is expected, and none is then queued. The third and
    // fourth rows differ only in whether the target exists.
    QTest::newRow("suffix given") << "name.kvd" << false << 0 << "name.kvd";
    // The suffix is compared without regard to case, so no second .kvd is added.
    QTest::newRow("suffix in capitals is kept") << "name.KVD" << false << 0 << "name.KVD";
    QTest::newRow("another suffix: .kvd appended") << "name.txt" << false << 0 << "name.txt.kvd";
    QTest::newRow("appended name exists, replace") << "name.txt" << true << int(QMessageBox::Yes) << "name.txt.kvd";
    // The dialog returned name.txt, while the file at risk is name.txt.kvd, a name the user has
    // not confirmed. The program therefore has to ask before replacing it.
    QTest::newRow("appended name exists, keep") << "name.txt" << true << int(QMessageBox::No) << "";
}

void TestDbFile::saveDialogSuffix()
{
    QFETCH(QString, answered);
    QFETCH(bool, existing);
    QFETCH(int, reply);
    QFETCH(QString, written);
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    putIntoRegistry(w, QStringLiteral("x"));
    w.configs().set_data_source(DATA_SOURCE_NONE);
    QTemporaryDir dir;
    if (existing)
        writeFile(dir.filePath(answered + QStringLiteral(".kvd")), "keep me");

    prompt.answerFile(dir.filePath(answered));
    if (reply)
        prompt.answer(QMessageBox::StandardButton(reply));
    // No current path has been set, so this plain save has to ask for a file name first.
    w.configs().save_db_to_file();
    // An answer left in the queue would mean that an expected dialog never appeared; the next
    // check catches a question too many.
    QCOMPARE(prompt.pending(), 0);
    QCOMPARE(prompt.asked().size(), reply ? 1 : 0);
    // After a refusal the existing file is untouched, and neither the path nor the data source may
    // have moved to the file that was not written.
    if (written.isEmpty()) {
        QCOMPARE(readFile(dir.filePath(answered + QStringLiteral(".kvd"))), QByteArray("keep me"));
        QVERIFY(w.configs().database_path().isEmpty());
        QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_NONE));
        return;
    }
    // The kind is read back from the written file, so an empty or foreign file of the right name
    // would not pass.
    QCOMPARE(QDbManipulator::fileKind(dir.filePath(written)), 1);
    QCOMPARE(w.configs().database_path(), dir.filePath(written));
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_FILE));
    QVERIFY(w.configs().database_saved());
}

void TestDbFile::cancelledDialogs()
{
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    const QString current = dir.filePath(QStringLiteral("current.kvd"));
    // This file is never created by the test itself. Its absence at the end shows that no
    // cancelled dialog led to a write to the current path.
    ConfigurationsTestHooks::databasePath(w.configs()) = current;
    ConfigurationsTestHooks::databaseSaved(w.configs()) = false;

    // An empty name is how the script plays a cancelled file dialog.
    prompt.answerFile(QString());
    w.configs().save_db_to_new_file();
    QCOMPARE(w.configs().database_path(), current);
    QVERIFY(!w.configs().database_saved());

    prompt.answerFile(QString());
    // The state is still unsaved here, yet cancelling the open dialog must not bring up the
    // question about saving; the final check on asked() covers this.
    w.configs().load_db_from_file();
    QCOMPARE(prompt.askedFiles().size(), 2);
    QVERIFY(!prompt.askedFiles().at(1).save);
    QCOMPARE(prompt.askedFiles().at(1).title, QStringLiteral("Загрузка файла базы данных"));
    QCOMPARE(prompt.askedFiles().at(1).filter, QStringLiteral("Файлы базы данных (*.kvd)"));
    QCOMPARE(w.configs().database_path(), current);

    // With a current path the plain save would write without asking. Emptying it forces the dialog
    // that is then cancelled.
    ConfigurationsTestHooks::databasePath(w.configs()).clear();
    prompt.answerFile(QString());
    w.configs().save_db_to_file();
    QVERIFY(w.configs().database_path().isEmpty());
    QVERIFY(prompt.asked().isEmpty());
    QVERIFY(!QFile::exists(current));
}

void TestDbFile::failedWriteKeepsTheFileUnsaved()
{
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    putIntoRegistry(w, QStringLiteral("x"));
    // A successful save would turn this into DATA_SOURCE_FILE, so finding it unchanged later shows
    // that the failure stopped that step too.
    w.configs().set_data_source(DATA_SOURCE_NONE);
    QTemporaryDir dir;
    const QString current = dir.filePath(QStringLiteral("current.kvd"));
    ConfigurationsTestHooks::databasePath(w.configs()) = current;
    w.configs().need_saving();

    // The folders do not exist, so opening the file for writing fails.
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/f.kvd"));
    prompt.answerFile(unwritable);
    prompt.answer(QMessageBox::Ok);
    w.configs().save_db_to_new_file();
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt.asked().at(0).question.text, QStringLiteral("Ошибка открытия файла ") + unwritable);
    // The new path may be taken over only after the write has succeeded. Otherwise the next plain
    // save would go to a place that cannot be written.
    QCOMPARE(w.configs().database_path(), current);
    QVERIFY(!w.configs().database_saved());
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_NONE));
    QVERIFY(w.windowTitle().contains(QLatin1Char('*')));
}

void TestDbFile::openingAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("savedFirst");

    QTest::newRow("yes: saved, then opened") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no: opened without saving") << int(QMessageBox::No) << true << false;
    QTest::newRow("cancel: nothing") << int(QMessageBox::Cancel) << false << false;
    // -1 is no button value; the test turns it into the Escape key instead of a button press. The
    // outcome must equal that of Cancel.
    QTest::newRow("escape: nothing") << -1 << false << false;
}

void TestDbFile::openingAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, savedFirst);
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    const QString current = dir.filePath(QStringLiteral("current.kvd"));
    // The registry and the other file carry different names, so the name found at the end tells
    // which of the two the window holds.
    putIntoRegistry(w, QStringLiteral("изменённое"));
    w.configs().set_data_source(DATA_SOURCE_FILE);
    ConfigurationsTestHooks::databasePath(w.configs()) = current;
    w.configs().need_saving();

    const QString other = dir.filePath(QStringLiteral("other.kvd"));
    writeFile(other, R"({"program_id": 1, "configs": [{"config_type": "rc_configs", "config_list": [{"name": "новое", "number": 4}]}]})");
    if (answer < 0)
        prompt.answerEscape();
    else
        prompt.answer(QMessageBox::StandardButton(answer));
    QCOMPARE(w.configs().load_db_from_file(other), opened);
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.text, QStringLiteral("База данных не сохранена в файл. Хотите ее сохранить?"));
    QCOMPARE(prompt.asked().at(0).question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Nothing was at this path before, so the file exists exactly when the save took place.
    QCOMPARE(QFile::exists(current), savedFirst);
    // The save has to come before the load replaces the registry. In the other order this file
    // would hold the name from the opened one.
    if (savedFirst)
        QVERIFY(readFile(current).contains("изменённое"));
    QCOMPARE(w.configs().database_path(), opened ? other : current);
    QCOMPARE(w.configs().registry().configurationsOfType(Rc).at(0)->name,
             opened ? QStringLiteral("новое") : QStringLiteral("изменённое"));
}

// A second start names a pipe (opening it would wait for a writer for
// ever) or a file far too large: neither is read.
void TestDbFile::secondStartRefusesWhatIsNoFileOfItsKind()
{
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    // Set to some name beforehand, so that finding it empty after the pipe was refused proves it
    // was cleared and not merely never filled.
    ShellTestHooks::startupFile(w) = dir.filePath(QStringLiteral("waiting.kvs"));

    const QString pipe = dir.filePath(QStringLiteral("канал.kvd"));
    // The name ends in .kvd, so the suffix alone cannot give the pipe away. The refusal has to
    // come from what the path is, before it is opened.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    w.single_app_message_received(pipe);
    QVERIFY(prompt.asked().isEmpty());
    QVERIFY(ShellTestHooks::startupFile(w).isEmpty());

    const QString big = dir.filePath(QStringLiteral("огромный.kvd"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content starts like a proper database, which leaves the size as the reason for
        // refusal. Resizing to one byte over the limit takes hardly any disk space.
        file.write(R"({"program_id": 1, "configs": [)");
        QVERIFY(file.resize(QDbManipulator::MaxFileSize + 1)); // sparse
    }
    putIntoRegistry(w, QStringLiteral("прежнее"));
    const QStringList before = describe(w);
    prompt.answer(QMessageBox::Ok);
    w.single_app_message_received(big);
    QCOMPARE(prompt.asked().size(), 1);
    QVERIFY(prompt.asked().at(0).question.text.startsWith(QStringLiteral("Файл слишком большой")));
    QCOMPARE(describe(w), before);
}

void TestDbFile::namedFileIsReadOnce_data()
{
    // The test singles out "dialog" and "command line"; any other text takes the path of a second
    // start. A new row therefore needs a branch of its own.
    QTest::addColumn<QString>("how");
    QTest::newRow("file dialog") << QStringLiteral("dialog");
    QTest::newRow("second start") << QStringLiteral("second start");
    QTest::newRow("command line") << QStringLiteral("command line");
}

// However the window is given a database file, its kind comes from the pass
// that loads it: the file is read through once, not once for its kind and
// again for what it holds.
void TestDbFile::namedFileIsReadOnce()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("большая база.kvd"));
    {
        QList<QConfiguration *> sets;
        // Six sets of 1000 remote controls push the file over a million bytes, so that incidental
        // reads stay small beside it. Ids do not repeat across sets: set 2 with i = 5 gives 20005.
        for (int s = 0; s < 6; ++s) {
            QList<QRemoteControl> rcs;
            for (int i = 0; i < 1000; ++i)
                rcs << QRemoteControl(quint32(s * 10000 + i), quint16(i % 16), QStringLiteral("Владелец %1").arg(i));
            auto *set = new QRemoteControlsConfiguration(quint8(s), QStringLiteral("Набор %1").arg(s));
            set->setRemoteControls(rcs);
            sets << set;
        }
        QString error;
        const bool saved = QDbManipulator::saveDatabase(path, {{Rc, &sets, nullptr}}, error);
        // The test still owns the sets after saving. They are deleted before the check, because a
        // failed check returns at once and would leak them.
        qDeleteAll(sets);
        QVERIFY2(saved, qPrintable(error));
    }
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size > 1000000);
    if (bytesRead() < 0)
        QSKIP("this system does not count the bytes a process reads");

    auto opened = [&path](const MainWindow &w) {
        return w.configs().database_path() == path && w.configs().registry().configurationsOfType(Rc).size() == 6;
    };
    ScriptedPrompt prompt;
    if (how == QStringLiteral("command line")) {
        // Kept in a variable because argv points into its buffer, which has to outlive the window.
        // The count of 2 passed below leaves out the closing null.
        const QByteArray argument = QFile::encodeName(path);
        char name[] = "portivo";
        char *argv[] = {name, const_cast<char *>(argument.constData()), nullptr};
        MainWindow w(nullptr, 2, argv, nullptr);
        // Puts this database into the temporary folder before the window is shown, so the run
        // keeps it apart from any file outside the test.
        RemoteControlsTestHooks::database(w.remotes())->setDatabaseFile(dir.filePath(QStringLiteral("photos.db")));
        // Counting starts after construction, so the load has to happen inside show(). A file read
        // in the constructor would leave the count below its size.
        const qint64 before = bytesRead();
        w.show();
        const qint64 read = bytesRead() - before;
        QVERIFY(opened(w));
        // One full pass gives at least the size, and half as much again is allowed for other
        // reads. For 1200000 bytes anything from there to just under 1800000 passes, while two
        // passes need 2400000.
        QVERIFY2(read >= size && read < size + size / 2, qPrintable(QStringLiteral("%1 of %2").arg(read).arg(size)));
        // Lets the window close without a question, for which no answer is queued.
        ShellTestHooks::quitWithoutPrompts(w) = true;
        w.close();
    } else {
        ReadRig rig(readStickState(true, 5));
        QVERIFY2(rig.start(), qPrintable(rig.error()));
        MainWindow &w = *rig.window();
        // Taken once the rig is running, so that what its start reads is not charged to the file.
        const qint64 before = bytesRead();
        if (how == QStringLiteral("dialog")) {
            prompt.answerFile(path);
            w.configs().load_db_from_file();
        } else {
            w.single_app_message_received(path);
        }
        const qint64 read = bytesRead() - before;
        QVERIFY(opened(w));
        QVERIFY2(read >= size && read < size + size / 2, qPrintable(QStringLiteral("%1 of %2").arg(read).arg(size)));
    }
    // value(0) gives a default entry when the list is empty, where at(0) would be out of range.
    // The message may be built even when the check passes.
    QVERIFY2(prompt.asked().isEmpty(), qPrintable(prompt.asked().value(0).question.text));
}

// The open database file has unsaved changes and a second start names that
// very file: asked, the user saves, and the window shows what it now holds.
void TestDbFile::secondStartOverTheUnsavedFileOpensWhatWasSaved()
{
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    const QString current = dir.filePath(QStringLiteral("current.kvd"));
    // The file on disk and the registry differ in name and in set number. If the content were read
    // before the user's answer, the window would end up showing the old name from the disk.
    writeFile(current, R"({"program_id": 1, "configs": [{"config_type": "rc_configs", "config_list": [{"name": "прежнее", "number": 4}]}]})");
    putIntoRegistry(w, QStringLiteral("изменённое"));
    w.configs().set_data_source(DATA_SOURCE_FILE);
    ConfigurationsTestHooks::databasePath(w.configs()) = current;
    w.configs().need_saving();

    prompt.answer(QMessageBox::Yes);
    w.single_app_message_received(current);
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.text, QStringLiteral("База данных не сохранена в файл. Хотите ее сохранить?"));
    QVERIFY(readFile(current).contains("изменённое"));
    QCOMPARE(w.configs().database_path(), current);
    QVERIFY(w.configs().database_saved());
    QCOMPARE(w.configs().registry().configurationsOfType(Rc).at(0)->name, QStringLiteral("изменённое"));
    // The accepted file becomes the startup file, in contrast to the refused pipe, which left this
    // empty.
    QCOMPARE(ShellTestHooks::startupFile(w), current);
}

void TestDbFile::droppedRemoteControlsAreTold()
{
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.kvd"));
    writeFile(path, R"({"program_id": 1, "configs": [{"config_type": "rc_configs", "config_list": [
        {"name": "Двор", "number": 1, "devices": [{"id": 7, "group": 1}, {"id": 7, "group": 2}]}]}]})");
    // The message is a notice and not a refusal, so the load still returns true after it is
    // confirmed.
    prompt.answer(QMessageBox::Ok);
    QVERIFY(w.configs().load_db_from_file(path));
    QCOMPARE(prompt.asked().size(), 1);
    const QString text = prompt.asked().at(0).question.text;
    // Both entries have id 7 and differ only in group, so the id alone makes them duplicates. The
    // first is kept and one is dropped, which is the 1 at the end of the text; the set is named as
    // well.
    QVERIFY2(text.contains(QStringLiteral("Двор")) && text.endsWith(QStringLiteral(": 1")), qPrintable(text));
    // The file is open all the same, with what could be kept.
    QCOMPARE(w.configs().database_path(), path);
    QCOMPARE(static_cast<const QRemoteControlsConfiguration *>(w.configs().registry().configuration(Rc, 1))->remoteControls(),
             QList<QRemoteControl>{QRemoteControl(7, 1)});
}

// What the program learnt of a unit's table while it showed the stick (an RC
// added through the unit, say) stays on the stick when a file is opened.
void TestDbFile::openingKeepsUnitHashesOnTheStick()
{
    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.kvd"));
    prompt.answerFile(path);
    // Saved before the hash is changed below, so the new hash cannot reach the stick by way of
    // this file.
    QVERIFY(rig.bounded([&w] { w.configs().save_db_to_new_file(); }));
    QVERIFY(QFile::exists(path));

    const QList<QConfiguration *> units = ConfigurationsTestHooks::registry(w.configs()).configurationsOfType(Units);
    QVERIFY(!units.isEmpty());
    auto *unit = static_cast<QExeDeviceConfiguration *>(units.first());
    const QByteArray learnt = QByteArray::fromHex("a1a2a3a4a5a6a7a8");
    // The stick must not hold this value yet, or finding it there later would prove nothing.
    QVERIFY(rig.stick().state().units.value(unit->number).hash != learnt);
    unit->rcTableHash = learnt;
    // Copied out now because the load replaces the registry's configurations, after which the
    // pointer must not be used.
    const int number = unit->number;

    bool loaded = false;
    // The hash has to be written while the unit is still in the registry, before the file's
    // content takes its place. Since that involves the stick, the load runs inside the rig's
    // bounded call.
    QVERIFY(rig.bounded([&] { loaded = w.configs().load_db_from_file(path); }));
    QVERIFY(loaded);
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_FILE));
    QCOMPARE(rig.stick().state().units.value(number).hash, learnt);
    QVERIFY(prompt.asked().isEmpty());
}

// Registers the class with the test runner. The .moc include after it is needed because a class
// with Q_OBJECT is defined in a source file and not in a header.
PORTIVO_TEST(TestDbFile)
#include "tst_dbfile.moc"
