#pragma once
// Small picture helpers for the manual's shots.

#include <QImage>
#include <QPoint>
#include <QString>

namespace Pictures {

// The picture inside a plain window frame with this title, as a desktop
// draws one (offscreen windows have none of their own).
QImage framed(const QImage &content, const QString &title);

// top drawn over base, dimming base a little: at offset, or centred when
// offset is null.
QImage over(const QImage &base, const QImage &top, const QPoint &offset = QPoint());

// A drawn head-and-shoulders portrait for an owner photo; variant picks
// the colours.
QImage portrait(int variant);

} // namespace Pictures
