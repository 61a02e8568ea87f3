/*
 * Adds an RC to the stick's current set, or changes the owner, the modes and the photo of one
 * already there. Both commands ask for the operation's target, take the user's input from a dialog
 * and send one whole record through write_rc_record. The set in memory changes after the record
 * was confirmed, and the unit's table hash is settled after that, because it is taken from the
 * set. Adding also keeps the stick in search mode while the wizard runs and returns it to normal
 * before the write.
 */
#include "remotes/remotecontrols.h"

#include "stick/sticksession.h"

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


void RemoteControls::ui_add_rc_button_clicked()
{
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    if (!set || m_configs.data_source() != DATA_SOURCE_MODEM || !m_stick.modem().connected()
        || m_tableKind != DATA_SOURCE_MODEM || m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_USER)
        return;
    // With 999 RCs one more can be added, with 1000 none; refused here, before the target is asked
    // for and the stick changes its mode.
    if (set->remoteControls().size() >= MaxRcsPerSet) {
        QUserPrompt::warning(window(), tr("Ошибка"),
                             tr("Достигнуто максимальное количество пультов в данной конфигурации"), QMessageBox::Ok);
        return;
    }
    if (choose_rc_operation_target(true) != 1)
        return;
    // The pointer is looked up again after each step that may replace or change the set; one kept
    // from before the target was chosen could be stale.
    set = currentRcSet(m_configs.registry());
    // The wizard keeps the list's address: this copy outlives it.
    const QList<QRemoteControl> held = set ? set->remoteControls() : QList<QRemoteControl>();

    // A stick lost on the way ends the add wherever it was: nothing the
    // wizard heard or the user typed is sent to it, nor to the next one.
    const int losses = m_stick.stick_losses();
    if (!m_stick.set_modem_mode(MODEM_MODE_RC_SEARCH, tr("Изменение режима работы устройства")))
        return;

    // The transaction stays set for as long as the wizard runs, because the wizard sends its own
    // frames and the answers to them are told apart by it.
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_ADD_RC);
    // The wizard's results are copied out so that it is gone, with its connections, before the
    // mode change and the write bring up waits of their own.
    bool accepted = false;
    uint id = 0;
    ushort group = 0;
    QString owner;
    int workMode = 0;
    int scriptAction = 0;
    int system = 0;
    QImage photo;
    {
        QAddEditRCDialog wizard(window(), held, m_knownOwners, m_photoCache);
        connect(&m_stick, &StickSession::signal_modem_operation_fail, &wizard, &QAddEditRCDialog::slotBadAnswer);
        connect(&wizard, &QAddEditRCDialog::signalSendUsartCommand, this, [this, losses](QInterfaceMessage &frame) {
            // A frame the link refuses would leave the wizard waiting for ever.
            if (!m_stick.interface_manager() || m_stick.stick_losses() != losses
                || !m_stick.interface_manager()->send_command(frame))
                rc_step_send_failed();
        });
        connect(&m_stick, &StickSession::signal_modem_operation_complete, &wizard, &QAddEditRCDialog::slotGoodAnswer);
        connect(this, &RemoteControls::signal_rc_found, &wizard, &QAddEditRCDialog::slotDeviceFound);
        accepted = QUserPrompt::exec(&wizard) == QDialog::Accepted;
        id = wizard.id();
        group = wizard.group();
        owner = wizard.ownerName();
        // Masked to the one byte add_rc_device takes: an int of -1 becomes 255.
        workMode = wizard.workMode() & 0xFF;
        scriptAction = wizard.scriptAction() & 0xFF;
        system = wizard.system();
        photo = wizard.photo;
    }
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    if (m_stick.stick_losses() != losses)
        return;

    // Search mode is left before the outcome is looked at, so a cancelled wizard also puts the
    // stick back to normal. When that fails, an accepted RC is not written either.
    if (m_stick.modem().connected()) {
        m_stick.wait_until_link_free();
        if (!m_stick.set_modem_mode(MODEM_MODE_NORMAL, tr("Изменение режима работы USB-stick")))
            return;
    }
    if (!accepted)
        return;
    // Cut to the stored length first, so that the list of known owners is compared with and given
    // the same text the record will carry.
    owner = QRemoteControl::limitOwnerText(owner);
    if (!m_knownOwners.contains(owner))
        m_knownOwners.append(owner);
    // A new RC is written as active. The owner stays among those offered even when this write
    // fails.
    if (!add_rc_device(uchar(system), id, group, owner, uchar(workMode), 1, uchar(scriptAction)))
        return;
    // Stored after the RC was confirmed, so a failed add leaves no photo behind. A photo that
    // can't be stored is told, but the RC stays added.
    if (m_photoCache && !m_photoCache->setPhoto(int(id), int(quint8(system)), photo))
        QUserPrompt::warning(window(), tr("Ошибка"), tr("Ошибка при записи данных в базу данных"), QMessageBox::Ok);
    set = currentRcSet(m_configs.registry());
    fill_rc_table(m_tableKind, set ? set->remoteControls() : QList<QRemoteControl>());
    // The new RC is shown where it landed in the list.
    m_table->selectRc(QString::number(id), QRemoteControl::systemName(system));
    emit signal_need_saving();
}

bool RemoteControls::add_rc_device(uchar system, uint id, ushort group, QString owner, uchar workMode, uchar active,
                               uchar scriptAction)
{
    // The constructor takes its values in another order than this method: active and work mode
    // stand before the system.
    const QRemoteControl rc(id, group, QRemoteControl::limitOwnerText(owner), active != 0, workMode, system,
                            scriptAction);
    const bool accepted = write_rc_record(rc, tr("Запись устройств в USB-stick и блок управления"));
    if (accepted) {
        // The RC joins the current set alone, while its owner's name goes to the RC of the same id
        // and system in the other sets too.
        m_configs.edit_rc_set(current_rc_set_number(),
                              [&rc](QRemoteControlsConfiguration &set) { set.addRemoteControl(rc); });
        m_configs.set_owner_in_every_set(rc.id(), rc.system(), rc.ownerName());
    }
    // Comes after the set was changed: settled earlier, the unit would be given the hash of a list
    // without the new RC.
    settle_rc_table_hash(accepted);
    return accepted;
}

void RemoteControls::ui_edit_rc_button_clicked()
{
    if (m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_USER)
        return;
    // Only the row the user sees highlighted: not a current row left
    // without a selection, nor one behind another tab.
    if (window()->isVisible() && !m_table->isVisible())
        return;
    // The row's hidden column gives the index in the set's list, which need not equal the row
    // number.
    const int index = rc_index_of_row(m_table->singleSelectedRow());
    if (index < 0)
        return;
    // Taken before any refill, which builds the rows anew and would lose the selection.
    const QRCTableWidget::Kept kept = m_table->keepSelection();
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    if (!set || index >= set->remoteControls().size())
        return;
    if (m_configs.data_source() != DATA_SOURCE_MODEM || !m_stick.modem().connected()
        || m_tableKind != DATA_SOURCE_MODEM)
        return;
    if (choose_rc_operation_target(true) != 1)
        return;
    set = currentRcSet(m_configs.registry());
    if (!set || index >= set->remoteControls().size())
        return;

    // A copy, since the dialog is given its address and the set's list may change while the dialog
    // is open.
    const QRemoteControl original = set->remoteControls().at(index);
    QRemoteControl changed = original;
    QImage photo;
    {
        QAddEditRCDialog dialog(window(), &original, m_photoCache);
        if (QUserPrompt::exec(&dialog) != QDialog::Accepted)
            return;
        changed.setOwnerName(QRemoteControl::limitOwnerText(dialog.ownerName()));
        changed.setWorkMode(dialog.workMode() & 0xFF);
        changed.setScriptAction(dialog.scriptAction() & 0xFF);
        photo = dialog.photo;
    }
    // The photo is kept in the database, not in the RC record, so it is stored before the write
    // and stays even if the write fails.
    if (m_photoCache && !m_photoCache->setPhoto(int(original.id()), int(quint8(original.system())), photo))
        QUserPrompt::warning(window(), tr("Ошибка"), tr("Ошибка при записи данных в базу данных"), QMessageBox::Ok);

    // Owner and modes are compared apart because they go to different places: a new owner to all
    // sets, new modes to the current one. With only the owner changed, modeChanged is false and
    // edit_rc_set is skipped; set_owner_in_every_set covers the current set as well.
    const bool ownerSame = changed.ownerName() == original.ownerName();
    const bool modeChanged =
        changed.workMode() != original.workMode() || changed.scriptAction() != original.scriptAction();
    // At most the photo changed: nothing is sent to the stick, and the refill shows the rows
    // again.
    if (ownerSame && !modeChanged) {
        set = currentRcSet(m_configs.registry());
        fill_rc_table(m_tableKind, set ? set->remoteControls() : QList<QRemoteControl>());
        m_table->restoreSelection(kept);
        return;
    }
    if (!write_rc_owner_info(index, changed.ownerName(), uchar(changed.workMode()), uchar(changed.scriptAction()),
                             original.active() ? 1 : 0))
        return;

    if (!ownerSame)
        m_configs.set_owner_in_every_set(original.id(), original.system(), changed.ownerName());
    if (modeChanged)
        m_configs.edit_rc_set(current_rc_set_number(),
                              [&changed](QRemoteControlsConfiguration &set) { set.updateRemoteControl(changed); });
    // Only now does the set hold what the unit holds.
    sync_rc_config_with_exe_config(current_rc_set_number());
    const QRemoteControlsConfiguration *current = currentRcSet(m_configs.registry());
    fill_rc_table(m_tableKind, current ? current->remoteControls() : QList<QRemoteControl>());
    m_table->restoreSelection(kept);
    emit signal_need_saving();
}

bool RemoteControls::write_rc_owner_info(int index, QString owner, uchar workMode, uchar scriptAction, uchar active)
{
    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    if (!set || index < 0 || index >= set->remoteControls().size())
        return false;
    // Starts from the RC held in the set, so id, group and system go back unchanged in the whole
    // record that is sent.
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

bool RemoteControls::write_rc_record(const QRemoteControl &rc, const QString &text)
{
    // The wait and the transaction are in place before the request goes out, so its answer finds
    // both. If the link refuses the frame, exec is skipped, as no answer would come to end the
    // wait.
    QWaitDialog *dialog = m_stick.create_wait_dialog(1, text, false, 0, 100);
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_WRITE_RC);
    const bool accepted = m_stick.send_modem_request(MODEM_COMMAND_WRITE_RC, rc_change_argument(), rc.toStickRecord())
                          && dialog->exec() == QDialog::Accepted;
    // The dialog belongs to this method once created. It is deleted, the transaction cleared and
    // the command stopped on success and failure alike, so the next request starts from a free
    // link.
    delete dialog;
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    m_stick.stop_command();
    return accepted;
}
