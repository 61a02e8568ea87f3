#include "pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QImage Pictures::framed(const QImage &content, const QString &title)
{
    constexpr int border = 1;
    constexpr int bar = 26;
    QImage out(content.width() + 2 * border, content.height() + bar + border, QImage::Format_RGB32);
    out.fill(QColor(0x5a, 0x5f, 0x66));
    QPainter painter(&out);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient shade(0, 0, 0, bar);
    shade.setColorAt(0, QColor(0x4b, 0x52, 0x5c));
    shade.setColorAt(1, QColor(0x3a, 0x3f, 0x46));
    painter.fillRect(QRect(0, 0, out.width(), bar), shade);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect titleRect(10, 0, out.width() - 20, bar);
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(title, Qt::ElideRight, titleRect.width()));
    painter.drawImage(border, bar, content);
    return out;
}

QImage Pictures::over(const QImage &base, const QImage &top, const QPoint &offset)
{
    QImage out = base.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&out);
    painter.fillRect(out.rect(), QColor(0, 0, 0, 40));
    const QPoint at = offset.isNull()
                          ? QPoint((base.width() - top.width()) / 2, (base.height() - top.height()) / 2)
                          : offset;
    const QRect place(at, top.size());
    // A thin edge and a soft shadow, so that the box stands out.
    for (int i = 4; i >= 1; --i)
        painter.fillRect(place.translated(i, i), QColor(0, 0, 0, 18));
    painter.drawImage(at, top);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.drawRect(place.adjusted(-1, -1, 0, 0));
    return out;
}

QImage Pictures::portrait(int variant)
{
    const QColor backgrounds[] = {QColor(0xc9, 0xdc, 0xee), QColor(0xee, 0xdc, 0xc4)};
    const QColor clothes[] = {QColor(0x2f, 0x4a, 0x6d), QColor(0x8a, 0x3b, 0x3b)};
    const QColor hair[] = {QColor(0x4a, 0x35, 0x24), QColor(0x9a, 0x6b, 0x2f)};
    const int v = std::clamp(variant, 0, 1);
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(backgrounds[v]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(clothes[v]);
    painter.drawEllipse(QRectF(40, 200, 220, 200));
    painter.setBrush(QColor(0xf0, 0xc8, 0xa8));
    painter.drawRect(QRectF(130, 170, 40, 45));
    painter.drawEllipse(QRectF(95, 60, 110, 130));
    painter.setBrush(hair[v]);
    QPainterPath top;
    top.moveTo(95, 115);
    top.cubicTo(90, 40, 210, 40, 205, 115);
    top.cubicTo(190, 80, 110, 80, 95, 115);
    painter.drawPath(top);
    return image;
}
