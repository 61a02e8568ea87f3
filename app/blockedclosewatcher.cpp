#include "app/blockedclosewatcher.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#ifdef PORTIVO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

BlockedCloseWatcher::BlockedCloseWatcher(QWidget *window) : QObject(window), m_window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedCloseWatcher::~BlockedCloseWatcher()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void BlockedCloseWatcher::setX11Atoms(quint32 protocols, quint32 deleteWindow)
{
    m_protocols = protocols;
    m_deleteWindow = deleteWindow;
    m_atomsTried = true;
}

// Atoms are the X server's, the same on every connection to it: a short
// connection of our own learns them once.
bool BlockedCloseWatcher::x11Atoms()
{
#ifdef PORTIVO_HAVE_XCB
    if (!m_atomsTried) {
        m_atomsTried = true;
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (connection && !xcb_connection_has_error(connection)) {
            const auto intern = [connection](const char *name) -> quint32 {
                const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, uint16_t(qstrlen(name)), name);
                xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
                const quint32 atom = reply ? reply->atom : 0;
                std::free(reply);
                return atom;
            };
            m_protocols = intern("WM_PROTOCOLS");
            m_deleteWindow = intern("WM_DELETE_WINDOW");
        }
        if (connection)
            xcb_disconnect(connection);
    }
#endif
    return m_protocols != 0 && m_deleteWindow != 0;
}

bool BlockedCloseWatcher::isCloseRequest(const QByteArray &eventType, void *message)
{
    if (!m_window || !message)
        return false;
    const WId window = m_window->internalWinId();
    if (!window)
        return false;
#ifdef PORTIVO_HAVE_XCB
    if (eventType == "xcb_generic_event_t") {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        return client->window == window && client->format == 32 && x11Atoms() && client->type == m_protocols
               && client->data.data32[0] == m_deleteWindow;
    }
#endif
#ifdef Q_OS_WIN
    if (eventType == "windows_generic_MSG") {
        const auto *msg = static_cast<const MSG *>(message);
        return msg->message == WM_CLOSE && reinterpret_cast<WId>(msg->hwnd) == window;
    }
#endif
    Q_UNUSED(eventType)
    return false;
}

bool BlockedCloseWatcher::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    // Only while blocked: otherwise Qt delivers the close itself.
    QWidget *modal = QApplication::activeModalWidget();
    if (!m_window || !modal || modal->window() == m_window->window() || !isCloseRequest(eventType, message))
        return false;
    QTimer::singleShot(0, m_window.data(), [window = m_window] {
        if (window)
            window->close();
    });
    return false;
}
