#include "app/mainwindow.h"

void MainWindow::update_ui_state() {}
void MainWindow::set_data_source(int source) { data_source = source; }
void MainWindow::update_window_title() {}
void MainWindow::set_interface_status(bool open) { Q_UNUSED(open) }
void MainWindow::need_saving() {}
