#include "app/mainwindow.h"

#include "widgets/quserprompt.h"
#include "configs/configpayload.h"
#include "configs/configurations.h"
#include "configs/pendingsetsread.h"
#include "configs/qconfigregistry.h"
#include "configs/rcsetclient.h"
#include "stick/requestshape.h"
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
bool request_next_item(MainWindow &w, const ItemFamily &family)
{
    if (w.stick().modem().currentTransaction() != family.transaction || !w.stick().modem().connected())
        return false;
    QConfigRegistry &registry = *w.config_registry;

    Type chosenType = QConfiguration::CONFIG_TYPE_RC;
    int chosenNumber = -1;
    for (;;) {
        QConfiguration *stuck = firstInState(registry, family.types, CONFIG_SYNC_ACTIVE);
        if (!stuck)
            break;
        const Type type = stuck->type();
        const quint8 number = stuck->number;
        const auto answer = QUserPrompt::warning(
            &w, MainWindow::tr("Ошибка"),
            MainWindow::tr("Ошибка получения сведений об одной из конфигураций. Повторить запрос?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // The question runs an event loop: look everything up again.
        if (w.stick().modem().currentTransaction() != family.transaction || !w.stick().modem().connected())
            return false;
        QConfiguration *config = registry.configuration(type, number);
        if (!config || config->syncState != CONFIG_SYNC_ACTIVE)
            continue;
        if (answer == QMessageBox::Yes) {
            chosenType = type;
            chosenNumber = number;
            break;
        }
        emit w.stick().signal_modem_operation_single();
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

    return w.stick().send_modem_request(MODEM_COMMAND_READ_CONFIG_ITEM, 0,
                                configItemPayload(chosenType, quint8(chosenNumber), family.item, QByteArray()));
}

// Start of one family: marks its configurations pending and asks for the
// first. Outside a long operation it waits behind its own dialog.
bool start_item_family(MainWindow &w, const ItemFamily &family, const QString &text, bool busyDialog,
                       const std::function<bool()> &request)
{
    QConfigRegistry &registry = *w.config_registry;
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
    return w.stick().runRequest(shape, request);
}

} // namespace

// A configuration whose requests are all answered takes what they brought.
void MainWindow::finish_loaded_config(QConfiguration *config)
{
    config->syncState = CONFIG_SYNC_DONE;
    if (auto *rcSet = dynamic_cast<QRemoteControlsConfiguration *>(config)) {
        rcSet->setRemoteControls(configs().rc_set_client()->pending_rcs());
    } else if (auto *params = dynamic_cast<QDeviceParamsConfiguration *>(config)) {
        for (const QByteArray &block : qAsConst(pending_blocks)) {
            if (block.size() <= 2)
                continue;
            const quint16 index = quint16(quint8(block.at(0)) | (quint8(block.at(1)) << 8));
            params->setValue(index, block.mid(2));
        }
    }
}

bool MainWindow::load_config_numbers_from_modem()
{
    if (!stick().modem().connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_CONFIG_NUMBERS;
    shape.text = tr("Запрос списка конфигураций с USB-stick...");
    shape.listMaximum = 2;
    return stick().runRequest(shape,
                              [this] { return stick().send_modem_request(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0); });
}

bool MainWindow::load_config_names_from_modem()
{
    if (!stick().modem().connected() || family_count(*config_registry, namesFamily) == 0)
        return false;
    return start_item_family(*this, namesFamily, tr("Запрос имен конфигураций с USB-stick..."), true,
                             [this] { return request_modem_config_names(); });
}

bool MainWindow::request_modem_config_names() { return request_next_item(*this, namesFamily); }

bool MainWindow::load_links_from_modem(bool devices)
{
    const ItemFamily &family = devices ? deviceLinksFamily : standaloneLinksFamily;
    if (!stick().modem().connected() || family_count(*config_registry, family) == 0)
        return false;
    const QString text = devices ? tr("Запрос привязки блоков управления")
                                 : tr("Запрос параметров автономных конфигураций");
    return start_item_family(*this, family, text, false,
                             [this, devices] { return request_modem_config_links(devices); });
}

bool MainWindow::request_modem_config_links(bool devices)
{
    return request_next_item(*this, devices ? deviceLinksFamily : standaloneLinksFamily);
}

bool MainWindow::load_exedev_numbers_from_modem()
{
    if (!stick().modem().connected() || family_count(*config_registry, deviceIdsFamily) == 0)
        return false;
    start_item_family(*this, deviceIdsFamily, tr("Запрос параметров проинициализированных устройств..."),
                      false, [this] { return request_modem_exedev_ids(); });
    return true;
}

bool MainWindow::request_modem_exedev_ids() { return request_next_item(*this, deviceIdsFamily); }

bool MainWindow::load_inner_exdev_hashes_from_modem()
{
    if (!stick().modem().connected() || family_count(*config_registry, deviceHashesFamily) == 0
        || !(stick().modem().functionFlags() & MODEM_FUNCTION_DEVICE_HASHES))
        return false;
    return start_item_family(*this, deviceHashesFamily,
                             tr("Запрос параметров таблиц пультов БУ из памяти USB-stick"), false,
                             [this] { return request_modem_exdev_inner_hashes(); });
}

bool MainWindow::request_modem_exdev_inner_hashes() { return request_next_item(*this, deviceHashesFamily); }

bool MainWindow::load_next_config_from_modem()
{
    // Only the list that loads what is not yet loaded goes on after a
    // parameter set's device type; in any other list a parameter set left
    // over from a failed load would end the list there, RC sets unread.
    const QVector<Type> &types = stick().modem().operationListKind() == MODEM_OPERATION_LIST_LOAD_UNSYNCED
        ? contentTypes
        : rcSetsOnly;
    for (;;) {
        QConfiguration *config = firstInState(*config_registry, types, CONFIG_SYNC_ACTIVE);
        if (config && stick().current_step() >= StepDone) {
            finish_loaded_config(config);
            continue;
        }
        if (!config) {
            config = firstInState(*config_registry, types, CONFIG_SYNC_PENDING);
            if (!config)
                return false;
            stick().set_current_step(StepSelect);
            config->syncState = CONFIG_SYNC_ACTIVE;
        }

        const Type type = config->type();
        const quint8 number = config->number;
        const bool rcSet = type == QConfiguration::CONFIG_TYPE_RC;
        switch (stick().current_step()) {
        case StepSelect:
            emit stick().signal_modem_set_progress(0);
            emit stick().signal_modem_set_max_progress(rcSet ? 3 : 2);
            stick().set_current_step(StepMemoryOrType);
            return stick().select_current_configuration(uchar(type), number);
        case StepMemoryOrType:
            stick().set_current_step(StepListOrValues);
            return rcSet ? stick().get_modem_memory(true) : load_params_devtype_from_modem(number);
        default:
            stick().set_current_step(StepDone);
            if (rcSet ? configs().rc_set_client()->load_rc_list_from_modem() : load_params_from_modem(number))
                return true;
            // Nothing to read (an empty set, no parameter for its type): the
            // next pass finishes it and goes on with the next one.
            break;
        }
    }
}

bool MainWindow::prepare_load_configs_from_modem(QConfiguration::CONFIG_TYPE_T type)
{
    Q_UNUSED(type)
    stick().set_current_step(0);
    return true;
}

bool MainWindow::load_unsynced_from_modem()
{
    if (data_source != DATA_SOURCE_MODEM) {
        if (!stick().run_modem_operation_list(MODEM_OPERATION_LIST_CONNECT))
            return false;
        set_data_source(DATA_SOURCE_MODEM);
        for (int type = 0; type < QConfiguration::TypeCount; ++type)
            for (QConfiguration *config : config_registry->configurationsOfType(Type(type)))
                if (config->syncState == CONFIG_SYNC_DONE)
                    config->syncState = CONFIG_SYNC_NONE;
        config_registry->rebuild();
    }
    for (const Type type : contentTypes)
        for (QConfiguration *config : config_registry->configurationsOfType(type))
            if (config->syncState != CONFIG_SYNC_DONE)
                config->syncState = CONFIG_SYNC_PENDING;
    return readPendingSetsKeepingCurrent(*this, MODEM_OPERATION_LIST_LOAD_UNSYNCED);
}

void MainWindow::request_modem_configs()
{
    if (!load_config_numbers_from_modem())
        return;
    load_config_names_from_modem();
    load_links_from_modem(false);
    load_links_from_modem(true);
    load_exedev_numbers_from_modem();
}

void MainWindow::modem_reload_all()
{
    // Without a stick there is nothing to read; the search finds it first.
    if (!stick().modem().connected())
        return;
    if (data_source == DATA_SOURCE_MODEM)
        save_inner_exdev_hashes_to_modem(false, 255);
    stick().modem_on_port();
}
