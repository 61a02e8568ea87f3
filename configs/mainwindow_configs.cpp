/*
 * Carries out the user's changes to the configurations on the stick and keeps the registry and the
 * shown tables in step with them. A change is normally sent as a stick request first, and the
 * registry follows once the stick has accepted it, ending in a rebuild. Creating a control unit
 * runs through pairing, which uses the stick session's current step to tell a new unit from a
 * known one and leaves the unit's number in paired_unit_number. Choosing a configuration selects
 * it on the stick, reads its content if that has not been done, and then fills the matching table.
 * Within a long operation, creating and linking take shorter paths, because just one request can
 * be under way there.
 */
#include "app/mainwindow.h"

#include "widgets/qchoicedialog.h"
#include "widgets/quserprompt.h"
#include "configs/configpayload.h"
#include "configs/configurations.h"
#include "configs/qconfigtreewidget.h"
#include "configs/rcsetclient.h"
#include "link/qinterface_manager.h"
#include "stick/requestshape.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include "ui_mainwindow.h"

#include <QTimer>

#include <memory>

// Creating, renaming, deleting, linking and choosing configurations, and
// pairing control units. Every request waits in a modal dialog whose event
// loop may change the registry: configurations are looked up again by type
// and number after every wait, never kept as pointers across one.

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;

// Milliseconds between being asked for another pairing request and sending it.
constexpr int pairingRetryMs = 2000;

// Link configurations are left out, so choose_configuration returns NoNumber for them without
// opening a dialog.
bool isChoosable(int type)
{
    return type == QConfiguration::CONFIG_TYPE_RC || type == QConfiguration::CONFIG_TYPE_PARAMS
        || type == QConfiguration::CONFIG_TYPE_EXEDEV;
}

// A request outside a long operation: busy wait dialog, one frame, its result.
RequestShape waitShape(QModem::MODEM_TRANSACTION_T transaction, const QString &text)
{
    // Clearing followsList keeps the request apart from a long operation's list of steps. Requests
    // that may also run inside one, such as linkRequest, do not use this shape.
    RequestShape shape;
    shape.transaction = transaction;
    shape.text = text;
    shape.followsList = false;
    return shape;
}

// Returns numbers, so a caller can send a request for each unit in turn. The excluded unit is an
// int so that -1, which no quint8 equals, excludes none.
QList<quint8> unitsLinkedTo(QConfigRegistry *registry, quint8 rcSet, int except)
{
    QList<quint8> units;
    for (QConfiguration *c : registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c);
        if (unit && unit->rcLink == rcSet && int(unit->number) != except)
            units.append(unit->number);
    }
    return units;
}

// The link is a single byte holding the set's number, and NoNumber in that place removes the link.
bool sendLink(MainWindow &w, quint8 unit, quint8 rcSet)
{
    return w.stick().send_modem_request(MODEM_COMMAND_WRITE_CONFIG_ITEM, 0,
                                configItemPayload(QConfiguration::CONFIG_TYPE_EXEDEV, unit,
                                                  MODEM_CONFIG_ITEM_DEVICE_RC_SET, QByteArray(1, char(rcSet))));
}

// Creates a configuration, or gives one that exists its new name.
bool sendCreate(MainWindow &w, Type type, quint8 number, const QString &name)
{
    return w.stick().send_modem_request(MODEM_COMMAND_CREATE_CONFIG, 0, configNamePayload(type, number, name));
}

// Leaves followsList at its default, because this request is also made from within a long
// operation.
bool linkRequest(MainWindow &w, quint8 unit, quint8 rcSet)
{
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_SET_CONFIG_LINK;
    shape.text = MainWindow::tr("Сохранение привязки...");
    return w.stick().runRequest(shape, [&w, unit, rcSet] { return sendLink(w, unit, rcSet); });
}

// The current step decides the argument: NoNumber sends 0 for a new unit, anything else sends 1.
// After reinitialize_exdev(4) the step is 4, so 1 is sent. Retries come through here too, so the
// step has to stay unchanged while pairing waits.
bool sendPairingRequest(MainWindow &w)
{
    return w.stick().send_modem_request(MODEM_COMMAND_INIT_DEVICE,
                                w.stick().current_step() == QConfiguration::NoNumber ? 0 : 1);
}

} // namespace

// --- creating ---

uchar MainWindow::modem_create_configuration(QConfiguration::CONFIG_TYPE_T type)
{
    // Returns the number of the new configuration, or NoNumber when the user cancels, no number is
    // free or the creation fails.
    if (!config_registry)
        return QConfiguration::NoNumber;
    // maxNumber is itself a usable number, so the limit lies one past it. With 0, 1 and 3 taken
    // the search stops at 2. For a control unit the search merely shows that there is room, since
    // pairing supplies the real number.
    const int limit = QConfiguration::maxNumber(type) + 1;
    int number = 0;
    while (number < limit && config_registry->configuration(type, quint8(number)))
        ++number;
    if (number >= limit) {
        QUserPrompt::warning(this, tr("Ошибка"),
                             type == QConfiguration::CONFIG_TYPE_EXEDEV
                                 ? tr("Достигнуто максимальное количество блоков управления. Добавление "
                                      "нового блока управления невозможно без удаления одного из "
                                      "существующих.")
                                 : tr("Достигнуто максимальное количество наборов данного типа. "
                                      "Добавление нового набора невозможно без удаления одного из "
                                      "существующих."));
        return QConfiguration::NoNumber;
    }

    const QString genitive = QConfigTreeWidget::genitiveName(type);
    // An unsuitable name brings the question back. Cancelling or one attempt at creating ends the
    // loop.
    while (true) {
        QString name;
        if (!QUserPrompt::getText(this, tr("Имя %1").arg(genitive),
                                  tr("Введите имя нового %1 (от 1 до 15 символов)").arg(genitive), &name))
            return QConfiguration::NoNumber;
        if (!QConfiguration::isValidName(name)) {
            QUserPrompt::warning(this, tr("Ошибка"),
                                 tr("Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2")
                                     .arg(genitive)
                                     .arg(name.size()));
            continue;
        }
        // Looked up now: the registry may have changed while the dialog was open.
        if (QConfigRegistry::nameTaken(config_registry->configurationsOfType(type), name)) {
            QUserPrompt::warning(this, tr("Ошибка"),
                                 tr("%1 с данным именем уже существует.").arg(QConfigTreeWidget::nominativeName(type)));
            continue;
        }
        // The number was found before the dialog opened, so it is checked once more right before
        // use.
        if (config_registry->configuration(type, quint8(number))) {
            // Taken meanwhile (the stick was read again): the next free one.
            while (number < limit && config_registry->configuration(type, quint8(number)))
                ++number;
            if (number >= limit)
                return QConfiguration::NoNumber;
        }
        // A failed creation is not tried again with another name, as the loop repeats for name
        // errors alone.
        if (!add_configuration(type, quint8(number), name))
            return QConfiguration::NoNumber;
        // A control unit carries the number the stick gave it when paired.
        return type == QConfiguration::CONFIG_TYPE_EXEDEV ? paired_unit_number : uchar(number);
    }
}

// Has three paths: a bare request inside a long operation, a request followed by a registry entry
// for sets and links, and pairing followed by naming for control units. For a unit paired here,
// the number passed in is replaced.
bool MainWindow::add_configuration(QConfiguration::CONFIG_TYPE_T type, uchar number, QString name)
{
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_CREATE_CONFIG;
    shape.text = tr("Создание конфигурации...");
    // Inside the writer the answer continues the writer.
    if (stick().modem().operationListKind() != 0) {
        // Returns without pairing and without touching the registry, unlike the paths below.
        return stick().runRequest(shape, [this, type, number, name] { return sendCreate(*this, type, number, name); });
    }
    if (!config_registry)
        return false;

    if (type == QConfiguration::CONFIG_TYPE_EXEDEV) {
        while (true) {
            // Must be set again on each attempt, since initialize_device and the request it sends
            // read the step to know that a new unit is wanted.
            stick().set_current_step(QConfiguration::NoNumber);
            // Reset so that a number left by an earlier pairing cannot pass for the answer to this
            // one.
            paired_unit_number = QConfiguration::NoNumber;
            if (!initialize_device())
                return false;
            // An accepted pairing that brought no number counts as a failure, because there is
            // nothing to register the unit under.
            if (paired_unit_number == QConfiguration::NoNumber)
                return false;
            // A number the registry does not know means a new unit. A known one means that a
            // registered unit answered, and the user decides whether to try again.
            if (!config_registry->configuration(type, paired_unit_number))
                break;
            const QMessageBox::StandardButton answer = QUserPrompt::warning(
                this, tr("Внимание"),
                tr("Принято сообщение от блока управления, который уже зарегистрирован в USB-stick. "
                   "Повторить попытку инициализации нового блока управления?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer != QMessageBox::Yes)
                return false;
        }
        // If the caller passed 2 and the unit was paired as 5, everything from here on works with
        // 5.
        number = paired_unit_number;
    }

    // Set only now because the path inside a long operation, which uses the same shape, needs the
    // default.
    shape.followsList = false;
    const bool created =
        stick().runRequest(shape, [this, type, number, name] { return sendCreate(*this, type, number, name); });

    if (type != QConfiguration::CONFIG_TYPE_EXEDEV) {
        if (!created)
            return false;
        // Built as the concrete class for its kind, because later code finds a configuration's
        // content by dynamic_cast.
        std::unique_ptr<QConfiguration> made;
        if (type == QConfiguration::CONFIG_TYPE_RC)
            made = std::make_unique<QRemoteControlsConfiguration>(number, name);
        else if (type == QConfiguration::CONFIG_TYPE_PARAMS)
            made = std::make_unique<QDeviceParamsConfiguration>(number, name, QDeviceParamsConfiguration::NoDeviceType);
        else
            made = std::make_unique<QLinkConfiguration>(number, name);
        // The entry may have appeared during the request. In that case it is kept and the object
        // made here is destroyed with its pointer.
        if (!config_registry->configuration(type, number))
            config_registry->addConfiguration(type, std::move(made));
        config_registry->rebuild();
        return true;
    }

    // The stick holds the paired unit whether or not it took the name.
    if (!config_registry->configuration(type, number))
        config_registry->addConfiguration(type, std::make_unique<QExeDeviceConfiguration>(number, created ? name : QString()));
    else if (created)
        config_registry->configuration(type, number)->name = name;
    // Marks the paired unit as the one pending and takes the mark off the other units before the
    // identifiers are requested.
    for (QConfiguration *c : config_registry->configurationsOfType(type))
        c->syncState = c->number == number ? CONFIG_SYNC_PENDING : CONFIG_SYNC_NONE;
    // The result is not used: a unit whose identifier could not be read stays registered.
    stick().runRequest(waitShape(QModem::MODEM_TRANSACTION_GET_DEVICE_IDS, tr("Создание конфигурации...")),
               [this] { return request_modem_exedev_ids(); });
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    config_registry->rebuild();
    // False means the name was not taken. The unit is in the registry all the same, so a caller
    // must not read false as nothing added.
    return created;
}

// --- renaming and deleting ---

void MainWindow::rename_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number, QString name)
{
    // Without a connection the name stays as it is, since the registry must not get ahead of the
    // stick.
    if (!config_registry || !stick().modem().connected())
        return;
    const bool renamed =
        stick().runRequest(waitShape(QModem::MODEM_TRANSACTION_CREATE_CONFIG, tr("Изменение параметров набора...")),
                   [this, type, number, name] { return sendCreate(*this, type, number, name); });
    QConfiguration *config = config_registry->configuration(type, number);
    // Also ends here when the configuration disappeared during the request, as there is then no
    // entry left to rename.
    if (!renamed || !config)
        return;
    config->name = name;
    config_registry->rebuild();
    // Headers outside the tree show the name too, and the rebuild does not stand in for updating
    // them. Link configurations have no such header here.
    switch (type) {
    case QConfiguration::CONFIG_TYPE_PARAMS:
        update_params_table_header();
        break;
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        emit configs().signal_unit_renamed(number);
        break;
    case QConfiguration::CONFIG_TYPE_RC:
        configs().rc_set_client()->update_rc_table_header();
        break;
    default:
        break;
    }
}

void MainWindow::delete_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number)
{
    if (!config_registry || !stick().modem().connected())
        return;
    if (type == QConfiguration::CONFIG_TYPE_RC) {
        // Units lose their link before the set goes, so none is left pointing at a number that a
        // later set could take over. If one request fails the set stays, but the units handled
        // before it remain unlinked.
        for (const quint8 unit : unitsLinkedTo(config_registry, number, -1)) {
            if (!set_link_exdev_to_rc_config(unit, QConfiguration::NoNumber))
                return;
        }
    }

    // Two bytes, the kind and then the number. The lambda takes its own copy of them.
    QByteArray payload;
    payload.append(char(type));
    payload.append(char(number));
    if (!stick().runRequest(waitShape(QModem::MODEM_TRANSACTION_DELETE_CONFIG, tr("Удаление набора...")),
                    [this, payload] { return stick().send_modem_request(MODEM_COMMAND_DELETE_CONFIG, 0, payload); }))
        return;

    // Has to be read before the entry is removed below. The tables are emptied only if they show
    // this very configuration: with set 3 current, deleting set 4 leaves the RC table alone.
    const bool isCurrent = config_registry->currentNumber(type) == number;
    RcSetClient &rcs = *configs().rc_set_client();
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        if (isCurrent && rcs.rc_table_kind() == DATA_SOURCE_MODEM)
            rcs.fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
        break;
    case QConfiguration::CONFIG_TYPE_PARAMS:
        if (isCurrent && params_table_kind == DATA_SOURCE_MODEM)
            show_params_config(DATA_SOURCE_NONE, QDeviceParamsConfiguration(255, QString(), 255));
        break;
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        // A unit can fill both tables, the RC table and the parameters table, so each is checked
        // for its own source.
        if (isCurrent && rcs.rc_table_kind() == DATA_SOURCE_EXEDEV)
            rcs.fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
        // Sent while the unit is still in the registry, so a directly connected receiver can still
        // look it up.
        emit configs().signal_unit_deleted(number);
        if (isCurrent && params_table_kind == DATA_SOURCE_EXEDEV)
            show_params_config(DATA_SOURCE_NONE, QDeviceParamsConfiguration(255, QString(), 255));
        break;
    default:
        break;
    }
    // Comes last because the steps above still rely on the entry and on which one is current.
    config_registry->removeConfiguration(type, number);
    config_registry->rebuild();
}

// --- linking ---

bool MainWindow::set_link_exdev_to_rc_config(uchar unit, uchar rcSet)
{
    // An unknown unit is turned away before other units lose their links for it. Passing NoNumber
    // as the set removes the unit's own link.
    if (!exeDevice(config_registry, unit))
        return false;
    const bool inList = stick().modem().operationListKind() != 0;
    // One set, one unit: the others that point at the set lose the link on
    // the stick too, or the next read brings it back. Inside a long
    // operation only one request can be under way, so there only the
    // registry forgets them.
    if (rcSet != QConfiguration::NoNumber && !inList) {
        // With units 1 and 2 linked to set 5, linking unit 3 to it first writes NoNumber to 1 and
        // 2, then 5 to unit 3. A failure on the way returns at once, and the links already removed
        // stay removed.
        for (const quint8 other : unitsLinkedTo(config_registry, rcSet, unit)) {
            if (!linkRequest(*this, other, QConfiguration::NoNumber))
                return false;
            if (QExeDeviceConfiguration *o = exeDevice(config_registry, other))
                o->rcLink = QConfiguration::NoNumber;
        }
    }
    if (!linkRequest(*this, unit, rcSet))
        return false;
    // Inside a long operation this is where the other units lose the link in the registry. Outside
    // one, the loop above has normally done it, and this catches a unit that came to point at the
    // set during the wait.
    if (rcSet != QConfiguration::NoNumber) {
        for (const quint8 other : unitsLinkedTo(config_registry, rcSet, unit))
            if (QExeDeviceConfiguration *o = exeDevice(config_registry, other))
                o->rcLink = QConfiguration::NoNumber;
    }
    QExeDeviceConfiguration *linked = exeDevice(config_registry, unit);
    // The stick has taken the link by now, but without a registry entry to carry it the result is
    // still false.
    if (!linked)
        return false;
    linked->rcLink = rcSet;
    config_registry->rebuild();
    return true;
}

// --- choosing ---

bool MainWindow::modem_configuration_chosen(QConfiguration::CONFIG_TYPE_T type, unsigned char number)
{
    // With the stick as data source the choice is made there first and may lead to a read. With
    // other sources only the registry's current entry changes. Both ways then fill the table that
    // belongs to the kind.
    if (!config_registry)
        return false;
    RcSetClient &rcs = *configs().rc_set_client();
    if (data_source == DATA_SOURCE_MODEM) {
        const QConfiguration *chosen = config_registry->configuration(type, number);
        if (!chosen)
            return false;
        // Copied before the selection waits, because it decides below whether the content is read,
        // and the pointer must not be used after that wait.
        const int noted = chosen->syncState;
        bool otherUnitShown = false;
        if (type == QConfiguration::CONFIG_TYPE_EXEDEV) {
            const QConfiguration *current = config_registry->currentConfiguration(type);
            // Compares with the unit that is current up to now, so it has to come before
            // setCurrentConfiguration. True when the RC table shows a unit's own list and that
            // unit is not the one being chosen.
            otherUnitShown = rcs.rc_table_kind() == DATA_SOURCE_EXEDEV && (!current || current->number != number);
        }
        // If the stick refuses, the registry keeps its old current entry and the tables are left
        // as they are.
        if (!stick().select_current_configuration(uchar(type), number))
            return false;
        config_registry->setCurrentConfiguration(type, number);
        if (otherUnitShown)
            rcs.fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());

        const bool content = type == QConfiguration::CONFIG_TYPE_RC || type == QConfiguration::CONFIG_TYPE_PARAMS;
        // Reads a set's content unless it was already marked done. Control units never come in
        // here, as their RC table and parameters are not read by choosing them.
        if (content && noted != CONFIG_SYNC_DONE) {
            // Remote controls and blocks left over from another transfer must not mix with those
            // about to arrive.
            rcs.clear_pending_rcs();
            pending_blocks.clear();
            const bool read = stick().run_modem_operation_list(type == QConfiguration::CONFIG_TYPE_RC
                                                           ? MODEM_OPERATION_LIST_LOAD_RC_SET
                                                           : MODEM_OPERATION_LIST_LOAD_PARAM_SET);
            QConfiguration *current = config_registry->currentConfiguration(type);
            if (!read) {
                // Skipped differs from done, so choosing the same set again starts a new read. The
                // set stays current even though its content is incomplete.
                if (current)
                    current->syncState = CONFIG_SYNC_SKIPPED;
                rcs.clear_pending_rcs();
                pending_blocks.clear();
                // Returns before the part that fills the tables, so an incomplete set is not
                // shown.
                return false;
            }
            if (current) {
                if (dynamic_cast<QRemoteControlsConfiguration *>(current))
                    rcs.forget_tooltip_row();
                finish_loaded_config(current);
            }
        } else if (QConfiguration *current = config_registry->currentConfiguration(type)) {
            // Reached by units, and by sets whose content was read earlier, so they count as done
            // from now on.
            current->syncState = CONFIG_SYNC_DONE;
        }
    } else {
        config_registry->setCurrentConfiguration(type, number);
    }

    switch (type) {
    case QConfiguration::CONFIG_TYPE_PARAMS: {
        // Tab 1 holds the parameters and tab 0, used below, the remote controls.
        ui->tabWidget->setCurrentIndex(1);
        const auto *params =
            dynamic_cast<const QDeviceParamsConfiguration *>(config_registry->currentConfiguration(type));
        // Hands over a copy of the set, or an empty one when none is current, so the table gets
        // defined content in both cases.
        show_params_config(data_source, params ? QDeviceParamsConfiguration(*params)
                                               : QDeviceParamsConfiguration(255, QString(), 255));
        pending_blocks.clear();
        break;
    }
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        // A unit brings no table content of its own here, so the open tab stays as it is.
        update_ui_state();
        break;
    case QConfiguration::CONFIG_TYPE_RC: {
        rcs.forget_tooltip_row();
        ui->tabWidget->setCurrentIndex(0);
        const auto *set = currentRcSet(config_registry);
        // A missing set gives an empty list, while the table is still labelled with the present
        // data source.
        rcs.fill_rc_table(data_source, set ? set->remoteControls() : QList<QRemoteControl>());
        rcs.clear_pending_rcs();
        break;
    }
    default:
        break;
    }
    config_registry->rebuild();
    return true;
}

// Nothing chosen is shown any more: the journal, the RC table and the
// parameters table empty, no configuration current.
void MainWindow::clear_tables()
{
    emit configs().signal_tables_cleared();
    configs().rc_set_client()->fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    show_params_config(DATA_SOURCE_NONE, QDeviceParamsConfiguration(255, QString(), 255));
    if (config_registry) {
        // Done after the tables are emptied. The current link configuration, if there is one, is
        // not touched.
        config_registry->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 255);
        config_registry->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 255);
        config_registry->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 255);
    }
}

// Succeeds when the unit is current and its version is known, either from an earlier answer or by
// asking for it now.
bool MainWindow::modem_exe_device_choose(uchar unit)
{
    if (!stick().modem().connected() || !config_registry)
        return false;
    if (!stick().confirm_leave_stand_alone_mode())
        return false;
    // Looks the current unit up afresh at each call, since the choice between the two calls waits
    // on the stick and may change the registry.
    auto isCurrent = [this, unit] {
        const QConfiguration *current = config_registry->currentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV);
        return current && current->number == unit;
    };
    // The result is not used, because the second check asks directly whether the unit has become
    // current.
    if (!isCurrent())
        modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit);
    if (!isCurrent())
        return false;
    const QExeDeviceConfiguration *device = exeDevice(config_registry, unit);
    // A first version byte other than 0 means the version is already known, which saves a request.
    // With 0, or with no entry found, the unit is asked.
    if (device && quint8(device->version().at(0)) != 0)
        return true;
    return stick().get_device_version(unit, false);
}

uchar MainWindow::choose_configuration(QConfiguration::CONFIG_TYPE_T type, bool withCreate)
{
    // Returns the chosen number, or NoNumber if the kind cannot be chosen, there is nothing to
    // offer, or the user cancels.
    if (!isChoosable(type) || !config_registry)
        return QConfiguration::NoNumber;
    QString createText;
    QString caption;
    QString text;
    QString icon;
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        createText = tr("Создать новый набор пультов...");
        caption = tr("Выбор набора пультов");
        text = tr("Выберите набор пультов для продолжения операции.");
        icon = QStringLiteral(":/images/control_object.png");
        break;
    case QConfiguration::CONFIG_TYPE_PARAMS:
        createText = tr("Создать новый набор параметров...");
        caption = tr("Выбор набора параметров");
        text = tr("Выберите набор параметров для продолжения операции.");
        icon = QStringLiteral(":/images/sliders.png");
        break;
    default:
        createText = tr("Поиск нового блока управления...");
        caption = tr("Выбор блока управления");
        text = tr("Выберите блок управления для продолжения операции.");
        icon = QStringLiteral(":/images/box.png");
        break;
    }

    QStringList choices;
    if (withCreate)
        choices.append(createText);
    // Numbers now, for the answer: the registry may change while the dialog waits.
    QList<quint8> numbers;
    // Both lists grow together, so their positions match except for the shift by one that the
    // create entry causes.
    for (const QConfiguration *c : config_registry->configurationsOfType(type)) {
        choices.append(shownName(c->name));
        numbers.append(c->number);
    }

    // Nothing to choose and nothing to create: a dialog could only be cancelled.
    if (choices.isEmpty())
        return QConfiguration::NoNumber;
    QChoiceDialog dialog(this, false, choices, caption, text);
    // The create entry stands first and gets no icon, which sets it apart from the existing
    // configurations.
    for (int i = 0; i < choices.size(); ++i)
        dialog.setButtonIcon(i, withCreate && i == 0 ? QIcon() : QIcon(icon));
    if (QUserPrompt::exec(&dialog) != QDialog::Accepted || dialog.selectedIndexes().isEmpty())
        return QConfiguration::NoNumber;
    int index = dialog.selectedIndexes().first();
    // With the create entry shown, position 0 starts a creation and the others move down by one:
    // position 2 becomes index 1 in numbers.
    if (withCreate) {
        if (index == 0)
            return modem_create_configuration(type);
        --index;
    }
    if (index < 0 || index >= numbers.size())
        return QConfiguration::NoNumber;
    // This is the number noted before the dialog opened. The configuration may have gone since, so
    // callers still have to look it up.
    return numbers.at(index);
}

// --- pairing ---

bool MainWindow::initialize_device()
{
    // A retry left over from an earlier pairing must not send into this one.
    if (pairing_timer)
        pairing_timer->stop();
    // The text depends on the current step just as the request does, so callers must set the step
    // before calling: NoNumber for a new unit, the unit's number for a known one.
    RequestShape shape = waitShape(
        QModem::MODEM_TRANSACTION_INIT_DEVICE,
        stick().current_step() == QConfiguration::NoNumber
            ? tr("Инициализация нового блока управления... <br><b>Введите блок управления в режим сопряжения с USB_stick</b>")
            : tr("Возобновление связи с блоком управления... <br><b>Введите блок управления в режим сопряжения с USB_stick</b>"));
    // The wait lasts until somebody puts the unit into pairing mode, so the user needs a way out
    // of it.
    shape.cancelVisible = true;
    // Without a connection no request runs, but the clean-up below is still carried out.
    const bool accepted =
        stick().modem().connected() && stick().runRequest(shape, [this] { return sendPairingRequest(*this); });
    // Whatever ended the wait, no poll is left on its way or due.
    if (pairing_timer)
        pairing_timer->stop();
    if (stick().interface_manager())
        stick().interface_manager()->stop_command();
    // With the transaction reset, a late call of send_devinit_message finds no pairing under way
    // and sends nothing.
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    return accepted;
}

void MainWindow::send_devinit_message()
{
    // The timer can fire after pairing has ended or given way to another transaction, and a
    // request sent then would disturb it.
    if (stick().modem().currentTransaction() != QModem::MODEM_TRANSACTION_INIT_DEVICE)
        return;
    // Nothing would ever answer a request the link refused.
    if (!sendPairingRequest(*this))
        emit stick().signal_modem_operation_fail();
}

void MainWindow::schedule_devinit_message()
{
    // Created on first use and owned by the window. It fires once per start, so polling goes on
    // only as long as another retry is scheduled.
    if (!pairing_timer) {
        pairing_timer = new QTimer(this);
        pairing_timer->setSingleShot(true);
        pairing_timer->setTimerType(Qt::PreciseTimer);
        pairing_timer->setInterval(pairingRetryMs);
        connect(pairing_timer, &QTimer::timeout, this, &MainWindow::send_devinit_message);
    }
    // One timer: a retry asked for while one is armed replaces it.
    pairing_timer->start();
}

void MainWindow::reinitialize_exdev(unsigned char unit)
{
    // The unit's number in the current step turns the pairing into resuming contact:
    // initialize_device shows the other text and the request carries 1. No registry entry is added
    // or changed here.
    stick().set_current_step(unit);
    initialize_device();
}
