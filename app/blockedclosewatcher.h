#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>
#include <QPointer>

class QWidget;

// While a modal dialog blocks the main window, Qt drops the window's close
// requests from the window manager (title-bar button, window list) without
// a word. This watcher sees them on the native event stream and hands them
// to the window's own close(), whose close handling then says why it stays.
class BlockedCloseWatcher : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Watches for the window; a child of it, and gone with it.
    explicit BlockedCloseWatcher(QWidget *window);
    ~BlockedCloseWatcher() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

    // Whether the native event is the window manager asking the window to
    // close.
    bool isCloseRequest(const QByteArray &eventType, void *message);
    // The X11 atoms WM_PROTOCOLS and WM_DELETE_WINDOW, when they are known
    // already (they are looked up on first need otherwise).
    void setX11Atoms(quint32 protocols, quint32 deleteWindow);

private:
    bool x11Atoms();

    QPointer<QWidget> m_window;
    quint32 m_protocols = 0;
    quint32 m_deleteWindow = 0;
    bool m_atomsTried = false;
};
