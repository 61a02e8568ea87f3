#include "model/qexedevlog.h"

#include <QLocale>

quint8 QExeDevLog::EXDEV_LOG_ENTRY_T::byte(int offset) const
{
    return offset >= 0 && offset < Size ? bytes[size_t(offset)] : 0;
}

quint32 QExeDevLog::EXDEV_LOG_ENTRY_T::u32(int offset) const
{
    if (offset < 0 || offset >= Size)
        return 0;
    return quint32(byte(offset)) | quint32(byte(offset + 1)) << 8 | quint32(byte(offset + 2)) << 16
        | quint32(byte(offset + 3)) << 24;
}

QExeDevLog::EXDEV_LOG_ENTRY_T QExeDevLog::EXDEV_LOG_ENTRY_T::fromBytes(const QByteArray &data,
                                                                       int offset)
{
    EXDEV_LOG_ENTRY_T entry;
    for (int i = 0; i < Size; ++i) {
        const qint64 at = qint64(offset) + i;
        if (at >= 0 && at < data.size())
            entry.bytes[size_t(i)] = quint8(data.at(int(at)));
    }
    return entry;
}

void QExeDevLog::setReadTime(const QDateTime &readTime, int counterAtRead)
{
    m_readTime = readTime;
    m_counterAtRead = counterAtRead;
}

bool QExeDevLog::operator==(const QExeDevLog &other) const
{
    return m_entries == other.m_entries && m_readTime == other.m_readTime
        && m_counterAtRead == other.m_counterAtRead;
}

namespace {

using Entry = QExeDevLog::EXDEV_LOG_ENTRY_T;

constexpr quint32 secondsPerDay = 86400;
constexpr quint32 secondsPerHour = 3600;
constexpr quint32 secondsPerMinute = 60;

bool isPowerEvent(const Entry &entry)
{
    return entry.eventType() == QExeDevLog::EXDEV_LOG_EVENT_POWER;
}

bool isPowerOn(const Entry &entry)
{
    return isPowerEvent(entry) && (entry.byte(5) & 0x01) == 0;
}

QString phaseWord(const Entry &entry)
{
    return (entry.byte(7) & 0x01) ? QExeDevLog::tr("Окончание") : QExeDevLog::tr("Начало");
}

QString ownerSuffix(quint32 rcNumber, int system, const QList<QRemoteControl> &owners)
{
    for (const QRemoteControl &rc : owners) {
        if (rc.id() == rcNumber && int(rc.system()) == system) {
            if (rc.ownerName().isEmpty())
                return QString();
            return QExeDevLog::tr("; Владелец: %1").arg(rc.ownerName());
        }
    }
    return QString();
}

QString rcOperationText(const Entry &entry, const QList<QRemoteControl> &owners)
{
    const int code = (entry.byte(10) >> 2) & 0x07;
    QString text;
    switch (code) {
    case 0:
        text = QExeDevLog::tr("Запись пульта №");
        break;
    case 1:
        text = QExeDevLog::tr("Удаление пульта №");
        break;
    case 2:
        text = QExeDevLog::tr("Редактирование пульта №");
        break;
    case 3:
        text = QExeDevLog::tr("Блокировка пульта №");
        break;
    case 4:
        text = QExeDevLog::tr("Разблокировка пульта №");
        break;
    case 5:
        text = QExeDevLog::tr("Очистка памяти пультов.");
        break;
    default:
        text = QExeDevLog::tr("Неизвестная операция с пультом №");
        break;
    }
    if (code != 5) {
        const quint32 rcNumber = entry.u32(5);
        const int system = entry.byte(11) & 0x0F;
        text += QString::number(rcNumber)
            + QStringLiteral("(%1%2)").arg(QRemoteControl::systemName(system),
                                          ownerSuffix(rcNumber, system, owners));
    }
    const int stick = ((entry.byte(10) & 0x03) << 8) | entry.byte(9);
    return text + QExeDevLog::tr("(USB-stick №%1)").arg(stick);
}

QString commandText(const Entry &entry, const QList<QRemoteControl> &owners)
{
    const quint32 rcNumber = entry.u32(7);
    if (rcNumber == 0xFFFFFFFFu)
        return QExeDevLog::tr("Выполнение команды с клавиши блока управления");
    const int system = entry.byte(6) & 0x0F;
    return QExeDevLog::tr("Выполнение команды пульта %1(%2%3)")
        .arg(QString::number(rcNumber), QRemoteControl::systemName(system), ownerSuffix(rcNumber, system, owners));
}

QString durationText(quint32 d)
{
    QString text;
    if (d >= secondsPerDay) {
        text += QExeDevLog::tr("%1 дн. ").arg(d / secondsPerDay);
        d %= secondsPerDay;
    }
    if (!text.isEmpty() || d >= secondsPerHour) {
        text += QExeDevLog::tr("%1 ч. ").arg(d / secondsPerHour);
        d %= secondsPerHour;
    }
    if (!text.isEmpty() || d >= secondsPerMinute) {
        text += QExeDevLog::tr("%1 мин. ").arg(d / secondsPerMinute);
        d %= secondsPerMinute;
    }
    return text + QExeDevLog::tr("%1 сек.").arg(d);
}

} // namespace

QString QExeDevLog::eventText(const EXDEV_LOG_ENTRY_T &entry, const QList<QRemoteControl> &owners)
{
    switch (entry.eventType()) {
    case EXDEV_LOG_EVENT_FUSE_24V:
        return tr("Поломка предохранителя на 24В");
    case EXDEV_LOG_EVENT_FUSE_12V:
        return tr("Поломка предохранителя на 12В");
    case EXDEV_LOG_EVENT_LOW_VOLTAGE:
        return tr("Ошибка низкого напряжения питания:%1").arg(phaseWord(entry));
    case EXDEV_LOG_EVENT_HIGH_VOLTAGE:
        return tr("Ошибка высокого напряжения питания:%1").arg(phaseWord(entry));
    case EXDEV_LOG_EVENT_LIMIT_SWITCHES:
        return tr("Ошибка состояния концевиков блока управления:%1").arg(phaseWord(entry));
    case EXDEV_LOG_EVENT_RESISTIVE_EDGE:
        return tr("Ошибка резистивного края") + QLatin1Char(':') + phaseWord(entry);
    case EXDEV_LOG_EVENT_POWER:
        return (entry.byte(5) & 0x01) ? powerOffText() : powerOnText();
    case EXDEV_LOG_EVENT_FIRMWARE_UPDATE:
        return tr("Обновление прошивки с версии %1.(USB-stick №%2)")
            .arg(QString::number(entry.byte(9)), QString::number(entry.u32(5)));
    case EXDEV_LOG_EVENT_RC_OPERATION:
    case EXDEV_LOG_EVENT_RC_OPERATION_2:
        return rcOperationText(entry, owners);
    case EXDEV_LOG_EVENT_JOURNAL_CLEARED:
        return tr("Журнал %1 очищен с USB-stick %2")
            .arg(QString::number(entry.byte(9) & 0x03), QString::number(entry.u32(5)));
    case EXDEV_LOG_EVENT_JOURNAL_COMPRESSION:
        return tr("Сжатие журнала");
    case EXDEV_LOG_EVENT_COMMAND:
        return commandText(entry, owners);
    case EXDEV_LOG_EVENT_SETTINGS_CHANGED:
        return tr("Изменение настроек блока управления с USB-stick %1").arg(entry.u32(5));
    case EXDEV_LOG_EVENT_TIME_SYNC:
        return tr("Синхронизация времени с ПК: метка времени %1").arg(entry.u32(5));
    case EXDEV_LOG_EVENT_SERVICE_ACCESS:
        return tr("Сервисный доступ к блоку управления");
    case EXDEV_LOG_EVENT_MEMORY_INTEGRITY:
        return tr("Обнаружение ошибок целостности памяти");
    case EXDEV_LOG_EVENT_STICK_REMOVED:
        return tr("USB-stick %1 удален из блока управления").arg(entry.u32(5));
    case EXDEV_LOG_EVENT_STICK_ADDED:
        return tr("USB-stick %1 добавлен в блок управления").arg(entry.u32(5));
    case EXDEV_LOG_EVENT_INTERNAL_COUNTER_OVERFLOW:
        return tr("Переполнение внутреннего счетчика времени");
    case EXDEV_LOG_EVENT_COUNTER_OVERFLOW:
        return tr("Переполнение счетчика времени");
    default:
        return tr("Неизвестное событие %1").arg(entry.eventType());
    }
}

QString QExeDevLog::powerOffText()
{
    return tr("Отключение питания блока управления");
}

QString QExeDevLog::powerOnText()
{
    return tr("Включение питания блока управления");
}

QString QExeDevLog::absoluteLine(const EXDEV_LOG_ENTRY_T &entry, const QDateTime &readTime, int counterAtRead,
                                 const QList<QRemoteControl> &owners)
{
    // All in unsigned 32-bit seconds: the unit's counter wraps, and so does
    // the sum.
    const quint32 readSeconds = quint32(readTime.toMSecsSinceEpoch() / 1000);
    const quint32 t = entry.counter() - quint32(counterAtRead) + readSeconds;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(t), Qt::LocalTime);
    return QStringLiteral("%1 : %2").arg(QLocale::system().toString(at, QLocale::ShortFormat),
                                         eventText(entry, owners));
}

QString QExeDevLog::relativeLine(const EXDEV_LOG_ENTRY_T &entry, quint32 referenceCounter,
                                 const QList<QRemoteControl> &owners)
{
    if (isPowerOn(entry))
        return eventText(entry, owners);
    const quint32 counter = entry.counter();
    const quint32 d = counter > referenceCounter ? counter - referenceCounter : referenceCounter - counter;
    const QString text = referenceCounter < counter ? tr("Через %1 : %2") : tr("За %1 : %2");
    return text.arg(durationText(d), eventText(entry, owners));
}

QStringList QExeDevLog::mergeJournals(const QList<QExeDevLog> &journals, const QList<QRemoteControl> &owners)
{
    if (journals.isEmpty())
        return {};

    // Newest first across the journals; on equal counters the earlier
    // journal of the list goes first.
    QVector<Entry> merged;
    int total = 0;
    for (const QExeDevLog &journal : journals)
        total += journal.count();
    merged.reserve(total);
    QVector<int> position(journals.size(), 0);
    while (true) {
        int chosen = -1;
        quint32 best = 0;
        for (int j = 0; j < journals.size(); ++j) {
            if (position[j] >= journals[j].count())
                continue;
            const quint32 counter = journals[j].entries().at(position[j]).counter();
            if (chosen < 0 || counter > best) {
                chosen = j;
                best = counter;
            }
        }
        if (chosen < 0)
            break;
        merged.append(journals[chosen].entries().at(position[chosen]++));
    }

    // For every entry, the first power-on after it (older), found in one
    // pass from the oldest end; -1 when there is none.
    QVector<int> nextPowerOn(merged.size(), -1);
    for (int i = merged.size() - 2; i >= 0; --i)
        nextPowerOn[i] = isPowerOn(merged.at(i + 1)) ? i + 1 : nextPowerOn.at(i + 1);

    const QExeDevLog &first = journals.first();
    const QDateTime readTime = first.readTime();
    const int counterAtRead = first.counterAtRead();

    QStringList lines;
    lines.reserve(merged.size());
    bool absolute = true;
    quint32 reference = 0;
    for (int i = 0; i < merged.size(); ++i) {
        const Entry &entry = merged.at(i);
        if (isPowerEvent(entry)) {
            const int on = nextPowerOn.at(i);
            const quint32 nextReference = on >= 0 ? merged.at(on).counter() : entry.counter();
            if (absolute) {
                lines.append(absoluteLine(entry, readTime, counterAtRead, owners));
                reference = nextReference;
                absolute = false;
                continue;
            }
            reference = nextReference;
        }
        lines.append(absolute ? absoluteLine(entry, readTime, counterAtRead, owners)
                              : relativeLine(entry, reference, owners));
    }
    return lines;
}
