// The configuration tree's context menus, keys and activation, and the
// commands they lead to.
#include "configs/qconfigtreewidget.h"

#include "widgets/quserprompt.h"
#include "model/shownname.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

// The form used in menu entries, in the delete question and in the message about a taken name. A
// type without a name gives an empty string.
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

// The same names in the genitive case, which the rename prompts need after "Имя". A type added to
// one switch needs its entry in the other.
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

// Read when a menu is filled, so a menu already open keeps the entries it has.
void QConfigTreeWidget::setReinitializeAvailable(bool available)
{
    m_reinitializeAvailable = available;
}

// Notes which configuration the next command is about. It is kept by number, not by item or
// pointer, so the command can look it up afresh when it runs.
void QConfigTreeWidget::rememberMenuConfiguration(QConfiguration::CONFIG_TYPE_T type, int position)
{
    m_menuType = type;
    const ConfigurationList &list = m_registry->configurationsOfType(type);
    // A position outside the list leaves NoNumber, and menuConfiguration() then finds nothing.
    m_menuNumber = position >= 0 && position < list.size() ? list.at(position)->number : QConfiguration::NoNumber;
}

// Resolves the noted configuration for a command. The type has to match as well, because numbers
// are looked up within one type; null tells the caller to do nothing.
QConfiguration *QConfigTreeWidget::menuConfiguration(QConfiguration::CONFIG_TYPE_T type) const
{
    if (type != m_menuType || m_menuNumber == QConfiguration::NoNumber)
        return nullptr;
    return m_registry->configuration(type, m_menuNumber);
}

void QConfigTreeWidget::contextMenuPopup(const QPoint &position)
{
    QTreeWidgetItem *item = currentItem();
    // The pointer must be on the current item, as the menu is filled for that one. Over empty
    // space itemAt() gives null and no menu opens.
    if (!m_editingEnabled || !item || itemAt(position) != item)
        return;
    if (fillContextMenu(item))
        m_contextMenu->popup(QCursor::pos());
}

// The keyboard's way to the menu: it ignores the pointer and places the menu by the current item.
void QConfigTreeWidget::popupMenuAtCurrentItem()
{
    QTreeWidgetItem *item = currentItem();
    if (!m_editingEnabled || !item)
        return;
    // Scrolled first, because the rectangle taken below is relative to the viewport and has to be
    // that of a visible row.
    scrollToItem(item);
    if (!fillContextMenu(item))
        return;
    // Below the start of the item's name, where the eye already is.
    const QRect rect = visualRect(indexFromItem(item, 0));
    // Moves in by the row height, or by the width if that is smaller: a row 200 wide and 20 high
    // puts the menu 20 pixels from its left edge.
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
    // A context menu asked for with the mouse takes the ordinary path through the base class.
    return QTreeWidget::event(event);
}

void QConfigTreeWidget::keyPressEvent(QKeyEvent *event)
{
    // While a name is edited in place, the keys belong to the editor and the base class.
    if (state() != EditingState) {
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
            // Space opens the item like Enter does.
            event->accept();
            if (QTreeWidgetItem *item = currentItem())
                emit itemActivated(item, currentColumn());
            // Space ends here even without a current item, so the base class never uses it to
            // change the selection.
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

// Rebuilds the shared menu for an item and notes the type and number its commands will act on. The
// depth of the item decides the entries: a group, a configuration, or a sub-item of a control
// unit. False means there is nothing to pop up.
bool QConfigTreeWidget::fillContextMenu(QTreeWidgetItem *item)
{
    // The one menu object is reused, so entries of the previous item must go first.
    m_contextMenu->clear();

    QTreeWidgetItem *parentItem = item->parent();
    QTreeWidgetItem *grandParent = parentItem ? parentItem->parent() : nullptr;
    if (!parentItem) {
        // Top-level items stand in the order of registeredTypes(), so a group's index is also the
        // index of its type.
        const int group = indexOfTopLevelItem(item);
        if (group < 0 || group >= m_registry->registeredTypes().size())
            return false;
        m_menuType = m_registry->registeredTypes().at(group);
        // A group stands for no single configuration: only adding makes sense, and a lookup by
        // this number is refused.
        m_menuNumber = QConfiguration::NoNumber;
        m_contextMenu->addAction(tr("Добавить %1").arg(nominativeName(m_menuType)), this,
                                 &QConfigTreeWidget::slotConfigurationAdd);
    } else if (!grandParent) {
        const int group = indexOfTopLevelItem(parentItem);
        if (group < 0 || group >= m_registry->registeredTypes().size())
            return false;
        const QConfiguration::CONFIG_TYPE_T type = m_registry->registeredTypes().at(group);
        const int position = parentItem->indexOfChild(item);
        // Noted before the entries are added, since the slots behind them get no arguments and
        // read only these members.
        rememberMenuConfiguration(type, position);
        const QString name = nominativeName(type);
        m_contextMenu->addAction(tr("Добавить %1").arg(name), this, &QConfigTreeWidget::slotConfigurationAdd);
        m_contextMenu->addAction(tr("Переименовать %1").arg(name), this,
                                 &QConfigTreeWidget::slotConfigurationRename);
        // The first set of a type gets no delete entry, while a control unit can be deleted from
        // any position. slotDeleteSomething() applies the same condition, so change both together.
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
            // Offered only while setReinitializeAvailable() has it switched on.
            if (m_reinitializeAvailable) {
                m_contextMenu->addSeparator();
                m_contextMenu->addAction(tr("Заново установить связь с БУ"), this,
                                         &QConfigTreeWidget::slotExeDeviceReinitialize);
            }
            break;
        }
    } else {
        // A control unit's sub-item.
        if (indexOfTopLevelItem(grandParent) != m_registry->registeredTypes().indexOf(QConfiguration::CONFIG_TYPE_EXEDEV))
            return false;
        // At this depth parentItem is the unit and grandParent its group, so the unit's position
        // is that of parentItem. The commands then act on the unit, not on the sub-item.
        rememberMenuConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, grandParent->indexOfChild(parentItem));
        // Sub-items are told apart by position: 0 holds the remote controls, 1 the parameters.
        // Others add nothing, so the menu stays empty and the result is false.
        // slotItemDoubleClicked() relies on the same order.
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

// Turns a double click into a signal that names the configuration by number, or the part of a
// control unit that was chosen. Groups are left out, as they have no parent.
void QConfigTreeWidget::slotItemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item || !item->parent())
        return;
    QTreeWidgetItem *parentItem = item->parent();
    QTreeWidgetItem *grandParent = parentItem->parent();
    if (!grandParent) {
        const int group = indexOfTopLevelItem(parentItem);
        if (group < 0 || group >= m_registry->registeredTypes().size())
            return;
        const QConfiguration::CONFIG_TYPE_T type = m_registry->registeredTypes().at(group);
        const ConfigurationList &list = m_registry->configurationsOfType(type);
        const int position = parentItem->indexOfChild(item);
        if (position < 0 || position >= list.size())
            return;
        // Copied before the signal, because the list may change while receivers run.
        const quint8 number = list.at(position)->number;
        // The receiver may rebuild the tree: the item is found again by number.
        emit signalConfigurationChosen(type, number);
        // Null when the receiver removed the configuration; the current item is then left alone.
        if (QTreeWidgetItem *again = itemOf(type, number))
            setCurrentItem(again);
        return;
    }
    // If the type is not registered this is -1, which no top-level item's index equals.
    const int unitGroup = m_registry->registeredTypes().indexOf(QConfiguration::CONFIG_TYPE_EXEDEV);
    if (indexOfTopLevelItem(grandParent) != unitGroup)
        return;
    const int position = grandParent->indexOfChild(parentItem);
    const ConfigurationList &units = m_registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV);
    if (position < 0 || position >= units.size())
        return;
    const quint8 unit = units.at(position)->number;
    // Position 2 is the journal, which can be opened here although it has no context menu.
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

// Deletes by the selection instead of through the menu, but ends in the same slot and so asks the
// same question.
void QConfigTreeWidget::slotDeleteSomething()
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (!m_editingEnabled || selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    QTreeWidgetItem *parentItem = item->parent();
    // Only configurations pass: a group has no parent, and a unit's sub-item has a grandparent.
    if (!parentItem || parentItem->parent())
        return;
    const int group = indexOfTopLevelItem(parentItem);
    if (group < 0 || group >= m_registry->registeredTypes().size())
        return;
    const QConfiguration::CONFIG_TYPE_T type = m_registry->registeredTypes().at(group);
    const int position = parentItem->indexOfChild(item);
    // slotConfigurationDelete() reads its target from the noted type and number, so they must be
    // set before it is called.
    rememberMenuConfiguration(type, position);
    if (position != 0 || type == QConfiguration::CONFIG_TYPE_EXEDEV)
        slotConfigurationDelete();
}

// Needs the type alone, so it works from a group's menu and from a configuration's.
void QConfigTreeWidget::slotConfigurationAdd()
{
    emit signalConfigurationAdd(m_menuType);
}

void QConfigTreeWidget::slotConfigurationRename()
{
    // Local copies keep the command on one configuration, even if another menu is filled while a
    // prompt is open.
    const QConfiguration::CONFIG_TYPE_T type = m_menuType;
    const quint8 number = m_menuNumber;
    if (!menuConfiguration(type))
        return;
    const QString genitive = genitiveName(type);
    // Asks until a name is accepted, the user cancels, the name is left unchanged or the
    // configuration is gone.
    while (true) {
        // Every question waits: the configuration may have gone meanwhile.
        const QConfiguration *config = m_registry->configuration(type, number);
        if (!config)
            return;
        QString text;
        // The whole name to edit, unless it is too long to lay out.
        if (!QUserPrompt::getText(m_container, tr("Имя %1").arg(genitive),
                                  tr("Введите имя %1 (от 1 до 15 символов)").arg(genitive), &text,
                                  QLineEdit::Normal,
                                  config->name.size() <= ReadableNameMax ? config->name : readableName(config->name)))
            return;
        // Looked up again because the pointer from before the prompt may no longer be valid.
        config = m_registry->configuration(type, number);
        if (!config)
            return;
        if (!QConfiguration::isValidName(text)) {
            QUserPrompt::warning(m_container, tr("Ошибка"),
                                 tr("Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2")
                                     .arg(genitive)
                                     .arg(text.size()));
            // The next round starts from the current name, not from the rejected text.
            continue;
        }
        // An unchanged name is no error: it ends the command without a signal and before the check
        // for taken names.
        if (text == config->name)
            return;
        if (QConfigRegistry::nameTaken(m_registry->configurationsOfType(type), text, number)) {
            QUserPrompt::warning(m_container, tr("Ошибка"),
                                 tr("%1 с данным именем уже существует").arg(nominativeName(type)));
            continue;
        }
        // Nothing is renamed here; the receiver of the signal has to do it.
        emit signalConfigurationRename(type, number, text);
        return;
    }
}

// Asks first, then only emits a signal. The menu and slotDeleteSomething() both lead here, and
// both have already left out a first set.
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
                        .arg(nominativeName(type) + QStringLiteral(" \u00AB") + shownName(config->name)
                             + QStringLiteral("\u00BB"));
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    // Enter and Escape both mean No, so a stray key deletes nothing.
    question.defaultButton = QMessageBox::No;
    question.escapeButton = QMessageBox::No;
    question.buttonTexts.insert(QMessageBox::Yes, tr("Да"));
    question.buttonTexts.insert(QMessageBox::No, tr("Нет"));
    if (QUserPrompt::askQuestion(m_container, question) != QMessageBox::Yes)
        return;
    // The question waits too, so the number may have lost its configuration by now.
    if (!m_registry->configuration(type, number))
        return;
    emit signalConfigurationDelete(type, number);
}

// Shared body of the menu slots below: emits the given signal with the number of the noted
// configuration, or nothing if it is gone or of another type. The signal is passed as a member
// pointer, so it must take a single unsigned char.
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

// The number sent is that of the remote control set to copy, not of the unit that receives it.
void QConfigTreeWidget::slotCopyConfigurationCdToDevice()
{
    forward(QConfiguration::CONFIG_TYPE_RC, &QConfigTreeWidget::signalCopyConfigurationCdToDevice);
}

// In this direction the number is the control unit's, the source of the copy.
void QConfigTreeWidget::slotCopyConfigurationCdFromDevice()
{
    forward(QConfiguration::CONFIG_TYPE_EXEDEV, &QConfigTreeWidget::signalCopyConfigurationCdFromDevice);
}

// As with remote controls, the number names the parameter set being copied.
void QConfigTreeWidget::slotCopyConfigurationParamsToDevice()
{
    forward(QConfiguration::CONFIG_TYPE_PARAMS, &QConfigTreeWidget::signalCopyConfigurationParamsToDevice);
}

void QConfigTreeWidget::slotCopyConfigurationParamsFromDevice()
{
    forward(QConfiguration::CONFIG_TYPE_EXEDEV, &QConfigTreeWidget::signalCopyConfigurationParamsFromDevice);
}

// Serves every group's add button; the button that sent the signal tells the type. It has to be
// reached through a signal, since sender() is null on a direct call.
void QConfigTreeWidget::slotConfigurationAddFromButton()
{
    // Buttons are kept in the order of the registered types, so button 1 adds a configuration of
    // type 1 in that list. An unknown sender gives -1 and is ignored.
    const int group = m_addButtons.indexOf(qobject_cast<QToolButton *>(sender()));
    if (group < 0 || group >= m_registry->registeredTypes().size())
        return;
    m_menuType = m_registry->registeredTypes().at(group);
    emit signalConfigurationAdd(m_menuType);
}
