#include "diagnostics/qrssiplotter.h"

QRSSIPlotter::QRSSIPlotter(QWidget *parent) : QwtPlot(parent) {}

QRSSIPlotter::~QRSSIPlotter() = default;

void QRSSIPlotter::addRSSIValues(const QByteArray &samples)
{
    Q_UNUSED(samples)
}
