/*
 * Drives a QUpdateManager through its version checks and its downloads against an HTTP server that
 * the test itself runs on the loopback address. A typical case installs a handler that plays one
 * server behaviour, gives the manager its parts or a single part to fetch, starts the run and
 * spins the event loop until the outcome object has counted an end. It then compares the part's
 * fields, the failure text, the requests the server recorded and the files left in the download
 * folder. Manager, server, outcome and folder are built anew for each data row, so counters start
 * at zero and no file carries over. The handler has to be set before the run starts, because the
 * first request may arrive as soon as the event loop turns.
 */
#include "common/processmemory.h"
#include "common/testregistry.h"
#include "updaterig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// Upper bound in milliseconds for waiting on a run. The QTRY macros return as soon as their
// condition holds, so a passing test does not spend this time. It has to stay above the request
// timeouts set in the tests (at most 3000 ms), so that a hanging request ends by the manager's own
// limit before the test gives up.
constexpr int waitMs = 10000;

// Percent-encoding is undone, so the expected queries in the data rows can be written as plain
// text and a difference in escaping alone does not fail a comparison.
QString queryText(const LoopbackHttpServer::Request &r)
{
    return r.query.toString(QUrl::FullyDecoded);
}

// A file that cannot be opened yields a marker text instead of an empty array, so a comparison
// tells a missing file from an empty one and the failure message shows which it was.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The file holds exactly the server's generated body of size bytes.
bool holdsGenerated(const QString &path, qint64 size)
{
    // The length is compared first, so a file with extra bytes after a correct start is rejected
    // without reading it.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() != size)
        return false;
    // Compares in pieces of up to 1 MB, so checking a file of 128 MB does not take 128 MB of
    // memory. The offset advances by what was really read, which keeps the expected bytes aligned
    // after a short read. An empty read before the end counts as a mismatch; without that test the
    // loop would never finish.
    for (qint64 at = 0; at < size;) {
        const QByteArray chunk = f.read(1 << 20);
        if (chunk.isEmpty() || chunk != LoopbackHttpServer::generatedBytes(at, chunk.size()))
            return false;
        at += chunk.size();
    }
    return true;
}

// Hidden files are listed too, so a partial download under a dot name would be noticed. A folder
// that was never created gives an empty list, which lets callers use this for "nothing was
// written" without checking that the folder exists.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// How far the resident size rose above what it was at the start while
// waiting until done() (at most ms); -1 where it cannot be read.
template <typename Done>
qint64 residentGrowthUntil(Done done, int ms)
{
    // The baseline is read when this function is entered. Callers that start a run beforehand do
    // not have the memory taken by the starting call counted as growth.
    const qint64 before = residentBytes();
    qint64 peak = before;
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        // The wait runs the event loop, which lets the outcome that done() looks at change, and it
        // also sets the sampling step. A rise and fall within 5 ms can go unseen, so the result is
        // a lower bound for the true peak.
        QTest::qWait(5);
        peak = qMax(peak, residentBytes());
    }
    return before < 0 ? -1 : peak - before;
}

// 64 MB of zeros, compressed to some 64 KB: what the network layer would
// inflate whole before the program saw a byte of it.
const QByteArray &gzipBomb()
{
    // Built on the first call and kept for the rest of the program, so the 64 MB source array
    // exists once and only for a moment. Later calls return the same compressed bytes.
    static const QByteArray bomb = LoopbackHttpServer::gzip(QByteArray(64 << 20, '\0'));
    return bomb;
}

// A JSON check answer of exactly size bytes.
QByteArray answerOfSize(int size)
{
    // The fixed head is 23 bytes and the closing quote and brace are 2, so the filler is size - 25
    // characters: a size of 900000 gives a "whatsnew" text of 899975. checkAnswerCap relies on
    // that 25. The size must be at least 25, or the filler length turns negative.
    QByteArray body = R"({"ver":"7","whatsnew":")";
    body += QByteArray(size - body.size() - 2, 'w');
    return body + "\"}";
}

} // namespace

// Qt Test calls the private slots by name: initTestCase once at the start, init and cleanup around
// each test function and each of its data rows. Where a slot has a twin ending in _data, the twin
// runs first and fills the table whose rows the test reads with QFETCH.
class TestUpdateManager : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points the writable standard locations to separate folders, so whatever is stored
    // through QStandardPaths during the run stays out of the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void queryKeys_data();
    void queryKeys();
    void partsWithoutVersionSendNothing();
    void replyKeys_data();
    void replyKeys();
    void failedChecks_data();
    void failedChecks();
    void periodicCheckNotifies_data();
    void periodicCheckNotifies();
    void startCheckRefusedWhileRunning();
    void countdown();
    void periodicCheckWaitsForRunningOne();

    void download();
    void failedDownloads_data();
    void failedDownloads();
    void existingFile_data();
    void existingFile();
    void refusedNames_data();
    void refusedNames();
    void downloadCancelsCheck();
    void cancelHangingDownload();
    void refusedSizes_data();
    void refusedSizes();
    void sizeFromCheckReply_data();
    void sizeFromCheckReply();
    void boundedBodies_data();
    void boundedBodies();
    void largeDownloadMemoryFlat();
    void encodedReplies_data();
    void encodedReplies();
    void checkAnswerCap_data();
    void checkAnswerCap();

private:
    // The four pointers are owned here, created in init and deleted in cleanup. They are not valid
    // outside a test function.
    QUpdateManager *manager = nullptr;
    // Counts how runs of the manager ended (ok, error, and ends() for both) and keeps its log
    // lines, progress reports and periodic notices. The tests wait on these counters, which go on
    // rising through a test with several runs.
    UpdateOutcome *outcome = nullptr;
    LoopbackHttpServer *server = nullptr;
    QTemporaryDir *dir = nullptr;
};

void TestUpdateManager::init()
{
    // A fresh temporary folder per row; deleting the object in cleanup removes the folder with
    // whatever a failed test left in it.
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    server = new LoopbackHttpServer;
    QVERIFY(server->listen());
    manager = new QUpdateManager;
    // The periodic check is off by default, so the countdown cannot start a run of its own and add
    // requests to a test that counts them. Tests of the countdown switch it on themselves.
    manager->autoCheck = false;
    // The address ends with the question mark and the keys of the query follow it; queryKeys
    // checks that the path arriving at the server is plain "/query".
    manager->setServerUrl(server->url(QStringLiteral("/query?")));
    manager->setRequestTimeout(3000);
    // Names a subfolder that does not exist yet. Tests can therefore tell a refused download,
    // which leaves nothing there, and failedDownloads can put a plain file in its place.
    manager->downloadFolder = dir->filePath(QStringLiteral("downloads"));
    outcome = new UpdateOutcome(*manager);
}

void TestUpdateManager::cleanup()
{
    // The manager goes first, while the server it talks to and the folder it writes into still
    // exist.
    delete manager;
    delete outcome;
    delete server;
    delete dir;
}

void TestUpdateManager::queryKeys_data()
{
    QTest::addColumn<Part>("part");
    QTest::addColumn<QString>("query");

    // The program's part (kind 0) is identified by a word, the stick (kind 1) by one fixed number.
    // The stick's hardware and software numbers, 1 and 0x60 here, do not show up in its query.
    QTest::newRow("program") << makePart(0, QStringLiteral("0.64a"))
                             << QStringLiteral("long=1&modulesid=pvt&version=0.64a");
    QTest::newRow("stick") << makePart(1, QStringLiteral("5"), 1, 0x60)
                           << QStringLiteral("long=1&modulesid=7048&version=5");
    // For a unit (kind 2) both numbers go into the query in decimal, so 0x65 becomes softid=101.
    // The last argument, 77, has no place in the query.
    QTest::newRow("unit 3/0x65 v17") << makePart(2, QStringLiteral("17"), 3, 0x65, 77)
                                     << QStringLiteral("long=1&modulesid=4730&hardid=3&softid=101&version=17");
    // This row and the three after it pin the edges of a range: softid 0x60 to 0x6F (96 to 111)
    // selects module 4730, while 0x5F just below and 0x70 just above select 5264. The range test
    // in the manager has to be inclusive at both ends.
    QTest::newRow("softid 0x60") << makePart(2, QStringLiteral("1"), 2, 0x60)
                                 << QStringLiteral("long=1&modulesid=4730&hardid=2&softid=96&version=1");
    QTest::newRow("softid 0x6F") << makePart(2, QStringLiteral("1"), 2, 0x6F)
                                 << QStringLiteral("long=1&modulesid=4730&hardid=2&softid=111&version=1");
    QTest::newRow("softid 0x5F") << makePart(2, QStringLiteral("1"), 2, 0x5F)
                                 << QStringLiteral("long=1&modulesid=5264&hardid=2&softid=95&version=1");
    QTest::newRow("softid 0x70, high bytes") << makePart(2, QStringLiteral("255"), 200, 0x70)
                                             << QStringLiteral("long=1&modulesid=5264&hardid=200&softid=112&version=255");
}

void TestUpdateManager::queryKeys()
{
    QFETCH(Part, part);
    QFETCH(QString, query);
    server->setHandler([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::json("{}"); });
    // Parts that are never asked about sit around the one that is.
    manager->setParts({makePart(0, QString()), part, makePart(3, QStringLiteral("9"))});
    QVERIFY(manager->startCheck(true));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 1, waitMs);
    // One request for three parts shows that the part with an empty version and the part of kind 3
    // were passed over. Their checkStatus stays 0, which stands for "not asked", against 1 for an
    // answered part.
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().at(0).path, QStringLiteral("/query"));
    QCOMPARE(server->requests().at(0).method, QByteArray("GET"));
    QCOMPARE(queryText(server->requests().at(0)), query);
    QCOMPARE(manager->parts().at(1).checkStatus, 1);
    QCOMPARE(manager->parts().at(0).checkStatus, 0);
    QCOMPARE(manager->parts().at(2).checkStatus, 0);
}

void TestUpdateManager::partsWithoutVersionSendNothing()
{
    // Nor does a manager without a server address.
    {
        // Uses its own manager because the one from init already has an address. The part has a
        // version here, so the missing address is the only thing that keeps it from being asked;
        // the check still ends as a success.
        QUpdateManager silent;
        UpdateOutcome seen(silent);
        silent.setParts({makePart(0, QStringLiteral("0.64a"))});
        QVERIFY(silent.startCheck(true));
        QTRY_COMPARE_WITH_TIMEOUT(seen.ok, 1, waitMs);
        QCOMPARE(silent.parts().at(0).checkStatus, 0);
    }
    // Two known kinds without a version and one unknown kind with one: nothing qualifies. The
    // check still has to report its end, or a caller waiting for it would hang, and a periodic run
    // that asked nothing must not raise a notice.
    manager->setParts({makePart(0, QString()), makePart(2, QString(), 1, 0x60), makePart(5, QStringLiteral("3"))});
    QVERIFY(manager->startCheck(false));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 1, waitMs);
    QVERIFY(server->requests().isEmpty());
    QVERIFY(outcome->shortChecks.isEmpty());
    QCOMPARE(outcome->error, 0);
}

void TestUpdateManager::replyKeys_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("ver");
    QTest::addColumn<QString>("dl");
    QTest::addColumn<QString>("whatsnew");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("level");

    // The raw string holds a backslash and an n, which the JSON parser turns into a line break;
    // the expected text has a real one.
    QTest::newRow("every key")
        << QByteArray(R"({"ver":"7","dl":"http://h/f.bin","whatsnew":"+a\n-b","size":4096,"upd_lvl":2})") << 1
        << "7" << "http://h/f.bin" << "+a\n-b" << 4096 << 2;
    // Types are crossed on purpose: a number for the version, which is text, and texts for size
    // and level, which are numbers. Both directions have to convert.
    QTest::newRow("numbers as text") << QByteArray(R"({"ver":8,"size":"12","upd_lvl":"3"})") << 1 << "8" << ""
                                     << "" << 12 << 3;
    QTest::newRow("empty object") << QByteArray("{}") << 1 << "" << "" << "" << 0 << 0;
    // An array is valid JSON without any of the keys, so the part counts as answered (status 1)
    // with empty fields. Status 2 is for bodies that do not parse, the empty body included.
    QTest::newRow("an array") << QByteArray("[1,2]") << 1 << "" << "" << "" << 0 << 0;
    QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << 2 << "" << "" << "" << 0 << 0;
    QTest::newRow("empty body") << QByteArray() << 2 << "" << "" << "" << 0 << 0;
}

void TestUpdateManager::replyKeys()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    server->setHandler([body](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::json(body); });
    manager->setParts({makePart(1, QStringLiteral("5"), 1, 0x60)});
    QVERIFY(manager->startCheck(true));
    // The run as a whole counts as ok even when the part's answer was unusable. A failure of a
    // single part is told through its checkStatus, not through the outcome.
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 1, waitMs);
    // A body that is no JSON is not asked again.
    QCOMPARE(server->requests().size(), 1);
    const Part p = manager->parts().at(0);
    QCOMPARE(p.checkStatus, status);
    QTEST(p.newVersion, "ver");
    QTEST(p.downloadUrl, "dl");
    QTEST(p.whatsNew, "whatsnew");
    QTEST(p.size, "size");
    QTEST(p.updateLevel, "level");
}

void TestUpdateManager::failedChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words"); // what the part's failure says
    QTest::addColumn<int>("asked");     // times the stick's part was asked; -1 not counted

    QTest::newRow("HTTP 500") << "500" << QStringLiteral("Сервер обновлений ответил ошибкой 500.") << 3;
    QTest::newRow("HTTP 404") << "404" << QStringLiteral("Сервер обновлений ответил ошибкой 404.") << 3;
    // The network layer may open a dropped connection once more on its own.
    QTest::newRow("connection dropped") << "drop" << QStringLiteral("Сервер обновлений закрыл соединение, не ответив.")
                                        << -1;
    // Asked once: the check's time is spent waiting for that one answer.
    QTest::newRow("server hangs") << "hang" << QStringLiteral("Сервер обновлений не ответил за 1 с.") << 1;
    QTest::newRow("connection refused") << "refused" << QStringLiteral("Сервер обновлений не принимает соединения.")
                                        << -1;
}

void TestUpdateManager::failedChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, words);
    QFETCH(int, asked);
    // The limit is lowered to keep the hanging row short. Its expected message speaks of 1 second,
    // although the limit is 300 ms.
    manager->setRequestTimeout(300);
    server->setHandler([kind](const LoopbackHttpServer::Request &r) {
        // The stick's part always fails; the program's part is answered.
        if (r.query.queryItemValue(QStringLiteral("modulesid")) == QLatin1String("pvt"))
            return LoopbackHttpServer::Reply::json(R"({"ver":"0.65"})");
        if (kind == QLatin1String("hang"))
            return LoopbackHttpServer::Reply::hanging();
        LoopbackHttpServer::Reply reply = LoopbackHttpServer::Reply::error(kind.toInt());
        // For the dropped row the text is no number and toInt() gives 0, but that status does not
        // matter, since the connection is closed without an answer.
        reply.drop = kind == QLatin1String("drop");
        return reply;
    });
    if (kind == QLatin1String("refused"))
        manager->setServerUrl(QStringLiteral("http://127.0.0.1:%1/query?").arg(LoopbackHttpServer::closedPort()));

    // The failing part stands first, so the program's part behind it proves that one part's
    // failure does not end the check for the rest.
    manager->setParts({makePart(1, QStringLiteral("5"), 1, 0x60), makePart(0, QStringLiteral("0.64a"))});
    QVERIFY(manager->startCheck(true));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ends(), 1, waitMs);
    QCOMPARE(outcome->ok, 1);
    QCOMPARE(manager->parts().at(0).checkStatus, 2);
    QCOMPARE(manager->parts().at(0).checkError, words);
    if (kind == QLatin1String("refused")) {
        // With the server gone both parts fail. Each is tried three times, which makes two retries
        // per part and four log lines in all.
        QCOMPARE(outcome->log.filter(QStringLiteral("retry checking")).size(), 4);
        QCOMPARE(manager->parts().at(1).checkStatus, 2);
        QCOMPARE(manager->parts().at(1).checkError, words);
        return;
    }
    // Retries are one fewer than the times asked: three requests for HTTP 500 give two lines, the
    // single request of the hanging row gives none. For the dropped connection the manager's own
    // retries are still two, although the number of requests seen by the server is not fixed.
    QCOMPARE(outcome->log.filter(QStringLiteral("retry checking")).size(), asked > 0 ? asked - 1 : 2);
    int stickAsked = 0;
    // Counts by module number, because the server's list also holds the request for the program's
    // part.
    for (const auto &r : server->requests())
        stickAsked += r.query.queryItemValue(QStringLiteral("modulesid")) == QLatin1String("7048");
    if (asked > 0)
        QCOMPARE(stickAsked, asked);
    QCOMPARE(manager->parts().at(1).checkStatus, 1);
    QCOMPARE(manager->parts().at(1).newVersion, QStringLiteral("0.65"));
    QVERIFY(manager->parts().at(1).checkError.isEmpty());
}

void TestUpdateManager::periodicCheckNotifies_data()
{
    QTest::addColumn<bool>("manual");
    QTest::newRow("periodic") << false;
    QTest::newRow("manual") << true;
}

void TestUpdateManager::periodicCheckNotifies()
{
    QFETCH(bool, manual);
    server->setHandler([](const LoopbackHttpServer::Request &r) {
        // Both parts differ from what is installed, one of them older.
        return LoopbackHttpServer::Reply::json(r.query.queryItemValue(QStringLiteral("version")) == QLatin1String("5")
                                                   ? R"({"ver":"4"})"
                                                   : R"({"ver":"0.70"})");
    });
    manager->setParts({makePart(1, QStringLiteral("5"), 1, 0x60), makePart(0, QStringLiteral("0.64a"))});
    QVERIFY(manager->startCheck(manual));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 1, waitMs);
    // The end may be counted before the run is completely over. Waiting for it and then delivering
    // pending events makes sure a notice would have arrived by now; otherwise the empty list
    // expected of a manual check could merely mean it was read too early.
    QVERIFY(manager->wait(waitMs));
    QCoreApplication::processEvents();
    // The "long" key tells the server which sort of check is asking: 1 for a manual one, 0 for a
    // periodic one.
    QCOMPARE(server->requests().first().query.queryItemValue(QStringLiteral("long")), manual ? "1" : "0");
    if (manual) {
        QVERIFY(outcome->shortChecks.isEmpty());
        return;
    }
    QCOMPARE(outcome->shortChecks.size(), 1);
    QCOMPARE(outcome->shortChecks.at(0).first, QStringLiteral("Доступны обновления"));
    QVERIFY(outcome->shortChecks.at(0).second.startsWith(QStringLiteral("Доступны новые версии")));
}

void TestUpdateManager::startCheckRefusedWhileRunning()
{
    server->setHandler([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::hanging(); });
    manager->setParts({makePart(1, QStringLiteral("5"), 1, 0x60)});
    QVERIFY(manager->startCheck(true));
    QVERIFY(!manager->startCheck(true));
    // Makes sure the run is really waiting inside a request before it is ended. One request also
    // confirms that the refused second start sent nothing.
    QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 1, waitMs);
    // Switching the periodic check off ends the run, whatever it is.
    manager->setAutoCheck(false);
    // The run has to be over when setAutoCheck returns, so this is tested without waiting. The
    // report of its end comes through the event loop and may be later, hence the QTRY below. A run
    // ended this way counts as an error.
    QVERIFY(!manager->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(outcome->error, 1, waitMs);
    QCOMPARE(outcome->ok, 0);
}

void TestUpdateManager::countdown()
{
    server->setHandler([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::json("{}"); });
    manager->setParts({makePart(0, QStringLiteral("0.64a"))});
    manager->setTickInterval(5);
    QCOMPARE(manager->countdown(), 10);
    // At 5 ms a tick this wait has room for some 20 ticks, twice what the countdown of 10 needs,
    // so a counter that wrongly ran would show.
    QTest::qWait(100);
    // Off: the countdown stands still.
    QCOMPARE(manager->countdown(), 10);
    QVERIFY(server->requests().isEmpty());
    manager->setAutoCheck(true);
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 1, waitMs);
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().at(0).query.queryItemValue(QStringLiteral("long")), QStringLiteral("0"));
    // After a completed check the countdown is armed with its long interval in place of the
    // initial ten. A lower bound is tested, not an exact value, because ticks keep coming every 5
    // ms while the test looks.
    QVERIFY(manager->countdown() > 3500);
}

void TestUpdateManager::periodicCheckWaitsForRunningOne()
{
    server->setHandler([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::hanging(); });
    manager->setParts({makePart(0, QStringLiteral("0.64a"))});
    // What follows has to fit into the 3000 ms request timeout from init. After that the hanging
    // check would end by itself and isRunning() below would be false.
    QVERIFY(manager->startCheck(true));
    QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 1, waitMs);
    manager->setTickInterval(2);
    manager->autoCheck = true;
    // The countdown runs out while the manual check still waits: the periodic
    // one is refused and armed again with ten ticks, never with an hour.
    int lowest = 10;
    // The macro evaluates the expression anew on each poll. One round of ten ticks lasts about 20
    // ms here, so the countdown can pass zero several times between polls before one of them
    // happens to read it.
    QTRY_VERIFY_WITH_TIMEOUT((lowest = qMin(lowest, manager->countdown())) == 0, waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(manager->countdown(), 10, waitMs);
    QVERIFY(manager->isRunning());
    QCOMPARE(server->requests().size(), 1);
    // The single recorded request is still the manual one, so the refused periodic check did not
    // reach the server.
    QCOMPARE(queryText(server->requests().at(0)).left(6), QStringLiteral("long=1"));
}

void TestUpdateManager::download()
{
    QByteArray payload;
    // Since 7 is odd, i * 7 runs through all 256 byte values in each stretch of 256, zeros and
    // line ends included. Text-mode writing or stopping at a zero byte would spoil the comparison.
    for (int i = 0; i < 300000; ++i)
        payload.append(char(i * 7));
    server->setHandler([payload](const LoopbackHttpServer::Request &r) {
        if (r.path != QLatin1String("/files/modem.bin"))
            return LoopbackHttpServer::Reply::error(404);
        LoopbackHttpServer::Reply reply;
        reply.body = payload;
        // Sending the body in several pieces makes the manager append to the file more than once.
        reply.pieces = 6;
        return reply;
    });
    Part part = makePart(1, QStringLiteral("5"), 1, 0x60);
    part.newVersion = QStringLiteral("6");
    part.downloadUrl = server->url(QStringLiteral("/files/modem.bin"));
    part.size = payload.size();
    QVERIFY(manager->startDownload(part));
    // startDownload fills in localPath on the part it is given, before any data has arrived. The
    // name is built from the kind and the new version; the server's own file name, modem.bin, is
    // not used.
    QCOMPARE(part.localPath, manager->downloadFolder + QStringLiteral("/update_modem_6.bin"));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ends(), 1, waitMs);
    QCOMPARE(outcome->ok, 1);
    QCOMPARE(readAll(part.localPath), payload);
    QVERIFY(!outcome->progress.isEmpty());
    QCOMPARE(outcome->progress.last(), qMakePair(payload.size(), payload.size()));
    // The finished file is alone in the folder: no working file is left beside it.
    QCOMPARE(QDir(manager->downloadFolder).entryList(QDir::Files), QStringList{QStringLiteral("update_modem_6.bin")});

    // The unit's file name carries its identity.
    Part unit = makePart(2, QStringLiteral("17"), 3, 0x65, 9);
    unit.newVersion = QStringLiteral("18");
    unit.downloadUrl = part.downloadUrl;
    unit.size = payload.size();
    // The counter above tells that the end was reported; this waits until the run itself is over
    // before the next one is started on the same manager.
    QVERIFY(manager->wait(waitMs));
    QVERIFY(manager->startDownload(unit));
    // Hardware number 3 and software number 0x65, written as 101, come before the version, so
    // files for different units do not overwrite each other. The last makePart argument, 9, is not
    // part of the name.
    QCOMPARE(QFileInfo(unit.localPath).fileName(), QStringLiteral("update_device_3_101_18.bin"));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 2, waitMs);
    QCOMPARE(readAll(unit.localPath), payload);
}

void TestUpdateManager::failedDownloads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("HTTP 404") << "404";
    QTest::newRow("shorter than announced") << "short";
    QTest::newRow("longer than announced") << "long";
    QTest::newRow("connection dropped") << "drop";
    QTest::newRow("stalls midway") << "stall";
    QTest::newRow("connection refused") << "refused";
    QTest::newRow("folder cannot be written") << "readonly";
}

void TestUpdateManager::failedDownloads()
{
    QFETCH(QString, kind);
    // Bounds the stalling row, where the server goes quiet after 100 of the 5000 bytes.
    manager->setRequestTimeout(300);
    const QByteArray payload(5000, 'x');
    server->setHandler([kind, payload](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.body = payload;
        if (kind == QLatin1String("404"))
            return LoopbackHttpServer::Reply::error(404);
        // The stated size stays at 5000 while the server sends 4999 or, in the next case, 5001
        // bytes. A difference of one byte either way has to fail the download.
        if (kind == QLatin1String("short"))
            reply.body.chop(1);
        if (kind == QLatin1String("long"))
            reply.body.append('y');
        if (kind == QLatin1String("drop"))
            reply.drop = true;
        if (kind == QLatin1String("stall"))
            reply.hangAfterBytes = 100;
        return reply;
    });
    Part part = makePart(1, QStringLiteral("5"), 1, 0x60);
    part.newVersion = QStringLiteral("6");
    part.downloadUrl = server->url(QStringLiteral("/f.bin"));
    if (kind == QLatin1String("refused"))
        part.downloadUrl = QStringLiteral("http://127.0.0.1:%1/f.bin").arg(LoopbackHttpServer::closedPort());
    part.size = payload.size();
    if (kind == QLatin1String("readonly")) {
        // A plain file where the folder should be.
        QFile blocker(manager->downloadFolder);
        // With a file of that name in place the folder cannot be created, whatever rights the user
        // has. Taking away write permission would not stop a privileged user.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QVERIFY(manager->startDownload(part));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ends(), 1, waitMs);
    QCOMPARE(outcome->error, 1);
    QVERIFY(!manager->failureText().isEmpty());
    QVERIFY(!QFile::exists(part.localPath));
    // In the blocked row the path is the plain file itself, so there is no folder to list.
    if (kind != QLatin1String("readonly"))
        QCOMPARE(QDir(manager->downloadFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestUpdateManager::existingFile_data()
{
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("downloads");
    // The file already on disk has 4 bytes. Size is the sole thing compared with the announcement,
    // so 4 counts as already downloaded, 10 leads to a new download, and 0 gives nothing to
    // compare with.
    QTest::newRow("same size: reused") << 4 << false;
    QTest::newRow("size unknown: refused, file kept") << 0 << false;
    QTest::newRow("other size: fetched again") << 10 << true;
}

void TestUpdateManager::existingFile()
{
    QFETCH(int, announced);
    QFETCH(bool, downloads);
    server->setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.body = "0123456789";
        return reply;
    });
    QVERIFY(QDir().mkpath(manager->downloadFolder));
    const QString path = manager->downloadFolder + QStringLiteral("/update_portivo.exe");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old!");
    }
    Part part = makePart(0, QStringLiteral("0.64a"));
    part.newVersion = QStringLiteral("0.65");
    part.downloadUrl = server->url(QStringLiteral("/setup.exe"));
    part.size = announced;
    // A false return has two meanings, which the next two lines tell apart. With 4 announced there
    // is no failure text and localPath points to the file to use; with 0 there is a failure text
    // and localPath stays empty.
    QCOMPARE(manager->startDownload(part), downloads);
    QCOMPARE(manager->failureText().isEmpty(), announced > 0);
    QCOMPARE(part.localPath, announced > 0 ? path : QString());
    if (!downloads) {
        QCOMPARE(readAll(path), QByteArray("old!"));
        // Neither the reuse nor the refusal contacts the server.
        QVERIFY(server->requests().isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 1, waitMs);
    QCOMPARE(readAll(path), QByteArray("0123456789"));
}

void TestUpdateManager::refusedNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("failure");
    // A well-formed address for the rows where the version or the kind is at fault, so the address
    // cannot be the reason for refusal. Nothing connects to it.
    const QString good = QStringLiteral("http://127.0.0.1:1/f.bin");
    const QString badVersion =
        QStringLiteral("Сервер сообщил версию обновления, которая не может быть частью имени файла.");
    const QString badAddress =
        QStringLiteral("Адрес загрузки обновления отклонён: принимаются только адреса http и https.");
    // The version becomes part of a file name, so anything that could lead out of the download
    // folder is refused: both kinds of slash, two dots in a row, and a colon. The rules do not
    // depend on the system the test runs on; a backslash is refused on Linux too.
    QTest::newRow("parent folder") << 1 << "../../evil" << good << badVersion;
    QTest::newRow("separator") << 2 << "7/x" << good << badVersion;
    QTest::newRow("backslash") << 1 << "7\\x" << good << badVersion;
    QTest::newRow("absolute path") << 2 << "/tmp/x" << good << badVersion;
    QTest::newRow("two dots") << 1 << "7..bin" << good << badVersion;
    QTest::newRow("empty version") << 1 << "" << good << badVersion;
    QTest::newRow("drive letter") << 2 << "C:x" << good << badVersion;
    // Stands for a version far too long for a file name. It is also the reason for the limit on
    // log lines at the end of refusedNames.
    QTest::newRow("version of 100 kB") << 1 << QString(100000, QLatin1Char('7')) << good << badVersion;
    // An unknown kind is turned down with no failure text, unlike the other rows.
    QTest::newRow("unknown kind") << 3 << "7" << good << "";
    QTest::newRow("no address") << 1 << "7" << "" << "Сервер не сообщил адрес загрузки обновления.";
    QTest::newRow("local file address") << 1 << "7" << "file:///etc/passwd" << badAddress;
    QTest::newRow("other scheme") << 0 << "7" << "ftp://127.0.0.1/x" << badAddress;
}

void TestUpdateManager::refusedNames()
{
    QFETCH(int, kind);
    QFETCH(QString, version);
    QFETCH(QString, url);
    Part part = makePart(kind, QStringLiteral("5"), 1, 0x60);
    part.newVersion = version;
    part.downloadUrl = url;
    // A plausible size, so that a refusal cannot come from the size rule.
    part.size = 100;
    part.localPath = QStringLiteral("unchanged");
    QVERIFY(!manager->startDownload(part));
    // Told as what was refused, never as a file that went wrong later.
    QTEST(manager->failureText(), "failure");
    // A refused start must leave the part as it was; callers may still hold an earlier path there.
    QCOMPARE(part.localPath, QStringLiteral("unchanged"));
    QVERIFY(!manager->isRunning());
    QVERIFY(!QDir(manager->downloadFolder).exists() || QDir(manager->downloadFolder).isEmpty());
    // The server's text may be quoted in the log, but not at full length: the version of 100000
    // characters has to be shortened.
    for (const QString &line : qAsConst(outcome->log))
        QVERIFY(line.size() < 1000);
}

void TestUpdateManager::downloadCancelsCheck()
{
    server->setHandler([](const LoopbackHttpServer::Request &r) {
        // Check requests hang and the download is answered, so the second run can finish only if
        // the first one was given up.
        if (r.path == QLatin1String("/query"))
            return LoopbackHttpServer::Reply::hanging();
        LoopbackHttpServer::Reply reply;
        reply.body = "abc";
        return reply;
    });
    manager->setParts({makePart(1, QStringLiteral("5"), 1, 0x60)});
    QVERIFY(manager->startCheck(true));
    QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 1, waitMs);
    Part part = makePart(1, QStringLiteral("5"), 1, 0x60);
    part.newVersion = QStringLiteral("6");
    part.downloadUrl = server->url(QStringLiteral("/f.bin"));
    part.size = 3;
    QVERIFY(manager->startDownload(part));
    // Two ends from two runs: the check cut short counts as the error, the download as the
    // success. Starting a download over a running check is allowed, while startCheck during a
    // check is refused.
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ends(), 2, waitMs);
    QCOMPARE(outcome->error, 1);
    QCOMPARE(outcome->ok, 1);
    QCOMPARE(readAll(part.localPath), QByteArray("abc"));
}

void TestUpdateManager::cancelHangingDownload()
{
    server->setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.body = QByteArray(1000, 'z');
        // Ten bytes are sent before the silence, so the download has begun when it is cancelled.
        reply.hangAfterBytes = 10;
        return reply;
    });
    Part part = makePart(0, QStringLiteral("0.64a"));
    part.newVersion = QStringLiteral("0.65");
    part.downloadUrl = server->url(QStringLiteral("/setup.exe"));
    part.size = 1000;
    QVERIFY(manager->startDownload(part));
    QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 1, waitMs);
    // cancel() returns with the run already over, which the next line tests without waiting. The
    // report of the end may follow through the event loop, and the partial file must be gone by
    // then.
    manager->cancel();
    QVERIFY(!manager->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(outcome->error, 1, waitMs);
    QVERIFY(!QFile::exists(part.localPath));
}

// A download is started only for a stated size within the cap; nothing is
// asked or written otherwise, and the user is told why.
void TestUpdateManager::refusedSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("failure");
    QTest::newRow("no size") << 0 << "Сервер не сообщил размер обновления.";
    QTest::newRow("negative size") << -5 << "Сервер сообщил недопустимый размер обновления.";
    // One byte over 2 MB, against the cap of 1 MB set in the test. The message gives both sizes
    // with two decimals, so 2097153 bytes read as 2.00.
    QTest::newRow("over the cap") << (2 << 20) + 1
                                  << "Размер обновления (2.00 МБайт) больше допустимого (1.00 МБайт).";
}

void TestUpdateManager::refusedSizes()
{
    QFETCH(int, size);
    server->setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        // Should a request slip through, it would meet 8 MB without a stated length, well above
        // the cap.
        reply.generatedSize = 8 << 20;
        reply.noLength = true;
        return reply;
    });
    manager->setMaxDownloadBytes(1 << 20);
    Part part = makePart(1, QStringLiteral("5"), 1, 0x60);
    part.newVersion = QStringLiteral("6");
    part.downloadUrl = server->url(QStringLiteral("/f.bin"));
    part.size = size;
    QVERIFY(!manager->startDownload(part));
    QTEST(manager->failureText(), "failure");
    QVERIFY(!manager->isRunning());
    QVERIFY(part.localPath.isEmpty());
    // Gives a request sent in spite of the refusal time to reach the server, so that the empty
    // list means something.
    QTest::qWait(50);
    QVERIFY(server->requests().isEmpty());
    QVERIFY(filesIn(manager->downloadFolder).isEmpty());
}

// What the check reply says of the size is a size only when it is a whole
// number; a part without one cannot be downloaded.
void TestUpdateManager::sizeFromCheckReply_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<int>("parsed");
    QTest::newRow("number") << QByteArray("4096") << 4096;
    QTest::newRow("number as text") << QByteArray("\"4096\"") << 4096;
    QTest::newRow("not a number") << QByteArray("\"lots\"") << 0;
    QTest::newRow("fraction") << QByteArray("1.5") << 0;
    // 3e12 is a whole number but exceeds the largest int, 2147483647. It has to become 0 and not a
    // wrapped value that might look like a usable size.
    QTest::newRow("beyond any int") << QByteArray("3e12") << 0;
    QTest::newRow("object") << QByteArray("{\"a\":1}") << 0;
    QTest::newRow("missing") << QByteArray() << 0;
}

void TestUpdateManager::sizeFromCheckReply()
{
    QFETCH(QByteArray, size);
    QFETCH(int, parsed);
    server->setHandler([this, size](const LoopbackHttpServer::Request &r) {
        if (r.path == QLatin1String("/f.bin")) {
            LoopbackHttpServer::Reply reply;
            reply.generatedSize = 4096;
            return reply;
        }
        // The size is pasted in as raw JSON, which lets a row choose its type: 4096 is a number,
        // the same digits in quotes a string. An empty entry leaves the key out altogether.
        QByteArray body = "{\"ver\":\"6\",\"dl\":\"" + server->url(QStringLiteral("/f.bin")).toUtf8() + '"';
        if (!size.isEmpty())
            body += ",\"size\":" + size;
        return LoopbackHttpServer::Reply::json(body + '}');
    });
    manager->setParts({makePart(1, QStringLiteral("5"), 1, 0x60)});
    QVERIFY(manager->startCheck(true));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 1, waitMs);
    QVERIFY(manager->wait(waitMs));
    // Takes the part as the check left it, address and size included, and hands it on to the
    // download, so the two steps are tested together.
    Part part = manager->parts().at(0);
    QCOMPARE(part.checkStatus, 1);
    QCOMPARE(part.size, parsed);
    // Forgets the check's own request; from here on an entry in the list can come only from the
    // download.
    server->clearRequests();
    QCOMPARE(manager->startDownload(part), parsed > 0);
    if (parsed == 0) {
        QCOMPARE(manager->failureText(), QStringLiteral("Сервер не сообщил размер обновления."));
        QTest::qWait(50);
        QVERIFY(server->requests().isEmpty());
        QVERIFY(filesIn(manager->downloadFolder).isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ok, 2, waitMs);
    QVERIFY(holdsGenerated(part.localPath, 4096));
}

// Bodies that do not keep to what was stated, or that come too slowly, end
// the download with the reason, and no file, whole or partial, is left.
void TestUpdateManager::boundedBodies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("failure");
    // Without a length in the head, the excess shows only while the data is counted. In the next
    // row the head already gives the wrong length.
    QTest::newRow("longer than stated, no length") << "unbounded" << "Сервер передал больше данных, чем сообщил.";
    QTest::newRow("length other than stated") << "length" << "Сервер передаёт обновление другого размера, чем сообщил.";
    QTest::newRow("dropped part-way") << "drop" << "Соединение с сервером обновлений прервалось до конца загрузки.";
    QTest::newRow("a byte at a time") << "drip" << "Загрузка остановилась: сервер почти не передаёт данные.";
    QTest::newRow("silent after the head") << "silent" << "Загрузка остановилась: сервер почти не передаёт данные.";
    QTest::newRow("HTTP 503") << "503" << "Сервер обновлений ответил ошибкой 503.";
    QTest::newRow("connection refused") << "refused" << "Не удалось связаться с сервером обновлений.";
}

void TestUpdateManager::boundedBodies()
{
    QFETCH(QString, kind);
    constexpr int stated = 1 << 20;
    // A stretch of 400 ms must bring 1 KB; a drip brings far less.
    manager->setRequestTimeout(400);
    // At one byte every 20 ms a stretch of 400 ms brings about 20 bytes, far below 1024. A limit
    // on silence alone would not end such a download, because data never quite stops.
    manager->setStallMinBytes(1024);
    server->setHandler([kind](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.generatedSize = stated;
        if (kind == QLatin1String("unbounded")) {
            reply.generatedSize = 64 << 20;
            reply.noLength = true;
        }
        if (kind == QLatin1String("length"))
            reply.generatedSize = stated + 1;
        if (kind == QLatin1String("drop"))
            reply.dropAfterBytes = stated / 3;
        if (kind == QLatin1String("drip"))
            reply.dripMs = 20;
        if (kind == QLatin1String("silent")) {
            // Uses a real body instead of a generated one and stops after none of it: the head
            // goes out and then nothing. The manager must count the stall from there, without
            // waiting for a first byte.
            LoopbackHttpServer::Reply head;
            head.body = QByteArray(stated, 'x');
            head.hangAfterBytes = 0;
            return head;
        }
        if (kind == QLatin1String("503"))
            return LoopbackHttpServer::Reply::error(503);
        return reply;
    });
    Part part = makePart(0, QStringLiteral("0.64a"));
    part.newVersion = QStringLiteral("0.65");
    part.downloadUrl = server->url(QStringLiteral("/setup.exe"));
    if (kind == QLatin1String("refused"))
        part.downloadUrl = QStringLiteral("http://127.0.0.1:%1/setup.exe").arg(LoopbackHttpServer::closedPort());
    part.size = stated;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(manager->startDownload(part));
    QTRY_COMPARE_WITH_TIMEOUT(outcome->ends(), 1, waitMs);
    QCOMPARE(outcome->error, 1);
    QTEST(manager->failureText(), "failure");
    QVERIFY(manager->wait(waitMs));
    QVERIFY(filesIn(manager->downloadFolder).isEmpty());
    if (kind == QLatin1String("drip")) {
        // ended by the stall bound, not by the end of the drip
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!outcome->progress.isEmpty());
    }
    // the server is not left sending
    QTRY_COMPARE_WITH_TIMEOUT(server->openConnections(), 0, waitMs);
}

// A large body goes to disk as it arrives: the resident size stays flat.
void TestUpdateManager::largeDownloadMemoryFlat()
{
#ifdef PORTIVO_SANITIZED
    // With sanitizers on, memory figures include their own bookkeeping, so the body is smaller and
    // the growth is not judged at the end.
    constexpr qint64 size = 16 << 20;
#else
    constexpr qint64 size = 128 << 20;
#endif
    server->setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        // The body is generated by the server as it goes, so the test need not hold a 128 MB array
        // that would blur the measurement.
        reply.generatedSize = size;
        return reply;
    });
    // The program's installer: firmware this large would be refused.
    Part part = makePart(0, QStringLiteral("0.64a"));
    part.newVersion = QStringLiteral("0.65");
    part.downloadUrl = server->url(QStringLiteral("/setup.exe"));
    part.size = int(size);
    // Read before the start, unlike in residentGrowthUntil, so memory taken by startDownload
    // itself is counted as well.
    const qint64 before = residentBytes();
    qint64 peak = before;
    QVERIFY(manager->startDownload(part));
    QElapsedTimer clock;
    clock.start();
    // Has its own limit of 100 s because 128 MB may take longer than the usual wait. If it runs
    // out, the comparison of the ok count below fails.
    while (outcome->ends() == 0 && clock.elapsed() < 100000) {
        QTest::qWait(10);
        peak = qMax(peak, residentBytes());
    }
    QCOMPARE(outcome->ok, 1);
    QVERIFY(holdsGenerated(part.localPath, size));
#ifndef PORTIVO_SANITIZED
    // Skipped only at this point, so the content of the file has been checked even where the
    // resident size cannot be read.
    if (before < 0)
        QSKIP("no resident size on this system");
    const qint64 grown = peak - before;
    qInfo("%lld MB downloaded, resident size grew by %lld MB", size >> 20, grown >> 20);
    // The bound is a quarter of the body: a download collected in memory would exceed it by far,
    // while ordinary buffers fit in.
    QVERIFY2(grown < 32 << 20, qPrintable(QStringLiteral("resident size grew by %1 MB").arg(grown >> 20)));
#endif
}

// A reply sent compressed although none was asked for is refused as it
// comes, before the network layer inflates a byte of it: neither a download
// nor a check ever holds more than its cap.
void TestUpdateManager::encodedReplies_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("body");
    // The bomb is built while the rows are filled, so the 64 MB array it is made from does not
    // fall into the stretch that the test measures.
    QTest::newRow("download, gzip bomb") << true << QByteArray("gzip") << gzipBomb();
    QTest::newRow("check, gzip bomb") << false << QByteArray("gzip") << gzipBomb();
    QTest::newRow("check, a small answer as deflate")
        << false << QByteArray("deflate") << qCompress(QByteArray(R"({"ver":"7"})")).mid(4);
    // The odd spelling checks that the encoding's name is compared without regard to case. The
    // file is small, so it is refused for being compressed and not for its size.
    QTest::newRow("download, a small file as gzip")
        << true << QByteArray("GZip") << LoopbackHttpServer::gzip(QByteArray(3000, 'f'));
}

void TestUpdateManager::encodedReplies()
{
    QFETCH(bool, download);
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, body);
    // The handler refers to the locals of this function, so the run has to be over before the
    // function returns; the wait() below sees to that.
    server->setHandler([&](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.body = body;
        reply.contentEncoding = encoding;
        return reply;
    });
    Part part = makePart(1, QStringLiteral("5"), 1, 0x60);
    if (download) {
        // The size stated is what comes over the wire.
        part.newVersion = QStringLiteral("6");
        part.downloadUrl = server->url(QStringLiteral("/f.bin"));
        // Stating the compressed size keeps the size rules out of it: the encoding is the one
        // thing wrong with the reply.
        part.size = body.size();
        QVERIFY(manager->startDownload(part));
    } else {
        manager->setParts({part});
        QVERIFY(manager->startCheck(true));
    }
    [[maybe_unused]] const qint64 grown = residentGrowthUntil([this] { return outcome->ends() > 0; }, waitMs);
    QCOMPARE(outcome->ends(), 1);
    QVERIFY(manager->wait(waitMs));
    QCOMPARE(server->requests().size(), 1); // refused for what it is: not asked again
    // The manager asks for uncompressed data explicitly, which is what makes a compressed reply a
    // breach.
    QCOMPARE(server->requests().at(0).headers.value("accept-encoding"), QByteArray("identity"));
    if (download) {
        QCOMPARE(outcome->error, 1);
        QCOMPARE(manager->failureText(),
                 QStringLiteral("Сервер передаёт обновление сжатым, а сжатие не запрашивалось."));
        QVERIFY(filesIn(manager->downloadFolder).isEmpty());
    } else {
        // The same kind of reply ends the two runs differently: a download fails as a whole, while
        // a check ends as ok with status 2 and the reason on the part.
        QCOMPARE(outcome->ok, 1);
        QCOMPARE(manager->parts().at(0).checkStatus, 2);
        QVERIFY(manager->parts().at(0).newVersion.isEmpty());
        QCOMPARE(manager->parts().at(0).checkError,
                 QStringLiteral("Ответ сервера обновлений сжат, а сжатие не запрашивалось."));
    }
#ifndef PORTIVO_SANITIZED
    // A value of -1 means the resident size could not be read, and the bound is left out.
    // Inflating the bomb would add 64 MB, twice the 32 MB allowed.
    if (grown >= 0)
        QVERIFY2(grown < 32 << 20, qPrintable(QStringLiteral("resident size grew by %1 MB").arg(grown >> 20)));
#endif
    QTRY_COMPARE_WITH_TIMEOUT(server->openConnections(), 0, waitMs);
}

// A check answer is counted on every arrival of data, not on progress
// reports: one beyond 1 MB is refused at the cap (at once when its length
// says so), never taken whole, and not asked for again.
void TestUpdateManager::checkAnswerCap_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("stated");
    QTest::addColumn<int>("status");
    // Taken from the manager, so the two rows at the edge move with the constant. An answer of
    // exactly the cap is accepted, one byte more is refused.
    constexpr qint64 cap = QUpdateManager::maxCheckReplyBytes;
    QTest::newRow("120 MB over a fast link, length stated") << qint64(120) << true << 2;
    QTest::newRow("120 MB over a fast link, no length") << qint64(120) << false << 2;
    QTest::newRow("exactly the cap, no length") << cap << false << 1;
    QTest::newRow("one byte over the cap, no length") << cap + 1 << false << 2;
    QTest::newRow("900 kB, length stated") << qint64(900000) << true << 1;
}

void TestUpdateManager::checkAnswerCap()
{
    QFETCH(qint64, size);
    QFETCH(bool, stated);
    QFETCH(int, status);
    // A size of 120 is a marker for 120 MB; the other rows give plain bytes. It also keeps
    // answerOfSize from being asked for a body that large.
    const bool huge = size == 120;
    server->setHandler([&](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply =
            LoopbackHttpServer::Reply::json(huge ? QByteArray() : answerOfSize(int(size)));
        if (huge)
            reply.generatedSize = qint64(120) << 20;
        // Without a length the manager cannot refuse from the head and has to count what arrives.
        reply.noLength = !stated;
        return reply;
    });
    manager->setParts({makePart(1, QStringLiteral("5"), 1, 0x60)});
    QVERIFY(manager->startCheck(true));
    [[maybe_unused]] const qint64 grown = residentGrowthUntil([this] { return outcome->ends() > 0; }, waitMs);
    // Also holds for the refused answers, as the failure belongs to the part and not to the check.
    QCOMPARE(outcome->ok, 1);
    QVERIFY(manager->wait(waitMs));
    QCOMPARE(server->requests().size(), 1);
    const Part p = manager->parts().at(0);
    QCOMPARE(p.checkStatus, status);
    if (status == 1) {
        QCOMPARE(p.newVersion, QStringLiteral("7"));
        // 25 is what answerOfSize spends on everything but the filler. The full length shows that
        // an accepted answer was not cut at some smaller limit.
        QCOMPARE(p.whatsNew.size(), int(size) - 25);
        QVERIFY(p.checkError.isEmpty());
    } else {
        QCOMPARE(p.checkError, QStringLiteral("Ответ сервера обновлений больше допустимого (1 МБайт)."));
    }
#ifndef PORTIVO_SANITIZED
    if (grown >= 0)
        QVERIFY2(grown < 32 << 20, qPrintable(QStringLiteral("resident size grew by %1 MB").arg(grown >> 20)));
#endif
    // A refused answer must also close its connection; otherwise the server would go on sending
    // the rest of the 120 MB.
    QTRY_COMPARE_WITH_TIMEOUT(server->openConnections(), 0, waitMs);
}

// The include that follows brings in the code moc generates for this class. It is needed here
// because a Q_OBJECT class declared in a .cpp file has no header from which that code would be
// built separately.
PORTIVO_TEST(TestUpdateManager)
#include "tst_updatemanager.moc"
