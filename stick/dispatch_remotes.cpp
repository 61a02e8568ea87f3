// The answers about remote controls: RC records, a heard RC, the additional RC data.

#include "stick/dispatch.h"

namespace dispatch {

void Dispatch::rcRecord()
{
    // The RC-list reader owns the list: it drops repeats, keeps its dialog's
    // maximum ahead of the records and asks about a short list.
    w.rc_list_answer(reply.isDataFrame, reply.commandWord, s, payload);
}

void Dispatch::rcFound()
{
    if (!isData(MODEM_COMMAND_RC_FOUND)) {
        error(s & 0xFF);
        return;
    }
    if (payload.size() < 8 || u32(0) == 0xFFFFFFFFu) {
        emit w.signal_rc_found(0xFFFFFFFFu, 0, QRemoteControl::RC_SYSTEM_T(0), 0, QString());
        return;
    }
    QString owner;
    if (payload.size() > 8) {
        QByteArray text = payload.mid(8);
        const int zero = text.indexOf('\0');
        if (zero >= 0)
            text.truncate(zero);
        owner = QString::fromUtf8(text);
    }
    emit w.signal_rc_found(u32(0), u16(4), QRemoteControl::toSystem(p(6)), p(7), owner);
}

void Dispatch::secretsByRc()
{
    if (!isData(MODEM_COMMAND_RC_SECRETS_DATA)) {
        wrongKind();
        return;
    }
    w.rc_secrets_data.append(payload);
    // Only the answer to the last batch completes the read; a batch that
    // cannot go out fails it rather than leave the data cut short.
    if (w.pending_rcs.isEmpty()) {
        ok();
        return;
    }
    if (!w.request_modem_rc_secrets(false)) {
        followUpFailed();
        return;
    }
    emit w.signal_modem_operation_single();
}

void Dispatch::secrets()
{
    if (!isData(MODEM_COMMAND_RC_SECRETS_DATA)) {
        wrongKind();
        return;
    }
    if (payload.isEmpty()) {
        ok();
        return;
    }
    // A stick that never sends the empty part would fill the memory.
    if (payload.size() > w.rc_secrets_limit - w.rc_secrets_data.size()) {
        w.end_overlong_rc_secrets();
        return;
    }
    // Only the empty part ends the read: the long operation's dialog ends
    // itself at its maximum, so a longer read raises it first.
    ++w.rc_secrets_parts;
    if (w.modem.operationListKind() != 0 && w.rc_secrets_parts >= MODEM_RC_SECRETS_READ_STEPS)
        emit w.signal_modem_set_max_progress(w.rc_secrets_parts + 1);
    emit w.signal_modem_operation_single();
    w.rc_secrets_data.append(payload);
    if (!w.send_modem_request(MODEM_COMMAND_READ_RC_SECRETS, 0))
        followUpFailed();
}

// Writing the additional RC data, one chunk per good status. Only a chunk
// the stick confirmed counts as written: a busy answer waits for the
// progress poll, a refusal ends the step.
void Dispatch::writeSecrets()
{
    if (!request.hasExpectedAnswer())
        return;
    if (!(isData(MODEM_COMMAND_STATUS) || isShort(MODEM_COMMAND_SHORT_STATUS))
        || !request.checkAnswer(reply, &s)) {
        wrongKind();
        return;
    }
    if ((s & 0xFF) == MODEM_STATUS_BUSY) {
        busy();
        return;
    }
    if (s == MODEM_STATUS_ACCESS_DENIED) {
        accessDenied();
        return;
    }
    const int size = w.rc_secrets_data.size();
    if (w.current_step >= size) {
        ok();
        return;
    }
    emit w.signal_modem_operation_single();
    const int n = qMin(size - w.current_step, MODEM_RC_SECRETS_CHUNK);
    if (!w.send_modem_request(MODEM_COMMAND_WRITE_RC_SECRETS, 0, w.rc_secrets_data.mid(w.current_step, n))) {
        followUpFailed();
        return;
    }
    w.current_step += n;
}

} // namespace dispatch
