/*
 * Checks the registry that owns configurations in one list per type, keeps a current number for
 * each registered type and signals its views. The tests fill a fresh registry from short
 * "name:number" strings and read the lists back in the same form, so a whole expected order is one
 * string. The entries are subclasses that log their name when deleted, which makes ownership and
 * the moment of deletion visible. Adding does not sort and clearing a list keeps its current
 * number; rebuild() does the sorting, drops a current number that is gone and then tells the
 * views, so the order of these calls matters.
 */
#include "common/testregistry.h"
#include "configs/qconfigregistry.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qexeflashconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;

// Notes its name in a log when it is deleted.
template <class Base>
class Tracked : public Base
{
public:
    // The log comes first and everything after it is forwarded to the base constructor, so one
    // template serves bases whose constructors take different arguments.
    template <class... Args>
    Tracked(QStringList *log, Args &&...args) : Base(std::forward<Args>(args)...), m_log(log)
    {
    }
    // Runs before the base destructor, so the name can still be read. The override compiles only
    // if the base destructor is virtual, which is also what brings a deletion through a
    // QConfiguration pointer here.
    ~Tracked() override { m_log->append(this->name); }

private:
    // Not owned; the log has to outlive the entry, because the last use is in the destructor.
    QStringList *m_log;
};

std::unique_ptr<QConfiguration> make(Type type, quint8 number, const QString &name,
                                     QStringList *log = nullptr)
{
    // Takes the names of entries made without a log. It is static because those entries write to
    // it on deletion, long after this call has returned.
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
    case QConfiguration::CONFIG_TYPE_FLASH: {
        // This constructor is given no name, so the name is set afterwards.
        auto entry = std::make_unique<Tracked<QExeFlashConfiguration>>(l, number);
        entry->name = name;
        return entry;
    }
    }
    return nullptr;
}

// "Beta:5 Alpha:0" -> configurations named and numbered so, in this order.
void fill(QConfigRegistry &registry, Type type, const QString &items, QStringList *log = nullptr)
{
    // Skipping empty parts makes an empty string add nothing. Names can hold neither a space nor a
    // colon, and each item needs its ":number", since at(1) is read without a check.
    for (const QString &item : items.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(':');
        registry.addConfiguration(type, make(type, quint8(parts.at(1).toUInt()), parts.at(0), log));
    }
}

// The inverse of fill(): entries in list order, with an empty string for an empty list.
QString listed(const QConfigRegistry &registry, Type type)
{
    QStringList items;
    for (const QConfiguration *config : registry.configurationsOfType(type))
        items << config->name + ':' + QString::number(config->number);
    return items.join(' ');
}

// Includes the two kinds the registry does not keep, so loops over it also show that nothing lands
// in a wrong list.
const QList<Type> AllTypes{QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                           QConfiguration::CONFIG_TYPE_EXEDEV, QConfiguration::CONFIG_TYPE_LINK,
                           QConfiguration::CONFIG_TYPE_FLASH};

} // namespace

class TestQConfigRegistry : public QObject
{
    Q_OBJECT

private slots:
    void newRegistryIsEmpty()
    {
        QConfigRegistry registry;
        QCOMPARE(registry.registeredTypes(),
                 (QList<Type>{QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                              QConfiguration::CONFIG_TYPE_EXEDEV}));
        // Runs past both ends of the registered types 0 to 2. An unregistered value must behave
        // like an empty list, with 255 for no current number.
        for (int value = -1; value <= 7; ++value) {
            const Type type = Type(value);
            QVERIFY(registry.configurationsOfType(type).isEmpty());
            QVERIFY(!registry.currentConfiguration(type));
            QVERIFY(!registry.configuration(type, 0));
            QCOMPARE(registry.currentNumber(type), quint8(255));
        }
    }

    void onlyThreeKindsAreKept_data()
    {
        QTest::addColumn<int>("listType");
        QTest::addColumn<int>("configType");
        QTest::addColumn<bool>("kept");

        for (Type type : AllTypes) {
            // Relies on the order of the enum: the three registered kinds come first, and the link
            // and flash kinds follow.
            const bool registered = type <= QConfiguration::CONFIG_TYPE_EXEDEV;
            QTest::addRow("type %d", int(type)) << int(type) << int(type) << registered;
        }
        // The entry's own type has to match the list it is offered to; a registered list alone is
        // not enough.
        QTest::newRow("parameter set filed as an rc set") << 0 << 1 << false;
        QTest::newRow("rc set filed as a control unit") << 2 << 0 << false;
        QTest::newRow("no type at all") << 9 << 0 << false;
    }

    void onlyThreeKindsAreKept()
    {
        QFETCH(int, listType);
        QFETCH(int, configType);
        QFETCH(bool, kept);

        // Declared outside the inner block so that it outlives the registry and can be checked
        // after the registry has deleted its entries.
        QStringList deleted;
        {
            QConfigRegistry registry;
            QConfiguration *taken =
                registry.addConfiguration(Type(listType), make(Type(configType), 1, "offered", &deleted));
            // addConfiguration() takes the entry over in either case. A refused one is already
            // deleted here and null was returned; a kept one is alive and the returned pointer
            // refers to it.
            QCOMPARE(deleted.isEmpty(), kept);
            QCOMPARE(taken != nullptr, kept);
            for (Type type : AllTypes)
                QCOMPARE(registry.configurationsOfType(type).size(),
                         kept && int(type) == listType ? 1 : 0);
            if (kept) {
                QCOMPARE(registry.configuration(Type(listType), 1), taken);
                QCOMPARE(taken->name, QString("offered"));
                QCOMPARE(int(registry.configuration(Type(listType), 1)->type()), configType);
            }
            QVERIFY(!registry.addConfiguration(QConfiguration::CONFIG_TYPE_RC, nullptr));
            QCOMPARE(registry.configurationsOfType(QConfiguration::CONFIG_TYPE_RC).size(),
                     kept && listType == 0 ? 1 : 0);
        }
        // Exactly one deletion in every row: at the refusal, or together with the registry at the
        // end of the block.
        QCOMPARE(deleted, QStringList{"offered"});
    }

    void lookupTakesTheFirstWithTheNumber()
    {
        QConfigRegistry registry;
        // Numbers need not be unique. Both the lookup by number and the current configuration
        // settle on the earlier entry, here First rather than Second.
        fill(registry, QConfiguration::CONFIG_TYPE_RC, "First:3 Second:3 Other:4");
        QCOMPARE(registry.configuration(QConfiguration::CONFIG_TYPE_RC, 3)->name, QString("First"));
        QVERIFY(!registry.configuration(QConfiguration::CONFIG_TYPE_RC, 5));
        QVERIFY(!registry.configuration(QConfiguration::CONFIG_TYPE_PARAMS, 3));
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 3);
        QCOMPARE(registry.currentConfiguration(QConfiguration::CONFIG_TYPE_RC)->name, QString("First"));
        auto *set = dynamic_cast<QRemoteControlsConfiguration *>(
            registry.configuration(QConfiguration::CONFIG_TYPE_RC, 4));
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
        // A number without an entry is not remembered: choosing 7 drops the earlier 3 and leaves
        // 255.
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
            QConfigRegistry registry;
            fill(registry, type, units);
            registry.setCurrentConfiguration(type, quint8(before));
            QCOMPARE(int(registry.currentNumber(type)), before);
            registry.setCurrentConfiguration(type, quint8(chosen));
            QCOMPARE(int(registry.currentNumber(type)), current);
            QConfiguration *config = registry.currentConfiguration(type);
            // Pointer and number must agree: a null configuration goes with 255, and any other
            // carries the current number itself.
            QCOMPARE(config ? int(config->number) : 255, current);
            // Each type has a current number of its own.
            for (Type other : AllTypes) {
                if (other != type)
                    QCOMPARE(registry.currentNumber(other), quint8(255));
            }
        }
    }

    void unregisteredTypesHaveNoCurrent()
    {
        QConfigRegistry registry;
        // Values just above the registered types and far outside them. Setting must leave 255,
        // while removing and clearing only have to return without harm.
        for (int value : {3, 4, 5, -1, 1000}) {
            registry.setCurrentConfiguration(Type(value), 0);
            QCOMPARE(registry.currentNumber(Type(value)), quint8(255));
            registry.removeConfiguration(Type(value), 0);
            registry.clearConfigurations(Type(value));
        }
    }

    void removeConfiguration_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("deleted");

        // B and C share number 1. Only the first, B, is removed, and the current number is cleared
        // although C still carries it, so the selection does not slip to another unit.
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

        // Declared before the registry, so it is destroyed after it; the entries left over still
        // write to it when the registry goes.
        QStringList log;
        QConfigRegistry registry;
        fill(registry, QConfiguration::CONFIG_TYPE_EXEDEV, "A:0 B:1 C:1 D:2", &log);
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        registry.removeConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, quint8(removed));
        QCOMPARE(log, deleted);
        QCOMPARE(listed(registry, QConfiguration::CONFIG_TYPE_EXEDEV), left);
        QCOMPARE(int(registry.currentNumber(QConfiguration::CONFIG_TYPE_EXEDEV)), current);
    }

    void clearKeepsTheCurrentNumber()
    {
        QStringList log;
        QConfigRegistry registry;
        fill(registry, QConfiguration::CONFIG_TYPE_PARAMS, "P1:1 P2:2 P3:3", &log);
        fill(registry, QConfiguration::CONFIG_TYPE_RC, "R:2", &log);
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);

        registry.clearConfigurations(QConfiguration::CONFIG_TYPE_PARAMS);
        QCOMPARE(log, (QStringList{"P1", "P2", "P3"}));
        QVERIFY(registry.configurationsOfType(QConfiguration::CONFIG_TYPE_PARAMS).isEmpty());
        QCOMPARE(registry.configurationsOfType(QConfiguration::CONFIG_TYPE_RC).size(), 1);
        QVERIFY(!registry.currentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS));
        // The number stays although no entry answers to it, so the current configuration is null
        // for now. Reading the list in again brings the selection back, as the entry Again:2
        // shows.
        QCOMPARE(registry.currentNumber(QConfiguration::CONFIG_TYPE_PARAMS), quint8(2));

        fill(registry, QConfiguration::CONFIG_TYPE_PARAMS, "Again:2");
        QCOMPARE(registry.currentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS)->name, QString("Again"));
    }

    void rebuildForgetsAGoneCurrent()
    {
        QConfigRegistry registry;
        fill(registry, QConfiguration::CONFIG_TYPE_RC, "R:2");
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 2);
        registry.clearConfigurations(QConfiguration::CONFIG_TYPE_RC);
        // The contrast to the test above: a rebuild between clearing and filling finds no entry 2
        // and resets the number, so a later entry 2 is not current.
        registry.rebuild();
        QCOMPARE(registry.currentNumber(QConfiguration::CONFIG_TYPE_RC), quint8(255));
        fill(registry, QConfiguration::CONFIG_TYPE_RC, "R:2");
        QVERIFY(!registry.currentConfiguration(QConfiguration::CONFIG_TYPE_RC));
    }

    void sortByName_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("sorted");

        const int rc = QConfiguration::CONFIG_TYPE_RC;
        const int params = QConfiguration::CONFIG_TYPE_PARAMS;
        const int units = QConfiguration::CONFIG_TYPE_EXEDEV;
        // Remote control and parameter sets have a fixed first place. An entry with number 0 takes
        // it whatever its name, otherwise the entry already there keeps it, and only the rest is
        // sorted. "Omega:4 Gamma:9 Alpha:8" has no 0, so Omega stays and Alpha and Gamma change
        // places.
        QTest::newRow("number 0 already first") << rc << "Beta:5 Alpha:0 Gamma:1"
                                                << "Alpha:0 Beta:5 Gamma:1";
        QTest::newRow("number 0 brought to the front")
            << rc << "Omega:3 Beta:5 Alpha:0" << "Alpha:0 Beta:5 Omega:3";
        QTest::newRow("number 0 keeps the front whatever its name")
            << rc << "Alpha:4 Zulu:0 Beta:1" << "Zulu:0 Alpha:4 Beta:1";
        QTest::newRow("no number 0: the first stays") << rc << "Omega:4 Alpha:9" << "Omega:4 Alpha:9";
        QTest::newRow("no number 0, the rest sorted")
            << rc << "Omega:4 Gamma:9 Alpha:8" << "Omega:4 Alpha:8 Gamma:9";
        QTest::newRow("parameter sets reserve number 0 too")
            << params << "Beta:1 Alpha:2 Zero:0" << "Zero:0 Alpha:2 Beta:1";
        // Here number 0 is an ordinary number, and the whole list is sorted by name.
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

        QConfigRegistry registry;
        fill(registry, Type(type), given);
        // Adding keeps the given order; sorting waits for rebuild().
        QCOMPARE(listed(registry, Type(type)), given);
        registry.rebuild();
        QCOMPARE(listed(registry, Type(type)), sorted);
        // Sorting a sorted list must change nothing. This matters where no entry has number 0,
        // because the first place then depends on the order found.
        registry.rebuild();
        QCOMPARE(listed(registry, Type(type)), sorted);
    }

    void equalNamesKeepTheirOrder()
    {
        QConfigRegistry registry;
        // Three entries share a name and come in the order 9, 1, 5. They must stay so and not be
        // ordered by number, however often the list is rebuilt.
        fill(registry, QConfiguration::CONFIG_TYPE_RC, "First:0 Same:9 Same:1 Other:2 Same:5");
        fill(registry, QConfiguration::CONFIG_TYPE_EXEDEV, "Same:3 Same:1 Same:2");
        for (int i = 0; i < 5; ++i) {
            registry.rebuild();
            QCOMPARE(listed(registry, QConfiguration::CONFIG_TYPE_RC), QString("First:0 Other:2 Same:9 Same:1 Same:5"));
            QCOMPARE(listed(registry, QConfiguration::CONFIG_TYPE_EXEDEV), QString("Same:3 Same:1 Same:2"));
        }
    }

    // A view hears what it must redraw: every rebuild once, with the lists
    // already sorted and a gone current number already cleared; every
    // setting of a current number, also an unchanged or cleared one.
    void tellsItsViews()
    {
        QConfigRegistry registry;
        fill(registry, QConfiguration::CONFIG_TYPE_RC, "Zed:0 Beta:4 Alpha:2");
        // Chosen before the connections are made, so these two calls are not among the recorded
        // signals.
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 4);
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 1);
        QList<Type> current;
        connect(&registry, &QConfigRegistry::currentChanged, this, [&current](Type type) { current << type; });
        QSignalSpy sync(&registry, &QConfigRegistry::rcSyncChanged);
        QStringList seen;
        // Reads the registry while the signal is being delivered, so each noted string proves that
        // sorting and the check of the current number were done before the views were told.
        connect(&registry, &QConfigRegistry::rebuilt, this, [&] {
            seen << listed(registry, QConfiguration::CONFIG_TYPE_RC) + " current "
                        + QString::number(registry.currentNumber(QConfiguration::CONFIG_TYPE_RC));
        });

        registry.removeConfiguration(QConfiguration::CONFIG_TYPE_RC, 2);
        fill(registry, QConfiguration::CONFIG_TYPE_RC, "Able:2");
        registry.clearConfigurations(QConfiguration::CONFIG_TYPE_PARAMS);
        // Removing, adding and clearing do not redraw a view by themselves; the caller ends a
        // batch of changes with one rebuild().
        QVERIFY(seen.isEmpty());
        registry.rebuild();
        QCOMPARE(seen, QStringList{"Zed:0 Able:2 Beta:4 current 4"});

        // Cleared and read again without the current set.
        registry.clearConfigurations(QConfiguration::CONFIG_TYPE_RC);
        fill(registry, QConfiguration::CONFIG_TYPE_RC, "Beta:9 Zed:0 Able:2");
        registry.rebuild();
        QCOMPARE(seen.last(), QString("Zed:0 Able:2 Beta:9 current 255"));
        // The rebuild changed the current number from 4 to 255, yet currentChanged was not sent. A
        // view has to take that change from rebuilt.
        QVERIFY(current.isEmpty());

        // Four calls give four signals: a new number, the same one again, a missing one that
        // clears, and 255 for a type that had no current number. None of them causes a rebuild.
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 9);
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 9);
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 7);
        registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 255);
        QCOMPARE(current, (QList<Type>{QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_RC,
                                       QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS}));
        QCOMPARE(seen.size(), 2);
        QVERIFY(sync.isEmpty());
        // Sends rcSyncChanged alone; the number of rebuilds stays at 2.
        registry.refreshRcSync();
        QCOMPARE(sync.size(), 1);
        QCOMPARE(seen.size(), 2);
    }

    void destructionDeletesEveryConfiguration()
    {
        QStringList log;
        // Held by pointer so that the registry can be destroyed at a chosen point while the log
        // remains to be checked.
        auto registry = std::make_unique<QConfigRegistry>();
        fill(*registry, QConfiguration::CONFIG_TYPE_RC, "R1:0 R2:1", &log);
        fill(*registry, QConfiguration::CONFIG_TYPE_PARAMS, "P1:0", &log);
        fill(*registry, QConfiguration::CONFIG_TYPE_EXEDEV, "U1:0 U2:1", &log);
        QVERIFY(log.isEmpty());
        registry.reset();
        // Deletion goes type by type in the order of the registered types, and within a type in
        // list order.
        QCOMPARE(log, (QStringList{"R1", "R2", "P1", "U1", "U2"}));
    }
};

PORTIVO_TEST(TestQConfigRegistry)
#include "tst_qconfigregistry.moc"
