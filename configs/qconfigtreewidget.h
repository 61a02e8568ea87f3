#pragma once

#include "model/qconfiguration.h"

#include <QList>
#include <QTreeWidget>

#include <array>
#include <memory>

// The one registry of the configurations the program knows (RC sets,
// parameter sets, control units) and, on top of it, their tree view. It owns
// every configuration it holds and is the only code that deletes one.
// Stand-alone sets and firmware entries are never registered.
class QConfigTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    using ConfigurationList = QList<QConfiguration *>;

    explicit QConfigTreeWidget(QWidget *parent = nullptr);
    ~QConfigTreeWidget() override;

    // The type's list in its present order; empty for a type that is not
    // registered. Change the list only through the operations below.
    const ConfigurationList &configurationsOfType(QConfiguration::CONFIG_TYPE_T type) const;
    // First configuration of the type carrying its current number, or null.
    QConfiguration *currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const;
    // First configuration of the type with that number, or null.
    QConfiguration *configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number) const;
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
    // Becomes 255 unless a configuration of the type carries the number.
    void setCurrentConfiguration(QConfiguration::CONFIG_TYPE_T type, quint8 number);

    // Re-registers the types, sorts every list and re-applies the current
    // numbers (one whose configuration has gone becomes 255).
    void rebuild();

private:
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
};
