// For now each operation is the window's own; the window goes once the
// code it runs lives here.
#include "configs/configurations.h"

#include "app/mainwindow.h"
#include "configs/pendingsetsread.h"

Configurations::Configurations(MainWindow &window) : QObject(nullptr), m_window(window) {}

QConfigRegistry *Configurations::registry() const { return m_window.config_registry; }
QConfigTreeWidget *Configurations::tree() const { return m_window.config_tree; }
int Configurations::data_source() const { return m_window.data_source; }
void Configurations::set_data_source(int source) { m_window.set_data_source(source); }
QString Configurations::database_path() const { return m_window.database_path; }
bool Configurations::database_saved() const { return m_window.database_saved; }
void Configurations::need_saving() { m_window.need_saving(); }
int Configurations::params_table_kind() const { return m_window.params_table_kind; }
const QDeviceParamsConfiguration &Configurations::current_params() const { return m_window.current_params; }
const QList<int> &Configurations::device_types() const { return m_window.device_types; }
uchar Configurations::paired_unit_number() const { return m_window.paired_unit_number; }
bool Configurations::params_write_sent() const { return m_window.params_write_sent; }

bool Configurations::modem_configuration_chosen(QConfiguration::CONFIG_TYPE_T type, unsigned char number)
{
    return m_window.modem_configuration_chosen(type, number);
}

uchar Configurations::modem_create_configuration(QConfiguration::CONFIG_TYPE_T type)
{
    return m_window.modem_create_configuration(type);
}

void Configurations::rename_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number, QString name)
{
    m_window.rename_configuration(type, number, name);
}

void Configurations::delete_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number)
{
    m_window.delete_configuration(type, number);
}

uchar Configurations::choose_configuration(QConfiguration::CONFIG_TYPE_T type, bool withCreate)
{
    return m_window.choose_configuration(type, withCreate);
}

bool Configurations::modem_exe_device_choose(uchar unit) { return m_window.modem_exe_device_choose(unit); }

bool Configurations::set_link_exdev_to_rc_config(uchar unit, uchar rcSet)
{
    return m_window.set_link_exdev_to_rc_config(unit, rcSet);
}

bool Configurations::initialize_device() { return m_window.initialize_device(); }
void Configurations::reinitialize_exdev(unsigned char unit) { m_window.reinitialize_exdev(unit); }
void Configurations::clear_tables() { m_window.clear_tables(); }

void Configurations::modem_reload_all() { m_window.modem_reload_all(); }
void Configurations::request_modem_configs() { m_window.request_modem_configs(); }
bool Configurations::load_unsynced_from_modem() { return m_window.load_unsynced_from_modem(); }
bool Configurations::save_all_to_modem() { return m_window.save_all_to_modem(); }

bool Configurations::save_links_to_modem(QConfiguration::CONFIG_TYPE_T type, uchar number, QByteArray data)
{
    return m_window.save_links_to_modem(type, number, data);
}

bool Configurations::save_exedev_number_to_modem(uchar number, uint id)
{
    return m_window.save_exedev_number_to_modem(number, id);
}

bool Configurations::save_inner_exdev_hashes_to_modem(bool one, uchar unit)
{
    return m_window.save_inner_exdev_hashes_to_modem(one, unit);
}

bool Configurations::copy_config_between_modem_and_device(int type, uchar source, uchar destination, int direction)
{
    return m_window.copy_config_between_modem_and_device(type, source, destination, direction);
}

bool Configurations::format_device_memory(unsigned char unit) { return m_window.format_device_memory(unit); }

void Configurations::save_db_to_file() { m_window.save_db_to_file(); }
void Configurations::save_db_to_new_file() { m_window.save_db_to_new_file(); }
void Configurations::load_db_from_file() { m_window.load_db_from_file(); }
bool Configurations::load_db_from_file(QString path) { return m_window.load_db_from_file(path); }
void Configurations::load_reserved() { m_window.load_reserved(); }
bool Configurations::save_db_to(const QString &path) { return m_window.save_db_to(path); }
int Configurations::open_named_file(const QString &path, bool *opened) { return m_window.open_named_file(path, opened); }

void Configurations::show_file_load_warnings(const QString &title, const FileNotes &notes)
{
    m_window.show_file_load_warnings(title, notes);
}

void Configurations::show_params_config(int kind, QDeviceParamsConfiguration params)
{
    m_window.show_params_config(kind, params);
}

void Configurations::retranslate_params() { m_window.retranslate_params(); }
bool Configurations::save_gui_params_to_current_config() { return m_window.save_gui_params_to_current_config(); }
bool Configurations::save_gui_params_to_modem_user_config() { return m_window.save_gui_params_to_modem_user_config(); }
bool Configurations::save_gui_params_to_current_device() { return m_window.save_gui_params_to_current_device(); }
bool Configurations::save_gui_params_to_user_device() { return m_window.save_gui_params_to_user_device(); }
bool Configurations::set_default_params_in_current_device() { return m_window.set_default_params_in_current_device(); }

bool Configurations::save_exdev_params_to_user_modem_config(unsigned char unit)
{
    return m_window.save_exdev_params_to_user_modem_config(unit);
}

bool Configurations::save_params_config_to_user_device(unsigned char number)
{
    return m_window.save_params_config_to_user_device(number);
}

bool Configurations::load_gui_params_from_device(unsigned char unit) { return m_window.load_gui_params_from_device(unit); }

bool Configurations::set_default_params_in_device(unsigned char unit)
{
    return m_window.set_default_params_in_device(unit);
}

void Configurations::device_type_params_changed(int index) { m_window.device_type_params_changed(index); }

bool Configurations::load_params_config_from_device(uchar unit) { return m_window.load_params_config_from_device(unit); }

bool Configurations::save_params_config_to_modem(QDeviceParamsConfiguration params)
{
    return m_window.save_params_config_to_modem(params);
}

bool Configurations::save_params_config_to_device(QDeviceParamsConfiguration params, uchar unit)
{
    return m_window.save_params_config_to_device(params, unit);
}

bool Configurations::request_device_param(quint16 id) { return m_window.request_device_param(id); }
bool Configurations::request_modem_param(quint16 id) { return m_window.request_modem_param(id); }
bool Configurations::set_device_param(quint16 id, QByteArray value) { return m_window.set_device_param(id, value); }
bool Configurations::set_modem_param(quint16 id, quint8 value) { return m_window.set_modem_param(id, value); }

bool Configurations::read_pending_sets_keeping_current(MODEM_OPERATION_LIST_T list)
{
    return readPendingSetsKeepingCurrent(m_window, list);
}
