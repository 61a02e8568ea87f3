/*
 * Plays queued steps one at a time from a polling timer. Each tick looks only at the first step:
 * it waits for the condition, removes the step, then posts its action. A flag shared with the
 * posted action holds back further ticks until that action has begun. The run ends with
 * finished(), whether the list is empty or a step timed out; failed() tells which.
 */
#include "script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <memory>

Script::Script(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &Script::tick);
}

Script &Script::step(const QString &what, Condition ready, Action act, int limitMs)
{
    m_steps.append({what, std::move(ready), std::move(act), limitMs});
    return *this;
}

void Script::start()
{
    m_stepStarted = false;
    m_timer.start();
}

Script::Condition Script::heldFor(int ms, Condition cond)
{
    // Shared, so that copies of the returned std::function use one clock; each heldFor() call has
    // its own.
    auto since = std::make_shared<QElapsedTimer>();
    return [since, ms, cond] {
        if (!cond()) {
            // One false poll discards the time gathered, and the count restarts at the next true
            // one.
            since->invalidate();
            return false;
        }
        if (!since->isValid())
            since->start();
        return since->elapsed() >= ms;
    };
}

void Script::tick()
{
    // The action of the step before has not begun yet.
    if (m_actBegun && !*m_actBegun)
        return;
    if (m_steps.isEmpty()) {
        m_timer.stop();
        emit finished();
        return;
    }
    Step &step = m_steps.first();
    // The limit counts from the step's first poll, not from when it was queued.
    if (!m_stepStarted) {
        m_stepStarted = true;
        m_stepClock.start();
    }
    // The limit is looked at only while the condition is false, so one that comes true late still
    // passes.
    if (step.ready && !step.ready()) {
        if (m_stepClock.elapsed() > step.limitMs)
            fail(QStringLiteral("waited %1 ms in vain for: %2").arg(step.limitMs).arg(step.what));
        return;
    }
    if (qEnvironmentVariableIsSet("PORTIVO_MANUAL_TRACE"))
        std::fprintf(stderr, "%6lld ms  %s\n", qint64(m_stepClock.elapsed()), qPrintable(step.what));
    // Taken out first, because step refers into the list and removeFirst() ends its life.
    Action act = std::move(step.act);
    m_steps.removeFirst();
    m_stepStarted = false;
    if (!act) {
        m_actBegun.reset();
        return;
    }
    // A new flag for each action, set before act() runs: an action blocked in a dialog's event
    // loop already counts as begun.
    auto begun = std::make_shared<bool>(false);
    m_actBegun = begun;
    // Posted: an action that opens a modal dialog must not hold up the ticks.
    QTimer::singleShot(0, this, [begun, act] {
        *begun = true;
        act();
    });
}

void Script::fail(const QString &why)
{
    // Described before finished() is emitted, while the windows that blocked the step are still
    // open.
    m_error = why + QStringLiteral("\n") + describeOpenWindows();
    m_steps.clear();
    m_timer.stop();
    emit finished();
}

QWidget *topModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

QString describeOpenWindows()
{
    QStringList lines;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        QString line = QStringLiteral("  open: %1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()),
                                                              w->windowTitle());
        if (auto *box = qobject_cast<QMessageBox *>(w))
            line += QStringLiteral(": ") + box->text();
        else
            for (QLabel *label : w->findChildren<QLabel *>())
                if (label->isVisible() && !label->text().isEmpty())
                    line += QStringLiteral(" [") + label->text().left(120) + QLatin1Char(']');
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}
