#pragma once
// The serial ports the program may look for the stick on: the machine's own,
// then the devices named in PORTIVO_EXTRA_PORTS (colon-separated), which is
// how pseudo-terminals such as the simulated stick are offered. Every name is
// one QSerialPort::setPortName accepts.

#include <QStringList>

class SerialPortList
{
public:
    static constexpr const char *extraPortsVariable = "PORTIVO_EXTRA_PORTS";

    static QStringList names();
    // The machine's ports as QSerialPortInfo lists them.
    static QStringList systemNames();
    // The entries of PORTIVO_EXTRA_PORTS, empty ones left out.
    static QStringList extraNames();
    // system then extra, each device once (ttyS0 and /dev/ttyS0 are one).
    static QStringList merge(const QStringList &system, const QStringList &extra);
    // The device a port name stands for, as QSerialPort resolves it.
    static QString deviceOf(const QString &name);
};
