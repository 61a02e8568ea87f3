#include "app/mainwindow.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "stick/modemanswerresult.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include "ui_mainwindow.h"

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
constexpr int mostRepeatedRecords = MainWindow::MaxRcsPerSet;

} // namespace

bool MainWindow::load_rc_list_from_modem()
{
    const QString text = tr("Чтение списка пультов с USB-stick...");
    pending_rcs.clear();
    // A stick lost on the way is told once, by the loss itself.
    const int losses = stick().stick_losses();

    if (stick().modem().operationListKind() != 0) {
        // The runner has just read the set's memory figures.
        if (stick().modem().memFree() == stick().modem().memTotal())
            return false;
        const int expected = used_places(stick().modem().memTotal(), stick().modem().memFree());
        emit stick().signal_modem_set_progress(0);
        emit stick().signal_modem_set_max_progress(first_maximum(expected));
        emit stick().signal_modem_operation_text(text);
        stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_RC_LIST);
        if (!start_rc_list_read(false, expected)) {
            // The job cannot go on without this list.
            stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
            emit stick().signal_modem_operation_fail();
        }
        return true;
    }

    if (!stick().get_modem_memory(true))
        return false;
    const int expected = used_places(stick().modem().memTotal(), stick().modem().memFree());

    bool sent = false;
    bool accepted = false;
    do {
        pending_rcs.clear();
        // Cancellable: a stick that never ends its list must not hold the
        // window for ever.
        QWaitDialog *dialog = stick().create_wait_dialog(0, text, true, 0, first_maximum(expected));
        rc_list_dialog = dialog;
        stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_RC_LIST);
        sent = start_rc_list_read(false, expected);
        accepted = sent && dialog && dialog->exec() == QDialog::Accepted;
        rc_list_dialog = nullptr;
        stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        delete dialog;
    } while (accepted && rc_list_received < rc_list_expected && ask_reread_short_rc_list());

    if (accepted) {
        log_buffer(tr("Конец чтения в") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        log_buffer(tr("Прочитано ") + QString::number(pending_rcs.size()));
        QRemoteControlsConfiguration *set = currentRcSet(configs().registry());
        if (set)
            set->setRemoteControls(pending_rcs);
        pending_rcs.clear();
        fill_rc_table(DATA_SOURCE_MODEM, set ? set->remoteControls() : QList<QRemoteControl>());
        return true;
    }

    // A frame the link refused never went out: nothing of ours to stop.
    if (sent && stick().interface_manager())
        stick().interface_manager()->stop_command();
    pending_rcs.clear();
    fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    if (stick().stick_losses() == losses)
        QUserPrompt::warning(this, tr("Ошибка"), tr("Ошибка чтения списка пультов с USB-stick"), QMessageBox::Ok);
    return false;
}

bool MainWindow::load_rc_list_from_device(unsigned char unit)
{
    if (configs().data_source() != DATA_SOURCE_MODEM)
        return false;
    const int losses = stick().stick_losses();
    if (!configs().modem_exe_device_choose(unit) || !stick().get_device_memory()) {
        fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
        return false;
    }

    const QExeDeviceConfiguration *device = currentExeDevice(configs().registry());
    const int expected = device ? used_places(device->rcCapacity, device->rcFree) : 0;

    bool sent = false;
    bool accepted = false;
    do {
        QWaitDialog *dialog = stick().create_wait_dialog(0, tr("Чтение списка пультов из блока управления..."), true, 0,
                                                 first_maximum(expected));
        rc_list_dialog = dialog;
        stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST);
        pending_rcs.clear();
        sent = start_rc_list_read(true, expected);
        accepted = sent && dialog && dialog->exec() == QDialog::Accepted;
        rc_list_dialog = nullptr;
        delete dialog;
        stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    } while (accepted && rc_list_received < rc_list_expected && ask_reread_short_rc_list());

    // The registry may have changed while the dialog waited.
    QExeDeviceConfiguration *target = currentExeDevice(configs().registry());
    if (accepted) {
        if (target)
            target->remoteControls.setRemoteControls(pending_rcs);
        fill_rc_table(DATA_SOURCE_EXEDEV,
                      target ? target->remoteControls.remoteControls() : QList<QRemoteControl>());
        pending_rcs.clear();
        ui->tabWidget->setCurrentIndex(0);
        return true;
    }

    if (sent && stick().interface_manager())
        stick().interface_manager()->stop_command();
    if (target)
        target->remoteControls.clear();
    fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    if (stick().stick_losses() == losses)
        QUserPrompt::warning(this, tr("Ошибка"), tr("Ошибка чтения списка пультов из блока управления"),
                             QMessageBox::Ok);
    pending_rcs.clear();
    ui->tabWidget->setCurrentIndex(0);
    return false;
}

bool MainWindow::start_rc_list_read(bool fromDevice, int expected)
{
    rc_list_expected = expected;
    rc_list_received = 0;
    rc_list_maximum = first_maximum(expected);
    rc_list_keys.clear();
    return stick().send_modem_request(MODEM_COMMAND_READ_RC_LIST, fromDevice ? unitTableArgument : stickSetArgument);
}

bool MainWindow::ask_reread_short_rc_list()
{
    // Fewer records than the memory figures announce: some were lost on the
    // way (a repeated request moves the stick on to the next record).
    const QString text = tr("Список пультов прочитан не полностью: получено %1 из %2. Повторить чтение?")
                             .arg(rc_list_received)
                             .arg(rc_list_expected);
    return QUserPrompt::warning(this, tr("Внимание"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

void MainWindow::request_next_rc(bool fromDevice)
{
    const QModem::MODEM_TRANSACTION_T transaction = stick().modem().currentTransaction();
    if (transaction != QModem::MODEM_TRANSACTION_READ_RC_LIST
        && transaction != QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST)
        return;

    // Called once per record. The wait dialogs accept themselves at their
    // maximum, but a list ends only with its end marker, however many
    // records the stick sends: the maximum stays ahead of the next record.
    ++rc_list_received;
    if (rc_list_received + 1 >= rc_list_maximum) {
        rc_list_maximum = rc_list_received + 2;
        if (stick().modem().operationListKind() != 0)
            emit stick().signal_modem_set_max_progress(rc_list_maximum);
        else if (rc_list_dialog)
            rc_list_dialog->setMaxProgress(rc_list_maximum);
    }

    // Nothing else would end the wait for an answer that cannot come.
    if (!stick().send_modem_request(MODEM_COMMAND_READ_NEXT_RC, fromDevice ? unitTableArgument : stickSetArgument))
        emit stick().signal_modem_operation_fail();
}

void MainWindow::rc_list_answer(bool dataFrame, quint16 command, quint16 status, const QByteArray &payload)
{
    if (!dataFrame || command != MODEM_COMMAND_RC_RECORD) {
        stick().process_transaction_result(MODEM_ANSWER_RESULT_ERROR, status);
        return;
    }
    if (payload.size() <= 9) {
        stick().process_transaction_result(MODEM_ANSWER_RESULT_ERROR, 0xFFFF);
        return;
    }

    bool ok = false;
    const QRemoteControl rc = QRemoteControl::fromStickRecord(payload, &ok);
    if (!ok) {
        // The end marker. A reader with a dialog of its own asks about a
        // short list once the dialog has closed; inside a long operation
        // only here can the list be read again.
        const bool inList = stick().modem().operationListKind() != 0;
        if (inList && rc_list_received < rc_list_expected && ask_reread_short_rc_list()) {
            pending_rcs.clear();
            emit stick().signal_modem_set_progress(0);
            const bool fromDevice =
                stick().modem().currentTransaction() == QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST;
            if (!start_rc_list_read(fromDevice, rc_list_expected))
                emit stick().signal_modem_operation_fail();
            return;
        }
        stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        if (stick().interface_manager())
            stick().interface_manager()->stop_command();
        if (inList)
            stick().launch_modem_long_operation(false);
        else
            emit stick().signal_modem_operation_complete();
        return;
    }

    const bool known = rc_list_keys.contains(remote_key(rc));
    if (!known && pending_rcs.size() >= MaxRcsPerSet) {
        end_overlong_rc_list();
        return;
    }
    if (known && rc_list_received - pending_rcs.size() >= mostRepeatedRecords) {
        end_overlong_rc_list();
        return;
    }
    if (!known) {
        rc_list_keys.insert(remote_key(rc));
        pending_rcs.append(rc);
    }
    emit stick().signal_modem_operation_single();
    stick().process_transaction_result(MODEM_ANSWER_RESULT_OK, 0xFFFF);
}

void MainWindow::end_overlong_rc_list()
{
    // The list is not what a set can hold: nothing of it is kept, and the
    // reader reports the failed read.
    if (stick().interface_manager())
        stick().interface_manager()->stop_command();
    // The wait ends first: the box that tells why is not shown over it.
    emit stick().signal_modem_operation_fail();
    QUserPrompt::warning(this, tr("Ошибка"),
                         tr("USB-stick передает больше пультов, чем может содержать набор (%1). "
                            "Чтение списка пультов остановлено.")
                             .arg(MaxRcsPerSet));
}
