#include "app/mainwindow.h"

// Writing configurations to the stick: filled by the configuration work.

bool MainWindow::prepare_save_configs_to_modem(QConfiguration::CONFIG_TYPE_T type)
{
    Q_UNUSED(type)
    return true;
}
bool MainWindow::copy_next_config_to_modem() { return false; }
bool MainWindow::save_links_to_modem(QConfiguration::CONFIG_TYPE_T type, uchar number, QByteArray data)
{
    Q_UNUSED(type)
    Q_UNUSED(number)
    Q_UNUSED(data)
    return false;
}
bool MainWindow::save_exedev_number_to_modem(uchar number, uint id)
{
    Q_UNUSED(number)
    Q_UNUSED(id)
    return false;
}
bool MainWindow::save_inner_exdev_hashes_to_modem(bool one, uchar unit)
{
    Q_UNUSED(one)
    Q_UNUSED(unit)
    return false;
}
bool MainWindow::save_inner_exdev_hashes_to_modem(bool one) { return save_inner_exdev_hashes_to_modem(one, 255); }
bool MainWindow::set_modem_exdev_inner_hashes() { return false; }
bool MainWindow::save_all_to_modem() { return true; }
