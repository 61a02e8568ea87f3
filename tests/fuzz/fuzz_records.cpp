// The model's record decoders: a stick record of a remote control (and the
// stick and hash records made again from it), parameter values of a set
// with their editors, and journal entries with every text made of them.
// The first byte chooses the decoder.

#include "fuzzsupport.h"
#include "model/qexedevlog.h"
#include "configs/qpropertywidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qremotecontrol.h"

#include <QDateTime>

namespace {

// Input the decoder refuses ends here without complaint; only an accepted record is held to the
// size and round-trip checks.
void stickRecord(const QByteArray &input)
{
    bool ok = false;
    const QRemoteControl rc = QRemoteControl::fromStickRecord(input, &ok);
    if (!ok)
        return;
    const QByteArray record = rc.toStickRecord();
    if (record.size() > QRemoteControl::MaxStickRecordSize)
        std::abort();
    if (rc.toHashRecord().size() != QRemoteControl::HashRecordSize)
        std::abort();
    // What the program writes back reads as itself.
    bool again = false;
    const QRemoteControl written = QRemoteControl::fromStickRecord(record, &again);
    // The comparison is with a second round trip, not with rc, so it asks that writing be stable
    // after the first pass, not that the input come back unchanged.
    const QRemoteControl rewritten = QRemoteControl::fromStickRecord(written.toStickRecord());
    if (!again || written != rewritten)
        std::abort();
    rc.systemName();
}

// The first byte is the device type. With input 04 02 01 FF the set is of type 4 and index 2 gets
// the single byte FF.
void parameterValues(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    QDeviceParamsConfiguration set(1, QStringLiteral("fuzz"), quint8(input.at(0)));
    // index, length, value bytes; repeated
    int at = 1;
    // An index and a length must both be there; a lone last byte is ignored.
    while (at + 2 <= input.size()) {
        const quint16 index = quint8(input.at(at));
        // Keeps lengths to 0 to 15, so a length byte of 0x12 means 2.
        const int length = quint8(input.at(at + 1)) % 16;
        // mid() cuts the value at the end of the input; at then passes the end and the loop stops.
        const QByteArray value = input.mid(at + 2, length);
        at += 2 + length;
        set.setValue(index, value);
        QDeviceParamsConfiguration::numberFromValue(value);
        QDeviceParamsConfiguration::wireByte(value);
        // An index may come again with a shorter value, and the longer one from before must not
        // remain.
        if (set.value(index).size() > value.size())
            std::abort();
    }
    // The editors are made once all values are set, and the caller has to delete them.
    for (QPropertyWidget *editor : set.createEditors())
        delete editor;
}

void journal(const QByteArray &input)
{
    if (input.size() < 4)
        return;
    // Put together unsigned, lowest byte first: 01 02 00 00 gives 513. A top byte of 0x80 or more
    // makes the counter negative.
    const int counterAtRead = int(quint32(quint8(input.at(0))) | quint32(quint8(input.at(1))) << 8
                                  | quint32(quint8(input.at(2))) << 16 | quint32(quint8(input.at(3))) << 24);
    const QByteArray body = input.mid(4);
    const QDateTime readTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);
    QList<QRemoteControl> owners;
    owners.append(QRemoteControl(1, 0, QStringLiteral("Иванов"), true, 0, 1));
    owners.append(QRemoteControl(0x01020304, 5, QStringLiteral("<b>x</b>"), true, 0, 2));

    QList<QExeDevLog> journals;
    journals.append(QExeDevLog());
    journals.last().setReadTime(readTime, counterAtRead);
    // The last entry may have fewer than Size bytes left, so fromBytes also meets a cut-off one.
    for (int offset = 0; offset < body.size(); offset += QExeDevLog::EXDEV_LOG_ENTRY_T::Size) {
        const auto entry = QExeDevLog::EXDEV_LOG_ENTRY_T::fromBytes(body, offset);
        journals.last().append(entry);
        QExeDevLog::eventText(entry, owners);
        QExeDevLog::absoluteLine(entry, readTime, counterAtRead, owners);
        QExeDevLog::relativeLine(entry, quint32(counterAtRead), owners);
        // A second journal takes every third entry, so merging meets two.
        if ((offset / QExeDevLog::EXDEV_LOG_ENTRY_T::Size) % 3 == 0) {
            if (journals.size() < 2) {
                journals.append(QExeDevLog());
                journals.last().setReadTime(readTime.addSecs(-60), counterAtRead / 2);
            }
            journals[1].append(entry);
        }
    }
    // With no entry bytes this merges a single empty journal.
    QExeDevLog::mergeJournals(journals, owners);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The parameter editors are widgets, so a plain QCoreApplication would not do.
    FuzzSupport::startApplication<QApplication>();
    if (size < 1)
        return 0;
    const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        stickRecord(input);
        break;
    case 1:
        parameterValues(input);
        break;
    default:
        journal(input);
        break;
    }
    return 0;
}
