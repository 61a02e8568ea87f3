/*
 * Turns one remote control into two byte layouts, a variable-length one for list answers and a
 * fixed 136-byte one for hashing. The table hash runs a single CRC through the fixed records in
 * list order, so the order of the remotes counts, and an empty list gives eight FF bytes.
 */
#include "sim/simremote.h"

#include "sim/simcodec.h"

namespace {

// Keeps a record inside one data frame: 251 payload bytes less the 16 fixed ones.
constexpr int MAX_OWNER_BYTES = 235;

quint64 crc64(quint64 crc, const QByteArray &bytes)
{
    for (const char ch : bytes) {
        crc ^= quint8(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ Q_UINT64_C(0xC96C5795D7870F42) : crc >> 1;
    }
    return crc;
}

} // namespace

QByteArray SimRemote::stickRecord() const
{
    QByteArray record;
    record.append(char(0));
    record.append(char(system));
    record.append(char(active ? 0x02 : 0x00));
    SimCodec::appendLong(record, id);
    SimCodec::appendWord(record, group);
    record.append(char(((scriptAction & 0x0F) << 4) | (workMode & 0x0F)));
    record.append(QByteArray(6, char(0xFF)));
    QByteArray name = owner.toUtf8();
    if (name.size() > MAX_OWNER_BYTES) {
        // The byte at the cut is the first one dropped, so a continuation byte there means a
        // character straddles the limit. With a two-byte character at 234 and 235, the cut moves
        // to 234 and the whole character goes.
        int cut = MAX_OWNER_BYTES;
        while (cut > 0 && (quint8(name.at(cut)) & 0xC0) == 0x80)
            --cut; // never leave half a character
        name.truncate(cut);
    }
    record.append(name);
    return record;
}

QByteArray SimRemote::hashRecord() const
{
    QByteArray record(136, char(0));
    switch (system) {
    case 2:
        record[0] = char(id & 0xFF);
        record[1] = char((id >> 8) & 0xFF);
        record[2] = char((id >> 16) & 0xFF);
        record[3] = char(group & 0x7F);
        break;
    case 3: {
        // Twenty id bits sit below ten group bits: id 0x12345 in group 1 packs to 0x00112345,
        // stored as 45 23 11 00.
        const quint32 packed = (id & 0xFFFFF) | (quint32(group & 0x3FF) << 20);
        for (int i = 0; i < 4; ++i)
            record[i] = char((packed >> (8 * i)) & 0xFF);
        break;
    }
    case 4:
    case 6:
        for (int i = 0; i < 4; ++i)
            record[i] = char((id >> (8 * i)) & 0xFF);
        record[4] = char(group & 0xFF);
        break;
    default:
        break;
    }
    record[5] = char(((scriptAction & 0x0F) << 4) | (workMode & 0x0F));
    record[7] = char((active ? 0 : 0x04) | ((system & 0x0F) << 3));
    // Starting at byte 20, 116 bytes end exactly at 136, so the replacement cannot lengthen the
    // record.
    const QByteArray name = owner.toUtf8().left(116);
    record.replace(20, name.size(), name);
    return record;
}

QByteArray SimRemote::emptySlot()
{
    return QByteArray(16, char(0xFF));
}

QByteArray SimRemote::tableHash(const QList<SimRemote> &remotes)
{
    quint64 crc = ~quint64(0);
    for (const SimRemote &r : remotes)
        crc = crc64(crc, r.hashRecord());
    QByteArray hash;
    for (int i = 0; i < 8; ++i)
        hash.append(char((crc >> (8 * i)) & 0xFF));
    return hash;
}
