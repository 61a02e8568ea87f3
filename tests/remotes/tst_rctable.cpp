/*
 * Fills the main window's table of remotes and checks what a user then sees: rows, filter,
 * heading, sorting, photos, buttons, menu, tooltips, column widths, keys and translated texts.
 * Each test works on a new window, puts sets, units and the stick's state in place and then fills
 * the table with a source kind and a list. The kind decides the heading, the buttons and where the
 * filter line refills from. Rows are sorted and filtered, so a hidden sixth column ties each one
 * to its place in the list; tests that name rows sort by it first, and the others go through the
 * list index.
 */
#include "common/configurationstesthooks.h"
#include "common/diagnosticstesthooks.h"
#include "common/testregistry.h"
#include "rcwindow.h"

#include "configs/qconfigtreewidget.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QAction>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QSignalSpy>
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using rcwindow::columnTexts;
using rcwindow::remote;
using rcwindow::Window;

namespace {

// Background of an active row; the second colour marks a blocked one. The file view's lines are
// expected to have the same pair.
const QColor activeColour(QStringLiteral("#A7E8C1"));
const QColor blockedColour(QStringLiteral("#F5B7B7"));

// Selects the rows whose hidden column holds these list indexes.
void selectIndices(MainWindow *w, const QList<int> &indices)
{
    w->remotes().table()->clearSelection();
    // Goes through the rows because sorting and filtering separate row numbers from list indexes.
    // An index that is not shown is passed over silently, so a caller that depends on it should
    // check the size of the selection.
    for (int row = 0; row < w->remotes().table()->rowCount(); ++row) {
        if (indices.contains(w->remotes().rc_index_of_row(row)))
            w->remotes().table()->selectionModel()->select(w->remotes().table()->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Asks isHidden() and not isVisible(): the window itself may not be shown, and then isVisible() is
// false for everything in it. The part after the first underscore is kept, so pushButton_findDev
// becomes findDev and label_devNoAction becomes devNoAction.
QStringList visibleButtons(Ui_MainWindow *ui)
{
    QStringList out;
    const QList<QWidget *> widgets{ui->pushButton_findDev,      ui->pushButton_addDev,
                                   ui->pushButton_delDev,       ui->pushButton_editDev,
                                   ui->pushButton_activeDev,    ui->pushButton_blockDev,
                                   ui->label_devNoAction,       ui->pushButton_loadScript,
                                   ui->pushButton_createScript, ui->label_scriptNoAction};
    for (QWidget *widget : widgets)
        if (!widget->isHidden())
            out.append(widget->objectName().section(QLatin1Char('_'), 1));
    return out;
}

// Two active RCs (indexes 0, 2) and one blocked (index 1), as a stick set.
QList<QRemoteControl> threeRemotes()
{
    return {remote(100, 1, QStringLiteral("Анна"), true), remote(200, 1, QStringLiteral("Борис"), false),
            remote(300, 2, QStringLiteral("Вера"), true)};
}

// Five active RCs, serials 1 to 5, in list order.
QList<QRemoteControl> fiveRemotes()
{
    QList<QRemoteControl> list;
    for (uint id = 1; id <= 5; ++id)
        list << remote(id, 0, QStringLiteral("Владелец %1").arg(id));
    return list;
}

} // namespace

class TestRcTable : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfList();
    void ownerFilter_data();
    void ownerFilter();
    void filterLineRefillsByKind();
    void header_data();
    void header();
    void numericColumnsSortAsNumbers();
    void ownerPhotoAsIcon();
    void buttonRule_data();
    void buttonRule();
    void contextMenu_data();
    void contextMenu();
    void tooltipRows();
    void columnWidths();
    void clearTables();
    void thousandRemotes();
    void keyboard_data();
    void keyboard();
    void firstUpOrDownSelectsTheFocusedRow_data();
    void firstUpOrDownSelectsTheFocusedRow();
    void tabOrderFollowsReading();

    // Header texts in every language.
    void headerTextsFit_data();
    void headerTextsFit();
    void filterCaptionOnTwoLines_data();
    void filterCaptionOnTwoLines();
};

// Five remotes give three rows, as systems 1 and 255 are left out. The rows must still lead back
// to places 0, 2 and 4 of the list, because editing or deleting by row number would hit the wrong
// remote.
void TestRcTable::rowsOfList()
{
    Window w;
    // The first serial is too large for a signed 32-bit number and the group of 65535 is the
    // largest a ushort holds, so both would show a wrong conversion.
    const QList<QRemoteControl> list{remote(4000000001u, 7, QStringLiteral("Пётр Иванов"), true, 2),
                                     remote(5, 0, QStringLiteral("скрыт"), true, 1),
                                     remote(42, 65535, QStringLiteral("Ольга"), false, 3),
                                     remote(6, 0, QStringLiteral("скрыт"), true, 255),
                                     remote(77, 3, QString(), true, 4)};
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, list);

    QCOMPARE(RemoteControlsTestHooks::tableKind(w->remotes()), int(DATA_SOURCE_FILE));
    QCOMPARE(w->remotes().table()->columnCount(), 6);
    QVERIFY(w->remotes().table()->isColumnHidden(5));
    QCOMPARE(w->remotes().table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(w->remotes().table()->rowCount(), 3);

    // The view sorts by its sort column; put rows in list order to read them.
    w->remotes().table()->sortByColumn(5, Qt::AscendingOrder);
    QCOMPARE(columnTexts(w.get(), 0), (QStringList{"4000000001", "42", "77"}));
    QCOMPARE(columnTexts(w.get(), 1), (QStringList{"Tessel", "Lumen 2", QRemoteControl::systemName(4)}));
    QCOMPARE(columnTexts(w.get(), 2), (QStringList{"Пётр Иванов", "Ольга", ""}));
    QCOMPARE(columnTexts(w.get(), 3), (QStringList{"Активен", "Заблокирован", "Активен"}));
    QCOMPARE(columnTexts(w.get(), 4), (QStringList{"7", "65535", "3"}));
    // Systems 1 and 255 are skipped, yet every row keeps its list index.
    QCOMPARE(columnTexts(w.get(), 5), (QStringList{"0", "2", "4"}));
    QCOMPARE(w->remotes().rc_index_of_row(0), 0);
    QCOMPARE(w->remotes().rc_index_of_row(1), 2);
    QCOMPARE(w->remotes().rc_index_of_row(2), 4);
    // A row before the first or after the last gives -1, so callers can pass on "no current row"
    // without a check of their own.
    QCOMPARE(w->remotes().rc_index_of_row(-1), -1);
    QCOMPARE(w->remotes().rc_index_of_row(3), -1);

    for (int row = 0; row < 3; ++row) {
        const QColor expected = row == 1 ? blockedColour : activeColour;
        // The hidden column is checked too: the colour belongs to the whole row, not to single
        // cells.
        for (int column = 0; column < 6; ++column) {
            const QBrush brush = w->remotes().table()->item(row, column)->background();
            QCOMPARE(brush.style(), Qt::SolidPattern);
            QCOMPARE(brush.color(), expected);
        }
    }

    // A hidden cell that holds no number maps to no index and is skipped.
    w->remotes().table()->setSortingEnabled(false);
    // The rows are sorted by this very column, so with sorting left on, the new text could move
    // the row and the next line would ask about another one.
    w->remotes().table()->item(1, 5)->setText(QStringLiteral("x"));
    QCOMPARE(w->remotes().rc_index_of_row(1), -1);
    w->remotes().table()->selectAll();
    // All three rows are selected, but the one without an index is dropped and does not appear as
    // -1.
    QCOMPARE(w->remotes().selected_rc_indices(), (QList<int>{0, 4}));

    // Refilling replaces every row.
    w->remotes().fill_rc_table(DATA_SOURCE_NONE, {});
    QCOMPARE(w->remotes().table()->rowCount(), 0);
    QCOMPARE(RemoteControlsTestHooks::tableKind(w->remotes()), int(DATA_SOURCE_NONE));
}

// The line is split at spaces and a row is shown if its owner contains every piece, in any order
// and any case. "iva PET" finds "Petr Ivanov" but not "Ivan Sidorov", which lacks the second
// piece. With no pieces nothing is asked, so the remote without an owner shows as well.
void TestRcTable::ownerFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("shown");
    // Owners: 0 "Petr Ivanov", 1 "Ivan Sidorov", 2 "Пётр Петров", 3 "" and
    // 4 "Анна-Мария", plus a hidden system-1 RC at 5.
    QTest::newRow("empty line shows all") << QString() << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("only spaces shows all") << QStringLiteral("   ") << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("pieces in other case and order") << QStringLiteral("iva PET") << QList<int>{0};
    QTest::newRow("one piece") << QStringLiteral("IVAN") << QList<int>{0, 1};
    QTest::newRow("runs of spaces change nothing") << QStringLiteral("  iva   pet ") << QList<int>{0};
    QTest::newRow("cyrillic in another case") << QStringLiteral("ПЕТ") << QList<int>{2};
    QTest::newRow("hyphen is part of a word") << QStringLiteral("на-ма") << QList<int>{4};
    QTest::newRow("nobody") << QStringLiteral("zzz") << QList<int>{};
}

void TestRcTable::ownerFilter()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, shown);
    Window w;
    // The last remote has the same owner as the first, so it matches wherever that one does and
    // must still stay out because of its system.
    const QList<QRemoteControl> list{remote(1, 0, QStringLiteral("Petr Ivanov")),
                                     remote(2, 0, QStringLiteral("Ivan Sidorov")),
                                     remote(3, 0, QStringLiteral("Пётр Петров")),
                                     remote(4, 0, QString()),
                                     remote(5, 0, QStringLiteral("Анна-Мария")),
                                     remote(6, 0, QStringLiteral("Petr Ivanov"), true, 1)};
    {
        // Typing would refill from the current set; the test fills itself.
        const QSignalBlocker block(w.ui()->lineEdit_find_owner);
        w.ui()->lineEdit_find_owner->setText(filter);
    }
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, list);
    QList<int> indices;
    for (int row = 0; row < w->remotes().table()->rowCount(); ++row)
        indices.append(w->remotes().rc_index_of_row(row));
    // The order of the rows depends on the sort column, which is of no concern here; sorting
    // leaves only the question of which remotes are shown.
    std::sort(indices.begin(), indices.end());
    QCOMPARE(indices, shown);
}

// A change in the filter line fills the table again from the source its kind names, not from the
// list last handed in. The set and the unit therefore have different remotes: if the wrong source
// were read, the numbers of rows or the serial would differ.
void TestRcTable::filterLineRefillsByKind()
{
    Window w;
    QRemoteControlsConfiguration *set =
        w.addSet(3, QStringLiteral("Офис"),
                 {remote(1, 0, QStringLiteral("Petr Ivanov")), remote(2, 0, QStringLiteral("Ivan Sidorov")),
                  remote(3, 0, QStringLiteral("Ольга"))});
    w.setCurrent(QConfiguration::CONFIG_TYPE_RC, 3);
    QExeDeviceConfiguration *unit = w.addUnit(1, QStringLiteral("Ворота"));
    // Both remotes differ from those of the set in serial, so the 8 expected below can only come
    // from the unit.
    unit->remoteControls.setRemoteControls({remote(9, 0, QStringLiteral("Petr Ivanov")),
                                            remote(8, 0, QStringLiteral("Sidor"))});
    w.setCurrent(QConfiguration::CONFIG_TYPE_EXEDEV, 1);

    w->remotes().fill_rc_table(DATA_SOURCE_MODEM, set->remoteControls());
    QCOMPARE(w->remotes().table()->rowCount(), 3);
    // Two of the three owners contain "ivan": "Petr Ivanov" and "Ivan Sidorov".
    w.ui()->lineEdit_find_owner->setText(QStringLiteral("ivan"));
    QCOMPARE(RemoteControlsTestHooks::tableKind(w->remotes()), int(DATA_SOURCE_MODEM));
    QCOMPARE(w->remotes().table()->rowCount(), 2);

    // A control unit's own table is refilled from the unit.
    w->remotes().fill_rc_table(DATA_SOURCE_EXEDEV, unit->remoteControls.remoteControls());
    // The filter text is still "ivan", and a direct fill applies it too, so one of the unit's two
    // remotes is left.
    QCOMPARE(w->remotes().table()->rowCount(), 1);
    w.ui()->lineEdit_find_owner->setText(QStringLiteral("sid"));
    QCOMPARE(RemoteControlsTestHooks::tableKind(w->remotes()), int(DATA_SOURCE_EXEDEV));
    QCOMPARE(columnTexts(w.get(), 0), QStringList{"8"});

    // Without a current unit there is nothing to show.
    w.setCurrent(QConfiguration::CONFIG_TYPE_EXEDEV, 255);
    // The number 255 stands for no current unit. The table becomes empty but keeps its kind, so
    // its heading and later refills still belong to a unit.
    w.ui()->lineEdit_find_owner->setText(QStringLiteral("s"));
    QCOMPARE(w->remotes().table()->rowCount(), 0);
    QCOMPARE(RemoteControlsTestHooks::tableKind(w->remotes()), int(DATA_SOURCE_EXEDEV));

    // An empty table kind only clears.
    {
        const QSignalBlocker block(w.ui()->lineEdit_find_owner);
        w.ui()->lineEdit_find_owner->clear();
    }
    // A direct fill shows the remotes it is given even with the kind "none"; it is only the refill
    // by the filter line that has no source to read.
    w->remotes().fill_rc_table(DATA_SOURCE_NONE, threeRemotes());
    QCOMPARE(w->remotes().table()->rowCount(), 3);
    w.ui()->lineEdit_find_owner->setText(QStringLiteral("а"));
    QCOMPARE(w->remotes().table()->rowCount(), 0);
}

// Names are put into rich text, so the characters < and & have to be escaped or the label would
// take them as markup: "<b>Склад&Co" must show as typed. Without a current set or unit the quotes
// stay empty, and a kind that is not known, here 9, gets the same empty heading as none.
void TestRcTable::header_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << int(DATA_SOURCE_NONE) << true << QStringLiteral("<h3></h3>");
    QTest::newRow("file") << int(DATA_SOURCE_FILE) << true << QStringLiteral("<h3>Таблица пультов из файла</h3>");
    QTest::newRow("stick set, name escaped")
        << int(DATA_SOURCE_MODEM) << true
        << QStringLiteral("<h3>Таблица пультов из USB-stick: конфигурация '&lt;b&gt;Склад&amp;Co'</h3>");
    QTest::newRow("stick, no current set")
        << int(DATA_SOURCE_MODEM) << false << QStringLiteral("<h3>Таблица пультов из USB-stick: конфигурация ''</h3>");
    QTest::newRow("backup") << int(DATA_SOURCE_BACKUP) << true
                            << QStringLiteral("<h3>Таблица пультов из резервной копии программы</h3>");
    QTest::newRow("control unit, name escaped")
        << int(DATA_SOURCE_EXEDEV) << true
        << QStringLiteral("<h3>Таблица пультов из блока управления '&lt;i&gt;Ворота'</h3>");
    QTest::newRow("control unit, none current")
        << int(DATA_SOURCE_EXEDEV) << false << QStringLiteral("<h3>Таблица пультов из блока управления ''</h3>");
    QTest::newRow("unknown kind") << 9 << true << QStringLiteral("<h3></h3>");
}

void TestRcTable::header()
{
    QFETCH(int, kind);
    QFETCH(bool, current);
    QFETCH(QString, text);
    Window w;
    w.addSet(0, QStringLiteral("<b>Склад&Co"));
    w.addUnit(2, QStringLiteral("<i>Ворота"));
    // The set and the unit exist in every row; only whether they are current differs. The heading
    // must therefore take the current one and not simply the first it finds.
    if (current) {
        w.setCurrent(QConfiguration::CONFIG_TYPE_RC, 0);
        w.setCurrent(QConfiguration::CONFIG_TYPE_EXEDEV, 2);
    }
    // Filled with an empty list: the heading does not depend on there being rows.
    w->remotes().fill_rc_table(kind, {});
    QCOMPARE(w.ui()->labelCDTableSource->text(), text);
}

void TestRcTable::numericColumnsSortAsNumbers()
{
    Window w;
    const QList<QRemoteControl> list{remote(9, 10, QStringLiteral("b")), remote(100, 2, QStringLiteral("a")),
                                     remote(2, 100, QStringLiteral("c")), remote(10, 9, QStringLiteral("d")),
                                     remote(4294967295u, 0, QStringLiteral("e"))};
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, list);

    w->remotes().table()->sortByColumn(0, Qt::AscendingOrder);
    // Sorted as text these would come as 10, 100, 2, 4294967295, 9. The largest serial also shows
    // that the comparison is not made with signed 32-bit numbers, where it would be the smallest.
    QCOMPARE(columnTexts(w.get(), 0), (QStringList{"2", "9", "10", "100", "4294967295"}));
    w->remotes().table()->sortByColumn(4, Qt::DescendingOrder);
    QCOMPARE(columnTexts(w.get(), 4), (QStringList{"100", "10", "9", "2", "0"}));
    w->remotes().table()->sortByColumn(2, Qt::AscendingOrder);
    QCOMPARE(columnTexts(w.get(), 2), (QStringList{"a", "b", "c", "d", "e"}));

    // The selection reads in the new row order, top to bottom.
    selectIndices(w.get(), {0, 2, 4});
    // By owner the rows stand in list places 1, 0, 2, 3, 4, so the chosen three read 0, 2, 4.
    QCOMPARE(w->remotes().selected_rc_indices(), (QList<int>{0, 2, 4}));
    w->remotes().table()->sortByColumn(0, Qt::DescendingOrder);
    // By serial from the highest the rows are places 4, 1, 3, 0, 2. The selection follows its
    // remotes to their new rows and is read from the top, which gives 4, 0, 2.
    QCOMPARE(w->remotes().selected_rc_indices(), (QList<int>{4, 0, 2}));

    // A refill keeps the user's sort column and order.
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, list);
    // The fill does not set a sort order of its own, so the descending order by serial chosen
    // above is still in force.
    QCOMPARE(columnTexts(w.get(), 0), (QStringList{"4294967295", "100", "10", "9", "2"}));
}

// Photos are kept by serial and system together, so two remotes with one serial are filled in and
// only the one of system 3 may get an icon.
void TestRcTable::ownerPhotoAsIcon()
{
    Window w;
    QVERIFY(RemoteControlsTestHooks::database(w->remotes())->connectDatabase(QString(), QString()));
    // The tables have to exist before a photo can be stored.
    RemoteControlsTestHooks::database(w->remotes())->createTables();
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    // The serial does not fit an int and turns into -1294967296. The table starts from the
    // unsigned serial and must come to the same key, or remotes with high serials would lose their
    // photos.
    QVERIFY(RemoteControlsTestHooks::photoCache(w->remotes())->setPhoto(int(3000000000u), 3, photo));

    // Same serial in another system has no photo of its own.
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, {remote(3000000000u, 0, QStringLiteral("с фото"), true, 3),
                                        remote(3000000000u, 0, QStringLiteral("без фото"), true, 2)});
    // Back in list order, so that row 0 is the remote with the photo.
    w->remotes().table()->sortByColumn(5, Qt::AscendingOrder);
    const QIcon withPhoto = w->remotes().table()->item(0, 2)->icon();
    QVERIFY(!withPhoto.isNull());
    // The icon is half the photo in both directions, 64x48 to 32x24, so the proportions are kept.
    QCOMPARE(withPhoto.availableSizes().value(0), QSize(32, 24));
    QVERIFY(w->remotes().table()->item(1, 2)->icon().isNull());
}

// The RC buttons need a connected stick and a table showing the stick's set; otherwise the two
// labels for "no action" take their place. Within that, the selection, the protection level and
// the data source each take buttons away. The names are those visibleButtons() returns.
void TestRcTable::buttonRule_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("protection");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QStringList>("visible");

    const int modem = DATA_SOURCE_MODEM;
    const int admin = QModem::MODEM_PROTECTION_ADMIN;
    const int user = QModem::MODEM_PROTECTION_USER;
    const int none = QModem::MODEM_PROTECTION_NONE;
    // Finding, adding and loading a file need no selection. The others act on selected rows and
    // stay away.
    QTest::newRow("stick set, nothing selected")
        << modem << true << modem << admin << QList<int>{}
        << QStringList{"findDev", "addDev", "loadScript"};
    QTest::newRow("one active")
        << modem << true << modem << none << QList<int>{0}
        << QStringList{"findDev", "addDev", "delDev", "editDev", "blockDev", "loadScript", "createScript"};
    QTest::newRow("one blocked")
        << modem << true << modem << admin << QList<int>{1}
        << QStringList{"findDev", "addDev", "delDev", "editDev", "activeDev", "loadScript", "createScript"};
    // Edit needs exactly one selected row. Activate and block each appear as soon as one selected
    // remote is in the opposite state, so here both do.
    QTest::newRow("both kinds, two: no edit")
        << modem << true << modem << admin << QList<int>{0, 1}
        << QStringList{"findDev", "addDev", "delDev", "activeDev", "blockDev", "loadScript", "createScript"};
    // At the user level adding, deleting, editing and loading a file are gone, while creating a
    // file from the selection remains.
    QTest::newRow("restricted level keeps find, activate and block")
        << modem << true << modem << user << QList<int>{1}
        << QStringList{"findDev", "activeDev", "createScript"};
    // Each group of buttons has its own label: finding is still possible, so only the one for
    // files appears.
    QTest::newRow("restricted, nothing selected")
        << modem << true << modem << user << QList<int>{} << QStringList{"findDev", "scriptNoAction"};
    QTest::newRow("file as data source: no find")
        << int(DATA_SOURCE_FILE) << true << modem << admin << QList<int>{0}
        << QStringList{"addDev", "delDev", "editDev", "blockDev", "loadScript", "createScript"};
    QTest::newRow("offline")
        << modem << false << modem << admin << QList<int>{0, 1}
        << QStringList{"devNoAction", "scriptNoAction"};
    // The stick is connected and the level is admin, so the table's kind alone takes the buttons
    // away.
    QTest::newRow("control unit's table shows no RC buttons")
        << modem << true << int(DATA_SOURCE_EXEDEV) << admin << QList<int>{0, 1}
        << QStringList{"devNoAction", "scriptNoAction"};
    QTest::newRow("file table")
        << modem << true << int(DATA_SOURCE_FILE) << admin << QList<int>{0}
        << QStringList{"devNoAction", "scriptNoAction"};
}

void TestRcTable::buttonRule()
{
    QFETCH(int, source);
    QFETCH(bool, online);
    QFETCH(int, kind);
    QFETCH(int, protection);
    QFETCH(QList<int>, selection);
    QFETCH(QStringList, visible);

    Window w;
    w.addSet(1, QStringLiteral("Двор"), threeRemotes());
    w.setCurrent(QConfiguration::CONFIG_TYPE_RC, 1);
    // The source, the connection and the level are set first, and no refresh is asked for: the
    // fill and the selection after it have to bring the buttons up to date by themselves.
    ConfigurationsTestHooks::dataSource(w->configs()) = source;
    w->stick().modem().setConnected(online);
    w->stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_T(protection));
    w->remotes().fill_rc_table(kind, threeRemotes());
    selectIndices(w.get(), selection);
    // Makes sure the selection really was made. A row that was not found would otherwise look like
    // a fault in the button rule.
    QCOMPARE(w->remotes().selected_rc_indices().size(), selection.size());

    QStringList shown = visibleButtons(w.ui());
    // Both lists are sorted, so the test depends on which buttons show and not on the order in
    // which they are collected or listed.
    std::sort(shown.begin(), shown.end());
    std::sort(visible.begin(), visible.end());
    QCOMPARE(shown, visible);
}

// Activate and block count the selected remotes they apply to and take the plural from two on,
// whereas the text for delete stays the same for two rows. Edit is offered for a single row only.
// The indexes refer to the list in the test below, where 1 and 3 are blocked.
void TestRcTable::contextMenu_data()
{
    QTest::addColumn<int>("protection");
    QTest::addColumn<bool>("withSet");
    QTest::addColumn<QList<int>>("selection");
    // Visible entries in menu order, separator as "-".
    QTest::addColumn<QStringList>("entries");

    const int admin = QModem::MODEM_PROTECTION_ADMIN;
    const int user = QModem::MODEM_PROTECTION_USER;
    QTest::newRow("nothing selected") << admin << true << QList<int>{}
                                      << QStringList{"Добавить пульт", "-"};
    QTest::newRow("two blocked: plural")
        << admin << true << QList<int>{1, 3}
        << QStringList{"Добавить пульт", "-", "Удалить пульт", "Активировать пульты"};
    // Two rows are selected, but each action applies to only one of them, so both texts are
    // singular.
    QTest::newRow("one blocked, one active: both singular")
        << admin << true << QList<int>{0, 1}
        << QStringList{"Добавить пульт", "-", "Удалить пульт", "Активировать пульт", "Заблокировать пульт"};
    QTest::newRow("one active: edit offered")
        << admin << true << QList<int>{2}
        << QStringList{"Добавить пульт", "-", "Редактировать пульт", "Удалить пульт", "Заблокировать пульт"};
    // Without the admin level there is nothing to add, and the separator goes with that entry so
    // that it does not stand alone at the top.
    QTest::newRow("two active, restricted level")
        << user << true << QList<int>{0, 2} << QStringList{"Заблокировать пульты"};
    // Remote 1 is blocked in the list, yet the state is read from the current set. Without one
    // both rows count as active, which gives the plural of block and no activate, and there is no
    // set to add to.
    QTest::newRow("no current set: rows count as active")
        << admin << false << QList<int>{0, 1} << QStringList{"Удалить пульт", "Заблокировать пульты"};
}

void TestRcTable::contextMenu()
{
    QFETCH(int, protection);
    QFETCH(bool, withSet);
    QFETCH(QList<int>, selection);
    QFETCH(QStringList, entries);

    Window w;
    // A second blocked remote is added at index 3, which the plural of activate needs.
    const QList<QRemoteControl> list = threeRemotes() + QList<QRemoteControl>{remote(400, 1, "Галина", false)};
    w.addSet(1, QStringLiteral("Двор"), list);
    if (withSet)
        w.setCurrent(QConfiguration::CONFIG_TYPE_RC, 1);
    ConfigurationsTestHooks::dataSource(w->configs()) = DATA_SOURCE_MODEM;
    w->stick().modem().setConnected(true);
    w->stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_T(protection));
    w->remotes().fill_rc_table(DATA_SOURCE_MODEM, list);
    selectIndices(w.get(), selection);

    // The menu is built from the state at the moment it opens, so the level, the connection and
    // the selection have to be in place by now.
    w->remotes().context_menu_config_popup();
    QMenu *menu = RemoteControlsTestHooks::contextMenu(w->remotes());
    // Runs the event loop until the menu is up, for two seconds at most, so it does not matter
    // whether it opens at once or a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
    // No entry may be highlighted when the menu opens.
    QCOMPARE(menu->activeAction(), static_cast<QAction *>(nullptr));
    QStringList shown;
    for (QAction *action : menu->actions())
        if (action->isVisible())
            shown.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(shown, entries);
    // A popup left open would hold on to the mouse and keyboard in the rows that follow.
    menu->hide();
}

void TestRcTable::tooltipRows()
{
    Window w;
    // The window must be shown, as the cells have no usable positions before they are laid out.
    QVERIFY(w.show());
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, threeRemotes());
    // Collects each row number the table reports; -1 stands for no row.
    QSignalSpy spy(w->remotes().table(), &QRCTableWidget::signal_show_tooltip);
    QWidget *viewport = w->remotes().table()->viewport();

    // The platform sends tooltip events to the viewport under the pointer.
    const auto ask = [&](const QPoint &inViewport) {
        // The position is in the viewport's coordinates, which begin below the header. Taken as
        // the table's own, it would point to a row further up.
        QHelpEvent event(QEvent::ToolTip, inViewport, viewport->mapToGlobal(inViewport));
        QApplication::sendEvent(viewport, &event);
    };
    for (int row = 0; row < 3; ++row) {
        const QRect cell = w->remotes().table()->visualItemRect(w->remotes().table()->item(row, 2));
        ask(cell.center());
        // The spy keeps adding up, so after row 0 there is one signal and after row 2 there are
        // three: each event gives exactly one.
        QCOMPARE(spy.size(), row + 1);
        QCOMPARE(spy.last().at(0).toInt(), row);
    }
    // Below the last row there is none.
    const QRect last = w->remotes().table()->visualItemRect(w->remotes().table()->item(2, 2));
    // Thirty pixels below the last row's lower edge is empty space in the viewport. The signal
    // still comes, so that a tooltip already shown can go away.
    ask(QPoint(last.center().x(), last.bottom() + 30));
    QCOMPARE(spy.last().at(0).toInt(), -1);

    // Leaving the table asks for no tooltip.
    spy.clear();
    QEvent leave(QEvent::Leave);
    // Goes to the table itself, unlike the tooltip events, which go to the viewport.
    QApplication::sendEvent(w->remotes().table(), &leave);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.last().at(0).toInt(), -1);
}

// The layout has two modes. Where the texts fit, each column gets a fixed share of the width;
// where they do not, the narrow columns get what their texts need and the owner column pays for
// it. It is done only when the table's width differs from the remembered one, so the test sets
// that to -1 whenever it wants a new layout.
void TestRcTable::columnWidths()
{
    Window w;
    QVERIFY(w.show());
    // Groups of three and five digits beside the others.
    QList<QRemoteControl> remotes = threeRemotes();
    remotes << remote(7, 341, QStringLiteral("Дом")) << remote(8, 65535, QStringLiteral("Гараж"));
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, remotes);

    // A narrow table: numbers, systems and states show whole (the cells keep
    // 42 pixels beside their text); the owner column gives way.
    w->resize(qMax(w->minimumSizeHint().width(), 1300), 700);
    // The resize reaches the table through the event loop, and the measurements below make sense
    // only once the table is narrow.
    QTRY_VERIFY_WITH_TIMEOUT(w->remotes().table()->viewport()->width() < 800, 2000);
    ShellTestHooks::rcTableWidth(*w.get()) = -1;
    w->ui_tables_resize();
    const QFontMetrics metrics(w->remotes().table()->font());
    for (int row = 0; row < w->remotes().table()->rowCount(); ++row)
        for (const int column : {0, 1, 3, 4})
            QVERIFY2(w->remotes().table()->columnWidth(column)
                         >= 42 + metrics.horizontalAdvance(w->remotes().table()->item(row, column)->text()),
                     qPrintable(w->remotes().table()->item(row, column)->text()));
    // Less than its share of 53 percent shows that the owner column really gave way. In a table of
    // 750 pixels it would have to be under 397.
    QVERIFY(w->remotes().table()->columnWidth(2) < int(w->remotes().table()->viewport()->width() * 0.53));

    // Where the texts fit, the columns keep their shares.
    QFont small = w->remotes().table()->font();
    // With letters of 5 pixels the texts need less than the shares, so the other mode can be
    // checked in the same window. The header's font is changed as well, as its texts count too.
    small.setPixelSize(5);
    w->remotes().table()->setFont(small);
    w->remotes().table()->horizontalHeader()->setFont(small);
    ShellTestHooks::rcTableWidth(*w.get()) = -1;
    w->ui_tables_resize();
    const int width = w->remotes().table()->viewport()->width();
    // The shares add up to 1. Each product is cut to whole pixels: a width of 750 gives 97, 75,
    // 397, 112 and 67, which is 748, so a few pixels can be left over but the columns never exceed
    // the table.
    const QList<double> shares{0.13, 0.10, 0.53, 0.15, 0.09};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(w->remotes().table()->columnWidth(column), int(width * shares.at(column)));
    // The width is remembered after the layout; this is what makes the next call with the same
    // width do nothing.
    QCOMPARE(ShellTestHooks::rcTableWidth(*w.get()), width);

    // Nothing changed: the columns are left as the user made them.
    w->remotes().table()->setColumnWidth(0, 150);
    w->ui_tables_resize();
    QCOMPARE(w->remotes().table()->columnWidth(0), 150);

    // A new width (or a forced one) lays them out again.
    ShellTestHooks::rcTableWidth(*w.get()) = -1;
    w->ui_tables_resize();
    QCOMPARE(w->remotes().table()->columnWidth(0), int(width * 0.13));
    // Here the remembered width is left alone: the change in the real width has to be enough to
    // start a new layout.
    w->resize(w->width() + 600, 700);
    QTRY_VERIFY_WITH_TIMEOUT(w->remotes().table()->viewport()->width() > width, 2000);
    // The owner column is back at its full share, since there is room for the texts even beside
    // it.
    w->ui_tables_resize();
    QCOMPARE(w->remotes().table()->columnWidth(2), int(w->remotes().table()->viewport()->width() * 0.53));
}

// Everything the clearing has to reset is given a value first: a current set, a current unit, a
// journal unit and a filled table. Otherwise the checks would pass on a window that was empty from
// the start.
void TestRcTable::clearTables()
{
    Window w;
    w.addSet(1, QStringLiteral("Двор"), threeRemotes());
    w.addUnit(0, QStringLiteral("Ворота"));
    w.setCurrent(QConfiguration::CONFIG_TYPE_RC, 1);
    w.setCurrent(QConfiguration::CONFIG_TYPE_EXEDEV, 0);
    // Unit 0 is a valid number, so the change to 255 below can be seen; 0 does not mean "none"
    // here.
    DiagnosticsTestHooks::setJournalUnit(w->diagnostics(), 0);
    w->remotes().fill_rc_table(DATA_SOURCE_MODEM, threeRemotes());

    ConfigurationsTestHooks::clearTables(w->configs());
    QCOMPARE(w->remotes().table()->rowCount(), 0);
    QCOMPARE(RemoteControlsTestHooks::tableKind(w->remotes()), int(DATA_SOURCE_NONE));
    QCOMPARE(int(w->diagnostics().journal_unit()), 255);
    // The heading goes with the rows, so an empty table does not carry the name of a set that is
    // no longer current.
    QCOMPARE(w.ui()->labelCDTableSource->text(), QStringLiteral("<h3></h3>"));
    QCOMPARE(w->configs().registry().currentNumber(QConfiguration::CONFIG_TYPE_RC), quint8(255));
    QCOMPARE(w->configs().registry().currentNumber(QConfiguration::CONFIG_TYPE_EXEDEV), quint8(255));
    // No parameter configuration was made current in this test, but clearing must leave that type
    // at 255 too.
    QCOMPARE(w->configs().registry().currentNumber(QConfiguration::CONFIG_TYPE_PARAMS), quint8(255));
}

void TestRcTable::thousandRemotes()
{
    Window w;
    QVERIFY(w.show());
    const QList<QRemoteControl> list = rcwindow::fromSim(rcwindow::simRemotes(1000));
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, list);
    QCOMPARE(w->remotes().table()->rowCount(), 1000);
    // The vertical header counts its own sections, so it is checked beside the model: a fill that
    // blocks signals could leave the two apart.
    QCOMPARE(w->remotes().table()->verticalHeader()->count(), 1000);
    w->remotes().table()->sortByColumn(0, Qt::AscendingOrder);
    // The highest serial is last after sorting, and the next line finds the same remote at place
    // 999 of the list.
    QCOMPARE(w->remotes().table()->item(999, 0)->text(), QStringLiteral("1999"));
    QCOMPARE(w->remotes().rc_index_of_row(999), 999);
    w->remotes().table()->selectAll();
    // Reading the selection has to return every row, also with a list this long.
    QCOMPARE(w->remotes().selected_rc_indices().size(), 1000);
}

// The test starts on row 1 of five. With Ctrl, Home and End go to the first and last row; without
// it they move along the columns, so the row stays 1.
void TestRcTable::keyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("row"); // current row afterwards, from row 1

    QTest::newRow("Ctrl+End: last row") << int(Qt::Key_End) << int(Qt::ControlModifier) << 4;
    QTest::newRow("Ctrl+Home: first row") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
    QTest::newRow("End: same row") << int(Qt::Key_End) << 0 << 1;
    QTest::newRow("Home: same row") << int(Qt::Key_Home) << 0 << 1;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 2;
}

// The keys that move in the table always leave a current, selected row.
void TestRcTable::keyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, row);
    Window w;
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, fiveRemotes());
    // List order makes row n the remote at place n, whatever column the table was sorted by at
    // first.
    w->remotes().table()->sortByColumn(5, Qt::AscendingOrder);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->remotes().table()->setFocus();
    // Sets the current cell and selects its row, as a click would.
    w->remotes().table()->setCurrentCell(1, 0);
    QTest::keyClick(w->remotes().table(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(w->remotes().table()->currentIndex().isValid());
    QCOMPARE(w->remotes().table()->currentRow(), row);
    // The hidden column is the last one, so End could leave the current cell there, with no focus
    // frame for the user to see.
    QVERIFY(!w->remotes().table()->isColumnHidden(w->remotes().table()->currentColumn()));
    // The key moves the selection along with the current row and does not add a second row to it.
    QCOMPARE(w->remotes().table()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(w->remotes().table()->selectionModel()->selectedRows().at(0).row(), row);
}

// With nothing selected, the first key takes the row under the frame and only the second one
// moves: Down from row 2 gives 2, then 3. At the top Up has nowhere to go, so it gives 0 twice.
// Without a frame Down begins at row 0.
void TestRcTable::firstUpOrDownSelectsTheFocusedRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current"); // the row under the focus frame; -1 none
    QTest::addColumn<QList<int>>("selected"); // after the first and the second key

    QTest::newRow("Down, frame on the first row") << int(Qt::Key_Down) << 0 << QList<int>{0, 1};
    QTest::newRow("Up, frame on the first row") << int(Qt::Key_Up) << 0 << QList<int>{0, 0};
    QTest::newRow("Down, frame on the third row") << int(Qt::Key_Down) << 2 << QList<int>{2, 3};
    QTest::newRow("Up, frame on the third row") << int(Qt::Key_Up) << 2 << QList<int>{2, 1};
    QTest::newRow("Down, no frame") << int(Qt::Key_Down) << -1 << QList<int>{0, 1};
}

// With nothing selected (the table just filled and reached by Tab), the
// first Up or Down selects the row the focus frame is on; the next moves.
void TestRcTable::firstUpOrDownSelectsTheFocusedRow()
{
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(QList<int>, selected);
    Window w;
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, fiveRemotes());
    w->remotes().table()->sortByColumn(5, Qt::AscendingOrder);
    w->show();
    QApplication::setActiveWindow(w.get());
    // Focus and Tab work only in an active window, and activation comes from the window system, so
    // it has to be waited for.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The filter line stands right before the table in the tab order, which lets one Tab reach the
    // table as a user would.
    form(w.get())->lineEdit_find_owner->setFocus(Qt::OtherFocusReason);
    w->remotes().table()->clearSelection();
    // Takes away the current row that the fill or the sorting may have left, so that each data row
    // begins the same way.
    w->remotes().table()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    // As Tab reaches it: the frame on the first row, nothing selected.
    QTest::keyClick(form(w.get())->lineEdit_find_owner, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->remotes().table()));
    // NoUpdate moves the focus frame without selecting, which is the state under test. A plain
    // setCurrentCell() would select the row and spoil it.
    if (current >= 0)
        w->remotes().table()->selectionModel()->setCurrentIndex(w->remotes().table()->model()->index(current, 0),
                                                      QItemSelectionModel::NoUpdate);
    else
        w->remotes().table()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // Guards the starting point: with a row already selected the first key would rightly move, and
    // the failure below would mislead.
    QVERIFY(!w->remotes().table()->selectionModel()->hasSelection());

    // After each key the selected row, the current row and the index the window reads must be the
    // same. Row and index can be compared directly because the rows are in list order.
    for (const int row : selected) {
        QTest::keyClick(w->remotes().table(), Qt::Key(key));
        QCOMPARE(w->remotes().table()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(w->remotes().table()->selectionModel()->selectedRows().at(0).row(), row);
        QCOMPARE(w->remotes().table()->currentRow(), row);
        QCOMPARE(w->remotes().selected_rc_indices(), QList<int>{row});
    }
}

// Tab from the tree to the tabs, then on the control tab the filter, the
// table and the buttons beside it, top down.
void TestRcTable::tabOrderFollowsReading()
{
    Window w;
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    Ui_MainWindow *ui = form(w.get());
    // Every button of the tab shown, whatever the state rule would show.
    for (QPushButton *button : {ui->pushButton_findDev, ui->pushButton_addDev, ui->pushButton_delDev,
                                ui->pushButton_editDev, ui->pushButton_activeDev, ui->pushButton_blockDev,
                                ui->pushButton_devTableSave, ui->pushButton_devTableLoad, ui->pushButton_loadScript,
                                ui->pushButton_createScript}) {
        // Tab passes over hidden and disabled widgets, so a button left as the state rule sets it
        // would be missing from the chain.
        button->setVisible(true);
        button->setEnabled(true);
    }
    const QList<QWidget *> expected{w->configs().tree(),
                                    ui->tabWidget->tabBar(),
                                    ui->lineEdit_find_owner,
                                    w->remotes().table(),
                                    ui->pushButton_findDev,
                                    ui->pushButton_addDev,
                                    ui->pushButton_delDev,
                                    ui->pushButton_editDev,
                                    ui->pushButton_activeDev,
                                    ui->pushButton_blockDev,
                                    ui->pushButton_devTableSave,
                                    ui->pushButton_devTableLoad,
                                    ui->pushButton_loadScript,
                                    ui->pushButton_createScript};
    // The walk starts at the tree, which is put into the result by hand; the loop then presses Tab
    // 13 times for the other 13 widgets.
    w->configs().tree()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->configs().tree()));
    QList<QWidget *> reached{QApplication::focusWidget()};
    // The two lists are compared only after the walk, so a failure shows the whole order and not
    // just the first difference.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A narrow tab bar has scroll arrows of its own on the way.
        while (QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() == ui->tabWidget->tabBar())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    QStringList names;
    // Used only for the failure text. The focus may have left the window altogether, and such a
    // null entry is written as "none".
    for (QWidget *widget : reached)
        names << (widget ? widget->objectName() + QLatin1Char('/') + widget->metaObject()->className() : "none");
    QVERIFY2(reached == expected, qPrintable(names.join(QStringLiteral(", "))));
}

// Header texts in every language.

void TestRcTable::headerTextsFit_data()
{
    QTest::addColumn<QString>("language"); // as the language menu names it
    QTest::addColumn<QString>("group");    // column 4's header in it
    QTest::addColumn<QSize>("size");
    // A 1280x720 screen less a window frame and a task bar, the window as
    // it first opens on a 1366x768 one, and a big one.
    const QList<QSize> sizes{QSize(1264, 640), QSize(1200, 708), QSize(1904, 1000)};
    // The header of column 4 in each language also proves that the translation was loaded. If it
    // was not, the widths would be checked on another language's texts and pass for nothing.
    const QList<QPair<QString, QString>> languages{{QStringLiteral("Русский"), QStringLiteral("Группа")},
                                                   {QStringLiteral("English"), QStringLiteral("Group")},
                                                   {QStringLiteral("Polski"), QStringLiteral("Grupa")},
                                                   {QStringLiteral("Українська"), QStringLiteral("Група")}};
    // Four languages in three sizes make 12 rows.
    for (const auto &language : languages)
        for (const QSize &size : sizes)
            QTest::addRow("%s %dx%d", qPrintable(language.first), size.width(), size.height())
                << language.first << language.second << size;
}

// The language is switched while the window is open, as the user does it:
// the header gets new texts at the same table width.
void TestRcTable::headerTextsFit()
{
    QFETCH(QString, language);
    QFETCH(QString, group);
    QFETCH(QSize, size);

    // The program finds the build's language folder as it finds its own.
    const QString program = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
    // Checks for one translation file first, so that a folder that was not built is named as the
    // cause and does not appear as a wrong header text.
    QVERIFY2(QFileInfo::exists(program + QStringLiteral("/language/lang_pl.qm")), qPrintable(program));
    MainWindow::setApplicationFolder(program);
    // The folder is shared by all windows, and a failed check returns from the middle of the test.
    // The guard puts it back on every way out.
    const auto restore = qScopeGuard([] { MainWindow::setApplicationFolder(QString()); });

    Window w;
    QVERIFY(w.show());
    // The widest serial and group there can be, and a group of three digits.
    QList<QRemoteControl> remotes = threeRemotes();
    remotes << remote(4294967295u, 65535, QStringLiteral("Гость"), false) << remote(7, 341, QStringLiteral("Дом"));
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, remotes);
    w->resize(size);
    // The window system may apply the new size later or not exactly, and the widths below mean
    // something only at the size asked for.
    QTRY_COMPARE_WITH_TIMEOUT(w->size(), size, 2000);
    // Begins from one known language and lets its layout finish, so that the switch after it meets
    // column widths made for other texts.
    w->switch_to_language(QStringLiteral("Русский"));
    QApplication::processEvents();
    w->switch_to_language(language);
    QApplication::processEvents();
    QHeaderView *header = w->remotes().table()->horizontalHeader();
    // Checked before the widths, as they would say nothing about this language if the switch had
    // failed.
    QCOMPARE(header->model()->headerData(4, Qt::Horizontal).toString(), group);
    // A row selected: the header draws its texts bold.
    selectIndices(w.get(), {0});

    QStyle *style = header->style();
    // The header is measured with the bold font, whose letters are usually wider than those of its
    // normal font; a text that fits only in normal weight would be cut once a row is selected.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int mark = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    // Adds up the five visible columns; the hidden sixth takes no room.
    int total = 0;
    for (int column = 0; column < 5; ++column) {
        const QString text = header->model()->headerData(column, Qt::Horizontal).toString();
        const int width = header->sectionSize(column);
        total += width;
        // Whichever column the rows are sorted by shows the indicator.
        QStyleOptionHeader option;
        // The header keeps its own style option to itself, so one is put together here as it would
        // be for drawing, with the bold state and a sort indicator in each column.
        option.initFrom(header);
        option.state |= QStyle::State_Horizontal | QStyle::State_On;
        option.orientation = Qt::Horizontal;
        option.section = column;
        option.text = text;
        option.sortIndicator = QStyleOptionHeader::SortUp;
        option.rect = QRect(0, 0, width, header->height());
        // The style says how much of the section is left for the text beside the indicator.
        const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const QString detail = QStringLiteral("%1: section %2, label %3, text %4")
                                   .arg(text)
                                   .arg(width)
                                   .arg(label.width())
                                   .arg(boldMetrics.horizontalAdvance(text));
        QVERIFY2(label.width() >= boldMetrics.horizontalAdvance(text), qPrintable(detail));
        // The same question asked with the normal font and by a plain calculation: a section of
        // 100 with margins of 4 and a mark of 12 leaves 80 for the text. If that is too little,
        // elidedText() returns a shortened text and the comparison fails.
        QCOMPARE(header->fontMetrics().elidedText(text, header->textElideMode(), width - 2 * margin - mark), text);
    }
    // The cells' numbers, systems and states show whole beside the 42 pixels
    // the cells keep (the icon's room and the row's rounded end).
    const QFontMetrics cellMetrics(w->remotes().table()->font());
    for (int row = 0; row < w->remotes().table()->rowCount(); ++row) {
        // Column 2 is left out, because a long owner may be cut when room is short.
        for (const int column : {0, 1, 3, 4}) {
            const QString text = w->remotes().table()->item(row, column)->text();
            QVERIFY2(header->sectionSize(column) >= 42 + cellMetrics.horizontalAdvance(text),
                     qPrintable(QStringLiteral("%1 in a column of %2").arg(text).arg(header->sectionSize(column))));
        }
    }
    // All in view: the table never scrolls sideways.
    QVERIFY2(total <= w->remotes().table()->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(total).arg(w->remotes().table()->viewport()->width())));
}

void TestRcTable::filterCaptionOnTwoLines_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("stick"); // connected: no "insert the stick" beside the filter
    // Each language gets three sizes with a stick and two without, 20 rows in all.
    for (const QString &language : {QStringLiteral("Русский"), QStringLiteral("English"), QStringLiteral("Polski"),
                                    QStringLiteral("Українська")}) {
        // The window as it first opens on a 1366x768 screen, a 1280x720
        // one, and a big one.
        for (const QSize &size : {QSize(1200, 708), QSize(1264, 640), QSize(1904, 1000)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size << true;
        // The indicator for the search takes room from the filter, so the caption is also checked
        // in the tighter layout; the narrowest size is not among these rows.
        for (const QSize &size : {QSize(1264, 640), QSize(1904, 1000)})
            QTest::addRow("%s %dx%d, no stick", qPrintable(language), size.width(), size.height())
                << language << size << false;
    }
}

// The owner filter's caption, the words as they are, on two lines at most
// and shown whole, beside a filter line that keeps room to type in.
void TestRcTable::filterCaptionOnTwoLines()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(bool, stick);

    const QString program = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
    MainWindow::setApplicationFolder(program);
    // The folder outlives this window, so it is reset on every way out, failed checks included.
    const auto restore = qScopeGuard([] { MainWindow::setApplicationFolder(QString()); });

    Window w;
    QVERIFY(w.show());
    w->resize(size);
    QTRY_COMPARE_WITH_TIMEOUT(w->size(), size, 2000);
    w->switch_to_language(language);
    // The search for a stick says so beside the filter; a found one ends it.
    w->stick().show_autoconnect_indicator(!stick);
    QApplication::processEvents();
    // Confirms the layout is the one the row is about before anything in it is measured.
    QCOMPARE(w.ui()->label_modemSearch->isVisible(), !stick);

    QLabel *caption = w.ui()->label_find_owner;
    const QFontMetrics metrics = caption->fontMetrics();
    const QMargins margins = caption->contentsMargins();
    // The room inside the label: its width less the contents margins and less the label's own
    // margin, which applies on both sides.
    const int room = caption->width() - margins.left() - margins.right() - 2 * caption->margin();
    // Wraps the text at that width in a rectangle of practically unlimited height, so the result
    // is the height the text needs and not the height it has. A single word too long to wrap makes
    // the result wider than the room.
    const QRect needed = metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, caption->text());
    const QString detail = QStringLiteral("'%1' in %2 px: %3x%4")
                               .arg(caption->text())
                               .arg(room)
                               .arg(needed.width())
                               .arg(needed.height());
    QVERIFY2(needed.width() <= room, qPrintable(detail));
    // The height of one line plus one line spacing is two lines: with 16 and 17 pixels that is 33,
    // and a third line would need 50.
    QVERIFY2(needed.height() <= metrics.height() + metrics.lineSpacing(), qPrintable(detail));
    // Needing two lines is not enough; the label must have been given the height for them, margins
    // included, or the second would be cut off.
    QVERIFY2(caption->height() >= needed.height() + margins.top() + margins.bottom() + 2 * caption->margin(),
             qPrintable(detail));
    // Room for a dozen letters or more.
    QVERIFY2(w.ui()->lineEdit_find_owner->width() >= 120, qPrintable(QString::number(w.ui()->lineEdit_find_owner->width())));
}

PORTIVO_TEST(TestRcTable)
#include "tst_rctable.moc"
