#pragma once
// The remote controls' part of the stick conversation: RC records, a heard
// RC, a unit's RC-table hash and the additional RC data as they are
// answered, the RC writes carried on step by step, and the long-operation
// codes of the RC lists and the additional data.

#include "stick/stickclient.h"

class RemoteControls;
class StickSession;

class RemotesAnswers : public StickClient
{
public:
    RemotesAnswers(RemoteControls &remotes, StickSession &stick) : r(remotes), m_stick(stick) {}

    Takes takes() const override;
    void judge_answer(StickAnswer &answer) override;
    void step_confirmed(StickStep &step) override;
    Operation run_operation(int code) override;

private:
    void deviceRcHash(StickAnswer &a);
    void rcFound(StickAnswer &a);
    void secretsByRc(StickAnswer &a);
    void secrets(StickAnswer &a);
    void writeSecrets(StickAnswer &a);
    void pendingRcStep(StickStep &step, bool sentAnother);
    void writeRcListToStick(StickStep &step);
    void writeRcListThroughUnit(StickStep &step);

    RemoteControls &r;
    StickSession &m_stick;
};
