#include "app/mainwindow.h"

// Remote-control table and commands, RC lists on the stick, additional RC
// data: filled by the remote-control work.

void MainWindow::ui_show_rc_tooltip(int row) { Q_UNUSED(row) }
void MainWindow::ui_add_rc_button_clicked() {}
void MainWindow::ui_edit_rc_button_clicked() {}
void MainWindow::ui_delete_rc_button_clicked() {}
void MainWindow::ui_find_rc_button_clicked() {}
void MainWindow::ui_active_rc_button_clicked() {}
void MainWindow::ui_block_rc_button_clicked() {}
bool MainWindow::copy_rc_config_from_user_device_to_current_config() { return false; }
bool MainWindow::copy_rc_config_from_current_config_to_user_device() { return false; }
bool MainWindow::copy_rc_config_to_user_device(unsigned char rcSet) { Q_UNUSED(rcSet) return false; }
bool MainWindow::copy_rc_config_from_device_to_user_config(unsigned char unit) { Q_UNUSED(unit) return false; }
void MainWindow::rc_found(uint id, ushort group, QRemoteControl::RC_SYSTEM_T system, uchar rc_class,
                          QString saved_owner)
{
    Q_UNUSED(id)
    Q_UNUSED(group)
    Q_UNUSED(system)
    Q_UNUSED(rc_class)
    Q_UNUSED(saved_owner)
}
bool MainWindow::save_rc_list_to_modem(QList<QRemoteControl> list, bool throughDevice)
{
    Q_UNUSED(list)
    Q_UNUSED(throughDevice)
    return false;
}
bool MainWindow::delete_next_rc_device(bool first) { Q_UNUSED(first) return false; }
bool MainWindow::set_next_rc_activated(bool first, bool activate)
{
    Q_UNUSED(first)
    Q_UNUSED(activate)
    return false;
}
int MainWindow::choose_rc_operation_target(bool allowStandAlone) { Q_UNUSED(allowStandAlone) return 0; }
bool MainWindow::load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T kind) { Q_UNUSED(kind) return false; }
bool MainWindow::save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T kind) { Q_UNUSED(kind) return false; }
bool MainWindow::request_modem_rc_secrets(bool first) { Q_UNUSED(first) return false; }
