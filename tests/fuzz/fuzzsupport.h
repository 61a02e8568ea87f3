#pragma once
// What the fuzz targets share: the application object their decoders need,
// a quiet message handler, and a scratch file to hand a reader.

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace FuzzSupport {

inline void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &)
{
    // A decoder may log what it refuses; only a fatal message means a fault.
    if (type == QtFatalMsg)
        std::abort();
}

// One application object for the whole run; widgets need a QApplication on
// the offscreen platform.
template <typename App = QCoreApplication>
inline void startApplication()
{
    static int argc = 1;
    static char name[] = "portivo-fuzz";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    static App *app = new App(argc, argv);
    Q_UNUSED(app);
}

inline QTemporaryDir &scratchDir()
{
    static QTemporaryDir *dir = new QTemporaryDir;
    return *dir;
}

// Writes the input to one scratch file and returns its path.
inline QString writeScratch(const uint8_t *data, size_t size, const QString &name = QStringLiteral("input"))
{
    const QString path = scratchDir().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

} // namespace FuzzSupport
