#include "remotes/remotesanswers.h"

#include "model/utf8text.h"

#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "remotes/remotecontrols.h"
#include "stick/sticksession.h"
#include "stick/stickanswer.h"
#include "stick/stickstep.h"

#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

StickClient::Takes RemotesAnswers::takes() const
{
    Takes takes;
    takes.answers = {QModem::MODEM_TRANSACTION_GET_DEVICE_RC_HASH,     QModem::MODEM_TRANSACTION_READ_RC_LIST,
                     QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST,    QModem::MODEM_TRANSACTION_FIND_RC,
                     QModem::MODEM_TRANSACTION_ADD_RC,                 QModem::MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC,
                     QModem::MODEM_TRANSACTION_READ_RC_SECRETS,        QModem::MODEM_TRANSACTION_WRITE_RC_SECRETS};
    takes.steps = {QModem::MODEM_TRANSACTION_READ_RC_LIST,       QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST,
                   QModem::MODEM_TRANSACTION_WRITE_RC_LIST,      QModem::MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE,
                   QModem::MODEM_TRANSACTION_DELETE_RC,          QModem::MODEM_TRANSACTION_ACTIVATE_RC,
                   QModem::MODEM_TRANSACTION_BLOCK_RC};
    takes.operations = {MODEM_OPERATION_SAVE_RC_SECRETS, MODEM_OPERATION_LOAD_RC_LIST, MODEM_OPERATION_LOAD_RC_SECRETS};
    return takes;
}

void RemotesAnswers::judge_answer(StickAnswer &a)
{
    switch (a.transaction()) {
    case QModem::MODEM_TRANSACTION_GET_DEVICE_RC_HASH:
        deviceRcHash(a);
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_LIST:
    case QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST:
        // The RC-list reader owns the list: it drops repeats, keeps its
        // dialog's maximum ahead of the records and asks about a short list.
        r.rc_list_answer(a.reply().isDataFrame, a.reply().commandWord, a.status(), a.payload());
        return;
    case QModem::MODEM_TRANSACTION_FIND_RC:
        rcFound(a);
        return;
    case QModem::MODEM_TRANSACTION_ADD_RC:
        // The wizard's listening polls are read as in identification; its
        // mode requests are answered with a status.
        if (a.request().isDataFrame && a.request().commandWord == MODEM_COMMAND_FIND_RC)
            rcFound(a);
        else
            a.statusPath();
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC:
        secretsByRc(a);
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS:
        secrets(a);
        return;
    case QModem::MODEM_TRANSACTION_WRITE_RC_SECRETS:
        writeSecrets(a);
        return;
    default:
        a.statusPath();
        return;
    }
}

void RemotesAnswers::deviceRcHash(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_RC_MEMORY_HASH)) {
        a.wrongKind();
        return;
    }
    const QExeDeviceConfiguration *unit = currentExeDevice(r.m_configs.registry());
    if (!unit || a.payload().size() != QRemoteControlsConfiguration::HashSize) {
        a.error(StickAnswer::noStatus);
        return;
    }
    const QByteArray hash = a.payload();
    r.m_configs.edit_unit(unit->number, [&hash](QExeDeviceConfiguration &u) { u.rcTableHash = hash; });
    a.ok();
}

void RemotesAnswers::rcFound(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_RC_FOUND)) {
        a.error(a.status() & 0xFF);
        return;
    }
    const QByteArray &payload = a.payload();
    if (payload.size() < 8 || a.u32(0) == 0xFFFFFFFFu) {
        emit r.signal_rc_found(0xFFFFFFFFu, 0, QRemoteControl::RC_SYSTEM_T(0), 0, QString());
        return;
    }
    QString owner;
    if (payload.size() > 8) {
        QByteArray text = payload.mid(8);
        const int zero = text.indexOf('\0');
        if (zero >= 0)
            text.truncate(zero);
        owner = utf8Text(text);
    }
    emit r.signal_rc_found(a.u32(0), a.u16(4), QRemoteControl::toSystem(a.p(6)), a.p(7), owner);
}

void RemotesAnswers::secretsByRc(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_RC_SECRETS_DATA)) {
        a.wrongKind();
        return;
    }
    r.m_rcSecretsData.append(a.payload());
    // Only the answer to the last batch completes the read; a batch that
    // cannot go out fails it rather than leave the data cut short.
    if (r.m_pendingRcs.isEmpty()) {
        a.ok();
        return;
    }
    if (!r.request_modem_rc_secrets(false)) {
        a.followUpFailed();
        return;
    }
    emit m_stick.signal_modem_operation_single();
}

void RemotesAnswers::secrets(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_RC_SECRETS_DATA)) {
        a.wrongKind();
        return;
    }
    const QByteArray &payload = a.payload();
    if (payload.isEmpty()) {
        a.ok();
        return;
    }
    // A stick that never sends the empty part would fill the memory.
    if (!r.rc_secrets_fit(payload.size())) {
        r.end_overlong_rc_secrets();
        return;
    }
    // Only the empty part ends the read: the long operation's dialog ends
    // itself at its maximum, so a longer read raises it first.
    ++r.m_rcSecretsParts;
    if (m_stick.modem().operationListKind() != 0 && r.m_rcSecretsParts >= MODEM_RC_SECRETS_READ_STEPS)
        emit m_stick.signal_modem_set_max_progress(r.m_rcSecretsParts + 1);
    emit m_stick.signal_modem_operation_single();
    r.m_rcSecretsData.append(payload);
    if (!m_stick.send_modem_request(MODEM_COMMAND_READ_RC_SECRETS, 0))
        a.followUpFailed();
}

// Writing the additional RC data, one chunk per good status. Only a chunk
// the stick confirmed counts as written: a busy answer waits for the
// progress poll, a refusal ends the step.
void RemotesAnswers::writeSecrets(StickAnswer &a)
{
    if (!a.request().hasExpectedAnswer())
        return;
    if (!(a.isData(MODEM_COMMAND_STATUS) || a.isShort(MODEM_COMMAND_SHORT_STATUS)) || !a.checkAnswer()) {
        a.wrongKind();
        return;
    }
    if ((a.status() & 0xFF) == MODEM_STATUS_BUSY) {
        a.busy();
        return;
    }
    if (a.status() == MODEM_STATUS_ACCESS_DENIED) {
        a.accessDenied();
        return;
    }
    // The step counter holds how much of the data the stick has taken.
    const int size = r.m_rcSecretsData.size();
    const int written = m_stick.current_step();
    if (written >= size) {
        a.ok();
        return;
    }
    emit m_stick.signal_modem_operation_single();
    const int n = qMin(size - written, MODEM_RC_SECRETS_CHUNK);
    if (!m_stick.send_modem_request(MODEM_COMMAND_WRITE_RC_SECRETS, 0, r.m_rcSecretsData.mid(written, n))) {
        a.followUpFailed();
        return;
    }
    m_stick.set_current_step(written + n);
}

void RemotesAnswers::step_confirmed(StickStep &step)
{
    switch (step.transaction()) {
    case QModem::MODEM_TRANSACTION_READ_RC_LIST:
        r.request_next_rc(false);
        return;
    case QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST:
        r.request_next_rc(true);
        return;
    case QModem::MODEM_TRANSACTION_WRITE_RC_LIST:
        writeRcListToStick(step);
        return;
    case QModem::MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE:
        writeRcListThroughUnit(step);
        return;
    case QModem::MODEM_TRANSACTION_DELETE_RC:
        pendingRcStep(step, r.delete_next_rc_device(false));
        return;
    case QModem::MODEM_TRANSACTION_ACTIVATE_RC:
        pendingRcStep(step, r.set_next_rc_activated(false, true));
        return;
    case QModem::MODEM_TRANSACTION_BLOCK_RC:
        pendingRcStep(step, r.set_next_rc_activated(false, false));
        return;
    default:
        return;
    }
}

// A step of delete, block or activate: a further request went out, or the
// queue is done; a step function that could not send its request has
// failed the wait itself.
void RemotesAnswers::pendingRcStep(StickStep &step, bool sentAnother)
{
    if (sentAnother)
        step.single();
    else if (r.m_pendingRcs.isEmpty())
        step.complete();
}

void RemotesAnswers::writeRcListToStick(StickStep &step)
{
    if (!r.m_pendingRcs.isEmpty())
        r.m_pendingRcs.removeFirst();
    if (!r.m_pendingRcs.isEmpty()) {
        step.single();
        step.sendOrFail(MODEM_COMMAND_WRITE_RC, 0, r.m_pendingRcs.first().toStickRecord());
        return;
    }
    step.stop();
    step.nextCode();
}

// Each RC written to the stick and the unit goes into the current set, and
// its owner into every set.
void RemotesAnswers::writeRcListThroughUnit(StickStep &step)
{
    if (r.m_pendingRcs.isEmpty()) {
        step.stop();
        step.complete();
        return;
    }
    const QRemoteControl written = r.m_pendingRcs.first();
    if (const QRemoteControlsConfiguration *current = currentRcSet(r.m_configs.registry())) {
        r.m_configs.edit_rc_set(current->number, [&written](QRemoteControlsConfiguration &set) {
            bool found = false;
            for (const QRemoteControl &rc : set.remoteControls()) {
                if (rc.id() == written.id() && rc.group() == written.group() && rc.system() == written.system()) {
                    found = true;
                    break;
                }
            }
            if (found)
                set.updateRemoteControl(written);
            else
                set.addRemoteControl(written);
        });
    }
    r.m_configs.set_owner_in_every_set(written.id(), written.system(), written.ownerName());
    r.m_pendingRcs.removeFirst();
    if (!r.m_pendingRcs.isEmpty()) {
        step.single();
        step.sendOrFail(MODEM_COMMAND_WRITE_RC, m_stick.modem().standAloneMode() ? 0 : 1,
                        r.m_pendingRcs.first().toStickRecord());
        return;
    }
    step.stop();
    step.complete();
}

StickClient::Operation RemotesAnswers::run_operation(int code)
{
    switch (code) {
    case MODEM_OPERATION_SAVE_RC_SECRETS:
        return r.save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T(0)) ? Operation::Sent : Operation::Skipped;
    case MODEM_OPERATION_LOAD_RC_LIST:
        return r.load_rc_list_from_modem() ? Operation::SentTakeNext : Operation::Skipped;
    case MODEM_OPERATION_LOAD_RC_SECRETS:
        return r.load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T(0)) ? Operation::Sent : Operation::Skipped;
    default:
        return Operation::Skipped;
    }
}
