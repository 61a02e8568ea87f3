#pragma once

#include "model/qconfiguration.h"

#include <array>

// A stand-alone set: one RC set, one parameter set and one control unit
// bound together. The stick knows them; the registry does not keep them.
class QLinkConfiguration : public QConfiguration
{
public:
    explicit QLinkConfiguration(quint8 number = NoNumber, const QString &name = QString());

    // Indexed by the CONFIG_TYPE_T of the linked configuration (RC set,
    // parameter set, control unit); 255 = no link. Also the data of the
    // stick's link item.
    std::array<quint8, 3> links;
};
