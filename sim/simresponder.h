#pragma once
// The stick's command table: command word -> handler. A handler reads the
// request and the state (which it may change) and returns the answer frame,
// or an empty array for no answer. Requests without a handler get a status
// answer with SimState::unhandledStatus.
//
// Before any handler the stick itself decides: while a busy command runs
// every request but the progress poll is answered busy; at the user level a
// command in SimState::needRights is refused (status 9); a command listed in
// SimState::busy starts running instead of being answered at once. Replacing
// a handler keeps these.

#include "sim/simrequest.h"
#include "sim/simstate.h"

#include <functional>
#include <map>

class SimResponder
{
public:
    using Handler = std::function<QByteArray(const SimRequest &request, SimState &state)>;

    SimResponder(); // with the stick's own commands

    void setHandler(quint16 command, Handler handler); // an empty handler removes it
    bool hasHandler(quint16 command) const;
    QByteArray answer(const SimRequest &request, SimState &state) const;
    // The request starts running as a busy command under `rule` (one run,
    // whatever SimState::busy says); a poll, a request that comes while
    // another runs or one refused for rights gets its usual answer.
    QByteArray answerBusy(const SimRequest &request, SimState &state, const SimBusy &rule) const;

    static QByteArray identify(const SimRequest &request, SimState &state);
    static QByteArray functions(const SimRequest &request, SimState &state);
    static QByteArray progress(const SimRequest &request, SimState &state);
    static QByteArray unhandled(const SimRequest &request, const SimState &state);

    // A status answer in the request's own kind: data status or short status.
    static QByteArray status(const SimRequest &request, quint16 word);
    // The "bad data" status of a request the stick cannot take as given.
    static QByteArray badData(const SimRequest &request);

private:
    QByteArray handle(const SimRequest &request, SimState &state) const;
    QByteArray poll(const SimRequest &request, SimState &state) const;
    static QByteArray startBusy(const SimRequest &request, SimState &state, const SimBusy &rule);

    std::map<quint16, Handler> m_handlers;
};
