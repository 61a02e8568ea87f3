#include "app/mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/stickport.h"
#include "common/testregistry.h"
#include "common/updatestesthooks.h"
#include "link/qinterface_manager.h"
#include "link/threadend.h"
#include "ptypair.h"
#include "remotes/qdatabase_manager.h"

#include <QDir>
#include <QSettings>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

static void initThreadImages()
{
    Q_INIT_RESOURCE(images);
}

// A thread whose owner has ended is gone from the process: Qt's own wait()
// returns while a QThread still winds down, and a process ending then has a
// thread going under the leak checker's feet.

namespace {

int processThreads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

class NotedThread : public QThread
{
public:
    ThreadEnd end;

protected:
    void run() override { end.started(); }
};

} // namespace

class TestThreadsJoined : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threadGoneOnceWaitedFor();
    void notedNeverRunIsGone();
    void windowLeavesNoThreadBehind();
};

void TestThreadsJoined::initTestCase()
{
    if (!QDir(QStringLiteral("/proc/self/task")).exists())
        QSKIP("no /proc: the process's threads cannot be counted");
}

// Often enough that a thread still winding down after wait() would be seen.
void TestThreadsJoined::threadGoneOnceWaitedFor()
{
    const int before = processThreads();
    int lingering = 0;
    for (int i = 0; i < 300; ++i) {
        NotedThread thread;
        thread.start();
        QVERIFY(thread.wait(5000));
        QVERIFY(thread.end.waitGone());
        if (processThreads() != before)
            ++lingering;
    }
    QCOMPARE(lingering, 0);
}

void TestThreadsJoined::notedNeverRunIsGone()
{
    ThreadEnd end;
    QVERIFY(!end.gone()); // nothing has run yet
    QVERIFY(end.waitGone(0));
}

// The port's worker, the photo database's thread and an update check that
// ended by itself: all gone the moment the window is.
void TestThreadsJoined::windowLeavesNoThreadBehind()
{
    initThreadImages();
    MainWindow::setAutoconnectEnabled(false);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // The device is the test's own pseudo-terminal: no thread plays it.
    PtyPair device;
    QVERIFY(device.isValid());
    auto cycle = [&dir, &device](bool check) {
        static char program[] = "portivo";
        static char *argv[] = {program, nullptr};
        MainWindow window(nullptr, 1, argv, nullptr);
        QDatabase_Manager *database = RemoteControlsTestHooks::database(window.remotes());
        database->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
        if (!openStickPort(window, device.slavePath()))
            return false;
        if (!window.stick().interface_manager()->isRunning() || !database->isRunning())
            return false;
        if (check) {
            // Its end is watched from here: a spy would be told inside the
            // check's own thread.
            QUpdateManager &manager = UpdatesTestHooks::manager(window.updates());
            if (!manager.startCheck(false))
                return false;
            QElapsedTimer waited;
            waited.start();
            while (!manager.isFinished() && waited.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!manager.isFinished())
                return false;
        }
        return true;
    };
    // The first window starts what Qt keeps for the whole program.
    QVERIFY(cycle(true));
    const int before = processThreads();
    int lingering = 0;
    for (int i = 0; i < 20; ++i) {
        QVERIFY(cycle(i % 2 == 0));
        if (processThreads() != before)
            ++lingering;
    }
    QCOMPARE(lingering, 0);
}

PORTIVO_TEST(TestThreadsJoined)
#include "tst_threadsjoined.moc"
