// After a change made through the RC table (edit, delete, block), the user
// goes on from the same place: the changed RC (or, once deleted, the one
// that took its row) stays selected and current, and the keyboard focus
// stays where it was. The edit command acts only on a row the user sees
// highlighted.

#include "common/testregistry.h"
#include "rcopsrig.h"

#include "remotes/qaddeditrcdialog.h"
#include "remotes/qrctablewidget.h"

#include "ui_mainwindow.h"
#include "remotes/remotecontrols.h"
#include "common/sticksessiontesthooks.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using rcops::Rig;

namespace {

constexpr int waitLimitMs = 20000;

QString serialOfRow(const Rig &rig, int row)
{
    const QTableWidgetItem *item = rig.w->remotes().table()->item(row, QRCTableWidget::ColumnSerial);
    return item ? item->text() : QString();
}

QStringList selectedSerials(const Rig &rig)
{
    QStringList serials;
    for (int row = 0; row < rig.w->remotes().table()->rowCount(); ++row)
        if (rig.w->remotes().table()->item(row, QRCTableWidget::ColumnSerial)->isSelected())
            serials.append(serialOfRow(rig, row));
    return serials;
}

// The row as a click on it leaves it: current and the only one selected
// (with Ctrl, current and its selection turned over).
void clickRow(Rig &rig, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableWidget *table = rig.w->remotes().table();
    const QRect cell = table->visualRect(table->model()->index(row, QRCTableWidget::ColumnOwner));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void answerEdit(Rig &rig, const QString &owner)
{
    rig.prompt.answerDialog([owner](QDialog *dialog) {
        auto *edit = qobject_cast<QAddEditRCDialog *>(dialog);
        if (!edit)
            return int(QDialog::Rejected);
        if (!owner.isEmpty())
            edit->ownerCombo()->setEditText(owner);
        edit->applyButton()->click();
        return edit->result();
    });
}

// The window shown, on the stick and active, the stick in stand-alone mode.
bool shownStandAlone(Rig &rig)
{
    if (!rig.w.show() || !rig.start())
        return false;
    rig.w->activateWindow();
    if (!QTest::qWaitForWindowActive(rig.w.get(), 5000))
        return false;
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    return true;
}

} // namespace

class TestRcTableKeepsRow : public QObject
{
    Q_OBJECT

private slots:
    void rowStaysAfterChange_data()
    {
        QTest::addColumn<QString>("command"); // edit, delete, block
        QTest::addColumn<bool>("keyboard");   // the key (Ctrl+E, Delete, Ctrl+B) on the table, else the button
        QTest::addColumn<QString>("owner");   // the edit's new owner, empty: applied unchanged
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("selectedRow"); // the row selected afterwards

        QTest::newRow("edit applied, new owner, button") << "edit" << false << "Анна Петровна" << 1 << 1;
        QTest::newRow("edit applied, new owner, Ctrl+E") << "edit" << true << "Анна Петровна" << 0 << 0;
        QTest::newRow("edit applied unchanged") << "edit" << false << "" << 2 << 2;
        QTest::newRow("delete, first row: the next one") << "delete" << false << "" << 0 << 0;
        QTest::newRow("delete, middle row, Delete key") << "delete" << true << "" << 1 << 1;
        QTest::newRow("delete, last row: the one above") << "delete" << false << "" << 2 << 1;
        QTest::newRow("block, button") << "block" << false << "" << 0 << 0;
    }

    void rowStaysAfterChange()
    {
        QFETCH(QString, command);
        QFETCH(bool, keyboard);
        QFETCH(QString, owner);
        QFETCH(int, row);
        QFETCH(int, selectedRow);

        Rig rig;
        QVERIFY(shownStandAlone(rig));
        QTableWidget *table = rig.w->remotes().table();
        QCOMPARE(table->rowCount(), 3);
        if (command == QLatin1String("block")) {
            // Only an active RC can be blocked: make the chosen row's one active.
            QList<QRemoteControl> list = rig.set(0)->remoteControls();
            for (QRemoteControl &rc : list)
                rc.setActive(true);
            rig.set(0)->setRemoteControls(list);
            rig.showSet();
        }
        const QStringList before = rcwindow::columnTexts(rig.w.get(), QRCTableWidget::ColumnSerial);
        clickRow(rig, row);
        QCOMPARE(selectedSerials(rig), QStringList{before.at(row)});

        QPushButton *button = command == QLatin1String("edit")     ? rig.w.ui()->pushButton_editDev
                              : command == QLatin1String("delete") ? rig.w.ui()->pushButton_delDev
                                                                   : rig.w.ui()->pushButton_blockDev;
        QVERIFY(button->isVisible());
        if (command == QLatin1String("edit"))
            answerEdit(rig, owner);
        else if (command == QLatin1String("delete"))
            rig.prompt.answer(QMessageBox::Yes);

        rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
        QWidget *focused = nullptr;
        if (keyboard) {
            table->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(table->hasFocus(), 2000);
            focused = table;
            const QKeySequence key = command == QLatin1String("edit")     ? QKeySequence(Qt::CTRL + Qt::Key_E)
                                     : command == QLatin1String("delete") ? QKeySequence(Qt::Key_Delete)
                                                                          : QKeySequence(Qt::CTRL + Qt::Key_B);
            QTest::keySequence(table, key);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
            focused = button;
        }
        QVERIFY(!limit.fired());
        QCOMPARE(rig.prompt.askedDialogs().size(), command == QLatin1String("edit") ? 1 : 0);

        QStringList expected = before;
        if (command == QLatin1String("delete")) {
            expected.removeAt(row);
            QCOMPARE(rcwindow::columnTexts(rig.w.get(), QRCTableWidget::ColumnSerial), expected);
        }
        QCOMPARE(selectedSerials(rig), QStringList{expected.at(selectedRow)});
        QCOMPARE(table->currentRow(), selectedRow);
        if (!owner.isEmpty())
            QCOMPARE(table->item(selectedRow, QRCTableWidget::ColumnOwner)->text(), owner);
        // The command's button is still there for the row and keeps the focus
        // it had; a key pressed on the table leaves the focus on the table.
        QVERIFY(button->isVisible() || command == QLatin1String("block"));
        if (command != QLatin1String("block"))
            QCOMPARE(rig.w->focusWidget(), focused);
    }

    // The edit opens only for the single row shown selected on the table
    // the user sees.
    void editOnlyForAVisibleSelectedRow_data()
    {
        QTest::addColumn<int>("state"); // 0 selected, 1 current row deselected, 2 other tab, 3 two rows
        QTest::addColumn<bool>("opens");
        QTest::newRow("one row selected") << 0 << true;
        QTest::newRow("current row without selection") << 1 << false;
        QTest::newRow("row selected behind another tab") << 2 << false;
        QTest::newRow("two rows selected") << 3 << false;
    }

    void editOnlyForAVisibleSelectedRow()
    {
        QFETCH(int, state);
        QFETCH(bool, opens);

        Rig rig;
        QVERIFY(shownStandAlone(rig));
        QTableWidget *table = rig.w->remotes().table();
        clickRow(rig, 1);
        if (state == 1) {
            clickRow(rig, 1, Qt::ControlModifier);
            QCOMPARE(table->currentRow(), 1);
            QVERIFY(selectedSerials(rig).isEmpty());
        } else if (state == 2) {
            rig.w.ui()->tabWidget->setCurrentWidget(rig.w.ui()->tab_journal);
            QVERIFY(!table->isVisible());
        } else if (state == 3) {
            clickRow(rig, 2, Qt::ControlModifier);
            QCOMPARE(selectedSerials(rig).size(), 2);
        }
        answerEdit(rig, QString());
        rig.stick.clearLog();

        QWidget *target = rig.w.ui()->tabWidget->currentWidget();
        target->setFocus();
        QTest::keySequence(target, QKeySequence(Qt::CTRL + Qt::Key_E));
        QTest::qWait(50);
        QCOMPARE(rig.prompt.askedDialogs().size(), opens ? 1 : 0);
        QCOMPARE(rig.stick.requestCount(), 0);
    }
};

PORTIVO_TEST(TestRcTableKeepsRow)
#include "tst_rctablekeepsrow.moc"
