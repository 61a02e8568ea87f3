// Reading RC lists from the simulated stick over a real port: the stick's
// current set and a control unit's table, inside and outside a long
// operation, with repeated, missing and failing records and a lost stick.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "rcwindow.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "remotes/qrctablewidget.h"
#include "sim/simcodec.h"
#include "sim/simrccommands.h"
#include "sim/simstick.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using rcwindow::fromSim;
using rcwindow::remote;
using rcwindow::simRemote;
using rcwindow::Window;

namespace sw = SimWords;

namespace {

// Far beyond what a read takes here, the 1000 RCs of set 1 included.
constexpr int waitLimitMs = 30000;

// The stick: set 0 with three RCs, set 1 full with 1000, set 5 empty; unit 0
// with five RCs of its own, unit 1 with none.
SimState stickState()
{
    SimState s;
    SimRcSet office;
    office.name = QStringLiteral("Офис");
    // The number of RCs a read expects is total places less free ones: 200 places with 197 free
    // announce three. moreRecordsThanAnnounced keeps the 200 but reports 199 free, which announces
    // one.
    office.places = 200;
    // The ids do not rise (1001, 1002, 77), and the second RC is inactive. Tests that expect the
    // stick's order compare with this list as it stands; tests of a stored set pass it through
    // sorted() first.
    office.remotes = {simRemote(1001, 0, QStringLiteral("Анна")),
                      simRemote(1002, 1, QStringLiteral("<b>Борис</b>"), false, 3),
                      simRemote(77, 5, QStringLiteral("Вера"))};
    s.rcSets.insert(0, office);
    SimRcSet store;
    store.name = QStringLiteral("Склад");
    // As many places as RCs, so nothing is free and the whole 1000 is announced.
    store.places = 1000;
    store.remotes = rcwindow::simRemotes(1000);
    s.rcSets.insert(1, store);
    SimRcSet empty;
    empty.name = QStringLiteral("Пусто");
    empty.places = 50;
    // Numbers 2 to 4 are left out, so a set's number is not its position among the sets; code that
    // mixes the two up fails for this one.
    s.rcSets.insert(5, empty);

    SimUnit gate;
    gate.name = QStringLiteral("Ворота");
    gate.places = 500;
    // One RC here has an empty owner name and one is inactive, so a unit's table is also checked
    // with a blank name and with both row colours.
    gate.remotes = {simRemote(5, 1, QStringLiteral("Охрана")), simRemote(6, 1, QStringLiteral("Дворник"), false),
                    simRemote(7, 2, QStringLiteral("Директор"), true, 3), simRemote(8, 0, QString()),
                    simRemote(9, 4, QStringLiteral("Гость"))};
    s.units.insert(0, gate);
    SimUnit barrier;
    barrier.name = QStringLiteral("Шлагбаум");
    s.units.insert(1, barrier);
    return s;
}

// Takes its list by value, so the caller's copy keeps the stick's order. Sets and units hold their
// RCs sorted after a read, while the pending list of a long operation does not, which is why some
// tests call this and others compare directly.
QList<QRemoteControl> sorted(QList<QRemoteControl> list)
{
    std::stable_sort(list.begin(), list.end(), &QRemoteControl::lessThan);
    return list;
}

// A program-side copy of each set and unit, holding something old so that
// a failed read can be seen to leave it alone.
const QList<QRemoteControl> oldContent{remote(1, 0, QStringLiteral("старый"))};

// Simulated stick, program window and prompt for one test. Members are destroyed in reverse order,
// so the window goes before the stick it is connected to. Call start() first and check its result;
// useSet() needs the sets that start() adds.
struct Rig
{
    SimStick stick{stickState()};
    Window w;
    ScriptedPrompt prompt;

    // The two arguments are handed on to the connection: how long an answer may take and how often
    // a request is repeated. False means that either the simulated stick or the connection did not
    // come up, and the test cannot go on.
    bool start(int timeoutMs = 1500, int repeats = 1)
    {
        if (!stick.start())
            return false;
        // Names come from the stick's own state, so both sides agree on them. Each set starts with
        // the one old RC, which makes an untouched set differ from a freshly read one, even from
        // the empty set 5.
        for (const int n : {0, 1, 5})
            w.addSet(quint8(n), stick.state().rcSets.value(n).name, oldContent);
        // Units get no old content here. A test that wants to see a unit's list replaced or
        // emptied puts oldContent in itself.
        w.addUnit(0, QStringLiteral("Ворота"));
        w.addUnit(1, QStringLiteral("Шлагбаум"));
        return w.connectTo(stick, timeoutMs, repeats);
    }
    // The same set current on the stick and in the program.
    QRemoteControlsConfiguration *useSet(int number)
    {
        // Both sides have to be switched. The list request carries no set number, so the stick
        // answers from its own current set, while the program stores the result in the set current
        // on its side; with only one switched, the RCs would land in the wrong set.
        stick.updateState([number](SimState &s) { s.currentRcSet = number; });
        w.setCurrent(QConfiguration::CONFIG_TYPE_RC, quint8(number));
        // The cast is unchecked and rests on the configuration type asked for. The set just made
        // current must exist, so the number has to be one of those added in start().
        return static_cast<QRemoteControlsConfiguration *>(
            ConfigurationsTestHooks::registry(w->configs()).currentConfiguration(QConfiguration::CONFIG_TYPE_RC));
    }
    QList<QRemoteControl> simSet(int number) const { return fromSim(stick.state().rcSets.value(number).remotes); }
};

// Every row's hidden column names the RC of the list that the row shows.
void checkRowsMapBack(MainWindow *w, const QList<QRemoteControl> &list)
{
    // A failed check in this helper leaves the helper, not the test that called it: the failure is
    // recorded and the caller runs on. The row count comes first, since a table with missing rows
    // would otherwise pass the loop below.
    QCOMPARE(w->remotes().table()->rowCount(), list.size());
    for (int row = 0; row < w->remotes().table()->rowCount(); ++row) {
        // The table may be sorted or filtered, so row 0 need not be the first RC of the list. The
        // index has to come from the row itself.
        const int index = w->remotes().rc_index_of_row(row);
        // Checked before at(), which must not be given an index outside the list.
        QVERIFY(index >= 0 && index < list.size());
        const QRemoteControl &rc = list.at(index);
        QCOMPARE(w->remotes().table()->item(row, 0)->text(), QString::number(rc.id()));
        QCOMPARE(w->remotes().table()->item(row, 4)->text(), QString::number(rc.group()));
        // The background tells the state: green for an active RC, red for an inactive one. It has
        // to match the RC found through the index, not the one at the same row number.
        QCOMPARE(w->remotes().table()->item(row, 0)->background().color(),
                 QColor(rc.active() ? QStringLiteral("#A7E8C1") : QStringLiteral("#F5B7B7")));
    }
}

// The stick hands out these records, one per list request, then the end
// marker (and the end marker again for any further request).
void playList(SimStick &stick, const QList<SimRemote> &records)
{
    // Both commands get their own copy of the handler, so the position is shared through a
    // pointer. With a plain int each copy would count for itself, and the first next-record
    // request would bring record 0 again.
    auto position = std::make_shared<int>(0);
    const auto answer = [position, records](const SimRequest &r, SimState &) {
        // A list request starts from the first record, so a second read of the list sees all of it
        // again.
        if (r.command == sw::MODEM_COMMAND_READ_RC_LIST)
            *position = 0;
        // The position moves only while records are left. With three records the list request
        // brings the first, two next-record requests bring the others and the third brings the
        // empty slot; the position then stays at 3 and later requests get the empty slot too.
        const QByteArray record =
            *position < records.size() ? records.at((*position)++).stickRecord() : SimRemote::emptySlot();
        return SimCodec::dataFrame(sw::MODEM_COMMAND_RC_RECORD, r.argument, record);
    };
    stick.setHandler(sw::MODEM_COMMAND_READ_RC_LIST, answer);
    stick.setHandler(sw::MODEM_COMMAND_READ_NEXT_RC, answer);
}

// The current set's memory figures as the stick reports them.
void reportSetMemory(SimStick &stick, quint16 free, quint16 total)
{
    // Every parameter request gets these figures, whichever parameter it names. The reply starts
    // with the first two bytes of the request's payload, followed by the free and then the total
    // count; swapping those two would change the announced number of RCs.
    stick.setHandler(sw::MODEM_COMMAND_READ_PARAM, [free, total](const SimRequest &r, SimState &) {
        QByteArray payload = r.payload.left(2);
        SimCodec::appendWord(payload, free);
        SimCodec::appendWord(payload, total);
        return SimCodec::dataFrame(sw::MODEM_COMMAND_PARAM_VALUE, 0, payload);
    });
}

} // namespace

// Each test builds its own Rig, so nothing carries over from one to the next. A list is read in
// three ways: for the current set with its own wait dialog, as a step of a long operation that
// leaves the RCs pending, and for a unit chosen beforehand. The last test skips the reading and
// hands the end marker straight to the answer handler.
class TestRcLists : public QObject
{
    Q_OBJECT

private slots:
    void readsStickSet_data();
    void readsStickSet();
    void largeSetThroughFilterAndSort();
    void readsInsideLongOperation_data();
    void readsInsideLongOperation();
    void moreRecordsThanAnnounced_data();
    void moreRecordsThanAnnounced();
    void shortList_data();
    void shortList();
    void errorMidList();
    void stickLostMidList();
    void readsUnitTable_data();
    void readsUnitTable();
    void unitReadFails_data();
    void unitReadFails();
    void unitTableNeedsStickAsSource();
    void endMarkerOfShortList_data();
    void endMarkerOfShortList();
};

void TestRcLists::readsStickSet_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("three RCs") << 0;
    QTest::newRow("a thousand RCs") << 1;
    QTest::newRow("no RC") << 5;
}

void TestRcLists::readsStickSet()
{
    QFETCH(int, number);
    Rig rig;
    QVERIFY(rig.start());
    QRemoteControlsConfiguration *set = rig.useSet(number);
    const QList<QRemoteControl> expected = sorted(rig.simSet(number));
    // Drops the requests made while connecting, so the counts below belong to the read alone.
    rig.stick.clearLog();

    // Has to exist before the read starts: the call below does not return until the read is over,
    // so a read that hangs must be ended from within it. fired() then tells such a forced end from
    // a real result.
    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(rig.w->remotes().load_rc_list_from_modem());
    QVERIFY(!limit.fired());
    QCOMPARE(rig.prompt.asked().size(), 0);

    QCOMPARE(set->remoteControls(), expected);
    // The hash has to follow the list. One left over from the old content would no longer describe
    // what the set holds.
    QCOMPARE(set->hash(), QRemoteControlsConfiguration::hashOf(expected));
    QVERIFY(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()).isEmpty());
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);

    // One first request, then one per record: the last one is answered
    // with the end marker.
    const QList<SimRequest> first = rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST);
    QCOMPARE(first.size(), 1);
    QCOMPARE(int(first.at(0).argument), 0);
    const QList<SimRequest> next = rig.stick.requestsFor(sw::MODEM_COMMAND_READ_NEXT_RC);
    // For set 0 the first request brings 1001, and three more bring 1002, 77 and the end marker.
    // For the empty set 5 the first request already brings the end marker, so none of these
    // follow.
    QCOMPARE(next.size(), expected.size());
    QVERIFY(std::all_of(next.cbegin(), next.cend(), [](const SimRequest &r) { return r.argument == 0; }));

    QCOMPARE(RemoteControlsTestHooks::tableKind(rig.w->remotes()), int(DATA_SOURCE_MODEM));
    checkRowsMapBack(rig.w.get(), set->remoteControls());
    QCOMPARE(rig.w.ui()->labelCDTableSource->text(),
             QStringLiteral("<h3>Таблица пультов из USB-stick: конфигурация '%1'</h3>").arg(set->name));
}

void TestRcLists::largeSetThroughFilterAndSort()
{
    Rig rig;
    QVERIFY(rig.start());
    QRemoteControlsConfiguration *set = rig.useSet(1);
    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(rig.w->remotes().load_rc_list_from_modem());
    QVERIFY(!limit.fired());
    const QList<QRemoteControl> &list = set->remoteControls();
    QCOMPARE(list.size(), 1000);

    // "Владелец 99", "... 199" to "... 899" and "... 990" to "... 999".
    rig.w.ui()->lineEdit_find_owner->setText(QStringLiteral("ЕЦ 99"));
    QCOMPARE(RemoteControlsTestHooks::tableKind(rig.w->remotes()), int(DATA_SOURCE_MODEM));
    // 19 is 99, the eight from 199 to 899 and the ten from 990 to 999. It holds only if the two
    // words are looked for separately and without regard to case: as one phrase the text would
    // match just 99 and 990 to 999, which is 11.
    QCOMPARE(rig.w->remotes().table()->rowCount(), 19);
    // Turns the row order round, so the position of a row no longer tells its place in the list.
    // The owners below are therefore fetched through the row's index.
    rig.w->remotes().table()->sortByColumn(0, Qt::DescendingOrder);
    QStringList owners;
    for (int row = 0; row < rig.w->remotes().table()->rowCount(); ++row)
        owners.append(list.at(rig.w->remotes().rc_index_of_row(row)).ownerName());
    QCOMPARE(owners.first(), QStringLiteral("Владелец 999"));
    QCOMPARE(owners.last(), QStringLiteral("Владелец 99"));
    QVERIFY(std::all_of(owners.cbegin(), owners.cend(), [](const QString &o) { return o.contains("99"); }));

    // Clearing the filter has to bring back all rows, and each must still lead to its own RC after
    // the filtering and the sorting. The check does not depend on the order of the rows.
    rig.w.ui()->lineEdit_find_owner->clear();
    QCOMPARE(rig.w->remotes().table()->rowCount(), 1000);
    checkRowsMapBack(rig.w.get(), list);
}

void TestRcLists::readsInsideLongOperation_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("three RCs") << 0;
    QTest::newRow("no RC: nothing is asked") << 5;
}

void TestRcLists::readsInsideLongOperation()
{
    QFETCH(int, number);
    Rig rig;
    QVERIFY(rig.start());
    QRemoteControlsConfiguration *set = rig.useSet(number);
    const QList<SimRemote> records = rig.stick.state().rcSets.value(number).remotes;
    rig.stick.clearLog();
    // Created before the operation so that it catches the first maximum too. Its entries are in
    // the order of sending, which the checks at the end rely on.
    QSignalSpy maxima(&rig.w->stick(), &StickSession::signal_modem_set_max_progress);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(rig.w->stick().run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_RC_SET));
    QVERIFY(!limit.fired());
    QCOMPARE(rig.prompt.asked().size(), 0);

    // The list is left for the job's owner, in the stick's order; the set and
    // the table are not touched here.
    QCOMPARE(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()), fromSim(records));
    // This is where the long operation differs from load_rc_list_from_modem(), which stores the
    // list in the set itself.
    QCOMPARE(set->remoteControls(), oldContent);
    // For an empty set the memory figures already say that nothing is there, so the list is not
    // requested. The reader with its own dialog still sends one list request in that case, as
    // readsStickSet checks.
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST).size(), records.isEmpty() ? 0 : 1);
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_NEXT_RC).size(), records.size());
    // Without a list request there is no second maximum to look at. With three RCs it is 4.
    if (!records.isEmpty()) {
        // Memory figures first (2 steps), then the list: records + end marker.
        QCOMPARE(maxima.at(0).at(0).toInt(), 2);
        QCOMPARE(maxima.at(1).at(0).toInt(), records.size() + 1);
    }
}

void TestRcLists::moreRecordsThanAnnounced_data()
{
    // The first column picks the way of reading, the second the reason why more records come than
    // were announced: the stick repeats some, or its memory figures are too low.
    QTest::addColumn<bool>("inList");
    QTest::addColumn<bool>("lowFigures");
    QTest::newRow("repeats, own dialog") << false << false;
    QTest::newRow("repeats, long operation") << true << false;
    QTest::newRow("figures too low, own dialog") << false << true;
    QTest::newRow("figures too low, long operation") << true << true;
}

void TestRcLists::moreRecordsThanAnnounced()
{
    QFETCH(bool, inList);
    QFETCH(bool, lowFigures);
    Rig rig;
    QVERIFY(rig.start());
    QRemoteControlsConfiguration *set = rig.useSet(0);
    const QList<SimRemote> held = rig.stick.state().rcSets.value(0).remotes;

    // The wait dialogs count one step per record; before, the count reached
    // the maximum and ended the read with the last records still unread.
    QList<SimRemote> records = held;
    if (lowFigures) {
        // One announced RC makes two steps with the end marker, but four answers come: three
        // records and the marker.
        reportSetMemory(rig.stick, 199, 200); // one RC announced, three held
    } else {
        // Six records for three announced RCs. Each RC has to be kept once, at its first
        // appearance, which gives the stick's own order again. The fifth record repeats the first
        // after others have come between, so comparing a record with just the one before it would
        // not be enough.
        records = {held.at(0), held.at(0), held.at(1), held.at(1), held.at(0), held.at(2)};
    }
    playList(rig.stick, records);
    rig.stick.clearLog();

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    if (inList) {
        QVERIFY(rig.w->stick().run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_RC_SET));
        // Pending RCs stay in the order they came, so they are compared unsorted; the set in the
        // other branch is sorted.
        QCOMPARE(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()), fromSim(held));
    } else {
        QVERIFY(rig.w->remotes().load_rc_list_from_modem());
        QCOMPARE(set->remoteControls(), sorted(fromSim(held)));
        QCOMPARE(rig.w->remotes().table()->rowCount(), held.size());
    }
    QVERIFY(!limit.fired());
    QCOMPARE(rig.prompt.asked().size(), 0);
    // Read up to the end marker.
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_NEXT_RC).size(), records.size());
}

void TestRcLists::shortList_data()
{
    QTest::addColumn<bool>("again");
    QTest::newRow("read again") << true;
    QTest::newRow("keep what came") << false;
}

void TestRcLists::shortList()
{
    QFETCH(bool, again);
    Rig rig;
    QVERIFY(rig.start());
    QRemoteControlsConfiguration *set = rig.useSet(0);
    const QList<SimRemote> held = rig.stick.state().rcSets.value(0).remotes;

    // An answer spoilt on the line is asked for again; the stick has moved
    // on by then, so the record before it never arrives.
    rig.stick.planFaultFor(sw::MODEM_COMMAND_READ_NEXT_RC, SimFault::wrongCheckValue(), 1);
    // Answers are used up in the order given: this Yes repeats the spoilt exchange, and the next
    // answer goes to the question about the short list.
    rig.prompt.answer(QMessageBox::Yes);
    rig.prompt.answer(again ? QMessageBox::Yes : QMessageBox::No);
    rig.stick.clearLog();

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    // True in both cases: keeping an incomplete list at the user's wish counts as a successful
    // read.
    QVERIFY(rig.w->remotes().load_rc_list_from_modem());
    QVERIFY(!limit.fired());

    // The list request brings 1001, the spoilt answer carried 1002, and the repeated request
    // brings 77. The end marker then finds two RCs where three were announced, hence the second
    // question.
    QCOMPARE(rig.prompt.asked().size(), 2);
    QCOMPARE(rig.prompt.asked().at(0).question.text,
             QStringLiteral("Принят неверный ответ от USB-stick Повторить попытку?"));
    const ScriptedPrompt::Question &shortQuestion = rig.prompt.asked().at(1).question;
    QCOMPARE(shortQuestion.title, QStringLiteral("Внимание"));
    QCOMPARE(shortQuestion.text,
             QStringLiteral("Список пультов прочитан не полностью: получено 2 из 3. Повторить чтение?"));
    QCOMPARE(shortQuestion.defaultButton, QMessageBox::Yes);

    if (again) {
        // The second reading starts from an empty list. The fault was planned for one answer, so
        // all three RCs arrive this time.
        QCOMPARE(set->remoteControls(), sorted(fromSim(held)));
        QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST).size(), 2);
    } else {
        // The middle RC is the one lost on the line; the two that came replace the old content.
        QCOMPARE(set->remoteControls(), sorted(fromSim({held.at(0), held.at(2)})));
        QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST).size(), 1);
    }
    checkRowsMapBack(rig.w.get(), set->remoteControls());
}

void TestRcLists::errorMidList()
{
    Rig rig;
    QVERIFY(rig.start());
    QRemoteControlsConfiguration *set = rig.useSet(1);
    // Puts a row in the table first. Without it, the empty table expected after the failure would
    // prove nothing.
    rig.w->remotes().fill_rc_table(DATA_SOURCE_MODEM, set->remoteControls());

    // The stick refuses the 4th record; the user gives up.
    rig.stick.setHandler(sw::MODEM_COMMAND_READ_NEXT_RC, [count = 0](const SimRequest &r, SimState &s) mutable {
        // The first record comes with the list request, so the third next-record request is the
        // one for the fourth record. The others go to the simulator's normal handler, which keeps
        // the list moving.
        if (++count == 3)
            return SimCodec::statusFrame(0x0004, r.argument);
        return SimRcCommands::readNext(r, s);
    });
    // No declines to repeat the refused request; Ok closes the message that the read failed.
    rig.prompt.answer(QMessageBox::No).answer(QMessageBox::Ok);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(!rig.w->remotes().load_rc_list_from_modem());
    QVERIFY(!limit.fired());

    QCOMPARE(rig.prompt.asked().size(), 2);
    QVERIFY(rig.prompt.asked().at(0).question.text.endsWith(QStringLiteral(" Повторить попытку?")));
    QCOMPARE(rig.prompt.asked().at(1).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(rig.prompt.asked().at(1).question.text, QStringLiteral("Ошибка чтения списка пультов с USB-stick"));
    // A failed read leaves the set alone but empties the table, whose kind goes back to none. Of
    // the records already received nothing may stay pending, or they could be taken for the result
    // of a later read.
    QCOMPARE(set->remoteControls(), oldContent);
    QCOMPARE(rig.w->remotes().table()->rowCount(), 0);
    QCOMPARE(RemoteControlsTestHooks::tableKind(rig.w->remotes()), int(DATA_SOURCE_NONE));
    QVERIFY(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()).isEmpty());
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    // The refused request is the last one: after the user's No nothing more is asked of the stick.
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_NEXT_RC).size(), 3);
}

void TestRcLists::stickLostMidList()
{
    Rig rig;
    // A shorter answer time than the default, since this test has to wait until the silence of the
    // stick is noticed.
    QVERIFY(rig.start(800, 1));
    QRemoteControlsConfiguration *set = rig.useSet(1);
    QSignalSpy search(&rig.w->stick(), &StickSession::signal_start_autoconnect);
    rig.stick.planFaultFor(sw::MODEM_COMMAND_READ_NEXT_RC, SimFault::pulledOut(), 1);
    // Answers any number of boxes, so an extra one would not hold up the test. How many there were
    // is checked at the end.
    rig.prompt.answerAlways(QMessageBox::Ok);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(!rig.w->remotes().load_rc_list_from_modem());
    QVERIFY(!limit.fired());

    QVERIFY(!rig.w->stick().modem().connected());
    // Losing the stick has to start the search for it, and just once, however the read itself
    // ends.
    QCOMPARE(search.size(), 1);
    // The loss is told once, by itself, and not again as a failed read.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.prompt.asked().isEmpty(), 3000);
    // A second message could arrive a little later through the event loop. Without this pause the
    // count below might be taken before it shows.
    QTest::qWait(300);
    QCOMPARE(rig.prompt.asked().size(), 1);
    QVERIFY2(rig.prompt.asked().at(0).question.text.startsWith(QStringLiteral("USB-stick не ответил")),
             qPrintable(rig.prompt.asked().at(0).question.text));
    QCOMPARE(set->remoteControls(), oldContent);
    QCOMPARE(rig.w->remotes().table()->rowCount(), 0);
    QVERIFY(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()).isEmpty());
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

void TestRcLists::readsUnitTable_data()
{
    QTest::addColumn<int>("unit");
    QTest::newRow("five RCs") << 0;
    QTest::newRow("no RC") << 1;
}

void TestRcLists::readsUnitTable()
{
    QFETCH(int, unit);
    Rig rig;
    QVERIFY(rig.start());
    rig.useSet(0);
    // Starts on another tab, so that the index 0 checked below shows that the read switched to the
    // table.
    rig.w.ui()->tabWidget->setCurrentIndex(1);
    auto *device = static_cast<QExeDeviceConfiguration *>(
        ConfigurationsTestHooks::registry(rig.w->configs()).configuration(QConfiguration::CONFIG_TYPE_EXEDEV, quint8(unit)));
    // For unit 1 the expected list is empty, so only old content can show that the read really
    // replaced what was there.
    device->remoteControls.setRemoteControls(oldContent);
    rig.stick.clearLog();

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    // The unit must be chosen before its table is read, because the list request does not name it:
    // its argument is 1 for both units tried here, against 0 for the stick's current set.
    QVERIFY(rig.w->configs().modem_exe_device_choose(quint8(unit)));
    // The result is kept and checked after the time limit, so a read that hung is reported as such
    // and not as an ordinary failure.
    const bool read = rig.w->remotes().load_rc_list_from_device(quint8(unit));
    QVERIFY(!limit.fired());
    QVERIFY(read);
    QCOMPARE(rig.prompt.asked().size(), 0);

    const QList<QRemoteControl> expected = sorted(fromSim(rig.stick.state().units.value(unit).remotes));
    QCOMPARE(device->remoteControls.remoteControls(), expected);
    QCOMPARE(RemoteControlsTestHooks::tableKind(rig.w->remotes()), int(DATA_SOURCE_EXEDEV));
    checkRowsMapBack(rig.w.get(), expected);
    QCOMPARE(rig.w.ui()->tabWidget->currentIndex(), 0);
    // value(0) gives a default request if none was sent, so a missing request shows up as a failed
    // comparison and not as an access outside the list.
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST).value(0).argument, quint16(1));
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_NEXT_RC).size(), expected.size());
    QCOMPARE(rig.w.ui()->labelCDTableSource->text(),
             QStringLiteral("<h3>Таблица пультов из блока управления '%1'</h3>").arg(device->name));
}

void TestRcLists::unitReadFails_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled by the user") << true;
    QTest::newRow("unit silent, given up") << false;
}

void TestRcLists::unitReadFails()
{
    QFETCH(bool, cancel);
    Rig rig;
    QVERIFY(rig.start());
    rig.w.ui()->tabWidget->setCurrentIndex(1);
    auto *device = static_cast<QExeDeviceConfiguration *>(
        ConfigurationsTestHooks::registry(rig.w->configs()).configuration(QConfiguration::CONFIG_TYPE_EXEDEV, 0));
    device->remoteControls.setRemoteControls(oldContent);
    QVERIFY(rig.w->configs().modem_exe_device_choose(0));

    if (cancel) {
        // The unit is slow; the user gives up waiting.
        rig.stick.planFaultFor(sw::MODEM_COMMAND_READ_NEXT_RC, SimFault::delayed(2000), 1);
        // The read blocks inside its wait dialog, whose event loop lets this timer run. At 500 ms
        // the answer, delayed by 2000 ms, is still outstanding, so the dialog is open. The window
        // is the timer's context: if it is gone, the timer does not fire.
        QTimer::singleShot(500, rig.w.get(), [&rig] {
            for (QWaitDialog *dialog : rig.w->findChildren<QWaitDialog *>())
                if (dialog->isVisible())
                    QTest::keyClick(dialog, Qt::Key_Escape);
        });
        rig.prompt.answer(QMessageBox::Ok);
    } else {
        // After the first record the stick no longer reaches the unit.
        rig.stick.setHandler(sw::MODEM_COMMAND_READ_NEXT_RC, [](const SimRequest &r, SimState &) {
            // Every next-record request is refused, not just one, so repeating would not help.
            return SimCodec::statusFrame(0x0007, r.argument);
        });
        rig.prompt.answer(QMessageBox::No).answer(QMessageBox::Ok);
    }

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(!rig.w->remotes().load_rc_list_from_device(0));
    QVERIFY(!limit.fired());

    // Cancelling leads straight to the failure message. A silent unit first brings the question
    // whether to try again.
    QCOMPARE(rig.prompt.asked().size(), cancel ? 1 : 2);
    if (!cancel)
        QVERIFY(rig.prompt.asked().at(0).question.text.contains(QStringLiteral("Блок управления не ответил")));
    const ScriptedPrompt::Question &last = rig.prompt.asked().last().question;
    QCOMPARE(last.title, QStringLiteral("Ошибка"));
    QCOMPARE(last.text, QStringLiteral("Ошибка чтения списка пультов из блока управления"));
    // Unlike a stick set, which keeps its old RCs when a read fails, the unit's list is emptied.
    QVERIFY(device->remoteControls.remoteControls().isEmpty());
    QCOMPARE(rig.w->remotes().table()->rowCount(), 0);
    QCOMPARE(RemoteControlsTestHooks::tableKind(rig.w->remotes()), int(DATA_SOURCE_NONE));
    QVERIFY(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()).isEmpty());
    // The switch to the table's tab takes place even though the read failed.
    QCOMPARE(rig.w.ui()->tabWidget->currentIndex(), 0);
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

void TestRcLists::unitTableNeedsStickAsSource()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.w->configs().set_data_source(DATA_SOURCE_FILE);
    // One row of file content, which has to survive the refused call below.
    rig.w->remotes().fill_rc_table(DATA_SOURCE_FILE, oldContent);
    rig.stick.clearLog();

    // Refused before anything is sent: the stick sees no request, the table keeps its row and its
    // kind, and the user is asked nothing.
    QVERIFY(!rig.w->remotes().load_rc_list_from_device(0));
    QCOMPARE(rig.stick.requestCount(), 0);
    QCOMPARE(RemoteControlsTestHooks::tableKind(rig.w->remotes()), int(DATA_SOURCE_FILE));
    QCOMPARE(rig.w->remotes().table()->rowCount(), 1);
    QCOMPARE(rig.prompt.asked().size(), 0);
}

void TestRcLists::endMarkerOfShortList_data()
{
    QTest::addColumn<bool>("inList");
    QTest::addColumn<bool>("again");
    QTest::newRow("long operation, read again") << true << true;
    QTest::newRow("long operation, keep what came") << true << false;
    // The reader with its own dialog asks once the dialog has closed.
    QTest::newRow("own dialog: no question here") << false << false;
}

// The end marker of a list that came back short, handed over as the reply
// dispatcher decodes it.
void TestRcLists::endMarkerOfShortList()
{
    QFETCH(bool, inList);
    QFETCH(bool, again);
    Rig rig;
    QVERIFY(rig.start());
    rig.useSet(0);
    MainWindow *w = rig.w.get();
    QSignalSpy complete(&w->stick(), &StickSession::signal_modem_operation_complete);
    QSignalSpy listComplete(&w->stick(), &StickSession::signal_modem_long_operation_complete);
    QSignalSpy progress(&w->stick(), &StickSession::signal_modem_set_progress);

    // With an operation list set, the end marker is handled as part of a long operation; without
    // it, as the reader with its own dialog.
    if (inList)
        w->stick().modem().setOperationList(MODEM_OPERATION_LIST_LOAD_RC_SET);
    // This and the lines below build by hand the state of a read just before its end marker: list
    // transaction running, three RCs announced, two received and pending. The counters and the
    // pending list have to agree, as they would in a real read.
    w->stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_RC_LIST);
    RemoteControlsTestHooks::listExpected(w->remotes()) = 3;
    RemoteControlsTestHooks::listReceived(w->remotes()) = 2;
    RemoteControlsTestHooks::pendingRcs(w->remotes()) = fromSim(rig.stick.state().rcSets.value(0).remotes.mid(0, 2));
    if (inList)
        rig.prompt.answer(again ? QMessageBox::Yes : QMessageBox::No);
    rig.stick.clearLog();

    RemoteControlsTestHooks::rcListAnswer(w->remotes(), true, sw::MODEM_COMMAND_RC_RECORD, 0xFFFF,
                                          SimRemote::emptySlot());

    // With its own dialog the reader ends here without a question, even though the list is short;
    // shortList covers the question that follows there.
    QCOMPARE(rig.prompt.asked().size(), inList ? 1 : 0);
    if (again) {
        // Read from the first record again, still in the same transaction.
        QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_READ_RC_LIST);
        QVERIFY(RemoteControlsTestHooks::pendingRcs(w->remotes()).isEmpty());
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress.at(0).at(0).toInt(), 0);
        QCOMPARE(RemoteControlsTestHooks::listReceived(w->remotes()), 0);
        // Its answer is not followed up here.
        w->stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
        // The new request goes out only once events are processed, so it has to be waited for,
        // while the counters above were reset at once. The transaction is cleared before that
        // wait, so the answer finds no read in progress.
        QTRY_COMPARE_WITH_TIMEOUT(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST).size(), 1, 5000);
        QCOMPARE(int(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST).at(0).argument), 0);
    } else {
        QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
        // The two RCs stay pending for whoever started the read; being short does not discard
        // them.
        QCOMPARE(RemoteControlsTestHooks::pendingRcs(w->remotes()).size(), 2);
        // Just one of the two signals may come: the end of the long operation or that of the
        // single one. Sending both would tell a listener twice that the read is over.
        QCOMPARE(listComplete.size(), inList ? 1 : 0);
        QCOMPARE(complete.size(), inList ? 0 : 1);
        QCOMPARE(rig.stick.requestCount(), 0);
    }
    // Takes back the operation list set by hand above, so the modem is idle again before the
    // window is destroyed.
    w->stick().modem().setOperationList(MODEM_OPERATION_LIST_T(0));
}

PORTIVO_TEST(TestRcLists)
#include "tst_rclists.moc"
