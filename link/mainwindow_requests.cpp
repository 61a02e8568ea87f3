#include "app/mainwindow.h"

#include "app/qwaitdialog.h"

QWaitDialog *MainWindow::create_wait_dialog(int style, QString text, bool cancelVisible, int value,
                                            int maximum)
{
    Q_UNUSED(style)
    Q_UNUSED(text)
    Q_UNUSED(cancelVisible)
    Q_UNUSED(value)
    Q_UNUSED(maximum)
    return nullptr;
}

bool MainWindow::get_modem_params() { return false; }
bool MainWindow::get_modem_version() { return false; }
bool MainWindow::get_modem_functions() { return false; }
bool MainWindow::get_modem_memory(bool currentSet) { Q_UNUSED(currentSet) return false; }
bool MainWindow::get_device_memory() { return false; }
bool MainWindow::get_device_version(uchar unit, bool showErrors)
{
    Q_UNUSED(unit)
    Q_UNUSED(showErrors)
    return false;
}
bool MainWindow::get_version() { return false; }
void MainWindow::set_modem_remote_connect_mode(bool on) { Q_UNUSED(on) }
bool MainWindow::request_modem_device_flash_info(uchar slot) { Q_UNUSED(slot) return true; }
bool MainWindow::load_device_flash_info_from_modem() { return false; }
bool MainWindow::select_current_configuration(uchar type, uchar number)
{
    Q_UNUSED(type)
    Q_UNUSED(number)
    return false;
}
void MainWindow::request_modem_progress() {}
void MainWindow::set_modem_stand_alone_mode(bool on) { Q_UNUSED(on) }
bool MainWindow::confirm_leave_stand_alone_mode() { return true; }
