#pragma once
// What tests reach in the stick session beyond its interface: the modem's
// state a scenario starts from, a shortened listening time, the count of frames judged, the search's animation and
// its signal's connections, the end of a search, and a frame handed to the
// reply dispatch as the link would hand it.

#include "link/qautoconnecttool.h"
#include "stick/sticksession.h"

struct StickSessionTestHooks
{
    using LinkEvent = StickSession::LinkEvent;

    // The modem's state, set as a scenario needs it (the stick found, a
    // level, a transaction under way).
    static QModem &modem(StickSession &session) { return session.m_modem; }
    // How long the stick may take with the rest of an answer.
    static void setListenTimeout(StickSession &session, int ms) { session.m_listenTimeoutMs = ms; }
    static quint32 dispatchedFrames(const StickSession &session) { return session.m_dispatchedFrames; }
    static const QMovie &searchMovie(const StickSession &session) { return session.m_searchMovie; }
    // How many connections the search signal has.
    static int searchConnections(const StickSession &session)
    {
        return session.receivers(SIGNAL(signal_start_autoconnect()));
    }
    // A port search still under way ends now (before the window goes).
    static void endSearch(StickSession &session)
    {
        delete session.m_autoconnect;
        session.m_autoconnect = nullptr;
    }
    // Judged at once, outside the queue of the link's reports.
    static void dispatchFrame(StickSession &session, const LinkEvent &event) { session.dispatch_frame(event); }
};
