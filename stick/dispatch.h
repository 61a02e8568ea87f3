#pragma once
// The reply dispatcher's judge of one frame: the answers of the stick's own
// requests are judged here, those of a subsystem's transaction by the
// subsystem that registered for it. Only the dispatcher's sources include
// this.

#include "app/mainwindow.h"
#include "stick/stickanswer.h"

#include "configs/qconfigtreewidget.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qexedeviceconfiguration.h"

#include <QByteArray>

namespace dispatch {

constexpr quint16 noStatus = StickAnswer::noStatus;
constexpr int progressPollMs = 1000;
constexpr int flashSlotCount = 16;

using T = QModem::MODEM_TRANSACTION_T;

class Dispatch : public StickAnswer
{
public:
    Dispatch(MainWindow &window, const QByteArray &frame, const QInterfaceMessage &last)
        : StickAnswer(window, frame, last)
    {
    }

    void run();
    // A frame that came with nothing in flight: it answers nothing that was
    // asked. Radio events and noise samples still reach their views.
    void runUnasked();

private:
    QConfigTreeWidget *tree() const { return w.config_tree; }
    QExeDeviceConfiguration *currentUnit() const { return currentExeDevice(tree()); }

    void modemMemory();
    void deviceMemory();
    void parameter();
    void functions();
    void flashInfo();
};

} // namespace dispatch
