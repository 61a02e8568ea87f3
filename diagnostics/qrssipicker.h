#pragma once

#include <QPoint>
#include <QStringList>

#include <qwt_plot_picker.h>
#include <qwt_text.h>

// The two rating lines for a noise level: "Lumen 2" first, then "Tessel".
QStringList rcSystemRatings(int level);

// The tracker over the noise chart: rates the level under the cursor while
// the cursor is close to the curve.
class QRSSIPicker : public QwtPlotPicker
{
    Q_OBJECT

public:
    QRSSIPicker(int xAxis, int yAxis, RubberBand rubberBand, DisplayMode trackerMode, QWidget *canvas);

    bool nearCurve = true;

    QwtText trackerTextF(const QPointF &pos) const override;

signals:
    void positionChanged(QPoint pos);

protected:
    void transition(const QEvent *event) override;
};
