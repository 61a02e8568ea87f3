/*
 * Checks a sorted set of remote controls through the calls that change it, comparing the resulting
 * list and, for most of them, its hash. The starting list is usually built by setOf(), which adds
 * entries one at a time. Entries are ordered by system, id and group, and those sharing a system
 * and id also share an owner, so adding, updating or renaming one can alter its neighbours. The
 * hash follows from the list alone, which is why hashOf() or a freshly filled set can serve as the
 * reference.
 */
#include "common/testregistry.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QtTest>

namespace {

using RcList = QList<QRemoteControl>;

// Takes the system first, following the sort key, while the QRemoteControl constructor takes it
// second to last. A row can then give the key and leave the rest to the defaults.
QRemoteControl rc(int system, uint id, ushort group, const QString &owner = QString(),
                  bool active = true, int workMode = 0, int scriptAction = 0)
{
    return QRemoteControl(id, group, owner, active, workMode, system, scriptAction);
}

// Builds a list as it stands, duplicates and all.
QRemoteControlsConfiguration setOf(const RcList &list)
{
    // setRemoteControls() would drop entries, so they are added singly. Adding still renames
    // earlier entries of the same system and id, so the rows give such entries one owner from the
    // start.
    QRemoteControlsConfiguration set(1, "set");
    for (const QRemoteControl &entry : list)
        set.addRemoteControl(entry);
    return set;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Tessel has the larger id of the two but the smaller system, so it sorts before Lumen.
const QRemoteControl Tessel(0x00123456, 5, "abc", true, 1, 2, 2);
const QRemoteControl Lumen(0x000ABCDE, 0x155, QString(), false, 3, 3, 0);

} // namespace

class TestQRemoteControlsConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void hashExamples_data()
    {
        QTest::addColumn<RcList>("added");
        QTest::addColumn<QByteArray>("hash");
        QTest::addColumn<int>("lastIndex");

        // An empty set has a hash as well, eight FF bytes, and no index is returned because
        // nothing is added.
        QTest::newRow("empty set") << RcList() << hex("FF FF FF FF FF FF FF FF") << -1;
        QTest::newRow("one tessel") << RcList{Tessel} << hex("1F 73 72 2C 96 22 3E 1B") << 0;
        QTest::newRow("tessel, then lumen 2")
            << RcList{Tessel, Lumen} << hex("56 88 FC DA EC 7C 77 B8") << 1;
        // The order of adding must not affect the hash, since each entry is placed by its key. The
        // last index is 0 because Tessel goes in ahead of Lumen.
        QTest::newRow("lumen 2, then tessel")
            << RcList{Lumen, Tessel} << hex("56 88 FC DA EC 7C 77 B8") << 0;
    }

    void hashExamples()
    {
        QFETCH(RcList, added);
        QFETCH(QByteArray, hash);
        QFETCH(int, lastIndex);

        QRemoteControlsConfiguration bySteps(0, "Office");
        int index = -1;
        for (const QRemoteControl &entry : added)
            index = bySteps.addRemoteControl(entry);
        QCOMPARE(index, lastIndex);
        QCOMPARE(bySteps.hash().toHex(' '), hash.toHex(' '));

        QRemoteControlsConfiguration atOnce(0, "Office");
        // Filling the set in one call has to give the same hash as adding entry by entry.
        atOnce.setRemoteControls(added);
        QCOMPARE(atOnce.hash().toHex(' '), hash.toHex(' '));
        QCOMPARE(QRemoteControlsConfiguration::hashOf(atOnce.remoteControls()), hash);
    }

    void hashFollowsEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<RcList>("expected");

        const RcList both{Tessel, Lumen};
        QTest::newRow("clear") << "clear" << RcList();
        QTest::newRow("remove") << "remove" << RcList{Tessel};
        // The new entry comes after Tessel by system and before Lumen by id, 1 against 0xABCDE.
        QTest::newRow("add") << "add" << RcList{Tessel, rc(3, 1, 0), Lumen};
        // System, id and group all match Lumen, so the entry becomes active as well as getting the
        // new owner.
        QTest::newRow("update") << "update"
                                << RcList{Tessel, rc(3, 0xABCDE, 0x155, "new", true, 3, 0)};
        QTest::newRow("set owner") << "owner" << RcList{rc(2, 0x123456, 5, "Склад", true, 1, 2), Lumen};
        QTest::newRow("set list") << "list" << RcList{Lumen};
    }

    void hashFollowsEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(RcList, expected);

        QRemoteControlsConfiguration set(0, "Office");
        set.setRemoteControls({Tessel, Lumen});
        // Kept so that a hash left over from before the change is caught. The comparison with
        // fresh then shows that the path by which the set reached its list does not matter.
        const QByteArray before = set.hash();
        if (change == "clear")
            set.clear();
        else if (change == "remove")
            set.removeRemoteControl(Lumen, false);
        else if (change == "add")
            set.addRemoteControl(rc(3, 1, 0));
        else if (change == "update")
            set.updateRemoteControl(rc(3, 0xABCDE, 0x155, "new", true, 3, 0));
        else if (change == "owner")
            set.setOwnerName(0x123456, QRemoteControl::RC_SYSTEM_TESSEL, QStringLiteral("Склад"));
        else if (change == "list")
            set.setRemoteControls({Lumen});

        QCOMPARE(set.remoteControls(), expected);
        QVERIFY(set.hash() != before);
        // This set is given no name while the other is called "Office", so equal hashes also show
        // that the name is left out.
        QRemoteControlsConfiguration fresh;
        fresh.setRemoteControls(expected);
        QCOMPARE(set.hash(), fresh.hash());
    }

    void addRemoteControl_data()
    {
        QTest::addColumn<RcList>("initial");
        QTest::addColumn<QRemoteControl>("added");
        QTest::addColumn<int>("index");
        QTest::addColumn<RcList>("expected");

        QTest::newRow("empty set") << RcList() << rc(2, 5, 0) << 0 << RcList{rc(2, 5, 0)};
        QTest::newRow("appended after a smaller id")
            << RcList{rc(2, 1, 0)} << rc(2, 5, 0) << 1 << RcList{rc(2, 1, 0), rc(2, 5, 0)};
        QTest::newRow("inserted before a larger id")
            << RcList{rc(2, 1, 0)} << rc(2, 0, 0) << 0 << RcList{rc(2, 0, 0), rc(2, 1, 0)};
        // An equal key makes a second entry, placed behind the first at index 1. The older entry
        // takes the owner "B" but stays active.
        QTest::newRow("an equal key goes after, no duplicate check")
            << RcList{rc(2, 5, 0, "A")} << rc(2, 5, 0, "B", false) << 1
            << RcList{rc(2, 5, 0, "B"), rc(2, 5, 0, "B", false)};
        // Group 3 lands between 0 and 7, hence index 1. The owner "B" spreads to the other groups
        // of id 5 but not to id 6.
        QTest::newRow("another group joins its id and renames it")
            << RcList{rc(2, 5, 0, "A"), rc(2, 5, 7, "A"), rc(2, 6, 0, "C")} << rc(2, 5, 3, "B") << 1
            << RcList{rc(2, 5, 0, "B"), rc(2, 5, 3, "B"), rc(2, 5, 7, "B"), rc(2, 6, 0, "C")};
        QTest::newRow("same id in another system keeps its owner")
            << RcList{rc(3, 5, 0, "L")} << rc(2, 5, 0, "T") << 0
            << RcList{rc(2, 5, 0, "T"), rc(3, 5, 0, "L")};
        QTest::newRow("negative system goes first")
            << RcList{rc(0, 1, 0), rc(2, 1, 0)} << rc(-123, 99, 0) << 0
            << RcList{rc(-123, 99, 0), rc(0, 1, 0), rc(2, 1, 0)};
        // As a signed number 0x80000000 would be the smallest id, and the added entry would get
        // index 1, not 0.
        QTest::newRow("ids above 0x7FFFFFFF go last")
            << RcList{rc(2, 0x80000000, 0)} << rc(2, 0x7FFFFFFF, 0) << 0
            << RcList{rc(2, 0x7FFFFFFF, 0), rc(2, 0x80000000, 0)};
    }

    void addRemoteControl()
    {
        QFETCH(RcList, initial);
        QFETCH(QRemoteControl, added);
        QFETCH(int, index);
        QFETCH(RcList, expected);

        QRemoteControlsConfiguration set = setOf(initial);
        QCOMPARE(set.addRemoteControl(added), index);
        QCOMPARE(set.remoteControls(), expected);
        QCOMPARE(set.hash(), QRemoteControlsConfiguration::hashOf(expected));
    }

    void removeRemoteControl_data()
    {
        QTest::addColumn<RcList>("initial");
        QTest::addColumn<QRemoteControl>("removed");
        QTest::addColumn<bool>("all");
        QTest::addColumn<RcList>("expected");

        const RcList three{rc(2, 4, 0), rc(2, 5, 0), rc(2, 5, 1), rc(2, 5, 2), rc(2, 6, 0)};
        // Without the all flag the group must match too, so group 9 removes nothing. With the flag
        // the group is ignored, and the three entries of id 5 go.
        QTest::newRow("group matches nothing") << three << rc(2, 5, 9) << false << three;
        QTest::newRow("all entries of the id and system")
            << three << rc(2, 5, 9) << true << RcList{rc(2, 4, 0), rc(2, 6, 0)};
        QTest::newRow("the one with the group")
            << three << rc(2, 5, 1) << false
            << RcList{rc(2, 4, 0), rc(2, 5, 0), rc(2, 5, 2), rc(2, 6, 0)};
        // Without the flag one call removes a single entry even when several match. The blocked
        // entry that remains shows which of the two went.
        QTest::newRow("only the first of equal entries")
            << RcList{rc(2, 5, 1, "A"), rc(2, 5, 1, "A", false)} << rc(2, 5, 1) << false
            << RcList{rc(2, 5, 1, "A", false)};
        QTest::newRow("same id in another system stays")
            << RcList{rc(2, 5, 0), rc(3, 5, 0)} << rc(3, 5, 0) << true << RcList{rc(2, 5, 0)};
        QTest::newRow("owner and state play no part")
            << RcList{rc(2, 5, 0, "A", true, 3)} << rc(2, 5, 0, "Z", false, 0) << false << RcList();
        QTest::newRow("empty set") << RcList() << rc(2, 5, 0) << true << RcList();
    }

    void removeRemoteControl()
    {
        QFETCH(RcList, initial);
        QFETCH(QRemoteControl, removed);
        QFETCH(bool, all);
        QFETCH(RcList, expected);

        QRemoteControlsConfiguration set = setOf(initial);
        set.removeRemoteControl(removed, all);
        QCOMPARE(set.remoteControls(), expected);
        QCOMPARE(set.hash(), QRemoteControlsConfiguration::hashOf(expected));
    }

    void setRemoteControls_data()
    {
        QTest::addColumn<RcList>("given");
        QTest::addColumn<RcList>("expected");

        // Setting a list keeps one entry for each pair of system and id, unlike adding. Of groups
        // 2 and 1 for id 1 in system 3, group 1 stays although it was given later.
        QTest::newRow("sorted, smallest group kept")
            << RcList{rc(3, 1, 2), rc(2, 9, 0), rc(3, 1, 1)} << RcList{rc(2, 9, 0), rc(3, 1, 1)};
        // The keys tie completely here, so the order in which the entries were given decides.
        QTest::newRow("equal keys: the first given stays")
            << RcList{rc(2, 1, 0, "first"), rc(2, 1, 0, "second")} << RcList{rc(2, 1, 0, "first")};
        QTest::newRow("same id in two systems")
            << RcList{rc(3, 7, 0), rc(2, 7, 0)} << RcList{rc(2, 7, 0), rc(3, 7, 0)};
        QTest::newRow("systems compare signed")
            << RcList{rc(2, 1, 0), rc(-1, 1, 0), rc(0, 1, 0)}
            << RcList{rc(-1, 1, 0), rc(0, 1, 0), rc(2, 1, 0)};
        QTest::newRow("ids compare unsigned")
            << RcList{rc(2, 0x80000000, 0), rc(2, 1, 0)} << RcList{rc(2, 1, 0), rc(2, 0x80000000, 0)};
        QTest::newRow("nothing") << RcList() << RcList();
    }

    void setRemoteControls()
    {
        QFETCH(RcList, given);
        QFETCH(RcList, expected);

        // Begins with an entry that no row expects, so anything surviving from the old list makes
        // the comparison fail.
        QRemoteControlsConfiguration set = setOf({rc(6, 1, 1)});
        set.setRemoteControls(given);
        QCOMPARE(set.remoteControls(), expected);
        QCOMPARE(set.hash(), QRemoteControlsConfiguration::hashOf(expected));
    }

    void updateRemoteControl_data()
    {
        QTest::addColumn<RcList>("initial");
        QTest::addColumn<QRemoteControl>("update");
        QTest::addColumn<RcList>("expected");

        // Two groups share system 2 and id 5, and system 3 has the same id. An update must reach
        // the sibling group's owner but leave the other system alone.
        const RcList initial{rc(2, 5, 0, "A"), rc(2, 5, 1, "A"), rc(3, 5, 1, "L")};
        QTest::newRow("the entry with the group takes everything")
            << initial << rc(2, 5, 1, "B", false, 3, 4)
            << RcList{rc(2, 5, 0, "B"), rc(2, 5, 1, "B", false, 3, 4), rc(3, 5, 1, "L")};
        // No entry is added for group 7. The two known groups take the new owner but keep their
        // own state and codes.
        QTest::newRow("no group matches: owners only")
            << initial << rc(2, 5, 7, "C", false, 9, 9)
            << RcList{rc(2, 5, 0, "C"), rc(2, 5, 1, "C"), rc(3, 5, 1, "L")};
        QTest::newRow("unknown remote control changes nothing")
            << initial << rc(2, 6, 0, "X", false) << initial;
    }

    void updateRemoteControl()
    {
        QFETCH(RcList, initial);
        QFETCH(QRemoteControl, update);
        QFETCH(RcList, expected);

        QRemoteControlsConfiguration set = setOf(initial);
        set.updateRemoteControl(update);
        QCOMPARE(set.remoteControls(), expected);
        QCOMPARE(set.hash(), QRemoteControlsConfiguration::hashOf(expected));
    }

    void setOwnerName_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<int>("system");
        QTest::addColumn<QList<int>>("indexes");

        QTest::newRow("all groups of the id and system") << 5u << 2 << QList<int>{1, 2};
        QTest::newRow("another system") << 5u << 3 << QList<int>{3};
        // 0x85 is 133, and 133 - 256 = -123, so the argument has to be compared as the same eight
        // bits that the entry holds.
        QTest::newRow("system byte 0x85 is the stored -123") << 9u << 0x85 << QList<int>{0};
        QTest::newRow("none") << 6u << 2 << QList<int>();
    }

    void setOwnerName()
    {
        QFETCH(uint, id);
        QFETCH(int, system);
        QFETCH(QList<int>, indexes);

        QRemoteControlsConfiguration set =
            setOf({rc(-123, 9, 0, "n"), rc(2, 5, 0, "a"), rc(2, 5, 1, "a"), rc(3, 5, 0, "l")});
        // Copied before the rename, so that entries missing from the returned indexes can be
        // checked against their old owners.
        const RcList before = set.remoteControls();
        QCOMPARE(set.setOwnerName(id, QRemoteControl::RC_SYSTEM_T(system), "new"), indexes);
        for (int i = 0; i < before.size(); ++i) {
            const QString owner = set.remoteControls().at(i).ownerName();
            QCOMPARE(owner, indexes.contains(i) ? QString("new") : before.at(i).ownerName());
        }
    }

    void copiesAreIndependent()
    {
        QRemoteControlsConfiguration source(7, "Office");
        source.syncState = CONFIG_SYNC_DONE;
        source.setRemoteControls({Tessel, Lumen});
        const QByteArray hash = source.hash();

        QRemoteControlsConfiguration copy(source);
        QCOMPARE(copy.type(), QConfiguration::CONFIG_TYPE_RC);
        QCOMPARE(copy.name, QString("Office"));
        QCOMPARE(copy.number, quint8(7));
        QCOMPARE(copy.syncState, int(CONFIG_SYNC_DONE));
        QCOMPARE(copy.remoteControls(), source.remoteControls());
        QCOMPARE(copy.hash(), hash);

        // The update changes an entry in place and the add lengthens the list, so both kinds of
        // change are tried while source must stay as it was. The update adds no entry, which
        // leaves 2 + 1 = 3 in the copy.
        copy.updateRemoteControl(rc(2, 0x123456, 5, "changed"));
        copy.addRemoteControl(rc(4, 1, 1));
        QRemoteControlsConfiguration assigned;
        // Covers assignment to an existing object besides copy construction. Clearing it
        // afterwards empties the list but keeps the assigned name.
        assigned = source;
        assigned.clear();

        QCOMPARE(source.remoteControls(), (RcList{Tessel, Lumen}));
        QCOMPARE(source.hash(), hash);
        QCOMPARE(copy.remoteControls().size(), 3);
        QCOMPARE(assigned.name, QString("Office"));
        QCOMPARE(assigned.hash(), hex("FF FF FF FF FF FF FF FF"));
    }
};

// As the test class is defined in this source file, its moc output has to be included below it.
PORTIVO_TEST(TestQRemoteControlsConfiguration)
#include "tst_qremotecontrolsconfiguration.moc"
