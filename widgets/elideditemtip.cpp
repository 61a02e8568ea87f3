/*
 * Catches the tooltip events of an item view's viewport, measures the item under the pointer and
 * shows its text when the visible part is too narrow for it. attach() gives a view one filter,
 * which the view owns as its child.
 */
#include "widgets/elideditemtip.h"

#include "model/textcut.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

ElidedItemTip *ElidedItemTip::attach(QAbstractItemView *view)
{
    if (!view)
        return nullptr;
    // Direct children only: a view nested inside this one may have its own.
    if (auto *tip = view->findChild<ElidedItemTip *>(QString(), Qt::FindDirectChildrenOnly))
        return tip;
    return new ElidedItemTip(view);
}

ElidedItemTip::ElidedItemTip(QAbstractItemView *view) : QObject(view), m_view(view)
{
    view->viewport()->installEventFilter(this);
}

bool ElidedItemTip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || watched != m_view->viewport())
        return QObject::eventFilter(watched, event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    // Passed on unhandled, so the view shows the item's own tooltip.
    if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
        return QObject::eventFilter(watched, event);

    const QString text = index.data(Qt::DisplayRole).toString();
    // A cell 300 wide with 120 in sight is measured against 120.
    const QRect shown = m_view->visualRect(index).intersected(m_view->viewport()->rect());
    // The item's text with the margins the style keeps around it.
    const int margin = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
    const int needed = m_view->fontMetrics().horizontalAdvance(text) + margin;
    if (text.isEmpty() || needed <= shown.width()) {
        // Clears a tip left from a neighbouring item.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Rich text, so that a long line wraps inside the screen.
    const QString whole = textcut::middle(text, maxShown).toHtmlEscaped();
    // The tip closes once the pointer leaves shown, given in viewport coordinates.
    QToolTip::showText(help->globalPos(), QStringLiteral("<p style='white-space:pre-wrap'>") + whole
                                              + QStringLiteral("</p>"),
                       m_view->viewport(), shown);
    return true;
}
