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

#include "app/quserprompt.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class ScriptedPrompt : public QUserPrompt
{
public:
    using Reply = std::function<QMessageBox::StandardButton(const Question &)>;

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

    const QList<Asked> &asked() const { return m_asked; }
    int pending() const { return m_script.size(); }
    void clear();

    // The button Escape (or closing the box) gives, as QMessageBox picks it.
    static QMessageBox::StandardButton escapeAnswer(const Question &question);

    QMessageBox::StandardButton ask(QWidget *parent, const Question &question) override;

private:
    QList<Reply> m_script;
    QList<Asked> m_asked;
    QMessageBox::StandardButton m_always = QMessageBox::NoButton;
    bool m_hasAlways = false;
    QUserPrompt *m_previous = nullptr;
};
