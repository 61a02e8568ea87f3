/*
 * Turns the stick's answers about configurations into registry entries and decides which request
 * follows. A catalogue read starts with configNumbers, which refills the registry with bare
 * entries; item then stores one property per answer and asks for the next until none is waiting.
 * Writing runs the same way through step_confirmed, one confirmation at a time. run_operation
 * starts the stages by calling the loading and saving methods of c. Progress is kept in each
 * entry's syncState, except in pairing, where the stick's current step holds the unit wanted.
 */
#include "configs/configsanswers.h"

#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "stick/sticksession.h"
#include "stick/stickanswer.h"
#include "stick/stickstep.h"

#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <memory>

// These lists go with the switches in judge_answer, step_confirmed and run_operation. A code added
// here without a case there falls to the default: statusPath, itemWritten or Skipped.
StickClient::Takes ConfigsAnswers::takes() const
{
    Takes takes;
    takes.answers = {QModem::MODEM_TRANSACTION_GET_CONFIG_NUMBERS,   QModem::MODEM_TRANSACTION_GET_CONFIG_NAMES,
                     QModem::MODEM_TRANSACTION_GET_STANDALONE_LINKS, QModem::MODEM_TRANSACTION_GET_DEVICE_LINKS,
                     QModem::MODEM_TRANSACTION_GET_DEVICE_HASHES,    QModem::MODEM_TRANSACTION_GET_DEVICE_IDS,
                     QModem::MODEM_TRANSACTION_INIT_DEVICE};
    takes.steps = {QModem::MODEM_TRANSACTION_WRITE_CONFIG_DATA, QModem::MODEM_TRANSACTION_SET_DEVICE_HASHES};
    takes.operations = {MODEM_OPERATION_LOAD_CONFIG_NUMBERS,
                        MODEM_OPERATION_LOAD_CONFIG_NAMES,
                        MODEM_OPERATION_LOAD_STANDALONE_LINKS,
                        MODEM_OPERATION_LOAD_DEVICE_LINKS,
                        MODEM_OPERATION_LOAD_DEVICE_IDS,
                        MODEM_OPERATION_PREPARE_SAVE_RC_SETS,
                        MODEM_OPERATION_PREPARE_SAVE_PARAM_SETS,
                        MODEM_OPERATION_PREPARE_SAVE_DEVICES,
                        MODEM_OPERATION_PREPARE_SAVE_STANDALONE_SETS,
                        MODEM_OPERATION_SAVE_NEXT_RC_SET,
                        MODEM_OPERATION_SAVE_NEXT_PARAM_SET,
                        MODEM_OPERATION_SAVE_NEXT_DEVICE,
                        MODEM_OPERATION_SAVE_NEXT_STANDALONE_SET,
                        MODEM_OPERATION_LOAD_DEVICE_HASHES,
                        MODEM_OPERATION_LOAD_NEXT_CONFIG,
                        MODEM_OPERATION_LOAD_NEXT_CONFIG_AGAIN};
    return takes;
}

// The type and number may come straight from an answer, so the result can be null and callers have
// to check it.
QConfiguration *ConfigsAnswers::configuration(int type, quint8 number) const
{
    return c.m_registry->configuration(QConfiguration::CONFIG_TYPE_T(type), number);
}

void ConfigsAnswers::judge_answer(StickAnswer &a)
{
    const QByteArray &payload = a.payload();
    switch (a.transaction()) {
    case QModem::MODEM_TRANSACTION_GET_CONFIG_NUMBERS:
        configNumbers(a);
        return;
    case QModem::MODEM_TRANSACTION_GET_CONFIG_NAMES:
        // This condition is worked out before item checks the kind of answer, so the size test has
        // to stand first to guard the reads by index. A payload of exactly three bytes is accepted
        // and gives an empty name. With -1 as the last argument, entries left without a name are
        // not marked as skipped.
        item(a, payload.size() > 2 && a.p(2) == MODEM_CONFIG_ITEM_NAME && a.p(0) <= 4,
             [&a](QConfiguration *c) { c->setNameFromBytes(a.payload().mid(3)); },
             [this] { return c.request_modem_config_names(); }, -1);
        return;
    case QModem::MODEM_TRANSACTION_GET_STANDALONE_LINKS:
        item(a,
             payload.size() >= 6 && a.p(2) == MODEM_CONFIG_ITEM_LINKS && a.p(0) == QConfiguration::CONFIG_TYPE_LINK,
             [&a](QConfiguration *c) {
                 if (auto *link = dynamic_cast<QLinkConfiguration *>(c))
                     link->links = {a.p(3), a.p(4), a.p(5)};
             },
             [this] { return c.request_modem_config_links(false); }, QConfiguration::CONFIG_TYPE_LINK);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_LINKS:
        item(a,
             payload.size() >= 4 && a.p(2) == MODEM_CONFIG_ITEM_DEVICE_RC_SET
                 && a.p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [&a](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->rcLink = a.p(3);
             },
             [this] { return c.request_modem_config_links(true); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_HASHES:
        // Two lengths are valid: three leading bytes alone mean that there is no hash, and 3 + 8 =
        // 11 bytes carry one. The first case stores an empty array, which also wipes a hash kept
        // from before.
        item(a,
             (payload.size() == 3 || payload.size() == 11) && a.p(2) == MODEM_CONFIG_ITEM_DEVICE_HASH
                 && a.p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [&a](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->rcTableHash = a.payload().size() == 11 ? a.payload().mid(3, 8) : QByteArray();
             },
             [this] { return c.request_modem_exdev_inner_hashes(); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_IDS:
        // Three leading bytes and a four-byte id make exactly 7, so the read of 32 bits at offset
        // 3 stays inside the payload.
        item(a,
             payload.size() == 7 && a.p(2) == MODEM_CONFIG_ITEM_DEVICE_ID
                 && a.p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [&a](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->id = a.u32(3);
             },
             [this] { return c.request_modem_exedev_ids(); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_INIT_DEVICE:
        pairing(a);
        return;
    default:
        a.statusPath();
        return;
    }
}

// Which configurations the stick holds: the registry is filled anew.
void ConfigsAnswers::configNumbers(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_CONFIG_NUMBERS)) {
        a.wrongKind();
        return;
    }
    QConfigRegistry *registry = c.m_registry.get();
    // Checked before anything is cleared, so an answer of the wrong size leaves the registry as it
    // was.
    if (a.payload().size() != MODEM_CONFIG_NUMBERS_SIZE) {
        a.error(StickAnswer::noStatus);
        return;
    }
    // Destroys the old entries of every type, so pointers to configurations must not be kept
    // across this answer.
    for (int type = 0; type < QConfiguration::TypeCount; ++type)
        registry->clearConfigurations(QConfiguration::CONFIG_TYPE_T(type));
    for (const ModemConfigNumberRange &range : MODEM_CONFIG_NUMBER_RANGES) {
        // n is an int on purpose: a quint8 would wrap from 255 to 0, and the loop would not end
        // for a range whose last number is 255.
        for (int n = 0; n <= range.last; ++n) {
            if (!modemConfigNumberPresent(a.payload(), range.start, n))
                continue;
            const auto number = quint8(n);
            std::unique_ptr<QConfiguration> made;
            switch (range.type) {
            case QConfiguration::CONFIG_TYPE_RC:
                made = std::make_unique<QRemoteControlsConfiguration>(number);
                break;
            case QConfiguration::CONFIG_TYPE_PARAMS:
                // The answer carries only numbers, so the name stays empty and the device type
                // unset until later answers supply them.
                made = std::make_unique<QDeviceParamsConfiguration>(
                    number, QString(), QDeviceParamsConfiguration::NoDeviceType);
                break;
            case QConfiguration::CONFIG_TYPE_LINK:
                made = std::make_unique<QLinkConfiguration>(number);
                break;
            default:
                made = std::make_unique<QExeDeviceConfiguration>(number);
                break;
            }
            registry->addConfiguration(QConfiguration::CONFIG_TYPE_T(range.type), std::move(made));
        }
    }
    a.ok();
}

// One configuration item of the catalogue; the next configuration still
// waiting is asked for until none is left.
void ConfigsAnswers::item(StickAnswer &a, bool accepted, const std::function<void(QConfiguration *)> &store,
                          const std::function<bool()> &next, int skipType)
{
    if (!a.isData(MODEM_COMMAND_CONFIG_ITEM)) {
        a.wrongKind();
        return;
    }
    if (!accepted) {
        a.error(StickAnswer::noStatus);
        return;
    }
    // An answer for a configuration the registry does not hold stores nothing, but the chain still
    // goes on to the next request.
    if (QConfiguration *config = configuration(a.p(0), a.p(1))) {
        store(config);
        // Progress is reported only for an entry that was still waiting, so a repeated answer is
        // not counted twice. The test has to come before the state is set to done.
        if (config->syncState == CONFIG_SYNC_PENDING || config->syncState == CONFIG_SYNC_ACTIVE)
            emit c.m_stick.signal_modem_operation_single();
        config->syncState = CONFIG_SYNC_DONE;
    }
    // While another request goes out, the transaction stays open. With three entries waiting, the
    // first two answers return here and the third reaches ok().
    if (next())
        return;
    // Nothing more will be asked for, so entries of this type that are not done are marked as
    // skipped instead of being left waiting.
    if (skipType >= 0) {
        for (QConfiguration *config : c.m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_T(skipType)))
            if (config->syncState != CONFIG_SYNC_DONE)
                config->syncState = CONFIG_SYNC_SKIPPED;
    }
    a.ok();
}

// Pairing: the step counter holds the unit paired again, or 255 while a new
// one is searched.
void ConfigsAnswers::pairing(StickAnswer &a)
{
    // The payload is exactly [state][unit]; the length test guards both reads below.
    if (!a.isData(MODEM_COMMAND_INIT_DEVICE_STATE) || a.payload().size() != 2) {
        a.wrongKind();
        return;
    }
    const quint8 state = a.p(0);
    const quint8 unit = a.p(1);
    const bool searchingNew = c.m_stick.current_step() == QConfiguration::NoNumber;
    switch (state) {
    case 0:
        a.unitSilent();
        return;
    // The unit is already registered. In a search for a new one the user decides: Yes treats the
    // answer as silence, so the search goes on, and No ends the operation as failed.
    case 1:
        if (searchingNew) {
            const QConfiguration *known = configuration(QConfiguration::CONFIG_TYPE_EXEDEV, unit);
            // The name is added only if the registry knows the unit; otherwise the text is shown
            // without it.
            const QString extra = known ? Configurations::tr("(Имя: %1)").arg(shownName(known->name)) : QString();
            const QMessageBox::StandardButton answer = c.m_stick.askOnStickRoad(
                Configurations::tr("Внимание"),
                Configurations::tr("Получен ответ от уже зарегистрированного блока управления%1. "
                               "Продолжить поиск?")
                    .arg(extra),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer == QMessageBox::Yes)
                a.unitSilent();
            else
                emit c.m_stick.signal_modem_operation_fail();
            return;
        }
        // Pairing again accepts only the unit asked for: with 3 wanted, an answer from 5 counts as
        // silence.
        if (unit == c.m_stick.current_step())
            a.ok();
        else
            a.unitSilent();
        return;
    // Here no question is needed: a search for a new unit takes whatever number arrives, while
    // pairing again still insists on the wanted one.
    case 2:
        c.m_pairedUnitNumber = unit;
        if (searchingNew || unit == c.m_stick.current_step())
            a.ok();
        else
            a.unitSilent();
        return;
    default:
        a.error(MODEM_STATUS_INTERNAL_ERROR);
        return;
    }
}

// True means the silence has been dealt with here; false leaves other transactions to the caller.
// The step is stopped because the repeat is sent later by the schedule, not by this step.
bool ConfigsAnswers::unit_silent(StickStep &step)
{
    if (step.transaction() != QModem::MODEM_TRANSACTION_INIT_DEVICE)
        return false;
    // No unit has answered the pairing yet: ask again a little later.
    c.schedule_devinit_message();
    step.stop();
    return true;
}

void ConfigsAnswers::step_confirmed(StickStep &step)
{
    switch (step.transaction()) {
    case QModem::MODEM_TRANSACTION_SET_DEVICE_HASHES:
        // The confirmation is not matched to a unit, so the first one pending in list order is
        // taken as written. This relies on the hashes going out in that same order. The break
        // keeps it to one unit per confirmation.
        for (QConfiguration *config : c.m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
            if (config->syncState == CONFIG_SYNC_PENDING) {
                config->syncState = CONFIG_SYNC_DONE;
                break;
            }
        }
        // Called after the unit is marked done, as it would otherwise still count as pending when
        // the next one is chosen.
        step.oneMoreOrComplete(c.set_modem_exdev_inner_hashes());
        return;
    default:
        itemWritten(step);
        return;
    }
}

// A configuration item written by the writer, or a parameter set's device
// type with its values to follow: the next value goes out, else the writer
// goes on with its next configuration.
void ConfigsAnswers::itemWritten(StickStep &step)
{
    // True means another value of the parameter set has gone out, so the configuration is not
    // finished and the step must stay as it is.
    if (c.m_params->write_next_param(step))
        return;
    step.stop();
    // Only a save of everything goes on to a further configuration; any other write ends with this
    // one.
    if (c.m_stick.modem().operationListKind() == MODEM_OPERATION_LIST_SAVE_ALL)
        step.oneMoreOrComplete(c.copy_next_config_to_modem());
    else
        step.complete();
}

StickClient::Operation ConfigsAnswers::run_operation(int code)
{
    // Skipped tells the caller that nothing went out, so there is no answer to wait for.
    const auto sent = [](bool s) { return s ? Operation::Sent : Operation::Skipped; };
    switch (code) {
    case MODEM_OPERATION_LOAD_CONFIG_NUMBERS:
        return sent(c.load_config_numbers_from_modem());
    case MODEM_OPERATION_LOAD_CONFIG_NAMES:
        return sent(c.load_config_names_from_modem());
    case MODEM_OPERATION_LOAD_STANDALONE_LINKS:
        return sent(c.load_links_from_modem(false));
    case MODEM_OPERATION_LOAD_DEVICE_LINKS:
        return sent(c.load_links_from_modem(true));
    case MODEM_OPERATION_LOAD_DEVICE_IDS:
        return sent(c.load_exedev_numbers_from_modem());
    // The type is the distance from the first code: PREPARE_SAVE_RC_SETS gives 0 and a code two
    // above it gives 2. The four codes therefore have to stay consecutive and in the order of the
    // type values.
    case MODEM_OPERATION_PREPARE_SAVE_RC_SETS:
    case MODEM_OPERATION_PREPARE_SAVE_PARAM_SETS:
    case MODEM_OPERATION_PREPARE_SAVE_DEVICES:
    case MODEM_OPERATION_PREPARE_SAVE_STANDALONE_SETS:
        // Sends nothing; it only marks what the following code writes.
        c.prepare_save_configs_to_modem(QConfiguration::CONFIG_TYPE_T(code - MODEM_OPERATION_PREPARE_SAVE_RC_SETS));
        return Operation::Skipped;
    // One call serves all four codes, because the marks set by the preparing code before it choose
    // what is written.
    case MODEM_OPERATION_SAVE_NEXT_RC_SET:
    case MODEM_OPERATION_SAVE_NEXT_PARAM_SET:
    case MODEM_OPERATION_SAVE_NEXT_DEVICE:
    case MODEM_OPERATION_SAVE_NEXT_STANDALONE_SET:
        return sent(c.copy_next_config_to_modem());
    case MODEM_OPERATION_LOAD_DEVICE_HASHES:
        return sent(c.load_inner_exdev_hashes_from_modem());
    case MODEM_OPERATION_LOAD_NEXT_CONFIG:
    case MODEM_OPERATION_LOAD_NEXT_CONFIG_AGAIN:
        return sent(c.load_next_config_from_modem());
    // An unknown code sends nothing and is passed over, not treated as a failure.
    default:
        return Operation::Skipped;
    }
}
