/*
 * Runs the configuration commands through a real main window and checks the results from several
 * sides: the requests in the stick's log, the stick's state, the registry and what the user sees.
 * A Session reads the whole stick and then clears the log, so only the tested command's own
 * requests are left to compare. A ScriptedPrompt gets its answers before the command runs, because
 * the command blocks until its questions are answered. Commands that may wait run inside
 * ReadRig::bounded, which fails the test when the watchdog had to step in. The number 255 stands
 * for no configuration or no link.
 */
#include "common/configurationstesthooks.h"
#include "widgets/qchoicedialog.h"
#include "widgets/qwaitdialog.h"
#include "common/diagnosticstesthooks.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/configpayload.h"
#include "configs/qconfigtreewidget.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "readrig.h"
#include "readstick.h"
#include "remotes/qrctablewidget.h"
#include "sim/simcodec.h"

#include <QAction>
#include <QCommandLinkButton>
#include <QMenu>
#include <QToolButton>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QtTest>

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

// Creating, renaming, deleting, linking, choosing configurations and pairing
// control units, against the simulated stick.

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
// These values are also the type byte on the wire: the create test expects the enum value itself
// as the first byte of the payload.
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type PARAMS = QConfiguration::CONFIG_TYPE_PARAMS;
constexpr Type UNIT = QConfiguration::CONFIG_TYPE_EXEDEV;

// Accepted data requests of the log, pairing polls and progress polls left out
// unless asked for.
QList<ReadCall> calls(const SimStick &stick, bool all = true)
{
    // Only progress polls can be dropped, and only with all set to false. Pairing requests stay in
    // the list, and newUnitGetsThePairedNumber counts on finding them there.
    QList<ReadCall> list;
    for (const SimRequest &r : stick.requests()) {
        // A request that the stick answers with a refusing status still passes this check. The
        // tests with refused commands rely on that when they count the refused request as sent.
        if (!r.isAccepted() || r.isShort)
            continue;
        if (!all && r.command == MODEM_COMMAND_GET_PROGRESS)
            continue;
        list.append(ReadCall{r.command, r.argument, r.payload});
    }
    return list;
}

// The payload of a link is {2, unit, 0x92, RC set}. For example {2, 1, 0x92, 0xFF} removes the
// link of unit 1, and {2, 0, 0x92, 2} links unit 0 to set 2.
ReadCall item(const QByteArray &payload) { return ReadCall{MODEM_COMMAND_WRITE_CONFIG_ITEM, 0, payload}; }

// The reading stick, small: RC sets 0, 2, 5, 254; parameter sets 0, 3, 15;
// units 0 (linked to 0), 1 (linked to 2), 15; hashes kept.
SimState smallStick() { return readStickState(true, 40); }

// The unit is looked up on each call, so a check after a command or a reload does not depend on an
// older pointer. The result is null when the registry has no such unit, so tests use it directly
// only for units they know to be there.
QExeDeviceConfiguration *unitOf(MainWindow &w, int n)
{
    return dynamic_cast<QExeDeviceConfiguration *>(ConfigurationsTestHooks::registry(w.configs()).configuration(UNIT, quint8(n)));
}

// A window that has read the stick, with an empty request log.
struct Session
{
    // Only the rig is set up here; the window does not exist until start() has run, and w stays
    // null until then.
    explicit Session(const SimState &state) : rig(state) {}
    bool start()
    {
        if (!rig.start())
            return false;
        w = rig.window();
        // The first reading uses the same bounded wait as the commands. If the watchdog had to end
        // it, the registry may be incomplete, so the session counts as not started.
        if (!rig.bounded([this] { w->configs().modem_reload_all(); }))
            return false;
        // Clearing comes after the reading, otherwise its many requests would be mixed with those
        // of the tested command. The returned data source tells whether the program accepted the
        // stick as the origin of its configurations.
        rig.stick().clearLog();
        return w->configs().data_source() == DATA_SOURCE_MODEM;
    }
    // The rig owns the window; w is only a shortcut to it and is valid as long as the rig lives.
    ReadRig rig;
    MainWindow *w = nullptr;
};

// Filled in two steps, the kind in the genitive first and the length second:
// lengthText.arg(rc).arg(16) is the warning for a name of 16 characters.
const QString lengthText = QStringLiteral("Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2");

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test of its own: it fills the table for the slot without the suffix, which then runs
// once for each row.
class TestConfigCommands : public QObject
{
    Q_OBJECT

private slots:
    void createChecksTheNameAndTakesTheLowestNumber_data();
    void createChecksTheNameAndTakesTheLowestNumber();
    void createStopsAtTheLimit_data();
    void createStopsAtTheLimit();
    void namePayloadIsCutOnACharacter_data();
    void namePayloadIsCutOnACharacter();
    void renameOnTheStickThenInTheRegistry_data();
    void renameOnTheStickThenInTheRegistry();
    void deleteUnlinksTheSetFirst_data();
    void deleteUnlinksTheSetFirst();
    void shownViewsFollowARenameOrDelete_data();
    void shownViewsFollowARenameOrDelete();
    void linkTakesTheSetFromOtherUnits();
    void pairingAnswers_data();
    void pairingAnswers();
    void newUnitGetsThePairedNumber_data();
    void newUnitGetsThePairedNumber();
    void onePairingTimer();
    void choosingLoadsWhatIsNotRead_data();
    void choosingLoadsWhatIsNotRead();
    void choosingAUnit();
    void chooserOffersTheConfigurations_data();
    void chooserOffersTheConfigurations();
    void unitHashesAreWrittenOnReload();
    void treeCommandsReachTheStick();
};

void TestConfigCommands::createChecksTheNameAndTakesTheLowestNumber_data()
{
    // The typed names are given one after another until one is accepted or the input is cancelled.
    // The number 255 means that nothing was created. For RC sets the 1 in this table becomes 2 in
    // the test, which rearranges the sets first.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("typed"); // "-" cancels
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("number");

    const QString rc = QStringLiteral("набора пультов");
    const QString exists = QStringLiteral("набор пультов с данным именем уже существует.");
    QTest::newRow("RC set: lowest free number") << int(RC) << QStringList{"Двор"} << QStringList() << 1;
    // Three rejected names give three warnings in the same order, and only the fourth name creates
    // the set. "СКЛАД" is refused because names are compared without regard to case.
    QTest::newRow("RC set: empty, 16 characters, another's name in other case, then good")
        << int(RC) << QStringList{"", "0123456789abcdef", "СКЛАД", "Двор"}
        << QStringList{lengthText.arg(rc).arg(0), lengthText.arg(rc).arg(16), exists} << 1;
    // A name has to be unique only within its own type. The parameter sets 0, 3 and 15 are taken,
    // so the new one gets number 1.
    QTest::newRow("parameter set may take an RC set's name")
        << int(PARAMS) << QStringList{"Склад"} << QStringList() << 1;
    QTest::newRow("parameter set: same name in other case")
        << int(PARAMS) << QStringList{"ворота", "-"}
        << QStringList{QStringLiteral("набор параметров с данным именем уже существует.")} << 255;
    QTest::newRow("cancelled") << int(RC) << QStringList{"-"} << QStringList() << 255;
}

void TestConfigCommands::createChecksTheNameAndTakesTheLowestNumber()
{
    QFETCH(int, type);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, warnings);
    QFETCH(int, number);
    SimState state = smallStick();
    // Afterwards the RC sets are 0, 1, 3 and 5. Both 2 and 4 are free below the highest number, so
    // creating number 2 proves that the lowest gap is used rather than the next number after the
    // last set.
    state.rcSets.remove(254);
    state.rcSets.insert(1, state.rcSets.take(2)); // RC sets 0, 1, 5: the new one is 2
    state.rcSets.insert(3, SimRcSet{QStringLiteral("Три"), {}, 100});
    // Unit 1 was linked to set 2, which has just become set 1, so its link moves along and does
    // not point at a missing set.
    for (SimUnit &u : state.units)
        if (u.rcLink == 2)
            u.rcLink = 1;
    Session s(state);
    QVERIFY(s.start());
    // The table gives 1 for both types. That holds for parameter sets, but RC set 1 exists after
    // the rearrangement above, so 2 is expected there.
    const int expectedNumber = number == 1 && type == int(RC) ? 2 : number;
    // The answers are queued before the command starts, since the command asks its questions from
    // inside its own call. Each warning needs one OK, or the scripted answers would not match the
    // questions.
    ScriptedPrompt prompt;
    for (const QString &t : typed)
        t == QLatin1String("-") ? prompt.cancelText() : prompt.answerText(t);
    for (int i = 0; i < warnings.size(); ++i)
        prompt.answer(QMessageBox::Ok);

    uchar made = 0;
    QVERIFY(s.rig.bounded([&] { made = s.w->configs().modem_create_configuration(Type(type)); }));
    QCOMPARE(int(made), expectedNumber);

    QStringList shown;
    for (const ScriptedPrompt::Asked &a : prompt.asked())
        shown << a.question.text;
    QCOMPARE(shown, warnings);
    // The genitive name comes from the tree widget itself, so the title and the label are checked
    // against the wording the program uses for that type.
    const QString genitive = QConfigTreeWidget::genitiveName(Type(type));
    for (const QUserPrompt::TextQuestion &q : prompt.askedTexts()) {
        QCOMPARE(q.title, QStringLiteral("Имя %1").arg(genitive));
        QCOMPARE(q.label, QStringLiteral("Введите имя нового %1 (от 1 до 15 символов)").arg(genitive));
        // Each new question starts with an empty field, so a rejected name is not offered again.
        QVERIFY(q.text.isEmpty());
    }
    const QList<ReadCall> sent = calls(s.rig.stick());
    // A cancelled creation must not reach the stick at all, and there is no new configuration to
    // look at, so the remaining checks are left out.
    if (expectedNumber == 255) {
        QVERIFY(sent.isEmpty());
        return;
    }
    // Rejected names come first in the list, so the last one typed is the one that was accepted.
    const QString name = typed.last();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).command, quint16(MODEM_COMMAND_CREATE_CONFIG));
    // The payload is the type, the number and the name in UTF-8. "Двор" takes two bytes a letter,
    // so its payload is 2 + 8 = 10 bytes long.
    QCOMPARE(sent.at(0).payload, bytes({type, expectedNumber}) + name.toUtf8());
    const QConfiguration *c = s.w->configs().registry().configuration(Type(type), quint8(expectedNumber));
    QVERIFY(c);
    QCOMPARE(c->name, name);
    const SimState after = s.rig.stick().state();
    QCOMPARE(type == int(RC) ? after.rcSets.value(expectedNumber).name : after.paramSets.value(expectedNumber).name,
             name);
    // Zero means that no transaction is left open after the command.
    QCOMPARE(int(s.w->stick().modem().currentTransaction()), 0);
}

void TestConfigCommands::createStopsAtTheLimit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("16 control units")
        << int(UNIT)
        << "Достигнуто максимальное количество блоков управления. Добавление нового блока управления невозможно без "
           "удаления одного из существующих.";
    QTest::newRow("16 parameter sets")
        << int(PARAMS)
        << "Достигнуто максимальное количество наборов данного типа. Добавление нового набора невозможно без "
           "удаления одного из существующих.";
}

void TestConfigCommands::createStopsAtTheLimit()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    SimState state = smallStick();
    // Fills the gaps among the numbers 0 to 15. The stick already has units 0, 1 and 15 and
    // parameter sets 0, 3 and 15, so 13 entries are added and no number is left free.
    for (int n = 0; n < 16; ++n) {
        if (type == int(UNIT) && !state.units.contains(n)) {
            SimUnit u;
            u.name = QStringLiteral("БУ %1").arg(n);
            u.id = quint32(100 + n);
            state.units.insert(n, u);
        }
        if (type == int(PARAMS) && !state.paramSets.contains(n))
            state.paramSets.insert(n, SimParamSet{QStringLiteral("Набор %1").arg(n), 4, QByteArray(64, char(0))});
    }
    Session s(state);
    QVERIFY(s.start());
    ScriptedPrompt prompt;
    // One OK for the error box. The limit is checked before the name is asked for, which is why no
    // text question may appear and nothing may be sent.
    prompt.answer(QMessageBox::Ok);
    uchar made = 0;
    QVERIFY(s.rig.bounded([&] { made = s.w->configs().modem_create_configuration(Type(type)); }));
    QCOMPARE(int(made), 255);
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt.asked().at(0).question.text, text);
    QVERIFY(prompt.askedTexts().isEmpty());
    QVERIFY(calls(s.rig.stick()).isEmpty());
}

void TestConfigCommands::namePayloadIsCutOnACharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("sent");
    // The payload holds at most 32 bytes, two of which are the type and the number, so 30 are left
    // for the name. Fifteen Cyrillic letters of two bytes each fill them exactly.
    const QString cyr15 = QStringLiteral("АБВГДЕЖЗИЙКЛМНО");
    QTest::newRow("15 Cyrillic letters fill 32 bytes") << cyr15 << 32 << cyr15;
    // The name takes 1 + 30 = 31 bytes. Cutting at 30 would split the last letter, so the whole
    // letter goes and 29 bytes remain, 31 with the two in front.
    QTest::newRow("a 31-byte name loses its last letter") << "a" + cyr15 << 31 << "a" + cyr15.left(14);
    QTest::newRow("40 ASCII bytes: the first 30") << QString(40, 'x') << 32 << QString(30, 'x');
    // 29 letters and a four-byte character make 33 bytes. Only one byte of that character would
    // fit, so it is left out completely.
    QTest::newRow("a four-byte character at the edge")
        << QString(29, 'x') + QString::fromUtf8("\xF0\x9F\x98\x80") << 31 << QString(29, 'x');
    QTest::newRow("short name") << "Двор" << 10 << "Двор";
}

void TestConfigCommands::namePayloadIsCutOnACharacter()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, sent);
    // This calls the payload function directly, without a window or a stick. Type 2 and number 7
    // are arbitrary and only have to come back as the first two bytes.
    const QByteArray payload = configNamePayload(2, 7, name);
    QCOMPARE(payload.size(), size);
    QCOMPARE(payload.left(2), bytes({2, 7}));
    QCOMPARE(QString::fromUtf8(payload.mid(2)), sent);
}

void TestConfigCommands::renameOnTheStickThenInTheRegistry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("onStick");
    const QString cyr15 = QStringLiteral("АБВГДЕЖЗИЙКЛМНО");
    QTest::newRow("15 Cyrillic letters: 32 payload bytes") << cyr15 << false << cyr15;
    // The name has 16 letters or 32 bytes, and the 30 that fit hold "я" and 14 more letters. The
    // stick therefore keeps a shorter name than the registry, which takes over the full one.
    QTest::newRow("a longer name from a file goes cut") << "я" + cyr15 << false << "я" + cyr15.left(14);
    QTest::newRow("refused by the stick") << "Новое" << true << "Склад";
}

void TestConfigCommands::renameOnTheStickThenInTheRegistry()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QFETCH(QString, onStick);
    Session s(smallStick());
    QVERIFY(s.start());
    ScriptedPrompt prompt;
    if (refused) {
        // Renaming uses the create command on a number that already exists, so the fault is
        // planned for that command. Answering No gives up instead of sending it again, and so
        // exactly one request is expected either way.
        s.rig.stick().planFaultFor(MODEM_COMMAND_CREATE_CONFIG, SimFault::status(0x0004));
        prompt.answer(QMessageBox::No);
    }
    QVERIFY(s.rig.bounded([&] { s.w->configs().rename_configuration(RC, 2, name); }));

    const QList<ReadCall> sent = calls(s.rig.stick());
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).payload, configNamePayload(0, 2, name));
    QVERIFY(sent.at(0).payload.size() <= 32);
    QCOMPARE(s.rig.stick().state().rcSets.value(2).name, onStick);
    // The registry takes the new name only after the stick has accepted it. After a refusal both
    // still say "Склад".
    QCOMPARE(s.w->configs().registry().configuration(RC, 2)->name, refused ? QStringLiteral("Склад") : name);
    QCOMPARE(prompt.asked().size(), refused ? 1 : 0);
}

void TestConfigCommands::deleteUnlinksTheSetFirst_data()
{
    QTest::addColumn<bool>("secondRefused");
    QTest::newRow("both links removed, then the set") << false;
    QTest::newRow("second link refused: the set stays") << true;
}

void TestConfigCommands::deleteUnlinksTheSetFirst()
{
    QFETCH(bool, secondRefused);
    SimState state = smallStick();
    // Unit 15 has no link in the small stick. With this line two units point at set 2, so deleting
    // it has to remove two links.
    state.units[15].rcLink = 2; // units 1 and 15 point at set 2
    Session s(state);
    QVERIFY(s.start());
    ScriptedPrompt prompt;
    if (secondRefused) {
        // The handler refuses only the write for unit 15, which {2, 15, 0x92, 0xFF} shows in its
        // second byte. For other units it has to store the new link from the fourth byte itself
        // before it answers.
        s.rig.stick().setHandler(MODEM_COMMAND_WRITE_CONFIG_ITEM, [](const SimRequest &r, SimState &st) {
            if (r.payload.size() == 4 && quint8(r.payload.at(1)) == 15)
                return SimCodec::statusFrame(0x0004, r.argument);
            st.units[quint8(r.payload.at(1))].rcLink = quint8(r.payload.at(3));
            return SimCodec::statusFrame(0x0001, r.argument);
        });
        prompt.answer(QMessageBox::No);
    }
    QVERIFY(s.rig.bounded([&] { s.w->configs().delete_configuration(RC, 2); }));

    // The links go first, by ascending unit number, and the set goes last. A refused unlink stops
    // the command before the delete request, so no unit is left pointing at a set that no longer
    // exists.
    QList<ReadCall> expected{item(bytes({2, 1, 0x92, 0xFF})), item(bytes({2, 15, 0x92, 0xFF}))};
    if (!secondRefused)
        expected.append(ReadCall{MODEM_COMMAND_DELETE_CONFIG, 0, bytes({0, 2})});
    const QString d = readCallsDifference(calls(s.rig.stick()), expected);
    QVERIFY2(d.isEmpty(), qPrintable(d));
    const SimState after = s.rig.stick().state();
    QCOMPARE(after.rcSets.contains(2), secondRefused);
    QCOMPARE(s.w->configs().registry().configuration(RC, 2) != nullptr, secondRefused);
    // The link of unit 1 is gone in both cases: a later refusal does not restore what the stick
    // has already confirmed. Only unit 15 keeps its link to set 2 when its own request was
    // refused.
    QCOMPARE(int(unitOf(*s.w, 1)->rcLink), 255);
    QCOMPARE(int(after.units.value(1).rcLink), 255);
    QCOMPARE(int(unitOf(*s.w, 15)->rcLink), secondRefused ? 2 : 255);
    QCOMPARE(int(s.w->stick().modem().currentTransaction()), 0);
}

// The journal shows unit 1 and the RC table set 2: what they show follows a
// rename or deletion the stick confirmed.
void TestConfigCommands::shownViewsFollowARenameOrDelete_data()
{
    // The number says which configuration is renamed or deleted. The last three columns hold what
    // the journal and the table must show afterwards, including the view that the command should
    // leave alone.
    QTest::addColumn<bool>("rename");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("journalUnit");
    QTest::addColumn<QString>("journalHeader");
    QTest::addColumn<QString>("tableHeader");

    const QString journal = QStringLiteral("<h3>Журнал блока управления '%1'</h3>");
    const QString table = QStringLiteral("<h3>Таблица пультов из USB-stick: конфигурация '%1'</h3>");
    QTest::newRow("the journal's unit renamed") << true << int(UNIT) << 1 << 1 << journal.arg("Въезд")
                                                << table.arg("Склад");
    // Without its unit the journal falls back to 255 and an empty header, while the RC table keeps
    // its set.
    QTest::newRow("the journal's unit deleted") << false << int(UNIT) << 1 << 255 << QString() << table.arg("Склад");
    QTest::newRow("another unit deleted") << false << int(UNIT) << 15 << 1 << journal.arg("Въезд 1")
                                          << table.arg("Склад");
    QTest::newRow("the shown set renamed") << true << int(RC) << 2 << 1 << journal.arg("Въезд 1")
                                           << table.arg("Въезд");
}

void TestConfigCommands::shownViewsFollowARenameOrDelete()
{
    QFETCH(bool, rename);
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(int, journalUnit);
    QFETCH(QString, journalHeader);
    QFETCH(QString, tableHeader);
    SimState state = smallStick();
    // Gives unit 1 a name that differs from the new name "Въезд", so that a header which did not
    // follow the rename can be told apart.
    state.units[1].name = QStringLiteral("Въезд 1");
    Session s(state);
    QVERIFY(s.start());
    ScriptedPrompt prompt;
    QVERIFY(s.rig.bounded([&] { s.w->configs().modem_configuration_chosen(RC, 2); }));
    // The hook only sets the unit number, so the header has to be updated by hand. The two
    // comparisons that follow make sure both views start from the old names.
    DiagnosticsTestHooks::setJournalUnit(s.w->diagnostics(), 1);
    s.w->diagnostics().update_journal_header();
    QCOMPARE(form(s.w)->labelCDTableSource->text(),
             QStringLiteral("<h3>Таблица пультов из USB-stick: конфигурация 'Склад'</h3>"));
    QCOMPARE(form(s.w)->label_journal->text(), QStringLiteral("<h3>Журнал блока управления 'Въезд 1'</h3>"));

    // Nothing refreshes the views between the command and the checks, so the new headers can only
    // come from the command itself.
    QVERIFY(s.rig.bounded([&] {
        if (rename)
            s.w->configs().rename_configuration(Type(type), quint8(number), QStringLiteral("Въезд"));
        else
            s.w->configs().delete_configuration(Type(type), quint8(number));
    }));
    QCOMPARE(int(s.w->diagnostics().journal_unit()), journalUnit);
    QCOMPARE(form(s.w)->label_journal->text(), journalHeader);
    QCOMPARE(form(s.w)->labelCDTableSource->text(), tableHeader);
    // Neither command asks for confirmation at this level. The question before a deletion belongs
    // to the tree's menu, which treeCommandsReachTheStick goes through.
    QVERIFY(prompt.asked().isEmpty());
}

// Linking unit 0 to set 2, to which unit 1 points: unit 1 loses the link on
// the stick too, so a fresh read agrees with the registry.
void TestConfigCommands::linkTakesTheSetFromOtherUnits()
{
    Session s(smallStick());
    QVERIFY(s.start());
    ScriptedPrompt prompt;
    bool linked = false;
    QVERIFY(s.rig.bounded([&] { linked = s.w->configs().set_link_exdev_to_rc_config(0, 2); }));
    QVERIFY(linked);
    // The old link is removed before the new one is written, so the stick does not hold two units
    // linked to set 2 even for a moment.
    const QString d = readCallsDifference(calls(s.rig.stick()),
                                          {item(bytes({2, 1, 0x92, 0xFF})), item(bytes({2, 0, 0x92, 2}))});
    QVERIFY2(d.isEmpty(), qPrintable(d));
    QCOMPARE(int(unitOf(*s.w, 0)->rcLink), 2);
    QCOMPARE(int(unitOf(*s.w, 1)->rcLink), 255);

    // The reload takes the links from the stick again. It would bring back the link of unit 1 if
    // that had been removed in the registry only.
    QVERIFY(s.rig.bounded([&] { s.w->configs().modem_reload_all(); }));
    QCOMPARE(int(unitOf(*s.w, 0)->rcLink), 2);
    QCOMPARE(int(unitOf(*s.w, 1)->rcLink), 255);

    // A unit the registry does not hold: nothing is sent.
    s.rig.stick().clearLog();
    // Units 0, 1 and 15 exist, so 9 is refused at once. The short pause that follows runs the
    // event loop, which gives a request sent by mistake time to reach the log.
    QVERIFY(!s.w->configs().set_link_exdev_to_rc_config(9, 2));
    QTest::qWait(50);
    QVERIFY(calls(s.rig.stick()).isEmpty());
    QVERIFY(prompt.asked().isEmpty());
}

void TestConfigCommands::pairingAnswers_data()
{
    // Each answer of the stick is {state, unit number}: state 0 means nothing yet, 1 that a known
    // unit answered and 2 that a unit was paired. The requests column counts the pairing requests,
    // one for each answer used.
    QTest::addColumn<int>("again");           // 255: a new unit
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QList<int>>("replies");  // to the questions asked, in order
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("paired");
    QTest::addColumn<int>("requests");

    const QString known = QStringLiteral("Получен ответ от уже зарегистрированного блока управления%1. Продолжить поиск?");
    const QString repeat = QStringLiteral("Ошибка выполнения операции USB-stick");
    QTest::newRow("new: nothing yet, then unit 5")
        << 255 << QList<QByteArray>{bytes({0, 255}), bytes({2, 5})} << QList<int>() << QStringList() << true << 5 << 2;
    // Number 0 is a unit of the registry, so the question names it. In the next row number 9 is
    // not registered, and the same question appears without a name.
    QTest::newRow("new: a known unit answers, stop")
        << 255 << QList<QByteArray>{bytes({1, 0})} << QList<int>{QMessageBox::No}
        << QStringList{known.arg(QStringLiteral("(Имя: Въезд)"))} << false << 255 << 1;
    QTest::newRow("new: an unknown number, go on, unit 6")
        << 255 << QList<QByteArray>{bytes({1, 9}), bytes({2, 6})} << QList<int>{QMessageBox::Yes}
        << QStringList{known.arg(QString())} << true << 6 << 2;
    // When pairing a known unit again, its own answer with state 1 is already a success. No new
    // number is reported, so the paired number stays at 255.
    QTest::newRow("again unit 15: it answers") << 15 << QList<QByteArray>{bytes({1, 15})} << QList<int>()
                                               << QStringList() << true << 255 << 1;
    // While unit 15 is being paired again, an answer from another known unit is passed over
    // without a question and the stick is asked once more.
    QTest::newRow("again unit 15: another, then it, paired")
        << 15 << QList<QByteArray>{bytes({1, 0}), bytes({2, 15})} << QList<int>() << QStringList() << true << 15 << 2;
    QTest::newRow("unknown state: error, given up")
        << 255 << QList<QByteArray>{bytes({7, 1})} << QList<int>{QMessageBox::No} << QStringList{QString()} << false
        << 255 << 1;
    QTest::newRow("answer of three bytes: wrong answer, given up")
        << 255 << QList<QByteArray>{bytes({2, 5, 0})} << QList<int>{QMessageBox::No} << QStringList{QString()}
        << false << 255 << 1;
}

void TestConfigCommands::pairingAnswers()
{
    QFETCH(int, again);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QList<int>, replies);
    QFETCH(QStringList, questions);
    QFETCH(bool, accepted);
    QFETCH(int, paired);
    QFETCH(int, requests);
    Session s(smallStick());
    QVERIFY(s.start());
    // The answers are put in only after the session has read the stick, so the first reading runs
    // with the unchanged state.
    s.rig.stick().updateState([&](SimState &st) {
        st.functionFlags |= 0x08;
        st.pairingAnswers = answers;
    });
    ScriptedPrompt prompt;
    for (const int r : replies)
        prompt.answer(QMessageBox::StandardButton(r));
    // The step carries the number of the unit to pair again, or 255 to look for a new one. It has
    // to be set before initializeDevice is called.
    s.w->stick().set_current_step(again);
    // Presetting 255 makes sure that a number found later was written by this pairing.
    ConfigurationsTestHooks::pairedUnitNumber(s.w->configs()) = 255;
    // Starts as the opposite of the expected value, so the comparison also fails if the call never
    // delivers a result.
    bool result = !accepted;
    QVERIFY(s.rig.bounded([&] { result = ConfigurationsTestHooks::initializeDevice(s.w->configs()); }, 20000));
    QCOMPARE(result, accepted);
    QCOMPARE(int(ConfigurationsTestHooks::pairedUnitNumber(s.w->configs())), paired);
    QCOMPARE(prompt.asked().size(), questions.size());
    // The number of questions is compared in each case, the wording only where the row gives one.
    for (int i = 0; i < questions.size(); ++i)
        if (!questions.at(i).isEmpty())
            QCOMPARE(prompt.asked().at(i).question.text, questions.at(i));
    const QList<SimRequest> sent = s.rig.stick().requestsFor(MODEM_COMMAND_INIT_DEVICE);
    QCOMPARE(sent.size(), requests);
    for (const SimRequest &r : sent) {
        // The argument tells the stick which kind of pairing is wanted: 0 for a new unit, 1 for
        // pairing again. The unit's number itself is not sent.
        QCOMPARE(int(r.argument), again == 255 ? 0 : 1);
        QVERIFY(r.payload.isEmpty());
    }
    QCOMPARE(int(s.w->stick().modem().currentTransaction()), 0);
    QVERIFY(s.w->findChildren<QWaitDialog *>().isEmpty());
    // Nothing more goes out after the dialog has closed.
    QTest::qWait(2300);
    // The pause above is longer than the 2 s between two pairing requests, so a retry left armed
    // by the closed dialog would have raised this count.
    QCOMPARE(s.rig.stick().requestsFor(MODEM_COMMAND_INIT_DEVICE).size(), requests);
}

void TestConfigCommands::newUnitGetsThePairedNumber_data()
{
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<int>("reply"); // to "already registered": 0 none asked
    QTest::addColumn<int>("number");
    // Units 0, 1 and 15 exist, so 2 would be the lowest free number. For units the number comes
    // from the stick and not from the gap search used for sets.
    QTest::newRow("the stick pairs it as unit 6, not 2") << QList<QByteArray>{bytes({2, 6})} << 0 << 6;
    // Unit 1 is already registered, so the program must not create it a second time. It asks
    // whether to try again, and No ends with 255.
    QTest::newRow("a registered number, given up")
        << QList<QByteArray>{bytes({2, 1})} << int(QMessageBox::No) << 255;
    QTest::newRow("a registered number, tried again: unit 3")
        << QList<QByteArray>{bytes({2, 1}), bytes({2, 3})} << int(QMessageBox::Yes) << 3;
}

void TestConfigCommands::newUnitGetsThePairedNumber()
{
    QFETCH(QList<QByteArray>, answers);
    QFETCH(int, reply);
    QFETCH(int, number);
    Session s(smallStick());
    QVERIFY(s.start());
    s.rig.stick().updateState([&](SimState &st) { st.pairingAnswers = answers; });
    ScriptedPrompt prompt;
    prompt.answerText(QStringLiteral("Ворота"));
    if (reply)
        prompt.answer(QMessageBox::StandardButton(reply));
    uchar made = 0;
    QVERIFY(s.rig.bounded([&] { made = s.w->configs().modem_create_configuration(UNIT); }));
    QCOMPARE(int(made), number);
    if (reply) {
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Внимание"));
        QCOMPARE(prompt.asked().at(0).question.text,
                 QStringLiteral("Принято сообщение от блока управления, который уже зарегистрирован в USB-stick. "
                                "Повторить попытку инициализации нового блока управления?"));
    }
    // There is one pairing request for each answer. Only after a usable number does the program
    // create the unit with its name and then read one item of it back from the stick.
    QList<ReadCall> expected;
    for (int i = 0; i < answers.size(); ++i)
        expected.append(ReadCall{MODEM_COMMAND_INIT_DEVICE, 0, QByteArray()});
    if (number != 255) {
        expected.append(ReadCall{MODEM_COMMAND_CREATE_CONFIG, 0, bytes({2, number}) + QStringLiteral("Ворота").toUtf8()});
        expected.append(ReadCall{MODEM_COMMAND_READ_CONFIG_ITEM, 0, bytes({2, number, 0x90})});
    }
    const QString d = readCallsDifference(calls(s.rig.stick()), expected);
    QVERIFY2(d.isEmpty(), qPrintable(d));
    // After giving up, the registry still holds just the three units it started with.
    if (number == 255) {
        QCOMPARE(s.w->configs().registry().configurationsOfType(UNIT).size(), 3);
        return;
    }
    const QExeDeviceConfiguration *unit = unitOf(*s.w, number);
    QVERIFY(unit);
    QCOMPARE(unit->name, QStringLiteral("Ворота"));
    // For unit 6 this is 0x00D00006. The test sets no such id anywhere, so the registry can only
    // have it from the stick.
    QCOMPARE(unit->id, quint32(0x00D00000 + number));
    // The new unit counts as fully read. Unit 0, which came in with the session's reading, shows
    // the state that reading leaves, so creating a unit must not change the others.
    QCOMPARE(unit->syncState, int(CONFIG_SYNC_DONE));
    QCOMPARE(unitOf(*s.w, 0)->syncState, int(CONFIG_SYNC_SKIPPED));
    QCOMPARE(s.rig.stick().state().units.value(number).name, QStringLiteral("Ворота"));
}

// Cancelling a pairing and starting the next one at once: the retry the
// first one had armed does not send into the second.
void TestConfigCommands::onePairingTimer()
{
    Session s(smallStick());
    QVERIFY(s.start());
    QList<QByteArray> nothingYet;
    // Twenty answers are more than the two short pairings can use up, so neither of them ends by
    // itself before it is cancelled.
    for (int i = 0; i < 20; ++i)
        nothingYet.append(bytes({0, 255}));
    s.rig.stick().updateState([&](SimState &st) { st.pairingAnswers = nothingYet; });
    ScriptedPrompt prompt;
    MainWindow &w = *s.w;
    w.stick().set_current_step(255);

    int pairings = 0;
    QTimer cancel;
    cancel.setSingleShot(true);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        // The cast goes to QDialog, whose reject() is public and virtual, so an override in the
        // dialog class would still run.
        for (QWaitDialog *d : w.findChildren<QWaitDialog *>())
            static_cast<QDialog *>(d)->reject(); // as the cancel button does
    });
    // Both pairings run one after the other in the same call, so the second starts as soon as the
    // first dialog is gone and well before the first one's 2 s retry would be due.
    QVERIFY(s.rig.bounded([&] {
        // The first pairing is cancelled once its first answer is in.
        QTimer::singleShot(300, &cancel, [&cancel] { cancel.start(0); });
        ConfigurationsTestHooks::initializeDevice(w.configs());
        ++pairings;
        // The second pairing lasts 4.7 s, long enough for its first request and two repeats at
        // about 2 s and 4 s.
        cancel.start(4700);
        ConfigurationsTestHooks::initializeDevice(w.configs());
        ++pairings;
    }, 20000));
    QCOMPARE(pairings, 2);
    const QList<SimRequest> sent = s.rig.stick().requestsFor(MODEM_COMMAND_INIT_DEVICE);
    // The first request belongs to the cancelled pairing, the second starts the next one, and the
    // gaps are measured from there. If the first pairing began at 0 ms and the second at 300 ms, a
    // leftover retry at about 2000 ms would come only 300 ms before the regular one at 2300 ms and
    // break the limit of 1500 ms.
    QVERIFY2(sent.size() >= 3, qPrintable(QString::number(sent.size())));
    // After the second start: one request, then one every 2 s.
    for (int i = 2; i < sent.size(); ++i)
        QVERIFY2(sent.at(i).receivedMs - sent.at(i - 1).receivedMs >= 1500,
                 qPrintable(QStringLiteral("requests %1 and %2 %3 ms apart")
                                .arg(i - 1)
                                .arg(i)
                                .arg(sent.at(i).receivedMs - sent.at(i - 1).receivedMs)));
    QVERIFY(prompt.asked().isEmpty());
}

void TestConfigCommands::choosingLoadsWhatIsNotRead_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<bool>("readFails");
    QTest::newRow("already read: one select") << int(DATA_SOURCE_MODEM) << false << false;
    QTest::newRow("not read yet: read on the way") << int(DATA_SOURCE_MODEM) << true << false;
    QTest::newRow("read fails: skipped, nothing shown") << int(DATA_SOURCE_MODEM) << true << true;
    QTest::newRow("a file as source: nothing sent") << int(DATA_SOURCE_FILE) << false << false;
}

// Double-clicking RC set 2 in the tree.
void TestConfigCommands::choosingLoadsWhatIsNotRead()
{
    QFETCH(int, source);
    QFETCH(bool, unread);
    QFETCH(bool, readFails);
    const SimState state = smallStick();
    Session s(state);
    QVERIFY(s.start());
    MainWindow &w = *s.w;
    auto *set = dynamic_cast<QRemoteControlsConfiguration *>(ConfigurationsTestHooks::registry(w.configs()).configuration(RC, 2));
    QVERIFY(set);
    // The session has already read this set, so the unread case is made by emptying it and
    // resetting its state. Choosing it then has to fetch the remote controls again.
    if (unread) {
        set->syncState = CONFIG_SYNC_NONE;
        set->setRemoteControls({});
    }
    if (source != DATA_SOURCE_MODEM)
        w.configs().set_data_source(source);
    ScriptedPrompt prompt;
    if (readFails) {
        // The select request still succeeds, and only the start of the list is refused. Each
        // question that follows is answered No, so the set is skipped and not tried again.
        s.rig.stick().planFaultFor(MODEM_COMMAND_READ_RC_LIST, SimFault::status(0x0004));
        prompt.answerAlways(QMessageBox::No);
    }
    // Starts on another tab, so that the switch to tab 0 after a successful choice can be seen, as
    // can its absence after a failed one.
    form(w)->tabWidget->setCurrentIndex(1);

    QTreeWidgetItem *it = w.configs().tree()->itemOf(RC, 2);
    QVERIFY(it);
    // A double click (or Enter) reaches the tree as an activation.
    QVERIFY(s.rig.bounded([&] { emit w.configs().tree()->itemActivated(it, 0); }));

    // Progress polls are left out here, because a set that was already read must lead to exactly
    // one request.
    const QList<ReadCall> sent = calls(s.rig.stick(), false);
    // Looked up again, so that the checks do not rely on the pointer from before the reading.
    set = dynamic_cast<QRemoteControlsConfiguration *>(ConfigurationsTestHooks::registry(w.configs()).configuration(RC, 2));
    // The set becomes the current one in all four cases, even with a file as source or after a
    // failed reading.
    QCOMPARE(int(w.configs().registry().currentNumber(RC)), 2);
    if (source != DATA_SOURCE_MODEM) {
        QVERIFY(sent.isEmpty());
    } else {
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first(), (ReadCall{MODEM_COMMAND_SELECT_CONFIG, 0, bytes({0, 2})}));
        if (!unread)
            QCOMPARE(sent.size(), 1);
        QCOMPARE(s.rig.stick().state().currentRcSet, 2);
    }
    // A failed reading marks the set as skipped, leaves the user on the same tab and hands nothing
    // over to the remote controls' view.
    if (readFails) {
        QCOMPARE(set->syncState, int(CONFIG_SYNC_SKIPPED));
        QCOMPARE(form(w)->tabWidget->currentIndex(), 1);
        QVERIFY(RemoteControlsTestHooks::pendingRcs(w.remotes()).isEmpty());
        return;
    }
    QCOMPARE(set->syncState, int(source == DATA_SOURCE_MODEM ? CONFIG_SYNC_DONE : CONFIG_SYNC_DONE));
    // The small stick has 40 remote controls in set 2. The set and the visible table must both
    // have them all, whether they were read just now or before.
    QCOMPARE(set->remoteControls().size(), state.rcSets.value(2).remotes.size());
    QCOMPARE(form(w)->tabWidget->currentIndex(), 0);
    QCOMPARE(RemoteControlsTestHooks::tableKind(w.remotes()), source);
    QCOMPARE(w.remotes().table()->rowCount(), state.rcSets.value(2).remotes.size());
    QVERIFY(w.configs().tree()->currentItem());
    QVERIFY(w.configs().tree()->currentItem()->text(0).startsWith(QStringLiteral("Склад")));
    QVERIFY(prompt.asked().isEmpty());
}

void TestConfigCommands::choosingAUnit()
{
    Session s(smallStick());
    QVERIFY(s.start());
    MainWindow &w = *s.w;
    ScriptedPrompt prompt;
    bool chosen = false;
    // Starts from a session in which the version of unit 1 is not yet known, so the choice needs
    // two requests.
    QVERIFY(s.rig.bounded([&] { chosen = w.configs().modem_exe_device_choose(1); }));
    QVERIFY(chosen);
    QCOMPARE(int(w.configs().registry().currentNumber(UNIT)), 1);
    // Selected, then its version read.
    const QList<ReadCall> sent = calls(s.rig.stick());
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0), (ReadCall{MODEM_COMMAND_SELECT_CONFIG, 0, bytes({2, 1})}));
    QCOMPARE(sent.at(1).command, quint16(MODEM_COMMAND_READ_PARAM));
    // These bytes come from the stick's answer to the second request. Once they are stored,
    // choosing the same unit again needs no request at all.
    QCOMPARE(unitOf(w, 1)->version(), QByteArray::fromHex("57010265"));

    // The current unit with a known version: nothing to send.
    s.rig.stick().clearLog();
    QVERIFY(s.rig.bounded([&] { chosen = w.configs().modem_exe_device_choose(1); }));
    QVERIFY(chosen);
    QVERIFY(calls(s.rig.stick()).isEmpty());

    // Stand-alone mode kept on: the unit cannot be reached.
    w.stick().set_modem_stand_alone_mode(true);
    QVERIFY(w.configs().tree()->modeButton()->isChecked());
    // Declining to leave stand-alone mode makes the choice fail. Neither switching the mode on nor
    // the refused choice may send anything, since the log was cleared before both.
    prompt.answer(QMessageBox::No);
    QVERIFY(!w.configs().modem_exe_device_choose(0));
    QCOMPARE(prompt.asked().at(0).question.text,
             QStringLiteral("Включен режим работы без блока управления. Выключить?"));
    QVERIFY(calls(s.rig.stick()).isEmpty());
}

void TestConfigCommands::chooserOffersTheConfigurations_data()
{
    // The pick is the index of the button in the dialog, and the number is the configuration
    // expected in return. With a create entry the configurations start at button 1, so button 4 is
    // the fourth RC set, number 2.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withCreate");
    QTest::addColumn<int>("pick"); // -1 cancels
    QTest::addColumn<int>("number");
    // RC sets in registry order: Главный 0, Последний 254, Пустой 5, Склад 2.
    QTest::newRow("with create entry, the second button") << int(RC) << true << 1 << 0;
    QTest::newRow("with create entry, the last button") << int(RC) << true << 4 << 2;
    QTest::newRow("without create entry, the first button") << int(RC) << false << 0 << 0;
    QTest::newRow("units, cancelled") << int(UNIT) << true << -1 << 255;
    // The create entry leads on to asking for a name. Parameter sets 0, 3 and 15 are taken, so the
    // new set is returned as number 1.
    QTest::newRow("parameter sets, the create entry") << int(PARAMS) << true << 0 << 1;
}

void TestConfigCommands::chooserOffersTheConfigurations()
{
    QFETCH(int, type);
    QFETCH(bool, withCreate);
    QFETCH(int, pick);
    QFETCH(int, number);
    Session s(smallStick());
    QVERIFY(s.start());
    MainWindow &w = *s.w;
    ScriptedPrompt prompt;
    const QList<const QConfiguration *> list = w.configs().registry().configurationsOfType(Type(type));
    // The names are copied before the dialog opens, because the create entry changes the registry
    // and with it the list to compare with.
    QStringList names;
    for (const QConfiguration *c : list)
        names << c->name;
    QStringList offered;
    int iconless = 0;
    // The function runs in place of the user: it notes the buttons, clicks one and returns the
    // dialog's result. Any other kind of dialog is rejected, and the later checks then fail.
    prompt.answerDialog([&](QDialog *d) {
        auto *dialog = qobject_cast<QChoiceDialog *>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        for (QCommandLinkButton *b : dialog->choiceButtons()) {
            offered << b->text();
            if (b->icon().isNull())
                ++iconless;
        }
        if (pick < 0)
            return int(QDialog::Rejected);
        dialog->choiceButtons().at(pick)->click();
        return dialog->result();
    });
    // Only the create entry asks for a name, so only then is one queued.
    if (pick == 0 && withCreate)
        prompt.answerText(QStringLiteral("Новый"));

    uchar chosen = 0;
    QVERIFY(s.rig.bounded([&] { chosen = w.configs().choose_configuration(Type(type), withCreate); }));
    QCOMPARE(int(chosen), number);
    QStringList expected = names;
    if (withCreate) {
        const char *create = type == int(RC)       ? "Создать новый набор пультов..."
                             : type == int(PARAMS) ? "Создать новый набор параметров..."
                                                   : "Поиск нового блока управления...";
        expected.prepend(QString::fromUtf8(create));
    }
    // The buttons have to follow the registry's order, with the create entry in front when it is
    // wanted. That entry is also the only one without an icon.
    QCOMPARE(offered, expected);
    QCOMPARE(iconless, withCreate ? 1 : 0);
    QCOMPARE(prompt.askedDialogs(), QStringList{QStringLiteral("QChoiceDialog")});
    if (pick == 0 && withCreate)
        QCOMPARE(w.configs().registry().configuration(Type(type), quint8(number))->name, QStringLiteral("Новый"));

    // Nothing to offer at all: no dialog.
    ConfigurationsTestHooks::registry(w.configs()).clearConfigurations(Type(type));
    ConfigurationsTestHooks::registry(w.configs()).rebuild();
    // With no configurations and no create entry there would be no button to show. The function
    // returns 255 at once, and the number of dialogs stays at 1.
    QCOMPARE(int(w.configs().choose_configuration(Type(type), false)), 255);
    QCOMPARE(prompt.askedDialogs().size(), 1);
}

// A stick that claims unit hashes takes them: reading again after the
// program has learnt new hashes writes them without any question.
void TestConfigCommands::unitHashesAreWrittenOnReload()
{
    Session s(smallStick());
    QVERIFY(s.start());
    ScriptedPrompt prompt;
    const QByteArray learnt = QByteArray::fromHex("a1a2a3a4a5a6a7a8");
    // On the stick unit 1 has no hash. The new one is put into the registry only, as if the
    // program had just learnt it.
    unitOf(*s.w, 1)->rcTableHash = learnt;
    QVERIFY(s.rig.bounded([&] { s.w->configs().modem_reload_all(); }));
    QVERIFY(prompt.asked().isEmpty());
    // The hash has to be written before the units are read again. Otherwise the reading would
    // replace it with the stick's empty one, and the comparison of the registry below would fail.
    QCOMPARE(s.rig.stick().state().units.value(1).hash, learnt);
    QCOMPARE(unitOf(*s.w, 1)->rcTableHash, learnt);
}

// By hand: the menu's rename and delete, the group's add button, the
// stand-alone button, relinking offered as the stick's functions say.
void TestConfigCommands::treeCommandsReachTheStick()
{
    SimState state = smallStick();
    state.functionFlags |= 0x08;
    Session s(state);
    QVERIFY(s.start());
    MainWindow &w = *s.w;
    QConfigTreeWidget &tree = *w.configs().tree();
    QVERIFY(tree.reinitializeAvailable());
    // Shown as after its first show: no port search is started again.
    ShellTestHooks::firstShow(w) = false;
    // With no protection the tree should allow editing, which is checked below before any menu is
    // used. The interface state is updated by hand, since the mode is set directly on the modem.
    w.stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_NONE);
    w.update_ui_state();
    w.show();
    // The menu is opened at an item's position, so the window has to be on screen with its tree
    // laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(tree.editingEnabled());
    ScriptedPrompt prompt;

    // Makes the item current, opens its context menu as a right click would and returns the entry
    // with the given text, or null if the item or the entry is missing. The menu stays open, so
    // the caller has to hide it.
    auto menuOn = [&tree](Type type, quint8 number, const QString &entry) -> QAction * {
        QTreeWidgetItem *it = tree.itemOf(type, number);
        if (!it)
            return nullptr;
        tree.setCurrentItem(it);
        // Scrolling comes before visualItemRect(), which gives a usable rectangle only for an item
        // that is visible in the viewport.
        tree.scrollToItem(it);
        emit tree.customContextMenuRequested(tree.visualItemRect(it).center());
        for (QAction *a : tree.contextMenu()->actions())
            if (a->text() == entry)
                return a;
        return nullptr;
    };

    QAction *rename = menuOn(RC, 5, QStringLiteral("Переименовать набор пультов"));
    QVERIFY(rename);
    prompt.answerText(QStringLiteral("Резерв"));
    QVERIFY(s.rig.bounded([&] { rename->trigger(); }));
    tree.contextMenu()->hide();
    QCOMPARE(s.rig.stick().state().rcSets.value(5).name, QStringLiteral("Резерв"));
    QCOMPARE(w.configs().registry().configuration(RC, 5)->name, QStringLiteral("Резерв"));

    QAction *remove = menuOn(RC, 5, QStringLiteral("Удалить набор пультов"));
    QVERIFY(remove);
    // Deleting from the menu asks first, unlike the direct call to delete_configuration in the
    // tests above. Yes lets the request go out.
    prompt.answer(QMessageBox::Yes);
    QVERIFY(s.rig.bounded([&] { remove->trigger(); }));
    tree.contextMenu()->hide();
    QVERIFY(!s.rig.stick().state().rcSets.contains(5));
    QVERIFY(!w.configs().registry().configuration(RC, 5));

    prompt.answerText(QStringLiteral("Новый"));
    // The first add button belongs to the RC sets. Sets 0, 2 and 254 are left after the deletion,
    // so the new one gets number 1.
    QVERIFY(s.rig.bounded([&] { tree.addButtons().at(0)->click(); }));
    QCOMPARE(s.rig.stick().state().rcSets.value(1).name, QStringLiteral("Новый"));
    QVERIFY(w.configs().registry().configuration(RC, 1));

    // Only the presence of the pairing entry is checked. It is not triggered, so no pairing starts
    // here.
    QVERIFY(menuOn(UNIT, 1, QStringLiteral("Заново установить связь с БУ")));
    tree.contextMenu()->hide();
    tree.modeButton()->click();
    QVERIFY(w.stick().modem().standAloneMode());
    // Over the whole test the only message box is the one before the deletion. Typed names are
    // counted separately, and switching to stand-alone mode asks nothing.
    QVERIFY(prompt.asked().size() == 1);
}

// The .moc include after this line has to stay, because a class with Q_OBJECT is defined in this
// .cpp file and its generated code is compiled in here.
PORTIVO_TEST(TestConfigCommands)
#include "tst_configcommands.moc"
