// Devices on searched ports that misbehave without end: one pours random
// bytes with no pause, one answers every request with well-formed frames of
// the wrong command. The search walks past them for several passes without
// a question, without keeping the GUI thread busy and without growing, and
// still finds the stick once it is offered.

#include "common/processmemory.h"
#include "common/testregistry.h"
#include "configs/configurations.h"
#include "connectdevices.h"
#include "connectrig.h"
#include "ptypair.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int searchWaitMs = 15000;
// Long enough for at least one further pass over both devices (a pass is a
// probe of each and the pause between passes).
constexpr int watchMs = 4000;

// Pours random bytes into its pseudo-terminal from a thread of its own, as
// fast as the line takes them, and throws away whatever it is sent.
class FloodDevice
{
public:
    FloodDevice()
    {
        if (m_pty.isValid())
            m_thread = std::thread([this] { run(); });
    }
    ~FloodDevice()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool isValid() const { return m_pty.isValid(); }
    QString path() const { return m_pty.slavePath(); }
    qint64 poured() const { return m_poured; }
    // CPU time the pouring thread has used.
    qint64 cpuMs()
    {
        clockid_t id;
        timespec t{};
        if (::pthread_getcpuclockid(m_thread.native_handle(), &id) != 0 || ::clock_gettime(id, &t) != 0)
            return 0;
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

private:
    void run()
    {
        QByteArray noise(4096, Qt::Uninitialized);
        QRandomGenerator generator(77);
        for (char &c : noise)
            c = char(generator.bounded(256));
        const int master = m_pty.master();
        char sink[4096];
        while (!m_stop) {
            pollfd p{master, POLLIN | POLLOUT, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            if (p.revents & POLLIN)
                while (::read(master, sink, sizeof sink) > 0) {
                }
            if (p.revents & POLLOUT) {
                const ssize_t n = ::write(master, noise.constData(), size_t(noise.size()));
                if (n > 0)
                    m_poured += n;
            }
            if (p.revents & (POLLHUP | POLLERR))
                ::usleep(5000);
        }
    }

    PtyPair m_pty;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_poured{0};
    std::thread m_thread;
};

// Well-formed frames, none of them the identify answer: a short success
// status, a data success status, and the functions answer.
QByteArray wrongCommandReply()
{
    return SimCodec::stuff(SimCodec::shortStatusFrame(0x0001))
           + SimCodec::stuff(SimCodec::statusFrame(0x0001))
           + SimCodec::stuff(SimCodec::shortFrame(0, 0x15, 0x21, 0x01, 0x04, 0, 0));
}

qint64 processCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

class TestHostileDevices : public QObject
{
    Q_OBJECT

private slots:
    void searchWalksPast_data();
    void searchWalksPast();
};

void TestHostileDevices::searchWalksPast_data()
{
    QTest::addColumn<bool>("flood");
    QTest::addColumn<bool>("wrongCommand");
    QTest::newRow("random bytes without pause") << true << false;
    QTest::newRow("wrong command to every request") << false << true;
    QTest::newRow("both") << true << true;
}

void TestHostileDevices::searchWalksPast()
{
    QFETCH(bool, flood);
    QFETCH(bool, wrongCommand);

    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    FloodDevice pouring;
    ConnectForeignDevice answering(wrongCommandReply());
    QVERIFY(pouring.isValid() && answering.isValid());
    QStringList hostile;
    if (flood)
        hostile << pouring.path();
    if (wrongCommand)
        hostile << answering.path();
    rig.offerPorts(hostile);

    ConnectWindow *w = rig.create(true);
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().autoconnect_tool(), 2000);
    QTest::qWait(200);
    const qint64 residentBefore = residentBytes();
    const qint64 cpuBefore = processCpuMs() - pouring.cpuMs();
    const int listingsBefore = rig.portListings();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(watchMs);
    const qint64 wall = clock.elapsed();
    const qint64 cpu = processCpuMs() - pouring.cpuMs() - cpuBefore;

    QVERIFY(!w->stick().modem().connected());
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_AUTOCONNECT);
    // A search held by a device would list the ports no more.
    QVERIFY2(rig.portListings() > listingsBefore, "the search stopped walking");
    QVERIFY(rig.prompt.asked().isEmpty());
    // The line is held back once the probe's buffer is full: what went in
    // is well past it, and no more than the probes took.
    if (flood)
        QVERIFY2(pouring.poured() > 4 * 4096, qPrintable(QString::number(pouring.poured())));
    if (wrongCommand)
        QVERIFY(answering.bursts() >= 1);
    // Reading what comes is work; waiting for it is not. The program (all
    // its threads, not the pouring one) stays well below a core.
    qInfo("program: %lld ms of CPU in %lld ms", cpu, wall);
    QVERIFY2(cpu < wall / 4, qPrintable(QStringLiteral("%1 ms of CPU in %2 ms").arg(cpu).arg(wall)));
#if !defined(__SANITIZE_ADDRESS__)
    // (AddressSanitizer keeps freed memory in quarantine.)
    const qint64 grown = residentBytes() - residentBefore;
    QVERIFY2(grown < 24 * 1024 * 1024, qPrintable(QStringLiteral("grew %1 bytes").arg(grown)));
#else
    Q_UNUSED(residentBefore);
#endif

    // Offered now, the stick is found past them.
    rig.offerPorts(hostile << rig.stick.devicePath());
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected() && w->configs().data_source() == DATA_SOURCE_MODEM, searchWaitMs);
    QVERIFY(!rig.stick.requestsFor(SimWords::MODEM_COMMAND_IDENTIFY).isEmpty());
    QVERIFY(rig.prompt.asked().isEmpty());
}

PORTIVO_TEST(TestHostileDevices)
#include "tst_hostiledevices.moc"
