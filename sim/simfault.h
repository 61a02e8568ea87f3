#pragma once
// What goes wrong with one answer. The fields combine: a delayed, split
// answer with garbage in front of it is one fault.

#include <QByteArray>

struct SimFault
{
    bool silent = false;        // no answer at all
    bool badCheckValue = false; // the answer's check value is wrong
    QByteArray garbage;         // written before the answer
    int delayMs = 0;            // before the first byte
    int splitParts = 1;         // the answer goes out in this many writes...
    int splitPauseMs = 0;       // ...this far apart
    int statusWord = -1;        // 0 to 0xFFFF: a status answer with this word instead
    bool unplug = false;        // the stick is pulled out instead of answering
    int busyProgress = -1;      // 0 to 255: answered busy with this progress while the
                                // request is carried out; the next poll gets its answer
    bool answerTwice = false;   // the answer goes out twice, back to back
    // From this request on, for floodMs, the stick sends floodFrame (a
    // radio event when empty) floodPerSecond times a second, answers of
    // nothing it was asked; the first goes out before the request's own
    // answer. Frames the line has no room for are not sent.
    int floodPerSecond = 0;
    int floodMs = 0;
    QByteArray floodFrame;

    bool isNone() const;

    static SimFault silence();
    static SimFault wrongCheckValue();
    static SimFault garbageBefore(const QByteArray &bytes = QByteArray::fromHex("0011ff55"));
    static SimFault delayed(int ms);
    static SimFault split(int parts, int pauseMs);
    static SimFault status(quint16 word); // the request is not carried out
    static SimFault busy(quint8 progress = 0);
    static SimFault pulledOut();
    static SimFault twice();
    static SimFault flood(int perSecond, int forMs, const QByteArray &frame = QByteArray());
};
