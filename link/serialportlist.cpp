#include "link/serialportlist.h"

#include <QSerialPortInfo>
#include <QSet>

QStringList SerialPortList::names()
{
    return merge(systemNames(), extraNames());
}

QStringList SerialPortList::systemNames()
{
    QStringList list;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        list.append(info.portName());
    return list;
}

QStringList SerialPortList::extraNames()
{
    const QString value = QString::fromLocal8Bit(qgetenv(extraPortsVariable));
    QStringList list;
    for (const QString &entry : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString name = entry.trimmed();
        if (!name.isEmpty())
            list.append(name);
    }
    return list;
}

QStringList SerialPortList::merge(const QStringList &system, const QStringList &extra)
{
    QStringList list;
    QSet<QString> seen;
    for (const QStringList *part : {&system, &extra}) {
        for (const QString &name : *part) {
            const QString device = deviceOf(name);
            if (name.isEmpty() || seen.contains(device))
                continue;
            seen.insert(device);
            list.append(name);
        }
    }
    return list;
}

QString SerialPortList::deviceOf(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("./"))
        || name.startsWith(QLatin1String("../")))
        return name;
    return QLatin1String("/dev/") + name;
}
