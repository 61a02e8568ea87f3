/*
 * Finds the RC being pressed by polling the stick, then shows its owner and selects its row. The
 * button handler switches the stick to search mode under a wait dialog, reuses that dialog for the
 * search and, if still connected, returns the stick to normal mode. request_found_rc sends one
 * poll; rc_found takes the answer and either arms the next poll or enables the dialog's search
 * button, which polls again. Both do nothing unless the find transaction is current.
 */
#include "remotes/remotecontrols.h"

#include "stick/sticksession.h"

#include "widgets/qwaitdialog.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qrctablewidget.h"

#include <QTimer>

// Telling whose RC is pressed near the stick, and the stick's mode changes
// that listening needs.

namespace {

constexpr int repollMs = 500;
// As an int this is -1, the same value rc_found stores as the found id when no RC was heard.
constexpr quint32 nothingHeard = 0xFFFFFFFFu;

QString bold(const QString &text)
{
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

} // namespace

void RemoteControls::ui_find_rc_button_clicked()
{
    // The table must show the stick's own set, because rc_found turns an index in that set into a
    // table row.
    if (!currentRcSet(m_configs.registry()) || m_configs.data_source() != DATA_SOURCE_MODEM
        || !m_stick.modem().connected() || m_tableKind != DATA_SOURCE_MODEM)
        return;

    QWaitDialog *dialog = m_stick.create_wait_dialog(1, tr("Установка режима работы"), false, 0, 100);
    StickSession::Transaction setting(m_stick, QModem::MODEM_TRANSACTION_SET_MODE);
    const bool listening = m_stick.send_modem_mode(MODEM_MODE_RC_SEARCH) && dialog->exec() == QDialog::Accepted;
    setting.end();
    m_stick.stop_command();
    if (!listening) {
        delete dialog;
        return;
    }

    StickSession::Transaction finding(m_stick, QModem::MODEM_TRANSACTION_FIND_RC);
    connect(&m_stick, &StickSession::signal_modem_operation_text, dialog, &QWaitDialog::setText);
    // Both ends are this object, so deleting the dialog would not remove the connection. Left in
    // place, it would make the next search handle each answer twice.
    const QMetaObject::Connection found =
        connect(this, &RemoteControls::signal_rc_found, this, &RemoteControls::rc_found);
    connect(dialog, &QWaitDialog::extButtonClicked, this, &RemoteControls::request_found_rc);
    connect(this, &RemoteControls::signal_show_btn_next_device_search, dialog, &QWaitDialog::setExtOperationEnabled);
    request_found_rc();
    dialog->setCaption(tr("Поиск пульта"));
    dialog->setExtButtonText(tr("Поиск"));
    dialog->setCancelButtonText(tr("Закрыть"));
    dialog->setCancelOperationEnabled(true);
    dialog->exec();
    disconnect(found);
    finding.end();
    delete dialog;

    if (!m_stick.modem().connected())
        return;
    // The dialog can be closed while a poll is still under way; the mode change waits for it.
    m_stick.wait_until_link_free();
    m_stick.set_modem_mode(MODEM_MODE_NORMAL, tr("Установка режима работы"));
}

void RemoteControls::request_found_rc()
{
    // A timer armed by rc_found can fire after the dialog has closed; this check drops that late
    // poll.
    if (m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_FIND_RC)
        return;
    // A poll still on its way answers for this one too.
    if (m_stick.interface_manager() && !m_stick.interface_manager()->is_free())
        return;
    emit signal_show_btn_next_device_search(false);

    const QString tessel = bold(tr("Tessel"));
    const QString lumen = bold(tr("Lumen 2"));
    const QString first = tr("<br>- Для определения пультов %1%2%3 нажмите и удерживайте в течение 4 секунд на "
                             "пульте кнопку.")
                              .arg(tessel, QString(), QString());
    const QString second =
        tr("<br>- Для определения пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.").arg(lumen)
        + tr(". Для определения пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд").arg(lumen);
    emit m_stick.signal_modem_operation_text(tr("Определение пульта...%1%2").arg(first, second));

    if (!m_stick.send_modem_request(MODEM_COMMAND_FIND_RC, 1))
        rc_step_send_failed();
}

void RemoteControls::rc_found(uint id, ushort group, QRemoteControl::RC_SYSTEM_T system, uchar rc_class,
                          QString saved_owner)
{
    Q_UNUSED(rc_class)
    Q_UNUSED(saved_owner)
    if (m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_FIND_RC)
        return;
    // Forgetting the last id on silence lets the same RC be reported again when it is next
    // pressed.
    if (id == nothingHeard) {
        m_stick.set_found_rc_id(-1);
        QTimer::singleShot(repollMs, Qt::PreciseTimer, this, &RemoteControls::request_found_rc);
        return;
    }
    // The RC already reported is still being heard: keep polling until it falls silent or another
    // id comes.
    if (m_stick.modem().foundRcId() == int(id)) {
        QTimer::singleShot(repollMs, Qt::PreciseTimer, this, &RemoteControls::request_found_rc);
        return;
    }
    m_stick.set_found_rc_id(int(id));

    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    const QList<QRemoteControl> list = set ? set->remoteControls() : QList<QRemoteControl>();
    int match = -1;
    for (int i = 0; i < list.size(); ++i) {
        const QRemoteControl &rc = list.at(i);
        // A listed RC with system 0 matches whatever system was heard. The first match is kept
        // unless a later one also has the group: with groups 1 and 3 listed, hearing 3 picks the
        // second, hearing 7 the first.
        if (rc.id() != id || (rc.system() != system && int(rc.system()) != 0))
            continue;
        if (match < 0)
            match = i;
        if (rc.group() == group) {
            match = i;
            break;
        }
    }

    if (match >= 0) {
        emit m_stick.signal_modem_operation_text(
            tr("Найден пульт, владелец '%1'.").arg(bold(list.at(match).ownerName().toHtmlEscaped())));
        // Sorting and the filter make rows differ from list indexes. An RC that is filtered out
        // has no row, and the selection then stays as it was.
        for (int row = 0; row < m_table->rowCount(); ++row) {
            if (rc_index_of_row(row) == match) {
                m_table->setCurrentCell(row, 0);
                break;
            }
        }
    } else {
        emit m_stick.signal_modem_operation_text(tr("Найден <b>незарегистрированный пульт</b> №")
                                                 + QString::number(id));
    }
    emit signal_show_btn_next_device_search(true);
}
