// Owner photos from outside. First the two PNG files that cost gigabytes
// (a text that says it is 2^31-1 bytes long; 990 zTXt chunks that inflate
// to 2 GB), and a JPEG of 63 MB of comments, Exif and profiles, each read
// by a process of its own as the add/edit dialog reads a picked file: its
// time, verdict and peak resident size. Then a hostile photo store opened
// by the main window at its start: four 49 Mpx JPEGs of 64 scans (the
// costliest pictures the bounds let through), the two PNGs, a 32 x 32 PNG
// whose pixels run on for 1.6 GB (a 10 MB blob), one with 3.9 million
// repeats of its gamma chunk, and two good photos. Told: when the window
// is shown, when a key typed into it is handled, when every stored photo
// has been read, the most a 10 ms timer on the window's thread came late
// meanwhile, and the peak memory; then the edit dialog of the RC whose
// pixels run on (how soon it is open, how long until its photo is settled)
// and the tooltip photos (how long until read). Prints figures and the
// machine's load, asserts nothing. --without-inflating leaves the
// 990-chunk PNG out of the store.

#include "bench/benchsupport.h"
#include "remotes/ownerphotoreader.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "tests/common/processmemory.h"
#include "tests/remotes/photofixtures.h"
#include "tests/common/remotecontrolstesthooks.h"
#include "tests/common/shelltesthooks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>

namespace {

double mib(qint64 bytes)
{
    return double(bytes) / (1024 * 1024);
}

// In a process of its own: the file read as the dialog reads it.
int readOne(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    OwnerPhotoReader::Control control;
    const OwnerPhotoReader::Result read = OwnerPhotoReader::readFile(path, QRCPhotoCache::BIG_PHOTO_SIZE, control);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%8.1f ms  peak %7.1f MiB  %s\n", ms, mib(peakResidentBytes()),
                read.image.isNull() ? qPrintable(QStringLiteral("refused: ") + read.error)
                                    : qPrintable(QStringLiteral("taken at %1 x %2")
                                                     .arg(read.image.width())
                                                     .arg(read.image.height())));
    return 0;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The worst lateness of a 10 ms timer on this thread while it runs.
class Lateness
{
public:
    Lateness()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    }
    void start()
    {
        m_worst = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    qint64 stop()
    {
        look();
        m_timer.stop();
        return m_worst;
    }

private:
    static constexpr int intervalMs = 10;
    void look()
    {
        const qint64 now = m_clock.elapsed();
        m_worst = std::max(m_worst, now - m_last - intervalMs);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

// The serials of the store's rows.
constexpr int runningOnSerial = 7;
constexpr int repeatsSerial = 8;
constexpr int goodSerial = 9;

bool fillStore(const QString &file, bool inflating)
{
    const QByteArray costly = photofixtures::progressiveJpeg(photofixtures::gradient(7000, 7000),
                                                            OwnerPhotoReader::MaxJpegScans);
    const QByteArray endless = photofixtures::pngWithEndlessText();
    const QByteArray texts = inflating ? photofixtures::pngWithInflatingTexts() : QByteArray();
    const QByteArray runningOn = photofixtures::pngWithPixelsRunningOn(32, 10 << 20);
    const QByteArray repeats = photofixtures::pngWithRepeatedGamma(3900000);
    const QByteArray good = photofixtures::encoded(photofixtures::gradient(300, 200), "PNG");
    bool ok = !costly.isEmpty();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        ok = ok && db.open();
        QSqlQuery query(db);
        ok = ok && query.exec(QStringLiteral("CREATE TABLE RCList (rc bigint unique primary key not null, "
                                             "photo_small MEDIUMBLOB, photo_big MEDIUMBLOB);"));
        const auto insert = [&](int serial, const QByteArray &blob) {
            query.prepare(QStringLiteral("INSERT INTO RCList VALUES (?, ?, ?);"));
            query.addBindValue(QRCPhotoCache::photoKey(serial, 2));
            query.addBindValue(blob);
            query.addBindValue(blob);
            return query.exec();
        };
        for (int serial = 1; serial <= 4; ++serial)
            ok = ok && insert(serial, costly);
        ok = ok && insert(5, endless);
        if (inflating)
            ok = ok && insert(6, texts);
        ok = ok && insert(runningOnSerial, runningOn) && insert(repeatsSerial, repeats);
        ok = ok && insert(goodSerial, good) && insert(goodSerial + 1, good);
        if (!ok)
            std::fprintf(stderr, "store: %s\n", qPrintable(query.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    std::printf("store: 4 rows of a %.1f MiB JPEG (7000 x 7000, 64 scans), one of the %d-byte PNG%s, a %.1f MiB "
                "PNG whose pixels run on, a %.1f MiB one of repeated gamma chunks, two good photos\n",
                mib(costly.size()), int(endless.size()),
                inflating ? qPrintable(QStringLiteral(", one of the %1 MiB PNG").arg(mib(texts.size()), 0, 'f', 1))
                          : "",
                mib(runningOn.size()), mib(repeats.size()));
    return ok;
}

// Turns the window's event loop until done() holds (or a minute has gone).
template <typename Done>
void runUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    bench::preparePlatform();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--read"))
        return readOne(arguments.at(2));
    bench::WindowSurroundings surroundings(app);
    std::printf("load: %s", bench::loadAverage().constData());

    QTemporaryDir dir;
    const QList<QPair<const char *, QByteArray>> files = {
        {"PNG, text says 2^31-1 bytes", photofixtures::pngWithEndlessText()},
        {"PNG 300x300, 990 zTXt chunks", photofixtures::pngWithInflatingTexts()},
        {"JPEG after 63 MiB of segments", photofixtures::jpegWithSegments(63)},
    };
    for (const auto &file : files) {
        const QString path = dir.filePath(QStringLiteral("picked.png"));
        writeFile(path, file.second);
        std::printf("%-30s %9.1f KiB: ", file.first, file.second.size() / 1024.0);
        std::fflush(stdout);
        QProcess reader;
        reader.setProcessChannelMode(QProcess::ForwardedChannels);
        reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read"), path});
        if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit)
            std::printf("the reading process was killed\n");
    }

    const QString store = dir.filePath(QStringLiteral("kivo_cfg.db"));
    if (!fillStore(store, !arguments.contains(QStringLiteral("--without-inflating"))))
        return 1;

    static char name[] = "portivo";
    static char *windowArgv[] = {name, nullptr};
    resetPeakResident();
    const qint64 before = residentBytes();
    Lateness lateness;
    QElapsedTimer clock;
    MainWindow w(nullptr, 1, windowArgv, nullptr);
    QDatabase_Manager &database = *RemoteControlsTestHooks::database(w.remotes());
    QRCPhotoCache &cache = *RemoteControlsTestHooks::photoCache(w.remotes());
    database.setDatabaseFile(store);
    QLineEdit *filter = w.findChild<QLineEdit *>(QStringLiteral("lineEdit_find_owner"));
    lateness.start();
    clock.start();
    w.show();
    const double shown = msSince(clock);
    // As a key the window system hands in: queued behind what is under way.
    QCoreApplication::postEvent(filter, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    runUntil([filter] { return filter->text() == QLatin1String("x"); });
    const double typed = msSince(clock);
    runUntil([&] { return database.isConnected() && cache.isIdle(); });
    const double read = msSince(clock);
    std::printf("window start with the store: shown after %.0f ms, a key typed handled after %.0f ms, every stored "
                "photo read after %.0f ms, the window's timer at most %lld ms late, peak %.1f MiB (%+.1f MiB)\n",
                shown, typed, read, lateness.stop(), mib(peakResidentBytes()), mib(peakResidentBytes() - before));

    {
        const QRemoteControl rc(runningOnSerial, 0, QStringLiteral("x"), true, 0, 2, 0);
        lateness.start();
        clock.restart();
        QAddEditRCDialog dialog(&w, &rc, &cache);
        dialog.show();
        const double opened = msSince(clock);
        runUntil([&] { return !cache.isReading(runningOnSerial, 2, true); });
        std::printf("edit dialog of RC %d: open after %.0f ms, its photo (%s) settled after %.0f ms, the window's "
                    "timer at most %lld ms late\n",
                    runningOnSerial, opened, dialog.photo.isNull() ? "none" : "shown", msSince(clock), lateness.stop());
    }

    for (const int serial : {1, 5, 6, repeatsSerial, goodSerial}) {
        lateness.start();
        clock.restart();
        cache.bigPhoto(serial, 2);
        runUntil([&] { return !cache.isReading(serial, 2, true); });
        const QImage photo = cache.bigPhoto(serial, 2);
        std::printf("tooltip photo of RC %d: %s in %.0f ms, the window's timer at most %lld ms late\n", serial,
                    photo.isNull() ? "none"
                                   : qPrintable(QStringLiteral("%1 x %2").arg(photo.width()).arg(photo.height())),
                    msSince(clock), lateness.stop());
    }
    std::printf("peak %.1f MiB\n", mib(peakResidentBytes()));
    ShellTestHooks::quitWithoutPrompts(w) = true;
    return 0;
}
