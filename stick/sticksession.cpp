/*
 * Owns the link to the USB stick and sends it requests. A request marks its transaction in
 * m_modem, hands a frame to the link and waits in a modal dialog; inside an operation list it
 * returns at once and leaves the waiting to the list. The transaction is what an incoming answer
 * is judged under, so it is set before the frame goes out and stays until the wait is over.
 * Outcome signals close the waiting dialog, innermost first. Subsystems register as clients for
 * transactions and operation codes, and must be removed before the session is destroyed.
 */
#include "stick/sticksession.h"

#include "stick/stickclient.h"
#include "stick/stickregistry.h"

#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "link/versiontext.h"
#include "model/qexedeviceconfiguration.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

namespace {

// Marks the dialogs of single requests among the window's children. The dialog of an operation
// list has the same parent but not this name, so it is never taken for a waiting request.
const char requestDialogName[] = "requestWaitDialog";

// Kind bytes of the short requests.
constexpr quint8 shortReadKind = 0x20;
constexpr quint8 functionsOperation = 0x15;

// Low byte first: id 0x0123 becomes the bytes 0x23, 0x01.
QByteArray paramPayload(quint16 id)
{
    QByteArray payload;
    payload.append(char(id & 0xFF));
    payload.append(char(id >> 8));
    return payload;
}

// Sets a checkable action without running the slot its triggered(bool)
// reaches: showing a state must not send it back to the stick.
void setCheckedQuietly(StickSession &session, QAction *action, bool checked, void (StickSession::*slot)(bool))
{
    // The disconnect reports whether the connection existed, so an action that was not wired to
    // the slot does not become wired by having its state shown.
    const bool wasConnected = QObject::disconnect(action, &QAction::triggered, &session, slot);
    action->setChecked(checked);
    if (wasConnected)
        QObject::connect(action, &QAction::triggered, &session, slot);
}

} // namespace

StickSession::StickSession(const Widgets &widgets, StickRegistry &registry, QObject *parent)
    : QObject(parent), m_widgets(widgets), m_registry(registry)
{
    // The state before the link can report anything: no stick, and the restricted level.
    m_modem.setUpdating(false);
    m_modem.setConnected(false);
    m_modem.setProtectionMode(QModem::MODEM_PROTECTION_USER);

    // Created without a parent because the destructor deletes it by hand, after the search that
    // uses it.
    m_link = new QInterface_Manager(nullptr);
    connect(m_link, &QInterface_Manager::signal_interface_status, this, &StickSession::set_interface_status);
    connect(m_link, &QInterface_Manager::signal_proc_incoming_message, this, &StickSession::rs232_cmd_income);
    connect(m_link, &QInterface_Manager::signal_ack_timeout, this, &StickSession::answer_timeout);
    // Queued: a frame on its way when the port went is judged (and the loss
    // reported) first, in order with the frames before it.
    connect(m_link, &QInterface_Manager::signal_port_lost, this, &StickSession::stick_port_lost,
            Qt::QueuedConnection);
    connect(m_link, &QInterface_Manager::signal_log_buffer, this, &StickSession::signal_log_buffer);

    m_searchMovie.setFileName(QStringLiteral(":/images/connect_anim.gif"));
    m_searchMovie.start();
    if (m_widgets.searchIcon)
        m_widgets.searchIcon->setMovie(&m_searchMovie);

    if (m_widgets.standAlone)
        connect(m_widgets.standAlone, &QAction::triggered, this, &StickSession::set_modem_stand_alone_mode);
    if (m_widgets.remoteConnect)
        connect(m_widgets.remoteConnect, &QAction::triggered, this, &StickSession::set_modem_remote_connect_mode);
}

StickSession::~StickSession()
{
    // A client still registered would be handed answers through a
    // reference to something gone: every subsystem ends before the session.
    Q_ASSERT(m_answerClients.isEmpty() && m_stepClients.isEmpty() && m_operationClients.isEmpty());
    // The port's last status must not reach a window that is going.
    disconnect(m_link, nullptr, this, nullptr);
    // The search goes before the link it probes with.
    delete m_autoconnect;
    m_autoconnect = nullptr;
    delete m_link;
    m_link = nullptr;
}

// Keeps a bare pointer and takes no ownership. A transaction or code belongs to one client per
// table; a second insert would replace the first, which the asserts catch in debug builds. The
// client is asked once, so a later change in what it takes is not noticed.
void StickSession::add_client(StickClient &client)
{
    const StickClient::Takes takes = client.takes();
    for (const QModem::MODEM_TRANSACTION_T t : takes.answers) {
        Q_ASSERT(!m_answerClients.contains(t));
        m_answerClients.insert(t, &client);
    }
    for (const QModem::MODEM_TRANSACTION_T t : takes.steps) {
        Q_ASSERT(!m_stepClients.contains(t));
        m_stepClients.insert(t, &client);
    }
    for (const int code : takes.operations) {
        Q_ASSERT(!m_operationClients.contains(code));
        m_operationClients.insert(code, &client);
    }
}

// Searches by pointer instead of asking the client again, so removal does not depend on takes()
// giving the same answer as at registration. A client that is not registered changes nothing.
void StickSession::remove_client(StickClient &client)
{
    for (QHash<int, StickClient *> *clients : {&m_answerClients, &m_stepClients, &m_operationClients}) {
        for (auto it = clients->begin(); it != clients->end();) {
            if (it.value() == &client)
                it = clients->erase(it);
            else
                ++it;
        }
    }
}

void StickSession::begin_transaction(QModem::MODEM_TRANSACTION_T transaction)
{
    m_modem.setCurrentTransaction(transaction);
}

// Goes to none, not back to what was set before begin_transaction. Requests that may nest go
// through runRequest, which restores the earlier transaction itself.
void StickSession::end_transaction()
{
    m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
}

StickSession::Transaction::Transaction(StickSession &session, QModem::MODEM_TRANSACTION_T transaction)
    : m_session(&session)
{
    session.begin_transaction(transaction);
}

// Dropping the session pointer makes a second call do nothing, so it cannot clear a transaction
// begun in the meantime.
void StickSession::Transaction::end()
{
    if (!m_session)
        return;
    m_session->end_transaction();
    m_session = nullptr;
}

// Holds a different timeout for the lifetime of the object. Scopes nest: with 500 set outside and
// 2000 inside, leaving the inner one gives 500 again, and leaving the outer one gives what the
// link had at first.
StickSession::AnswerTimeout::AnswerTimeout(StickSession &session, int ms)
    : m_session(session), m_before(session.m_link ? session.m_link->answer_timeout() : ms)
{
    if (m_session.m_link)
        m_session.m_link->set_answer_timeout(ms);
}

StickSession::AnswerTimeout::~AnswerTimeout()
{
    if (m_session.m_link)
        m_session.m_link->set_answer_timeout(m_before);
}

// Changes only the flag in m_modem for the lifetime of the object. Unlike
// set_modem_stand_alone_mode it emits no signal and leaves the action alone, so the window does
// not show the temporary mode.
StickSession::StandAloneScope::StandAloneScope(StickSession &session, bool on)
    : m_session(session), m_before(session.m_modem.standAloneMode())
{
    m_session.m_modem.setStandAloneMode(on);
}

StickSession::StandAloneScope::~StandAloneScope()
{
    m_session.m_modem.setStandAloneMode(m_before);
}

void StickSession::set_found_rc_id(int id)
{
    m_modem.setFoundRcId(id);
}

void StickSession::set_access_level(QModem::MODEM_PROTECTION_T level)
{
    m_modem.setProtectionMode(level);
}

void StickSession::set_updating(bool on)
{
    m_modem.setUpdating(on);
}

void StickSession::set_required_version(quint8 byte2, quint8 byte3)
{
    m_modem.setRequiredVersion(true, byte2, byte3);
}

void StickSession::stop_command()
{
    if (m_link)
        m_link->stop_command();
}

// Null when no client took the transaction; value() adds no entry for a missing key.
StickClient *StickSession::answer_client(QModem::MODEM_TRANSACTION_T transaction) const
{
    return m_answerClients.value(transaction);
}

StickClient *StickSession::step_client(QModem::MODEM_TRANSACTION_T transaction) const
{
    return m_stepClients.value(transaction);
}

void StickSession::log(const QString &text, const QByteArray &frame)
{
    emit signal_log_buffer(text, frame);
}

// A frame the link refuses ends the request at once: no wait is opened for
// an answer that belongs to another frame. Inside a long operation that
// ends the whole job, and the result true tells the runner that this step
// has been dealt with.
bool StickSession::runRequest(const RequestShape &shape, const std::function<bool()> &send)
{
    // A shape that does not follow the list opens its own dialog and waits even while a list is
    // running, so its caller gets the real outcome.
    const bool inList = shape.followsList && m_modem.operationListKind() != 0;
    QWaitDialog *dialog = nullptr;
    if (inList) {
        emit signal_modem_operation_text(shape.text);
        // A negative maximum leaves the list's progress bar as it stands.
        if (shape.listMaximum >= 0) {
            emit signal_modem_set_progress(0);
            emit signal_modem_set_max_progress(shape.listMaximum);
        }
    } else {
        dialog = create_wait_dialog(shape.style, shape.text, shape.cancelVisible, shape.value, shape.maximum);
        dialog->setRequestProgressOnBar(shape.stickMeasures);
    }

    // Remembered for nesting: if this request was started while another waits, that one's answer
    // must still find its own transaction afterwards.
    const QModem::MODEM_TRANSACTION_T previous = m_modem.currentTransaction();
    m_modem.setCurrentTransaction(shape.transaction);
    if (!send()) {
        m_modem.setCurrentTransaction(previous);
        delete dialog;
        if (inList) {
            emit signal_modem_operation_fail();
            return true;
        }
        return false;
    }
    // The transaction stays set here because the answer is still to come; the list runner clears
    // it before the next step.
    if (inList)
        return true;

    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Normally none; a request made while another one waits (from a message
    // box opened on that one's way) hands the transaction back to it.
    m_modem.setCurrentTransaction(previous);
    delete dialog;
    // Done after an accepted and a rejected wait alike. A request inside a list has returned above
    // and never gets here.
    if (shape.stopAfter)
        m_link->stop_command();
    return accepted;
}

// The caller owns the dialog and must delete it when the wait is over. Deletion drops its
// connections and takes it out of the window's children, which makes the wait around it the
// innermost again.
QWaitDialog *StickSession::create_wait_dialog(int style, QString text, bool cancelVisible, int value, int maximum)
{
    auto *dialog = new QWaitDialog(m_widgets.window, style, text, cancelVisible, false, QString());
    dialog->setObjectName(QLatin1String(requestDialogName));

    // Only the innermost waiting request follows the outcome signals: a
    // request started while another one waits must not end that wait too.
    connect(this, &StickSession::signal_modem_operation_complete, dialog, [this, dialog] {
        if (innermost_wait_dialog() == dialog)
            dialog->accept();
    });
    connect(this, &StickSession::signal_modem_operation_fail, dialog, [this, dialog] {
        if (innermost_wait_dialog() == dialog)
            dialog->systemReject();
    });
    // Only style 0 uses the value and the maximum and follows the progress signals; for other
    // styles both arguments are ignored.
    if (style == 0) {
        dialog->setProgress(value, maximum);
        connect(this, &StickSession::signal_modem_operation_single, dialog, [this, dialog] {
            if (innermost_wait_dialog() == dialog)
                dialog->incProgress();
        });
        connect(this, &StickSession::signal_modem_set_progress, dialog, [this, dialog](int progress) {
            if (innermost_wait_dialog() == dialog)
                dialog->setProgress(progress);
        });
        connect(this, &StickSession::signal_modem_request_progress, dialog, [this, dialog](int percent) {
            if (innermost_wait_dialog() == dialog)
                dialog->setRequestProgress(percent);
        });
    }
    return dialog;
}

// Qt appends new children at the end, so searching backwards finds the request dialog opened last.
// If request A waits and B is opened on top, B is returned until it is deleted, then A.
QWaitDialog *StickSession::innermost_wait_dialog() const
{
    // Dialogs are found only through their parent, so the session needs a window for the outcome
    // signals to end a wait.
    if (!m_widgets.window)
        return nullptr;
    const QObjectList &kids = m_widgets.window->children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto *dialog = qobject_cast<QWaitDialog *>(*it);
        if (dialog && dialog->objectName() == QLatin1String(requestDialogName))
            return dialog;
    }
    return nullptr;
}

// True means only that the link took the frame; whether the stick carried it out comes later
// through the outcome signals. False covers a missing link or stick, a frame that could not be
// built, and a refusal by the link.
bool StickSession::send_modem_request(quint16 command, quint16 argument, const QByteArray &payload)
{
    // A stick pulled out gets nothing until it is found again: the link
    // would hand the frame to whichever port the search opens next.
    if (!m_link || stick_gone())
        return false;
    QRS232Message message;
    if (!message.buildDataFrame(command, argument, payload.constData(), payload.size()))
        return false;
    message.setExpectedAnswer(MODEM_STATUS_OK);
    return m_link->send_command(message);
}

bool StickSession::send_modem_short_request(quint8 kind, quint8 operation, quint8 value)
{
    if (!m_link || stick_gone())
        return false;
    QRS232Message message;
    message.buildShortFrame(0, kind, operation, value, 0, 0, 0);
    message.setExpectedAnswer(MODEM_STATUS_OK);
    return m_link->send_command(message);
}

// The command goes out as a short frame, split into its two bytes: 0x1234 would be sent as kind
// 0x34 and operation 0x12.
bool StickSession::send_modem_mode(quint8 mode)
{
    return send_modem_short_request(quint8(MODEM_COMMAND_SET_MODE & 0xFF), quint8(MODEM_COMMAND_SET_MODE >> 8), mode);
}

// Does not go through runRequest: it opens its own dialog even during a list, and leaves the
// transaction at none instead of restoring an earlier one.
bool StickSession::set_modem_mode(quint8 mode, const QString &text)
{
    QWaitDialog *dialog = create_wait_dialog(1, text, false, 0, 100);
    m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_SET_MODE);
    // A refused frame skips exec(), so no wait is opened for an answer that cannot come. The
    // cleanup below runs either way.
    const bool accepted = send_modem_mode(mode) && dialog->exec() == QDialog::Accepted;
    delete dialog;
    m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    if (m_link)
        m_link->stop_command();
    return accepted;
}

// The version and the settings are read under the same transaction, which get_device_version uses
// for the control unit too. The transaction alone therefore does not tell which parameter or
// target was asked for. During a list, true means only that the step was dealt with.
bool StickSession::read_stick_param(quint16 id, const QString &text)
{
    if (!m_modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PARAM;
    shape.text = text;
    shape.listMaximum = 2;
    return runRequest(shape, [this, id] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_STICK, paramPayload(id));
    });
}

bool StickSession::get_modem_params()
{
    return read_stick_param(MODEM_PARAM_REMOTE_CONNECT, tr("Запрос настроек USB-stick..."));
}

bool StickSession::get_modem_version()
{
    return read_stick_param(MODEM_PARAM_VERSION, tr("Запрос версии USB-stick..."));
}

bool StickSession::get_modem_functions()
{
    if (!m_modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_FUNCTIONS;
    shape.text = tr("Запрос настроек USB-stick...");
    shape.listMaximum = 2;
    return runRequest(shape, [this] { return send_modem_short_request(shortReadKind, functionsOperation); });
}

// The flag changes only the parameter id; transaction and wait are the same for both. Since the
// request follows a running list, stopAfter takes effect only when it is made on its own.
bool StickSession::get_modem_memory(bool currentSet)
{
    // Without a stick the request would wait behind a frame that never goes
    // out, and nothing would end its wait.
    if (!m_modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY;
    shape.text = tr("Чтение данных с USB-stick...");
    shape.stopAfter = true;
    const quint16 id = currentSet ? MODEM_PARAM_CONFIG_MEMORY : MODEM_PARAM_MEMORY;
    return runRequest(shape, [this, id] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_STICK, paramPayload(id));
    });
}

bool StickSession::get_device_memory()
{
    auto *unit = stickCurrentUnit(m_registry);
    if (!unit || m_modem.standAloneMode() || !m_modem.connected())
        return false;
    // Kept by value, because the unit may be deleted during the wait; the number serves to look it
    // up again.
    const quint8 number = unit->number;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_DEVICE_MEMORY;
    shape.text = tr("Чтение данных из блока управления...");
    shape.followsList = false;
    const bool accepted = runRequest(shape, [this] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_DEVICE, paramPayload(MODEM_PARAM_MEMORY));
    });
    if (!accepted) {
        m_link->stop_command();
        return false;
    }
    // The unit may have gone from the registry while the dialog was open.
    unit = stickUnit(m_registry, number);
    // A first version byte of 0 makes the version be fetched as well, without messages. The memory
    // has been read by then, so a failure of this extra request does not change the result.
    // version() must hold at least one byte here.
    if (unit && quint8(unit->version().at(0)) == 0)
        get_device_version(number, false);
    return true;
}

// showErrors decides more than the messages: only then is the user asked to leave stand-alone
// mode. A silent call in that mode returns false at once.
bool StickSession::get_device_version(uchar unit, bool showErrors)
{
    if (!m_modem.connected()) {
        if (showErrors)
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"), tr("Связь с USB-stick отсутствует"));
        return false;
    }
    if (m_modem.standAloneMode()) {
        if (!showErrors || !confirm_leave_stand_alone_mode())
            return false;
    }
    if (unit == QConfiguration::NoNumber) {
        if (showErrors)
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"), tr("Не выбран БУ"));
        return false;
    }
    if (!stickUnit(m_registry, unit))
        return false;

    // The frame names only the target and the parameter, not the unit, so the number is kept here
    // while the answer is awaited. Operation lists use the same field as their step counter, so
    // the two uses must not overlap.
    m_currentStep = unit;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PARAM;
    shape.text = tr("Запрос версии блока управления...");
    shape.cancelVisible = true;
    shape.stopAfter = true;
    shape.followsList = false;
    return runRequest(shape, [this] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_DEVICE, paramPayload(MODEM_PARAM_VERSION));
    });
}

// The stick's version is required, the control unit's is optional: if it cannot be read, the
// message shows the stick's line alone.
bool StickSession::get_version()
{
    if (!get_modem_version())
        return false;

    const QConfiguration *current = m_registry.currentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV);
    // NoNumber makes get_device_version return false without a message, so no current unit needs
    // no branch of its own.
    const uchar number = current ? current->number : QConfiguration::NoNumber;
    QString unitLine;
    if (get_device_version(number, false)) {
        // Read again: the answer replaced the unit's version.
        if (const auto *unit = stickUnit(m_registry, number))
            unitLine = tr("<br>Версия блока управления %1").arg(versionText(unit->version()));
    }
    const QString text = tr("Версия USB-stick %1 ").arg(versionText(m_modem.version())) + unitLine;
    QUserPrompt::information(m_widgets.window, tr("Версия"), text);
    return true;
}

void StickSession::set_modem_remote_connect_mode(bool on)
{
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_SET_PARAM;
    shape.text = tr("Установка параметров USB-stickа...");
    shape.followsList = false;
    // No stick: nothing could answer, so the setting stays as it was.
    const bool accepted = m_modem.connected() && runRequest(shape, [this, on] {
        // The two bytes of the id are followed by one value byte, 1 for on and 0 for off.
        QByteArray payload = paramPayload(MODEM_PARAM_REMOTE_CONNECT);
        payload.append(char(on ? 1 : 0));
        return send_modem_request(MODEM_COMMAND_WRITE_PARAM, MODEM_TARGET_STICK, payload);
    });
    // The click has already changed the action, so a failed write turns it back: switched on
    // without success, it is shown as off again.
    if (!accepted)
        show_remote_connect_mode(!on);
}

void StickSession::show_remote_connect_mode(bool on)
{
    if (m_widgets.remoteConnect)
        setCheckedQuietly(*this, m_widgets.remoteConnect, on, &StickSession::set_modem_remote_connect_mode);
}

bool StickSession::request_modem_device_flash_info(uchar slot)
{
    // The argument is a multiple of four in bits 2 to 9: slot 3 gives 12, and slot 255 gives 1020,
    // which is 0x3FC, so the mask cuts nothing off for any uchar.
    return send_modem_request(MODEM_COMMAND_GET_FLASH_INFO, quint16((slot * 4) & 0x3FC));
}

// The registry's list is emptied even without a stick, so entries of an earlier one do not stay
// behind. True means that the request was dealt with, not that any image was read.
bool StickSession::load_device_flash_info_from_modem()
{
    m_registry.clearConfigurations(QConfiguration::CONFIG_TYPE_FLASH);
    if (!m_modem.connected())
        return false;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_FLASH_INFO;
    shape.text = tr("Запрос сведений о прошивках блоков управления из USB-stick...");
    shape.listMaximum = 16;
    shape.style = 0;
    shape.maximum = 16;
    const bool inList = m_modem.operationListKind() != 0;
    // Asks for slot 0 only.
    runRequest(shape, [this] { return request_modem_device_flash_info(0); });
    // Inside a list the request returns before its answer has come, so there is nothing new to
    // show yet.
    if (!inList)
        m_registry.rebuild();
    return true;
}

// The payload is two bytes, type and then number. Inside a list the result says only that the step
// was dealt with.
bool StickSession::select_current_configuration(uchar type, uchar number)
{
    if (!m_modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_SELECT_CONFIG;
    shape.text = tr("Установка текущей конфигурации...");
    QByteArray payload;
    payload.append(char(type));
    payload.append(char(number));
    return runRequest(shape, [this, payload] { return send_modem_request(MODEM_COMMAND_SELECT_CONFIG, 0, payload); });
}

// Sent under the transaction already running, which it leaves unchanged; with none running there
// is no progress to ask for. A refused frame is simply dropped, and the running request goes on
// waiting.
void StickSession::request_modem_progress()
{
    if (m_modem.currentTransaction() == QModem::MODEM_TRANSACTION_NONE || !m_modem.connected())
        return;
    send_modem_request(MODEM_COMMAND_GET_PROGRESS, 0);
}

// Runs as the action's slot and by direct call from confirm_leave_stand_alone_mode. In the second
// case the action still shows the old mode, so it is set here too. The flag changes before either
// signal, and receivers read the new mode.
void StickSession::set_modem_stand_alone_mode(bool on)
{
    m_modem.setStandAloneMode(on);
    emit signal_stick_state_changed();
    if (m_widgets.standAlone)
        setCheckedQuietly(*this, m_widgets.standAlone, on, &StickSession::set_modem_stand_alone_mode);
    emit signal_stand_alone_mode_changed(on);
}

// True means that the mode is off on return, whether it was off before or has just been switched
// off.
bool StickSession::confirm_leave_stand_alone_mode()
{
    if (!m_modem.standAloneMode())
        return true;
    const QMessageBox::StandardButton answer =
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), tr("Включен режим работы без блока управления. Выключить?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Only the result No keeps the mode; any other one switches it off.
    if (answer == QMessageBox::No)
        return false;
    set_modem_stand_alone_mode(false);
    return true;
}

// True when the link is free or there is none. The limit is tested between sleeps of about 10 ms,
// so the wait can run slightly over: with a limit of 25 the tests fall near 0, 10, 20 and 30, and
// the last one gives up. A limit of 0 with a busy link fails without sleeping, and events are not
// drained on failure.
bool StickSession::wait_until_link_free(int limitMs)
{
    // Short sleeps in a loop of its own: nothing spins, and no click can
    // start a second command meanwhile.
    QElapsedTimer waited;
    waited.start();
    while (m_link && !m_link->is_free()) {
        if (waited.elapsed() >= limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // An answer that came in is judged now, under the transaction that
    // asked for it, not under the next one.
    drain_link_events();
    return true;
}

// An open port does not yet count as a connected stick: closing clears the flag, opening leaves it
// as it is. The signal comes last, so that its receivers see the flag and the level already
// updated.
void StickSession::set_interface_status(bool open)
{
    if (!open)
        m_modem.setConnected(false);
    // The restricted level holds until the privileges are read again.
    m_modem.setProtectionMode(QModem::MODEM_PROTECTION_USER);
    emit signal_stick_state_changed();
}
