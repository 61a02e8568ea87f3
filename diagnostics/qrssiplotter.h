#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QVector>

#include <functional>

#include <qwt_plot.h>
#include <qwt_scale_draw.h>

class QRSSIPicker;
class QwtPlotCurve;

// Time-of-day labels of the time axis.
class TimeScaleDraw : public QwtScaleDraw
{
public:
    QwtText label(double v) const override;
};

// The radio-noise chart: one point per 50 ms over a sliding window, fed with
// the stick's samples, and the recommendation drawn from them.
class QRSSIPlotter : public QwtPlot
{
    Q_OBJECT

public:
    explicit QRSSIPlotter(QWidget *parent = nullptr);
    ~QRSSIPlotter() override;

    const int windowSizes[3] = {1200, 12000, 120000};
    QwtPlotCurve *curve = nullptr;
    QRSSIPicker *picker = nullptr;
    QVector<double> times;
    QVector<double> values;
    int displayWindow = 1200;
    int analysisWindow = 1200;

    // The current time in the chart's time base. Time of day in
    // milliseconds, rounded down to 50 ms, counting on past midnight so that
    // the axis never runs backwards. Tests set their own clock.
    qint64 currentTime() const;
    void setClock(std::function<QDateTime()> clock);

    // What the curve is given to draw.
    QVector<QPointF> shownPoints() const;

signals:
    void signalRecomendationText(QString html);

public slots:
    virtual void clear();
    void setTimeMode(int index);
    void setAnalyzeMode(int index);
    void addRSSIValues(const QByteArray &samples);

protected slots:
    void cursorMoved(QPoint pos);

private:
    void updateRecommendation();
    void showPoints();

    std::function<QDateTime()> m_clock;
    // The day the first sample was placed on, set on first use.
    mutable QDate m_firstDay;
};
