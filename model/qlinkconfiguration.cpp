#include "model/qlinkconfiguration.h"

QLinkConfiguration::QLinkConfiguration(quint8 number, const QString &name)
    : QConfiguration(CONFIG_TYPE_LINK, number, name), links{NoNumber, NoNumber, NoNumber}
{
}
