#pragma once

#include "model/qconfiguration.h"
#include "model/qremotecontrol.h"

#include <QList>

// An RC set: its remote controls in order and the 8-byte hash a control unit
// reports for the same RC table. Every change ends by recomputing the hash
// over the whole list, since it depends on the order of all records.
class QRemoteControlsConfiguration : public QConfiguration
{
public:
    static constexpr int HashSize = 8;

    explicit QRemoteControlsConfiguration(quint8 number = NoNumber,
                                          const QString &name = QString());

    const QList<QRemoteControl> &remoteControls() const { return m_remoteControls; }
    QByteArray hash() const { return m_hash; }

    void clear();
    // Entries with rc's id and system take its owner; the one that also has
    // its group takes scriptAction, active and workMode too.
    void updateRemoteControl(const QRemoteControl &rc);
    // Gives the owner to every entry with that id and system; returns their
    // indexes in ascending order.
    QList<int> setOwnerName(uint id, QRemoteControl::RC_SYSTEM_T system, const QString &ownerName);
    // Inserts after every entry that does not sort after rc, then gives rc's
    // owner to every entry with its id and system. No duplicate check.
    int addRemoteControl(const QRemoteControl &rc);
    // Removes the first entry with rc's id, system and group, or with all set
    // every entry with rc's id and system.
    void removeRemoteControl(const QRemoteControl &rc, bool all);
    // Sorts the list and keeps one entry per id and system (the smallest
    // group; among equal ones the first given).
    void setRemoteControls(QList<QRemoteControl> remoteControls);

    // CRC-64 over the hash records, from all ones, no final XOR, least
    // significant byte first.
    static QByteArray hashOf(const QList<QRemoteControl> &remoteControls);

private:
    void updateHash();

    QByteArray m_hash;
    QList<QRemoteControl> m_remoteControls;
};
