// Opening remote-control files of growing size: the reader, then the
// file-contents dialog shown and closed, each stage timed, with the peak
// memory of each file above what the process held before it, beside the
// file's size.
#include "benchsupport.h"

#include "model/qdbmanipulator.h"
#include "remotes/qrcscriptdialog.h"
#include "tests/common/processmemory.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

// rcs RCs, then the additional data of hashBytes bytes and padMb
// megabytes of white space before the file's end; an owner of ownerChars
// characters makes every owner that long (ASCII, the most a character
// costs in memory against its bytes in the file, or Cyrillic letters).
void writeFile(const QString &path, int rcs, int hashBytes = 0, int padMb = 0, int ownerChars = 0,
               bool cyrillic = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("{\"configs\": [{\"config_type\": \"rc_configs\", \"config_list\": [{\"name\": \"script_cd\", "
               "\"number\": 0, \"devices\": [\n");
    QByteArray line;
    for (int i = 0; i < rcs; ++i) {
        QByteArray owner = "Owner " + QByteArray::number(i);
        if (owner.size() < ownerChars)
            owner += cyrillic ? QString(ownerChars - owner.size(), QChar(0x0416)).toUtf8()
                              : QByteArray(ownerChars - owner.size(), 'x');
        line = "{\"active\": true, \"group\": " + QByteArray::number(i % 100) + ", \"id\": "
               + QByteArray::number(100000 + i) + ", \"ownerName\": \"" + owner
               + "\", \"scriptAction\": 0, \"system\": 2, \"workMode\": 0}" + (i + 1 < rcs ? ",\n" : "\n");
        file.write(line);
    }
    file.write("]}]}], \"hash\": [");
    QByteArray bytes;
    for (int i = 0; i < hashBytes; ++i) {
        bytes += QByteArray::number(i % 256) + (i + 1 < hashBytes ? ", " : "");
        if (bytes.size() > (1 << 20)) {
            file.write(bytes);
            bytes.clear();
        }
    }
    file.write(bytes);
    file.write("], \"program_id\": \"2\", \"time\": \"19-12-26 10:00:00\", \"version\": \"64\"");
    const QByteArray blank(1 << 20, ' ');
    for (int i = 0; i < padMb; ++i)
        file.write(blank);
    file.write("}\n");
}

} // namespace

int main(int argc, char **argv)
{
    bench::preparePlatform();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("load: %s", bench::loadAverage().constData());
    // Each run RCS[:HASH_BYTES[:PAD_MB[:OWNER_CHARS[:ru]]]]; the largest
    // list a stick holds with its largest additional data, one padded to
    // the size bound, and ones whose owners fill the file up to it.
    QList<QByteArray> runs{"10000",          "65535",          "65536",          "100000",
                           "300000",         "1000000",        "65535:16448785", "65535:0:240",
                           "65535:0:0:1000", "65535:0:0:3000", "65535:0:0:3900", "65535:0:0:1950:ru"};
    if (argc > 1) {
        runs.clear();
        for (int i = 1; i < argc; ++i)
            runs << QByteArray(argv[i]);
    }
    // What the program holds with its window up: the dialog's style, fonts
    // and drawing once set up, so each file's figures are its own.
    {
        QRCScriptDialog warm(nullptr, {QRemoteControl(1, 0, QStringLiteral("Ж"))});
        warm.show();
        QCoreApplication::processEvents();
        warm.grab();
        warm.reject();
    }
    for (const QByteArray &run : runs) {
        const QList<QByteArray> parts = run.split(':');
        const int rcs = parts.value(0).toInt();
        const QString path = dir.filePath(QStringLiteral("f%1.kvs").arg(rcs));
        writeFile(path, rcs, parts.value(1).toInt(), parts.value(2).toInt(), parts.value(3).toInt(),
                  parts.value(4) == "ru");
        // What this file costs, from what the process holds now.
        resetPeakResident();
        const qint64 idle = residentBytes();
        QElapsedTimer timer;
        timer.start();
        QList<QRemoteControl> list;
        QByteArray data;
        QString error;
        FileNotes notes;
        const bool loaded = QDbManipulator::loadScript(path, list, data, error, notes);
        const qint64 readMs = timer.restart();
        const qint64 readPeak = peakResidentBytes() - idle;
        qint64 dialogMs = 0;
        qint64 buildMs = 0;
        qint64 stallMs = 0;
        if (loaded) {
            QRCScriptDialog dialog(nullptr, list);
            buildMs = timer.restart();
            dialog.show();
            QCoreApplication::processEvents();
            dialog.grab(); // laid out and drawn once
            dialogMs = timer.restart();
            // The longest the dialog stays deaf while it settles.
            QElapsedTimer settling;
            settling.start();
            while (settling.elapsed() < 3000) {
                QElapsedTimer one;
                one.start();
                QCoreApplication::processEvents();
                stallMs = qMax(stallMs, one.elapsed());
            }
            dialog.reject();
        }
        const qint64 size = QFileInfo(path).size();
        const qint64 above = peakResidentBytes() - idle;
        std::printf("%8d RCs, %8d bytes of data, %6.1f MB: read %s in %lld ms, dialog built in %lld ms, shown in %lld "
                    "ms, longest stall after %lld ms, peak %.1f MB above the %.1f MB before (%.2f x the file; the "
                    "read alone %.1f MB)%s%s\n",
                    rcs, data.size(), double(size) / 1e6, loaded ? "ok" : "refused", qint64(readMs), qint64(buildMs),
                    qint64(dialogMs), qint64(stallMs), double(above) / 1e6, double(idle) / 1e6,
                    double(above) / double(qMax<qint64>(size, 1)), double(readPeak) / 1e6, loaded ? "" : ": ",
                    loaded ? "" : qPrintable(error));
        std::fflush(stdout);
        QFile::remove(path);
    }
    return 0;
}
