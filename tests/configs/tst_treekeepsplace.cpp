// A keyboard user opens items of the tree against the demonstration stick:
// whatever the command refills, the tree keeps their place (the current
// item, the units and groups they opened or closed, how far they scrolled),
// and Down goes on to the item below.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "readrig.h"
#include "treepaths.h"

#include "configs/qconfigtreewidget.h"
#include "diagnostics/diagnostics.h"
#include "sim/simdemo.h"

#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QScrollBar>
#include <QtTest>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type UNITS = QConfiguration::CONFIG_TYPE_EXEDEV;
constexpr int doubleClick = 0;

} // namespace

class TestTreeKeepsPlace : public QObject
{
    Q_OBJECT

private slots:
    void init() { QStandardPaths::setTestModeEnabled(true); }
    void openingAnItemKeepsThePlace_data();
    void openingAnItemKeepsThePlace();
};

void TestTreeKeepsPlace::openingAnItemKeepsThePlace_data()
{
    QTest::addColumn<int>("key"); // doubleClick: the mouse
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("sub"); // of a unit; -1 the configuration itself
    // The item below, the same way.
    QTest::addColumn<int>("belowType");
    QTest::addColumn<int>("belowNumber");
    QTest::addColumn<int>("belowSub");

    // Units by name: "Ворота двора" 0, "Гараж" 3, "Шлагбаум" 1; RC sets
    // "Офис" 0, "Гараж" 2, "Подъезд 2" 1, "Резерв" 5.
    QTest::newRow("Space on a unit's journal")
        << int(Qt::Key_Space) << int(UNITS) << 3 << 2 << int(UNITS) << 1 << -1;
    QTest::newRow("Return on a unit's journal")
        << int(Qt::Key_Return) << int(UNITS) << 3 << 2 << int(UNITS) << 1 << -1;
    QTest::newRow("double click on a unit's journal") << doubleClick << int(UNITS) << 3 << 2 << int(UNITS) << 1 << -1;
    QTest::newRow("Space on a unit's parameters")
        << int(Qt::Key_Space) << int(UNITS) << 3 << 1 << int(UNITS) << 3 << 2;
    QTest::newRow("Return on an RC set") << int(Qt::Key_Return) << int(RC) << 2 << -1 << int(RC) << 1 << -1;
}

void TestTreeKeepsPlace::openingAnItemKeepsThePlace()
{
    QFETCH(int, key);
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(int, sub);
    QFETCH(int, belowType);
    QFETCH(int, belowNumber);
    QFETCH(int, belowSub);

    ReadRig rig(SimDemo::state());
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    // The journal offers to read the RC sets first: not now.
    prompt.answerAlways(QMessageBox::No);
    MainWindow &w = *rig.window();
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));
    QConfigTreeWidget &tree = *w.configs().tree();

    // Shown as after its first show (no port search again); a short
    // window, so that the tree scrolls; the keyboard on the tree.
    ShellTestHooks::firstShow(w) = false;
    w.resize(1000, 360);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    tree.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(tree.hasFocus(), 2000);

    // The user opened "Ворота двора" and "Гараж" and closed the RC sets'
    // group; "Шлагбаум" stays closed.
    tree.itemOf(UNITS, 0)->setExpanded(true);
    tree.itemOf(UNITS, 3)->setExpanded(true);
    if (type != RC)
        tree.topLevelItem(0)->setExpanded(false);
    QTreeWidgetItem *target = tree.itemOf(Type(type), quint8(number));
    QVERIFY(target);
    // Reached with the arrow keys, from the item itself to its sub-item.
    tree.setCurrentItem(target);
    if (sub >= 0) {
        target = target->child(sub);
        while (tree.currentItem() != target && tree.currentItem() != nullptr) {
            QTreeWidgetItem *was = tree.currentItem();
            QTest::keyClick(&tree, Qt::Key_Down);
            QVERIFY(tree.currentItem() != was);
        }
    }
    QCOMPARE(tree.currentItem(), target);
    QScrollBar *bar = tree.verticalScrollBar();
    bar->setValue(1);
    tree.scrollToItem(target);
    QVERIFY2(bar->value() > 0, "the tree is expected to scroll");
    const QString path = pathOf(target);
    const QMap<QString, bool> expanded = expandedByPath(tree);
    const int scrolled = bar->value();
    const QString top = pathOf(tree.itemAt(QPoint(0, 0)));
    rig.stick().clearLog();

    QVERIFY(rig.bounded([&] {
        if (key != doubleClick) {
            QTest::keyClick(&tree, Qt::Key(key));
            return;
        }
        const QPoint at = tree.visualItemRect(target).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }));
    // The item was opened: its requests went to the stick, the tab shows it.
    QVERIFY(!rig.stick().requests().isEmpty());
    for (const ScriptedPrompt::Asked &asked : prompt.asked())
        QCOMPARE(asked.question.title, MainWindow::tr("Вопрос"));
    if (sub == 2) {
        QCOMPARE(int(w.diagnostics().journal_unit()), number);
        QCOMPARE(form(w)->tabWidget->currentWidget(), form(w)->tab_journal);
    } else if (sub == 1) {
        QCOMPARE(w.configs().parameter_view().params_table_kind(), int(DATA_SOURCE_EXEDEV));
    } else {
        QCOMPARE(int(w.configs().registry().currentNumber(RC)), number);
    }

    // The place is what it was.
    QVERIFY(tree.currentItem());
    QCOMPARE(pathOf(tree.currentItem()), path);
    QVERIFY(tree.currentItem()->isSelected());
    QCOMPARE(expandedByPath(tree), expanded);
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(pathOf(tree.itemAt(QPoint(0, 0))), top);

    // The keyboard is back on the tree once the window is active again
    // (the window manager's part), and Down goes on from there.
    QCOMPARE(w.focusWidget(), static_cast<QWidget *>(&tree));
    QApplication::setActiveWindow(&w);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(&tree), 2000);
    QTreeWidgetItem *below = tree.itemOf(Type(belowType), quint8(belowNumber));
    QVERIFY(below);
    if (belowSub >= 0)
        below = below->child(belowSub);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(pathOf(tree.currentItem()), pathOf(below));
}

PORTIVO_TEST(TestTreeKeepsPlace)
#include "tst_treekeepsplace.moc"
