// The parameters view: the editors of the parameter set or control unit it
// shows, its heading and control-unit type, its buttons, and the transfers
// of parameter values between the program, the stick and a control unit.
// The configurations own it beside the registry and read and write parameter
// sets through it; the shell wires its buttons.
#pragma once

#include "configs/datasource.h"
#include "model/qdeviceparamsconfiguration.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

class Configurations;
class ParamsAnswers;
class QComboBox;
class QConfigRegistry;
class QLabel;
class QTableWidget;
class QTabWidget;
class QWidget;
class StickSession;
class StickStep;

class ParameterView : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        // Parent of every question.
        QWidget *window = nullptr;
        // The editors, the control-unit type, the heading.
        QTableWidget *params = nullptr;
        QComboBox *deviceType = nullptr;
        QLabel *paramsSource = nullptr;
        // A unit's parameters read, or a set chosen in the tree, bring their
        // tab to the front.
        QTabWidget *tabs = nullptr;
    };
    ParameterView(const Widgets &widgets, StickSession &stick, QConfigRegistry &registry, Configurations &configs,
                  QObject *parent = nullptr);
    ~ParameterView() override;

    // --- what is shown ---
    // What the table shows (DATA_SOURCE_T) and its working copy.
    int params_table_kind() const { return m_paramsTableKind; }
    const QDeviceParamsConfiguration &current_params() const { return m_currentParams; }
    // The device types the editors offer.
    const QList<int> &device_types() const { return m_deviceTypes; }
    // Whether the last parameter write of a set sent anything at all.
    bool params_write_sent() const { return m_paramsWriteSent; }

    void show_params_config(int kind, QDeviceParamsConfiguration params);
    // Parameter names and the control-unit types in the window's new language.
    void retranslate_params();
    void device_type_params_changed(int index);

    // --- the buttons and the tree's parameter commands ---
    bool save_gui_params_to_current_config();
    bool save_gui_params_to_modem_user_config();
    bool save_gui_params_to_current_device();
    bool save_gui_params_to_user_device();
    bool set_default_params_in_current_device();
    bool save_exdev_params_to_user_modem_config(unsigned char unit);
    bool save_params_config_to_user_device(unsigned char number);
    bool load_gui_params_from_device(unsigned char unit);
    bool set_default_params_in_device(unsigned char unit);

    // --- transfers ---
    bool load_params_config_from_device(uchar unit);
    bool save_params_config_to_modem(QDeviceParamsConfiguration params);
    bool save_params_config_to_device(QDeviceParamsConfiguration params, uchar unit);
    bool request_device_param(quint16 id);
    bool request_modem_param(quint16 id);
    bool set_device_param(quint16 id, QByteArray value);
    bool set_modem_param(quint16 id, quint8 value);

    // --- what the configurations ask of it while they read, write, copy
    // and rename parameter sets ---
    // The heading names the shown set or unit again.
    void update_params_table_header();
    // A set's device type, and then its values, from the stick.
    bool load_params_devtype_from_modem(uchar number);
    bool load_params_from_modem(uchar number);
    // A set whose values came with the last read takes them.
    void take_read_values(QDeviceParamsConfiguration &set) const;
    // The blocks of an earlier read or write are nobody's any more.
    void forget_pending_blocks();
    // The parameter part of a copy between the stick and a control unit,
    // the configurations it uses already selected on the stick (the
    // directions of Configurations::copy_config_between_modem_and_device).
    bool copy_params(uchar source, uchar destination, int direction);
    // The stick confirmed a write step: the next block of the write goes
    // out. False when none is left.
    bool write_next_param(StickStep &step);

signals:
    // What the controls follow changed (the parameters shown).
    void signal_state_changed();
    // The table was filled anew: its columns are laid out again.
    void signal_tables_layout_changed();

private:
    friend class ParamsAnswers;
    friend struct ParameterViewTestHooks;

    // A parameter copy of the view's own commands.
    bool copy(uchar source, uchar destination, int direction);
    // The device type a control unit's version tells (4 for the byte 3 from
    // 0x60 to 0x6F), 255 when it tells none.
    static int device_type_from_version(const QByteArray &version);
    // The number of the registry's current parameter set, 255 when none.
    quint8 current_params_set_number() const;
    // The blocks of a write: id and whole raw value of every applicable
    // parameter with a known value. False (with the user told) when a value
    // does not fit the one byte a write carries.
    bool build_write_blocks(const QDeviceParamsConfiguration &params);
    QDeviceParamsConfiguration *current_params_set() const;
    // The parameter id a pending block starts with (m_pendingBlocks).
    static quint16 block_id(const QByteArray &block);
    // After a copy into the unit whose parameters the view shows.
    void refresh_unit_view(bool copied);
    // The values of every editor that shows a known value, with the device
    // type chosen in the view.
    QDeviceParamsConfiguration shown_params(const QDeviceParamsConfiguration &target) const;

    Widgets m_widgets;
    StickSession &m_stick;
    QConfigRegistry &m_registry;
    Configurations &m_configs;
    std::unique_ptr<ParamsAnswers> m_answers;

    int m_paramsTableKind = DATA_SOURCE_NONE;
    QDeviceParamsConfiguration m_currentParams;
    QList<int> m_deviceTypes;
    // Parameter blocks of the read or write under way: [id low, id high,
    // value bytes]; the stick's answers fill and take them.
    QList<QByteArray> m_pendingBlocks;
    bool m_paramsWriteSent = false;
};
