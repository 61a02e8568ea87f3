#pragma once

#include "model/qremotecontrol.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// One journal of a control unit: its raw 12-byte entries in the order the
// unit sent them (newest first), and when the unit reported the journal
// sizes. A plain value; copies take entries, read time and counter.
class QExeDevLog
{
    Q_DECLARE_TR_FUNCTIONS(QExeDevLog)

public:
    enum EXDEV_LOG_EVENT_T : int {
        EXDEV_LOG_EVENT_FUSE_24V = 0,
        EXDEV_LOG_EVENT_FUSE_12V = 1,
        EXDEV_LOG_EVENT_LOW_VOLTAGE = 2,
        EXDEV_LOG_EVENT_HIGH_VOLTAGE = 3,
        EXDEV_LOG_EVENT_LIMIT_SWITCHES = 4,
        EXDEV_LOG_EVENT_RESISTIVE_EDGE = 5,
        EXDEV_LOG_EVENT_POWER = 6,
        EXDEV_LOG_EVENT_FIRMWARE_UPDATE = 7,
        EXDEV_LOG_EVENT_RC_OPERATION = 8,
        EXDEV_LOG_EVENT_RC_OPERATION_2 = 9,
        EXDEV_LOG_EVENT_JOURNAL_CLEARED = 10,
        EXDEV_LOG_EVENT_JOURNAL_COMPRESSION = 11,
        EXDEV_LOG_EVENT_COMMAND = 12,
        EXDEV_LOG_EVENT_SETTINGS_CHANGED = 13,
        EXDEV_LOG_EVENT_TIME_SYNC = 14,
        EXDEV_LOG_EVENT_SERVICE_ACCESS = 15,
        EXDEV_LOG_EVENT_MEMORY_INTEGRITY = 16,
        EXDEV_LOG_EVENT_STICK_REMOVED = 17,
        EXDEV_LOG_EVENT_STICK_ADDED = 18,
        EXDEV_LOG_EVENT_INTERNAL_COUNTER_OVERFLOW = 19,
        EXDEV_LOG_EVENT_COUNTER_OVERFLOW = 20,
    };

    // One entry exactly as on the wire: u32 time counter (little-endian),
    // the event type, seven data bytes. Offsets below are entry offsets.
    struct EXDEV_LOG_ENTRY_T
    {
        static constexpr int Size = 12;

        std::array<quint8, Size> bytes{};

        quint32 counter() const { return u32(0); }
        quint8 eventType() const { return bytes[4]; }
        // Offsets outside the entry read as 0.
        quint8 byte(int offset) const;
        quint32 u32(int offset) const;

        // The 12 bytes at offset; bytes missing from data read as 0.
        static EXDEV_LOG_ENTRY_T fromBytes(const QByteArray &data, int offset = 0);

        bool operator==(const EXDEV_LOG_ENTRY_T &other) const { return bytes == other.bytes; }
        bool operator!=(const EXDEV_LOG_ENTRY_T &other) const { return bytes != other.bytes; }
    };

    QExeDevLog() = default;

    // When the unit reported its journal sizes (local time) and its time
    // counter at that moment.
    void setReadTime(const QDateTime &readTime, int counterAtRead);
    QDateTime readTime() const { return m_readTime; }
    int counterAtRead() const { return m_counterAtRead; }

    int count() const { return m_entries.size(); }
    const QVector<EXDEV_LOG_ENTRY_T> &entries() const { return m_entries; }
    // Drops the entries; read time and counter stay.
    void clear() { m_entries.clear(); }
    void append(const EXDEV_LOG_ENTRY_T &entry) { m_entries.append(entry); }

    bool operator==(const QExeDevLog &other) const;
    bool operator!=(const QExeDevLog &other) const { return !(*this == other); }

    // The text of one event. owners gives the owner names of the remote
    // controls named in it (the first RC with the same number and system).
    static QString eventText(const EXDEV_LOG_ENTRY_T &entry, const QList<QRemoteControl> &owners);
    // The event texts of a power-off and of a power-on.
    static QString powerOffText();
    static QString powerOnText();
    // "<local date and time> : <event>", the date taken from the unit's
    // counter relative to its counter at the read time.
    static QString absoluteLine(const EXDEV_LOG_ENTRY_T &entry, const QDateTime &readTime, int counterAtRead,
                                const QList<QRemoteControl> &owners);
    // The event as a duration after ("Через") or before ("За") the
    // reference counter; a power-on alone.
    static QString relativeLine(const EXDEV_LOG_ENTRY_T &entry, quint32 referenceCounter,
                                const QList<QRemoteControl> &owners);
    // One line per entry of all journals, newest first: dated since the
    // newest power event, older power periods relative to their power-on.
    static QStringList mergeJournals(const QList<QExeDevLog> &journals, const QList<QRemoteControl> &owners);

private:
    QVector<EXDEV_LOG_ENTRY_T> m_entries;
    QDateTime m_readTime;
    int m_counterAtRead = 0;
};

Q_DECLARE_TYPEINFO(QExeDevLog::EXDEV_LOG_ENTRY_T, Q_PRIMITIVE_TYPE);
