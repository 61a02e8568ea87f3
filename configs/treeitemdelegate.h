// The tree's item delegate: item texts wrap at the width their item has.
#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// Item texts wrap at the width their item has. The tree asks its delegate
// for row heights without a width, so the delegate works the width out: the
// item's column, or the whole row where the first column spans it, less the
// item's indentation. A group's row is as high as its "add" button (the
// tree bounds a row by the widget in it), so group titles keep one line.
class TreeItemDelegate : public QStyledItemDelegate
{
public:
    explicit TreeItemDelegate(QTreeView *tree);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int widthFor(const QModelIndex &index) const;

    QTreeView *m_tree;
};
