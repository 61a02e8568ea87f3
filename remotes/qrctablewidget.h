#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTableWidget>

class QEvent;
class QKeyEvent;

// The remote-control table of the control tab: one row per shown RC, the
// list index of each row in the hidden last column. Cells are never edited
// in place; the table reports where the pointer rests so that the window can
// show the owner's tooltip.
class QRCTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    // Columns: serial, system, owner (with photo), status, group, list index.
    enum Column : int {
        ColumnSerial = 0,
        ColumnSystem = 1,
        ColumnOwner = 2,
        ColumnStatus = 3,
        ColumnGroup = 4,
        ColumnIndex = 5,
        ColumnCount = 6,
    };

    explicit QRCTableWidget(QWidget *parent = nullptr);
    ~QRCTableWidget() override;

    // The selected RCs (by serial and system) and where the keyboard focus
    // was, so that refilled rows can show the same RCs selected.
    struct Kept
    {
        QList<QPair<QString, QString>> rcs;
        int firstRow = -1;
        int column = ColumnSerial;
        QPointer<QWidget> focus;
    };
    Kept keepSelection() const;
    // Selects the kept RCs again, or, when they are gone (deleted), the row
    // that took the first one's place; the focus goes back where it was, or
    // to the table when that is hidden now.
    void restoreSelection(const Kept &kept);
    // Selects the row of this RC (serial and system as the table shows them)
    // alone and scrolls to it; the focus stays where it is. False when no
    // row shows it.
    bool selectRc(const QString &serial, const QString &system);
    // The rows whose RC is selected, top to bottom.
    QList<int> selectedRcRows() const;
    // The one selected row of a row that can be seen, or -1.
    int singleSelectedRow() const;

signals:
    // Row under the pointer for a tooltip; -1 = none.
    void signal_show_tooltip(int row);
    void signal_log_message(QString text);
    // The rows' room changed (the table resized, a scroll bar or the row
    // numbers came or went): the columns are shared out again.
    void signal_viewport_resized();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // The first Up or Down with no row selected selects the row the focus
    // frame is on, rather than moving past it.
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
};
