/*
 * Finds the control unit that a change to the current RC set must reach and makes sure the unit's
 * RC table and the set agree before the change goes on. The link in the unit (rcLink) and the
 * remembered table hash (rcTableHash) drive the decision: a match of both ends the check at once,
 * otherwise the unit is asked and the user may have to choose a copy direction. The copy methods
 * move whole sets between stick and unit and then bring link and hash into line. The order matters
 * throughout: copy, read the set again if the stick's side changed, write the link, then record
 * and save the hash.
 */
#include "remotes/remotecontrols.h"

#include "stick/sticksession.h"

#include "widgets/qchoicedialog.h"
#include "widgets/quserprompt.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "stick/requestshape.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <QIcon>

// Which control unit a change of the current RC set goes to, whether its RC
// table holds what the set holds, and the table hash the program remembers
// for it.

namespace {

// Gives null both when no configuration has this number and when the one found is of another type,
// since dynamic_cast passes null through. Callers have to test the result.
const QRemoteControlsConfiguration *setNumbered(const QConfigRegistry &registry, uchar number)
{
    return dynamic_cast<const QRemoteControlsConfiguration *>(
        registry.configuration(QConfiguration::CONFIG_TYPE_RC, number));
}

// The first control unit in registry order linked to the set.
const QExeDeviceConfiguration *unitLinkedTo(const QConfigRegistry &registry, uchar set)
{
    for (const QConfiguration *c : registry.configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c);
        // Number and link are separate things: the loop compares the set the unit points to, not
        // the unit's own number. If several units link to the same set, only the first is found,
        // and the hash methods below act on that one.
        if (unit && unit->rcLink == set)
            return unit;
    }
    return nullptr;
}

} // namespace

// The stick gets the program's current set back after it.
bool RemoteControls::read_rc_set_again(uchar set)
{
    // Marking the set as pending is what makes the following read fetch it; without the mark the
    // read would have no reason to touch this set.
    m_configs.edit_rc_set(set, [](QRemoteControlsConfiguration &rcSet) { rcSet.syncState = CONFIG_SYNC_PENDING; });
    return m_configs.read_pending_sets_keeping_current(MODEM_OPERATION_LIST_LOAD_CONFIGS);
}

// Returns 0 when the operation must not go on and 1 when it may. A 2 comes from
// check_exdev_rc_table and means that a whole-table copy was made on the way. In stand-alone mode
// no unit is checked at all.
int RemoteControls::choose_rc_operation_target(bool allowStandAlone)
{
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    if (!set)
        return 0;
    // The number is kept instead of the pointer, because the dialogs and stick requests below can
    // change the registry.
    const uchar setNumber = set->number;
    if (allowStandAlone && m_stick.modem().standAloneMode())
        return 1;

    if (const QExeDeviceConfiguration *linked = unitLinkedTo(m_configs.registry(), setNumber)) {
        const uchar unit = linked->number;
        const QExeDeviceConfiguration *current = currentExeDevice(m_configs.registry());
        // A linked unit that is not the current one is made current first; if that fails, the
        // operation stops before any table is compared.
        if ((!current || current->number != unit)
            && !m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit))
            return 0;
        return check_exdev_rc_table(setNumber, unit);
    }

    // Without a linked unit the way on leads through writing a link, which the user level may not
    // do, so it ends here before a choice is offered.
    if (m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_USER) {
        QUserPrompt::warning(window(), tr("Ошибка"),
                             tr("Набор пультов не привязан ни к одному из блоков управления. Операция привязки "
                                "запрещена. Необходимо выполнить привязку в режиме 'Администратор'"),
                             QMessageBox::Ok);
        return 0;
    }

    QStringList choices;
    if (allowStandAlone)
        choices.append(tr("Автономный режим работы"));
    // The positions depend on whether the stand-alone entry was added. With it, 0 is stand-alone,
    // 1 is the search and units start at 2; without it, the search is 0 and units start at 1.
    const int searchChoice = choices.size();
    choices.append(tr("Поиск нового блока управления..."));
    const int firstUnitChoice = choices.size();
    QList<uchar> units;
    for (const QConfiguration *c : m_configs.registry().configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        // Numbers and captions are appended in step, so a button index maps back to a unit. With
        // stand-alone offered and units 3 and 5 listed, choice 3 gives 3 - 2 = 1, which is unit 5.
        units.append(c->number);
        choices.append(shownName(c->name));
    }
    const QString text = allowStandAlone
                             ? tr("Для данной операции необходимо выбрать блок управления либо автономный режим "
                                  "работы USB-stick.")
                             : tr("Для данной операции необходимо выбрать блок управления.");
    // The inner block destroys the dialog before the stick work below begins; only the chosen
    // indexes outlive it.
    QList<int> chosen;
    {
        QChoiceDialog dialog(window(), false, choices, tr("Выбор блока управления"), text);
        for (int i = 0; i < choices.size(); ++i)
            dialog.setButtonIcon(i, QIcon(allowStandAlone && i == 0 ? QStringLiteral(":/images/plane.png")
                                                                    : QStringLiteral(":/images/box.png")));
        QUserPrompt::exec(&dialog);
        chosen = dialog.selectedIndexes();
    }
    // An empty choice means the dialog was left without picking anything, and first() must not be
    // called on an empty list.
    if (chosen.isEmpty())
        return 0;
    const int choice = chosen.first();
    if (allowStandAlone && choice == 0) {
        m_stick.set_modem_stand_alone_mode(true);
        return 1;
    }

    uchar unit = QConfiguration::NoNumber;
    if (choice == searchChoice) {
        // The search creates a new unit configuration and yields its number, or NoNumber when none
        // came of it.
        unit = m_configs.modem_create_configuration(QConfiguration::CONFIG_TYPE_EXEDEV);
        if (unit == QConfiguration::NoNumber)
            return 0;
    } else if (choice >= firstUnitChoice && choice - firstUnitChoice < units.size()) {
        unit = units.at(choice - firstUnitChoice);
    } else {
        return 0;
    }
    if (!m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit))
        return 0;
    // The unit that is current after the choice is the one checked; the chosen number serves only
    // if there is no current unit.
    const QExeDeviceConfiguration *current = currentExeDevice(m_configs.registry());
    return check_exdev_rc_table(setNumber, current ? current->number : unit);
}

// Returns 0 on failure or cancel, 1 when unit and set already agree, and 2 after a copy in either
// direction. Both numbers are looked up afresh after each step that can change the registry, so no
// pointer is carried over a request.
int RemoteControls::check_exdev_rc_table(uchar set, uchar unit)
{
    if (!exeDevice(m_configs.registry(), unit)) {
        QUserPrompt::warning(window(), tr("Ошибка"),
                             tr("Не обнаружена конфигурация блока управления с номером %1").arg(unit),
                             QMessageBox::Ok);
        return 0;
    }
    if (!setNumbered(m_configs.registry(), set)) {
        QUserPrompt::warning(window(), tr("Ошибка"), tr("Не обнаружена конфигурация пультов с номером %1").arg(set),
                             QMessageBox::Ok);
        return 0;
    }
    if (!m_configs.modem_exe_device_choose(unit))
        return 0;

    // The registry may have changed on the way: look both up again.
    const QExeDeviceConfiguration *device = exeDevice(m_configs.registry(), unit);
    const QRemoteControlsConfiguration *rcSet = setNumbered(m_configs.registry(), set);
    if (!device || !rcSet)
        return 0;
    // The short way: with the link in place and the remembered hash matching, the unit is not
    // asked. An emptied hash, as forget_rc_table_hash leaves it, fails this test for a set with a
    // non-empty hash and so forces the request below.
    if (device->rcLink == set && device->rcTableHash.contains(rcSet->hash()))
        return 1;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_DEVICE_RC_HASH;
    shape.text = tr("Проверка таблицы пультов блока управления...");
    shape.followsList = false;
    shape.stopAfter = true;
    if (!m_stick.runRequest(shape, [this] { return m_stick.send_modem_request(MODEM_COMMAND_GET_RC_MEMORY_HASH, 1); }))
        return 0;

    // The request's answer is read from the unit's rcTableHash, so both objects are fetched again
    // before comparing.
    device = exeDevice(m_configs.registry(), unit);
    rcSet = setNumbered(m_configs.registry(), set);
    if (!device || !rcSet)
        return 0;
    const QByteArray setHash = rcSet->hash();
    // Equal sizes turn contains() into a test for equality: a 4-byte hash found inside 8 bytes
    // would not pass.
    if (device->rcTableHash.size() == setHash.size() && device->rcTableHash.contains(setHash)) {
        // At the user level the stick refuses every configuration write: a
        // link it already holds is not written again, so that blocking and
        // activating still go on.
        if (device->rcLink == set && m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_USER)
            return 1;
        // The tables are equal, so no copy is needed, only the link. If it can't be written, the
        // operation stops.
        return m_configs.set_link_exdev_to_rc_config(unit, set) ? 1 : 0;
    }

    const QStringList choices{tr("Скопировать конфигурацию пультов с USB-stick в БУ"),
                              tr("Скопировать конфигурацию пультов с БУ в USB-stick")};
    QList<int> chosen;
    {
        QChoiceDialog dialog(window(), false, choices, tr("Выбор синхронизации"),
                             tr("Конфигурация USB-stick содержит набор пультов, отличный от исполнительного "
                                "устройства. Необходима синхронизация данных между USB-stick и блоком "
                                "управления."));
        QUserPrompt::exec(&dialog);
        chosen = dialog.selectedIndexes();
    }
    if (chosen.isEmpty())
        return 0;
    if (chosen.first() == 0) {
        // The source number comes first and the target second; the last argument gives the
        // direction, 0 from stick to unit and 1 from unit to stick. The numbers therefore swap
        // places in the other branch.
        if (!m_configs.copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, set, unit, 0))
            return 0;
    } else {
        if (!m_configs.copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, unit, set, 1))
            return 0;
        // The program's copy of the set must hold what the stick now holds
        // before the unit is told it matches.
        if (!reload_rc_set_from_modem(set))
            return 0;
    }
    if (!m_configs.set_link_exdev_to_rc_config(unit, set))
        return 0;
    // This finds the unit through its link, so it has to come after the link is written; before
    // that it could miss the unit or update another one.
    sync_rc_config_with_exe_config(set);
    m_configs.save_inner_exdev_hashes_to_modem(true, unit);
    return 2;
}

// The current set goes through the normal list load, while another set is read on its own so that
// the current one stays current.
bool RemoteControls::reload_rc_set_from_modem(uchar set)
{
    const QRemoteControlsConfiguration *current = currentRcSet(m_configs.registry());
    if (current && current->number == set)
        return load_rc_list_from_modem();
    if (!setNumbered(m_configs.registry(), set))
        return false;
    return read_rc_set_again(set);
}

// Records the hash of the program's copy of the set as the table hash of the unit linked to it.
// That is true only if the two really match, so callers use it after a successful copy and, where
// the stick's set changed, after reading it again. Without a connection nothing is recorded and
// the result is false.
bool RemoteControls::sync_rc_config_with_exe_config(uchar set)
{
    emit signal_log(QStringLiteral("Starting syncing rc_config with exe_config"));
    if (!m_stick.modem().connected())
        return false;
    // A change that went to the stick only leaves every unit's table as it
    // was: the set now shows against its unit.
    if (m_stick.modem().standAloneMode()) {
        m_configs.set_unit_rc_table_hash(QConfiguration::NoNumber, QByteArray());
        return true;
    }
    const QRemoteControlsConfiguration *rcSet = setNumbered(m_configs.registry(), set);
    if (!rcSet)
        return false;
    const QExeDeviceConfiguration *unit = unitLinkedTo(m_configs.registry(), set);
    if (!unit) {
        m_configs.set_unit_rc_table_hash(QConfiguration::NoNumber, QByteArray());
        return true;
    }
    const QByteArray hash = rcSet->hash();
    emit signal_log_data(QStringLiteral("old exe_config hash"), unit->rcTableHash);
    m_configs.set_unit_rc_table_hash(unit->number, hash);
    emit signal_log_data(QStringLiteral("new exe_config hash"), hash);
    return true;
}

// Clearing the hash makes the next check_exdev_rc_table ask the unit instead of relying on what
// was remembered.
void RemoteControls::forget_rc_table_hash(uchar set)
{
    // A change that went to the stick only leaves the unit's table alone.
    if (m_stick.modem().standAloneMode())
        return;
    // The unit may hold the change in part, or in full with its answer
    // lost: what it holds is unknown until it is asked again. This holds
    // also when the stick was lost on the way.
    const QExeDeviceConfiguration *unit = unitLinkedTo(m_configs.registry(), set);
    if (unit)
        emit signal_log_data(QStringLiteral("forgotten exe_config hash"), unit->rcTableHash);
    m_configs.set_unit_rc_table_hash(unit ? unit->number : QConfiguration::NoNumber, QByteArray());
}

// --- Copies between the stick and the control units ---

bool RemoteControls::copy_rc_config_from_user_device_to_current_config()
{
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    if (!set || !m_stick.confirm_leave_stand_alone_mode())
        return false;
    const uchar setNumber = set->number;
    const uchar unit = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (unit == QConfiguration::NoNumber)
        return false;
    const bool copied =
        m_configs.copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, unit, setNumber, 1);
    // With the stick gone neither link nor list can be handled, so only the outcome of the copy is
    // reported.
    if (!m_stick.modem().connected())
        return copied;
    // After a failed copy the link is written with NoNumber, so the unit is not tied to a set
    // whose content may differ from its table.
    if (!m_configs.set_link_exdev_to_rc_config(unit, copied ? setNumber : QConfiguration::NoNumber))
        return false;
    // The list is loaded even after a failed copy, since part of it may have reached the stick. It
    // must precede the hash sync, which hashes the program's copy.
    if (!load_rc_list_from_modem())
        return copied;
    if (!copied)
        return false;
    sync_rc_config_with_exe_config(setNumber);
    m_configs.save_inner_exdev_hashes_to_modem(true, unit);
    return true;
}

// The opposite direction: the set itself does not change, so nothing is read back from the stick.
// The hash is settled even if the link fails, because the unit's table has already been replaced.
bool RemoteControls::copy_rc_config_from_current_config_to_user_device()
{
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    if (!set || !m_stick.confirm_leave_stand_alone_mode())
        return false;
    const uchar setNumber = set->number;
    const uchar unit = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (unit == QConfiguration::NoNumber)
        return false;
    if (!m_configs.copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, setNumber, unit, 0))
        return false;
    const bool linked = m_configs.set_link_exdev_to_rc_config(unit, setNumber);
    settle_copied_table_hash(unit, setNumber, linked);
    return linked;
}

bool RemoteControls::copy_rc_config_from_device_to_user_config(unsigned char unit)
{
    if (!m_stick.confirm_leave_stand_alone_mode() || !exeDevice(m_configs.registry(), unit))
        return false;
    const QRemoteControlsConfiguration *current = currentRcSet(m_configs.registry());
    // Taken before the choice and the copy; NoNumber stands for a table that is not showing a set
    // from the stick.
    const uchar shown = m_tableKind == DATA_SOURCE_MODEM && current ? current->number : QConfiguration::NoNumber;
    const uchar setNumber = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_RC, true);
    if (setNumber == QConfiguration::NoNumber)
        return false;
    bool result = m_configs.copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, unit, setNumber, 1);
    if (shown == current_rc_set_number())
        fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    if (result)
        result = m_configs.set_link_exdev_to_rc_config(unit, setNumber);
    // Read again whatever the copy did: the program shows what the stick holds.
    if (read_rc_set_again(setNumber) && result) {
        // Reached only if copy, link and reading again all succeeded, as the hash must come from
        // the set as the stick now holds it. A failed read skips this but leaves the returned
        // result as it was.
        sync_rc_config_with_exe_config(setNumber);
        m_configs.save_inner_exdev_hashes_to_modem(true, unit);
    }
    return result;
}

bool RemoteControls::copy_rc_config_to_user_device(unsigned char rcSet)
{
    if (!m_stick.confirm_leave_stand_alone_mode() || !setNumbered(m_configs.registry(), rcSet))
        return false;
    const QExeDeviceConfiguration *current = currentExeDevice(m_configs.registry());
    // Only a table that shows a unit's RCs can go stale through this copy, so the unit's number is
    // noted just for that case.
    const uchar shownUnit = m_tableKind == DATA_SOURCE_EXEDEV && current ? current->number
                                                                             : QConfiguration::NoNumber;
    const uchar unit = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (unit == QConfiguration::NoNumber)
        return false;
    const bool copied = m_configs.copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, rcSet, unit, 0);
    const QExeDeviceConfiguration *now = currentExeDevice(m_configs.registry());
    // The table is emptied before the copy's result is tested, since a failed copy may also have
    // changed the unit.
    if (shownUnit == (now ? now->number : QConfiguration::NoNumber))
        fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    if (!copied)
        return false;
    const bool linked = m_configs.set_link_exdev_to_rc_config(unit, rcSet);
    settle_copied_table_hash(unit, rcSet, linked);
    return linked;
}

// Called once a copy to the unit has succeeded. With the link written, the unit can be found
// through it; without it, the hash is set by the unit's own number.
void RemoteControls::settle_copied_table_hash(uchar unit, uchar set, bool linked)
{
    if (linked) {
        sync_rc_config_with_exe_config(set);
    } else {
        // The unit holds the set's RCs all the same; kept as it was, its
        // hash would still say it holds the set it stays linked to, and
        // that set's changes would go to it unchecked. Another unit still
        // linked to the set got no copy: its hash stays.
        const QExeDeviceConfiguration *device = exeDevice(m_configs.registry(), unit);
        const QRemoteControlsConfiguration *rcSet = setNumbered(m_configs.registry(), set);
        if (!device || !rcSet)
            return;
        const QByteArray hash = rcSet->hash();
        emit signal_log_data(QStringLiteral("old exe_config hash"), device->rcTableHash);
        m_configs.set_unit_rc_table_hash(unit, hash);
        emit signal_log_data(QStringLiteral("new exe_config hash"), hash);
    }
    // Both branches end here, so the stick also stores the new hash whether or not the link was
    // written.
    m_configs.save_inner_exdev_hashes_to_modem(true, unit);
}
