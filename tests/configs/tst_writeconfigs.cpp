/*
 * Checks what the program sends when it saves a database file's content to the stick, and how it
 * reports a save that stops halfway. fileContent() describes the content once as stick state;
 * loadAsFile() puts it into the registry and makes the file the data source. The save then runs
 * against the simulated stick, and the logged requests, the progress figures and the stick's final
 * content are compared with that description. The failure tests take the registry's sync states
 * before and after, since a failed save must leave them alone. The remaining tests cover unit
 * hashes, single item writes outside a save, and the longest payload a frame can carry.
 */
#include "common/configurationstesthooks.h"
#include "common/parameterviewtesthooks.h"
#include "common/scriptedprompt.h"
#include "common/sweepfaults.h"
#include "common/testregistry.h"
#include "configs/qconfigregistry.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "readrig.h"
#include "readstick.h"
#include "sim/simcodec.h"

#include <QtTest>

#include <memory>

// Writing a database file's content onto the stick, and the single item
// writes.

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
// Short names for the three kinds the tests fill in. In the request payloads below they appear as
// the first byte: 0, 1 and 2 in this order.
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type PARAMS = QConfiguration::CONFIG_TYPE_PARAMS;
constexpr Type UNIT = QConfiguration::CONFIG_TYPE_EXEDEV;

// Lists the requests the stick accepted, leaving out short ones and progress polls. How often the
// program polls depends on timing, so keeping the polls would make an exact comparison unstable.
QList<ReadCall> calls(const SimStick &stick)
{
    QList<ReadCall> list;
    for (const SimRequest &r : stick.requests())
        if (r.isAccepted() && !r.isShort && r.command != MODEM_COMMAND_GET_PROGRESS)
            list.append(ReadCall{r.command, r.argument, r.payload});
    return list;
}

// Builds an expected request with argument 0, the form of most writes here; parameter writes need
// a target as argument and are spelled out where they occur.
ReadCall req(quint16 command, const QByteArray &payload) { return ReadCall{command, 0, payload}; }

// What the database file holds, as the stick would keep it.
SimState fileContent()
{
    SimState s;
    // The tests that save this content give the modem the same flags with setFunctionFlags(0x04),
    // so that program and file agree on what the stick can do.
    s.functionFlags = 0x04;
    SimRemote a;
    a.id = 0x00123456;
    a.group = 3;
    a.owner = QStringLiteral("Иванов");
    SimRemote b;
    // Differs from the first one in being inactive and having its own work mode and script action,
    // so a record that drops one of these fields does not match.
    b.id = 0x00ABCDEF;
    b.active = false;
    b.workMode = 2;
    b.scriptAction = 1;
    b.owner = QStringLiteral("Охрана");
    SimRemote c;
    c.id = 77;
    c.group = 1;
    s.rcSets.insert(0, SimRcSet{QStringLiteral("Офис"), {a, b}, 1000});
    s.rcSets.insert(4, SimRcSet{QStringLiteral("Двор"), {c}, 1000});
    SimParamSet gate;
    gate.name = QStringLiteral("Ворота");
    // A few known values; the others the stick leaves at zero.
    const QList<quint16> applicable = QDeviceParamsConfiguration(0, QString(), 4).applicableParams();
    // The first three parameters of device type 4 get 10, 11 and 12. The position in values is the
    // parameter's number, and the second condition guards against a shorter list.
    for (int i = 0; i < 3 && i < applicable.size(); ++i)
        gate.values[applicable.at(i)] = char(10 + i);
    s.paramSets.insert(0, gate);
    SimUnit entry;
    entry.name = QStringLiteral("Въезд");
    entry.id = 0x01020304;
    // Links the unit to RC set 4, which exists above. The second unit sets no link, and its link
    // item is expected as 0xFF.
    entry.rcLink = 4;
    entry.hash = QByteArray::fromHex("1112131415161718");
    s.units.insert(1, entry);
    SimUnit garage;
    garage.name = QStringLiteral("Гараж");
    garage.id = 0xA0B0C0D0;
    s.units.insert(6, garage);
    return s;
}

// The registry as a file would leave it.
void loadAsFile(MainWindow &w, const SimState &s)
{
    // Clears the three kinds first, so nothing from an earlier load can mix with the file's
    // content.
    QConfigRegistry &registry = ConfigurationsTestHooks::registry(w.configs());
    for (const Type t : {RC, PARAMS, UNIT})
        registry.clearConfigurations(t);
    for (auto it = s.rcSets.cbegin(); it != s.rcSets.cend(); ++it) {
        // The set is filled while this function still owns it; the move then hands it to the
        // registry, and the pointer must not be used afterwards.
        auto set = std::make_unique<QRemoteControlsConfiguration>(quint8(it.key()), it->name);
        for (const SimRemote &r : it->remotes)
            set->addRemoteControl(QRemoteControl(r.id, r.group, r.owner, r.active, r.workMode, r.system,
                                                 r.scriptAction));
        registry.addConfiguration(RC, std::move(set));
    }
    for (auto it = s.paramSets.cbegin(); it != s.paramSets.cend(); ++it) {
        // The 4 is the device type, the same one fileContent() used to pick its parameters; with
        // another type those values might not apply.
        auto set = std::make_unique<QDeviceParamsConfiguration>(quint8(it.key()), it->name, 4);
        for (int i = 0; i < it->values.size(); ++i)
            if (it->values.at(i) != 0)
                set->setValue(quint16(i), it->values.mid(i, 1));
        registry.addConfiguration(PARAMS, std::move(set));
    }
    for (auto it = s.units.cbegin(); it != s.units.cend(); ++it) {
        auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(it.key()), it->name);
        unit->id = it->id;
        unit->rcLink = it->rcLink;
        unit->rcTableHash = it->hash;
        registry.addConfiguration(UNIT, std::move(unit));
    }
    // Naming the file as the source is what gives the save something to do. The rebuild comes
    // last, when all three kinds are in place.
    w.configs().set_data_source(DATA_SOURCE_FILE);
    registry.rebuild();
}

// Sync states by kind and then in registry order, so lists taken before and after a save can be
// compared position by position.
QList<int> states(const MainWindow &w)
{
    QList<int> list;
    for (const Type t : {RC, PARAMS, UNIT})
        for (const QConfiguration *c : w.configs().registry().configurationsOfType(t))
            list << c->syncState;
    return list;
}

} // namespace

class TestWriteConfigs : public QObject
{
    Q_OBJECT

private slots:
    void writesEverythingOfAFile();
    void progressTotals_data();
    void progressTotals();
    void nothingToWriteFromTheStick();
    void failedWriteSaysTheStickHoldsPart();
    void refusedEraseSaysTheStickIsUnchanged_data();
    void refusedEraseSaysTheStickIsUnchanged();
    void unitHashes_data();
    void unitHashes();
    void itemWritesOnlyInsideTheWriter();
    void overLongFrameIsRefused();
};

// Onto a stick that held other content: erased, then every configuration in
// its order; a fresh read then finds exactly what the file held.
void TestWriteConfigs::writesEverythingOfAFile()
{
    ReadRig rig(readStickState(true, 40));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    // Set on the program's side before the save, to match the flags in the file content.
    w.stick().modem().setFunctionFlags(0x04);
    const SimState file = fileContent();
    loadAsFile(w, file);
    // Records each new progress maximum, one for the erase and one for each kind. It must exist
    // before the save starts or the first figures are lost.
    QSignalSpy maxima(&w.stick(), &StickSession::signal_modem_set_max_progress);

    bool written = false;
    QVERIFY(rig.bounded([&] { written = w.configs().save_all_to_modem(); }));
    QVERIFY(written);

    QList<ReadCall> expected;
    // The erase is one request for each page, 0 to 7, and all of them come before the first
    // configuration.
    for (int page = 0; page < 8; ++page)
        expected << req(MODEM_COMMAND_FORMAT_MEMORY, bytes({page}));
    // A create request carries the kind, the number and then the name in UTF-8, so a Cyrillic
    // letter takes two bytes: "Офис" makes 2 + 8 = 10 bytes.
    auto name = [](int type, int number, const QString &text) {
        return req(MODEM_COMMAND_CREATE_CONFIG, bytes({type, number}) + text.toUtf8());
    };
    // A chosen set takes its RCs one record each, as the stick keeps them,
    // and a parameter set its device type, then each known value.
    auto remotes = [&](int number) {
        QList<ReadCall> list;
        for (const SimRemote &r : file.rcSets.value(number).remotes)
            list << req(MODEM_COMMAND_WRITE_RC, r.stickRecord());
        return list;
    };
    // The device type leads the list, so the stick knows the type before the first value arrives.
    QList<ReadCall> values{req(MODEM_COMMAND_WRITE_CONFIG_ITEM, bytes({1, 0, 0x91, 4}))};
    const SimParamSet gate = file.paramSets.value(0);
    // Treats zero as not known, just as loadAsFile() does. With the values 10, 11 and 12 this adds
    // three writes after the device type.
    for (int i = 0; i < gate.values.size(); ++i)
        if (gate.values.at(i) != 0)
            values << ReadCall{MODEM_COMMAND_WRITE_PARAM, MODEM_TARGET_CONFIG, bytes({i, 0, gate.values.at(i)})};
    // RC sets come first, then parameter sets, then units. A set is created, selected and only
    // then filled, since the record and value writes name no set. Identifiers go out lowest byte
    // first: 0x01020304 becomes 04 03 02 01.
    expected << name(0, 0, "Офис") << req(MODEM_COMMAND_SELECT_CONFIG, bytes({0, 0})) << remotes(0)
             << name(0, 4, "Двор") << req(MODEM_COMMAND_SELECT_CONFIG, bytes({0, 4})) << remotes(4)
             << name(1, 0, "Ворота") << req(MODEM_COMMAND_SELECT_CONFIG, bytes({1, 0})) << values
             // A unit's identifier goes before the unit is created.
             << req(MODEM_COMMAND_WRITE_CONFIG_ITEM, bytes({2, 1, 0x90, 0x04, 0x03, 0x02, 0x01}))
             << name(2, 1, "Въезд") << req(MODEM_COMMAND_WRITE_CONFIG_ITEM, bytes({2, 1, 0x92, 4}))
             << req(MODEM_COMMAND_WRITE_CONFIG_ITEM, bytes({2, 6, 0x90, 0xD0, 0xC0, 0xB0, 0xA0}))
             << name(2, 6, "Гараж") << req(MODEM_COMMAND_WRITE_CONFIG_ITEM, bytes({2, 6, 0x92, 0xFF}));
    // The helper returns a text that is empty when both lists agree, so a failure prints where
    // they part.
    const QString order = readCallsDifference(calls(rig.stick()), expected);
    QVERIFY2(order.isEmpty(), qPrintable(order));

    // Progress per kind: RC sets 2n + 1 + RCs, parameter sets 3n + 1 +
    // values, units 4n + 1, stand-alone sets 2n + 1; erasing 8 pages first.
    QList<int> got;
    for (const QList<QVariant> &args : qAsConst(maxima))
        got << args.at(0).toInt();
    // After the 9 for the erase: two RC sets with three RCs give 2*2+1+3 = 8, one parameter set
    // with three values 3*1+1+3 = 7, two units 4*2+1 = 9, and no stand-alone sets 1.
    QCOMPARE(got, (QList<int>{9, 8, 7, 9, 1}));

    // After a complete save the stick holds what the registry shows, so it takes over as the data
    // source.
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_MODEM));
    // Five configurations in all: two RC sets, one parameter set and two units.
    QCOMPARE(states(w), QVector<int>(5, CONFIG_SYNC_DONE).toList());
    const SimState onStick = rig.stick().state();
    // Comparing the complete key lists also proves that nothing of the earlier content survived
    // the erase.
    QCOMPARE(onStick.rcSets.keys(), (QList<int>{0, 4}));
    QCOMPARE(onStick.paramSets.keys(), (QList<int>{0}));
    QCOMPARE(onStick.units.keys(), (QList<int>{1, 6}));
    QVERIFY(onStick.linkSets.isEmpty());

    // Reads everything back, so the comparison below judges what the stick returns and not what
    // the program remembered from the save.
    QVERIFY(rig.bounded([&] { w.configs().modem_reload_all(); }));
    // Parameter values are read once asked for.
    bool loaded = false;
    QVERIFY(rig.bounded([&] { loaded = w.configs().load_unsynced_from_modem(); }));
    QVERIFY(loaded);
    const QString registry = readRegistryDifference(w, file, true, true);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));
    QVERIFY(prompt.asked().isEmpty());
}

// The totals follow the formulas used for a full save: 2*2+1+3 = 8, 3*2+1+2 = 9, 4*3+1 = 13, and 1
// when there is nothing of the kind.
void TestWriteConfigs::progressTotals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("total");
    QTest::newRow("RC sets holding 3 and 0 RCs") << int(RC) << 8;
    QTest::newRow("parameter sets with 2 and no known values") << int(PARAMS) << 9;
    QTest::newRow("three control units") << int(UNIT) << 13;
    QTest::newRow("no stand-alone sets") << int(QConfiguration::CONFIG_TYPE_LINK) << 1;
}

void TestWriteConfigs::progressTotals()
{
    QFETCH(int, type);
    QFETCH(int, total);
    ReadRig rig(readStickState(true, 40));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    QConfigRegistry &registry = ConfigurationsTestHooks::registry(w.configs());
    auto full = std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("Три"));
    for (quint32 id = 1; id <= 3; ++id) {
        QRemoteControl rc;
        rc.setId(id);
        rc.setSystem(QRemoteControl::RC_SYSTEM_TESSEL);
        full->addRemoteControl(rc);
    }
    // The expected total of 8 relies on all three being in the set, so this fails early if one was
    // not taken. It has to come before the move, which empties the pointer.
    QCOMPARE(full->remoteControls().size(), 3);
    registry.addConfiguration(RC, std::move(full));
    registry.addConfiguration(RC, std::make_unique<QRemoteControlsConfiguration>(1, QStringLiteral("Пусто")));
    auto known = std::make_unique<QDeviceParamsConfiguration>(0, QStringLiteral("Два"), 4);
    const QList<quint16> applicable = known->applicableParams();
    // Checked before the list is indexed below, because reading past its end would be undefined.
    QVERIFY(applicable.size() >= 2);
    known->setValue(applicable.at(0), bytes({1}));
    known->setValue(applicable.at(1), bytes({2}));
    // A value outside the device type's parameters does not count.
    for (quint16 i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i)
        if (!applicable.contains(i)) {
            // Only the first parameter that does not apply is set. If it were counted, the total
            // would be 3*2+1+3 = 10 instead of 9.
            known->setValue(i, bytes({3}));
            break;
        }
    registry.addConfiguration(PARAMS, std::move(known));
    registry.addConfiguration(PARAMS, std::make_unique<QDeviceParamsConfiguration>(1, QStringLiteral("Нет"), 4));
    for (quint8 n : {0, 1, 2})
        registry.addConfiguration(UNIT, std::make_unique<QExeDeviceConfiguration>(n, QStringLiteral("БУ")));

    // Created once the registry is filled, so each spy holds only what the preparation emits.
    QSignalSpy maxima(&w.stick(), &StickSession::signal_modem_set_max_progress);
    QSignalSpy progress(&w.stick(), &StickSession::signal_modem_set_progress);
    // Runs only the preparation of one kind: it sets the bar and marks the configurations, but
    // writes nothing.
    QVERIFY(ConfigurationsTestHooks::prepareSaveConfigsToModem(w.configs(), Type(type)));
    QCOMPARE(maxima.size(), 1);
    QCOMPARE(maxima.at(0).at(0).toInt(), total);
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress.at(0).at(0).toInt(), 0);
    QCOMPARE(w.stick().current_step(), 0);
    // Only the kind about to be written becomes pending; the other two must keep their finished
    // state.
    for (const Type t : {RC, PARAMS, UNIT})
        for (const QConfiguration *c : registry.configurationsOfType(t))
            QCOMPARE(c->syncState, int(t == Type(type) ? CONFIG_SYNC_PENDING : CONFIG_SYNC_DONE));
    QCOMPARE(rig.stick().requestCount(), 0);
}

// After a reload the stick itself is the source, so saving to it has nothing to do: it reports
// success without a request or a question.
void TestWriteConfigs::nothingToWriteFromTheStick()
{
    ReadRig rig(readStickState(true, 40));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    QVERIFY(rig.bounded([&] { w.configs().modem_reload_all(); }));
    rig.stick().clearLog();
    bool written = false;
    QVERIFY(rig.bounded([&] { written = w.configs().save_all_to_modem(); }));
    QVERIFY(written);
    // Waits a moment so that a request sent after the call returned would still be seen.
    QTest::qWait(50);
    QVERIFY(calls(rig.stick()).isEmpty());
    QVERIFY(prompt.asked().isEmpty());
}

// The second set's create is refused and not repeated: the stick is erased
// and holds only the first set; the user is told so, and the file stays the
// source with the registry as it was.
void TestWriteConfigs::failedWriteSaysTheStickHoldsPart()
{
    ReadRig rig(readStickState(true, 40));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    w.stick().modem().setFunctionFlags(0x04);
    loadAsFile(w, fileContent());
    // Taken after the load, so the later comparison shows whether the failed save left its marks
    // in the registry.
    const QList<int> before = states(w);
    // Replaces the stick's own handling of create requests. Number 4 gets a refusal, and anything
    // else is stored and accepted, so set 0 goes through before set 4 fails.
    rig.stick().setHandler(MODEM_COMMAND_CREATE_CONFIG, [](const SimRequest &r, SimState &s) {
        if (r.payload.size() >= 2 && quint8(r.payload.at(1)) == 4)
            return SimCodec::statusFrame(0x0004, r.argument);
        // The handler has to store the name itself, because the check at the end expects set 0 to
        // be on the stick.
        s.rcSets[quint8(r.payload.at(1))].name = QString::fromUtf8(r.payload.mid(2));
        return SimCodec::statusFrame(0x0001, r.argument);
    });
    // No declines the second try and Ok closes the closing message, in the order the two appear.
    prompt.answer(QMessageBox::No).answer(QMessageBox::Ok);

    bool written = true;
    QVERIFY(rig.bounded([&] { written = w.configs().save_all_to_modem(); }));
    QVERIFY(!written);
    QCOMPARE(prompt.asked().size(), 2);
    QVERIFY(prompt.asked().at(0).question.text.endsWith(QStringLiteral("Повторить попытку?")));
    QCOMPARE(prompt.asked().at(1).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt.asked().at(1).question.text,
             QStringLiteral("Запись конфигураций в USB-stick не завершена. Память USB-stick была очищена, и теперь "
                            "в нем находится только часть конфигураций. Повторите запись конфигураций в USB-stick."));
    // The file must stay the source, so the user can start the save again from complete data.
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_FILE));
    QCOMPARE(states(w), before);
    QCOMPARE(w.configs().registry().configurationsOfType(RC).size(), 2);
    QCOMPARE(rig.stick().state().rcSets.keys(), QList<int>{0});
    // Neither an operation list nor a transaction may be left behind, or the next action would
    // start in the middle of the failed one.
    QCOMPARE(int(w.stick().modem().operationListKind()), 0);
    QCOMPARE(int(w.stick().modem().currentTransaction()), 0);
}

void TestWriteConfigs::refusedEraseSaysTheStickIsUnchanged_data()
{
    QTest::addColumn<int>("accepted"); // erase pages the stick takes before the fault
    QTest::addColumn<sweep::Fault>("fault");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("changed"); // what the stick holds

    // The three texts follow what the program can know: nothing was erased, something was
    // certainly erased, or the stick neither confirmed nor refused the erase.
    const QString unchanged =
        QStringLiteral("Запись конфигураций в USB-stick не выполнена. Содержимое USB-stick не изменилось.");
    const QString erased =
        QStringLiteral("Запись конфигураций в USB-stick не завершена. Память USB-stick была очищена, и теперь "
                       "в нем находится только часть конфигураций. Повторите запись конфигураций в USB-stick.");
    const QString unsettled =
        QStringLiteral("Запись конфигураций в USB-stick не выполнена: USB-stick не подтвердил и не отклонил "
                       "очистку памяти, и часть его памяти может быть уже очищена. Повторите запись "
                       "конфигураций в USB-stick.");
    QTest::newRow("first page: access level") << 0 << sweep::Fault::AccessDenied << unchanged << false;
    QTest::newRow("first page: error, no second try") << 0 << sweep::Fault::Error << unchanged << false;
    // The content is in fact unchanged here, but the program got no answer and cannot tell, so the
    // text must leave it open.
    QTest::newRow("first page: no answer") << 0 << sweep::Fault::Unplug << unsettled << false;
    // Carried out, but its answer cannot be read: nothing says what happened.
    QTest::newRow("first page: unreadable answer, no second try")
        << 0 << sweep::Fault::BadCheckValue << unsettled << true;
    // One page was accepted before the refusal, so the text must say the stick was erased although
    // the last request failed.
    QTest::newRow("second page: access level") << 1 << sweep::Fault::AccessDenied << erased << true;
    QTest::newRow("second page: error, no second try") << 1 << sweep::Fault::Error << erased << true;
}

// The stick is said to be erased only once it took an erase page: a stick
// that refuses the first one is told to be as it was.
void TestWriteConfigs::refusedEraseSaysTheStickIsUnchanged()
{
    QFETCH(int, accepted);
    QFETCH(sweep::Fault, fault);
    QFETCH(QString, told);
    QFETCH(bool, changed);
    ReadRig rig(readStickState(true, 40));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    w.stick().modem().setFunctionFlags(0x04);
    loadAsFile(w, fileContent());
    const QList<int> before = states(w);
    // The stick's content just before the save, against which the changed column is checked at the
    // end.
    const SimState held = rig.stick().state();
    rig.stick().clearLog();
    // Faults are used up in the order they are planned. An empty fault lets the first pages
    // through, and the real one then hits the page after them.
    if (accepted > 0)
        rig.stick().planFaultFor(MODEM_COMMAND_FORMAT_MEMORY, SimFault(), accepted);
    rig.stick().planFaultFor(MODEM_COMMAND_FORMAT_MEMORY, sweep::simFault(fault), 1);
    // The rows differ in how many questions they raise, so every one gets No instead of a fixed
    // list of answers.
    prompt.answerAlways(QMessageBox::No);

    bool written = true;
    QVERIFY(rig.bounded([&] { written = w.configs().save_all_to_modem(); }));
    QVERIFY(!written);
    // The accepted pages plus the failing one and nothing more: with one accepted page that is two
    // requests, so no page may be sent again on its own.
    QCOMPARE(rig.stick().requestsFor(MODEM_COMMAND_FORMAT_MEMORY).size(), accepted + 1);
    QVERIFY(!prompt.asked().isEmpty());
    QCOMPARE(prompt.asked().last().question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt.asked().last().question.text, told);
    // The comma matters: only the text for an erased stick has "очищена," while the uncertain one
    // ends that word with a full stop. With no page accepted, no question may claim the erase.
    for (const ScriptedPrompt::Asked &asked : prompt.asked())
        QVERIFY2(accepted > 0 || !asked.question.text.contains(QStringLiteral("очищена,")),
                 qPrintable(asked.question.text));
    QCOMPARE(!sweep::stickContentDifference(rig.stick().state(), held).isEmpty(), changed);
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_FILE));
    QCOMPARE(states(w), before);
}

void TestWriteConfigs::unitHashes_data()
{
    QTest::addColumn<bool>("function");
    QTest::addColumn<bool>("one");
    QTest::addColumn<int>("unit");
    // The units whose hash must be written, in the order of the requests; an empty list also means
    // the call has to return false.
    QTest::addColumn<QList<int>>("written");
    // Units 0 and 15 have hashes, unit 1 none.
    QTest::newRow("every unit") << true << false << 255 << QList<int>{0, 15};
    QTest::newRow("unit 15 only") << true << true << 15 << QList<int>{15};
    QTest::newRow("unit 1 has none") << true << true << 1 << QList<int>();
    QTest::newRow("stick without unit hashes") << false << false << 255 << QList<int>();
}

void TestWriteConfigs::unitHashes()
{
    QFETCH(bool, function);
    QFETCH(bool, one);
    QFETCH(int, unit);
    QFETCH(QList<int>, written);
    SimState state = readStickState(true, 40);
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    QVERIFY(rig.bounded([&] { w.configs().modem_reload_all(); }));
    if (!function) {
        // The flag is dropped on both sides, since the program decides by its own copy and the
        // simulated stick by its state.
        w.stick().modem().setFunctionFlags(0);
        rig.stick().updateState([](SimState &s) { s.functionFlags = 0; });
    }
    rig.stick().clearLog();
    // Changed since they were read, so a write shows on the stick.
    for (QConfiguration *c : ConfigurationsTestHooks::registry(w.configs()).configurationsOfType(UNIT)) {
        auto *u = dynamic_cast<QExeDeviceConfiguration *>(c);
        // A unit without a hash stays without one. The others get eight bytes equal to their
        // number, so unit 15 has eight times 0x0F and a mixed-up unit is noticed.
        if (!u->rcTableHash.isEmpty())
            u->rcTableHash = QByteArray(8, char(c->number));
    }
    bool result = false;
    QVERIFY(rig.bounded([&] { result = w.configs().save_inner_exdev_hashes_to_modem(one, quint8(unit)); }));
    // The call returns true only if it wrote at least one hash, so having nothing to write gives
    // false without any question.
    QCOMPARE(result, !written.isEmpty());
    QList<ReadCall> expected;
    // The payload is kind 2, the unit's number, item 0x93 and then the eight hash bytes, 11 bytes
    // in all.
    for (const int n : written)
        expected << req(MODEM_COMMAND_WRITE_CONFIG_ITEM, bytes({2, n, 0x93}) + QByteArray(8, char(n)));
    const QString d = readCallsDifference(calls(rig.stick()), expected);
    QVERIFY2(d.isEmpty(), qPrintable(d));
    for (const int n : written)
        QCOMPARE(rig.stick().state().units.value(n).hash, QByteArray(8, char(n)));
    QVERIFY(prompt.asked().isEmpty());
}

void TestWriteConfigs::itemWritesOnlyInsideTheWriter()
{
    ReadRig rig(readStickState(true, 40));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    // Plants a waiting block by hand, so the test can see whether a refused call uses it up.
    ParameterViewTestHooks::pendingBlocks(w.configs().parameter_view()) = {bytes({1, 0, 5})};
    // Called directly, with no save under way, both item writes have to refuse.
    QVERIFY(!ConfigurationsTestHooks::saveLinksToModem(w.configs(), UNIT, 1, bytes({2})));
    QVERIFY(!ConfigurationsTestHooks::saveExedevNumberToModem(w.configs(), 1, 7));
    QTest::qWait(50);
    QCOMPARE(rig.stick().requestCount(), 0);
    // The block must still be waiting, because a refusal that consumed it would lose data meant
    // for a later write.
    QCOMPARE(ParameterViewTestHooks::pendingBlocks(w.configs().parameter_view()).size(), 1);
}

// 251 payload bytes fill a frame's length byte; one more would wrap it.
void TestWriteConfigs::overLongFrameIsRefused()
{
    QRS232Message m;
    QVERIFY(m.buildDataFrame(MODEM_COMMAND_WRITE_RC, 0, QByteArray(251, 'x').constData(), 251));
    // The frame adds 11 bytes around the payload, and the length byte counts 4 of them: 251 + 4 =
    // 255. With 252 the sum is 256, which a byte stores as 0.
    QCOMPARE(m.frame.size(), 251 + 11);
    QCOMPARE(quint8(m.frame.at(4)), quint8(255));
    QVERIFY(!m.buildDataFrame(MODEM_COMMAND_WRITE_RC, 0, QByteArray(252, 'x').constData(), 252));
    // A refused build leaves no frame at all, so the one built just before cannot be sent by
    // mistake.
    QVERIFY(m.frame.isEmpty());

    ReadRig rig(readStickState(true, 40));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    QVERIFY(!w.stick().send_modem_request(MODEM_COMMAND_WRITE_RC, 0, QByteArray(300, 'x')));
    // The refused request must not keep the link occupied, or later requests would wait for an
    // answer that never comes.
    QVERIFY(w.stick().interface_manager()->is_free());
    QTest::qWait(100);
    QCOMPARE(rig.stick().requestCount(), 0);
}

PORTIVO_TEST(TestWriteConfigs)
#include "tst_writeconfigs.moc"
