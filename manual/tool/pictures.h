#pragma once
// Small picture helpers for the manual's shots. Pictures keep the device
// pixel ratio they were taken at; positions and sizes are logical pixels,
// as the widgets have them.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace Pictures {

// The size in logical pixels.
QSize logicalSize(const QImage &image);

// The widget as it is drawn now, at twice its pixels: sharp on paper.
QImage grab(QWidget *widget);

// The picture inside a plain window frame with this title, as a desktop
// draws one (offscreen windows have none of their own).
QImage framed(const QImage &content, const QString &title);

// top drawn over base at offset (logical), dimming base a little first
// unless dim is false.
QImage over(const QImage &base, const QImage &top, const QPoint &offset, bool dim = true);

// part of base, with the menus open over it at their places (logical, in
// base's coordinates): what lies outside part is plain ground, so that no
// control is shown cut in half.
struct Overlay
{
    QImage image;
    QPoint at;
};
QImage partWithMenus(const QImage &base, const QRect &part, const QList<Overlay> &menus);

// The part of the picture within rect (logical), cut to the picture.
QImage crop(const QImage &image, const QRect &rect);

// A box without a frame of its own (a wait box, a choice) as it stands out
// over the window: its edge and shadow, on a plain ground.
QImage boxed(const QImage &box);

// A thin grey line around the picture: a part of the window on the page.
QImage bordered(const QImage &content);

// A drawn head-and-shoulders portrait for an owner photo.
QImage portrait();

} // namespace Pictures
