/*
 * Turns the state of the stick, the configurations and the two tables into what the window lets
 * the user do, and builds the window title. update_ui_state gathers its inputs into locals, then
 * sets menus, tabs, buttons and tree from them. It runs when the session signals a changed stick
 * state and at the end of stick_found, and is not told what changed, so code that alters an input
 * has to call it or the controls stay stale. The title needs its own call.
 */
#include "app/mainwindow.h"

#include "remotes/remotecontrols.h"
#include "diagnostics/diagnostics.h"
#include "model/programversion.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigtreewidget.h"
#include "model/qdeviceparamsconfiguration.h"

#include "ui_mainwindow.h"

// Everything here is derived from the shared state; nothing is kept.
void MainWindow::update_ui_state()
{
    const bool connected = stick().modem().connected();
    // An unprotected stick counts as privileged too: mode NONE gives privileged true and
    // is_protected false, USER gives the reverse, and with another mode both are true.
    const bool privileged = stick().modem().protectionMode() != QModem::MODEM_PROTECTION_USER;
    const bool is_protected = stick().modem().protectionMode() != QModem::MODEM_PROTECTION_NONE;
    const bool from_stick = configs().data_source() == DATA_SOURCE_MODEM;
    const int rk = remotes().rc_table_kind();
    const int pk = configs().parameter_view().params_table_kind();
    const bool stand_alone = stick().modem().standAloneMode();
    const bool extended = extended_mode;
    const int tab = diagnostics().current_tab();
    // While tab 3 or 4 is the current one, the menu bar and the tree are locked.
    const bool tabs_free = tab != 3 && tab != 4;
    const QConfigRegistry &registry = configs().registry();
    // The cast gives null both when no parameters configuration is current and when the current
    // one is of another type, so cp is false in either case.
    const bool cp = dynamic_cast<const QDeviceParamsConfiguration *>(
                        registry.currentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS))
                    != nullptr;
    const bool cu = currentExeDevice(registry) != nullptr;

    ui->menuSystem->setEnabled(connected);
    ui->menuBar->setEnabled(tabs_free);

    QTabWidget *tabs = ui->tabWidget;
    // An index past the last page is skipped: with three tabs, index 3 changes nothing.
    const auto enableTab = [tabs](int index, bool on) {
        if (index < tabs->count())
            tabs->setTabEnabled(index, on);
    };
    enableTab(0, true);
    enableTab(1, true);
    enableTab(3, connected);
    enableTab(2, connected);
    enableTab(4, connected);

    remotes().ui_rc_selected();

    const bool table_buttons = privileged && connected && rk == DATA_SOURCE_MODEM;
    ui->pushButton_devTableLoad->setVisible(table_buttons);
    ui->pushButton_devTableSave->setVisible(table_buttons);
    ui->label_devTableNoAction->setVisible(!table_buttons);

    // The stick's menu also holds the driver command, which a user whose
    // stick is not found needs most: the menu stays open, and the entries
    // that work on the stick follow it.
    const bool stick_menu = connected && from_stick;
    for (QAction *action : {ui->actionSaveToModem, ui->actionUpdateDevice, ui->actionUpdateModem})
        action->setEnabled(privileged);
    for (QAction *action : {ui->actionRemoteConnect, ui->actionRemoteMode})
        action->setEnabled(privileged && stick_menu);

    ui->menuModemParams->setEnabled(true);
    ui->actionSetupModemDriver->setEnabled(true);
    ui->actionClearmemory->setEnabled(privileged);

    ui->menuWorkMode->setEnabled(is_protected);
    // Their entries in the stick's menu, after their own state: a menu
    // whose state changes gives its entry that state.
    ui->menuWorkMode->menuAction()->setEnabled(is_protected && stick_menu);
    ui->menuExtend->menuAction()->setEnabled(stick_menu);
    // The work-mode items show the one level the stick reported.
    ui->actionAdminMode->setChecked(privileged);
    ui->actionUserMode->setChecked(!privileged);
    ui->actionClearPassword->setEnabled(is_protected);
    ui->actionForgetPassword->setEnabled(is_protected);

    ui->comboBox_exDevType->setEnabled(privileged && connected && pk == DATA_SOURCE_MODEM);
    ui->tableProperties->setEnabled(privileged && from_stick);

    const bool defaults = privileged && connected && !stand_alone && pk == DATA_SOURCE_EXEDEV;
    ui->pushButton_defProperties->setVisible(defaults);
    ui->line_params->setVisible(defaults);
    // The stick's own table needs nothing more, while a device's table also needs a current
    // parameters configuration. to_current_unit below mirrors this with cu.
    const bool to_current_stick =
        privileged && connected && (pk == DATA_SOURCE_MODEM || (pk == DATA_SOURCE_EXEDEV && cp));
    ui->pushButton_savePropertiesToCurrModem->setVisible(to_current_stick);
    const bool to_stick = privileged && extended && connected && pk == DATA_SOURCE_EXEDEV;
    ui->pushButton_savePropertiesToModem->setVisible(to_stick);
    const bool to_current_unit =
        privileged && connected && (pk == DATA_SOURCE_EXEDEV || (pk == DATA_SOURCE_MODEM && cu));
    ui->pushButton_savePropertiestoCurrDev->setVisible(to_current_unit);
    const bool to_unit = privileged && connected && pk == DATA_SOURCE_MODEM;
    ui->pushButton_savePropertiesToDev->setVisible(to_unit);
    // Tests the conditions, not isVisible() of the buttons, which is false for a widget on a
    // hidden tab even when it is set to be shown.
    ui->label_paramsNoAction->setVisible(!(defaults || to_current_stick || to_stick || to_current_unit || to_unit));

    const bool get_journal = connected;
    // Listed lines stay usable without a stick: disconnected with 5 lines, export and find are
    // shown, while the get button and the no-action label are hidden.
    const bool journal_lines_shown = ui->listWidget_journal->count() > 0;
    ui->pushButton_getJournal->setVisible(get_journal);
    ui->pushButton_exportJournal->setVisible(journal_lines_shown);
    ui->pushButton_findJournal->setVisible(journal_lines_shown);
    ui->label_journalNoAction->setVisible(!get_journal && !journal_lines_shown);

    if (QConfigTreeWidget *tree = configs().tree()) {
        tree->setEnabled(tabs_free);
        tree->setEditingEnabled(connected && from_stick && privileged);
    }
}

void MainWindow::update_window_title()
{
    QString title = QStringLiteral("Portivo ") + programVersionText();
    const QString path = configs().database_path();
    // For an unsaved file base.db the title ends in " - *base.db"; without a path neither the dash
    // nor the star is added.
    if (!path.isEmpty()) {
        title += QStringLiteral(" - ");
        if (!configs().database_saved())
            title += QLatin1Char('*');
        title += path;
    }
    setWindowTitle(title);
}
