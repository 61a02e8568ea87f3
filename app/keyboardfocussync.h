#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>

class QEvent;
class QWidget;
class QWindow;

// Keeps the program's own idea of its active window in step with the X
// server's keyboard focus.
//
// Wait boxes that open and close within milliseconds race the window
// manager: its late focus reports, and Qt's clean-up of a focused window
// that is gone, can leave the program believing that no window of it is
// active while the X server gives the keyboard to the main window. No focus
// change follows (the focus is where it should be), so nothing tells Qt
// otherwise: the keys reach the window, but every shortcut is dead and Tab
// goes nowhere until a click.
//
// So when the program has had no active window for a moment, or a key
// comes to one of its windows while none is active, this asks the X server
// where the keyboard is. When it is on a window of the program, that window
// is told so, as the server itself would tell it, and a key that came
// meanwhile is taken by that window at once. The keyboard is never taken
// from another program: only where the server has put it already.
//
// Only on X11 with libxcb; elsewhere it does nothing.
class KeyboardFocusSync : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardFocusSync(QObject *parent = nullptr);
    ~KeyboardFocusSync() override;

    // How long the program may have no active window before the server is
    // asked: longer than Qt itself waits for a focus report.
    static constexpr int settleMs = 250;

    // The window of the program that holds the keyboard, by the X server,
    // while the program has no active window of its own; null otherwise.
    QWindow *keyboardWindow();
    // Tells that window that it has the keyboard; the window told, or null.
    QWindow *syncNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusWindowChanged();
    static bool programActive();

    QTimer m_settle;
    QMetaObject::Connection m_watched;
    QMetaObject::Connection m_watchedGone;
    // Our own connection to the X server, opened on first need.
    void *m_connection = nullptr;
};
