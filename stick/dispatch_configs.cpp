// The answers that fill the configuration registry: catalogue, items, parameter values, pairing, firmware slots.

#include "stick/dispatch.h"
#include "stick/roadquestion.h"

#include "model/qdeviceparamsconfiguration.h"
#include "model/qexeflashconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <memory>

namespace dispatch {

// One parameter value of a set being read; the next is asked for until
// every parameter has its value.
void Dispatch::parameterValues()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (!sameParamId()) {
        error(noStatus);
        return;
    }
    // A pending block is a two-byte parameter id, low byte first, and grows to three bytes once
    // its value is in. The one list thus holds both the questions still open and the answers
    // already read.
    const QByteArray id = payload.left(2);
    int index = -1;
    for (int i = 0; i < w.pending_blocks.size(); ++i) {
        const QByteArray &block = w.pending_blocks.at(i);
        if (block.size() > 1 && block.left(2) == id) {
            index = i;
            break;
        }
    }
    // An id that is not in the list is a wrong answer, and so is one whose block already has its
    // value: appending again would spoil that block. The search above stops at the first match, so
    // ids in the list have to be unique.
    if (index < 0 || w.pending_blocks.at(index).size() != 2) {
        error(noStatus);
        return;
    }
    w.pending_blocks[index].append(char(p(2)));

    // Looked through from the start after each answer, so parameters are asked for in list order
    // with one request on its way at a time.
    for (const QByteArray &block : qAsConst(w.pending_blocks)) {
        if (block.size() == 2) {
            emit w.signal_modem_operation_single();
            // The id is put together low byte first: a block of 0x34, 0x12 asks for parameter
            // 0x1234.
            if (!w.request_device_param(quint16(quint8(block.at(0)) | (quint8(block.at(1)) << 8))))
                followUpFailed();
            return;
        }
    }
    ok();
}

// Keeps the hash of the selected unit's remote-control table as raw bytes; nothing is compared
// here. With no unit selected there is nowhere to put it, and the step ends as an error.
void Dispatch::deviceRcHash()
{
    if (!isData(MODEM_COMMAND_RC_MEMORY_HASH)) {
        wrongKind();
        return;
    }
    QExeDeviceConfiguration *unit = currentUnit();
    if (!unit || payload.size() != QRemoteControlsConfiguration::HashSize) {
        error(noStatus);
        return;
    }
    unit->rcTableHash = payload;
    ok();
}

// Which configurations the stick holds: the registry is filled anew.
void Dispatch::configNumbers()
{
    if (!isData(MODEM_COMMAND_CONFIG_NUMBERS)) {
        wrongKind();
        return;
    }
    // Checked before anything is cleared, so a wrong answer leaves the registry as it was.
    if (payload.size() != MODEM_CONFIG_NUMBERS_SIZE || !tree()) {
        error(noStatus);
        return;
    }
    // Each type is emptied, also those the answer's ranges do not cover.
    for (int type = 0; type < QConfiguration::TypeCount; ++type)
        tree()->clearConfigurations(QConfiguration::CONFIG_TYPE_T(type));
    for (const ModemConfigNumberRange &range : MODEM_CONFIG_NUMBER_RANGES) {
        // The last number is included. The counter is an int because a quint8 could never pass a
        // last number of 255 and the loop would not end.
        for (int n = 0; n <= range.last; ++n) {
            if (!modemConfigNumberPresent(payload, range.start, n))
                continue;
            const auto number = quint8(n);
            std::unique_ptr<QConfiguration> made;
            // A range of a type not named here becomes a unit in the default branch, so a new kind
            // of configuration needs its own case.
            switch (range.type) {
            case QConfiguration::CONFIG_TYPE_RC:
                made = std::make_unique<QRemoteControlsConfiguration>(number);
                break;
            case QConfiguration::CONFIG_TYPE_PARAMS:
                // The type is not part of this answer; paramsDeviceType() fills it in later.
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
            tree()->addConfiguration(QConfiguration::CONFIG_TYPE_T(range.type), std::move(made));
        }
    }
    ok();
}

// One configuration item of the catalogue; the next configuration still
// waiting is asked for until none is left.
void Dispatch::item(bool accepted, const std::function<void(QConfiguration *)> &store,
                    const std::function<bool()> &next, int skipType)
{
    if (!isData(MODEM_COMMAND_CONFIG_ITEM)) {
        wrongKind();
        return;
    }
    // The caller has judged the payload already. This must stay ahead of the lookup, which takes
    // the type and number from the first two bytes.
    if (!accepted) {
        error(noStatus);
        return;
    }
    // A configuration the registry does not hold is passed over, and the reading goes on with the
    // next one.
    if (QConfiguration *c = configuration(p(0), p(1))) {
        store(c);
        // Looked at before the state becomes done: an item for a configuration that was not
        // waiting moves no progress.
        if (c->syncState == CONFIG_SYNC_PENDING || c->syncState == CONFIG_SYNC_ACTIVE)
            emit w.signal_modem_operation_single();
        c->syncState = CONFIG_SYNC_DONE;
    }
    // True means that another request was taken care of, so the step stays open for its answer.
    if (next())
        return;
    // A negative skipType leaves the states alone. Otherwise what never reached done is marked
    // skipped before the step ends.
    if (skipType >= 0 && tree()) {
        for (QConfiguration *c : tree()->configurationsOfType(QConfiguration::CONFIG_TYPE_T(skipType)))
            if (c->syncState != CONFIG_SYNC_DONE)
                c->syncState = CONFIG_SYNC_SKIPPED;
    }
    ok();
}

// Sets the device type of one parameter set, accepting only an answer that names the set the
// request asked about.
void Dispatch::paramsDeviceType()
{
    if (!isData(MODEM_COMMAND_CONFIG_ITEM)) {
        wrongKind();
        return;
    }
    const QByteArray asked = request.payload();
    // The length tests come first because the bytes compared after them may not exist. The payload
    // is type, set number, item and device type.
    if (payload.size() != 4 || p(2) != MODEM_CONFIG_ITEM_DEVICE_TYPE
        || p(0) != QConfiguration::CONFIG_TYPE_PARAMS || asked.size() < 2 || p(1) != quint8(asked.at(1))) {
        error(noStatus);
        return;
    }
    auto *set = dynamic_cast<QDeviceParamsConfiguration *>(
        configuration(QConfiguration::CONFIG_TYPE_PARAMS, p(1)));
    if (!set) {
        error(noStatus);
        return;
    }
    // A device type the program does not know is no error: the set is kept without a type and the
    // step succeeds.
    set->deviceType = w.device_types.count(p(3)) == 1 ? int(p(3)) : QDeviceParamsConfiguration::NoDeviceType;
    ok();
}

// Pairing: current_step holds the unit paired again, or 255 while a new
// one is searched.
void Dispatch::pairing()
{
    if (!isData(MODEM_COMMAND_INIT_DEVICE_STATE) || payload.size() != 2) {
        wrongKind();
        return;
    }
    const quint8 state = p(0);
    const quint8 unit = p(1);
    const bool searchingNew = w.current_step == QConfiguration::NoNumber;
    switch (state) {
    case 0:
        unitSilent();
        return;
    case 1:
        // The search wanted a new unit but a registered one replied, so the user decides: going on
        // treats the reply like silence, stopping fails the operation. A unit missing from the
        // registry is mentioned without a name.
        if (searchingNew) {
            const QConfiguration *known = configuration(QConfiguration::CONFIG_TYPE_EXEDEV, unit);
            const QString extra = known ? MainWindow::tr("(Имя: %1)").arg(shownName(known->name)) : QString();
            const QMessageBox::StandardButton answer = askOnStickRoad(
                w, MainWindow::tr("Внимание"),
                MainWindow::tr("Получен ответ от уже зарегистрированного блока управления%1. "
                               "Продолжить поиск?")
                    .arg(extra),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer == QMessageBox::Yes)
                unitSilent();
            else
                emit w.signal_modem_operation_fail();
            return;
        }
        // With current_step 7, a reply from unit 7 ends the step, while one from unit 9 counts as
        // if nobody had replied.
        if (unit == w.current_step)
            ok();
        else
            unitSilent();
        return;
    case 2:
        w.paired_unit_number = unit;
        // A new unit is accepted under whatever number it reports; a unit paired again must report
        // its own.
        if (searchingNew || unit == w.current_step)
            ok();
        else
            unitSilent();
        return;
    default:
        error(MODEM_STATUS_INTERNAL_ERROR);
        return;
    }
}

// The firmware images the stick keeps, one slot per answer.
void Dispatch::flashInfo()
{
    if (!isData(MODEM_COMMAND_FLASH_INFO)) {
        error(s);
        return;
    }
    // Request and answer both carry the slot in the argument word. They must agree, or an answer
    // about one slot would be filed under another.
    const int slot = modemFlashSlotOf(reply.argumentWord);
    if (slot != modemFlashSlotOf(request.argumentWord) || payload.size() != 9) {
        error(noStatus);
        return;
    }
    const quint8 state = p(0);
    // State 0 ends the listing: this slot gets no entry and the later ones are not asked for.
    if (state == 0) {
        emit w.signal_modem_operation_complete();
        return;
    }
    if (state != 1 && state != 2) {
        // A state the listing does not know: a wrong answer, not a slot.
        error(noStatus);
        return;
    }
    auto entry = std::make_unique<QExeFlashConfiguration>(quint8(slot));
    // The nine bytes are one of state, four of header and four of size. A slot in state 2 is
    // listed too, but with neither header nor size set.
    if (state == 1) {
        entry->setHeader(payload.mid(1, 4));
        entry->size = int(u32(5));
    }
    if (tree())
        tree()->addConfiguration(QConfiguration::CONFIG_TYPE_FLASH, std::move(entry));
    // With 16 slots, slot 15 is the last, so no request for slot 16 goes out.
    if (slot == flashSlotCount - 1) {
        emit w.signal_modem_operation_complete();
        return;
    }
    emit w.signal_modem_operation_single();
    if (!w.request_modem_device_flash_info(uchar(slot + 1)))
        followUpFailed();
}

} // namespace dispatch
