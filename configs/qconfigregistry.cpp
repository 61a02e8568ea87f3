// The configuration registry: the lists per type, their order, the current
// numbers, and lookups for the rest of the program.
#include "configs/qconfigregistry.h"

#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "stick/stickregistry.h"

#include <QtAlgorithms>

#include <algorithm>

namespace {

// Guards the direct indexing of m_currentNumbers, which has one slot per value from 0 to TypeCount
// - 1. It says nothing about whether the type has a list; typeList() answers that.
bool isTypeValue(int type)
{
    return type >= 0 && type < QConfiguration::TypeCount;
}

} // namespace

// The registry as the stick session sees it: everything it reads it may fill.
class QConfigRegistry::StickSide : public StickRegistry
{
public:
    explicit StickSide(QConfigRegistry &registry) : m_registry(registry) {}

    // These methods are const, yet hand out configurations that can be changed: constness does not
    // pass through the reference member, so the registry's non-const overloads are chosen.
    QConfiguration *configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number) const override
    {
        return m_registry.configuration(type, number);
    }
    QConfiguration *currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const override
    {
        return m_registry.currentConfiguration(type);
    }
    QConfiguration *addConfiguration(QConfiguration::CONFIG_TYPE_T type,
                                     std::unique_ptr<QConfiguration> configuration) override
    {
        return m_registry.addConfiguration(type, std::move(configuration));
    }
    void clearConfigurations(QConfiguration::CONFIG_TYPE_T type) override { m_registry.clearConfigurations(type); }
    void rebuild() override { m_registry.rebuild(); }

private:
    // Not owned. The registry owns this object through m_stickSide, so the reference holds for as
    // long as the object exists.
    QConfigRegistry &m_registry;
};

QConfigRegistry::QConfigRegistry(QObject *parent) : QObject(parent), m_stickSide(std::make_unique<StickSide>(*this))
{
    // The array has no initial values of its own; until it is filled, currentNumber() would return
    // garbage.
    m_currentNumbers.fill(QConfiguration::NoNumber);
    // The order must match registerTypes(): typeList() pairs the two lists by position alone. With
    // two entries swapped, RC sets would be filed and looked up in another type's list.
    m_typeLists = {&m_rcSets, &m_paramsSets, &m_exeDevices};
    registerTypes();
}

QConfigRegistry::~QConfigRegistry()
{
    for (ConfigurationList *list : qAsConst(m_typeLists)) {
        qDeleteAll(*list);
        list->clear();
    }
}

QConfigRegistry::ConfigurationList *QConfigRegistry::typeList(QConfiguration::CONFIG_TYPE_T type) const
{
    // indexOf() gives -1 for an unregistered type, and the upper bound covers a registered type
    // without a list. Both become null, which the callers have to check.
    const int position = m_registeredTypes.indexOf(type);
    return position >= 0 && position < m_typeLists.size() ? m_typeLists.at(position) : nullptr;
}

StickRegistry &QConfigRegistry::stickRegistry() { return *m_stickSide; }

const QConfigRegistry::ConfigurationList &QConfigRegistry::configurationsOfType(QConfiguration::CONFIG_TYPE_T type)
{
    // The function returns a reference, so the empty list has to outlive the call; one static list
    // serves each unregistered type.
    static const ConfigurationList empty;
    const ConfigurationList *list = typeList(type);
    return list ? *list : empty;
}

QList<const QConfiguration *> QConfigRegistry::configurationsOfType(QConfiguration::CONFIG_TYPE_T type) const
{
    // A list of pointers to non-const does not convert to one of pointers to const, so the
    // pointers are copied one by one. Unlike the reference from the other overload, this copy does
    // not follow later additions or removals, and its pointers dangle once their configurations
    // are deleted.
    QList<const QConfiguration *> shown;
    if (const ConfigurationList *list = typeList(type)) {
        shown.reserve(list->size());
        for (const QConfiguration *config : *list)
            shown.append(config);
    }
    return shown;
}

const QConfiguration *QConfigRegistry::configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number) const
{
    const ConfigurationList *list = typeList(type);
    if (!list)
        return nullptr;
    // Numbers are not checked for duplicates when added, so the first in list order wins, and
    // sorting may change which one that is.
    for (QConfiguration *config : *list) {
        if (config->number == number)
            return config;
    }
    return nullptr;
}

quint8 QConfigRegistry::currentNumber(QConfiguration::CONFIG_TYPE_T type) const
{
    return isTypeValue(type) ? m_currentNumbers[size_t(type)] : QConfiguration::NoNumber;
}

QConfiguration *QConfigRegistry::configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number)
{
    // qAsConst selects the const overload; without it this function would call itself without end.
    // The cast only restores the access the list's own pointers already give.
    return const_cast<QConfiguration *>(qAsConst(*this).configuration(type, number));
}

const QConfiguration *QConfigRegistry::currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const
{
    const quint8 number = currentNumber(type);
    // Without this check, a configuration that itself carries NoNumber would pass for the current
    // one.
    return number == QConfiguration::NoNumber ? nullptr : configuration(type, number);
}

QConfiguration *QConfigRegistry::currentConfiguration(QConfiguration::CONFIG_TYPE_T type)
{
    return const_cast<QConfiguration *>(qAsConst(*this).currentConfiguration(type));
}

QConfiguration *QConfigRegistry::addConfiguration(QConfiguration::CONFIG_TYPE_T type,
                                                  std::unique_ptr<QConfiguration> configuration)
{
    ConfigurationList *list = typeList(type);
    // A configuration filed under another type would be cast to the wrong
    // class by every caller that trusts the list.
    if (!list || !configuration || configuration->type() != type)
        return nullptr;
    // Ownership passes to the list only here, after the checks; on the early return the unique_ptr
    // deletes the configuration. The new entry stays last, unsorted, until the next rebuild().
    list->append(configuration.release());
    return list->last();
}

void QConfigRegistry::clearConfigurations(QConfiguration::CONFIG_TYPE_T type)
{
    ConfigurationList *list = typeList(type);
    if (!list)
        return;
    // The list is emptied before anything is deleted, so code running during the deletions finds
    // no dangling pointers in it. The kept current number lets a refilled list have the same set
    // current again; otherwise rebuild() resets it.
    const ConfigurationList doomed = *list;
    list->clear();
    qDeleteAll(doomed);
}

void QConfigRegistry::removeConfiguration(QConfiguration::CONFIG_TYPE_T type, quint8 number)
{
    ConfigurationList *list = typeList(type);
    if (!list)
        return;
    for (int i = 0; i < list->size(); ++i) {
        if (list->at(i)->number != number)
            continue;
        // The pointer leaves the list before its object is deleted, and the return below ends the
        // loop, whose index no longer fits the shortened list. No signal is sent, so views keep
        // their old items until the caller asks for rebuild().
        delete list->takeAt(i);
        if (m_currentNumbers[size_t(type)] == number)
            m_currentNumbers[size_t(type)] = QConfiguration::NoNumber;
        return;
    }
}

void QConfigRegistry::setCurrentConfiguration(QConfiguration::CONFIG_TYPE_T type, quint8 number)
{
    if (!isTypeValue(type))
        return;
    // Reset first, so a failed lookup leaves nothing current instead of the old number. With sets
    // 0 and 1 present, asking for 3 ends at NoNumber.
    m_currentNumbers[size_t(type)] = QConfiguration::NoNumber;
    if (number != QConfiguration::NoNumber && configuration(type, number))
        m_currentNumbers[size_t(type)] = number;
    // Also when nothing is current any more: a view marking the old one
    // would claim otherwise.
    emit currentChanged(type);
}

void QConfigRegistry::rebuild()
{
    // Sorting finds its lists through the registered types, so it relies on the constructor having
    // registered them already.
    sortConfigurations();
    registerTypes();
    for (QConfiguration::CONFIG_TYPE_T type : {QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                                               QConfiguration::CONFIG_TYPE_EXEDEV}) {
        const quint8 number = m_currentNumbers[size_t(type)];
        // Reset without currentChanged: the rebuilt signal below already makes the tree mark the
        // current items of each type again.
        if (number != QConfiguration::NoNumber && !configuration(type, number))
            m_currentNumbers[size_t(type)] = QConfiguration::NoNumber;
    }
    // Sent last, because directly connected views read the lists and current numbers while this
    // call runs.
    emit rebuilt();
}

void QConfigRegistry::refreshRcSync()
{
    // Changes nothing in the registry. The tree answers by renewing only the RC sets' sync icons
    // and tool tips, so its items survive.
    emit rcSyncChanged();
}

void QConfigRegistry::registerTypes()
{
    // This is also the order of the tree's groups, which takes the group at position 0 for the RC
    // sets.
    m_registeredTypes = {QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                         QConfiguration::CONFIG_TYPE_EXEDEV};
}

void QConfigRegistry::sortConfigurations()
{
    for (int value = 0; value < QConfiguration::TypeCount; ++value) {
        const auto type = QConfiguration::CONFIG_TYPE_T(value);
        ConfigurationList *list = typeList(type);
        if (!list)
            continue;
        int start = 0;
        // The stick's set number 0 keeps the first place of its group.
        if (type == QConfiguration::CONFIG_TYPE_RC || type == QConfiguration::CONFIG_TYPE_PARAMS) {
            // For example, numbers 2, 1, 0 become 0, 1, 2 by one swap; then only the places from 1
            // on are sorted by name.
            if (list->size() >= 2 && list->first()->number != 0) {
                for (int i = 1; i < list->size(); ++i) {
                    if (list->at(i)->number == 0) {
                        list->swapItemsAt(0, i);
                        break;
                    }
                }
            }
            start = 1;
        }
        if (list->size() - start < 2)
            continue;
        // Stable, so equal names keep their order through any number of rebuilds.
        std::stable_sort(list->begin() + start, list->end(),
                         [](const QConfiguration *a, const QConfiguration *b) {
                             return QString::localeAwareCompare(a->name, b->name) < 0;
                         });
    }
}

const QRemoteControlsConfiguration *currentRcSet(const QConfigRegistry &registry)
{
    // Gives null both when nothing is current and when the object is of another class.
    return dynamic_cast<const QRemoteControlsConfiguration *>(
        registry.currentConfiguration(QConfiguration::CONFIG_TYPE_RC));
}

QRemoteControlsConfiguration *currentRcSet(QConfigRegistry &registry)
{
    return const_cast<QRemoteControlsConfiguration *>(currentRcSet(qAsConst(registry)));
}

const QExeDeviceConfiguration *currentExeDevice(const QConfigRegistry &registry)
{
    return dynamic_cast<const QExeDeviceConfiguration *>(
        registry.currentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV));
}

QExeDeviceConfiguration *currentExeDevice(QConfigRegistry &registry)
{
    return const_cast<QExeDeviceConfiguration *>(currentExeDevice(qAsConst(registry)));
}

const QExeDeviceConfiguration *exeDevice(const QConfigRegistry &registry, quint8 number)
{
    return dynamic_cast<const QExeDeviceConfiguration *>(
        registry.configuration(QConfiguration::CONFIG_TYPE_EXEDEV, number));
}

QExeDeviceConfiguration *exeDevice(QConfigRegistry &registry, quint8 number)
{
    return const_cast<QExeDeviceConfiguration *>(exeDevice(qAsConst(registry), number));
}

QConfiguration *firstInState(QConfigRegistry &registry, const QVector<QConfiguration::CONFIG_TYPE_T> &types,
                             int state)
{
    // The order of the types outranks the order within a list: a match in the first type's list
    // hides those of later types. An unregistered type adds nothing, its list being empty.
    for (const QConfiguration::CONFIG_TYPE_T type : types)
        for (QConfiguration *config : registry.configurationsOfType(type))
            if (config->syncState == state)
                return config;
    return nullptr;
}

bool QConfigRegistry::nameTaken(const ConfigurationList &list, const QString &name, int except)
{
    const QString wanted = name.toLower();
    for (const QConfiguration *c : list) {
        // Numbers are unsigned bytes, so the default of -1 equals none of them and excludes
        // nothing. Comparing as int keeps -1 from turning into 255.
        if (int(c->number) != except && c->name.toLower() == wanted)
            return true;
    }
    return false;
}
