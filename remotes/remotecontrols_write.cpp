/*
 * Sends queued RC changes to the stick one request at a time and keeps the current set in step
 * with the answers. A public action checks its conditions, fills m_pendingRcs, sets the
 * transaction and sends the first request, then waits in a dialog. While the dialog runs,
 * RemotesAnswers gets each confirmation: for deleting, blocking and activating it calls the step
 * function here again, and for list writes it moves the queue on itself. The transaction therefore
 * has to be set before the first request and stay set until the wait ends.
 */
#include "remotes/remotecontrols.h"

#include "stick/sticksession.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qrctablewidget.h"

#include <memory>

// Changes of several RCs, one request each: writing a list, deleting,
// blocking and activating. The queue is m_pendingRcs; its head is the RC whose
// request is in flight, and each confirmed head is applied to the current set
// before the next request goes out.

namespace {

// Seven bytes: system, four bytes of id and two of group, both low byte first. System 1, id
// 0x01020304 and group 0x0105 give 01 04 03 02 01 05 01.
QByteArray deletePayload(const QRemoteControl &rc)
{
    QByteArray payload;
    payload.append(char(quint8(rc.system())));
    const quint32 id = rc.id();
    for (int i = 0; i < 4; ++i)
        payload.append(char((id >> (8 * i)) & 0xFF));
    payload.append(char(rc.group() & 0xFF));
    payload.append(char(rc.group() >> 8));
    return payload;
}

} // namespace

quint16 RemoteControls::rc_change_argument() const
{
    // Stand-alone: the stick only; otherwise the stick and the control unit.
    return m_stick.modem().standAloneMode() ? 0 : 1;
}

uchar RemoteControls::current_rc_set_number() const
{
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    return set ? set->number : QConfiguration::NoNumber;
}

// The caller leaves the unsent RC at the head of the queue. RemotesAnswers::pendingRcStep
// completes the wait only when the queue is empty, so a failed send isn't reported as success.
void RemoteControls::rc_step_send_failed()
{
    // Nothing would ever answer: the wait ends as a failure now.
    m_stick.stop_command();
    emit m_stick.signal_modem_operation_fail();
}

// After an unconfirmed end the unit may hold some of the changes and not others, so the remembered
// hash can't be relied on and is dropped.
void RemoteControls::settle_rc_table_hash(bool changeConfirmed)
{
    const uchar set = current_rc_set_number();
    if (changeConfirmed)
        sync_rc_config_with_exe_config(set);
    else
        forget_rc_table_hash(set);
}

// Returns the result of the write only when run on its own. Inside a long operation it returns
// once the first request is out, and true means just that the step was taken up.
bool RemoteControls::save_rc_list_to_modem(QList<QRemoteControl> list, bool throughDevice)
{
    const QString text = tr("Запись пультов на USB-stick...");
    // What the stick keeps of an owner is what the program keeps.
    for (QRemoteControl &rc : list)
        rc.setOwnerName(QRemoteControl::limitOwnerText(rc.ownerName()));
    m_pendingRcs = list;
    const bool inList = m_stick.modem().operationListKind() != 0;
    // An empty list counts as done on its own. Inside a long operation it gives false, because no
    // request goes out whose answer could carry the job on.
    if (m_pendingRcs.isEmpty())
        return !inList;

    QWaitDialog *dialog = nullptr;
    if (inList)
        emit m_stick.signal_modem_operation_text(text);
    else
        dialog = m_stick.create_wait_dialog(0, text, false, 0, m_pendingRcs.size());

    m_stick.modem().setCurrentTransaction(throughDevice ? QModem::MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE
                                              : QModem::MODEM_TRANSACTION_WRITE_RC_LIST);
    // The later records are sent from RemotesAnswers with the same argument rule, so both places
    // must change together.
    const quint16 argument = throughDevice ? rc_change_argument() : 0;
    if (!m_stick.send_modem_request(MODEM_COMMAND_WRITE_RC, argument, m_pendingRcs.first().toStickRecord())) {
        m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        delete dialog;
        // The running operation learns of the failure through the signal, not through the return
        // value.
        if (inList) {
            emit m_stick.signal_modem_operation_fail();
            return true;
        }
        return false;
    }
    if (inList) {
        // The unit's table is about to change while the job runs on.
        if (throughDevice)
            forget_rc_table_hash(current_rc_set_number());
        return true;
    }

    // The answers arrive while exec() runs, and the queue shrinks meanwhile. That is why the
    // dialog got its maximum from the full queue beforehand.
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog;
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    // On success the step handler has already stopped the command before completing the wait.
    if (!accepted)
        m_stick.stop_command();
    // A write to the stick alone leaves the unit's table as it was, so its hash stays valid.
    if (throughDevice)
        settle_rc_table_hash(accepted);
    return accepted;
}

void RemoteControls::ui_delete_rc_button_clicked()
{
    // Deleting is closed at the user level, unlike blocking and activating. The table must also
    // show the stick's RCs, because the selected rows are used as indices into the current set.
    if (m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_USER
        || m_configs.data_source() != DATA_SOURCE_MODEM || !m_stick.modem().connected()
        || m_tableKind != DATA_SOURCE_MODEM)
        return;
    const QList<int> indices = selected_rc_indices();
    if (indices.isEmpty())
        return;
    const QRCTableWidget::Kept kept = m_table->keepSelection();
    if (choose_rc_operation_target(true) != 1)
        return;
    if (delete_rc_devices(indices))
        emit signal_need_saving();
    // The set is fetched again and the table refilled even after a failure: a run that breaks off
    // midway has already removed the confirmed RCs from the set.
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    fill_rc_table(m_tableKind, set ? set->remoteControls() : QList<QRemoteControl>());
    m_table->restoreSelection(kept);
}

bool RemoteControls::delete_rc_devices(QList<int> indices)
{
    const QString text = indices.size() == 1 ? tr("Пульт будет удален из системы. Продолжить?")
                                             : tr("Набор пультов будет удален из системы. Продолжить?");
    if (QUserPrompt::question(window(), tr("Удаление пультов"), text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No)
        != QMessageBox::Yes)
        return false;

    // The RCs are copied before anything is sent, since each confirmed deletion shifts the indices
    // of those behind it.
    m_pendingRcs.clear();
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    const QList<QRemoteControl> list = set ? set->remoteControls() : QList<QRemoteControl>();
    for (const int index : indices)
        if (index >= 0 && index < list.size())
            m_pendingRcs.append(list.at(index));
    if (m_pendingRcs.isEmpty())
        return false;

    return run_rc_queue(QModem::MODEM_TRANSACTION_DELETE_RC, tr("Удаление пультов из системы"),
                        [this] { delete_next_rc_device(true); });
}

// The transaction comes first because the step functions send nothing under another one. The
// dialog must exist before sendFirst() so that a failure signalled there has a wait to end.
bool RemoteControls::run_rc_queue(QModem::MODEM_TRANSACTION_T transaction, const QString &text,
                              const std::function<void()> &sendFirst)
{
    m_stick.modem().setCurrentTransaction(transaction);
    const std::unique_ptr<QWaitDialog> dialog(m_stick.create_wait_dialog(0, text, false, 0, m_pendingRcs.size()));
    // A first request the link refuses has already failed the wait.
    sendFirst();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    m_stick.stop_command();
    settle_rc_table_hash(accepted);
    return accepted;
}

// With A and B queued, the first call sends A. A's confirmation removes A from the set and sends
// B; B's confirmation empties the queue and returns false, which the caller reads as completion.
// False with a non-empty queue means no request went out.
bool RemoteControls::delete_next_rc_device(bool first)
{
    if (m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_DELETE_RC)
        return false;
    if (!first && !m_pendingRcs.isEmpty()) {
        m_configs.edit_rc_set(current_rc_set_number(), [this](QRemoteControlsConfiguration &set) {
            set.removeRemoteControl(m_pendingRcs.first(), false);
        });
        m_pendingRcs.removeFirst();
    }
    if (m_pendingRcs.isEmpty())
        return false;
    if (!m_stick.send_modem_request(MODEM_COMMAND_DELETE_RC, rc_change_argument(),
                                    deletePayload(m_pendingRcs.first()))) {
        rc_step_send_failed();
        return false;
    }
    return true;
}

void RemoteControls::ui_active_rc_button_clicked() { change_selected_rc_states(true); }

void RemoteControls::ui_block_rc_button_clicked() { change_selected_rc_states(false); }

void RemoteControls::change_selected_rc_states(bool activate)
{
    // Blocking and activating are open at every access level.
    if (m_configs.data_source() != DATA_SOURCE_MODEM || !m_stick.modem().connected()
        || m_tableKind != DATA_SOURCE_MODEM)
        return;
    const QList<int> indices = selected_rc_indices();
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    const QList<QRemoteControl> list = set ? set->remoteControls() : QList<QRemoteControl>();
    // Counted before asking for a target, so a selection already in the wanted state ends without
    // a prompt.
    int toChange = 0;
    for (const int index : indices)
        if (index >= 0 && index < list.size() && list.at(index).active() != activate)
            ++toChange;
    if (toChange == 0)
        return;
    if (choose_rc_operation_target(true) != 1)
        return;
    if (set_rc_devices_activated(indices, activate)) {
        ui_rc_selected();
        emit signal_need_saving();
    }
}

bool RemoteControls::set_rc_devices_activated(QList<int> indices, bool activate)
{
    if (indices.isEmpty())
        return false;
    if (indices.size() > 1) {
        const QString title = activate ? tr("Активация пультов") : tr("Блокирование пультов");
        const QString text = activate ? tr("Набор пультов будет активирован. Продолжить?")
                                      : tr("Набор пультов будет заблокирован. Продолжить?");
        if (QUserPrompt::question(window(), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return false;
    }

    m_pendingRcs.clear();
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    const QList<QRemoteControl> list = set ? set->remoteControls() : QList<QRemoteControl>();
    for (const int index : indices) {
        // Skipping RCs already in the wanted state is more than a saving: set_next_rc_activated()
        // derives the confirmed state by inverting the queued one and would record these wrongly.
        if (index < 0 || index >= list.size() || list.at(index).active() == activate)
            continue;
        // The record carries what the stick keeps of the owner, and so will
        // the set once the change is confirmed.
        QRemoteControl rc = list.at(index);
        rc.setOwnerName(QRemoteControl::limitOwnerText(rc.ownerName()));
        m_pendingRcs.append(rc);
    }
    if (m_pendingRcs.isEmpty())
        return false;

    return run_rc_queue(activate ? QModem::MODEM_TRANSACTION_ACTIVATE_RC : QModem::MODEM_TRANSACTION_BLOCK_RC,
                        activate ? tr("Активация пультов") : tr("Блокирование пультов"),
                        [this, activate] { set_next_rc_activated(true, activate); });
}

// Works like delete_next_rc_device(), but serves two transactions; the caller passes the activate
// value that belongs to the running one.
bool RemoteControls::set_next_rc_activated(bool first, bool activate)
{
    const QModem::MODEM_TRANSACTION_T transaction = m_stick.modem().currentTransaction();
    if (transaction != QModem::MODEM_TRANSACTION_ACTIVATE_RC && transaction != QModem::MODEM_TRANSACTION_BLOCK_RC)
        return false;
    if (!first && !m_pendingRcs.isEmpty()) {
        QRemoteControl confirmed = m_pendingRcs.first();
        // The queued copy still holds the state from before the change. When blocking, it says
        // active, so the inverse is what the stick has just confirmed.
        confirmed.setActive(!confirmed.active());
        m_configs.edit_rc_set(current_rc_set_number(),
                              [&confirmed](QRemoteControlsConfiguration &set) { set.updateRemoteControl(confirmed); });
        if (const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry())) {
            const QList<QRemoteControl> &list = set->remoteControls();
            // Looked up in the set as it is after the edit. An RC that isn't found is passed on as
            // list.size(), one past the last entry, rather than -1.
            const int index = list.indexOf(confirmed);
            show_rc_row_state(index < 0 ? list.size() : index, confirmed.active());
        }
        m_pendingRcs.removeFirst();
    }
    if (m_pendingRcs.isEmpty())
        return false;
    // Only this copy gets the new state. Changing the queue's head instead would make the
    // inversion on confirmation restore the old state.
    QRemoteControl next = m_pendingRcs.first();
    next.setActive(activate);
    if (!m_stick.send_modem_request(MODEM_COMMAND_WRITE_RC, rc_change_argument(), next.toStickRecord())) {
        rc_step_send_failed();
        return false;
    }
    return true;
}
