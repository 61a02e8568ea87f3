#include "diagnostics/qexedevlog.h"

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
