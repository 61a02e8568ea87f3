// Long operations: the fixed lists of operation codes run under one wait
// dialog by the main window, against the simulated stick.

#include "common/configurationstesthooks.h"
#include "common/parameterviewtesthooks.h"
#include "common/testregistry.h"
#include "connectrig.h"
#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "model/qdeviceparamsconfiguration.h"
#include "link/qinterface_manager.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using namespace ConnectLabels;

// A stick with something of every kind, so that every reader has work.
SimState fullStick()
{
    SimState s;
    // Flags 0x04 go with an erase of eight pages, format 0 to format 7; with flags 0 the erase
    // ends at format 6, as the rows of formatOutsideList show.
    s.functionFlags = 0x04;
    SimRcSet rc;
    rc.name = QStringLiteral("Двор");
    s.rcSets.insert(0, rc);
    SimParamSet params;
    params.name = QStringLiteral("Ворота");
    s.paramSets.insert(0, params);
    SimUnit unit;
    unit.name = QStringLiteral("БУ 1");
    unit.id = 0x01020304;
    unit.rcLink = 0;
    unit.hash = QByteArray(8, char(0x11));
    s.units.insert(0, unit);
    SimLinkSet link;
    link.name = QStringLiteral("Набор");
    link.rcSet = 0;
    s.linkSets.insert(0, link);
    // The sets the stick keeps as current are the ones the lists load.
    s.currentRcSet = 0;
    s.currentParamSet = 0;
    return s;
}

} // namespace

// Each test builds its own ConnectRig, so the tests share nothing but the two lists at the end,
// which watchDialogs empties before they are filled. Qt Test pairs a slot with its rows by name:
// x_data is called first and x then runs once per row, so both have to be renamed together.
class TestLongOps : public QObject
{
    Q_OBJECT

private slots:
    void listRunsItsCodesInOrder_data();
    void listRunsItsCodesInOrder();
    void nothingToSendEndsAtOnce_data();
    void nothingToSendEndsAtOnce();
    void failureRejectsAndEndsJob_data();
    void failureRejectsAndEndsJob();
    void lostStickEndsJobAndSearches();
    void searchSignalConnectedOnce();
    void formatOutsideList_data();
    void formatOutsideList();

private:
    // Records, at each request the window sends, how many wait dialogs are open.
    void watchDialogs(ConnectWindow *w);
    // One number for each outgoing request, in the order sent. Entry i belongs to the same request
    // as entry i of the list below.
    QList<int> m_dialogsAtSend;
    // The upper end of the progress bar at that moment, or -1 when no dialog was open.
    QList<int> m_maxProgressAtSend;
};

// The manager's log signal serves as the clock: whenever it reports an outgoing line, the window's
// dialogs are counted. Call it before the operation under test and once per window, since a second
// call would add a second connection and record each request twice. The window is the context
// object, so the connection ends with it.
void TestLongOps::watchDialogs(ConnectWindow *w)
{
    m_dialogsAtSend.clear();
    m_maxProgressAtSend.clear();
    QObject::connect(w->stick().interface_manager(), &QInterface_Manager::signal_log_buffer, w,
                     [this, w](const QString &line, const QByteArray &) {
                         if (!line.startsWith(QLatin1String("HOST -> DEV")))
                             return;
                         // findChildren goes by ownership and not by visibility, so a hidden
                         // dialog that is still a child of the window counts. The later checks for
                         // an empty result therefore demand that the dialog is gone, not just out
                         // of sight.
                         const QList<QWaitDialog *> open = w->findChildren<QWaitDialog *>();
                         m_dialogsAtSend << open.size();
                         m_maxProgressAtSend << (open.isEmpty() ? -1 : open.last()->maxProgress());
                     });
}

// groups describes the order of the whole job, while required names requests that may not be left
// out. For a row with an empty required list, the loop that looks for them checks nothing.
void TestLongOps::listRunsItsCodesInOrder_data()
{
    QTest::addColumn<int>("kind");
    // The labels of each code of the list, code by code.
    QTest::addColumn<QList<Labels>>("groups");
    // Requests that must be there, in this order, among the others.
    QTest::addColumn<Labels>("required");

    const Labels loaders{"rc set memory", "rc list", "devtype", "set params", "names"};
    QTest::newRow("stick information")
        << int(MODEM_OPERATION_LIST_STICK_INFO)
        << QList<Labels>{{"version"}, {"functions"}, {"params"}, {"privileges"}}
        << Labels{"version", "functions", "params", "privileges"};
    QTest::newRow("connect")
        << int(MODEM_OPERATION_LIST_CONNECT)
        << QList<Labels>{{"version"},      {"functions"},        {"params"},       {"privileges"},
                         {"numbers"},      {"names"},            {"standalone links"},
                         {"device links"}, {"device ids"},       {"device hashes"}}
        << Labels{"version", "functions", "params", "privileges", "numbers"};
    QTest::newRow("load configurations")
        << int(MODEM_OPERATION_LIST_LOAD_CONFIGS) << QList<Labels>{loaders} << Labels{};
    QTest::newRow("save everything")
        << int(MODEM_OPERATION_LIST_SAVE_ALL)
        << QList<Labels>{{"format"}, {"other 0d04", "other 0f04", "other 0103", "other 0504"}, {"secrets write"}}
        << Labels{"format 0", "format 1", "format 2", "format 3", "format 4", "format 5", "format 6",
                  "format 7"};
    QTest::newRow("load an RC set")
        << int(MODEM_OPERATION_LIST_LOAD_RC_SET) << QList<Labels>{{"rc set memory"}, {"rc list"}}
        << Labels{"rc set memory"};
    QTest::newRow("load a parameter set")
        << int(MODEM_OPERATION_LIST_LOAD_PARAM_SET) << QList<Labels>{{"devtype"}, {"set params"}}
        << Labels{};
    QTest::newRow("load what is not in step")
        << int(MODEM_OPERATION_LIST_LOAD_UNSYNCED) << QList<Labels>{loaders, {"secrets read"}}
        << Labels{};
}

// run_modem_operation_list comes back only after the job is over, so the stick's log, the signals
// and the cleaned-up modem can be checked straight after it without waiting.
void TestLongOps::listRunsItsCodesInOrder()
{
    QFETCH(int, kind);
    QFETCH(QList<Labels>, groups);
    QFETCH(Labels, required);

    ConnectRig rig;
    rig.stick.setState(fullStick());
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    // A modem starts with flags 0, and the groups of the save everything row hold no functions
    // request that could bring in the stick's value. Without this line the erase there would cover
    // seven pages and the required format 7 would be missing.
    w->stick().modem().setFunctionFlags(0x04);
    // The parameter set the stick keeps is the chosen one, as when a set is
    // picked in the tree.
    QVERIFY(ConfigurationsTestHooks::registry(w->configs()).addConfiguration(
        QConfiguration::CONFIG_TYPE_PARAMS, std::make_unique<QDeviceParamsConfiguration>(0, QStringLiteral("Ворота"), 4)));
    ConfigurationsTestHooks::registry(w->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 0);
    QCOMPARE(ParameterViewTestHooks::currentParamsSetNumber(w->configs().parameter_view()), quint8(0));
    watchDialogs(w);

    QSignalSpy complete(&w->stick(), &StickSession::signal_modem_long_operation_complete);
    QSignalSpy failed(&w->stick(), &StickSession::signal_modem_operation_fail);
    QVERIFY(w->stick().run_modem_operation_list(MODEM_OPERATION_LIST_T(kind)));

    const Labels log = labelsOf(rig.stick.requests());
    const QString problem = orderProblem(log, groups);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Looks for the required labels as a subsequence. In a log of version, names, functions, the
    // first label is found at 0, the next search starts at 1 and finds functions at 2. Moving on
    // by one also means that a label listed twice needs two requests.
    int from = 0;
    for (const QString &label : required) {
        const int at = log.indexOf(label, from);
        QVERIFY2(at >= 0, qPrintable(label + " missing from " + log.join(", ")));
        from = at + 1;
    }

    // One dialog for the whole job, open at every request; gone afterwards.
    QCOMPARE(m_dialogsAtSend.size(), log.size());
    // Demands exactly 1 at each request: a 0 would be a request sent with no dialog up, a 2 a
    // second dialog opened inside the job's own.
    QCOMPARE(m_dialogsAtSend.count(1), m_dialogsAtSend.size());
    QVERIFY(w->findChildren<QWaitDialog *>().isEmpty());
    QCOMPARE(complete.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(int(w->stick().modem().operationListKind()), 0);
    QVERIFY(w->stick().modem().operationList().isEmpty());
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    // Nobody is asked, not even for the erase in save everything, whereas the same erase started
    // through format_modem_memory puts a question first.
    QCOMPARE(rig.prompt.asked().size(), 0);

    if (kind == MODEM_OPERATION_LIST_SAVE_ALL) {
        // Erasing inside the list: eight pages and one step more on the bar.
        QVERIFY(!m_maxProgressAtSend.isEmpty());
        QCOMPARE(m_maxProgressAtSend.first(), 9);
        // After the erase the registry's one parameter set is created and chosen.
        const int created = log.indexOf(QStringLiteral("other 0d04"));
        // indexOf gives -1 for a missing label. The loop above has already proved that format 7 is
        // there, so a missing create request fails the comparison. value() returns an empty string
        // past the end, which covers a create request that comes last.
        QVERIFY2(created > log.indexOf(QStringLiteral("format 7")) && log.value(created + 1) == QLatin1String("select"),
                 qPrintable(log.join(", ")));
        const QList<SimRequest> creates = rig.stick.requestsFor(0x0D04);
        QCOMPARE(creates.size(), 1);
        // The length 2 is given because the second byte is zero and a plain C string would end
        // there. The six Cyrillic letters take 12 bytes in UTF-8, so the whole payload is 14 bytes
        // long.
        QCOMPARE(creates.first().payload, QByteArray("\x01\x00", 2) + QStringLiteral("Ворота").toUtf8());
    }
}

// Two ends without traffic: with a connection, having nothing to do counts as success; without one
// the call fails, even for a kind that has no codes.
void TestLongOps::nothingToSendEndsAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("result");
    // An empty registry: the loaders have nothing to read.
    QTest::newRow("load configurations, nothing known")
        << int(MODEM_OPERATION_LIST_LOAD_CONFIGS) << true << true;
    QTest::newRow("a kind without codes") << 8 << true << true;
    QTest::newRow("stick information, not connected")
        << int(MODEM_OPERATION_LIST_STICK_INFO) << false << false;
    QTest::newRow("connect, not connected") << int(MODEM_OPERATION_LIST_CONNECT) << false << false;
    QTest::newRow("a kind without codes, not connected") << 8 << false << false;
}

void TestLongOps::nothingToSendEndsAtOnce()
{
    QFETCH(int, kind);
    QFETCH(bool, connected);
    QFETCH(bool, result);

    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    // Only the modem's flag changes; the port stays attached. In the rows that expect failure it
    // is thus the flag that stops the job, not a stick out of reach.
    w->stick().modem().setConnected(connected);

    QSignalSpy failed(&w->stick(), &StickSession::signal_modem_operation_fail);
    QCOMPARE(w->stick().run_modem_operation_list(MODEM_OPERATION_LIST_T(kind)), result);
    QCOMPARE(failed.count(), result ? 0 : 1);
    // Gives a request put off to the event loop time to reach the stick; without it the count of 0
    // would prove little.
    QTest::qWait(200);
    QCOMPARE(rig.stick.requestCount(), 0);
    QCOMPARE(int(w->stick().modem().operationListKind()), 0);
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(w->findChildren<QWaitDialog *>().isEmpty());
}

void TestLongOps::failureRejectsAndEndsJob_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Labels>("expected");
    QTest::newRow("repeat declined: the job ends")
        << false << false << Labels{"version", "functions"};
    // functions appears twice: the first request is refused, the repeat is answered, and the job
    // goes on with params and privileges.
    QTest::newRow("repeat accepted: the job goes on")
        << true << true << Labels{"version", "functions", "functions", "params", "privileges"};
}

void TestLongOps::failureRejectsAndEndsJob()
{
    QFETCH(bool, repeat);
    QFETCH(bool, result);
    QFETCH(Labels, expected);

    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    // The functions request gets a bad-data status, once.
    rig.stick.planFaultFor(SimWords::MODEM_COMMAND_GET_FUNCTIONS, SimFault::status(0x0004), 1);
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    // The answer has to be in place before the run, because the question comes up inside the call
    // below.
    rig.prompt.answer(repeat ? QMessageBox::Yes : QMessageBox::No);

    QCOMPARE(w->stick().run_modem_operation_list(MODEM_OPERATION_LIST_STICK_INFO), result);
    QTest::qWait(300);
    QCOMPARE(labelsOf(rig.stick.requests()), expected);
    QCOMPARE(rig.prompt.asked().size(), 1);
    QVERIFY(rig.prompt.asked().at(0).question.text.endsWith(QStringLiteral(" Повторить попытку?")));
    QCOMPARE(int(w->stick().modem().operationListKind()), 0);
    QVERIFY(w->stick().modem().operationList().isEmpty());
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(w->findChildren<QWaitDialog *>().isEmpty());
    // A status that reports an error is still an answer, so the modem stays connected, unlike with
    // the silent stick of the next test.
    QVERIFY(w->stick().modem().connected());
}

void TestLongOps::lostStickEndsJobAndSearches()
{
    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    // One request and one repeat, each waiting 300 ms, so the stick is given up after about 600
    // ms. The repeat is the second functions in the log below; another repeat count would change
    // that list.
    w->stick().interface_manager()->set_answer_timeout(300);
    w->stick().interface_manager()->set_max_repeats(1);
    // From the functions request on the stick says nothing more.
    rig.stick.planFaultFor(SimWords::MODEM_COMMAND_GET_FUNCTIONS, SimFault::silence());
    rig.prompt.answer(QMessageBox::Ok);

    QVERIFY(!w->stick().run_modem_operation_list(MODEM_OPERATION_LIST_CONNECT));
    QCOMPARE(labelsOf(rig.stick.requests()), (Labels{"version", "functions", "functions"}));
    QCOMPARE(rig.prompt.asked().size(), 1);
    QCOMPARE(rig.prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    QVERIFY(!w->stick().modem().connected());
    QCOMPARE(int(w->stick().modem().operationListKind()), 0);
    QVERIFY(w->findChildren<QWaitDialog *>().isEmpty());

    // The search starts once the job has ended and cleaned up, not inside
    // it: the transaction the job leaves behind is the search's.
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().autoconnect_tool(), 2000);
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_AUTOCONNECT);
    // isHidden looks at the label's own state; isVisible would also depend on the window being on
    // screen.
    QVERIFY(!form(w)->label_modemSearch->isHidden());
}

// No stick is started here, so the lists fail at once, and still they have to join the search to
// the signal. The number of connections goes from 0 to 1 after three lists, and back to 0 after
// one search.
void TestLongOps::searchSignalConnectedOnce()
{
    ConnectRig rig;
    ConnectWindow *w = rig.create(false);
    QCOMPARE(w->searchConnections(), 0);

    // Each list joins the search to the signal; several lists join it once.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!w->stick().run_modem_operation_list(MODEM_OPERATION_LIST_STICK_INFO));
    QCOMPARE(w->searchConnections(), 1);

    emit w->stick().signal_start_autoconnect();
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().autoconnect_tool(), 2000);
    QCOMPARE(rig.portListings(), 1);
    // One emission, one search; until the next list nothing is joined.
    QCOMPARE(w->searchConnections(), 0);
    emit w->stick().signal_start_autoconnect();
    QTest::qWait(200);
    QCOMPARE(rig.portListings(), 1);

    // The same with the connection the window makes for its first show.
    ConnectWindow *shown = rig.create(true);
    QCOMPARE(shown->searchConnections(), 1);
    QVERIFY(!shown->stick().run_modem_operation_list(MODEM_OPERATION_LIST_STICK_INFO));
    QVERIFY(!shown->stick().run_modem_operation_list(MODEM_OPERATION_LIST_CONNECT));
    QCOMPARE(shown->searchConnections(), 1);
}

void TestLongOps::formatOutsideList_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Labels>("expected");

    const Labels seven{"format 0", "format 1", "format 2", "format 3", "format 4", "format 5", "format 6"};
    QTest::newRow("not connected") << false << 0 << 0 << int(DATA_SOURCE_NONE) << false << Labels{};
    QTest::newRow("declined") << true << int(QMessageBox::No) << 0 << int(DATA_SOURCE_NONE) << false
                              << Labels{};
    QTest::newRow("escaped") << true << int(QMessageBox::Escape) << 0 << int(DATA_SOURCE_NONE) << false
                             << Labels{};
    QTest::newRow("seven pages") << true << int(QMessageBox::Yes) << 0 << int(DATA_SOURCE_NONE) << true
                                 << seven;
    QTest::newRow("eight pages") << true << int(QMessageBox::Yes) << 0x04 << int(DATA_SOURCE_NONE)
                                 << true << (seven + Labels{"format 7"});
    // The one row that has the stick as its data source. Its labels are only the beginning of the
    // log, so the test does not compare the length here.
    QTest::newRow("stick shown: read again")
        << true << int(QMessageBox::Yes) << 0 << int(DATA_SOURCE_MODEM) << true
        << (seven + Labels{"version", "functions", "params"});
}

// Here the erase is started on its own and not as part of a list. A row that expects failure also
// expects an empty log: an erase that is refused or not confirmed sends nothing.
void TestLongOps::formatOutsideList()
{
    QFETCH(bool, connected);
    QFETCH(int, answer);
    QFETCH(int, flags);
    QFETCH(int, source);
    QFETCH(bool, result);
    QFETCH(Labels, expected);

    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    ConnectWindow *w = rig.create(false);
    QVERIFY(rig.attachStick());
    w->stick().modem().setConnected(connected);
    w->stick().modem().setFunctionFlags(quint8(flags));
    ConfigurationsTestHooks::dataSource(w->configs()) = source;
    watchDialogs(w);
    if (answer == int(QMessageBox::Escape))
        rig.prompt.answerEscape();
    else if (answer)
        rig.prompt.answer(QMessageBox::StandardButton(answer));

    QCOMPARE(w->stick().format_modem_memory(), result);
    QTest::qWait(200);

    const Labels log = labelsOf(rig.stick.requests());
    // Reading again after the erase goes on with what the other readers send.
    QCOMPARE(log.mid(0, expected.size()), expected);
    if (source != DATA_SOURCE_MODEM)
        QCOMPARE(log.size(), expected.size());
    QCOMPARE(rig.prompt.asked().size(), answer ? 1 : 0);
    if (answer) {
        const ScriptedPrompt::Asked &asked = rig.prompt.asked().first();
        QCOMPARE(asked.question.title, QStringLiteral("Внимание"));
        // Both the default and the escape button are No, so neither Enter nor Escape can start the
        // erase.
        QCOMPARE(asked.question.defaultButton, QMessageBox::No);
        QCOMPARE(asked.question.escapeButton, QMessageBox::No);
        QCOMPARE(asked.question.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Да"));
        QCOMPARE(asked.question.buttonTexts.value(QMessageBox::No), QStringLiteral("Нет"));
    }
    // Without a successful run nothing was sent and both lists are empty, and first() must not be
    // called on an empty list. The maximum equals the page count, one less than inside save
    // everything, where eight pages give 9.
    if (result) {
        // The erase's own bar runs from 0 to the page count.
        QCOMPARE(m_maxProgressAtSend.first(), flags ? 8 : 7);
        QCOMPARE(m_dialogsAtSend.first(), 1);
    }
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(w->findChildren<QWaitDialog *>().isEmpty());
}

PORTIVO_TEST(TestLongOps)
#include "tst_longops.moc"
