#include "connectrig.h"

#include "link/qinterface_manager.h"
#include "link/serialportlist.h"
#include "remotes/qdatabase_manager.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

static void initImages()
{
    Q_INIT_RESOURCE(images);
}

char **ConnectWindow::argv()
{
    static char name[] = "portivo";
    static char *args[] = {name, nullptr};
    return args;
}

ConnectRig::ConnectRig()
{
    initImages();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    m_portsWereSet = qEnvironmentVariableIsSet(SerialPortList::extraPortsVariable);
    m_savedPorts = qgetenv(SerialPortList::extraPortsVariable);
    qputenv(SerialPortList::extraPortsVariable, QByteArray());
    m_savedSource = QAutoConnectTool::setPortSource([this] {
        ++m_listings;
        return SerialPortList::extraNames();
    });
}

ConnectRig::~ConnectRig()
{
    // The window first: it stops its port while the devices still exist.
    destroy();
    QAutoConnectTool::setPortSource(m_savedSource);
    if (m_portsWereSet)
        qputenv(SerialPortList::extraPortsVariable, m_savedPorts);
    else
        qunsetenv(SerialPortList::extraPortsVariable);
    MainWindow::setAutoconnectEnabled(false);
}

void ConnectRig::destroy()
{
    if (m_window) {
        // A search still running ends before the window goes.
        delete m_window->autoconnect_tool;
        m_window->autoconnect_tool = nullptr;
    }
    m_window.reset();
}

bool ConnectRig::startStick()
{
    stick.setStablePath(dir.filePath(QStringLiteral("ttySIM0")));
    return stick.start();
}

void ConnectRig::offerPorts(const QStringList &ports)
{
    qputenv(SerialPortList::extraPortsVariable, QFile::encodeName(ports.join(QLatin1Char(':'))));
}

ConnectWindow *ConnectRig::create(bool search)
{
    destroy();
    MainWindow::setAutoconnectEnabled(search);
    m_window = std::make_unique<ConnectWindow>();
    m_window->database_manager->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
    return m_window.get();
}

bool ConnectRig::attachStick()
{
    QInterface_Manager *manager = m_window->interface_manager;
    QSignalSpy status(manager, &QInterface_Manager::signal_interface_status);
    manager->set_port(stick.devicePath(), QAutoConnectTool::baudRate);
    manager->restart_thread();
    if (!status.wait(5000) || !status.first().first().toBool())
        return false;
    m_window->modem.setConnected(true);
    return true;
}
