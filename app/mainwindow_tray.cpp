#include "app/mainwindow.h"

void MainWindow::setup_tray_icon() {}
void MainWindow::ui_show_about_dialog() {}
void MainWindow::ui_show_help() {}
void MainWindow::setup_modem_driver() {}
void MainWindow::ui_show_app_settings() {}
