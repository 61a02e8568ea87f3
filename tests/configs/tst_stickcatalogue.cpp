/*
 * Sends single configuration commands to a simulated stick and checks both its answer and the
 * state it is left with. Each data row becomes a request frame that is encoded, decoded again and
 * answered against a fresh state holding one RC set and one unit. One test varies the function
 * bits and looks only at the kind of answer; the other keeps the bits set and compares the
 * resulting catalogue as a line of text.
 */
#include "common/testregistry.h"
#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simwords.h"

#include <QtTest>

// The simulated stick's side of the configuration commands: it answers
// every command its function bits claim, and refuses what they do not.

namespace {

using namespace SimWords;

// Takes ints so that values above 127, such as 0x93, can be listed without a narrowing error; each
// is cut to one byte.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (const int v : list)
        b.append(char(v));
    return b;
}

// The status word of the answer to a data request, or -1 for another answer.
int statusOf(const SimResponder &stick, SimState &state, quint16 command, quint16 argument, const QByteArray &payload)
{
    // The request passes through the real frame encoding rather than being filled in by hand, so
    // the codec is exercised too. Answering may change the state passed in.
    const SimRequest request = SimRequest::decode(SimCodec::dataFrame(command, argument, payload));
    const QByteArray answer = stick.answer(request, state);
    if (SimCodec::word(answer, 5) != MODEM_COMMAND_STATUS)
        return -1;
    return SimCodec::word(answer, 9);
}

// The unit's identifier and link keep their defaults, which the expected texts below show as "id 0
// link 255".
SimState stick(quint8 flags)
{
    SimState s;
    s.functionFlags = flags;
    SimUnit unit;
    unit.name = QStringLiteral("Въезд");
    unit.hash = QByteArray(8, char(1));
    s.units.insert(3, unit);
    s.rcSets.insert(0, SimRcSet{QStringLiteral("Офис"), {}, 100});
    s.currentUnit = 3;
    return s;
}

} // namespace

class TestStickCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void functionBitsDecide_data();
    void functionBitsDecide();
    void catalogueChanges_data();
    void catalogueChanges();
};

void TestStickCatalogue::functionBitsDecide_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("status"); // -1: a value answer

    // The payload starts with the kind (0 an RC set, 2 a unit) and the number; item commands add
    // the item code, here 0x93 for the hash, and a write then adds the value. This one is 3 + 8 =
    // 11 bytes.
    const QByteArray hashWrite = bytes({2, 3, 0x93}) + QByteArray(8, char(7));
    // Every row in the loop runs with both bits clear and with both set, so the rows do not tell
    // which bit governs which command.
    for (const int flags : {0x00, 0x0C}) {
        const bool on = flags != 0;
        const char *name = on ? "claimed" : "not claimed";
        QTest::addRow("unit hash written, %s", name)
            << flags << int(MODEM_COMMAND_WRITE_CONFIG_ITEM) << 0 << hashWrite << (on ? 1 : 5);
        QTest::addRow("unit hash read, %s", name)
            << flags << int(MODEM_COMMAND_READ_CONFIG_ITEM) << 0 << bytes({2, 3, 0x93}) << (on ? -1 : 5);
        QTest::addRow("eighth page erased, %s", name)
            << flags << int(MODEM_COMMAND_FORMAT_MEMORY) << 0 << bytes({7}) << (on ? 1 : 5);
        QTest::addRow("known unit paired again, %s", name)
            << flags << int(MODEM_COMMAND_INIT_DEVICE) << 1 << QByteArray() << (on ? -1 : 5);
        // This row and the next expect the same result in both passes: searching for a new unit
        // and erasing page index 6 do not depend on the bits.
        QTest::addRow("new unit searched, %s", name)
            << flags << int(MODEM_COMMAND_INIT_DEVICE) << 0 << QByteArray() << -1;
        QTest::addRow("seventh page erased, %s", name)
            << flags << int(MODEM_COMMAND_FORMAT_MEMORY) << 0 << bytes({6}) << 1;
    }
    // Pages count from zero, so index 8 is the ninth. The bits are set here, and the refusal is 4
    // for a bad argument, not the 5 of an unclaimed function.
    QTest::newRow("ninth page: no such page") << 0x0C << int(MODEM_COMMAND_FORMAT_MEMORY) << 0 << bytes({8}) << 4;
}

void TestStickCatalogue::functionBitsDecide()
{
    QFETCH(int, flags);
    QFETCH(int, command);
    QFETCH(int, argument);
    QFETCH(QByteArray, payload);
    QFETCH(int, status);
    SimResponder responder;
    SimState state = stick(quint8(flags));
    QCOMPARE(statusOf(responder, state, quint16(command), quint16(argument), payload), status);
}

void TestStickCatalogue::catalogueChanges_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("after"); // what the stick then holds, as text

    // Two leading bytes and 31 of name make 33, one over the limit.
    const QByteArray longName = bytes({0, 1}) + QByteArray(31, 'x');
    QTest::newRow("create an RC set") << int(MODEM_COMMAND_CREATE_CONFIG) << bytes({0, 1}) + "Yard" << 1
                                      << "rc 0 Офис, rc 1 Yard, unit 3 Въезд id 0 link 255";
    QTest::newRow("rename by creating again") << int(MODEM_COMMAND_CREATE_CONFIG) << bytes({0, 0}) + "Двор" << 1
                                              << "rc 0 Двор, unit 3 Въезд id 0 link 255";
    QTest::newRow("payload over 32 bytes refused") << int(MODEM_COMMAND_CREATE_CONFIG) << longName << 4
                                                   << "rc 0 Офис, unit 3 Въезд id 0 link 255";
    QTest::newRow("RC set number 255 refused") << int(MODEM_COMMAND_CREATE_CONFIG) << bytes({0, 255}) + "x" << 4
                                               << "rc 0 Офис, unit 3 Въезд id 0 link 255";
    QTest::newRow("delete a unit") << int(MODEM_COMMAND_DELETE_CONFIG) << bytes({2, 3}) << 1 << "rc 0 Офис";
    QTest::newRow("delete what is not there") << int(MODEM_COMMAND_DELETE_CONFIG) << bytes({0, 9}) << 4
                                              << "rc 0 Офис, unit 3 Въезд id 0 link 255";
    // The identifier travels low byte first: 4, 3, 2, 1 is 0x01020304, or 16909060. Writing it
    // creates unit 5 with an empty name, hence the two spaces in the expected text.
    QTest::newRow("identifier before the unit exists")
        << int(MODEM_COMMAND_WRITE_CONFIG_ITEM) << bytes({2, 5, 0x90, 4, 3, 2, 1}) << 1
        << "rc 0 Офис, unit 3 Въезд id 0 link 255, unit 5  id 16909060 link 255";
    QTest::newRow("link a unit") << int(MODEM_COMMAND_WRITE_CONFIG_ITEM) << bytes({2, 3, 0x92, 0}) << 1
                                 << "rc 0 Офис, unit 3 Въезд id 0 link 0";
    // Unlike the identifier, a link does not create the unit it names: unit 4 is refused and the
    // catalogue stays as it was.
    QTest::newRow("link of a unit not there") << int(MODEM_COMMAND_WRITE_CONFIG_ITEM) << bytes({2, 4, 0x92, 0})
                                              << 4 << "rc 0 Офис, unit 3 Въезд id 0 link 255";
    QTest::newRow("link item of the wrong size") << int(MODEM_COMMAND_WRITE_CONFIG_ITEM) << bytes({2, 3, 0x92, 0, 0})
                                                 << 4 << "rc 0 Офис, unit 3 Въезд id 0 link 255";
    QTest::newRow("first page erases the catalogue") << int(MODEM_COMMAND_FORMAT_MEMORY) << bytes({0}) << 1 << "";
}

void TestStickCatalogue::catalogueChanges()
{
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    QFETCH(int, status);
    QFETCH(QString, after);
    SimResponder responder;
    SimState state = stick(0x0C);
    // This call carries out the command, so it has to come before the state is turned into text.
    QCOMPARE(statusOf(responder, state, quint16(command), 0, payload), status);
    QStringList held;
    for (auto it = state.rcSets.cbegin(); it != state.rcSets.cend(); ++it)
        held << QStringLiteral("rc %1 %2").arg(it.key()).arg(it->name);
    for (auto it = state.units.cbegin(); it != state.units.cend(); ++it)
        held << QStringLiteral("unit %1 %2 id %3 link %4").arg(it.key()).arg(it->name).arg(it->id).arg(it->rcLink);
    QCOMPARE(held.join(QStringLiteral(", ")), after);
}

PORTIVO_TEST(TestStickCatalogue)
#include "tst_stickcatalogue.moc"
