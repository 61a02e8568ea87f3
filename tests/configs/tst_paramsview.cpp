// The parameters tab: a set shown with one editor per parameter under the
// header of its source, and the commands of its buttons and of the tree
// that save, copy and reset parameters.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "paramsfixture.h"

#include "configs/qpropertywidget.h"
#include "sim/simstick.h"
#include "sim/simunitmemory.h"

#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace paramsfixture;

namespace {

constexpr int limitMs = 30000;

QPropertyWidget *editor(const MainWindow &w, int row)
{
    return qobject_cast<QPropertyWidget *>(w.ui->tableProperties->cellWidget(row, 0));
}

QStringList rowNames(const MainWindow &w)
{
    QStringList names;
    for (int row = 0; row < w.ui->tableProperties->rowCount(); ++row) {
        const QTableWidgetItem *item = w.ui->tableProperties->verticalHeaderItem(row);
        names.append(item ? item->text() : QString());
    }
    return names;
}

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

class TestParamsView : public QObject
{
    Q_OBJECT

private slots:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    void showsASetUnderItsSource_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("setType");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("rows");
        QTest::newRow("stick set") << 2 << 4 << QStringLiteral("<h3>Таблица параметров из USB-stick 'Ворота'</h3>") << 4;
        QTest::newRow("file set of type 2 shows type 4's rows")
            << 1 << 2 << QStringLiteral("<h3>Таблица параметров из файла</h3>") << 4;
        QTest::newRow("unit") << 4 << 4 << QStringLiteral("<h3>Таблица параметров из блока управления 'Въезд'</h3>") << 4;
        QTest::newRow("backup") << 3 << 4 << QStringLiteral("<h3>Таблица параметров из резервной копии программы</h3>") << 4;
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
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        w.show_params_config(DATA_SOURCE_MODEM, gateSet());
        QPointer<QPropertyWidget> old = editor(w, 0);
        QVERIFY(old);

        w.show_params_config(kind, gateSet(setType));
        QVERIFY(!old);
        QCOMPARE(w.params_table_kind, kind);
        QCOMPARE(w.current_params.deviceType, setType);
        QCOMPARE(w.ui->labelParamsTableSource->text(), header);
        QCOMPARE(w.ui->tableProperties->rowCount(), rows);
        if (rows == 0)
            return;
        QCOMPARE(rowNames(w), (QStringList{QDeviceParamsConfiguration::paramName(15),
                                           QDeviceParamsConfiguration::paramName(16),
                                           QDeviceParamsConfiguration::paramName(17),
                                           QDeviceParamsConfiguration::paramName(18)}));
        QCOMPARE(editor(w, 0)->comboBox->currentText(), QStringLiteral("Роллетный"));
        QCOMPARE(editor(w, 1)->unitLabel->text(), QStringLiteral("1сек."));
        QCOMPARE(editor(w, 2)->unitLabel->text(), QStringLiteral("60сек."));
        QCOMPARE(editor(w, 3)->unitLabel->text(), QStringLiteral("80%"));
        QCOMPARE(w.ui->comboBox_exDevType->currentIndex(), w.device_types.indexOf(4));
    }

    // The device-type choice rebuilds the editors only for a stick set.
    void deviceTypeChoice()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        set(w, 2)->setValue(16, QByteArray(1, char(40)));

        w.show_params_config(DATA_SOURCE_FILE, gateSet());
        QPointer<QPropertyWidget> fileEditor = editor(w, 0);
        w.device_type_params_changed(0);
        QVERIFY(fileEditor);
        QCOMPARE(w.params_table_kind, int(DATA_SOURCE_FILE));

        w.show_params_config(DATA_SOURCE_MODEM, gateSet());
        editor(w, 1)->spinBox->setValue(2.5);
        QCOMPARE(editor(w, 1)->displayState(), int(QPropertyWidget::DISPLAY_STATE_EDITED));
        w.device_type_params_changed(0);
        // The registry's set again: the edit is gone.
        QCOMPARE(editor(w, 1)->displayState(), int(QPropertyWidget::DISPLAY_STATE_LOADED));
        QCOMPARE(editor(w, 1)->value(), 40);
        QCOMPARE(w.current_params.deviceType, 4);
        w.device_type_params_changed(-1);
        QCOMPARE(w.current_params.deviceType, 255);
        QCOMPARE(w.ui->tableProperties->rowCount(), 4);
    }

    // "Сохранить в USB-stick": the shown values into the current stick set,
    // which is shown again with them; the database file is marked unsaved.
    void savesTheShownValuesIntoTheCurrentSet()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        w.database_saved = true;
        w.show_params_config(DATA_SOURCE_MODEM, gateSet());
        editor(w, 2)->spinBox->setValue(75);

        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.save_gui_params_to_current_config(); }, limitMs));
        QVERIFY(ok);
        QCOMPARE(quint8(rig->stick().state().paramSets.value(2).values.at(17)), quint8(75));
        QCOMPARE(set(w, 2)->value(17), QDeviceParamsConfiguration::valueFromNumber(75));
        QCOMPARE(editor(w, 2)->displayState(), int(QPropertyWidget::DISPLAY_STATE_LOADED));
        QCOMPARE(editor(w, 2)->unitLabel->text(), QStringLiteral("75сек."));
        QVERIFY(!w.database_saved);
    }

    void saveWithoutACurrentSetSendsNothing()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        w.show_params_config(DATA_SOURCE_MODEM, gateSet());
        QVERIFY(!w.save_gui_params_to_current_config());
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
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        set(w, 2)->syncState = CONFIG_SYNC_DONE;
        w.show_params_config(DATA_SOURCE_MODEM, gateSet());
        editor(w, 2)->spinBox->setValue(75);
        ScriptedPrompt prompt;
        if (fromFile) {
            w.set_data_source(DATA_SOURCE_FILE);
        } else {
            // The second value is refused; the user does not try again.
            auto writes = std::make_shared<int>(0);
            rig->stick().setHandler(MODEM_COMMAND_WRITE_PARAM, [writes](const SimRequest &r, SimState &) {
                return SimResponder::status(r, ++*writes == 2 ? 0x0004 : 0x0001);
            });
            prompt.answer(QMessageBox::No);
        }
        bool ok = true;
        QVERIFY(rig->bounded([&] { ok = w.save_gui_params_to_current_config(); }, limitMs));
        QVERIFY(!ok);
        if (fromFile) {
            QVERIFY(calls(rig->stick()).isEmpty());
            QCOMPARE(set(w, 2)->syncState, int(CONFIG_SYNC_DONE));
            QCOMPARE(w.ui->tableProperties->rowCount(), 4);
            QCOMPARE(editor(w, 2)->displayState(), int(QPropertyWidget::DISPLAY_STATE_EDITED));
        } else {
            QCOMPARE(set(w, 2)->syncState, int(CONFIG_SYNC_NONE));
            QCOMPARE(w.ui->tableProperties->rowCount(), 0);
            QCOMPARE(w.params_table_kind, int(DATA_SOURCE_NONE));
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
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        w.show_params_config(DATA_SOURCE_EXEDEV, gateSet());
        editor(w, 0)->comboBox->setCurrentIndex(2);
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.save_gui_params_to_current_device(); }, limitMs));
        QVERIFY(ok);
        QCOMPARE(int(rig->stick().state().units.value(1).params.at(15)), 2);
        QCOMPARE(w.params_table_kind, int(DATA_SOURCE_EXEDEV));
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
        state.currentUnit = 1;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        ScriptedPrompt prompt;
        prompt.answer(yes ? QMessageBox::Yes : QMessageBox::No);
        bool ok = !yes;
        QVERIFY(rig->bounded([&] { ok = w.set_default_params_in_current_device(); }, limitMs));
        QCOMPARE(ok, yes);
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Вопрос"));
        QVERIFY(prompt.asked().at(0).question.text.contains(QStringLiteral("Въезд")));
        QTest::qWait(50);
        if (yes) {
            QCOMPARE(calls(rig->stick()), QList<ReadCall>{call(MODEM_COMMAND_RESET_PARAMS, 1)});
            QCOMPARE(rig->stick().state().units.value(1).params, SimUnitMemory::factoryParams());
        } else {
            QVERIFY(calls(rig->stick()).isEmpty());
            QCOMPARE(rig->stick().state().units.value(1).params, state.units.value(1).params);
        }
        QCOMPARE(w.modem.currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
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
        w.database_saved = true;
        w.show_params_config(DATA_SOURCE_MODEM, gateSet());
        ScriptedPrompt prompt;
        const auto sets = w.config_tree->configurationsOfType(QConfiguration::CONFIG_TYPE_PARAMS);
        if (cancel)
            prompt.answerChoiceCancel();
        else
            prompt.answerChoice(1 + int(sets.indexOf(set(w, 5))));
        bool ok = cancel;
        QVERIFY(rig->bounded([&] { ok = w.save_gui_params_to_modem_user_config(); }, limitMs));
        if (prompt.askedDialogs().isEmpty())
            QFAIL("choosing a configuration is not built on this branch");
        QCOMPARE(ok, !cancel);
        QCOMPARE(w.database_saved, cancel);
        if (cancel) {
            QVERIFY(calls(rig->stick()).isEmpty());
            return;
        }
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
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        w.show_params_config(DATA_SOURCE_MODEM, gateSet());
        QPointer<QPropertyWidget> before = editor(w, 2);
        ScriptedPrompt prompt;
        const auto sets = w.config_tree->configurationsOfType(QConfiguration::CONFIG_TYPE_PARAMS);
        prompt.answerChoice(1 + int(sets.indexOf(set(w, quint8(target)))));
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.save_exdev_params_to_user_modem_config(1); }, limitMs));
        if (prompt.askedDialogs().isEmpty())
            QFAIL("choosing a configuration is not built on this branch");
        QVERIFY(ok);
        QCOMPARE(rig->stick().state().paramSets.value(target).values.mid(15, 4), bytes({2, 40, 90, 50}));
        if (target == 2) {
            QVERIFY(!before);
            QCOMPARE(editor(w, 2)->value(), 90);
        } else {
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
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        w.show_params_config(DATA_SOURCE_EXEDEV, QDeviceParamsConfiguration(255, QString(), 4));
        ScriptedPrompt prompt;
        const auto units = w.config_tree->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV);
        prompt.answerChoice(1 + int(units.indexOf(unit(w, 1))));
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.save_params_config_to_user_device(2); }, limitMs));
        if (prompt.askedDialogs().isEmpty())
            QFAIL("choosing a configuration is not built on this branch");
        QVERIFY(ok);
        QCOMPARE(rig->stick().state().units.value(1).params.mid(15, 4), bytes({1, 20, 60, 80}));
        QCOMPARE(w.params_table_kind, int(DATA_SOURCE_EXEDEV));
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
        w.config_tree->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        w.show_params_config(DATA_SOURCE_EXEDEV, QDeviceParamsConfiguration(255, QString(), 4));
        if (!w.modem_exe_device_choose(1))
            QFAIL("choosing a control unit is not built on this branch");
        rig->stick().clearLog();
        ScriptedPrompt prompt;
        prompt.answer(QMessageBox::Yes);
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.set_default_params_in_device(1); }, limitMs));
        QVERIFY(ok);
        const QList<ReadCall> sent = calls(rig->stick());
        QVERIFY2(sent.contains(call(MODEM_COMMAND_RESET_PARAMS, 1)), qPrintable(toString(sent)));
        QCOMPARE(sent.mid(sent.size() - 4),
                 (QList<ReadCall>{readParam(1, 15), readParam(1, 16), readParam(1, 17), readParam(1, 18)}));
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
        w.set_data_source(DATA_SOURCE_FILE);
        QVERIFY(!w.load_gui_params_from_device(1));
        QTest::qWait(50);
        QVERIFY(calls(rig->stick()).isEmpty());
        w.set_data_source(DATA_SOURCE_MODEM);
        if (!w.modem_exe_device_choose(1))
            QFAIL("choosing a control unit is not built on this branch");
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.load_gui_params_from_device(1); }, limitMs));
        QVERIFY(ok);
        QCOMPARE(w.params_table_kind, int(DATA_SOURCE_EXEDEV));
        QCOMPARE(w.ui->tabWidget->currentIndex(), 1);
        QCOMPARE(editor(w, 2)->value(), 90);
    }
};

PORTIVO_TEST(TestParamsView)
#include "tst_paramsview.moc"
