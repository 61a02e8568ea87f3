#pragma once
// One control unit paired with the stick: what the stick keeps about it (its
// record: name, identifier, linked RC set, the hash of its RC table) and the
// unit itself behind the radio link (version, RC table, parameters), which
// may be out of reach or failing.

#include "sim/simremote.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

struct SimUnit
{
    enum Presence {
        Online,
        Silent, // the stick gets no answer from it: status 7
        Failing // it answers with an error: errorStatus
    };

    // The stick's record of the unit.
    QString name;
    quint32 id = 0;
    quint8 rcLink = 255;
    QByteArray hash; // 8 bytes, or empty: the stick keeps none

    // The unit itself.
    Presence presence = Online;
    quint16 errorStatus = 0x000A;
    // In the order the unit sends it: family id, hardware id, firmware
    // version number, software id (0x60 to 0x6F: device type 4).
    QByteArray version = QByteArray::fromHex("57010265");
    QList<SimRemote> remotes;
    int places = 1000; // free = places - remotes
    quint16 memoryWord3 = 0;
    quint16 memoryWord4 = 0;
    QByteArray params = QByteArray(64, char(0)); // ids 0 to 63

    // Journals: the unit's time counter now and its journals 0 to 2, each
    // newest first, one 12-byte entry per item. A block answer holds at most
    // journalBlockLimit entries (a unit may give fewer than asked); the
    // sizes announced are journalAnnounced, -1 meaning what it holds.
    quint32 timeCounter = 0;
    std::array<QList<QByteArray>, 3> journals;
    int journalBlockLimit = 255;
    std::array<qint64, 3> journalAnnounced{{-1, -1, -1}};
};
