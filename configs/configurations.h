// The configurations: the registry and its tree, reading and writing them
// on the stick, creating, renaming, deleting, linking and choosing them,
// pairing control units, a unit's memory and database files; the parameters
// view beside them. Every other subsystem stands on them.
#pragma once

#include "configs/datasource.h"
#include "configs/parameterview.h"
#include "link/modemprotocol.h"
#include "model/qconfiguration.h"
#include "model/qremotecontrol.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class ConfigsAnswers;
class QComboBox;
class QConfigRegistry;
class QConfigTreeWidget;
class QExeDeviceConfiguration;
class QLabel;
class QRemoteControlsConfiguration;
class QTableWidget;
class QTabWidget;
class QTimer;
class QWidget;
class RcSetClient;
class StickSession;
struct FileNotes;

class Configurations : public QObject
{
    Q_OBJECT

public:
    // The window's widgets the configurations drive: the window parents the
    // tree and every dialog and question, the parameter widgets are handed on
    // to the parameters view.
    using Widgets = ParameterView::Widgets;
    // The registry is made before the stick session, which reads and fills
    // it; from here on it is the configurations' own and outlives the tree.
    Configurations(const Widgets &widgets, StickSession &stick, std::unique_ptr<QConfigRegistry> registry,
                   QObject *parent = nullptr);
    ~Configurations() override;

    // The remote controls standing on the configurations (the shell hands
    // them over); null until then.
    void set_rc_set_client(RcSetClient *client) { m_rcSetClient = client; }

    // --- what is held ---
    // Read-only: what changes goes through the operations below, which show
    // it anew where it shows.
    const QConfigRegistry &registry() const { return *m_registry; }
    // Null once the window has let go of it.
    QConfigTreeWidget *tree() const;
    ParameterView &parameter_view() { return *m_params; }
    // Where shown content comes from (DATA_SOURCE_T: none, file, stick).
    int data_source() const { return m_dataSource; }
    void set_data_source(int source);
    // The open database file, and whether it holds what is shown.
    QString database_path() const { return m_databasePath; }
    bool database_saved() const { return m_databaseSaved; }
    // What is shown changed since the file was saved.
    void need_saving();

    // --- the stick found, lost, cleared ---
    // Its content replaces what is shown, unless a file is shown and the
    // user keeps it.
    void stick_found();
    void stick_dropped();
    // What the stick holds now is read again when it was what is shown.
    void stick_formatted();

    // --- choosing, creating, renaming, deleting, linking, pairing ---
    bool modem_configuration_chosen(QConfiguration::CONFIG_TYPE_T type, unsigned char number);
    uchar modem_create_configuration(QConfiguration::CONFIG_TYPE_T type);
    void rename_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number, QString name);
    void delete_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number);
    uchar choose_configuration(QConfiguration::CONFIG_TYPE_T type, bool withCreate);
    bool modem_exe_device_choose(uchar unit);
    bool set_link_exdev_to_rc_config(uchar unit, uchar rcSet);
    void reinitialize_exdev(unsigned char unit);

    // --- reading and writing the stick ---
    void modem_reload_all();
    bool load_unsynced_from_modem();
    bool save_all_to_modem();
    bool save_inner_exdev_hashes_to_modem(bool one, uchar unit);
    // The sets marked pending read by this long operation; the stick's
    // current sets are chosen again afterwards. False when either failed.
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
    // A file named on the command line or by a second start: its kind
    // (QDbManipulator::FILE_KIND_T) from the pass that opens a database file
    // (opened tells whether it did); a refused file is told.
    int open_named_file(const QString &path, bool *opened = nullptr);

    // --- what the others change in the registry ---
    // An RC set changed in place (its RCs, their states and owners, whether
    // it is still to be read); false when there is none of that number. The
    // tree shows no RC of a set: how the set stands with its unit is shown
    // anew once the unit's table is settled (set_unit_rc_table_hash).
    bool edit_rc_set(uchar number, const std::function<void(QRemoteControlsConfiguration &)> &change);
    // A control unit changed in place (its own RC list, its journals, the
    // table hash it reported); false when there is none of that number.
    // Nothing of it that the tree shows changes here.
    bool edit_unit(uchar number, const std::function<void(QExeDeviceConfiguration &)> &change);
    // An owner belongs to the RC, not to one set: every set that holds the
    // RC (by id and system) takes it.
    void set_owner_in_every_set(uint id, QRemoteControl::RC_SYSTEM_T system, const QString &owner);
    // What a unit's RC table holds is settled: the unit takes this table
    // hash (none for a number no unit has), and every set shows anew how it
    // stands with its unit.
    void set_unit_rc_table_hash(uchar unit, const QByteArray &hash);
    // The tree and the data source's texts in the window's new language.
    void retranslate();

signals:
    // A control unit was renamed (the journal's header names it).
    void signal_unit_renamed(uchar unit);
    // A control unit is about to leave the registry, the stick having
    // deleted it (a journal of it is shown no more).
    void signal_unit_deleted(uchar unit);
    // The tables are being emptied (clear_tables): no unit's journal is shown.
    void signal_tables_cleared();
    // The data source was set, possibly to the one it was: it, or whether
    // the file holds what is shown, may have changed (the window's title).
    void signal_data_source_changed(int source);
    // What the controls follow changed (the unit chosen).
    void signal_state_changed();
    // On connecting, the stick's content replaced what is shown (a
    // remote-control file named at start-up waited for that).
    void signal_stick_content_loaded();

private:
    friend class ConfigsAnswers;
    friend struct ConfigurationsTestHooks;

    // --- reading the stick (configurations_read.cpp) ---
    bool load_config_numbers_from_modem();
    bool load_config_names_from_modem();
    bool request_modem_config_names();
    bool load_links_from_modem(bool devices);
    bool request_modem_config_links(bool devices);
    bool load_exedev_numbers_from_modem();
    bool request_modem_exedev_ids();
    bool load_inner_exdev_hashes_from_modem();
    bool request_modem_exdev_inner_hashes();
    bool load_next_config_from_modem();
    bool prepare_load_configs_from_modem(QConfiguration::CONFIG_TYPE_T type);
    // A configuration whose requests are all answered takes the RCs or
    // parameter blocks they brought and counts as read.
    void finish_loaded_config(QConfiguration *config);

    // --- writing the stick (configurations_write.cpp) ---
    bool prepare_save_configs_to_modem(QConfiguration::CONFIG_TYPE_T type);
    bool copy_next_config_to_modem();
    bool set_modem_exdev_inner_hashes();

    // --- reading the whole catalogue, writing single items ---
    void request_modem_configs();
    bool save_links_to_modem(QConfiguration::CONFIG_TYPE_T type, uchar number, QByteArray data);
    bool save_exedev_number_to_modem(uchar number, uint id);

    // --- commands (configurations_commands.cpp) ---
    bool add_configuration(QConfiguration::CONFIG_TYPE_T type, uchar number, QString name);
    bool initialize_device();
    // Nothing chosen is shown any more: the tables empty, no current configuration.
    void clear_tables();
    void send_devinit_message();
    // The pairing request again in 2 s; one timer, so a retry armed by an
    // earlier pairing never sends twice into a new one.
    void schedule_devinit_message();

    // --- database files (configurations_dbfile.cpp) ---
    // Before shown content is replaced: an open database file with unsaved
    // changes is offered for saving; false when the user cancels or the save
    // did not happen.
    bool confirm_replace_unsaved_database();
    // Writes the registry and the additional RC data to path (the stick's
    // unread content first when it is the source); on success path is the
    // current, saved database file.
    bool save_db_to(const QString &path);
    void save_reserved();
    struct DatabaseRead;
    bool show_database_read(const QString &path, DatabaseRead &read, const FileNotes &notes);

    Widgets m_widgets;
    StickSession &m_stick;
    std::unique_ptr<QConfigRegistry> m_registry;
    // The registry's view; the window's splitter holds it.
    QPointer<QConfigTreeWidget> m_tree;
    std::unique_ptr<ConfigsAnswers> m_answers;
    // Stands on the registry: goes before it.
    std::unique_ptr<ParameterView> m_params;
    RcSetClient *m_rcSetClient = nullptr;

    int m_dataSource = DATA_SOURCE_NONE;
    QString m_databasePath;
    bool m_databaseSaved = false;
    uchar m_pairedUnitNumber = QConfiguration::NoNumber;
    QTimer *m_pairingTimer = nullptr;
};
