#include "configs/parameterview.h"

#include "configs/configpayload.h"
#include "configs/configurations.h"
#include "configs/paramsanswers.h"

#include "widgets/quserprompt.h"
#include "configs/qconfigregistry.h"
#include "configs/qpropertywidget.h"
#include "stick/requestshape.h"
#include "stick/sticksession.h"
#include "stick/stickstep.h"
#include "model/qexedeviceconfiguration.h"
#include "model/shownname.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

// The parameters view, its commands, and the transfers of parameter values.

namespace {

QByteArray param_id_bytes(quint16 id)
{
    QByteArray bytes;
    bytes.append(char(id & 0xFF));
    bytes.append(char(id >> 8));
    return bytes;
}

// A write carries one value byte: anything beyond it must be zero, or the
// parameter would get another value than the one shown.
bool fits_one_byte(const QByteArray &value)
{
    for (int i = 1; i < value.size(); ++i)
        if (value.at(i) != 0)
            return false;
    return true;
}

QDeviceParamsConfiguration empty_set()
{
    return QDeviceParamsConfiguration(QConfiguration::NoNumber, QString(), QDeviceParamsConfiguration::NoDeviceType);
}

QDeviceParamsConfiguration *params_set(QConfigRegistry &registry, quint8 number)
{
    return dynamic_cast<QDeviceParamsConfiguration *>(
        registry.configuration(QConfiguration::CONFIG_TYPE_PARAMS, number));
}

// Copies the values of every parameter the source has for its type.
QDeviceParamsConfiguration with_values_of(const QDeviceParamsConfiguration &target,
                                          const QDeviceParamsConfiguration &source)
{
    QDeviceParamsConfiguration params(target);
    params.resetValues();
    params.deviceType = source.deviceType;
    for (const quint16 index : source.applicableParams())
        params.setValue(index, source.value(index));
    return params;
}

constexpr int shownDeviceType = 4;
constexpr quint8 versionTypeFirst = 0x60;
constexpr quint8 versionTypeLast = 0x6F;

// The parameters table shares its width between the row names and the
// editors: the editors get what their texts need, the names the rest,
// wrapped onto more lines where one line is too narrow. Refitted whenever
// the table changes size or is filled anew.
class ParamsTableFit : public QObject
{
public:
    explicit ParamsTableFit(QTableWidget *table) : QObject(table), m_table(table)
    {
        QHeaderView *names = table->verticalHeader();
        names->setTextElideMode(Qt::ElideNone);
        names->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) | Qt::Alignment(Qt::TextWordWrap));
        table->installEventFilter(this);
    }

    static ParamsTableFit *of(QTableWidget *table)
    {
        for (QObject *child : table->children())
            if (auto *fit = dynamic_cast<ParamsTableFit *>(child))
                return fit;
        return new ParamsTableFit(table);
    }

    void fit()
    {
        if (m_fitting)
            return;
        m_fitting = true;
        const int width = m_table->contentsRect().width();
        // Rows that overflow the height bring a scroll bar that takes its
        // width from the editors.
        if (!fitWidth(width))
            fitWidth(width - m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table));
        m_table->doItemsLayout();
        m_fitting = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_table) {
            switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                fit();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Lays the table out for this width; false when its rows then need a
    // vertical scroll bar.
    bool fitWidth(int width)
    {
        QHeaderView *names = m_table->verticalHeader();
        QHeaderView *top = m_table->horizontalHeader();
        const int grid = m_table->showGrid() ? 1 : 0;
        const int margin = m_table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, names);
        const QFontMetrics metrics(names->font());

        // The spin boxes of all rows in one column where there is room:
        // every range asks for the room of the widest.
        int range = 0;
        for (int row = 0; row < m_table->rowCount(); ++row)
            if (const auto *editor = qobject_cast<QPropertyWidget *>(m_table->cellWidget(row, 0)))
                range = std::max(range, editor->rangeTextWidth());
        for (int row = 0; row < m_table->rowCount(); ++row)
            if (auto *editor = qobject_cast<QPropertyWidget *>(m_table->cellWidget(row, 0)))
                editor->setRangeWidth(range);

        // What the editors need to show every text whole; where the names
        // leave less, a range gives way first.
        int editors = top->count() > 0 ? top->sectionSizeHint(0) : 0;
        int narrowest = 0; // the widest word of the names: never broken
        for (int row = 0; row < m_table->rowCount(); ++row) {
            if (const auto *editor = qobject_cast<const QPropertyWidget *>(m_table->cellWidget(row, 0)))
                editors = std::max(editors, editor->sizeHint().expandedTo(editor->minimumSize()).width() + grid);
            for (const QString &word : nameOf(row).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                narrowest = std::max(narrowest, metrics.horizontalAdvance(word));
        }
        const int limit = std::max(narrowest + 2 * margin, width - editors);
        names->setMaximumWidth(limit);
        const int shown = std::min(std::max(names->minimumWidth(), names->sizeHint().width()), limit);
        const int textWidth = std::max(1, shown - 2 * margin);

        int height = top->isVisible() ? top->sizeHint().height() : 0;
        for (int row = 0; row < m_table->rowCount(); ++row) {
            const QString name = nameOf(row);
            const QRect text = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20),
                                                    Qt::AlignLeft | Qt::TextWordWrap, name);
            int rowHeight = std::max(names->defaultSectionSize(), text.height() + 2 * margin);
            if (const QWidget *editor = m_table->cellWidget(row, 0))
                rowHeight = std::max(rowHeight, editor->sizeHint().height() + grid);
            names->resizeSection(row, rowHeight);
            height += rowHeight;
            // A name that cannot be shown whole says itself on hovering.
            if (QTableWidgetItem *item = m_table->verticalHeaderItem(row))
                item->setToolTip(text.width() > textWidth ? name : QString());
        }
        return height <= m_table->contentsRect().height();
    }

    QString nameOf(int row) const
    {
        const QTableWidgetItem *item = m_table->verticalHeaderItem(row);
        return item ? item->text() : QString();
    }

    QTableWidget *m_table;
    bool m_fitting = false;
};

} // namespace

ParameterView::ParameterView(const Widgets &widgets, StickSession &stick, QConfigRegistry &registry,
                             Configurations &configs, QObject *parent)
    : QObject(parent),
      m_widgets(widgets),
      m_stick(stick),
      m_registry(registry),
      m_configs(configs),
      m_answers(std::make_unique<ParamsAnswers>(*this)),
      m_currentParams(empty_set())
{
    m_stick.add_client(*m_answers);
}

ParameterView::~ParameterView() = default;

bool ParameterView::load_params_devtype_from_modem(uchar number)
{
    if (!m_stick.modem().connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE;
    shape.text = tr("Запрос данных...");
    shape.listMaximum = 2;
    const QByteArray payload =
        configItemPayload(QConfiguration::CONFIG_TYPE_PARAMS, number, MODEM_CONFIG_ITEM_DEVICE_TYPE, QByteArray());
    return m_stick.runRequest(
        shape, [this, payload] { return m_stick.send_modem_request(MODEM_COMMAND_READ_CONFIG_ITEM, 0, payload); });
}

bool ParameterView::load_params_from_modem(uchar number)
{
    auto *set = dynamic_cast<QDeviceParamsConfiguration *>(
        m_registry.configuration(QConfiguration::CONFIG_TYPE_PARAMS, number));
    if (!set)
        return false;
    m_pendingBlocks.clear();
    for (const quint16 index : set->applicableParams())
        m_pendingBlocks.append(param_id_bytes(index));

    const bool inList = m_stick.modem().operationListKind() != 0;
    if (m_pendingBlocks.isEmpty()) {
        if (!inList)
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"), tr("Недопустимые параметры устройства"));
        return false;
    }

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS;
    shape.text = tr("Запрос параметров блока управления из USB-stick...");
    shape.listMaximum = m_pendingBlocks.size() + 1;
    shape.style = 0;
    shape.maximum = m_pendingBlocks.size();
    const quint16 first = block_id(m_pendingBlocks.first());
    const bool done = m_stick.runRequest(shape, [this, first] { return request_device_param(first); });
    if (inList || !done)
        return done;

    // The set may have gone while the dialog ran.
    set = dynamic_cast<QDeviceParamsConfiguration *>(
        m_registry.configuration(QConfiguration::CONFIG_TYPE_PARAMS, number));
    if (!set)
        return false;
    set->resetValues();
    for (const QByteArray &block : qAsConst(m_pendingBlocks))
        if (block.size() >= 3)
            set->setValue(block_id(block), block.mid(2, 1));
    return true;
}

bool ParameterView::request_device_param(quint16 id)
{
    const QModem::MODEM_TRANSACTION_T t = m_stick.modem().currentTransaction();
    if (t != QModem::MODEM_TRANSACTION_GET_PARAM && t != QModem::MODEM_TRANSACTION_READ_DEVICE_PARAMS
        && t != QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS)
        return false;
    const quint16 target = t == QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS ? MODEM_TARGET_CONFIG
                                                                             : MODEM_TARGET_DEVICE;
    return m_stick.send_modem_request(MODEM_COMMAND_READ_PARAM, target, param_id_bytes(id));
}

int ParameterView::device_type_from_version(const QByteArray &version)
{
    if (version.size() < 4)
        return QDeviceParamsConfiguration::NoDeviceType;
    // Compared as a signed byte: 0x80 and above never match.
    const qint8 type = qint8(version.at(3));
    return type >= qint8(versionTypeFirst) && type <= qint8(versionTypeLast) ? shownDeviceType
                                                                            : QDeviceParamsConfiguration::NoDeviceType;
}

bool ParameterView::request_modem_param(quint16 id)
{
    const QModem::MODEM_TRANSACTION_T t = m_stick.modem().currentTransaction();
    if (t != QModem::MODEM_TRANSACTION_GET_PARAM && t != QModem::MODEM_TRANSACTION_READ_DEVICE_PARAMS)
        return false;
    return m_stick.send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_STICK, param_id_bytes(id));
}

bool ParameterView::set_device_param(quint16 id, QByteArray value)
{
    const QModem::MODEM_TRANSACTION_T t = m_stick.modem().currentTransaction();
    if (t != QModem::MODEM_TRANSACTION_SET_PARAM && t != QModem::MODEM_TRANSACTION_WRITE_DEVICE_PARAMS
        && t != QModem::MODEM_TRANSACTION_WRITE_CONFIG_DATA)
        return false;
    const quint16 target = t == QModem::MODEM_TRANSACTION_WRITE_CONFIG_DATA || m_stick.modem().standAloneMode()
        ? MODEM_TARGET_CONFIG
        : MODEM_TARGET_DEVICE;
    QByteArray payload = param_id_bytes(id);
    payload.append(char(QDeviceParamsConfiguration::wireByte(value)));
    return m_stick.send_modem_request(MODEM_COMMAND_WRITE_PARAM, target, payload);
}

bool ParameterView::set_modem_param(quint16 id, quint8 value)
{
    const QModem::MODEM_TRANSACTION_T t = m_stick.modem().currentTransaction();
    if (t != QModem::MODEM_TRANSACTION_SET_PARAM && t != QModem::MODEM_TRANSACTION_WRITE_DEVICE_PARAMS)
        return false;
    QByteArray payload = param_id_bytes(id);
    payload.append(char(value));
    return m_stick.send_modem_request(MODEM_COMMAND_WRITE_PARAM, MODEM_TARGET_STICK, payload);
}

bool ParameterView::load_params_config_from_device(uchar unit)
{
    auto *device = exeDevice(m_registry, unit);
    if (!device || !m_stick.modem().connected())
        return false;
    m_pendingBlocks.clear();
    device->params.deviceType = device_type_from_version(device->version());
    if (device->params.deviceType == QDeviceParamsConfiguration::NoDeviceType) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                             tr("Тип блока управления '%1' не удалось определить по версии его прошивки. "
                                "Параметры блока управления недоступны.")
                                 .arg(shownName(device->name)));
        return false;
    }
    device->params.resetValues();
    for (const quint16 index : device->params.applicableParams())
        m_pendingBlocks.append(param_id_bytes(index));
    if (m_pendingBlocks.isEmpty())
        return false;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_READ_DEVICE_PARAMS;
    shape.text = tr("Запрос параметров блока управления...");
    shape.followsList = false;
    shape.stopAfter = true;
    shape.style = 0;
    shape.maximum = m_pendingBlocks.size();
    const quint16 first = block_id(m_pendingBlocks.first());
    const bool accepted = m_stick.runRequest(shape, [this, first] { return request_device_param(first); });

    // The unit may have gone while the dialog ran.
    device = exeDevice(m_registry, unit);
    if (accepted && device) {
        for (const QByteArray &block : qAsConst(m_pendingBlocks))
            if (block.size() >= 3)
                device->params.setValue(block_id(block), block.mid(2, 1));
    }
    m_pendingBlocks.clear();
    return accepted && device;
}

bool ParameterView::build_write_blocks(const QDeviceParamsConfiguration &params)
{
    m_pendingBlocks.clear();
    for (const quint16 index : params.applicableParams()) {
        const QByteArray raw = params.value(index);
        if (raw.isEmpty())
            continue;
        if (!fits_one_byte(raw)) {
            m_pendingBlocks.clear();
            QUserPrompt::warning(
                m_widgets.window, tr("Ошибка"),
                tr("Значение %1 параметра '%2' не может быть записано: допустимы значения от 0 до 255. "
                   "Параметры не записаны.")
                    .arg(QDeviceParamsConfiguration::numberFromValue(raw))
                    .arg(QDeviceParamsConfiguration::paramName(index)));
            return false;
        }
        m_pendingBlocks.append(param_id_bytes(index) + raw);
    }
    return true;
}

namespace {

void tell_nothing_to_write(QWidget *window)
{
    QUserPrompt::warning(
        window, ParameterView::tr("Ошибка"),
        ParameterView::tr("Нет известных значений параметров для записи. Параметры не записаны."));
}

} // namespace

bool ParameterView::save_params_config_to_modem(QDeviceParamsConfiguration params)
{
    m_paramsWriteSent = false;
    if (!m_stick.modem().connected())
        return false;
    const bool inList = m_stick.modem().operationListKind() != 0;
    if (!build_write_blocks(params))
        return false;
    if (m_pendingBlocks.isEmpty()) {
        // While everything is written, a set that was never read simply has
        // nothing to go.
        if (!inList)
            tell_nothing_to_write(m_widgets.window);
        return false;
    }

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_WRITE_CONFIG_DATA;
    shape.text = tr("Запись конфигурации параметров блока управления в USB-stick...");
    shape.style = 0;
    shape.maximum = m_pendingBlocks.size() + 1;
    const QByteArray payload = configItemPayload(QConfiguration::CONFIG_TYPE_PARAMS, params.number,
                                                 MODEM_CONFIG_ITEM_DEVICE_TYPE, QByteArray(1, char(params.deviceType)));
    return m_stick.runRequest(shape, [this, payload] {
        m_paramsWriteSent = m_stick.send_modem_request(MODEM_COMMAND_WRITE_CONFIG_ITEM, 0, payload);
        return m_paramsWriteSent;
    });
}

bool ParameterView::save_params_config_to_device(QDeviceParamsConfiguration params, uchar unit)
{
    m_paramsWriteSent = false;
    auto *device = exeDevice(m_registry, unit);
    if (!device || !m_stick.modem().connected())
        return false;
    const QString name = shownName(device->name);
    if (!m_stick.get_device_version(unit, true)) {
        // Leaving the stand-alone mode refused: the user knows why.
        if (m_stick.modem().connected() && !m_stick.modem().standAloneMode())
            QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                                 tr("Не удалось получить версию блока управления '%1'. Параметры не записаны.")
                                     .arg(name));
        return false;
    }
    device = exeDevice(m_registry, unit);
    if (!device)
        return false;
    const int unitType = device_type_from_version(device->version());
    if (unitType == QDeviceParamsConfiguration::NoDeviceType) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                             tr("Тип блока управления '%1' не удалось определить по версии его прошивки. "
                                "Параметры не записаны.")
                                 .arg(name));
        return false;
    }
    if (params.deviceType != unitType) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                             tr("Набор сохраняемых параметров не предназначен для данного блока управления."));
        return false;
    }
    if (!build_write_blocks(params))
        return false;
    if (m_pendingBlocks.isEmpty()) {
        tell_nothing_to_write(m_widgets.window);
        return false;
    }

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_WRITE_DEVICE_PARAMS;
    shape.text = tr("Запись параметров блока управления...");
    shape.followsList = false;
    shape.style = 0;
    shape.maximum = m_pendingBlocks.size();
    return m_stick.runRequest(shape, [this] {
        const QByteArray head = m_pendingBlocks.takeFirst();
        m_paramsWriteSent = set_device_param(block_id(head), head.mid(2));
        return m_paramsWriteSent;
    });
}

void ParameterView::show_params_config(int kind, QDeviceParamsConfiguration params)
{
    m_paramsTableKind = kind;
    m_currentParams = params;

    QTableWidget *table = m_widgets.params;
    for (int row = 0; row < table->rowCount(); ++row) {
        QWidget *editor = table->cellWidget(row, 0);
        table->removeCellWidget(row, 0);
        delete editor;
    }
    table->setRowCount(0);

    if (kind != DATA_SOURCE_NONE) {
        // The view offers one device type, whatever type the set carries.
        disconnect(m_widgets.deviceType, qOverload<int>(&QComboBox::currentIndexChanged), this,
                   &ParameterView::device_type_params_changed);
        params.deviceType = shownDeviceType;
        m_widgets.deviceType->setCurrentIndex(m_deviceTypes.indexOf(shownDeviceType));
        connect(m_widgets.deviceType, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &ParameterView::device_type_params_changed);
    }

    params.buildDescriptors();
    const QList<QPropertyWidget *> editors = params.createEditors();
    table->setRowCount(editors.size());
    QStringList names;
    for (int row = 0; row < editors.size(); ++row) {
        table->setCellWidget(row, 0, editors.at(row));
        names.append(QDeviceParamsConfiguration::paramName(editors.at(row)->paramIndex()));
    }
    if (!editors.isEmpty())
        table->setVerticalHeaderLabels(names);

    update_params_table_header();
    emit signal_tables_layout_changed();
    emit signal_state_changed();
    ParamsTableFit::of(table)->fit();
}

void ParameterView::update_params_table_header()
{
    auto currentName = [this](QConfiguration::CONFIG_TYPE_T type) {
        const QConfiguration *c = m_registry.currentConfiguration(type);
        return c ? shownName(c->name).toHtmlEscaped() : QString();
    };
    QString title;
    switch (m_paramsTableKind) {
    case DATA_SOURCE_FILE:
        title = tr("Таблица параметров из файла");
        break;
    case DATA_SOURCE_MODEM:
        title = tr("Таблица параметров из USB-stick '%1'").arg(currentName(QConfiguration::CONFIG_TYPE_PARAMS));
        break;
    case DATA_SOURCE_BACKUP:
        title = tr("Таблица параметров из резервной копии программы");
        break;
    case DATA_SOURCE_EXEDEV:
        title = tr("Таблица параметров из блока управления '%1'").arg(currentName(QConfiguration::CONFIG_TYPE_EXEDEV));
        break;
    default:
        break;
    }
    m_widgets.paramsSource->setText(QStringLiteral("<h3>") + title + QStringLiteral("</h3>"));
}

// --- Commands ---

quint16 ParameterView::block_id(const QByteArray &block)
{
    return quint16(quint8(block.at(0)) | (quint8(block.at(1)) << 8));
}

QDeviceParamsConfiguration *ParameterView::current_params_set() const
{
    return dynamic_cast<QDeviceParamsConfiguration *>(
        m_registry.currentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS));
}

// After a copy into the unit whose parameters the view shows: the new
// values, or an empty view when a write went wrong half-way. A copy that
// sent nothing leaves the view (and the user's edits) as they were.
void ParameterView::refresh_unit_view(bool copied)
{
    if (copied) {
        if (const QExeDeviceConfiguration *unit = currentExeDevice(m_registry))
            show_params_config(DATA_SOURCE_EXEDEV, unit->params);
    } else if (m_paramsWriteSent) {
        show_params_config(DATA_SOURCE_NONE, empty_set());
    }
}

bool ParameterView::save_gui_params_to_current_config()
{
    QDeviceParamsConfiguration *set = current_params_set();
    if (!set)
        return false;
    const quint8 number = set->number;
    const bool copied = copy(number, number, 2);
    set = current_params_set();
    if (copied) {
        if (m_paramsTableKind == DATA_SOURCE_MODEM && set)
            show_params_config(DATA_SOURCE_MODEM, *set);
        m_configs.need_saving();
        return true;
    }
    if (m_paramsTableKind == DATA_SOURCE_MODEM && m_paramsWriteSent) {
        if (set)
            set->syncState = CONFIG_SYNC_NONE;
        show_params_config(DATA_SOURCE_NONE, empty_set());
    }
    return false;
}

bool ParameterView::save_gui_params_to_modem_user_config()
{
    const uchar number = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_PARAMS, true);
    if (number == QConfiguration::NoNumber)
        return false;
    const bool copied = copy(number, number, 2);
    if (copied)
        m_configs.need_saving();
    return copied;
}

bool ParameterView::save_gui_params_to_current_device()
{
    const QExeDeviceConfiguration *unit = currentExeDevice(m_registry);
    if (!unit || !m_stick.confirm_leave_stand_alone_mode())
        return false;
    const quint8 number = unit->number;
    const bool copied = copy(number, number, 3);
    if (m_paramsTableKind == DATA_SOURCE_EXEDEV)
        refresh_unit_view(copied);
    return copied;
}

bool ParameterView::save_gui_params_to_user_device()
{
    if (!m_stick.confirm_leave_stand_alone_mode())
        return false;
    const uchar number = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (number == QConfiguration::NoNumber)
        return false;
    return copy(number, number, 3);
}

bool ParameterView::save_exdev_params_to_user_modem_config(unsigned char unit)
{
    if (!exeDevice(m_registry, unit))
        return false;
    const quint8 shown = m_paramsTableKind == DATA_SOURCE_MODEM ? current_params_set_number() : QConfiguration::NoNumber;
    const uchar target = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_PARAMS, true);
    if (target == QConfiguration::NoNumber)
        return false;
    const bool copied = copy(unit, target, 1);
    // Only the set the view shows is shown again; another set's copy leaves
    // the view as it was.
    if (m_paramsTableKind == DATA_SOURCE_MODEM && target == shown && current_params_set_number() == shown) {
        if (const QDeviceParamsConfiguration *set = current_params_set())
            show_params_config(DATA_SOURCE_MODEM, *set);
    }
    return copied;
}

bool ParameterView::save_params_config_to_user_device(unsigned char number)
{
    if (!m_stick.confirm_leave_stand_alone_mode())
        return false;
    const uchar unit = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (unit == QConfiguration::NoNumber)
        return false;
    const bool copied = copy(number, unit, 0);
    const QExeDeviceConfiguration *current = currentExeDevice(m_registry);
    if (current && current->number == unit && m_paramsTableKind == DATA_SOURCE_EXEDEV)
        refresh_unit_view(copied);
    return copied;
}

bool ParameterView::load_gui_params_from_device(unsigned char unit)
{
    if (m_configs.data_source() != DATA_SOURCE_MODEM || !m_configs.modem_exe_device_choose(unit)
        || !load_params_config_from_device(unit))
        return false;
    const QExeDeviceConfiguration *device = currentExeDevice(m_registry);
    if (!device)
        return false;
    show_params_config(DATA_SOURCE_EXEDEV, device->params);
    m_widgets.tabs->setCurrentIndex(1);
    return true;
}

bool ParameterView::set_default_params_in_current_device()
{
    const QExeDeviceConfiguration *unit = currentExeDevice(m_registry);
    if (!unit || !m_stick.modem().connected() || !m_stick.confirm_leave_stand_alone_mode())
        return false;
    const quint8 number = unit->number;
    // The unit's own settings are lost for good: one click must not do it.
    if (QUserPrompt::question(m_widgets.window, tr("Вопрос"),
                              tr("Восстановить заводские параметры блока управления '%1'? Текущие параметры "
                                 "блока управления будут заменены заводскими.")
                                  .arg(shownName(unit->name)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_RESET_DEVICE_PARAMS;
    shape.text = tr("Восстановление заводских настроек...");
    shape.followsList = false;
    const bool accepted = m_stick.runRequest(
        shape, [this] { return m_stick.send_modem_request(MODEM_COMMAND_RESET_PARAMS, MODEM_TARGET_DEVICE); });
    if (!accepted)
        return false;
    if (m_paramsTableKind == DATA_SOURCE_EXEDEV)
        return load_gui_params_from_device(number);
    return true;
}

bool ParameterView::set_default_params_in_device(unsigned char unit)
{
    if (!m_stick.confirm_leave_stand_alone_mode())
        return false;
    const QExeDeviceConfiguration *current = currentExeDevice(m_registry);
    if ((!current || current->number != unit)
        && !m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit))
        return false;
    return set_default_params_in_current_device();
}

void ParameterView::device_type_params_changed(int index)
{
    if (m_paramsTableKind != DATA_SOURCE_MODEM)
        return;
    const QDeviceParamsConfiguration *set = current_params_set();
    QDeviceParamsConfiguration shown = set ? *set : empty_set();
    shown.deviceType = index >= 0 && index < m_deviceTypes.size() ? m_deviceTypes.at(index)
                                                                 : QDeviceParamsConfiguration::NoDeviceType;
    show_params_config(DATA_SOURCE_MODEM, shown);
}

quint8 ParameterView::current_params_set_number() const
{
    const QConfiguration *set = m_registry.currentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS);
    return set ? set->number : QConfiguration::NoNumber;
}

// Parameter names and the control-unit types in the window's new language.
void ParameterView::retranslate_params()
{
    show_params_config(m_paramsTableKind, QDeviceParamsConfiguration(m_currentParams));

    // Control-unit types: the same entry stays chosen, without announcing a
    // change of type.
    const int type_index = m_widgets.deviceType->currentIndex();
    disconnect(m_widgets.deviceType, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &ParameterView::device_type_params_changed);
    m_widgets.deviceType->clear();
    m_deviceTypes.clear();
    m_widgets.deviceType->addItem(tr("4730pro"));
    m_deviceTypes.append(4);
    m_widgets.deviceType->setCurrentIndex(type_index < m_widgets.deviceType->count() ? type_index : -1);
    connect(m_widgets.deviceType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ParameterView::device_type_params_changed);
}

// A copy that stops before writing must not report an earlier copy's write.
bool ParameterView::copy(uchar source, uchar destination, int direction)
{
    m_paramsWriteSent = false;
    return m_configs.copy_config_between_modem_and_device(QConfiguration::CONFIG_TYPE_PARAMS, source, destination,
                                                          direction);
}

// The values of every editor that shows a known value, with the device type
// chosen in the view.
QDeviceParamsConfiguration ParameterView::shown_params(const QDeviceParamsConfiguration &target) const
{
    QDeviceParamsConfiguration params(target);
    params.resetValues();
    const QTableWidget *table = m_widgets.params;
    for (int row = 0; row < table->rowCount(); ++row) {
        const auto *editor = qobject_cast<const QPropertyWidget *>(table->cellWidget(row, 0));
        if (editor && editor->displayState() != QPropertyWidget::DISPLAY_STATE_UNKNOWN)
            params.setValue(editor->paramIndex(), QDeviceParamsConfiguration::valueFromNumber(editor->value()));
    }
    const int index = m_widgets.deviceType->currentIndex();
    params.deviceType = index >= 0 && index < m_deviceTypes.size() ? m_deviceTypes.at(index)
                                                                   : QDeviceParamsConfiguration::NoDeviceType;
    return params;
}

// --- What the configurations ask of the view ---

bool ParameterView::copy_params(uchar source, uchar destination, int direction)
{
    bool copied = false;
    if (direction == 0) {
        if (load_params_devtype_from_modem(source) && load_params_from_modem(source)) {
            const QDeviceParamsConfiguration *set = params_set(m_registry, source);
            const QExeDeviceConfiguration *unit = exeDevice(m_registry, destination);
            if (set && unit) {
                const QDeviceParamsConfiguration next = with_values_of(unit->params, *set);
                copied = save_params_config_to_device(next, destination);
                // The program's copy of the unit changes only with what reached it.
                if (QExeDeviceConfiguration *target = exeDevice(m_registry, destination);
                    target && (copied || m_paramsWriteSent))
                    target->params = next;
            }
        }
    } else if (direction == 1) {
        if (m_stick.get_device_version(source, true) && load_params_config_from_device(source)) {
            const QExeDeviceConfiguration *unit = exeDevice(m_registry, source);
            const QDeviceParamsConfiguration *set = params_set(m_registry, destination);
            if (set && unit) {
                const QDeviceParamsConfiguration next = with_values_of(*set, unit->params);
                copied = save_params_config_to_modem(next);
                if (QDeviceParamsConfiguration *target = params_set(m_registry, destination);
                    target && (copied || m_paramsWriteSent)) {
                    *target = next;
                    target->syncState = copied ? CONFIG_SYNC_DONE : CONFIG_SYNC_NONE;
                }
            }
        }
    } else if (direction == 2) {
        if (const QDeviceParamsConfiguration *set = params_set(m_registry, destination)) {
            const QDeviceParamsConfiguration next = shown_params(*set);
            copied = save_params_config_to_modem(next);
            if (QDeviceParamsConfiguration *target = params_set(m_registry, destination);
                target && (copied || m_paramsWriteSent)) {
                const int sync = target->syncState;
                *target = next;
                target->syncState = sync;
            }
        }
    } else {
        if (const QExeDeviceConfiguration *unit = exeDevice(m_registry, destination)) {
            const QDeviceParamsConfiguration next = shown_params(unit->params);
            copied = save_params_config_to_device(next, destination);
            if (QExeDeviceConfiguration *target = exeDevice(m_registry, destination);
                target && (copied || m_paramsWriteSent))
                target->params = next;
        }
    }
    return copied;
}

void ParameterView::take_read_values(QDeviceParamsConfiguration &set) const
{
    for (const QByteArray &block : qAsConst(m_pendingBlocks)) {
        if (block.size() <= 2)
            continue;
        set.setValue(block_id(block), block.mid(2));
    }
}

void ParameterView::forget_pending_blocks() { m_pendingBlocks.clear(); }

// Parameter blocks still to write: [id low, id high, value bytes].
bool ParameterView::write_next_param(StickStep &step)
{
    while (!m_pendingBlocks.isEmpty()) {
        const QByteArray block = m_pendingBlocks.first();
        if (block.size() <= 2) {
            m_pendingBlocks.removeFirst();
            step.single();
            continue;
        }
        step.single();
        m_pendingBlocks.removeFirst();
        if (!set_device_param(block_id(block), block.mid(2)))
            step.fail();
        return true;
    }
    return false;
}
