#include "model/safesavefile.h"

#include "model/savetarget.h"

#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Small writes are gathered up to this much before they reach the file.
constexpr int bufferBytes = 64 * 1024;

} // namespace

SafeSaveFile::SafeSaveFile(const QString &name, QObject *parent) : QIODevice(parent), m_fileName(name) {}

SafeSaveFile::~SafeSaveFile()
{
    discard();
}

#ifdef Q_OS_LINUX

bool SafeSaveFile::open(OpenMode mode)
{
    if (!prepareOpen(mode))
        return false;
    SaveTarget target(m_fileName);
    if (!target.refusal().isEmpty()) {
        m_refusal = target.refusal();
        setErrorString(m_refusal);
        return false;
    }
    if (target.folder() < 0) {
        setErrorString(qt_error_string(target.error()));
        return false;
    }
    if (target.exists() && ::faccessat(target.folder(), target.name().constData(), W_OK, AT_EACCESS) != 0) {
        setErrorString(qt_error_string(errno));
        return false;
    }
    // Held past the walk: the file is put in place in this very folder.
    m_folder = ::fcntl(target.folder(), F_DUPFD_CLOEXEC, 0);
    if (m_folder < 0) {
        setErrorString(qt_error_string(errno));
        return false;
    }
    // Until it takes the old file's permissions nobody else may open it.
    const mode_t created = target.exists() ? 0600 : 0666;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target.name() + '.';
        for (int i = 0; i < 6; ++i)
            temporary += letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)];
        do
            fd = ::openat(target.folder(), temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created);
        while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        discard();
        setErrorString(qt_error_string(error));
        return false;
    }
    // From here on discard() removes the file made.
    m_fd = fd;
    m_name = target.name();
    m_temporary = temporary;
    if (target.exists() && ::fchmod(m_fd, target.mode() & 0777) != 0) {
        const int error = errno;
        discard();
        setErrorString(qt_error_string(error));
        return false;
    }
    return QIODevice::open(mode);
}

bool SafeSaveFile::writeOut(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return false;
        }
        if (written == 0) {
            fail(ENOSPC);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool SafeSaveFile::commit()
{
    if (!isOpen() || m_fd < 0)
        return false;
    bool ok = flush();
    if (ok && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) {
        fail(errno); // a write the disk refused only now
        ok = false;
    }
    // In a folder others can write, the temporary name may have been given
    // to another file meanwhile: that one is not put in place, nor removed.
    struct stat written;
    struct stat named;
    if (ok
        && (::fstat(m_fd, &written) != 0
            || ::fstatat(m_folder, m_temporary.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
            || written.st_dev != named.st_dev || written.st_ino != named.st_ino)) {
        fail(EBUSY);
        m_temporary.clear();
        ok = false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && ok && errno != EINTR) {
        fail(errno);
        ok = false;
    }
    if (ok && ::renameat(m_folder, m_temporary.constData(), m_folder, m_name.constData()) != 0) {
        fail(errno);
        ok = false;
    }
    if (ok) {
        // The new name itself on disk too, where the system allows.
        const int folder = ::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
        m_temporary.clear();
    }
    discard();
    return ok;
}

void SafeSaveFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_folder >= 0) {
        if (!m_temporary.isEmpty())
            ::unlinkat(m_folder, m_temporary.constData(), 0);
        ::close(m_folder);
        m_folder = -1;
    }
    m_temporary.clear();
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

#else // QSaveFile after the check, where no folder can be held open

bool SafeSaveFile::open(OpenMode mode)
{
    if (!prepareOpen(mode))
        return false;
    if (!SaveTarget::mayWrite(m_fileName, &m_refusal)) {
        setErrorString(m_refusal);
        return false;
    }
    m_save = std::make_unique<QSaveFile>(m_fileName);
    if (!m_save->open(QIODevice::WriteOnly)) {
        setErrorString(m_save->errorString());
        m_save.reset();
        return false;
    }
    return QIODevice::open(mode);
}

bool SafeSaveFile::writeOut(const char *data, qint64 size)
{
    if (m_save->write(data, size) != size) {
        fail(0);
        return false;
    }
    return true;
}

bool SafeSaveFile::commit()
{
    if (!isOpen() || !m_save)
        return false;
    bool ok = flush() && m_save->flush() && m_save->commit();
    if (!ok)
        setErrorString(m_save->errorString());
    m_save.reset();
    discard();
    return ok;
}

void SafeSaveFile::discard()
{
    m_save.reset();
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

#endif

bool SafeSaveFile::prepareOpen(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & (ReadOnly | Append))) {
        setErrorString(QStringLiteral("unsupported open mode"));
        return false;
    }
    m_refusal.clear();
    m_failed = false;
    m_buffer.clear();
    return true;
}

void SafeSaveFile::fail(int error)
{
    if (!m_failed && error != 0)
        setErrorString(qt_error_string(error));
    m_failed = true;
}

bool SafeSaveFile::flush()
{
    if (!isOpen() || m_failed)
        return false;
    if (m_buffer.isEmpty())
        return true;
    const bool written = writeOut(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return written;
}

void SafeSaveFile::cancelWriting()
{
    if (isOpen())
        fail(ECANCELED);
}

void SafeSaveFile::close()
{
    discard();
}

bool SafeSaveFile::seek(qint64 pos)
{
    return pos == this->pos() && QIODevice::seek(pos);
}

qint64 SafeSaveFile::readData(char *, qint64)
{
    return -1;
}

qint64 SafeSaveFile::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    if (!(openMode() & Unbuffered) && m_buffer.size() + size < bufferBytes) {
        m_buffer.append(data, int(size));
        return size;
    }
    return flush() && writeOut(data, size) ? size : -1;
}
