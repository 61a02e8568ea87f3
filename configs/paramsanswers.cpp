/*
 * Drives parameter transfers as chains in which each stick answer triggers the next request. The
 * blocks in the view's m_pendingBlocks hold the state of a read: a value answer fills its block,
 * then the first block still empty is requested, until none is left. Writes advance the same way
 * through step_confirmed, which has the view send its next block. A device type answer goes
 * straight into the registry's set instead.
 */
#include "configs/paramsanswers.h"

#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "stick/stickanswer.h"
#include "stick/sticksession.h"
#include "stick/stickstep.h"

#include "model/qdeviceparamsconfiguration.h"

StickClient::Takes ParamsAnswers::takes() const
{
    Takes takes;
    takes.answers = {QModem::MODEM_TRANSACTION_READ_DEVICE_PARAMS, QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS,
                     QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE};
    takes.steps = {QModem::MODEM_TRANSACTION_WRITE_DEVICE_PARAMS};
    takes.operations = {MODEM_OPERATION_LOAD_PARAMS_DEVTYPE, MODEM_OPERATION_LOAD_PARAMS};
    return takes;
}

void ParamsAnswers::judge_answer(StickAnswer &a)
{
    switch (a.transaction()) {
    case QModem::MODEM_TRANSACTION_READ_DEVICE_PARAMS:
    case QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS:
        parameterValues(a);
        return;
    case QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE:
        paramsDeviceType(a);
        return;
    default:
        a.statusPath();
        return;
    }
}

// One parameter value of a set being read; the next is asked for until
// every parameter has its value.
void ParamsAnswers::parameterValues(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_PARAM_VALUE)) {
        a.wrongKind();
        return;
    }
    if (!a.sameParamId()) {
        a.error(StickAnswer::noStatus);
        return;
    }
    const QByteArray id = a.payload().left(2);
    int index = -1;
    for (int i = 0; i < v.m_pendingBlocks.size(); ++i) {
        const QByteArray &block = v.m_pendingBlocks.at(i);
        if (block.size() > 1 && block.left(2) == id) {
            index = i;
            break;
        }
    }
    // A block of two bytes holds just its id and still waits for a value. One already filled has
    // three, so a repeated answer ends in an error instead of adding a second value: [5, 0] takes
    // 7 and becomes [5, 0, 7].
    if (index < 0 || v.m_pendingBlocks.at(index).size() != 2) {
        a.error(StickAnswer::noStatus);
        return;
    }
    v.m_pendingBlocks[index].append(char(a.p(2)));

    // The answer is settled with ok only once no two-byte block remains; until then the method
    // returns after the next request.
    for (const QByteArray &block : qAsConst(v.m_pendingBlocks)) {
        if (block.size() == 2) {
            emit v.m_stick.signal_modem_operation_single();
            if (!v.request_device_param(ParameterView::block_id(block)))
                a.followUpFailed();
            return;
        }
    }
    a.ok();
}

void ParamsAnswers::paramsDeviceType(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_CONFIG_ITEM)) {
        a.wrongKind();
        return;
    }
    const QByteArray asked = a.request().payload();
    // The payload is set type, set number, item, value. Sizes are tested before the bytes they
    // guard, and the number must match the requested one, or another set would get this device
    // type.
    if (a.payload().size() != 4 || a.p(2) != MODEM_CONFIG_ITEM_DEVICE_TYPE
        || a.p(0) != QConfiguration::CONFIG_TYPE_PARAMS || asked.size() < 2 || a.p(1) != quint8(asked.at(1))) {
        a.error(StickAnswer::noStatus);
        return;
    }
    auto *set = dynamic_cast<QDeviceParamsConfiguration *>(
        v.m_registry.configuration(QConfiguration::CONFIG_TYPE_PARAMS, a.p(1)));
    if (!set) {
        a.error(StickAnswer::noStatus);
        return;
    }
    // A type the editors don't offer is stored as NoDeviceType, and the answer still counts as
    // good.
    set->deviceType = v.m_deviceTypes.count(a.p(3)) == 1 ? int(a.p(3)) : QDeviceParamsConfiguration::NoDeviceType;
    a.ok();
}

void ParamsAnswers::step_confirmed(StickStep &step)
{
    if (v.write_next_param(step))
        return;
    step.stop();
    step.complete();
}

StickClient::Operation ParamsAnswers::run_operation(int code)
{
    switch (code) {
    case MODEM_OPERATION_LOAD_PARAMS_DEVTYPE:
        // With no current set the number passed is 255.
        return v.load_params_devtype_from_modem(v.current_params_set_number()) ? Operation::Sent
                                                                               : Operation::Skipped;
    case MODEM_OPERATION_LOAD_PARAMS:
        return v.load_params_from_modem(v.current_params_set_number()) ? Operation::SentTakeNext
                                                                       : Operation::Skipped;
    default:
        return Operation::Skipped;
    }
}
