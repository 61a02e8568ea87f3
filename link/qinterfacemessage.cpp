#include "link/qinterfacemessage.h"

#include "link/framelogmask.h"
#include "link/secretbytes.h"

QInterfaceMessage::QInterfaceMessage(QObject *parent, const QByteArray &frame)
    : QObject(parent), frame(frame)
{
}

QInterfaceMessage::QInterfaceMessage(const QInterfaceMessage &other)
    : QObject(nullptr),
      frame(other.frame),
      expectedAnswer(other.expectedAnswer),
      answerExpected(other.answerExpected)
{
}

QInterfaceMessage::~QInterfaceMessage()
{
    release_frame();
}

void QInterfaceMessage::release_frame()
{
    if (frameCarriesPassword(frame))
        secret::release(frame);
    else
        frame.clear();
}

QInterfaceMessage &QInterfaceMessage::assign(const QInterfaceMessage &other)
{
    if (&other != this) {
        if (!frame.isSharedWith(other.frame))
            release_frame();
        frame = other.frame;
        expectedAnswer = other.expectedAnswer;
        answerExpected = other.answerExpected;
    }
    return *this;
}

int QInterfaceMessage::parse()
{
    return 2;
}

void QInterfaceMessage::clear()
{
    release_frame();
    expectedAnswer = 0;
    answerExpected = false;
}

int QInterfaceMessage::kind() const
{
    return 0;
}

void QInterfaceMessage::setExpectedAnswer(quint16 code)
{
    answerExpected = true;
    expectedAnswer = code;
}

bool QInterfaceMessage::hasExpectedAnswer() const
{
    return answerExpected;
}

bool QInterfaceMessage::setSequence(int n)
{
    if (frame.size() < 9)
        return false;
    const auto old = static_cast<quint8>(frame.at(8));
    frame[8] = static_cast<char>(((n & 7) << 4) | (old & 0x8F));
    return true;
}

quint16 QInterfaceMessage::checksum(const char *, int) const
{
    return 0;
}
