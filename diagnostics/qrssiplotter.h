#pragma once

#include <QByteArray>

#include <qwt_plot.h>

// The radio-noise chart.
class QRSSIPlotter : public QwtPlot
{
    Q_OBJECT

public:
    explicit QRSSIPlotter(QWidget *parent = nullptr);
    ~QRSSIPlotter() override;

    // Noise samples, one byte each.
    void addRSSIValues(const QByteArray &samples);
};
