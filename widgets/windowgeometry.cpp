/*
 * Works out a size and position that keep a top-level window, frame included, within a screen's
 * available area. Sizes are those of the client area, positions those of the frame, and the
 * margins convert between them. placeWindow() first picks a screen, then fits the size, and only
 * then places the frame, because each step needs the result of the one before.
 */
#include "widgets/windowgeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QMargins assumedWindowFrame()
{
    return QMargins(8, 32, 8, 8);
}

// An area of 1920 by 1040 with margins 8, 32, 8, 8 leaves 1904 by 1000, so a wanted 2000 by 600
// becomes 1904 by 600. The lower limit of 1 also keeps the bounds of std::clamp in order.
QSize fitWindowSize(const QSize &wanted, const QRect &available, const QMargins &frame)
{
    const int maxWidth = std::max(1, available.width() - frame.left() - frame.right());
    const int maxHeight = std::max(1, available.height() - frame.top() - frame.bottom());
    return QSize(std::clamp(wanted.width(), 1, maxWidth), std::clamp(wanted.height(), 1, maxHeight));
}

namespace {

// Multiplies in 64 bits, as 65536 by 65536 would overflow an int. Rectangles that do not meet give
// an invalid intersection, counted as 0.
qint64 area(const QRect &rect)
{
    return rect.isValid() ? qint64(rect.width()) * rect.height() : 0;
}

// With start 0, room 1000 and length 300, position 900 becomes 700. The early return also keeps
// the upper bound from falling below start.
int clampInto(int position, int length, int start, int room)
{
    if (length >= room)
        return start;
    return std::clamp(position, start, start + room - length);
}

} // namespace

WindowPlacement placeWindow(const QPoint &framePosition, const QSize &wanted, const QVector<QRect> &screens,
                            const QMargins &frame)
{
    WindowPlacement placement;
    if (screens.isEmpty()) {
        placement.framePosition = framePosition;
        placement.size = wanted;
        return placement;
    }

    // Far beyond any desktop, and far from overflowing the sums below.
    constexpr int kFar = 1 << 24;
    const QSize bounded(std::clamp(wanted.width(), 1, kFar), std::clamp(wanted.height(), 1, kFar));
    const QPoint at(std::clamp(framePosition.x(), -kFar, kFar), std::clamp(framePosition.y(), -kFar, kFar));

    // Both coordinates must be -1; (-1, 40) is a real position.
    const bool positioned = framePosition != QPoint(-1, -1);
    QRect available = screens.first();
    if (positioned) {
        const QRect stored(at, bounded.grownBy(frame));
        qint64 best = 0;
        for (const QRect &screen : screens) {
            const qint64 shared = area(screen.intersected(stored));
            // Strictly greater, so a tie keeps the earlier screen and no overlap at all keeps the
            // first.
            if (shared > best) {
                best = shared;
                available = screen;
            }
        }
    }

    placement.size = fitWindowSize(bounded, available, frame);
    const QSize frameSize = placement.size.grownBy(frame);
    if (!positioned) {
        placement.framePosition = available.topLeft()
                                  + QPoint((available.width() - frameSize.width()) / 2,
                                           (available.height() - frameSize.height()) / 2);
        return placement;
    }
    placement.framePosition = keepFrameInside(QRect(at, frameSize), available);
    return placement;
}

QPoint keepFrameInside(const QRect &frame, const QRect &area)
{
    return QPoint(clampInto(frame.x(), frame.width(), area.left(), area.width()),
                  clampInto(frame.y(), frame.height(), area.top(), area.height()));
}

QVector<QRect> availableScreenAreas()
{
    QVector<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    // The primary screen is already in the list and must not appear twice.
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            areas << screen->availableGeometry();
    return areas;
}

QMargins windowFrame(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    if (!window->isVisible() || inner == outer)
        return assumedWindowFrame();
    // QRect's right() and bottom() lie one pixel inside the edge, but on both rectangles, so the
    // differences are exact.
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}
