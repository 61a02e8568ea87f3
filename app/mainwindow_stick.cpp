#include "app/mainwindow.h"

#include "configs/qconfigtreewidget.h"
#include "model/qdbmanipulator.h"
#include "remotes/remotecontrols.h"
#include "widgets/quserprompt.h"

#include "ui_mainwindow.h"

// The window's side of the stick session: the controls that follow its
// state, the registry it reads and fills, and what the window does when the
// stick is found, lost or cleared.

void MainWindow::connect_stick()
{
    StickSession *session = m_stick.get();
    connect(session, &StickSession::signal_stick_state_changed, this, &MainWindow::update_ui_state);
    connect(session, &StickSession::signal_stand_alone_mode_changed, this, [this](bool on) {
        if (config_tree)
            config_tree->updateStandAloneButton(on);
    });
    connect(session, &StickSession::signal_modem_functions_received, this, [this] {
        if (config_tree)
            config_tree->setReinitializeAvailable((stick().modem().functionFlags() & MODEM_FUNCTION_DEVICE_RELINK)
                                                  != 0);
    });
    connect(session, &StickSession::signal_versions_changed, this, &MainWindow::update_set_parts);
    connect(session, &StickSession::signal_access_level_unsure, this, &MainWindow::get_modem_privilegies);
    connect(session, &StickSession::signal_stick_found, this, &MainWindow::stick_found);
    connect(session, &StickSession::signal_stick_dropped, this, &MainWindow::stick_dropped);
    connect(session, &StickSession::signal_stick_formatted, this, &MainWindow::stick_formatted);
}

// The stick's content replaces what is shown, unless a file is shown and the
// user keeps it; a remote-control file named at start-up is read into the
// stick's current set then.
void MainWindow::stick_found()
{
    bool askedForFile = false;
    if (data_source == DATA_SOURCE_FILE) {
        const QMessageBox::StandardButton answer = QUserPrompt::information(
            this, tr("Источник данных"),
            tr("Текущий источник данных конфигураций - файл, но к компьютеру подключен USB-stick. "
               "Загрузить данные конфигураций с USB_stick?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            stick().run_modem_operation_list(MODEM_OPERATION_LIST_STICK_INFO);
            askedForFile = true;
        }
    }

    if (!askedForFile) {
        bool loaded = false;
        if (stick().run_modem_operation_list(MODEM_OPERATION_LIST_CONNECT)) {
            database_saved = false;
            set_data_source(DATA_SOURCE_MODEM);
            for (QConfiguration *set : config_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
                set->syncState = CONFIG_SYNC_PENDING;
            loaded = stick().run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_CONFIGS);
        } else {
            set_data_source(DATA_SOURCE_NONE);
        }

        clear_tables();
        auto forget = [this](QConfiguration::CONFIG_TYPE_T type) {
            for (QConfiguration *c : config_registry->configurationsOfType(type))
                if (c->syncState == CONFIG_SYNC_DONE)
                    c->syncState = CONFIG_SYNC_NONE;
        };
        if (!loaded)
            forget(QConfiguration::CONFIG_TYPE_RC);
        forget(QConfiguration::CONFIG_TYPE_PARAMS);

        // A remote-control file named at start-up waited for the stick.
        if (!startup_file.isEmpty() && QDbManipulator::fileKind(startup_file) == QDbManipulator::FILE_KIND_SCRIPT) {
            remotes().load_script_from_file(startup_file, false);
            startup_file.clear();
        }
    }

    config_registry->rebuild();
    remotes().ui_rc_selected();
    ui->tabWidget->setCurrentIndex(0);
    update_ui_state();
}

void MainWindow::stick_dropped()
{
    if (data_source == DATA_SOURCE_MODEM)
        set_data_source(database_saved && !database_path.isEmpty() ? DATA_SOURCE_FILE : DATA_SOURCE_NONE);
}

// What the stick holds now is read again when it was what the window showed.
void MainWindow::stick_formatted()
{
    if (data_source == DATA_SOURCE_MODEM)
        stick().modem_on_port();
}

QConfiguration *MainWindow::configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number) const
{
    return config_registry ? config_registry->configuration(type, number) : nullptr;
}

QConfiguration *MainWindow::currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const
{
    return config_registry ? config_registry->currentConfiguration(type) : nullptr;
}

void MainWindow::addConfiguration(QConfiguration::CONFIG_TYPE_T type, std::unique_ptr<QConfiguration> configuration)
{
    if (config_registry)
        config_registry->addConfiguration(type, std::move(configuration));
}

void MainWindow::clearConfigurations(QConfiguration::CONFIG_TYPE_T type)
{
    if (config_registry)
        config_registry->clearConfigurations(type);
}

void MainWindow::rebuild()
{
    if (config_registry)
        config_registry->rebuild();
}
