#include "configs/configurations.h"

#include "widgets/quserprompt.h"
#include "configs/configpayload.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "configs/rcsetclient.h"
#include "stick/requestshape.h"
#include "stick/sticksession.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QVector>

#include <functional>

// Reading the stick's configurations: the catalogue (which configurations
// exist and their small items) and the content of RC sets and parameter
// sets. Every slot sends at most one request; the reply dispatcher stores
// what each answer carries and calls the request slot again for the next
// configuration, so nothing here keeps a configuration pointer across a
// request or a question.

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;

// One kind of small item read for every configuration of some types.
struct ItemFamily
{
    QModem::MODEM_TRANSACTION_T transaction;
    quint8 item;
    QVector<Type> types;
};

const ItemFamily namesFamily{QModem::MODEM_TRANSACTION_GET_CONFIG_NAMES,
                             MODEM_CONFIG_ITEM_NAME,
                             {QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                              QConfiguration::CONFIG_TYPE_EXEDEV, QConfiguration::CONFIG_TYPE_LINK}};
const ItemFamily standaloneLinksFamily{QModem::MODEM_TRANSACTION_GET_STANDALONE_LINKS,
                                       MODEM_CONFIG_ITEM_LINKS,
                                       {QConfiguration::CONFIG_TYPE_LINK}};
const ItemFamily deviceLinksFamily{QModem::MODEM_TRANSACTION_GET_DEVICE_LINKS,
                                   MODEM_CONFIG_ITEM_DEVICE_RC_SET,
                                   {QConfiguration::CONFIG_TYPE_EXEDEV}};
const ItemFamily deviceIdsFamily{QModem::MODEM_TRANSACTION_GET_DEVICE_IDS, MODEM_CONFIG_ITEM_DEVICE_ID,
                                 {QConfiguration::CONFIG_TYPE_EXEDEV}};
const ItemFamily deviceHashesFamily{QModem::MODEM_TRANSACTION_GET_DEVICE_HASHES,
                                    MODEM_CONFIG_ITEM_DEVICE_HASH,
                                    {QConfiguration::CONFIG_TYPE_EXEDEV}};

// The two kinds that have content to load, in the order they are loaded.
const QVector<Type> contentTypes{QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS};
const QVector<Type> rcSetsOnly{QConfiguration::CONFIG_TYPE_RC};

// Steps of loading one configuration's content.
enum ContentStep { StepSelect = 0, StepMemoryOrType = 1, StepListOrValues = 2, StepDone = 3 };

int family_count(const QConfigRegistry &registry, const ItemFamily &family)
{
    int n = 0;
    for (const Type type : family.types)
        n += registry.configurationsOfType(type).size();
    return n;
}

void mark_family(QConfigRegistry &registry, const ItemFamily &family, int state)
{
    for (const Type type : family.types)
        for (QConfiguration *config : registry.configurationsOfType(type))
            config->syncState = state;
}

// Sends the item request for the next configuration of the family still
// waiting; asks first about every one whose answer never came.
bool request_next_item(StickSession &stick, QConfigRegistry &registry, QWidget *window, const ItemFamily &family)
{
    if (stick.modem().currentTransaction() != family.transaction || !stick.modem().connected())
        return false;

    Type chosenType = QConfiguration::CONFIG_TYPE_RC;
    int chosenNumber = -1;
    for (;;) {
        QConfiguration *stuck = firstInState(registry, family.types, CONFIG_SYNC_ACTIVE);
        if (!stuck)
            break;
        const Type type = stuck->type();
        const quint8 number = stuck->number;
        const auto answer = QUserPrompt::warning(
            window, Configurations::tr("Ошибка"),
            Configurations::tr("Ошибка получения сведений об одной из конфигураций. Повторить запрос?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // The question runs an event loop: look everything up again.
        if (stick.modem().currentTransaction() != family.transaction || !stick.modem().connected())
            return false;
        QConfiguration *config = registry.configuration(type, number);
        if (!config || config->syncState != CONFIG_SYNC_ACTIVE)
            continue;
        if (answer == QMessageBox::Yes) {
            chosenType = type;
            chosenNumber = number;
            break;
        }
        emit stick.signal_modem_operation_single();
        config->syncState = CONFIG_SYNC_SKIPPED;
    }

    if (chosenNumber < 0) {
        QConfiguration *next = firstInState(registry, family.types, CONFIG_SYNC_PENDING);
        if (!next)
            return false;
        next->syncState = CONFIG_SYNC_ACTIVE;
        chosenType = next->type();
        chosenNumber = next->number;
    }

    return stick.send_modem_request(MODEM_COMMAND_READ_CONFIG_ITEM, 0,
                                    configItemPayload(chosenType, quint8(chosenNumber), family.item, QByteArray()));
}

// Start of one family: marks its configurations pending and asks for the
// first. Outside a long operation it waits behind its own dialog.
bool start_item_family(StickSession &stick, QConfigRegistry &registry, const ItemFamily &family, const QString &text,
                       bool busyDialog, const std::function<bool()> &request)
{
    mark_family(registry, family, CONFIG_SYNC_PENDING);
    const int n = family_count(registry, family);

    RequestShape shape;
    shape.transaction = family.transaction;
    shape.text = text;
    // One more than the answers, so that the last answer does not close the
    // long operation's dialog.
    shape.listMaximum = n + 1;
    shape.style = busyDialog ? 1 : 0;
    shape.value = busyDialog ? n : 0;
    shape.maximum = busyDialog ? 0 : n;
    return stick.runRequest(shape, request);
}

} // namespace

// A configuration whose requests are all answered takes what they brought.
void Configurations::finish_loaded_config(QConfiguration *config)
{
    config->syncState = CONFIG_SYNC_DONE;
    if (auto *rcSet = dynamic_cast<QRemoteControlsConfiguration *>(config)) {
        rcSet->setRemoteControls(m_rcSetClient->pending_rcs());
    } else if (auto *params = dynamic_cast<QDeviceParamsConfiguration *>(config)) {
        m_params->take_read_values(*params);
    }
}

bool Configurations::load_config_numbers_from_modem()
{
    if (!m_stick.modem().connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_CONFIG_NUMBERS;
    shape.text = tr("Запрос списка конфигураций с USB-stick...");
    shape.listMaximum = 2;
    return m_stick.runRequest(shape,
                              [this] { return m_stick.send_modem_request(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0); });
}

bool Configurations::load_config_names_from_modem()
{
    if (!m_stick.modem().connected() || family_count(*m_registry, namesFamily) == 0)
        return false;
    return start_item_family(m_stick, *m_registry, namesFamily, tr("Запрос имен конфигураций с USB-stick..."), true,
                             [this] { return request_modem_config_names(); });
}

bool Configurations::request_modem_config_names() { return request_next_item(m_stick, *m_registry, m_widgets.window, namesFamily); }

bool Configurations::load_links_from_modem(bool devices)
{
    const ItemFamily &family = devices ? deviceLinksFamily : standaloneLinksFamily;
    if (!m_stick.modem().connected() || family_count(*m_registry, family) == 0)
        return false;
    const QString text = devices ? tr("Запрос привязки блоков управления")
                                 : tr("Запрос параметров автономных конфигураций");
    return start_item_family(m_stick, *m_registry, family, text, false,
                             [this, devices] { return request_modem_config_links(devices); });
}

bool Configurations::request_modem_config_links(bool devices)
{
    return request_next_item(m_stick, *m_registry, m_widgets.window, devices ? deviceLinksFamily : standaloneLinksFamily);
}

bool Configurations::load_exedev_numbers_from_modem()
{
    if (!m_stick.modem().connected() || family_count(*m_registry, deviceIdsFamily) == 0)
        return false;
    start_item_family(m_stick, *m_registry, deviceIdsFamily, tr("Запрос параметров проинициализированных устройств..."),
                      false, [this] { return request_modem_exedev_ids(); });
    return true;
}

bool Configurations::request_modem_exedev_ids() { return request_next_item(m_stick, *m_registry, m_widgets.window, deviceIdsFamily); }

bool Configurations::load_inner_exdev_hashes_from_modem()
{
    if (!m_stick.modem().connected() || family_count(*m_registry, deviceHashesFamily) == 0
        || !(m_stick.modem().functionFlags() & MODEM_FUNCTION_DEVICE_HASHES))
        return false;
    return start_item_family(m_stick, *m_registry, deviceHashesFamily,
                             tr("Запрос параметров таблиц пультов БУ из памяти USB-stick"), false,
                             [this] { return request_modem_exdev_inner_hashes(); });
}

bool Configurations::request_modem_exdev_inner_hashes() { return request_next_item(m_stick, *m_registry, m_widgets.window, deviceHashesFamily); }

bool Configurations::load_next_config_from_modem()
{
    // Only the list that loads what is not yet loaded goes on after a
    // parameter set's device type; in any other list a parameter set left
    // over from a failed load would end the list there, RC sets unread.
    const QVector<Type> &types = m_stick.modem().operationListKind() == MODEM_OPERATION_LIST_LOAD_UNSYNCED
        ? contentTypes
        : rcSetsOnly;
    for (;;) {
        QConfiguration *config = firstInState(*m_registry, types, CONFIG_SYNC_ACTIVE);
        if (config && m_stick.current_step() >= StepDone) {
            finish_loaded_config(config);
            continue;
        }
        if (!config) {
            config = firstInState(*m_registry, types, CONFIG_SYNC_PENDING);
            if (!config)
                return false;
            m_stick.set_current_step(StepSelect);
            config->syncState = CONFIG_SYNC_ACTIVE;
        }

        const Type type = config->type();
        const quint8 number = config->number;
        const bool rcSet = type == QConfiguration::CONFIG_TYPE_RC;
        switch (m_stick.current_step()) {
        case StepSelect:
            emit m_stick.signal_modem_set_progress(0);
            emit m_stick.signal_modem_set_max_progress(rcSet ? 3 : 2);
            m_stick.set_current_step(StepMemoryOrType);
            return m_stick.select_current_configuration(uchar(type), number);
        case StepMemoryOrType:
            m_stick.set_current_step(StepListOrValues);
            return rcSet ? m_stick.get_modem_memory(true) : m_params->load_params_devtype_from_modem(number);
        default:
            m_stick.set_current_step(StepDone);
            if (rcSet ? m_rcSetClient->load_rc_list_from_modem() : m_params->load_params_from_modem(number))
                return true;
            // Nothing to read (an empty set, no parameter for its type): the
            // next pass finishes it and goes on with the next one.
            break;
        }
    }
}

bool Configurations::prepare_load_configs_from_modem(QConfiguration::CONFIG_TYPE_T type)
{
    Q_UNUSED(type)
    m_stick.set_current_step(0);
    return true;
}

bool Configurations::load_unsynced_from_modem()
{
    if (m_dataSource != DATA_SOURCE_MODEM) {
        if (!m_stick.run_modem_operation_list(MODEM_OPERATION_LIST_CONNECT))
            return false;
        set_data_source(DATA_SOURCE_MODEM);
        for (int type = 0; type < QConfiguration::TypeCount; ++type)
            for (QConfiguration *config : m_registry->configurationsOfType(Type(type)))
                if (config->syncState == CONFIG_SYNC_DONE)
                    config->syncState = CONFIG_SYNC_NONE;
        m_registry->rebuild();
    }
    for (const Type type : contentTypes)
        for (QConfiguration *config : m_registry->configurationsOfType(type))
            if (config->syncState != CONFIG_SYNC_DONE)
                config->syncState = CONFIG_SYNC_PENDING;
    return read_pending_sets_keeping_current(MODEM_OPERATION_LIST_LOAD_UNSYNCED);
}

void Configurations::request_modem_configs()
{
    if (!load_config_numbers_from_modem())
        return;
    load_config_names_from_modem();
    load_links_from_modem(false);
    load_links_from_modem(true);
    load_exedev_numbers_from_modem();
}

void Configurations::modem_reload_all()
{
    // Without a stick there is nothing to read; the search finds it first.
    if (!m_stick.modem().connected())
        return;
    if (m_dataSource == DATA_SOURCE_MODEM)
        save_inner_exdev_hashes_to_modem(false, 255);
    m_stick.modem_on_port();
}

// Reading a set makes it current on the stick, and RC and parameter changes
// are written into the stick's current sets: afterwards the stick gets the
// program's current RC set and parameter set back.
bool Configurations::read_pending_sets_keeping_current(MODEM_OPERATION_LIST_T list)
{
    // Only the kinds where the read will select a set other than the
    // program's current one need it selected again. Parameter sets are read
    // only by the list that loads everything not loaded yet.
    QVector<Type> kinds{QConfiguration::CONFIG_TYPE_RC};
    if (list == MODEM_OPERATION_LIST_LOAD_UNSYNCED)
        kinds.append(QConfiguration::CONFIG_TYPE_PARAMS);
    QVector<Type> moved;
    for (const Type type : qAsConst(kinds)) {
        const QConfiguration *current = m_registry->currentConfiguration(type);
        if (!current)
            continue;
        for (const QConfiguration *c : m_registry->configurationsOfType(type))
            if (c != current && c->syncState == CONFIG_SYNC_PENDING) {
                moved.append(type);
                break;
            }
    }

    const bool read = m_stick.run_modem_operation_list(list);
    bool back = true;
    for (const Type type : qAsConst(moved)) {
        const QConfiguration *current = m_registry->currentConfiguration(type);
        if (current && m_stick.modem().connected()
            && !m_stick.select_current_configuration(uchar(type), current->number))
            back = false;
    }
    return read && back;
}
