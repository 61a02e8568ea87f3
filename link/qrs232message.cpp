#include "link/qrs232message.h"

#include "link/framelogmask.h"
#include "link/secretbytes.h"

namespace {

constexpr quint16 statusAnswerWord = 0x0009;
constexpr quint8 shortAnswerKind = 0x21;
constexpr quint8 shortReadKind = 0x20;
constexpr quint8 statusOkClass = 0x01;
constexpr quint8 statusBusyClass = 0x08;
constexpr quint16 statusAccessDenied = 0x0009;

// Short frames are always 15 bytes; a data frame has at least its
// command and argument words (11 bytes).
constexpr int shortFrameSize = 15;
constexpr int minDataFrameSize = 11;
// The length byte counts the two header words and the payload.
constexpr int maxDataPayload = 255 - 4;

quint8 byteAt(const QByteArray &bytes, int index)
{
    return static_cast<quint8>(bytes.at(index));
}

quint16 wordAt(const QByteArray &bytes, int index)
{
    return static_cast<quint16>(byteAt(bytes, index) | (byteAt(bytes, index + 1) << 8));
}

void appendWord(QByteArray &bytes, quint16 word)
{
    bytes.append(static_cast<char>(word & 0xFF));
    bytes.append(static_cast<char>(word >> 8));
}

} // namespace

QRS232Message::QRS232Message(QObject *parent, const QByteArray &frame)
    : QInterfaceMessage(parent, frame)
{
}

QRS232Message::QRS232Message(const QRS232Message &other)
    : QInterfaceMessage(other),
      isDataFrame(other.isDataFrame),
      commandWord(other.commandWord),
      argumentWord(other.argumentWord),
      statusWord(other.statusWord),
      addressWord(other.addressWord),
      decodedPayload(other.decodedPayload)
{
}

QRS232Message::QRS232Message(const QInterfaceMessage &message) : QInterfaceMessage(message)
{
    const int size = frame.size();
    if (size < 5)
        return;
    const quint8 type = byteAt(frame, 3);
    const int length = byteAt(frame, 4);
    if (type == MODEM_FRAME_TYPE_DATA && size == length + 7 && size >= minDataFrameSize) {
        isDataFrame = true;
        commandWord = wordAt(frame, 5);
        argumentWord = wordAt(frame, 7);
    } else if (type == MODEM_FRAME_TYPE_SHORT && size == shortFrameSize) {
        isDataFrame = false;
        addressWord = wordAt(frame, 5);
        commandWord = wordAt(frame, 7);
        statusWord = wordAt(frame, 9);
        argumentWord = wordAt(frame, 11);
    }
}

QRS232Message::~QRS232Message()
{
    release_payload();
}

void QRS232Message::release_payload()
{
    if (frameCarriesPassword(frame))
        secret::release(decodedPayload);
    else
        decodedPayload.clear();
}

QRS232Message &QRS232Message::operator=(const QRS232Message &other)
{
    if (&other == this)
        return *this;
    if (!decodedPayload.isSharedWith(other.decodedPayload))
        release_payload();
    isDataFrame = other.isDataFrame;
    commandWord = other.commandWord;
    argumentWord = other.argumentWord;
    statusWord = other.statusWord;
    addressWord = other.addressWord;
    decodedPayload = other.decodedPayload;
    assign(other);
    return *this;
}

int QRS232Message::parse()
{
    const int size = frame.size();
    if (size <= 6)
        return 2;
    if (checksum(frame.constData() + 1, size - 3) != wordAt(frame, size - 2))
        return 1;

    release_payload();
    switch (byteAt(frame, 3)) {
    case MODEM_FRAME_TYPE_DATA:
        // Without both header words the fields would come from the check
        // value or from beyond the frame.
        if (size < minDataFrameSize)
            return 2;
        isDataFrame = true;
        commandWord = wordAt(frame, 5);
        argumentWord = wordAt(frame, 7);
        if (commandWord == statusAnswerWord) {
            if (size < 13)
                return 2;
            decodedPayload = frame.mid(9, size - 11);
            return 0;
        }
        if (size > minDataFrameSize)
            decodedPayload = frame.mid(9, size - 11);
        return 0;
    case MODEM_FRAME_TYPE_SHORT:
        if (size < shortFrameSize)
            return 2;
        isDataFrame = false;
        addressWord = wordAt(frame, 5);
        commandWord = wordAt(frame, 7);
        statusWord = wordAt(frame, 9);
        argumentWord = wordAt(frame, 11);
        return 0;
    default:
        return 2;
    }
}

void QRS232Message::clear()
{
    // While the frame still tells whether the payload is a password.
    release_payload();
    QInterfaceMessage::clear();
    isDataFrame = false;
    commandWord = 0;
    argumentWord = 0;
    statusWord = 0;
    addressWord = 0;
}

int QRS232Message::kind() const
{
    return 1;
}

quint16 QRS232Message::checksum(const char *data, int length) const
{
    // Bit-serial division by x^16 + x^12 + x^5 + 1, data bits fed straight
    // into the register, least significant bit first, no augmentation.
    quint16 r = 0;
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<quint8>(data[i]);
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = (r & 0x8000) != 0;
            r = static_cast<quint16>((r << 1) | ((byte >> bit) & 1));
            if (carry)
                r ^= 0x1021;
        }
    }
    return r;
}

void QRS232Message::appendChecksum()
{
    appendWord(frame, checksum(frame.constData() + 1, frame.size() - 1));
}

bool QRS232Message::buildDataFrame(quint16 command, quint16 argument, const char *payload,
                                   int length)
{
    if (!payload || length < 0)
        length = 0;
    // A longer payload would go out with a wrong length byte and be read
    // by the stick as another frame: nothing is built.
    if (length > maxDataPayload) {
        release_frame();
        answerExpected = false;
        return false;
    }
    commandWord = command;
    argumentWord = argument;

    release_frame();
    frame.reserve(length + 11);
    frame.append("\x7E\xFF\x03", 3);
    frame.append(static_cast<char>(MODEM_FRAME_TYPE_DATA));
    frame.append(static_cast<char>((length + 4) & 0xFF));
    appendWord(frame, command);
    appendWord(frame, argument);
    if (length > 0)
        frame.append(payload, length);
    // Computed with the sequence field as given (zero); numbering the frame
    // later does not touch it, and the stick expects exactly that.
    appendChecksum();

    answerExpected = false;
    isDataFrame = true;
    return true;
}

bool QRS232Message::buildShortFrame(quint16 address, quint8 b7, quint8 b8, quint8 b9, quint8 b10,
                                    quint8 b11, quint8 b12)
{
    commandWord = static_cast<quint16>(b7 | (b8 << 8));

    release_frame();
    frame.reserve(shortFrameSize);
    frame.append("\x7E\xFF\x03", 3);
    frame.append(static_cast<char>(MODEM_FRAME_TYPE_SHORT));
    frame.append(static_cast<char>(8));
    appendWord(frame, address);
    for (quint8 b : {b7, b8, b9, b10, b11, b12})
        frame.append(static_cast<char>(b));
    appendChecksum();

    isDataFrame = false;
    answerExpected = false;
    return true;
}

QByteArray QRS232Message::payload() const
{
    if (!isDataFrame || frame.size() <= minDataFrameSize)
        return QByteArray();
    return frame.mid(9, frame.size() - 11);
}

bool QRS232Message::checkAnswer(const QRS232Message &reply, quint16 *status) const
{
    if (status)
        *status = 0xFFFF;

    QRS232Message answer(reply);
    if (answer.parse() != 0)
        return false;

    if (answer.isDataFrame) {
        // Answers that carry values are judged by whoever reads them.
        if (answer.commandWord != statusAnswerWord || answer.decodedPayload.size() != 2)
            return false;
        const quint16 s = wordAt(answer.decodedPayload, 0);
        if (status)
            *status = s;
        return s == expectedAnswer || (s & 0xFF) == statusBusyClass || s == statusAccessDenied;
    }

    if ((answer.commandWord & 0xFF) != shortAnswerKind)
        return false;
    if ((commandWord & 0xFF) == shortReadKind) {
        if ((answer.commandWord >> 8) != (commandWord >> 8))
            return false;
        if (status)
            *status = answer.statusWord;
        return true;
    }
    const quint8 k = answer.statusWord & 0xFF;
    if (k == statusOkClass || k == statusBusyClass) {
        if (status)
            *status = answer.statusWord;
        return true;
    }
    if (status)
        *status = k;
    return false;
}
