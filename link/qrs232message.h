#pragma once

#include "link/qinterfacemessage.h"

// Type byte (frame byte 3) of a stick frame.
enum MODEM_FRAME_TYPE_T {
    MODEM_FRAME_TYPE_SHORT = 1,
    MODEM_FRAME_TYPE_DATA = 2,
};

// A frame of the stick protocol: 7E FF 03, type, length L, L body bytes and
// a 16-bit check value (low byte first) over everything after the 7E.
// Builds data and short frames, verifies and decodes received ones and
// decides whether a reply answers a request. A value type.
class QRS232Message : public QInterfaceMessage
{
    Q_OBJECT

public:
    explicit QRS232Message(QObject *parent = nullptr, const QByteArray &frame = QByteArray());
    QRS232Message(const QRS232Message &other);
    // Takes the base fields and decodes the header without verifying the
    // check value; used to rebuild the request last sent.
    QRS232Message(const QInterfaceMessage &message);
    QRS232Message &operator=(const QRS232Message &other);
    ~QRS232Message() override;

    int parse() override;
    void clear() override;
    int kind() const override;
    quint16 checksum(const char *data, int length) const override;

    bool buildDataFrame(quint16 command, quint16 argument, const char *payload, int length);
    bool buildShortFrame(quint16 address, quint8 b7, quint8 b8, quint8 b9, quint8 b10,
                         quint8 b11, quint8 b12);
    // Bytes 9 to size - 3 of a data frame, taken from the frame bytes.
    QByteArray payload() const;
    // Whether reply answers this request; *status gets the stick's status
    // word, or 0xFFFF when the reply carries none that applies.
    bool checkAnswer(const QRS232Message &reply, quint16 *status = nullptr) const;

    bool isDataFrame = false;
    quint16 commandWord = 0;
    // Data frames: including the sequence field as received.
    quint16 argumentWord = 0;
    // Short frames only.
    quint16 statusWord = 0;
    quint16 addressWord = 0;

private:
    void appendChecksum();
    // Empties decodedPayload, zeroing it first when it is a password this
    // message alone holds.
    void release_payload();

    QByteArray decodedPayload;
};
