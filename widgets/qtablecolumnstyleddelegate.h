#pragma once

#include <QStyledItemDelegate>

// Paints the cells of the remote-control table so that a row reads as one
// rounded frame: the first column draws the frame's left end, the middle
// columns its top and bottom edges, the last visible column its right end.
// Each cell also paints its own background, icon and text; the base class's
// painting (focus frame, check box, hover) is not used.
class QTableColumnStyledDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Mode { LeftEnd = 0, Middle = 1, RightEnd = 2 };

    // Any mode other than the three paints no background and no frame.
    explicit QTableColumnStyledDelegate(int mode, QObject *parent = nullptr);

    int mode() const { return m_mode; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_mode;
};
