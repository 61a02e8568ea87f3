#pragma once

#include "app/quserprompt.h"

// The program's own prompt: a modal QMessageBox over the given parent.
class QMessageBoxPrompt : public QUserPrompt
{
public:
    QMessageBox::StandardButton ask(QWidget *parent, const Question &question) override;
};
