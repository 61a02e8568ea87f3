#pragma once

#include "link/qrs232message.h"

#include <QObject>
#include <QString>

// Turns a firmware image into the ordered list of flash frames.
class QFlashUpdater : public QObject
{
    Q_OBJECT

public:
    enum FLASH_DEVICE_T : int {
        FLASH_DEVICE_MODEM = 0,
        FLASH_DEVICE_EXDEV = 1,
        FLASH_DEVICE_EXDEV_DELAYED = 2,
    };

    QFlashUpdater(QObject *parent, const QString &path, int target, uchar unit);
    ~QFlashUpdater() override;

    // The prepared frame after the current one; an empty frame and ok false
    // after the last.
    QRS232Message nextMessage(bool *ok);
};
