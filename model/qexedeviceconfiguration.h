#pragma once

#include "model/qexedevlog.h"
#include "model/qconfiguration.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <array>

// The record of one control unit paired with the stick: what the stick
// knows of it and what was read from the unit itself. Copies are whole
// snapshots (embedded sets and journals included).
class QExeDeviceConfiguration : public QConfiguration
{
public:
    static constexpr int JournalCount = 3;
    static constexpr int VersionSize = 4;

    explicit QExeDeviceConfiguration(quint8 number = NoNumber, const QString &name = QString());

    // Family id, hardware id, firmware version number, software id; always
    // 4 bytes, 00 00 00 00 until the unit reported one.
    QByteArray version() const { return m_version; }
    // Takes exactly 4 bytes; any other length keeps the old version.
    bool setVersion(const QByteArray &version);

    // Announced entry counts of journals 0 to 2; -1 for another index,
    // whose writes are ignored.
    int journalSize(uint index) const;
    void setJournalSize(uint index, int count);
    // The unit's own journal 0 to 2, changed in place; null for another index.
    QExeDevLog *journal(uint index);
    const QExeDevLog *journal(uint index) const;

    // 8 bytes as the unit or the stick reported them; empty while unknown.
    QByteArray rcTableHash;
    quint32 id = 0;
    quint16 rcFree = 0;
    quint16 rcCapacity = 0;
    // Third and fourth words of the unit's memory answer, kept as received.
    quint16 memoryWord3 = 0;
    quint16 memoryWord4 = 0;
    quint8 rcLink = NoNumber;
    // The RC table and the parameters as last read from the unit.
    QRemoteControlsConfiguration remoteControls;
    QDeviceParamsConfiguration params;

private:
    QByteArray m_version;
    std::array<int, JournalCount> m_journalSizes{};
    std::array<QExeDevLog, JournalCount> m_journals;
};
