#include "app/mainwindow.h"

#include "app/blockedclosewatcher.h"
#include "app/event_filter.h"
#include "app/keyboardfocussync.h"
#include "widgets/qlauncher.h"
#include "app/qsingleinstance.h"
#include "widgets/quserprompt.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/diagnostics.h"
#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssiplotter.h"
#include "model/qdbmanipulator.h"
#include "remotes/qrctablewidget.h"
#include "remotes/remotecontrols.h"
#include "update/qsignatureverifier.h"
#include "update/updates.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStandardPaths>
#include <QSystemTrayIcon>

int MainWindow::autoconnect_setting = -1;

void MainWindow::setAutoconnectEnabled(bool enabled) { autoconnect_setting = enabled ? 1 : 0; }

bool MainWindow::autoconnectEnabled()
{
    if (autoconnect_setting < 0) {
        const QByteArray value = qgetenv("PORTIVO_NO_AUTOCONNECT");
        autoconnect_setting = (value.isEmpty() || value == "0") ? 1 : 0;
    }
    return autoconnect_setting == 1;
}

QString MainWindow::app_data_folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

MainWindow::MainWindow(QWidget *parent, int argc, char **argv, QSingleInstance *app)
    : QMainWindow(parent),
      ui(new Ui_MainWindow),
      settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kivo Electronics"),
               QStringLiteral("Portivo"))
{
    // The command line is taken as it was typed, Cyrillic paths included
    // (the local 8-bit codec is UTF-8 from the start of main).
    if (argc > 1 && argv && argv[1])
        startup_file = QString::fromLocal8Bit(argv[1]);

    // An installer left behind by an earlier self-update is no longer needed.
    QFile::remove(Updates::update_installer_path());

    event_filter = new Event_Filter(nullptr);

    setup_tray_icon();

    ui->setupUi(this);

    StickSession::Widgets stickWidgets;
    stickWidgets.window = this;
    stickWidgets.searchText = ui->label_modemSearch;
    stickWidgets.searchIcon = ui->label_modemSearchIco;
    stickWidgets.remoteConnect = ui->actionRemoteConnect;
    stickWidgets.standAlone = ui->actionRemoteMode;
    // The session reads and fills the registry, which the configurations
    // then own.
    auto registry = std::make_unique<QConfigRegistry>();
    m_stick = std::make_unique<StickSession>(stickWidgets, registry->stickRegistry());

    rssi_plotter = new QRSSIPlotter(nullptr);
    ui->verticalLayout_noise->insertWidget(0, rssi_plotter);

    Configurations::Widgets configsWidgets;
    configsWidgets.window = this;
    configsWidgets.params = ui->tableProperties;
    configsWidgets.deviceType = ui->comboBox_exDevType;
    configsWidgets.paramsSource = ui->labelParamsTableSource;
    configsWidgets.tabs = ui->tabWidget;
    m_configs = std::make_unique<Configurations>(configsWidgets, *m_stick, std::move(registry));
    connect(m_configs.get(), &Configurations::signal_data_source_changed, this, [this] {
        update_window_title();
        update_ui_state();
    });
    connect(m_configs.get(), &Configurations::signal_state_changed, this, &MainWindow::update_ui_state);
    connect(&m_configs->parameter_view(), &ParameterView::signal_state_changed, this, &MainWindow::update_ui_state);
    connect(&m_configs->parameter_view(), &ParameterView::signal_tables_layout_changed, this, [this] {
        params_table_width = 0;
        ui_tables_resize();
    });

    RemoteControls::Widgets remotesWidgets;
    remotesWidgets.window = this;
    remotesWidgets.filter = ui->lineEdit_find_owner;
    remotesWidgets.source = ui->labelCDTableSource;
    remotesWidgets.tabs = ui->tabWidget;
    remotesWidgets.find = ui->pushButton_findDev;
    remotesWidgets.add = ui->pushButton_addDev;
    remotesWidgets.remove = ui->pushButton_delDev;
    remotesWidgets.edit = ui->pushButton_editDev;
    remotesWidgets.activate = ui->pushButton_activeDev;
    remotesWidgets.block = ui->pushButton_blockDev;
    remotesWidgets.loadScript = ui->pushButton_loadScript;
    remotesWidgets.createScript = ui->pushButton_createScript;
    remotesWidgets.noRcAction = ui->label_devNoAction;
    remotesWidgets.noScriptAction = ui->label_scriptNoAction;
    m_remotes = std::make_unique<RemoteControls>(remotesWidgets, *m_stick, *m_configs, settings);
    // The configurations stand below the others: what they ask of them
    // comes through what the shell hands over and wires here.
    m_configs->set_rc_set_client(m_remotes.get());
    connect(m_remotes.get(), &RemoteControls::signal_need_saving, m_configs.get(), &Configurations::need_saving);
    connect(m_remotes.get(), &RemoteControls::signal_state_changed, this, &MainWindow::update_ui_state);
    connect(m_remotes.get(), &RemoteControls::signal_table_layout_changed, this, &MainWindow::ui_tables_resize);
    connect(m_remotes.get(), &RemoteControls::signal_log, this, qOverload<QString>(&MainWindow::log_buffer));
    connect(m_remotes.get(), &RemoteControls::signal_log_data, this,
            qOverload<QString, QByteArray>(&MainWindow::log_buffer));

    rc_log_widget = new QRCLogWidget(this);
    ui->horizontalLayout_events->insertWidget(0, rc_log_widget);
    ui->verticalLayout->addWidget(remotes().table());

    Diagnostics::Widgets diagnosticsWidgets;
    diagnosticsWidgets.window = this;
    diagnosticsWidgets.tabs = ui->tabWidget;
    diagnosticsWidgets.journalTab = ui->tab_journal;
    diagnosticsWidgets.journal = ui->listWidget_journal;
    diagnosticsWidgets.journalHeader = ui->label_journal;
    diagnosticsWidgets.clearJournalSearch = ui->toolButton_clearJournalFilter;
    diagnosticsWidgets.findJournal = ui->pushButton_findJournal;
    diagnosticsWidgets.exportJournal = ui->pushButton_exportJournal;
    diagnosticsWidgets.rcLog = rc_log_widget;
    diagnosticsWidgets.rssiPlotter = rssi_plotter;
    diagnosticsWidgets.rssiFromUnit = ui->radioButton_rssiExDev;
    diagnosticsWidgets.rssiFromStick = ui->radioButton_rssiUsbStick;
    m_diagnostics = std::make_unique<Diagnostics>(diagnosticsWidgets, *m_stick, *m_configs, settings);
    connect(m_configs.get(), &Configurations::signal_unit_renamed, m_diagnostics.get(), &Diagnostics::unit_renamed);
    connect(m_configs.get(), &Configurations::signal_unit_deleted, m_diagnostics.get(), &Diagnostics::unit_deleted);
    connect(m_configs.get(), &Configurations::signal_tables_cleared, m_diagnostics.get(),
            &Diagnostics::tables_cleared);
    connect(m_diagnostics.get(), &Diagnostics::signal_tooltip_row_gone, m_remotes.get(),
            &RemoteControls::forget_tooltip_row);
    // Direct, so that the controls follow before the operation goes on.
    connect(m_diagnostics.get(), &Diagnostics::signal_state_changed, this, &MainWindow::update_ui_state);
    connect(m_diagnostics.get(), &Diagnostics::signal_tables_layout_changed, this, [this] {
        rc_table_width = -1;
        ui_tables_resize();
    });
    connect(m_diagnostics.get(), &Diagnostics::signal_log, this, qOverload<QString>(&MainWindow::log_buffer));

    Updates::Widgets updateWidgets;
    updateWidgets.window = this;
    m_updates = std::make_unique<Updates>(updateWidgets, *m_stick, configs(), settings);

    splitter = new QSplitter(this);
    ui->horizontalLayout_configTree->addWidget(splitter);
    splitter->addWidget(configs().tree()->containerWidget());
    splitter->addWidget(ui->tabWidget);
    splitter->setCollapsible(1, false);

    if (app)
        connect(app, &QSingleInstance::messageReceived, this, &MainWindow::single_app_message_received);
    connect(splitter, &QSplitter::splitterMoved, this, &MainWindow::ui_tables_resize);
    connect(configs().tree(), &QConfigTreeWidget::signalConfigurationAdd, &configs(),
            [this](QConfiguration::CONFIG_TYPE_T type) { configs().modem_create_configuration(type); });
    connect(configs().tree(), &QConfigTreeWidget::signalSetStandAloneMode, m_stick.get(),
            &StickSession::set_modem_stand_alone_mode);

    update_ui_state();

    configs().set_data_source(DATA_SOURCE_NONE);
    update_window_title();

    ui->centralWidget->setLayout(ui->verticalLayout_main);

    ui->actionAdminMode->setCheckable(true);
    ui->actionUserMode->setCheckable(true);
    ui->actionUpdateModem->setVisible(false);
    ui->actionUpdateDevice->setVisible(false);
    ui->actionRemoteConnect->setVisible(false);

    ui->actionMemory->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_M));
    ui->actionLoadFromDb->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_O));
    ui->actionSaveToCurrent->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_S));
    ui->actionSaveToDb->setShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_S));
    for (QAction *action : {ui->actionMemory, ui->actionLoadFromDb, ui->actionSaveToCurrent, ui->actionSaveToDb})
        action->setShortcutContext(Qt::ApplicationShortcut);
    ui->actionHelp->setShortcut(QKeySequence(Qt::Key_F1));

    make_connections();

    remotes().ui_rc_selected();
    setup_tabs();

    installEventFilter(event_filter);
    // Close requests that a dialog would swallow silently still get an answer.
    new BlockedCloseWatcher(this);
    // Keys that reach no widget after a quick wait box are given back.
    new KeyboardFocusSync(this);

    build_language_menu();
    load_settings();
    retranslate_window();
    configs().tree()->setParamsSetsVisible(extended_mode);

    ui->tabWidget->setStyleSheet(QStringLiteral("QTabBar::tab:only-one {height: 0 px;}"));

    ui->label_exDevType->hide();
    ui->comboBox_exDevType->hide();

    diagnostics().reset_journal_view();
}

void MainWindow::make_connections()
{
    connect(configs().tree(), &QConfigTreeWidget::signalConfigurationChosen, &configs(),
            &Configurations::modem_configuration_chosen);
    connect(configs().tree(), &QConfigTreeWidget::signalConfigurationDelete, &configs(),
            &Configurations::delete_configuration);
    connect(configs().tree(), &QConfigTreeWidget::signalConfigurationRename, &configs(),
            &Configurations::rename_configuration);
    connect(configs().tree(), &QConfigTreeWidget::signalExeConfigurationCDChosen, &remotes(),
            &RemoteControls::load_rc_list_from_device);
    connect(configs().tree(), &QConfigTreeWidget::signalExeConfigurationParamsChosen, &configs().parameter_view(),
            &ParameterView::load_gui_params_from_device);
    connect(configs().tree(), &QConfigTreeWidget::signalExeConfigurationJournalChosen, &diagnostics(),
            &Diagnostics::load_journal_from_device);
    connect(configs().tree(), &QConfigTreeWidget::signalExeConfigurationCDClear, &configs(),
            &Configurations::format_device_memory);
    connect(configs().tree(), &QConfigTreeWidget::signalCopyConfigurationCdFromDevice, &remotes(),
            &RemoteControls::copy_rc_config_from_device_to_user_config);
    connect(configs().tree(), &QConfigTreeWidget::signalCopyConfigurationCdToDevice, &remotes(),
            &RemoteControls::copy_rc_config_to_user_device);
    connect(configs().tree(), &QConfigTreeWidget::signalCopyConfigurationParamsFromDevice,
            &configs().parameter_view(), &ParameterView::save_exdev_params_to_user_modem_config);
    connect(configs().tree(), &QConfigTreeWidget::signalCopyConfigurationParamsToDevice, &configs().parameter_view(),
            &ParameterView::save_params_config_to_user_device);
    connect(configs().tree(), &QConfigTreeWidget::signalExeConfigurationParamsClear, &configs().parameter_view(),
            &ParameterView::set_default_params_in_device);
    connect(configs().tree(), &QConfigTreeWidget::signalExeDeviceReinitialize, &configs(),
            &Configurations::reinitialize_exdev);
    connect(configs().tree(), &QConfigTreeWidget::signalExeDeviceUpdate, &updates(), &Updates::update_exdev_software);
    connect(configs().tree(), &QConfigTreeWidget::signalDownloadModemFlashUpdate, &updates(),
            &Updates::load_device_delayed_fu);
    connect_stick();

    connect(ui->actionLoadFromDb, &QAction::triggered, &configs(), [this] { configs().load_db_from_file(); });
    connect(ui->actionSaveToDb, &QAction::triggered, &configs(), &Configurations::save_db_to_new_file);
    connect(ui->actionSaveToCurrent, &QAction::triggered, &configs(), &Configurations::save_db_to_file);
    connect(ui->actionLoadReserved, &QAction::triggered, &configs(), &Configurations::load_reserved);
    connect(ui->actionGetFromModem, &QAction::triggered, &configs(), &Configurations::modem_reload_all);
    connect(ui->actionSaveToModem, &QAction::triggered, &configs(), &Configurations::save_all_to_modem);
    connect(ui->actionClearmemory, &QAction::triggered, m_stick.get(), &StickSession::format_modem_memory);
    connect(ui->actionMemory, &QAction::triggered, &diagnostics(), &Diagnostics::ui_show_memory_status);
    connect(ui->actionVersionStatus, &QAction::triggered, m_stick.get(), &StickSession::get_version);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::ui_show_about_dialog);
    connect(ui->actionHelp, &QAction::triggered, this, &MainWindow::ui_show_help);
    connect(ui->actionQuit, &QAction::triggered, this, &MainWindow::close);
    connect(ui->actionAdminMode, &QAction::triggered, &diagnostics(), &Diagnostics::admin_mode_clicked);
    connect(ui->actionUserMode, &QAction::triggered, &diagnostics(), &Diagnostics::user_mode_clicked);
    connect(ui->actionUpdateSoft, &QAction::triggered, &updates(), &Updates::update_software_from_internet);
    connect(ui->actionUpdateModem, &QAction::triggered, &updates(), &Updates::load_modem_fu);
    connect(ui->actionUpdateDevice, &QAction::triggered, &updates(), &Updates::load_device_fu);
    connect(ui->actionSetPassword, &QAction::triggered, &diagnostics(), &Diagnostics::admin_password_set);
    connect(ui->actionClearPassword, &QAction::triggered, &diagnostics(), &Diagnostics::admin_password_clear);
    connect(ui->actionForgetPassword, &QAction::triggered, &diagnostics(), &Diagnostics::admin_password_forget);
    connect(ui->actionSetupModemDriver, &QAction::triggered, this, &MainWindow::setup_modem_driver);
    connect(ui->actionAppSettings, &QAction::triggered, this, &MainWindow::ui_show_app_settings);

    connect(ui->tabWidget, &QTabWidget::currentChanged, &diagnostics(), &Diagnostics::tab_changed);
    if (autoconnectEnabled())
        connect(m_stick.get(), &StickSession::signal_start_autoconnect, m_stick.get(),
                &StickSession::start_autoconnect, Qt::QueuedConnection);
    connect(event_filter, &Event_Filter::table_resize, this, &MainWindow::ui_tables_resize);
    connect(remotes().table(), &QRCTableWidget::signal_viewport_resized, this, &MainWindow::ui_tables_resize);
    connect(m_stick.get(), &StickSession::signal_log_buffer, this,
            qOverload<QString, QByteArray>(&MainWindow::log_buffer));
    connect(&updates(), &Updates::signal_log, this, qOverload<QString>(&MainWindow::log_buffer));
    connect(&updates(), &Updates::signal_tray_message, this, &MainWindow::show_tray_message);
    // A checked installer waits for the end of the program.
    connect(&updates(), &Updates::signal_quit_to_install, this, [this] {
        quit_without_prompts = true;
        close();
    });
}

MainWindow::~MainWindow()
{
    save_settings();

    // The session's last reports must not reach a window that is going.
    disconnect(m_stick.get(), nullptr, this, nullptr);

    // The table, its menu and shortcuts, then the photo cache before the
    // database thread it reads from; all before the stick session.
    remotes().shut_down();
    m_stick.reset();
    delete event_filter;
    event_filter = nullptr;
    delete tray_menu;
    tray_menu = nullptr;
    delete tray_icon;
    tray_icon = nullptr;
    delete rc_log_widget;
    rc_log_widget = nullptr;
    delete rssi_plotter;
    rssi_plotter = nullptr;
    delete ui;
    ui = nullptr;
    delete splitter;
    splitter = nullptr;

    // Started only now, with the settings written and everything released;
    // a failure to start is not reported, the program ends all the same.
    // The installer is checked again now: the file may have changed since.
    if (updates().run_update_on_exit()
        && QSignatureVerifier::current().samePublisher(Updates::update_installer_path()))
        QLauncher::current().startInstaller(Updates::update_installer_path());
}

void MainWindow::showEvent(QShowEvent *event)
{
    ui_tables_resize();
    QMainWindow::showEvent(event);
    event->accept();
    if (!first_show)
        return;

    remotes().open_photo_store();
    updates().update_set_parts();

    if (!startup_file.isEmpty()) {
        bool opened = false;
        const int kind = configs().open_named_file(startup_file, &opened);
        // A remote-control file waits for the stick.
        if (kind == QDbManipulator::FILE_KIND_NONE || (kind == QDbManipulator::FILE_KIND_DATABASE && !opened))
            startup_file.clear();
    }

    first_show = false;
    if (tray_icon)
        tray_icon->setVisible(true);

    emit m_stick->signal_start_autoconnect();
}

void MainWindow::show_tray_message(const QString &title, const QString &text, int milliseconds)
{
    if (tray_icon)
        tray_icon->showMessage(title, text, QSystemTrayIcon::Information, milliseconds);
}

bool MainWindow::save_database_before_exit()
{
    configs().save_db_to_file();
    return configs().database_saved();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Every dialog of the program has the window as its parent.
    if (!findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) {
        const QString text = tr("Выполнение программы не будет прекращено из-за выполняемой операции в окне "
                                "диалога. Закройте окно диалога.");
        show_tray_message(QStringLiteral("Portivo"), text, 10000);
        // Not every desktop shows tray balloons (or has a tray): the window
        // itself says it too.
        statusBar()->showMessage(text, 10000);
        event->ignore();
        return;
    }

    ui->tabWidget->setCurrentIndex(0);

    if (m_stick->modem().connected())
        configs().save_inner_exdev_hashes_to_modem(false, 255);

    if (quit_without_prompts) {
        event->accept();
        return;
    }

    if (configs().database_saved() || configs().database_path().isEmpty()) {
        const auto answer = QUserPrompt::information(this, tr("Выход"), tr("Вы действительно хотите выйти из программы?"),
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            event->accept();
        else
            event->ignore();
        return;
    }

    const auto answer =
        QUserPrompt::information(this, tr("Выход"), tr("База данных не сохранена в файл. Хотите ее сохранить перед выходом?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::No) {
        event->accept();
        return;
    }
    if (answer != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // Leaving after a failed or cancelled save would lose the changes.
    if (save_database_before_exit()) {
        event->accept();
        return;
    }
    QUserPrompt::warning(this, tr("Выход"),
                         tr("База данных не сохранена в файл. Выход из программы отменен."), QMessageBox::Ok);
    event->ignore();
}

void MainWindow::log_buffer(QString text, QByteArray frame)
{
    Q_UNUSED(text)
    Q_UNUSED(frame)
}

void MainWindow::log_buffer(QString text) { Q_UNUSED(text) }

void MainWindow::single_app_message_received(QString message)
{
    activateWindow();
    showNormal();
    log_buffer(tr("Попытка запуска копии приложения с параметром %1").arg(message));
    if (message.isEmpty())
        return;

    bool opened = false;
    switch (configs().open_named_file(message, &opened)) {
    case QDbManipulator::FILE_KIND_DATABASE:
        if (opened)
            startup_file = message;
        break;
    case QDbManipulator::FILE_KIND_SCRIPT:
        remotes().load_script_from_file(message, false);
        break;
    default:
        startup_file.clear();
        break;
    }
}
