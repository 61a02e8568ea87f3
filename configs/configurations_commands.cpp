#include "configs/configurations.h"

#include "widgets/qchoicedialog.h"
#include "widgets/quserprompt.h"
#include "configs/configpayload.h"
#include "configs/parameterview.h"
#include "configs/qconfigtreewidget.h"
#include "configs/rcsetclient.h"
#include "link/qinterface_manager.h"
#include "stick/requestshape.h"
#include "stick/sticksession.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <QTabWidget>
#include <QTimer>

#include <memory>

// Creating, renaming, deleting, linking and choosing configurations, and
// pairing control units. Every request waits in a modal dialog whose event
// loop may change the registry: configurations are looked up again by type
// and number after every wait, never kept as pointers across one.

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;

constexpr int pairingRetryMs = 2000;

bool isChoosable(int type)
{
    return type == QConfiguration::CONFIG_TYPE_RC || type == QConfiguration::CONFIG_TYPE_PARAMS
        || type == QConfiguration::CONFIG_TYPE_EXEDEV;
}

// A request outside a long operation: busy wait dialog, one frame, its result.
RequestShape waitShape(QModem::MODEM_TRANSACTION_T transaction, const QString &text)
{
    RequestShape shape;
    shape.transaction = transaction;
    shape.text = text;
    shape.followsList = false;
    return shape;
}

QList<quint8> unitsLinkedTo(QConfigRegistry *registry, quint8 rcSet, int except)
{
    QList<quint8> units;
    for (QConfiguration *c : registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c);
        if (unit && unit->rcLink == rcSet && int(unit->number) != except)
            units.append(unit->number);
    }
    return units;
}

bool sendLink(StickSession &stick, quint8 unit, quint8 rcSet)
{
    return stick.send_modem_request(MODEM_COMMAND_WRITE_CONFIG_ITEM, 0,
                                configItemPayload(QConfiguration::CONFIG_TYPE_EXEDEV, unit,
                                                  MODEM_CONFIG_ITEM_DEVICE_RC_SET, QByteArray(1, char(rcSet))));
}

// Creates a configuration, or gives one that exists its new name.
bool sendCreate(StickSession &stick, Type type, quint8 number, const QString &name)
{
    return stick.send_modem_request(MODEM_COMMAND_CREATE_CONFIG, 0, configNamePayload(type, number, name));
}

bool linkRequest(StickSession &stick, quint8 unit, quint8 rcSet)
{
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_SET_CONFIG_LINK;
    shape.text = Configurations::tr("Сохранение привязки...");
    return stick.runRequest(shape, [&stick, unit, rcSet] { return sendLink(stick, unit, rcSet); });
}

bool sendPairingRequest(StickSession &stick)
{
    return stick.send_modem_request(MODEM_COMMAND_INIT_DEVICE, stick.current_step() == QConfiguration::NoNumber ? 0 : 1);
}

} // namespace

// --- creating ---

uchar Configurations::modem_create_configuration(QConfiguration::CONFIG_TYPE_T type)
{
    const int limit = QConfiguration::maxNumber(type) + 1;
    int number = 0;
    while (number < limit && m_registry->configuration(type, quint8(number)))
        ++number;
    if (number >= limit) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                             type == QConfiguration::CONFIG_TYPE_EXEDEV
                                 ? tr("Достигнуто максимальное количество блоков управления. Добавление "
                                      "нового блока управления невозможно без удаления одного из "
                                      "существующих.")
                                 : tr("Достигнуто максимальное количество наборов данного типа. "
                                      "Добавление нового набора невозможно без удаления одного из "
                                      "существующих."));
        return QConfiguration::NoNumber;
    }

    const QString genitive = QConfigTreeWidget::genitiveName(type);
    while (true) {
        QString name;
        if (!QUserPrompt::getText(m_widgets.window, tr("Имя %1").arg(genitive),
                                  tr("Введите имя нового %1 (от 1 до 15 символов)").arg(genitive), &name))
            return QConfiguration::NoNumber;
        if (!QConfiguration::isValidName(name)) {
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                                 tr("Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2")
                                     .arg(genitive)
                                     .arg(name.size()));
            continue;
        }
        // Looked up now: the registry may have changed while the dialog was open.
        if (QConfigRegistry::nameTaken(m_registry->configurationsOfType(type), name)) {
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                                 tr("%1 с данным именем уже существует.").arg(QConfigTreeWidget::nominativeName(type)));
            continue;
        }
        if (m_registry->configuration(type, quint8(number))) {
            // Taken meanwhile (the stick was read again): the next free one.
            while (number < limit && m_registry->configuration(type, quint8(number)))
                ++number;
            if (number >= limit)
                return QConfiguration::NoNumber;
        }
        if (!add_configuration(type, quint8(number), name))
            return QConfiguration::NoNumber;
        // A control unit carries the number the stick gave it when paired.
        return type == QConfiguration::CONFIG_TYPE_EXEDEV ? m_pairedUnitNumber : uchar(number);
    }
}

bool Configurations::add_configuration(QConfiguration::CONFIG_TYPE_T type, uchar number, QString name)
{
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_CREATE_CONFIG;
    shape.text = tr("Создание конфигурации...");
    // Inside the writer the answer continues the writer.
    if (m_stick.modem().operationListKind() != 0) {
        return m_stick.runRequest(shape, [this, type, number, name] { return sendCreate(m_stick, type, number, name); });
    }

    if (type == QConfiguration::CONFIG_TYPE_EXEDEV) {
        while (true) {
            m_stick.set_current_step(QConfiguration::NoNumber);
            m_pairedUnitNumber = QConfiguration::NoNumber;
            if (!initialize_device())
                return false;
            if (m_pairedUnitNumber == QConfiguration::NoNumber)
                return false;
            if (!m_registry->configuration(type, m_pairedUnitNumber))
                break;
            const QMessageBox::StandardButton answer = QUserPrompt::warning(
                m_widgets.window, tr("Внимание"),
                tr("Принято сообщение от блока управления, который уже зарегистрирован в USB-stick. "
                   "Повторить попытку инициализации нового блока управления?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer != QMessageBox::Yes)
                return false;
        }
        number = m_pairedUnitNumber;
    }

    shape.followsList = false;
    const bool created =
        m_stick.runRequest(shape, [this, type, number, name] { return sendCreate(m_stick, type, number, name); });

    if (type != QConfiguration::CONFIG_TYPE_EXEDEV) {
        if (!created)
            return false;
        std::unique_ptr<QConfiguration> made;
        if (type == QConfiguration::CONFIG_TYPE_RC)
            made = std::make_unique<QRemoteControlsConfiguration>(number, name);
        else if (type == QConfiguration::CONFIG_TYPE_PARAMS)
            made = std::make_unique<QDeviceParamsConfiguration>(number, name, QDeviceParamsConfiguration::NoDeviceType);
        else
            made = std::make_unique<QLinkConfiguration>(number, name);
        if (!m_registry->configuration(type, number))
            m_registry->addConfiguration(type, std::move(made));
        m_registry->rebuild();
        return true;
    }

    // The stick holds the paired unit whether or not it took the name.
    if (!m_registry->configuration(type, number))
        m_registry->addConfiguration(type, std::make_unique<QExeDeviceConfiguration>(number, created ? name : QString()));
    else if (created)
        m_registry->configuration(type, number)->name = name;
    for (QConfiguration *c : m_registry->configurationsOfType(type))
        c->syncState = c->number == number ? CONFIG_SYNC_PENDING : CONFIG_SYNC_NONE;
    m_stick.runRequest(waitShape(QModem::MODEM_TRANSACTION_GET_DEVICE_IDS, tr("Создание конфигурации...")),
               [this] { return request_modem_exedev_ids(); });
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    m_registry->rebuild();
    return created;
}

// --- renaming and deleting ---

void Configurations::rename_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number, QString name)
{
    if (!m_stick.modem().connected())
        return;
    const bool renamed =
        m_stick.runRequest(waitShape(QModem::MODEM_TRANSACTION_CREATE_CONFIG, tr("Изменение параметров набора...")),
                   [this, type, number, name] { return sendCreate(m_stick, type, number, name); });
    QConfiguration *config = m_registry->configuration(type, number);
    if (!renamed || !config)
        return;
    config->name = name;
    m_registry->rebuild();
    switch (type) {
    case QConfiguration::CONFIG_TYPE_PARAMS:
        m_params->update_params_table_header();
        break;
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        emit signal_unit_renamed(number);
        break;
    case QConfiguration::CONFIG_TYPE_RC:
        m_rcSetClient->update_rc_table_header();
        break;
    default:
        break;
    }
}

void Configurations::delete_configuration(QConfiguration::CONFIG_TYPE_T type, unsigned char number)
{
    if (!m_stick.modem().connected())
        return;
    if (type == QConfiguration::CONFIG_TYPE_RC) {
        for (const quint8 unit : unitsLinkedTo(m_registry.get(), number, -1)) {
            if (!set_link_exdev_to_rc_config(unit, QConfiguration::NoNumber))
                return;
        }
    }

    QByteArray payload;
    payload.append(char(type));
    payload.append(char(number));
    if (!m_stick.runRequest(waitShape(QModem::MODEM_TRANSACTION_DELETE_CONFIG, tr("Удаление набора...")),
                    [this, payload] { return m_stick.send_modem_request(MODEM_COMMAND_DELETE_CONFIG, 0, payload); }))
        return;

    const bool isCurrent = m_registry->currentNumber(type) == number;
    RcSetClient &rcs = *m_rcSetClient;
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        if (isCurrent && rcs.rc_table_kind() == DATA_SOURCE_MODEM)
            rcs.fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
        break;
    case QConfiguration::CONFIG_TYPE_PARAMS:
        if (isCurrent && m_params->params_table_kind() == DATA_SOURCE_MODEM)
            m_params->show_params_config(DATA_SOURCE_NONE, QDeviceParamsConfiguration(255, QString(), 255));
        break;
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        if (isCurrent && rcs.rc_table_kind() == DATA_SOURCE_EXEDEV)
            rcs.fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
        emit signal_unit_deleted(number);
        if (isCurrent && m_params->params_table_kind() == DATA_SOURCE_EXEDEV)
            m_params->show_params_config(DATA_SOURCE_NONE, QDeviceParamsConfiguration(255, QString(), 255));
        break;
    default:
        break;
    }
    m_registry->removeConfiguration(type, number);
    m_registry->rebuild();
}

// --- linking ---

bool Configurations::set_link_exdev_to_rc_config(uchar unit, uchar rcSet)
{
    if (!exeDevice(*m_registry, unit))
        return false;
    const bool inList = m_stick.modem().operationListKind() != 0;
    // One set, one unit: the others that point at the set lose the link on
    // the stick too, or the next read brings it back. Inside a long
    // operation only one request can be under way, so there only the
    // registry forgets them.
    if (rcSet != QConfiguration::NoNumber && !inList) {
        for (const quint8 other : unitsLinkedTo(m_registry.get(), rcSet, unit)) {
            if (!linkRequest(m_stick, other, QConfiguration::NoNumber))
                return false;
            if (QExeDeviceConfiguration *o = exeDevice(*m_registry, other))
                o->rcLink = QConfiguration::NoNumber;
        }
    }
    if (!linkRequest(m_stick, unit, rcSet))
        return false;
    if (rcSet != QConfiguration::NoNumber) {
        for (const quint8 other : unitsLinkedTo(m_registry.get(), rcSet, unit))
            if (QExeDeviceConfiguration *o = exeDevice(*m_registry, other))
                o->rcLink = QConfiguration::NoNumber;
    }
    QExeDeviceConfiguration *linked = exeDevice(*m_registry, unit);
    if (!linked)
        return false;
    linked->rcLink = rcSet;
    m_registry->rebuild();
    return true;
}

// --- choosing ---

bool Configurations::modem_configuration_chosen(QConfiguration::CONFIG_TYPE_T type, unsigned char number)
{
    RcSetClient &rcs = *m_rcSetClient;
    if (m_dataSource == DATA_SOURCE_MODEM) {
        const QConfiguration *chosen = m_registry->configuration(type, number);
        if (!chosen)
            return false;
        const int noted = chosen->syncState;
        bool otherUnitShown = false;
        if (type == QConfiguration::CONFIG_TYPE_EXEDEV) {
            const QConfiguration *current = m_registry->currentConfiguration(type);
            otherUnitShown = rcs.rc_table_kind() == DATA_SOURCE_EXEDEV && (!current || current->number != number);
        }
        if (!m_stick.select_current_configuration(uchar(type), number))
            return false;
        m_registry->setCurrentConfiguration(type, number);
        if (otherUnitShown)
            rcs.fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());

        const bool content = type == QConfiguration::CONFIG_TYPE_RC || type == QConfiguration::CONFIG_TYPE_PARAMS;
        if (content && noted != CONFIG_SYNC_DONE) {
            rcs.clear_pending_rcs();
            m_params->forget_pending_blocks();
            const bool read = m_stick.run_modem_operation_list(type == QConfiguration::CONFIG_TYPE_RC
                                                           ? MODEM_OPERATION_LIST_LOAD_RC_SET
                                                           : MODEM_OPERATION_LIST_LOAD_PARAM_SET);
            QConfiguration *current = m_registry->currentConfiguration(type);
            if (!read) {
                if (current)
                    current->syncState = CONFIG_SYNC_SKIPPED;
                rcs.clear_pending_rcs();
                m_params->forget_pending_blocks();
                return false;
            }
            if (current) {
                if (dynamic_cast<QRemoteControlsConfiguration *>(current))
                    rcs.forget_tooltip_row();
                finish_loaded_config(current);
            }
        } else if (QConfiguration *current = m_registry->currentConfiguration(type)) {
            current->syncState = CONFIG_SYNC_DONE;
        }
    } else {
        m_registry->setCurrentConfiguration(type, number);
    }

    switch (type) {
    case QConfiguration::CONFIG_TYPE_PARAMS: {
        m_widgets.tabs->setCurrentIndex(1);
        const auto *params =
            dynamic_cast<const QDeviceParamsConfiguration *>(m_registry->currentConfiguration(type));
        m_params->show_params_config(m_dataSource, params ? QDeviceParamsConfiguration(*params)
                                                          : QDeviceParamsConfiguration(255, QString(), 255));
        m_params->forget_pending_blocks();
        break;
    }
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        emit signal_state_changed();
        break;
    case QConfiguration::CONFIG_TYPE_RC: {
        rcs.forget_tooltip_row();
        m_widgets.tabs->setCurrentIndex(0);
        const auto *set = currentRcSet(*m_registry);
        rcs.fill_rc_table(m_dataSource, set ? set->remoteControls() : QList<QRemoteControl>());
        rcs.clear_pending_rcs();
        break;
    }
    default:
        break;
    }
    m_registry->rebuild();
    return true;
}

// Nothing chosen is shown any more: the journal, the RC table and the
// parameters table empty, no configuration current.
void Configurations::clear_tables()
{
    emit signal_tables_cleared();
    m_rcSetClient->fill_rc_table(DATA_SOURCE_NONE, QList<QRemoteControl>());
    m_params->show_params_config(DATA_SOURCE_NONE, QDeviceParamsConfiguration(255, QString(), 255));
    m_registry->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, 255);
    m_registry->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 255);
    m_registry->setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 255);
}

bool Configurations::modem_exe_device_choose(uchar unit)
{
    if (!m_stick.modem().connected())
        return false;
    if (!m_stick.confirm_leave_stand_alone_mode())
        return false;
    auto isCurrent = [this, unit] {
        const QConfiguration *current = m_registry->currentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV);
        return current && current->number == unit;
    };
    if (!isCurrent())
        modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit);
    if (!isCurrent())
        return false;
    const QExeDeviceConfiguration *device = exeDevice(*m_registry, unit);
    if (device && quint8(device->version().at(0)) != 0)
        return true;
    return m_stick.get_device_version(unit, false);
}

uchar Configurations::choose_configuration(QConfiguration::CONFIG_TYPE_T type, bool withCreate)
{
    if (!isChoosable(type))
        return QConfiguration::NoNumber;
    QString createText;
    QString caption;
    QString text;
    QString icon;
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        createText = tr("Создать новый набор пультов...");
        caption = tr("Выбор набора пультов");
        text = tr("Выберите набор пультов для продолжения операции.");
        icon = QStringLiteral(":/images/control_object.png");
        break;
    case QConfiguration::CONFIG_TYPE_PARAMS:
        createText = tr("Создать новый набор параметров...");
        caption = tr("Выбор набора параметров");
        text = tr("Выберите набор параметров для продолжения операции.");
        icon = QStringLiteral(":/images/sliders.png");
        break;
    default:
        createText = tr("Поиск нового блока управления...");
        caption = tr("Выбор блока управления");
        text = tr("Выберите блок управления для продолжения операции.");
        icon = QStringLiteral(":/images/box.png");
        break;
    }

    QStringList choices;
    if (withCreate)
        choices.append(createText);
    // Numbers now, for the answer: the registry may change while the dialog waits.
    QList<quint8> numbers;
    for (const QConfiguration *c : m_registry->configurationsOfType(type)) {
        choices.append(shownName(c->name));
        numbers.append(c->number);
    }

    // Nothing to choose and nothing to create: a dialog could only be cancelled.
    if (choices.isEmpty())
        return QConfiguration::NoNumber;
    QChoiceDialog dialog(m_widgets.window, false, choices, caption, text);
    for (int i = 0; i < choices.size(); ++i)
        dialog.setButtonIcon(i, withCreate && i == 0 ? QIcon() : QIcon(icon));
    if (QUserPrompt::exec(&dialog) != QDialog::Accepted || dialog.selectedIndexes().isEmpty())
        return QConfiguration::NoNumber;
    int index = dialog.selectedIndexes().first();
    if (withCreate) {
        if (index == 0)
            return modem_create_configuration(type);
        --index;
    }
    if (index < 0 || index >= numbers.size())
        return QConfiguration::NoNumber;
    return numbers.at(index);
}

// --- pairing ---

bool Configurations::initialize_device()
{
    // A retry left over from an earlier pairing must not send into this one.
    if (m_pairingTimer)
        m_pairingTimer->stop();
    RequestShape shape = waitShape(
        QModem::MODEM_TRANSACTION_INIT_DEVICE,
        m_stick.current_step() == QConfiguration::NoNumber
            ? tr("Инициализация нового блока управления... <br><b>Введите блок управления в режим сопряжения с USB_stick</b>")
            : tr("Возобновление связи с блоком управления... <br><b>Введите блок управления в режим сопряжения с USB_stick</b>"));
    shape.cancelVisible = true;
    const bool accepted =
        m_stick.modem().connected() && m_stick.runRequest(shape, [this] { return sendPairingRequest(m_stick); });
    // Whatever ended the wait, no poll is left on its way or due.
    if (m_pairingTimer)
        m_pairingTimer->stop();
    m_stick.stop_command();
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    return accepted;
}

void Configurations::send_devinit_message()
{
    if (m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_INIT_DEVICE)
        return;
    // Nothing would ever answer a request the link refused.
    if (!sendPairingRequest(m_stick))
        emit m_stick.signal_modem_operation_fail();
}

void Configurations::schedule_devinit_message()
{
    if (!m_pairingTimer) {
        m_pairingTimer = new QTimer(this);
        m_pairingTimer->setSingleShot(true);
        m_pairingTimer->setTimerType(Qt::PreciseTimer);
        m_pairingTimer->setInterval(pairingRetryMs);
        connect(m_pairingTimer, &QTimer::timeout, this, &Configurations::send_devinit_message);
    }
    // One timer: a retry asked for while one is armed replaces it.
    m_pairingTimer->start();
}

void Configurations::reinitialize_exdev(unsigned char unit)
{
    m_stick.set_current_step(unit);
    initialize_device();
}
