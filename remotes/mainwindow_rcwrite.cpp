/*
 * Turns table selections and whole lists into stick requests, and keeps the program's set and
 * table hash in step with the outcome. For deleting and state changes, a button handler checks the
 * conditions, a second method filters the selection into the queue, and run_rc_queue sends the
 * head and blocks in a wait dialog. The step methods act only under a matching transaction, so it
 * is set before the first send and cleared after the wait. Writing a list takes its own path,
 * which can also run without a dialog inside a larger job.
 */
#include "app/mainwindow.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qrctablewidget.h"

#include <memory>

// Changes of several RCs, one request each: writing a list, deleting,
// blocking and activating. The queue is pending_rcs; its head is the RC whose
// request is in flight, and each confirmed head is applied to the current set
// before the next request goes out.

namespace {

// Seven bytes: system, id in four, group in two, both low byte first whatever the host's byte
// order. An id of 0x01020304 goes out as 04 03 02 01, a group of 0x0102 as 02 01.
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

quint16 MainWindow::rc_change_argument() const
{
    // Stand-alone: the stick only; otherwise the stick and the control unit.
    return stick().modem().standAloneMode() ? 0 : 1;
}

uchar MainWindow::current_rc_set_number() const
{
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    return set ? set->number : QConfiguration::NoNumber;
}

void MainWindow::rc_step_send_failed()
{
    // Nothing would ever answer: the wait ends as a failure now.
    if (stick().interface_manager())
        stick().interface_manager()->stop_command();
    emit stick().signal_modem_operation_fail();
}

// After a failure the unit may hold part of the change: with three RCs queued and the third
// refused, two are already altered. The hash is then forgotten rather than matched to the set.
void MainWindow::settle_rc_table_hash(bool changeConfirmed)
{
    const uchar set = current_rc_set_number();
    if (changeConfirmed)
        sync_rc_config_with_exe_config(set);
    else
        forget_rc_table_hash(set);
}

// Inside a list job the result is not awaited: true means that a request is out or that its
// failure has been signalled, false that the list was empty and nothing was sent. Stand-alone, the
// call blocks and returns the real outcome, with an empty list counting as success.
bool MainWindow::save_rc_list_to_modem(QList<QRemoteControl> list, bool throughDevice)
{
    const QString text = tr("Запись пультов на USB-stick...");
    // What the stick keeps of an owner is what the program keeps.
    for (QRemoteControl &rc : list)
        rc.setOwnerName(QRemoteControl::limitOwnerText(rc.ownerName()));
    pending_rcs = list;
    const bool inList = stick().modem().operationListKind() != 0;
    if (pending_rcs.isEmpty())
        return !inList;

    QWaitDialog *dialog = nullptr;
    if (inList)
        emit stick().signal_modem_operation_text(text);
    else
        dialog = stick().create_wait_dialog(0, text, false, 0, pending_rcs.size());

    stick().modem().setCurrentTransaction(throughDevice ? QModem::MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE
                                              : QModem::MODEM_TRANSACTION_WRITE_RC_LIST);
    const quint16 argument = throughDevice ? rc_change_argument() : 0;
    // Only the head is sent here; the rest stay in pending_rcs.
    if (!stick().send_modem_request(MODEM_COMMAND_WRITE_RC, argument, pending_rcs.first().toStickRecord())) {
        stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        delete dialog;
        if (inList) {
            emit stick().signal_modem_operation_fail();
            return true;
        }
        return false;
    }
    if (inList) {
        // The unit's table is about to change while the job runs on.
        if (throughDevice)
            forget_rc_table_hash(current_rc_set_number());
        // The transaction stays set, since the request is still in flight.
        return true;
    }

    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog;
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    if (!accepted && stick().interface_manager())
        stick().interface_manager()->stop_command();
    // A write to the stick alone leaves the unit's table as it was, so its hash stays valid.
    if (throughDevice)
        settle_rc_table_hash(accepted);
    return accepted;
}

void MainWindow::ui_delete_rc_button_clicked()
{
    // The shown table must be the modem's, because its selected rows are used as positions in the
    // current set.
    if (stick().modem().protectionMode() == QModem::MODEM_PROTECTION_USER || configs().data_source() != DATA_SOURCE_MODEM
        || !stick().modem().connected() || rc_table_kind != DATA_SOURCE_MODEM)
        return;
    const QList<int> indices = selected_rc_indices();
    if (indices.isEmpty())
        return;
    const QRCTableWidget::Kept kept = rc_table->keepSelection();
    if (choose_rc_operation_target(true) != 1)
        return;
    if (delete_rc_devices(indices))
        emit signal_need_saving();
    // Refilled even after a failure: a run that stopped at the second RC has already taken the
    // first out of the set. The set is looked up again because the run changed it.
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    fill_rc_table(rc_table_kind, set ? set->remoteControls() : QList<QRemoteControl>());
    rc_table->restoreSelection(kept);
}

bool MainWindow::delete_rc_devices(QList<int> indices)
{
    const QString text = indices.size() == 1 ? tr("Пульт будет удален из системы. Продолжить?")
                                             : tr("Набор пультов будет удален из системы. Продолжить?");
    if (QUserPrompt::question(this, tr("Удаление пультов"), text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No)
        != QMessageBox::Yes)
        return false;

    pending_rcs.clear();
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    // The RCs are copied out before anything is deleted, because each removal shifts the positions
    // behind it: once row 1 is gone, the former row 2 is row 1. Positions outside the list are
    // skipped.
    const QList<QRemoteControl> list = set ? set->remoteControls() : QList<QRemoteControl>();
    for (const int index : indices)
        if (index >= 0 && index < list.size())
            pending_rcs.append(list.at(index));
    if (pending_rcs.isEmpty())
        return false;

    return run_rc_queue(QModem::MODEM_TRANSACTION_DELETE_RC, tr("Удаление пультов из системы"),
                        [this] { delete_next_rc_device(true); });
}

// Expects pending_rcs to be filled, as its size goes to the dialog. The dialog is created before
// sendFirst, so that a refusal signalled from there finds it.
bool MainWindow::run_rc_queue(QModem::MODEM_TRANSACTION_T transaction, const QString &text,
                              const std::function<void()> &sendFirst)
{
    stick().modem().setCurrentTransaction(transaction);
    const std::unique_ptr<QWaitDialog> dialog(stick().create_wait_dialog(0, text, false, 0, pending_rcs.size()));
    // A first request the link refuses has already failed the wait.
    sendFirst();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // From here a late answer changes nothing: the step methods return at once when the
    // transaction is not theirs.
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    if (stick().interface_manager())
        stick().interface_manager()->stop_command();
    settle_rc_table_hash(accepted);
    return accepted;
}

// With first set it only sends the head; otherwise the head counts as confirmed and is dropped
// before the next is sent. For A and B: true sends A, false removes A and sends B, false removes B
// and returns false. True means a request is in flight.
bool MainWindow::delete_next_rc_device(bool first)
{
    if (stick().modem().currentTransaction() != QModem::MODEM_TRANSACTION_DELETE_RC)
        return false;
    if (!first && !pending_rcs.isEmpty()) {
        if (QRemoteControlsConfiguration *set = currentRcSet(configs().registry()))
            set->removeRemoteControl(pending_rcs.first(), false);
        pending_rcs.removeFirst();
    }
    if (pending_rcs.isEmpty())
        return false;
    if (!stick().send_modem_request(MODEM_COMMAND_DELETE_RC, rc_change_argument(),
                                    deletePayload(pending_rcs.first()))) {
        rc_step_send_failed();
        return false;
    }
    return true;
}

void MainWindow::ui_active_rc_button_clicked() { change_selected_rc_states(true); }

void MainWindow::ui_block_rc_button_clicked() { change_selected_rc_states(false); }

void MainWindow::change_selected_rc_states(bool activate)
{
    // Blocking and activating are open at every access level.
    if (configs().data_source() != DATA_SOURCE_MODEM || !stick().modem().connected() || rc_table_kind != DATA_SOURCE_MODEM)
        return;
    const QList<int> indices = selected_rc_indices();
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    const QList<QRemoteControl> list = set ? set->remoteControls() : QList<QRemoteControl>();
    // Counted before the target is asked for, so a selection already in the wanted state ends
    // silently. Activating three RCs of which two are active gives 1.
    int toChange = 0;
    for (const int index : indices)
        if (index >= 0 && index < list.size() && list.at(index).active() != activate)
            ++toChange;
    if (toChange == 0)
        return;
    if (choose_rc_operation_target(true) != 1)
        return;
    // The table is not refilled as it is after deleting: each confirmed step has already updated
    // its own row.
    if (set_rc_devices_activated(indices, activate)) {
        ui_rc_selected();
        emit signal_need_saving();
    }
}

bool MainWindow::set_rc_devices_activated(QList<int> indices, bool activate)
{
    if (indices.isEmpty())
        return false;
    if (indices.size() > 1) {
        const QString title = activate ? tr("Активация пультов") : tr("Блокирование пультов");
        const QString text = activate ? tr("Набор пультов будет активирован. Продолжить?")
                                      : tr("Набор пультов будет заблокирован. Продолжить?");
        if (QUserPrompt::question(this, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return false;
    }

    pending_rcs.clear();
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    const QList<QRemoteControl> list = set ? set->remoteControls() : QList<QRemoteControl>();
    // Each queued RC still has its old state, the opposite of activate. set_next_rc_activated
    // relies on this when it flips a confirmed head.
    for (const int index : indices) {
        if (index < 0 || index >= list.size() || list.at(index).active() == activate)
            continue;
        // The record carries what the stick keeps of the owner, and so will
        // the set once the change is confirmed.
        QRemoteControl rc = list.at(index);
        rc.setOwnerName(QRemoteControl::limitOwnerText(rc.ownerName()));
        pending_rcs.append(rc);
    }
    if (pending_rcs.isEmpty())
        return false;

    return run_rc_queue(activate ? QModem::MODEM_TRANSACTION_ACTIVATE_RC : QModem::MODEM_TRANSACTION_BLOCK_RC,
                        activate ? tr("Активация пультов") : tr("Блокирование пультов"),
                        [this, activate] { set_next_rc_activated(true, activate); });
}

// Steps through the queue as delete_next_rc_device does, but sends the whole record again with the
// new state instead of a command of its own.
bool MainWindow::set_next_rc_activated(bool first, bool activate)
{
    const QModem::MODEM_TRANSACTION_T transaction = stick().modem().currentTransaction();
    if (transaction != QModem::MODEM_TRANSACTION_ACTIVATE_RC && transaction != QModem::MODEM_TRANSACTION_BLOCK_RC)
        return false;
    if (!first && !pending_rcs.isEmpty()) {
        if (QRemoteControlsConfiguration *set = currentRcSet(configs().registry())) {
            QRemoteControl confirmed = pending_rcs.first();
            // The head was queued with its old state, so flipping it gives the state just
            // confirmed.
            confirmed.setActive(!confirmed.active());
            set->updateRemoteControl(confirmed);
            const QList<QRemoteControl> &list = set->remoteControls();
            const int index = list.indexOf(confirmed);
            // If the set has no equal entry, the row passed is one past the last, such as 5 for a
            // list of five.
            show_rc_row_state(index < 0 ? list.size() : index, confirmed.active());
        }
        pending_rcs.removeFirst();
    }
    if (pending_rcs.isEmpty())
        return false;
    // The new state goes into a copy; the queued head must keep the old one until it is confirmed,
    // or the flip above would undo the change.
    QRemoteControl next = pending_rcs.first();
    next.setActive(activate);
    if (!stick().send_modem_request(MODEM_COMMAND_WRITE_RC, rc_change_argument(), next.toStickRecord())) {
        rc_step_send_failed();
        return false;
    }
    return true;
}
