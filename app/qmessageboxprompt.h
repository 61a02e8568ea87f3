#pragma once

#include "app/quserprompt.h"

#include <QList>
#include <QPointer>

// The program's own prompt: modal boxes and dialogs over the given parent.
class QMessageBoxPrompt : public QUserPrompt
{
public:
    QMessageBox::StandardButton ask(QWidget *parent, const Question &question) override;
    bool askText(QWidget *parent, const TextQuestion &question, QString *answer) override;
    QString askFile(QWidget *parent, const FileQuestion &question) override;
    int runDialog(QDialog *dialog) override;

protected:
    void closeOpen() override;

private:
    // The boxes and text inputs shown now, innermost last.
    QList<QPointer<QDialog>> m_open;
};
