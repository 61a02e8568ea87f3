#include "stick/dispatch.h"
#include "stick/roadquestion.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "model/qlinkconfiguration.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

namespace dispatch {

void Dispatch::run()
{
    const int parsed = reply.parse();
    const T t = w.modem.currentTransaction();
    // Nobody waits (or the port search reads its own answers): whatever
    // came, even from a device that is no stick, is nobody's answer.
    if (t == QModem::MODEM_TRANSACTION_NONE || t == QModem::MODEM_TRANSACTION_AUTOCONNECT)
        return;
    if (parsed != 0) {
        error(noStatus);
        return;
    }
    request.checkAnswer(reply, &s);
    payload = reply.payload();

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
    case QModem::MODEM_TRANSACTION_READ_DEVICE_PARAMS:
    case QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS:
        parameterValues();
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_RC_HASH:
        deviceRcHash();
        return;
    case QModem::MODEM_TRANSACTION_GET_CONFIG_NUMBERS:
        configNumbers();
        return;
    case QModem::MODEM_TRANSACTION_GET_CONFIG_NAMES:
        item(payload.size() > 2 && p(2) == MODEM_CONFIG_ITEM_NAME && p(0) <= 4,
             [this](QConfiguration *c) { c->setNameFromBytes(payload.mid(3)); },
             [this] { return w.request_modem_config_names(); }, -1);
        return;
    case QModem::MODEM_TRANSACTION_GET_STANDALONE_LINKS:
        item(payload.size() >= 6 && p(2) == MODEM_CONFIG_ITEM_LINKS && p(0) == QConfiguration::CONFIG_TYPE_LINK,
             [this](QConfiguration *c) {
                 if (auto *link = dynamic_cast<QLinkConfiguration *>(c))
                     link->links = {p(3), p(4), p(5)};
             },
             [this] { return w.request_modem_config_links(false); }, QConfiguration::CONFIG_TYPE_LINK);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_LINKS:
        item(payload.size() >= 4 && p(2) == MODEM_CONFIG_ITEM_DEVICE_RC_SET
                 && p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [this](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->rcLink = p(3);
             },
             [this] { return w.request_modem_config_links(true); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_HASHES:
        item((payload.size() == 3 || payload.size() == 11) && p(2) == MODEM_CONFIG_ITEM_DEVICE_HASH
                 && p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [this](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->rcTableHash = payload.size() == 11 ? payload.mid(3, 8) : QByteArray();
             },
             [this] { return w.request_modem_exdev_inner_hashes(); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_IDS:
        item(payload.size() == 7 && p(2) == MODEM_CONFIG_ITEM_DEVICE_ID
                 && p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [this](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->id = u32(3);
             },
             [this] { return w.request_modem_exedev_ids(); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE:
        paramsDeviceType();
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_LIST:
    case QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST:
        rcRecord();
        return;
    case QModem::MODEM_TRANSACTION_FIND_RC:
        rcFound();
        return;
    case QModem::MODEM_TRANSACTION_ADD_RC:
        // The wizard's listening polls are read as in identification; its
        // mode requests are answered with a status.
        if (request.isDataFrame && request.commandWord == MODEM_COMMAND_FIND_RC)
            rcFound();
        else
            statusPath();
        return;
    case QModem::MODEM_TRANSACTION_GET_PRIVILEGES:
        privileges();
        return;
    case QModem::MODEM_TRANSACTION_GET_FUNCTIONS:
        functions();
        return;
    case QModem::MODEM_TRANSACTION_PROTECTION_CLEAR:
        protectionClear();
        return;
    case QModem::MODEM_TRANSACTION_INIT_DEVICE:
        pairing();
        return;
    case QModem::MODEM_TRANSACTION_SNIFFER:
        sniffer();
        return;
    case QModem::MODEM_TRANSACTION_RSSI:
        rssi();
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC:
        secretsByRc();
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS:
        secrets();
        return;
    case QModem::MODEM_TRANSACTION_WRITE_RC_SECRETS:
        writeSecrets();
        return;
    case QModem::MODEM_TRANSACTION_GET_FLASH_INFO:
        flashInfo();
        return;
    case QModem::MODEM_TRANSACTION_GET_JOURNAL_SIZES:
        journalSizes();
        return;
    case QModem::MODEM_TRANSACTION_READ_JOURNAL:
        journalData();
        return;
    default:
        statusPath();
        return;
    }
}

void Dispatch::runUnasked()
{
    asked = false;
    const T t = w.modem.currentTransaction();
    if (t == QModem::MODEM_TRANSACTION_NONE || t == QModem::MODEM_TRANSACTION_AUTOCONNECT)
        return;
    if (reply.parse() == 0) {
        payload = reply.payload();
        if (t == QModem::MODEM_TRANSACTION_SNIFFER && isData(MODEM_COMMAND_SNIFFER_MESSAGE)) {
            sniffer();
            return;
        }
        if (t == QModem::MODEM_TRANSACTION_RSSI && isData(MODEM_COMMAND_RSSI_DATA)) {
            rssi();
            return;
        }
    }
    w.log_buffer(QStringLiteral("Unasked frame dropped:"), reply.frame);
}

// Transactions whose requests are answered with a status word.
void Dispatch::statusPath()
{
    // A status the stick sends on its own answers nothing we asked.
    if (!request.hasExpectedAnswer())
        return;
    if (reply.isDataFrame ? reply.commandWord != MODEM_COMMAND_STATUS
                          : reply.commandWord != MODEM_COMMAND_SHORT_STATUS) {
        error(noStatus);
        return;
    }
    if (!request.checkAnswer(reply, &s)) {
        if ((s & 0xFF) == MODEM_STATUS_DEVICE_NO_ANSWER)
            unitSilent();
        else
            error(s & 0xFF);
        return;
    }
    if ((s & 0xFF) == MODEM_STATUS_BUSY) {
        busy();
        return;
    }
    if (s == MODEM_STATUS_ACCESS_DENIED)
        accessDenied();
    else
        ok();
}

// The stick is still working on the request: ask again in a second, and
// show how far it has got when it says so. The transaction keeps waiting.
void Dispatch::busy()
{
    const T t = w.modem.currentTransaction();
    MainWindow *window = &w;
    QTimer::singleShot(progressPollMs, Qt::PreciseTimer, window, [window, t] {
        // A poll armed for a request that has ended meanwhile would be read
        // as the answer of whatever came next.
        if (window->modem.currentTransaction() == t)
            window->request_modem_progress();
    });
    // The figure is the stick's own for this request, not a step count.
    if (s >> 8)
        emit w.signal_modem_request_progress(s >> 8);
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
        if (payload.size() != 6) {
            error(noStatus);
            return;
        }
        if (!fromUnit()) {
            w.modem.setVersion(modemVersionFromWire(payload.mid(2, 4)));
            w.update_set_parts();
            if (!w.modem.isVersionAccepted())
                askOnStickRoad(w, MainWindow::tr("Ошибка"),
                               MainWindow::tr("Ошибка применения новой прошивки на USB-stick"));
        } else {
            if (auto *unit = exeDevice(tree(), quint8(w.current_step & 0xFF)))
                unit->setVersion(payload.mid(2, 4));
            w.update_set_parts();
        }
        ok();
        return;
    case MODEM_PARAM_REMOTE_CONNECT:
        if (payload.size() != 3) {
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
    w.modem.setFunctionInfo(quint8(reply.frame.at(9)));
    w.modem.setFunctionFlags(quint8(reply.frame.at(10)));
    if (tree())
        tree()->setReinitializeAvailable((w.modem.functionFlags() & MODEM_FUNCTION_DEVICE_RELINK) != 0);
    w.log_buffer(QStringLiteral("Functions of usb-stick %1").arg(w.modem.functionFlags()));
    ok();
}

} // namespace dispatch

using dispatch::Dispatch;
using dispatch::noStatus;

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
