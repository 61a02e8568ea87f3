#include "model/safesavefile.h"

#include "model/savetarget.h"

#include <QRandomGenerator>
#include <QSaveFile>

#include <atomic>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Small writes are gathered up to this much before they reach the file.
constexpr int bufferBytes = 64 * 1024;

std::atomic<bool> namelessAllowed{true};

#ifdef Q_OS_LINUX
// A temporary name is the file's name (cut to fit), this marker, random
// letters and this ending: no name a person gives a file.
constexpr char marker[] = ".~portivo-";
constexpr int randomLetters = 8;
constexpr char ending[] = ".tmp";
constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int markerSize = int(sizeof marker) - 1;
constexpr int endingSize = int(sizeof ending) - 1;
constexpr int tailSize = markerSize + randomLetters + endingSize;
// What Linux file systems allow a name.
constexpr int nameMax = 255;

QByteArray temporaryName(const QByteArray &name)
{
    QByteArray stem = name;
    if (stem.size() > nameMax - tailSize) {
        // Not inside a character: UTF-8 continuation bytes go with it.
        int cut = nameMax - tailSize;
        while (cut > 0 && (quint8(stem.at(cut)) & 0xC0) == 0x80)
            --cut;
        stem.truncate(cut);
    }
    QByteArray temporary = stem + marker;
    for (int i = 0; i < randomLetters; ++i)
        temporary += letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)];
    return temporary + ending;
}

bool isTemporaryName(const char *name)
{
    const size_t size = std::strlen(name);
    if (size <= size_t(tailSize))
        return false;
    const char *tail = name + size - tailSize;
    if (std::memcmp(tail, marker, markerSize) != 0 || std::strcmp(tail + markerSize + randomLetters, ending) != 0)
        return false;
    for (int i = 0; i < randomLetters; ++i) {
        const char c = tail[markerSize + i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

QByteArray procPath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

// Whether name in folder is still the file open as fd.
bool stillNamed(int folder, const QByteArray &name, int fd)
{
    struct stat open;
    struct stat named;
    return ::fstat(fd, &open) == 0 && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A nameless file gets name in folder, or false with errno (EEXIST when the
// name is taken). Through /proc, which needs no privilege.
bool giveName(int fd, int folder, const QByteArray &name)
{
    return ::linkat(AT_FDCWD, procPath(fd).constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

// A nameless file in folder that giveName() can name later, or -1.
int openNameless(int folder, mode_t mode)
{
    int fd;
    do
        fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat file;
    struct stat reached;
    if (::fstat(fd, &file) != 0 || ::stat(procPath(fd).constData(), &reached) != 0 || file.st_dev != reached.st_dev
        || file.st_ino != reached.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The file's lock taken without waiting: 0, or -1 with errno.
int tryLock(int fd)
{
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result;
}

// Locked while the save runs: a lock ends with its process, however that
// ends, so an unlocked temporary file is nobody's any more. False only when
// another holds it; a file system without locks leaves files unlocked, and
// removeLeftovers() then leaves them all alone.
bool lockForSave(int fd)
{
    return tryLock(fd) == 0 || errno != EWOULDBLOCK;
}

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// One leftover: removed when it is a regular file of this user with no
// other name, that no save holds locked, still under its name.
void removeLeftover(int folder, const char *name, uid_t user)
{
    // Held without opening what it is: a link, a FIFO or a device is only
    // looked at.
    const Fd held(::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat entry;
    if (held.get() < 0 || ::fstat(held.get(), &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_uid != user
        || entry.st_nlink != 1)
        return;
    // The file held, opened again: never another one put under the name.
    const Fd file(::open(procPath(held.get()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat opened;
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || opened.st_dev != entry.st_dev
        || opened.st_ino != entry.st_ino)
        return;
    if (tryLock(file.get()) != 0 || !stillNamed(folder, QByteArray(name), file.get()))
        return;
    ::unlinkat(folder, name, 0);
}

// What earlier saves in folder left behind: one pass over its names.
void removeLeftovers(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    const uid_t user = ::geteuid();
    while (const struct dirent *entry = ::readdir(entries)) {
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) && isTemporaryName(entry->d_name))
            removeLeftover(folder, entry->d_name, user);
    }
    ::closedir(entries);
}
#endif

} // namespace

SafeSaveFile::SafeSaveFile(const QString &name, QObject *parent) : QIODevice(parent), m_fileName(name) {}

SafeSaveFile::~SafeSaveFile()
{
    discard();
}

void SafeSaveFile::setNamelessForTesting(bool allowed)
{
    namelessAllowed = allowed;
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
    int fd = namelessAllowed ? openNameless(m_folder, created) : -1;
    const bool nameless = fd >= 0;
    if (nameless)
        lockForSave(fd);
    QByteArray temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(target.name());
        do
            fd = ::openat(m_folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          created);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            if (errno != EEXIST)
                break;
            continue;
        }
        // Locked before anything else; another save that looked it over
        // for a leftover in between has it or had it removed: a new name.
        if (lockForSave(fd) && stillNamed(m_folder, temporary, fd))
            break;
        if (stillNamed(m_folder, temporary, fd))
            ::unlinkat(m_folder, temporary.constData(), 0);
        ::close(fd);
        fd = -1;
        errno = EEXIST;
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
    m_temporary = nameless ? QByteArray() : temporary;
    m_replaces = target.exists();
    if (target.exists() && ::fchmod(m_fd, target.mode() & 0777) != 0) {
        const int error = errno;
        discard();
        setErrorString(qt_error_string(error));
        return false;
    }
    removeLeftovers(m_folder);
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
    // A write some file systems report only when the file is closed: a
    // close of a copy of the descriptor reports it, and the lock, which
    // belongs to the open file, holds on through the other until the file
    // has its name.
    if (ok) {
        const int copy = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0 || (::close(copy) != 0 && errno != EINTR)) {
            fail(errno);
            ok = false;
        }
    }
    // Complete: a nameless file takes a new name itself, or a temporary
    // name to be renamed over the old file (or over whatever took the new
    // name meanwhile).
    bool placed = false;
    if (ok && m_temporary.isEmpty() && !m_replaces) {
        placed = giveName(m_fd, m_folder, m_name);
        if (!placed && errno != EEXIST) {
            fail(errno);
            ok = false;
        }
    }
    for (int attempt = 0; ok && !placed && m_temporary.isEmpty() && attempt < 100; ++attempt) {
        const QByteArray temporary = temporaryName(m_name);
        if (giveName(m_fd, m_folder, temporary))
            m_temporary = temporary;
        else if (errno != EEXIST || attempt == 99) {
            fail(errno);
            ok = false;
        }
    }
    // In a folder others can write, the temporary name may have been given
    // to another file meanwhile: that one is not put in place, nor removed.
    if (ok && !placed && !stillNamed(m_folder, m_temporary, m_fd)) {
        fail(EBUSY);
        m_temporary.clear();
        ok = false;
    }
    if (ok && !placed && ::renameat(m_folder, m_temporary.constData(), m_folder, m_name.constData()) != 0) {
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
    // The temporary name goes while the lock still holds it.
    if (m_folder >= 0 && !m_temporary.isEmpty())
        ::unlinkat(m_folder, m_temporary.constData(), 0);
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
    m_temporary.clear();
    m_replaces = false;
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
