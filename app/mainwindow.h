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
class RemotesAnswers;
class StickSession;
class Event_Filter;
class QAction;
class QCloseEvent;
class QConfigRegistry;
class QConfigTreeWidget;
class QDatabase_Manager;
class QEvent;
class QMenu;
class QRCPhotoCache;
class QRCTableWidget;
class QRSSIPlotter;
class QShortcut;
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

    // The subsystems: they outlive the destructor's body.
    Configurations &configs() { return *m_configs; }
    const Configurations &configs() const { return *m_configs; }
    RemoteControls &remotes() { return *m_remotes; }
    const RemoteControls &remotes() const { return *m_remotes; }
    Diagnostics &diagnostics() { return *m_diagnostics; }
    const Diagnostics &diagnostics() const { return *m_diagnostics; }
    Updates &updates() { return *m_updates; }
    const Updates &updates() const { return *m_updates; }

signals:
    void signal_need_saving();
    void signal_rc_found(uint id, ushort group, QRemoteControl::RC_SYSTEM_T system, uchar rc_class,
                         QString saved_owner);
    void signal_show_btn_next_device_search(bool show);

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
    QRCPhotoCache *photo_cache = nullptr;
    Ui_MainWindow *ui = nullptr;
    QSettings settings;
    QRCTableWidget *rc_table = nullptr;
    QRCLogWidget *rc_log_widget = nullptr;
    QShortcut *shortcut_add_rc = nullptr;
    QShortcut *shortcut_edit_rc = nullptr;
    QShortcut *shortcut_delete_rc = nullptr;
    QShortcut *shortcut_find_rc = nullptr;
    QShortcut *shortcut_activate_rc = nullptr;
    QShortcut *shortcut_block_rc = nullptr;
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
    QMenu *rc_context_menu = nullptr;
    QList<QRemoteControl> pending_rcs;
    QList<QByteArray> pending_blocks;
    QList<int> device_types;
    QByteArray rc_secrets_data;
    // Parts of the additional RC data taken so far in a whole read.
    int rc_secrets_parts = 0;
    // The most additional RC data held at once, from the stick and from
    // remote-control files together: what a stick can hold, the bound the
    // file readers keep too.
    int rc_secrets_limit = QDbManipulator::MaxRcDataSize;
    // Ends a whole read of the additional RC data that goes beyond that,
    // with a message; nothing of it is kept.
    void end_overlong_rc_secrets();
    QDatabase_Manager *database_manager = nullptr;
    QString startup_file;
    QString database_path;
    bool database_saved = false;
    int data_source = DATA_SOURCE_NONE;
    int rc_table_kind = DATA_SOURCE_NONE;
    int params_table_kind = DATA_SOURCE_NONE;
    QStringList known_owners{QString()};
    uchar paired_unit_number = 255;
    int last_tooltip_row = -1;
    bool extended_mode = false;
    QDeviceParamsConfiguration current_params;
    QString manual_file;

public slots:
    // --- app/mainwindow.cpp ---
    void log_buffer(QString text, QByteArray frame);
    void log_buffer(QString text);
    void single_app_message_received(QString message);

public:
    void delete_rc_context_menu();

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
    void setup_rc_context_menu();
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
    std::unique_ptr<RemotesAnswers> m_remotesAnswers;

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

public slots:
    // ===================================================================
    // --- configs/mainwindow_rcfile.cpp ---
    // Remote-control file commands.
    // ===================================================================
    void load_script_from_file();
    bool load_script_from_file(QString path, bool useCurrentSet);
    void save_script_to_file();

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
    // ===================================================================
    // --- remotes/mainwindow_rc*.cpp ---
    // Remote-control table and its commands, RC lists on the stick,
    // additional RC data; each slot is defined in the remotes/ file of its
    // subject (rctable, rclists, rcwrite, rctarget, rcadd, rcidentify,
    // rcsecrets, rctooltips).
    // ===================================================================
    void ui_show_rc_tooltip(int row);
    void ui_show_rc_log_tooltip(int row, int number, QRemoteControl::RC_SYSTEM_T system);
    void context_menu_config_popup();
    void ui_add_rc_button_clicked();
    void ui_edit_rc_button_clicked();
    void ui_delete_rc_button_clicked();
    void ui_find_rc_button_clicked();
    void ui_active_rc_button_clicked();
    void ui_block_rc_button_clicked();
    bool copy_rc_config_from_user_device_to_current_config();
    bool copy_rc_config_from_current_config_to_user_device();
    void filter_text_change();
    void ui_rc_selected();
    void ui_tables_resize();
    bool load_rc_list_from_device(unsigned char unit);
    bool copy_rc_config_to_user_device(unsigned char rcSet);
    bool copy_rc_config_from_device_to_user_config(unsigned char unit);
    void rc_found(uint id, ushort group, QRemoteControl::RC_SYSTEM_T system, uchar rc_class,
                  QString saved_owner);

public:
    void fill_rc_table(int kind, QList<QRemoteControl> list);
    void update_rc_table_header();
    QList<int> selected_rc_indices();
    bool load_rc_list_from_modem();
    void request_next_rc(bool fromDevice);
    bool save_rc_list_to_modem(QList<QRemoteControl> list, bool throughDevice);
    bool delete_next_rc_device(bool first);
    bool set_next_rc_activated(bool first, bool activate);
    int choose_rc_operation_target(bool allowStandAlone);
    bool load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T kind);
    bool save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T kind);
    bool request_modem_rc_secrets(bool first);
    bool request_modem_rc_secrets();

public:
    // ===================================================================
    // --- remotes/mainwindow_rctarget.cpp ---
    // The control unit of a change of the current set, its table check and
    // its remembered table hash; copies between the stick and the units.
    // (choose_rc_operation_target and the copy slots above are defined there.)
    // ===================================================================
    int check_exdev_rc_table(uchar set, uchar unit);
    bool sync_rc_config_with_exe_config(uchar set);
    // After a change through the unit linked to the set that was not
    // confirmed: its remembered hash no longer says what it holds.
    void forget_rc_table_hash(uchar set);
    // The set read again from the stick: the current one at once, another
    // one through the operation list.
    bool reload_rc_set_from_modem(uchar set);

    // ===================================================================
    // --- remotes/mainwindow_rcwrite.cpp ---
    // Writing RC lists, deleting, blocking and activating. (save_rc_list_to_modem,
    // delete_next_rc_device, set_next_rc_activated and the delete, block and
    // activate slots above are defined there.)
    // ===================================================================
    bool delete_rc_devices(QList<int> indices);
    bool set_rc_devices_activated(QList<int> indices, bool activate);
    void change_selected_rc_states(bool activate);
    // Argument word of an RC change: 0 stick only (stand-alone), 1 also the unit.
    quint16 rc_change_argument() const;
    uchar current_rc_set_number() const;
    // A further request of a multi-RC step the link refused: the wait fails.
    void rc_step_send_failed();
    // The unit linked to the current set takes the set's hash when the
    // change was confirmed, and forgets its hash when not.
    void settle_rc_table_hash(bool changeConfirmed);
    // Runs pending_rcs through one transaction behind a progress dialog:
    // sendFirst sends the first request, the dispatcher the rest. The
    // unit's hash is settled by the outcome, which is returned.
    bool run_rc_queue(QModem::MODEM_TRANSACTION_T transaction, const QString &text,
                      const std::function<void()> &sendFirst);

    // ===================================================================
    // --- remotes/mainwindow_rcidentify.cpp ---
    // Identifying an RC and the stick's listening mode. (ui_find_rc_button_clicked
    // and rc_found above are defined there.)
    // ===================================================================
public slots:
    void request_found_rc();

public:
    // ===================================================================
    // --- remotes/mainwindow_rcadd.cpp ---
    // Adding and editing an RC. (ui_add_rc_button_clicked and
    // ui_edit_rc_button_clicked above are defined there.)
    // ===================================================================
    bool add_rc_device(uchar system, uint id, ushort group, QString owner, uchar workMode, uchar active,
                       uchar scriptAction);
    bool write_rc_owner_info(int index, QString owner, uchar workMode, uchar scriptAction, uchar active);
    // One RC record written (0x0103) behind a busy wait; true when confirmed.
    bool write_rc_record(const QRemoteControl &rc, const QString &text);

public:
    // ===================================================================
    // --- remotes/mainwindow_rctable.cpp ---
    // The RC table: rows from a list, the owner filter, the header, the
    // column widths, the RC buttons and the context menu. (fill_rc_table,
    // update_rc_table_header, selected_rc_indices and the table slots above
    // are defined there too.)
    // ===================================================================
    void clear_rc_table();
    void add_rc_table_row(const QRemoteControl &rc, int index);
    // The same rows again, with texts in the window's new language.
    void refill_rc_table();
    // Status text and colours of the rows showing the set's RC at index.
    void show_rc_row_state(int index, bool active);
    // The list index held by the row's hidden column; -1 for none.
    int rc_index_of_row(int row);

public:
    // ===================================================================
    // --- remotes/mainwindow_rcphotos.cpp ---
    // The owners' photo store.
    // ===================================================================
    // At the first show: the store opened (a failure is told), its tables
    // made, the photos read.
    void open_photo_store();

public:
    // ===================================================================
    // --- remotes/mainwindow_rclists.cpp ---
    // Reading the RC list of the stick's current set and of a control unit.
    // (load_rc_list_from_modem, load_rc_list_from_device and request_next_rc
    // above are defined there.)
    // ===================================================================
    // One answer while an RC list is read (transactions 8 and 29), as the
    // reply dispatcher decoded it: frame kind, command word, the status
    // word checkAnswer gave, payload.
    void rc_list_answer(bool dataFrame, quint16 command, quint16 status, const QByteArray &payload);
    // Sends the first request of a list read under the current transaction
    // (argument 0 the stick's current set, 1 the control unit's table) and
    // starts counting its records; false when the link refused the frame.
    bool start_rc_list_read(bool fromDevice, int expected);
    // Whether the user wants a list that came back shorter than announced
    // read again.
    bool ask_reread_short_rc_list();

    // The read in progress: records the memory figures announce, records
    // answered so far (repeats included) and the progress maximum shown;
    // the reader's own wait dialog while it runs.
    int rc_list_expected = 0;
    int rc_list_received = 0;
    int rc_list_maximum = 0;
    QWaitDialog *rc_list_dialog = nullptr;
    // Id, system and group of every RC read so far, for the repeat check.
    QSet<quint64> rc_list_keys;
    // The most RCs one set holds; a list that goes beyond ends the read.
    static constexpr int MaxRcsPerSet = 1000;
    // Ends a read whose list goes beyond what a set holds, with a message.
    void end_overlong_rc_list();

private:
    // --- app/mainwindow.cpp ---
    void make_connections();
    static int autoconnect_setting;
    std::unique_ptr<Configurations> m_configs;
    std::unique_ptr<RemoteControls> m_remotes;
    std::unique_ptr<Diagnostics> m_diagnostics;
    std::unique_ptr<Updates> m_updates;
};
