#pragma once
// The program's conversation with the stick: the modem's state, the link,
// the port search, every request and its wait, the reply dispatch, the step
// results, the long operations, and the stick's loss. It knows no subsystem:
// the answers, confirmed steps and long-operation codes of a subsystem's
// transactions go to the StickClient that registered for them, and the
// configurations it needs come through a StickRegistry.

#include "link/qmodem.h"
#include "link/serialportaccess.h"
#include "stick/modemanswerresult.h"
#include "stick/requestshape.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QMovie>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QAutoConnectTool;
class QInterfaceMessage;
class QInterface_Manager;
class QLabel;
class QWaitDialog;
class QWidget;
class StickAnswer;
class StickClient;
class StickRegistry;

class StickSession : public QObject
{
    Q_OBJECT

public:
    // The window's widgets the session shows its state on.
    struct Widgets
    {
        // Parent of every wait and question of the stick road.
        QWidget *window = nullptr;
        // The blinking text and the animation of the port search.
        QLabel *searchText = nullptr;
        QLabel *searchIcon = nullptr;
        // The stick's remote-connect setting and the stand-alone mode.
        QAction *remoteConnect = nullptr;
        QAction *standAlone = nullptr;
    };
    StickSession(const Widgets &widgets, StickRegistry &registry, QObject *parent = nullptr);
    ~StickSession() override;

    // A subsystem's transactions and long-operation codes go to it from now
    // on; one transaction or code has one client.
    void add_client(StickClient &client);

    // A subsystem that ends takes back what it registered.
    void remove_client(StickClient &client);

    // What the program knows of the stick and of the conversation with it;
    // only the session changes it, through the operations below.
    const QModem &modem() const { return m_modem; }

    // ---- The conversation's state, as the clients change it ----
    // The transaction the answers coming from now on belong to: begun by
    // the client that sends its requests, and ended by it (or by its
    // answers) once the client has its result. Ending leaves none.
    void begin_transaction(QModem::MODEM_TRANSACTION_T transaction);
    void end_transaction();
    // A transaction for the length of a scope: begun here, ended by end()
    // or when the scope is left, whichever comes first.
    class Transaction
    {
    public:
        Transaction(StickSession &session, QModem::MODEM_TRANSACTION_T transaction);
        ~Transaction() { end(); }
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void end();

    private:
        StickSession *m_session;
    };
    // The link's answer time-out for the length of a scope (a request the
    // stick takes longer to answer); the one before is put back after.
    class AnswerTimeout
    {
    public:
        AnswerTimeout(StickSession &session, int ms);
        ~AnswerTimeout();
        AnswerTimeout(const AnswerTimeout &) = delete;
        AnswerTimeout &operator=(const AnswerTimeout &) = delete;

    private:
        StickSession &m_session;
        int m_before;
    };
    // The stand-alone mode one job runs in, as its own dialog chose it: the
    // controls are not told, and the mode before is put back when the job
    // ends.
    class StandAloneScope
    {
    public:
        StandAloneScope(StickSession &session, bool on);
        ~StandAloneScope();
        StandAloneScope(const StandAloneScope &) = delete;
        StandAloneScope &operator=(const StandAloneScope &) = delete;

    private:
        StickSession &m_session;
        bool m_before;
    };
    // The RC a search heard last (-1: none), so a button held is told once.
    void set_found_rc_id(int id);
    // The access level the stick's privileges answer told.
    void set_access_level(QModem::MODEM_PROTECTION_T level);
    // A firmware image is on its way to the stick or a unit; false once
    // sending it has failed.
    void set_updating(bool on);
    // The version bytes 2 and 3 the stick must report once it has
    // restarted with the image sent to it.
    void set_required_version(quint8 byte2, quint8 byte3);
    QInterface_Manager *interface_manager() const { return m_link; }
    // Ends the command on the link, when there is one: a request its caller
    // gives up on.
    void stop_command();
    // The port search under way; none while the stick is connected.
    QAutoConnectTool *autoconnect_tool() const { return m_autoconnect; }

    // The step counter of the transaction running (a page, a unit, a
    // journal, a position in the data written...).
    int current_step() const { return m_currentStep; }
    void set_current_step(int step) { m_currentStep = step; }

    // ---- Requests: one stick request behind a wait dialog ----
    QWaitDialog *create_wait_dialog(int style, QString text, bool cancelVisible, int value, int maximum);
    // Reports or shows the wait, sets the transaction, sends and, outside a
    // long operation, waits: true when the request went out inside a long
    // operation, or its own wait was accepted. A frame the link refuses ends
    // the request at once (inside a long operation it ends the job and
    // gives true).
    bool runRequest(const RequestShape &shape, const std::function<bool()> &send);
    // Sends one data request (short request) marked as expecting the success
    // status; false when the link refused it because another frame still
    // waits to go out.
    bool send_modem_request(quint16 command, quint16 argument, const QByteArray &payload = QByteArray());
    bool send_modem_short_request(quint8 kind, quint8 operation, quint8 value = 0);
    // The stick's working mode (normal, RC search, noise).
    bool send_modem_mode(quint8 mode);
    // One mode request behind a busy wait dialog; true when confirmed.
    bool set_modem_mode(quint8 mode, const QString &text);
    // Processes events without user input until no frame waits or is in
    // flight and what came back has been judged; false after limitMs.
    bool wait_until_link_free(int limitMs = 30000);
    // Asks as QUserPrompt::warning does, one at a time: while another
    // question of the stick road is open (this one comes from a request made
    // inside it), it is not shown and gets the answer Escape would give.
    QMessageBox::StandardButton askOnStickRoad(const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The answer being judged is the stick's own refusal, whole: a status
    // answer saying the request was not carried out. No answer, or one that
    // cannot be read, leaves open what the stick did.
    bool judged_answer_refused() const;

    // ---- Step results ----
    void process_transaction_result(MODEM_ANSWER_RESULT_T result, quint16 status);

    // ---- Long operations ----
    bool run_modem_operation_list(MODEM_OPERATION_LIST_T kind);

    // ---- Connecting and the stick's loss ----
    // Makes sure a lost stick is searched for again (once).
    void arm_autoconnect();
    // Lost and not connected again since: nothing more is sent to it.
    bool stick_gone() const;
    // Losses so far: work begun before one does not go on after it.
    int stick_losses() const { return m_stickLosses; }
    void show_autoconnect_indicator(bool on);
    // The ports the search found but could not try, held by another program
    // or closed to this user: what keeps a plugged-in stick from being
    // found. Empty while none does and once the stick is found.
    const QList<SerialPortAccess::Port> &search_troubles() const { return m_searchTroubles; }

public slots:
    bool get_modem_params();
    bool get_modem_version();
    bool get_modem_functions();
    bool get_modem_memory(bool currentSet = false);
    bool get_device_memory();
    bool get_device_version(uchar unit, bool showErrors = false);
    bool get_version();
    void set_modem_remote_connect_mode(bool on);
    bool request_modem_device_flash_info(uchar slot);
    bool load_device_flash_info_from_modem();
    bool select_current_configuration(uchar type, uchar number);
    void request_modem_progress();
    void set_modem_stand_alone_mode(bool on);
    bool confirm_leave_stand_alone_mode();

    // The port opened or closed.
    void set_interface_status(bool open);

    void launch_modem_long_operation(bool next);
    bool format_modem_memory();

    void start_autoconnect();
    void modem_on_port();

signals:
    void signal_modem_operation_single();
    void signal_modem_operation_text(QString text);
    void signal_modem_set_max_progress(int maximum);
    void signal_modem_set_progress(int value);
    // How far the stick is with the request it answered busy (1 to 255);
    // no step of the operation.
    void signal_modem_request_progress(int percent);
    void signal_modem_operation_complete();
    void signal_modem_long_operation_complete();
    void signal_modem_operation_fail();
    void signal_modem_version_received();
    void signal_start_autoconnect();

    // The connection, the access level or the stand-alone mode changed: the
    // controls that follow them are set again.
    void signal_stick_state_changed();
    void signal_stand_alone_mode_changed(bool on);
    // The stick or a control unit told its version.
    void signal_versions_changed();
    // The stick told its functions.
    void signal_modem_functions_received();
    // The stick was found (again), its version known: what it holds is read.
    void signal_stick_found();
    // The stick is gone: what is shown is no longer what it holds.
    void signal_stick_dropped();
    // The stick refused a request for lack of rights: the access level
    // shown may no longer be the stick's.
    void signal_access_level_unsure();
    // A memory clear asked for by the user has ended.
    void signal_stick_formatted();
    void signal_log_buffer(QString line, QByteArray frame);
    // search_troubles() changed.
    void signal_search_troubles_changed();

private slots:
    // Every frame from the stick enters here, and every final time-out.
    void rs232_cmd_income(const QByteArray &frame);
    void answer_timeout();
    void launch_next_modem_operation();
    void change_autoconnect_color();
    void no_modem_on_port();
    // The port's device went away (unplugged) while the stick was connected.
    void stick_port_lost();

private:
    friend class StickAnswer;
    friend class StickDispatch;
    friend class StickStep;
    friend struct StickSessionTestHooks;

    // A frame, or a final time-out, with the request it belongs to as the
    // link held it at that moment. Both are judged from the event loop, not
    // inside the link's tick, so that message boxes and wait dialogs opened
    // on the way keep the link running.
    struct LinkEvent
    {
        bool timeout = false;
        QByteArray frame;
        QByteArray requestFrame;
        quint16 requestExpectedAnswer = 0;
        bool requestAnswerExpected = false;
        int requestNumber = 0; // the link's number of that request
        // That request as a message of its own.
        QInterfaceMessage request() const;
    };
    class Judging;

    void log(const QString &text, const QByteArray &frame = QByteArray());
    // The innermost wait dialog made by create_wait_dialog that still exists;
    // only it follows the completion and failure signals, so a request
    // started while another one waits does not end the outer wait.
    QWaitDialog *innermost_wait_dialog() const;
    // Shows the stick's remote-connect setting on its action without
    // sending it back to the stick.
    void show_remote_connect_mode(bool on);
    // One parameter of the stick itself, read as a step of a long operation
    // or behind a wait of its own.
    bool read_stick_param(quint16 id, const QString &text);
    // A question of the stick road is open.
    bool road_question_open() const;
    // The stick is gone (its waits ended by the caller): the port closed,
    // the shown content no longer the stick's, open questions closed; the
    // user is told once no wait or question is open any more, and the search
    // asked for meanwhile starts after that. Once per loss.
    void drop_lost_stick();
    StickClient *answer_client(QModem::MODEM_TRANSACTION_T transaction) const;
    StickClient *step_client(QModem::MODEM_TRANSACTION_T transaction) const;

    void post_link_event(LinkEvent event);
    void drain_link_events();
    void dispatch_frame(const LinkEvent &event);
    // One question at a time on the stick road: a question opened while a
    // frame or a result is judged runs an event loop, in which only the
    // answers to requests made from inside it are judged; whatever else
    // comes meanwhile is dropped (the user's answer decides what is sent
    // next), and a second question gets the answer Escape would give.
    void judge_link_event(const LinkEvent &event);
    void judge_step_result(MODEM_ANSWER_RESULT_T result, quint16 status);
    // The rest of an answer comes with nothing in flight: the port listens
    // for it, and a wrong answer ends the step when nothing comes in time.
    void listen_for_rest(StickAnswer &answer);
    void tell_stick_loss();
    // The pages a memory clear goes through: one more where the stick
    // keeps the control units' hashes.
    int format_page_count() const;

    Widgets m_widgets;
    StickRegistry &m_registry;
    QModem m_modem;
    QInterface_Manager *m_link = nullptr;
    QAutoConnectTool *m_autoconnect = nullptr;
    QMovie m_searchMovie;
    // The search label's blinking is under way (one chain of timers only).
    bool m_blinking = false;
    QList<SerialPortAccess::Port> m_searchTroubles;
    void set_search_troubles(const QList<SerialPortAccess::Port> &troubles);

    QHash<int, StickClient *> m_answerClients;
    QHash<int, StickClient *> m_stepClients;
    QHash<int, StickClient *> m_operationClients;

    QList<LinkEvent> m_linkEvents;
    bool m_drainPosted = false;
    int m_judging = 0;
    int m_questionsBeforeJudging = 0;
    int m_sendsBeforeJudging = 0;
    // The frame being judged, with the request it answered as the link
    // held it then: the link may have let go of that request since.
    const LinkEvent *m_judgedEvent = nullptr;
    // The dispatcher listens for the rest of an answer, which the stick
    // then sends with nothing in flight; any other such frame answers
    // nothing that was asked.
    bool m_expectingFrameOnItsOwn = false;
    // Frames judged so far; a timer armed for one answer checks it.
    quint32 m_dispatchedFrames = 0;
    // How long the stick may take with the rest of an answer after the port
    // was put back to listening; the link's own answer time-out by default.
    int m_listenTimeoutMs = 5000;

    int m_currentStep = 0;
    int m_stickLosses = 0;
    bool m_stickLost = false;
    // The loss waits to be told until no wait or question is open.
    bool m_stickLossUntold = false;
};
