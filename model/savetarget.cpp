/*
 * Finds the folder and final name that a save path leads to, following links the way the kernel
 * does but refusing foreign ones in folders others can write. The constructor does the whole walk:
 * it holds the current folder by descriptor, takes the next name from a pending list, and puts a
 * link's target back at the front of that list. It ends with a held folder and a name, with an
 * error number, or with a refusal text. The helpers above it judge who else can write a folder,
 * and mayWrite() runs the same walk just for the refusal.
 */
#include "model/savetarget.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <climits>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

#ifdef Q_OS_LINUX
// As deep as the kernel follows a chain of links.
constexpr int maxLinks = 40;

// World means the folder's mode lets everyone write; Others means a foreign owner or a shared
// group can. Both refuse a foreign link, and the difference only picks the wording.
enum class Shared { No, World, Others };

// The root already ends in a slash, so "/" and "tmp" give "/tmp", not "//tmp".
QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// "/home/a" gives "/home", while "/home" and "/" both give "/", so going up from the root stays
// there.
QString parentOf(const QString &folder)
{
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

// sysconf() may give -1 for "no fixed limit". The size is only a start: callers double it while
// the lookup reports ERANGE.
std::vector<char> lookupBuffer()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    return std::vector<char>(size > 0 ? size_t(size) : 16384);
}

// Whether gid is the user's own group, which nobody else is in: the user's
// primary group, named as the user, listing no other member, and no other
// account the system lists has it as primary group. Anything else (a group
// that cannot be looked up, one shared by a site's convention) counts as one
// that other users may be in.
bool ownPrivateGroup(gid_t gid)
{
    const uid_t me = ::geteuid();
    std::vector<char> userBuffer = lookupBuffer();
    struct passwd user;
    struct passwd *found = nullptr;
    // Growth stops at 1 MiB; a lookup still too large leaves found null, and the group then counts
    // as shared. The strings in user point into userBuffer, which must therefore live until the
    // last comparison.
    while (::getpwuid_r(me, &user, userBuffer.data(), userBuffer.size(), &found) == ERANGE
           && userBuffer.size() < (1u << 20))
        userBuffer.resize(userBuffer.size() * 2);
    if (!found || found->pw_gid != gid)
        return false;
    std::vector<char> groupBuffer = lookupBuffer();
    struct group entry;
    struct group *group = nullptr;
    while (::getgrgid_r(gid, &entry, groupBuffer.data(), groupBuffer.size(), &group) == ERANGE
           && groupBuffer.size() < (1u << 24))
        groupBuffer.resize(groupBuffer.size() * 2);
    if (!group || !group->gr_name || qstrcmp(group->gr_name, user.pw_name) != 0)
        return false;
    // gr_mem lists supplementary members only. Accounts that have the group as their primary one
    // usually do not appear here, hence the walk through all accounts below.
    for (char **member = group->gr_mem; member && *member; ++member)
        if (qstrcmp(*member, user.pw_name) != 0)
            return false;
    // The account list is walked through one global cursor.
    static std::mutex accounts;
    const std::lock_guard<std::mutex> lock(accounts);
    bool alone = true;
    ::setpwent();
    while (const struct passwd *account = ::getpwent()) {
        // A second account name with the same uid is the same user to the kernel, so it does not
        // make the group shared.
        if (account->pw_gid == gid && account->pw_uid != me) {
            alone = false;
            break;
        }
    }
    ::endpwent();
    return alone;
}

// Whether users other than this one (and root) can make entries in a folder.
Shared sharedFolder(const struct stat &folder)
{
    // The sticky bit makes no difference: a folder of mode 1777 is World. The mode and owner tests
    // come first because the group test may read the whole account list.
    if (folder.st_mode & S_IWOTH)
        return Shared::World;
    if (folder.st_uid != ::geteuid() && folder.st_uid != 0)
        return Shared::Others; // its owner may, and may open it to anyone
    if ((folder.st_mode & S_IWGRP) && !ownPrivateGroup(folder.st_gid))
        return Shared::Others;
    return Shared::No;
}

// Sole owner of one descriptor, closed at the end of its scope, so the many early returns of the
// walk leak nothing.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Gives the descriptor away without closing it; the taker must close it.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// O_PATH needs no read permission on the entry and does not open a device or pipe for use.
// Together with O_NOFOLLOW it yields a descriptor of a link itself.
int openPath(int at, const char *name, int flags)
{
    int fd;
    do
        fd = ::openat(at, name, O_PATH | O_CLOEXEC | flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// "/a//b/" gives "a", "b" and ".". The leading slash is lost, so callers must test for an absolute
// path themselves.
QList<QByteArray> partsOf(const QByteArray &path)
{
    QList<QByteArray> parts;
    for (const QByteArray &part : path.split('/'))
        if (!part.isEmpty())
            parts.append(part);
    // A name that ends in a slash names a folder, never a file to write.
    if (path.endsWith('/'))
        parts.append(".");
    return parts;
}
#endif

} // namespace

SaveTarget::SaveTarget(const QString &path)
{
#ifdef Q_OS_LINUX
    const QByteArray encoded = QFile::encodeName(path);
    // The system calls end a name at its first NUL, so a longer text would be walked as a
    // different path.
    if (encoded.isEmpty() || encoded.contains('\0')) {
        m_error = ENOENT;
        return;
    }
    // Walked name by name as the kernel walks it, each folder held open and
    // each link read from the very link met; ".." is the real folder's
    // parent, not the text's.
    const bool absolute = encoded.startsWith('/');
    Descriptor current(openPath(AT_FDCWD, absolute ? "/" : ".", O_DIRECTORY));
    // This text only serves the messages; the walk itself goes by descriptors. currentStat must
    // change whenever current does, since sharedFolder() judges the folder by it.
    QString currentText = absolute ? QStringLiteral("/") : QDir::currentPath();
    struct stat currentStat;
    if (current.get() < 0 || ::fstat(current.get(), &currentStat) != 0) {
        m_error = errno;
        return;
    }
    QList<QByteArray> pending = partsOf(encoded);
    int links = 0;
    while (!pending.isEmpty()) {
        const QByteArray part = pending.takeFirst();
        // Inside a link's target this is true only when nothing of the original path remains
        // behind it either.
        const bool last = pending.isEmpty();
        if (part == "." || part == "..") {
            if (last) {
                m_error = EISDIR;
                return;
            }
            if (part == ".")
                continue;
            Descriptor parent(openPath(current.get(), "..", O_DIRECTORY));
            if (parent.get() < 0 || ::fstat(parent.get(), &currentStat) != 0) {
                m_error = errno;
                return;
            }
            current.reset(parent.release());
            currentText = parentOf(currentText);
            continue;
        }
        Descriptor entry(openPath(current.get(), part.constData(), O_NOFOLLOW));
        if (entry.get() < 0) {
            const int error = errno;
            // Only the last name may be missing; a missing folder on the way is an error. A
            // dangling link also ends here, with the file to be made at the link's target.
            if (error == ENOENT && last) {
                // Nothing there yet: the file is made under this name.
                m_folder = current.release();
                m_name = part;
                return;
            }
            m_error = error;
            return;
        }
        struct stat entryStat;
        if (::fstat(entry.get(), &entryStat) != 0) {
            m_error = errno;
            return;
        }
        const QString entryText = joined(currentText, QFile::decodeName(part));
        if (S_ISLNK(entryStat.st_mode)) {
            const bool foreign = entryStat.st_uid != ::geteuid() && entryStat.st_uid != 0;
            // The folder is examined only for a foreign link, which spares ordinary links the
            // account lookup.
            const Shared shared = foreign ? sharedFolder(currentStat) : Shared::No;
            if (shared != Shared::No) {
                const QString file = QDir::toNativeSeparators(path);
                const QString linkName = QDir::toNativeSeparators(entryText);
                // True only when the chosen name itself is the link. A bad link reached through
                // another link, even as the last name, gets the message that names it separately.
                const bool name = links == 0 && last;
                if (shared == Shared::World)
                    m_refusal = name ? tr("Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую "
                                          "создал другой пользователь в папке, открытой для записи всем; запись "
                                          "через неё заменила бы другой файл. Выберите другое имя или другую папку.")
                                           .arg(file)
                                     : tr("Файл %1 не сохранён: путь к нему проходит через символическую ссылку "
                                          "%2, которую создал другой пользователь в папке, открытой для записи "
                                          "всем; запись через неё попала бы в другое место. Выберите другую папку.")
                                           .arg(file, linkName);
                else
                    m_refusal = name ? tr("Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую "
                                          "создал другой пользователь в папке, открытой для записи не только вам; "
                                          "запись через неё заменила бы другой файл. Выберите другое имя или "
                                          "другую папку.")
                                           .arg(file)
                                     : tr("Файл %1 не сохранён: путь к нему проходит через символическую ссылку "
                                          "%2, которую создал другой пользователь в папке, открытой для записи не "
                                          "только вам; запись через неё попала бы в другое место. Выберите другую "
                                          "папку.")
                                           .arg(file, linkName);
                return;
            }
            // Forty links are followed and the next one fails, which also ends a link that leads
            // back to itself.
            if (++links > maxLinks) {
                m_error = ELOOP;
                return;
            }
            char target[PATH_MAX];
            // The empty name makes the call read the link already held, not whatever has the name
            // by now. The text comes without a closing NUL, and one that fills the buffer may be
            // cut short, so it is rejected.
            const ssize_t length = ::readlinkat(entry.get(), "", target, sizeof target);
            if (length <= 0 || length >= ssize_t(sizeof target)) {
                m_error = length < 0 ? errno : ENAMETOOLONG;
                return;
            }
            const QByteArray resolved(target, int(length));
            // A relative target continues from the folder that holds the link, which is still
            // current; an absolute one starts again at the root.
            if (resolved.startsWith('/')) {
                current.reset(openPath(AT_FDCWD, "/", O_DIRECTORY));
                if (current.get() < 0 || ::fstat(current.get(), &currentStat) != 0) {
                    m_error = errno;
                    return;
                }
                currentText = QStringLiteral("/");
            }
            // With "a/l/f" and l pointing to "../x", pending goes from "f" to "..", "x", "f", so
            // the target is checked name by name too.
            pending = partsOf(resolved) + pending;
            continue;
        }
        if (last) {
            if (S_ISDIR(entryStat.st_mode)) {
                m_error = EISDIR;
                return;
            }
            m_folder = current.release();
            m_name = part;
            m_exists = true;
            // The whole st_mode, file type bits included, not just the permissions.
            m_mode = entryStat.st_mode;
            return;
        }
        if (!S_ISDIR(entryStat.st_mode)) {
            m_error = ENOTDIR;
            return;
        }
        // The descriptor that was checked becomes the base of the next lookup, so the folder is
        // not looked up by name a second time.
        current.reset(entry.release());
        currentStat = entryStat;
        currentText = entryText;
    }
    // Reached when no name is left to take, as for "/" or a final link to "/".
    m_error = EISDIR;
#else
    // No refusal is set here, so mayWrite() answers true on these platforms although the walk has
    // failed.
    Q_UNUSED(path)
    m_error = ENOSYS;
#endif
}

SaveTarget::~SaveTarget()
{
#ifdef Q_OS_LINUX
    if (m_folder >= 0)
        ::close(m_folder);
#endif
}

// A walk that fails with a system error also gives true: only a refused link counts here, and
// error() is not passed on. *refusal is left untouched on true.
bool SaveTarget::mayWrite(const QString &path, QString *refusal)
{
    const SaveTarget target(path);
    if (target.refusal().isEmpty())
        return true;
    if (refusal)
        *refusal = target.refusal();
    return false;
}
