#pragma once

#include <QByteArray>
#include <QObject>

// One serial frame together with what the sender expects of its answer.
// The interface manager queues, sends, repeats and remembers frames only
// through this type; the stick's own format is QRS232Message.
//
// A frame that carries a password is zeroed when the last message holding
// it lets it go (cleared, overwritten or destroyed).
class QInterfaceMessage : public QObject
{
    Q_OBJECT

public:
    explicit QInterfaceMessage(QObject *parent = nullptr, const QByteArray &frame = QByteArray());
    // A copy has no parent.
    QInterfaceMessage(const QInterfaceMessage &other);
    QInterfaceMessage &operator=(const QInterfaceMessage &other) { return assign(other); }
    ~QInterfaceMessage() override;

    // Copies the frame, the expected answer and the answer-expected flag.
    virtual QInterfaceMessage &assign(const QInterfaceMessage &other);
    // 0 good, 1 check value wrong, 2 too short or malformed.
    virtual int parse();
    virtual void clear();
    // 0 for a plain message, 1 for a stick frame.
    virtual int kind() const;
    virtual void setExpectedAnswer(quint16 code);
    virtual bool hasExpectedAnswer() const;
    // Writes n (0..7) into bits 4..6 of byte 8; the check value is left alone.
    virtual bool setSequence(int n);
    virtual quint16 checksum(const char *data, int length) const;

    // The frame as it goes on the wire before byte stuffing.
    QByteArray frame;
    // The status word that counts as success in the answer.
    quint16 expectedAnswer = 0;
    bool answerExpected = false;

protected:
    // Empties frame, zeroing a password frame this message alone holds.
    void release_frame();
};
