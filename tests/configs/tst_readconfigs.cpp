/*
 * Drives the reading of configurations from a simulated USB stick through the main window and
 * checks both what was asked of the stick and what ended up in the registry. A test builds a
 * SimState, starts a ReadRig on it, runs a load inside rig.bounded() and compares the outcome with
 * lists computed from that same state; the difference helpers return an empty string when nothing
 * differs. The stick keeps its own state once started, so a test that changes the stick or loses
 * an answer must change its local copy to match. ScriptedPrompt takes the user's place and records
 * the questions, which lets a test also prove that none was asked.
 */
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "readrig.h"
#include "readstick.h"
#include "sim/simcodec.h"
#include "sim/simconfigcommands.h"

#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;

// The argument keeps ReadCall's own initial value. Expected lists are searched with indexOf() and
// removeOne(), so the result must equal the entry that readExpectedCatalogue() makes for the same
// payload.
ReadCall itemCall(const QByteArray &payload)
{
    ReadCall c;
    c.command = MODEM_COMMAND_READ_CONFIG_ITEM;
    c.payload = payload;
    return c;
}

// Keeps the order in which the registry returns the configurations. A type with no configurations
// gives an empty list, which equals all(0, state).
QList<int> states(const MainWindow &w, Type type)
{
    QList<int> list;
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(type))
        list.append(c->syncState);
    return list;
}

// Comparing with this list checks number and state together: all(3, CONFIG_SYNC_DONE) fails both
// when one of three sets is not done and when only two sets exist.
QList<int> all(int count, int state) { return QList<int>() << QVector<int>(count, state).toList(); }

// The program's question word for word. It is UTF-8 in a plain char array, so it has to pass
// through QString::fromUtf8() before a comparison.
const char repeatText[] = "Ошибка получения сведений об одной из конфигураций. Повторить запрос?";

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. There are no fields: each test builds its own rig and state, so the tests
// don't depend on one another's order.
class ReadConfigsTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEverythingWhenTheStickIsFound_data();
    void readsEverythingWhenTheStickIsFound();
    void loadsWhatIsNotLoadedYet_data();
    void loadsWhatIsNotLoadedYet();
    void asksAgainForAnAnswerThatNeverCame_data();
    void asksAgainForAnAnswerThatNeverCame();
    void parameterSetLeftHalfReadDoesNotStopTheRcSets();
    void readingAgainWritesTheUnitHashesFirst();
    void readsTheCatalogueBehindItsOwnWaits();
    void readingAgainWithoutTheStickDoesNothing();
    void stickLostWhileReading_data();
    void stickLostWhileReading();
};

void ReadConfigsTest::readsEverythingWhenTheStickIsFound_data()
{
    QTest::addColumn<bool>("unitHashes");
    QTest::addColumn<int>("bigSet");
    QTest::addColumn<bool>("empty");
    QTest::newRow("stick keeps unit hashes, 1000 RCs in a set") << true << READ_STICK_BIG_SET << false;
    QTest::newRow("stick without unit hashes") << false << 40 << false;
    // The zero here only sizes the big set; the test itself clears the four tables when the last
    // column is true.
    QTest::newRow("stick without configurations") << true << 0 << true;
}

// What happens when the stick is found (and on "Загрузить конфигурации из
// USB-stick"): the catalogue in its fixed order, then every RC set's list.
void ReadConfigsTest::readsEverythingWhenTheStickIsFound()
{
    QFETCH(bool, unitHashes);
    QFETCH(int, bigSet);
    QFETCH(bool, empty);
    SimState state = readStickState(unitHashes, bigSet);
    // The tables must be emptied before the rig is built, so that the stick and the expectations
    // agree. The expected state lists below then have length zero.
    if (empty) {
        state.rcSets.clear();
        state.paramSets.clear();
        state.units.clear();
        state.linkSets.clear();
    }
    ReadRig rig(state);
    // QVERIFY2 leaves the test when the start fails, so the window is dereferenced only after a
    // successful start.
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();

    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));

    const QList<ReadCall> expected = readExpectedCatalogue(state) + readExpectedRcContent(state);
    const QString order = readCallsDifference(rig.callsFromCatalogue(), expected);
    QVERIFY2(order.isEmpty(), qPrintable(order));
    // The two flags follow how far the reading went: true, false after a full reload (RC lists but
    // no parameter values), true, true after load_unsynced_from_modem(), and false, false after
    // the catalogue alone.
    const QString registry = readRegistryDifference(w, state, true, false);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));

    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_MODEM));
    QCOMPARE(states(w, QConfiguration::CONFIG_TYPE_RC), all(state.rcSets.size(), CONFIG_SYNC_DONE));
    // Their names are read, their content is not.
    QCOMPARE(states(w, QConfiguration::CONFIG_TYPE_PARAMS), all(state.paramSets.size(), CONFIG_SYNC_NONE));
    QVERIFY(prompt.asked().isEmpty());
    // Kind 0 means that no operation list is running. A list or transaction left open here would
    // mean the reload returned before it had finished.
    QCOMPARE(w.stick().modem().operationListKind(), MODEM_OPERATION_LIST_T(0));
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

// The first row expects only the parameter sets' content to be read; the second expects catalogue,
// RC lists and parameter content in one go.
void ReadConfigsTest::loadsWhatIsNotLoadedYet_data()
{
    QTest::addColumn<bool>("readFirst");
    QTest::newRow("after the stick was read") << true;
    QTest::newRow("with nothing read yet") << false;
}

// Before stick content goes to a file: everything not yet in step is read,
// parameter sets with their device type and values.
void ReadConfigsTest::loadsWhatIsNotLoadedYet()
{
    QFETCH(bool, readFirst);
    const SimState state = readStickState();
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    if (readFirst) {
        QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));
        // Without this the log would still hold the first reload, and the comparison below would
        // see its requests as part of the second load.
        rig.stick().clearLog();
    }

    // A spy records from its construction on. Creating it after the first reload keeps that
    // reload's progress out of the list.
    QSignalSpy maxima(&w.stick(), &StickSession::signal_modem_set_max_progress);
    // Starts as false, so the check fails if the call never gets to assign a result.
    bool loaded = false;
    QVERIFY(rig.bounded([&] { loaded = w.configs().load_unsynced_from_modem(); }));
    QVERIFY(loaded);

    QList<ReadCall> expected = readExpectedParamsContent(state);
    if (!readFirst)
        expected = readExpectedCatalogue(state) + readExpectedRcContent(state, true) + expected;
    QList<ReadCall> calls = rig.callsFromCatalogue();
    // The log was cleared after the catalogue had been read, so there is no catalogue to start
    // from and the calls are taken from the whole log. Requests that were not accepted and those
    // for RC secrets are left out, as they have no place in the expected list.
    if (readFirst) {
        calls.clear();
        for (const SimRequest &r : rig.stick().requests())
            if (r.isAccepted() && r.command != MODEM_COMMAND_READ_RC_SECRETS)
                calls.append(ReadCall{r.command, r.argument, r.payload});
    }
    const QString order = readCallsDifference(calls, expected);
    QVERIFY2(order.isEmpty(), qPrintable(order));
    const QString registry = readRegistryDifference(w, state, true, true);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));
    QCOMPARE(states(w, QConfiguration::CONFIG_TYPE_PARAMS), all(state.paramSets.size(), CONFIG_SYNC_DONE));
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_MODEM));

    if (readFirst) {
        // Each set starts its own count: 2 for the set (select, device type),
        // then one more than its values while they are read.
        QList<int> wanted;
        // These are the set numbers in the order the reading is expected to take them, which is
        // not ascending. If only set 0 had device type 4, the wanted list would be 2, 2, 5, 2, 2,
        // 2, 2.
        for (const int n : {0, 15, 3}) {
            wanted << 2 << 2;
            if (state.paramSets.value(n).deviceType == 4)
                wanted << 4 + 1;
        }
        QList<int> got;
        for (const QList<QVariant> &args : qAsConst(maxima))
            got << args.at(0).toInt();
        // Only the beginning is compared, so further maxima after the last set don't matter. If
        // too few were signalled, mid() returns a shorter list and the comparison fails.
        QCOMPARE(got.mid(0, wanted.size()), wanted);
    }
    QVERIFY(prompt.asked().isEmpty());
}

// Three wrong answers, each with both replies, give six rows.
void ReadConfigsTest::asksAgainForAnAnswerThatNeverCame_data()
{
    QTest::addColumn<QByteArray>("asked");      // the request answered wrongly once
    QTest::addColumn<QByteArray>("answeredAs"); // the answer it gets instead
    QTest::addColumn<int>("reply");
    QTest::addColumn<QByteArray>("notAsked"); // a request that no longer goes out

    // An item request is three bytes: configuration type, number, item. The test takes them apart
    // again by position, so {0, 2, name} leads it to RC set 2 and {2, 1, identifier} to unit 1.
    const QByteArray rc2Name = bytes({0, 2, MODEM_CONFIG_ITEM_NAME});
    const QByteArray unit1Id = bytes({2, 1, MODEM_CONFIG_ITEM_DEVICE_ID});
    for (const int reply : {int(QMessageBox::Yes), int(QMessageBox::No)}) {
        const char *word = reply == QMessageBox::Yes ? "Yes" : "No";
        QTest::addRow("name for a set the stick does not list, %s", word)
            << rc2Name << bytes({0, 200, MODEM_CONFIG_ITEM_NAME}) + "Чужое" << reply << QByteArray();
        // This answer names a set the stick does have. Set 5 gets its correct name early, so its
        // own request drops out of the expected calls while its name in the expected state stays
        // as it is.
        QTest::addRow("name of another set, %s", word)
            << rc2Name << bytes({0, 5, MODEM_CONFIG_ITEM_NAME}) + QStringLiteral("Пустой").toUtf8() << reply
            << bytes({0, 5, MODEM_CONFIG_ITEM_NAME});
        QTest::addRow("identifier of an unknown unit, %s", word)
            << unit1Id << bytes({2, 9, MODEM_CONFIG_ITEM_DEVICE_ID, 1, 2, 3, 4}) << reply << QByteArray();
    }
}

// An answer naming another configuration leaves the one asked for without
// its item: the next request asks whether to ask again.
void ReadConfigsTest::asksAgainForAnAnswerThatNeverCame()
{
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, answeredAs);
    QFETCH(int, reply);
    QFETCH(QByteArray, notAsked);

    SimState state = readStickState(true, 40);
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    // The handler must be copyable and an atomic is not, so the lambda holds a shared pointer and
    // its copies count together. fetch_sub() returns the value before the subtraction: the first
    // matching request sees 1 and is answered wrongly, the repeat sees 0 and gets the real item.
    // Requests for other items don't touch the count, because the payload is compared first.
    auto once = std::make_shared<std::atomic<int>>(1);
    rig.stick().setHandler(MODEM_COMMAND_READ_CONFIG_ITEM,
                           [once, asked, answeredAs](const SimRequest &r, SimState &s) {
                               if (r.payload == asked && once->fetch_sub(1) == 1)
                                   return SimCodec::dataFrame(MODEM_COMMAND_CONFIG_ITEM, r.argument, answeredAs);
                               return SimConfigCommands::readItem(r, s);
                           });
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    int stuckState = -1;
    // The state has to be caught while the question is open, since the load goes on once the reply
    // is returned. The value -1 stands for a configuration that isn't in the registry.
    prompt.answer([&](const QUserPrompt::Question &) {
        const QConfiguration *c = w.configs().registry().configuration(Type(asked.at(0)), quint8(asked.at(1)));
        stuckState = c ? c->syncState : -1;
        return QMessageBox::StandardButton(reply);
    });

    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));

    // One question even after Yes, because the repeated request is answered properly.
    QCOMPARE(prompt.asked().size(), 1);
    const QUserPrompt::Question &q = prompt.asked().at(0).question;
    QCOMPARE(q.icon, QMessageBox::Warning);
    QCOMPARE(q.title, QStringLiteral("Ошибка"));
    QCOMPARE(q.text, QString::fromUtf8(repeatText));
    QCOMPARE(q.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(q.defaultButton, QMessageBox::Yes);
    QCOMPARE(stuckState, int(CONFIG_SYNC_ACTIVE));

    // Yes asks for the same item again at once; No goes on with the next.
    QList<ReadCall> expected = readExpectedCatalogue(state) + readExpectedRcContent(state);
    const int at = expected.indexOf(itemCall(asked));
    // indexOf() gives -1 for a missing entry, which would put the repeat at the front of the list
    // and hide the real cause of a failure.
    QVERIFY(at > 0);
    // With Yes, a sequence A, B becomes A, A, B: the repeat comes before any other request.
    if (reply == QMessageBox::Yes)
        expected.insert(at + 1, itemCall(asked));
    if (!notAsked.isEmpty())
        expected.removeOne(itemCall(notAsked));
    const QString order = readCallsDifference(rig.callsFromCatalogue(), expected);
    QVERIFY2(order.isEmpty(), qPrintable(order));

    // After No the program never receives the item, so the expected name is empty or the expected
    // identifier 0. This must come after the expected calls are computed, as those follow what the
    // stick really holds. Only the unit rows ask for something other than a name, hence the plain
    // else.
    if (reply == QMessageBox::No) {
        if (asked.at(2) == char(MODEM_CONFIG_ITEM_NAME))
            state.rcSets[quint8(asked.at(1))].name.clear();
        else
            state.units[quint8(asked.at(1))].id = 0;
    }
    const QString registry = readRegistryDifference(w, state, true, false);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_MODEM));
}

// A failed load leaves a parameter set half read. Reading RC sets again (as
// the RC and journal commands do) reads them and leaves it alone; the next
// load of what is not loaded finishes it.
void ReadConfigsTest::parameterSetLeftHalfReadDoesNotStopTheRcSets()
{
    SimState state = readStickState(true, 40);
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    MainWindow &w = *rig.window();
    ScriptedPrompt prompt;
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));

    // The first parameter value is refused; the repeat is declined.
    rig.stick().planFaultFor(MODEM_COMMAND_READ_PARAM, SimFault::status(0x0004), 1);
    prompt.answer(QMessageBox::No);
    // Starts as true, so the check below proves that the load itself reported the failure.
    bool loaded = true;
    QVERIFY(rig.bounded([&] { loaded = w.configs().load_unsynced_from_modem(); }));
    QVERIFY(!loaded);
    QCOMPARE(prompt.asked().size(), 1);
    QVERIFY(states(w, QConfiguration::CONFIG_TYPE_PARAMS).contains(CONFIG_SYNC_ACTIVE));

    // Stick and expectation lose the same remote. The final registry comparison can then succeed
    // only if set 2 was really read again and its old list replaced.
    rig.stick().updateState([](SimState &s) { s.rcSets[2].remotes.removeFirst(); });
    state.rcSets[2].remotes.removeFirst();
    rig.stick().clearLog();
    auto *big = ConfigurationsTestHooks::registry(w.configs()).configuration(QConfiguration::CONFIG_TYPE_RC, 2);
    QVERIFY(big);
    // Puts the set back among those waiting to be read, so that the operation list has something
    // to do. The pointer is used again after the run, which therefore has to update this object in
    // place.
    big->syncState = CONFIG_SYNC_PENDING;
    QVERIFY(rig.bounded([&] { loaded = w.stick().run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_CONFIGS); }));
    QVERIFY(loaded);
    QCOMPARE(big->syncState, int(CONFIG_SYNC_DONE));
    // The first payload byte of a selection is the configuration type, and 1 is a parameter set.
    // One such request would mean that the half-read set had been picked up along with the RC
    // sets.
    for (const SimRequest &r : rig.stick().requests())
        QVERIFY2(!(r.command == MODEM_COMMAND_SELECT_CONFIG && r.payload.startsWith(char(1))),
                 "a parameter set was selected");
    QVERIFY(states(w, QConfiguration::CONFIG_TYPE_PARAMS).contains(CONFIG_SYNC_ACTIVE));

    // The planned fault applied to one request only and is used up, so this load can finish the
    // set that stayed active without a second question.
    QVERIFY(rig.bounded([&] { loaded = w.configs().load_unsynced_from_modem(); }));
    QVERIFY(loaded);
    const QString registry = readRegistryDifference(w, state, true, true);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));
    QCOMPARE(prompt.asked().size(), 1);
}

// With the stick as the source, the hashes the program holds for the units go
// back to the stick before everything is read again.
void ReadConfigsTest::readingAgainWritesTheUnitHashesFirst()
{
    SimState state = readStickState(true, 40);
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    // Accepts a write only if it has the form type 2, a known unit, item 0x93 and an eight-byte
    // hash, which makes 3 + 8 = 11 bytes. The hash is stored in the stick's state, so the read
    // that follows returns what was just written.
    rig.stick().setHandler(MODEM_COMMAND_WRITE_CONFIG_ITEM, [](const SimRequest &r, SimState &s) {
        if (r.payload.size() == 11 && quint8(r.payload.at(0)) == 2 && quint8(r.payload.at(2)) == 0x93
            && s.units.contains(quint8(r.payload.at(1)))) {
            s.units[quint8(r.payload.at(1))].hash = r.payload.mid(3);
            return SimCodec::statusFrame(0x0001, r.argument);
        }
        return SimCodec::statusFrame(0x0004, r.argument);
    });
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));

    // Unit 1 has no hash on the stick; the program has learnt one meanwhile,
    // and unit 15's has changed. A hash too short for the stick's item is
    // none to write.
    const QByteArray learnt = QByteArray::fromHex("a1a2a3a4a5a6a7a8");
    const QByteArray changed = QByteArray::fromHex("0000000000000001");
    // The cast gives null both for a missing configuration and for one of another class, so the
    // three units are checked before their fields are set.
    auto unit = [&w](int n) {
        return dynamic_cast<QExeDeviceConfiguration *>(
            ConfigurationsTestHooks::registry(w.configs()).configuration(QConfiguration::CONFIG_TYPE_EXEDEV, quint8(n)));
    };
    QVERIFY(unit(0) && unit(1) && unit(15));
    // Five bytes instead of eight: no write is expected for unit 0, and its expected hash stays
    // the one from the stick, so the reload has to replace this value.
    unit(0)->rcTableHash = QByteArray::fromHex("0102030405");
    unit(1)->rcTableHash = learnt;
    unit(15)->rcTableHash = changed;
    rig.stick().clearLog();

    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));

    QList<ReadCall> writes;
    for (const SimRequest &r : rig.stick().requestsFor(MODEM_COMMAND_WRITE_CONFIG_ITEM))
        writes.append(ReadCall{r.command, r.argument, r.payload});
    QList<ReadCall> wanted;
    // The writes are expected in ascending unit order, each payload being the three leading bytes
    // followed by the hash.
    for (const auto &unitHash : {qMakePair(1, learnt), qMakePair(15, changed)})
        wanted.append(ReadCall{MODEM_COMMAND_WRITE_CONFIG_ITEM, 0,
                               bytes({2, unitHash.first, MODEM_CONFIG_ITEM_DEVICE_HASH}) + unitHash.second});
    const QString written = readCallsDifference(writes, wanted);
    QVERIFY2(written.isEmpty(), qPrintable(written));
    // The log was cleared just before the second reload, so its first entry shows whether writing
    // came ahead of reading.
    QVERIFY(rig.stick().requests().first().command == MODEM_COMMAND_WRITE_CONFIG_ITEM);

    // The comparison expects the learnt hashes to survive the reload. If the reading came first,
    // the stick's old values would overwrite them in the program.
    state.units[1].hash = learnt;
    state.units[15].hash = changed;
    const QString registry = readRegistryDifference(w, state, true, false);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));
    QVERIFY(prompt.asked().isEmpty());
}

// Outside a long operation each family waits behind a dialog of its own.
void ReadConfigsTest::readsTheCatalogueBehindItsOwnWaits()
{
    const SimState state = readStickState(false, 40);
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    // The catalogue is requested directly through the hook instead of through modem_reload_all(),
    // so the test sets the function flags itself, and does so before the request.
    w.stick().modem().setFunctionFlags(state.functionFlags);

    QVERIFY(rig.bounded([&w] { ConfigurationsTestHooks::requestModemConfigs(w.configs()); }));

    const QString order = readCallsDifference(rig.callsFromCatalogue(), readExpectedCatalogue(state));
    QVERIFY2(order.isEmpty(), qPrintable(order));
    const QString registry = readRegistryDifference(w, state, false, false);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));
    // Units are done after the catalogue alone, whereas RC and parameter sets have content that is
    // read separately.
    QCOMPARE(states(w, QConfiguration::CONFIG_TYPE_EXEDEV), all(state.units.size(), CONFIG_SYNC_DONE));
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(prompt.asked().isEmpty());
}

// The menu command is there only while a stick is connected; reached anyway,
// it must not take a stick that is not there for found.
void ReadConfigsTest::readingAgainWithoutTheStickDoesNothing()
{
    ReadRig rig(readStickState(true, 40));
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    ScriptedPrompt prompt;
    MainWindow &w = *rig.window();
    // Only the program's view changes; the simulated stick keeps running. A request sent by
    // mistake would therefore arrive and be counted.
    w.stick().modem().setConnected(false);
    rig.stick().clearLog();

    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }, 5000));
    // Runs the event loop a little longer, so that a request queued by the reload would still show
    // up in the count.
    QTest::qWait(100);

    QVERIFY(!w.stick().modem().connected());
    QCOMPARE(rig.stick().requestCount(), 0);
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_NONE));
    QVERIFY(prompt.asked().isEmpty());
}

void ReadConfigsTest::stickLostWhileReading_data()
{
    QTest::addColumn<int>("command"); // pulled out once the stick has
    QTest::addColumn<int>("count");   // received this many of these
    QTest::newRow("among the names") << int(MODEM_COMMAND_READ_CONFIG_ITEM) << 3;
    // Needs a set with more than 500 RCs, which is why the test uses the default stick state and
    // not the one with 40 that other tests take.
    QTest::newRow("in the middle of the big RC list") << int(MODEM_COMMAND_READ_NEXT_RC) << 500;
}

// The read ends, nothing half read counts as read, the search starts again,
// and the stick plugged back in is read from the beginning.
void ReadConfigsTest::stickLostWhileReading()
{
    QFETCH(int, command);
    QFETCH(int, count);
    const SimState state = readStickState();
    ReadRig rig(state);
    QVERIFY2(rig.start(), qPrintable(rig.error()));
    // The search looks for the stick where it was plugged in.
    qputenv("PORTIVO_EXTRA_PORTS", QFile::encodeName(rig.stablePath()));
    // A failed check returns early, so the variable is removed by a guard; otherwise later tests
    // would search this port too. The guard needs a name, because an unnamed one would be
    // destroyed at once.
    const auto unset = qScopeGuard([] { qunsetenv("PORTIVO_EXTRA_PORTS"); });
    ScriptedPrompt prompt;
    prompt.answerAlways(QMessageBox::Ok);
    MainWindow &w = *rig.window();
    // With a short timeout and a single repeat, the request left unanswered by the unplugged stick
    // is given up quickly.
    w.stick().interface_manager()->set_answer_timeout(300);
    w.stick().interface_manager()->set_max_repeats(1);

    // The reload blocks this function, so the stick is pulled out from a timer that fires while
    // the reload waits for answers. Several requests may arrive between two ticks, hence the
    // comparison with >= and not ==. The timer stops itself first, so the stick is unplugged only
    // once.
    QTimer puller;
    puller.setInterval(2);
    QObject::connect(&puller, &QTimer::timeout, [&] {
        if (rig.stick().requestsFor(quint16(command)).size() >= count) {
            puller.stop();
            rig.stick().unplug();
        }
    });
    puller.start();
    QVERIFY(rig.bounded([&w] { w.configs().modem_reload_all(); }));
    // A timer still running would mean the count was never reached and the reload ended with the
    // stick plugged in.
    QVERIFY(!puller.isActive());

    // Told once, and nothing else asked.
    QCOMPARE(prompt.asked().size(), 1);
    QVERIFY(prompt.asked().at(0).question.text.startsWith(QStringLiteral("USB-stick не ответил")));
    QVERIFY(!w.stick().modem().connected());
    QCOMPARE(w.configs().data_source(), int(DATA_SOURCE_NONE));
    // An empty registry passes as well; what must not remain is a set marked as done.
    for (const Type type : {QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS})
        QVERIFY(!states(w, type).contains(CONFIG_SYNC_DONE));
    QCOMPARE(w.stick().modem().operationListKind(), MODEM_OPERATION_LIST_T(0));
    // The port search starts again (queued after the read has ended).
    QTRY_VERIFY_WITH_TIMEOUT(w.stick().autoconnect_tool() != nullptr, 5000);

    rig.stick().clearLog();
    QVERIFY(rig.stick().plugBack());
    // The search starts this reading by itself, so there is no call to wrap in bounded(). arm()
    // and disarm() enclose the wait instead.
    rig.arm(60000);
    // The three conditions are needed together. The list kind is already 0 before the stick is
    // found again, and the data source alone doesn't tell whether RC sets are still waiting to be
    // read.
    QTRY_VERIFY_WITH_TIMEOUT(w.configs().data_source() == DATA_SOURCE_MODEM && w.stick().modem().operationListKind() == 0
                                 && !states(w, QConfiguration::CONFIG_TYPE_RC).contains(CONFIG_SYNC_PENDING),
                             60000);
    QVERIFY(rig.disarm());
    const QString registry = readRegistryDifference(w, state, true, false);
    QVERIFY2(registry.isEmpty(), qPrintable(registry));
    QCOMPARE(states(w, QConfiguration::CONFIG_TYPE_RC), all(state.rcSets.size(), CONFIG_SYNC_DONE));
    // Still the one message from the loss: finding the stick and reading it again asks nothing.
    QCOMPARE(prompt.asked().size(), 1);
}

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it, at the end.
PORTIVO_TEST(ReadConfigsTest)
#include "tst_readconfigs.moc"
