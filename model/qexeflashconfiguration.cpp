#include "model/qexeflashconfiguration.h"

QExeFlashConfiguration::QExeFlashConfiguration(quint8 number)
    : QConfiguration(CONFIG_TYPE_FLASH, number, QString())
{
}

bool QExeFlashConfiguration::setHeader(const QByteArray &header)
{
    if (header.size() != 0 && header.size() != 4)
        return false;
    m_header = header;
    return true;
}

QString QExeFlashConfiguration::description() const
{
    if (m_header.isEmpty() || quint8(m_header.at(0)) != 0x57)
        return tr("Пусто");

    const qint8 kind = qint8(m_header.at(3));
    QString kindText;
    if (kind <= 0x1F)
        kindText = tr("ТЕРН");
    else if (kind <= 0x2F)
        kindText = tr("КОЛА-1");
    else if (kind <= 0x3F)
        kindText = tr("КОЛА-3");
    else if (kind <= 0x5F)
        kindText = tr("ДИНС");
    else if (kind <= 0x6F)
        kindText = tr("4730pro");
    else
        kindText = tr("Неизвестный");

    const auto byte = [this](int i) { return QString::number(quint8(m_header.at(i))); };
    // One multi-argument call, so a kind text can never be taken for a marker.
    return tr("%1, %2.%3.%4.%5,\nРазмер %6 байт")
        .arg(kindText, byte(0), byte(1), byte(2), byte(3), QString::number(size));
}
