#pragma once
// Frames as the simulated stick writes them: check value, layouts and byte
// stuffing. Written from the wire description alone; it shares nothing with
// the program's frame classes.

#include <QByteArray>

class SimCodec
{
public:
    // Bit-serial division by x^16 + x^12 + x^5 + 1, data bits fed least
    // significant first, register from 0, no augmentation, no final XOR.
    static quint16 checkValue(const QByteArray &bytes);

    // 7E FF 03 02 L, command, argument, payload, check value.
    static QByteArray dataFrame(quint16 command, quint16 argument, const QByteArray &payload);
    // 7E FF 03 01 08, address, bytes 7 to 12, check value.
    static QByteArray shortFrame(quint16 address, quint8 b7, quint8 b8, quint8 b9, quint8 b10,
                                 quint8 b11, quint8 b12);
    // A data status answer (word 0x0009) carrying the status word.
    static QByteArray statusFrame(quint16 status, quint16 argument = 0);
    // A short status answer (word 0x0F21): byte 9 class, byte 10 detail.
    static QByteArray shortStatusFrame(quint16 status, quint16 address = 0);

    // The frame as it goes on the wire: after the opening flag every 7D and
    // 7E gets a 7D in front of it.
    static QByteArray stuff(const QByteArray &frame);

    // Little-endian word at offset (0 when out of range).
    static quint16 word(const QByteArray &bytes, int offset);
    static void appendWord(QByteArray &bytes, quint16 value);
    // Little-endian 32-bit value at offset (0 when out of range).
    static quint32 longWord(const QByteArray &bytes, int offset);
    static void appendLong(QByteArray &bytes, quint32 value);

private:
    static void appendCheckValue(QByteArray &frame);
};
