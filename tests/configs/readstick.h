#pragma once
// The stick that the reading tests and the read benchmark share: RC sets (a
// big one, 1000 remote controls unless asked otherwise, and an empty one), parameter sets (one for a
// device type the program does not offer), control units with and without an
// RC-table hash, and stand-alone sets. Every RC list is in the order the
// program keeps an RC set (system, id, group) with one entry per id and
// system, so the program's copy must equal it entry for entry.

#include "sim/simstate.h"

#include <QString>

inline SimRemote readStickRemote(quint8 system, quint32 id, quint16 group, const QString &owner,
                                 bool active = true, quint8 workMode = 0, quint8 scriptAction = 0)
{
    SimRemote rc;
    rc.system = system;
    rc.id = id;
    rc.group = group;
    rc.owner = owner;
    rc.active = active;
    rc.workMode = workMode;
    rc.scriptAction = scriptAction;
    return rc;
}

// The number of remote controls of the big RC set.
constexpr int READ_STICK_BIG_SET = 1000;

// bigSet: how many remote controls the big RC set holds.
inline SimState readStickState(bool unitHashes = true, int bigSet = READ_STICK_BIG_SET)
{
    SimState s;
    s.functionFlags = unitHashes ? 0x04 : 0x00;

    SimRcSet main;
    main.name = QStringLiteral("Главный");
    main.remotes = {readStickRemote(2, 100, 1, QStringLiteral("Иванов И.И.")),
                    readStickRemote(2, 200, 0, QStringLiteral("Petrov"), false, 2, 1),
                    readStickRemote(3, 50, 7, QString(), true, 15, 9)};
    s.rcSets.insert(0, main);

    SimRcSet big;
    big.name = QStringLiteral("Склад");
    big.places = 1200;
    for (int i = 0; i < bigSet; ++i) {
        const QString owner = i % 10 == 0 ? QStringLiteral("Владелец %1").arg(i) : QString();
        big.remotes.append(readStickRemote(2, quint32(0x10000 + 3 * i), quint16(i % 16), owner,
                                           i % 7 != 0, quint8(i % 3), quint8(i % 5)));
    }
    s.rcSets.insert(2, big);

    SimRcSet empty;
    empty.name = QStringLiteral("Пустой");
    s.rcSets.insert(5, empty);

    SimRcSet last;
    last.name = QStringLiteral("Последний");
    last.remotes = {readStickRemote(2, 0xFFFFFFFE, 65535, QStringLiteral("Край")),
                    readStickRemote(3, 1, 0, QStringLiteral("Один"))};
    s.rcSets.insert(254, last);

    SimParamSet gate;
    gate.name = QStringLiteral("Ворота");
    gate.deviceType = 4;
    for (int i = 0; i < gate.values.size(); ++i)
        gate.values[i] = char(i + 1);
    s.paramSets.insert(0, gate);

    SimParamSet barrier;
    barrier.name = QStringLiteral("Шлагбаум");
    barrier.deviceType = 4;
    for (int i = 0; i < barrier.values.size(); ++i)
        barrier.values[i] = char(0xF0 - i);
    s.paramSets.insert(3, barrier);

    SimParamSet foreign;
    foreign.name = QStringLiteral("Чужой");
    foreign.deviceType = 2;
    s.paramSets.insert(15, foreign);

    SimUnit entry;
    entry.name = QStringLiteral("Въезд");
    entry.id = 0x11223344;
    entry.rcLink = 0;
    entry.hash = QByteArray::fromHex("0102030405060708");
    s.units.insert(0, entry);

    SimUnit exit;
    exit.name = QStringLiteral("Выезд");
    exit.id = 0xA0B0C0D0;
    exit.rcLink = 2;
    s.units.insert(1, exit);

    SimUnit garage;
    garage.name = QStringLiteral("Гараж");
    garage.id = 7;
    garage.rcLink = 255;
    garage.hash = QByteArray::fromHex("f0e1d2c3b4a59687");
    s.units.insert(15, garage);

    SimLinkSet first;
    first.name = QStringLiteral("Авто");
    first.rcSet = 0;
    first.paramSet = 0;
    first.unit = 0;
    s.linkSets.insert(0, first);

    SimLinkSet second;
    second.name = QStringLiteral("Второй");
    second.rcSet = 2;
    second.paramSet = 3;
    second.unit = 1;
    s.linkSets.insert(63, second);
    return s;
}
