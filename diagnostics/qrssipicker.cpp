#include "diagnostics/qrssipicker.h"

#include <QBrush>
#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>

namespace {

enum Rating { Excellent, Good, Normal, Poor, VeryPoor };

// The ratings' words are translated at run time, so they are marked for
// translation here, next to their colours.
const struct
{
    const char *word;
    const char *colour;
} ratings[] = {
    {QT_TRANSLATE_NOOP("QRSSIPlotter", "Отличная"), "<font color=MidnightBlue>"},
    {QT_TRANSLATE_NOOP("QRSSIPlotter", "Хорошая"), "<font color=darkgreen>"},
    {QT_TRANSLATE_NOOP("QRSSIPlotter", "Нормальная"), "<font color=#B0BF1A>"},
    {QT_TRANSLATE_NOOP("QRSSIPlotter", "Плохая"), "<font color=Orange>"},
    {QT_TRANSLATE_NOOP("QRSSIPlotter", "Очень плохая"), "<font color=Red>"},
};

QString ratingLine(const char *system, Rating rating)
{
    return QCoreApplication::translate("QRSSIPlotter", system) + QStringLiteral(": ")
        + QString::fromLatin1(ratings[rating].colour)
        + QCoreApplication::translate("QRSSIPlotter", ratings[rating].word) + QStringLiteral("</font>");
}

} // namespace

QStringList rcSystemRatings(int level)
{
    // The highest level of each band, with the ratings of "Lumen 2" and "Tessel".
    static const struct
    {
        int upTo;
        Rating lumen;
        Rating tessel;
    } bands[] = {{40, Excellent, Excellent}, {50, Excellent, Good}, {60, Good, Normal}, {70, Good, Poor}};
    Rating lumen = Poor;
    Rating tessel = VeryPoor;
    for (const auto &band : bands) {
        if (level <= band.upTo) {
            lumen = band.lumen;
            tessel = band.tessel;
            break;
        }
    }
    return {ratingLine(QT_TRANSLATE_NOOP("QRSSIPlotter", "Lumen 2"), lumen),
            ratingLine(QT_TRANSLATE_NOOP("QRSSIPlotter", "Tessel"), tessel)};
}

QRSSIPicker::QRSSIPicker(int xAxis, int yAxis, RubberBand rubberBand, DisplayMode trackerMode, QWidget *canvas)
    : QwtPlotPicker(xAxis, yAxis, rubberBand, trackerMode, canvas)
{
}

QwtText QRSSIPicker::trackerTextF(const QPointF &pos) const
{
    if (!nearCurve)
        return QwtText();
    const int level = int(pos.y()); // toward zero
    QwtText text(QStringLiteral("<div align=left>%1<br>%2</div>")
                     .arg(QCoreApplication::translate("QRSSIPlotter", "Эффективность пультов"), rcSystemRatings(level).join(QStringLiteral("<br>"))),
                 QwtText::RichText);
    text.setBackgroundBrush(QBrush(Qt::gray));
    return text;
}

void QRSSIPicker::transition(const QEvent *event)
{
    // The plotter learns whether the cursor is near the curve before the
    // base picker asks for the tracker text.
    if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<const QMouseEvent *>(event);
        const QPointF p = move->localPos();
        emit positionChanged(QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5))));
    }
    QwtPlotPicker::transition(event);
}
