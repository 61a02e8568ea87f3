// Opening remote-control files of growing size: the reader, then the
// file-contents dialog shown and closed, each stage timed, with the peak
// memory of the process after each file.
#include "benchsupport.h"

#include "model/qdbmanipulator.h"
#include "remotes/qrcscriptdialog.h"
#include "tests/common/processmemory.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

// rcs RCs, then the additional data of hashBytes bytes and padMb
// megabytes of white space before the file's end.
void writeFile(const QString &path, int rcs, int hashBytes = 0, int padMb = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("{\"configs\": [{\"config_type\": \"rc_configs\", \"config_list\": [{\"name\": \"script_cd\", "
               "\"number\": 0, \"devices\": [\n");
    QByteArray line;
    for (int i = 0; i < rcs; ++i) {
        line = "{\"active\": true, \"group\": " + QByteArray::number(i % 100) + ", \"id\": "
               + QByteArray::number(100000 + i) + ", \"ownerName\": \"Owner " + QByteArray::number(i)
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
    // Each run RCS[:HASH_BYTES[:PAD_MB]]; the largest list a stick holds
    // with its largest additional data, and one padded to the size bound.
    QList<QByteArray> runs{"10000", "65535", "65536", "100000", "300000", "1000000", "65535:16448785",
                           "65535:0:240"};
    if (argc > 1) {
        runs.clear();
        for (int i = 1; i < argc; ++i)
            runs << QByteArray(argv[i]);
    }
    for (const QByteArray &run : runs) {
        const QList<QByteArray> parts = run.split(':');
        const int rcs = parts.value(0).toInt();
        const QString path = dir.filePath(QStringLiteral("f%1.kvs").arg(rcs));
        writeFile(path, rcs, parts.value(1).toInt(), parts.value(2).toInt());
        QElapsedTimer timer;
        timer.start();
        QList<QRemoteControl> list;
        QByteArray data;
        QString error;
        FileNotes notes;
        const bool loaded = QDbManipulator::loadScript(path, list, data, error, notes);
        const qint64 readMs = timer.restart();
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
        std::printf("%8d RCs, %8d bytes of data, %6.1f MB: read %s in %lld ms, dialog built in %lld ms, shown in %lld ms, longest stall after %lld ms, peak RSS %lld MB%s%s\n", rcs,
                    data.size(), double(QFileInfo(path).size()) / 1e6, loaded ? "ok" : "refused", qint64(readMs), qint64(buildMs), qint64(dialogMs), qint64(stallMs),
                    peakResidentBytes() / (1024 * 1024), loaded ? "" : ": ", loaded ? "" : qPrintable(error));
        std::fflush(stdout);
        QFile::remove(path);
    }
    return 0;
}
