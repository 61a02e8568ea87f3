#pragma once
// Whether this user may open a serial port, and if not why and what mends
// it, in words. On Linux a USB stick needs no driver of its own: its port
// belongs to a group (dialout on Debian), and only the group's members may
// open it; another program holding the port keeps everybody else out.

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class SerialPortAccess
{
    Q_DECLARE_TR_FUNCTIONS(SerialPortAccess)

public:
    enum class State {
        Open,         // this user may open it now
        NoPermission, // its rights leave this user out
        Busy,         // another program holds it
        Missing       // no such device
    };

    struct Port
    {
        QString device; // the path, /dev/ttyUSB0
        State state = State::Open;
        bool operator==(const Port &other) const { return device == other.device && state == other.state; }
    };

    // The device of a port name, as QSerialPort opens it.
    static QString deviceOf(const QString &portName);
    // What stands between this user and the device now. A device that this
    // user may open can still be held by another program: its lock file
    // tells, and openFailed (an opening just refused) tells the rest.
    static State check(const QString &device, bool openFailed = false);

    // The group that owns the device; empty when unknown.
    static QString ownerGroup(const QString &device);
    // Membership of this user in a group: in the running session (what
    // opening a port goes by) and in the group database (what the next
    // session gets).
    static bool inSessionGroup(const QString &group);
    static bool inGroupDatabase(const QString &group);
    static QString userName();

    // The USB serial devices present (ttyUSB*, ttyACM*), in folder.
    static QStringList usbSerialDevices(const QString &folder = QStringLiteral("/dev"));
    // The group serial ports belong to on this system: the owner of the
    // first USB serial device, else of the first ttyS*, else dialout.
    static QString serialGroup(const QString &folder = QStringLiteral("/dev"));

    // One sentence per port: why it cannot be opened and what to do.
    static QString describe(const Port &port);
    static QString describe(const QList<Port> &ports);
    // For the command that gives the program the port: the ports present
    // (the USB serial devices of folder, and the other names given) and
    // whether this user may open them, and what to run when not.
    static QString report(const QString &folder = QStringLiteral("/dev"), const QStringList &others = {});
};
