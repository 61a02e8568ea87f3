/*
 * Keeps a frame over a widget in step with its focus and size. The mark filters its target's
 * events, and follow() turns the target's present state into the mark's geometry, stacking and
 * visibility; paintEvent() then draws the frame.
 */
#include "widgets/focusmark.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

FocusMark *FocusMark::attach(QWidget *target)
{
    if (!target)
        return nullptr;
    if (auto *mark = target->findChild<FocusMark *>(QString(), Qt::FindDirectChildrenOnly))
        return mark;
    return new FocusMark(target);
}

FocusMark::FocusMark(QWidget *target) : QWidget(target), m_target(target)
{
    setObjectName(QStringLiteral("focusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    // The target may have the focus already, with no FocusIn to come.
    follow();
}

void FocusMark::follow()
{
    if (!m_target)
        return;
    // The target's rect, not its geometry: a child is placed in its parent's coordinates.
    setGeometry(m_target->rect());
    const bool shown = m_target->hasFocus();
    if (shown) {
        // Children added later (a header, scroll bars) would cover it.
        raise();
        update();
    }
    setVisible(shown);
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ChildAdded:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The active group keeps the colour the same in an inactive window.
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight));
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its line: inset by 1, a width of 2 covers pixels 0 to 2, with nothing
    // clipped at the edge.
    const int inset = width / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
