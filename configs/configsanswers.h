#pragma once
// The configurations' part of the stick conversation: the answers that fill
// the registry (catalogue, items, pairing), the item and hash writes carried
// on step by step, and the codes of the long operations that read and write
// everything.

#include "stick/stickclient.h"

#include <functional>

class Configurations;
class QConfiguration;

class ConfigsAnswers : public StickClient
{
public:
    explicit ConfigsAnswers(Configurations &configs) : c(configs) {}

    Takes takes() const override;
    void judge_answer(StickAnswer &answer) override;
    bool unit_silent(StickStep &step) override;
    void step_confirmed(StickStep &step) override;
    Operation run_operation(int code) override;

private:
    QConfiguration *configuration(int type, quint8 number) const;
    void configNumbers(StickAnswer &a);
    void item(StickAnswer &a, bool accepted, const std::function<void(QConfiguration *)> &store,
              const std::function<bool()> &next, int skipType);
    void pairing(StickAnswer &a);
    void itemWritten(StickStep &step);

    Configurations &c;
};
