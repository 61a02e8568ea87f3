#pragma once
// One result of a transaction's step, as the reply dispatch or the answer
// time-out gave it: repeated, asked about, or failed here; a step the stick
// confirmed (or whose control unit stayed silent) goes on to whoever carries
// the transaction on, who sends the next request or ends the wait.

#include "link/qmodem.h"
#include "stick/modemanswerresult.h"

#include <QByteArray>

class StickSession;
class QInterfaceMessage;

class StickStep
{
public:
    explicit StickStep(StickSession &session) : m_session(session) {}
    StickStep(const StickStep &) = delete;
    StickStep &operator=(const StickStep &) = delete;

    QModem::MODEM_TRANSACTION_T transaction() const;
    // The link lets go of the request it holds.
    void stop();
    // One step of the wait's progress made.
    void single();
    // The transaction is complete.
    void complete();
    // A step of a long operation's code is done: the code runs again; with
    // no long operation the transaction is complete.
    void nextCode();
    // A further request went out (one more step), or the transaction is
    // complete.
    void oneMoreOrComplete(bool sentAnother);
    // The link lets go of the request and the wait fails.
    void fail();
    // A further request of this transaction; one the link refuses fails it.
    bool sendOrFail(quint16 command, quint16 argument, const QByteArray &payload = QByteArray());
    bool sendOrFail(QInterfaceMessage &frame);

private:
    friend class StickSession;
    // The session's entry: the step's result with its status word.
    void judge(MODEM_ANSWER_RESULT_T result, quint16 status);
    void success();
    void unitSilent();
    void errorStatus(quint16 status);
    void accessDenied();
    void formatNextPage();
    // The transaction failed: the wait ends, and a lost stick is searched
    // again.
    void failureEnd(bool stickLost);
    void repeatOrFail();
    void repeatAskedOrFail(const QInterfaceMessage &asked);
    QInterfaceMessage judgedRequest() const;
    bool askRepeatSilentUnit();

    StickSession &m_session;
};
