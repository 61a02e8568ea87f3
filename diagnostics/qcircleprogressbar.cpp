#include "diagnostics/qcircleprogressbar.h"

#include <QPainter>
#include <QPainterPath>

QCircleProgressBar::QCircleProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
}

int QCircleProgressBar::sweepDegrees(int value, int maximum)
{
    if (maximum <= 0)
        return 0;
    const qint64 share = qBound<qint64>(0, value, maximum);
    return int(-360 * share / maximum);
}

void QCircleProgressBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0)));
    painter.save();

    // A gauge stays round when its widget is not square: it is drawn in
    // the largest square the widget holds, centred.
    const int w = qMin(width(), height());
    const int h = w;
    painter.translate((width() - w) / 2, (height() - h) / 2);
    const QPointF centre(w / 2, h / 2);
    painter.setBrush(freeColor());
    painter.drawEllipse(centre, w / 2.0 - 1, h / 2.0 - 1);

    if (maximum() != 0) {
        QPainterPath pie(centre);
        pie.lineTo(-1, h / 2);
        pie.arcTo(QRectF(1, 1, w - 1, h - 1), -180, sweepDegrees(value(), maximum()));
        pie.lineTo(centre);
        painter.setBrush(usedColor());
        painter.drawPath(pie);
    }
    painter.restore();
}
