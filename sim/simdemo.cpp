#include "sim/simdemo.h"

#include "sim/simjournalcommands.h"
#include "sim/simwords.h"

#include <QStringList>

#include <algorithm>

namespace {

SimRemote remote(quint8 system, quint32 id, quint16 group, const QString &owner, bool active = true)
{
    SimRemote r;
    r.system = system;
    r.id = id;
    r.group = group;
    r.owner = owner;
    r.active = active;
    return r;
}

// A staircase of flats: many remotes, owners in Russian, a few blocked.
QList<SimRemote> staircase()
{
    const QStringList surnames{
        QStringLiteral("Иванов"),   QStringLiteral("Петрова"),  QStringLiteral("Сидоров"),
        QStringLiteral("Кузнецова"), QStringLiteral("Смирнов"),  QStringLiteral("Попова"),
        QStringLiteral("Васильев"), QStringLiteral("Соколова"), QStringLiteral("Михайлов"),
        QStringLiteral("Новикова"), QStringLiteral("Фёдоров"),  QStringLiteral("Морозова"),
        QStringLiteral("Волков"),   QStringLiteral("Алексеева"), QStringLiteral("Лебедев"),
        QStringLiteral("Семёнова"), QStringLiteral("Егоров"),   QStringLiteral("Павлова")};
    QList<SimRemote> list;
    for (int flat = 1; flat <= 60; ++flat) {
        const QString owner = QStringLiteral("кв. %1, %2").arg(flat).arg(surnames.at(flat % surnames.size()));
        // Two remotes for most flats, one for every fifth.
        const int count = flat % 5 == 0 ? 1 : 2;
        for (int k = 0; k < count; ++k) {
            const bool lumen = flat % 3 == 0;
            const quint32 id = lumen ? quint32(0x10000 + flat * 97 + k) : quint32(0x200000 + flat * 7919 + k * 13);
            list.append(remote(lumen ? 3 : 2, id, quint16(k + 1), owner, flat % 17 != 0));
        }
    }
    return list;
}

// In the order the program keeps a set (system, id, group), so that a unit
// holding the same remotes has the set's hash.
void sortLikeTheProgram(QList<SimRemote> &remotes)
{
    std::sort(remotes.begin(), remotes.end(), [](const SimRemote &a, const SimRemote &b) {
        if (a.system != b.system)
            return a.system < b.system;
        if (a.id != b.id)
            return a.id < b.id;
        return a.group < b.group;
    });
}

QByteArray paramValues(std::initializer_list<std::pair<int, int>> values)
{
    QByteArray bytes(64, char(0));
    for (const auto &v : values)
        bytes[v.first] = char(v.second);
    return bytes;
}

} // namespace

SimState SimDemo::state()
{
    SimState state;
    state.functionInfo = 0x01;
    state.functionFlags = SimWords::MODEM_FUNCTION_DEVICE_HASHES | SimWords::MODEM_FUNCTION_DEVICE_RELINK;

    state.rcSets[0] = SimRcSet{QStringLiteral("Офис"),
                               {remote(2, 0x00123456, 1, QStringLiteral("Директор")),
                                remote(2, 0x00123457, 1, QStringLiteral("Бухгалтерия")),
                                remote(3, 0x000ABCDE, 2, QStringLiteral("Охрана")),
                                remote(3, 0x000ABCDF, 2, QStringLiteral("Курьер"), false),
                                remote(2, 0x00654321, 3, QStringLiteral("Guest"))},
                               200};
    state.rcSets[1] = SimRcSet{QStringLiteral("Подъезд 2"), staircase(), 1000};
    state.rcSets[2] = SimRcSet{QStringLiteral("Гараж"),
                               {remote(2, 0x00777001, 1, QStringLiteral("Гараж 1, Орлов")),
                                remote(2, 0x00777002, 1, QStringLiteral("Гараж 2, Зайцева"))},
                               100};
    state.rcSets[5] = SimRcSet{QStringLiteral("Резерв"), {}, 500};
    for (SimRcSet &set : state.rcSets)
        sortLikeTheProgram(set.remotes);

    // A 4730pro's mode, short-command length (twentieths of a second),
    // roller length (seconds) and range (per cent), each within its range.
    state.paramSets[0] = SimParamSet{QStringLiteral("Распашные"), 4,
                                     paramValues({{15, 0}, {16, 20}, {17, 30}, {18, 80}})};
    state.paramSets[1] = SimParamSet{QStringLiteral("Откатные"), 4,
                                     paramValues({{15, 1}, {16, 10}, {17, 90}, {18, 100}})};

    // Every unit's version names type 4 (software id 0x60 to 0x6F), and its
    // parameters are values of that type, each within its range.
    // In step with its set, so the hashes match.
    SimUnit yard;
    yard.name = QStringLiteral("Ворота двора");
    yard.id = 0x00A1B2C3;
    yard.rcLink = 1;
    yard.remotes = state.rcSets[1].remotes;
    yard.hash = SimRemote::tableHash(yard.remotes);
    yard.version = QByteArray::fromHex("57010565");
    yard.params = state.paramSets[0].values;
    SimJournalCommands::fillDemo(yard);
    state.units[0] = yard;
    // No hash kept for it.
    SimUnit barrier;
    barrier.name = QStringLiteral("Шлагбаум");
    barrier.id = 0x00D4E5F6;
    barrier.rcLink = 0;
    barrier.remotes = state.rcSets[0].remotes.mid(0, 3);
    barrier.version = QByteArray::fromHex("57010462");
    barrier.places = 200;
    barrier.params = paramValues({{15, 1}, {16, 30}, {17, 45}, {18, 60}});
    state.units[1] = barrier;
    // Out of step: the kept hash is that of an older table.
    SimUnit garage;
    garage.name = QStringLiteral("Гараж");
    garage.id = 0x0000BEEF;
    garage.rcLink = 2;
    garage.remotes = state.rcSets[2].remotes.mid(0, 1);
    garage.hash = SimRemote::tableHash(garage.remotes);
    garage.version = QByteArray::fromHex("57010365");
    garage.places = 100;
    garage.params = paramValues({{15, 3}, {16, 10}, {17, 60}, {18, 100}});
    state.units[3] = garage;

    state.linkSets[0] = SimLinkSet{QStringLiteral("Автономный"), 2, 1, 255};
    state.flashSlots[0] = SimFlashSlot{QByteArray::fromHex("57010665"), 45678};

    // Listening, the stick hears a new RC every few polls (about 2 s).
    state.hearNewAfter = 4;

    state.memTotal = 3000;
    int used = 0;
    for (const SimRcSet &set : state.rcSets)
        used += set.remotes.size();
    state.memFree = quint16(state.memTotal - used);
    return state;
}

