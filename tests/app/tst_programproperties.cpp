// The program settings dialog from the keyboard alone: where the focus starts,
// what the arrows choose, what Return and Escape do.

#include "common/testregistry.h"

#include "app/qprogrampropertiesdialog.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

class TestProgramProperties : public QObject
{
    Q_OBJECT

private slots:
    void keyboard_data();
    void keyboard();
};

void TestProgramProperties::keyboard_data()
{
    QTest::addColumn<bool>("extendedBefore");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("extendedAfter");

    QTest::newRow("Return applies what is shown") << false << QList<int>{Qt::Key_Return} << 1 << false;
    QTest::newRow("Down chooses extended") << false << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1 << true;
    QTest::newRow("Right chooses extended") << false << QList<int>{Qt::Key_Right, Qt::Key_Return} << 1 << true;
    QTest::newRow("Down at the end stays") << true << QList<int>{Qt::Key_Down, Qt::Key_Return} << 1 << true;
    QTest::newRow("Up chooses simplified") << true << QList<int>{Qt::Key_Up, Qt::Key_Return} << 1 << false;
    QTest::newRow("Down Up") << false << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return} << 1 << false;
    QTest::newRow("Escape cancels") << false << QList<int>{Qt::Key_Down, Qt::Key_Escape} << 0 << true;
    // Tab leaves the options for the buttons, in reading order.
    QTest::newRow("Tab to Применить, Space") << false << QList<int>{Qt::Key_Down, Qt::Key_Tab, Qt::Key_Space} << 1
                                             << true;
    QTest::newRow("Tab Tab to Отменить, Space")
        << false << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space} << 0 << false;
}

void TestProgramProperties::keyboard()
{
    QFETCH(bool, extendedBefore);
    QFETCH(QList<int>, keys);
    QFETCH(int, result);
    QFETCH(bool, extendedAfter);

    QProgramPropertiesDialog dialog(nullptr);
    dialog.setExtendedMode(extendedBefore);
    constexpr int kStillOpen = 7;
    QWidget *focusAtStart = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("the dialog did not become active");
        focusAtStart = QApplication::focusWidget();
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        if (dialog.isVisible())
            dialog.done(kStillOpen);
    });
    QCOMPARE(dialog.exec(), result);
    // The focus starts on the chosen option, not on a button.
    QCOMPARE(focusAtStart, static_cast<QWidget *>(extendedBefore ? dialog.extendedButton() : dialog.simplifiedButton()));
    QCOMPARE(dialog.extendedMode(), extendedAfter);
    QVERIFY(dialog.simplifiedButton()->isChecked() != dialog.extendedButton()->isChecked());
}

PORTIVO_TEST(TestProgramProperties)
#include "tst_programproperties.moc"
