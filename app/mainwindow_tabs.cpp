#include "app/mainwindow.h"

#include <QEvent>

void MainWindow::setup_tabs() {}
void MainWindow::setup_rc_table_tab() {}
void MainWindow::setup_params_tab() {}
void MainWindow::setup_journal_tab() {}
void MainWindow::setup_rc_context_menu() {}
void MainWindow::retranslate_window() {}
void MainWindow::changeEvent(QEvent *event) { QMainWindow::changeEvent(event); }
