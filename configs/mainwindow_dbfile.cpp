#include "app/mainwindow.h"

// Database file commands: filled by the configuration work. Until then a
// save leaves the file unsaved.

void MainWindow::save_db_to_file() {}
void MainWindow::save_db_to_new_file() {}
void MainWindow::load_db_from_file() {}
bool MainWindow::load_db_from_file(QString path) { Q_UNUSED(path) return false; }
void MainWindow::load_reserved() {}
void MainWindow::save_reserved() {}
