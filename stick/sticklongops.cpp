/*
 * Runs a list of stick operations behind one progress dialog, and formats the stick's memory as a
 * step of such a list or on its own. The runner takes codes from m_modem until one of them has
 * sent a request, then returns to the event loop. The completion signal of that step leads back
 * into the runner, and the end code closes the dialog; a failure signal rejects it and ends the
 * job. The list kind in m_modem tells requests whether they run inside a list, so it is set before
 * the first step and cleared on every way out.
 */
#include "stick/sticksession.h"

#include "stick/stickclient.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"

namespace {

// Highest code the runner acts on. A larger one is passed over before a client or the switch sees
// it, so an operation numbered beyond this needs the bound raised or it never runs.
constexpr int lastOperationCode = MODEM_OPERATION_LOAD_RC_SECRETS;

} // namespace

// Uses the function flags as m_modem holds them at the moment of the call; the extra page counts
// only once the device-hashes flag is there.
int StickSession::format_page_count() const
{
    return (m_modem.functionFlags() & MODEM_FUNCTION_DEVICE_HASHES) ? MODEM_FORMAT_PAGES + 1 : MODEM_FORMAT_PAGES;
}

// Blocks in the dialog's event loop until the list ends, and returns true only if the dialog was
// accepted.
bool StickSession::run_modem_operation_list(MODEM_OPERATION_LIST_T kind)
{
    // One job at a time: a second list would replace the codes of the one
    // still waiting for its answer.
    if (m_modem.operationListKind() != 0)
        return false;

    m_modem.setOperationList(kind);
    QWaitDialog *dialog = new QWaitDialog(m_widgets.window, 0, QString(), false, false, QString());

    connect(this, &StickSession::signal_modem_long_operation_complete, dialog, &QDialog::accept);
    // The handle is kept because both ends of this connection are the session. Deleting the dialog
    // drops the others, but this one would stay, and after a second list each answer would start
    // two steps.
    const QMetaObject::Connection next = connect(this, &StickSession::signal_modem_operation_complete,
                                                 this, &StickSession::launch_next_modem_operation);
    connect(this, &StickSession::signal_modem_operation_fail, dialog, &QWaitDialog::systemReject);
    connect(this, &StickSession::signal_modem_set_progress, dialog,
            qOverload<int>(&QWaitDialog::setProgress));
    connect(this, &StickSession::signal_modem_set_max_progress, dialog, &QWaitDialog::setMaxProgress);
    connect(this, &StickSession::signal_modem_request_progress, dialog, &QWaitDialog::setRequestProgress);
    connect(this, &StickSession::signal_modem_operation_text, dialog, &QWaitDialog::setText);
    connect(this, &StickSession::signal_modem_operation_single, dialog,
            qOverload<>(&QWaitDialog::incProgress));
    // A stick lost during the list is searched for again once the list has
    // ended. Made once however many lists run before the next search, and
    // queued so that the search starts after this job has cleaned up.
    connect(this, &StickSession::signal_start_autoconnect, this, &StickSession::start_autoconnect,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));

    launch_modem_long_operation(true);
    const int result = dialog->exec();

    disconnect(next);
    m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    // The end code has already cleared the kind, but a failed list has not. Left set, it would
    // make each later list be refused at the top.
    m_modem.setOperationList(MODEM_OPERATION_LIST_T(0));
    delete dialog;
    return result == QDialog::Accepted;
}

void StickSession::launch_next_modem_operation()
{
    launch_modem_long_operation(true);
}

// With next false the current code is run again, with true the following one. Codes that send
// nothing are worked off in the same call: for a step reset followed by a version request, the
// first pass only zeroes the counter and the second sends and returns.
void StickSession::launch_modem_long_operation(bool next)
{
    m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    if (m_modem.operationListKind() == 0) {
        emit signal_modem_long_operation_complete();
        return;
    }

    // After the first pass the following code is taken whatever the caller passed; otherwise a
    // skipped current code would be looked at forever.
    for (;; next = true) {
        // Without a stick the requests return false, which the loop reads as nothing sent.
        // Unchecked, the list would run through to its end code and count as completed.
        if (!m_modem.connected()) {
            emit signal_modem_operation_fail();
            return;
        }
        const int code = next ? m_modem.nextOperation() : m_modem.currentOperation();
        if (code > lastOperationCode)
            continue;

        // A registered client goes before the switch, so a code it has taken never reaches the
        // cases below.
        if (StickClient *client = m_operationClients.value(code)) {
            switch (client->run_operation(code)) {
            case StickClient::Operation::Skipped:
                continue;
            case StickClient::Operation::Sent:
                return;
            case StickClient::Operation::SentTakeNext:
                m_modem.nextOperation();
                return;
            }
        }
        bool sent = false;
        switch (code) {
        case MODEM_OPERATION_END:
            // Cleared before the signal, so that its receivers see no list in progress.
            m_modem.setOperationList(MODEM_OPERATION_LIST_T(0));
            emit signal_modem_long_operation_complete();
            return;
        case MODEM_OPERATION_GET_VERSION:
            sent = get_modem_version();
            break;
        case MODEM_OPERATION_GET_FUNCTIONS:
            sent = get_modem_functions();
            break;
        case MODEM_OPERATION_GET_PARAMS:
            sent = get_modem_params();
            break;
        case MODEM_OPERATION_LOAD_FLASH_INFO:
            sent = load_device_flash_info_from_modem();
            break;
        case MODEM_OPERATION_FORMAT_MODEM:
            sent = format_modem_memory();
            break;
        case MODEM_OPERATION_LOAD_RC_SET_MEMORY:
            // Its answer runs the current code again instead of completing,
            // so the following code is taken now, whatever was sent.
            emit signal_modem_set_progress(0);
            emit signal_modem_set_max_progress(2);
            get_modem_memory(true);
            m_modem.nextOperation();
            return;
        case MODEM_OPERATION_RESET_STEP:
        case MODEM_OPERATION_RESET_STEP_AGAIN:
            m_currentStep = 0;
            break;
        default:
            break;
        }
        // True also covers a refused request that has already emitted the failure signal. Going on
        // would send the next frame for a job that has ended.
        if (sent)
            return;
    }
}

// Outside a list this blocks until the format ends, and the result is its outcome. Inside one it
// returns true as soon as the step is dealt with, and the outcome comes by signal.
bool StickSession::format_modem_memory()
{
    const QString text = tr("Очистка памяти USB-stick...");
    if (!m_modem.connected())
        return false;

    const int pages = format_page_count();
    const bool inList = m_modem.operationListKind() != 0;
    QWaitDialog *dialog = nullptr;
    if (inList) {
        emit signal_modem_operation_text(text);
        emit signal_modem_set_progress(0);
        emit signal_modem_set_max_progress(pages + 1);
    } else {
        QUserPrompt::Question question;
        question.icon = QMessageBox::Warning;
        question.title = tr("Внимание");
        question.text = tr("Будет произведена полная очистка памяти USB-stick, после которой будет "
                           "невозможно восстановить текущую информацию. Продолжить?");
        question.buttons = QMessageBox::Yes | QMessageBox::No;
        // Enter and Escape both mean No, so the memory is erased only on a deliberate Yes.
        question.defaultButton = QMessageBox::No;
        question.escapeButton = QMessageBox::No;
        question.buttonTexts.insert(QMessageBox::Yes, tr("Да"));
        question.buttonTexts.insert(QMessageBox::No, tr("Нет"));
        if (QUserPrompt::askQuestion(m_widgets.window, question) != QMessageBox::Yes)
            return false;
        dialog = create_wait_dialog(0, text, false, 0, pages);
    }

    m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_FORMAT_MODEM);
    m_currentStep = 0;
    const char firstPage = 0;
    QRS232Message request;
    request.buildDataFrame(MODEM_COMMAND_FORMAT_MEMORY, 0, &firstPage, 1);
    request.setExpectedAnswer(MODEM_STATUS_OK);
    // A frame the link refuses gets no answer: end at once instead of
    // waiting for one that belongs to another frame.
    if (!m_link->send_command(request)) {
        m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        delete dialog;
        if (inList)
            emit signal_modem_operation_fail();
        // In a list the failure is already signalled, and true keeps the runner from taking
        // another code; alone, false goes to the caller.
        return inList;
    }

    if (inList)
        return true;

    const int result = dialog->exec();
    m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    delete dialog;
    emit signal_stick_formatted();
    return result == QDialog::Accepted;
}
