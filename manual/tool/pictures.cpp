/*
 * Composes the pictures of widgets: one helper renders a widget to an image, and the others cut
 * it, frame it or lay further images over it. Each helper returns a new image and leaves its
 * inputs as they were, so calls can be nested, as in bordered(crop(...)). New canvases take the
 * device pixel ratio of the picture they are made for, and the painters therefore work in logical
 * pixels throughout.
 */
#include "pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

namespace {

// An empty picture of this logical size at this ratio.
QImage blank(const QSize &logical, qreal ratio)
{
    // Rounded, since a fractional ratio need not give whole pixels; 1160 x 650 at ratio 2 becomes
    // 2320 x 1300. The pixels start uninitialised, so every caller fills the image before drawing.
    QImage out(QSize(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))),
               QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    return out;
}

} // namespace

QImage Pictures::grab(QWidget *widget)
{
    constexpr qreal ratio = 2;
    QImage image = blank(widget->size(), ratio);
    // Whatever the widget leaves unpainted shows its own window colour instead of uninitialised
    // memory.
    image.fill(widget->palette().window().color());
    widget->render(&image);
    return image;
}

QSize Pictures::logicalSize(const QImage &image)
{
    // The reverse of blank(): 2320 pixels at ratio 2 are 1160 logical ones.
    const qreal ratio = image.devicePixelRatio();
    return QSize(int(std::lround(image.width() / ratio)), int(std::lround(image.height() / ratio)));
}

QImage Pictures::framed(const QImage &content, const QString &title)
{
    constexpr int border = 1;
    constexpr int bar = 26;
    const QSize inner = logicalSize(content);
    // One pixel of border at the left, right and bottom, with the bar on top: 1160 x 650 becomes
    // 1162 x 677. The fill below shows through as the border, because the bar and the content
    // cover the rest.
    QImage out = blank(QSize(inner.width() + 2 * border, inner.height() + bar + border), content.devicePixelRatio());
    out.fill(QColor(0x5a, 0x5f, 0x66));
    QPainter painter(&out);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient shade(0, 0, 0, bar);
    shade.setColorAt(0, QColor(0x4b, 0x52, 0x5c));
    shade.setColorAt(1, QColor(0x3a, 0x3f, 0x46));
    painter.fillRect(QRect(0, 0, inner.width() + 2 * border, bar), shade);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Starts 10 from the left and ends 10 before the frame's right edge: the outer width is inner
    // + 2, and 10 + inner - 18 is inner - 8.
    const QRect titleRect(10, 0, inner.width() - 18, bar);
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(title, Qt::ElideRight, titleRect.width()));
    painter.drawImage(QPoint(border, bar), content);
    return out;
}

QImage Pictures::over(const QImage &base, const QImage &top, const QPoint &offset, bool dim)
{
    QImage out = base.convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(base.devicePixelRatio());
    QPainter painter(&out);
    // Dimming comes before the shadow and the box, so that only base darkens, by 40/255 or about
    // 16 percent.
    if (dim)
        painter.fillRect(QRect(QPoint(0, 0), logicalSize(base)), QColor(0, 0, 0, 40));
    const QRect place(offset, logicalSize(top));
    // A thin edge and a soft shadow, so that the box stands out.
    for (int i = 4; i >= 1; --i)
        painter.fillRect(place.translated(i, i), QColor(0, 0, 0, 18));
    painter.drawImage(offset, top);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    // drawRect() with a one-pixel pen reaches one pixel past the rectangle's size, so moving only
    // the top left corner puts the line just outside the box. A box over x 10 to 109 gets its
    // lines at 9 and 110.
    painter.drawRect(place.adjusted(-1, -1, 0, 0));
    return out;
}

QImage Pictures::partWithMenus(const QImage &base, const QRect &part, const QList<Overlay> &menus)
{
    constexpr int margin = 10;
    // Grows to hold each menu plus a margin at its right and bottom, where the shadow reaches 4
    // pixels out. A part 300 wide at x 0 with a menu 200 wide at x 250 gives a width of 460.
    QRect whole = part;
    for (const Overlay &menu : menus)
        whole = whole.united(QRect(menu.at, logicalSize(menu.image)).adjusted(0, 0, margin, margin));
    QImage out = blank(whole.size(), base.devicePixelRatio());
    out.fill(Qt::white);
    QPainter painter(&out);
    // From here on everything is drawn in base's coordinates; whole's top left corner lands on the
    // canvas's origin.
    painter.translate(-whole.topLeft());
    painter.drawImage(part.topLeft(), crop(base, part));
    painter.setPen(QColor(0x8a, 0x90, 0x98));
    // Kept inside part, whose edge may also be the canvas's edge, where a line further out would
    // be lost.
    painter.drawRect(part.adjusted(0, 0, -1, -1));
    // Later menus cover earlier ones, so a submenu belongs after its parent in the list.
    for (const Overlay &menu : menus) {
        const QRect place(menu.at, logicalSize(menu.image));
        for (int i = 4; i >= 1; --i)
            painter.fillRect(place.translated(i, i), QColor(0, 0, 0, 24));
        painter.drawImage(menu.at, menu.image);
        painter.setPen(QColor(0x70, 0x70, 0x70));
        painter.drawRect(place.adjusted(-1, -1, 0, 0));
    }
    return out;
}

QImage Pictures::crop(const QImage &image, const QRect &rect)
{
    const qreal ratio = image.devicePixelRatio();
    // QImage::copy() would fill what lies beyond the image with zero pixels, so the rectangle is
    // clipped first.
    const QRect logical = rect.intersected(QRect(QPoint(0, 0), logicalSize(image)));
    QImage out = image.copy(QRect(int(std::lround(logical.x() * ratio)), int(std::lround(logical.y() * ratio)),
                                  int(std::lround(logical.width() * ratio)),
                                  int(std::lround(logical.height() * ratio))));
    out.setDevicePixelRatio(ratio);
    return out;
}

QImage Pictures::boxed(const QImage &box)
{
    constexpr int margin = 8;
    const QSize inner = logicalSize(box);
    QImage out = blank(inner + QSize(2 * margin, 2 * margin), box.devicePixelRatio());
    out.fill(Qt::white);
    QPainter painter(&out);
    // The margin of 8 leaves room for the shadow, which reaches 4 pixels to the right and below.
    const QRect place(QPoint(margin, margin), inner);
    for (int i = 4; i >= 1; --i)
        painter.fillRect(place.translated(i, i), QColor(0, 0, 0, 24));
    painter.drawImage(place.topLeft(), box);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.drawRect(place.adjusted(-1, -1, 0, 0));
    return out;
}

QImage Pictures::bordered(const QImage &content)
{
    const QSize inner = logicalSize(content);
    // The extra pixel on each side keeps the fill colour and so forms the line.
    QImage out = blank(inner + QSize(2, 2), content.devicePixelRatio());
    out.fill(QColor(0x8a, 0x90, 0x98));
    QPainter painter(&out);
    painter.drawImage(QPoint(1, 1), content);
    return out;
}

QImage Pictures::portrait()
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(QColor(0xee, 0xdc, 0xc4));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8a, 0x3b, 0x3b));
    // Only the upper half of this ellipse, y 200 to 300, lies in the image and makes the
    // shoulders.
    painter.drawEllipse(QRectF(40, 200, 220, 200));
    painter.setBrush(QColor(0xf0, 0xc8, 0xa8));
    // Spans y 170 to 215 and so closes the gap between the head, which ends at 190, and the
    // shoulders.
    painter.drawRect(QRectF(130, 170, 40, 45));
    painter.drawEllipse(QRectF(95, 60, 110, 130));
    painter.setBrush(QColor(0x9a, 0x6b, 0x2f));
    QPainterPath top;
    // Two curves between the head's sides, x 95 and 205: the higher one out and the flatter one
    // back enclose the hair.
    top.moveTo(95, 115);
    top.cubicTo(90, 40, 210, 40, 205, 115);
    top.cubicTo(190, 80, 110, 80, 95, 115);
    painter.drawPath(top);
    return image;
}
