// The configuration tree's view: its container and header row, the groups
// and items built from the registry, their texts, icons and column widths.
#include "configs/qconfigtreewidget.h"

#include "widgets/focusmark.h"
#include "configs/datasource.h"
#include "configs/treeitemdelegate.h"
#include "configs/treeplace.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QShortcut>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

using namespace treeplace;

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

// An item's text with its names bounded for a tool tip, where the row's are cut.
constexpr int kReadableTextRole = Qt::UserRole + 2;

const QSize kButtonSize(24, 24);
const QSize kButtonIconSize(16, 16);

// A tool tip wraps only between words: a word longer than a line gets a
// place to wrap (a zero-width space) after every few dozen characters.
QString breakableWords(const QString &text)
{
    constexpr int kLongestRun = 40;
    QString broken;
    broken.reserve(text.size() + text.size() / kLongestRun + 1);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    int run = 0;
    for (int start = 0, end = characters.toNextBoundary(); end > start; start = end, end = characters.toNextBoundary()) {
        const QStringRef character = text.midRef(start, end - start);
        broken += character;
        run = character.at(0).isSpace() ? 0 : run + 1;
        if (run >= kLongestRun) {
            broken += QChar(0x200B);
            run = 0;
        }
    }
    return broken;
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

QConfigTreeWidget::QConfigTreeWidget(QConfigRegistry *registry, QWidget *parent)
    : QTreeWidget(parent), m_registry(registry)
{
    Q_ASSERT(registry);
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

    m_contextMenu = new QMenu(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::customContextMenuRequested, this, &QConfigTreeWidget::contextMenuPopup);
    // Activation is the double click where the platform opens items so, and
    // Enter; one activation opens the item once.
    connect(this, &QTreeWidget::itemActivated, this, &QConfigTreeWidget::slotItemDoubleClicked);

    setColumnCount(2);
    setHeaderHidden(true);
    // A pane too narrow for a text wraps it, as a long name or a long
    // translation needs; a word still too long shows in a tool tip.
    setWordWrap(true);
    setItemDelegate(new TreeItemDelegate(this));
    // Some styles draw no focus frame on an item view.
    FocusMark::attach(this);
    m_editingEnabled = true;
    m_source = DATA_SOURCE_NONE;
    connect(m_registry, &QConfigRegistry::rebuilt, this, &QConfigTreeWidget::redraw);
    connect(m_registry, &QConfigRegistry::currentChanged, this, &QConfigTreeWidget::markCurrent);
    connect(m_registry, &QConfigRegistry::rcSyncChanged, this, &QConfigTreeWidget::updateRcSetSyncIcons);
    redraw();

    m_deleteShortcut = new QShortcut(QKeySequence(Qt::Key_Delete), this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(m_deleteShortcut, &QShortcut::activated, this, &QConfigTreeWidget::slotDeleteSomething);
}

QConfigTreeWidget::~QConfigTreeWidget()
{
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

void QConfigTreeWidget::markCurrent(QConfiguration::CONFIG_TYPE_T type)
{
    const int group = m_registry->registeredTypes().indexOf(type);
    QTreeWidgetItem *groupItem = group >= 0 ? topLevelItem(group) : nullptr;
    if (!groupItem)
        return;
    const ConfigurationList &list = m_registry->configurationsOfType(type);
    const QConfiguration *current = m_registry->currentConfiguration(type);
    const int position = current ? int(list.indexOf(const_cast<QConfiguration *>(current))) : -1;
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

void QConfigTreeWidget::redraw()
{
    const Place kept = place();
    showStandAloneToolTip();
    // The add buttons in the group items go with them.
    clear();
    m_addButtons.clear();
    setSource(m_source);
    buildGroups();
    updateRcSetSyncIcons();
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(true);
    applyColumnWidths();
    for (QConfiguration::CONFIG_TYPE_T type : {QConfiguration::CONFIG_TYPE_RC,
                                               QConfiguration::CONFIG_TYPE_PARAMS,
                                               QConfiguration::CONFIG_TYPE_EXEDEV})
        markCurrent(type);
    restorePlace(kept);
}

void QConfigTreeWidget::buildGroups()
{
    // Each icon is read once a rebuild, not once an item.
    const QIcon groupIcon(QStringLiteral(":/images/configuration.png"));
    const QIcon addIcon(QStringLiteral(":/images/plus2.png"));
    const QIcon rcIcon(QStringLiteral(":/images/control_object.png"));
    const QIcon paramsIcon(QStringLiteral(":/images/sliders.png"));
    const QIcon journalIcon(QStringLiteral(":/images/journal.png"));
    const QList<QConfiguration::CONFIG_TYPE_T> &types = m_registry->registeredTypes();
    for (int group = 0; group < types.size(); ++group) {
        const QConfiguration::CONFIG_TYPE_T type = types.at(group);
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
        const ConfigurationList &list = m_registry->configurationsOfType(type);
        for (const QConfiguration *config : list) {
            const QString text = itemText(type, config, shownName);
            auto *item = new QTreeWidgetItem(groupItem, QStringList{text});
            // A name cut for the row is read whole (within reason) in the tool tip.
            const QString readable = itemText(type, config, readableName);
            if (readable != text)
                item->setData(0, kReadableTextRole, readable);
            item->setIcon(0, icon);
            item->setData(0, kPlaceRole, placeKey(type, config->number));
            // Only RC sets show something in the second column; the other
            // texts may use the whole row.
            item->setFirstColumnSpanned(type != QConfiguration::CONFIG_TYPE_RC);

            if (type != QConfiguration::CONFIG_TYPE_EXEDEV)
                continue;
            auto *rcItem = new QTreeWidgetItem(item, QStringList{tr("Пульты")});
            rcItem->setIcon(0, rcIcon);
            auto *paramsItem = new QTreeWidgetItem(item, QStringList{tr("Параметры")});
            paramsItem->setIcon(0, paramsIcon);
            auto *journalItem = new QTreeWidgetItem(item, QStringList{tr("Журнал")});
            journalItem->setIcon(0, journalIcon);
            rcItem->setHidden(!m_paramsSetsVisible);
            for (int sub = 0; sub < item->childCount(); ++sub) {
                item->child(sub)->setData(0, kPlaceRole, placeKey(type, config->number, sub));
                item->child(sub)->setFirstColumnSpanned(true);
            }
        }
    }
}

QString QConfigTreeWidget::itemText(QConfiguration::CONFIG_TYPE_T type, const QConfiguration *config,
                                   QString (*nameForm)(const QString &)) const
{
    // Item texts are plain text: names show exactly as typed, up to a bound.
    QString text = nameForm(config->name);
    if (type == QConfiguration::CONFIG_TYPE_EXEDEV) {
        const auto *unit = static_cast<const QExeDeviceConfiguration *>(config);
        text += tr("\nАдрес %1").arg(unit->id);
        const QConfiguration *set = unit->rcLink != QConfiguration::NoNumber
                                        ? m_registry->configuration(QConfiguration::CONFIG_TYPE_RC, unit->rcLink)
                                        : nullptr;
        if (set)
            text += tr("\nПривязан к пультам '%1'").arg(nameForm(set->name));
    } else if (type == QConfiguration::CONFIG_TYPE_RC) {
        QString linked;
        for (const QConfiguration *candidate : m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
            const auto *unit = static_cast<const QExeDeviceConfiguration *>(candidate);
            if (unit->rcLink == config->number)
                linked = tr("\nПривязаны к БУ '%1'").arg(nameForm(unit->name));
        }
        text += linked;
    }
    return text;
}

void QConfigTreeWidget::updateRcSetSyncIcons()
{
    QTreeWidgetItem *rcGroup = topLevelItem(0);
    const ConfigurationList &rcSets = m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_RC);
    const ConfigurationList &units = m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV);
    for (int i = 0; i < rcSets.size(); ++i) {
        const auto *set = static_cast<const QRemoteControlsConfiguration *>(rcSets.at(i));
        const QExeDeviceConfiguration *linked = nullptr;
        for (const QConfiguration *candidate : units) {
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
    // Also sorts, as every rebuild does.
    m_registry->rebuild();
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
            // A name cut for the row is given whole, wrapped to the screen.
            const QString readable = item->data(index.column(), kReadableTextRole).toString();
            if (!readable.isEmpty())
                QToolTip::showText(help->globalPos(),
                                   Qt::convertFromPlainText(breakableWords(readable), Qt::WhiteSpaceNormal),
                                   viewport(), visualRect(index));
            else if (isTextCut(item, index.column()))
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

QTreeWidgetItem *QConfigTreeWidget::itemOf(QConfiguration::CONFIG_TYPE_T type, quint8 number) const
{
    const int group = m_registry->registeredTypes().indexOf(type);
    QTreeWidgetItem *groupItem = group >= 0 ? topLevelItem(group) : nullptr;
    if (!groupItem)
        return nullptr;
    const ConfigurationList &list = m_registry->configurationsOfType(type);
    for (int i = 0; i < list.size() && i < groupItem->childCount(); ++i) {
        if (list.at(i)->number == number)
            return groupItem->child(i);
    }
    return nullptr;
}
