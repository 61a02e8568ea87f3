// The parameters tab: a set shown with one editor per parameter under the
// header of its source, and the commands of its buttons and of the tree
// that save, copy and reset parameters.

#include "common/configurationstesthooks.h"
#include "configs/parameterview.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "paramsfixture.h"

#include "configs/qpropertywidget.h"
#include "sim/simdemo.h"
#include "sim/simstick.h"
#include "sim/simunitmemory.h"

#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace paramsfixture;

namespace {

// Upper bound in milliseconds handed to the rig's bounded calls, so a save or load that never gets
// its answer ends in a failed check instead of hanging the run.
constexpr int limitMs = 30000;

// Null when the row is out of range, the cell is empty or it holds another kind of widget. Most
// callers dereference the result at once, so they must know that the row exists; a table emptied
// by the view has no editor to ask for.
QPropertyWidget *editor(const MainWindow &w, int row)
{
    return qobject_cast<QPropertyWidget *>(form(w)->tableProperties->cellWidget(row, 0));
}

// A row without a header item adds an empty string, so the list keeps one entry per row and a
// missing name shows up at its own position in a comparison.
QStringList rowNames(const MainWindow &w)
{
    QStringList names;
    for (int row = 0; row < form(w)->tableProperties->rowCount(); ++row) {
        const QTableWidgetItem *item = form(w)->tableProperties->verticalHeaderItem(row);
        names.append(item ? item->text() : QString());
    }
    return names;
}

// What the view shows, row by row: the display state and the raw value of
// every editor, and whether the box of a spin row is blank.
struct Shown
{
    QList<int> states;
    QList<int> values;
    QList<bool> blank;
};

// Takes a snapshot by value, so it can still be compared after the view has replaced its editors.
// It needs a property editor in every row, as the pointer isn't checked. A combo row has no spin
// box and reports false for blank, so true means a spin box without text.
Shown shown(const MainWindow &w)
{
    Shown s;
    for (int row = 0; row < form(w)->tableProperties->rowCount(); ++row) {
        const QPropertyWidget *e = editor(w, row);
        s.states.append(e->displayState());
        s.values.append(e->value());
        s.blank.append(e->spinBox && e->spinBox->text().trimmed().isEmpty());
    }
    return s;
}

// The parameter writes among the stick's requests: id and value.
QList<QPair<int, int>> writes(const SimStick &stick)
{
    // Keeps the order in which the requests were sent, so comparing with an expected list also
    // checks that order.
    QList<QPair<int, int>> out;
    // A write carries three bytes: the parameter id, low byte first, then the value. 15, 0, 75
    // becomes the pair (15, 75). The casts to quint8 keep bytes above 127 from turning negative
    // where char is signed. Requests of another command or length are skipped.
    for (const ReadCall &c : calls(stick))
        if (c.command == MODEM_COMMAND_WRITE_PARAM && c.payload.size() == 3)
            out.append({quint8(c.payload.at(0)) | (quint8(c.payload.at(1)) << 8), quint8(c.payload.at(2))});
    return out;
}

// Held as int because the snapshots store states in a QList<int>, and QCOMPARE wants both sides to
// have the same type.
constexpr int loaded = QPropertyWidget::DISPLAY_STATE_LOADED;
constexpr int unknownState = QPropertyWidget::DISPLAY_STATE_UNKNOWN;

// Parameters 15 to 18 hold 1, 20, 60 and 80, the same values the simulated stick keeps in set 2.
// Unit 1 starts with 2, 40, 90 and 50, so a test can tell from a single editor which source the
// view took its values from. The type argument changes only the device type, not the values.
QDeviceParamsConfiguration gateSet(int type = 4)
{
    QDeviceParamsConfiguration s(2, QStringLiteral("Ворота"), type);
    s.setValue(15, QByteArray(1, char(1)));
    s.setValue(16, QByteArray(1, char(20)));
    s.setValue(17, QByteArray(1, char(60)));
    s.setValue(18, QByteArray(1, char(80)));
    return s;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot with the same name and the
// suffix _data supplies rows. Each test starts its own rig, so a current set, an edit or a request
// log doesn't carry over to the next one.
class TestParamsView : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row. Test mode moves the standard paths to separate
    // locations, so the windows opened here don't touch the user's own settings and files.
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void showsASetUnderItsSource_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("setType");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("rows");
        // In the stick row the shown set and the registry's current set have the same values, so
        // the header and the four rows agree whichever supplies them.
        QTest::newRow("stick set") << 2 << 4 << QStringLiteral("<h3>Таблица параметров из USB-stick 'Ворота'</h3>") << 4;
        QTest::newRow("file set of type 2 shows type 4's rows")
            << 1 << 2 << QStringLiteral("<h3>Таблица параметров из файла</h3>") << 4;
        // The expected name is that of unit 1, while the set passed in is called 'Ворота'. The
        // header therefore has to come from the current unit, not from the set being shown.
        QTest::newRow("unit") << 4 << 4 << QStringLiteral("<h3>Таблица параметров из блока управления 'Въезд'</h3>") << 4;
        QTest::newRow("backup") << 3 << 4 << QStringLiteral("<h3>Таблица параметров из резервной копии программы</h3>") << 4;
        // The set passed in still has its four values, yet kind 0 must give no rows and an empty
        // heading: here the source decides, not the content.
        QTest::newRow("nothing") << 0 << 255 << QStringLiteral("<h3></h3>") << 0;
    }
    void showsASetUnderItsSource()
    {
        QFETCH(int, kind);
        QFETCH(int, setType);
        QFETCH(QString, header);
        QFETCH(int, rows);
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // A current set and a current unit are both chosen for all rows, so the kind under test
        // alone decides which name, if any, reaches the header.
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        // Fills the table first so that there is an editor to be replaced. The QPointer turns null
        // when that widget is destroyed. As no events are processed between the next call and the
        // check, the old editor must be gone by the time the call returns, not merely scheduled
        // for deletion.
        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, gateSet());
        QPointer<QPropertyWidget> old = editor(w, 0);
        QVERIFY(old);

        w.configs().parameter_view().show_params_config(kind, gateSet(setType));
        QVERIFY(!old);
        QCOMPARE(w.configs().parameter_view().params_table_kind(), kind);
        QCOMPARE(w.configs().parameter_view().current_params().deviceType, setType);
        QCOMPARE(form(w)->labelParamsTableSource->text(), header);
        QCOMPARE(form(w)->tableProperties->rowCount(), rows);
        // Without rows editor() returns null, so the checks below would dereference a null
        // pointer.
        if (rows == 0)
            return;
        QCOMPARE(rowNames(w), (QStringList{QDeviceParamsConfiguration::paramName(15),
                                           QDeviceParamsConfiguration::paramName(16),
                                           QDeviceParamsConfiguration::paramName(17),
                                           QDeviceParamsConfiguration::paramName(18)}));
        QCOMPARE(editor(w, 0)->comboBox->currentText(), QStringLiteral("Роллетный"));
        // The labels show three scalings of the raw byte. Parameter 16 counts twentieths of a
        // second, so 20 reads as 1 second; parameter 17 counts whole seconds, so 60 stays 60;
        // parameter 18 is a percentage.
        QCOMPARE(editor(w, 1)->unitLabel->text(), QStringLiteral("1сек."));
        QCOMPARE(editor(w, 2)->unitLabel->text(), QStringLiteral("60сек."));
        QCOMPARE(editor(w, 3)->unitLabel->text(), QStringLiteral("80%"));
        // The index is that of type 4 in every row that gets here, including the file set of type
        // 2. The view selects type 4 in the box while current_params() still reports the type it
        // was given, as checked above.
        QCOMPARE(form(w)->comboBox_exDevType->currentIndex(), w.configs().parameter_view().device_types().indexOf(4));
    }

    // The device-type choice rebuilds the editors only for a stick set.
    void deviceTypeChoice()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // The registry's set 2 is given 40 for parameter 16 while gateSet() holds 20. The two
        // sources now differ, so the value seen after a rebuild tells which one was used.
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        set(w, 2)->setValue(16, QByteArray(1, char(40)));

        w.configs().parameter_view().show_params_config(DATA_SOURCE_FILE, gateSet());
        QPointer<QPropertyWidget> fileEditor = editor(w, 0);
        // For a file set the choice has to be ignored: the same editor object survives and the
        // kind stays file. A rebuild would have cleared the QPointer even if the new editors
        // looked identical.
        w.configs().parameter_view().device_type_params_changed(0);
        QVERIFY(fileEditor);
        QCOMPARE(w.configs().parameter_view().params_table_kind(), int(DATA_SOURCE_FILE));

        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, gateSet());
        // 2.5 seconds is a raw 50, which differs from both 20 and 40, so a leftover edit can't be
        // mistaken for either source.
        editor(w, 1)->spinBox->setValue(2.5);
        QCOMPARE(editor(w, 1)->displayState(), int(QPropertyWidget::DISPLAY_STATE_EDITED));
        w.configs().parameter_view().device_type_params_changed(0);
        // The registry's set again: the edit is gone.
        QCOMPARE(editor(w, 1)->displayState(), int(QPropertyWidget::DISPLAY_STATE_LOADED));
        QCOMPARE(editor(w, 1)->value(), 40);
        QCOMPARE(w.configs().parameter_view().current_params().deviceType, 4);
        // An index of -1 means no choice, and the set then reports type 255. The table still has
        // its four rows, so that type alone doesn't empty the view while the source is the stick.
        w.configs().parameter_view().device_type_params_changed(-1);
        QCOMPARE(w.configs().parameter_view().current_params().deviceType, 255);
        QCOMPARE(form(w)->tableProperties->rowCount(), 4);
    }

    // "Сохранить в USB-stick": the shown values into the current stick set,
    // which is shown again with them; the database file is marked unsaved.
    void savesTheShownValuesIntoTheCurrentSet()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        // Starts from saved, so that finding it false at the end proves the save cleared the mark.
        ConfigurationsTestHooks::databaseSaved(w.configs()) = true;
        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, gateSet());
        editor(w, 2)->spinBox->setValue(75);

        // Two results are checked apart: what bounded() reports about the run, and the answer of
        // the command itself, captured by reference. Starting from the opposite of the expected
        // answer means a command that was never run can't pass.
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_gui_params_to_current_config(); }, limitMs));
        QVERIFY(ok);
        // The new value has to arrive in two places, the simulated stick's own memory and the
        // registry's copy. Checking one alone would miss a save that updated only the other.
        QCOMPARE(quint8(rig->stick().state().paramSets.value(2).values.at(17)), quint8(75));
        QCOMPARE(set(w, 2)->value(17), QDeviceParamsConfiguration::valueFromNumber(75));
        QCOMPARE(editor(w, 2)->displayState(), int(QPropertyWidget::DISPLAY_STATE_LOADED));
        QCOMPARE(editor(w, 2)->unitLabel->text(), QStringLiteral("75сек."));
        QVERIFY(!w.configs().database_saved());
    }

    void saveWithoutACurrentSetSendsNothing()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // The view holds a full stick set, but the registry has no current one, so there are
        // values to save and no target for them.
        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, gateSet());
        QVERIFY(!w.configs().parameter_view().save_gui_params_to_current_config());
        // Leaves time for a request sent late through the event loop to reach the log. An empty
        // log straight after the call would prove little.
        QTest::qWait(50);
        QVERIFY(calls(rig->stick()).isEmpty());
    }

    // A save that wrote nothing (a file is the source) keeps the view and
    // the user's edits; one that failed half-way marks the set out of step
    // and empties the view.
    void failedSaveIntoTheCurrentSet_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("nothing written: file is the source") << true;
        QTest::newRow("failed half-way") << false;
    }
    void failedSaveIntoTheCurrentSet()
    {
        QFETCH(bool, fromFile);
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // The set starts as synchronised, so the two outcomes differ: it stays so when nothing was
        // written, and drops to none when the stick may hold a mixture of old and new values.
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        set(w, 2)->syncState = CONFIG_SYNC_DONE;
        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, gateSet());
        editor(w, 2)->spinBox->setValue(75);
        ScriptedPrompt prompt;
        if (fromFile) {
            w.configs().set_data_source(DATA_SOURCE_FILE);
        } else {
            // The second value is refused; the user does not try again.
            auto writes = std::make_shared<int>(0);
            // The stick keeps the handler after this block ends, so the counter lives on the heap
            // and is shared with the lambda. It counts attempts: the first gets 0x0001, the second
            // 0x0004, a third 0x0001 again. A repeated attempt would therefore go through, which
            // is why the scripted answer has to be No for the save to fail.
            rig->stick().setHandler(MODEM_COMMAND_WRITE_PARAM, [writes](const SimRequest &r, SimState &) {
                return SimResponder::status(r, ++*writes == 2 ? 0x0004 : 0x0001);
            });
            prompt.answer(QMessageBox::No);
        }
        bool ok = true;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_gui_params_to_current_config(); }, limitMs));
        QVERIFY(!ok);
        if (fromFile) {
            QVERIFY(calls(rig->stick()).isEmpty());
            QCOMPARE(set(w, 2)->syncState, int(CONFIG_SYNC_DONE));
            QCOMPARE(form(w)->tableProperties->rowCount(), 4);
            // The edit to 75 is still pending here: the editor stays marked as edited, so the user
            // can save it once the stick is the source again.
            QCOMPARE(editor(w, 2)->displayState(), int(QPropertyWidget::DISPLAY_STATE_EDITED));
        } else {
            QCOMPARE(set(w, 2)->syncState, int(CONFIG_SYNC_NONE));
            QCOMPARE(form(w)->tableProperties->rowCount(), 0);
            QCOMPARE(w.configs().parameter_view().params_table_kind(), int(DATA_SOURCE_NONE));
        }
    }

    // Saving into the current unit shows the unit's parameters again.
    void savesTheShownValuesIntoTheCurrentUnit()
    {
        SimState state = stickState();
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        w.configs().parameter_view().show_params_config(DATA_SOURCE_EXEDEV, gateSet());
        // For the combo row the index is the raw value, so index 2 has to be stored as 2 in the
        // unit's parameter 15 and come back as index 2 when the view is shown again.
        editor(w, 0)->comboBox->setCurrentIndex(2);
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_gui_params_to_current_device(); }, limitMs));
        QVERIFY(ok);
        QCOMPARE(int(rig->stick().state().units.value(1).params.at(15)), 2);
        QCOMPARE(w.configs().parameter_view().params_table_kind(), int(DATA_SOURCE_EXEDEV));
        QCOMPARE(editor(w, 0)->comboBox->currentIndex(), 2);
        QCOMPARE(editor(w, 0)->displayState(), int(QPropertyWidget::DISPLAY_STATE_LOADED));
    }

    // The factory reset asks first; after Yes one request, and the unit's
    // parameters are the factory ones.
    void factoryResetAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void factoryResetAsksFirst()
    {
        QFETCH(bool, yes);
        SimState state = stickState();
        // Unit 1 is made current on both sides, in the simulated stick here and in the registry
        // below.
        state.currentUnit = 1;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        ScriptedPrompt prompt;
        prompt.answer(yes ? QMessageBox::Yes : QMessageBox::No);
        // Starts as the opposite of the expected answer, so both rows need the command to set it.
        bool ok = !yes;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().set_default_params_in_current_device(); }, limitMs));
        QCOMPARE(ok, yes);
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Вопрос"));
        QVERIFY(prompt.asked().at(0).question.text.contains(QStringLiteral("Въезд")));
        QTest::qWait(50);
        if (yes) {
            // Exactly one request is allowed. The view isn't showing the unit in this test, so no
            // parameter reads may follow the reset; factoryResetShowsTheNewValues covers the case
            // where they do.
            QCOMPARE(calls(rig->stick()), QList<ReadCall>{call(MODEM_COMMAND_RESET_PARAMS, 1)});
            QCOMPARE(rig->stick().state().units.value(1).params, SimUnitMemory::factoryParams());
        } else {
            QVERIFY(calls(rig->stick()).isEmpty());
            QCOMPARE(rig->stick().state().units.value(1).params, state.units.value(1).params);
        }
        // Holds for both answers: neither a refused nor a completed reset may leave a transaction
        // open on the modem, or later commands would find it busy.
        QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    }

    // "Сохранить в USB-stick как...": cancelled, nothing; a chosen set gets
    // the shown values and the database file is marked unsaved.
    void savesIntoAChosenSet_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("set 5 chosen") << false;
    }
    void savesIntoAChosenSet()
    {
        QFETCH(bool, cancel);
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // Starts as saved: a cancelled choice must leave it so, and a completed save must clear
        // it.
        ConfigurationsTestHooks::databaseSaved(w.configs()) = true;
        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, gateSet());
        ScriptedPrompt prompt;
        // The scripted choice is the set's position in the registry's list plus one, so the first
        // set is answered with 1. The position is looked up rather than written as a number,
        // because it depends on which sets the stick holds.
        const auto sets = w.configs().registry().configurationsOfType(QConfiguration::CONFIG_TYPE_PARAMS);
        if (cancel)
            prompt.answerChoiceCancel();
        else
            prompt.answerChoice(1 + int(sets.indexOf(set(w, 5))));
        bool ok = cancel;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_gui_params_to_modem_user_config(); }, limitMs));
        // QFAIL leaves the test here. Without it, a choice that was never offered would show up as
        // a confusing mismatch in the comparisons below.
        if (prompt.askedDialogs().isEmpty())
            QFAIL("choosing a configuration is not built on this branch");
        QCOMPARE(ok, !cancel);
        QCOMPARE(w.configs().database_saved(), cancel);
        if (cancel) {
            QVERIFY(calls(rig->stick()).isEmpty());
            return;
        }
        // A parameter's id is its offset in the stored bytes, so four bytes from offset 15 are
        // parameters 15 to 18. No current set is selected in this test, so the values can reach
        // set 5 only through the choice.
        QCOMPARE(rig->stick().state().paramSets.value(5).values.mid(15, 4), bytes({1, 20, 60, 80}));
        QCOMPARE(set(w, 5)->value(16), QDeviceParamsConfiguration::valueFromNumber(20));
    }

    // A unit's parameters copied into the stick set the view shows show that
    // set again; into another set, the view stays as it was.
    void copiesAUnitIntoAChosenSet_data()
    {
        QTest::addColumn<int>("target");
        QTest::newRow("the shown set") << 2;
        QTest::newRow("another set") << 5;
    }
    void copiesAUnitIntoAChosenSet()
    {
        QFETCH(int, target);
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        w.configs().parameter_view().show_params_config(DATA_SOURCE_MODEM, gateSet());
        // Tells a rebuilt row from one left alone. The value can't do that by itself, as a rebuild
        // from the same data would show the same number.
        QPointer<QPropertyWidget> before = editor(w, 2);
        ScriptedPrompt prompt;
        const auto sets = w.configs().registry().configurationsOfType(QConfiguration::CONFIG_TYPE_PARAMS);
        prompt.answerChoice(1 + int(sets.indexOf(set(w, quint8(target)))));
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_exdev_params_to_user_modem_config(1); }, limitMs));
        if (prompt.askedDialogs().isEmpty())
            QFAIL("choosing a configuration is not built on this branch");
        QVERIFY(ok);
        // These are unit 1's values, and they must reach the stick whichever set is chosen; only
        // what happens to the view depends on the target.
        QCOMPARE(rig->stick().state().paramSets.value(target).values.mid(15, 4), bytes({2, 40, 90, 50}));
        if (target == 2) {
            QVERIFY(!before);
            QCOMPARE(editor(w, 2)->value(), 90);
        } else {
            // The copy went to set 5, so the editor is still the same object and shows 60 from
            // gateSet(), not the 90 just copied.
            QVERIFY(before);
            QCOMPARE(editor(w, 2)->value(), 60);
        }
    }

    // A stick set copied into the unit whose parameters the view shows: the
    // view shows them again.
    void copiesASetIntoAChosenUnit()
    {
        SimState state = stickState();
        state.currentUnit = 1;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        // The set shown at first is given no values, so the 60 checked at the end has to come from
        // the unit after the copy.
        w.configs().parameter_view().show_params_config(DATA_SOURCE_EXEDEV, QDeviceParamsConfiguration(255, QString(), 4));
        ScriptedPrompt prompt;
        const auto units = w.configs().registry().configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV);
        prompt.answerChoice(1 + int(units.indexOf(unit(w, 1))));
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_params_config_to_user_device(2); }, limitMs));
        if (prompt.askedDialogs().isEmpty())
            QFAIL("choosing a configuration is not built on this branch");
        QVERIFY(ok);
        QCOMPARE(rig->stick().state().units.value(1).params.mid(15, 4), bytes({1, 20, 60, 80}));
        QCOMPARE(w.configs().parameter_view().params_table_kind(), int(DATA_SOURCE_EXEDEV));
        QCOMPARE(editor(w, 2)->value(), 60);
        QCOMPARE(editor(w, 2)->displayState(), int(QPropertyWidget::DISPLAY_STATE_LOADED));
    }

    // While the view shows the unit, the factory reset reads and shows the
    // unit's new parameters.
    void factoryResetShowsTheNewValues()
    {
        SimState state = stickState();
        state.currentUnit = 1;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        w.configs().parameter_view().show_params_config(DATA_SOURCE_EXEDEV, QDeviceParamsConfiguration(255, QString(), 4));
        // The unit is chosen before the log is cleared, so the requests of that choice don't mix
        // with those of the reset.
        if (!w.configs().modem_exe_device_choose(1))
            QFAIL("choosing a control unit is not built on this branch");
        rig->stick().clearLog();
        ScriptedPrompt prompt;
        prompt.answer(QMessageBox::Yes);
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().set_default_params_in_device(1); }, limitMs));
        QVERIFY(ok);
        const QList<ReadCall> sent = calls(rig->stick());
        // The reset only has to be somewhere in the log, but the last four requests must be the
        // reads of parameters 15 to 18 in that order. The view can show the new values only if it
        // reads them after the reset.
        QVERIFY2(sent.contains(call(MODEM_COMMAND_RESET_PARAMS, 1)), qPrintable(toString(sent)));
        QCOMPARE(sent.mid(sent.size() - 4),
                 (QList<ReadCall>{readParam(1, 15), readParam(1, 16), readParam(1, 17), readParam(1, 18)}));
        // The factory values 100 and 10 differ from the 50 and 40 the unit started with, so old
        // values left in the view would be noticed.
        QCOMPARE(editor(w, 3)->value(), 100);
        QCOMPARE(editor(w, 1)->value(), 10);
    }

    // Showing a unit's parameters reads them from the unit first.
    void showsAUnitsParameters()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // With a file as the source the command must refuse at once and leave the stick alone,
        // even though unit 1 exists there.
        w.configs().set_data_source(DATA_SOURCE_FILE);
        QVERIFY(!w.configs().parameter_view().load_gui_params_from_device(1));
        QTest::qWait(50);
        QVERIFY(calls(rig->stick()).isEmpty());
        w.configs().set_data_source(DATA_SOURCE_MODEM);
        if (!w.configs().modem_exe_device_choose(1))
            QFAIL("choosing a control unit is not built on this branch");
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().load_gui_params_from_device(1); }, limitMs));
        QVERIFY(ok);
        QCOMPARE(w.configs().parameter_view().params_table_kind(), int(DATA_SOURCE_EXEDEV));
        // Loading also brings the page at index 1 to the front, whichever page was open before.
        QCOMPARE(form(w)->tabWidget->currentIndex(), 1);
        QCOMPARE(editor(w, 2)->value(), 90);
    }

    // Every unit of the demonstration stick holds values of the type its
    // version names: read through the port, each row shows its value.
    void demoUnitsShowTheirValues()
    {
        const SimState state = SimDemo::state();
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        QVERIFY(!state.units.isEmpty());
        for (auto it = state.units.cbegin(); it != state.units.cend(); ++it) {
            bool ok = false;
            QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().load_gui_params_from_device(quint8(it.key())); }, limitMs));
            QVERIFY2(ok, qPrintable(it->name));
            // The expected values come straight from the demonstration data, not from the window,
            // and go through quint8 so that a byte above 127 compares as the positive number the
            // editor holds.
            QList<int> held;
            for (int id = 15; id <= 18; ++id)
                held.append(quint8(it->params.at(id)));
            const Shown s = shown(w);
            QCOMPARE(s.states, (QList<int>{loaded, loaded, loaded, loaded}));
            QCOMPARE(s.values, held);
            // The first row is a combo row and reports false anyway; for the other three this
            // demands a visible number.
            QCOMPARE(s.blank, (QList<bool>{false, false, false, false}));
        }
    }

    // A unit's parameters read, one edited and saved, read again: the
    // unit changed in the edited value only, the view shows what the unit
    // holds, and a row without a known value is neither written nor given
    // a number.
    void editOneSaveReadBack_data()
    {
        QTest::addColumn<QByteArray>("held");  // the unit's values 15 to 18
        QTest::addColumn<QList<int>>("states"); // as read
        QTest::addColumn<QList<int>>("sent");   // values written for 15 to 18, -1: none
        // Every value within its range: all go out again, as the view holds them.
        QTest::newRow("all known") << bytes({2, 40, 90, 50}) << QList<int>{loaded, loaded, loaded, loaded}
                                   << QList<int>{2, 12, 90, 50};
        // 0 is no length and no range: those rows are unknown and stay off the wire.
        QTest::newRow("two unknown") << bytes({1, 30, 0, 0}) << QList<int>{loaded, loaded, unknownState, unknownState}
                                     << QList<int>{1, 12, -1, -1};
        // The zero in the first row is a valid combo index, so that row is loaded and written as
        // 0. The second row starts unknown but becomes known through the edit, so it is written as
        // 12, while the last two stay out.
        QTest::newRow("the edited one unknown") << bytes({0, 0, 0, 0})
                                                << QList<int>{loaded, unknownState, unknownState, unknownState}
                                                << QList<int>{0, 12, -1, -1};
    }
    void editOneSaveReadBack()
    {
        QFETCH(QByteArray, held);
        QFETCH(QList<int>, states);
        QFETCH(QList<int>, sent);
        SimState state = stickState();
        for (int i = 0; i < 4; ++i)
            state.units[1].params[15 + i] = held.at(i);
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();

        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().load_gui_params_from_device(1); }, limitMs));
        QVERIFY(ok);
        // Taken before the edit. For an unknown row only the blank box is checked, not its number,
        // since value() has nothing meaningful to report there.
        Shown read = shown(w);
        QCOMPARE(read.states, states);
        for (int row = 0; row < 4; ++row) {
            if (states.at(row) == loaded)
                QCOMPARE(read.values.at(row), int(quint8(held.at(row))));
            // An unknown number is shown as none, not as a range end or default.
            QCOMPARE(read.blank.at(row), states.at(row) == unknownState);
        }
        // The label divides the raw byte by 20: 40 gives "2сек." and 30 gives "1.5сек.". An
        // unknown row has a word in place of the number.
        QCOMPARE(editor(w, 1)->unitLabel->text(),
                 states.at(1) == loaded ? QStringLiteral("%1сек.").arg(quint8(held.at(1)) / 20.0) : QStringLiteral("Неизвестно"));

        // 0.60 s entered in the second row.
        editor(w, 1)->spinBox->setValue(0.6);
        QCOMPARE(editor(w, 1)->displayState(), int(QPropertyWidget::DISPLAY_STATE_EDITED));
        // Drops the requests of the load, so the log holds only what the save sends.
        rig->stick().clearLog();
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_gui_params_to_current_device(); }, limitMs));
        QVERIFY(ok);
        // Built in row order, leaving out the entries marked -1. For "two unknown" this gives (15,
        // 1) and (16, 12), and any further write, such as a 0 for parameter 17, fails the
        // comparison.
        QList<QPair<int, int>> expected;
        for (int i = 0; i < 4; ++i)
            if (sent.at(i) >= 0)
                expected.append({15 + i, sent.at(i)});
        QCOMPARE(writes(rig->stick()), expected);

        // Only the second byte may change. Bytes behind unknown rows must keep their 0, and the 15
        // bytes before them are compared with the starting state to catch a write to a wrong id.
        QByteArray after = held;
        after[1] = char(12);
        QCOMPARE(rig->stick().state().units.value(1).params.mid(15, 4), after);
        QCOMPARE(rig->stick().state().units.value(1).params.left(15), state.units.value(1).params.left(15));

        // The view after the save and after reading again: what the unit holds.
        QList<int> statesAfter = states;
        // The edited row counts as loaded from now on, even where it was unknown when first read,
        // because the unit now holds a valid 12.
        statesAfter[1] = loaded;
        // The first pass checks the view as the save left it, the second after a fresh read. Both
        // must look the same, so the save can't leave something on screen that the unit doesn't
        // hold.
        for (const bool again : {false, true}) {
            if (again)
                QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().load_gui_params_from_device(1); }, limitMs));
            QVERIFY(ok);
            const Shown s = shown(w);
            QCOMPARE(s.states, statesAfter);
            for (int row = 0; row < 4; ++row) {
                if (statesAfter.at(row) == loaded)
                    QCOMPARE(s.values.at(row), int(quint8(after.at(row))));
                QCOMPARE(s.blank.at(row), statesAfter.at(row) == unknownState);
            }
            QCOMPARE(editor(w, 1)->unitLabel->text(), QStringLiteral("0.6сек."));
            for (int row = 2; row < 4; ++row)
                if (statesAfter.at(row) == unknownState)
                    QCOMPARE(editor(w, row)->unitLabel->text(), QStringLiteral("Неизвестно"));
        }
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after the definition; otherwise its meta-object would be missing at link time.
PORTIVO_TEST(TestParamsView)
#include "tst_paramsview.moc"
