#include "app/mainwindow.h"

// Parameters view, transfer and commands: filled by the configuration work.

void MainWindow::show_params_config(int kind, QDeviceParamsConfiguration params)
{
    Q_UNUSED(kind)
    Q_UNUSED(params)
}
void MainWindow::update_params_table_header() {}
bool MainWindow::load_params_devtype_from_modem(uchar number) { Q_UNUSED(number) return false; }
bool MainWindow::load_params_from_modem(uchar number) { Q_UNUSED(number) return false; }
bool MainWindow::load_params_config_from_device(uchar unit) { Q_UNUSED(unit) return false; }
bool MainWindow::save_params_config_to_modem(QDeviceParamsConfiguration params) { Q_UNUSED(params) return false; }
bool MainWindow::save_params_config_to_device(QDeviceParamsConfiguration params, uchar unit)
{
    Q_UNUSED(params)
    Q_UNUSED(unit)
    return false;
}
bool MainWindow::request_device_param(quint16 id) { Q_UNUSED(id) return false; }
bool MainWindow::request_modem_param(quint16 id) { Q_UNUSED(id) return false; }
bool MainWindow::set_device_param(quint16 id, QByteArray value)
{
    Q_UNUSED(id)
    Q_UNUSED(value)
    return false;
}
bool MainWindow::set_modem_param(quint16 id, quint8 value)
{
    Q_UNUSED(id)
    Q_UNUSED(value)
    return false;
}
void MainWindow::save_gui_params_to_current_config() {}
void MainWindow::save_gui_params_to_modem_user_config() {}
void MainWindow::save_gui_params_to_current_device() {}
void MainWindow::save_gui_params_to_user_device() {}
void MainWindow::set_default_params_in_current_device() {}
void MainWindow::save_exdev_params_to_user_modem_config(unsigned char unit) { Q_UNUSED(unit) }
void MainWindow::save_params_config_to_user_device(unsigned char number) { Q_UNUSED(number) }
void MainWindow::load_gui_params_from_device(unsigned char unit) { Q_UNUSED(unit) }
void MainWindow::set_default_params_in_device(unsigned char unit) { Q_UNUSED(unit) }
void MainWindow::device_type_params_changed(int index) { Q_UNUSED(index) }
