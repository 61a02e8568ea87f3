/*
 * Puts a main window and a simulated stick into a temporary folder, and turns requests the stick
 * received into labels whose order can be checked. The constructor changes process-wide state
 * (settings path, environment variable, port source); the destructor closes the window and then
 * puts the variable and the port source back. Call create() before attachStick(), which uses the
 * window unchecked. ConnectLabels needs no rig, only a list of requests.
 */
#include "connectrig.h"
#include "common/stickport.h"

#include "link/qinterface_manager.h"
#include "link/serialportlist.h"
#include "remotes/qdatabase_manager.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"
#include "common/sticksessiontesthooks.h"
#include "common/remotecontrolstesthooks.h"

#include <QSettings>
#include <QtTest>

namespace {
constexpr quint16 formatCommand = 0x1004;
}

// Q_INIT_RESOURCE declares a function in the scope around it, so this must stay outside every
// namespace, the anonymous one included, or it will not link.
static void initImages()
{
    Q_INIT_RESOURCE(images);
}

char **ConnectWindow::argv()
{
    // Static storage keeps the string and the array valid after the call returns.
    static char name[] = "portivo";
    static char *args[] = {name, nullptr};
    return args;
}

ConnectRig::ConnectRig()
{
    initImages();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // The flag tells an unset variable from one set to nothing, so that the destructor can restore
    // either state.
    m_portsWereSet = qEnvironmentVariableIsSet(SerialPortList::extraPortsVariable);
    m_savedPorts = qgetenv(SerialPortList::extraPortsVariable);
    qputenv(SerialPortList::extraPortsVariable, QByteArray());
    // The lambda holds this rig's address, so it must be replaced before the rig is gone.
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
        StickSessionTestHooks::endSearch(m_window->stick());
    }
    m_window.reset();
}

bool ConnectRig::startStick()
{
    stick.setStablePath(dir.filePath(QStringLiteral("ttySIM0")));
    stick.setHandler(formatCommand, [](const SimRequest &r, SimState &s) {
        // Another page, or an empty payload, leaves the state as it is but gets the same status
        // frame, with the request's argument echoed.
        if (!r.payload.isEmpty() && r.payload.at(0) == 0) {
            s.rcSets.clear();
            s.paramSets.clear();
            s.units.clear();
            s.linkSets.clear();
        }
        return SimCodec::statusFrame(0x0001, r.argument);
    });
    return stick.start();
}

void ConnectRig::offerPorts(const QStringList &ports)
{
    // The colon separates the names: two ports /a and /b become "/a:/b", so a name with a colon in
    // it would be split.
    qputenv(SerialPortList::extraPortsVariable, QFile::encodeName(ports.join(QLatin1Char(':'))));
}

ConnectWindow *ConnectRig::create(bool search)
{
    // The previous window is destroyed first, which makes pointers from an earlier create()
    // invalid. The search switch belongs to the class, not to a window, so it is set before the
    // new one is built.
    destroy();
    MainWindow::setAutoconnectEnabled(search);
    m_window = std::make_unique<ConnectWindow>();
    RemoteControlsTestHooks::database(m_window->remotes())
        ->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
    return m_window.get();
}

bool ConnectRig::attachStick()
{
    return openStickPort(*m_window, stick.devicePath());
}

QString ConnectLabels::labelOf(const SimRequest &r)
{
    if (!r.isAccepted())
        return QStringLiteral("rejected");
    if (r.isShort) {
        if (r.command == SimWords::MODEM_COMMAND_GET_FUNCTIONS)
            return QStringLiteral("functions");
        if (r.command == SimWords::MODEM_COMMAND_IDENTIFY)
            return QStringLiteral("identify");
        return QStringLiteral("short %1").arg(r.command, 4, 16, QLatin1Char('0'));
    }
    // Gives payload byte i as 0 to 255, or -1 past the end, so a short payload falls through to
    // the general labels instead of being read out of range.
    const auto p = [&r](int i) { return i < r.payload.size() ? quint8(r.payload.at(i)) : -1; };
    switch (r.command) {
    case 0x0104: // parameter read
        if (r.argument == 0 && p(0) == 0x80)
            return QStringLiteral("version");
        if (r.argument == 0 && p(0) == 0x81)
            return QStringLiteral("params");
        if (r.argument == 0 && p(0) == 0x83)
            return QStringLiteral("rc set memory");
        if (r.argument == 2)
            return QStringLiteral("set params");
        return QStringLiteral("param");
    case 0x0105:
        return QStringLiteral("privileges");
    case 0x0A04:
        return QStringLiteral("numbers");
    case 0x0B04: // configuration item
        // The third payload byte tells the items apart; a payload of two bytes or fewer ends up as
        // "item".
        switch (p(2)) {
        case 0x01:
            return QStringLiteral("names");
        case 0x80:
            return QStringLiteral("standalone links");
        case 0x92:
            return QStringLiteral("device links");
        case 0x90:
            return QStringLiteral("device ids");
        case 0x93:
            return QStringLiteral("device hashes");
        case 0x91:
            return QStringLiteral("devtype");
        default:
            return QStringLiteral("item");
        }
    case 0x0303:
    case 0x0403:
        return QStringLiteral("rc list");
    case 0x0C04:
        return QStringLiteral("select");
    case 0x1004:
        return QStringLiteral("format %1").arg(p(0));
    case 0x0803:
        return QStringLiteral("secrets read");
    case 0x0903:
        return QStringLiteral("secrets write");
    default:
        return QStringLiteral("other %1").arg(r.command, 4, 16, QLatin1Char('0'));
    }
}

ConnectLabels::Labels ConnectLabels::labelsOf(const QList<SimRequest> &requests)
{
    Labels out;
    for (const SimRequest &r : requests)
        out << labelOf(r);
    return out;
}

QString ConnectLabels::orderProblem(const Labels &log, const QList<Labels> &groups)
{
    // Holds the group of the latest placed label, which may stay or rise but not fall. With groups
    // {version}, {names}, {format}, the log "version, format 0, names" goes 0, 2, 1 and is
    // reported at "names". Skipped groups and repeated labels are no error.
    int last = 0;
    for (const QString &label : log) {
        // The page number is dropped for the lookup only, so one "format" entry in a group covers
        // each page while the message still shows the full label.
        QString l = label;
        if (l.startsWith(QLatin1String("format ")))
            l = QStringLiteral("format");
        int group = -1;
        // The search stops at the first group holding the label, so a label listed in two groups
        // counts as the earlier one.
        for (int g = 0; g < groups.size() && group < 0; ++g)
            if (groups.at(g).contains(l))
                group = g;
        if (group < 0)
            continue;
        if (group < last)
            return QStringLiteral("%1 after a later code: %2").arg(label, log.join(QStringLiteral(", ")));
        last = group;
    }
    return QString();
}

