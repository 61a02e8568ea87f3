// The simulated stick's RC changes, called directly: writes and deletes into
// the current set and unit, kept in table order; the unit's table hash; the
// listening mode and what it hears.

#include "common/testregistry.h"
#include "sim/simcodec.h"
#include "sim/simrccommands.h"
#include "sim/simwords.h"

#include <QtTest>

using namespace SimWords;

namespace {

// Fields not named here, such as the active flag, work mode and script action, keep the defaults
// SimRemote gives them.
SimRemote remote(quint8 system, quint32 id, quint16 group, const QString &owner = QString())
{
    SimRemote r;
    r.system = system;
    r.id = id;
    r.group = group;
    r.owner = owner;
    return r;
}

// Builds a request as if the stick had already parsed and accepted it. The tests hand it straight
// to the command functions, so no frame, check value or stuffing is involved.
SimRequest data(quint16 command, quint16 argument, const QByteArray &payload = QByteArray())
{
    SimRequest r;
    r.verdict = SimRequest::Accepted;
    r.command = command;
    r.argument = argument;
    r.payload = payload;
    return r;
}

SimRequest modeRequest(quint8 mode)
{
    SimRequest r;
    r.verdict = SimRequest::Accepted;
    r.isShort = true;
    r.command = MODEM_COMMAND_SET_MODE;
    // The four bytes must exist before the next line can overwrite the first; the other three stay
    // zero.
    r.payload = QByteArray(4, char(0));
    r.payload[0] = char(mode);
    return r;
}

// A set and a unit that start out with equal tables, already in table order: system 2 with id 10
// comes before system 3 with id 5, so system ranks above id.
SimState twoSides()
{
    SimState s;
    s.rcSets[0].remotes = {remote(2, 10, 0), remote(3, 5, 0)};
    s.currentRcSet = 0;
    s.units[0].remotes = s.rcSets[0].remotes;
    s.currentUnit = 0;
    return s;
}

// The status word of a data status answer.
quint16 statusOf(const QByteArray &answer)
{
    // Offset 9 follows the start, header, type, length, command and argument bytes. In 7E FF 03 02
    // 06 09 00 00 00 04 00 the word there is 0x0004.
    return SimCodec::word(answer, 9);
}

// Seven bytes name an RC for deletion: one for the system, then the low half of the id, its high
// half and the group as words.
QByteArray deletion(quint8 system, quint32 id, quint16 group)
{
    QByteArray p;
    p.append(char(system));
    SimCodec::appendWord(p, quint16(id & 0xFFFF));
    SimCodec::appendWord(p, quint16(id >> 16));
    SimCodec::appendWord(p, group);
    return p;
}

} // namespace

class TestSimRcChanges : public QObject
{
    Q_OBJECT

private slots:
    void writesInTableOrder();
    void deletes();
    void unitOutOfReach();
    void hashOfUnitTable();
    void listening();
};

void TestSimRcChanges::writesInTableOrder()
{
    SimState s = twoSides();
    // Stick only: the unit keeps its table.
    QCOMPARE(statusOf(SimRcCommands::write(data(MODEM_COMMAND_WRITE_RC, 0, remote(2, 7, 1, "a").stickRecord()), s)),
             quint16(MODEM_STATUS_OK));
    // Argument 0 reaches the set alone, so the set grows to three while the unit stays at two.
    QCOMPARE(s.rcSets[0].remotes.size(), 3);
    QCOMPARE(s.units[0].remotes.size(), 2);
    // Id 7 lands ahead of id 10 although its group is 1 against 0, so within a system the id
    // decides before the group.
    QCOMPARE(s.rcSets[0].remotes.at(0).id, quint32(7));
    // Through the unit, and a rewrite of the same RC replaces it.
    SimRemote blocked = remote(3, 5, 0, "b");
    blocked.active = false;
    SimRcCommands::write(data(MODEM_COMMAND_WRITE_RC, 1, blocked.stickRecord()), s);
    QCOMPARE(s.rcSets[0].remotes.size(), 3);
    // Argument 1 passes on the one record, not the whole set: the unit still lacks id 7, and its
    // own entry for system 3, id 5, group 0 is replaced, not doubled.
    QCOMPARE(s.units[0].remotes.size(), 2);
    QVERIFY(!s.units[0].remotes.last().active);
    QCOMPARE(s.units[0].remotes.last().owner, QStringLiteral("b"));
    // A record too short to be one.
    QCOMPARE(statusOf(SimRcCommands::write(data(MODEM_COMMAND_WRITE_RC, 1, QByteArray(9, 'x')), s)),
             quint16(MODEM_STATUS_BAD_DATA));
}

void TestSimRcChanges::deletes()
{
    SimState s = twoSides();
    QCOMPARE(statusOf(SimRcCommands::remove(data(MODEM_COMMAND_DELETE_RC, 1, deletion(3, 5, 0)), s)),
             quint16(MODEM_STATUS_OK));
    // Argument 1 takes the RC out of both tables.
    QCOMPARE(s.rcSets[0].remotes.size(), 1);
    QCOMPARE(s.units[0].remotes.size(), 1);
    // Deleting again, or another group, changes nothing and still succeeds.
    QCOMPARE(statusOf(SimRcCommands::remove(data(MODEM_COMMAND_DELETE_RC, 0, deletion(2, 10, 1)), s)),
             quint16(MODEM_STATUS_OK));
    QCOMPARE(s.rcSets[0].remotes.size(), 1);
    // Six bytes are one short of a full deletion payload, so this is refused and not read as an
    // unknown RC.
    QCOMPARE(statusOf(SimRcCommands::remove(data(MODEM_COMMAND_DELETE_RC, 0, QByteArray(6, 0)), s)),
             quint16(MODEM_STATUS_BAD_DATA));
}

void TestSimRcChanges::unitOutOfReach()
{
    SimState s = twoSides();
    s.units[0].presence = SimUnit::Silent;
    QCOMPARE(statusOf(SimRcCommands::write(data(MODEM_COMMAND_WRITE_RC, 1, remote(2, 8, 0).stickRecord()), s)),
             quint16(MODEM_STATUS_DEVICE_NO_ANSWER));
    // Nothing written anywhere.
    QCOMPARE(s.rcSets[0].remotes.size(), 2);
    // The hash is taken from the unit's own table, so a silent unit cannot give one, even though
    // the set is at hand.
    QCOMPARE(statusOf(SimRcCommands::tableHash(data(MODEM_COMMAND_GET_RC_MEMORY_HASH, 1), s)),
             quint16(MODEM_STATUS_DEVICE_NO_ANSWER));
}

void TestSimRcChanges::hashOfUnitTable()
{
    SimState s = twoSides();
    const QByteArray answer = SimRcCommands::tableHash(data(MODEM_COMMAND_GET_RC_MEMORY_HASH, 1), s);
    QCOMPARE(SimCodec::word(answer, 5), MODEM_COMMAND_RC_MEMORY_HASH);
    // The hash fills the eight bytes after the argument, offsets 9 to 16.
    QCOMPARE(answer.mid(9, 8), SimRemote::tableHash(s.units[0].remotes));
}

void TestSimRcChanges::listening()
{
    SimState s;
    // The state has not been put into mode 2 yet, and polling outside it is refused.
    const QByteArray refused = SimRcCommands::findRc(data(MODEM_COMMAND_FIND_RC, 1), s);
    QCOMPARE(statusOf(refused), quint16(MODEM_STATUS_BAD_DATA));
    SimRcCommands::setMode(modeRequest(2), s);
    QCOMPARE(int(s.mode), 2);
    QByteArray nothing = SimRcCommands::findRc(data(MODEM_COMMAND_FIND_RC, 1), s);
    QCOMPARE(SimCodec::word(nothing, 5), MODEM_COMMAND_RC_FOUND);
    // With nothing heard the answer is still RC_FOUND; four FF bytes where the id would be mark it
    // as empty.
    QCOMPARE(nothing.mid(9, 4), QByteArray(4, char(0xFF)));
    SimState::HeardRemote h;
    h.id = 0x01020304;
    h.group = 9;
    h.system = 3;
    h.rcClass = 1;
    h.owner = QStringLiteral("Ян");
    s.heard.append(h);
    const QByteArray found = SimRcCommands::findRc(data(MODEM_COMMAND_FIND_RC, 1), s);
    // The 11 taken off are 9 bytes ahead of the payload and 2 of check value. What remains is id
    // and group low byte first, system, class, then the owner in UTF-8: 4 + 2 + 1 + 1 + 4 = 12
    // bytes.
    QCOMPARE(found.mid(9, found.size() - 11), QByteArray::fromHex("040302010900") + QByteArray("\x03\x01")
                                                   + QStringLiteral("Ян").toUtf8());
    // Left to itself, it hears a new RC every few polls.
    s.hearNewAfter = 2;
    SimRcCommands::findRc(data(MODEM_COMMAND_FIND_RC, 1), s);
    // The second poll since the setting is the one that must bring a new RC, with id 0x00F00001
    // sent low byte first.
    const QByteArray fresh = SimRcCommands::findRc(data(MODEM_COMMAND_FIND_RC, 1), s);
    QCOMPARE(fresh.mid(9, 4), QByteArray::fromHex("0100F000"));
    // A mode request is short and so is its status: the code is the single byte at offset 9, not a
    // word as statusOf() reads it.
    QCOMPARE(int(SimRcCommands::setMode(modeRequest(9), s).at(9)), int(MODEM_STATUS_BAD_DATA));
}

PORTIVO_TEST(TestSimRcChanges)
#include "tst_simrcchanges.moc"
