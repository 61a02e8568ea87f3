// The configuration registry behind the tree: the lists per type, their
// order, the current numbers, and lookups for the rest of the program.
#include "configs/qconfigtreewidget.h"

#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QtAlgorithms>

#include <algorithm>

namespace {

// Guards the index into m_currentNumbers, which is addressed by the type's value and not by its
// place among the registered types.
bool isTypeValue(int type)
{
    return type >= 0 && type < QConfiguration::TypeCount;
}

} // namespace

// The two lists run in parallel: the type's position in m_registeredTypes is the position of its
// list in m_typeLists. A type that is not registered gives -1 and so null, which callers have to
// check.
QConfigTreeWidget::ConfigurationList *QConfigTreeWidget::typeList(QConfiguration::CONFIG_TYPE_T type) const
{
    const int position = m_registeredTypes.indexOf(type);
    return position >= 0 && position < m_typeLists.size() ? m_typeLists.at(position) : nullptr;
}

const QConfigTreeWidget::ConfigurationList &
QConfigTreeWidget::configurationsOfType(QConfiguration::CONFIG_TYPE_T type) const
{
    // Lets a reference be returned for an unregistered type too, so callers can loop without a
    // check. For the others it is the live list: adding or removing during such a loop would upset
    // the iteration.
    static const ConfigurationList empty;
    const ConfigurationList *list = typeList(type);
    return list ? *list : empty;
}

QConfiguration *QConfigTreeWidget::configuration(QConfiguration::CONFIG_TYPE_T type, quint8 number) const
{
    const ConfigurationList *list = typeList(type);
    if (!list)
        return nullptr;
    for (QConfiguration *config : *list) {
        if (config->number == number)
            return config;
    }
    return nullptr;
}

// NoNumber stands both for a type out of range and for a type with nothing current.
quint8 QConfigTreeWidget::currentNumber(QConfiguration::CONFIG_TYPE_T type) const
{
    return isTypeValue(type) ? m_currentNumbers[size_t(type)] : QConfiguration::NoNumber;
}

QConfiguration *QConfigTreeWidget::currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const
{
    const quint8 number = currentNumber(type);
    return number == QConfiguration::NoNumber ? nullptr : configuration(type, number);
}

// Takes ownership. A refused configuration is destroyed on return, while an accepted one belongs
// to the list and the returned pointer is only borrowed. Numbers are not compared with those
// already there; a lookup returns the first match.
QConfiguration *QConfigTreeWidget::addConfiguration(QConfiguration::CONFIG_TYPE_T type,
                                                    std::unique_ptr<QConfiguration> configuration)
{
    ConfigurationList *list = typeList(type);
    // A configuration filed under another type would be cast to the wrong
    // class by every caller that trusts the list.
    if (!list || !configuration || configuration->type() != type)
        return nullptr;
    list->append(configuration.release());
    return list->last();
}

void QConfigTreeWidget::clearConfigurations(QConfiguration::CONFIG_TYPE_T type)
{
    ConfigurationList *list = typeList(type);
    if (!list)
        return;
    // The list is emptied before the objects are deleted, so a lookup made during their
    // destruction finds no dangling pointer. The current number stays as it is: once the list is
    // refilled, the same number finds the new object.
    const ConfigurationList doomed = *list;
    list->clear();
    qDeleteAll(doomed);
}

void QConfigTreeWidget::removeConfiguration(QConfiguration::CONFIG_TYPE_T type, quint8 number)
{
    ConfigurationList *list = typeList(type);
    if (!list)
        return;
    for (int i = 0; i < list->size(); ++i) {
        if (list->at(i)->number != number)
            continue;
        // Deletes the first match only and ends the loop at once, because the index no longer fits
        // the shortened list. Pointers to the removed configuration are invalid from here on.
        delete list->takeAt(i);
        if (m_currentNumbers[size_t(type)] == number)
            m_currentNumbers[size_t(type)] = QConfiguration::NoNumber;
        return;
    }
}

void QConfigTreeWidget::setCurrentConfiguration(QConfiguration::CONFIG_TYPE_T type, quint8 number)
{
    if (!isTypeValue(type))
        return;
    // Cleared first, so asking for a number that has no configuration leaves nothing current
    // instead of keeping the old choice.
    m_currentNumbers[size_t(type)] = QConfiguration::NoNumber;
    if (number != QConfiguration::NoNumber && configuration(type, number))
        m_currentNumbers[size_t(type)] = number;
    // Also when nothing is current any more: a grey item would claim otherwise.
    markCurrent(type);
}

// The order given here fixes the positions typeList uses, so m_typeLists has to follow the same
// order.
void QConfigTreeWidget::registerTypes()
{
    m_registeredTypes = {QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                         QConfiguration::CONFIG_TYPE_EXEDEV};
}

void QConfigTreeWidget::sortConfigurations()
{
    for (int value = 0; value < QConfiguration::TypeCount; ++value) {
        const auto type = QConfiguration::CONFIG_TYPE_T(value);
        ConfigurationList *list = typeList(type);
        if (!list)
            continue;
        int start = 0;
        // The stick's set number 0 keeps the first place of its group.
        if (type == QConfiguration::CONFIG_TYPE_RC || type == QConfiguration::CONFIG_TYPE_PARAMS) {
            // A swap is enough, as the rest is sorted afterwards: numbers 3, 5, 0 become 0, 5, 3,
            // and sorting then starts at the second place.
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
        // Also covers an empty list with start at 1: 0 - 1 is below 2, so begin() + 1 is not
        // formed past the end.
        if (list->size() - start < 2)
            continue;
        // Stable, so equal names keep their order through any number of rebuilds.
        std::stable_sort(list->begin() + start, list->end(),
                         [](const QConfiguration *a, const QConfiguration *b) {
                             return QString::localeAwareCompare(a->name, b->name) < 0;
                         });
    }
}

// Null for a missing tree, for no current set and for an object of another class, so callers need
// a single check.
QRemoteControlsConfiguration *currentRcSet(const QConfigTreeWidget *tree)
{
    return tree ? dynamic_cast<QRemoteControlsConfiguration *>(
               tree->currentConfiguration(QConfiguration::CONFIG_TYPE_RC))
                : nullptr;
}

void setOwnerInEverySet(const QConfigTreeWidget *tree, uint id, QRemoteControl::RC_SYSTEM_T system,
                        const QString &owner)
{
    if (!tree)
        return;
    // Goes through all RC sets and not just the current one, so that a remote control held in
    // several sets is offered the same owner in each.
    for (QConfiguration *c : tree->configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
        if (auto *set = dynamic_cast<QRemoteControlsConfiguration *>(c))
            set->setOwnerName(id, system, owner);
}

QExeDeviceConfiguration *currentExeDevice(const QConfigTreeWidget *tree)
{
    return tree ? dynamic_cast<QExeDeviceConfiguration *>(
               tree->currentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV))
                : nullptr;
}

QExeDeviceConfiguration *exeDevice(const QConfigTreeWidget *tree, quint8 number)
{
    return tree ? dynamic_cast<QExeDeviceConfiguration *>(tree->configuration(QConfiguration::CONFIG_TYPE_EXEDEV, number))
                : nullptr;
}

// The order of types decides before the order within a list: with {PARAMS, RC}, a matching
// parameter set is returned ahead of any RC set.
QConfiguration *firstInState(const QConfigTreeWidget &tree, const QVector<QConfiguration::CONFIG_TYPE_T> &types,
                             int state)
{
    for (const QConfiguration::CONFIG_TYPE_T type : types)
        for (QConfiguration *config : tree.configurationsOfType(type))
            if (config->syncState == state)
                return config;
    return nullptr;
}

// Ignores case. except is an int so that a value outside 0 to 255, such as -1, matches no number
// and leaves no configuration out; a configuration being renamed can pass its own number.
bool QConfigTreeWidget::nameTaken(const ConfigurationList &list, const QString &name, int except)
{
    const QString wanted = name.toLower();
    for (const QConfiguration *c : list) {
        if (int(c->number) != except && c->name.toLower() == wanted)
            return true;
    }
    return false;
}
