#include "app/mainwindow.h"

#include "app/blockedclosewatcher.h"
#include "app/event_filter.h"
#include "widgets/qlauncher.h"
#include "app/qsingleinstance.h"
#include "widgets/quserprompt.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssiplotter.h"
#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "model/qdbmanipulator.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"
#include "update/qsignatureverifier.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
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

QString MainWindow::update_installer_path()
{
    return app_data_folder() + QStringLiteral("/update_portivo.exe");
}

MainWindow::MainWindow(QWidget *parent, int argc, char **argv, QSingleInstance *app)
    : QMainWindow(parent),
      ui(new Ui_MainWindow),
      settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kivo Electronics"),
               QStringLiteral("Portivo")),
      update_manager(nullptr),
      flash_updater(nullptr, QString(), 0, 0),
      current_params(255, QString(), 255)
{
    // The command line is taken as it was typed, Cyrillic paths included
    // (the local 8-bit codec is UTF-8 from the start of main).
    if (argc > 1 && argv && argv[1])
        startup_file = QString::fromLocal8Bit(argv[1]);

    // An installer left behind by an earlier self-update is no longer needed.
    QFile::remove(update_installer_path());

    database_manager = new QDatabase_Manager(nullptr);
    database_manager->start(QThread::InheritPriority);
    photo_cache = new QRCPhotoCache(nullptr, database_manager);

    update_manager.downloadFolder = app_data_folder();

    event_filter = new Event_Filter(nullptr);

    setup_tray_icon();

    paired_unit_number = 255;
    rc_table_width = 0;
    params_table_width = 0;
    current_tab = -1;
    quit_without_prompts = false;
    database_saved = false;
    first_show = true;
    run_update_on_exit = false;
    rc_table_kind = DATA_SOURCE_NONE;
    params_table_kind = DATA_SOURCE_NONE;
    known_owners = QStringList{QString()};

    ui->setupUi(this);

    rssi_plotter = new QRSSIPlotter(nullptr);
    ui->verticalLayout_noise->insertWidget(0, rssi_plotter);

    config_registry = new QConfigRegistry;
    config_tree = new QConfigTreeWidget(config_registry, this);

    rc_table = new QRCTableWidget(this);
    rc_log_widget = new QRCLogWidget(this);
    ui->horizontalLayout_events->insertWidget(0, rc_log_widget);
    ui->verticalLayout->addWidget(rc_table);

    splitter = new QSplitter(this);
    ui->horizontalLayout_configTree->addWidget(splitter);
    splitter->addWidget(config_tree->containerWidget());
    splitter->addWidget(ui->tabWidget);
    splitter->setCollapsible(1, false);

    connect(database_manager, &QDatabase_Manager::signal_write_log, this,
            qOverload<QString>(&MainWindow::log_buffer));
    if (app)
        connect(app, &QSingleInstance::messageReceived, this, &MainWindow::single_app_message_received);
    connect(splitter, &QSplitter::splitterMoved, this, &MainWindow::ui_tables_resize);
    connect(config_tree, &QConfigTreeWidget::signalConfigurationAdd, this,
            [this](QConfiguration::CONFIG_TYPE_T type) { modem_create_configuration(type); });
    connect(config_tree, &QConfigTreeWidget::signalSetStandAloneMode, this,
            &MainWindow::set_modem_stand_alone_mode);

    setup_rc_context_menu();

    modem.setUpdating(false);
    modem.setConnected(false);
    modem.setProtectionMode(QModem::MODEM_PROTECTION_USER);
    update_ui_state();

    interface_manager = new QInterface_Manager(nullptr);

    set_data_source(DATA_SOURCE_NONE);
    update_window_title();

    ui->centralWidget->setLayout(ui->verticalLayout_main);

    ui->actionAdminMode->setCheckable(true);
    ui->actionUserMode->setCheckable(true);
    ui->actionUpdateModem->setVisible(false);
    ui->actionUpdateDevice->setVisible(false);
    ui->actionRemoteConnect->setVisible(false);

    autoconnect_movie.setFileName(QStringLiteral(":/images/connect_anim.gif"));
    autoconnect_movie.start();
    ui->label_modemSearchIco->setMovie(&autoconnect_movie);

    ui->actionMemory->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_M));
    ui->actionLoadFromDb->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_O));
    ui->actionSaveToCurrent->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_S));
    ui->actionSaveToDb->setShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_S));
    for (QAction *action : {ui->actionMemory, ui->actionLoadFromDb, ui->actionSaveToCurrent, ui->actionSaveToDb})
        action->setShortcutContext(Qt::ApplicationShortcut);
    ui->actionHelp->setShortcut(QKeySequence(Qt::Key_F1));

    make_connections();

    single_app = app;

    ui_rc_selected();
    setup_tabs();

    installEventFilter(event_filter);
    // Close requests that a dialog would swallow silently still get an answer.
    new BlockedCloseWatcher(this);

    build_language_menu();
    load_settings();
    retranslate_window();
    config_tree->setParamsSetsVisible(extended_mode);

    ui->tabWidget->setStyleSheet(QStringLiteral("QTabBar::tab:only-one {height: 0 px;}"));

    ui->label_exDevType->hide();
    ui->comboBox_exDevType->hide();

    reset_journal_view();
}

void MainWindow::make_connections()
{
    connect(config_tree, &QConfigTreeWidget::signalConfigurationChosen, this, &MainWindow::modem_configuration_chosen);
    connect(config_tree, &QConfigTreeWidget::signalConfigurationDelete, this, &MainWindow::delete_configuration);
    connect(config_tree, &QConfigTreeWidget::signalConfigurationRename, this, &MainWindow::rename_configuration);
    connect(config_tree, &QConfigTreeWidget::signalExeConfigurationCDChosen, this, &MainWindow::load_rc_list_from_device);
    connect(config_tree, &QConfigTreeWidget::signalExeConfigurationParamsChosen, this,
            &MainWindow::load_gui_params_from_device);
    connect(config_tree, &QConfigTreeWidget::signalExeConfigurationJournalChosen, this,
            &MainWindow::load_journal_from_device);
    connect(config_tree, &QConfigTreeWidget::signalExeConfigurationCDClear, this, &MainWindow::format_device_memory);
    connect(config_tree, &QConfigTreeWidget::signalCopyConfigurationCdFromDevice, this,
            &MainWindow::copy_rc_config_from_device_to_user_config);
    connect(config_tree, &QConfigTreeWidget::signalCopyConfigurationCdToDevice, this,
            &MainWindow::copy_rc_config_to_user_device);
    connect(config_tree, &QConfigTreeWidget::signalCopyConfigurationParamsFromDevice, this,
            &MainWindow::save_exdev_params_to_user_modem_config);
    connect(config_tree, &QConfigTreeWidget::signalCopyConfigurationParamsToDevice, this,
            &MainWindow::save_params_config_to_user_device);
    connect(config_tree, &QConfigTreeWidget::signalExeConfigurationParamsClear, this,
            &MainWindow::set_default_params_in_device);
    connect(config_tree, &QConfigTreeWidget::signalExeDeviceReinitialize, this, &MainWindow::reinitialize_exdev);
    connect(config_tree, &QConfigTreeWidget::signalExeDeviceUpdate, this, &MainWindow::update_exdev_software);
    connect(config_tree, &QConfigTreeWidget::signalDownloadModemFlashUpdate, this,
            &MainWindow::load_device_delayed_fu);
    connect(interface_manager, &QInterface_Manager::signal_interface_status, this,
            &MainWindow::set_interface_status);
    connect(interface_manager, &QInterface_Manager::signal_proc_incoming_message, this,
            &MainWindow::rs232_cmd_income);
    connect(interface_manager, &QInterface_Manager::signal_ack_timeout, this, &MainWindow::answer_timeout);
    // Queued: a frame on its way when the port went is judged (and the loss
    // reported) first, in order with the frames before it.
    connect(interface_manager, &QInterface_Manager::signal_port_lost, this, &MainWindow::stick_port_lost,
            Qt::QueuedConnection);

    connect(ui->actionLoadFromDb, &QAction::triggered, this, [this] { load_db_from_file(); });
    connect(ui->actionSaveToDb, &QAction::triggered, this, &MainWindow::save_db_to_new_file);
    connect(ui->actionSaveToCurrent, &QAction::triggered, this, &MainWindow::save_db_to_file);
    connect(ui->actionLoadReserved, &QAction::triggered, this, &MainWindow::load_reserved);
    connect(ui->actionGetFromModem, &QAction::triggered, this, &MainWindow::modem_reload_all);
    connect(ui->actionSaveToModem, &QAction::triggered, this, &MainWindow::save_all_to_modem);
    connect(ui->actionClearmemory, &QAction::triggered, this, &MainWindow::format_modem_memory);
    connect(ui->actionMemory, &QAction::triggered, this, &MainWindow::ui_show_memory_status);
    connect(ui->actionVersionStatus, &QAction::triggered, this, &MainWindow::get_version);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::ui_show_about_dialog);
    connect(ui->actionHelp, &QAction::triggered, this, &MainWindow::ui_show_help);
    connect(ui->actionQuit, &QAction::triggered, this, &MainWindow::close);
    connect(ui->actionAdminMode, &QAction::triggered, this, &MainWindow::admin_mode_clicked);
    connect(ui->actionUserMode, &QAction::triggered, this, &MainWindow::user_mode_clicked);
    connect(ui->actionUpdateSoft, &QAction::triggered, this, &MainWindow::update_software_from_internet);
    connect(ui->actionUpdateModem, &QAction::triggered, this, &MainWindow::load_modem_fu);
    connect(ui->actionUpdateDevice, &QAction::triggered, this, &MainWindow::load_device_fu);
    connect(ui->actionSetPassword, &QAction::triggered, this, &MainWindow::admin_password_set);
    connect(ui->actionClearPassword, &QAction::triggered, this, &MainWindow::admin_password_clear);
    connect(ui->actionForgetPassword, &QAction::triggered, this, &MainWindow::admin_password_forget);
    connect(ui->actionRemoteMode, &QAction::triggered, this, &MainWindow::set_modem_stand_alone_mode);
    connect(ui->actionRemoteConnect, &QAction::triggered, this, &MainWindow::set_modem_remote_connect_mode);
    connect(ui->actionSetupModemDriver, &QAction::triggered, this, &MainWindow::setup_modem_driver);
    connect(ui->actionAppSettings, &QAction::triggered, this, &MainWindow::ui_show_app_settings);

    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &MainWindow::tab_changed);
    if (autoconnectEnabled())
        connect(this, &MainWindow::signal_start_autoconnect, this, &MainWindow::start_autoconnect,
                Qt::QueuedConnection);
    connect(event_filter, &Event_Filter::table_resize, this, &MainWindow::ui_tables_resize);
    connect(rc_table, &QRCTableWidget::signal_viewport_resized, this, &MainWindow::ui_tables_resize);
    connect(interface_manager, &QInterface_Manager::signal_log_buffer, this,
            qOverload<QString, QByteArray>(&MainWindow::log_buffer));
    connect(this, &MainWindow::signal_need_saving, this, &MainWindow::need_saving);
    connect(&update_manager, &QUpdateManager::send_log_message, this,
            qOverload<QString>(&MainWindow::log_buffer));
}

MainWindow::~MainWindow()
{
    save_settings();

    delete autoconnect_tool;
    autoconnect_tool = nullptr;

    delete_rc_context_menu();
    for (QShortcut **shortcut : {&shortcut_add_rc, &shortcut_edit_rc, &shortcut_delete_rc, &shortcut_find_rc,
                                 &shortcut_activate_rc, &shortcut_block_rc}) {
        delete *shortcut;
        *shortcut = nullptr;
    }

    if (interface_manager)
        disconnect(interface_manager, &QInterface_Manager::signal_interface_status, this,
                   &MainWindow::set_interface_status);

    // The cache goes before the database thread it reads from.
    delete photo_cache;
    photo_cache = nullptr;
    delete database_manager;
    database_manager = nullptr;
    delete interface_manager;
    interface_manager = nullptr;
    delete event_filter;
    event_filter = nullptr;
    delete tray_menu;
    tray_menu = nullptr;
    delete tray_icon;
    tray_icon = nullptr;
    delete rc_table;
    rc_table = nullptr;
    delete rc_log_widget;
    rc_log_widget = nullptr;
    delete config_tree;
    config_tree = nullptr;
    delete config_registry;
    config_registry = nullptr;
    delete rssi_plotter;
    rssi_plotter = nullptr;
    delete ui;
    ui = nullptr;
    delete splitter;
    splitter = nullptr;

    // Started only now, with the settings written and everything released;
    // a failure to start is not reported, the program ends all the same.
    // The installer is checked again now: the file may have changed since.
    if (run_update_on_exit && QSignatureVerifier::current().samePublisher(update_installer_path()))
        QLauncher::current().startInstaller(update_installer_path());
}

void MainWindow::showEvent(QShowEvent *event)
{
    ui_tables_resize();
    QMainWindow::showEvent(event);
    event->accept();
    if (!first_show)
        return;

    // Login and password come from the settings only; they are never logged.
    QString login;
    QString password;
    QDatabase_Manager::readStoreLogin(settings, login, password);
    if (!database_manager->connectDatabase(login, password))
        QUserPrompt::warning(this, tr("Ошибка"), tr("Невозможно установить подключение к базе данных фотографий"),
                             QMessageBox::Ok);
    database_manager->createTables();
    photo_cache->loadAll(1);

    update_set_parts();

    if (!startup_file.isEmpty()) {
        bool opened = false;
        const int kind = open_named_file(startup_file, &opened);
        // A remote-control file waits for the stick.
        if (kind == QDbManipulator::FILE_KIND_NONE || (kind == QDbManipulator::FILE_KIND_DATABASE && !opened))
            startup_file.clear();
    }

    first_show = false;
    if (tray_icon)
        tray_icon->setVisible(true);

    emit signal_start_autoconnect();
}

void MainWindow::show_tray_message(const QString &title, const QString &text, int milliseconds)
{
    if (tray_icon)
        tray_icon->showMessage(title, text, QSystemTrayIcon::Information, milliseconds);
}

bool MainWindow::save_database_before_exit()
{
    save_db_to_file();
    return database_saved;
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

    if (modem.connected())
        save_inner_exdev_hashes_to_modem(false, 255);

    if (quit_without_prompts) {
        event->accept();
        return;
    }

    if (database_saved || database_path.isEmpty()) {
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

void MainWindow::delete_rc_context_menu()
{
    if (!rc_context_menu)
        return;
    const QList<QAction *> actions = rc_context_menu->actions();
    for (QAction *action : actions) {
        rc_context_menu->removeAction(action);
        delete action;
    }
    delete rc_context_menu;
    rc_context_menu = nullptr;
}

void MainWindow::single_app_message_received(QString message)
{
    activateWindow();
    showNormal();
    log_buffer(tr("Попытка запуска копии приложения с параметром %1").arg(message));
    if (message.isEmpty())
        return;

    bool opened = false;
    switch (open_named_file(message, &opened)) {
    case QDbManipulator::FILE_KIND_DATABASE:
        if (opened)
            startup_file = message;
        break;
    case QDbManipulator::FILE_KIND_SCRIPT:
        load_script_from_file(message, false);
        break;
    default:
        startup_file.clear();
        break;
    }
}
