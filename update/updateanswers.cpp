/*
 * Claims the steps of the flash transaction, so that each confirmation pulls the next message out
 * of the window's flash_updater; when none is left, the transaction is closed and the step
 * completed.
 */
#include "update/updateanswers.h"

#include "app/mainwindow.h"
#include "stick/stickanswer.h"
#include "stick/stickstep.h"

#include "link/qrs232message.h"

StickClient::Takes UpdateAnswers::takes() const
{
    Takes takes;
    takes.steps = {QModem::MODEM_TRANSACTION_FLASH};
    return takes;
}

// The frames of an image are answered with a status, as most requests are.
void UpdateAnswers::judge_answer(StickAnswer &answer)
{
    answer.statusPath();
}

void UpdateAnswers::step_confirmed(StickStep &step)
{
    bool more = false;
    QRS232Message next = w.flash_updater.nextMessage(&more);
    // Without more, the confirmation was for the last frame and next is not sent.
    if (more) {
        if (step.sendOrFail(next))
            step.single();
        return;
    }
    w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    w.log_buffer(MainWindow::tr("Прошивка устройства завершена"));
    step.stop();
    step.complete();
}
