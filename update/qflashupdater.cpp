#include "update/qflashupdater.h"

QFlashUpdater::QFlashUpdater(QObject *parent, const QString &path, int target, uchar unit)
    : QObject(parent)
{
    Q_UNUSED(path)
    Q_UNUSED(target)
    Q_UNUSED(unit)
}

QFlashUpdater::~QFlashUpdater() = default;

QRS232Message QFlashUpdater::nextMessage(bool *ok)
{
    if (ok)
        *ok = false;
    return QRS232Message();
}
