#pragma once

#include <QPointer>
#include <QWidget>

// Hands the keyboard back, when a modal dialog closes, to the window and
// the widget that had it when the dialog opened. A window manager often does
// this by itself; without one, or for a frameless wait box it does not
// follow, the keyboard stays with the closed window's parent on the screen
// and no key reaches the program until a click.
//
// Made just before the dialog runs, destroyed right after it closed.
class FocusReturn
{
public:
    // dialogParent: the dialog's parent, whose window takes the keyboard
    // back when no window of the program was active as the dialog opened
    // (one closed just before, say) while the program was still in use.
    explicit FocusReturn(QWidget *dialogParent);
    ~FocusReturn();
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};
