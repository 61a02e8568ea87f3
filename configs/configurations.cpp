// The configurations' construction, their data source and saved state, what
// they do when the stick is found, lost or cleared, and the changes the
// other subsystems make in the registry.
#include "configs/configurations.h"

#include "configs/configsanswers.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "configs/qconfigtreewidget.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "stick/sticksession.h"
#include "widgets/quserprompt.h"

Configurations::Configurations(const Widgets &widgets, StickSession &stick, std::unique_ptr<QConfigRegistry> registry,
                               QObject *parent)
    : QObject(parent),
      m_widgets(widgets),
      m_stick(stick),
      m_registry(std::move(registry))
{
    Q_ASSERT(m_registry);
    m_tree = new QConfigTreeWidget(m_registry.get(), m_widgets.window);
    m_answers = std::make_unique<ConfigsAnswers>(*this);
    m_stick.add_client(*m_answers);
    m_params = std::make_unique<ParameterView>(m_widgets, m_stick, *m_registry, *this);
}

Configurations::~Configurations()
{
    m_stick.remove_client(*m_answers);
    // The view goes before the registry it shows.
    delete m_tree.data();
}

QConfigTreeWidget *Configurations::tree() const { return m_tree.data(); }

void Configurations::set_data_source(int source)
{
    m_dataSource = source;
    if (m_tree)
        m_tree->setSource(source);
    emit signal_data_source_changed(source);
}

void Configurations::need_saving()
{
    m_databaseSaved = false;
    set_data_source(m_dataSource);
}

void Configurations::stick_found()
{
    if (m_dataSource == DATA_SOURCE_FILE) {
        const QMessageBox::StandardButton answer = QUserPrompt::information(
            m_widgets.window, tr("Источник данных"),
            tr("Текущий источник данных конфигураций - файл, но к компьютеру подключен USB-stick. "
               "Загрузить данные конфигураций с USB_stick?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            m_stick.run_modem_operation_list(MODEM_OPERATION_LIST_STICK_INFO);
            m_registry->rebuild();
            return;
        }
    }

    bool loaded = false;
    if (m_stick.run_modem_operation_list(MODEM_OPERATION_LIST_CONNECT)) {
        m_databaseSaved = false;
        set_data_source(DATA_SOURCE_MODEM);
        for (QConfiguration *set : m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
            set->syncState = CONFIG_SYNC_PENDING;
        loaded = m_stick.run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_CONFIGS);
    } else {
        set_data_source(DATA_SOURCE_NONE);
    }

    clear_tables();
    auto forget = [this](QConfiguration::CONFIG_TYPE_T type) {
        for (QConfiguration *c : m_registry->configurationsOfType(type))
            if (c->syncState == CONFIG_SYNC_DONE)
                c->syncState = CONFIG_SYNC_NONE;
    };
    if (!loaded)
        forget(QConfiguration::CONFIG_TYPE_RC);
    forget(QConfiguration::CONFIG_TYPE_PARAMS);

    emit signal_stick_content_loaded();
    m_registry->rebuild();
}

void Configurations::stick_dropped()
{
    if (m_dataSource == DATA_SOURCE_MODEM)
        set_data_source(m_databaseSaved && !m_databasePath.isEmpty() ? DATA_SOURCE_FILE : DATA_SOURCE_NONE);
}

void Configurations::stick_formatted()
{
    if (m_dataSource == DATA_SOURCE_MODEM)
        m_stick.modem_on_port();
}

bool Configurations::edit_rc_set(uchar number, const std::function<void(QRemoteControlsConfiguration &)> &change)
{
    auto *set = dynamic_cast<QRemoteControlsConfiguration *>(
        m_registry->configuration(QConfiguration::CONFIG_TYPE_RC, number));
    if (!set)
        return false;
    change(*set);
    return true;
}

bool Configurations::edit_unit(uchar number, const std::function<void(QExeDeviceConfiguration &)> &change)
{
    QExeDeviceConfiguration *unit = exeDevice(*m_registry, number);
    if (!unit)
        return false;
    change(*unit);
    return true;
}

void Configurations::set_owner_in_every_set(uint id, QRemoteControl::RC_SYSTEM_T system, const QString &owner)
{
    for (QConfiguration *c : m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
        if (auto *set = dynamic_cast<QRemoteControlsConfiguration *>(c))
            set->setOwnerName(id, system, owner);
}

void Configurations::set_unit_rc_table_hash(uchar unit, const QByteArray &hash)
{
    if (QExeDeviceConfiguration *device = exeDevice(*m_registry, unit))
        device->rcTableHash = hash;
    m_registry->refreshRcSync();
}

void Configurations::retranslate()
{
    set_data_source(m_dataSource);
    m_registry->rebuild();
}
