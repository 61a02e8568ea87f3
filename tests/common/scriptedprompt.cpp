#include "scriptedprompt.h"

#include <QtTest>

#include <algorithm>

ScriptedPrompt::ScriptedPrompt()
    : m_previous(QUserPrompt::install(this))
{
}

ScriptedPrompt::~ScriptedPrompt()
{
    QUserPrompt::install(m_previous);
}

ScriptedPrompt &ScriptedPrompt::answer(QMessageBox::StandardButton button)
{
    m_script << [button](const Question &) { return button; };
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerEscape()
{
    m_script << [](const Question &q) { return escapeAnswer(q); };
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answer(Reply reply)
{
    m_script << std::move(reply);
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerAlways(QMessageBox::StandardButton button)
{
    m_always = button;
    m_hasAlways = true;
    return *this;
}

void ScriptedPrompt::clear()
{
    m_script.clear();
    m_asked.clear();
    m_hasAlways = false;
}

QMessageBox::StandardButton ScriptedPrompt::escapeAnswer(const Question &question)
{
    QMessageBox::StandardButtons buttons = question.buttons;
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok; // what the box shows when given none
    if (question.escapeButton != QMessageBox::NoButton && (buttons & question.escapeButton))
        return question.escapeButton;
    if (buttons & QMessageBox::Cancel)
        return QMessageBox::Cancel;

    QList<QMessageBox::StandardButton> present;
    for (uint b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1) {
        if (buttons & b)
            present << QMessageBox::StandardButton(b);
    }
    if (present.size() == 1)
        return present.first();

    // Then the one rejecting button, then the one "no" button.
    auto onlyOne = [&present](std::initializer_list<QMessageBox::StandardButton> role) {
        QMessageBox::StandardButton found = QMessageBox::NoButton;
        for (QMessageBox::StandardButton b : present) {
            if (std::find(role.begin(), role.end(), b) == role.end())
                continue;
            if (found != QMessageBox::NoButton)
                return QMessageBox::NoButton;
            found = b;
        }
        return found;
    };
    const QMessageBox::StandardButton reject = onlyOne({QMessageBox::Close, QMessageBox::Abort});
    if (reject != QMessageBox::NoButton)
        return reject;
    return onlyOne({QMessageBox::No, QMessageBox::NoToAll});
}

QMessageBox::StandardButton ScriptedPrompt::ask(QWidget *parent, const Question &question)
{
    Asked entry;
    entry.parent = parent;
    entry.question = question;
    if (!m_script.isEmpty()) {
        const Reply reply = m_script.takeFirst();
        entry.answer = reply(question);
    } else if (m_hasAlways) {
        entry.answer = m_always;
    } else {
        entry.scripted = false;
        entry.answer = escapeAnswer(question);
        const QByteArray what = ("unexpected question \"" + question.title + "\": " + question.text).toUtf8();
        // qVerify rather than qFail: a test may QEXPECT_FAIL it
        QTest::qVerify(false, "scripted question", what.constData(), __FILE__, __LINE__);
    }
    m_asked << entry;
    return entry.answer;
}
