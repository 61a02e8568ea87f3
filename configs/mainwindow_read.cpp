#include "app/mainwindow.h"

// Reading configurations from the stick: filled by the configuration work.

bool MainWindow::load_config_numbers_from_modem() { return false; }
bool MainWindow::load_config_names_from_modem() { return false; }
bool MainWindow::request_modem_config_names() { return false; }
bool MainWindow::load_links_from_modem(bool devices) { Q_UNUSED(devices) return false; }
bool MainWindow::request_modem_config_links(bool devices) { Q_UNUSED(devices) return false; }
bool MainWindow::load_exedev_numbers_from_modem() { return false; }
bool MainWindow::request_modem_exedev_ids() { return false; }
bool MainWindow::load_inner_exdev_hashes_from_modem() { return false; }
bool MainWindow::request_modem_exdev_inner_hashes() { return false; }
bool MainWindow::load_next_config_from_modem() { return false; }
bool MainWindow::prepare_load_configs_from_modem(QConfiguration::CONFIG_TYPE_T type)
{
    Q_UNUSED(type)
    current_step = 0;
    return true;
}
bool MainWindow::load_unsynced_from_modem() { return false; }
void MainWindow::request_modem_configs() {}
void MainWindow::modem_reload_all() {}
