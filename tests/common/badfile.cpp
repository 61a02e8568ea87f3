/*
 * Turns the name of a kind into a path by writing a file, making a pipe or folder, or naming a
 * fixed system path. The kinds are compared in turn, and a failed step or an unknown kind gives an
 * empty path. Releasing a path restores access to what was made and leaves system paths untouched.
 */
#include "badfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

namespace badfile {

namespace {

// Replaces what the file held; a write that takes fewer bytes than given counts as failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

QString make(const QString &kind, const QString &folder, const QString &name, const QByteArray &content,
             qint64 limit, QString *skipReason)
{
    const QString path = QDir(folder).filePath(name);
    if (kind == QLatin1String("empty"))
        return writeFile(path, QByteArray()) ? path : QString();
    if (kind == QLatin1String("huge")) {
        // Sparse: past the size limit without using the disk.
        if (!writeFile(path, content))
            return QString();
        // ReadWrite keeps the content just written, where WriteOnly alone would empty the file. A
        // limit of 1000 gives 1001 bytes.
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.resize(limit + 1) ? path : QString();
    }
    if (kind == QLatin1String("random bytes")) {
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator generator(20);
        for (char &c : bytes)
            c = char(generator.bounded(256));
        return writeFile(path, bytes) ? path : QString();
    }
    // Half is rounded down: 7 bytes leave 3, and a single byte leaves an empty file.
    if (kind == QLatin1String("truncated"))
        return writeFile(path, content.left(content.size() / 2)) ? path : QString();
    if (kind == QLatin1String("unreadable")) {
        if (::geteuid() == 0) {
            if (skipReason)
                *skipReason = QStringLiteral("root reads a file of mode 000");
            return QString();
        }
        // The content goes in first, since the file cannot be opened for writing once its rights
        // are gone.
        return writeFile(path, content) && QFile::setPermissions(path, QFileDevice::Permissions()) ? path : QString();
    }
    // mkfifo fails when the name is already taken, which gives an empty path.
    if (kind == QLatin1String("named pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    if (kind == QLatin1String("device"))
        return QStringLiteral("/dev/zero");
    // Address 0 is never mapped: reading there fails with an I/O error.
    if (kind == QLatin1String("read error"))
        return QStringLiteral("/proc/self/mem");
    if (kind == QLatin1String("missing"))
        return path;
    if (kind == QLatin1String("directory"))
        return QDir().mkpath(path) ? path : QString();
    return QString();
}

void release(const QString &path)
{
    if (path.startsWith(QLatin1String("/dev/")) || path.startsWith(QLatin1String("/proc/")))
        return;
    // The result is ignored, as a missing file has no rights to restore.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace badfile
