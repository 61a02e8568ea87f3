#include "app/qmessageboxprompt.h"

#include <QAbstractButton>

QMessageBox::StandardButton QMessageBoxPrompt::ask(QWidget *parent, const Question &question)
{
    QMessageBox box(question.icon, question.title, question.text, question.buttons, parent);
    if (question.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(question.defaultButton);
    if (question.escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(question.escapeButton);
    for (auto it = question.buttonTexts.cbegin(); it != question.buttonTexts.cend(); ++it) {
        if (QAbstractButton *button = box.button(it.key()))
            button->setText(it.value());
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
