#include "configs/qconfigtreewidget.h"

#include "app/quserprompt.h"
#include "configs/datasource.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QtAlgorithms>

#include <algorithm>
#include <functional>

namespace {

// Tells the tree when it goes first: its children (the tree among them) are
// deleted only after this destructor, when a QPointer to it still looks alive.
class TreeContainer : public QWidget
{
public:
    std::function<void()> leaving;
    ~TreeContainer() override
    {
        if (leaving)
            leaving();
    }
};

// Item texts wrap at the width their item has. The tree asks its delegate
// for row heights without a width, so the delegate works the width out: the
// item's column, or the whole row where the first column spans it, less the
// item's indentation. A group's row is as high as its "add" button (the
// tree bounds a row by the widget in it), so group titles keep one line.
class WrappingDelegate : public QStyledItemDelegate
{
public:
    explicit WrappingDelegate(QTreeView *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem adjusted = option;
        if (!index.parent().isValid()) {
            adjusted.features &= ~QStyleOptionViewItem::WrapText;
        } else {
            const int width = widthFor(index);
            if (width > 0)
                adjusted.rect = QRect(0, 0, width, std::max(option.rect.height(), 1));
        }
        return QStyledItemDelegate::sizeHint(adjusted, index);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem adjusted = option;
        if (!index.parent().isValid())
            adjusted.features &= ~QStyleOptionViewItem::WrapText;
        QStyledItemDelegate::paint(painter, adjusted, index);
    }

private:
    int widthFor(const QModelIndex &index) const
    {
        int depth = 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        int width = m_tree->isFirstColumnSpanned(index.row(), index.parent()) ? m_tree->header()->length()
                                                                              : m_tree->columnWidth(index.column());
        if (index.column() == 0)
            width -= m_tree->indentation() * (depth + (m_tree->rootIsDecorated() ? 1 : 0));
        return width;
    }

    QTreeView *m_tree;
};

bool isTypeValue(int type)
{
    return type >= 0 && type < QConfiguration::TypeCount;
}

const QSize kButtonSize(24, 24);
const QSize kButtonIconSize(16, 16);

// Each item carries its identity, so that a rebuild finds the user's place
// again: the type, the configuration's number (kGroupNumber for a group)
// and the sub-item of a unit (-1 for the item itself).
constexpr int kPlaceRole = Qt::UserRole + 1;
constexpr int kGroupNumber = 0x100;

int placeKey(int type, int number, int sub = -1)
{
    return (type << 16) | (number << 4) | (sub + 1);
}

int placeKeyOf(const QTreeWidgetItem *item)
{
    bool ok = false;
    const int key = item ? item->data(0, kPlaceRole).toInt(&ok) : -1;
    return ok ? key : -1;
}

// Shown to the user: neither hidden itself nor below a hidden or collapsed item.
bool isShown(const QTreeWidgetItem *item)
{
    if (item->isHidden())
        return false;
    for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        if (up->isHidden() || !up->isExpanded())
            return false;
    return true;
}

// The nearest shown item: a later sibling, else an earlier one, else the
// same for the parent; null when nothing is shown.
QTreeWidgetItem *shownNeighbour(QTreeWidgetItem *item)
{
    while (item && !isShown(item)) {
        QTreeWidgetItem *parent = item->parent();
        QTreeWidget *tree = item->treeWidget();
        const int count = parent ? parent->childCount() : tree->topLevelItemCount();
        const int at = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
        const auto sibling = [parent, tree](int i) { return parent ? parent->child(i) : tree->topLevelItem(i); };
        QTreeWidgetItem *found = nullptr;
        for (int i = at + 1; i < count && !found; ++i)
            if (isShown(sibling(i)))
                found = sibling(i);
        for (int i = at - 1; i >= 0 && !found; --i)
            if (isShown(sibling(i)))
                found = sibling(i);
        if (found)
            return found;
        item = parent;
    }
    return item;
}

QIcon itemIcon(QConfiguration::CONFIG_TYPE_T type)
{
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        return QIcon(QStringLiteral(":/images/control_object.png"));
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return QIcon(QStringLiteral(":/images/sliders.png"));
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        return QIcon(QStringLiteral(":/images/box.png"));
    default:
        return QIcon();
    }
}

} // namespace

QConfigTreeWidget::QConfigTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    auto *container = new TreeContainer;
    container->leaving = [this] { m_container = nullptr; };
    m_container = container;
    auto *containerLayout = new QVBoxLayout(m_container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);
    auto *headerRow = new QHBoxLayout;
    m_sourceLabel = new QLabel(m_container);
    m_sourceLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Only the fixed header texts go in here, so rich text is safe.
    m_sourceLabel->setTextFormat(Qt::RichText);
    m_modeButton = new QToolButton(m_container);
    m_modeButton->setFixedSize(kButtonSize);
    m_modeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_modeButton->setIcon(QIcon(QStringLiteral(":/images/box.png")));
    m_modeButton->setIconSize(kButtonIconSize);
    m_modeButton->setCheckable(true);
    m_modeButton->setChecked(false);
    connect(m_modeButton, &QToolButton::clicked, this, &QConfigTreeWidget::signalSetStandAloneMode);
    containerLayout->addLayout(headerRow);
    containerLayout->addWidget(this);
    headerRow->addWidget(m_sourceLabel);
    headerRow->addWidget(m_modeButton);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    m_currentNumbers.fill(QConfiguration::NoNumber);
    m_contextMenu = new QMenu(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::customContextMenuRequested, this, &QConfigTreeWidget::contextMenuPopup);
    // Activation is the double click where the platform opens items so, and
    // Enter; one activation opens the item once.
    connect(this, &QTreeWidget::itemActivated, this, &QConfigTreeWidget::slotItemDoubleClicked);

    m_typeLists = {&m_rcSets, &m_paramsSets, &m_exeDevices};
    setColumnCount(2);
    setHeaderHidden(true);
    // A pane too narrow for a text wraps it, as a long name or a long
    // translation needs; a word still too long shows in a tool tip.
    setWordWrap(true);
    setItemDelegate(new WrappingDelegate(this));
    m_editingEnabled = true;
    m_source = DATA_SOURCE_NONE;
    registerTypes();
    rebuild();

    m_deleteShortcut = new QShortcut(QKeySequence(Qt::Key_Delete), this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(m_deleteShortcut, &QShortcut::activated, this, &QConfigTreeWidget::slotDeleteSomething);
}

QConfigTreeWidget::~QConfigTreeWidget()
{
    for (ConfigurationList *list : qAsConst(m_typeLists)) {
        qDeleteAll(*list);
        list->clear();
    }
    // A container that was never placed is ours; a placed one belongs to
    // its parent, and one that is being destroyed is already going.
    if (m_container) {
        auto *container = static_cast<TreeContainer *>(m_container.data());
        container->leaving = nullptr;
        if (!container->parent()) {
            setParent(nullptr);
            delete container;
        }
    }
}

QConfigTreeWidget::ConfigurationList *QConfigTreeWidget::typeList(QConfiguration::CONFIG_TYPE_T type) const
{
    const int position = m_registeredTypes.indexOf(type);
    return position >= 0 && position < m_typeLists.size() ? m_typeLists.at(position) : nullptr;
}

const QConfigTreeWidget::ConfigurationList &
QConfigTreeWidget::configurationsOfType(QConfiguration::CONFIG_TYPE_T type) const
{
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

quint8 QConfigTreeWidget::currentNumber(QConfiguration::CONFIG_TYPE_T type) const
{
    return isTypeValue(type) ? m_currentNumbers[size_t(type)] : QConfiguration::NoNumber;
}

QConfiguration *QConfigTreeWidget::currentConfiguration(QConfiguration::CONFIG_TYPE_T type) const
{
    const quint8 number = currentNumber(type);
    return number == QConfiguration::NoNumber ? nullptr : configuration(type, number);
}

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
    m_currentNumbers[size_t(type)] = QConfiguration::NoNumber;
    if (number != QConfiguration::NoNumber && configuration(type, number))
        m_currentNumbers[size_t(type)] = number;
    // Also when nothing is current any more: a grey item would claim otherwise.
    markCurrent(type);
}

void QConfigTreeWidget::markCurrent(QConfiguration::CONFIG_TYPE_T type)
{
    const int group = m_registeredTypes.indexOf(type);
    const ConfigurationList *list = typeList(type);
    QTreeWidgetItem *groupItem = group >= 0 ? topLevelItem(group) : nullptr;
    if (!list || !groupItem)
        return;
    const QConfiguration *current = currentConfiguration(type);
    const int position = current ? int(list->indexOf(const_cast<QConfiguration *>(current))) : -1;
    // The items are older than the list (changed since the last rebuild).
    if (position >= groupItem->childCount())
        return;
    for (int i = 0; i < groupItem->childCount(); ++i) {
        QTreeWidgetItem *child = groupItem->child(i);
        for (int column = 0; column < 2; ++column)
            child->setBackground(column, i == position ? QBrush(Qt::gray) : groupItem->background(column));
        if (i == position)
            child->setExpanded(true);
    }
}

void QConfigTreeWidget::registerTypes()
{
    m_registeredTypes = {QConfiguration::CONFIG_TYPE_RC, QConfiguration::CONFIG_TYPE_PARAMS,
                         QConfiguration::CONFIG_TYPE_EXEDEV};
}

void QConfigTreeWidget::rebuild()
{
    const Place kept = place();
    showStandAloneToolTip();
    // The add buttons in the group items go with them.
    clear();
    sortConfigurations();
    m_addButtons.clear();
    registerTypes();
    setSource(m_source);
    buildGroups();
    updateRcSetSyncIcons();
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(true);
    applyColumnWidths();
    for (QConfiguration::CONFIG_TYPE_T type : {QConfiguration::CONFIG_TYPE_RC,
                                               QConfiguration::CONFIG_TYPE_PARAMS,
                                               QConfiguration::CONFIG_TYPE_EXEDEV})
        setCurrentConfiguration(type, m_currentNumbers[size_t(type)]);
    restorePlace(kept);
}

QConfigTreeWidget::Place QConfigTreeWidget::place() const
{
    Place p;
    for (QTreeWidgetItemIterator it(const_cast<QConfigTreeWidget *>(this)); *it; ++it) {
        const int key = placeKeyOf(*it);
        p.known.insert(key);
        if ((*it)->isExpanded())
            p.expanded.insert(key);
    }
    if (QTreeWidgetItem *current = currentItem()) {
        p.current = placeKeyOf(current);
        p.currentSelected = current->isSelected();
        p.currentShown = viewport()->rect().intersects(visualItemRect(current));
        QTreeWidgetItem *row = current;
        while (row->parent() && row->parent()->parent())
            row = row->parent();
        p.currentGroup = indexOfTopLevelItem(row->parent() ? row->parent() : row);
        p.currentRow = row->parent() ? row->parent()->indexOfChild(row) : -1;
    }
    if (QTreeWidgetItem *top = itemAt(QPoint(0, 0))) {
        p.top = placeKeyOf(top);
        p.topOffset = visualItemRect(top).top();
    }
    p.scroll = verticalScrollBar()->value();
    return p;
}

void QConfigTreeWidget::restorePlace(const Place &p)
{
    QHash<int, QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const int key = placeKeyOf(*it);
        if (!items.contains(key))
            items.insert(key, *it);
        // New items keep what the build gave them (groups open, the current unit open).
        if (p.known.contains(key))
            (*it)->setExpanded(p.expanded.contains(key));
    }

    QTreeWidgetItem *current = nullptr;
    if (p.current != -1) {
        current = items.value(p.current);
        if (!current && p.currentGroup >= 0 && p.currentGroup < topLevelItemCount()) {
            // Gone: the item now in its row, else the last of the group, else the group.
            QTreeWidgetItem *group = topLevelItem(p.currentGroup);
            current = group;
            if (p.currentRow >= 0 && group->childCount() > 0)
                current = group->child(std::min(p.currentRow, group->childCount() - 1));
        }
        current = shownNeighbour(current);
    }
    if (current)
        setCurrentItem(current, 0, p.currentSelected ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                     : QItemSelectionModel::NoUpdate);

    // The same item at the top as before, else the same distance scrolled.
    executeDelayedItemsLayout();
    QTreeWidgetItem *top = p.scroll != 0 ? items.value(p.top) : nullptr;
    if (top && isShown(top)) {
        scrollToItem(top, PositionAtTop);
        if (verticalScrollMode() == ScrollPerPixel)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - p.topOffset);
    } else {
        verticalScrollBar()->setValue(p.scroll);
    }
    if (current && p.currentShown && !viewport()->rect().contains(visualItemRect(current)))
        scrollToItem(current);
}

void QConfigTreeWidget::buildGroups()
{
    const QIcon groupIcon(QStringLiteral(":/images/configuration.png"));
    const QIcon addIcon(QStringLiteral(":/images/plus2.png"));
    for (int group = 0; group < m_registeredTypes.size(); ++group) {
        const QConfiguration::CONFIG_TYPE_T type = m_registeredTypes.at(group);
        QString title;
        QString typeName;
        switch (type) {
        case QConfiguration::CONFIG_TYPE_RC:
            title = tr("Наборы пультов");
            typeName = tr("набор пультов");
            break;
        case QConfiguration::CONFIG_TYPE_PARAMS:
            title = tr("Наборы параметров");
            typeName = tr("набор параметров");
            break;
        case QConfiguration::CONFIG_TYPE_EXEDEV:
            title = tr("Блоки управления");
            typeName = tr("блок управления");
            break;
        default:
            break;
        }

        auto *groupItem = new QTreeWidgetItem(QStringList{title});
        addTopLevelItem(groupItem);
        // Hidden rather than left out, so group positions never shift.
        groupItem->setHidden(type == QConfiguration::CONFIG_TYPE_PARAMS && !m_paramsSetsVisible);
        groupItem->setIcon(0, groupIcon);
        groupItem->setData(0, kPlaceRole, placeKey(type, kGroupNumber));

        auto *addButton = new QToolButton;
        addButton->setToolTip(tr("Добавить %1").arg(typeName));
        addButton->setIcon(addIcon);
        addButton->setIconSize(kButtonIconSize);
        addButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        addButton->setFixedSize(kButtonSize);
        addButton->setEnabled(m_editingEnabled);
        // Inside the tree a focused button would take the arrow keys from
        // the items; from the keyboard, "add" is in the item's menu.
        addButton->setFocusPolicy(Qt::NoFocus);
        connect(addButton, &QToolButton::clicked, this, &QConfigTreeWidget::slotConfigurationAddFromButton);
        m_addButtons.append(addButton);
        setItemWidget(groupItem, 1, addButton);

        const QIcon icon = itemIcon(type);
        const ConfigurationList &list = *m_typeLists.at(group);
        for (const QConfiguration *config : list) {
            auto *item = new QTreeWidgetItem(groupItem, QStringList{itemText(type, config)});
            item->setIcon(0, icon);
            item->setData(0, kPlaceRole, placeKey(type, config->number));
            // Only RC sets show something in the second column; the other
            // texts may use the whole row.
            item->setFirstColumnSpanned(type != QConfiguration::CONFIG_TYPE_RC);

            if (type != QConfiguration::CONFIG_TYPE_EXEDEV)
                continue;
            auto *rcItem = new QTreeWidgetItem(item, QStringList{tr("Пульты")});
            rcItem->setIcon(0, QIcon(QStringLiteral(":/images/control_object.png")));
            auto *paramsItem = new QTreeWidgetItem(item, QStringList{tr("Параметры")});
            paramsItem->setIcon(0, QIcon(QStringLiteral(":/images/sliders.png")));
            auto *journalItem = new QTreeWidgetItem(item, QStringList{tr("Журнал")});
            journalItem->setIcon(0, QIcon(QStringLiteral(":/images/journal.png")));
            rcItem->setHidden(!m_paramsSetsVisible);
            for (int sub = 0; sub < item->childCount(); ++sub) {
                item->child(sub)->setData(0, kPlaceRole, placeKey(type, config->number, sub));
                item->child(sub)->setFirstColumnSpanned(true);
            }
        }
    }
}

QString QConfigTreeWidget::itemText(QConfiguration::CONFIG_TYPE_T type, const QConfiguration *config) const
{
    // Item texts are plain text: names show exactly as typed.
    QString text = config->name;
    if (type == QConfiguration::CONFIG_TYPE_EXEDEV) {
        const auto *unit = static_cast<const QExeDeviceConfiguration *>(config);
        text += tr("\nАдрес %1").arg(unit->id);
        const QConfiguration *set = unit->rcLink != QConfiguration::NoNumber
                                        ? configuration(QConfiguration::CONFIG_TYPE_RC, unit->rcLink)
                                        : nullptr;
        if (set)
            text += tr("\nПривязан к пультам '%1'").arg(set->name);
    } else if (type == QConfiguration::CONFIG_TYPE_RC) {
        QString linked;
        for (const QConfiguration *candidate : m_exeDevices) {
            const auto *unit = static_cast<const QExeDeviceConfiguration *>(candidate);
            if (unit->rcLink == config->number)
                linked = tr("\nПривязаны к БУ '%1'").arg(unit->name);
        }
        text += linked;
    }
    return text;
}

void QConfigTreeWidget::updateRcSetSyncIcons()
{
    QTreeWidgetItem *rcGroup = topLevelItem(0);
    for (int i = 0; i < m_rcSets.size(); ++i) {
        const auto *set = static_cast<const QRemoteControlsConfiguration *>(m_rcSets.at(i));
        const QExeDeviceConfiguration *linked = nullptr;
        for (const QConfiguration *candidate : qAsConst(m_exeDevices)) {
            const auto *unit = static_cast<const QExeDeviceConfiguration *>(candidate);
            if (unit->rcLink == set->number) {
                linked = unit;
                break;
            }
        }
        QIcon icon;
        QString toolTip;
        if (!linked) {
            // no icon, no tool tip
        } else if (linked->rcTableHash.isEmpty()) {
            icon = QIcon(QStringLiteral(":/images/warning.png"));
            toolTip = tr("Неизвестны результаты последней синхронизации набора пультов с блоком управления");
        } else if (set->hash().contains(linked->rcTableHash)) {
            icon = QIcon(QStringLiteral(":/images/yes.png"));
            toolTip = tr("Набор пультов обновлен в блоке управления");
        } else {
            icon = QIcon(QStringLiteral(":/images/refresh.png"));
            toolTip = tr("Необходимо обновление набора пультов в блоке управления");
        }
        // Sets added since the last rebuild have no item yet.
        if (!rcGroup || i >= rcGroup->childCount())
            continue;
        rcGroup->child(i)->setIcon(1, icon);
        rcGroup->child(i)->setToolTip(1, toolTip);
    }
}

void QConfigTreeWidget::setSource(int source)
{
    m_source = source;
    QString text;
    switch (source) {
    case DATA_SOURCE_FILE:
    case DATA_SOURCE_BACKUP:
        text = tr("Содержимое файла");
        break;
    case DATA_SOURCE_MODEM:
        text = tr("Содержимое USB-stick");
        break;
    case DATA_SOURCE_EXEDEV:
        text = tr("Содержимое блока управления");
        break;
    default:
        m_sourceLabel->clear();
        return;
    }
    m_sourceLabel->setText(QStringLiteral("<h3>") + text + QStringLiteral("</h3>"));
}

void QConfigTreeWidget::setEditingEnabled(bool enabled)
{
    for (QToolButton *button : qAsConst(m_addButtons))
        button->setEnabled(enabled);
    m_modeButton->setEnabled(enabled);
    m_editingEnabled = enabled;
}

void QConfigTreeWidget::updateStandAloneButton(bool mode)
{
    m_standAloneMode = mode;
    // Setting the check state does not click: nothing is emitted.
    m_modeButton->setChecked(mode);
    showStandAloneToolTip();
    m_modeButton->setIcon(QIcon(mode ? QStringLiteral(":/images/plane.png") : QStringLiteral(":/images/box.png")));
}

void QConfigTreeWidget::showStandAloneToolTip()
{
    m_modeButton->setToolTip(m_standAloneMode ? tr("Автономный режим работы USB-stick")
                                              : tr("Режим работы USB-stick с БУ"));
}

void QConfigTreeWidget::setParamsSetsVisible(bool visible)
{
    m_paramsSetsVisible = visible;
    rebuild();
}

void QConfigTreeWidget::applyColumnWidths()
{
    const int width = viewport()->width();
    setColumnWidth(0, 5 * width / 6);
    setColumnWidth(1, width / 6);
}

bool QConfigTreeWidget::isTextCut(const QTreeWidgetItem *item, int column) const
{
    const QModelIndex index = indexFromItem(item, column);
    if (!index.isValid() || item->text(column).isEmpty())
        return false;
    // An item not shown (hidden, or under a closed one) has no rectangle.
    const QRect shown = visualRect(index);
    if (!shown.isValid())
        return false;
    // Wrapped at its width, a text is still cut by a word longer than the
    // width, or by a row laid out for another width.
    const QSize needed = sizeHintForIndex(index);
    return needed.width() > shown.width() || needed.height() > shown.height();
}

bool QConfigTreeWidget::viewportEvent(QEvent *event)
{
    // A text cut by the pane's width is shown whole in a tool tip, as plain
    // text (names are shown exactly as typed).
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QTreeWidgetItem *item = index.isValid() ? itemFromIndex(index) : nullptr;
        if (item && item->toolTip(index.column()).isEmpty()) {
            if (isTextCut(item, index.column()))
                QToolTip::showText(help->globalPos(),
                                   Qt::convertFromPlainText(item->text(index.column()), Qt::WhiteSpacePre),
                                   viewport(), visualRect(index));
            else
                QToolTip::hideText();
            return true;
        }
    }
    return QTreeWidget::viewportEvent(event);
}

void QConfigTreeWidget::resizeEvent(QResizeEvent *event)
{
    const int before = columnWidth(0);
    applyColumnWidths();
    QTreeWidget::resizeEvent(event);
    // Wrapped texts take other heights at another width.
    if (columnWidth(0) != before)
        scheduleDelayedItemsLayout();
}

void QConfigTreeWidget::slotConfigurationAddFromButton()
{
    const int group = m_addButtons.indexOf(qobject_cast<QToolButton *>(sender()));
    if (group < 0 || group >= m_registeredTypes.size())
        return;
    m_menuType = m_registeredTypes.at(group);
    emit signalConfigurationAdd(m_menuType);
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

QConfiguration *firstInState(const QConfigTreeWidget &tree, const QVector<QConfiguration::CONFIG_TYPE_T> &types,
                             int state)
{
    for (const QConfiguration::CONFIG_TYPE_T type : types)
        for (QConfiguration *config : tree.configurationsOfType(type))
            if (config->syncState == state)
                return config;
    return nullptr;
}

// --- menus and commands ---

QString QConfigTreeWidget::nominativeName(QConfiguration::CONFIG_TYPE_T type)
{
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        return tr("набор пультов");
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return tr("набор параметров");
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        return tr("блок управления");
    case QConfiguration::CONFIG_TYPE_LINK:
        return tr("набор автономной работы");
    default:
        return QString();
    }
}

QString QConfigTreeWidget::genitiveName(QConfiguration::CONFIG_TYPE_T type)
{
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        return tr("набора пультов");
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return tr("набора параметров");
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        return tr("блока управления");
    case QConfiguration::CONFIG_TYPE_LINK:
        return tr("набора автономной работы");
    default:
        return QString();
    }
}

bool QConfigTreeWidget::nameTaken(const ConfigurationList &list, const QString &name, int except)
{
    const QString wanted = name.toLower();
    for (const QConfiguration *c : list) {
        if (int(c->number) != except && c->name.toLower() == wanted)
            return true;
    }
    return false;
}

void QConfigTreeWidget::setReinitializeAvailable(bool available)
{
    m_reinitializeAvailable = available;
}

QTreeWidgetItem *QConfigTreeWidget::itemOf(QConfiguration::CONFIG_TYPE_T type, quint8 number) const
{
    const int group = m_registeredTypes.indexOf(type);
    const ConfigurationList *list = typeList(type);
    QTreeWidgetItem *groupItem = group >= 0 ? topLevelItem(group) : nullptr;
    if (!list || !groupItem)
        return nullptr;
    for (int i = 0; i < list->size() && i < groupItem->childCount(); ++i) {
        if (list->at(i)->number == number)
            return groupItem->child(i);
    }
    return nullptr;
}

void QConfigTreeWidget::rememberMenuConfiguration(QConfiguration::CONFIG_TYPE_T type, int position)
{
    m_menuType = type;
    const ConfigurationList *list = typeList(type);
    m_menuNumber = list && position >= 0 && position < list->size() ? list->at(position)->number
                                                                    : QConfiguration::NoNumber;
}

QConfiguration *QConfigTreeWidget::menuConfiguration(QConfiguration::CONFIG_TYPE_T type) const
{
    if (type != m_menuType || m_menuNumber == QConfiguration::NoNumber)
        return nullptr;
    return configuration(type, m_menuNumber);
}

void QConfigTreeWidget::contextMenuPopup(const QPoint &position)
{
    QTreeWidgetItem *item = currentItem();
    if (!m_editingEnabled || !item || itemAt(position) != item)
        return;
    if (fillContextMenu(item))
        m_contextMenu->popup(QCursor::pos());
}

void QConfigTreeWidget::popupMenuAtCurrentItem()
{
    QTreeWidgetItem *item = currentItem();
    if (!m_editingEnabled || !item)
        return;
    scrollToItem(item);
    if (!fillContextMenu(item))
        return;
    // Below the start of the item's name, where the eye already is.
    const QRect rect = visualRect(indexFromItem(item, 0));
    const QPoint at(rect.left() + std::min(rect.width(), rect.height()), rect.bottom());
    m_contextMenu->popup(viewport()->mapToGlobal(at));
}

bool QConfigTreeWidget::event(QEvent *event)
{
    // The Menu key: the menu of the current item, not of the pointer.
    if (event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        popupMenuAtCurrentItem();
        return true;
    }
    return QTreeWidget::event(event);
}

void QConfigTreeWidget::keyPressEvent(QKeyEvent *event)
{
    if (state() != EditingState) {
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
            // Space opens the item like Enter does.
            event->accept();
            if (QTreeWidgetItem *item = currentItem())
                emit itemActivated(item, currentColumn());
            return;
        }
        if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            event->accept();
            popupMenuAtCurrentItem();
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

bool QConfigTreeWidget::fillContextMenu(QTreeWidgetItem *item)
{
    m_contextMenu->clear();

    QTreeWidgetItem *parentItem = item->parent();
    QTreeWidgetItem *grandParent = parentItem ? parentItem->parent() : nullptr;
    if (!parentItem) {
        const int group = indexOfTopLevelItem(item);
        if (group < 0 || group >= m_registeredTypes.size())
            return false;
        m_menuType = m_registeredTypes.at(group);
        m_menuNumber = QConfiguration::NoNumber;
        m_contextMenu->addAction(tr("Добавить %1").arg(nominativeName(m_menuType)), this,
                                 &QConfigTreeWidget::slotConfigurationAdd);
    } else if (!grandParent) {
        const int group = indexOfTopLevelItem(parentItem);
        if (group < 0 || group >= m_registeredTypes.size())
            return false;
        const QConfiguration::CONFIG_TYPE_T type = m_registeredTypes.at(group);
        const int position = parentItem->indexOfChild(item);
        rememberMenuConfiguration(type, position);
        const QString name = nominativeName(type);
        m_contextMenu->addAction(tr("Добавить %1").arg(name), this, &QConfigTreeWidget::slotConfigurationAdd);
        m_contextMenu->addAction(tr("Переименовать %1").arg(name), this,
                                 &QConfigTreeWidget::slotConfigurationRename);
        if (position != 0 || type == QConfiguration::CONFIG_TYPE_EXEDEV)
            m_contextMenu->addAction(tr("Удалить %1").arg(name), this,
                                     &QConfigTreeWidget::slotConfigurationDelete);
        m_contextMenu->addSeparator();
        switch (type) {
        case QConfiguration::CONFIG_TYPE_RC:
            m_contextMenu->addAction(tr("Сохранить в блок управления..."), this,
                                     &QConfigTreeWidget::slotCopyConfigurationCdToDevice);
            break;
        case QConfiguration::CONFIG_TYPE_PARAMS:
            m_contextMenu->addAction(tr("Сохранить в блок управления..."), this,
                                     &QConfigTreeWidget::slotCopyConfigurationParamsToDevice);
            break;
        default:
            m_contextMenu->addAction(tr("Очистить память пультов"), this,
                                     &QConfigTreeWidget::slotExeDeviceConfigurationCDClear);
            m_contextMenu->addAction(tr("Восстановить заводские параметры"), this,
                                     &QConfigTreeWidget::slotExeDeviceConfigurationParamsClear);
            m_contextMenu->addSeparator();
            m_contextMenu->addAction(tr("Сохранить пульты в USB-stick..."), this,
                                     &QConfigTreeWidget::slotCopyConfigurationCdFromDevice);
            if (m_paramsSetsVisible)
                m_contextMenu->addAction(tr("Сохранить параметры в USB-stick..."), this,
                                         &QConfigTreeWidget::slotCopyConfigurationParamsFromDevice);
            if (m_reinitializeAvailable) {
                m_contextMenu->addSeparator();
                m_contextMenu->addAction(tr("Заново установить связь с БУ"), this,
                                         &QConfigTreeWidget::slotExeDeviceReinitialize);
            }
            break;
        }
    } else {
        // A control unit's sub-item.
        if (indexOfTopLevelItem(grandParent) != m_registeredTypes.indexOf(QConfiguration::CONFIG_TYPE_EXEDEV))
            return false;
        rememberMenuConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, grandParent->indexOfChild(parentItem));
        switch (parentItem->indexOfChild(item)) {
        case 0:
            m_contextMenu->addAction(tr("Очистить память пультов"), this,
                                     &QConfigTreeWidget::slotExeDeviceConfigurationCDClear);
            m_contextMenu->addAction(tr("Сохранить в USB-stick..."), this,
                                     &QConfigTreeWidget::slotCopyConfigurationCdFromDevice);
            break;
        case 1:
            m_contextMenu->addAction(tr("Восстановить заводские параметры"), this,
                                     &QConfigTreeWidget::slotExeDeviceConfigurationParamsClear);
            if (m_paramsSetsVisible)
                m_contextMenu->addAction(tr("Сохранить в USB-stick..."), this,
                                         &QConfigTreeWidget::slotCopyConfigurationParamsFromDevice);
            break;
        default:
            break;
        }
    }
    return !m_contextMenu->isEmpty();
}

void QConfigTreeWidget::slotItemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item || !item->parent())
        return;
    QTreeWidgetItem *parentItem = item->parent();
    QTreeWidgetItem *grandParent = parentItem->parent();
    if (!grandParent) {
        const int group = indexOfTopLevelItem(parentItem);
        if (group < 0 || group >= m_registeredTypes.size())
            return;
        const QConfiguration::CONFIG_TYPE_T type = m_registeredTypes.at(group);
        const ConfigurationList &list = configurationsOfType(type);
        const int position = parentItem->indexOfChild(item);
        if (position < 0 || position >= list.size())
            return;
        const quint8 number = list.at(position)->number;
        // The receiver may rebuild the tree: the item is found again by number.
        emit signalConfigurationChosen(type, number);
        if (QTreeWidgetItem *again = itemOf(type, number))
            setCurrentItem(again);
        return;
    }
    const int unitGroup = m_registeredTypes.indexOf(QConfiguration::CONFIG_TYPE_EXEDEV);
    if (indexOfTopLevelItem(grandParent) != unitGroup)
        return;
    const int position = grandParent->indexOfChild(parentItem);
    if (position < 0 || position >= m_exeDevices.size())
        return;
    const quint8 unit = m_exeDevices.at(position)->number;
    switch (parentItem->indexOfChild(item)) {
    case 0:
        emit signalExeConfigurationCDChosen(unit);
        break;
    case 1:
        emit signalExeConfigurationParamsChosen(unit);
        break;
    case 2:
        emit signalExeConfigurationJournalChosen(unit);
        break;
    default:
        break;
    }
}

void QConfigTreeWidget::slotDeleteSomething()
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (!m_editingEnabled || selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    QTreeWidgetItem *parentItem = item->parent();
    if (!parentItem || parentItem->parent())
        return;
    const int group = indexOfTopLevelItem(parentItem);
    if (group < 0 || group >= m_registeredTypes.size())
        return;
    const QConfiguration::CONFIG_TYPE_T type = m_registeredTypes.at(group);
    const int position = parentItem->indexOfChild(item);
    rememberMenuConfiguration(type, position);
    if (position != 0 || type == QConfiguration::CONFIG_TYPE_EXEDEV)
        slotConfigurationDelete();
}

void QConfigTreeWidget::slotConfigurationAdd()
{
    emit signalConfigurationAdd(m_menuType);
}

void QConfigTreeWidget::slotConfigurationRename()
{
    const QConfiguration::CONFIG_TYPE_T type = m_menuType;
    const quint8 number = m_menuNumber;
    if (!menuConfiguration(type))
        return;
    const QString genitive = genitiveName(type);
    while (true) {
        // Every question waits: the configuration may have gone meanwhile.
        const QConfiguration *config = configuration(type, number);
        if (!config)
            return;
        QString text;
        if (!QUserPrompt::getText(m_container, tr("Имя %1").arg(genitive),
                                  tr("Введите имя %1 (от 1 до 15 символов)").arg(genitive), &text,
                                  QLineEdit::Normal, config->name))
            return;
        config = configuration(type, number);
        if (!config)
            return;
        if (!QConfiguration::isValidName(text)) {
            QUserPrompt::warning(m_container, tr("Ошибка"),
                                 tr("Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2")
                                     .arg(genitive)
                                     .arg(text.size()));
            continue;
        }
        if (text == config->name)
            return;
        if (nameTaken(configurationsOfType(type), text, number)) {
            QUserPrompt::warning(m_container, tr("Ошибка"),
                                 tr("%1 с данным именем уже существует").arg(nominativeName(type)));
            continue;
        }
        emit signalConfigurationRename(type, number, text);
        return;
    }
}

void QConfigTreeWidget::slotConfigurationDelete()
{
    const QConfiguration::CONFIG_TYPE_T type = m_menuType;
    const quint8 number = m_menuNumber;
    const QConfiguration *config = menuConfiguration(type);
    if (!config)
        return;
    QUserPrompt::Question question;
    question.icon = QMessageBox::Warning;
    question.title = tr("Внимание");
    // Named, so that the user sees which one goes.
    question.text = tr("Вы действительно хотите удалить %1?")
                        .arg(nominativeName(type) + QStringLiteral(" \u00AB") + config->name
                             + QStringLiteral("\u00BB"));
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::No;
    question.escapeButton = QMessageBox::No;
    question.buttonTexts.insert(QMessageBox::Yes, tr("Да"));
    question.buttonTexts.insert(QMessageBox::No, tr("Нет"));
    if (QUserPrompt::askQuestion(m_container, question) != QMessageBox::Yes)
        return;
    if (!configuration(type, number))
        return;
    emit signalConfigurationDelete(type, number);
}

void QConfigTreeWidget::forward(QConfiguration::CONFIG_TYPE_T type,
                                void (QConfigTreeWidget::*signal)(unsigned char))
{
    if (const QConfiguration *config = menuConfiguration(type))
        emit(this->*signal)(config->number);
}

void QConfigTreeWidget::slotExeDeviceReinitialize()
{
    forward(QConfiguration::CONFIG_TYPE_EXEDEV, &QConfigTreeWidget::signalExeDeviceReinitialize);
}

void QConfigTreeWidget::slotExeDeviceConfigurationCDClear()
{
    forward(QConfiguration::CONFIG_TYPE_EXEDEV, &QConfigTreeWidget::signalExeConfigurationCDClear);
}

void QConfigTreeWidget::slotExeDeviceConfigurationParamsClear()
{
    forward(QConfiguration::CONFIG_TYPE_EXEDEV, &QConfigTreeWidget::signalExeConfigurationParamsClear);
}

void QConfigTreeWidget::slotCopyConfigurationCdToDevice()
{
    forward(QConfiguration::CONFIG_TYPE_RC, &QConfigTreeWidget::signalCopyConfigurationCdToDevice);
}

void QConfigTreeWidget::slotCopyConfigurationCdFromDevice()
{
    forward(QConfiguration::CONFIG_TYPE_EXEDEV, &QConfigTreeWidget::signalCopyConfigurationCdFromDevice);
}

void QConfigTreeWidget::slotCopyConfigurationParamsToDevice()
{
    forward(QConfiguration::CONFIG_TYPE_PARAMS, &QConfigTreeWidget::signalCopyConfigurationParamsToDevice);
}

void QConfigTreeWidget::slotCopyConfigurationParamsFromDevice()
{
    forward(QConfiguration::CONFIG_TYPE_EXEDEV, &QConfigTreeWidget::signalCopyConfigurationParamsFromDevice);
}
