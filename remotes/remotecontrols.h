// The remote controls: the RC table and its commands, the RC lists of the
// stick's sets and of the control units, adding, editing, deleting,
// blocking, activating and identifying RCs, the operation's target and the
// unit's table check, the remote-control files, the additional RC data and
// the owners' photos. They stand on the configurations.
#pragma once

#include "configs/rcsetclient.h"
#include "link/qmodem.h"
#include "model/qconfiguration.h"
#include "model/qremotecontrol.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class MainWindow;

class RemoteControls : public QObject, public RcSetClient
{
    Q_OBJECT

public:
    explicit RemoteControls(MainWindow &window);

    // --- what the configurations ask (RcSetClient) ---
    int rc_table_kind() const override;
    void fill_rc_table(int kind, QList<QRemoteControl> list) override;
    void update_rc_table_header() override;
    void forget_tooltip_row() override;
    const QList<QRemoteControl> &pending_rcs() const override;
    void clear_pending_rcs() override;
    bool load_rc_list_from_modem() override;
    bool load_rc_list_from_device(unsigned char unit) override;
    bool save_rc_list_to_modem(QList<QRemoteControl> list, bool throughDevice) override;
    QByteArray rc_secrets_data() const override;
    void set_rc_secrets_data(const QByteArray &data) override;

    // --- the table and its commands ---
    void ui_rc_selected();
    void filter_text_change();
    // The same rows again, with texts in the window's new language.
    void refill_rc_table();
    void context_menu_config_popup();
    void ui_show_rc_tooltip(int row);
    void ui_show_rc_log_tooltip(int row, int number, QRemoteControl::RC_SYSTEM_T system);
    void ui_add_rc_button_clicked();
    void ui_edit_rc_button_clicked();
    void ui_delete_rc_button_clicked();
    void ui_find_rc_button_clicked();
    void ui_active_rc_button_clicked();
    void ui_block_rc_button_clicked();
    // The list index held by the row's hidden column; -1 for none.
    int rc_index_of_row(int row);
    QList<int> selected_rc_indices();
    bool add_rc_device(uchar system, uint id, ushort group, QString owner, uchar workMode, uchar active,
                       uchar scriptAction);
    bool delete_rc_devices(QList<int> indices);
    bool set_rc_devices_activated(QList<int> indices, bool activate);

    // --- copies between the stick's sets and the control units ---
    bool copy_rc_config_from_user_device_to_current_config();
    bool copy_rc_config_from_current_config_to_user_device();
    bool copy_rc_config_to_user_device(unsigned char rcSet);
    bool copy_rc_config_from_device_to_user_config(unsigned char unit);
    int choose_rc_operation_target(bool allowStandAlone);
    int check_exdev_rc_table(uchar set, uchar unit);
    bool sync_rc_config_with_exe_config(uchar set);

    // --- remote-control files ---
    void load_script_from_file();
    bool load_script_from_file(QString path, bool useCurrentSet);
    void save_script_to_file();

    // --- the additional RC data on the stick ---
    bool load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T kind);
    bool save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T kind);
    bool request_modem_rc_secrets();

    // --- the owners' photos ---
    // At the first show: the photo store opened (a failure is told), its
    // tables made, the photos read.
    void open_photo_store();

private:
    MainWindow &m_window;
};
