#pragma once

#include "model/qconfiguration.h"

#include <QCoreApplication>

// A firmware image the stick stores for a control unit in one of its slots.
class QExeFlashConfiguration : public QConfiguration
{
    Q_DECLARE_TR_FUNCTIONS(QExeFlashConfiguration)

public:
    explicit QExeFlashConfiguration(quint8 number = NoNumber);

    // Empty (an empty slot) or the 4 bytes the stick reports; byte 0 0x57
    // marks a valid image, byte 3 the unit kind.
    QByteArray header() const { return m_header; }
    // Takes exactly 0 or 4 bytes; any other length keeps the old header.
    bool setHeader(const QByteArray &header);

    // The text the configuration tree shows for the entry.
    QString description() const;

    int size = 0;

private:
    QByteArray m_header;
};
