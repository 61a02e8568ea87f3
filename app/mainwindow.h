#pragma once

// The one top-level window, the shell of the program: it builds the form,
// owns the stick session and the four subsystems, wires their signals to
// each other and to the form's actions, and keeps settings, languages,
// tray, help and the close sequence. Its implementation is split by
// subject; each section below names the file that defines it.

#include "stick/sticksession.h"

#include <QByteArray>
#include <QLocale>
#include <QMainWindow>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

class Configurations;
class Diagnostics;
class Event_Filter;
class QAction;
class QCloseEvent;
class QEvent;
class QLabel;
class QMenu;
class QRCLogWidget;
class QRSSIPlotter;
class QShowEvent;
class QSingleInstance;
class QSplitter;
class QSystemTrayIcon;
class RemoteControls;
class Ui_MainWindow;
class Updates;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The translations found, with the display name of each file.
    struct LanguageFiles
    {
        QString folder;
        QStringList files;
        QStringList names;
    };

private:
    // Members, in this order, before the session and the subsystems (built
    // after them, ended before them); all live on the GUI thread.
    Ui_MainWindow *ui = nullptr;
    QSettings settings;
    QRCLogWidget *rc_log_widget = nullptr;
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
    QString startup_file;
    bool extended_mode = false;
    QString manual_file;
    LanguageFiles languages;
    bool languages_found = false;
    QLabel *search_trouble_label = nullptr;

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

public slots:
    // --- app/mainwindow.cpp ---
    void log_buffer(QString text, QByteArray frame);
    void log_buffer(QString text);
    void single_app_message_received(QString message);

    // ===================================================================
    // --- app/mainwindow_state.cpp ---
    // The one rule that enables and shows the controls, and the window's
    // title.
    // ===================================================================
    void update_ui_state();
    void update_window_title();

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
    const LanguageFiles &language_files();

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
    // The parameters' save button as the interface mode names it.
    void show_unit_save_text();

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
    // What keeps the search from the ports, on the search label and in the
    // status bar; the label's plain text when nothing does.
    void show_search_troubles();

    std::unique_ptr<StickSession> m_stick;

public slots:
    // --- app/mainwindow_tabs.cpp ---
    // The columns of the RC and parameters tables shared out again when
    // their room, headers or shown numbers changed.
    void ui_tables_resize();

private:
    // --- app/mainwindow.cpp ---
    void make_connections();
    static int autoconnect_setting;
    // Made in this order after the session (declared above), and ended in
    // the reverse order before it: each one holds the session and the ones
    // above it.
    std::unique_ptr<Configurations> m_configs;
    std::unique_ptr<RemoteControls> m_remotes;
    std::unique_ptr<Diagnostics> m_diagnostics;
    std::unique_ptr<Updates> m_updates;

    friend struct ShellTestHooks;
};
