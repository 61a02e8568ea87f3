/*
 * Drives a QConfigTreeWidget the way a user would and checks what it offers, asks and emits. Each
 * test builds a fresh Fixture, which fills a registry, attaches the tree to it and shows the
 * window. Items are addressed by position (group, child, sub-item), while the emitted signals
 * carry configuration numbers, so the numbers were chosen to differ from most positions. Signal
 * spies record what the tree emits; a ScriptedPrompt holds answers that have to be queued before
 * the action that asks, and keeps the questions for checking afterwards. The table-driven tests
 * take their cases from the matching _data functions.
 */
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/qconfigtreewidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Lets the enum travel in a QVariant, which value<Type>() on the recorded signal arguments depends
// on. The macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QConfiguration::CONFIG_TYPE_T)

// The tree's context menus, double click, Delete key and its name and
// delete questions, on a tree of its own (no stick behind it).

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type PARAMS = QConfiguration::CONFIG_TYPE_PARAMS;
constexpr Type UNIT = QConfiguration::CONFIG_TYPE_EXEDEV;

// Any type other than RC and PARAMS yields a unit. There is no rebuild in here: a test that adds
// to a registry already in use calls registry.rebuild() itself afterwards.
void add(QConfigRegistry &registry, Type type, quint8 number, const QString &name)
{
    std::unique_ptr<QConfiguration> c;
    if (type == RC)
        c = std::make_unique<QRemoteControlsConfiguration>(number, name);
    else if (type == PARAMS)
        c = std::make_unique<QDeviceParamsConfiguration>(number, name, 4);
    else
        c = std::make_unique<QExeDeviceConfiguration>(number, name);
    // Ownership moves to the registry; c is empty after this call.
    registry.addConfiguration(type, std::move(c));
}

// RC sets Office:0, Yard:3, Zed:7; parameter sets Gate:0, Slide:2; units
// Alpha:4, Beta:1, Gamma:9 (sorted by name: Alpha, Beta, Gamma).
struct Fixture
{
    Fixture()
    {
        // Names and numbers are picked so that order by name and number disagree: Zed is at
        // position 2 with number 7, Alpha at position 0 with number 4. A signal that carried the
        // position instead of the number would then show.
        add(registry, RC, 0, QStringLiteral("Office"));
        add(registry, RC, 3, QStringLiteral("Yard"));
        add(registry, RC, 7, QStringLiteral("Zed"));
        add(registry, PARAMS, 0, QStringLiteral("Gate"));
        add(registry, PARAMS, 2, QStringLiteral("Slide"));
        add(registry, UNIT, 4, QStringLiteral("Alpha"));
        add(registry, UNIT, 1, QStringLiteral("Beta"));
        add(registry, UNIT, 9, QStringLiteral("Gamma"));
        // Extended mode is the starting state, so a unit has its RC, parameters and journal
        // sub-items at 0, 1 and 2 unless a test switches it off.
        tree.setParamsSetsVisible(true);
        tree.containerWidget()->resize(400, 900);
        tree.containerWidget()->show();
        // Item rectangles and mouse positions need a window that is laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(tree.containerWidget()));
    }
    // An open popup would otherwise remain on screen and could take the input of the following
    // test.
    ~Fixture() { tree.contextMenu()->hide(); }

    // Walks down by position and stops at the first -1: item(2) is the units group, item(2, 0)
    // Alpha, item(2, 0, 1) Alpha's parameters. Hidden sub-items still count. A position that does
    // not exist gives nullptr.
    QTreeWidgetItem *item(int group, int child = -1, int sub = -1) const
    {
        QTreeWidgetItem *it = tree.topLevelItem(group);
        if (it && child >= 0)
            it = it->child(child);
        if (it && sub >= 0)
            it = it->child(sub);
        return it;
    }

    // Right click on the item as the user makes it current first; the
    // menu's entries, separators as "—".
    QStringList menuOn(QTreeWidgetItem *it)
    {
        // Emitting the signal by hand does not select anything, so the item is made current here,
        // as a real right click would do.
        tree.setCurrentItem(it);
        // Scrolling also expands collapsed parents; without that a sub-item would have no
        // rectangle to take the centre of.
        tree.scrollToItem(it);
        emit tree.customContextMenuRequested(tree.visualItemRect(it).center());
        QStringList entries;
        for (QAction *a : tree.contextMenu()->actions())
            entries << (a->isSeparator() ? QStringLiteral("—") : a->text());
        // Visibility decides, not the entries: a menu that did not open gives an empty list even
        // if actions from an earlier opening are still in it.
        return tree.contextMenu()->isVisible() ? entries : QStringList();
    }

    // A real double click of the mouse on the item, as the user makes it.
    void doubleClick(QTreeWidgetItem *it)
    {
        for (QTreeWidgetItem *up = it->parent(); up; up = up->parent())
            tree.expandItem(up);
        tree.scrollToItem(it);
        // What the platform delivers: press, release, press, double click, release.
        const QPoint at = tree.visualItemRect(it).center();
        // The point is worked out before the first event, and the item is not touched from here
        // on, because a receiver of the double click may rebuild the registry underneath it.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The item made current from the keyboard's point of view: the tree has
    // the focus and the item is the current one.
    void focusOn(QTreeWidgetItem *it)
    {
        for (QTreeWidgetItem *up = it->parent(); up; up = up->parent())
            tree.expandItem(up);
        // Keyboard focus takes effect in the active window, so activation comes before setFocus().
        QApplication::setActiveWindow(tree.containerWidget());
        tree.setFocus(Qt::TabFocusReason);
        tree.setCurrentItem(it);
        tree.scrollToItem(it);
    }

    // Looks in the menu as it was last filled, so menuOn() or a keyboard opening has to come
    // first. The text must match exactly; the first match wins, and nullptr means the entry is not
    // offered.
    QAction *entry(const QString &text) const
    {
        for (QAction *a : tree.contextMenu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // Declared before the tree, which keeps a pointer to it: members are destroyed in reverse
    // order, so the tree goes first.
    QConfigRegistry registry;
    QConfigTreeWidget tree{&registry};
};

// The same character that menuOn() puts in for a separator, so that expected lists can be compared
// directly with what it returns.
const QString sep = QStringLiteral("—");

} // namespace

// QtTest runs the private slots in order, initTestCase() first. A function ending in _data fills
// the table for the slot of the same name, which then runs once per row.
class TestConfigTreeMenus : public QObject
{
    Q_OBJECT

private slots:
    // Signal spies look up argument types by their registered name, so this has to happen before
    // the first spy is created.
    void initTestCase() { qRegisterMetaType<QConfiguration::CONFIG_TYPE_T>(); }
    void menuByItemKind_data();
    void menuByItemKind();
    void editingDisabledOnlyDoubleClickWorks();
    void doubleClickChoosesAndFindsTheItemAgain();
    void keyboardOpensItem_data();
    void keyboardOpensItem();
    void keyboardMenuOpensAtCurrentItem_data();
    void keyboardMenuOpensAtCurrentItem();
    void forwardedCommandsCarryTheNumber_data();
    void forwardedCommandsCarryTheNumber();
    void deleteAsksNamingTheConfiguration_data();
    void deleteAsksNamingTheConfiguration();
    void renameChecksTheName_data();
    void renameChecksTheName();
    void registryRebuiltUnderAnOpenMenu_data();
    void registryRebuiltUnderAnOpenMenu();
};

void TestConfigTreeMenus::menuByItemKind_data()
{
    // Groups are 0 for RC sets, 1 for parameter sets and 2 for units; -1 in child or sub means not
    // to descend further.
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("sub");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("reinitialize");
    QTest::addColumn<QStringList>("entries");

    // The eight entries, separators included, common to the menus of units in any mode. Extended
    // mode appends one entry, an available relink appends a separator and one entry.
    const QStringList unitBase{"Добавить блок управления", "Переименовать блок управления", "Удалить блок управления",
                               sep, "Очистить память пультов", "Восстановить заводские параметры", sep,
                               "Сохранить пульты в USB-stick..."};
    QTest::newRow("RC-set group") << 0 << -1 << -1 << true << false << QStringList{"Добавить набор пультов"};
    QTest::newRow("first RC set: no delete")
        << 0 << 0 << -1 << true << false
        << QStringList{"Добавить набор пультов", "Переименовать набор пультов", sep, "Сохранить в блок управления..."};
    QTest::newRow("second RC set")
        << 0 << 1 << -1 << true << false
        << QStringList{"Добавить набор пультов", "Переименовать набор пультов", "Удалить набор пультов", sep,
                       "Сохранить в блок управления..."};
    QTest::newRow("second parameter set")
        << 1 << 1 << -1 << true << false
        << QStringList{"Добавить набор параметров", "Переименовать набор параметров", "Удалить набор параметров", sep,
                       "Сохранить в блок управления..."};
    QTest::newRow("first unit, extended mode")
        << 2 << 0 << -1 << true << false << unitBase + QStringList{"Сохранить параметры в USB-stick..."};
    QTest::newRow("unit, extended mode off") << 2 << 1 << -1 << false << false << unitBase;
    QTest::newRow("unit, relink offered")
        << 2 << 1 << -1 << false << true << unitBase + QStringList{sep, "Заново установить связь с БУ"};
    QTest::newRow("unit's RCs")
        << 2 << 0 << 0 << true << false << QStringList{"Очистить память пультов", "Сохранить в USB-stick..."};
    QTest::newRow("unit's parameters, extended")
        << 2 << 0 << 1 << true << false << QStringList{"Восстановить заводские параметры", "Сохранить в USB-stick..."};
    // Sub-item 0 here means the first one shown; the test translates it to the real index.
    QTest::newRow("unit's parameters, extended mode off")
        << 2 << 0 << 0 << false << false << QStringList{"Восстановить заводские параметры"};
    // An empty list stands for no menu at all, as menuOn() returns it when nothing became visible.
    QTest::newRow("unit's journal: no menu") << 2 << 0 << 2 << true << false << QStringList();
}

void TestConfigTreeMenus::menuByItemKind()
{
    QFETCH(int, group);
    QFETCH(int, child);
    QFETCH(int, sub);
    QFETCH(bool, extended);
    QFETCH(bool, reinitialize);
    QFETCH(QStringList, entries);
    Fixture f;
    f.tree.setParamsSetsVisible(extended);
    f.tree.setReinitializeAvailable(reinitialize);
    // Without extended mode the units' "RC" sub-item is hidden; its
    // "parameters" is then the first one shown.
    QTreeWidgetItem *it = f.item(group, child, sub);
    // Hiding does not shift the indexes. For the row with extended mode off and sub 0, item(2, 0,
    // 0) would be the hidden RC sub-item, so index 1 is taken.
    if (!extended && sub == 0)
        it = f.item(group, child, 1);
    QVERIFY(it);
    QCOMPARE(f.menuOn(it), entries);
}

void TestConfigTreeMenus::editingDisabledOnlyDoubleClickWorks()
{
    Fixture f;
    // Nothing hands the prompt to the tree; it only has to exist while the tree asks. Being
    // declared after the fixture, it is destroyed before it.
    ScriptedPrompt prompt;
    QSignalSpy chosen(&f.tree, &QConfigTreeWidget::signalConfigurationChosen);
    QSignalSpy deleted(&f.tree, &QConfigTreeWidget::signalConfigurationDelete);

    f.tree.setEditingEnabled(false);
    QVERIFY(f.menuOn(f.item(0, 1)).isEmpty());
    f.tree.setFocus();
    f.tree.setCurrentItem(f.item(0, 1));
    // Emitting activated() stands in for the key press and bypasses Qt's own decision whether the
    // shortcut applies. That is why its context is checked separately at the end.
    emit f.tree.deleteShortcut()->activated();
    QVERIFY(prompt.asked().isEmpty());
    f.doubleClick(f.item(0, 1));
    QCOMPARE(chosen.count(), 1);
    // Argument 0 is the type and argument 1 the number: Yard is at position 1 but has number 3.
    QCOMPARE(chosen.at(0).at(1).value<unsigned char>(), uchar(3));

    // Editing again: the empty area below the items offers nothing; Delete
    // on the first RC set does nothing, on the first unit it asks.
    f.tree.setEditingEnabled(true);
    f.tree.setCurrentItem(f.item(0, 0));
    // Two pixels above the lower edge of the viewport. The fixture's window is 900 pixels high so
    // that the few items leave free space there.
    emit f.tree.customContextMenuRequested(QPoint(5, f.tree.viewport()->height() - 2));
    QVERIFY(!f.tree.contextMenu()->isVisible());
    emit f.tree.deleteShortcut()->activated();
    QVERIFY(prompt.asked().isEmpty());
    f.tree.setCurrentItem(f.item(2, 0));
    // Queued first, because the question is asked and answered inside the emit that follows.
    prompt.answer(QMessageBox::Yes);
    emit f.tree.deleteShortcut()->activated();
    // The list covers the prompt's whole lifetime, so a size of one also confirms that the earlier
    // Delete on the first RC set asked nothing.
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(1).value<unsigned char>(), uchar(4));
    // With this context Delete works while the tree itself has the focus, and does not fire for a
    // key pressed in another widget of the window.
    QCOMPARE(f.tree.deleteShortcut()->context(), Qt::WidgetShortcut);
}

void TestConfigTreeMenus::doubleClickChoosesAndFindsTheItemAgain()
{
    Fixture f;
    QSignalSpy journal(&f.tree, &QConfigTreeWidget::signalExeConfigurationJournalChosen);
    QSignalSpy rcs(&f.tree, &QConfigTreeWidget::signalExeConfigurationCDChosen);
    QSignalSpy params(&f.tree, &QConfigTreeWidget::signalExeConfigurationParamsChosen);
    // The receiver rebuilds the registry with a new set in front of Zed.
    connect(&f.tree, &QConfigTreeWidget::signalConfigurationChosen, this, [&f](Type, unsigned char) {
        // Sorted by name the sets become Office, Xylo, Yard, Zed. Zed moves from position 2 to 3,
        // and a tree that remembered just the position would end up on Yard.
        add(f.registry, RC, 9, QStringLiteral("Xylo"));
        f.registry.rebuild();
    });
    f.doubleClick(f.item(0, 2));
    QVERIFY(f.tree.currentItem());
    // Only the beginning is compared, which leaves open whether the item shows more than the name.
    QVERIFY(f.tree.currentItem()->text(0).startsWith(QStringLiteral("Zed")));

    // One double click opens once.
    f.doubleClick(f.item(2, 2, 2));
    // Beta's RC sub-item and, next, Alpha's parameters: each of the three double clicks goes to a
    // different unit and a different kind of sub-item, so a mixed-up signal shows in the counts or
    // in the numbers.
    f.doubleClick(f.item(2, 1, 0));
    f.doubleClick(f.item(2, 0, 1));
    // The helper sends a single click before the double click, so a count of two would mean that
    // both had opened the item.
    QCOMPARE(journal.count(), 1);
    QCOMPARE(rcs.count(), 1);
    QCOMPARE(params.count(), 1);
    QCOMPARE(journal.at(0).at(0).value<unsigned char>(), uchar(9)); // Gamma, at position 2
    QCOMPARE(rcs.at(0).at(0).value<unsigned char>(), uchar(1));
    QCOMPARE(params.at(0).at(0).value<unsigned char>(), uchar(4));
}

void TestConfigTreeMenus::keyboardOpensItem_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("sub");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("number");

    // Three keys times three kinds of item give nine rows. The two keys for Enter are listed apart
    // because Qt reports the main one as Key_Return and the keypad one as Key_Enter.
    const struct
    {
        const char *name;
        int key;
    } keys[] = {{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const auto &k : keys) {
        // The signal is passed as text because the signals differ in their arguments and a table
        // column needs one type. The spy normalises the signature, so the spelling "unsigned char"
        // matches.
        QTest::addRow("%s on an RC set", k.name)
            << k.key << 0 << 1 << -1 << QByteArray(SIGNAL(signalConfigurationChosen(QConfiguration::CONFIG_TYPE_T,unsigned char))) << 3;
        QTest::addRow("%s on a unit's parameters", k.name)
            << k.key << 2 << 1 << 1 << QByteArray(SIGNAL(signalExeConfigurationParamsChosen(unsigned char))) << 1;
        QTest::addRow("%s on a unit's journal", k.name)
            << k.key << 2 << 2 << 2 << QByteArray(SIGNAL(signalExeConfigurationJournalChosen(unsigned char))) << 9;
    }
}

// Arrows move, Enter and Space open the current item, once.
void TestConfigTreeMenus::keyboardOpensItem()
{
    QFETCH(int, key);
    QFETCH(int, group);
    QFETCH(int, child);
    QFETCH(int, sub);
    QFETCH(QByteArray, signal);
    QFETCH(int, number);
    Fixture f;
    QSignalSpy spy(&f.tree, signal.constData());
    // In the RC set rows this watches the same signal as the first spy, hence the condition on the
    // group at the end.
    QSignalSpy chosen(&f.tree, &QConfigTreeWidget::signalConfigurationChosen);
    QTreeWidgetItem *target = f.item(group, child, sub);
    f.focusOn(target);
    QVERIFY(f.tree.hasFocus());
    // The groups' "add" buttons are no stops of their own: the arrows stay
    // with the items (the menu offers "add" too).
    for (QToolButton *button : f.tree.addButtons())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // Reached with the arrow keys from the item above.
    QTest::keyClick(&f.tree, Qt::Key_Up);
    QVERIFY(f.tree.currentItem() != target);
    QTest::keyClick(&f.tree, Qt::Key_Down);
    QCOMPARE(f.tree.currentItem(), target);

    QTest::keyClick(&f.tree, Qt::Key(key));
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> arguments = spy.at(0);
    // The number is the second argument of signalConfigurationChosen but the sole one of the unit
    // signals; taking the last argument fits both.
    QCOMPARE(int(arguments.last().value<unsigned char>()), number);
    if (group != 0)
        QCOMPARE(chosen.count(), 0);
}

void TestConfigTreeMenus::keyboardMenuOpensAtCurrentItem_data()
{
    QTest::addColumn<bool>("menuKey"); // else Shift+F10
    QTest::newRow("Menu key") << true;
    QTest::newRow("Shift+F10") << false;
}

// Opened from the keyboard, the menu is the current item's and stands beside
// it, wherever the mouse pointer rests.
void TestConfigTreeMenus::keyboardMenuOpensAtCurrentItem()
{
    QFETCH(bool, menuKey);
    Fixture f;
    QTreeWidgetItem *target = f.item(0, 2);
    f.focusOn(target);
    // Parks the pointer near the bottom of the viewport, far from Zed's row, so that a menu opened
    // at the pointer would fail the position checks below.
    QCursor::setPos(f.tree.viewport()->mapToGlobal(QPoint(5, f.tree.viewport()->height() - 5)));
    if (menuKey) {
        // What the platform sends for the Menu key, at the focus widget.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), f.tree.mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(&f.tree, &event);
    } else {
        QTest::keyClick(&f.tree, Qt::Key_F10, Qt::ShiftModifier);
    }
    QMenu *menu = f.tree.contextMenu();
    // Waits up to two seconds, as the menu need not be visible as soon as the event has been sent.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    QCOMPARE(menu->actions().last()->text(), QString::fromUtf8("Сохранить в блок управления..."));
    // visualItemRect() is in viewport coordinates while the menu's geometry is global, so the
    // rectangle is mapped before comparing.
    const QRect item(f.tree.viewport()->mapToGlobal(f.tree.visualItemRect(target).topLeft()),
                     f.tree.visualItemRect(target).size());
    const QPoint at = menu->geometry().topLeft();
    QVERIFY2(at.x() >= item.left() && at.x() <= item.right(), qPrintable(QStringLiteral("%1 in %2..%3")
                                                                          .arg(at.x()).arg(item.left()).arg(item.right())));
    // QRect::bottom() is top plus height minus one: a row at 100 with height 20 has bottom 119,
    // and a menu placed directly below it at 120 is off by 1. The tolerance of 2 covers that.
    QVERIFY2(qAbs(at.y() - item.bottom()) <= 2,
             qPrintable(QStringLiteral("%1 near %2").arg(at.y()).arg(item.bottom())));
    // The delete entry acts on that item.
    ScriptedPrompt prompt;
    // The answer is No because the question's text is what matters here: the menu's entries do not
    // name their item, so the name in the question shows that it belongs to Zed.
    prompt.answer(QMessageBox::No);
    QAction *remove = f.entry(QString::fromUtf8("Удалить набор пультов"));
    QVERIFY(remove);
    remove->trigger();
    QCOMPARE(prompt.asked().size(), 1);
    QVERIFY(prompt.asked().at(0).question.text.contains(QStringLiteral("Zed")));
}

void TestConfigTreeMenus::forwardedCommandsCarryTheNumber_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("sub");
    // The string literals streamed into the rows are stored by QtTest as QString, so the column
    // has to have that type.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("signal");
    // The configuration number expected in the signal, except in the row for adding, where it is
    // the type, since a new configuration has no number yet.
    QTest::addColumn<int>("number");

    QTest::newRow("RC set to a unit") << 0 << 2 << -1 << "Сохранить в блок управления..."
                                      << "signalCopyConfigurationCdToDevice" << 7;
    QTest::newRow("parameter set to a unit") << 1 << 1 << -1 << "Сохранить в блок управления..."
                                             << "signalCopyConfigurationParamsToDevice" << 2;
    QTest::newRow("clear a unit's RCs") << 2 << 1 << -1 << "Очистить память пультов"
                                        << "signalExeConfigurationCDClear" << 1;
    QTest::newRow("factory parameters") << 2 << 2 << 1 << "Восстановить заводские параметры"
                                        << "signalExeConfigurationParamsClear" << 9;
    QTest::newRow("unit's RCs to the stick") << 2 << 0 << 0 << "Сохранить в USB-stick..."
                                             << "signalCopyConfigurationCdFromDevice" << 4;
    // Chosen from the unit's own menu, while the row before it uses the RC sub-item; the signal
    // names the unit by number in both cases.
    QTest::newRow("unit's parameters to the stick") << 2 << 2 << -1 << "Сохранить параметры в USB-stick..."
                                                    << "signalCopyConfigurationParamsFromDevice" << 9;
    QTest::newRow("pair again") << 2 << 1 << -1 << "Заново установить связь с БУ"
                                << "signalExeDeviceReinitialize" << 1;
    QTest::newRow("add from a unit's menu") << 2 << 1 << -1 << "Добавить блок управления"
                                            << "signalConfigurationAdd" << int(UNIT);
}

void TestConfigTreeMenus::forwardedCommandsCarryTheNumber()
{
    QFETCH(int, group);
    QFETCH(int, child);
    QFETCH(int, sub);
    QFETCH(QString, entry);
    QFETCH(QString, signal);
    QFETCH(int, number);
    Fixture f;
    // Needed for the row that pairs again, whose entry is offered only when relinking is
    // available.
    f.tree.setReinitializeAvailable(true);
    // Builds by hand what SIGNAL() would produce: the code "2" and then the signature. The
    // argument is written uchar, the normalised form of unsigned char.
    const QByteArray signature =
        "2" + signal.toLatin1() + (signal == "signalConfigurationAdd" ? "(QConfiguration::CONFIG_TYPE_T)" : "(uchar)");
    QSignalSpy spy(&f.tree, signature.constData());
    // A misspelt signal name fails here, instead of looking later like a signal that was not
    // emitted.
    QVERIFY(spy.isValid());
    // Called to fill the menu for this item; the returned list is not needed.
    f.menuOn(f.item(group, child, sub));
    QAction *action = f.entry(entry);
    QVERIFY2(action, qPrintable(entry));
    action->trigger();
    QCOMPARE(spy.count(), 1);
    if (signal == "signalConfigurationAdd")
        QCOMPARE(spy.at(0).at(0).value<Type>(), Type(number));
    else
        QCOMPARE(spy.at(0).at(0).value<unsigned char>(), uchar(number));
}

void TestConfigTreeMenus::deleteAsksNamingTheConfiguration_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Да") << false;
    QTest::newRow("Escape") << true;
}

void TestConfigTreeMenus::deleteAsksNamingTheConfiguration()
{
    QFETCH(bool, escape);
    Fixture f;
    ScriptedPrompt prompt;
    QSignalSpy deleted(&f.tree, &QConfigTreeWidget::signalConfigurationDelete);
    f.menuOn(f.item(0, 1));
    if (escape)
        prompt.answerEscape();
    else
        prompt.answer(QMessageBox::Yes);
    f.entry(QStringLiteral("Удалить набор пультов"))->trigger();

    QCOMPARE(prompt.asked().size(), 1);
    const QUserPrompt::Question &q = prompt.asked().at(0).question;
    QCOMPARE(q.title, QStringLiteral("Внимание"));
    QCOMPARE(q.text, QStringLiteral("Вы действительно хотите удалить набор пультов «Yard»?"));
    // With No as the default, a hasty Enter keeps the configuration.
    QCOMPARE(q.defaultButton, QMessageBox::No);
    QCOMPARE(q.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Да"));
    QCOMPARE(q.buttonTexts.value(QMessageBox::No), QStringLiteral("Нет"));
    // Escape counts as a refusal: the question was still asked once, but nothing is emitted.
    QCOMPARE(deleted.count(), escape ? 0 : 1);
    if (!escape) {
        QCOMPARE(deleted.at(0).at(0).value<Type>(), RC);
        QCOMPARE(deleted.at(0).at(1).value<unsigned char>(), uchar(3));
    }
}

void TestConfigTreeMenus::renameChecksTheName_data()
{
    QTest::addColumn<int>("child");
    QTest::addColumn<QStringList>("typed");    // one per dialog; the last one is cancelled when "-"
    QTest::addColumn<QStringList>("warnings"); // texts, in order
    QTest::addColumn<QString>("emitted");      // the new name, empty when nothing

    // %1 takes the length of the refused text; the rows fill it with arg(), for example 0 and 16.
    const QString length = QStringLiteral("Имя набора пультов должно содержать от 1 до 15 символов. Длина введенного имени - %1");
    const QString exists = QStringLiteral("набор пультов с данным именем уже существует");
    // The name is compared without regard to case but not with the set being renamed, so Office
    // may become OFFICE, while the next row refuses "office" for Yard.
    QTest::newRow("case change of its own name") << 0 << QStringList{"OFFICE"} << QStringList() << "OFFICE";
    QTest::newRow("another set's name in other case")
        << 1 << QStringList{"office", "-"} << QStringList{exists} << QString();
    // Three dialogs and two warnings: length 0 and length 16 are both refused and the dialog comes
    // back, then the third text is accepted and emitted.
    QTest::newRow("empty, then 16 characters, then good")
        << 1 << QStringList{"", "0123456789abcdef", "Двор"} << QStringList{length.arg(0), length.arg(16)} << "Двор";
    QTest::newRow("15 characters") << 1 << QStringList{"0123456789abcde"} << QStringList() << "0123456789abcde";
    // Confirming the old name is accepted without a warning and without a signal.
    QTest::newRow("unchanged name") << 1 << QStringList{"Yard"} << QStringList() << QString();
    // Names have to be unique within their own kind; the unit Alpha does not block a set called
    // "alpha".
    QTest::newRow("name of a unit is free for a set") << 1 << QStringList{"alpha"} << QStringList() << "alpha";
    QTest::newRow("cancelled") << 1 << QStringList{"-"} << QStringList() << QString();
}

void TestConfigTreeMenus::renameChecksTheName()
{
    QFETCH(int, child);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, warnings);
    QFETCH(QString, emitted);
    Fixture f;
    ScriptedPrompt prompt;
    for (const QString &t : typed) {
        if (t == QLatin1String("-"))
            prompt.cancelText();
        else
            prompt.answerText(t);
    }
    // Each warning is a question of its own and uses up one answer, so as many are queued as the
    // row expects.
    for (int i = 0; i < warnings.size(); ++i)
        prompt.answer(QMessageBox::Ok);
    QSignalSpy renamed(&f.tree, &QConfigTreeWidget::signalConfigurationRename);
    f.menuOn(f.item(0, child));
    f.entry(QStringLiteral("Переименовать набор пультов"))->trigger();

    // Equal sizes show that the dialog returned after each refused text and did not return after
    // the accepted or cancelled one.
    QCOMPARE(prompt.askedTexts().size(), typed.size());
    const QString current = child == 0 ? QStringLiteral("Office") : QStringLiteral("Yard");
    for (const QUserPrompt::TextQuestion &q : prompt.askedTexts()) {
        QCOMPARE(q.title, QStringLiteral("Имя набора пультов"));
        QCOMPARE(q.label, QStringLiteral("Введите имя набора пультов (от 1 до 15 символов)"));
        // Each time the configuration's own name, never the refused text.
        QCOMPARE(q.text, current);
    }
    QStringList shown;
    for (const ScriptedPrompt::Asked &a : prompt.asked()) {
        QCOMPARE(a.question.title, QStringLiteral("Ошибка"));
        shown << a.question.text;
    }
    QCOMPARE(shown, warnings);
    QCOMPARE(renamed.count(), emitted.isEmpty() ? 0 : 1);
    if (!emitted.isEmpty()) {
        // Converts the position in the table to the number in the signal: Office is 0 at position
        // 0, Yard is 3 at position 1. Argument 2 is the new name.
        QCOMPARE(renamed.at(0).at(1).value<unsigned char>(), uchar(child == 0 ? 0 : 3));
        QCOMPARE(renamed.at(0).at(2).toString(), emitted);
    }
}

void TestConfigTreeMenus::registryRebuiltUnderAnOpenMenu_data()
{
    QTest::addColumn<bool>("stillThere");
    QTest::newRow("set found again at another place") << true;
    QTest::newRow("set gone") << false;
}

// The stick was lost and found while the menu was open: the registry is
// new. The command acts on the configuration chosen, found by its number,
// or not at all.
void TestConfigTreeMenus::registryRebuiltUnderAnOpenMenu()
{
    QFETCH(bool, stillThere);
    Fixture f;
    ScriptedPrompt prompt;
    QSignalSpy deleted(&f.tree, &QConfigTreeWidget::signalConfigurationDelete);
    QSignalSpy copied(&f.tree, &QConfigTreeWidget::signalCopyConfigurationCdToDevice);
    f.menuOn(f.item(0, 1)); // Yard, number 3
    // Both actions are fetched before the rebuild and triggered after it, so the menu has to keep
    // them alive while the registry changes.
    QAction *remove = f.entry(QStringLiteral("Удалить набор пультов"));
    QAction *copy = f.entry(QStringLiteral("Сохранить в блок управления..."));

    f.registry.clearConfigurations(RC);
    add(f.registry, RC, 0, QStringLiteral("Office"));
    // Barn sorts first, which gives Barn, Office, Yard. Yard moves from position 1 to 2 and Office
    // takes its old place, so acting by position would hit the wrong set.
    add(f.registry, RC, 5, QStringLiteral("Barn"));
    if (stillThere)
        add(f.registry, RC, 3, QStringLiteral("Yard"));
    f.registry.rebuild();

    copy->trigger();
    QCOMPARE(copied.count(), stillThere ? 1 : 0);
    if (stillThere) {
        QCOMPARE(copied.at(0).at(0).value<unsigned char>(), uchar(3));
        // The registry changes again while the question is open.
        prompt.answer([&f](const QUserPrompt::Question &) {
            // Runs while the delete question is open. The Yes then refers to a set that no longer
            // exists, and the tree has to look it up again after the answer.
            f.registry.removeConfiguration(RC, 3);
            f.registry.rebuild();
            return QMessageBox::Yes;
        });
        // Not for the trigger right below but for the second one, after Yard has been added again.
        prompt.answer(QMessageBox::Yes);
    }
    remove->trigger();
    QCOMPARE(prompt.asked().size(), stillThere ? 1 : 0);
    // Zero in both rows for different reasons: with the set gone nothing is asked, otherwise it
    // disappeared before the Yes came back.
    QCOMPARE(deleted.count(), 0);
    if (stillThere) {
        QVERIFY(prompt.asked().at(0).question.text.contains(QStringLiteral("«Yard»")));
        add(f.registry, RC, 3, QStringLiteral("Yard"));
        f.registry.rebuild();
        // The same action works once number 3 exists again, so the menu's choice outlasts the time
        // in which the set was missing.
        remove->trigger();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(1).value<unsigned char>(), uchar(3));
    }
}

// The class is declared in a .cpp file, so moc's output for its Q_OBJECT is included below, where
// the class is already defined.
PORTIVO_TEST(TestConfigTreeMenus)
#include "tst_configtreemenus.moc"
