#include "remotes/remotecontrols.h"

#include "stick/sticksession.h"

#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"
#include "widgets/rcstate.h"
#include "model/shownname.h"

#include <QAction>
#include <QBrush>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

// The status cell's text of an active and a blocked RC.
QString stateText(bool active)
{
    return active ? RemoteControls::tr("Активен") : RemoteControls::tr("Заблокирован");
}

// The five shown columns of the RC table.
constexpr int rcColumnCount = 5;

// The owner cell keeps the key of the RC's photo.
constexpr int photoKeyRole = Qt::UserRole;

// The header texts the columns were last laid out for.
const char laidOutHeadersProperty[] = "portivoLaidOutHeaders";
// The most digits a serial and a group of the shown rows have (x, y), and
// those the columns were last laid out for.
const char numberDigitsProperty[] = "portivoNumberDigits";
const char laidOutDigitsProperty[] = "portivoLaidOutDigits";

int digitsOf(qint64 value)
{
    return QString::number(value).size();
}

QStringList headerTexts(const QHeaderView &header, int count)
{
    QStringList texts;
    for (int section = 0; section < count; ++section)
        texts.append(header.model() ? header.model()->headerData(section, Qt::Horizontal).toString() : QString());
    return texts;
}

// The narrowest section that shows its header text whole with the sort
// indicator beside it, as the style lays it out. The text is measured bold,
// as the header may draw the sections of selected rows.
int headerSectionMinimum(const QHeaderView &header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.state |= QStyle::State_Horizontal | QStyle::State_On;
    option.orientation = Qt::Horizontal;
    option.section = section;
    option.text = header.model() ? header.model()->headerData(section, Qt::Horizontal).toString() : QString();
    option.sortIndicator = QStyleOptionHeader::SortDown;
    QFont bold = header.font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    const int text = option.fontMetrics.horizontalAdvance(option.text);

    // What the style keeps beside the label, measured on a wide section.
    const int probe = 1000;
    const int height = header.height() > 0 ? header.height() : header.sizeHint().height();
    option.rect = QRect(0, 0, probe, height);
    const int aroundLabel = probe - header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
    // The header elides its text to the section less its margins and mark.
    const int aroundElided = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, &option, &header)
                             + header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, &header);
    return text + std::max(aroundLabel, aroundElided);
}

// A cell that shows a plain decimal number and sorts by its value, so that
// serial 10 comes after serial 9 when the user sorts the column.
class NumberItem : public QTableWidgetItem
{
public:
    explicit NumberItem(qint64 value) : QTableWidgetItem(QString::number(value)) {}

    bool operator<(const QTableWidgetItem &other) const override
    {
        bool mineOk = false;
        bool otherOk = false;
        const qint64 mine = text().toLongLong(&mineOk);
        const qint64 theirs = other.text().toLongLong(&otherOk);
        if (mineOk && otherOk)
            return mine < theirs;
        return QTableWidgetItem::operator<(other);
    }
};

// An owner passes the filter when every word occurs in it, letter case
// aside; an empty word occurs everywhere.
bool owner_matches(const QString &owner, const QStringList &words)
{
    const QString text = owner.toLower();
    for (const QString &word : words) {
        if (!text.contains(word.toLower()))
            return false;
    }
    return true;
}

// How many of the selected list indexes name a blocked and an active RC of
// the set. Indexes outside the list count as active when asked to.
void count_states(const QList<int> &indices, const QRemoteControlsConfiguration *set, bool outsideIsActive,
                  int *blocked, int *active)
{
    *blocked = 0;
    *active = 0;
    const int size = set ? set->remoteControls().size() : 0;
    for (const int index : indices) {
        if (index >= 0 && index < size) {
            if (set->remoteControls().at(index).active())
                ++*active;
            else
                ++*blocked;
        } else if (outsideIsActive) {
            ++*active;
        }
    }
}

} // namespace

void RemoteControls::fill_rc_table(int kind, QList<QRemoteControl> list)
{
    m_tableKind = kind;

    m_table->setSortingEnabled(false);
    {
        // No selection handling per removed or added row: the button rule
        // runs once at the end.
        const QSignalBlocker blockTable(m_table);
        clear_rc_table();

        const QString filter = m_widgets.filter->text();
        const bool filtering = !filter.isEmpty();
        const QStringList words = filter.split(QLatin1Char(' '));
        QPoint digits;
        for (int i = 0; i < list.size(); ++i) {
            const QRemoteControl &rc = list.at(i);
            const int system = int(quint8(rc.system()));
            if (system == 1 || system == 255)
                continue;
            if (filtering && !owner_matches(rc.ownerName(), words))
                continue;
            add_rc_table_row(rc, i);
            digits.setX(std::max(digits.x(), digitsOf(rc.id())));
            digits.setY(std::max(digits.y(), digitsOf(rc.group())));
        }
        m_table->setProperty(numberDigitsProperty, digits);
    }
    m_table->setSortingEnabled(true);

    m_table->viewport()->update();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    emit signal_table_layout_changed();
    emit signal_state_changed();
    ui_rc_selected();
    update_rc_table_header();
}

void RemoteControls::clear_rc_table()
{
    // Taking the rows away deletes their cells.
    m_table->setRowCount(0);
}

void RemoteControls::add_rc_table_row(const QRemoteControl &rc, int index)
{
    // A sorted table would move the row while its cells are set.
    const bool sorting = m_table->isSortingEnabled();
    if (sorting)
        m_table->setSortingEnabled(false);

    const int row = m_table->rowCount();
    m_table->insertRow(row);

    QImage photo;
    if (m_photoCache)
        photo = m_photoCache->smallPhoto(int(rc.id()), int(quint8(rc.system())));

    auto *serial = new NumberItem(qint64(rc.id()));
    auto *system = new QTableWidgetItem(rc.systemName());
    auto *owner = new QTableWidgetItem(rc.ownerName());
    if (!photo.isNull())
        owner->setIcon(QIcon(QPixmap::fromImage(photo)));
    // Photos still being read are put in by their key when they come.
    owner->setData(photoKeyRole, QRCPhotoCache::photoKey(int(rc.id()), int(quint8(rc.system()))));
    auto *status = new QTableWidgetItem(stateText(rc.active()));
    auto *group = new NumberItem(rc.group());
    auto *listIndex = new NumberItem(index);

    const QBrush background(rc_state_colour(rc.active()), Qt::SolidPattern);
    {
        // The new row is painted as a whole once the cells are in.
        const QSignalBlocker blockModel(m_table->model());
        int column = QRCTableWidget::ColumnSerial;
        for (QTableWidgetItem *item : {static_cast<QTableWidgetItem *>(serial), system, owner, status,
                                       static_cast<QTableWidgetItem *>(group),
                                       static_cast<QTableWidgetItem *>(listIndex)}) {
            item->setBackground(background);
            m_table->setItem(row, column++, item);
        }
    }
    m_table->viewport()->update();

    if (sorting)
        m_table->setSortingEnabled(true);
}

void RemoteControls::photo_changed(int serial, int system)
{
    const qint64 key = QRCPhotoCache::photoKey(serial, system);
    tooltip_photo_read(key);
    // Photos come a row at a time; the table takes them in a few at once.
    m_changedPhotos.insert(key);
    if (!m_photoTimer.isActive())
        m_photoTimer.start();
}

void RemoteControls::show_changed_photos()
{
    const QSet<qint64> changed = std::move(m_changedPhotos);
    m_changedPhotos.clear();
    if (!m_table || !m_photoCache || changed.isEmpty())
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem *owner = m_table->item(row, QRCTableWidget::ColumnOwner);
        if (!owner)
            continue;
        const QVariant key = owner->data(photoKeyRole);
        if (!key.isValid() || !changed.contains(key.toLongLong()))
            continue;
        const qint64 k = key.toLongLong();
        const QImage photo = m_photoCache->smallPhoto(QRCPhotoCache::serialOf(k), QRCPhotoCache::systemOf(k));
        owner->setIcon(photo.isNull() ? QIcon() : QIcon(QPixmap::fromImage(photo)));
    }
}

void RemoteControls::show_rc_row_state(int index, bool active)
{
    const QBrush background(rc_state_colour(active), Qt::SolidPattern);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (rc_index_of_row(row) != index)
            continue;
        if (QTableWidgetItem *status = m_table->item(row, QRCTableWidget::ColumnStatus))
            status->setText(stateText(active));
        for (int column = 0; column < m_table->columnCount(); ++column)
            if (QTableWidgetItem *item = m_table->item(row, column))
                item->setBackground(background);
    }
}

int RemoteControls::rc_index_of_row(int row)
{
    if (row < 0 || row >= m_table->rowCount())
        return -1;
    const QTableWidgetItem *item = m_table->item(row, QRCTableWidget::ColumnIndex);
    if (!item)
        return -1;
    bool ok = false;
    const int index = item->text().toInt(&ok);
    return ok ? index : -1;
}

QList<int> RemoteControls::selected_rc_indices()
{
    QList<int> indices;
    for (const int row : m_table->selectedRcRows()) {
        const QTableWidgetItem *item = m_table->item(row, QRCTableWidget::ColumnIndex);
        if (!item)
            continue;
        bool ok = false;
        const int index = item->text().toInt(&ok);
        if (ok)
            indices.append(index);
    }
    return indices;
}

void RemoteControls::update_rc_table_header()
{
    // The label shows rich text; a name is the user's text and is shown as typed.
    QString text;
    switch (m_tableKind) {
    case DATA_SOURCE_FILE:
        text = tr("Таблица пультов из файла");
        break;
    case DATA_SOURCE_MODEM: {
        const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
        text = tr("Таблица пультов из USB-stick: конфигурация '%1'")
                   .arg(set ? shownName(set->name).toHtmlEscaped() : QString());
        break;
    }
    case DATA_SOURCE_BACKUP:
        text = tr("Таблица пультов из резервной копии программы");
        break;
    case DATA_SOURCE_EXEDEV: {
        const QExeDeviceConfiguration *unit = currentExeDevice(m_configs.registry());
        text = tr("Таблица пультов из блока управления '%1'").arg(unit ? shownName(unit->name).toHtmlEscaped() : QString());
        break;
    }
    default:
        break;
    }
    m_widgets.source->setText(QStringLiteral("<h3>") + text + QStringLiteral("</h3>"));
}

bool RemoteControls::lay_out_columns(bool roomChanged)
{
    if (!m_table)
        return false;
    QHeaderView *header = m_table->horizontalHeader();
    const int width = m_table->viewport()->width();
    // A change of language gives the header new texts at the same width.
    const QStringList headers = headerTexts(*header, rcColumnCount);
    const QPoint digits = m_table->property(numberDigitsProperty).toPoint();
    if (!roomChanged && m_table->property(laidOutHeadersProperty).toStringList() == headers
        && m_table->property(laidOutDigitsProperty).toPoint() == digits)
        return false;

    // Each column at least as wide as its header text with the sort
    // indicator; the serials and groups shown, systems and states show whole
    // (the cells reserve 42 pixels beside their text).
    const QFontMetrics metrics(m_table->font());
    auto widest = [&metrics](const QStringList &texts) {
        int most = 0;
        for (const QString &text : texts)
            most = std::max(most, metrics.horizontalAdvance(text));
        return most + 42 + 4;
    };
    int digitWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        digitWidth = std::max(digitWidth, metrics.horizontalAdvance(QLatin1Char(digit)));
    auto number = [digitWidth](int count) { return count > 0 ? count * digitWidth + 42 + 4 : 0; };
    const int cells[rcColumnCount] = {number(digits.x()),
                                      widest({QRemoteControl::systemName(QRemoteControl::RC_SYSTEM_TESSEL),
                                              QRemoteControl::systemName(QRemoteControl::RC_SYSTEM_LUMEN_2)}),
                                      0, widest({stateText(true), stateText(false)}), number(digits.y())};
    int minimum[rcColumnCount];
    for (int column = 0; column < rcColumnCount; ++column)
        minimum[column] = std::max(cells[column], headerSectionMinimum(*header, column));

    // The shares as they are, unless a column would be narrower than its
    // minimum: then it gets its minimum and the others share what is left
    // in their proportions.
    static const double shares[rcColumnCount] = {0.13, 0.10, 0.53, 0.15, 0.09};
    int widths[rcColumnCount];
    bool fixed[rcColumnCount] = {};
    for (int column = 0; column < rcColumnCount; ++column)
        widths[column] = int(width * shares[column]);
    for (bool changed = true; changed;) {
        changed = false;
        int rest = width;
        double restShares = 0;
        for (int column = 0; column < rcColumnCount; ++column) {
            if (!fixed[column] && widths[column] < minimum[column]) {
                fixed[column] = true;
                widths[column] = minimum[column];
                changed = true;
            }
            if (fixed[column])
                rest -= widths[column];
            else
                restShares += shares[column];
        }
        if (!changed || restShares <= 0)
            break;
        for (int column = 0; column < rcColumnCount; ++column)
            if (!fixed[column])
                widths[column] = int(std::max(0, rest) * shares[column] / restShares);
    }

    for (int column = 0; column < rcColumnCount; ++column)
        m_table->setColumnWidth(column, widths[column]);
    // Columns that cannot all show their titles whole in the room there is
    // are scrolled to rather than cut at the right edge.
    int needed = 0;
    for (int column = 0; column < rcColumnCount; ++column)
        needed += minimum[column];
    // A hidden table is laid out again when it is shown.
    if (m_table->isVisible())
        m_table->setHorizontalScrollBarPolicy(needed > width ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_table->setProperty(laidOutHeadersProperty, headers);
    m_table->setProperty(laidOutDigitsProperty, digits);
    return true;
}

void RemoteControls::filter_text_change()
{
    switch (m_tableKind) {
    case DATA_SOURCE_NONE:
        clear_rc_table();
        break;
    case DATA_SOURCE_FILE:
    case DATA_SOURCE_MODEM:
    case DATA_SOURCE_BACKUP: {
        const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
        fill_rc_table(m_tableKind, set ? set->remoteControls() : QList<QRemoteControl>());
        break;
    }
    case DATA_SOURCE_EXEDEV: {
        const QExeDeviceConfiguration *unit = currentExeDevice(m_configs.registry());
        fill_rc_table(DATA_SOURCE_EXEDEV, unit ? unit->remoteControls.remoteControls() : QList<QRemoteControl>());
        break;
    }
    default:
        break;
    }
}

void RemoteControls::ui_rc_selected()
{
    if (!m_table)
        return;
    const bool source = m_configs.data_source() == DATA_SOURCE_MODEM;
    const bool online = m_stick.modem().connected();
    const bool stickset = m_tableKind == DATA_SOURCE_MODEM;
    const bool full = m_stick.modem().protectionMode() != QModem::MODEM_PROTECTION_USER;
    const QList<int> selection = selected_rc_indices();

    const bool find = source && online && stickset;
    const bool add = full && online && stickset;
    const bool loadScript = stickset && full && online;
    m_widgets.find->setVisible(find);
    m_widgets.add->setVisible(add);
    m_widgets.loadScript->setVisible(loadScript);

    bool remove = false;
    bool edit = false;
    bool activate = false;
    bool block = false;
    bool createScript = false;
    if (!selection.isEmpty()) {
        createScript = stickset && online;
        remove = full && online && stickset;
        edit = full && online && stickset && selection.size() == 1;
        int blocked = 0;
        int active = 0;
        count_states(selection, currentRcSet(m_configs.registry()), false, &blocked, &active);
        activate = online && stickset && blocked > 0;
        block = online && stickset && active > 0;
    }
    m_widgets.activate->setVisible(activate);
    m_widgets.block->setVisible(block);
    m_widgets.remove->setVisible(remove);
    m_widgets.edit->setVisible(edit);
    m_widgets.createScript->setVisible(createScript);

    m_widgets.noRcAction->setVisible(!(find || add || remove || edit || activate || block));
    m_widgets.noScriptAction->setVisible(!(loadScript || createScript));

    if (!selection.isEmpty())
        emit signal_table_layout_changed();
}

void RemoteControls::context_menu_config_popup()
{
    const bool source = m_configs.data_source() == DATA_SOURCE_MODEM;
    const bool online = m_stick.modem().connected();
    const bool stickset = m_tableKind == DATA_SOURCE_MODEM;
    if (!(source && online && stickset) || !m_contextMenu)
        return;
    const bool full = m_stick.modem().protectionMode() != QModem::MODEM_PROTECTION_USER;

    const QRemoteControlsConfiguration *set = currentRcSet(m_configs.registry());
    const QList<int> selection = selected_rc_indices();
    int blocked = 0;
    int active = 0;
    count_states(selection, set, true, &blocked, &active);

    // Add, separator, edit, delete, activate, block: the order the menu was built in.
    const QList<QAction *> actions = m_contextMenu->actions();
    if (actions.size() < 6)
        return;
    QAction *addAction = actions.at(0);
    QAction *separator = actions.at(1);
    QAction *editAction = actions.at(2);
    QAction *deleteAction = actions.at(3);
    QAction *activateAction = actions.at(4);
    QAction *blockAction = actions.at(5);

    addAction->setVisible(full && set);
    separator->setVisible(full && set);
    editAction->setVisible(full && selection.size() == 1);
    deleteAction->setVisible(full && !selection.isEmpty());
    activateAction->setVisible(blocked > 0);
    blockAction->setVisible(active > 0);

    addAction->setText(tr("Добавить пульт"));
    editAction->setText(tr("Редактировать пульт"));
    deleteAction->setText(tr("Удалить пульт"));
    activateAction->setText(blocked <= 1 ? tr("Активировать пульт") : tr("Активировать пульты"));
    blockAction->setText(active <= 1 ? tr("Заблокировать пульт") : tr("Заблокировать пульты"));

    m_contextMenu->setActiveAction(nullptr);
    m_contextMenu->popup(QCursor::pos());
}

// The same rows again, with texts in the window's new language.
void RemoteControls::refill_rc_table()
{
    QList<QRemoteControl> shown;
    const QConfigRegistry &registry = m_configs.registry();
    if (m_tableKind == DATA_SOURCE_EXEDEV) {
        if (const auto *unit = currentExeDevice(registry))
            shown = unit->remoteControls.remoteControls();
    } else if (const auto *set = currentRcSet(registry)) {
        shown = set->remoteControls();
    }
    fill_rc_table(m_tableKind, shown);
}
