#include "remotes/qrctablewidget.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>

QRCTableWidget::QRCTableWidget(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    setColumnCount(ColumnCount);
    setShowGrid(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(32, 32));
    verticalHeader()->setDefaultSectionSize(40);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    // The list index is for the program only.
    setColumnHidden(ColumnIndex, true);
}

QRCTableWidget::~QRCTableWidget() = default;

bool QRCTableWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        // The viewport passes on the tooltip events it has no text for, in
        // the table's own coordinates.
        const auto *help = static_cast<QHelpEvent *>(event);
        emit signal_show_tooltip(rowAt(help->pos().y() - viewport()->y()));
        event->accept();
        return true;
    }
    case QEvent::Leave:
        emit signal_show_tooltip(-1);
        event->accept();
        return true;
    default:
        return QTableWidget::event(event);
    }
}
