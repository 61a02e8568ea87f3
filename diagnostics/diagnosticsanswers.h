#pragma once
// The diagnostics' part of the stick conversation: the access level, the
// forgotten-password reset, radio events and noise (also as the stick sends
// them on its own), and a control unit's journals.

#include "stick/stickclient.h"

class Diagnostics;

class DiagnosticsAnswers : public StickClient
{
public:
    explicit DiagnosticsAnswers(Diagnostics &diagnostics) : d(diagnostics) {}

    Takes takes() const override;
    void judge_answer(StickAnswer &answer) override;
    bool judge_unasked(StickAnswer &answer) override;
    void step_confirmed(StickStep &step) override;
    Operation run_operation(int code) override;

private:
    void privileges(StickAnswer &a);
    void protectionClear(StickAnswer &a);
    void sniffer(StickAnswer &a);
    void rssi(StickAnswer &a);
    void journalSizes(StickAnswer &a);
    void journalData(StickAnswer &a);

    Diagnostics &d;
};
