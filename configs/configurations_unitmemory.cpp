/*
 * Moves RC tables and parameters between sets on the stick and a control unit, and empties a
 * unit's RC memory on request. A copy first checks its arguments against the registry, then makes
 * the configurations involved current on the stick, runs the transfer and selects the previous
 * ones again. RC copies are one stick request, while parameter copies are handed to the parameters
 * view. Clearing asks the user, selects the unit, sends the command and then brings the unit's
 * registry entry and the shown table in line with the result.
 */
#include "configs/configurations.h"

#include "widgets/quserprompt.h"
#include "configs/qconfigregistry.h"
#include "configs/parameterview.h"
#include "configs/rcsetclient.h"
#include "stick/requestshape.h"
#include "stick/sticksession.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <QMessageBox>

// Copies between the stick and a control unit, clearing a unit's RC memory.
// Both go through the stick's current configurations, and give the stick
// back the ones it had.

namespace {

// One configuration the stick has to have current, named by kind and number. Holding no pointer,
// an entry stays usable while requests wait.
struct Use
{
    QConfiguration::CONFIG_TYPE_T type;
    quint8 number;
};

} // namespace

// Direction 0 goes from a stick set to a unit and 1 from a unit to a stick set. Directions 2 and 3
// exist for parameters alone and select just the destination, a parameter set for 2 and a unit for
// 3.
bool Configurations::copy_config_between_modem_and_device(int type, uchar source, uchar destination, int direction)
{
    if (m_dataSource != DATA_SOURCE_MODEM)
        return false;
    const bool rcSet = type == QConfiguration::CONFIG_TYPE_RC;
    // An RC copy with direction 2 ends here, before anything is sent, so the switch below meets 2
    // and 3 for parameters only.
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

    // Holds just the kinds whose current number will change. With set 3 and unit 5 current,
    // copying set 3 to unit 7 notes unit 5 alone. A kind without a current configuration is not
    // noted and so not selected back.
    QList<Use> previous;
    for (const Use &use : qAsConst(uses)) {
        const QConfiguration *current = m_registry->currentConfiguration(use.type);
        if (current && current->number != use.number)
            previous.append({use.type, current->number});
    }

    bool selected = true;
    for (const Use &use : qAsConst(uses)) {
        // A refused selection ends the loop and skips the copy, but the selections already made
        // are still undone below.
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
        // The earlier range check leaves 0 or 1 for an RC copy, and that value goes out as the
        // command's argument.
        copied = m_stick.runRequest(shape, [this, direction] {
            return m_stick.send_modem_request(MODEM_COMMAND_COPY_RC_MEMORY, quint16(direction));
        });
    } else if (selected) {
        copied = m_params->copy_params(source, destination, direction);
    }

    if (!m_stick.modem().connected())
        return false;
    // The stick gets back the configurations it worked on before.
    for (const Use &use : qAsConst(previous)) {
        // Asked again on each pass, because the selection just before may have ended with the link
        // lost.
        if (!m_stick.modem().connected())
            break;
        // A refusal here does not change the result, which tells about the copy.
        m_stick.select_current_configuration(uchar(use.type), use.number);
    }
    return copied && m_stick.modem().connected();
}

bool Configurations::format_device_memory(unsigned char unit)
{
    const QExeDeviceConfiguration *device = exeDevice(*m_registry, unit);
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

    // Must be worked out before the unit is chosen below, since choosing makes it current and the
    // comparison would then say nothing about what the table showed.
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
    auto *cleared = currentExeDevice(*m_registry);
    // The unit is looked up again after the request, so a unit that disappeared during the wait is
    // not touched.
    if (accepted && cleared) {
        cleared->remoteControls.clear();
        // The hash of an empty set goes with the list just emptied, so the two keep describing the
        // same table.
        cleared->rcTableHash = QRemoteControlsConfiguration().hash();
    }
    // When the table showed this unit, an accepted clear reads it again and that read gives the
    // result. After a clear that was not accepted the table is emptied instead of keeping its old
    // rows.
    if (tableShowsUnit) {
        if (accepted)
            return rcs.load_rc_list_from_device(unit);
        rcs.fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    }
    // Passing true limits the write to this unit's hash. Its result is ignored, as the clear
    // itself has already succeeded.
    if (accepted && cleared && m_stick.modem().connected())
        save_inner_exdev_hashes_to_modem(true, cleared->number);
    m_registry->refreshRcSync();
    return accepted;
}
