#pragma once
// A QUserPrompt for tests: answers from a script instead of showing a box and
// records every question. It is in use from construction to destruction.
//
//   ScriptedPrompt prompt;
//   prompt.answer(QMessageBox::Yes);
//   ... code under test asks ...
//   QCOMPARE(prompt.asked().size(), 1);
//   QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Выход"));
//
// A question beyond the script fails the running test (and is answered as
// Escape would), unless answerAlways() gave an answer for every further one.
//
// Text inputs, file dialogs and the program's modal dialogs have scripts of
// their own (answerText, answerFile, answerDialog); one beyond its script
// fails the test and is cancelled.

#include "widgets/quserprompt.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;

class ScriptedPrompt : public QUserPrompt
{
public:
    using Reply = std::function<QMessageBox::StandardButton(const Question &)>;
    // Fills *answer and returns true to confirm, false to cancel.
    using TextReply = std::function<bool(const TextQuestion &, QString *)>;
    using FileReply = std::function<QString(const FileQuestion &)>;
    // Gets the built dialog (not shown); may fill it and accept() it;
    // returns what exec() would.
    using DialogReply = std::function<int(QDialog *)>;

    struct Asked
    {
        QPointer<QWidget> parent;
        Question question;
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        bool scripted = true;
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt &) = delete;
    ScriptedPrompt &operator=(const ScriptedPrompt &) = delete;

    // Next answers, in order.
    ScriptedPrompt &answer(QMessageBox::StandardButton button);
    ScriptedPrompt &answerEscape();
    // Runs while the question is open: code may look at the state of the
    // program at that moment; its result is the answer.
    ScriptedPrompt &answer(Reply reply);
    // Every question after the script is answered so, without failing.
    ScriptedPrompt &answerAlways(QMessageBox::StandardButton button);

    ScriptedPrompt &answerText(const QString &text);
    ScriptedPrompt &cancelText();
    ScriptedPrompt &answerText(TextReply reply);
    // An empty path answers as a cancelled dialog.
    ScriptedPrompt &answerFile(const QString &path);
    ScriptedPrompt &answerFile(FileReply reply);
    ScriptedPrompt &answerDialog(DialogReply reply);
    // A QChoiceDialog: clicks choice index (single choice), or checks the
    // given choices and confirms (multiple choice); or cancels it.
    ScriptedPrompt &answerChoice(int index);
    ScriptedPrompt &answerChoices(const QList<int> &indexes);
    ScriptedPrompt &answerChoiceCancel();

    const QList<Asked> &asked() const { return m_asked; }
    const QList<TextQuestion> &askedTexts() const { return m_askedTexts; }
    const QList<FileQuestion> &askedFiles() const { return m_askedFiles; }
    // Class names of the dialogs run, in order.
    const QStringList &askedDialogs() const { return m_askedDialogs; }
    int pending() const { return m_script.size() + m_textScript.size() + m_fileScript.size() + m_dialogScript.size(); }
    void clear();

    // The button Escape (or closing the box) gives, as QMessageBox picks it.
    static QMessageBox::StandardButton escapeAnswer(const Question &question);

    QMessageBox::StandardButton ask(QWidget *parent, const Question &question) override;
    bool askText(QWidget *parent, const TextQuestion &question, QString *answer) override;
    QString askFile(QWidget *parent, const FileQuestion &question) override;
    int runDialog(QDialog *dialog) override;

private:
    QList<Reply> m_script;
    QList<Asked> m_asked;
    QList<TextReply> m_textScript;
    QList<TextQuestion> m_askedTexts;
    QList<FileReply> m_fileScript;
    QList<FileQuestion> m_askedFiles;
    QList<DialogReply> m_dialogScript;
    QStringList m_askedDialogs;
    QMessageBox::StandardButton m_always = QMessageBox::NoButton;
    bool m_hasAlways = false;
    QUserPrompt *m_previous = nullptr;
};
