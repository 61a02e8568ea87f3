// The fault sweep for writing everything of a database file onto the stick:
// the stick fails one request, at each index in turn, in each way it can
// fail. Every run ends without hanging; a write reported as done left the
// stick holding exactly the file's configurations; one that was not is
// told in words. A busy stick is doing what was asked: the program polls
// and the write goes on.

#include "common/scriptedprompt.h"
#include "common/sweepfaults.h"
#include "common/testregistry.h"
#include "configs/qconfigtreewidget.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "readrig.h"
#include "readstick.h"

#include <QtTest>

#include <memory>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type PARAMS = QConfiguration::CONFIG_TYPE_PARAMS;
constexpr Type UNIT = QConfiguration::CONFIG_TYPE_EXEDEV;
using sweep::Fault;

// What the file holds: two RC sets (one with an RC), a parameter set, two
// control units.
void loadFile(MainWindow &w)
{
    QConfigTreeWidget &tree = *w.config_tree;
    for (const Type t : {RC, PARAMS, UNIT})
        tree.clearConfigurations(t);
    auto office = std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("Офис"));
    QRemoteControl rc(77, 1, QStringLiteral("Иванов"), true, 0, 2);
    office->addRemoteControl(rc);
    tree.addConfiguration(RC, std::move(office));
    tree.addConfiguration(RC, std::make_unique<QRemoteControlsConfiguration>(4, QStringLiteral("Двор")));
    tree.addConfiguration(PARAMS, std::make_unique<QDeviceParamsConfiguration>(0, QStringLiteral("Ворота"), 4));
    auto entry = std::make_unique<QExeDeviceConfiguration>(1, QStringLiteral("Въезд"));
    entry->id = 0x01020304;
    entry->rcLink = 4;
    tree.addConfiguration(UNIT, std::move(entry));
    auto garage = std::make_unique<QExeDeviceConfiguration>(6, QStringLiteral("Гараж"));
    garage->id = 0xA0B0C0D0;
    tree.addConfiguration(UNIT, std::move(garage));
    w.set_data_source(DATA_SOURCE_FILE);
    tree.rebuild();
}

bool stickHoldsTheFile(const SimState &s)
{
    return s.rcSets.keys() == QList<int>{0, 4} && s.paramSets.keys() == QList<int>{0}
           && s.units.keys() == QList<int>{1, 6} && s.rcSets.value(0).remotes.size() == 1
           && s.units.value(1).id == 0x01020304 && s.units.value(6).id == 0xA0B0C0D0;
}

int cleanWriteRequests()
{
    static int count = -1;
    if (count >= 0)
        return count;
    count = 0;
    ReadRig rig(readStickState(true, 5));
    if (!rig.start())
        return count;
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    w.modem.setFunctionFlags(0x04);
    loadFile(w);
    rig.stick().clearLog();
    bool written = false;
    if (!rig.bounded([&] { written = w.save_all_to_modem(); }) || !written)
        return count;
    return count = rig.stick().acceptedCount();
}

} // namespace

class TestFaultSweepWrite : public QObject
{
    Q_OBJECT

private slots:
    void writeEverything_data();
    void writeEverything();
};

void TestFaultSweepWrite::writeEverything_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("index");
    const int requests = cleanWriteRequests();
    QVERIFY2(requests > 10, "the clean write did not run");
    for (const Fault fault : {Fault::Silence, Fault::BadCheckValue, Fault::Busy, Fault::AccessDenied,
                              Fault::UnitSilent, Fault::Error, Fault::Unplug}) {
        for (int index = 0; index < requests; ++index) {
            if (sweep::isSlow(fault) && index % 3 != 0 && index < requests - 2)
                continue;
            QTest::addRow("%s at %d", sweep::name(fault), index) << fault << index;
        }
    }
}

void TestFaultSweepWrite::writeEverything()
{
    QFETCH(Fault, fault);
    QFETCH(int, index);

    ReadRig rig(readStickState(true, 5));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    w.interface_manager->set_answer_timeout(300);
    w.interface_manager->set_max_repeats(1);
    w.set_listen_timeout(300);
    w.modem.setFunctionFlags(0x04);
    loadFile(w);

    ScriptedPrompt prompt;
    for (int i = 0; i < 8; ++i)
        prompt.answer([](const QUserPrompt::Question &q) {
            return q.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
        });
    rig.stick().clearLog();
    rig.stick().planFault(SimFault(), index);
    rig.stick().planFault(sweep::simFault(fault), 1);

    bool written = false;
    QVERIFY2(rig.bounded([&] { written = w.save_all_to_modem(); }, 30000), "the write did not end");
    QVERIFY(!rig.expired());

    for (const ScriptedPrompt::Asked &asked : prompt.asked())
        QVERIFY2(!asked.question.text.trimmed().isEmpty(), "a message without words");
    if (written) {
        QVERIFY2(stickHoldsTheFile(rig.stick().state()), "reported as written, yet the stick holds something else");
    } else {
        QVERIFY2(!prompt.asked().isEmpty(), "a failed write was not told");
    }
    if (fault == Fault::Busy) { // the stick was doing it: the program waits it out
        QVERIFY(written);
        QVERIFY(prompt.asked().isEmpty());
    }
    if (fault == Fault::Unplug)
        QVERIFY(!w.modem.connected());
}

PORTIVO_TEST(TestFaultSweepWrite)
#include "tst_faultsweepwrite.moc"
