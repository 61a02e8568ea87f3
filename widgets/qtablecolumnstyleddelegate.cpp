#include "widgets/qtablecolumnstyleddelegate.h"

#include <QPainter>

namespace {

const QColor kFrameColour(127, 127, 127, 255);
const QColor kTextColour(0, 0, 0, 255);
// Width reserved for the icon; the text always starts after it.
constexpr int kIconWidth = 32;

// Painter angles are in sixteenths of a degree.
constexpr int degrees(int value)
{
    return value * 16;
}

void arc(QPainter *painter, int x, int y, int start, int span)
{
    painter->drawArc(x, y, 10, 10, degrees(start), degrees(span));
}

} // namespace

QTableColumnStyledDelegate::QTableColumnStyledDelegate(int mode, QObject *parent)
    : QStyledItemDelegate(parent), m_mode(mode)
{
}

void QTableColumnStyledDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);

    // All coordinates inclusive: R and B are the last pixels of the cell.
    const int L = opt.rect.left();
    const int T = opt.rect.top();
    const int R = opt.rect.right();
    const int B = opt.rect.bottom();
    const bool framed = m_mode == LeftEnd || m_mode == Middle || m_mode == RightEnd;

    painter->save();
    painter->setPen(QPen(kFrameColour, 1));

    if (framed) {
        if (opt.state & QStyle::State_Selected) {
            painter->fillRect(opt.rect, QBrush(Qt::gray));
        } else {
            // An item without a background leaves the view's own showing.
            switch (m_mode) {
            case LeftEnd:
                painter->fillRect(QRect(QPoint(L + 1, T + 1), QPoint(R, B - 1)), opt.backgroundBrush);
                break;
            case Middle:
                painter->fillRect(QRect(QPoint(L, T + 1), QPoint(R, B - 1)), opt.backgroundBrush);
                break;
            default:
                painter->fillRect(QRect(QPoint(L, T + 1), QPoint(R - 1, B - 1)), opt.backgroundBrush);
                break;
            }
        }

        // Two pixels thick; the lines of the left end and the middle run one
        // pixel past the cell so that neighbouring cells join.
        switch (m_mode) {
        case LeftEnd:
            arc(painter, L + 1, T + 1, 180, -90);
            arc(painter, L + 1, T + 2, 180, -90);
            arc(painter, L + 1, B - 10, 180, 90);
            arc(painter, L + 1, B - 11, 180, 90);
            painter->drawLine(L + 6, T + 1, R + 1, T + 1);
            painter->drawLine(L + 6, T + 2, R + 1, T + 2);
            painter->drawLine(L + 6, B, R + 1, B);
            painter->drawLine(L + 6, B - 1, R + 1, B - 1);
            painter->drawLine(L + 1, T + 6, L + 1, B - 5);
            painter->drawLine(L + 2, T + 6, L + 2, B - 5);
            break;
        case Middle:
            painter->drawLine(L, T + 1, R + 1, T + 1);
            painter->drawLine(L, T + 2, R + 1, T + 2);
            painter->drawLine(L, B, R + 1, B);
            painter->drawLine(L, B - 1, R + 1, B - 1);
            break;
        default:
            arc(painter, R - 10, T + 1, 90, -90);
            arc(painter, R - 10, T + 2, 90, -90);
            arc(painter, R - 10, B - 10, 0, -90);
            arc(painter, R - 10, B - 11, 0, -90);
            painter->drawLine(L, T + 1, R - 5, T + 1);
            painter->drawLine(L, T + 2, R - 5, T + 2);
            painter->drawLine(L, B, R - 5, B);
            painter->drawLine(L, B - 1, R - 5, B - 1);
            painter->drawLine(R, T + 6, R, B - 5);
            painter->drawLine(R - 1, T + 6, R - 1, B - 5);
            break;
        }
    }

    if (!opt.icon.isNull()) {
        const int H = B - T;
        int boxHeight = kIconWidth;
        int offset = 4;
        if (H <= 38)
            boxHeight = H - 7;
        else if (H >= 41)
            offset = (H - 31) / 2;
        if (boxHeight > 0)
            opt.icon.paint(painter, QRect(L, T + offset, kIconWidth, boxHeight), Qt::AlignCenter, QIcon::Normal,
                           QIcon::Off);
    }

    if (!opt.text.isEmpty()) {
        QPen pen = painter->pen();
        pen.setColor(kTextColour);
        painter->setPen(pen);
        // Plain text, cut at the rectangle: owner names show exactly as typed.
        painter->drawText(QRect(QPoint(L + kIconWidth, T), QPoint(R - 10, B)), Qt::AlignVCenter | Qt::AlignLeft,
                          opt.text);
    }

    painter->restore();
}
