#include "app/mainwindow.h"

// Software and firmware updates: filled by the update work.

void MainWindow::update_set_parts() {}
void MainWindow::update_software_from_internet() {}
void MainWindow::load_modem_fu() {}
void MainWindow::load_device_fu() {}
void MainWindow::update_soft(QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts) { Q_UNUSED(parts) }
