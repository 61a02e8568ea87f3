#pragma once

#include "common/safesavefiletesthooks.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

// Files and the other user of the tests that plant links under a saved name,
// and the way those saves write.
namespace plantedfiles {

// The other user: nobody, whom only root can hand a file to.
constexpr uint nobody = 65534;
// What the file a planted link points to holds, and must still hold.
inline const QByteArray precious("the file the link points to");

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// While it lives, saves write nameless where they can (true) or under their
// temporary name from the start, as where the file system has no nameless
// files (false).
class SavesWritten
{
public:
    explicit SavesWritten(bool nameless) { SafeSaveFileTestHooks::setNameless(nameless); }
    ~SavesWritten() { SafeSaveFileTestHooks::setNameless(true); }
    SavesWritten(const SavesWritten &) = delete;
    SavesWritten &operator=(const SavesWritten &) = delete;
};

#ifdef Q_OS_LINUX
// Whether files in folder can be written without a name.
inline bool supportsNameless(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
#endif

} // namespace plantedfiles
