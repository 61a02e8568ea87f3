#include "scriptedprompt.h"

#include "widgets/qchoicedialog.h"

#include <QCommandLinkButton>
#include <QDialog>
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

ScriptedPrompt &ScriptedPrompt::answerText(const QString &text)
{
    m_textScript << [text](const TextQuestion &, QString *answer) {
        *answer = text;
        return true;
    };
    return *this;
}

ScriptedPrompt &ScriptedPrompt::cancelText()
{
    m_textScript << [](const TextQuestion &, QString *) { return false; };
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerText(TextReply reply)
{
    m_textScript << std::move(reply);
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerFile(const QString &path)
{
    m_fileScript << [path](const FileQuestion &) { return path; };
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerFile(FileReply reply)
{
    m_fileScript << std::move(reply);
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerDialog(DialogReply reply)
{
    m_dialogScript << std::move(reply);
    return *this;
}

namespace {

QList<QCommandLinkButton *> choiceButtons(QChoiceDialog *dialog)
{
    return dialog->choiceButtons();
}

} // namespace

ScriptedPrompt &ScriptedPrompt::answerChoice(int index)
{
    return answerDialog([index](QDialog *dialog) {
        auto *choice = qobject_cast<QChoiceDialog *>(dialog);
        if (!choice) {
            QTest::qVerify(false, "scripted choice", "the dialog run is not a choice dialog", __FILE__, __LINE__);
            return 0;
        }
        const QList<QCommandLinkButton *> buttons = choiceButtons(choice);
        if (index < 0 || index >= buttons.size()) {
            QTest::qVerify(false, "scripted choice", "no such choice", __FILE__, __LINE__);
            return 0;
        }
        buttons.at(index)->click();
        return choice->result();
    });
}

ScriptedPrompt &ScriptedPrompt::answerChoices(const QList<int> &indexes)
{
    return answerDialog([indexes](QDialog *dialog) {
        auto *choice = qobject_cast<QChoiceDialog *>(dialog);
        if (!choice) {
            QTest::qVerify(false, "scripted choice", "the dialog run is not a choice dialog", __FILE__, __LINE__);
            return 0;
        }
        const QList<QCommandLinkButton *> buttons = choiceButtons(choice);
        for (int index : indexes) {
            if (index >= 0 && index < buttons.size())
                buttons.at(index)->click();
        }
        choice->acceptButton()->click();
        return choice->result();
    });
}

ScriptedPrompt &ScriptedPrompt::answerChoiceCancel()
{
    return answerDialog([](QDialog *dialog) {
        dialog->reject();
        return dialog->result();
    });
}

void ScriptedPrompt::clear()
{
    m_script.clear();
    m_asked.clear();
    m_hasAlways = false;
    m_textScript.clear();
    m_askedTexts.clear();
    m_fileScript.clear();
    m_askedFiles.clear();
    m_dialogScript.clear();
    m_askedDialogs.clear();
}

QMessageBox::StandardButton ScriptedPrompt::escapeAnswer(const Question &question)
{
    return QUserPrompt::escapeAnswer(question);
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

bool ScriptedPrompt::askText(QWidget *, const TextQuestion &question, QString *answer)
{
    m_askedTexts << question;
    if (m_textScript.isEmpty()) {
        const QByteArray what = ("unexpected text input \"" + question.title + "\": " + question.label).toUtf8();
        QTest::qVerify(false, "scripted text", what.constData(), __FILE__, __LINE__);
        return false;
    }
    QString entered;
    const bool ok = m_textScript.takeFirst()(question, &entered);
    if (ok && answer)
        *answer = entered;
    return ok;
}

QString ScriptedPrompt::askFile(QWidget *, const FileQuestion &question)
{
    m_askedFiles << question;
    if (m_fileScript.isEmpty()) {
        const QByteArray what = ("unexpected file dialog \"" + question.title + "\"").toUtf8();
        QTest::qVerify(false, "scripted file", what.constData(), __FILE__, __LINE__);
        return QString();
    }
    return m_fileScript.takeFirst()(question);
}

int ScriptedPrompt::runDialog(QDialog *dialog)
{
    m_askedDialogs << QString::fromLatin1(dialog->metaObject()->className());
    if (m_dialogScript.isEmpty()) {
        const QByteArray what = QByteArray("unexpected dialog ") + dialog->metaObject()->className();
        QTest::qVerify(false, "scripted dialog", what.constData(), __FILE__, __LINE__);
        return 0;
    }
    return m_dialogScript.takeFirst()(dialog);
}
