#include "remotes/remotecontrols.h"

#include "stick/sticksession.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "stick/modemanswerresult.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QTime>

#include <climits>

namespace {

// Argument word of the two list requests.
constexpr quint16 stickSetArgument = 0;
constexpr quint16 unitTableArgument = 1;

// Places in use by the memory figures; nonsense figures count as none.
int used_places(quint32 total, quint32 free)
{
    if (total <= free)
        return 0;
    return int(qMin<quint32>(total - free, INT_MAX - 2));
}

// The progress range of a read: one step per announced record and one for
// the end marker, never less than two so that a first record the figures
// did not announce cannot fill the bar.
int first_maximum(int expected)
{
    return qMax(expected + 1, 2);
}

// A list holds each RC once by id, system and group.
quint64 remote_key(const QRemoteControl &rc)
{
    return quint64(rc.id()) | (quint64(rc.group()) << 32) | (quint64(quint8(rc.system())) << 48);
}

// A stick that keeps handing out records (a list that never reaches its
// end marker) is stopped here: no set holds more RCs, and a list that
// repeats itself this often is not coming to an end either.
constexpr int mostRepeatedRecords = RemoteControls::MaxRcsPerSet;

} // namespace

bool RemoteControls::load_rc_list_from_modem()
{
    const QString text = tr("Чтение списка пультов с USB-stick...");
    m_pendingRcs.clear();
    // A stick lost on the way is told once, by the loss itself.
    const int losses = m_stick.stick_losses();

    if (m_stick.modem().operationListKind() != 0) {
        // The runner has just read the set's memory figures.
        if (m_stick.modem().memFree() == m_stick.modem().memTotal())
            return false;
        const int expected = used_places(m_stick.modem().memTotal(), m_stick.modem().memFree());
        emit m_stick.signal_modem_set_progress(0);
        emit m_stick.signal_modem_set_max_progress(first_maximum(expected));
        emit m_stick.signal_modem_operation_text(text);
        m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_RC_LIST);
        if (!start_rc_list_read(false, expected)) {
            // The job cannot go on without this list.
            m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
            emit m_stick.signal_modem_operation_fail();
        }
        return true;
    }

    if (!m_stick.get_modem_memory(true))
        return false;
    const int expected = used_places(m_stick.modem().memTotal(), m_stick.modem().memFree());

    bool sent = false;
    const bool accepted = read_rc_list_waiting(false, text, expected, sent);

    if (accepted) {
        emit signal_log(tr("Конец чтения в") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        emit signal_log(tr("Прочитано ") + QString::number(m_pendingRcs.size()));
        m_configs.edit_rc_set(current_rc_set_number(),
                              [this](QRemoteControlsConfiguration &set) { set.setRemoteControls(m_pendingRcs); });
        const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
        m_pendingRcs.clear();
        fill_rc_table(DATA_SOURCE_MODEM, set ? set->remoteControls() : QList<QRemoteControl>());
        return true;
    }

    // A frame the link refused never went out: nothing of ours to stop.
    if (sent)
        m_stick.stop_command();
    m_pendingRcs.clear();
    fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    if (m_stick.stick_losses() == losses)
        QUserPrompt::warning(window(), tr("Ошибка"), tr("Ошибка чтения списка пультов с USB-stick"), QMessageBox::Ok);
    return false;
}

bool RemoteControls::load_rc_list_from_device(unsigned char unit)
{
    if (m_configs.data_source() != DATA_SOURCE_MODEM)
        return false;
    const int losses = m_stick.stick_losses();
    if (!m_configs.modem_exe_device_choose(unit) || !m_stick.get_device_memory()) {
        fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
        return false;
    }

    const QExeDeviceConfiguration *device = currentExeDevice(m_configs.registry());
    const int expected = device ? used_places(device->rcCapacity, device->rcFree) : 0;

    bool sent = false;
    const bool accepted =
        read_rc_list_waiting(true, tr("Чтение списка пультов из блока управления..."), expected, sent);

    // The registry may have changed while the dialog waited.
    const QExeDeviceConfiguration *target = currentExeDevice(m_configs.registry());
    if (accepted) {
        if (target)
            m_configs.edit_unit(target->number, [this](QExeDeviceConfiguration &u) {
                u.remoteControls.setRemoteControls(m_pendingRcs);
            });
        fill_rc_table(DATA_SOURCE_EXEDEV,
                      target ? target->remoteControls.remoteControls() : QList<QRemoteControl>());
        m_pendingRcs.clear();
        m_widgets.tabs->setCurrentIndex(0);
        return true;
    }

    if (sent)
        m_stick.stop_command();
    if (target)
        m_configs.edit_unit(target->number, [](QExeDeviceConfiguration &u) { u.remoteControls.clear(); });
    fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    if (m_stick.stick_losses() == losses)
        QUserPrompt::warning(window(), tr("Ошибка"), tr("Ошибка чтения списка пультов из блока управления"),
                             QMessageBox::Ok);
    m_pendingRcs.clear();
    m_widgets.tabs->setCurrentIndex(0);
    return false;
}

bool RemoteControls::read_rc_list_waiting(bool fromDevice, const QString &text, int expected, bool &sent)
{
    bool accepted = false;
    do {
        m_pendingRcs.clear();
        // Cancellable: a stick that never ends its list must not hold the
        // window for ever.
        QWaitDialog *dialog = m_stick.create_wait_dialog(0, text, true, 0, first_maximum(expected));
        m_listDialog = dialog;
        m_stick.modem().setCurrentTransaction(fromDevice ? QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST
                                                         : QModem::MODEM_TRANSACTION_READ_RC_LIST);
        sent = start_rc_list_read(fromDevice, expected);
        accepted = sent && dialog && dialog->exec() == QDialog::Accepted;
        m_listDialog = nullptr;
        m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        delete dialog;
    } while (accepted && m_listReceived < m_listExpected && ask_reread_short_rc_list());
    return accepted;
}

bool RemoteControls::start_rc_list_read(bool fromDevice, int expected)
{
    m_listExpected = expected;
    m_listReceived = 0;
    m_listMaximum = first_maximum(expected);
    m_listKeys.clear();
    return m_stick.send_modem_request(MODEM_COMMAND_READ_RC_LIST, fromDevice ? unitTableArgument : stickSetArgument);
}

bool RemoteControls::ask_reread_short_rc_list()
{
    // Fewer records than the memory figures announce: some were lost on the
    // way (a repeated request moves the stick on to the next record).
    const QString text = tr("Список пультов прочитан не полностью: получено %1 из %2. Повторить чтение?")
                             .arg(m_listReceived)
                             .arg(m_listExpected);
    return QUserPrompt::warning(window(), tr("Внимание"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

void RemoteControls::request_next_rc(bool fromDevice)
{
    const QModem::MODEM_TRANSACTION_T transaction = m_stick.modem().currentTransaction();
    if (transaction != QModem::MODEM_TRANSACTION_READ_RC_LIST
        && transaction != QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST)
        return;

    // Called once per record. The wait dialogs accept themselves at their
    // maximum, but a list ends only with its end marker, however many
    // records the stick sends: the maximum stays ahead of the next record.
    ++m_listReceived;
    if (m_listReceived + 1 >= m_listMaximum) {
        m_listMaximum = m_listReceived + 2;
        if (m_stick.modem().operationListKind() != 0)
            emit m_stick.signal_modem_set_max_progress(m_listMaximum);
        else if (m_listDialog)
            m_listDialog->setMaxProgress(m_listMaximum);
    }

    // Nothing else would end the wait for an answer that cannot come.
    if (!m_stick.send_modem_request(MODEM_COMMAND_READ_NEXT_RC, fromDevice ? unitTableArgument : stickSetArgument))
        emit m_stick.signal_modem_operation_fail();
}

void RemoteControls::rc_list_answer(bool dataFrame, quint16 command, quint16 status, const QByteArray &payload)
{
    if (!dataFrame || command != MODEM_COMMAND_RC_RECORD) {
        m_stick.process_transaction_result(MODEM_ANSWER_RESULT_ERROR, status);
        return;
    }
    if (payload.size() <= 9) {
        m_stick.process_transaction_result(MODEM_ANSWER_RESULT_ERROR, 0xFFFF);
        return;
    }

    bool ok = false;
    const QRemoteControl rc = QRemoteControl::fromStickRecord(payload, &ok);
    if (!ok) {
        // The end marker. A reader with a dialog of its own asks about a
        // short list once the dialog has closed; inside a long operation
        // only here can the list be read again.
        const bool inList = m_stick.modem().operationListKind() != 0;
        if (inList && m_listReceived < m_listExpected && ask_reread_short_rc_list()) {
            m_pendingRcs.clear();
            emit m_stick.signal_modem_set_progress(0);
            const bool fromDevice =
                m_stick.modem().currentTransaction() == QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST;
            if (!start_rc_list_read(fromDevice, m_listExpected))
                emit m_stick.signal_modem_operation_fail();
            return;
        }
        m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        m_stick.stop_command();
        if (inList)
            m_stick.launch_modem_long_operation(false);
        else
            emit m_stick.signal_modem_operation_complete();
        return;
    }

    const bool known = m_listKeys.contains(remote_key(rc));
    if (!known && m_pendingRcs.size() >= MaxRcsPerSet) {
        end_overlong_rc_list();
        return;
    }
    if (known && m_listReceived - m_pendingRcs.size() >= mostRepeatedRecords) {
        end_overlong_rc_list();
        return;
    }
    if (!known) {
        m_listKeys.insert(remote_key(rc));
        m_pendingRcs.append(rc);
    }
    emit m_stick.signal_modem_operation_single();
    m_stick.process_transaction_result(MODEM_ANSWER_RESULT_OK, 0xFFFF);
}

void RemoteControls::end_overlong_rc_list()
{
    // The list is not what a set can hold: nothing of it is kept, and the
    // reader reports the failed read.
    m_stick.stop_command();
    // The wait ends first: the box that tells why is not shown over it.
    emit m_stick.signal_modem_operation_fail();
    QUserPrompt::warning(window(), tr("Ошибка"),
                         tr("USB-stick передает больше пультов, чем может содержать набор (%1). "
                            "Чтение списка пультов остановлено.")
                             .arg(MaxRcsPerSet));
}
