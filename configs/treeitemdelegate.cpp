// The tree's item delegate: wrapped item texts and the row heights they take.
#include "configs/treeitemdelegate.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

TreeItemDelegate::TreeItemDelegate(QTreeView *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

QSize TreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem adjusted = option;
    if (!index.parent().isValid()) {
        // Measured without wrapping, as paint() draws it; the two must agree or the text would not
        // fit its row.
        adjusted.features &= ~QStyleOptionViewItem::WrapText;
    } else {
        const int width = widthFor(index);
        // A width used up by indentation is not passed on; the option then keeps its own
        // rectangle.
        if (width > 0)
            adjusted.rect = QRect(0, 0, width, std::max(option.rect.height(), 1));
    }
    return QStyledItemDelegate::sizeHint(adjusted, index);
}

void TreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem adjusted = option;
    if (!index.parent().isValid())
        adjusted.features &= ~QStyleOptionViewItem::WrapText;
    QStyledItemDelegate::paint(painter, adjusted, index);
}

int TreeItemDelegate::widthFor(const QModelIndex &index) const
{
    // Counts the ancestors: 0 for a group, 1 for its child, 2 below that.
    int depth = 0;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++depth;
    int width = m_tree->isFirstColumnSpanned(index.row(), index.parent()) ? m_tree->header()->length()
                                                                          : m_tree->columnWidth(index.column());
    // Root decoration takes one more step: at depth 1, a 300 pixel column with 20 pixel
    // indentation leaves 300 - 20 * 2 = 260.
    if (index.column() == 0)
        width -= m_tree->indentation() * (depth + (m_tree->rootIsDecorated() ? 1 : 0));
    return width;
}
