#pragma once
// Reassembles frames from the bytes the program writes. Stricter than it has
// to be on purpose: the sender escapes every 7E and 7D after the opening
// flag, so an unescaped 7E inside a frame or a 7D before any other byte is a
// sender's mistake, and the frame is dropped instead of being read leniently.

#include <QByteArray>
#include <QList>
#include <QString>

class SimDeframer
{
public:
    struct Received
    {
        bool complete = false; // false: a broken frame, dropped
        QByteArray frame;      // stuffing removed
        QByteArray wire;       // as received, from the opening flag on
        QString problem;       // why a broken frame was dropped
    };

    // Feeds received bytes; finished and broken frames collect until taken.
    void feed(const QByteArray &bytes);
    QList<Received> take();
    // Forgets a half-received frame and everything not yet taken.
    void reset();
    // Bytes dropped outside any frame since the last reset.
    int droppedBytes() const { return m_dropped; }

private:
    void startFrame();
    void breakFrame(const QString &problem);

    QList<Received> m_received;
    QByteArray m_frame;
    QByteArray m_wire;
    bool m_inFrame = false;
    bool m_escape = false;
    int m_dropped = 0;
};
