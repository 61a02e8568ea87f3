#include "stick/dispatch.h"
#include "stick/roadquestion.h"
#include "stick/stickclient.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "model/qexeflashconfiguration.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <memory>

StickAnswer::StickAnswer(MainWindow &window, const QByteArray &frame, const QInterfaceMessage &request)
    : w(window), m_reply(nullptr, frame), m_request(request)
{
}

QModem::MODEM_TRANSACTION_T StickAnswer::transaction() const
{
    return w.modem.currentTransaction();
}

void StickAnswer::result(MODEM_ANSWER_RESULT_T r, quint16 status)
{
    w.process_transaction_result(r, status);
}

void StickAnswer::followUpFailed()
{
    w.interface_manager->stop_command();
    emit w.signal_modem_operation_fail();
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
    const QModem::MODEM_TRANSACTION_T t = w.modem.currentTransaction();
    MainWindow *window = &w;
    QTimer::singleShot(dispatch::progressPollMs, Qt::PreciseTimer, window, [window, t] {
        // A poll armed for a request that has ended meanwhile would be read
        // as the answer of whatever came next.
        if (window->modem.currentTransaction() == t)
            window->request_modem_progress();
    });
    // The figure is the stick's own for this request, not a step count.
    if (m_status >> 8)
        emit w.signal_modem_request_progress(m_status >> 8);
}

// If the port cannot listen, or nothing more comes within the answer
// time-out, the link would report nothing (no frame is in flight any more),
// so the step ends as a wrong answer instead of waiting for ever.
void StickAnswer::listenForRest()
{
    if (!w.interface_manager->wait_for_command()) {
        error(noStatus);
        return;
    }
    w.expecting_frame_on_its_own = true;
    MainWindow *window = &w;
    const QModem::MODEM_TRANSACTION_T t = w.modem.currentTransaction();
    const quint32 seen = w.dispatched_frames;
    QTimer::singleShot(w.listen_timeout_ms, Qt::PreciseTimer, window, [window, seen, t] {
        if (window->dispatched_frames == seen && window->modem.currentTransaction() == t
            && window->interface_manager->is_free()) {
            window->expecting_frame_on_its_own = false;
            window->judge_step_result(MODEM_ANSWER_RESULT_ERROR, noStatus);
        }
    });
}

namespace dispatch {

void Dispatch::run()
{
    const int parsed = m_reply.parse();
    const T t = w.modem.currentTransaction();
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

    if (StickClient *client = w.answer_client(t)) {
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

void Dispatch::runUnasked()
{
    m_asked = false;
    const T t = w.modem.currentTransaction();
    if (t == QModem::MODEM_TRANSACTION_NONE || t == QModem::MODEM_TRANSACTION_AUTOCONNECT)
        return;
    if (m_reply.parse() == 0) {
        setPayload();
        StickClient *client = w.answer_client(t);
        if (client && client->judge_unasked(*this))
            return;
    }
    w.log_buffer(QStringLiteral("Unasked frame dropped:"), m_reply.frame);
}

void Dispatch::modemMemory()
{
    if (isShort(MODEM_COMMAND_MEMORY)) {
        w.modem.setMemFree(m_reply.statusWord);
        w.modem.setMemTotal(m_reply.argumentWord);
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
    w.modem.setMemFree(u16(2));
    w.modem.setMemTotal(u16(4));
    ok();
}

void Dispatch::deviceMemory()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (m_payload.size() < 10 || u16(0) != MODEM_PARAM_MEMORY || !fromUnit()) {
        error(noStatus);
        return;
    }
    if (QExeDeviceConfiguration *unit = currentUnit()) {
        unit->rcFree = u16(2);
        unit->rcCapacity = u16(4);
        unit->memoryWord3 = u16(6);
        unit->memoryWord4 = u16(8);
    }
    ok();
}

// The version of the stick or of a control unit, and the stick's
// remote-connect setting.
void Dispatch::parameter()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (!sameParamId()) {
        error(noStatus);
        return;
    }
    switch (u16(0)) {
    case MODEM_PARAM_VERSION:
        if (m_payload.size() != 6) {
            error(noStatus);
            return;
        }
        if (!fromUnit()) {
            w.modem.setVersion(modemVersionFromWire(m_payload.mid(2, 4)));
            w.update_set_parts();
            if (!w.modem.isVersionAccepted())
                askOnStickRoad(w, MainWindow::tr("Ошибка"),
                               MainWindow::tr("Ошибка применения новой прошивки на USB-stick"));
        } else {
            if (auto *unit = exeDevice(tree(), quint8(w.current_step & 0xFF)))
                unit->setVersion(m_payload.mid(2, 4));
            w.update_set_parts();
        }
        ok();
        return;
    case MODEM_PARAM_REMOTE_CONNECT:
        if (m_payload.size() != 3) {
            error(noStatus);
            return;
        }
        w.show_remote_connect_mode(p(2) != 0);
        ok();
        return;
    default:
        ok();
        return;
    }
}

void Dispatch::functions()
{
    if (!isShort(MODEM_COMMAND_FUNCTIONS)) {
        wrongKind();
        return;
    }
    w.modem.setFunctionInfo(quint8(m_reply.frame.at(9)));
    w.modem.setFunctionFlags(quint8(m_reply.frame.at(10)));
    if (tree())
        tree()->setReinitializeAvailable((w.modem.functionFlags() & MODEM_FUNCTION_DEVICE_RELINK) != 0);
    w.log_buffer(QStringLiteral("Functions of usb-stick %1").arg(w.modem.functionFlags()));
    ok();
}

// The firmware images the stick keeps, one slot per answer.
void Dispatch::flashInfo()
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
        emit w.signal_modem_operation_complete();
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
    if (tree())
        tree()->addConfiguration(QConfiguration::CONFIG_TYPE_FLASH, std::move(entry));
    if (slot == flashSlotCount - 1) {
        emit w.signal_modem_operation_complete();
        return;
    }
    emit w.signal_modem_operation_single();
    if (!w.request_modem_device_flash_info(uchar(slot + 1)))
        followUpFailed();
}

} // namespace dispatch

using dispatch::Dispatch;
using dispatch::noStatus;

void MainWindow::add_client(StickClient &client)
{
    const StickClient::Takes takes = client.takes();
    for (const QModem::MODEM_TRANSACTION_T t : takes.answers) {
        Q_ASSERT(!answer_clients.contains(t));
        answer_clients.insert(t, &client);
    }
    for (const QModem::MODEM_TRANSACTION_T t : takes.steps) {
        Q_ASSERT(!step_clients.contains(t));
        step_clients.insert(t, &client);
    }
    for (const int code : takes.operations) {
        Q_ASSERT(!operation_clients.contains(code));
        operation_clients.insert(code, &client);
    }
}

StickClient *MainWindow::answer_client(QModem::MODEM_TRANSACTION_T transaction) const
{
    return answer_clients.value(transaction);
}

StickClient *MainWindow::step_client(QModem::MODEM_TRANSACTION_T transaction) const
{
    return step_clients.value(transaction);
}

StickClient *MainWindow::operation_client(int code) const
{
    return operation_clients.value(code);
}

void MainWindow::rs232_cmd_income(const QByteArray &frame)
{
    log_buffer(QStringLiteral("HOST <- DEV:"), frame);
    LinkEvent event;
    event.frame = frame;
    if (interface_manager) {
        // The request as the link holds it now; by the time the frame is
        // judged the link may already have moved on.
        const QInterfaceMessage request = interface_manager->last_command();
        event.requestFrame = request.frame;
        event.requestExpectedAnswer = request.expectedAnswer;
        event.requestAnswerExpected = request.answerExpected;
        event.requestNumber = interface_manager->last_command_number();
    }
    post_link_event(std::move(event));
}

QInterfaceMessage MainWindow::LinkEvent::request() const
{
    QInterfaceMessage request(nullptr, requestFrame);
    request.expectedAnswer = requestExpectedAnswer;
    request.answerExpected = requestAnswerExpected;
    return request;
}

void MainWindow::post_link_event(LinkEvent event)
{
    link_events.append(std::move(event));
    if (link_drain_posted)
        return;
    link_drain_posted = true;
    QMetaObject::invokeMethod(this, [this] { drain_link_events(); }, Qt::QueuedConnection);
}

// Frames and time-outs are judged in the order the link reported them. A
// wait dialog or a question opened while one is judged runs an event loop
// in which later ones are judged by a nested call. While such a question
// is open, only the answers to requests made meanwhile (from inside it) are
// judged: anything else answers what the question is about, which the
// user's answer decides, or nothing at all. A time-out is still judged: the
// stick is gone, and the question with it.
void MainWindow::drain_link_events()
{
    link_drain_posted = false;
    while (!link_events.isEmpty()) {
        const LinkEvent event = link_events.takeFirst();
        if (!event.timeout && road_question_open() && event.requestNumber <= sends_before_judging) {
            log_buffer(QStringLiteral("Dropped while a question is open:"), event.frame);
            continue;
        }
        judge_link_event(event);
    }
}

bool MainWindow::road_question_open() const
{
    return link_judging > 0 && QUserPrompt::openQuestions() > questions_before_judging;
}

namespace {

// One judging on the stick road, nested ones included; the outermost notes
// the questions open and the frames sent before it, so that a question
// opened since is known as the road's and a request made since as asked
// from inside it.
class Judging
{
public:
    explicit Judging(MainWindow &w) : m_w(w)
    {
        if (m_w.link_judging++ != 0)
            return;
        m_w.questions_before_judging = QUserPrompt::openQuestions();
        m_w.sends_before_judging = m_w.interface_manager ? m_w.interface_manager->sent_commands() : 0;
    }
    ~Judging() { --m_w.link_judging; }
    Judging(const Judging &) = delete;
    Judging &operator=(const Judging &) = delete;

private:
    MainWindow &m_w;
};

} // namespace

void MainWindow::judge_link_event(const LinkEvent &event)
{
    const Judging judging(*this);
    if (!event.timeout)
        dispatch_frame(event);
    else if (event.requestAnswerExpected)
        process_transaction_result(MODEM_ANSWER_RESULT_TIMEOUT, noStatus);
}

void MainWindow::judge_step_result(MODEM_ANSWER_RESULT_T result, quint16 status)
{
    const Judging judging(*this);
    process_transaction_result(result, status);
}

QMessageBox::StandardButton askOnStickRoad(MainWindow &w, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    QUserPrompt::Question question;
    question.icon = QMessageBox::Warning;
    question.title = title;
    question.text = text;
    question.buttons = buttons;
    question.defaultButton = defaultButton;
    if (w.road_question_open()) {
        w.log_buffer(QStringLiteral("Not asked while another question is open: ") + text);
        return QUserPrompt::escapeAnswer(question);
    }
    // The question is about the wait that is open: its box is out of sight
    // until the answer, and back only when the wait goes on (a retry), in
    // the order they were opened, the innermost on top.
    QList<QPointer<QWaitDialog>> aside;
    for (QWaitDialog *wait : w.findChildren<QWaitDialog *>()) {
        wait->stepAside();
        if (wait->isAside())
            aside.append(wait);
    }
    const QMessageBox::StandardButton answer = QUserPrompt::askQuestion(&w, question);
    for (const QPointer<QWaitDialog> &wait : qAsConst(aside))
        if (wait)
            QTimer::singleShot(0, wait, &QWaitDialog::comeBack);
    return answer;
}

void MainWindow::dispatch_frame(const LinkEvent &event)
{
    ++dispatched_frames;
    // The link held no frame in flight when this one came: a frame of the
    // stick's own, or a second copy of an answer already taken.
    const bool unasked = event.requestFrame.isEmpty() && !expecting_frame_on_its_own;
    expecting_frame_on_its_own = false;
    const LinkEvent *outer = judged_event;
    judged_event = &event;
    Dispatch judge(*this, event.frame, event.request());
    if (unasked)
        judge.runUnasked();
    else
        judge.run();
    judged_event = outer;
}
