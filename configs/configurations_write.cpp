#include "configs/configurations.h"

#include "widgets/quserprompt.h"
#include "configs/configpayload.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "configs/rcsetclient.h"
#include "stick/requestshape.h"
#include "stick/sticksession.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

// Writing configurations to the stick: everything of a database file, one
// configuration after the other as steps of one long operation, and the
// single items (a unit's identifier and links, a stand-alone set's links,
// the RC-table hashes the stick keeps for its control units).

namespace {

// A hash item carries exactly 8 bytes; anything shorter is no hash to keep.
bool has_table_hash(const QExeDeviceConfiguration &unit)
{
    return unit.rcTableHash.size() >= QRemoteControlsConfiguration::HashSize;
}

using Type = QConfiguration::CONFIG_TYPE_T;

// The kinds written, in the order the writer takes them.
const QVector<Type> writtenTypes{QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                                 QConfiguration::CONFIG_TYPE_EXEDEV, QConfiguration::CONFIG_TYPE_LINK};

int stepCount(Type type)
{
    return type == QConfiguration::CONFIG_TYPE_LINK ? 2 : 3;
}

// The applicable parameters of a set that hold a value.
int knownValues(const QDeviceParamsConfiguration &params)
{
    int n = 0;
    for (const quint16 index : params.applicableParams())
        if (!params.value(index).isEmpty())
            ++n;
    return n;
}

} // namespace

bool Configurations::save_inner_exdev_hashes_to_modem(bool one, uchar unit)
{
    if (!m_stick.modem().connected() || !(m_stick.modem().functionFlags() & MODEM_FUNCTION_DEVICE_HASHES))
        return false;
    // At the user level the stick refuses every write to its memory: asking
    // would only show the user a rights error for a command never given.
    if (m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_USER)
        return false;
    const auto &units = m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV);
    if (units.isEmpty())
        return false;
    int k = 0;
    for (QConfiguration *c : units) {
        const auto *device = dynamic_cast<const QExeDeviceConfiguration *>(c);
        if (!device || !has_table_hash(*device) || (one && c->number != unit)) {
            c->syncState = CONFIG_SYNC_DONE;
        } else {
            c->syncState = CONFIG_SYNC_PENDING;
            ++k;
        }
    }
    if (k == 0)
        return false;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_SET_DEVICE_HASHES;
    shape.text = tr("Запись параметров таблиц пультов БУ в память USB-stick");
    shape.listMaximum = k + 1;
    shape.style = 0;
    shape.maximum = units.size();
    return m_stick.runRequest(shape, [this] { return set_modem_exdev_inner_hashes(); });
}

bool Configurations::set_modem_exdev_inner_hashes()
{
    if (m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_SET_DEVICE_HASHES)
        return false;
    for (QConfiguration *c : m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        const auto *device = dynamic_cast<const QExeDeviceConfiguration *>(c);
        if (c->syncState != CONFIG_SYNC_PENDING || !device)
            continue;
        // Stays pending until its answer; the step handling marks it done.
        return m_stick.send_modem_request(MODEM_COMMAND_WRITE_CONFIG_ITEM, 0,
                                  configItemPayload(QConfiguration::CONFIG_TYPE_EXEDEV, c->number,
                                                    MODEM_CONFIG_ITEM_DEVICE_HASH,
                                                    device->rcTableHash.left(QRemoteControlsConfiguration::HashSize)));
    }
    return false;
}

bool Configurations::prepare_save_configs_to_modem(QConfiguration::CONFIG_TYPE_T type)
{
    const QConfigRegistry::ConfigurationList &list = m_registry->configurationsOfType(type);
    const int n = list.size();
    int total = 0;
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        total = 2 * n + 1;
        for (const QConfiguration *c : list)
            if (const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c))
                total += set->remoteControls().size();
        break;
    case QConfiguration::CONFIG_TYPE_PARAMS:
        total = 3 * n + 1;
        for (const QConfiguration *c : list)
            if (const auto *params = dynamic_cast<const QDeviceParamsConfiguration *>(c))
                total += knownValues(*params);
        break;
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        total = 4 * n + 1;
        break;
    default:
        total = 2 * n + 1;
        break;
    }
    emit m_stick.signal_modem_set_max_progress(total);
    emit m_stick.signal_modem_set_progress(0);
    for (const Type t : writtenTypes)
        for (QConfiguration *c : m_registry->configurationsOfType(t))
            c->syncState = t == type ? CONFIG_SYNC_PENDING : CONFIG_SYNC_DONE;
    m_stick.set_current_step(0);
    return true;
}

bool Configurations::copy_next_config_to_modem()
{
    QConfiguration *config = firstInState(*m_registry, writtenTypes, CONFIG_SYNC_ACTIVE);
    if (config && m_stick.current_step() >= stepCount(config->type())) {
        config->syncState = CONFIG_SYNC_DONE;
        config = nullptr;
    }
    if (!config) {
        config = firstInState(*m_registry, writtenTypes, CONFIG_SYNC_PENDING);
        if (!config)
            return false;
        m_stick.set_current_step(0);
        config->syncState = CONFIG_SYNC_ACTIVE;
    }

    const int step = m_stick.current_step();
    m_stick.set_current_step(step + 1);
    const Type type = config->type();
    const quint8 number = config->number;
    const QString name = config->name;
    if ((step == 0 && type != QConfiguration::CONFIG_TYPE_EXEDEV)
        || (step == 1 && type == QConfiguration::CONFIG_TYPE_EXEDEV))
        return add_configuration(type, number, name);

    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
    case QConfiguration::CONFIG_TYPE_PARAMS:
        if (step == 1)
            return m_stick.select_current_configuration(uchar(type), number);
        if (type == QConfiguration::CONFIG_TYPE_RC) {
            const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(config);
            if (set && !set->remoteControls().isEmpty()
                && m_rcSetClient->save_rc_list_to_modem(set->remoteControls(), false))
                return true;
        } else {
            const auto *params = dynamic_cast<const QDeviceParamsConfiguration *>(config);
            if (params && knownValues(*params) > 0 && m_params->save_params_config_to_modem(*params))
                return true;
        }
        // Nothing to write for this one: on with the next.
        return copy_next_config_to_modem();
    case QConfiguration::CONFIG_TYPE_EXEDEV: {
        const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(config);
        if (!unit)
            return copy_next_config_to_modem();
        if (step == 0)
            return save_exedev_number_to_modem(number, unit->id);
        return save_links_to_modem(type, number, QByteArray(1, char(unit->rcLink)));
    }
    default: {
        const auto *link = dynamic_cast<const QLinkConfiguration *>(config);
        if (!link)
            return copy_next_config_to_modem();
        QByteArray links;
        for (const quint8 b : link->links)
            links.append(char(b));
        return save_links_to_modem(type, number, links);
    }
    }
}

bool Configurations::save_links_to_modem(QConfiguration::CONFIG_TYPE_T type, uchar number, QByteArray data)
{
    if (m_stick.modem().operationListKind() == 0)
        return false;
    const bool unit = type == QConfiguration::CONFIG_TYPE_EXEDEV;
    if (!unit && type != QConfiguration::CONFIG_TYPE_LINK)
        return false;
    m_params->forget_pending_blocks();
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_WRITE_CONFIG_DATA;
    shape.text = unit ? tr("Запись привязки блока управления...") : tr("Запись параметров автономных конфигураций...");
    const QByteArray payload = configItemPayload(
        type, number, unit ? MODEM_CONFIG_ITEM_DEVICE_RC_SET : MODEM_CONFIG_ITEM_LINKS, data);
    return m_stick.runRequest(
        shape, [this, payload] { return m_stick.send_modem_request(MODEM_COMMAND_WRITE_CONFIG_ITEM, 0, payload); });
}

bool Configurations::save_exedev_number_to_modem(uchar number, uint id)
{
    if (m_stick.modem().operationListKind() == 0)
        return false;
    m_params->forget_pending_blocks();
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_WRITE_CONFIG_DATA;
    shape.text = tr("Создание конфигурации...");
    QByteArray data;
    for (int i = 0; i < 4; ++i)
        data.append(char((id >> (8 * i)) & 0xFF));
    const QByteArray payload =
        configItemPayload(QConfiguration::CONFIG_TYPE_EXEDEV, number, MODEM_CONFIG_ITEM_DEVICE_ID, data);
    return m_stick.runRequest(
        shape, [this, payload] { return m_stick.send_modem_request(MODEM_COMMAND_WRITE_CONFIG_ITEM, 0, payload); });
}

bool Configurations::save_all_to_modem()
{
    if (m_dataSource != DATA_SOURCE_FILE && m_dataSource != DATA_SOURCE_BACKUP)
        return true;
    // The writer marks what it writes; a write that fails leaves the
    // registry as the file gave it.
    struct Noted
    {
        Type type;
        quint8 number;
        int state;
    };
    QList<Noted> states;
    for (const Type type : writtenTypes)
        for (const QConfiguration *c : m_registry->configurationsOfType(type))
            states.append(Noted{type, c->number, c->syncState});
    const bool started = m_stick.modem().connected();

    // Where the job stood when it failed. The erase comes first, and while
    // it runs the step counts the pages the stick took: none taken, and the
    // page asked for refused by the stick itself (or never sent), means the
    // stick still holds what it held.
    bool failed = false;
    MODEM_OPERATION_T failedAt = MODEM_OPERATION_END;
    int pagesTaken = 0;
    bool pageUnsettled = false;
    const QMetaObject::Connection watch = connect(&m_stick, &StickSession::signal_modem_operation_fail, this, [&] {
        if (failed)
            return;
        failed = true;
        failedAt = m_stick.modem().currentOperation();
        pagesTaken = m_stick.current_step();
        pageUnsettled = m_stick.modem().currentTransaction() == QModem::MODEM_TRANSACTION_FORMAT_MODEM
                        && !m_stick.judged_answer_refused();
    });
    const bool written = m_stick.run_modem_operation_list(MODEM_OPERATION_LIST_SAVE_ALL);
    disconnect(watch);
    if (!written) {
        for (const Noted &noted : qAsConst(states))
            if (QConfiguration *c = m_registry->configuration(noted.type, noted.number))
                c->syncState = noted.state;
        // Once the erase has begun, say so rather than leave the user
        // believing the stick still holds what it held; a first page that
        // got no readable answer may have been carried out.
        if (!started)
            return false;
        const bool inErase = failed && failedAt == MODEM_OPERATION_FORMAT_MODEM;
        if (failed && failedAt != MODEM_OPERATION_END && (!inErase || pagesTaken > 0))
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                                 tr("Запись конфигураций в USB-stick не завершена. Память USB-stick была "
                                    "очищена, и теперь в нем находится только часть конфигураций. "
                                    "Повторите запись конфигураций в USB-stick."));
        else if (inErase && pageUnsettled)
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                                 tr("Запись конфигураций в USB-stick не выполнена: USB-stick не подтвердил и не "
                                    "отклонил очистку памяти, и часть его памяти может быть уже очищена. "
                                    "Повторите запись конфигураций в USB-stick."));
        else
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                                 tr("Запись конфигураций в USB-stick не выполнена. Содержимое USB-stick не "
                                    "изменилось."));
        return false;
    }
    set_data_source(DATA_SOURCE_MODEM);
    clear_tables();
    m_registry->rebuild();
    return true;
}
