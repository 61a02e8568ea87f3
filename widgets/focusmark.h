#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;
class QPaintEvent;

// A frame in the highlight colour drawn over a widget while it has the
// keyboard focus. Some styles draw no focus on item views, text views or
// buttons with a style sheet of their own; this one shows in every style.
// The mark is a child of the widget on top of its other children, takes no
// input and paints only its frame.
class FocusMark : public QWidget
{
    Q_OBJECT

public:
    // The widget's mark, made on the first call.
    static FocusMark *attach(QWidget *target);

    static constexpr int width = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit FocusMark(QWidget *target);
    void follow();

    QPointer<QWidget> m_target;
};
