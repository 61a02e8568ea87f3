#include "configs/configurations.h"

#include "widgets/quserprompt.h"
#include "configs/qconfigregistry.h"
#include "configs/qpropertywidget.h"
#include "configs/rcsetclient.h"
#include "stick/requestshape.h"
#include "stick/sticksession.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTableWidget>

// Copies between the stick and a control unit, clearing a unit's RC memory.
// Both go through the stick's current configurations, and give the stick
// back the ones it had.

namespace {

struct Use
{
    QConfiguration::CONFIG_TYPE_T type;
    quint8 number;
};

QDeviceParamsConfiguration *params_set(const QConfigRegistry &registry, quint8 number)
{
    return dynamic_cast<QDeviceParamsConfiguration *>(registry.configuration(QConfiguration::CONFIG_TYPE_PARAMS, number));
}

// Copies the values of every parameter the source has for its type.
QDeviceParamsConfiguration with_values_of(const QDeviceParamsConfiguration &target,
                                          const QDeviceParamsConfiguration &source)
{
    QDeviceParamsConfiguration params(target);
    params.resetValues();
    params.deviceType = source.deviceType;
    for (const quint16 index : source.applicableParams())
        params.setValue(index, source.value(index));
    return params;
}

} // namespace

// The values of every editor that shows a known value, with the device type
// chosen in the view.
QDeviceParamsConfiguration Configurations::shown_params(const QDeviceParamsConfiguration &target) const
{
    QDeviceParamsConfiguration params(target);
    params.resetValues();
    const QTableWidget *table = m_widgets.params;
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto *editor = qobject_cast<const QPropertyWidget *>(table->cellWidget(row, 0));
        if (editor && editor->displayState() != QPropertyWidget::DISPLAY_STATE_UNKNOWN)
            params.setValue(editor->paramIndex(), QDeviceParamsConfiguration::valueFromNumber(editor->value()));
    }
    const int index = m_widgets.deviceType->currentIndex();
    params.deviceType = index >= 0 && index < m_deviceTypes.size() ? m_deviceTypes.at(index)
                                                                   : QDeviceParamsConfiguration::NoDeviceType;
    return params;
}

bool Configurations::copy_config_between_modem_and_device(int type, uchar source, uchar destination, int direction)
{
    m_paramsWriteSent = false;
    if (m_dataSource != DATA_SOURCE_MODEM)
        return false;
    const bool rcSet = type == QConfiguration::CONFIG_TYPE_RC;
    if (direction < 0 || direction > 3 || (!rcSet && type != QConfiguration::CONFIG_TYPE_PARAMS)
        || (rcSet && direction > 1))
        return false;
    const auto kind = QConfiguration::CONFIG_TYPE_T(type);
    const auto unitKind = QConfiguration::CONFIG_TYPE_EXEDEV;

    QList<Use> uses;
    switch (direction) {
    case 0:
        uses = {{kind, source}, {unitKind, destination}};
        break;
    case 1:
        uses = {{unitKind, source}, {kind, destination}};
        break;
    case 2:
        uses = {{QConfiguration::CONFIG_TYPE_PARAMS, destination}};
        break;
    default:
        uses = {{unitKind, destination}};
        break;
    }
    // Nothing is asked of the stick for a configuration the program does not know.
    for (const Use &use : qAsConst(uses))
        if (!m_registry->configuration(use.type, use.number))
            return false;

    QList<Use> previous;
    for (const Use &use : qAsConst(uses)) {
        const QConfiguration *current = m_registry->currentConfiguration(use.type);
        if (current && current->number != use.number)
            previous.append({use.type, current->number});
    }

    bool selected = true;
    for (const Use &use : qAsConst(uses)) {
        if (!m_stick.select_current_configuration(uchar(use.type), use.number)) {
            selected = false;
            break;
        }
    }

    bool copied = false;
    if (selected && rcSet) {
        RequestShape shape;
        shape.transaction = direction == 0 ? QModem::MODEM_TRANSACTION_COPY_TO_DEVICE
                                           : QModem::MODEM_TRANSACTION_COPY_FROM_DEVICE;
        shape.text = direction == 0 ? tr("Копирование данных с USB-stick в блок управления")
                                    : tr("Копирование данных из блока управления в USB-stick");
        shape.followsList = false;
        shape.stopAfter = true;
        shape.style = 0;
        shape.maximum = 100;
        shape.stickMeasures = true;
        copied = m_stick.runRequest(shape, [this, direction] {
            return m_stick.send_modem_request(MODEM_COMMAND_COPY_RC_MEMORY, quint16(direction));
        });
    } else if (selected && direction == 0) {
        if (load_params_devtype_from_modem(source) && load_params_from_modem(source)) {
            const QDeviceParamsConfiguration *set = params_set(*m_registry, source);
            const QExeDeviceConfiguration *unit = exeDevice(m_registry.get(), destination);
            if (set && unit) {
                const QDeviceParamsConfiguration next = with_values_of(unit->params, *set);
                copied = save_params_config_to_device(next, destination);
                // The program's copy of the unit changes only with what reached it.
                if (QExeDeviceConfiguration *target = exeDevice(m_registry.get(), destination);
                    target && (copied || m_paramsWriteSent))
                    target->params = next;
            }
        }
    } else if (selected && direction == 1) {
        if (m_stick.get_device_version(source, true) && load_params_config_from_device(source)) {
            const QExeDeviceConfiguration *unit = exeDevice(m_registry.get(), source);
            const QDeviceParamsConfiguration *set = params_set(*m_registry, destination);
            if (set && unit) {
                const QDeviceParamsConfiguration next = with_values_of(*set, unit->params);
                copied = save_params_config_to_modem(next);
                if (QDeviceParamsConfiguration *target = params_set(*m_registry, destination);
                    target && (copied || m_paramsWriteSent)) {
                    *target = next;
                    target->syncState = copied ? CONFIG_SYNC_DONE : CONFIG_SYNC_NONE;
                }
            }
        }
    } else if (selected && direction == 2) {
        if (const QDeviceParamsConfiguration *set = params_set(*m_registry, destination)) {
            const QDeviceParamsConfiguration next = shown_params(*set);
            copied = save_params_config_to_modem(next);
            if (QDeviceParamsConfiguration *target = params_set(*m_registry, destination);
                target && (copied || m_paramsWriteSent)) {
                const int sync = target->syncState;
                *target = next;
                target->syncState = sync;
            }
        }
    } else if (selected) {
        if (const QExeDeviceConfiguration *unit = exeDevice(m_registry.get(), destination)) {
            const QDeviceParamsConfiguration next = shown_params(unit->params);
            copied = save_params_config_to_device(next, destination);
            if (QExeDeviceConfiguration *target = exeDevice(m_registry.get(), destination);
                target && (copied || m_paramsWriteSent))
                target->params = next;
        }
    }

    if (!m_stick.modem().connected())
        return false;
    // The stick gets back the configurations it worked on before.
    for (const Use &use : qAsConst(previous)) {
        if (!m_stick.modem().connected())
            break;
        m_stick.select_current_configuration(uchar(use.type), use.number);
    }
    return copied && m_stick.modem().connected();
}

bool Configurations::format_device_memory(unsigned char unit)
{
    const QExeDeviceConfiguration *device = exeDevice(m_registry.get(), unit);
    if (!device || !m_stick.modem().connected() || m_dataSource != DATA_SOURCE_MODEM)
        return false;
    // The gate's remote controls are gone for good: one click must not do it.
    if (QUserPrompt::question(m_widgets.window, tr("Вопрос"),
                              tr("Очистить память пультов блока управления '%1'? Все пульты будут удалены из "
                                 "блока управления.")
                                  .arg(shownName(device->name)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;

    const QConfiguration *current = m_registry->currentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV);
    RcSetClient &rcs = *m_rcSetClient;
    const bool tableShowsUnit = current && current->number == unit && rcs.rc_table_kind() == DATA_SOURCE_EXEDEV;
    if (!modem_exe_device_choose(unit))
        return false;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_CLEAR_DEVICE_RC_MEMORY;
    shape.text = tr("Очистка памяти пультов блока управления...");
    shape.followsList = false;
    const bool accepted =
        m_stick.runRequest(shape, [this] { return m_stick.send_modem_request(MODEM_COMMAND_CLEAR_RC_MEMORY, 2); });

    // Only a clear the stick confirmed changes what the program keeps of the unit.
    auto *cleared = currentExeDevice(m_registry.get());
    if (accepted && cleared) {
        cleared->remoteControls.clear();
        cleared->rcTableHash = QRemoteControlsConfiguration().hash();
    }
    if (tableShowsUnit) {
        if (accepted)
            return rcs.load_rc_list_from_device(unit);
        rcs.fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    }
    if (accepted && cleared && m_stick.modem().connected())
        save_inner_exdev_hashes_to_modem(true, cleared->number);
    m_registry->refreshRcSync();
    return accepted;
}
