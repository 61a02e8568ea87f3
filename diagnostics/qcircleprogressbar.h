#pragma once

#include <QProgressBar>

// A progress bar drawn as a pie: the disc is the range, the pink share the
// value, growing clockwise from the left over the top.
class QCircleProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit QCircleProgressBar(QWidget *parent = nullptr);

    // Degrees of the value's share (negative: clockwise), truncated toward
    // zero; a value outside 0..maximum counts as the nearer end.
    static int sweepDegrees(int value, int maximum);

protected:
    void paintEvent(QPaintEvent *event) override;
};
