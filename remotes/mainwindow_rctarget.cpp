/*
 * Settles which control unit goes with the current RC set before an operation, and copies RC sets
 * between the stick and the units. Choosing a target ends in a comparison of the unit's table with
 * the set, which may itself run a copy in either direction. The copies keep one order: the data
 * first, then the link from unit to set, then the set's hash stored for the unit, then the hashes
 * saved to the stick. The order matters because the hash goes to whichever unit the link leads to.
 * Numbers are carried across dialogs and requests, since the registry can change meanwhile.
 */
#include "app/mainwindow.h"

#include "widgets/qchoicedialog.h"
#include "widgets/quserprompt.h"
#include "configs/configurations.h"
#include "configs/pendingsetsread.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "stick/requestshape.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <QIcon>

// Which control unit a change of the current RC set goes to, whether its RC
// table holds what the set holds, and the table hash the program remembers
// for it.

namespace {

QRemoteControlsConfiguration *setNumbered(const QConfigRegistry *registry, uchar number)
{
    // A missing registry, an unknown number and an object of another type all come back as null,
    // because dynamic_cast passes a null pointer through. Callers need a single test.
    return registry ? dynamic_cast<QRemoteControlsConfiguration *>(
                          registry->configuration(QConfiguration::CONFIG_TYPE_RC, number))
                    : nullptr;
}

// The first control unit in registry order linked to the set.
QExeDeviceConfiguration *unitLinkedTo(const QConfigRegistry *registry, uchar set)
{
    if (!registry)
        return nullptr;
    for (QConfiguration *c : registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c);
        // With units 2 and 5 both linked to set 3 and listed in that order, unit 2 is the answer
        // each time; the hash remembered for unit 5 is then neither updated nor forgotten through
        // this lookup.
        if (unit && unit->rcLink == set)
            return unit;
    }
    return nullptr;
}

// Reads RC set `set` again; the stick gets the program's current set back
// after it.
bool readSetAgain(MainWindow &w, uchar set)
{
    // The pending mark is what makes the read below pick up this set. A number that is not found
    // marks nothing, but the read still runs, so the registry itself must exist.
    if (QRemoteControlsConfiguration *rcSet = setNumbered(w.configs().registry(), set))
        rcSet->syncState = CONFIG_SYNC_PENDING;
    return readPendingSetsKeepingCurrent(*w.configs().registry(), w.stick(), MODEM_OPERATION_LIST_LOAD_CONFIGS);
}

} // namespace

// Returns 0 when the operation must not go on, 1 when it can start at once, and 2 when tables had
// to be copied first. A linked unit is taken without asking; the choice dialog is for a set with
// no unit linked to it.
int MainWindow::choose_rc_operation_target(bool allowStandAlone)
{
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    if (!set)
        return 0;
    // Kept as a number because the dialogs and requests below can outlive the object that set
    // points to.
    const uchar setNumber = set->number;
    if (allowStandAlone && stick().modem().standAloneMode())
        return 1;

    if (const QExeDeviceConfiguration *linked = unitLinkedTo(configs().registry(), setNumber)) {
        const uchar unit = linked->number;
        const QExeDeviceConfiguration *current = currentExeDevice(configs().registry());
        // A unit that is already current is not chosen a second time. If choosing another one
        // fails, the operation ends here with the table unchecked.
        if ((!current || current->number != unit)
            && !configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit))
            return 0;
        return check_exdev_rc_table(setNumber, unit);
    }

    // Going on from here would end in linking a unit to the set, which user protection mode
    // forbids, so the refusal comes before any choice is offered.
    if (stick().modem().protectionMode() == QModem::MODEM_PROTECTION_USER) {
        QUserPrompt::warning(this, tr("Ошибка"),
                             tr("Набор пультов не привязан ни к одному из блоков управления. Операция привязки "
                                "запрещена. Необходимо выполнить привязку в режиме 'Администратор'"),
                             QMessageBox::Ok);
        return 0;
    }

    QStringList choices;
    if (allowStandAlone)
        choices.append(tr("Автономный режим работы"));
    // The positions depend on the optional first entry. With stand-alone allowed, search is 1 and
    // units start at 2, so choice 3 means units.at(1); without it, search is 0 and units start at
    // 1.
    const int searchChoice = choices.size();
    choices.append(tr("Поиск нового блока управления..."));
    const int firstUnitChoice = choices.size();
    QList<uchar> units;
    for (QConfiguration *c : configs().registry()->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        units.append(c->number);
        choices.append(shownName(c->name));
    }
    const QString text = allowStandAlone
                             ? tr("Для данной операции необходимо выбрать блок управления либо автономный режим "
                                  "работы USB-stick.")
                             : tr("Для данной операции необходимо выбрать блок управления.");
    QList<int> chosen;
    {
        // The inner block destroys the dialog before the next step, which may talk to the stick or
        // open windows of its own.
        QChoiceDialog dialog(this, false, choices, tr("Выбор блока управления"), text);
        for (int i = 0; i < choices.size(); ++i)
            dialog.setButtonIcon(i, QIcon(allowStandAlone && i == 0 ? QStringLiteral(":/images/plane.png")
                                                                    : QStringLiteral(":/images/box.png")));
        QUserPrompt::exec(&dialog);
        chosen = dialog.selectedIndexes();
    }
    if (chosen.isEmpty())
        return 0;
    const int choice = chosen.first();
    if (allowStandAlone && choice == 0) {
        stick().set_modem_stand_alone_mode(true);
        return 1;
    }

    uchar unit = QConfiguration::NoNumber;
    if (choice == searchChoice) {
        unit = configs().modem_create_configuration(QConfiguration::CONFIG_TYPE_EXEDEV);
        if (unit == QConfiguration::NoNumber)
            return 0;
    } else if (choice >= firstUnitChoice && choice - firstUnitChoice < units.size()) {
        unit = units.at(choice - firstUnitChoice);
    } else {
        return 0;
    }
    if (!configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit))
        return 0;
    // The unit that is current after the choice is the one checked; the chosen number serves only
    // when no unit is current.
    const QExeDeviceConfiguration *current = currentExeDevice(configs().registry());
    return check_exdev_rc_table(setNumber, current ? current->number : unit);
}

// Makes the unit current, compares its table with the set, and offers a copy if they differ.
// Returns 0 on failure or cancel, 1 if the tables already match, 2 if a copy made them match.
int MainWindow::check_exdev_rc_table(uchar set, uchar unit)
{
    if (!exeDevice(configs().registry(), unit)) {
        QUserPrompt::warning(this, tr("Ошибка"),
                             tr("Не обнаружена конфигурация блока управления с номером %1").arg(unit),
                             QMessageBox::Ok);
        return 0;
    }
    if (!setNumbered(configs().registry(), set)) {
        QUserPrompt::warning(this, tr("Ошибка"), tr("Не обнаружена конфигурация пультов с номером %1").arg(set),
                             QMessageBox::Ok);
        return 0;
    }
    if (!configs().modem_exe_device_choose(unit))
        return 0;

    // The registry may have changed on the way: look both up again.
    QExeDeviceConfiguration *device = exeDevice(configs().registry(), unit);
    const QRemoteControlsConfiguration *rcSet = setNumbered(configs().registry(), set);
    if (!device || !rcSet)
        return 0;
    // The quick way out needs both the link and a remembered hash that fits the set. Otherwise the
    // unit itself is asked, so a cleared hash leads to a fresh request.
    if (device->rcLink == set && device->rcTableHash.contains(rcSet->hash()))
        return 1;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_DEVICE_RC_HASH;
    shape.text = tr("Проверка таблицы пультов блока управления...");
    shape.followsList = false;
    shape.stopAfter = true;
    // The comparison below reads rcTableHash from the registry, so the unit's answer has to be
    // stored there by the time runRequest reports success.
    if (!stick().runRequest(shape, [this] { return stick().send_modem_request(MODEM_COMMAND_GET_RC_MEMORY_HASH, 1); }))
        return 0;

    // The pointers from before the request are not reused: the registry may have replaced or
    // dropped either object while the request waited.
    device = exeDevice(configs().registry(), unit);
    rcSet = setNumbered(configs().registry(), set);
    if (!device || !rcSet)
        return 0;
    const QByteArray setHash = rcSet->hash();
    // With equal sizes, contains can only be true for identical hashes. The tables then match and
    // just the link has to be written, with no copy and no new hash to remember.
    if (device->rcTableHash.size() == setHash.size() && device->rcTableHash.contains(setHash))
        return configs().set_link_exdev_to_rc_config(unit, set) ? 1 : 0;

    const QStringList choices{tr("Скопировать конфигурацию пультов с USB-stick в БУ"),
                              tr("Скопировать конфигурацию пультов с БУ в USB-stick")};
    QList<int> chosen;
    {
        QChoiceDialog dialog(this, false, choices, tr("Выбор синхронизации"),
                             tr("Конфигурация USB-stick содержит набор пультов, отличный от исполнительного "
                                "устройства. Необходима синхронизация данных между USB-stick и блоком "
                                "управления."));
        QUserPrompt::exec(&dialog);
        chosen = dialog.selectedIndexes();
    }
    // Closing the dialog without a choice leaves both tables and the link as they were.
    if (chosen.isEmpty())
        return 0;
    // The numbers are passed as source, then destination, and the last argument gives the
    // direction. For set 3 and unit 5, stick to unit is (3, 5, 0) and unit to stick is (5, 3, 1).
    if (chosen.first() == 0) {
        if (!configs().copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, set, unit, 0))
            return 0;
    } else {
        if (!configs().copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, unit, set, 1))
            return 0;
        // The program's copy of the set must hold what the stick now holds
        // before the unit is told it matches.
        if (!reload_rc_set_from_modem(set))
            return 0;
    }
    if (!configs().set_link_exdev_to_rc_config(unit, set))
        return 0;
    // Must follow the link: the sync finds the unit through rcLink, so without it the hash would
    // go to another unit or to none.
    sync_rc_config_with_exe_config(set);
    configs().save_inner_exdev_hashes_to_modem(true, unit);
    return 2;
}

// The current set goes through the full list read, which also refills the RC table on screen. Any
// other set is read in the background of the current one, and an unknown number fails before
// anything is requested.
bool MainWindow::reload_rc_set_from_modem(uchar set)
{
    const QRemoteControlsConfiguration *current = currentRcSet(configs().registry());
    if (current && current->number == set)
        return load_rc_list_from_modem();
    if (!setNumbered(configs().registry(), set))
        return false;
    return readSetAgain(*this, set);
}

// Records that the linked unit's table equals the set by copying the set's hash to the unit. It
// does not ask the unit, so call it only after a copy or check has shown that they match.
bool MainWindow::sync_rc_config_with_exe_config(uchar set)
{
    log_buffer(QStringLiteral("Starting syncing rc_config with exe_config"));
    if (!stick().modem().connected())
        return false;
    // In stand-alone mode a change reaches no unit, so the remembered hash stays as it is and only
    // the sync state is refreshed.
    if (stick().modem().standAloneMode()) {
        if (configs().registry())
            configs().registry()->refreshRcSync();
        return true;
    }
    const QRemoteControlsConfiguration *rcSet = setNumbered(configs().registry(), set);
    if (!rcSet)
        return false;
    if (QExeDeviceConfiguration *unit = unitLinkedTo(configs().registry(), set)) {
        log_buffer(QStringLiteral("old exe_config hash"), unit->rcTableHash);
        unit->rcTableHash = rcSet->hash();
        log_buffer(QStringLiteral("new exe_config hash"), unit->rcTableHash);
    }
    // Also reached when no unit is linked, which counts as success. The registry cannot be null
    // here, because the set was found in it.
    configs().registry()->refreshRcSync();
    return true;
}

void MainWindow::forget_rc_table_hash(uchar set)
{
    // A change that went to the stick only leaves the unit's table alone.
    if (stick().modem().standAloneMode())
        return;
    // The unit may hold the change in part, or in full with its answer
    // lost: what it holds is unknown until it is asked again. This holds
    // also when the stick was lost on the way.
    if (QExeDeviceConfiguration *unit = unitLinkedTo(configs().registry(), set)) {
        log_buffer(QStringLiteral("forgotten exe_config hash"), unit->rcTableHash);
        // An empty hash cannot contain a set's non-empty one, so the next check_exdev_rc_table
        // skips its shortcut and asks the unit.
        unit->rcTableHash.clear();
    }
    if (configs().registry())
        configs().registry()->refreshRcSync();
}

// --- Copies between the stick and the control units ---

bool MainWindow::copy_rc_config_from_user_device_to_current_config()
{
    // Overwrites the current set with the table of a unit the user picks. The set's number is
    // kept, as the choice and the copy may change the registry.
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    if (!set || !stick().confirm_leave_stand_alone_mode())
        return false;
    const uchar setNumber = set->number;
    const uchar unit = configs().choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (unit == QConfiguration::NoNumber)
        return false;
    const bool copied =
        configs().copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, unit, setNumber, 1);
    if (!stick().modem().connected())
        return copied;
    // After a failed copy the unit is given NoNumber as its link, so it no longer counts as
    // holding a set that may have been overwritten in part.
    if (!configs().set_link_exdev_to_rc_config(unit, copied ? setNumber : QConfiguration::NoNumber))
        return false;
    // The list is read after a failed copy too, to show what the stick now holds. It must come
    // before the sync, which would otherwise remember the hash of the set's former contents.
    if (!load_rc_list_from_modem())
        return copied;
    if (!copied)
        return false;
    sync_rc_config_with_exe_config(setNumber);
    configs().save_inner_exdev_hashes_to_modem(true, unit);
    return true;
}

// The opposite direction needs no reread: the set is only the source, so its hash in the program
// still describes what the unit received.
bool MainWindow::copy_rc_config_from_current_config_to_user_device()
{
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    if (!set || !stick().confirm_leave_stand_alone_mode())
        return false;
    const uchar setNumber = set->number;
    const uchar unit = configs().choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (unit == QConfiguration::NoNumber)
        return false;
    if (!configs().copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, setNumber, unit, 0))
        return false;
    if (!configs().set_link_exdev_to_rc_config(unit, setNumber))
        return false;
    sync_rc_config_with_exe_config(setNumber);
    configs().save_inner_exdev_hashes_to_modem(true, unit);
    return true;
}

bool MainWindow::copy_rc_config_from_device_to_user_config(unsigned char unit)
{
    if (!stick().confirm_leave_stand_alone_mode() || !exeDevice(configs().registry(), unit))
        return false;
    const QRemoteControlsConfiguration *current = currentRcSet(configs().registry());
    // Noted before the choice and the copy, then compared with the set that is current afterwards.
    // If the table showed set 2 and set 2 is still current, it is emptied; if another set has
    // become current, it is left alone.
    const uchar shown = rc_table_kind == DATA_SOURCE_MODEM && current ? current->number : QConfiguration::NoNumber;
    const uchar setNumber = configs().choose_configuration(QConfiguration::CONFIG_TYPE_RC, true);
    if (setNumber == QConfiguration::NoNumber)
        return false;
    bool result = configs().copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, unit, setNumber, 1);
    if (shown == current_rc_set_number())
        fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    if (result)
        result = configs().set_link_exdev_to_rc_config(unit, setNumber);
    // Read again whatever the copy did: the program shows what the stick holds.
    if (readSetAgain(*this, setNumber) && result) {
        // Reached only if the reread, the copy and the link all succeeded. The reread stands first
        // in the condition because && would skip it after a failed copy if the operands were
        // swapped.
        sync_rc_config_with_exe_config(setNumber);
        configs().save_inner_exdev_hashes_to_modem(true, unit);
    }
    // Tells of the copy and the link only. A failed reread does not turn it to false, but no hash
    // is remembered then.
    return result;
}

// Sends any set of the registry, not just the current one, to a unit the user picks.
bool MainWindow::copy_rc_config_to_user_device(unsigned char rcSet)
{
    if (!stick().confirm_leave_stand_alone_mode() || !setNumbered(configs().registry(), rcSet))
        return false;
    const QExeDeviceConfiguration *current = currentExeDevice(configs().registry());
    const uchar shownUnit = rc_table_kind == DATA_SOURCE_EXEDEV && current ? current->number
                                                                             : QConfiguration::NoNumber;
    const uchar unit = configs().choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (unit == QConfiguration::NoNumber)
        return false;
    const bool copied = configs().copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_RC, rcSet, unit, 0);
    const QExeDeviceConfiguration *now = currentExeDevice(configs().registry());
    // Comes before the test of copied, so a failed copy empties the table as well: the unit's
    // former list may no longer be what it holds.
    if (shownUnit == (now ? now->number : QConfiguration::NoNumber))
        fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    if (!copied)
        return false;
    // Only the unit that got the copy and is linked to the set may be told
    // it holds the set: with the link not written, the unit still linked to
    // the set (if any) holds its old table.
    if (!configs().set_link_exdev_to_rc_config(unit, rcSet))
        return false;
    sync_rc_config_with_exe_config(rcSet);
    // Saved last, so that the hash the sync has just stored for this unit is already in the
    // registry.
    configs().save_inner_exdev_hashes_to_modem(true, unit);
    return true;
}
