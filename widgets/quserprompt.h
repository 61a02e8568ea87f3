#pragma once

#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Every question and notice of the program is asked through here, never by
// a QMessageBox of its own, so that tests can answer from a script. Text and
// password input, file dialogs and the program's own modal dialogs go
// through here too.
//
// The static helpers read like QMessageBox's own and go to the prompt that is
// installed; without one installed, QMessageBoxPrompt shows the box.
class QUserPrompt
{
public:
    struct Question
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // NoButton: the box's own choice (Cancel, else the one button, else
        // the one rejecting or "no" button).
        QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
        // Own texts for standard buttons, e.g. "Да" and "Нет" as words of the
        // program rather than of the toolkit's translation.
        QMap<QMessageBox::StandardButton, QString> buttonTexts;
        // A list too long for the box itself, in a scrolling part under the
        // text (the box's details); none when empty.
        QString details;
    };

    struct TextQuestion
    {
        QString title;
        QString label;
        QString text; // shown at the start
        QLineEdit::EchoMode echo = QLineEdit::Normal;
    };

    struct FileQuestion
    {
        bool save = false;
        QString title;
        QString dir; // the folder it starts in, with an empty name
        QString filter; // "Name (*.a *.b)", filters apart by ";;"
        QString defaultSuffix; // save dialogs: added when the name has none
    };

    virtual ~QUserPrompt();

    // The button the user chose.
    virtual QMessageBox::StandardButton ask(QWidget *parent, const Question &question) = 0;
    // The three below answer as a cancelled input unless a prompt says
    // otherwise.
    // True with *answer set when the user confirmed.
    virtual bool askText(QWidget *parent, const TextQuestion &question, QString *answer);
    // The chosen path; empty when cancelled.
    virtual QString askFile(QWidget *parent, const FileQuestion &question);
    // Runs a modal dialog; its exec() result.
    virtual int runDialog(QDialog *dialog);

    // The prompt in use; never null.
    static QUserPrompt &current();
    // Puts prompt in use (null: the program's own boxes again); returns the
    // one that was in use before, null when that was the program's own.
    static QUserPrompt *install(QUserPrompt *prompt);

    static QMessageBox::StandardButton ask(QWidget *parent, QMessageBox::Icon icon,
                                           const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    static bool getText(QWidget *parent, const QString &title, const QString &label, QString *answer,
                        QLineEdit::EchoMode echo = QLineEdit::Normal, const QString &text = QString());
    static QString getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter);
    static QString getSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                   const QString &defaultSuffix = QString());
    static int exec(QDialog *dialog);
    // The same for a question built in full.
    static QMessageBox::StandardButton askQuestion(QWidget *parent, const Question &question);

    // Ends every question and text input open now as Escape would, whatever
    // the prompt in use answers to them: what they asked about is gone (the
    // stick was pulled out), and acting on the answer would send to nothing.
    // File dialogs and the program's own dialogs stay open.
    static void closeOpenQuestions();
    // Questions and text inputs open now, nested ones included.
    static int openQuestions();
    // The button Escape (or closing the box) gives, as QMessageBox picks it.
    static QMessageBox::StandardButton escapeAnswer(const Question &question);

protected:
    // Takes down the questions this prompt shows now; their answers no
    // longer count. Nothing by default: a prompt that answers at once has
    // nothing open.
    virtual void closeOpen();
};
