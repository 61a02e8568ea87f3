#include "app/mainwindow.h"

// Creating, renaming, deleting, linking and choosing configurations,
// pairing: filled by the configuration work.

bool MainWindow::add_configuration(QConfiguration::CONFIG_TYPE_T type, uchar number, QString name)
{
    Q_UNUSED(type)
    Q_UNUSED(number)
    Q_UNUSED(name)
    return false;
}
bool MainWindow::set_link_exdev_to_rc_config(uchar unit, uchar rcSet)
{
    Q_UNUSED(unit)
    Q_UNUSED(rcSet)
    return false;
}
bool MainWindow::modem_exe_device_choose(uchar unit) { Q_UNUSED(unit) return false; }
uchar MainWindow::choose_configuration(QConfiguration::CONFIG_TYPE_T type, bool withCreate)
{
    Q_UNUSED(type)
    Q_UNUSED(withCreate)
    return 255;
}
bool MainWindow::initialize_device() { return false; }
uchar MainWindow::modem_create_configuration(QConfiguration::CONFIG_TYPE_T type) { Q_UNUSED(type) return 255; }
void MainWindow::rename_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number, QString name)
{
    Q_UNUSED(type)
    Q_UNUSED(number)
    Q_UNUSED(name)
}
void MainWindow::delete_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number)
{
    Q_UNUSED(type)
    Q_UNUSED(number)
}
bool MainWindow::modem_configuration_chosen(QConfiguration::CONFIG_TYPE_T type, unsigned char number)
{
    Q_UNUSED(type)
    Q_UNUSED(number)
    return false;
}
void MainWindow::send_devinit_message() {}
void MainWindow::reinitialize_exdev(unsigned char unit) { Q_UNUSED(unit) }
