// Saving stick content to a file reads first what is not read yet, which
// selects each of those sets on the stick. RC and parameter changes go into
// the stick's current sets, so the stick must end on the program's ones.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "model/qremotecontrolsconfiguration.h"
#include "readrig.h"
#include "readstick.h"
#include "remotes/remotecontrols.h"

#include <QTemporaryDir>
#include <QtTest>

class UnsyncedKeepsCurrentTest : public QObject
{
    Q_OBJECT

private slots:
    void savingToAFileKeepsTheCurrentSets();
};

void UnsyncedKeepsCurrentTest::savingToAFileKeepsTheCurrentSets()
{
    using Type = QConfiguration::CONFIG_TYPE_T;
    const SimState state = readStickState(true, 40);
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));

    // The program shows RC set 2 and parameter set 15; RC set 5 and the
    // other parameter sets are not read.
    bool chosen = false;
    QVERIFY(rig.bounded([&] {
        chosen = w.configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, 2)
                 && w.configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_PARAMS, 15);
    }));
    QVERIFY(chosen);
    ConfigurationsTestHooks::registry(w.configs()).configuration(QConfiguration::CONFIG_TYPE_RC, 5)->syncState = CONFIG_SYNC_NONE;
    QCOMPARE(rig.stick().state().currentRcSet, 2);
    QCOMPARE(rig.stick().state().currentParamSet, 15);
    rig.stick().clearLog();

    QTemporaryDir dir;
    bool saved = false;
    QVERIFY(rig.bounded([&] { saved = ConfigurationsTestHooks::saveDbTo(w.configs(), dir.filePath(QStringLiteral("stick.kvd"))); }));
    QVERIFY(saved);
    QVERIFY(prompt.asked().isEmpty());

    // The unread ones were selected and read, the current ones given back.
    QList<QByteArray> selected;
    for (const SimRequest &r : rig.stick().requestsFor(MODEM_COMMAND_SELECT_CONFIG))
        selected.append(r.payload);
    QCOMPARE(selected, (QList<QByteArray>{bytes({0, 5}), bytes({1, 0}), bytes({1, 3}), bytes({0, 2}), bytes({1, 15})}));
    for (const Type type : {QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS})
        for (const QConfiguration *c : w.configs().registry().configurationsOfType(type))
            QCOMPARE(c->syncState, CONFIG_SYNC_DONE);
    QCOMPARE(int(currentRcSet(w.configs().registry())->number), 2);
    QCOMPARE(int(w.configs().registry().currentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS)->number), 15);
    QCOMPARE(rig.stick().state().currentRcSet, 2);
    QCOMPARE(rig.stick().state().currentParamSet, 15);

    // An RC added now (the stick alone) lands in set 2 on the stick.
    w.stick().modem().setStandAloneMode(true);
    const int before = rig.stick().state().rcSets.value(2).remotes.size();
    bool added = false;
    QVERIFY(rig.bounded([&] { added = w.remotes().add_rc_device(2, 5555, 1, QStringLiteral("Дина"), 0, 1, 0); }));
    QVERIFY(added);
    QCOMPARE(rig.stick().state().rcSets.value(2).remotes.size(), before + 1);
    QCOMPARE(rig.stick().state().rcSets.value(5).remotes.size(), 0);
}

PORTIVO_TEST(UnsyncedKeepsCurrentTest)
#include "tst_unsyncedkeepscurrent.moc"
