#include "sim/simcodec.h"

#include "sim/simwords.h"

quint16 SimCodec::checkValue(const QByteArray &bytes)
{
    quint16 reg = 0;
    for (const char ch : bytes) {
        const quint8 byte = quint8(ch);
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = reg & 0x8000;
            reg = quint16((reg << 1) | ((byte >> bit) & 1));
            if (carry)
                reg ^= 0x1021;
        }
    }
    return reg;
}

QByteArray SimCodec::dataFrame(quint16 command, quint16 argument, const QByteArray &payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + 11);
    frame.append(char(SimWords::FRAME_FLAG));
    frame.append(char(0xFF));
    frame.append(char(0x03));
    frame.append(char(SimWords::FRAME_TYPE_DATA));
    frame.append(char(quint8(payload.size() + 4)));
    appendWord(frame, command);
    appendWord(frame, argument);
    frame.append(payload);
    appendCheckValue(frame);
    return frame;
}

QByteArray SimCodec::shortFrame(quint16 address, quint8 b7, quint8 b8, quint8 b9, quint8 b10,
                                quint8 b11, quint8 b12)
{
    QByteArray frame;
    frame.reserve(15);
    frame.append(char(SimWords::FRAME_FLAG));
    frame.append(char(0xFF));
    frame.append(char(0x03));
    frame.append(char(SimWords::FRAME_TYPE_SHORT));
    frame.append(char(8));
    appendWord(frame, address);
    for (const quint8 b : {b7, b8, b9, b10, b11, b12})
        frame.append(char(b));
    appendCheckValue(frame);
    return frame;
}

QByteArray SimCodec::statusFrame(quint16 status, quint16 argument)
{
    QByteArray payload;
    appendWord(payload, status);
    return dataFrame(SimWords::MODEM_COMMAND_STATUS, argument, payload);
}

QByteArray SimCodec::shortStatusFrame(quint16 status, quint16 address)
{
    const quint16 word = SimWords::MODEM_COMMAND_SHORT_STATUS;
    return shortFrame(address, quint8(word & 0xFF), quint8(word >> 8), quint8(status & 0xFF),
                      quint8(status >> 8), 0, 0);
}

QByteArray SimCodec::stuff(const QByteArray &frame)
{
    QByteArray wire;
    wire.reserve(frame.size() + 8);
    for (int i = 0; i < frame.size(); ++i) {
        const quint8 b = quint8(frame.at(i));
        if (i > 0 && (b == SimWords::FRAME_ESCAPE || b == SimWords::FRAME_FLAG))
            wire.append(char(SimWords::FRAME_ESCAPE));
        wire.append(char(b));
    }
    return wire;
}

quint16 SimCodec::word(const QByteArray &bytes, int offset)
{
    if (offset < 0 || offset + 1 >= bytes.size())
        return 0;
    return quint16(quint8(bytes.at(offset)) | (quint8(bytes.at(offset + 1)) << 8));
}

void SimCodec::appendWord(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

void SimCodec::appendCheckValue(QByteArray &frame)
{
    appendWord(frame, checkValue(frame.mid(1)));
}

quint32 SimCodec::longWord(const QByteArray &bytes, int offset)
{
    if (offset < 0 || offset + 3 >= bytes.size())
        return 0;
    return quint32(word(bytes, offset)) | (quint32(word(bytes, offset + 2)) << 16);
}

void SimCodec::appendLong(QByteArray &bytes, quint32 value)
{
    appendWord(bytes, quint16(value & 0xFFFF));
    appendWord(bytes, quint16(value >> 16));
}
