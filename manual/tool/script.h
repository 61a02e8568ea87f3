#pragma once
// A list of steps played against the running program, as a person would:
// each step waits until its condition holds, then acts. The conditions are
// polled by a timer, so the steps go on inside the program's own modal
// dialogs (an action that opens one never returns until it closes): every
// action is posted, and the next step may start as soon as it has begun.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

class Script : public QObject
{
    Q_OBJECT

public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    explicit Script(QObject *parent = nullptr);

    // Waits for ready (at most limitMs), then posts act.
    Script &step(const QString &what, Condition ready, Action act = {}, int limitMs = 20000);
    // Only acts.
    Script &then(const QString &what, Action act) { return step(what, {}, std::move(act)); }

    void start();
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Helpers for conditions: cond has held without a break for ms.
    Condition heldFor(int ms, Condition cond);

signals:
    void finished();

private:
    struct Step
    {
        QString what;
        Condition ready;
        Action act;
        int limitMs = 0;
    };

    void tick();
    void fail(const QString &why);

    QList<Step> m_steps;
    QTimer m_timer;
    QElapsedTimer m_stepClock;
    bool m_stepStarted = false;
    // The action posted last has begun (it may still run: a modal dialog).
    std::shared_ptr<bool> m_actBegun;
    QString m_error;
};

// What is open on top of the program now: the innermost modal dialog, or null.
QWidget *topModal();
// A short description of what is open, for a step that waited in vain.
QString describeOpenWindows();
