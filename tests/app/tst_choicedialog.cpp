#include "common/scriptedprompt.h"
#include "common/testregistry.h"

#include "app/qchoicedialog.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

class TestChoiceDialog : public QObject
{
    Q_OBJECT

private slots:
    void singleChoiceClosesAtOnce_data();
    void singleChoiceClosesAtOnce();
    void multipleChoiceConfirms_data();
    void multipleChoiceConfirms();
    void cancelGivesNothing_data();
    void cancelGivesNothing();
    void labelsAndIcons();
    void scrollsVerticallyOnly();
    void runThroughPromptSeam();
    void keyboard_data();
    void keyboard();
    void focusedChoiceIsMarked();
};

void TestChoiceDialog::singleChoiceClosesAtOnce_data()
{
    QTest::addColumn<int>("clicked");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
    QTest::newRow("last") << 2;
}

void TestChoiceDialog::singleChoiceClosesAtOnce()
{
    QFETCH(int, clicked);
    QChoiceDialog dialog(nullptr, false, {"a", "b", "c"}, "Caption", "Text");
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    dialog.show();
    QVERIFY(!dialog.acceptButton()->isVisible());
    QCOMPARE(dialog.choiceButtons().size(), 3);
    // "Отмена" is the default whenever no choice has the focus (a focused
    // choice is what Return presses).
    dialog.choiceButtons().first()->clearFocus();
    QVERIFY(dialog.cancelButton()->isDefault());
    QTimer::singleShot(0, &dialog, [&] { dialog.choiceButtons().at(clicked)->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedIndexes(), QList<int>{clicked});
}

void TestChoiceDialog::multipleChoiceConfirms_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("two in reverse order") << QList<int>{2, 0} << QList<int>{0, 2};
    QTest::newRow("one checked and unchecked, one left") << QList<int>{1, 3, 1} << QList<int>{3};
    QTest::newRow("all") << QList<int>{3, 1, 2, 0} << QList<int>{0, 1, 2, 3};
}

void TestChoiceDialog::multipleChoiceConfirms()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, expected);
    QChoiceDialog dialog(nullptr, true, {"a", "b", "c", "d"}, "Caption", "Text");
    dialog.show();
    QVERIFY(dialog.acceptButton()->isVisible());
    QVERIFY(!dialog.acceptButton()->isEnabled());
    for (int i : clicks)
        dialog.choiceButtons().at(i)->click();
    QVERIFY(dialog.acceptButton()->isEnabled());
    QTimer::singleShot(0, &dialog, [&] { dialog.acceptButton()->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedIndexes(), expected);
}

void TestChoiceDialog::cancelGivesNothing_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("escape");
    QTest::newRow("single, cancel button") << false << false;
    QTest::newRow("single, Escape") << false << true;
    QTest::newRow("multiple, cancel button after a check") << true << false;
    QTest::newRow("multiple, Escape after a check") << true << true;
}

void TestChoiceDialog::cancelGivesNothing()
{
    QFETCH(bool, multiple);
    QFETCH(bool, escape);
    QChoiceDialog dialog(nullptr, multiple, {"a", "b"}, "Caption", "Text");
    dialog.show();
    if (multiple) {
        dialog.choiceButtons().at(0)->click();
        // unchecking the last one disables the confirmation again
        dialog.choiceButtons().at(0)->click();
        QVERIFY(!dialog.acceptButton()->isEnabled());
        dialog.choiceButtons().at(1)->click();
    }
    QTimer::singleShot(0, &dialog, [&] {
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.cancelButton()->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(dialog.selectedIndexes().isEmpty());
}

void TestChoiceDialog::labelsAndIcons()
{
    QChoiceDialog dialog(nullptr, false, {"a", "b"}, QString(), "Text");
    dialog.show();
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 2);
    QVERIFY(!labels.at(0)->isVisible()); // empty caption
    QVERIFY(labels.at(1)->isVisible());
    dialog.setCaption("Caption");
    dialog.setText(QString());
    QVERIFY(labels.at(0)->isVisible());
    QVERIFY(!labels.at(1)->isVisible());

    const qint64 first = dialog.choiceButtons().at(0)->icon().cacheKey();
    const qint64 second = dialog.choiceButtons().at(1)->icon().cacheKey();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    dialog.setButtonIcon(-1, QIcon(red));
    dialog.setButtonIcon(2, QIcon(red));
    QCOMPARE(dialog.choiceButtons().at(0)->icon().cacheKey(), first);
    QCOMPARE(dialog.choiceButtons().at(1)->icon().cacheKey(), second);
    dialog.setButtonIcon(1, QIcon(red));
    QVERIFY(dialog.choiceButtons().at(1)->icon().cacheKey() != second);
    QCOMPARE(dialog.choiceButtons().at(1)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    QChoiceDialog empty(nullptr, false, {}, "Caption", "Text");
    empty.show();
    QVERIFY(empty.choiceButtons().isEmpty());
    QVERIFY(empty.cancelButton()->isVisible());
    QVERIFY(!empty.acceptButton()->isVisible());
}

void TestChoiceDialog::scrollsVerticallyOnly()
{
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many << QStringLiteral("choice %1").arg(i);
    QChoiceDialog dialog(nullptr, false, many, "Caption", "Text");
    dialog.resize(300, 300);
    dialog.show();
    auto *area = dialog.findChild<QScrollArea *>();
    QVERIFY(area);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTRY_VERIFY_WITH_TIMEOUT(area->verticalScrollBar()->maximum() > 0, 2000);
}

void TestChoiceDialog::runThroughPromptSeam()
{
    ScriptedPrompt prompt;
    prompt.answerChoice(1).answerChoices({2, 0}).answerChoiceCancel();
    {
        QChoiceDialog dialog(nullptr, false, {"a", "b"}, "Caption", "Text");
        QCOMPARE(QUserPrompt::exec(&dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedIndexes(), QList<int>{1});
    }
    {
        QChoiceDialog dialog(nullptr, true, {"a", "b", "c"}, "Caption", "Text");
        QCOMPARE(QUserPrompt::exec(&dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedIndexes(), (QList<int>{0, 2}));
    }
    {
        QChoiceDialog dialog(nullptr, false, {"a"}, "Caption", "Text");
        QCOMPARE(QUserPrompt::exec(&dialog), int(QDialog::Rejected));
        QVERIFY(dialog.selectedIndexes().isEmpty());
    }
    QCOMPARE(prompt.askedDialogs(), QStringList({"QChoiceDialog", "QChoiceDialog", "QChoiceDialog"}));
    QCOMPARE(prompt.pending(), 0);

    prompt.answerText("secret").cancelText().answerFile("/tmp/x.kvd").answerFile(QString());
    QString text;
    QVERIFY(QUserPrompt::getText(nullptr, "T", "L", &text, QLineEdit::Password));
    QCOMPARE(text, QStringLiteral("secret"));
    text = "kept";
    QVERIFY(!QUserPrompt::getText(nullptr, "T", "L", &text));
    QCOMPARE(text, QStringLiteral("kept"));
    QCOMPARE(prompt.askedTexts().at(0).echo, QLineEdit::Password);
    QCOMPARE(QUserPrompt::getSaveFileName(nullptr, "S", QString(), "*.kvd", "kvd"), QStringLiteral("/tmp/x.kvd"));
    QCOMPARE(prompt.askedFiles().at(0).defaultSuffix, QStringLiteral("kvd"));
    QVERIFY(prompt.askedFiles().at(0).save);
    QVERIFY(QUserPrompt::getOpenFileName(nullptr, "O", QString(), "*.kvd").isEmpty());
    QVERIFY(!prompt.askedFiles().at(1).save);
}

void TestChoiceDialog::keyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("chosen");

    QTest::newRow("Return chooses the first") << QList<int>{Qt::Key_Return} << 1 << QList<int>{0};
    QTest::newRow("Enter chooses the first") << QList<int>{Qt::Key_Enter} << 1 << QList<int>{0};
    QTest::newRow("Space chooses the first") << QList<int>{Qt::Key_Space} << 1 << QList<int>{0};
    QTest::newRow("Down Down Return") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 1 << QList<int>{2};
    QTest::newRow("Down Up Return") << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return} << 1 << QList<int>{0};
    QTest::newRow("Tab Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << 1 << QList<int>{1};
    QTest::newRow("Tab Return") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 1 << QList<int>{1};
    QTest::newRow("Escape cancels") << QList<int>{Qt::Key_Escape} << 0 << QList<int>{};
    QTest::newRow("Down Escape cancels") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << 0 << QList<int>{};
    // After the last choice comes "Отмена".
    QTest::newRow("to Отмена and Space")
        << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space} << 0 << QList<int>{};
}

// The keys reach the widget that has the focus, as a person's do.
void TestChoiceDialog::keyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, result);
    QFETCH(QList<int>, chosen);
    QChoiceDialog dialog(nullptr, false, {"a", "b", "c"}, "Выбор синхронизации", "Text");
    constexpr int kStillOpen = 7;
    // Run after exec() has started waiting, with the dialog shown and active.
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, &dialog, [&] {
            if (QApplication::focusWidget() != dialog.choiceButtons().at(0)) {
                dialog.done(kStillOpen + 1);
                return;
            }
            for (int key : keys)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            if (dialog.isVisible())
                dialog.done(kStillOpen);
        });
    });
    const int got = dialog.exec();
    QVERIFY2(got != kStillOpen + 1, "the first choice had no focus");
    QCOMPARE(got, result);
    QCOMPARE(dialog.selectedIndexes(), chosen);
}

void TestChoiceDialog::focusedChoiceIsMarked()
{
    QChoiceDialog dialog(nullptr, false, {"a", "b"}, "Caption", "Text");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCommandLinkButton *first = dialog.choiceButtons().at(0);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(first), 2000);
    const QImage focused = first->grab().toImage();
    dialog.choiceButtons().at(1)->setFocus();
    QVERIFY(!first->hasFocus());
    const QImage unfocused = first->grab().toImage();
    QVERIFY2(focused != unfocused, "the focused choice looks like the others");
}

PORTIVO_TEST(TestChoiceDialog)
#include "tst_choicedialog.moc"
