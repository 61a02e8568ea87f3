/*
 * Moves the additional RC data between the stick and m_rcSecretsData, and asks for it RC by RC.
 * Whole reads and writes go through runRequest, which gets a shape describing the wait and a
 * callable that sends the opening request. The read by RC instead uses up m_pendingRcs batch by
 * batch, so that list must be filled and its transaction current before the first call.
 */
#include "remotes/remotecontrols.h"

#include "stick/sticksession.h"

#include "widgets/quserprompt.h"
#include "link/qinterface_manager.h"
#include "stick/requestshape.h"

#include <QtGlobal>

// The additional RC data the stick keeps: the program holds it as one opaque
// byte string and moves it whole or per RC. The further parts, chunks and
// batches are sent from the reply path.

namespace {

constexpr quint16 readAllFirst = 2;
constexpr quint16 writeFirst = 2;
constexpr quint16 byRcFirst = 10;
constexpr quint16 byRcNext = 8;

} // namespace

bool RemoteControls::load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T kind)
{
    Q_UNUSED(kind)
    if (!m_stick.modem().connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_READ_RC_SECRETS;
    shape.text = tr("Запрос дополнительных данных с USB-stick...");
    shape.listMaximum = MODEM_RC_SECRETS_READ_STEPS;
    shape.stopAfter = true;
    // Bytes and part count are reset together right before sending, so an earlier read cannot mix
    // with this one.
    return m_stick.runRequest(shape, [this] {
        m_rcSecretsData.clear();
        m_rcSecretsParts = 0;
        return m_stick.send_modem_request(MODEM_COMMAND_READ_RC_SECRETS, readAllFirst);
    });
}

// Data that exactly fills the limit still fits: with a limit of 100 and 90 bytes held, 10 more
// pass and 11 do not. Subtracting in 64 bits keeps a huge count from overflowing.
bool RemoteControls::rc_secrets_fit(qint64 more) const
{
    return more <= qint64(m_rcSecretsLimit) - m_rcSecretsData.size();
}

void RemoteControls::end_overlong_rc_secrets()
{
    // Data cut short is no copy of what the stick holds: nothing is kept.
    // The wait ends before the message, which stays the last word.
    m_rcSecretsData.clear();
    m_stick.stop_command();
    emit m_stick.signal_modem_operation_fail();
    QUserPrompt::warning(window(), tr("Ошибка"),
                         tr("USB-stick передает больше дополнительных данных пультов, чем может содержать "
                            "(%1 байт). Чтение дополнительных данных остановлено.")
                             .arg(m_rcSecretsLimit),
                         QMessageBox::Ok);
}

bool RemoteControls::save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T kind)
{
    Q_UNUSED(kind)
    if (!m_stick.modem().connected() || m_rcSecretsData.isEmpty())
        return false;
    const int size = m_rcSecretsData.size();
    // Rounds up so a partial last chunk counts: if a chunk were 100 bytes, 250 bytes would give
    // 349 / 100 = 3 chunks and a progress range of 4.
    const int chunks = (size + MODEM_RC_SECRETS_CHUNK - 1) / MODEM_RC_SECRETS_CHUNK;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_WRITE_RC_SECRETS;
    shape.text = tr("Запись дополнительных данных в USB-stick...");
    shape.listMaximum = chunks + 1;
    shape.stopAfter = true;
    shape.style = 0;
    shape.value = 0;
    shape.maximum = chunks + 1;
    return m_stick.runRequest(shape, [this, size] {
        m_stick.set_current_step(0);
        const int n = qMin(size, MODEM_RC_SECRETS_CHUNK);
        if (!m_stick.send_modem_request(MODEM_COMMAND_WRITE_RC_SECRETS, writeFirst, m_rcSecretsData.left(n)))
            return false;
        // The step counts bytes sent, not chunks, and moves only once the first chunk was
        // accepted.
        m_stick.set_current_step(n);
        return true;
    });
}

bool RemoteControls::request_modem_rc_secrets()
{
    return request_modem_rc_secrets(false);
}

// False means either that no RCs are left or that the request could not be sent. RCs leave
// m_pendingRcs as they are packed, before the send.
bool RemoteControls::request_modem_rc_secrets(bool first)
{
    if (m_pendingRcs.isEmpty()
        || m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC)
        return false;
    const int batch = first ? MODEM_RC_SECRETS_FIRST_BATCH : MODEM_RC_SECRETS_NEXT_BATCH;
    QByteArray keys;
    for (int taken = 0; taken < batch && !m_pendingRcs.isEmpty(); ++taken) {
        const QRemoteControl rc = m_pendingRcs.takeFirst();
        const quint32 id = rc.id();
        // Each RC takes five bytes, the system and then the id with its low byte first: id
        // 0x01020304 goes out as 04 03 02 01.
        keys.append(char(quint8(rc.system())));
        for (int shift = 0; shift < 32; shift += 8)
            keys.append(char((id >> shift) & 0xFF));
    }
    return m_stick.send_modem_request(MODEM_COMMAND_READ_RC_SECRETS, first ? byRcFirst : byRcNext, keys);
}
