// Keeping the user's place in the configuration tree across a rebuild.
#include "configs/treeplace.h"

#include "configs/qconfigtreewidget.h"

#include <QHash>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include <algorithm>

using namespace treeplace;

namespace {

// The identity of an item, or -1 for one that carries none.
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

} // namespace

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
