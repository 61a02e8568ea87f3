// The additional RC data against the simulated stick: read whole in parts,
// read per RC in batches, written in chunks, a stick that stops early and
// one that never stops.

#include "common/testregistry.h"
#include "rcopsrig.h"

#include "widgets/qwaitdialog.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "sim/simrcsecrets.h"
#include "sim/simwords.h"
#include "common/remotecontrolstesthooks.h"
#include "common/sticksessiontesthooks.h"

#include <QSignalSpy>
#include <QtTest>

using rcops::Rig;
using rcwindow::remote;

namespace sw = SimWords;

namespace {

constexpr int waitLimitMs = 20000;

// Byte i is (7i + 3) mod 256, so the pattern repeats only after 256 bytes: byte 0 is 3 and byte
// 128 is 131, and swapped or repeated chunks of 128 show up. A shorter blob is always the
// beginning of a longer one, which the tests of partly moved data rely on.
QByteArray blob(int size)
{
    QByteArray data;
    for (int i = 0; i < size; ++i)
        data.append(char((i * 7 + 3) & 0xFF));
    return data;
}

// Keeps the order of the requests, so one comparison with an expected list checks their number and
// their sequence together.
QList<int> arguments(const QList<SimRequest> &requests)
{
    QList<int> out;
    for (const SimRequest &r : requests)
        out << r.argument;
    return out;
}

QList<int> payloadSizes(const QList<SimRequest> &requests)
{
    QList<int> out;
    for (const SimRequest &r : requests)
        out << r.payload.size();
    return out;
}

// What the RC-file save does: the RCs to ask for, its own transaction, a
// progress wait of one step per batch, the first batch.
struct ByRcResult
{
    // Both stay false when nothing could be sent; accepted can become true only after sent has.
    bool sent = false;
    bool accepted = false;
};

// Stands in for the caller that owns the transaction. The list, the dialog and the transaction are
// all in place before the first request, since the answers arrive in the event loop that exec()
// runs. For 30 remotes the caller passes 3 batches, which becomes the dialog's number of steps.
ByRcResult readByRc(MainWindow &w, const QList<QRemoteControl> &rcs, int batches)
{
    ByRcResult r;
    // Cleared first because the batches are added up in this buffer, and what an earlier read left
    // would stand in front of them.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()).clear();
    RemoteControlsTestHooks::pendingRcs(w.remotes()) = rcs;
    QWaitDialog *dialog = w.stick().create_wait_dialog(0, QStringLiteral("rc"), false, 0, batches);
    // The request is refused while no transaction is set, as the end of readsPerRc() shows.
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC);
    r.sent = RemoteControlsTestHooks::requestModemRcSecrets(w.remotes(), true);
    // Without a request no answer would come to end the wait, so the dialog is run only after one
    // was sent.
    r.accepted = r.sent && dialog->exec() == QDialog::Accepted;
    delete dialog;
    // The transaction was set here and is ended here, on success and on failure alike.
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    if (r.sent)
        w.stick().interface_manager()->stop_command();
    return r;
}

} // namespace

class TestRcSecrets : public QObject
{
    Q_OBJECT

private slots:
    void writesInChunks_data();
    void writesInChunks();
    void writeSendsNothing();
    void refusedChunkFailsTheWrite();
    void readsWhole_data();
    void readsWhole();
    void longReadInsideALongOperationIsWhole();
    void readBeyondTheBoundIsRefused_data();
    void readBeyondTheBoundIsRefused();
    void readsPerRc_data();
    void readsPerRc();
    void refusedBatchFailsTheRead();
};

// A chunk holds at most 128 bytes: 300 becomes 128 + 128 + 44, and 129 leaves a last chunk of one
// byte, while exactly 128 must not be followed by an empty one. The first chunk goes out with
// argument 2 and the later ones with 0.
void TestRcSecrets::writesInChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("chunks");
    QTest::addColumn<QList<int>>("args");
    QTest::newRow("300 bytes") << 300 << QList<int>{128, 128, 44} << QList<int>{2, 0, 0};
    QTest::newRow("exactly 128") << 128 << QList<int>{128} << QList<int>{2};
    QTest::newRow("129") << 129 << QList<int>{128, 1} << QList<int>{2, 0};
    QTest::newRow("one byte") << 1 << QList<int>{1} << QList<int>{2};
}

void TestRcSecrets::writesInChunks()
{
    QFETCH(int, size);
    QFETCH(QList<int>, chunks);
    QFETCH(QList<int>, args);
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    // Old content on the stick shows that the first chunk replaces what was there; if it were
    // appended, the final comparison would fail.
    rig.stick.updateState([](SimState &s) { s.rcSecrets = "old"; });
    rig.stick.clearLog();
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = blob(size);
    int maximum = -1;
    // The write blocks in its own event loop, so the dialog can only be looked at from inside it.
    // A timer of 0 ms fires on each pass of that loop and notes the maximum while the dialog is
    // open.
    QTimer peek;
    QObject::connect(&peek, &QTimer::timeout, [&] {
        if (QWaitDialog *d = rig.openWait())
            maximum = d->maxProgress();
    });
    peek.start(0);
    rcwindow::WaitLimit limit(&w, waitLimitMs);
    QVERIFY(w.remotes().save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T(0)));
    QVERIFY(!limit.fired());
    const QList<SimRequest> sent = rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC_SECRETS);
    QCOMPARE(payloadSizes(sent), chunks);
    QCOMPARE(arguments(sent), args);
    QCOMPARE(rig.stick.state().rcSecrets, blob(size));
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), blob(size));
    // The step ends as a count of bytes, 300 for the first row, whereas the dialog's maximum below
    // counts chunks.
    QCOMPARE(w.stick().current_step(), size);
    // A write may finish before the timer has seen the dialog; then maximum is still -1 and there
    // is nothing to compare. Otherwise 300 bytes give 3 chunks and a maximum of 4.
    if (maximum >= 0)
        QCOMPARE(maximum, chunks.size() + 1);
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(rig.prompt.asked().isEmpty());
}

// Three refusals that must come before anything reaches the stick: writing with no data held, and
// writing and reading while not connected.
void TestRcSecrets::writeSendsNothing()
{
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    rig.stick.clearLog();
    RemoteControlsTestHooks::rcSecretsData(w.remotes()).clear();
    QVERIFY(!w.remotes().save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T(0)));
    // Data is held again, so the next refusal can only come from the missing connection.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "data";
    StickSessionTestHooks::modem(w.stick()).setConnected(false);
    QVERIFY(!w.remotes().save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T(0)));
    QVERIFY(!w.remotes().load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T(0)));
    // A refused read must leave the held data as it was, though a read that does start replaces
    // it.
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("data"));
    // Gives a request that was queued by mistake time to reach the stick before the count is
    // taken.
    QTest::qWait(100);
    QCOMPARE(rig.stick.requestCount(), 0);
}

void TestRcSecrets::refusedChunkFailsTheWrite()
{
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    // Chunks are counted from 0, so 1 refuses the second: the first 128 bytes are taken, the next
    // 128 are sent and refused, and the last 44 are not sent.
    rig.stick.updateState([](SimState &s) { s.rcSecretsRefuseChunk = 1; });
    rig.stick.clearLog();
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = blob(300);
    rig.prompt.answer(QMessageBox::No); // no second try
    rcwindow::WaitLimit limit(&w, waitLimitMs);
    QVERIFY(!w.remotes().save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T(0)));
    QVERIFY(!limit.fired());
    QCOMPARE(payloadSizes(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC_SECRETS)), (QList<int>{128, 128}));
    // The stick keeps the chunk it had accepted; a failed write does not put back what was there
    // before.
    QCOMPARE(rig.stick.state().rcSecrets, blob(128));
    QCOMPARE(rig.prompt.asked().size(), 1);
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

// The end of the data is an empty part, which costs a request of its own: 300 bytes in parts of
// 100 take 3 + 1 = 4 requests, and no data at all takes 1. An endAfter of -1 means no early end.
// With 2, parts of 128 bring 256 of the 1000 bytes, and the third request ends the read.
void TestRcSecrets::readsWhole_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("endAfter");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("requests");
    QTest::newRow("none") << 0 << 100 << -1 << 0 << 1;
    QTest::newRow("300 in parts of 100") << 300 << 100 << -1 << 300 << 4;
    QTest::newRow("300 in parts of 128") << 300 << 128 << -1 << 300 << 4;
    QTest::newRow("one byte") << 1 << 128 << -1 << 1 << 2;
    // The stick says it is done after two parts: that is all there is.
    QTest::newRow("stick ends early") << 1000 << 128 << 2 << 256 << 3;
}

void TestRcSecrets::readsWhole()
{
    QFETCH(int, size);
    QFETCH(int, part);
    QFETCH(int, endAfter);
    QFETCH(int, expected);
    QFETCH(int, requests);
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    rig.stick.updateState([&](SimState &s) {
        s.rcSecrets = blob(size);
        s.rcSecretsPartSize = part;
        s.rcSecretsEndAfter = endAfter;
    });
    rig.stick.clearLog();
    // Old data in the buffer shows that a read starts afresh, also in the row where the stick has
    // nothing and the result must be empty.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "stale";
    rcwindow::WaitLimit limit(&w, waitLimitMs);
    QVERIFY(w.remotes().load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T(0)));
    QVERIFY(!limit.fired());
    // What was read has to be the beginning of the stick's data, without gaps, so the row that
    // ends early is compared with the first 256 bytes.
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), blob(size).left(expected));
    const QList<SimRequest> sent = rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_SECRETS);
    QCOMPARE(sent.size(), requests);
    // Only the first request carries argument 2; for 4 requests the list becomes 2, 0, 0, 0.
    QList<int> args{2};
    while (args.size() < requests)
        args << 0;
    QCOMPARE(arguments(sent), args);
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(rig.prompt.asked().isEmpty());
}

void TestRcSecrets::longReadInsideALongOperationIsWhole()
{
    // More parts than the long operation's progress shows: its dialog ends
    // itself at its maximum, which must not cut the data short.
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    // Forty parts more than there are steps, at 3 bytes each, so the progress reaches its maximum
    // while data is still to come.
    const int parts = MODEM_RC_SECRETS_READ_STEPS + 40;
    rig.stick.updateState([&](SimState &s) {
        s.rcSecrets = blob(parts * 3);
        s.rcSecretsPartSize = 3;
    });
    RemoteControlsTestHooks::rcSecretsData(w.remotes()).clear();
    rig.prompt.answerAlways(QMessageBox::No);
    // Three times the limit of the other tests, since this read needs far more requests and the
    // list runs other operations as well.
    rcwindow::WaitLimit limit(&w, 60000);
    QVERIFY(w.stick().run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_UNSYNCED));
    QVERIFY(!limit.fired());
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), blob(parts * 3));
    // One request for each part and one more that brings the empty part.
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_SECRETS).size(), parts + 1);
    QVERIFY(rig.prompt.asked().isEmpty());
}

// The test sets a bound of 1000 bytes and parts of 100. Exactly 1000 is still read whole, while
// 1001 fails on its last byte. The endless rows hold only 300 bytes, so there it is the missing
// end that takes the read over the bound.
void TestRcSecrets::readBeyondTheBoundIsRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("endless");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<bool>("whole");
    QTest::newRow("up to the bound") << 1000 << false << false << true;
    QTest::newRow("one byte beyond") << 1001 << false << false << false;
    QTest::newRow("a stick that never ends") << 300 << true << false << false;
    QTest::newRow("never ends, inside a long operation") << 300 << true << true << false;
}

// What is held of the additional data is bounded as a file's is: a stick
// that hands out more, or never sends the empty part, is stopped there in
// words once the wait has closed, and nothing of it is kept.
void TestRcSecrets::readBeyondTheBoundIsRefused()
{
    QFETCH(int, size);
    QFETCH(bool, endless);
    QFETCH(bool, inList);
    QFETCH(bool, whole);
    constexpr int bound = 1000;
    constexpr int part = 100;
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    // The hook returns a reference, so this lowers the limit for this window before the read
    // starts.
    RemoteControlsTestHooks::rcSecretsLimit(w.remotes()) = bound;
    rig.stick.updateState([&](SimState &s) {
        s.rcSecrets = blob(size);
        s.rcSecretsPartSize = part;
        s.rcSecretsEndless = endless;
    });
    rig.stick.clearLog();
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "stale";
    // Stays -1 if no question is asked, which the comparison with 0 at the end would reject.
    int waitsShown = -1;
    QString told;
    // Runs at the moment the message is shown, the only time at which one can tell whether a wait
    // dialog is still open behind it.
    rig.prompt.answer([&](const QUserPrompt::Question &question) {
        told = question.text;
        waitsShown = 0;
        for (const QWaitDialog *wait : w.findChildren<QWaitDialog *>())
            if (wait->isVisible())
                ++waitsShown;
        return QMessageBox::Ok;
    });
    // A failed operation inside the list may lead to further questions. They are all answered, and
    // the checks below look at the first one only.
    if (inList)
        rig.prompt.answerAlways(QMessageBox::Ok);
    rcwindow::WaitLimit limit(&w, waitLimitMs);
    const bool read = inList ? w.stick().run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_UNSYNCED)
                             : w.remotes().load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T(0));
    QVERIFY(!limit.fired());
    QCOMPARE(read, whole);
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    const int asked = rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_SECRETS).size();
    if (whole) {
        QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), blob(size));
        // Ten full parts reach 1000 bytes and the eleventh request finds the end.
        QCOMPARE(asked, bound / part + 1);
        QVERIFY(told.isEmpty());
        return;
    }
    // Neither the old content nor the 1000 bytes that did fit may be left: a cut read must not
    // pass for a whole one.
    QVERIFY(RemoteControlsTestHooks::rcSecretsData(w.remotes()).isEmpty());
    // The part that would go beyond is the last one asked for.
    QCOMPARE(asked, bound / part + 1);
    QCOMPARE(told, QStringLiteral("USB-stick передает больше дополнительных данных пультов, чем может содержать "
                                  "(1000 байт). Чтение дополнительных данных остановлено."));
    QCOMPARE(waitsShown, 0);
    QCOMPARE(rig.prompt.asked().first().question.title, QStringLiteral("Ошибка"));
    // The stick is left in peace and answers the next request.
    rig.stick.updateState([](SimState &s) { s.rcSecretsEndless = false; s.rcSecrets = blob(50); });
    // A following read of 50 bytes must work, so the stopped one may leave no transaction, request
    // or partial data in its way.
    QVERIFY(w.remotes().load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T(0)));
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), blob(50));
}

// Each remote takes 5 bytes of key. The first batch holds 13 remotes (65 bytes) and later ones up
// to 14 (70 bytes), so 30 remotes split into 13 + 14 + 3, or 65, 70 and 15 bytes. The rows at 13,
// 14 and 27 sit on the edges of these batches. The first request has argument 10, the others 8.
void TestRcSecrets::readsPerRc_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("args");
    QTest::newRow("30 RCs") << 30 << QList<int>{65, 70, 15} << QList<int>{10, 8, 8};
    QTest::newRow("exactly 13") << 13 << QList<int>{65} << QList<int>{10};
    QTest::newRow("14") << 14 << QList<int>{65, 5} << QList<int>{10, 8};
    QTest::newRow("27") << 27 << QList<int>{65, 70} << QList<int>{10, 8};
    QTest::newRow("one") << 1 << QList<int>{5} << QList<int>{10};
}

void TestRcSecrets::readsPerRc()
{
    QFETCH(int, count);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, args);
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    // Every other RC has data on the stick; a Tessel and a Kivo RC share an id.
    QList<QRemoteControl> rcs;
    QByteArray expected;
    QMap<quint64, QByteArray> held;
    // Every third remote is of system 1 and takes the serial of the one before it: i = 1 and i = 2
    // share 0xF0000001, but only i = 2 has data. A lookup by serial alone would therefore bring
    // wrong data.
    for (int i = 0; i < count; ++i) {
        const int system = i % 3 == 2 ? 1 : 2;
        const uint id = i % 3 == 2 ? 0xF0000000u + uint(i - 1) : 0xF0000000u + uint(i);
        rcs << remote(id, ushort(i), QStringLiteral("п%1").arg(i), true, system);
        if (i % 2 == 0) {
            // The number names the remote, and the filler is 0 to 4 bytes long: i = 2 gives "2:"
            // and two bytes of value 2. Answers of different length show that their borders are
            // not taken from a fixed size.
            const QByteArray data = QByteArray::number(i) + ':' + QByteArray(i % 5, char(i));
            held.insert(SimRcSecrets::key(quint8(system), id), data);
            expected += data;
        }
    }
    rig.stick.updateState([&](SimState &s) { s.rcSecretsByRc = held; });
    rig.stick.clearLog();
    const int batches = keys.size();
    rcwindow::WaitLimit limit(&w, waitLimitMs);
    const ByRcResult r = readByRc(w, rcs, batches);
    QVERIFY(!limit.fired());
    QVERIFY(r.sent);
    QVERIFY(r.accepted);
    // Remotes without data add nothing, and the rest follow each other in list order, across the
    // borders of the batches.
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), expected);
    QVERIFY(RemoteControlsTestHooks::pendingRcs(w.remotes()).isEmpty());
    const QList<SimRequest> sent = rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_SECRETS);
    QCOMPARE(payloadSizes(sent), keys);
    QCOMPARE(arguments(sent), args);
    // The keys: system byte, then the id little-endian, in list order.
    QByteArray allKeys;
    for (const SimRequest &req : sent)
        allKeys += req.payload;
    QCOMPARE(allKeys.size(), count * 5);
    for (int i = 0; i < count; ++i) {
        // Read through quint8 because char may be signed; the top byte 0xF0 would otherwise come
        // out negative and spoil the serial put together below.
        QCOMPARE(int(quint8(allKeys.at(i * 5))), int(rcs.at(i).system()));
        // Serial 0xF0000001 travels as 01 00 00 F0, lowest byte first.
        const uint id = uint(quint8(allKeys.at(i * 5 + 1))) | (uint(quint8(allKeys.at(i * 5 + 2))) << 8)
            | (uint(quint8(allKeys.at(i * 5 + 3))) << 16) | (uint(quint8(allKeys.at(i * 5 + 4))) << 24);
        QCOMPARE(id, rcs.at(i).id());
    }
    QVERIFY(rig.prompt.asked().isEmpty());

    // Nothing asked: nothing sent.
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC);
    // The transaction is the right one and the list was used up by the read, so only the empty
    // list can be the reason for this refusal.
    QVERIFY(!RemoteControlsTestHooks::requestModemRcSecrets(w.remotes(), true));
    RemoteControlsTestHooks::pendingRcs(w.remotes()) = rcs;
    StickSessionTestHooks::modem(w.stick()).setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    // The opposite case: remotes are waiting, but no transaction is set. The refusal must not take
    // any of them off the list.
    QVERIFY(!w.remotes().request_modem_rc_secrets());
    QCOMPARE(RemoteControlsTestHooks::pendingRcs(w.remotes()).size(), count);
}

void TestRcSecrets::refusedBatchFailsTheRead()
{
    // A stick that stops answering data after the first batch: the wait is
    // not taken as done, whatever its progress shows.
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    QList<QRemoteControl> rcs;
    QMap<quint64, QByteArray> held;
    for (int i = 0; i < 30; ++i) {
        rcs << remote(uint(500 + i), 0, QString(), true, 2);
        // Two bytes for each remote, so the size of what was read tells how many remotes were
        // answered.
        held.insert(SimRcSecrets::key(2, uint(500 + i)), QByteArray(2, char(i)));
    }
    rig.stick.updateState([&](SimState &s) {
        // Batches are counted from 0 here: of 13 + 14 + 3 remotes the first 13 are answered, the
        // second batch is refused and the third is not asked for.
        s.rcSecretsByRc = held;
        s.rcSecretsRefuseBatch = 1;
    });
    rig.stick.clearLog();
    rig.prompt.answer(QMessageBox::No);
    rcwindow::WaitLimit limit(&w, waitLimitMs);
    const ByRcResult r = readByRc(w, rcs, 3);
    QVERIFY(!limit.fired());
    QVERIFY(r.sent);
    QVERIFY(!r.accepted);
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_SECRETS).size(), 2);
    // Unlike a read beyond the bound, a refused batch leaves the earlier answers in the buffer.
    // The caller has to go by the result of the wait and not by whether there is data.
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()).size(), 13 * 2); // what came before the refusal
    QCOMPARE(rig.prompt.asked().size(), 1);
}

PORTIVO_TEST(TestRcSecrets)
#include "tst_rcsecrets.moc"
