#pragma once

// The one top-level window and the hub of the program: it owns every
// long-lived object and holds the working state that all parts of the
// program read and write directly. Its implementation is split by subject;
// each section below names the file that defines it.

#include "configs/datasource.h"
#include "diagnostics/qrclogwidget.h"
#include "stick/sticksession.h"
#include "link/modemprotocol.h"
#include "link/qmodem.h"
#include "model/qconfiguration.h"
#include "model/qdbmanipulator.h"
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

class Configurations;
class Diagnostics;
class RemotesAnswers;
class StickSession;
class Event_Filter;
class QAction;
class QCloseEvent;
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
class QWaitDialog;
class RemoteControls;
class Ui_MainWindow;
class Updates;

class MainWindow : public QMainWindow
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
    QRSSIPlotter *rssi_plotter = nullptr;
    QMenu *tray_menu = nullptr;
    QSplitter *splitter = nullptr;
    int rc_table_width = 0;
    int params_table_width = 0;
    bool quit_without_prompts = false;
    bool first_show = true;
    QMenu *rc_context_menu = nullptr;
    QList<QRemoteControl> pending_rcs;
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
    int rc_table_kind = DATA_SOURCE_NONE;
    QStringList known_owners{QString()};
    int last_tooltip_row = -1;
    bool extended_mode = false;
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
    // The one rule that enables and shows the controls, and the window's
    // title.
    // ===================================================================
    void update_ui_state();
    void update_window_title();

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
    // A remote-control file named at start-up waited for the stick's content.
    void apply_startup_script();

    std::unique_ptr<StickSession> m_stick;
    std::unique_ptr<RemotesAnswers> m_remotesAnswers;

public slots:
    // ===================================================================
    // --- configs/mainwindow_rcfile.cpp ---
    // Remote-control file commands.
    // ===================================================================
    void load_script_from_file();
    bool load_script_from_file(QString path, bool useCurrentSet);
    void save_script_to_file();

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
