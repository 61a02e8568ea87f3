#include "diagnostics/qrssiplotter.h"

#include "diagnostics/qrssipicker.h"

#include <QBrush>
#include <QPen>
#include <QTime>

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStepMs = 50;
constexpr double kGap = -10;
constexpr qint64 kDayMs = 24LL * 3600 * 1000;

double sampleValue(quint8 b)
{
    return double((int(b) * 100) >> 8);
}

} // namespace

QwtText TimeScaleDraw::label(double v) const
{
    const qint64 ms = qint64(v) % kDayMs; // the axis counts on past midnight
    return QwtText(QTime::fromMSecsSinceStartOfDay(int(ms < 0 ? ms + kDayMs : ms)).toString(Qt::TextDate));
}

QRSSIPlotter::QRSSIPlotter(QWidget *parent)
    : QwtPlot(parent)
{
    setTitle(QStringLiteral("RSSI"));
    setCanvasBackground(QBrush(Qt::white));

    setAxisTitle(QwtPlot::yLeft, tr("Загруженность эфира"));
    setAxisScale(QwtPlot::yLeft, 0, 100);
    setAxisTitle(QwtPlot::xBottom, tr("Время"));
    setAxisScaleDraw(QwtPlot::xBottom, new TimeScaleDraw);
    setAxisLabelRotation(QwtPlot::xBottom, -90);
    setAxisLabelAlignment(QwtPlot::xBottom, Qt::AlignRight | Qt::AlignVCenter);

    setAutoReplot(false);

    picker = new QRSSIPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::NoRubberBand, QwtPicker::AlwaysOn,
                             canvas());
    picker->setTrackerPen(QPen(Qt::black));

    curve = new QwtPlotCurve(QString());
    curve->setPaintAttribute(QwtPlotCurve::FilterPoints, true);
    curve->setPaintAttribute(QwtPlotCurve::ImageBuffer, true);
    curve->setTitle(tr("RSSI USB-stick"));
    QPen pen(Qt::blue, 0);
    pen.setStyle(Qt::NoPen);
    curve->setPen(pen);
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, false);
    curve->attach(this);
    curve->setBrush(QBrush(Qt::gray));
    curve->setBaseline(0);

    connect(picker, &QRSSIPicker::positionChanged, this, &QRSSIPlotter::cursorMoved);
}

QRSSIPlotter::~QRSSIPlotter() = default;

void QRSSIPlotter::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    m_firstDay = QDate();
}

qint64 QRSSIPlotter::currentTime() const
{
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    if (!m_firstDay.isValid())
        m_firstDay = now.date();
    const qint64 days = m_firstDay.daysTo(now.date());
    const qint64 ms = now.time().msecsSinceStartOfDay();
    return days * kDayMs + ms / kStepMs * kStepMs;
}

void QRSSIPlotter::clear()
{
    times.clear();
    values.clear();
    addRSSIValues(QByteArray());
}

void QRSSIPlotter::setTimeMode(int index)
{
    displayWindow = windowSizes[index >= 0 && index < 3 ? index : 0];
}

void QRSSIPlotter::setAnalyzeMode(int index)
{
    analysisWindow = windowSizes[index >= 0 && index < 3 ? index : 0];
}

void QRSSIPlotter::addRSSIValues(const QByteArray &samples)
{
    const int n = samples.size();
    const int W = windowSizes[0];
    const int D = displayWindow;
    const qint64 now = currentTime();

    if (times.size() > W + D && times.size() > W + analysisWindow) {
        times.remove(0, W);
        values.remove(0, W);
    }

    const qint64 last = times.isEmpty() ? 0 : qint64(times.last());
    const qint64 e = now - last;
    const qint64 G = qint64(n) * kStepMs;
    const bool rebuild = times.size() + n < D || times.isEmpty() || e > qint64(W) * kStepMs
        || e < 0; // the clock went back: start the axis anew

    if (rebuild) {
        times.clear();
        values.clear();
        while (times.size() + n < D) {
            times.append(double(now - qint64(D - times.size()) * kStepMs));
            values.append(kGap);
        }
        for (char b : samples) {
            times.append(double(now - qint64(D - times.size()) * kStepMs));
            values.append(sampleValue(quint8(b)));
        }
    } else if (n > 0 && G <= e) {
        // The samples cover less time than has passed: points in between.
        const double F = double(e) / double(G) - 1;
        double a = 0;
        for (char b : samples) {
            const double v = sampleValue(quint8(b));
            a += F;
            while (a >= 1) {
                const double p = std::trunc(values.last());
                // after a gap only the new value is known
                const double between = p == kGap ? v : std::floor((p + v) / 2);
                times.append(times.last() + kStepMs);
                values.append(between);
                a -= 1;
            }
            times.append(times.last() + kStepMs);
            values.append(v);
        }
    } else if (n > 0) {
        // More samples than time passed: means of groups. Two answers within
        // one step count as one step.
        const double F = double(G) / double(std::max<qint64>(e, kStepMs));
        double a = F;
        double sum = 0;
        int group = 0;
        for (char b : samples) {
            if (a >= 1) {
                sum += sampleValue(quint8(b));
                ++group;
                a -= 1;
            } else {
                a += F;
                if (group > 0) {
                    times.append(times.last() + kStepMs);
                    values.append(sum / group);
                }
                sum = 0;
                group = 0;
            }
        }
    }

    showPoints();
    replot();
    updateRecommendation();
}

QVector<QPointF> QRSSIPlotter::shownPoints() const
{
    QVector<QPointF> shown;
    shown.reserve(int(curve->dataSize()));
    for (size_t i = 0; i < curve->dataSize(); ++i)
        shown.append(curve->sample(int(i)));
    return shown;
}

void QRSSIPlotter::showPoints()
{
    const int D = displayWindow;
    const int count = times.size();
    QVector<QPointF> shown;
    if (count == 0) {
        curve->setSamples(shown);
        return;
    }
    const int first = std::max(0, count - D);
    setAxisScale(QwtPlot::xBottom, times.at(first), times.last());

    if (D <= 2400) {
        shown.reserve(count - first);
        for (int i = first; i < count; ++i)
            shown.append(QPointF(times.at(i), values.at(i)));
    } else {
        const int s = D < 14400 ? D / 2400 : D / 3600;
        double m = -100;
        int next = 1;
        for (int i = 0; first + i < count; ++i) {
            m = std::max(m, values.at(first + i));
            if (i == next) {
                shown.append(QPointF(times.at(first + i), m));
                m = -100;
                next += s;
            }
        }
    }
    curve->setSamples(shown);
}

void QRSSIPlotter::updateRecommendation()
{
    const int A = analysisWindow;
    const QString waiting = tr("Подождите... <br>Недостаточно данных для обработки");
    if (A > values.size() || A <= 0) {
        emit signalRecomendationText(waiting);
        return;
    }
    int gaps = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    for (int i = values.size() - A; i < values.size(); ++i) {
        const int v = int(values.at(i));
        if (v == int(kGap))
            ++gaps;
        else if (v > 30 && v <= 40)
            ++c1;
        else if (v > 40 && v <= 50)
            ++c2;
        else if (v > 50 && v <= 70)
            ++c3;
        else if (v > 70)
            ++c4;
    }
    auto share = [A](int c) { return c * 100 / A; };
    if (share(gaps) > 30) {
        emit signalRecomendationText(waiting);
        return;
    }
    int level = 30;
    if (share(c4) > 5)
        level = 100;
    else if (share(c3) > 5)
        level = 70;
    else if (share(c2) > 5)
        level = 50;
    else if (share(c1) > 5)
        level = 40;
    emit signalRecomendationText(rcSystemRatings(level).join(QStringLiteral("<br>")));
}

void QRSSIPlotter::cursorMoved(QPoint pos)
{
    double distance = 0;
    const int index = curve->closestPoint(pos, &distance);
    picker->nearCurve = index >= 0 && distance < 10;
}
