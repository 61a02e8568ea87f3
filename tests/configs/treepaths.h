#pragma once
// The configuration tree's items as the user reads them, for the tests that
// check the tree keeps the user's place.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// An item as the user reads it: the first lines of its texts from the group down.
inline QString pathOf(const QTreeWidgetItem *item)
{
    QStringList parts;
    for (; item; item = item->parent())
        parts.prepend(item->text(0).section(QLatin1Char('\n'), 0, 0));
    return parts.join(QLatin1Char('/'));
}

inline QTreeWidgetItem *itemAtPath(const QTreeWidget &tree, const QString &path)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        if (pathOf(*it) == path)
            return *it;
    return nullptr;
}

// Open or closed, of every item that has something to show below it.
inline QMap<QString, bool> expandedByPath(const QTreeWidget &tree)
{
    QMap<QString, bool> map;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        if ((*it)->childCount() > 0)
            map.insert(pathOf(*it), (*it)->isExpanded());
    return map;
}
