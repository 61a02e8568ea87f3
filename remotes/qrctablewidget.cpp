/*
 * Keeps the user's selection meaningful while the rows of the table are refilled, and turns raw
 * events into signals. An RC is recognised by the texts of its serial and system cells, not by its
 * row number, so keepSelection() is called before a refill and restoreSelection() after it.
 * Selected rows are found through the serial cell, which stands for its whole row. Tooltip, leave
 * and resize events go out as signals, while a few keys are handled here so that the keyboard
 * selects a row rather than only moving the current cell.
 */
#include "remotes/qrctablewidget.h"

#include "widgets/focusmark.h"

#include <QEvent>
#include <QHelpEvent>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSet>

QRCTableWidget::QRCTableWidget(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows' own columns and the list index behind each row, which is for
    // the program only. How the table looks is set where the tab is laid out.
    setColumnCount(ColumnCount);
    // Comes after setColumnCount(): a column that does not exist yet cannot be hidden.
    setColumnHidden(ColumnIndex, true);
    // The rows paint themselves without the style's focus frame.
    FocusMark::attach(this);
}

QRCTableWidget::~QRCTableWidget() = default;

namespace {

// The identity of a row as shown. A cell without an item gives an empty string, so a half-filled
// row can be compared too.
QPair<QString, QString> rcOfRow(const QTableWidget &table, int row)
{
    const QTableWidgetItem *serial = table.item(row, QRCTableWidget::ColumnSerial);
    const QTableWidgetItem *system = table.item(row, QRCTableWidget::ColumnSystem);
    return {serial ? serial->text() : QString(), system ? system->text() : QString()};
}

} // namespace

QRCTableWidget::Kept QRCTableWidget::keepSelection() const
{
    Kept kept;
    if (const QModelIndex current = currentIndex(); current.isValid())
        kept.column = current.column();
    // With no row selected firstRow stays -1, which tells restoreSelection() to leave both
    // selection and focus alone.
    const QList<int> rows = selectedRcRows();
    if (!rows.isEmpty())
        kept.firstRow = rows.first();
    for (const int row : rows)
        kept.rcs.append(rcOfRow(*this, row));
    kept.focus = QApplication::focusWidget();
    return kept;
}

void QRCTableWidget::restoreSelection(const Kept &kept)
{
    if (kept.firstRow < 0 || rowCount() == 0)
        return;
    // A set, so that each row costs one lookup however many RCs were selected.
    const QSet<QPair<QString, QString>> wanted(kept.rcs.cbegin(), kept.rcs.cend());
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (!isRowHidden(row) && wanted.contains(rcOfRow(*this, row)))
            rows.append(row);
    if (rows.isEmpty()) {
        // The RC that was selected is gone: its neighbour takes its place.
        int row = qMin(kept.firstRow, rowCount() - 1);
        // Looks upwards for a visible row. With rows 0 to 4 and row 4 deleted, four rows are left
        // and min(4, 3) starts at row 3; if that is hidden, row 2 is tried, and so on to row 0.
        // When row 0 is hidden as well, nothing is selected.
        while (row > 0 && isRowHidden(row))
            --row;
        if (isRowHidden(row))
            return;
        rows.append(row);
    }

    QItemSelectionModel *selection = selectionModel();
    const int column = kept.column >= 0 && kept.column < columnCount() && !isColumnHidden(kept.column)
        ? kept.column
        : int(ColumnSerial);
    // Moves the current cell without touching the selection; the select() below then replaces the
    // selection in one step for all the rows, instead of once per row.
    selection->setCurrentIndex(model()->index(rows.first(), column), QItemSelectionModel::NoUpdate);
    QItemSelection rowsSelected;
    for (const int row : qAsConst(rows))
        rowsSelected.select(model()->index(row, 0), model()->index(row, columnCount() - 1));
    selection->select(rowsSelected, QItemSelectionModel::ClearAndSelect);
    scrollTo(model()->index(rows.first(), column));

    QWidget *focus = kept.focus;
    // The pointer is null when the widget was destroyed in the meantime. A widget that is hidden,
    // disabled or in another window is passed over as well, and the table takes the focus.
    if (!focus || !focus->isVisible() || !focus->isEnabled() || focus->window() != window())
        focus = this;
    focus->setFocus(Qt::OtherFocusReason);
}

bool QRCTableWidget::selectRc(const QString &serial, const QString &system)
{
    const QPair<QString, QString> wanted(serial, system);
    for (int row = 0; row < rowCount(); ++row) {
        // Hidden rows are skipped, so an RC that is in the table but filtered from view counts as
        // not found.
        if (isRowHidden(row) || rcOfRow(*this, row) != wanted)
            continue;
        const QModelIndex first = model()->index(row, ColumnSerial);
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(first, model()->index(row, columnCount() - 1)),
                                 QItemSelectionModel::ClearAndSelect);
        scrollTo(first);
        return true;
    }
    return false;
}

// Goes through the rows in ascending order, which keepSelection() relies on when it takes the
// first as the topmost. Hidden rows are included if selected; singleSelectedRow() rules them out
// itself.
QList<int> QRCTableWidget::selectedRcRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (const QTableWidgetItem *first = item(row, ColumnSerial); first && first->isSelected())
            rows.append(row);
    return rows;
}

int QRCTableWidget::singleSelectedRow() const
{
    const QList<int> rows = selectedRcRows();
    return rows.size() == 1 && !isRowHidden(rows.first()) ? rows.first() : -1;
}

bool QRCTableWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        // The viewport passes on the tooltip events it has no text for, in
        // the table's own coordinates.
        const auto *help = static_cast<QHelpEvent *>(event);
        // rowAt() expects viewport coordinates, so the height above the viewport is taken off.
        // With a header of 25 pixels and the pointer at y 105 it is asked for 80, which is row 2
        // when the rows are 40 high and not scrolled. Below the last row it gives -1, the value
        // for no tooltip.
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

bool QRCTableWidget::viewportEvent(QEvent *event)
{
    // The base class goes first, so whoever hears the signal finds the resize already dealt with.
    const bool handled = QTableWidget::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        emit signal_viewport_resized();
    return handled;
}

void QRCTableWidget::keyPressEvent(QKeyEvent *event)
{
    const bool upOrDown = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    const QModelIndex current = currentIndex();
    // Applies only to a plain arrow key, with a visible current row and nothing selected. In any
    // other case the base class moves as usual.
    if (upOrDown && event->modifiers() == Qt::NoModifier && current.isValid() && !isRowHidden(current.row())
        && !selectionModel()->hasSelection()) {
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(current);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Ctrl+Home and Ctrl+End go to the first and the last RC and select it, as
// Home and End do; without this, Ctrl would only move the focus frame and
// leave the selection behind.
QItemSelectionModel::SelectionFlags QRCTableWidget::selectionCommand(const QModelIndex &index,
                                                                     const QEvent *event) const
{
    // The event may be null, as it is by default; the base class then decides.
    if (event && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // Ctrl must be the only modifier: Ctrl+Shift+End still goes to the base class, which can
        // extend the selection.
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && key->modifiers() == Qt::ControlModifier)
            return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return QTableWidget::selectionCommand(index, event);
}
