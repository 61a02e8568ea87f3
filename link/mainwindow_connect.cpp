#include "app/mainwindow.h"

void MainWindow::start_autoconnect() {}
void MainWindow::show_autoconnect_indicator(bool on) { Q_UNUSED(on) }
void MainWindow::change_autoconnect_color() {}
void MainWindow::no_modem_on_port() {}
void MainWindow::modem_on_port() {}
