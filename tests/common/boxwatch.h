#pragma once
// Watching, from inside a test, for the modal message box the code under
// test opens and waits on.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// Once a message box is open: runs look on it, then close unless look has
// closed it; a box that never opens stops the watch after ten seconds. The
// watch ends with the returned timer.
inline std::unique_ptr<QTimer> whenBoxOpens(bool *opened, std::function<void(QMessageBox *)> look,
                                            std::function<void(QMessageBox *)> close)
{
    auto poll = std::make_unique<QTimer>();
    QTimer *timer = poll.get();
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (++*waited > 1000) {
                qWarning("no message box opened");
                timer->stop();
            }
            return;
        }
        timer->stop();
        *opened = true;
        look(box);
        if (box->isVisible())
            close(box);
    });
    timer->start(10);
    return poll;
}
