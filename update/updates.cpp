// For now each operation is the window's own; the window goes once the
// code it runs lives here.
#include "update/updates.h"

#include "app/mainwindow.h"

Updates::Updates(MainWindow &window) : QObject(nullptr), m_window(window)
{
    m_window.update_manager.downloadFolder = MainWindow::app_data_folder();
    connect(&m_window.update_manager, &QUpdateManager::finishedShortCheck, this, &Updates::signal_check_finished);
    connect(&m_window.update_manager, &QUpdateManager::send_log_message, this, &Updates::signal_log);
}

QString Updates::update_installer_path() { return MainWindow::update_installer_path(); }
bool Updates::run_update_on_exit() const { return m_window.run_update_on_exit; }
void Updates::update_set_parts() { m_window.update_set_parts(); }
void Updates::update_software_from_internet() { m_window.update_software_from_internet(); }
void Updates::update_soft(QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts) { m_window.update_soft(parts); }
QString Updates::update_server_url() { return m_window.update_server_url(); }
void Updates::load_modem_fu() { m_window.load_modem_fu(); }
void Updates::load_device_fu() { m_window.load_device_fu(); }
void Updates::load_device_delayed_fu(uchar unit) { m_window.load_device_delayed_fu(unit); }
void Updates::update_exdev_software(uchar unit) { m_window.update_exdev_software(unit); }
