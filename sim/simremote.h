#pragma once
// One remote control as the stick and the control units keep it, and the two
// byte records made from it: the record the stick hands out in an RC list and
// the record a control unit hashes its RC table over.

#include <QByteArray>
#include <QList>
#include <QString>

struct SimRemote
{
    quint32 id = 0;
    quint16 group = 0;
    quint8 system = 2;
    bool active = true;
    quint8 workMode = 0;     // low 4 bits kept
    quint8 scriptAction = 0; // low 4 bits kept
    QString owner;

    // Byte 0 zero, system, 02 active / 00 blocked, id, group, action and
    // mode nibbles, six FF bytes, then the owner in UTF-8 (cut to fit a frame).
    QByteArray stickRecord() const;
    // 136 bytes: id and group packed by system, nibbles, blocked bit and
    // system, the owner's first 116 UTF-8 bytes.
    QByteArray hashRecord() const;

    // An empty slot: the record that ends the stick's RC list.
    static QByteArray emptySlot();
    // The hash of an RC table in this order: CRC-64 (reflected ECMA-182
    // polynomial) from all ones over every hash record, no final XOR, least
    // significant byte first.
    static QByteArray tableHash(const QList<SimRemote> &remotes);
};
