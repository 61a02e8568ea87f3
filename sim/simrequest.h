#pragma once
// One frame the simulated stick received, as it read it, and what it sent
// back. The request log is a list of these.

#include <QByteArray>
#include <QString>

struct SimRequest
{
    enum Verdict {
        Accepted,      // well formed, check value right
        BadCheckValue, // well formed, check value wrong: not answered
        Malformed      // not a frame of the protocol: not answered
    };

    Verdict verdict = Malformed;
    bool isShort = false;
    quint16 address = 0;  // short frames: bytes 5 to 6
    quint16 command = 0;  // data: bytes 5 to 6; short: bytes 7 to 8
    quint16 argument = 0; // data: bytes 7 to 8 without the sequence field; short: bytes 11 to 12
    int sequence = -1;    // data: bits 4 to 6 of byte 8; -1 for short frames
    QByteArray payload;   // data: bytes 9 to size - 3; short: bytes 9 to 12
    QByteArray frame;     // stuffing removed
    QByteArray wire;      // as received, from the opening flag on
    QString problem;      // why it was not accepted
    QByteArray answer;    // the frame sent back before stuffing; empty when none was sent
    qint64 receivedMs = 0; // steady clock, milliseconds

    bool isAccepted() const { return verdict == Accepted; }

    // Reads a complete frame. A data request's check value is verified with
    // its sequence field cleared: the sender computes it before numbering.
    static SimRequest decode(const QByteArray &frame, const QByteArray &wire = QByteArray());
};
