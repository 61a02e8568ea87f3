// Identifying an RC held near the simulated stick: listening mode, polls,
// what the search dialog says and selects, and normal mode afterwards.

#include "common/configurationstesthooks.h"
#include "common/testregistry.h"
#include "rcopsrig.h"

#include "widgets/qwaitdialog.h"
#include "remotes/qrctablewidget.h"
#include "sim/simwords.h"
#include "common/remotecontrolstesthooks.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using rcops::heard;
using rcops::modes;
using rcops::Rig;

namespace sw = SimWords;

namespace {

constexpr int waitLimitMs = 20000;

} // namespace

class TestRcIdentify : public QObject
{
    Q_OBJECT

private slots:
    void identifies_data();
    void identifies();
    void searchesAgain();
    void listeningRefused();
    void preconditions();
};

// selectedIndex is a place in the set, not a table row. The group 9 row still finds 77/5 at index
// 0, while system 3 makes 1001 unknown: the system counts for a match, the group need not.
void TestRcIdentify::identifies_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<quint16>("group");
    QTest::addColumn<quint8>("system");
    QTest::addColumn<int>("selectedIndex"); // -1: none
    QTest::addColumn<QString>("text");
    // Set 0 in order: 77/5 Вера, 1001/0 Анна, 1002/1 Борис.
    QTest::newRow("registered RC") << quint32(1001) << quint16(0) << quint8(2) << 1
                                   << QStringLiteral("Найден пульт, владелец '<b>Анна</b>'.");
    // The outer tags belong to the message. The name itself, set to "<b>Борис" in the test body,
    // must arrive escaped, or its tag would be taken as markup.
    QTest::newRow("owner shown as typed") << quint32(1002) << quint16(1) << quint8(2) << 2
                                          << QStringLiteral("Найден пульт, владелец '<b>&lt;b&gt;Борис</b>'.");
    QTest::newRow("registered, another group: the first with the id")
        << quint32(77) << quint16(9) << quint8(2) << 0 << QStringLiteral("Найден пульт, владелец '<b>Вера</b>'.");
    QTest::newRow("another system: not registered")
        << quint32(1001) << quint16(0) << quint8(3) << -1
        << QStringLiteral("Найден <b>незарегистрированный пульт</b> №1001");
    QTest::newRow("high serial shown unsigned")
        << quint32(0x80000001u) << quint16(0) << quint8(2) << -1
        << QStringLiteral("Найден <b>незарегистрированный пульт</b> №2147483649");
}

void TestRcIdentify::identifies()
{
    QFETCH(quint32, id);
    QFETCH(quint16, group);
    QFETCH(quint8, system);
    QFETCH(int, selectedIndex);
    QFETCH(QString, text);
    Rig rig;
    QVERIFY(rig.start());
    // Renamed for every row, though only the 1002 row shows it. The table is filled again
    // afterwards, and the log is cleared so that the checks on the first and last request see the
    // search alone.
    rig.set(0)->setOwnerName(1002, QRemoteControl::RC_SYSTEM_T(2), QStringLiteral("<b>Борис"));
    rig.showSet();
    rig.stick.clearLog();
    // No current cell beforehand, so a selected row is the work of the search, and -1 for an
    // unregistered RC means that nothing was selected.
    rig.w->remotes().table()->setCurrentCell(-1, -1);
    QSignalSpy texts(&rig.w->stick(), &StickSession::signal_modem_operation_text);
    QSignalSpy button(&rig.w->remotes(), &RemoteControls::signal_show_btn_next_device_search);

    // Nothing heard at first; the RC is pressed a little later.
    QTimer::singleShot(800, [&rig, id, group, system] {
        // The 800 ms leave time for a first poll that hears nothing, which the check for at least
        // two polls relies on.
        rig.stick.updateState([&](SimState &s) { s.heard.append(heard(id, group, system)); });
    });
    QPointer<QWaitDialog> search;
    QTimer closer;
    // ui_find_rc_button_clicked returns only when the search is over, so the dialog has to be
    // closed from a timer running inside that call. A last signal value of true marks a shown
    // result; if no dialog is open yet, the next tick tries again.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Closed once the result is shown.
        if (!button.isEmpty() && button.last().at(0).toBool()) {
            if (QWaitDialog *d = rig.openWait()) {
                search = d;
                // Called through QDialog, where reject is public; being virtual, it still runs an
                // override of the derived class.
                static_cast<QDialog *>(d)->reject();
            }
        }
    });
    closer.start(20);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_find_rc_button_clicked();
    QVERIFY(!limit.fired());

    // Mode 2 starts listening and mode 1 ends it, each requested once however many polls lie
    // between.
    QCOMPARE(modes(rig.stick), (QList<int>{2, 1}));
    const QList<SimRequest> polls = rig.stick.requestsFor(sw::MODEM_COMMAND_FIND_RC);
    QVERIFY2(polls.size() >= 2, "nothing heard first: polled again");
    for (const SimRequest &poll : polls)
        QCOMPARE(int(poll.argument), 1);
    // The order on the wire: mode, polls, mode.
    const QList<SimRequest> all = rig.stick.requests();
    // The mode list alone does not place the polls. With a mode request at both ends and only two
    // in all, every poll falls between them.
    QCOMPARE(all.first().command, sw::MODEM_COMMAND_SET_MODE);
    QCOMPARE(all.last().command, sw::MODEM_COMMAND_SET_MODE);

    QVERIFY(texts.size() >= 2);
    QVERIFY(texts.first().at(0).toString().startsWith(QStringLiteral("Определение пульта...")));
    QVERIFY(texts.first().at(0).toString().contains(QStringLiteral("<b>Tessel</b>")));
    QCOMPARE(texts.last().at(0).toString(), text);
    // Compared as int because foundRcId is signed: 0x80000001 is -2147483647 here, while the text
    // must show 2147483649.
    QCOMPARE(rig.w->stick().modem().foundRcId(), int(id));
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    // The current row is turned into an index of the set first, as the order of rows need not be
    // that of the set.
    if (selectedIndex >= 0)
        QCOMPARE(rig.w->remotes().rc_index_of_row(rig.w->remotes().table()->currentRow()), selectedIndex);
    else
        QCOMPARE(rig.w->remotes().table()->currentRow(), -1);
}

// Two searches in one dialog over three heard RCs: the first poll gives 1002, the second 1002
// again, which is passed over, and the third 77. That makes three polls but two results.
void TestRcIdentify::searchesAgain()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.stick.updateState([](SimState &s) { s.heard = {heard(1002, 1), heard(1002, 1), heard(77, 5)}; });
    rig.stick.clearLog();
    QSignalSpy texts(&rig.w->stick(), &StickSession::signal_modem_operation_text);
    QSignalSpy button(&rig.w->remotes(), &RemoteControls::signal_show_btn_next_device_search);

    int shown = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWaitDialog *d = rig.openWait();
        // Only the latest value counts. Once the search is started again it has to turn false, or
        // the next tick would close the dialog before 77 is heard.
        if (!d || button.isEmpty() || !button.last().at(0).toBool())
            return;
        ++shown;
        // "Поиск" after the first result, close after the second.
        if (shown == 1)
            emit d->extButtonClicked();
        else
            static_cast<QDialog *>(d)->reject();
    });
    driver.start(20);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_find_rc_button_clicked();
    QVERIFY(!limit.fired());

    // Progress texts are dropped by their opening word, so a repeated result for 1002 would show
    // up here as an extra entry.
    QStringList results;
    for (const QList<QVariant> &t : texts)
        if (!t.at(0).toString().startsWith(QStringLiteral("Определение")))
            results << t.at(0).toString();
    // The same RC again counts as nothing heard; the next one is shown.
    QCOMPARE(results, (QStringList{QStringLiteral("Найден пульт, владелец '<b>Борис</b>'."),
                                   QStringLiteral("Найден пульт, владелец '<b>Вера</b>'.")}));
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_FIND_RC).size(), 3);
    // One pair of mode requests for both searches: the stick stays listening between them.
    QCOMPARE(modes(rig.stick), (QList<int>{2, 1}));
}

// The first mode request is refused and the offer to repeat it declined. The refused request still
// appears in the log, hence the single 2, and with no listening begun there is nothing to switch
// back.
void TestRcIdentify::listeningRefused()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.stick.clearLog();
    rig.stick.planFaultFor(sw::MODEM_COMMAND_SET_MODE, SimFault::status(0x0003), 1);
    rig.prompt.answer(QMessageBox::No);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    rig.w->remotes().ui_find_rc_button_clicked();
    QVERIFY(!limit.fired());
    QCOMPARE(rig.prompt.asked().size(), 1);
    // No search and no mode request back.
    QCOMPARE(modes(rig.stick), QList<int>{2});
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_FIND_RC).size(), 0);
    // The search dialog must not be left behind as a child of the window either.
    QVERIFY(rig.w->findChildren<QWaitDialog *>().isEmpty());
}

// A search needs both the table and the configurations to come from the stick. Each condition is
// broken in turn, and none of the three clicks may send a request.
void TestRcIdentify::preconditions()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.stick.clearLog();
    for (const int kind : {int(DATA_SOURCE_EXEDEV), int(DATA_SOURCE_FILE)}) {
        RemoteControlsTestHooks::tableKind(rig.w->remotes()) = kind;
        rig.w->remotes().ui_find_rc_button_clicked();
    }
    // Put back first, so that the last click is stopped by the source of the configurations and
    // not by the table kind again.
    RemoteControlsTestHooks::tableKind(rig.w->remotes()) = DATA_SOURCE_MODEM;
    ConfigurationsTestHooks::dataSource(rig.w->configs()) = DATA_SOURCE_FILE;
    rig.w->remotes().ui_find_rc_button_clicked();
    // Gives a request sent late from the event loop time to reach the stick before the count is
    // taken.
    QTest::qWait(100);
    QCOMPARE(rig.stick.requestCount(), 0);
}

PORTIVO_TEST(TestRcIdentify)
#include "tst_rcidentify.moc"
