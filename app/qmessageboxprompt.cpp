#include "app/qmessageboxprompt.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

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

bool QMessageBoxPrompt::askText(QWidget *parent, const TextQuestion &question, QString *answer)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(question.title);
    dialog.setLabelText(question.label);
    dialog.setTextEchoMode(question.echo);
    dialog.setTextValue(question.text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (answer)
        *answer = dialog.textValue();
    return true;
}

QString QMessageBoxPrompt::askFile(QWidget *parent, const FileQuestion &question)
{
    QFileDialog dialog(parent, question.title, question.dir, question.filter);
    dialog.setAcceptMode(question.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!question.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(question.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

int QMessageBoxPrompt::runDialog(QDialog *dialog)
{
    return dialog->exec();
}
