// The tree view of the configuration registry: groups, items, sub-items,
// sync marks, header row, mode button, current marking, column widths.

#include "common/testregistry.h"
#include "treepaths.h"
#include "configs/datasource.h"
#include "configs/qconfigtreewidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Checks that the tree drawn by QConfigTreeWidget follows the contents of a QConfigRegistry. The
// free helpers fill a registry and find items, and the test slots change the registry or the view
// and compare texts, icons, rows and signals with what is expected. New data reaches the items
// when registry.rebuild() or setParamsSetsVisible() runs, while refreshRcSync() and
// setCurrentConfiguration() alter the items already there. A rebuild makes new items, so an item
// pointer taken before one must not be used after it. Slots ending in _data supply the rows for
// the slot of the same name.
static void initImageResource()
{
    // Q_INIT_RESOURCE declares an external function, so it has to be expanded outside any
    // namespace. That is why this wrapper stands above the anonymous one.
    Q_INIT_RESOURCE(images);
}

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
// These short names are constants of the registry's own enum, so they can be passed to it directly
// and stored in the signal lists below.
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type PARAMS = QConfiguration::CONFIG_TYPE_PARAMS;
constexpr Type UNITS = QConfiguration::CONFIG_TYPE_EXEDEV;

// Decodes the Cyrillic literals explicitly as UTF-8, so this file has to stay saved in that
// encoding for the comparisons to hold.
QString ru(const char *text)
{
    return QString::fromUtf8(text);
}

// An empty path stands for "no icon expected", which lets data rows describe a missing mark with
// an empty string. Otherwise the comparison is by pixels, since QIcon has no equality operator.
bool sameIcon(const QIcon &icon, const QString &path)
{
    if (path.isEmpty())
        return icon.isNull();
    // Without this test an item with no icon could match a path that fails to load, because both
    // would give null images and null images compare equal.
    if (icon.isNull())
        return false;
    // Both sides are rendered at the same 16 by 16 size, so icons built separately from one file
    // give identical images.
    return icon.pixmap(16, 16).toImage() == QIcon(path).pixmap(16, 16).toImage();
}

// Hands a new set to the registry and returns a borrowed pointer for later changes; the caller
// must not delete it. The tree shows nothing of it until it is refilled.
QRemoteControlsConfiguration *addSet(QConfigRegistry &registry, quint8 number, const QString &name)
{
    // The downcast is valid because the object passed in is created here with exactly that type.
    return static_cast<QRemoteControlsConfiguration *>(
        registry.addConfiguration(RC, std::make_unique<QRemoteControlsConfiguration>(number, name)));
}

// The defaults describe a unit without a link and without a reported hash: 255 means that no set
// is linked, and an empty hash makes a linked set show the warning mark.
QExeDeviceConfiguration *addUnit(QConfigRegistry &registry, quint8 number, const QString &name, quint32 id = 0,
                                 quint8 link = 255, const QByteArray &hash = QByteArray())
{
    // The fields are filled in while the unique_ptr still holds the unit, because after the move
    // below it is empty.
    auto unit = std::make_unique<QExeDeviceConfiguration>(number, name);
    unit->id = id;
    unit->rcLink = link;
    unit->rcTableHash = hash;
    return static_cast<QExeDeviceConfiguration *>(registry.addConfiguration(UNITS, std::move(unit)));
}

// Returns nothing, as no test changes a parameter set after adding it.
void addParams(QConfigRegistry &registry, quint8 number, const QString &name)
{
    registry.addConfiguration(PARAMS, std::make_unique<QDeviceParamsConfiguration>(number, name, 4));
}

// Finds the group by the position of its type among the registered types, so the tree must keep
// its top-level items in that order, hidden group included. An unregistered type gives index -1
// and so a null item. Call it again after a rebuild rather than keeping the result.
QTreeWidgetItem *group(const QConfigTreeWidget &tree, Type type)
{
    return tree.topLevelItem(tree.registry()->registeredTypes().indexOf(type));
}

// Only the id varies. The remaining arguments are fixed, because the tests need nothing more than
// some entry that changes the hash of a set.
QRemoteControl remote(uint id)
{
    return QRemoteControl(id, 1, QStringLiteral("Owner"), true, 0, QRemoteControl::RC_SYSTEM_TESSEL, 0);
}

// RC sets Office:0, Yard:3, Zed:7; parameter sets Gate:0, Slide:2; units
// Alpha:4, Beta:1, Gamma:9, in extended mode; Alpha and Gamma opened by
// the user, the tree shown with the keyboard on it.
struct PlaceFixture
{
    // The default height is meant for tests that don't scroll; the scroll test passes a much
    // smaller one.
    explicit PlaceFixture(const QSize &size = QSize(300, 600))
    {
        addSet(registry, 0, QStringLiteral("Office"));
        addSet(registry, 3, QStringLiteral("Yard"));
        addSet(registry, 7, QStringLiteral("Zed"));
        addParams(registry, 0, QStringLiteral("Gate"));
        addParams(registry, 2, QStringLiteral("Slide"));
        addUnit(registry, 4, QStringLiteral("Alpha"), 40);
        addUnit(registry, 1, QStringLiteral("Beta"), 10);
        addUnit(registry, 9, QStringLiteral("Gamma"), 90);
        // This call also fills the tree from the registry. No rebuild() precedes it, and the
        // children opened on the next lines exist only because of it.
        tree.setParamsSetsVisible(true);
        // Units are sorted by name, not by number: Alpha (4) is child 0, Beta (1) is child 1 and
        // Gamma (9) is child 2. Beta is left closed on purpose, as several expected paths depend
        // on that.
        group(tree, UNITS)->child(0)->setExpanded(true);
        group(tree, UNITS)->child(2)->setExpanded(true);
        // The size is set before show(), so the first layout already uses it.
        tree.containerWidget()->resize(size);
        tree.containerWidget()->show();
        // A widget gets the keyboard focus only in the active window, so the window is activated
        // before setFocus(). Taking the focus makes the first item current, and tests that need
        // another start must set it themselves.
        QApplication::setActiveWindow(tree.containerWidget());
        tree.setFocus(Qt::TabFocusReason);
    }

    // Declared before the tree, because members are built in order and destroyed in reverse: the
    // tree takes this address when it is built and must be gone before the registry is.
    QConfigRegistry registry;
    QConfigTreeWidget tree{&registry};
};

// Names the step that a data row asks for, so one test body can run different changes.
// RenameCurrent and RemoveCurrent act on an RC set, RemoveUnit on unit 4, and ExtendedOff on the
// view alone.
enum class Change { None, AddAbove, AddBelow, RenameCurrent, RemoveCurrent, RemoveUnit, ExtendedOff };

} // namespace

// Lets Change travel through QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Change)

class TestConfigTreeView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots. The icons must be registered by then, or the
    // image paths would load nothing.
    void initTestCase() { initImageResource(); }

    // Both modes run through the same checks, and the flag changes just one expectation: whether
    // the middle group is hidden.
    void emptyTree_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::newRow("normal") << false;
        QTest::newRow("extended") << true;
    }

    // In the normal row only the constructor has run, so the groups, their buttons and the header
    // row must exist without a rebuild.
    void emptyTree()
    {
        QFETCH(bool, extended);
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        if (extended)
            tree.setParamsSetsVisible(true);

        // Column 0 holds icon and text; column 1 holds the add buttons of the groups and the sync
        // marks of the sets.
        QCOMPARE(tree.columnCount(), 2);
        QVERIFY(tree.isHeaderHidden());
        QCOMPARE(tree.contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(tree.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(tree.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

        // Three groups always exist; the parameter-set group only shows in
        // extended mode, so the positions never shift.
        const QStringList titles{ru("Наборы пультов"), ru("Наборы параметров"), ru("Блоки управления")};
        const QStringList addTips{ru("Добавить набор пультов"), ru("Добавить набор параметров"),
                                  ru("Добавить блок управления")};
        QCOMPARE(tree.topLevelItemCount(), 3);
        QCOMPARE(tree.addButtons().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QTreeWidgetItem *item = tree.topLevelItem(i);
            QCOMPARE(item->text(0), titles.at(i));
            QCOMPARE(item->childCount(), 0);
            // Only index 1, the parameter sets, depends on the mode. Hiding it instead of leaving
            // it out keeps the units at index 2, which group() relies on.
            QCOMPARE(item->isHidden(), i == 1 && !extended);
            QVERIFY(item->isExpanded());
            QVERIFY(sameIcon(item->icon(0), QStringLiteral(":/images/configuration.png")));

            QToolButton *add = tree.addButtons().at(i);
            // QCOMPARE needs both sides to have the same type, hence the cast to QWidget pointer
            // here and in the layout checks below.
            QCOMPARE(tree.itemWidget(item, 1), static_cast<QWidget *>(add));
            QVERIFY(add->text().isEmpty());
            QCOMPARE(add->toolTip(), addTips.at(i));
            QVERIFY(sameIcon(add->icon(), QStringLiteral(":/images/plus2.png")));
            QCOMPARE(add->iconSize(), QSize(16, 16));
            QCOMPARE(add->minimumSize(), QSize(24, 24));
            QCOMPARE(add->maximumSize(), QSize(24, 24));
            QVERIFY(add->isEnabled());
        }

        // Header row: empty source text, then the mode button.
        QVERIFY(tree.sourceLabel()->text().isEmpty());
        // The source is kept as a plain int, so that a value outside the enum can be stored as
        // well.
        QCOMPARE(tree.source(), int(DATA_SOURCE_NONE));
        QToolButton *mode = tree.modeButton();
        QVERIFY(mode->isCheckable());
        QVERIFY(!mode->isChecked());
        QCOMPARE(mode->toolTip(), ru("Режим работы USB-stick с БУ"));
        QVERIFY(sameIcon(mode->icon(), QStringLiteral(":/images/box.png")));
        QCOMPARE(mode->iconSize(), QSize(16, 16));
        QCOMPARE(mode->maximumSize(), QSize(24, 24));
        QCOMPARE(mode->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

        // Container: header row above the tree, no margins, not placed yet.
        QWidget *container = tree.containerWidget();
        // Without a parent the container belongs to nobody in the widget tree yet;
        // containerLifetime() checks who deletes it then.
        QVERIFY(container && !container->parent());
        auto *layout = qobject_cast<QVBoxLayout *>(container->layout());
        QVERIFY(layout);
        QCOMPARE(layout->spacing(), 0);
        QCOMPARE(layout->contentsMargins(), QMargins());
        QCOMPARE(layout->count(), 2);
        auto *row = qobject_cast<QHBoxLayout *>(layout->itemAt(0)->layout());
        QVERIFY(row);
        QCOMPARE(row->itemAt(0)->widget(), static_cast<QWidget *>(tree.sourceLabel()));
        QCOMPARE(row->itemAt(1)->widget(), static_cast<QWidget *>(mode));
        QCOMPARE(layout->itemAt(1)->widget(), static_cast<QWidget *>(&tree));
        // The mask drops the vertical flags, so the check holds whatever vertical alignment the
        // label has.
        QCOMPARE(tree.sourceLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    // Item texts, with the address and link lines of units and sets; names
    // are plain item text and show exactly as typed.
    void itemTexts_data()
    {
        QTest::addColumn<quint8>("unitLink");
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QString>("setName");
        QTest::addColumn<quint32>("id");
        QTest::addColumn<QString>("unitText");
        QTest::addColumn<QString>("setText");

        // The set always carries number 3, so link 3 matches it and both items get a link line:
        // the unit names the set and the set names the unit.
        QTest::newRow("linked") << quint8(3) << "Gate"
                                << "Office" << quint32(77) << ru("Gate\nАдрес 77\nПривязан к пультам 'Office'")
                                << ru("Office\nПривязаны к БУ 'Gate'");
        // Link 9 is a real number but no set has it, so neither side gets a link line and the
        // result reads the same as with no link.
        QTest::newRow("link to a number no set carries")
            << quint8(9) << "Gate"
            << "Office" << quint32(77) << ru("Gate\nАдрес 77") << "Office";
        QTest::newRow("no link") << quint8(255) << "Gate"
                                 << "Office" << quint32(0) << ru("Gate\nАдрес 0") << "Office";
        // The largest quint32 value. Formatted as a signed number it would come out as -1.
        QTest::newRow("address unsigned") << quint8(255) << "Gate"
                                          << "Office" << quint32(4294967295u) << ru("Gate\nАдрес 4294967295")
                                          << "Office";
        // The entity in the set's name must stay as typed too: neither decoded to a bare ampersand
        // nor escaped a second time.
        QTest::newRow("markup in names stays text")
            << quint8(3) << "<b>x</b>"
            << "<i>y</i>&amp;" << quint32(5) << ru("<b>x</b>\nАдрес 5\nПривязан к пультам '<i>y</i>&amp;'")
            << ru("<i>y</i>&amp;\nПривязаны к БУ '<b>x</b>'");
    }

    // Uses one set with number 3 and one unit with number 0, so the link column alone decides
    // whether they belong together.
    void itemTexts()
    {
        QFETCH(quint8, unitLink);
        QFETCH(QString, unitName);
        QFETCH(QString, setName);
        QFETCH(quint32, id);
        QFETCH(QString, unitText);
        QFETCH(QString, setText);

        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        addSet(registry, 3, setName);
        addUnit(registry, 0, unitName, id, unitLink);
        // Both objects are in the registry before the rebuild, because the link line of each is
        // made from the name of the other.
        registry.rebuild();
        QCOMPARE(group(tree, UNITS)->child(0)->text(0), unitText);
        QCOMPARE(group(tree, RC)->child(0)->text(0), setText);
        // Item texts are never rich text, and no name goes into a tool tip.
        QCOMPARE(group(tree, UNITS)->child(0)->toolTip(0), QString());
        // Names may contain markup, and Qt shows a tool tip that looks like rich text as such.
        // Keeping names out of the stored tip avoids that.
        QCOMPARE(group(tree, RC)->child(0)->toolTip(0), QString());
    }

    // Two units link to set 0, but its text has room for one name. Beta is the later one by
    // number, by name and by order of adding alike.
    void setLinkedFromTwoUnitsNamesTheLater()
    {
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        addSet(registry, 0, QStringLiteral("Office"));
        addUnit(registry, 0, QStringLiteral("Alpha"), 1, 0);
        addUnit(registry, 1, QStringLiteral("Beta"), 2, 0);
        registry.rebuild();
        QCOMPARE(group(tree, RC)->child(0)->text(0), ru("Office\nПривязаны к БУ 'Beta'"));
    }

    void itemsFollowListOrderWithIconsAndSubItems_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::newRow("normal") << false;
        QTest::newRow("extended") << true;
    }

    // The sets, and the units too, are added out of order, so a tree that kept the order of adding
    // would fail here.
    void itemsFollowListOrderWithIconsAndSubItems()
    {
        QFETCH(bool, extended);
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        addSet(registry, 2, QStringLiteral("Zeta"));
        addSet(registry, 0, QStringLiteral("Main"));
        addSet(registry, 1, QStringLiteral("Alpha"));
        addParams(registry, 0, QStringLiteral("Factory"));
        addUnit(registry, 4, QStringLiteral("West"), 10);
        addUnit(registry, 2, QStringLiteral("East"), 20);
        // The items checked below come from this call alone. In the normal row it sets the value
        // the tree already has, and must fill the tree all the same.
        tree.setParamsSetsVisible(extended);

        // Children are the sorted lists, position for position.
        for (Type type : {RC, PARAMS, UNITS}) {
            const auto &list = registry.configurationsOfType(type);
            QTreeWidgetItem *g = group(tree, type);
            QCOMPARE(g->childCount(), list.size());
            // The text of a unit continues with its address after a line break, so just the first
            // line is compared with the name.
            for (int i = 0; i < list.size(); ++i)
                QCOMPARE(g->child(i)->text(0).section('\n', 0, 0), list.at(i)->name);
        }
        // Number 0 comes first whatever its name: Main (0) stands before Alpha (1), and Zeta (2)
        // follows by name.
        QCOMPARE(group(tree, RC)->child(0)->text(0), QStringLiteral("Main"));
        QCOMPARE(group(tree, RC)->child(1)->text(0), QStringLiteral("Alpha"));
        QVERIFY(sameIcon(group(tree, RC)->child(1)->icon(0), QStringLiteral(":/images/control_object.png")));
        QVERIFY(sameIcon(group(tree, PARAMS)->child(0)->icon(0), QStringLiteral(":/images/sliders.png")));

        // East was added after West and is still child 0, because the name decides.
        QTreeWidgetItem *east = group(tree, UNITS)->child(0);
        QCOMPARE(east->text(0), ru("East\nАдрес 20"));
        QVERIFY(sameIcon(east->icon(0), QStringLiteral(":/images/box.png")));
        // All three sub-items exist in both modes. The mode hides the first one but never removes
        // it, so code may address them by index.
        QCOMPARE(east->childCount(), 3);
        const QStringList subTexts{ru("Пульты"), ru("Параметры"), ru("Журнал")};
        const QStringList subIcons{QStringLiteral(":/images/control_object.png"),
                                   QStringLiteral(":/images/sliders.png"), QStringLiteral(":/images/journal.png")};
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(east->child(s)->text(0), subTexts.at(s));
            QVERIFY(sameIcon(east->child(s)->icon(0), subIcons.at(s)));
            QCOMPARE(east->child(s)->childCount(), 0);
            // Only "RC" is hidden outside extended mode; positions stay 0, 1, 2.
            QCOMPARE(east->child(s)->isHidden(), s == 0 && !extended);
        }
        // Sets and parameter sets have no sub-items.
        QCOMPARE(group(tree, RC)->child(0)->childCount(), 0);
        // The parameter sets are checked in the normal row as well, since a hidden group is still
        // filled.
        QCOMPARE(group(tree, PARAMS)->child(0)->childCount(), 0);
    }

    // Walks one tree through adding, renaming, removing and clearing, with a rebuild after each
    // step to bring the view up to date.
    void rebuildFollowsTheRegistry()
    {
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        addSet(registry, 0, QStringLiteral("Main"));
        registry.rebuild();
        QCOMPARE(group(tree, RC)->childCount(), 1);

        // Nothing changes in the view until the next rebuild.
        addSet(registry, 5, QStringLiteral("Beta"));
        // Number 6 but a lower name than Beta (5), so after the rebuild the order is Main, Alpha,
        // Beta.
        addSet(registry, 6, QStringLiteral("Alpha"));
        addUnit(registry, 1, QStringLiteral("Gate"), 9, 5);
        QCOMPARE(group(tree, RC)->childCount(), 1);
        QCOMPARE(group(tree, UNITS)->childCount(), 0);
        registry.rebuild();
        QCOMPARE(group(tree, RC)->childCount(), 3);
        QCOMPARE(group(tree, RC)->child(1)->text(0), QStringLiteral("Alpha"));
        QCOMPARE(group(tree, RC)->child(2)->text(0), ru("Beta\nПривязаны к БУ 'Gate'"));
        // The rebuild replaces the add buttons. If it appended to the list instead, there would be
        // six or more by now.
        QCOMPARE(tree.addButtons().size(), 3);

        // A rename shows after the rebuild; a removed unit takes its link line along.
        registry.configuration(RC, 5)->name = QStringLiteral("Gamma");
        // Set 5 showed a link line naming this unit. Once the unit is gone, the plain text "Gamma"
        // proves that the line was not carried over.
        registry.removeConfiguration(UNITS, 1);
        registry.rebuild();
        QCOMPARE(group(tree, RC)->child(2)->text(0), QStringLiteral("Gamma"));
        QCOMPARE(group(tree, UNITS)->childCount(), 0);

        // Clearing a type empties its group and leaves the group itself in place, so the positions
        // stay valid.
        registry.clearConfigurations(RC);
        registry.rebuild();
        QCOMPARE(group(tree, RC)->childCount(), 0);
        QCOMPARE(tree.topLevelItemCount(), 3);
    }

    void syncMarks_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QByteArray>("unitHash");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("toolTip");

        // The sets in this test have no RCs, so the hash of an empty list is also the hash of each
        // of them.
        const QByteArray emptySetHash = QRemoteControlsConfiguration::hashOf({});
        QTest::newRow("no unit linked") << 255 << emptySetHash << QString() << QString();
        // Sets 3 and 4 are both empty and share one hash. No mark may appear on set 3 here
        // although the hashes match, so the link has to be checked first.
        QTest::newRow("unit linked to another set") << 4 << emptySetHash << QString() << QString();
        QTest::newRow("unit reported no hash")
            << 3 << QByteArray() << ":/images/warning.png"
            << ru("Неизвестны результаты последней синхронизации набора пультов с блоком управления");
        QTest::newRow("hashes equal") << 3 << emptySetHash << ":/images/yes.png"
                                      << ru("Набор пультов обновлен в блоке управления");
        // Eight equal bytes that serve merely as a hash unlike the one of the empty set.
        QTest::newRow("hashes differ") << 3 << QByteArray(8, '\x11') << ":/images/refresh.png"
                                       << ru("Необходимо обновление набора пультов в блоке управления");
    }

    void syncMarks()
    {
        QFETCH(int, link);
        QFETCH(QByteArray, unitHash);
        QFETCH(QString, icon);
        QFETCH(QString, toolTip);

        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        addSet(registry, 3, QStringLiteral("Office"));
        addSet(registry, 4, QStringLiteral("Store"));
        addUnit(registry, 0, QStringLiteral("Gate"), 1, quint8(link), unitHash);
        registry.rebuild();
        // Office (3) sorts before Store (4), so child 0 is the set under test; the next check
        // guards that assumption.
        QTreeWidgetItem *office = group(tree, RC)->child(0);
        QCOMPARE(office->text(0).section('\n', 0, 0), QStringLiteral("Office"));
        // The mark sits in column 1. For the two rows without a linked unit the path is empty, and
        // sameIcon() then demands that there is no icon.
        QVERIFY(sameIcon(office->icon(1), icon));
        QCOMPARE(office->toolTip(1), toolTip);
    }

    // The marks are brought up to date by refreshRcSync() alone, which changes the existing items
    // in place.
    void syncMarkFollowsAChangedSet()
    {
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        QRemoteControlsConfiguration *set = addSet(registry, 0, QStringLiteral("Office"));
        // The unit starts with the set's own hash, so the two are in step at first.
        addUnit(registry, 0, QStringLiteral("Gate"), 1, 0, set->hash());
        registry.rebuild();
        // This pointer stays usable to the end, since no rebuild follows.
        QTreeWidgetItem *item = group(tree, RC)->child(0);
        QVERIFY(sameIcon(item->icon(1), QStringLiteral(":/images/yes.png")));

        // The set's RCs change: its hash no longer matches the unit's.
        set->addRemoteControl(remote(1234));
        registry.refreshRcSync();
        QVERIFY(sameIcon(item->icon(1), QStringLiteral(":/images/refresh.png")));

        // The unit takes the new hash: in step again, without a rebuild.
        static_cast<QExeDeviceConfiguration *>(registry.configuration(UNITS, 0))->rcTableHash = set->hash();
        registry.refreshRcSync();
        QVERIFY(sameIcon(item->icon(1), QStringLiteral(":/images/yes.png")));

        // A set added since the rebuild has no item to mark; nothing breaks.
        addSet(registry, 1, QStringLiteral("New"));
        registry.refreshRcSync();
        // The refresh must pass over the new set without creating an item for it; that is left to
        // the next rebuild.
        QCOMPARE(group(tree, RC)->childCount(), 1);
    }

    // File and backup share one title. An unknown value such as 9 gives an empty title, the same
    // as no source.
    void sourceHeader_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("text");

        QTest::newRow("none") << int(DATA_SOURCE_NONE) << QString();
        QTest::newRow("file") << int(DATA_SOURCE_FILE) << ru("<h3>Содержимое файла</h3>");
        QTest::newRow("stick") << int(DATA_SOURCE_MODEM) << ru("<h3>Содержимое USB-stick</h3>");
        QTest::newRow("backup") << int(DATA_SOURCE_BACKUP) << ru("<h3>Содержимое файла</h3>");
        QTest::newRow("control unit") << int(DATA_SOURCE_EXEDEV) << ru("<h3>Содержимое блока управления</h3>");
        QTest::newRow("no such source") << 9 << QString();
    }

    void sourceHeader()
    {
        QFETCH(int, source);
        QFETCH(QString, text);

        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        // Starts from a source that has a title, so the rows that expect an empty text prove that
        // the old title is cleared.
        tree.setSource(DATA_SOURCE_MODEM);
        tree.setSource(source);
        // The number is stored as given, even when no title belongs to it.
        QCOMPARE(tree.source(), source);
        QCOMPARE(tree.sourceLabel()->text(), text);
        // A rebuild shows the stored source again.
        tree.sourceLabel()->setText(QStringLiteral("stale"));
        registry.rebuild();
        QCOMPARE(tree.sourceLabel()->text(), text);
    }

    void editingSwitchAndAddButtons()
    {
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        QList<Type> added;
        // Records the types in the order they arrive, which lets one comparison at the end check
        // both the count and the order.
        connect(&tree, &QConfigTreeWidget::signalConfigurationAdd, this, [&added](Type type) { added << type; });

        tree.setEditingEnabled(false);
        QVERIFY(!tree.editingEnabled());
        QVERIFY(!tree.modeButton()->isEnabled());
        for (QToolButton *button : tree.addButtons())
            QVERIFY(!button->isEnabled());
        // Buttons made by a later rebuild are disabled as well.
        registry.rebuild();
        QCOMPARE(tree.addButtons().size(), 3);
        for (QToolButton *button : tree.addButtons())
            QVERIFY(!button->isEnabled());
        // QAbstractButton::click() does nothing on a disabled button, so no signal may be
        // recorded.
        tree.addButtons().at(0)->click();
        QVERIFY(added.isEmpty());

        tree.setEditingEnabled(true);
        QVERIFY(tree.modeButton()->isEnabled());
        for (int i = 0; i < 3; ++i) {
            // The buttons are fetched from the tree again, because the rebuild above replaced the
            // earlier ones.
            QVERIFY(tree.addButtons().at(i)->isEnabled());
            tree.addButtons().at(i)->click();
        }
        // The parameter-set button takes part although its group is hidden in this mode: click()
        // needs the button enabled, not visible.
        QCOMPARE(added, (QList<Type>{RC, PARAMS, UNITS}));
    }

    void modeButton()
    {
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        // Separates the two ways the mode changes: a click must send this signal, an update from
        // code must not.
        QSignalSpy mode(&tree, &QConfigTreeWidget::signalSetStandAloneMode);

        tree.updateStandAloneButton(true);
        QVERIFY(tree.standAloneMode());
        QVERIFY(tree.modeButton()->isChecked());
        QVERIFY(sameIcon(tree.modeButton()->icon(), QStringLiteral(":/images/plane.png")));
        QCOMPARE(tree.modeButton()->toolTip(), ru("Автономный режим работы USB-stick"));
        // The button went from unchecked to checked above without a signal. Otherwise showing a
        // mode would ask for it again.
        QCOMPARE(mode.count(), 0);

        // A rebuild keeps the tool tip of the shown mode.
        registry.rebuild();
        QCOMPARE(tree.modeButton()->toolTip(), ru("Автономный режим работы USB-stick"));

        // A click unchecks it and asks for the new mode; showing it is the receiver's.
        tree.modeButton()->click();
        QVERIFY(!tree.modeButton()->isChecked());
        // The button is checkable and toggles itself, and the signal carries the new state:
        // checked before, so the first click sends false and the second true.
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.last().at(0).toBool(), false);
        tree.modeButton()->click();
        QCOMPARE(mode.last().at(0).toBool(), true);

        tree.updateStandAloneButton(false);
        QVERIFY(!tree.modeButton()->isChecked());
        QVERIFY(sameIcon(tree.modeButton()->icon(), QStringLiteral(":/images/box.png")));
        QCOMPARE(tree.modeButton()->toolTip(), ru("Режим работы USB-stick с БУ"));
        // Still the two clicks from before. The button was checked again by the second one, so
        // this update did change its state, and silently.
        QCOMPARE(mode.count(), 2);
    }

    void currentMarking()
    {
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        // Number n gets the name "Unit n", so the child index is always the number minus one.
        for (quint8 n : {1, 2, 3})
            addUnit(registry, n, QStringLiteral("Unit %1").arg(n), n);
        addSet(registry, 0, QStringLiteral("Main"));
        registry.rebuild();
        // A rebuild makes new items: look them up again after each.
        QTreeWidgetItem *units = group(tree, UNITS);
        // An item counts as marked only when both columns are grey, as the mark covers the whole
        // row.
        const auto marked = [](QTreeWidgetItem *item) {
            return item->background(0) == QBrush(Qt::gray) && item->background(1) == QBrush(Qt::gray);
        };
        // Compares with the group item instead of a fixed colour, so the test doesn't depend on
        // what the normal background is.
        const auto plain = [](QTreeWidgetItem *item) {
            QTreeWidgetItem *parent = item->parent();
            return item->background(0) == parent->background(0) && item->background(1) == parent->background(1);
        };

        registry.setCurrentConfiguration(UNITS, 1);
        QVERIFY(marked(units->child(0)));
        // Becoming current also opens the unit, so its sub-items are visible at once.
        QVERIFY(units->child(0)->isExpanded());
        QVERIFY(plain(units->child(1)));
        QVERIFY(plain(units->child(2)));

        // Moving the mark has to clear the old item too: unit 1 goes back to plain and unit 3
        // turns grey.
        registry.setCurrentConfiguration(UNITS, 3);
        QVERIFY(plain(units->child(0)));
        QVERIFY(marked(units->child(2)));
        QVERIFY(units->child(2)->isExpanded());
        // Marking one type leaves the other groups alone.
        QVERIFY(plain(group(tree, RC)->child(0)));

        // A rebuild marks the current configuration again.
        registry.setCurrentConfiguration(RC, 0);
        registry.rebuild();
        // The local "units" points to an item from before the rebuild, so the group is looked up
        // again from here on.
        QVERIFY(marked(group(tree, UNITS)->child(2)));
        QVERIFY(marked(group(tree, RC)->child(0)));

        // With nothing current no item stays grey.
        registry.setCurrentConfiguration(UNITS, 255);
        for (int i = 0; i < 3; ++i)
            QVERIFY(plain(group(tree, UNITS)->child(i)));
        // No set has number 7. Asking for it leaves the type with nothing current, so the number
        // read back is 255 and the mark on set 0 is gone.
        registry.setCurrentConfiguration(RC, 7);
        QVERIFY(plain(group(tree, RC)->child(0)));
        QCOMPARE(registry.currentNumber(RC), quint8(255));
    }

    // Every command that refills the tree leaves the user where they were:
    // the same item current (or its neighbour when it is gone), the same
    // items open, and Down goes on from there.
    void rebuildKeepsThePlace_data()
    {
        // Items are named by their path, the titles from the group down joined with slashes. A
        // path outlives a rebuild, an item pointer doesn't.
        QTest::addColumn<QString>("current"); // empty: none
        QTest::addColumn<bool>("collapseSets");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("below"); // after Down

        const QString sets = ru("Наборы пультов");
        const QString params = ru("Наборы параметров");
        const QString units = ru("Блоки управления");
        const QString journal = ru("/Журнал");
        // The journal is the last sub-item of the open Alpha, so Down leaves the unit and reaches
        // Beta.
        QTest::newRow("plain rebuild (a language change, a read)")
            << units + "/Alpha" + journal << false << Change::None << units + "/Alpha" + journal << units + "/Beta";
        // Able lands between Office and Yard, so Zed moves from row 2 to row 3. Staying on the row
        // number would end on Yard.
        QTest::newRow("a set added above the current one")
            << sets + "/Zed" << false << Change::AddAbove << sets + "/Zed" << params;
        // Office has number 0 and keeps the top row, so the order becomes Office, Aardvark, Yard,
        // and Down reaches Yard. The item must be recognised by its number, as its name has
        // changed.
        QTest::newRow("the current set renamed, now sorted first")
            << sets + "/Zed" << false << Change::RenameCurrent << sets + "/Aardvark" << sets + "/Yard";
        // Yard was in row 1. With it gone Zed moves up into that row and becomes current.
        QTest::newRow("the current set deleted: the one now in its row")
            << sets + "/Yard" << false << Change::RemoveCurrent << sets + "/Zed" << params;
        // Zed was in row 2, and only rows 0 and 1 remain, so the choice falls back to Yard in row
        // 1.
        QTest::newRow("the last set deleted: the one before")
            << sets + "/Zed" << false << Change::RemoveCurrent << sets + "/Yard" << params;
        // Alpha was unit row 0 and Beta takes its place. Beta is closed, so Down skips its
        // sub-items and goes straight to Gamma.
        QTest::newRow("the unit of the current sub-item deleted: the unit now in its row")
            << units + ru("/Alpha/Параметры") << false << Change::RemoveUnit << units + "/Beta" << units + "/Gamma";
        // The sub-item still exists at index 0 but is hidden, and a hidden item can't stay
        // current. The visible one at index 1 takes over.
        QTest::newRow("a unit's RCs hidden with the extended mode: its next sub-item")
            << units + ru("/Alpha/Пульты") << false << Change::ExtendedOff << units + ru("/Alpha/Параметры")
            << units + "/Alpha" + journal;
        // The whole group disappears with its children, so the place moves to the units group;
        // that one is open, and Down enters it at Alpha.
        QTest::newRow("a parameter set, its group hidden: the next group")
            << params + "/Slide" << false << Change::ExtendedOff << units << units + "/Alpha";
        // Gamma's journal is the last visible item of the tree, so Down has nowhere to go and the
        // path stays the same.
        QTest::newRow("a group closed by the user stays closed")
            << units + "/Gamma" + journal << true << Change::AddAbove << units + "/Gamma" + journal
            << units + "/Gamma" + journal;
        // With no current item, the first Down picks the first item of the tree, the sets group.
        QTest::newRow("nothing current stays so") << QString() << false << Change::AddBelow << QString() << sets;
    }

    void rebuildKeepsThePlace()
    {
        QFETCH(QString, current);
        QFETCH(bool, collapseSets);
        QFETCH(Change, change);
        QFETCH(QString, after);
        QFETCH(QString, below);

        PlaceFixture f;
        QConfigTreeWidget &tree = f.tree;
        QConfigRegistry &registry = f.registry;
        if (collapseSets)
            group(tree, RC)->setExpanded(false);
        // (The focus alone made the first item current.)
        QTreeWidgetItem *item = current.isEmpty() ? nullptr : itemAtPath(tree, current);
        // Stops on a path that finds no item. Otherwise a mistyped row would run as the "nothing
        // current" case.
        QVERIFY2(item || current.isEmpty(), qPrintable(current));
        tree.setCurrentItem(item);
        // Taken after the row's own collapse and before the change, so it describes the tree just
        // as the user left it.
        const QMap<QString, bool> expanded = expandedByPath(tree);

        // The RC set the user is on, by its name.
        quint8 number = 255;
        // The current item is matched to a set by the first line of its text. If the current item
        // is not a set, number stays 255, which is fine because only the two changes aimed at an
        // RC set read it.
        for (const QConfiguration *c : registry.configurationsOfType(RC))
            if (tree.currentItem() && c->name == tree.currentItem()->text(0).section(QLatin1Char('\n'), 0, 0))
                number = c->number;
        switch (change) {
        case Change::None:
            registry.rebuild();
            break;
        case Change::AddAbove:
            // Number 9 with a name that sorts ahead of Yard and Zed, so the new row appears above
            // them.
            addSet(registry, 9, QStringLiteral("Able"));
            registry.rebuild();
            break;
        case Change::AddBelow:
            // Sorts behind Gamma, so nothing that was already shown changes its row.
            addUnit(registry, 12, QStringLiteral("Zulu"));
            registry.rebuild();
            break;
        case Change::RenameCurrent:
            registry.configuration(RC, number)->name = QStringLiteral("Aardvark");
            registry.rebuild();
            break;
        case Change::RemoveCurrent:
            registry.removeConfiguration(RC, number);
            registry.rebuild();
            break;
        case Change::RemoveUnit:
            // Unit 4 is Alpha, the parent of the sub-item that this row makes current.
            registry.removeConfiguration(UNITS, 4);
            registry.rebuild();
            break;
        case Change::ExtendedOff:
            // No rebuild() follows, as this call refills the tree itself and has to keep the place
            // in the same way.
            tree.setParamsSetsVisible(false);
            break;
        }

        QCOMPARE(tree.currentItem() ? pathOf(tree.currentItem()) : QString(), after);
        if (tree.currentItem())
            QVERIFY(tree.currentItem()->isSelected());
        // Every item that is still there is open or closed as before; new
        // groups would open, new units stay closed.
        const QMap<QString, bool> now = expandedByPath(tree);
        // Only paths found in both snapshots are compared. Removed, renamed and newly added items
        // drop out here.
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (expanded.contains(it.key()))
                QVERIFY2(expanded.value(it.key()) == it.value(), qPrintable(it.key()));
        // The key press shows that the tree really continues from the restored item, not merely
        // that it reports it as current.
        QTest::keyClick(&tree, Qt::Key_Down);
        QCOMPARE(tree.currentItem() ? pathOf(tree.currentItem()) : QString(), below);
    }

    void rebuildKeepsTheScrollPosition_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("shift"); // of the scroll bar, in items
        QTest::newRow("plain rebuild") << Change::None << 0;
        // The new set pushes the top item down by one, so the bar must go from 4 to 5 for the same
        // item to stay at the top.
        QTest::newRow("a set added above the top item") << Change::AddAbove << 1;
        QTest::newRow("a unit added below") << Change::AddBelow << 0;
    }

    void rebuildKeepsTheScrollPosition()
    {
        QFETCH(Change, change);
        QFETCH(int, shift);
        // A short pane: the tree scrolls.
        PlaceFixture f(QSize(300, 160));
        QConfigTreeWidget &tree = f.tree;
        QConfigRegistry &registry = f.registry;
        QVERIFY(QTest::qWaitForWindowExposed(tree.containerWidget()));
        QScrollBar *bar = tree.verticalScrollBar();
        // Makes sure that the value 4 set below is within range; the scroll bar would otherwise
        // cut it down silently.
        QVERIFY(bar->maximum() > 4);
        QTreeWidgetItem *current = itemAtPath(tree, ru("Наборы параметров/Slide"));
        // Set before the bar is moved, because making an item current can scroll it into view and
        // would upset the position.
        tree.setCurrentItem(current);
        bar->setValue(4);
        // The visible order is the sets group, Office, Yard, Zed, then the parameter-sets group,
        // so with the bar at 4 that group is at the top.
        const QString top = pathOf(tree.itemAt(QPoint(0, 0)));
        // If the sets group were still at the top, nothing would have scrolled and the comparison
        // below would prove nothing.
        QVERIFY2(top != ru("Наборы пультов"), qPrintable(top));
        const int value = bar->value();

        if (change == Change::AddAbove)
            addSet(registry, 9, QStringLiteral("Able"));
        else if (change == Change::AddBelow)
            addUnit(registry, 12, QStringLiteral("Zulu"));
        registry.rebuild();

        QCOMPARE(pathOf(tree.itemAt(QPoint(0, 0))), top);
        QCOMPARE(bar->value(), value + shift);
        const QRect shown = tree.visualItemRect(tree.currentItem());
        // Keeping the scroll position must not push the current item out of the pane: it has to
        // lie wholly inside.
        QVERIFY(tree.viewport()->rect().contains(shown));
    }

    // A pane too narrow for a text wraps it onto more lines, at every width
    // the pane takes; what still does not fit (a word longer than the width,
    // a group title) shows whole in a tool tip, as the plain text it is; a
    // text that fits has none.
    void narrowPaneWrapsOrShowsTheWholeText()
    {
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        addSet(registry, 0, QStringLiteral("Office"));
        addSet(registry, 3, QStringLiteral("Store"));
        addUnit(registry, 1, QStringLiteral("Gate"), 77, 3);
        // One long word that can't be wrapped at a space, with markup in front. Link 5 matches no
        // set, so the text has no link line.
        addUnit(registry, 2, ru("<b>ЩЩЩЩЩЩЩЩЩЩЩЩ"), 5);
        tree.containerWidget()->resize(260, 500);
        tree.containerWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree.containerWidget()));
        registry.rebuild();
        QTreeWidgetItem *gate = tree.itemOf(UNITS, 1);
        QTreeWidgetItem *wide = tree.itemOf(UNITS, 2);
        QTreeWidgetItem *office = tree.itemOf(RC, 0);
        QCOMPARE(gate->text(0), ru("Gate\nАдрес 77\nПривязан к пультам 'Store'"));
        const int line = tree.fontMetrics().lineSpacing();

        // The pane first gets narrower and then much wider, so row heights have to be worked out
        // anew in both directions.
        for (const int width : {260, 200, 700}) {
            tree.containerWidget()->resize(width, 500);
            QTRY_COMPARE_WITH_TIMEOUT(tree.containerWidget()->width(), width, 2000);
            // Lets pending resize and layout events run, since the row heights are measured right
            // after.
            QApplication::processEvents();
            const QString at = QStringLiteral(" at %1 px").arg(width);
            QVERIFY2(!tree.isTextCut(gate), qPrintable(at));
            QVERIFY2(!tree.isTextCut(office), qPrintable(at));
            // A group title keeps to the one line its row has.
            QCOMPARE(tree.isTextCut(group(tree, UNITS)), width == 200);
            // Three lines, and more where the link line wraps.
            const int rows = tree.visualItemRect(gate).height() / line;
            // The text has two line breaks and so needs three lines. At 700 it fits in exactly
            // those; at 260 and 200 the link line wraps and adds at least one.
            QVERIFY2(width == 700 ? rows == 3 : rows >= 4, qPrintable(QString::number(rows) + at));
            QCOMPARE(tree.isTextCut(wide), width != 700);
        }
        // Back from 700 to a width at which the long word is cut again, as the tool tip part
        // needs.
        tree.containerWidget()->resize(260, 500);
        QTRY_VERIFY_WITH_TIMEOUT(tree.isTextCut(wide), 2000);

        // Sends the help event that Qt would send after a pause of the mouse. It goes to the
        // viewport, where an item view receives its mouse and tool tip events.
        const auto hover = [&tree](QTreeWidgetItem *item) {
            const QPoint at = tree.visualItemRect(item).center();
            QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
            QApplication::sendEvent(tree.viewport(), &help);
        };
        hover(wide);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
        // The tip holds the name converted from plain text, so the angle brackets arrive escaped
        // and are shown as typed.
        QCOMPARE(QToolTip::text(), Qt::convertFromPlainText(wide->text(0), Qt::WhiteSpacePre));
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("<p>&lt;b&gt;")));
        // The tip is made when the mouse rests on the item and isn't stored in it, so it can
        // follow the current width.
        QCOMPARE(wide->toolTip(0), QString());
        hover(gate);
        // The text of this unit is not cut at 260, so hovering over it must take down the tip of
        // the other. Hiding may be delayed, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2000);
    }

    // The registry may be ahead of the tree: unit 2 is at list position 1 while the group still
    // has a single child.
    void markingSkipsItemsOlderThanTheList()
    {
        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        addUnit(registry, 1, QStringLiteral("A"));
        registry.rebuild();
        addUnit(registry, 2, QStringLiteral("B"));
        // Unit 2 has no item yet: it becomes current without any marking.
        registry.setCurrentConfiguration(UNITS, 2);
        QCOMPARE(registry.currentNumber(UNITS), quint8(2));
        QCOMPARE(group(tree, UNITS)->childCount(), 1);
        // Unit 1 must not be marked in place of the missing item.
        QVERIFY(group(tree, UNITS)->child(0)->background(0) != QBrush(Qt::gray));
        registry.rebuild();
        // The current number was kept in the registry, so the rebuild can mark unit 2 as soon as
        // its item exists.
        QCOMPARE(group(tree, UNITS)->child(1)->background(0), QBrush(Qt::gray));
    }

    // The first column takes five sixths of the width, rounded down: 605 * 5 / 6 is 504.17 and
    // gives 504, and 601 gives 500. The second value is one sixth, also rounded down, and is only
    // a lower limit.
    void columnWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");

        QTest::newRow("600") << 600 << 500 << 100;
        QTest::newRow("601") << 601 << 500 << 100;
        QTest::newRow("605") << 605 << 504 << 100;
        QTest::newRow("240") << 240 << 200 << 40;
    }

    void columnWidths()
    {
        QFETCH(int, width);
        QFETCH(int, first);
        QFETCH(int, second);

        QConfigRegistry registry;
        QConfigTreeWidget tree{&registry};
        // Without a frame and a scroll bar the viewport is as wide as the container, so the widths
        // in the rows apply directly.
        tree.setFrameShape(QFrame::NoFrame);
        tree.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QWidget *container = tree.containerWidget();
        container->resize(width, 300);
        container->show();
        QVERIFY(QTest::qWaitForWindowExposed(container));
        QTRY_COMPARE_WITH_TIMEOUT(tree.viewport()->width(), width, 2000);
        QCOMPARE(tree.columnWidth(0), first);
        // The last column is stretched over what is left of the viewport.
        QVERIFY2(tree.columnWidth(1) >= second, qPrintable(QString::number(tree.columnWidth(1))));
        // At 601 the first column has 500, so the stretched one must take 101. The sum shows that
        // no pixel is left over.
        QCOMPARE(tree.columnWidth(0) + tree.columnWidth(1), width);

        // A rebuild applies the widths for the present viewport too.
        tree.setColumnWidth(0, 10);
        // The width of 10 set above is wrong on purpose, so the old value can only come back
        // through the rebuild.
        registry.rebuild();
        QCOMPARE(tree.columnWidth(0), first);
    }

    // The container goes with the tree while nobody placed it; once placed it
    // belongs to its new parent.
    void containerLifetime()
    {
        // Shared by all three cases and declared first, so it outlives each tree that points to
        // it.
        QConfigRegistry registry;
        {
            auto tree = std::make_unique<QConfigTreeWidget>(&registry);
            // A QPointer turns null when its object is deleted, so it can be tested afterwards
            // without touching freed memory.
            QPointer<QWidget> container = tree->containerWidget();
            QPointer<QLabel> label = tree->sourceLabel();
            tree.reset();
            QVERIFY(!container);
            QVERIFY(!label);
        }
        {
            QWidget owner;
            auto *layout = new QVBoxLayout(&owner);
            auto *tree = new QConfigTreeWidget(&registry, &owner);
            QPointer<QWidget> container = tree->containerWidget();
            layout->addWidget(container);
            // The tree was created with the owner as its parent, yet its parent is the container:
            // the layout that holds it takes it over, and the owner is now one level further up.
            QCOMPARE(tree->parentWidget(), container.data());
            QVERIFY(owner.isAncestorOf(tree));
            delete tree;
            QVERIFY(container);
            // Of the two layout entries only the header row is left, because a deleted widget
            // drops out of its layout.
            QCOMPARE(container->layout()->count(), 1);
        }
        {
            // Deleting an unplaced container takes the tree with it, once.
            auto *tree = new QConfigTreeWidget(&registry);
            QPointer<QConfigTreeWidget> guard = tree;
            // The tree is a child of the container and is deleted along with it. Its destructor
            // must not delete the container again, and the raw pointer is dead after this line.
            delete tree->containerWidget();
            QVERIFY(!guard);
        }
    }
};

// The moc include that follows is needed because the class with Q_OBJECT is declared in this
// source file and not in a header.
PORTIVO_TEST(TestConfigTreeView)
#include "tst_configtreeview.moc"
