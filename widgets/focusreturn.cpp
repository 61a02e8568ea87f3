#include "widgets/focusreturn.h"

#include <QApplication>
#include <QWindow>

namespace {

bool takesFocus(const QWidget *widget, const QWidget *window)
{
    return widget && widget->window() == window && widget->isVisible() && widget->isEnabled()
           && widget->focusPolicy() != Qt::NoFocus;
}

} // namespace

FocusReturn::FocusReturn(QWidget *dialogParent)
{
    QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible())
        m_window = active;
    else if (dialogParent && QGuiApplication::applicationState() == Qt::ApplicationActive)
        // Another dialog of ours has just closed and nothing took the
        // keyboard yet; not when the user is in another program.
        m_window = dialogParent->window();
    if (!m_window)
        return;
    QWidget *focus = QApplication::focusWidget();
    m_focus = focus && focus->window() == m_window ? focus : m_window->focusWidget();
}

FocusReturn::~FocusReturn()
{
    if (!m_window || !m_window->isVisible())
        return;
    // Left alone when the user went to another program meanwhile, or
    // when another window of ours has taken the keyboard since.
    if (QGuiApplication::applicationState() == Qt::ApplicationInactive)
        return;
    QWidget *active = QApplication::activeWindow();
    if (active && active != m_window && active->isVisible())
        return;
    // The focus where it was, unless the window's own has a place to go.
    if (!takesFocus(m_window->focusWidget(), m_window) && takesFocus(m_focus, m_window))
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    // Asked of the platform itself: the window still counts as active
    // while the closed dialog's deactivation is on its way.
    if (QWindow *handle = m_window->windowHandle())
        handle->requestActivate();
}
