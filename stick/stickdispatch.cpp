#include "stick/stickdispatch.h"

#include "stick/stickclient.h"
#include "stick/stickregistry.h"
#include "stick/sticksession.h"

#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qexeflashconfiguration.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

constexpr quint16 noStatus = StickAnswer::noStatus;
constexpr int progressPollMs = 1000;
constexpr int flashSlotCount = 16;

using T = QModem::MODEM_TRANSACTION_T;

} // namespace

StickAnswer::StickAnswer(StickSession &session, const QByteArray &frame, const QInterfaceMessage &request)
    : m_session(session), m_reply(nullptr, frame), m_request(request)
{
}

QModem::MODEM_TRANSACTION_T StickAnswer::transaction() const
{
    return m_session.modem().currentTransaction();
}

void StickAnswer::result(MODEM_ANSWER_RESULT_T r, quint16 status)
{
    m_session.process_transaction_result(r, status);
}

void StickAnswer::followUpFailed()
{
    m_session.interface_manager()->stop_command();
    emit m_session.signal_modem_operation_fail();
}

// Transactions whose requests are answered with a status word.
void StickAnswer::statusPath()
{
    // A status the stick sends on its own answers nothing we asked.
    if (!m_request.hasExpectedAnswer())
        return;
    if (m_reply.isDataFrame ? m_reply.commandWord != MODEM_COMMAND_STATUS
                            : m_reply.commandWord != MODEM_COMMAND_SHORT_STATUS) {
        error(noStatus);
        return;
    }
    if (!checkAnswer()) {
        if ((m_status & 0xFF) == MODEM_STATUS_DEVICE_NO_ANSWER)
            unitSilent();
        else
            error(m_status & 0xFF);
        return;
    }
    if ((m_status & 0xFF) == MODEM_STATUS_BUSY) {
        busy();
        return;
    }
    if (m_status == MODEM_STATUS_ACCESS_DENIED)
        accessDenied();
    else
        ok();
}

// The transaction keeps waiting meanwhile.
void StickAnswer::busy()
{
    StickSession *session = &m_session;
    const T t = session->modem().currentTransaction();
    QTimer::singleShot(progressPollMs, Qt::PreciseTimer, session, [session, t] {
        // A poll armed for a request that has ended meanwhile would be read
        // as the answer of whatever came next.
        if (session->modem().currentTransaction() == t)
            session->request_modem_progress();
    });
    // The figure is the stick's own for this request, not a step count.
    if (m_status >> 8)
        emit m_session.signal_modem_request_progress(m_status >> 8);
}

void StickAnswer::listenForRest()
{
    m_session.listen_for_rest(*this);
}

// If the port cannot listen, or nothing more comes within the answer
// time-out, the link would report nothing (no frame is in flight any more),
// so the step ends as a wrong answer instead of waiting for ever.
void StickSession::listen_for_rest(StickAnswer &answer)
{
    if (!m_link->wait_for_command()) {
        answer.error(noStatus);
        return;
    }
    m_expectingFrameOnItsOwn = true;
    const T t = m_modem.currentTransaction();
    const quint32 seen = m_dispatchedFrames;
    QTimer::singleShot(m_listenTimeoutMs, Qt::PreciseTimer, this, [this, seen, t] {
        if (m_dispatchedFrames == seen && m_modem.currentTransaction() == t && m_link->is_free()) {
            m_expectingFrameOnItsOwn = false;
            judge_step_result(MODEM_ANSWER_RESULT_ERROR, noStatus);
        }
    });
}

void StickDispatch::run()
{
    const int parsed = m_reply.parse();
    const T t = m_session.m_modem.currentTransaction();
    // Nobody waits (or the port search reads its own answers): whatever
    // came, even from a device that is no stick, is nobody's answer.
    if (t == QModem::MODEM_TRANSACTION_NONE || t == QModem::MODEM_TRANSACTION_AUTOCONNECT)
        return;
    if (parsed != 0) {
        error(noStatus);
        return;
    }
    m_request.checkAnswer(m_reply, &m_status);
    setPayload();

    if (StickClient *client = m_session.answer_client(t)) {
        client->judge_answer(*this);
        return;
    }
    switch (t) {
    case QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY:
        modemMemory();
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_MEMORY:
        deviceMemory();
        return;
    case QModem::MODEM_TRANSACTION_GET_PARAM:
        parameter();
        return;
    case QModem::MODEM_TRANSACTION_GET_FUNCTIONS:
        functions();
        return;
    case QModem::MODEM_TRANSACTION_GET_FLASH_INFO:
        flashInfo();
        return;
    default:
        statusPath();
        return;
    }
}

void StickDispatch::runUnasked()
{
    m_asked = false;
    const T t = m_session.m_modem.currentTransaction();
    if (t == QModem::MODEM_TRANSACTION_NONE || t == QModem::MODEM_TRANSACTION_AUTOCONNECT)
        return;
    if (m_reply.parse() == 0) {
        setPayload();
        StickClient *client = m_session.answer_client(t);
        if (client && client->judge_unasked(*this))
            return;
    }
    m_session.log(QStringLiteral("Unasked frame dropped:"), m_reply.frame);
}

void StickDispatch::modemMemory()
{
    QModem &modem = m_session.m_modem;
    if (isShort(MODEM_COMMAND_MEMORY)) {
        modem.setMemFree(m_reply.statusWord);
        modem.setMemTotal(m_reply.argumentWord);
        ok();
        return;
    }
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (m_payload.size() != 6 || (u16(0) != MODEM_PARAM_MEMORY && u16(0) != MODEM_PARAM_CONFIG_MEMORY)
        || fromUnit()) {
        error(noStatus);
        return;
    }
    modem.setMemFree(u16(2));
    modem.setMemTotal(u16(4));
    ok();
}

void StickDispatch::deviceMemory()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (m_payload.size() < 10 || u16(0) != MODEM_PARAM_MEMORY || !fromUnit()) {
        error(noStatus);
        return;
    }
    if (QExeDeviceConfiguration *unit = stickCurrentUnit(m_session.m_registry)) {
        unit->rcFree = u16(2);
        unit->rcCapacity = u16(4);
        unit->memoryWord3 = u16(6);
        unit->memoryWord4 = u16(8);
    }
    ok();
}

// The version of the stick or of a control unit, and the stick's
// remote-connect setting.
void StickDispatch::parameter()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (!sameParamId()) {
        error(noStatus);
        return;
    }
    QModem &modem = m_session.m_modem;
    switch (u16(0)) {
    case MODEM_PARAM_VERSION:
        if (m_payload.size() != 6) {
            error(noStatus);
            return;
        }
        if (!fromUnit()) {
            modem.setVersion(modemVersionFromWire(m_payload.mid(2, 4)));
            emit m_session.signal_versions_changed();
            if (!modem.isVersionAccepted())
                m_session.askOnStickRoad(StickSession::tr("Ошибка"),
                                         StickSession::tr("Ошибка применения новой прошивки на USB-stick"));
        } else {
            if (auto *unit = stickUnit(m_session.m_registry, quint8(m_session.m_currentStep & 0xFF)))
                unit->setVersion(m_payload.mid(2, 4));
            emit m_session.signal_versions_changed();
        }
        ok();
        return;
    case MODEM_PARAM_REMOTE_CONNECT:
        if (m_payload.size() != 3) {
            error(noStatus);
            return;
        }
        m_session.show_remote_connect_mode(p(2) != 0);
        ok();
        return;
    default:
        ok();
        return;
    }
}

void StickDispatch::functions()
{
    if (!isShort(MODEM_COMMAND_FUNCTIONS)) {
        wrongKind();
        return;
    }
    QModem &modem = m_session.m_modem;
    modem.setFunctionInfo(quint8(m_reply.frame.at(9)));
    modem.setFunctionFlags(quint8(m_reply.frame.at(10)));
    emit m_session.signal_modem_functions_received();
    m_session.log(QStringLiteral("Functions of usb-stick %1").arg(modem.functionFlags()));
    ok();
}

// The firmware images the stick keeps, one slot per answer.
void StickDispatch::flashInfo()
{
    if (!isData(MODEM_COMMAND_FLASH_INFO)) {
        error(m_status);
        return;
    }
    const int slot = modemFlashSlotOf(m_reply.argumentWord);
    if (slot != modemFlashSlotOf(m_request.argumentWord) || m_payload.size() != 9) {
        error(noStatus);
        return;
    }
    const quint8 state = p(0);
    if (state == 0) {
        emit m_session.signal_modem_operation_complete();
        return;
    }
    if (state != 1 && state != 2) {
        // A state the listing does not know: a wrong answer, not a slot.
        error(noStatus);
        return;
    }
    auto entry = std::make_unique<QExeFlashConfiguration>(quint8(slot));
    if (state == 1) {
        entry->setHeader(m_payload.mid(1, 4));
        entry->size = int(u32(5));
    }
    m_session.m_registry.addConfiguration(QConfiguration::CONFIG_TYPE_FLASH, std::move(entry));
    if (slot == flashSlotCount - 1) {
        emit m_session.signal_modem_operation_complete();
        return;
    }
    emit m_session.signal_modem_operation_single();
    if (!m_session.request_modem_device_flash_info(uchar(slot + 1)))
        followUpFailed();
}

void StickSession::rs232_cmd_income(const QByteArray &frame)
{
    log(QStringLiteral("HOST <- DEV:"), frame);
    LinkEvent event;
    event.frame = frame;
    if (m_link) {
        // The request as the link holds it now; by the time the frame is
        // judged the link may already have moved on.
        const QInterfaceMessage request = m_link->last_command();
        event.requestFrame = request.frame;
        event.requestExpectedAnswer = request.expectedAnswer;
        event.requestAnswerExpected = request.answerExpected;
        event.requestNumber = m_link->last_command_number();
    }
    post_link_event(std::move(event));
}

QInterfaceMessage StickSession::LinkEvent::request() const
{
    QInterfaceMessage request(nullptr, requestFrame);
    request.expectedAnswer = requestExpectedAnswer;
    request.answerExpected = requestAnswerExpected;
    return request;
}

void StickSession::post_link_event(LinkEvent event)
{
    m_linkEvents.append(std::move(event));
    if (m_drainPosted)
        return;
    m_drainPosted = true;
    QMetaObject::invokeMethod(this, [this] { drain_link_events(); }, Qt::QueuedConnection);
}

// Frames and time-outs are judged in the order the link reported them. A
// wait dialog or a question opened while one is judged runs an event loop
// in which later ones are judged by a nested call. While such a question
// is open, only the answers to requests made meanwhile (from inside it) are
// judged: anything else answers what the question is about, which the
// user's answer decides, or nothing at all. A time-out is still judged: the
// stick is gone, and the question with it.
void StickSession::drain_link_events()
{
    m_drainPosted = false;
    while (!m_linkEvents.isEmpty()) {
        const LinkEvent event = m_linkEvents.takeFirst();
        if (!event.timeout && road_question_open() && event.requestNumber <= m_sendsBeforeJudging) {
            log(QStringLiteral("Dropped while a question is open:"), event.frame);
            continue;
        }
        judge_link_event(event);
    }
}

bool StickSession::road_question_open() const
{
    return m_judging > 0 && QUserPrompt::openQuestions() > m_questionsBeforeJudging;
}

// One judging on the stick road, nested ones included; the outermost notes
// the questions open and the frames sent before it, so that a question
// opened since is known as the road's and a request made since as asked
// from inside it.
class StickSession::Judging
{
public:
    explicit Judging(StickSession &session) : m_session(session)
    {
        if (m_session.m_judging++ != 0)
            return;
        m_session.m_questionsBeforeJudging = QUserPrompt::openQuestions();
        m_session.m_sendsBeforeJudging = m_session.m_link ? m_session.m_link->sent_commands() : 0;
    }
    ~Judging() { --m_session.m_judging; }
    Judging(const Judging &) = delete;
    Judging &operator=(const Judging &) = delete;

private:
    StickSession &m_session;
};

void StickSession::judge_link_event(const LinkEvent &event)
{
    const Judging judging(*this);
    if (!event.timeout)
        dispatch_frame(event);
    else if (event.requestAnswerExpected)
        process_transaction_result(MODEM_ANSWER_RESULT_TIMEOUT, noStatus);
}

void StickSession::judge_step_result(MODEM_ANSWER_RESULT_T result, quint16 status)
{
    const Judging judging(*this);
    process_transaction_result(result, status);
}

QMessageBox::StandardButton StickSession::askOnStickRoad(const QString &title, const QString &text,
                                                         QMessageBox::StandardButtons buttons,
                                                         QMessageBox::StandardButton defaultButton)
{
    QUserPrompt::Question question;
    question.icon = QMessageBox::Warning;
    question.title = title;
    question.text = text;
    question.buttons = buttons;
    question.defaultButton = defaultButton;
    if (road_question_open()) {
        log(QStringLiteral("Not asked while another question is open: ") + text);
        return QUserPrompt::escapeAnswer(question);
    }
    // The question is about the wait that is open: its box is out of sight
    // until the answer, and back only when the wait goes on (a retry), in
    // the order they were opened, the innermost on top.
    QList<QPointer<QWaitDialog>> aside;
    if (m_widgets.window) {
        for (QWaitDialog *wait : m_widgets.window->findChildren<QWaitDialog *>()) {
            wait->stepAside();
            if (wait->isAside())
                aside.append(wait);
        }
    }
    const QMessageBox::StandardButton answer = QUserPrompt::askQuestion(m_widgets.window, question);
    for (const QPointer<QWaitDialog> &wait : qAsConst(aside))
        if (wait)
            QTimer::singleShot(0, wait, &QWaitDialog::comeBack);
    return answer;
}

bool StickSession::judged_answer_refused() const
{
    const LinkEvent *event = m_judgedEvent;
    if (!event || event->timeout || event->frame.isEmpty())
        return false;
    const QRS232Message reply(nullptr, event->frame);
    quint16 status = 0xFFFF;
    QRS232Message(event->request()).checkAnswer(reply, &status);
    return status > MODEM_STATUS_OK && status <= 0xFF && status != MODEM_STATUS_BUSY;
}

void StickSession::dispatch_frame(const LinkEvent &event)
{
    ++m_dispatchedFrames;
    // The link held no frame in flight when this one came: a frame of the
    // stick's own, or a second copy of an answer already taken.
    const bool unasked = event.requestFrame.isEmpty() && !m_expectingFrameOnItsOwn;
    m_expectingFrameOnItsOwn = false;
    const LinkEvent *outer = m_judgedEvent;
    m_judgedEvent = &event;
    StickDispatch judge(*this, event.frame, event.request());
    if (unasked)
        judge.runUnasked();
    else
        judge.run();
    m_judgedEvent = outer;
}
