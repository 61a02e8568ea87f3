#include "stick/stickstep.h"

#include "stick/stickclient.h"
#include "stick/sticksession.h"

#include "link/qinterface_manager.h"
#include "link/qrs232message.h"

#include <QTimer>

namespace {

// Repeats made without asking when the control unit does not answer the
// stick; the next silence asks the user.
constexpr int silentRepeats = 4;
constexpr int privilegesRereadMs = 100;

using T = QModem::MODEM_TRANSACTION_T;

bool isCopy(T t)
{
    return t == QModem::MODEM_TRANSACTION_COPY_TO_DEVICE || t == QModem::MODEM_TRANSACTION_COPY_FROM_DEVICE;
}

} // namespace

void StickStep::judge(MODEM_ANSWER_RESULT_T result, quint16 status)
{
    switch (result) {
    case MODEM_ANSWER_RESULT_OK:
        success();
        return;
    case MODEM_ANSWER_RESULT_ERROR:
        if (status == MODEM_STATUS_DEVICE_NO_ANSWER)
            unitSilent();
        else
            errorStatus(status);
        return;
    case MODEM_ANSWER_RESULT_TIMEOUT:
        failureEnd(true);
        return;
    case MODEM_ANSWER_RESULT_ACCESS_DENIED:
        accessDenied();
        return;
    case MODEM_ANSWER_RESULT_DEVICE_NO_ANSWER:
        unitSilent();
        return;
    }
}

QModem::MODEM_TRANSACTION_T StickStep::transaction() const
{
    return m_session.m_modem.currentTransaction();
}

void StickStep::stop()
{
    m_session.m_link->stop_command();
}

void StickStep::single()
{
    emit m_session.signal_modem_operation_single();
}

void StickStep::complete()
{
    emit m_session.signal_modem_operation_complete();
}

void StickStep::nextCode()
{
    if (m_session.m_modem.operationListKind() != 0) {
        single();
        m_session.launch_modem_long_operation(false);
    } else {
        complete();
    }
}

void StickStep::oneMoreOrComplete(bool sentAnother)
{
    if (sentAnother)
        single();
    else
        complete();
}

void StickStep::fail()
{
    stop();
    failureEnd(false);
}

bool StickStep::sendOrFail(quint16 command, quint16 argument, const QByteArray &payload)
{
    if (m_session.send_modem_request(command, argument, payload))
        return true;
    fail();
    return false;
}

bool StickStep::sendOrFail(QInterfaceMessage &frame)
{
    if (m_session.m_link->send_command(frame))
        return true;
    fail();
    return false;
}

void StickStep::failureEnd(bool stickLost)
{
    QModem &modem = m_session.m_modem;
    if (modem.currentTransaction() == QModem::MODEM_TRANSACTION_FLASH) {
        modem.setUpdating(false);
        modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    }
    emit m_session.signal_modem_operation_fail();
    if (!stickLost)
        return;

    m_session.drop_lost_stick();
    emit m_session.signal_start_autoconnect();
}

// The same frame once more. When the link has no frame left to repeat, no
// answer can come, so the step fails instead of waiting for ever.
void StickStep::repeatOrFail()
{
    if (m_session.m_link->repeat_command())
        return;
    fail();
}

// The request the frame being judged answered. The link's last frame may
// be another by now: a frame of the stick's own that came after the answer
// leaves it with none.
QInterfaceMessage StickStep::judgedRequest() const
{
    const StickSession::LinkEvent *judged = m_session.m_judgedEvent;
    if (!judged || judged->requestFrame.isEmpty())
        return m_session.m_link->last_command();
    return judged->request();
}

// The asked frame once more: repeated when it is still the link's last
// frame, else handed over again as it was. A request made while a question
// was open (its own wait included) may have gone out and been answered
// since, or a frame of the stick's own have left the link with no last
// frame. It counts as a repeat either way. A stick gone is sent nothing.
void StickStep::repeatAskedOrFail(const QInterfaceMessage &asked)
{
    QInterface_Manager *link = m_session.m_link;
    const QByteArray last = link->last_command().frame;
    if (asked.frame.isEmpty() || last == asked.frame || !m_session.m_modem.connected()) {
        repeatOrFail();
        return;
    }
    const int repeats = link->repeat_count;
    QInterfaceMessage again(asked);
    if (link->send_command(again)) {
        link->repeat_count = repeats + 1;
        return;
    }
    fail();
}

bool StickStep::askRepeatSilentUnit()
{
    return m_session.askOnStickRoad(StickSession::tr("Ошибка"),
                                    StickSession::tr("Блок управления не ответил на запрос/команду USB-stick. "
                                                     "Повторить попытку отправить команду?"),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void StickStep::unitSilent()
{
    const T t = transaction();
    if (StickClient *client = m_session.answer_client(t)) {
        if (client->unit_silent(*this))
            return;
    }
    QInterface_Manager *link = m_session.m_link;
    if (isCopy(t)) {
        if (askRepeatSilentUnit()) {
            link->repeat_count = 0;
            // The copy is asked again in its "after no answer" form.
            sendOrFail(MODEM_COMMAND_COPY_RC_MEMORY, t == QModem::MODEM_TRANSACTION_COPY_TO_DEVICE ? 2 : 3);
        } else {
            fail();
        }
        return;
    }
    const QInterfaceMessage asked = judgedRequest();
    if (link->repeat_count <= silentRepeats) {
        repeatAskedOrFail(asked);
        return;
    }
    if (!askRepeatSilentUnit()) {
        fail();
        return;
    }
    link->repeat_count = 0;
    repeatAskedOrFail(asked);
}

void StickStep::errorStatus(quint16 status)
{
    const QString text = m_session.m_modem.errorText(status);
    if (isCopy(transaction())) {
        // The wait ends first: the box that tells why is not shown over it.
        failureEnd(false);
        m_session.askOnStickRoad(StickSession::tr("Ошибка"), text);
        return;
    }
    const QInterfaceMessage asked = judgedRequest();
    const QMessageBox::StandardButton answer = m_session.askOnStickRoad(
        StickSession::tr("Ошибка"), StickSession::tr("%1 Повторить попытку?").arg(text),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        repeatAskedOrFail(asked);
        return;
    }
    fail();
}

void StickStep::accessDenied()
{
    const bool reread = transaction() != QModem::MODEM_TRANSACTION_DELETE_PASSWORD;
    const QString text = m_session.m_modem.errorText(MODEM_STATUS_ACCESS_DENIED);
    // The wait ends first: the box that tells why is not shown over it.
    stop();
    emit m_session.signal_modem_operation_fail();
    m_session.askOnStickRoad(StickSession::tr("Ошибка авторизации"), text);
    // The access level shown follows the stick's.
    if (reread) {
        StickSession *session = &m_session;
        QTimer::singleShot(privilegesRereadMs, Qt::PreciseTimer, session,
                           [session] { emit session->signal_access_level_unsure(); });
    }
}

void StickStep::formatNextPage()
{
    int &page = m_session.m_currentStep;
    ++page;
    if (page >= m_session.format_page_count()) {
        complete();
        return;
    }
    // Nothing may count as progress once the wait has failed.
    if (sendOrFail(MODEM_COMMAND_FORMAT_MEMORY, 0, QByteArray(1, char(page))))
        single();
}

void StickStep::success()
{
    QInterface_Manager *link = m_session.m_link;
    QModem &modem = m_session.m_modem;
    const T t = modem.currentTransaction();
    if (StickClient *client = m_session.step_client(t)) {
        client->step_confirmed(*this);
        return;
    }
    switch (t) {
    case QModem::MODEM_TRANSACTION_NONE:
    case QModem::MODEM_TRANSACTION_WRITE_RC:
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS:
        link->stop_command();
        complete();
        return;
    case QModem::MODEM_TRANSACTION_ADD_RC:
        complete();
        return;
    case QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY:
    case QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS:
        link->stop_command();
        nextCode();
        return;
    case QModem::MODEM_TRANSACTION_SELECT_CONFIG:
    case QModem::MODEM_TRANSACTION_CREATE_CONFIG:
        nextCode();
        return;
    case QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE:
        link->stop_command();
        if (modem.operationListKind() == MODEM_OPERATION_LIST_LOAD_UNSYNCED) {
            single();
            m_session.launch_modem_long_operation(false);
        } else {
            complete();
        }
        return;
    case QModem::MODEM_TRANSACTION_FORMAT_MODEM:
        formatNextPage();
        return;
    case QModem::MODEM_TRANSACTION_PROTECTION_CLEAR:
        link->stop_command();
        modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        complete();
        return;
    default:
        // A single request: it is complete.
        modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        link->stop_command();
        complete();
        return;
    }
}

void StickSession::process_transaction_result(MODEM_ANSWER_RESULT_T result, quint16 status)
{
    if (!m_link)
        return;
    StickStep step(*this);
    step.judge(result, status);
}

void StickSession::answer_timeout()
{
    log(QStringLiteral("Answer timeout!"));
    LinkEvent event;
    event.timeout = true;
    // Judged with the frames before it, in order; the probe of the port
    // search expects no answer, and its silence is no failure here.
    event.requestAnswerExpected = m_link && m_link->last_command().hasExpectedAnswer();
    post_link_event(std::move(event));
}
