// The add wizard's next poll of the stick: 500 ms after nothing was heard,
// 3000 ms after an RC the set already holds, never sooner (a coarse timer
// fires up to a twentieth early).

#include "common/testregistry.h"
#include "rcopsrig.h"

#include "remotes/qaddeditrcdialog.h"
#include "sim/simrccommands.h"
#include "sim/simwords.h"
#include "remotes/remotecontrols.h"
#include "common/sticksessiontesthooks.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using rcops::heard;
using rcops::Rig;

namespace sw = SimWords;

namespace {

// Bound on the whole wizard run. The test reads limit.fired() right after the click returns, so a
// run that hangs is reported as such.
constexpr int waitLimitMs = 30000;

// A copy of a timer's settings taken while it runs, since the checks come after the dialog has
// been answered and the timer may be gone.
struct ArmedTimer
{
    int interval = 0;
    Qt::TimerType type = Qt::CoarseTimer;
    bool singleShot = false;
};

} // namespace

class TestRcAddRepoll : public QObject
{
    Q_OBJECT

private slots:
    void pollsAgainNoSooner_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("nothing heard: 500 ms") << false << 500;
        QTest::newRow("an RC the set holds: 3000 ms") << true << 3000;
    }

    // Checks the wait twice: as the gap between polls seen by the stick, and as the settings of
    // the timers running in the wizard. The gap alone could hide a coarse timer, whose early
    // firing is masked by the time the requests take.
    void pollsAgainNoSooner()
    {
        QFETCH(bool, registered);
        QFETCH(int, waitMs);

        Rig rig;
        QVERIFY(rig.start());
        StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);

        // The first poll hears nothing or RC 1001 of set 0, the second a new RC.
        QElapsedTimer clock;
        clock.start();
        // Shared so that the handler stored in the stick holds the list too, while the test reads
        // it after the run.
        auto polls = std::make_shared<QList<qint64>>();
        rig.stick.setHandler(sw::MODEM_COMMAND_FIND_RC, [polls, registered, &clock](const SimRequest &r, SimState &s) {
            polls->append(clock.elapsed());
            // What is heard is set before findRc builds the reply, so it applies to this same
            // poll.
            if (polls->size() == 1)
                s.heard = registered ? QList<SimState::HeardRemote>{heard(1001, 7, 2)}
                                     : QList<SimState::HeardRemote>{};
            else if (polls->size() == 2)
                s.heard = {heard(4242, 3, 3)};
            return SimRcCommands::findRc(r, s);
        });

        QList<ArmedTimer> armed;
        rig.prompt.answerDialog([&armed](QDialog *dialog) {
            auto *wizard = qobject_cast<QAddEditRCDialog *>(dialog);
            // Any other dialog is answered with 0. No poll is then logged, and the count of 2
            // below fails.
            if (!wizard)
                return 0;
            // What the wizard arms between the polls.
            QTimer watch;
            // Ticks arrive only while slotStartBtnClicked runs an event loop. The watch is no
            // child of the wizard, so it never records itself.
            QObject::connect(&watch, &QTimer::timeout, wizard, [wizard, &armed] {
                for (QTimer *timer : wizard->findChildren<QTimer *>()) {
                    // Idle and short timers are left out, as each recorded interval must equal
                    // waitMs exactly.
                    if (!timer->isActive() || timer->interval() < 100)
                        continue;
                    armed.append({timer->interval(), timer->timerType(), timer->isSingleShot()});
                }
            });
            watch.start(5);
            const bool listened = wizard->slotStartBtnClicked();
            watch.stop();
            if (!listened)
                return 0;
            wizard->ownerCombo()->setEditText(QStringLiteral("Новый"));
            wizard->applyButton()->click();
            return wizard->result();
        });

        rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
        rig.w->remotes().ui_add_rc_button_clicked();
        QVERIFY(!limit.fired());

        QCOMPARE(polls->size(), 2);
        const qint64 gap = polls->at(1) - polls->at(0);
        QVERIFY2(gap >= waitMs, qPrintable(QStringLiteral("next poll after %1 ms").arg(gap)));
        // Without this an empty list would pass the loop unchecked.
        QVERIFY(!armed.isEmpty());
        for (const ArmedTimer &timer : qAsConst(armed)) {
            QCOMPARE(timer.interval, waitMs);
            QCOMPARE(timer.type, Qt::PreciseTimer);
            QVERIFY(timer.singleShot);
        }
        // One write in both rows: the RC 1001 heard first is not stored again.
        QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_WRITE_RC).size(), 1);
    }
};

PORTIVO_TEST(TestRcAddRepoll)
#include "tst_rcaddrepoll.moc"
