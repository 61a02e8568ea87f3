#include "link/serialportaccess.h"

#include "link/serialportlist.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

namespace {

#ifdef Q_OS_UNIX
// Where lock files of serial ports are kept, as QSerialPort and the UUCP
// tools keep them.
const char *const lockFolders[] = {"/var/lock", "/run/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                                   "/tmp", "/var/tmp", "/var/lock/lockdev"};

// The program that holds the device's lock file; 0 when none does. This
// program's own lock is none: the port it has open is its own.
qint64 lockHolder(const QString &device)
{
    QString name = device;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char *folder : lockFolders) {
        QFile lock(QString::fromLatin1(folder) + QStringLiteral("/LCK..") + name);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        // Text (QLockFile, UUCP) or a binary int (old UUCP).
        const QByteArray head = lock.read(64);
        bool ok = false;
        qint64 pid = head.split('\n').value(0).trimmed().toLongLong(&ok);
        if (!ok && head.size() >= int(sizeof(int))) {
            int binary = 0;
            std::copy(head.constData(), head.constData() + sizeof binary, reinterpret_cast<char *>(&binary));
            pid = binary;
        }
        if (pid <= 0 || pid == qint64(::getpid()))
            continue;
        // Alive, or alive and another user's.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
            return pid;
    }
    return 0;
}

QString programName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

bool groupId(const QString &group, gid_t *gid)
{
    const QByteArray name = group.toLocal8Bit();
    if (const struct group *entry = ::getgrnam(name.constData())) {
        *gid = entry->gr_gid;
        return true;
    }
    return false;
}

bool isAdministrator()
{
    return ::geteuid() == 0;
}
#endif

QString mendByGroup(const QString &group)
{
    return SerialPortAccess::tr("Выполните в терминале: sudo adduser %1 %2 — затем выйдите из системы и войдите "
                                "снова.")
        .arg(SerialPortAccess::userName(), group);
}

QString logInAgain(const QString &group)
{
    return SerialPortAccess::tr("Вы уже входите в группу %1, но этот сеанс начат раньше: выйдите из системы и "
                                "войдите снова.")
        .arg(group);
}

} // namespace

QString SerialPortAccess::deviceOf(const QString &portName)
{
    return SerialPortList::deviceOf(portName);
}

SerialPortAccess::State SerialPortAccess::check(const QString &device, bool openFailed)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(device);
    struct stat info{};
    if (::stat(path.constData(), &info) != 0)
        return errno == EACCES ? State::NoPermission : State::Missing;
    if (::access(path.constData(), R_OK | W_OK) != 0)
        return errno == ENOENT ? State::Missing : State::NoPermission;
    if (lockHolder(device) != 0)
        return State::Busy;
#endif
    // The rights let this user in, and still the port would not open: held
    // open, exclusively, by another program.
    return openFailed ? State::Busy : State::Open;
}

QString SerialPortAccess::ownerGroup(const QString &device)
{
#ifdef Q_OS_UNIX
    struct stat info{};
    if (::stat(QFile::encodeName(device).constData(), &info) != 0)
        return QString();
    if (const struct group *entry = ::getgrgid(info.st_gid))
        return QString::fromLocal8Bit(entry->gr_name);
#else
    Q_UNUSED(device)
#endif
    return QString();
}

bool SerialPortAccess::inSessionGroup(const QString &group)
{
#ifdef Q_OS_UNIX
    gid_t wanted = 0;
    if (!groupId(group, &wanted))
        return false;
    if (::getegid() == wanted)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, wanted) != groups.begin() + got;
#else
    Q_UNUSED(group)
    return false;
#endif
}

bool SerialPortAccess::inGroupDatabase(const QString &group)
{
#ifdef Q_OS_UNIX
    gid_t wanted = 0;
    const struct passwd *user = ::getpwuid(::geteuid());
    if (!groupId(group, &wanted) || !user)
        return false;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<size_t>(count));
        if (::getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    return std::find(groups.begin(), groups.begin() + count, wanted) != groups.begin() + count;
#else
    Q_UNUSED(group)
    return false;
#endif
}

QString SerialPortAccess::userName()
{
#ifdef Q_OS_UNIX
    if (const struct passwd *user = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(user->pw_name);
#endif
    const QString name = qEnvironmentVariable("USER");
    return name.isEmpty() ? QStringLiteral("$USER") : name;
}

QStringList SerialPortAccess::usbSerialDevices(const QString &folder)
{
    // Device nodes are system files to QDir; listed whatever their rights.
    QStringList devices = QDir(folder).entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")}, QDir::System);
    QCollator order;
    order.setNumericMode(true);
    std::sort(devices.begin(), devices.end(), order);
    for (QString &device : devices)
        device = QDir(folder).filePath(device);
    return devices;
}

QString SerialPortAccess::serialGroup(const QString &folder)
{
    QStringList candidates = usbSerialDevices(folder);
    candidates += QDir(folder).filePath(QStringLiteral("ttyS0"));
    for (const QString &device : qAsConst(candidates)) {
        const QString group = ownerGroup(device);
        // A port kept to its owner alone tells no group.
        if (!group.isEmpty() && group != QLatin1String("root"))
            return group;
    }
    return QStringLiteral("dialout");
}

QString SerialPortAccess::describe(const Port &port)
{
    switch (port.state) {
    case State::Open:
    case State::Missing:
        return QString();
    case State::Busy: {
#ifdef Q_OS_UNIX
        const qint64 holder = lockHolder(port.device);
        const QString name = holder != 0 ? programName(holder) : QString();
        if (holder != 0)
            return tr("Порт %1 занят другой программой (%2, PID %3): закройте её, и USB-stick будет найден.")
                .arg(port.device, name.isEmpty() ? tr("без имени") : name, QString::number(holder));
#endif
        return tr("Порт %1 занят другой программой: закройте её, и USB-stick будет найден.").arg(port.device);
    }
    case State::NoPermission:
        break;
    }
#ifdef Q_OS_UNIX
    struct stat info{};
    const bool known = ::stat(QFile::encodeName(port.device).constData(), &info) == 0;
    const QString group = ownerGroup(port.device);
    const bool groupMayOpen = known && (info.st_mode & S_IRGRP) && (info.st_mode & S_IWGRP);
    if (!group.isEmpty() && groupMayOpen && !inSessionGroup(group)) {
        const QString why = tr("Нет прав на порт %1: его могут открывать только члены группы %2.")
                                .arg(port.device, group);
        if (inGroupDatabase(group))
            return why + QLatin1Char(' ') + logInAgain(group);
        return why + QLatin1Char(' ') + tr("Вы в неё не входите.") + QLatin1Char(' ') + mendByGroup(group);
    }
    if (known) {
        const struct passwd *owner = ::getpwuid(info.st_uid);
        return tr("Нет прав на порт %1: его права (%2, владелец %3, группа %4) не дают вам его открыть. "
                  "Обратитесь к администратору компьютера.")
            .arg(port.device, QStringLiteral("0%1").arg(info.st_mode & 0777, 3, 8, QLatin1Char('0')),
                 owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(info.st_uid),
                 group.isEmpty() ? QString::number(info.st_gid) : group);
    }
#endif
    return tr("Нет прав на порт %1. Обратитесь к администратору компьютера.").arg(port.device);
}

QString SerialPortAccess::describe(const QList<Port> &ports)
{
    QStringList lines;
    for (const Port &port : ports) {
        const QString line = describe(port);
        if (!line.isEmpty() && !lines.contains(line))
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString SerialPortAccess::report(const QString &folder, const QStringList &others)
{
    QStringList lines;
    lines << tr("В Linux драйвер USB-stick входит в систему, устанавливать его не нужно: нужны только права "
                "на его порт.");
    QStringList devices = usbSerialDevices(folder);
    for (const QString &other : others) {
        const QString device = deviceOf(other);
        if (!devices.contains(device) && QFileInfo::exists(device))
            devices << device;
    }
    if (devices.isEmpty()) {
        lines << tr("Сейчас USB-stick не подключен: в системе нет портов %1 и %2. Подключите его.")
                     .arg(QDir(folder).filePath(QStringLiteral("ttyUSB*")),
                          QDir(folder).filePath(QStringLiteral("ttyACM*")));
        const QString group = serialGroup(folder);
#ifdef Q_OS_UNIX
        if (isAdministrator())
            lines << tr("Программа запущена от имени администратора (root): ей доступен любой порт.");
        else
#endif
        if (inSessionGroup(group))
            lines << tr("Порты последовательной связи доступны группе %1, и вы в неё входите.").arg(group);
        else if (inGroupDatabase(group))
            lines << logInAgain(group);
        else
            lines << tr("Порты последовательной связи доступны только группе %1, в которую вы не входите.")
                             .arg(group)
                      + QLatin1Char(' ') + mendByGroup(group);
        return lines.join(QLatin1Char('\n'));
    }
    for (const QString &device : devices) {
        const Port port{device, check(device)};
        if (port.state == State::Open)
            lines << tr("Порт %1 вам доступен.").arg(device);
        else if (port.state != State::Missing)
            lines << describe(port);
    }
    return lines.join(QLatin1Char('\n'));
}
