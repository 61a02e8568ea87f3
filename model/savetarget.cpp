#include "model/savetarget.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// As deep as QSaveFile itself follows a chain of links.
constexpr int maxLinks = 128;

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString parentOf(const QString &folder)
{
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

// The kernel's rule for following a link found in folder.
bool mayFollow(const struct stat &link, const QString &folder)
{
    struct stat dir;
    if (::stat(QFile::encodeName(folder).constData(), &dir) != 0)
        return true; // the save itself will fail there
    if (!(dir.st_mode & S_IWOTH))
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}
#endif

struct Planted
{
    QString link;      // empty: none
    bool name = false; // the link is the chosen name itself, reached directly
};

Planted findPlanted(const QString &path)
{
#ifdef Q_OS_UNIX
    if (path.isEmpty())
        return {};
    // Walked name by name as the kernel walks it, each link resolved where
    // it lies; ".." is taken from the real folder reached, not from the text.
    const QString absolute =
        QDir::isAbsolutePath(path) ? path : joined(QDir::currentPath(), path);
    QStringList pending = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = parentOf(current);
            continue;
        }
        const QString next = joined(current, part);
        const QByteArray encoded = QFile::encodeName(next);
        struct stat entry;
        if (::lstat(encoded.constData(), &entry) != 0)
            return {}; // nothing there (yet): nothing more to follow
        if (!S_ISLNK(entry.st_mode)) {
            current = next;
            continue;
        }
        if (!mayFollow(entry, current))
            return {next, links == 0 && pending.isEmpty()};
        if (++links > maxLinks)
            return {};
        char target[PATH_MAX];
        const ssize_t length = ::readlink(encoded.constData(), target, sizeof target);
        if (length <= 0 || length >= ssize_t(sizeof target))
            return {};
        const QString resolved = QFile::decodeName(QByteArray(target, int(length)));
        if (resolved.startsWith(QLatin1Char('/')))
            current = QStringLiteral("/");
        pending = resolved.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
#else
    Q_UNUSED(path)
#endif
    return {};
}

} // namespace

bool SaveTarget::mayWrite(const QString &path, QString *refusal)
{
    const Planted planted = findPlanted(path);
    if (planted.link.isEmpty())
        return true;
    if (refusal) {
        const QString file = QDir::toNativeSeparators(path);
        const QString linkName = QDir::toNativeSeparators(planted.link);
        *refusal = planted.name
                       ? tr("Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал "
                            "другой пользователь в папке, открытой для записи всем; запись через неё заменила бы "
                            "другой файл. Выберите другое имя или другую папку.")
                             .arg(file)
                       : tr("Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую "
                            "создал другой пользователь в папке, открытой для записи всем; запись через неё "
                            "попала бы в другое место. Выберите другую папку.")
                             .arg(file, linkName);
    }
    return false;
}
