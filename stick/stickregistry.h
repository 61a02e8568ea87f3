#pragma once
// What the stick session reads and fills of the configuration registry: the
// current control unit and its version, the stick's list of firmware images.
// The registry implements it and is handed to the session.

#include "model/qconfiguration.h"
#include "model/qexedeviceconfiguration.h"

#include <memory>

class StickRegistry
{
public:
    virtual ~StickRegistry() = default;

    // First configuration of the type with that number, or null.
    virtual QConfiguration *configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number) const = 0;
    // First configuration of the type carrying its current number, or null.
    virtual QConfiguration *currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const = 0;
    // Appends to the type's list; the registry owns it from now on. Null
    // when the registry refused (and deleted) it.
    virtual QConfiguration *addConfiguration(QConfiguration::CONFIG_TYPE_T type,
                                             std::unique_ptr<QConfiguration> configuration) = 0;
    // Deletes every configuration of the type.
    virtual void clearConfigurations(QConfiguration::CONFIG_TYPE_T type) = 0;
    // Sorts the lists and shows them anew.
    virtual void rebuild() = 0;
};

// The control unit of that number, and the current one; null when none.
inline QExeDeviceConfiguration *stickUnit(const StickRegistry &registry, quint8 number)
{
    return dynamic_cast<QExeDeviceConfiguration *>(registry.configuration(QConfiguration::CONFIG_TYPE_EXEDEV, number));
}

inline QExeDeviceConfiguration *stickCurrentUnit(const StickRegistry &registry)
{
    return dynamic_cast<QExeDeviceConfiguration *>(registry.currentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV));
}
