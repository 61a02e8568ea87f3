#include "app/mainwindow.h"
#include "stick/roadquestion.h"

#include "configs/qconfigtreewidget.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QTimer>

namespace {

constexpr quint16 noStatus = 0xFFFF;
// Repeats made without asking when the control unit does not answer the
// stick; the next silence asks the user.
constexpr int silentRepeats = 4;
constexpr int privilegesRereadMs = 100;
constexpr int snifferPollMs = 200;
constexpr int rssiPollMs = 1000;

using T = QModem::MODEM_TRANSACTION_T;

bool isCopy(T t)
{
    return t == QModem::MODEM_TRANSACTION_COPY_TO_DEVICE || t == QModem::MODEM_TRANSACTION_COPY_FROM_DEVICE;
}

// The transaction failed: the wait ends, and a lost stick is searched again.
void failureEnd(MainWindow &w, bool stickLost)
{
    if (w.modem.currentTransaction() == QModem::MODEM_TRANSACTION_FLASH) {
        w.modem.setUpdating(false);
        w.modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    }
    emit w.signal_modem_operation_fail();
    if (!stickLost)
        return;

    w.drop_lost_stick();
    emit w.signal_start_autoconnect();
}

// The same frame once more. When the link has no frame left to repeat, no
// answer can come, so the step fails instead of waiting for ever.
void repeatOrFail(MainWindow &w)
{
    if (w.interface_manager->repeat_command())
        return;
    w.interface_manager->stop_command();
    failureEnd(w, false);
}

// The request the frame being judged answered. The link's last frame may
// be another by now: a frame of the stick's own that came after the answer
// leaves it with none.
QInterfaceMessage judgedRequest(const MainWindow &w)
{
    if (!w.judged_event || w.judged_event->requestFrame.isEmpty())
        return w.interface_manager->last_command();
    return w.judged_event->request();
}

// The asked frame once more: repeated when it is still the link's last
// frame, else handed over again as it was. A request made while a question
// was open (its own wait included) may have gone out and been answered
// since, or a frame of the stick's own have left the link with no last
// frame. It counts as a repeat either way. A stick gone is sent nothing.
void repeatAskedOrFail(MainWindow &w, const QInterfaceMessage &asked)
{
    QInterface_Manager *link = w.interface_manager;
    const QByteArray last = link->last_command().frame;
    if (asked.frame.isEmpty() || last == asked.frame || !w.modem.connected()) {
        repeatOrFail(w);
        return;
    }
    const int repeats = link->repeat_count;
    QInterfaceMessage again(asked);
    if (link->send_command(again)) {
        link->repeat_count = repeats + 1;
        return;
    }
    link->stop_command();
    failureEnd(w, false);
}

// A further request of this transaction; one the link refuses fails it.
bool sendOrFail(MainWindow &w, quint16 command, quint16 argument, const QByteArray &payload = QByteArray())
{
    if (w.send_modem_request(command, argument, payload))
        return true;
    w.interface_manager->stop_command();
    failureEnd(w, false);
    return false;
}

bool askRepeatSilentUnit(MainWindow &w)
{
    return askOnStickRoad(w, MainWindow::tr("Ошибка"),
                          MainWindow::tr("Блок управления не ответил на запрос/команду USB-stick. "
                                         "Повторить попытку отправить команду?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void unitSilent(MainWindow &w)
{
    const T t = w.modem.currentTransaction();
    if (t == QModem::MODEM_TRANSACTION_INIT_DEVICE) {
        // No unit has answered the pairing yet: ask again a little later.
        w.schedule_devinit_message();
        w.interface_manager->stop_command();
        return;
    }
    if (isCopy(t)) {
        if (askRepeatSilentUnit(w)) {
            w.interface_manager->repeat_count = 0;
            // The copy is asked again in its "after no answer" form.
            sendOrFail(w, MODEM_COMMAND_COPY_RC_MEMORY,
                       t == QModem::MODEM_TRANSACTION_COPY_TO_DEVICE ? 2 : 3);
        } else {
            w.interface_manager->stop_command();
            failureEnd(w, false);
        }
        return;
    }
    const QInterfaceMessage asked = judgedRequest(w);
    if (w.interface_manager->repeat_count <= silentRepeats) {
        repeatAskedOrFail(w, asked);
        return;
    }
    if (!askRepeatSilentUnit(w)) {
        w.interface_manager->stop_command();
        failureEnd(w, false);
        return;
    }
    w.interface_manager->repeat_count = 0;
    repeatAskedOrFail(w, asked);
}

void errorStatus(MainWindow &w, quint16 status)
{
    const QString text = w.modem.errorText(status);
    if (isCopy(w.modem.currentTransaction())) {
        // The wait ends first: the box that tells why is not shown over it.
        failureEnd(w, false);
        askOnStickRoad(w, MainWindow::tr("Ошибка"), text);
        return;
    }
    const QInterfaceMessage asked = judgedRequest(w);
    const QMessageBox::StandardButton answer =
        askOnStickRoad(w, MainWindow::tr("Ошибка"), MainWindow::tr("%1 Повторить попытку?").arg(text),
                       QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        repeatAskedOrFail(w, asked);
        return;
    }
    w.interface_manager->stop_command();
    failureEnd(w, false);
}

void accessDenied(MainWindow &w)
{
    const bool reread = w.modem.currentTransaction() != QModem::MODEM_TRANSACTION_DELETE_PASSWORD;
    const QString text = w.modem.errorText(MODEM_STATUS_ACCESS_DENIED);
    // The wait ends first: the box that tells why is not shown over it.
    w.interface_manager->stop_command();
    emit w.signal_modem_operation_fail();
    askOnStickRoad(w, MainWindow::tr("Ошибка авторизации"), text);
    // The access level shown follows the stick's.
    if (reread)
        QTimer::singleShot(privilegesRereadMs, Qt::PreciseTimer, &w, &MainWindow::get_modem_privilegies);
}

void done(MainWindow &w)
{
    emit w.signal_modem_operation_complete();
}

// One step of a long operation's code is done: run the code again, or, with
// no long operation, the transaction is complete.
void listStep(MainWindow &w)
{
    if (w.modem.operationListKind() != 0) {
        emit w.signal_modem_operation_single();
        w.launch_modem_long_operation(false);
    } else {
        done(w);
    }
}

void oneMoreOrDone(MainWindow &w, bool sentAnother)
{
    if (sentAnother)
        emit w.signal_modem_operation_single();
    else
        done(w);
}

// A step of delete, block or activate: a further request went out, or the
// queue is done; a step function that could not send its request has
// failed the wait itself.
void pendingRcStep(MainWindow &w, bool sentAnother)
{
    if (sentAnother)
        emit w.signal_modem_operation_single();
    else if (w.pending_rcs.isEmpty())
        done(w);
}

void writeRcListToStick(MainWindow &w)
{
    if (!w.pending_rcs.isEmpty())
        w.pending_rcs.removeFirst();
    if (!w.pending_rcs.isEmpty()) {
        emit w.signal_modem_operation_single();
        sendOrFail(w, MODEM_COMMAND_WRITE_RC, 0, w.pending_rcs.first().toStickRecord());
        return;
    }
    w.interface_manager->stop_command();
    listStep(w);
}

// Each RC written to the stick and the unit goes into the current set, and
// its owner into every set.
void writeRcListThroughUnit(MainWindow &w)
{
    if (w.pending_rcs.isEmpty()) {
        w.interface_manager->stop_command();
        done(w);
        return;
    }
    const QRemoteControl written = w.pending_rcs.first();
    if (w.config_tree) {
        auto *current = currentRcSet(w.config_tree);
        if (current) {
            bool found = false;
            for (const QRemoteControl &rc : current->remoteControls()) {
                if (rc.id() == written.id() && rc.group() == written.group()
                    && rc.system() == written.system()) {
                    found = true;
                    break;
                }
            }
            if (found)
                current->updateRemoteControl(written);
            else
                current->addRemoteControl(written);
        }
        setOwnerInEverySet(w.config_tree, written.id(), written.system(), written.ownerName());
    }
    w.pending_rcs.removeFirst();
    if (!w.pending_rcs.isEmpty()) {
        emit w.signal_modem_operation_single();
        sendOrFail(w, MODEM_COMMAND_WRITE_RC, w.modem.standAloneMode() ? 0 : 1,
                   w.pending_rcs.first().toStickRecord());
        return;
    }
    w.interface_manager->stop_command();
    done(w);
}

void formatNextPage(MainWindow &w)
{
    ++w.current_step;
    const int pages = (w.modem.functionFlags() & MODEM_FUNCTION_DEVICE_HASHES) ? MODEM_FORMAT_PAGES + 1
                                                                               : MODEM_FORMAT_PAGES;
    if (w.current_step >= pages) {
        done(w);
        return;
    }
    // Nothing may count as progress once the wait has failed.
    if (sendOrFail(w, MODEM_COMMAND_FORMAT_MEMORY, 0, QByteArray(1, char(w.current_step))))
        emit w.signal_modem_operation_single();
}

// Parameter blocks still to write: [id low, id high, value bytes].
void writeNextParameter(MainWindow &w)
{
    while (true) {
        if (w.pending_blocks.isEmpty()) {
            w.interface_manager->stop_command();
            if (w.modem.operationListKind() == MODEM_OPERATION_LIST_SAVE_ALL)
                oneMoreOrDone(w, w.copy_next_config_to_modem());
            else
                done(w);
            return;
        }
        const QByteArray block = w.pending_blocks.first();
        if (block.size() <= 2) {
            w.pending_blocks.removeFirst();
            emit w.signal_modem_operation_single();
            continue;
        }
        emit w.signal_modem_operation_single();
        const auto id = quint16(quint8(block.at(0)) | (quint8(block.at(1)) << 8));
        w.pending_blocks.removeFirst();
        if (!w.set_device_param(id, block.mid(2))) {
            w.interface_manager->stop_command();
            failureEnd(w, false);
        }
        return;
    }
}

void nextFlashFrame(MainWindow &w)
{
    bool more = false;
    QRS232Message next = w.flash_updater.nextMessage(&more);
    if (more) {
        if (!w.interface_manager->send_command(next)) {
            w.interface_manager->stop_command();
            failureEnd(w, false);
            return;
        }
        emit w.signal_modem_operation_single();
        return;
    }
    w.modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    w.log_buffer(MainWindow::tr("Прошивка устройства завершена"));
    w.interface_manager->stop_command();
    done(w);
}

void success(MainWindow &w)
{
    QInterface_Manager *link = w.interface_manager;
    switch (w.modem.currentTransaction()) {
    case QModem::MODEM_TRANSACTION_NONE:
    case QModem::MODEM_TRANSACTION_WRITE_RC:
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS:
        link->stop_command();
        done(w);
        return;
    case QModem::MODEM_TRANSACTION_ADD_RC:
        done(w);
        return;
    case QModem::MODEM_TRANSACTION_FLASH:
        nextFlashFrame(w);
        return;
    case QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY:
    case QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS:
        link->stop_command();
        listStep(w);
        return;
    case QModem::MODEM_TRANSACTION_SELECT_CONFIG:
    case QModem::MODEM_TRANSACTION_CREATE_CONFIG:
        listStep(w);
        return;
    case QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE:
        link->stop_command();
        if (w.modem.operationListKind() == MODEM_OPERATION_LIST_LOAD_UNSYNCED) {
            emit w.signal_modem_operation_single();
            w.launch_modem_long_operation(false);
        } else {
            done(w);
        }
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_LIST:
        w.request_next_rc(false);
        return;
    case QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST:
        w.request_next_rc(true);
        return;
    case QModem::MODEM_TRANSACTION_WRITE_RC_LIST:
        writeRcListToStick(w);
        return;
    case QModem::MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE:
        writeRcListThroughUnit(w);
        return;
    case QModem::MODEM_TRANSACTION_DELETE_RC:
        pendingRcStep(w, w.delete_next_rc_device(false));
        return;
    case QModem::MODEM_TRANSACTION_ACTIVATE_RC:
        pendingRcStep(w, w.set_next_rc_activated(false, true));
        return;
    case QModem::MODEM_TRANSACTION_BLOCK_RC:
        pendingRcStep(w, w.set_next_rc_activated(false, false));
        return;
    case QModem::MODEM_TRANSACTION_FORMAT_MODEM:
        formatNextPage(w);
        return;
    case QModem::MODEM_TRANSACTION_GET_PRIVILEGES:
        if (w.modem.protectionMode() == QModem::MODEM_PROTECTION_NONE
            || w.modem.protectionMode() == QModem::MODEM_PROTECTION_ADMIN)
            w.admin_mode_clicked();
        else
            w.user_mode_clicked();
        link->stop_command();
        done(w);
        return;
    case QModem::MODEM_TRANSACTION_PROTECTION_CLEAR:
        link->stop_command();
        w.modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        done(w);
        return;
    case QModem::MODEM_TRANSACTION_WRITE_DEVICE_PARAMS:
    case QModem::MODEM_TRANSACTION_WRITE_CONFIG_DATA:
        writeNextParameter(w);
        return;
    case QModem::MODEM_TRANSACTION_SNIFFER:
        QTimer::singleShot(snifferPollMs, Qt::PreciseTimer, &w, &MainWindow::request_tern_sniffer_message);
        return;
    case QModem::MODEM_TRANSACTION_SET_DEVICE_HASHES:
        if (w.config_tree) {
            for (QConfiguration *c : w.config_tree->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
                if (c->syncState == CONFIG_SYNC_PENDING) {
                    c->syncState = CONFIG_SYNC_DONE;
                    break;
                }
            }
        }
        oneMoreOrDone(w, w.set_modem_exdev_inner_hashes());
        return;
    case QModem::MODEM_TRANSACTION_RSSI:
        QTimer::singleShot(rssiPollMs, Qt::PreciseTimer, &w, &MainWindow::request_rssi_data);
        return;
    case QModem::MODEM_TRANSACTION_READ_JOURNAL:
        oneMoreOrDone(w, w.request_journal_data());
        return;
    default:
        // A single request: it is complete.
        w.modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        link->stop_command();
        done(w);
        return;
    }
}

} // namespace

void MainWindow::process_transaction_result(MODEM_ANSWER_RESULT_T result, quint16 status)
{
    if (!interface_manager)
        return;
    switch (result) {
    case MODEM_ANSWER_RESULT_OK:
        success(*this);
        return;
    case MODEM_ANSWER_RESULT_ERROR:
        if (status == MODEM_STATUS_DEVICE_NO_ANSWER)
            unitSilent(*this);
        else
            errorStatus(*this, status);
        return;
    case MODEM_ANSWER_RESULT_TIMEOUT:
        failureEnd(*this, true);
        return;
    case MODEM_ANSWER_RESULT_ACCESS_DENIED:
        accessDenied(*this);
        return;
    case MODEM_ANSWER_RESULT_DEVICE_NO_ANSWER:
        unitSilent(*this);
        return;
    }
}

void MainWindow::answer_timeout()
{
    log_buffer(QStringLiteral("Answer timeout!"));
    LinkEvent event;
    event.timeout = true;
    // Judged with the frames before it, in order; the probe of the port
    // search expects no answer, and its silence is no failure here.
    event.requestAnswerExpected = interface_manager && interface_manager->last_command().hasExpectedAnswer();
    post_link_event(std::move(event));
}
