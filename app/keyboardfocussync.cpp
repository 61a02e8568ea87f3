#include "app/keyboardfocussync.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#ifdef PORTIVO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

KeyboardFocusSync::KeyboardFocusSync(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &KeyboardFocusSync::syncNow);
#ifdef PORTIVO_HAVE_XCB
    if (onX11()) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &KeyboardFocusSync::focusWindowChanged);
        qApp->installEventFilter(this);
    }
#endif
}

KeyboardFocusSync::~KeyboardFocusSync()
{
#ifdef PORTIVO_HAVE_XCB
    if (m_connection)
        xcb_disconnect(static_cast<xcb_connection_t *>(m_connection));
#endif
}

bool KeyboardFocusSync::programActive()
{
    const QWindow *focus = QGuiApplication::focusWindow();
    const QWidget *active = QApplication::activeWindow();
    return focus && focus->isVisible() && active && active->isVisible();
}

void KeyboardFocusSync::focusWindowChanged()
{
    // A focus window that is hidden or destroyed leaves the program without
    // one, whether Qt says so or not.
    disconnect(m_watched);
    disconnect(m_watchedGone);
    QWindow *focus = QGuiApplication::focusWindow();
    if (!focus) {
        m_settle.start();
        return;
    }
    m_settle.stop();
    m_watched = connect(focus, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            m_settle.start();
    });
    m_watchedGone = connect(focus, &QObject::destroyed, this, [this] { m_settle.start(); });
}

bool KeyboardFocusSync::eventFilter(QObject *watched, QEvent *event)
{
    // A key press is preceded by its shortcut check: the window must count
    // as active before that, or the shortcut is not found.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() && !programActive()) {
        if (QWindow *window = syncNow()) {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->windowHandle() == window && !QApplication::activeModalWidget())
                    QApplication::setActiveWindow(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

QWindow *KeyboardFocusSync::keyboardWindow()
{
#ifdef PORTIVO_HAVE_XCB
    if (!onX11() || programActive())
        return nullptr;
    if (!m_connection) {
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (!connection || xcb_connection_has_error(connection)) {
            if (connection)
                xcb_disconnect(connection);
            return nullptr;
        }
        m_connection = connection;
    }
    auto *connection = static_cast<xcb_connection_t *>(m_connection);

    xcb_get_input_focus_reply_t *focusReply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    xcb_window_t focus = focusReply ? focusReply->focus : xcb_window_t(XCB_NONE);
    std::free(focusReply);

    // The focus may rest on a window inside one of ours: up to the top.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (int depth = 0; depth < 16 && focus != XCB_NONE && focus != XCB_INPUT_FOCUS_POINTER_ROOT; ++depth) {
        for (QWindow *window : windows)
            if (window->handle() && window->isVisible() && xcb_window_t(window->winId()) == focus)
                return window;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, focus), nullptr);
        const xcb_window_t parent = tree && tree->parent != tree->root ? tree->parent : xcb_window_t(XCB_NONE);
        std::free(tree);
        focus = parent;
    }
#endif
    return nullptr;
}

QWindow *KeyboardFocusSync::syncNow()
{
    QWindow *window = keyboardWindow();
#ifdef PORTIVO_HAVE_XCB
    if (!window)
        return nullptr;
    // What the server sends when the focus comes to a window; Qt takes it as
    // it takes the server's own (a modal dialog open over the window then
    // gets the keyboard instead).
    xcb_focus_in_event_t event{};
    event.response_type = XCB_FOCUS_IN;
    event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.event = xcb_window_t(window->winId());
    event.mode = XCB_NOTIFY_MODE_NORMAL;
    auto *connection = static_cast<xcb_connection_t *>(m_connection);
    xcb_send_event(connection, 0, event.event, XCB_EVENT_MASK_FOCUS_CHANGE, reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
#endif
    return window;
}
