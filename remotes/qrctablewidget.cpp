#include "remotes/qrctablewidget.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>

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

// Ctrl+Home and Ctrl+End go to the first and the last RC and select it, as
// Home and End do; without this, Ctrl would only move the focus frame and
// leave the selection behind.
QItemSelectionModel::SelectionFlags QRCTableWidget::selectionCommand(const QModelIndex &index,
                                                                     const QEvent *event) const
{
    if (event && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && key->modifiers() == Qt::ControlModifier)
            return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return QTableWidget::selectionCommand(index, event);
}
