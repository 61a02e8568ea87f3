// A full database file: 255 RC sets of 1000 remote controls, 16 parameter
// sets and 16 control units. Times the save, the file-kind check and the
// load (five times: the median), and the peak memory of each; then opens a
// file of 20 such sets 300 times through the main window, as the file
// dialog opens it and as a file named on the command line or by a second
// start is opened, and follows the resident size. Prints figures and the machine's
// load, asserts nothing.

#include "app/mainwindow.h"
#include "bench/benchsupport.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include "remotes/qdatabase_manager.h"
#include "tests/common/remotecontrolstesthooks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

// Resident-set figures of this process in MiB, from /proc.
double statusMiB(const char *key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Starts a new peak: the high-water mark drops to the present size.
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

struct Figures
{
    double ms = 0;
    double before = 0;
    double peak = 0;
};

template <typename F>
Figures measure(F work)
{
    Figures f;
    resetPeak();
    f.before = statusMiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    work();
    f.ms = double(timer.nsecsElapsed()) / 1e6;
    f.peak = statusMiB("VmHWM:");
    return f;
}

void print(const char *what, const Figures &f)
{
    std::printf("%-26s %9.1f ms   peak %7.1f MiB (%+7.1f MiB over the %6.1f MiB before)\n", what, f.ms, f.peak,
                f.peak - f.before, f.before);
}

void printLoad(const char *when)
{
    const QByteArray load = bench::loadAverage().trimmed();
    std::printf("machine load %s: %s (%d CPUs)\n", when, load.constData(), QThread::idealThreadCount());
}

QList<QConfiguration *> rcSets(int sets, bool longOwners)
{
    QList<QConfiguration *> rcs;
    for (int s = 0; s < sets; ++s) {
        auto *set = new QRemoteControlsConfiguration(quint8(s), QStringLiteral("Набор %1").arg(s));
        QList<QRemoteControl> list;
        list.reserve(1000);
        for (int i = 0; i < 1000; ++i) {
            const QString owner = longOwners ? QStringLiteral("Владелец %1-%2 ").arg(s).arg(i).leftJustified(59, QChar(0x0416))
                                             : QStringLiteral("Иванов %1").arg(i);
            list.append(QRemoteControl(quint32(s * 100000 + i), quint16(i % 16), owner, i % 7 != 0, i % 3,
                                       i % 2 ? 2 : 3, i % 5));
        }
        set->setRemoteControls(list);
        rcs << set;
    }
    return rcs;
}

// Opens the file again and again as the user would, through the window's
// open command (named: as a file named on the command line or by a second
// start); the resident size after the first ten and after all.
void reloads(const QString &path, int times, bool named)
{
    static char name[] = "portivo";
    static char *argv[] = {name, nullptr};
    QTemporaryDir photos;
    MainWindow w(nullptr, 1, argv, nullptr);
    RemoteControlsTestHooks::database(w.remotes())->setDatabaseFile(photos.filePath(QStringLiteral("photos.db")));
    double afterTen = 0;
    QList<double> ms;
    resetPeak();
    bool ok = true;
    for (int i = 0; i < times && ok; ++i) {
        QElapsedTimer timer;
        timer.start();
        bool opened = false;
        ok = named ? w.configs().open_named_file(path, &opened) == QDbManipulator::FILE_KIND_DATABASE && opened
                   : w.configs().load_db_from_file(path);
        ms << double(timer.nsecsElapsed()) / 1e6;
        QCoreApplication::processEvents();
        if (i == 9)
            afterTen = statusMiB("VmRSS:");
        if (qEnvironmentVariableIsSet("BENCH_DBFILE_TRACE") && (i + 1) % 25 == 0)
            std::printf("  after %3d opens: resident %.1f MiB\n", i + 1, statusMiB("VmRSS:"));
    }
    const double atEnd = statusMiB("VmRSS:");
    const double peak = statusMiB("VmHWM:");
    std::sort(ms.begin(), ms.end());
    int rcs = 0;
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
        rcs += static_cast<const QRemoteControlsConfiguration *>(c)->remoteControls().size();
    std::printf("%d opens of a %d-RC file through the window (%s)%s: median %.1f ms, peak %.1f MiB",
                int(ms.size()), rcs, named ? "named" : "file dialog", ok ? "" : " (FAILED)", ms.value(ms.size() / 2),
                peak);
    if (afterTen > 0)
        std::printf("; resident %.1f MiB after 10, %.1f MiB after %d (%+.1f %%)", afterTen, atEnd, int(ms.size()),
                    100.0 * (atEnd - afterTen) / afterTen);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    bench::preparePlatform();
    QApplication app(argc, argv);
    bench::WindowSurroundings surroundings(app);

    // Owners of the longest kind the commands make, every one different.
    const bool longOwners = app.arguments().contains(QStringLiteral("--long-owners"));
    QTemporaryDir dir;
    const QString path = qEnvironmentVariableIsSet("BENCH_DBFILE_PATH") ? qEnvironmentVariable("BENCH_DBFILE_PATH") : dir.filePath(QStringLiteral("bench.kvd"));
    printLoad("at the start");
    // Only the opens through the window, to set them side by side.
    const bool opensOnly = qEnvironmentVariableIsSet("BENCH_DBFILE_OPENS_ONLY");
    QString error;
    if (!opensOnly) {
        QList<QConfiguration *> rcs = rcSets(255, longOwners), params, units;
        QByteArray secrets;
        for (int p = 0; p < 16; ++p) {
            auto *set = new QDeviceParamsConfiguration(quint8(p), QStringLiteral("Параметры %1").arg(p), 4);
            for (quint16 i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i)
                set->setValue(i, QByteArray(1 + i % 4, char(i)));
            params << set;
        }
        for (int u = 0; u < 16; ++u) {
            auto *unit = new QExeDeviceConfiguration(quint8(u), QStringLiteral("Блок %1").arg(u));
            unit->id = quint32(0x10000000 + u);
            unit->rcLink = quint8(u);
            unit->setVersion(QByteArray::fromHex("01020360"));
            units << unit;
        }
        secrets = QByteArray(255 * 1000 * 5 / 10, '\x5a');

        std::printf("database file: 255 RC sets x 1000 RCs, 16 parameter sets, 16 control units, %d bytes of "
                    "additional data%s\n",
                    int(secrets.size()), longOwners ? ", 59-character owners" : "");

        bool ok = false;
        const Figures save = measure([&] {
            ok = QDbManipulator::saveDatabase(
                path, {{0, &rcs, nullptr}, {1, &params, nullptr}, {2, &units, nullptr}, {4, nullptr, &secrets}}, error);
        });
        if (!ok) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 1;
        }
        print("save", save);
        std::printf("%-26s %9.1f MiB\n", "file size", double(QFileInfo(path).size()) / (1024.0 * 1024.0));
        // What was saved is no longer needed: the loads start from what a
        // program holds that has just started.
        qDeleteAll(rcs);
        rcs.clear();

        int kind = 0;
        print("file kind", measure([&] { kind = QDbManipulator::fileKind(path); }));

        QList<Figures> loads;
        int rcCount = 0;
        QList<QConfiguration *> rcs2, params2, units2;
        QByteArray secrets2;
        for (int run = 0; run < 5 && ok; ++run) {
            qDeleteAll(rcs2);
            qDeleteAll(params2);
            qDeleteAll(units2);
            rcs2.clear();
            params2.clear();
            units2.clear();
            secrets2.clear();
            loads << measure([&] {
                ok = QDbManipulator::loadDatabase(
                    path, {{0, &rcs2, nullptr}, {1, &params2, nullptr}, {2, &units2, nullptr}, {4, nullptr, &secrets2}},
                    error);
            });
        }
        if (!ok || kind != 1) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(error));
            return 1;
        }
        for (const Figures &f : qAsConst(loads))
            print("load", f);
        std::sort(loads.begin(), loads.end(), [](const Figures &a, const Figures &b) { return a.ms < b.ms; });
        print("load, median of 5", loads.at(2));

        for (const QConfiguration *c : qAsConst(rcs2))
            rcCount += static_cast<const QRemoteControlsConfiguration *>(c)->remoteControls().size();
        std::printf("read back: %d RC sets, %d RCs, %d parameter sets, %d control units, %d bytes\n", int(rcs2.size()),
                    rcCount, int(params2.size()), int(units2.size()), int(secrets2.size()));
        qDeleteAll(rcs2);
        qDeleteAll(params2);
        qDeleteAll(units2);
        qDeleteAll(params);
        qDeleteAll(units);

        // The full file through the window.
        if (!qEnvironmentVariableIsSet("BENCH_DBFILE_NAMED"))
            reloads(path, 5, false);
        reloads(path, 5, true);
    }

    // A file of 20 full RC sets, opened 300 times as the user opens it.
    QList<QConfiguration *> twenty = rcSets(20, longOwners);
    const QString small = dir.filePath(QStringLiteral("twenty.kvd"));
    if (!QDbManipulator::saveDatabase(small, {{0, &twenty, nullptr}}, error)) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        return 1;
    }
    qDeleteAll(twenty);
    // BENCH_DBFILE_NAMED: only as a named file is opened.
    if (!qEnvironmentVariableIsSet("BENCH_DBFILE_NAMED"))
        reloads(small, 300, false);
    reloads(small, 300, true);
    if (surroundings.prompt.questions)
        std::printf("%d questions were asked\n", surroundings.prompt.questions);
    QUserPrompt::install(nullptr);
    printLoad("at the end");
    return 0;
}
