#pragma once
// The parameters view's part of the stick conversation: the values and the
// device type of a parameter set or a control unit read one by one, the
// values written into a unit step by step, and the long-operation codes that
// read the stick's current parameter set.

#include "stick/stickclient.h"

class ParameterView;

class ParamsAnswers : public StickClient
{
public:
    explicit ParamsAnswers(ParameterView &view) : v(view) {}

    Takes takes() const override;
    void judge_answer(StickAnswer &answer) override;
    void step_confirmed(StickStep &step) override;
    Operation run_operation(int code) override;

private:
    void parameterValues(StickAnswer &a);
    void paramsDeviceType(StickAnswer &a);

    ParameterView &v;
};
