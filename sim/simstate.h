#pragma once
// What the simulated stick knows about itself. Tests set it up before the
// program asks and read it back afterwards; the stick's answers come from here.

#include <QByteArray>

struct SimState
{
    // The version in wire order: firmware version number, family id,
    // hardware id, software id. The family id of this stick is 0x58.
    quint8 firmwareVersion = 0x05;
    quint8 familyId = 0x58;
    quint8 hardwareId = 0x01;
    quint8 softwareId = 0x60;

    // Byte 9 and byte 10 (the function bits) of the functions answer.
    quint8 functionInfo = 0x00;
    quint8 functionFlags = 0x00;

    // RC places of the stick, and of its current RC set.
    quint16 memFree = 870;
    quint16 memTotal = 1000;
    quint16 configMemFree = 120;
    quint16 configMemTotal = 200;
    // Answer the memory read with the short memory answer instead of the
    // parameter value; the stick may do either.
    bool memoryAsShortAnswer = false;

    quint8 remoteConnect = 0;

    // Status word for requests the stick has no answer for.
    quint16 unhandledStatus = 0x0005;

    QByteArray versionBytes() const;
};
