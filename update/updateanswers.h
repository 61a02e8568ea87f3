#pragma once
// The updates' part of the stick conversation: a firmware image goes out
// frame by frame, each once the stick confirmed the one before.

#include "stick/stickclient.h"

class MainWindow;

class UpdateAnswers : public StickClient
{
public:
    explicit UpdateAnswers(MainWindow &window) : w(window) {}

    Takes takes() const override;
    void judge_answer(StickAnswer &answer) override;
    void step_confirmed(StickStep &step) override;

private:
    MainWindow &w;
};
