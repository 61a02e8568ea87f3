#pragma once
// One frame from the stick judged against the request it answers, as the
// reply dispatch hands it to whoever judges its transaction: the frame's
// fields, and the verdicts that end the step or keep it waiting.

#include "link/qmodem.h"
#include "link/qrs232message.h"
#include "stick/modemanswerresult.h"

#include <QByteArray>

class StickSession;
class QInterfaceMessage;

// Lives on the stack of one judging, so a frame judged from inside a message
// box opened while judging another one needs no lock.
class StickAnswer
{
public:
    static constexpr quint16 noStatus = 0xFFFF;

    StickAnswer(const StickAnswer &) = delete;
    StickAnswer &operator=(const StickAnswer &) = delete;

    QModem::MODEM_TRANSACTION_T transaction() const;
    const QRS232Message &reply() const { return m_reply; }
    const QRS232Message &request() const { return m_request; }
    const QByteArray &payload() const { return m_payload; }
    // The status word the answer's check gave (noStatus when none).
    quint16 status() const { return m_status; }
    // False for a frame that came with nothing in flight.
    bool asked() const { return m_asked; }

    bool isData(quint16 word) const { return m_reply.isDataFrame && m_reply.commandWord == word; }
    bool isShort(quint16 word) const { return !m_reply.isDataFrame && m_reply.commandWord == word; }
    // Bytes beyond the payload read as 0; every judge checks the length
    // before it trusts a field.
    quint8 p(int i) const { return i >= 0 && i < m_payload.size() ? quint8(m_payload.at(i)) : 0; }
    quint16 u16(int i) const { return quint16(p(i) | (p(i + 1) << 8)); }
    quint32 u32(int i) const { return quint32(u16(i)) | (quint32(u16(i + 2)) << 16); }
    // The answer comes from the control unit, not from the stick itself.
    bool fromUnit() const { return (m_reply.argumentWord & 1) != 0; }
    // A parameter answer names the parameter the request asked for.
    bool sameParamId() const
    {
        return m_request.payload().size() >= 2 && m_payload.size() >= 3
            && m_payload.left(2) == m_request.payload().left(2);
    }
    // Checks the reply against the request again as a status answer;
    // status() then holds the word the check gave.
    bool checkAnswer() { return m_request.checkAnswer(m_reply, &m_status); }

    // Verdicts: the step's result.
    void ok() { result(MODEM_ANSWER_RESULT_OK, noStatus); }
    void error(quint16 status) { result(MODEM_ANSWER_RESULT_ERROR, status); }
    void unitSilent() { result(MODEM_ANSWER_RESULT_DEVICE_NO_ANSWER, noStatus); }
    void accessDenied() { result(MODEM_ANSWER_RESULT_ACCESS_DENIED, noStatus); }
    // Not the answer this transaction waits for.
    void wrongKind() { error(m_status); }
    // The end of a polled view's answer: a step done, unless nobody asked.
    void viewed()
    {
        if (m_asked)
            ok();
    }
    // A further request of this exchange could not go out: nothing would
    // ever answer it, so the step fails now.
    void followUpFailed();
    // Judged as the status answer most requests get.
    void statusPath();
    // The stick is still working on the request: asked again in a second,
    // and how far it has got shown when it says so.
    void busy();
    // Not the whole answer yet: the port listens for the rest, which the
    // stick sends with nothing in flight. A port that cannot listen, or
    // nothing more within the listening time, is a wrong answer.
    void listenForRest();

protected:
    StickAnswer(StickSession &session, const QByteArray &frame, const QInterfaceMessage &request);
    void result(MODEM_ANSWER_RESULT_T r, quint16 status);
    void setPayload() { m_payload = m_reply.payload(); }

    StickSession &m_session;
    QRS232Message m_reply;
    QRS232Message m_request;
    QByteArray m_payload;
    quint16 m_status = noStatus;
    bool m_asked = true;
};
