// The configurations: the registry and its tree, reading and writing them
// on the stick, creating, renaming, deleting, linking and choosing them,
// pairing control units, a unit's memory, database files and the
// parameters. Every other subsystem stands on them.
#pragma once

#include "link/modemprotocol.h"
#include "model/qconfiguration.h"
#include "model/qdeviceparamsconfiguration.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class MainWindow;
class QConfigRegistry;
class QConfigTreeWidget;
class RcSetClient;
struct FileNotes;

class Configurations : public QObject
{
    Q_OBJECT

public:
    explicit Configurations(MainWindow &window);

    // The remote controls standing on the configurations (the shell hands
    // them over); null until then.
    void set_rc_set_client(RcSetClient *client) { m_rcSetClient = client; }
    RcSetClient *rc_set_client() const { return m_rcSetClient; }

    // --- what is held ---
    QConfigRegistry *registry() const;
    QConfigTreeWidget *tree() const;
    // Where shown content comes from (DATA_SOURCE_T: none, file, stick).
    int data_source() const;
    void set_data_source(int source);
    // The open database file, and whether it holds what is shown.
    QString database_path() const;
    bool database_saved() const;
    // What is shown changed since the file was saved.
    void need_saving();
    // What the parameters table shows (DATA_SOURCE_T) and its working copy.
    int params_table_kind() const;
    const QDeviceParamsConfiguration &current_params() const;
    // The device types the parameter editors offer.
    const QList<int> &device_types() const;
    // The unit a pairing answer reported as new, 255 when none.
    uchar paired_unit_number() const;
    // Whether the last parameter write of a set sent anything at all.
    bool params_write_sent() const;

    // --- choosing, creating, renaming, deleting, linking, pairing ---
    bool modem_configuration_chosen(QConfiguration::CONFIG_TYPE_T type, unsigned char number);
    uchar modem_create_configuration(QConfiguration::CONFIG_TYPE_T type);
    void rename_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number, QString name);
    void delete_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number);
    uchar choose_configuration(QConfiguration::CONFIG_TYPE_T type, bool withCreate);
    bool modem_exe_device_choose(uchar unit);
    bool set_link_exdev_to_rc_config(uchar unit, uchar rcSet);
    bool initialize_device();
    void reinitialize_exdev(unsigned char unit);
    // Nothing chosen is shown any more: the tables empty, no current configuration.
    void clear_tables();

    // --- reading and writing the stick ---
    void modem_reload_all();
    void request_modem_configs();
    bool load_unsynced_from_modem();
    bool save_all_to_modem();
    bool save_links_to_modem(QConfiguration::CONFIG_TYPE_T type, uchar number, QByteArray data);
    bool save_exedev_number_to_modem(uchar number, uint id);
    bool save_inner_exdev_hashes_to_modem(bool one, uchar unit);
    // Reads the sets marked pending through the operation list; the stick
    // gets the program's current sets back afterwards.
    bool read_pending_sets_keeping_current(MODEM_OPERATION_LIST_T list);

    // --- a control unit's memory ---
    bool copy_config_between_modem_and_device(int type, uchar source, uchar destination, int direction);
    bool format_device_memory(unsigned char unit);

    // --- database files ---
    void save_db_to_file();
    void save_db_to_new_file();
    void load_db_from_file();
    bool load_db_from_file(QString path);
    void load_reserved();
    bool save_db_to(const QString &path);
    // A file named on the command line or by a second start: its kind
    // (QDbManipulator::FILE_KIND_T); opened tells whether a database file opened.
    int open_named_file(const QString &path, bool *opened = nullptr);
    void show_file_load_warnings(const QString &title, const FileNotes &notes);

    // --- parameters ---
    void show_params_config(int kind, QDeviceParamsConfiguration params);
    // Parameter names and the control-unit types in the window's new language.
    void retranslate_params();
    bool save_gui_params_to_current_config();
    bool save_gui_params_to_modem_user_config();
    bool save_gui_params_to_current_device();
    bool save_gui_params_to_user_device();
    bool set_default_params_in_current_device();
    bool save_exdev_params_to_user_modem_config(unsigned char unit);
    bool save_params_config_to_user_device(unsigned char number);
    bool load_gui_params_from_device(unsigned char unit);
    bool set_default_params_in_device(unsigned char unit);
    void device_type_params_changed(int index);
    bool load_params_config_from_device(uchar unit);
    bool save_params_config_to_modem(QDeviceParamsConfiguration params);
    bool save_params_config_to_device(QDeviceParamsConfiguration params, uchar unit);
    bool request_device_param(quint16 id);
    bool request_modem_param(quint16 id);
    bool set_device_param(quint16 id, QByteArray value);
    bool set_modem_param(quint16 id, quint8 value);

signals:
    // A control unit was renamed (the journal's header names it).
    void signal_unit_renamed(uchar unit);
    // A control unit is about to leave the registry, the stick having
    // deleted it (a journal of it is shown no more).
    void signal_unit_deleted(uchar unit);
    // The tables are being emptied (clear_tables): no unit's journal is shown.
    void signal_tables_cleared();

private:
    MainWindow &m_window;
    RcSetClient *m_rcSetClient = nullptr;
};
