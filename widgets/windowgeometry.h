#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// Where a top-level window goes on the screens it has: its size fits the
// screen's available area together with the window manager's frame, and the
// frame stays inside that area.
struct WindowPlacement
{
    QPoint framePosition; // for QWidget::move (frame included)
    QSize size;           // for QWidget::resize (frame excluded)
};

// Room a frame takes around the client area while the window has none yet
// (before its first show): title bar and borders of the usual desktops.
QMargins assumedWindowFrame();

// The size at most the area minus the frame, and at least 1 by 1.
QSize fitWindowSize(const QSize &wanted, const QRect &available, const QMargins &frame);

// A stored position and size on these screens (available areas, primary
// first). The screen holding most of the stored frame takes the window, the
// primary one when none holds any part of it; the size is fitted to it and
// the frame moved inside it. A position of (-1, -1) keeps no position: the
// window is centred on the primary screen.
WindowPlacement placeWindow(const QPoint &framePosition, const QSize &wanted, const QVector<QRect> &screens,
                            const QMargins &frame);

// Where a frame of this size and position goes to lie inside the area: moved
// as little as it takes; one larger than the area starts at its top left.
QPoint keepFrameInside(const QRect &frame, const QRect &area);

// The available areas of the screens, primary first; empty without screens.
QVector<QRect> availableScreenAreas();
// The frame a shown window has, else the assumed one.
QMargins windowFrame(const QWidget *window);
