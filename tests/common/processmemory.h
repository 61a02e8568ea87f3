#pragma once

#include <QFile>
#include <QList>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

// Memory bounds in tests read this process's own figures; a sanitizer's
// shadow memory makes them meaningless, so such checks are skipped there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PORTIVO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PORTIVO_SANITIZED 1
#endif
#endif

#ifdef PORTIVO_SANITIZED
constexpr bool runsSanitized = true;
#else
constexpr bool runsSanitized = false;
#endif

namespace processmemory {

// Field `index` of /proc/self/statm in bytes; -1 where it cannot be read.
inline qint64 statmBytes(int index)
{
#ifdef Q_OS_LINUX
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > index ? fields.at(index).toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
#else
    Q_UNUSED(index)
    return -1;
#endif
}

} // namespace processmemory

// Resident size of this process in bytes; -1 where it cannot be read.
inline qint64 residentBytes() { return processmemory::statmBytes(1); }

// Address space in use by this process in bytes; -1 where it cannot be read.
inline qint64 addressSpaceInUse() { return processmemory::statmBytes(0); }

// Peak resident size of this process since the last reset, in bytes; -1
// where the system keeps none.
inline qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts the peak over from the resident size now.
inline bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
