#pragma once
// The reply dispatcher's judge of one frame: the answers of the session's
// own requests are judged here, those of a subsystem's transaction by the
// client that registered for it. Only the session's sources include this.

#include "stick/stickanswer.h"

class StickSession;

class StickDispatch : public StickAnswer
{
public:
    StickDispatch(StickSession &session, const QByteArray &frame, const QInterfaceMessage &request)
        : StickAnswer(session, frame, request)
    {
    }

    void run();
    // A frame that came with nothing in flight: it answers nothing that was
    // asked. A client's view may still take it (radio events, noise).
    void runUnasked();

private:
    void modemMemory();
    void deviceMemory();
    void parameter();
    void functions();
    void flashInfo();
};
