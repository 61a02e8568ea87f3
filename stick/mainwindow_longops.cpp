#include "app/mainwindow.h"
#include "stick/stickclient.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"

namespace {

constexpr int lastOperationCode = MODEM_OPERATION_LOAD_RC_SECRETS;

int formatPageCount(const QModem &modem)
{
    return (modem.functionFlags() & MODEM_FUNCTION_DEVICE_HASHES) ? MODEM_FORMAT_PAGES + 1
                                                                   : MODEM_FORMAT_PAGES;
}

} // namespace

bool MainWindow::run_modem_operation_list(MODEM_OPERATION_LIST_T kind)
{
    // One job at a time: a second list would replace the codes of the one
    // still waiting for its answer.
    if (modem.operationListKind() != 0)
        return false;

    modem.setOperationList(kind);
    QWaitDialog *dialog = new QWaitDialog(this, 0, QString(), false, false, QString());

    connect(this, &MainWindow::signal_modem_long_operation_complete, dialog, &QDialog::accept);
    const QMetaObject::Connection next = connect(this, &MainWindow::signal_modem_operation_complete,
                                                 this, &MainWindow::launch_next_modem_operation);
    connect(this, &MainWindow::signal_modem_operation_fail, dialog, &QWaitDialog::systemReject);
    connect(this, &MainWindow::signal_modem_set_progress, dialog,
            qOverload<int>(&QWaitDialog::setProgress));
    connect(this, &MainWindow::signal_modem_set_max_progress, dialog, &QWaitDialog::setMaxProgress);
    connect(this, &MainWindow::signal_modem_request_progress, dialog, &QWaitDialog::setRequestProgress);
    connect(this, &MainWindow::signal_modem_operation_text, dialog, &QWaitDialog::setText);
    connect(this, &MainWindow::signal_modem_operation_single, dialog,
            qOverload<>(&QWaitDialog::incProgress));
    // A stick lost during the list is searched for again once the list has
    // ended. Made once however many lists run before the next search, and
    // queued so that the search starts after this job has cleaned up.
    connect(this, &MainWindow::signal_start_autoconnect, this, &MainWindow::start_autoconnect,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));

    launch_modem_long_operation(true);
    const int result = dialog->exec();

    disconnect(next);
    modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    modem.setOperationList(MODEM_OPERATION_LIST_T(0));
    delete dialog;
    return result == QDialog::Accepted;
}

void MainWindow::launch_next_modem_operation()
{
    launch_modem_long_operation(true);
}

void MainWindow::launch_modem_long_operation(bool next)
{
    modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    if (modem.operationListKind() == 0) {
        emit signal_modem_long_operation_complete();
        return;
    }

    for (;; next = true) {
        if (!modem.connected()) {
            emit signal_modem_operation_fail();
            return;
        }
        const int code = next ? modem.nextOperation() : modem.currentOperation();
        if (code > lastOperationCode)
            continue;

        if (StickClient *client = operation_client(code)) {
            switch (client->run_operation(code)) {
            case StickClient::Operation::Skipped:
                continue;
            case StickClient::Operation::Sent:
                return;
            case StickClient::Operation::SentTakeNext:
                modem.nextOperation();
                return;
            }
        }
        bool sent = false;
        switch (code) {
        case MODEM_OPERATION_END:
            modem.setOperationList(MODEM_OPERATION_LIST_T(0));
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
            modem.nextOperation();
            return;
        case MODEM_OPERATION_RESET_STEP:
        case MODEM_OPERATION_RESET_STEP_AGAIN:
            current_step = 0;
            break;
        default:
            break;
        }
        if (sent)
            return;
    }
}

bool MainWindow::format_modem_memory()
{
    const QString text = tr("Очистка памяти USB-stick...");
    if (!modem.connected())
        return false;

    const int pages = formatPageCount(modem);
    const bool inList = modem.operationListKind() != 0;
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
        question.defaultButton = QMessageBox::No;
        question.escapeButton = QMessageBox::No;
        question.buttonTexts.insert(QMessageBox::Yes, tr("Да"));
        question.buttonTexts.insert(QMessageBox::No, tr("Нет"));
        if (QUserPrompt::askQuestion(this, question) != QMessageBox::Yes)
            return false;
        dialog = create_wait_dialog(0, text, false, 0, pages);
    }

    modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_FORMAT_MODEM);
    current_step = 0;
    const char firstPage = 0;
    QRS232Message request;
    request.buildDataFrame(MODEM_COMMAND_FORMAT_MEMORY, 0, &firstPage, 1);
    request.setExpectedAnswer(MODEM_STATUS_OK);
    // A frame the link refuses gets no answer: end at once instead of
    // waiting for one that belongs to another frame.
    if (!interface_manager->send_command(request)) {
        modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        delete dialog;
        if (inList)
            emit signal_modem_operation_fail();
        return inList;
    }

    if (inList)
        return true;

    const int result = dialog->exec();
    modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    delete dialog;
    if (data_source == DATA_SOURCE_MODEM)
        modem_on_port();
    return result == QDialog::Accepted;
}
