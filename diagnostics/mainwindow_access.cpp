#include "app/mainwindow.h"

// Memory status and access control: filled by the diagnostics work.

void MainWindow::ui_show_memory_status() {}
bool MainWindow::get_modem_privilegies() { return false; }
void MainWindow::admin_mode_clicked() {}
void MainWindow::user_mode_clicked() {}
void MainWindow::admin_password_set() {}
void MainWindow::admin_password_clear() {}
void MainWindow::admin_password_forget() {}
void MainWindow::request_protection_clear() {}
