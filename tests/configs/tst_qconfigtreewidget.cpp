/*
 * Exercises the registry that QConfigTreeWidget keeps, with a list and a current number per type:
 * which entries it accepts, how it finds them by number, what removal, clearing and rebuilding do
 * to the current number, and how a rebuild orders names. Tests write lists as short texts; fill()
 * turns them into configurations by way of make(), and listed() turns the tree's content back into
 * the same notation for comparison. Deletions are seen through Tracked, which writes to a log
 * owned by the test, so a log handed in has to outlive the tree.
 */
#include "common/testregistry.h"
#include "configs/qconfigtreewidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qexeflashconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QtTest>

#include <memory>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;

// Notes its name in a log when it is deleted.
template <class Base>
class Tracked : public Base
{
public:
    // The remaining arguments go to the base constructor untouched, so one wrapper serves classes
    // with different parameter lists. The log must not be null, as the destructor dereferences it
    // unchecked.
    template <class... Args>
    Tracked(QStringList *log, Args &&...args) : Base(std::forward<Args>(args)...), m_log(log)
    {
    }
    // Runs ahead of the base destructor, so name can still be read here. Deletion through a
    // QConfiguration pointer gets here as well, since the override requires a virtual destructor
    // in the base.
    ~Tracked() override { m_log->append(this->name); }

private:
    QStringList *m_log;
};

// Builds a configuration of the class that belongs to the type and hands over ownership. A type
// outside the five cases gives null.
std::unique_ptr<QConfiguration> make(Type type, quint8 number, const QString &name,
                                     QStringList *log = nullptr)
{
    // A shared sink for callers without a log, so that Tracked needs no null check. It is static
    // because the configurations outlive this call and still write to it when they are deleted.
    static QStringList ignored;
    QStringList *l = log ? log : &ignored;
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        return std::make_unique<Tracked<QRemoteControlsConfiguration>>(l, number, name);
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return std::make_unique<Tracked<QDeviceParamsConfiguration>>(l, number, name, 4);
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        return std::make_unique<Tracked<QExeDeviceConfiguration>>(l, number, name);
    case QConfiguration::CONFIG_TYPE_LINK:
        return std::make_unique<Tracked<QLinkConfiguration>>(l, number, name);
    // The name is assigned afterwards because this constructor is given the number alone. The
    // braces confine the local variable to this case.
    case QConfiguration::CONFIG_TYPE_FLASH: {
        auto entry = std::make_unique<Tracked<QExeFlashConfiguration>>(l, number);
        entry->name = name;
        return entry;
    }
    }
    return nullptr;
}

// "Beta:5 Alpha:0" -> configurations named and numbered so, in this order.
void fill(QConfigTreeWidget &tree, Type type, const QString &items, QStringList *log = nullptr)
{
    // Skipping empty parts makes "" mean no configurations. Otherwise the split would yield one
    // empty item, and parts.at(1) below would be out of range.
    for (const QString &item : items.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(':');
        // The number is narrowed to quint8, so texts have to stay within 0 to 255. Names can
        // contain neither a space nor a colon, as both are separators here.
        tree.addConfiguration(type, make(type, quint8(parts.at(1).toUInt()), parts.at(0), log));
    }
}

// The inverse of fill(): gives "name:number" items in the tree's own order, so one comparison
// covers content and order. An empty list gives an empty string.
QString listed(const QConfigTreeWidget &tree, Type type)
{
    QStringList items;
    for (const QConfiguration *config : tree.configurationsOfType(type))
        items << config->name + ':' + QString::number(config->number);
    return items.join(' ');
}

// Includes LINK and FLASH, which a new tree does not register, so that loops over this list also
// cover the types that have to stay empty.
const QList<Type> AllTypes{QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                           QConfiguration::CONFIG_TYPE_EXEDEV, QConfiguration::CONFIG_TYPE_LINK,
                           QConfiguration::CONFIG_TYPE_FLASH};

} // namespace

// Each test builds its own tree, so nothing carries over from one test or data row to the next.
class TestQConfigTreeWidget : public QObject
{
    Q_OBJECT

private slots:
    void newRegistryIsEmpty()
    {
        QConfigTreeWidget tree;
        QCOMPARE(tree.registeredTypes(),
                 (QList<Type>{QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                              QConfiguration::CONFIG_TYPE_EXEDEV}));
        // Goes past the enum on both sides: unknown values have to behave like an empty list and
        // must not fail. 255 is the number that means nothing is current.
        for (int value = -1; value <= 7; ++value) {
            const Type type = Type(value);
            QVERIFY(tree.configurationsOfType(type).isEmpty());
            QVERIFY(!tree.currentConfiguration(type));
            QVERIFY(!tree.configuration(type, 0));
            QCOMPARE(tree.currentNumber(type), quint8(255));
        }
    }

    // Types travel as int, which lets a row use a value that is no type, such as 9.
    void onlyThreeKindsAreKept_data()
    {
        QTest::addColumn<int>("listType");
        QTest::addColumn<int>("configType");
        QTest::addColumn<bool>("kept");

        for (Type type : AllTypes) {
            // Relies on the three registered types having the lowest enum values.
            const bool registered = type <= QConfiguration::CONFIG_TYPE_EXEDEV;
            QTest::addRow("type %d", int(type)) << int(type) << int(type) << registered;
        }
        // Both types are registered here, so the refusal can come only from the mismatch between
        // list 0 and a configuration of type 1.
        QTest::newRow("parameter set filed as an rc set") << 0 << 1 << false;
        QTest::newRow("rc set filed as a control unit") << 2 << 0 << false;
        QTest::newRow("no type at all") << 9 << 0 << false;
    }

    void onlyThreeKindsAreKept()
    {
        QFETCH(int, listType);
        QFETCH(int, configType);
        QFETCH(bool, kept);

        // Declared outside the inner block because the tree's destructor writes to it at the end
        // of that block.
        QStringList deleted;
        {
            QConfigTreeWidget tree;
            QConfiguration *taken =
                tree.addConfiguration(Type(listType), make(Type(configType), 1, "offered", &deleted));
            // A refused configuration is deleted by the time the call is over, while a kept one
            // lives on with the tree.
            QCOMPARE(deleted.isEmpty(), kept);
            QCOMPARE(taken != nullptr, kept);
            for (Type type : AllTypes)
                QCOMPARE(tree.configurationsOfType(type).size(),
                         kept && int(type) == listType ? 1 : 0);
            if (kept) {
                QCOMPARE(tree.configuration(Type(listType), 1), taken);
                QCOMPARE(taken->name, QString("offered"));
                QCOMPARE(int(tree.configuration(Type(listType), 1)->type()), configType);
            }
            // A null configuration is refused without adding an empty entry, which the unchanged
            // size confirms.
            QVERIFY(!tree.addConfiguration(QConfiguration::CONFIG_TYPE_RC, nullptr));
            QCOMPARE(tree.configurationsOfType(QConfiguration::CONFIG_TYPE_RC).size(),
                     kept && listType == 0 ? 1 : 0);
        }
        // One deletion in either case: at once for a refused configuration, with the tree for a
        // kept one.
        QCOMPARE(deleted, QStringList{"offered"});
    }

    // Duplicate numbers are allowed in a list. Lookup and the current configuration both settle on
    // the earliest entry, so First wins over Second for number 3.
    void lookupTakesTheFirstWithTheNumber()
    {
        QConfigTreeWidget tree;
        fill(tree, QConfiguration::CONFIG_TYPE_RC, "First:3 Second:3 Other:4");
        QCOMPARE(tree.configuration(QConfiguration::CONFIG_TYPE_RC, 3)->name, QString("First"));
        QVERIFY(!tree.configuration(QConfiguration::CONFIG_TYPE_RC, 5));
        QVERIFY(!tree.configuration(QConfiguration::CONFIG_TYPE_PARAMS, 3));
        tree.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 3);
        QCOMPARE(tree.currentConfiguration(QConfiguration::CONFIG_TYPE_RC)->name, QString("First"));
        // The cast succeeds only if the tree returns the very object of the derived class that was
        // added, not a plain copy of its base.
        auto *set = dynamic_cast<QRemoteControlsConfiguration *>(
            tree.configuration(QConfiguration::CONFIG_TYPE_RC, 4));
        QVERIFY(set);
        QCOMPARE(set->hash().size(), 8);
    }

    void setCurrentConfiguration_data()
    {
        QTest::addColumn<QString>("units");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("current");

        QTest::newRow("existing number") << "A:1 B:3" << 255 << 1 << 1;
        QTest::newRow("another existing number") << "A:1 B:3" << 1 << 3 << 3;
        // Choosing a missing number does not keep the old choice: with 3 current, asking for 7
        // leaves 255.
        QTest::newRow("missing number clears") << "A:1 B:3" << 3 << 7 << 255;
        QTest::newRow("255 clears") << "A:1 B:3" << 3 << 255 << 255;
        QTest::newRow("empty list") << "" << 255 << 0 << 255;
    }

    void setCurrentConfiguration()
    {
        QFETCH(QString, units);
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(int, current);

        for (Type type : {QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_EXEDEV}) {
            QConfigTreeWidget tree;
            fill(tree, type, units);
            tree.setCurrentConfiguration(type, quint8(before));
            // Confirms the starting point, so that a row cannot pass merely because the first
            // choice had no effect.
            QCOMPARE(int(tree.currentNumber(type)), before);
            tree.setCurrentConfiguration(type, quint8(chosen));
            QCOMPARE(int(tree.currentNumber(type)), current);
            QConfiguration *config = tree.currentConfiguration(type);
            // Number and pointer have to agree: a null pointer goes with 255, and a found
            // configuration carries the current number.
            QCOMPARE(config ? int(config->number) : 255, current);
            // Each type has a current number of its own.
            for (Type other : AllTypes) {
                if (other != type)
                    QCOMPARE(tree.currentNumber(other), quint8(255));
            }
        }
    }

    // Removing and clearing have nothing to compare here; the calls just have to return without
    // failing for types the tree does not register.
    void unregisteredTypesHaveNoCurrent()
    {
        QConfigTreeWidget tree;
        for (int value : {3, 4, 5, -1, 1000}) {
            tree.setCurrentConfiguration(Type(value), 0);
            QCOMPARE(tree.currentNumber(Type(value)), quint8(255));
            tree.removeConfiguration(Type(value), 0);
            tree.clearConfigurations(Type(value));
        }
    }

    void removeConfiguration_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("deleted");

        // B and C share number 1. Removal takes B alone, and the current number becomes 255
        // although C would still match it.
        QTest::newRow("the current unit") << 1 << "A:0 C:1 D:2" << 255 << QStringList{"B"};
        QTest::newRow("another unit") << 2 << "A:0 B:1 C:1" << 1 << QStringList{"D"};
        QTest::newRow("a missing number") << 9 << "A:0 B:1 C:1 D:2" << 1 << QStringList();
    }

    void removeConfiguration()
    {
        QFETCH(int, removed);
        QFETCH(QString, left);
        QFETCH(int, current);
        QFETCH(QStringList, deleted);

        QStringList log;
        QConfigTreeWidget tree;
        fill(tree, QConfiguration::CONFIG_TYPE_EXEDEV, "A:0 B:1 C:1 D:2", &log);
        tree.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        tree.removeConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, quint8(removed));
        // Checked while the tree is alive, so the removed configuration has to be deleted at once
        // and not together with the tree.
        QCOMPARE(log, deleted);
        QCOMPARE(listed(tree, QConfiguration::CONFIG_TYPE_EXEDEV), left);
        QCOMPARE(int(tree.currentNumber(QConfiguration::CONFIG_TYPE_EXEDEV)), current);
    }

    // Clearing a list leaves its current number pointing at nothing, so a configuration with that
    // number added later is current again without being chosen.
    void clearKeepsTheCurrentNumber()
    {
        QStringList log;
        QConfigTreeWidget tree;
        fill(tree, QConfiguration::CONFIG_TYPE_PARAMS, "P1:1 P2:2 P3:3", &log);
        // Uses number 2 as well, to show that clearing one type leaves an equal number in another
        // alone.
        fill(tree, QConfiguration::CONFIG_TYPE_RC, "R:2", &log);
        tree.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);

        tree.clearConfigurations(QConfiguration::CONFIG_TYPE_PARAMS);
        QCOMPARE(log, (QStringList{"P1", "P2", "P3"}));
        QVERIFY(tree.configurationsOfType(QConfiguration::CONFIG_TYPE_PARAMS).isEmpty());
        QCOMPARE(tree.configurationsOfType(QConfiguration::CONFIG_TYPE_RC).size(), 1);
        QVERIFY(!tree.currentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS));
        QCOMPARE(tree.currentNumber(QConfiguration::CONFIG_TYPE_PARAMS), quint8(2));

        fill(tree, QConfiguration::CONFIG_TYPE_PARAMS, "Again:2");
        QCOMPARE(tree.currentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS)->name, QString("Again"));
    }

    // The counterpart of the previous test: a rebuild between clearing and refilling drops the
    // number, so the new R:2 is not current.
    void rebuildForgetsAGoneCurrent()
    {
        QConfigTreeWidget tree;
        fill(tree, QConfiguration::CONFIG_TYPE_RC, "R:2");
        tree.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 2);
        tree.clearConfigurations(QConfiguration::CONFIG_TYPE_RC);
        tree.rebuild();
        QCOMPARE(tree.currentNumber(QConfiguration::CONFIG_TYPE_RC), quint8(255));
        fill(tree, QConfiguration::CONFIG_TYPE_RC, "R:2");
        QVERIFY(!tree.currentConfiguration(QConfiguration::CONFIG_TYPE_RC));
    }

    void sortByName_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("sorted");

        const int rc = QConfiguration::CONFIG_TYPE_RC;
        const int params = QConfiguration::CONFIG_TYPE_PARAMS;
        const int units = QConfiguration::CONFIG_TYPE_EXEDEV;
        QTest::newRow("number 0 already first") << rc << "Beta:5 Alpha:0 Gamma:1"
                                                << "Alpha:0 Beta:5 Gamma:1";
        QTest::newRow("number 0 brought to the front")
            << rc << "Omega:3 Beta:5 Alpha:0" << "Alpha:0 Beta:5 Omega:3";
        QTest::newRow("number 0 keeps the front whatever its name")
            << rc << "Alpha:4 Zulu:0 Beta:1" << "Zulu:0 Alpha:4 Beta:1";
        // Without a number 0 the first entry takes the reserved place: Omega stays ahead of Alpha,
        // and sorting starts from the second entry.
        QTest::newRow("no number 0: the first stays") << rc << "Omega:4 Alpha:9" << "Omega:4 Alpha:9";
        QTest::newRow("no number 0, the rest sorted")
            << rc << "Omega:4 Gamma:9 Alpha:8" << "Omega:4 Alpha:8 Gamma:9";
        QTest::newRow("parameter sets reserve number 0 too")
            << params << "Beta:1 Alpha:2 Zero:0" << "Zero:0 Alpha:2 Beta:1";
        // For this type number 0 is an ordinary entry, so Omega:0 moves behind Alpha:1.
        QTest::newRow("control units reserve nothing") << units << "Omega:0 Alpha:1" << "Alpha:1 Omega:0";
        QTest::newRow("cyrillic names") << units << "Склад:0 Гараж:1 Ворота:2"
                                        << "Ворота:2 Гараж:1 Склад:0";
        QTest::newRow("a single set") << rc << "Only:7" << "Only:7";
    }

    void sortByName()
    {
        QFETCH(int, type);
        QFETCH(QString, given);
        QFETCH(QString, sorted);

        QConfigTreeWidget tree;
        fill(tree, Type(type), given);
        // Adding keeps the given order; sorting happens in rebuild().
        QCOMPARE(listed(tree, Type(type)), given);
        tree.rebuild();
        QCOMPARE(listed(tree, Type(type)), sorted);
        // A second rebuild must change nothing, which would fail if the reserved first place were
        // picked differently on a sorted list.
        tree.rebuild();
        QCOMPARE(listed(tree, Type(type)), sorted);
    }

    // Sorting has to be stable. The entries called Same stay as 9, 1, 5 and are not reordered by
    // number, however often the tree is rebuilt.
    void equalNamesKeepTheirOrder()
    {
        QConfigTreeWidget tree;
        fill(tree, QConfiguration::CONFIG_TYPE_RC, "First:0 Same:9 Same:1 Other:2 Same:5");
        fill(tree, QConfiguration::CONFIG_TYPE_EXEDEV, "Same:3 Same:1 Same:2");
        for (int i = 0; i < 5; ++i) {
            tree.rebuild();
            QCOMPARE(listed(tree, QConfiguration::CONFIG_TYPE_RC), QString("First:0 Other:2 Same:9 Same:1 Same:5"));
            QCOMPARE(listed(tree, QConfiguration::CONFIG_TYPE_EXEDEV), QString("Same:3 Same:1 Same:2"));
        }
    }

    void destructionDeletesEveryConfiguration()
    {
        // Declared ahead of the tree, so it still exists if a failed check leaves the function
        // before the reset.
        QStringList log;
        auto tree = std::make_unique<QConfigTreeWidget>();
        fill(*tree, QConfiguration::CONFIG_TYPE_RC, "R1:0 R2:1", &log);
        fill(*tree, QConfiguration::CONFIG_TYPE_PARAMS, "P1:0", &log);
        fill(*tree, QConfiguration::CONFIG_TYPE_EXEDEV, "U1:0 U2:1", &log);
        QVERIFY(log.isEmpty());
        tree.reset();
        QCOMPARE(log, (QStringList{"R1", "R2", "P1", "U1", "U2"}));
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included below, after the class
// definition.
PORTIVO_TEST(TestQConfigTreeWidget)
#include "tst_qconfigtreewidget.moc"
