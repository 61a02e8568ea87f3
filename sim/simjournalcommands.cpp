#include "sim/simjournalcommands.h"

#include "sim/simcodec.h"
#include "sim/simresponder.h"
#include "sim/simwords.h"

#include <QtGlobal>

using namespace SimWords;

namespace {

constexpr quint16 THROUGH_UNIT = 1;
constexpr int ENTRY_SIZE = 12;

} // namespace

QByteArray SimJournalCommands::sizes(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument != THROUGH_UNIT)
        return SimResponder::badData(request);
    quint16 status = 0;
    const SimUnit *unit = state.reachUnit(&status);
    if (!unit)
        return SimResponder::status(request, status);
    QByteArray payload;
    SimCodec::appendLong(payload, unit->timeCounter);
    for (size_t i = 0; i < unit->journals.size(); ++i) {
        const qint64 announced = unit->journalAnnounced[i];
        SimCodec::appendLong(payload, quint32(announced < 0 ? unit->journals[i].size() : announced));
    }
    return SimCodec::dataFrame(MODEM_COMMAND_JOURNAL_SIZES, request.argument, payload);
}

QByteArray SimJournalCommands::block(const SimRequest &request, SimState &state)
{
    if (request.isShort)
        return SimResponder::unhandled(request, state);
    if (request.argument != THROUGH_UNIT || request.payload.size() < 6)
        return SimResponder::badData(request);
    const quint32 held = SimCodec::longWord(request.payload, 0);
    const int wanted = quint8(request.payload.at(4));
    const int index = quint8(request.payload.at(5));
    if (index >= 3)
        return SimResponder::badData(request);
    quint16 status = 0;
    const SimUnit *unit = state.reachUnit(&status);
    if (!unit)
        return SimResponder::status(request, status);

    const QList<QByteArray> &journal = unit->journals[size_t(index)];
    QByteArray payload;
    const int count = qMin(wanted, qMax(0, unit->journalBlockLimit));
    for (qint64 at = held; at < journal.size() && at < qint64(held) + count; ++at)
        payload.append(journal.at(int(at)).leftJustified(ENTRY_SIZE, '\0', true));
    return SimCodec::dataFrame(MODEM_COMMAND_JOURNAL_DATA, request.argument, payload);
}

QByteArray SimJournalCommands::entry(quint32 counter, quint8 type, const QByteArray &data)
{
    QByteArray bytes;
    SimCodec::appendLong(bytes, counter);
    bytes.append(char(type));
    bytes.append(data.left(7).leftJustified(7, '\0'));
    return bytes;
}

void SimJournalCommands::fillDemo(SimUnit &unit)
{
    const auto rcOperation = [](quint32 rc, int code, int stick, quint8 system) {
        QByteArray data;
        SimCodec::appendLong(data, rc);
        data.append(char(stick & 0xFF));
        data.append(char((code << 2) | ((stick >> 8) & 0x03)));
        data.append(char(system));
        return data;
    };
    const auto command = [](quint32 rc, quint8 system) {
        QByteArray data(1, '\0');
        data.append(char(system));
        SimCodec::appendLong(data, rc);
        return data;
    };
    const auto stickNumber = [](quint32 stick) {
        QByteArray data;
        SimCodec::appendLong(data, stick);
        return data;
    };
    const QByteArray powerOff(1, '\x01');
    const QByteArray powerOn(1, '\x00');
    const QByteArray begin = QByteArray::fromHex("000000");
    const QByteArray end = QByteArray::fromHex("000001");

    unit.timeCounter = 900000;
    // Journal 0: commands.
    unit.journals[0] = {
        entry(899400, 12, command(0x00201EEF, 2)), entry(880000, 12, command(0xFFFFFFFF, 0)),
        entry(860500, 12, command(0x00777001, 2)), entry(500300, 12, command(0x00123456, 2)),
        entry(400100, 12, command(0x000ABCDE, 3)),
    };
    // Journal 1: faults and power.
    unit.journals[1] = {
        entry(850000, 6, powerOn),  entry(849000, 6, powerOff), entry(700000, 3, end),
        entry(699000, 3, begin),    entry(600000, 5, end),      entry(599990, 5, begin),
        entry(450000, 6, powerOn),  entry(300000, 6, powerOff), entry(100000, 6, powerOn),
    };
    // Journal 2: service.
    unit.journals[2] = {
        entry(870000, 8, rcOperation(0x00777002, 0, 5, 2)), entry(865000, 13, stickNumber(5)),
        entry(550000, 14, stickNumber(550000)),              entry(420000, 18, stickNumber(5)),
        entry(410000, 8, rcOperation(0, 5, 5, 0)),           entry(50000, 15),
    };
}
