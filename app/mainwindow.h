#pragma once

// The one top-level window and the hub of the program: it owns every
// long-lived object and holds the working state that all parts of the
// program read and write directly. Its implementation is split by subject;
// each section below names the file that defines it.

#include "configs/datasource.h"
#include "diagnostics/qrclogwidget.h"
#include "stick/stickregistry.h"
#include "stick/sticksession.h"
#include "link/modemprotocol.h"
#include "link/qmodem.h"
#include "model/qconfiguration.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qremotecontrol.h"
#include "update/qflashupdater.h"
#include "update/qupdatemanager.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QMainWindow>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>

struct FileNotes;
class ConfigsAnswers;
class Configurations;
class Diagnostics;
class DiagnosticsAnswers;
class StickSession;
class UpdateAnswers;
class Event_Filter;
class QAction;
class QCloseEvent;
class QConfigRegistry;
class QConfigTreeWidget;
class QEvent;
class QMenu;
class QRSSIPlotter;
class QShowEvent;
class QSingleInstance;
class QSplitter;
class QSystemTrayIcon;
class QTimer;
class QWaitDialog;
class RemoteControls;
class Ui_MainWindow;
class Updates;

class MainWindow : public QMainWindow, private StickRegistry
{
    Q_OBJECT

public:
    // ===================================================================
    // --- app/mainwindow.cpp ---
    // Construction, first show, close sequence, destruction, log sinks.
    // ===================================================================
    MainWindow(QWidget *parent, int argc, char **argv, QSingleInstance *app);
    ~MainWindow() override;

    // The port search starts on first show unless switched off here (tests;
    // also off when the environment variable PORTIVO_NO_AUTOCONNECT is set
    // to anything but "0" before the first window is built). Read by the
    // constructor.
    static void setAutoconnectEnabled(bool enabled);
    static bool autoconnectEnabled();

    // First application data location: photo store, downloads, installer.
    static QString app_data_folder();
    static QString update_installer_path();

    // The subsystems: built first, they outlive the destructor's body.
    Configurations &configs() { return *m_configs; }
    const Configurations &configs() const { return *m_configs; }
    RemoteControls &remotes() { return *m_remotes; }
    const RemoteControls &remotes() const { return *m_remotes; }
    Diagnostics &diagnostics() { return *m_diagnostics; }
    const Diagnostics &diagnostics() const { return *m_diagnostics; }
    Updates &updates() { return *m_updates; }
    const Updates &updates() const { return *m_updates; }

signals:

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // --- app/mainwindow_tabs.cpp ---
    void changeEvent(QEvent *event) override;

    // --- app/mainwindow.cpp ---
    // Runs the save of the open database file that "Yes" to the exit
    // question asks for; true when the file now holds what is shown.
    virtual bool save_database_before_exit();
    // Balloon message of the tray icon (information icon).
    virtual void show_tray_message(const QString &title, const QString &text, int milliseconds);

public:
    // Members, in this order; all live on the GUI thread.
    Ui_MainWindow *ui = nullptr;
    QSettings settings;
    QRCLogWidget *rc_log_widget = nullptr;
    QSingleInstance *single_app = nullptr; // not owned
    QTranslator translator;
    QTranslator qt_translator;
    Event_Filter *event_filter = nullptr;
    QSystemTrayIcon *tray_icon = nullptr;
    QConfigRegistry *config_registry = nullptr;
    // The registry's view; the registry outlives it.
    QConfigTreeWidget *config_tree = nullptr;
    QRSSIPlotter *rssi_plotter = nullptr;
    QMenu *tray_menu = nullptr;
    QSplitter *splitter = nullptr;
    int rc_table_width = 0;
    int params_table_width = 0;
    bool quit_without_prompts = false;
    bool first_show = true;
    bool run_update_on_exit = false;
    int current_tab = -1;
    QList<QByteArray> pending_blocks;
    QList<int> device_types;
    QUpdateManager update_manager;
    QFlashUpdater flash_updater;
    QString startup_file;
    QString database_path;
    bool database_saved = false;
    QString firmware_file;
    int data_source = DATA_SOURCE_NONE;
    int params_table_kind = DATA_SOURCE_NONE;
    uchar paired_unit_number = 255;
    bool extended_mode = false;
    uchar journal_unit = 255;
    QStringList journal_lines;
    QString journal_search_text;
    QDeviceParamsConfiguration current_params;
    QString manual_file;

public slots:
    // --- app/mainwindow.cpp ---
    void log_buffer(QString text, QByteArray frame);
    void log_buffer(QString text);
    void single_app_message_received(QString message);

    // ===================================================================
    // --- app/mainwindow_state.cpp ---
    // The one rule that enables and shows the controls, and the state
    // changes that apply it.
    // ===================================================================
    void update_ui_state();
    void set_data_source(int source);
    void update_window_title();

public slots:
    void need_saving();

public:
    // ===================================================================
    // --- app/mainwindow_settings.cpp ---
    // Settings store and languages.
    // ===================================================================
    void build_language_menu();
    // The program's folder: translations, manuals, the driver installer.
    // Tests point it elsewhere.
    static QString application_folder();
    static void setApplicationFolder(const QString &folder);
    // The display name of the translation wanted for the system's language.
    static QString language_for_locale(QLocale::Language language);

    // The translations found, with the display name of each file.
    struct LanguageFiles
    {
        QString folder;
        QStringList files;
        QStringList names;
    };
    const LanguageFiles &language_files();
    LanguageFiles languages;
    bool languages_found = false;

public slots:
    void load_settings();
    void save_settings();
    void choose_language(int index);
    void switch_to_language(QAction *action);
    void switch_to_language(QString name);

public:
    // ===================================================================
    // --- app/mainwindow_tabs.cpp ---
    // Tab set-up and the window's texts.
    // ===================================================================
    void setup_tabs();
    void setup_rc_table_tab();
    void setup_params_tab();
    void setup_journal_tab();
    // Applies every visible text of the window (construction, language change).
    void retranslate_window();

    // ===================================================================
    // --- app/mainwindow_tray.cpp ---
    // Tray icon and help commands.
    // ===================================================================
    void setup_tray_icon();

public slots:
    void ui_show_about_dialog();
    void ui_show_help();
    void setup_modem_driver();
    void ui_show_app_settings();

public:
    // ===================================================================
    // --- app/mainwindow_stick.cpp ---
    // The stick session, and what the window does when the stick is found,
    // lost or cleared.
    // ===================================================================
    StickSession &stick() { return *m_stick; }
    const StickSession &stick() const { return *m_stick; }

private:
    void connect_stick();
    void stick_found();
    void stick_dropped();
    void stick_formatted();
    // The registry as the stick session sees it.
    QConfiguration *configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number) const override;
    QConfiguration *currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const override;
    void addConfiguration(QConfiguration::CONFIG_TYPE_T type, std::unique_ptr<QConfiguration> configuration) override;
    void clearConfigurations(QConfiguration::CONFIG_TYPE_T type) override;
    void rebuild() override;

    std::unique_ptr<StickSession> m_stick;
    std::unique_ptr<ConfigsAnswers> m_configsAnswers;
    std::unique_ptr<DiagnosticsAnswers> m_diagnosticsAnswers;
    std::unique_ptr<UpdateAnswers> m_updateAnswers;

public:
    // ===================================================================
    // --- configs/mainwindow_read.cpp ---
    // Reading configurations from the stick.
    // ===================================================================
    bool load_config_numbers_from_modem();
    bool load_config_names_from_modem();
    bool request_modem_config_names();
    bool load_links_from_modem(bool devices);
    bool request_modem_config_links(bool devices);
    bool load_exedev_numbers_from_modem();
    bool request_modem_exedev_ids();
    bool load_inner_exdev_hashes_from_modem();
    bool request_modem_exdev_inner_hashes();
    bool load_next_config_from_modem();
    bool prepare_load_configs_from_modem(QConfiguration::CONFIG_TYPE_T type);
    bool load_unsynced_from_modem();
    // A configuration whose requests are all answered takes the RCs or
    // parameter blocks they brought and counts as read.
    void finish_loaded_config(QConfiguration *config);
    void request_modem_configs();

public slots:
    void modem_reload_all();

public:
    // ===================================================================
    // --- configs/mainwindow_write.cpp ---
    // Writing configurations to the stick.
    // ===================================================================
    bool prepare_save_configs_to_modem(QConfiguration::CONFIG_TYPE_T type);
    bool copy_next_config_to_modem();
    bool save_links_to_modem(QConfiguration::CONFIG_TYPE_T type, uchar number, QByteArray data);
    bool save_exedev_number_to_modem(uchar number, uint id);
    bool save_inner_exdev_hashes_to_modem(bool one, uchar unit);
    bool save_inner_exdev_hashes_to_modem(bool one);
    bool set_modem_exdev_inner_hashes();

public slots:
    bool save_all_to_modem();

public:
    // ===================================================================
    // --- configs/mainwindow_configs.cpp ---
    // Creating, renaming, deleting, linking and choosing configurations,
    // pairing control units.
    // ===================================================================
    bool add_configuration(QConfiguration::CONFIG_TYPE_T type, uchar number, QString name);
    bool set_link_exdev_to_rc_config(uchar unit, uchar rcSet);
    bool modem_exe_device_choose(uchar unit);
    uchar choose_configuration(QConfiguration::CONFIG_TYPE_T type, bool withCreate);
    bool initialize_device();
    // Nothing chosen is shown any more: the tables empty, no configuration current.
    void clear_tables();

public slots:
    uchar modem_create_configuration(QConfiguration::CONFIG_TYPE_T type);
    void rename_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number, QString name);
    void delete_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number);
    bool modem_configuration_chosen(QConfiguration::CONFIG_TYPE_T type, unsigned char number);
    void send_devinit_message();
    void reinitialize_exdev(unsigned char unit);

public:
    // The pairing request again in 2 s; one timer, so a retry armed by an
    // earlier pairing never sends twice into a new one.
    void schedule_devinit_message();
    QTimer *pairing_timer = nullptr;

public:
    // ===================================================================
    // --- configs/mainwindow_unitmemory.cpp ---
    // Copies between the stick and a control unit, clearing a unit's memory.
    // ===================================================================
    bool copy_config_between_modem_and_device(int type, uchar source, uchar destination, int direction);

public slots:
    bool format_device_memory(unsigned char unit);

public slots:
    // ===================================================================
    // --- configs/mainwindow_dbfile.cpp ---
    // Database file commands.
    // ===================================================================
    void save_db_to_file();
    void save_db_to_new_file();
    void load_db_from_file();
    bool load_db_from_file(QString path);
    void load_reserved();
    void save_reserved();

public:
    // Writes the registry and the additional RC data to path (the stick's
    // unread content first when it is the source); on success path is the
    // current, saved database file.
    bool save_db_to(const QString &path);
    // Before shown content is replaced: an open database file with unsaved
    // changes is offered for saving; false when the user cancels or the save
    // did not happen.
    bool confirm_replace_unsaved_database();
    void show_file_load_warnings(const QString &title, const FileNotes &notes);
    // A file named on the command line or by a second start: its kind
    // (QDbManipulator::FILE_KIND_T) from the pass that opens a database file
    // (opened tells whether it did); a refused file is told.
    int open_named_file(const QString &path, bool *opened = nullptr);

private:
    struct DatabaseRead;
    bool show_database_read(const QString &path, DatabaseRead &read, const FileNotes &notes);

public:
    // ===================================================================
    // --- configs/mainwindow_params.cpp ---
    // Parameters view and editors, parameter transfer and commands.
    // ===================================================================
    void show_params_config(int kind, QDeviceParamsConfiguration params);
    void update_params_table_header();
    // Parameter names and the control-unit types in the window's new language.
    void retranslate_params();
    bool load_params_devtype_from_modem(uchar number);
    bool load_params_from_modem(uchar number);
    bool load_params_config_from_device(uchar unit);
    bool save_params_config_to_modem(QDeviceParamsConfiguration params);
    bool save_params_config_to_device(QDeviceParamsConfiguration params, uchar unit);
    bool request_device_param(quint16 id);
    bool request_modem_param(quint16 id);
    bool set_device_param(quint16 id, QByteArray value);
    bool set_modem_param(quint16 id, quint8 value);
    // The device type a control unit's version tells (4 for the byte 3 from
    // 0x60 to 0x6F), 255 when it tells none.
    static int device_type_from_version(const QByteArray &version);
    // The number of the registry's current parameter set, 255 when none.
    quint8 current_params_set_number() const;
    // Whether the last parameter write of a set sent anything at all.
    bool params_write_sent = false;

public slots:
    bool save_gui_params_to_current_config();
    bool save_gui_params_to_modem_user_config();
    bool save_gui_params_to_current_device();
    bool save_gui_params_to_user_device();
    bool set_default_params_in_current_device();
    bool save_exdev_params_to_user_modem_config(unsigned char unit);
    bool save_params_config_to_user_device(unsigned char number);
    bool load_gui_params_from_device(unsigned char unit);
    bool set_default_params_in_device(unsigned char unit);
    void device_type_params_changed(int index);

public slots:
    // --- app/mainwindow_tabs.cpp ---
    // The columns of the RC and parameters tables shared out again when
    // their room, headers or shown numbers changed.
    void ui_tables_resize();

public:
    // ===================================================================
    // --- diagnostics/mainwindow_journal.cpp ---
    // Journal of a control unit.
    // ===================================================================
    bool request_journal_data();
    void update_journal_header();
    void reset_journal_view();
    // Steps of a read once the unit is current on the stick: the sizes, the
    // blocks, then the view. False when nothing was shown.
    bool read_device_journal(uchar unit);
    // The key of the export's digest: a setting, the built-in key by default.
    QString journal_export_key() const;
    // The block dialog while a read runs; its maximum grows with a unit
    // that sends fewer entries per block than asked.
    QWaitDialog *journal_read_dialog = nullptr;

public slots:
    bool load_journal_from_device(unsigned char unit);
    void journal_get_button_clicked();
    void journal_export_button_clicked();
    bool filter_journal_from_device();
    void unfilter_journal_from_device();

public slots:
    // ===================================================================
    // --- diagnostics/mainwindow_radio.cpp ---
    // Radio events, radio noise and the tab change.
    // ===================================================================
    void request_tern_sniffer_message();
    void request_rssi_data();
    void tab_changed(int index);
    void events_clear_button_clicked();
    bool rssi_source_changed();
    void save_rssi_to_file();

private slots:
    // toggled(bool) of the unit source button, once the source was chosen.
    void rssi_source_changed_by_user(bool checked);

public slots:
    // ===================================================================
    // --- diagnostics/mainwindow_access.cpp ---
    // Memory status and access control.
    // ===================================================================
    void ui_show_memory_status();
    bool get_modem_privilegies();
    void admin_mode_clicked();
    void user_mode_clicked();
    void admin_password_set();
    void admin_password_clear();
    void admin_password_forget();
    void request_protection_clear();

public:
    // The forgotten-password reset with the control unit already chosen:
    // polls under its wait dialog, then reads the level again.
    void run_protection_clear();

public slots:
    // ===================================================================
    // --- update/mainwindow_update.cpp ---
    // Software and firmware updates.
    // ===================================================================
    void update_set_parts();
    void update_software_from_internet();
    void load_modem_fu();
    void load_device_fu();
    void update_soft(QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts);

public slots:
    // ===================================================================
    // --- update/mainwindow_flash.cpp ---
    // Flashing firmware into the stick, a control unit, or the stick's store
    // of images for a control unit. (load_modem_fu and load_device_fu above
    // are defined there too.)
    // ===================================================================
    void load_device_delayed_fu(uchar unit);
    void update_exdev_software(uchar unit);
    void flash_fu(QFlashUpdater::FLASH_DEVICE_T target);
    void flash_fu();

public:
    // Loads the chosen image for a target; false (after the message) when
    // it cannot be sent.
    bool load_firmware_file(QFlashUpdater::FLASH_DEVICE_T target, uchar unit);
    // The message for an image the loader refused, its reason on a line of
    // its own.
    QString firmware_load_failure() const;
    // How long a restarting device may take, and when the search for a
    // restarted stick begins (tests shorten them).
    int flash_apply_wait_ms = 15000;
    int flash_search_delay_ms = 5000;

public:
    // ===================================================================
    // --- update/mainwindow_update.cpp ---
    // (update command helpers)
    // ===================================================================
    // The part record of the stick or of a control unit from its version.
    static QUpdateManager::UPDATE_SYSTEM_PART_T update_part_of(int kind, int address, const QByteArray &version);
    // The update server's query address, from the settings.
    QString update_server_url();

private:
    // --- app/mainwindow.cpp ---
    void make_connections();
    static int autoconnect_setting;
    std::unique_ptr<Configurations> m_configs;
    std::unique_ptr<RemoteControls> m_remotes;
    std::unique_ptr<Diagnostics> m_diagnostics;
    std::unique_ptr<Updates> m_updates;
};
