#pragma once
// Watching, from inside a test, for the modal message box the code under
// test opens and waits on, and what is looked at on it there.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <algorithm>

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

// The box whole on the screen it is on, its OK button shown and inside it.
inline void verifyOnScreenWithOk(const QMessageBox *box)
{
    const QRect screen = box->screen()->availableGeometry();
    QVERIFY2(screen.contains(box->frameGeometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                                                              .arg(box->width())
                                                              .arg(box->height())
                                                              .arg(box->x())
                                                              .arg(box->y())
                                                              .arg(screen.width())
                                                              .arg(screen.height())));
    const QAbstractButton *ok = box->button(QMessageBox::Ok);
    QVERIFY(ok && ok->isVisible());
    QVERIFY2(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())), "OK is outside the box");
}

// One line on the label for each line of its text: none wraps.
inline void verifyUnwrapped(const QLabel *label, const QString &text)
{
    const int textLines = text.count(QLatin1Char('\n')) + 1;
    const int height = label->heightForWidth(label->width()) - label->contentsMargins().top()
                       - label->contentsMargins().bottom();
    const int line = std::max(label->fontMetrics().height(), label->fontMetrics().lineSpacing());
    QVERIFY2(height <= textLines * line + 2, qPrintable(QStringLiteral("%1 lines in %2 px").arg(textLines).arg(height)));
}

// The button beside OK that shows and hides the details.
inline QPushButton *detailsButton(const QMessageBox *box)
{
    for (QAbstractButton *button : box->buttons())
        if (button != box->button(QMessageBox::Ok))
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}
