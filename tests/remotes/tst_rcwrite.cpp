// Changes of several RCs against the simulated stick: writing a list,
// deleting, blocking and activating, one request per RC, each confirmed RC
// applied at once; and the control unit's remembered table hash afterwards.

#include "common/configurationstesthooks.h"
#include "common/testregistry.h"
#include "rcopsrig.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "remotes/qrctablewidget.h"
#include "sim/simcodec.h"
#include "sim/simrccommands.h"
#include "sim/simwords.h"
#include "common/remotecontrolstesthooks.h"
#include "common/sticksessiontesthooks.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using rcops::Rig;
using rcops::sorted;
using rcwindow::remote;
using rcwindow::simRemote;

namespace sw = SimWords;

namespace {

constexpr int waitLimitMs = 20000;

// The stick applies the n-th request of this command word (from 1) and then
// answers it with an error status: the change is made, the program is told
// it was not.
void failAfterApplying(SimStick &stick, quint16 command, int n, quint16 status = 0x0003)
{
    // The count is shared because the handler may be copied when it is stored; the copies must go
    // on with the same count after this function has returned.
    auto count = std::make_shared<int>(0);
    // A command other than the RC write is taken for a delete, so the helper fits these two
    // commands only.
    const SimResponder::Handler real =
        command == sw::MODEM_COMMAND_WRITE_RC ? SimResponder::Handler(&SimRcCommands::write)
                                              : SimResponder::Handler(&SimRcCommands::remove);
    stick.setHandler(command, [count, n, status, real](const SimRequest &r, SimState &s) {
        // The real handler runs first, so the stick and the unit have changed before the answer is
        // replaced.
        const QByteArray answer = real(r, s);
        // Only the n-th request gets the error. With n = 3 a repeat would be the fourth request
        // and get the real answer, so the tests that use this answer No when asked to repeat.
        if (++*count == n)
            return SimResponder::status(r, status);
        return answer;
    });
}

// Four new RCs and one, 1001, that the set holds already. Written into the rig's set of three they
// make 3 + 4 = 7, and 1001 changes its owner.
QList<QRemoteControl> five()
{
    return {remote(2001, 0, QStringLiteral("Первый")), remote(2002, 0, QStringLiteral("Второй")),
            remote(2003, 1, QStringLiteral("Третий")), remote(2004, 0, QStringLiteral("Четвертый")),
            remote(1001, 0, QStringLiteral("Анна новая"))};
}

} // namespace

// An RC change leaves its traces in the request the stick logged, the tables of the stick and of
// the unit, the set in the program, and the table hash the program remembers for the unit. The
// tests compare these after success and after a failure partway. After such a failure the
// remembered hash must not equal the set's, since that hash decides whether the next change asks
// the unit first.
class TestRcWrite : public QObject
{
    Q_OBJECT

private slots:
    void writesList_data();
    void writesList();
    void writeListFailsMidway();
    void emptyList();
    void deletes_data();
    void deletes();
    void deleteFailsMidway();
    void blockAndActivate_data();
    void blockAndActivate();
    void preconditions_data();
    void preconditions();
    void accessDenied();
    void changesThroughLinkedUnit();
    void longOwnerKeptAsTheStickKeepsIt();
};

void TestRcWrite::writesList_data()
{
    QTest::addColumn<bool>("throughUnit");
    QTest::addColumn<bool>("standAlone");
    // What the write request must carry: 1 for unit 0, 0 for the stick alone. Stand-alone mode
    // gives 0 even when the caller asks to go through the unit.
    QTest::addColumn<int>("argument");
    QTest::newRow("stick only") << false << false << 0;
    QTest::newRow("through the unit") << true << false << 1;
    QTest::newRow("through the unit, stand-alone") << true << true << 0;
}

void TestRcWrite::writesList()
{
    QFETCH(bool, throughUnit);
    QFETCH(bool, standAlone);
    QFETCH(int, argument);
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(standAlone);
    rig.stick.clearLog();
    // The set and the remembered hash are copied before the call; the stick-only row must find
    // both unchanged, although the stick itself then holds seven RCs.
    const QList<QRemoteControl> before = rig.set(0)->remoteControls();
    const QByteArray unitHashBefore = rig.unit(0)->rcTableHash;
    QSignalSpy single(&rig.w->stick(), &StickSession::signal_modem_operation_single);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(rig.w->remotes().save_rc_list_to_modem(five(), throughUnit));
    QVERIFY(!limit.fired());

    const QList<SimRequest> writes = rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC);
    QCOMPARE(writes.size(), 5);
    for (int i = 0; i < writes.size(); ++i) {
        QCOMPARE(int(writes.at(i).argument), argument);
        // five() builds the same list on every call, so the payloads are checked in content and in
        // order.
        QCOMPARE(writes.at(i).payload, five().at(i).toStickRecord());
    }
    // One signal fewer than there are requests: five writes give four.
    QCOMPARE(single.size(), 4);
    QVERIFY(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()).isEmpty());
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);

    // What the stick holds now.
    const QList<QRemoteControl> stick = rig.stickSet(0);
    // 3 RCs at the start plus 5 written, less 1001, which replaces its old record: 7.
    QCOMPARE(stick.size(), 7);
    if (!throughUnit) {
        QCOMPARE(rig.set(0)->remoteControls(), before);
        QCOMPARE(rig.unit(0)->rcTableHash, unitHashBefore);
        return;
    }
    // Each confirmed RC went into the set at its ordered place; its owner
    // went to every set.
    QCOMPARE(rig.set(0)->remoteControls(), sorted(rig.set(0)->remoteControls()));
    QCOMPARE(rig.set(0)->remoteControls().size(), 7);
    // The program's set and the stick's must hash alike, since the hash is what later stands for
    // the whole table.
    QCOMPARE(rig.set(0)->hash(), QRemoteControlsConfiguration::hashOf(stick));
    // Set 1 also holds 1001, and the new owner must have reached it though the write was for set
    // 0.
    for (const QRemoteControl &rc : rig.set(1)->remoteControls())
        if (rc.id() == 1001)
            QCOMPARE(rc.ownerName(), QStringLiteral("Анна новая"));
    if (standAlone) {
        // The unit's table was not touched, nor what is remembered of it.
        QCOMPARE(rig.unitTable(0).size(), 3);
        QCOMPARE(rig.unit(0)->rcTableHash, unitHashBefore);
    } else {
        QCOMPARE(rig.unitTable(0), stick);
        // The hash is compared with one computed from the simulated unit's RCs and not only with
        // the set's, so an error common to the set and the remembered value would show.
        QCOMPARE(rig.unit(0)->rcTableHash, SimRemote::tableHash(rig.stick.state().units.value(0).remotes));
        QCOMPARE(rig.unit(0)->rcTableHash, rig.set(0)->hash());
    }
}

void TestRcWrite::writeListFailsMidway()
{
    Rig rig;
    QVERIFY(rig.start());
    // The third write reaches the stick and the unit, but its answer is an
    // error; the user does not repeat it.
    failAfterApplying(rig.stick, sw::MODEM_COMMAND_WRITE_RC, 3);
    rig.prompt.answer(QMessageBox::No);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(!rig.w->remotes().save_rc_list_to_modem(five(), true));
    QVERIFY(!limit.fired());

    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).size(), 3);
    QCOMPARE(rig.prompt.asked().size(), 1);
    QVERIFY(rig.prompt.asked().at(0).question.text.endsWith(QStringLiteral("Повторить попытку?")));
    // The program's set holds the two confirmed RCs; the rest stays queued.
    QCOMPARE(rig.set(0)->remoteControls().size(), 5);
    // The failed RC counts as pending along with the two after it: 2003, 2004 and 1001.
    QCOMPARE(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()), five().mid(2));
    // The unit holds the third RC too: what the program remembers of its
    // table must not claim that it matches the set.
    QCOMPARE(rig.unitTable(0).size(), 6);
    QVERIFY(!rig.unit(0)->rcTableHash.contains(rig.set(0)->hash()));
}

void TestRcWrite::emptyList()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.stick.clearLog();
    QVERIFY(rig.w->remotes().save_rc_list_to_modem({}, true));
    // An empty list sent through the unit succeeds without a request. With the save-all list set
    // on the modem, the same empty list is refused, also without a request.
    StickSessionTestHooks::modem(rig.w->stick()).setOperationList(MODEM_OPERATION_LIST_SAVE_ALL);
    QVERIFY(!rig.w->remotes().save_rc_list_to_modem({}, false));
    StickSessionTestHooks::modem(rig.w->stick()).setOperationList(MODEM_OPERATION_LIST_T(0));
    QTest::qWait(100);
    QCOMPARE(rig.stick.requestCount(), 0);
}

void TestRcWrite::deletes_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<QString>("question");
    // The wording follows the size of the selection: one index gives the question about a single
    // RC, two or more the one about a set.
    QTest::newRow("one RC") << QList<int>{1} << false << QStringLiteral("Пульт будет удален из системы. Продолжить?");
    QTest::newRow("three RCs") << QList<int>{0, 1, 2} << false
                               << QStringLiteral("Набор пультов будет удален из системы. Продолжить?");
    // Selected in reverse, this row shows that the requests follow the table and not the order of
    // selection.
    QTest::newRow("two RCs, stand-alone")
        << QList<int>{2, 0} << true << QStringLiteral("Набор пультов будет удален из системы. Продолжить?");
}

void TestRcWrite::deletes()
{
    QFETCH(QList<int>, selection);
    QFETCH(bool, standAlone);
    QFETCH(QString, question);
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(standAlone);
    rig.select(selection);
    // The command takes the selection top to bottom.
    if (standAlone)
        selection = rig.w->remotes().selected_rc_indices();
    rig.stick.clearLog();
    // A copy, because the indices in the selection refer to the set before anything was removed
    // from it.
    const QList<QRemoteControl> before = rig.set(0)->remoteControls();
    QSignalSpy single(&rig.w->stick(), &StickSession::signal_modem_operation_single);
    QSignalSpy saving(&rig.w->remotes(), &RemoteControls::signal_need_saving);
    rig.prompt.answer(QMessageBox::Yes);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    // Stand-alone, the command goes straight on; otherwise the worker runs
    // for the control unit already settled.
    if (standAlone)
        rig.w->remotes().ui_delete_rc_button_clicked();
    else
        QVERIFY(rig.w->remotes().delete_rc_devices(selection));
    QVERIFY(!limit.fired());

    QCOMPARE(rig.prompt.asked().size(), 1);
    QCOMPARE(rig.prompt.asked().at(0).question.title, QStringLiteral("Удаление пультов"));
    QCOMPARE(rig.prompt.asked().at(0).question.text, question);
    // No is the default, so that Enter pressed by habit deletes nothing.
    QCOMPARE(rig.prompt.asked().at(0).question.defaultButton, QMessageBox::No);

    const QList<SimRequest> deletes = rig.stick.requestsFor(sw::MODEM_COMMAND_DELETE_RC);
    QCOMPARE(deletes.size(), selection.size());
    for (int i = 0; i < selection.size(); ++i) {
        const QRemoteControl &rc = before.at(selection.at(i));
        // The record is the system in one byte, then the id as two words with the low half first,
        // then the group. Id 1001 gives the words 1001 and 0; an id of 70000 would give 4464 and
        // 1.
        QByteArray payload;
        payload.append(char(quint8(rc.system())));
        SimCodec::appendWord(payload, quint16(rc.id() & 0xFFFF));
        SimCodec::appendWord(payload, quint16(rc.id() >> 16));
        SimCodec::appendWord(payload, rc.group());
        QCOMPARE(deletes.at(i).payload, payload);
        QCOMPARE(int(deletes.at(i).argument), standAlone ? 0 : 1);
    }
    // Again one fewer than the requests: deleting a single RC gives none, deleting three gives
    // two.
    QCOMPARE(single.size(), selection.size() - 1);
    // The button's handler is the one that asks for saving; delete_rc_devices called directly
    // sends no such signal.
    QCOMPARE(saving.size(), standAlone ? 1 : 0);
    QCOMPARE(rig.set(0)->remoteControls().size(), before.size() - selection.size());
    QCOMPARE(rig.set(0)->remoteControls(), rig.stickSet(0));
    if (standAlone)
        QCOMPARE(rig.w->remotes().table()->rowCount(), rig.set(0)->remoteControls().size());
    // Stand-alone, the unit keeps its three RCs; otherwise the remembered hash must follow the
    // shrunken set.
    if (standAlone)
        QCOMPARE(rig.unitTable(0).size(), 3);
    else
        QCOMPARE(rig.unit(0)->rcTableHash, rig.set(0)->hash());
}

void TestRcWrite::deleteFailsMidway()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.select({0, 1, 2});
    // The second delete is made by the stick and the unit, but answered
    // with an error, and not repeated.
    failAfterApplying(rig.stick, sw::MODEM_COMMAND_DELETE_RC, 2);
    // The Yes confirms the deletion, the No declines the repeat after the error.
    rig.prompt.answer(QMessageBox::Yes).answer(QMessageBox::No);
    const QList<QRemoteControl> before = rig.set(0)->remoteControls();
    QSignalSpy saving(&rig.w->remotes(), &RemoteControls::signal_need_saving);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(!rig.w->remotes().delete_rc_devices({0, 1, 2}));
    QVERIFY(!limit.fired());

    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_DELETE_RC).size(), 2);
    // Only the confirmed delete is applied. The failed RC stays in the set and heads the pending
    // list, with the third, which was not sent, behind it.
    QCOMPARE(rig.set(0)->remoteControls(), before.mid(1));
    QCOMPARE(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()), before.mid(1));
    QCOMPARE(saving.size(), 0);
    // The unit lost two RCs, the program knows of one: the remembered hash
    // is no longer taken for the set's, so the next change asks the unit.
    QCOMPARE(rig.unitTable(0).size(), 1);
    QVERIFY(rig.unit(0)->rcTableHash.isEmpty());
}

void TestRcWrite::blockAndActivate_data()
{
    QTest::addColumn<bool>("activate");
    QTest::addColumn<QList<int>>("selection");
    // The question depends on how many RCs are selected, not on how many change: {2, 1} asks
    // although just 1001 is written, while {0} does not ask.
    QTest::addColumn<int>("questions");
    // The ids stand in the order in which the write requests must arrive, which need not be the
    // order of the selection.
    QTest::addColumn<QList<quint32>>("written");
    // Set 0 in order: 77 active, 1001 active, 1002 blocked.
    QTest::newRow("block one: no question") << false << QList<int>{0} << 0 << QList<quint32>{77};
    QTest::newRow("block two, one already blocked: asked")
        << false << QList<int>{2, 1} << 1 << QList<quint32>{1001};
    QTest::newRow("activate a mixed selection: only the blocked")
        << true << QList<int>{0, 1, 2} << 1 << QList<quint32>{1002};
    QTest::newRow("block all: two requests") << false << QList<int>{0, 1, 2} << 1 << QList<quint32>{77, 1001};
}

void TestRcWrite::blockAndActivate()
{
    QFETCH(bool, activate);
    QFETCH(QList<int>, selection);
    QFETCH(int, questions);
    QFETCH(QList<quint32>, written);
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // Block and activate are open at the user level too.
    StickSessionTestHooks::modem(rig.w->stick()).setProtectionMode(QModem::MODEM_PROTECTION_USER);
    rig.select(selection);
    rig.stick.clearLog();
    if (questions)
        rig.prompt.answer(QMessageBox::Yes);
    QSignalSpy single(&rig.w->stick(), &StickSession::signal_modem_operation_single);
    QSignalSpy saving(&rig.w->remotes(), &RemoteControls::signal_need_saving);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    if (activate)
        rig.w->remotes().ui_active_rc_button_clicked();
    else
        rig.w->remotes().ui_block_rc_button_clicked();
    QVERIFY(!limit.fired());

    QCOMPARE(rig.prompt.asked().size(), questions);
    if (questions)
        QCOMPARE(rig.prompt.asked().at(0).question.title,
                 activate ? QStringLiteral("Активация пультов") : QStringLiteral("Блокирование пультов"));
    const QList<SimRequest> writes = rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC);
    QCOMPARE(writes.size(), written.size());
    for (int i = 0; i < writes.size(); ++i) {
        SimRemote sent;
        // The payload is parsed back into a record, so the state sent is checked and not just what
        // the program displays.
        QVERIFY(SimRcCommands::parseRecord(writes.at(i).payload, &sent));
        QCOMPARE(sent.id, written.at(i));
        QCOMPARE(sent.active, activate);
        QCOMPARE(int(writes.at(i).argument), 0);
    }
    QCOMPARE(single.size(), written.size() - 1);
    // Saving is asked for once for the command, however many RCs it changed.
    QCOMPARE(saving.size(), 1);
    for (const QRemoteControl &rc : rig.set(0)->remoteControls()) {
        if (written.contains(rc.id()))
            QCOMPARE(rc.active(), activate);
    }
    QCOMPARE(rig.set(0)->remoteControls(), rig.stickSet(0));
    // The rows show the new state without the table being refilled.
    for (int row = 0; row < rig.w->remotes().table()->rowCount(); ++row) {
        const QRemoteControl &rc = rig.set(0)->remoteControls().at(rig.w->remotes().rc_index_of_row(row));
        QCOMPARE(rig.w->remotes().table()->item(row, QRCTableWidget::ColumnStatus)->text(),
                 rc.active() ? QStringLiteral("Активен") : QStringLiteral("Заблокирован"));
        QCOMPARE(rig.w->remotes().table()->item(row, QRCTableWidget::ColumnOwner)->background().color(),
                 QColor(rc.active() ? QStringLiteral("#A7E8C1") : QStringLiteral("#F5B7B7")));
    }
}

void TestRcWrite::preconditions_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("delete at the user level") << 0;
    QTest::newRow("delete while the table shows a unit's table") << 1;
    QTest::newRow("delete while the table shows a file") << 2;
    QTest::newRow("block with nothing to block") << 3;
    QTest::newRow("delete with a file as data source") << 4;
    QTest::newRow("delete with nothing selected") << 5;
}

void TestRcWrite::preconditions()
{
    QFETCH(int, what);
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // All three RCs are selected first, so that in the rows that leave this selection alone the
    // obstacle itself has to stop the command.
    rig.select({0, 1, 2});
    switch (what) {
    case 0:
        StickSessionTestHooks::modem(rig.w->stick()).setProtectionMode(QModem::MODEM_PROTECTION_USER);
        break;
    case 1:
        // The hook gives access to the field itself, so the table is made to count as a unit's
        // without being refilled.
        RemoteControlsTestHooks::tableKind(rig.w->remotes()) = DATA_SOURCE_EXEDEV;
        break;
    case 2:
        RemoteControlsTestHooks::tableKind(rig.w->remotes()) = DATA_SOURCE_FILE;
        break;
    case 3:
        // Index 2 is RC 1002, which is blocked from the start.
        rig.select({2});
        break;
    case 4:
        ConfigurationsTestHooks::dataSource(rig.w->configs()) = DATA_SOURCE_FILE;
        break;
    default:
        rig.w->remotes().table()->clearSelection();
        break;
    }
    rig.stick.clearLog();
    if (what == 3)
        rig.w->remotes().ui_block_rc_button_clicked();
    else
        rig.w->remotes().ui_delete_rc_button_clicked();
    QTest::qWait(100);
    // No answer is queued: the command must stop before its question as well as before its
    // request.
    QCOMPARE(rig.prompt.asked().size(), 0);
    QCOMPARE(rig.stick.requestCount(), 0);
    QCOMPARE(rig.set(0)->remoteControls().size(), 3);
}

void TestRcWrite::accessDenied()
{
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // The program believes it may; the stick says otherwise.
    rig.stick.updateState([](SimState &s) { s.protect(SimState::ProtectionUser, "secret"); });
    rig.select({0});
    rig.prompt.answer(QMessageBox::Yes).answerAlways(QMessageBox::Ok);
    QSignalSpy saving(&rig.w->remotes(), &RemoteControls::signal_need_saving);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_delete_rc_button_clicked();
    QVERIFY(!limit.fired());

    // The confirmation and one error message. answerAlways would let further messages pass
    // unnoticed, hence the exact count.
    QCOMPARE(rig.prompt.asked().size(), 2);
    QCOMPARE(rig.prompt.asked().at(1).question.title, QStringLiteral("Ошибка авторизации"));
    QCOMPARE(rig.set(0)->remoteControls().size(), 3);
    QCOMPARE(saving.size(), 0);
}

void TestRcWrite::changesThroughLinkedUnit()
{
    Rig rig;
    QVERIFY(rig.start());
    if (!rig.w->configs().modem_exe_device_choose(0))
        QFAIL("choosing a control unit needs the configuration commands");
    // One limit covers the three stages below and is checked in the last.
    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);

    // In step: the remembered hash answers for the unit, nothing is asked.
    rig.stick.clearLog();
    rig.select({0});
    rig.prompt.answer(QMessageBox::Yes);
    rig.w->remotes().ui_delete_rc_button_clicked();
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_GET_RC_MEMORY_HASH).size(), 0);
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_DELETE_RC).size(), 1);
    QCOMPARE(int(rig.stick.requestsFor(sw::MODEM_COMMAND_DELETE_RC).at(0).argument), 1);
    QCOMPARE(rig.set(0)->remoteControls().size(), 2);
    // The remembered hash moved with the set; had it been left as it was, the next change would
    // have to ask the unit.
    QCOMPARE(rig.unit(0)->rcTableHash, rig.set(0)->hash());

    // A delete the unit makes but the program is told failed.
    failAfterApplying(rig.stick, sw::MODEM_COMMAND_DELETE_RC, 1);
    rig.stick.clearLog();
    rig.select({0});
    rig.prompt.answer(QMessageBox::Yes).answer(QMessageBox::No);
    rig.w->remotes().ui_delete_rc_button_clicked();
    // The set still holds 2 RCs and the unit 1, which is the difference the next stage has to
    // find.
    QCOMPARE(rig.set(0)->remoteControls().size(), 2);
    QCOMPARE(rig.unitTable(0).size(), 1);

    // The next change asks the unit, finds the tables differ and offers the
    // copy; closed, nothing is changed.
    rig.stick.clearLog();
    rig.select({0, 1});
    rig.prompt.answerChoiceCancel();
    rig.w->remotes().ui_block_rc_button_clicked();
    QVERIFY(!limit.fired());
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_GET_RC_MEMORY_HASH).size(), 1);
    QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QChoiceDialog")});
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).size(), 0);
}

void TestRcWrite::longOwnerKeptAsTheStickKeepsIt()
{
    Rig rig;
    QVERIFY(rig.start());
    // An owner longer than a record carries (from a file, say), in the set
    // and, as the stick keeps it, in the unit's table.
    const QString longOwner(300, QLatin1Char('w'));
    // left() counts characters and the limit is in bytes; for a name made of plain 'w' the two are
    // the same.
    const QString carried = longOwner.left(QRemoteControl::MaxStickOwnerBytes);
    rig.set(0)->setOwnerName(77, QRemoteControl::RC_SYSTEM_T(2), longOwner);
    // The unit and the stick get the cut name while the program's set has the full one, so before
    // the change the two sides differ in this owner.
    rig.stick.updateState([&](SimState &s) {
        s.units[0].remotes[0].owner = carried;
        s.rcSets[0].remotes[0].owner = carried;
    });
    const int index = 0;
    QCOMPARE(rig.set(0)->remoteControls().at(index).id(), 77u);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(rig.w->remotes().set_rc_devices_activated({index}, false));
    QVERIFY(!limit.fired());
    SimRemote sent;
    QVERIFY(SimRcCommands::parseRecord(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).at(0).payload, &sent));
    QCOMPARE(sent.owner, carried);
    // Once confirmed, the program's own copy takes the name as it was sent. If it kept all 300
    // characters, its hash would differ from the unit's.
    QCOMPARE(rig.set(0)->remoteControls().at(index).ownerName(), carried);
    QVERIFY(!rig.set(0)->remoteControls().at(index).active());
    // The set and the unit hold the same, and the remembered hash says so.
    QCOMPARE(rig.set(0)->hash(), SimRemote::tableHash(rig.stick.state().units.value(0).remotes));
    QCOMPARE(rig.unit(0)->rcTableHash, rig.set(0)->hash());
}

PORTIVO_TEST(TestRcWrite)
#include "tst_rcwrite.moc"
