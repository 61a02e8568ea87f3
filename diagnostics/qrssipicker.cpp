#include "diagnostics/qrssipicker.h"

#include <QBrush>
#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>

namespace {

// The ratings' words are looked up at run time by the word itself, so they
// are marked for translation where they are listed.
QString translated(const char *text)
{
    return QCoreApplication::translate("QRSSIPlotter", text);
}

QString rated(const char *rating)
{
    static const struct
    {
        const char *rating;
        const char *colour;
    } colours[] = {
        {QT_TRANSLATE_NOOP("QRSSIPlotter", "Отличная"), "<font color=MidnightBlue>"},
        {QT_TRANSLATE_NOOP("QRSSIPlotter", "Хорошая"), "<font color=darkgreen>"},
        {QT_TRANSLATE_NOOP("QRSSIPlotter", "Нормальная"), "<font color=#B0BF1A>"},
        {QT_TRANSLATE_NOOP("QRSSIPlotter", "Плохая"), "<font color=Orange>"},
        {QT_TRANSLATE_NOOP("QRSSIPlotter", "Очень плохая"), "<font color=Red>"},
    };
    for (const auto &c : colours) {
        if (qstrcmp(c.rating, rating) == 0)
            return QString::fromLatin1(c.colour) + translated(rating) + QStringLiteral("</font>");
    }
    return translated(rating);
}

} // namespace

QStringList rcSystemRatings(int level)
{
    const char *lumen = nullptr;
    const char *tessel = nullptr;
    if (level <= 40) {
        lumen = "Отличная";
        tessel = "Отличная";
    } else if (level <= 50) {
        lumen = "Отличная";
        tessel = "Хорошая";
    } else if (level <= 60) {
        lumen = "Хорошая";
        tessel = "Нормальная";
    } else if (level <= 70) {
        lumen = "Хорошая";
        tessel = "Плохая";
    } else {
        lumen = "Плохая";
        tessel = "Очень плохая";
    }
    return {QCoreApplication::translate("QRSSIPlotter", "Lumen 2") + QStringLiteral(": ") + rated(lumen),
            QCoreApplication::translate("QRSSIPlotter", "Tessel") + QStringLiteral(": ") + rated(tessel)};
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
