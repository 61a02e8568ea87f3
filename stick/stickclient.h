#pragma once
// A subsystem that talks to the stick through the session: it names the
// transactions whose answers and confirmed steps it carries on and the
// long-operation codes it runs, and the session hands each of them to it.

#include "link/qmodem.h"

#include <QVector>

class StickAnswer;
class StickStep;

class StickClient
{
public:
    virtual ~StickClient() = default;

    // What the client takes; one transaction or code has one client.
    struct Takes
    {
        // The answer frames of these transactions are judged by the client
        // (and a control unit's silence offered to it first).
        QVector<QModem::MODEM_TRANSACTION_T> answers;
        // A step of these the stick confirmed is carried on by the client.
        QVector<QModem::MODEM_TRANSACTION_T> steps;
        // Long-operation codes (MODEM_OPERATION_T) the client runs.
        QVector<int> operations;
    };
    virtual Takes takes() const = 0;

    // One answer to a request of the client's transaction; it ends with one
    // of the answer's verdicts, or sends the next request of the exchange.
    virtual void judge_answer(StickAnswer &answer) = 0;
    // A frame that came with nothing in flight during such a transaction:
    // true when it still means something to the client (a view's sample).
    virtual bool judge_unasked(StickAnswer &answer)
    {
        Q_UNUSED(answer)
        return false;
    }
    // The control unit did not answer the stick: true when the client dealt
    // with it; otherwise the request is repeated and then the user asked.
    virtual bool unit_silent(StickStep &step)
    {
        Q_UNUSED(step)
        return false;
    }

    // A confirmed step of one of the client's step transactions.
    virtual void step_confirmed(StickStep &step)
    {
        Q_UNUSED(step)
    }

    // What one long-operation code did, for the runner to go on.
    enum class Operation {
        // Nothing went out: the runner takes the next code at once.
        Skipped,
        // A request went out: its answer runs the code again or the next.
        Sent,
        // A request went out whose answers run the current code again
        // instead of completing it: the runner takes the following code now.
        SentTakeNext,
    };
    virtual Operation run_operation(int code)
    {
        Q_UNUSED(code)
        return Operation::Skipped;
    }
};
