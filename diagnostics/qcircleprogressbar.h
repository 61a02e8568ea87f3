#pragma once

#include <QColor>
#include <QProgressBar>

// A progress bar drawn as a pie: the disc is the range, the pink share the
// value, growing clockwise from the left over the top.
class QCircleProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit QCircleProgressBar(QWidget *parent = nullptr);

    // The colours of the free range and of the used share.
    static QColor freeColor() { return QColor(161, 173, 255); }
    static QColor usedColor() { return QColor(255, 161, 205); }

    // Degrees of the value's share (negative: clockwise), truncated toward
    // zero; a value outside 0..maximum counts as the nearer end.
    static int sweepDegrees(int value, int maximum);

protected:
    void paintEvent(QPaintEvent *event) override;
};
