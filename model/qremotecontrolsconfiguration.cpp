#include "model/qremotecontrolsconfiguration.h"

#include "model/qdatacrc.h"

#include <QtEndian>

#include <algorithm>

namespace {
bool sameRemote(const QRemoteControl &a, uint id, int system)
{
    return a.id() == id && int(a.system()) == system;
}
} // namespace

QRemoteControlsConfiguration::QRemoteControlsConfiguration(quint8 number, const QString &name)
    : QConfiguration(CONFIG_TYPE_RC, number, name)
{
    updateHash();
}

void QRemoteControlsConfiguration::clear()
{
    m_remoteControls.clear();
    updateHash();
}

void QRemoteControlsConfiguration::updateRemoteControl(const QRemoteControl &rc)
{
    for (QRemoteControl &entry : m_remoteControls) {
        if (!sameRemote(entry, rc.id(), rc.system()))
            continue;
        entry.setOwnerName(rc.ownerName());
        if (entry.group() == rc.group()) {
            entry.setScriptAction(rc.scriptAction());
            entry.setActive(rc.active());
            entry.setWorkMode(rc.workMode());
        }
    }
    updateHash();
}

QList<int> QRemoteControlsConfiguration::setOwnerName(uint id, QRemoteControl::RC_SYSTEM_T system,
                                                      const QString &ownerName)
{
    const int code = QRemoteControl::toSystem(system);
    QList<int> changed;
    for (int i = 0; i < m_remoteControls.size(); ++i) {
        if (sameRemote(m_remoteControls.at(i), id, code)) {
            m_remoteControls[i].setOwnerName(ownerName);
            changed.append(i);
        }
    }
    updateHash();
    return changed;
}

int QRemoteControlsConfiguration::addRemoteControl(const QRemoteControl &rc)
{
    int index = 0;
    while (index < m_remoteControls.size() && !QRemoteControl::lessThan(rc, m_remoteControls.at(index)))
        ++index;
    m_remoteControls.insert(index, rc);
    setOwnerName(rc.id(), rc.system(), rc.ownerName());
    return index;
}

void QRemoteControlsConfiguration::removeRemoteControl(const QRemoteControl &rc, bool all)
{
    for (int i = 0; i < m_remoteControls.size();) {
        const QRemoteControl &entry = m_remoteControls.at(i);
        if (sameRemote(entry, rc.id(), rc.system()) && (all || entry.group() == rc.group())) {
            m_remoteControls.removeAt(i);
            if (!all)
                break;
        } else {
            ++i;
        }
    }
    updateHash();
}

void QRemoteControlsConfiguration::setRemoteControls(QList<QRemoteControl> remoteControls)
{
    // Sorted and thinned where it stands: a list handed over whole (a file's
    // set of 1000) is not copied again.
    std::stable_sort(remoteControls.begin(), remoteControls.end(), QRemoteControl::lessThan);
    const auto kept = std::unique(remoteControls.begin(), remoteControls.end(),
                                  [](const QRemoteControl &first, const QRemoteControl &rc) {
                                      return sameRemote(first, rc.id(), rc.system());
                                  });
    remoteControls.erase(kept, remoteControls.end());
    m_remoteControls = std::move(remoteControls);
    updateHash();
}

QByteArray QRemoteControlsConfiguration::hashOf(const QList<QRemoteControl> &remoteControls)
{
    quint64 crc = ~quint64(0);
    uchar record[QRemoteControl::HashRecordSize];
    for (const QRemoteControl &rc : remoteControls) {
        rc.writeHashRecord(record);
        crc = QDataCrc::crc64(crc, reinterpret_cast<const char *>(record), QRemoteControl::HashRecordSize);
    }
    QByteArray hash(HashSize, '\0');
    qToLittleEndian<quint64>(crc, hash.data());
    return hash;
}

void QRemoteControlsConfiguration::updateHash()
{
    m_hash = hashOf(m_remoteControls);
}
