/*
 * Handles the add and edit buttons for RCs. Each handler checks the stick and the table, lets a
 * dialog collect the values, and has write_rc_record() send one record; the sets in the registry
 * change only after that write is accepted, and then the table is refilled. Adding also switches
 * the stick to search mode for the wizard and back to normal before the write. The current set is
 * looked up again after steps that run dialogs, instead of keeping a pointer across them.
 */
#include "app/mainwindow.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"

// Adding an RC (the wizard listens through the stick) and editing one.


void MainWindow::ui_add_rc_button_clicked()
{
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    if (!set || configs().data_source() != DATA_SOURCE_MODEM || !stick().modem().connected() || rc_table_kind != DATA_SOURCE_MODEM
        || stick().modem().protectionMode() == QModem::MODEM_PROTECTION_USER)
        return;
    // Tested before the stick changes mode, so a full set costs no mode switch.
    if (set->remoteControls().size() >= MaxRcsPerSet) {
        QUserPrompt::warning(this, tr("Ошибка"), tr("Достигнуто максимальное количество пультов в данной конфигурации"),
                             QMessageBox::Ok);
        return;
    }
    if (choose_rc_operation_target(true) != 1)
        return;
    set = currentRcSet(configs().registry());
    // The wizard keeps the list's address: this copy outlives it.
    const QList<QRemoteControl> held = set ? set->remoteControls() : QList<QRemoteControl>();

    // A stick lost on the way ends the add wherever it was: nothing the
    // wizard heard or the user typed is sent to it, nor to the next one.
    const int losses = stick().stick_losses();
    if (!stick().set_modem_mode(MODEM_MODE_RC_SEARCH, tr("Изменение режима работы устройства")))
        return;

    // Stays set while the wizard runs and is cleared right after it, whether the wizard was
    // accepted or not.
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_ADD_RC);
    bool accepted = false;
    uint id = 0;
    ushort group = 0;
    QString owner;
    int workMode = 0;
    int scriptAction = 0;
    int system = 0;
    QImage photo;
    {
        // The block ends the wizard, and its connections with it, before the stick is switched
        // back, so the answers to that switch do not reach it.
        QAddEditRCDialog wizard(this, held, known_owners, photo_cache);
        connect(&stick(), &StickSession::signal_modem_operation_fail, &wizard, &QAddEditRCDialog::slotBadAnswer);
        connect(&wizard, &QAddEditRCDialog::signalSendUsartCommand, this, [this, losses](QInterfaceMessage &frame) {
            // A frame the link refuses would leave the wizard waiting for ever.
            if (!stick().interface_manager() || stick().stick_losses() != losses
                || !stick().interface_manager()->send_command(frame))
                rc_step_send_failed();
        });
        connect(&stick(), &StickSession::signal_modem_operation_complete, &wizard, &QAddEditRCDialog::slotGoodAnswer);
        connect(this, &MainWindow::signal_rc_found, &wizard, &QAddEditRCDialog::slotDeviceFound);
        accepted = QUserPrompt::exec(&wizard) == QDialog::Accepted;
        // Read even from a cancelled wizard, because the object is gone before accepted is tested.
        id = wizard.id();
        group = wizard.group();
        owner = wizard.ownerName();
        workMode = wizard.workMode() & 0xFF;
        scriptAction = wizard.scriptAction() & 0xFF;
        system = wizard.system();
        photo = wizard.photo;
    }
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    // The count is compared because connected() would also be true for a stick plugged in after
    // the loss.
    if (stick().stick_losses() != losses)
        return;

    // Done for a cancelled wizard too, or the stick would stay in search mode. If the switch back
    // fails, the new RC is dropped as well.
    if (stick().modem().connected()) {
        stick().wait_until_link_free();
        if (!stick().set_modem_mode(MODEM_MODE_NORMAL, tr("Изменение режима работы USB-stick")))
            return;
    }
    if (!accepted)
        return;
    // Shortened before the lookup, so that known_owners is compared with, and receives, the text
    // that goes into the record.
    owner = QRemoteControl::limitOwnerText(owner);
    if (!known_owners.contains(owner))
        known_owners.append(owner);
    if (!add_rc_device(uchar(system), id, group, owner, uchar(workMode), 1, uchar(scriptAction)))
        return;
    // Stored only once the RC is written. A failure here warns but keeps the RC.
    if (photo_cache && !photo_cache->setPhoto(int(id), int(quint8(system)), photo))
        QUserPrompt::warning(this, tr("Ошибка"), tr("Ошибка при записи данных в базу данных"), QMessageBox::Ok);
    set = currentRcSet(configs().registry());
    fill_rc_table(rc_table_kind, set ? set->remoteControls() : QList<QRemoteControl>());
    // The new RC is shown where it landed in the list.
    rc_table->selectRc(QString::number(id), QRemoteControl::systemName(system));
    emit signal_need_saving();
}

// Writes the record first and touches the registry only on success. The owner's name then goes to
// every set that has this id and system, while the RC itself is added to the current set alone.
bool MainWindow::add_rc_device(uchar system, uint id, ushort group, QString owner, uchar workMode, uchar active,
                               uchar scriptAction)
{
    const QRemoteControl rc(id, group, QRemoteControl::limitOwnerText(owner), active != 0, workMode, system,
                            scriptAction);
    const bool accepted = write_rc_record(rc, tr("Запись устройств в USB-stick и блок управления"));
    if (accepted) {
        if (QRemoteControlsConfiguration *set = currentRcSet(configs().registry()))
            set->addRemoteControl(rc);
        setOwnerInEverySet(configs().registry(), rc.id(), rc.system(), rc.ownerName());
    }
    // Called for a refused write as well, with the result passed on.
    settle_rc_table_hash(accepted);
    return accepted;
}

void MainWindow::ui_edit_rc_button_clicked()
{
    if (stick().modem().protectionMode() == QModem::MODEM_PROTECTION_USER)
        return;
    // Only the row the user sees highlighted: not a current row left
    // without a selection, nor one behind another tab.
    if (isVisible() && !rc_table->isVisible())
        return;
    const int index = rc_index_of_row(rc_table->singleSelectedRow());
    if (index < 0)
        return;
    // Taken before the dialogs and given back after each refill of the table.
    const QRCTableWidget::Kept kept = rc_table->keepSelection();
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    if (!set || index >= set->remoteControls().size())
        return;
    if (configs().data_source() != DATA_SOURCE_MODEM || !stick().modem().connected() || rc_table_kind != DATA_SOURCE_MODEM)
        return;
    if (choose_rc_operation_target(true) != 1)
        return;
    set = currentRcSet(configs().registry());
    // The index dates from before the target was chosen, so it is checked again against the list
    // as it is now.
    if (!set || index >= set->remoteControls().size())
        return;

    // A copy, since the dialog is given its address and the code below still compares with it
    // after the dialog has closed.
    const QRemoteControl original = set->remoteControls().at(index);
    QRemoteControl changed = original;
    QImage photo;
    {
        QAddEditRCDialog dialog(this, &original, photo_cache);
        if (QUserPrompt::exec(&dialog) != QDialog::Accepted)
            return;
        changed.setOwnerName(QRemoteControl::limitOwnerText(dialog.ownerName()));
        changed.setWorkMode(dialog.workMode() & 0xFF);
        changed.setScriptAction(dialog.scriptAction() & 0xFF);
        photo = dialog.photo;
    }
    // The photo is not part of the stick's record, so it is stored even when nothing else changed,
    // and it stays if the record write below fails.
    if (photo_cache && !photo_cache->setPhoto(int(original.id()), int(quint8(original.system())), photo))
        QUserPrompt::warning(this, tr("Ошибка"), tr("Ошибка при записи данных в базу данных"), QMessageBox::Ok);

    // Both names are compared after limiting: a change beyond the limit counts as none and causes
    // no write.
    const bool ownerSame = changed.ownerName() == original.ownerName();
    const bool modeChanged =
        changed.workMode() != original.workMode() || changed.scriptAction() != original.scriptAction();
    // At most the photo differs here, so the stick is left alone and no need for saving is
    // signalled.
    if (ownerSame && !modeChanged) {
        set = currentRcSet(configs().registry());
        fill_rc_table(rc_table_kind, set ? set->remoteControls() : QList<QRemoteControl>());
        rc_table->restoreSelection(kept);
        return;
    }
    if (!write_rc_owner_info(index, changed.ownerName(), uchar(changed.workMode()), uchar(changed.scriptAction()),
                             original.active() ? 1 : 0))
        return;

    QRemoteControlsConfiguration *current = currentRcSet(configs().registry());
    // The owner's name belongs to the RC in every set; work mode and script action are updated in
    // the current set only.
    if (!ownerSame)
        setOwnerInEverySet(configs().registry(), original.id(), original.system(), changed.ownerName());
    if (current && modeChanged)
        current->updateRemoteControl(changed);
    // Only now does the set hold what the unit holds.
    sync_rc_config_with_exe_config(current_rc_set_number());
    fill_rc_table(rc_table_kind, current ? current->remoteControls() : QList<QRemoteControl>());
    rc_table->restoreSelection(kept);
    emit signal_need_saving();
}

// Starts from a copy of the set's entry, so id, group and system stay as they are and the set
// itself is not changed. False for an index outside the list, with nothing sent.
bool MainWindow::write_rc_owner_info(int index, QString owner, uchar workMode, uchar scriptAction, uchar active)
{
    const QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
    if (!set || index < 0 || index >= set->remoteControls().size())
        return false;
    QRemoteControl rc = set->remoteControls().at(index);
    rc.setOwnerName(QRemoteControl::limitOwnerText(owner));
    rc.setScriptAction(scriptAction);
    rc.setWorkMode(workMode);
    rc.setActive(active != 0);

    const bool accepted = write_rc_record(rc, tr("Изменение сведений о владельце пульта"));
    // On success the caller applies the change and then gives the unit the
    // set's hash; before that the set does not hold what the unit holds.
    if (!accepted)
        forget_rc_table_hash(current_rc_set_number());
    return accepted;
}

// Sends one record and blocks until the wait dialog closes; true only when the request was sent
// and the dialog was accepted.
bool MainWindow::write_rc_record(const QRemoteControl &rc, const QString &text)
{
    QWaitDialog *dialog = stick().create_wait_dialog(1, text, false, 0, 100);
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_WRITE_RC);
    // When the request cannot be sent, the dialog is not run, as it would wait for an answer to
    // nothing. It is created beforehand so that it exists when the answer comes.
    const bool accepted = stick().send_modem_request(MODEM_COMMAND_WRITE_RC, rc_change_argument(), rc.toStickRecord())
                          && dialog->exec() == QDialog::Accepted;
    delete dialog;
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    // The manager is tested again because the link may have gone during the wait. The command is
    // stopped after success and failure alike.
    if (stick().interface_manager())
        stick().interface_manager()->stop_command();
    return accepted;
}
