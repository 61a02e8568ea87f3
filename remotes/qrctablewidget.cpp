#include "remotes/qrctablewidget.h"

#include <QEvent>
#include <QHelpEvent>

QRCTableWidget::QRCTableWidget(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows' own columns and the list index behind each row, which is for
    // the program only. How the table looks is set where the tab is laid out.
    setColumnCount(ColumnCount);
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
