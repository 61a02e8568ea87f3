#pragma once
// What tests reach in the shell beyond its interface: the form, whose
// controls a user finds by sight, the window's own settings store, the
// widgets it builds, and the states a test forces (no questions at exit,
// first show, extended mode, a file named at start-up, the manual to open).
// A test that reaches into the form includes "ui_mainwindow.h" itself, so
// that its own build generates the form.

#include "app/mainwindow.h"

#include <memory>

struct ShellTestHooks
{
    static Ui_MainWindow *ui(const MainWindow &w) { return w.ui; }
    static QSettings &settings(MainWindow &w) { return w.settings; }
    static QRCLogWidget *rcLog(const MainWindow &w) { return w.rc_log_widget; }
    static QRSSIPlotter *rssiPlotter(const MainWindow &w) { return w.rssi_plotter; }
    static QSystemTrayIcon *trayIcon(const MainWindow &w) { return w.tray_icon; }
    static QMenu *trayMenu(const MainWindow &w) { return w.tray_menu; }
    static QSplitter *splitter(const MainWindow &w) { return w.splitter; }
    static Event_Filter *eventFilter(const MainWindow &w) { return w.event_filter; }
    static int &rcTableWidth(MainWindow &w) { return w.rc_table_width; }
    static int &paramsTableWidth(MainWindow &w) { return w.params_table_width; }
    static bool &quitWithoutPrompts(MainWindow &w) { return w.quit_without_prompts; }
    static bool &firstShow(MainWindow &w) { return w.first_show; }
    static bool &extendedMode(MainWindow &w) { return w.extended_mode; }
    static QString &startupFile(MainWindow &w) { return w.startup_file; }
    static QString &manualFile(MainWindow &w) { return w.manual_file; }
};

// The form of a window, as the tests write it most.
inline Ui_MainWindow *form(const MainWindow &w) { return ShellTestHooks::ui(w); }
inline Ui_MainWindow *form(const MainWindow *w) { return ShellTestHooks::ui(*w); }
inline Ui_MainWindow *form(const std::unique_ptr<MainWindow> &w) { return ShellTestHooks::ui(*w); }
