#include "model/qexedeviceconfiguration.h"

QExeDeviceConfiguration::QExeDeviceConfiguration(quint8 number, const QString &name)
    : QConfiguration(CONFIG_TYPE_EXEDEV, number, name),
      remoteControls(NoNumber, QString()),
      params(NoNumber, QString(), QDeviceParamsConfiguration::NoDeviceType),
      m_version(VersionSize, '\0')
{
}

bool QExeDeviceConfiguration::setVersion(const QByteArray &version)
{
    if (version.size() != VersionSize)
        return false;
    m_version = version;
    return true;
}

int QExeDeviceConfiguration::journalSize(uint index) const
{
    return index < uint(JournalCount) ? m_journalSizes[index] : -1;
}

void QExeDeviceConfiguration::setJournalSize(uint index, int count)
{
    if (index < uint(JournalCount))
        m_journalSizes[index] = count;
}

QExeDevLog *QExeDeviceConfiguration::journal(uint index)
{
    return index < uint(JournalCount) ? &m_journals[index] : nullptr;
}

const QExeDevLog *QExeDeviceConfiguration::journal(uint index) const
{
    return index < uint(JournalCount) ? &m_journals[index] : nullptr;
}
