#include "app/mainwindow.h"

void MainWindow::build_language_menu() {}
void MainWindow::load_settings() {}
void MainWindow::save_settings() {}
void MainWindow::choose_language(int index) { Q_UNUSED(index) }
void MainWindow::switch_to_language(QAction *action) { Q_UNUSED(action) }
void MainWindow::switch_to_language(QString name) { Q_UNUSED(name) }
