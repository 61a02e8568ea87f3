// The configuration registry: every configuration the program knows, by
// type and number, and the current one of each type.
#pragma once

#include "model/qconfiguration.h"

#include <QList>
#include <QObject>
#include <QVector>

#include <array>
#include <memory>

class QExeDeviceConfiguration;
class QRemoteControlsConfiguration;
class StickRegistry;

// The one registry of the configurations the program knows (RC sets,
// parameter sets, control units). It owns every configuration it holds and
// is the only code that deletes one. Stand-alone sets and firmware entries
// are never registered. Views listen to it (QConfigTreeWidget); it draws
// nothing itself. The stick session reads and fills it as its StickRegistry
// (stickRegistry()). Held const, it shows its configurations const: only
// the configurations change what they own.
class QConfigRegistry : public QObject
{
    Q_OBJECT

public:
    using ConfigurationList = QList<QConfiguration *>;

    explicit QConfigRegistry(QObject *parent = nullptr);
    ~QConfigRegistry() override;

    // The type's list in its present order; empty for a type that is not
    // registered. Change the list only through the operations below.
    const ConfigurationList &configurationsOfType(QConfiguration::CONFIG_TYPE_T type);
    QList<const QConfiguration *> configurationsOfType(QConfiguration::CONFIG_TYPE_T type) const;
    // First configuration of the type carrying its current number, or null.
    QConfiguration *currentConfiguration(QConfiguration::CONFIG_TYPE_T type);
    const QConfiguration *currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const;
    // First configuration of the type with that number, or null.
    QConfiguration *configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number);
    const QConfiguration *configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number) const;
    // 255 when none (also for a value that is no type).
    quint8 currentNumber(QConfiguration::CONFIG_TYPE_T type) const;
    const QList<QConfiguration::CONFIG_TYPE_T> &registeredTypes() const { return m_registeredTypes; }

    // Appends to the type's list and returns the configuration, now owned
    // here. A configuration of an unregistered type, or of another type than
    // the list's, is deleted at once and null returned.
    QConfiguration *addConfiguration(QConfiguration::CONFIG_TYPE_T type,
                                     std::unique_ptr<QConfiguration> configuration);
    // Deletes every configuration of the type; the current number stays.
    void clearConfigurations(QConfiguration::CONFIG_TYPE_T type);
    // Deletes the first configuration with that number; a current number
    // equal to it becomes 255.
    void removeConfiguration(QConfiguration::CONFIG_TYPE_T type, quint8 number);
    // Becomes 255 unless a configuration of the type carries the number;
    // told (currentChanged) also when it stays the same.
    void setCurrentConfiguration(QConfiguration::CONFIG_TYPE_T type, quint8 number);

    // Re-registers the types, sorts every list and checks the current
    // numbers again (one whose configuration has gone becomes 255); then
    // tells its views (rebuilt). Callers ask for it after changing the
    // lists, or a name, link or hash of a registered configuration.
    void rebuild();
    // After a hash of an RC set or a unit's RC-table hash changed in place,
    // without a rebuild: the views show anew how each set stands with its unit.
    void refreshRcSync();

    // Whether another configuration of the list than the one numbered
    // 'except' has this name, both lower-cased.
    static bool nameTaken(const ConfigurationList &list, const QString &name, int except = -1);

    // What the stick session reads and fills: the registry itself.
    StickRegistry &stickRegistry();

signals:
    // The lists are sorted and the current numbers checked: draw everything anew.
    void rebuilt();
    // The type's current number was set (it may be the same as before).
    void currentChanged(QConfiguration::CONFIG_TYPE_T type);
    void rcSyncChanged();

private:
    class StickSide;

    ConfigurationList *typeList(QConfiguration::CONFIG_TYPE_T type) const;
    void registerTypes();
    void sortConfigurations();

    std::array<quint8, QConfiguration::TypeCount> m_currentNumbers;
    QList<QConfiguration::CONFIG_TYPE_T> m_registeredTypes;
    ConfigurationList m_rcSets;
    ConfigurationList m_paramsSets;
    ConfigurationList m_exeDevices;
    // Position i holds the list of the type at position i of the registered types.
    QList<ConfigurationList *> m_typeLists;
    std::unique_ptr<StickSide> m_stickSide;
};

// The current RC set and control unit, and the unit of a number; null when none.
QRemoteControlsConfiguration *currentRcSet(QConfigRegistry &registry);
const QRemoteControlsConfiguration *currentRcSet(const QConfigRegistry &registry);
QExeDeviceConfiguration *currentExeDevice(QConfigRegistry &registry);
const QExeDeviceConfiguration *currentExeDevice(const QConfigRegistry &registry);
QExeDeviceConfiguration *exeDevice(QConfigRegistry &registry, quint8 number);
const QExeDeviceConfiguration *exeDevice(const QConfigRegistry &registry, quint8 number);

// The first configuration, of the types taken in their order, in a sync state.
QConfiguration *firstInState(QConfigRegistry &registry, const QVector<QConfiguration::CONFIG_TYPE_T> &types,
                             int state);
