/*
 * Checks a received frame step by step and fills the request as it goes. Each early return leaves
 * the reason in the problem text, and the verdict stays Malformed until the check value is
 * compared, so whatever was read up to then can still be logged.
 */
#include "sim/simrequest.h"

#include "sim/simcodec.h"
#include "sim/simwords.h"

SimRequest SimRequest::decode(const QByteArray &frame, const QByteArray &wire)
{
    SimRequest r;
    r.frame = frame;
    r.wire = wire;
    if (frame.size() < 7 || quint8(frame.at(0)) != SimWords::FRAME_FLAG
        || quint8(frame.at(1)) != 0xFF || quint8(frame.at(2)) != 0x03) {
        r.problem = QStringLiteral("no frame header");
        return r;
    }
    const int length = quint8(frame.at(4));
    // Seven bytes lie outside the counted length: five up to and including the length byte, and
    // two of check value at the end.
    if (frame.size() != length + 7) {
        r.problem = QStringLiteral("length byte does not match the frame");
        return r;
    }
    const quint8 type = quint8(frame.at(3));
    QByteArray checked = frame.mid(1, frame.size() - 3);
    if (type == SimWords::FRAME_TYPE_DATA) {
        if (length < 4) {
            r.problem = QStringLiteral("data frame without command and argument");
            return r;
        }
        r.isShort = false;
        r.command = SimCodec::word(frame, 5);
        const quint16 argument = SimCodec::word(frame, 7);
        // The sequence number shares the argument word: bytes 02 30 read as 0x3002, which splits
        // into sequence 3 and argument 2.
        r.sequence = (argument & SimWords::SEQUENCE_MASK) >> 12;
        r.argument = argument & ~SimWords::SEQUENCE_MASK;
        r.payload = frame.mid(9, length - 4);
        // byte 8 of the frame is byte 7 of the checked range
        checked[7] = char(quint8(checked.at(7)) & 0x8F);
    } else if (type == SimWords::FRAME_TYPE_SHORT) {
        // Two words of address and command plus four payload bytes make the eight; the argument is
        // the second half of that payload.
        if (length != 8) {
            r.problem = QStringLiteral("short frame with length byte %1").arg(length);
            return r;
        }
        r.isShort = true;
        r.address = SimCodec::word(frame, 5);
        r.command = SimCodec::word(frame, 7);
        r.argument = SimCodec::word(frame, 11);
        r.payload = frame.mid(9, 4);
    } else {
        r.problem = QStringLiteral("frame type %1").arg(type);
        return r;
    }
    const quint16 sent = SimCodec::word(frame, frame.size() - 2);
    const quint16 expected = SimCodec::checkValue(checked);
    if (sent != expected) {
        r.verdict = BadCheckValue;
        r.problem = QStringLiteral("check value %1, expected %2")
                        .arg(sent, 4, 16, QLatin1Char('0'))
                        .arg(expected, 4, 16, QLatin1Char('0'));
        return r;
    }
    r.verdict = Accepted;
    return r;
}
