// Questions closed under the person's eyes when what they asked about is
// gone: the program's own boxes and text inputs close, and an answer given
// to a closed question counts as Escape, whichever prompt gave it.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"

#include "widgets/quserprompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs act once a dialog of type T is on the screen. One still open after a
// few seconds is accepted, so that a test that goes wrong fails instead of
// waiting for a person.
template <typename T>
void whenOpen(std::function<void(T *)> act, bool *actedOnOpen)
{
    auto *poll = new QTimer;
    auto *waited = new int(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act, actedOnOpen] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<T *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (++*waited > 250) {
                dialog->accept();
            } else {
                *actedOnOpen = true;
                act(dialog);
            }
            poll->stop();
            poll->deleteLater();
            delete waited;
            return;
        }
    });
    poll->start(20);
}

} // namespace

class TestPromptClose : public QObject
{
    Q_OBJECT

private slots:
    void realBoxCloses_data();
    void realBoxCloses();
    void realTextInputCloses();
    void scriptedAnswerAfterCloseCounts();
};

void TestPromptClose::realBoxCloses_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("closedAs");
    QTest::newRow("go on or not") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
    QTest::newRow("with cancel") << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                 << int(QMessageBox::Cancel);
    QTest::newRow("notice") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
}

// No prompt installed: the box on the screen closes, the caller gets what
// Escape gives, never the button the box had as default.
void TestPromptClose::realBoxCloses()
{
    QFETCH(int, buttons);
    QFETCH(int, closedAs);
    int openWhileShown = -1;
    bool closedAtOnce = false;
    bool acted = false;
    whenOpen<QMessageBox>(
        [&](QMessageBox *box) {
            openWhileShown = QUserPrompt::openQuestions();
            QUserPrompt::closeOpenQuestions();
            closedAtOnce = !box->isVisible();
        },
        &acted);
    const QMessageBox::StandardButton answer =
        QUserPrompt::warning(nullptr, QStringLiteral("Внимание"), QStringLiteral("Продолжить?"),
                             QMessageBox::StandardButtons(buttons), QMessageBox::Yes);
    QVERIFY(acted);
    QVERIFY(closedAtOnce);
    QCOMPARE(openWhileShown, 1);
    QCOMPARE(int(answer), closedAs);
    QCOMPARE(QUserPrompt::openQuestions(), 0);
}

void TestPromptClose::realTextInputCloses()
{
    bool acted = false;
    bool closedAtOnce = false;
    whenOpen<QInputDialog>(
        [&closedAtOnce](QInputDialog *dialog) {
            dialog->setTextValue(QStringLiteral("typed"));
            QUserPrompt::closeOpenQuestions();
            closedAtOnce = !dialog->isVisible();
        },
        &acted);
    QString answer = QStringLiteral("before");
    QVERIFY(!QUserPrompt::getText(nullptr, QStringLiteral("Пароль"), QStringLiteral("Пароль:"), &answer));
    QVERIFY(acted);
    QVERIFY(closedAtOnce);
    QCOMPARE(answer, QStringLiteral("before"));
}

// A scripted answer given after the close counts as Escape; a question asked
// inside the closed one after the close, and every one after it, is answered
// as usual.
void TestPromptClose::scriptedAnswerAfterCloseCounts()
{
    ScriptedPrompt prompt;
    QMessageBox::StandardButton inner = QMessageBox::NoButton;
    prompt.answer([&inner](const QUserPrompt::Question &) {
        QUserPrompt::closeOpenQuestions();
        inner = QUserPrompt::question(nullptr, QStringLiteral("Внутри"), QStringLiteral("Да?"));
        return QMessageBox::Yes;
    });
    prompt.answer(QMessageBox::Yes).answer(QMessageBox::Yes);
    prompt.answerText(QStringLiteral("secret"));

    QCOMPARE(QUserPrompt::question(nullptr, QStringLiteral("Внимание"), QStringLiteral("Продолжить?")),
             QMessageBox::No);
    QCOMPARE(inner, QMessageBox::Yes);
    QCOMPARE(QUserPrompt::question(nullptr, QStringLiteral("Потом"), QStringLiteral("Да?")), QMessageBox::Yes);
    QString text;
    QVERIFY(QUserPrompt::getText(nullptr, QStringLiteral("Пароль"), QStringLiteral("Пароль:"), &text));
    QCOMPARE(text, QStringLiteral("secret"));
    QCOMPARE(QUserPrompt::openQuestions(), 0);
}

PORTIVO_TEST(TestPromptClose)
#include "tst_promptclose.moc"
