#include "app/mainwindow.h"
#include "stick/roadquestion.h"
#include "stick/stickclient.h"
#include "stick/stickstep.h"

#include "link/qinterface_manager.h"
#include "link/qrs232message.h"

#include <QTimer>

namespace {

constexpr quint16 noStatus = 0xFFFF;
// Repeats made without asking when the control unit does not answer the
// stick; the next silence asks the user.
constexpr int silentRepeats = 4;
constexpr int privilegesRereadMs = 100;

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
    if (StickClient *client = w.answer_client(t)) {
        StickStep step(w);
        if (client->unit_silent(step))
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

void success(MainWindow &w)
{
    QInterface_Manager *link = w.interface_manager;
    const T t = w.modem.currentTransaction();
    if (StickClient *client = w.step_client(t)) {
        StickStep step(w);
        client->step_confirmed(step);
        return;
    }
    switch (t) {
    case QModem::MODEM_TRANSACTION_NONE:
    case QModem::MODEM_TRANSACTION_WRITE_RC:
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS:
        link->stop_command();
        done(w);
        return;
    case QModem::MODEM_TRANSACTION_ADD_RC:
        done(w);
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
    case QModem::MODEM_TRANSACTION_FORMAT_MODEM:
        formatNextPage(w);
        return;
    case QModem::MODEM_TRANSACTION_PROTECTION_CLEAR:
        link->stop_command();
        w.modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        done(w);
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

QModem::MODEM_TRANSACTION_T StickStep::transaction() const
{
    return w.modem.currentTransaction();
}

void StickStep::stop()
{
    w.interface_manager->stop_command();
}

void StickStep::single()
{
    emit w.signal_modem_operation_single();
}

void StickStep::complete()
{
    done(w);
}

void StickStep::nextCode()
{
    listStep(w);
}

void StickStep::oneMoreOrComplete(bool sentAnother)
{
    if (sentAnother)
        single();
    else
        done(w);
}

void StickStep::fail()
{
    w.interface_manager->stop_command();
    failureEnd(w, false);
}

bool StickStep::sendOrFail(quint16 command, quint16 argument, const QByteArray &payload)
{
    return ::sendOrFail(w, command, argument, payload);
}

bool StickStep::sendOrFail(QInterfaceMessage &frame)
{
    if (w.interface_manager->send_command(frame))
        return true;
    fail();
    return false;
}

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
