#include "app/mainwindow.h"

void MainWindow::process_transaction_result(MODEM_ANSWER_RESULT_T result, quint16 status)
{
    Q_UNUSED(result)
    Q_UNUSED(status)
}

void MainWindow::answer_timeout() {}
