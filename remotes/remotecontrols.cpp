// For now each operation is the window's own; the window goes once the
// code it runs lives here.
#include "remotes/remotecontrols.h"

#include "app/mainwindow.h"

RemoteControls::RemoteControls(MainWindow &window) : QObject(nullptr), m_window(window) {}

int RemoteControls::rc_table_kind() const { return m_window.rc_table_kind; }
void RemoteControls::fill_rc_table(int kind, QList<QRemoteControl> list) { m_window.fill_rc_table(kind, list); }
void RemoteControls::update_rc_table_header() { m_window.update_rc_table_header(); }
void RemoteControls::forget_tooltip_row() { m_window.last_tooltip_row = -1; }
const QList<QRemoteControl> &RemoteControls::pending_rcs() const { return m_window.pending_rcs; }
void RemoteControls::clear_pending_rcs() { m_window.pending_rcs.clear(); }
bool RemoteControls::load_rc_list_from_modem() { return m_window.load_rc_list_from_modem(); }
bool RemoteControls::load_rc_list_from_device(unsigned char unit) { return m_window.load_rc_list_from_device(unit); }

bool RemoteControls::save_rc_list_to_modem(QList<QRemoteControl> list, bool throughDevice)
{
    return m_window.save_rc_list_to_modem(list, throughDevice);
}

QByteArray RemoteControls::rc_secrets_data() const { return m_window.rc_secrets_data; }
void RemoteControls::set_rc_secrets_data(const QByteArray &data) { m_window.rc_secrets_data = data; }

void RemoteControls::ui_rc_selected() { m_window.ui_rc_selected(); }
void RemoteControls::filter_text_change() { m_window.filter_text_change(); }
void RemoteControls::refill_rc_table() { m_window.refill_rc_table(); }
void RemoteControls::context_menu_config_popup() { m_window.context_menu_config_popup(); }
void RemoteControls::ui_show_rc_tooltip(int row) { m_window.ui_show_rc_tooltip(row); }

void RemoteControls::ui_show_rc_log_tooltip(int row, int number, QRemoteControl::RC_SYSTEM_T system)
{
    m_window.ui_show_rc_log_tooltip(row, number, system);
}

void RemoteControls::ui_add_rc_button_clicked() { m_window.ui_add_rc_button_clicked(); }
void RemoteControls::ui_edit_rc_button_clicked() { m_window.ui_edit_rc_button_clicked(); }
void RemoteControls::ui_delete_rc_button_clicked() { m_window.ui_delete_rc_button_clicked(); }
void RemoteControls::ui_find_rc_button_clicked() { m_window.ui_find_rc_button_clicked(); }
void RemoteControls::ui_active_rc_button_clicked() { m_window.ui_active_rc_button_clicked(); }
void RemoteControls::ui_block_rc_button_clicked() { m_window.ui_block_rc_button_clicked(); }
int RemoteControls::rc_index_of_row(int row) { return m_window.rc_index_of_row(row); }
QList<int> RemoteControls::selected_rc_indices() { return m_window.selected_rc_indices(); }

bool RemoteControls::add_rc_device(uchar system, uint id, ushort group, QString owner, uchar workMode, uchar active,
                                   uchar scriptAction)
{
    return m_window.add_rc_device(system, id, group, owner, workMode, active, scriptAction);
}

bool RemoteControls::delete_rc_devices(QList<int> indices) { return m_window.delete_rc_devices(indices); }

bool RemoteControls::set_rc_devices_activated(QList<int> indices, bool activate)
{
    return m_window.set_rc_devices_activated(indices, activate);
}

bool RemoteControls::copy_rc_config_from_user_device_to_current_config()
{
    return m_window.copy_rc_config_from_user_device_to_current_config();
}

bool RemoteControls::copy_rc_config_from_current_config_to_user_device()
{
    return m_window.copy_rc_config_from_current_config_to_user_device();
}

bool RemoteControls::copy_rc_config_to_user_device(unsigned char rcSet)
{
    return m_window.copy_rc_config_to_user_device(rcSet);
}

bool RemoteControls::copy_rc_config_from_device_to_user_config(unsigned char unit)
{
    return m_window.copy_rc_config_from_device_to_user_config(unit);
}

int RemoteControls::choose_rc_operation_target(bool allowStandAlone)
{
    return m_window.choose_rc_operation_target(allowStandAlone);
}

int RemoteControls::check_exdev_rc_table(uchar set, uchar unit) { return m_window.check_exdev_rc_table(set, unit); }
bool RemoteControls::sync_rc_config_with_exe_config(uchar set) { return m_window.sync_rc_config_with_exe_config(set); }

void RemoteControls::load_script_from_file() { m_window.load_script_from_file(); }

bool RemoteControls::load_script_from_file(QString path, bool useCurrentSet)
{
    return m_window.load_script_from_file(path, useCurrentSet);
}

void RemoteControls::save_script_to_file() { m_window.save_script_to_file(); }

bool RemoteControls::load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T kind)
{
    return m_window.load_rc_secrets_from_modem(kind);
}

bool RemoteControls::save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T kind)
{
    return m_window.save_rc_secrets_to_modem(kind);
}

bool RemoteControls::request_modem_rc_secrets() { return m_window.request_modem_rc_secrets(); }
void RemoteControls::open_photo_store() { m_window.open_photo_store(); }
