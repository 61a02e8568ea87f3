#include "stickport.h"

#include "app/mainwindow.h"
#include "link/qinterface_manager.h"
#include "common/sticksessiontesthooks.h"

#include <QSignalSpy>
#include <QtTest>

bool openStickPort(MainWindow &window, const QString &device, int answerTimeoutMs, int maxRepeats)
{
    QInterface_Manager *link = window.stick().interface_manager();
    QSignalSpy opened(link, &QInterface_Manager::signal_interface_status);
    link->set_port(device, 115200);
    if (answerTimeoutMs >= 0)
        link->set_answer_timeout(answerTimeoutMs);
    if (maxRepeats >= 0)
        link->set_max_repeats(maxRepeats);
    link->restart_thread();
    if (!QTest::qWaitFor([&opened] { return !opened.isEmpty() && opened.last().at(0).toBool(); }, 5000))
        return false;
    StickSessionTestHooks::modem(window.stick()).setConnected(true);
    return true;
}
