#include "app/mainwindow.h"

bool MainWindow::run_modem_operation_list(MODEM_OPERATION_LIST_T kind) { Q_UNUSED(kind) return false; }
void MainWindow::launch_modem_long_operation(bool next) { Q_UNUSED(next) }
void MainWindow::launch_next_modem_operation() {}
bool MainWindow::format_modem_memory() { return false; }
