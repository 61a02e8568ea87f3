#pragma once
// The reply dispatcher's judge of one frame. Its answer branches live in
// the stick/dispatch_*.cpp file of the subsystem they serve; only the
// dispatcher's sources include this.

#include "app/mainwindow.h"
#include "configs/qconfigtreewidget.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qexedeviceconfiguration.h"

#include <QByteArray>

#include <functional>

namespace dispatch {

constexpr quint16 noStatus = 0xFFFF;
constexpr int progressPollMs = 1000;
constexpr int protectionPollMs = 500;
constexpr int flashSlotCount = 16;
constexpr int journalEntrySize = QExeDevLog::EXDEV_LOG_ENTRY_T::Size;

using T = QModem::MODEM_TRANSACTION_T;

// One frame judged against the request it answers. Everything lives on this
// call's stack, so a frame judged from inside a message box opened while
// judging another one needs no lock.
class Dispatch
{
public:
    Dispatch(MainWindow &window, const QByteArray &frame, const QInterfaceMessage &last)
        : w(window), reply(nullptr, frame), request(last)
    {
    }

    void run();
    // A frame that came with nothing in flight: it answers nothing that was
    // asked. Radio events and noise samples still reach their views.
    void runUnasked();

private:
    // Step results.
    void result(MODEM_ANSWER_RESULT_T r, quint16 status) { w.process_transaction_result(r, status); }
    void ok() { result(MODEM_ANSWER_RESULT_OK, noStatus); }
    void error(quint16 status) { result(MODEM_ANSWER_RESULT_ERROR, status); }
    void unitSilent() { result(MODEM_ANSWER_RESULT_DEVICE_NO_ANSWER, noStatus); }
    void accessDenied() { result(MODEM_ANSWER_RESULT_ACCESS_DENIED, noStatus); }
    // The end of a polled view's answer: a step done, unless nobody asked.
    void viewed()
    {
        if (asked)
            ok();
    }
    // Not the answer this transaction waits for.
    void wrongKind() { error(s); }
    // A further request of this exchange could not go out: nothing would
    // ever answer it, so the step fails now.
    void followUpFailed()
    {
        w.interface_manager->stop_command();
        emit w.signal_modem_operation_fail();
    }

    bool isData(quint16 word) const { return reply.isDataFrame && reply.commandWord == word; }
    bool isShort(quint16 word) const { return !reply.isDataFrame && reply.commandWord == word; }
    // Bytes beyond the payload read as 0; every branch checks the length
    // before it trusts a field.
    quint8 p(int i) const { return i >= 0 && i < payload.size() ? quint8(payload.at(i)) : 0; }
    quint16 u16(int i) const { return quint16(p(i) | (p(i + 1) << 8)); }
    quint32 u32(int i) const { return quint32(u16(i)) | (quint32(u16(i + 2)) << 16); }
    bool fromUnit() const { return (reply.argumentWord & 1) != 0; }
    bool sameParamId() const
    {
        return request.payload().size() >= 2 && payload.size() >= 3
            && payload.left(2) == request.payload().left(2);
    }

    QConfigTreeWidget *tree() const { return w.config_tree; }
    QExeDeviceConfiguration *currentUnit() const { return currentExeDevice(tree()); }
    QConfiguration *configuration(int type, quint8 number) const
    {
        return tree() ? tree()->configuration(QConfiguration::CONFIG_TYPE_T(type), number) : nullptr;
    }

    void statusPath();
    void busy();
    void modemMemory();
    void deviceMemory();
    void parameter();
    void parameterValues();
    void deviceRcHash();
    void configNumbers();
    void item(bool accepted, const std::function<void(QConfiguration *)> &store,
              const std::function<bool()> &next, int skipType);
    void paramsDeviceType();
    void rcRecord();
    void rcFound();
    void privileges();
    void functions();
    void protectionClear();
    void pairing();
    void sniffer();
    void rssi();
    void secretsByRc();
    void secrets();
    void writeSecrets();
    void flashInfo();
    void journalSizes();
    void journalData();

    MainWindow &w;
    QRS232Message reply;
    QRS232Message request;
    QByteArray payload;
    quint16 s = noStatus;
    bool asked = true;
};

} // namespace dispatch
