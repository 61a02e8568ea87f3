// An RC list that does not end: a stick that answers every next-record
// request with another record is stopped at the most RCs a set holds, and
// the user can cancel a read that takes too long.

#include "common/testregistry.h"
#include "rcopsrig.h"

#include "widgets/qwaitdialog.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"
#include "common/remotecontrolstesthooks.h"

#include <QTimer>
#include <QtTest>

#include <memory>

using rcops::Rig;

namespace sw = SimWords;

namespace {

constexpr int waitLimitMs = 60000;

// Every list request gets a record: new ones (serials counting up), or the
// same one over and over.
void endlessList(SimStick &stick, bool repeating)
{
    auto next = std::make_shared<quint32>(1);
    const auto answer = [next, repeating](const SimRequest &r, SimState &) {
        const quint32 id = repeating ? 1 : (*next)++;
        const SimRemote rc = rcwindow::simRemote(id, 0, QStringLiteral("Без конца"));
        return SimCodec::dataFrame(sw::MODEM_COMMAND_RC_RECORD, r.argument, rc.stickRecord());
    };
    stick.setHandler(sw::MODEM_COMMAND_READ_RC_LIST, answer);
    stick.setHandler(sw::MODEM_COMMAND_READ_NEXT_RC, answer);
}

} // namespace

class TestRcListLimits : public QObject
{
    Q_OBJECT

private slots:
    void endlessListEnds_data();
    void endlessListEnds();
    void readCanBeCancelled();
};

void TestRcListLimits::endlessListEnds_data()
{
    QTest::addColumn<bool>("repeating");
    QTest::newRow("new records") << false;
    QTest::newRow("the same record") << true;
}

void TestRcListLimits::endlessListEnds()
{
    QFETCH(bool, repeating);
    Rig rig;
    QVERIFY(rig.start());
    endlessList(rig.stick, repeating);
    rig.stick.clearLog();
    const QList<QRemoteControl> before = rig.set(0)->remoteControls();
    // Each box comes once the read's wait dialog has closed.
    QList<int> waitsShown;
    const auto countWaits = [&rig, &waitsShown](const QUserPrompt::Question &) {
        int shown = 0;
        for (QWaitDialog *dialog : rig.w->findChildren<QWaitDialog *>())
            shown += dialog->isVisible() ? 1 : 0;
        waitsShown.append(shown);
        return QMessageBox::Ok;
    };
    rig.prompt.answer(countWaits).answer(countWaits);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(!rig.w->remotes().load_rc_list_from_modem());
    QVERIFY(!limit.fired());
    QCOMPARE(waitsShown, (QList<int>{0, 0}));

    // Stopped with a message, then the read's own failure.
    QCOMPARE(rig.prompt.asked().size(), 2);
    QVERIFY(rig.prompt.asked().at(0).question.text.contains(QStringLiteral("1000")));
    QCOMPARE(rig.prompt.asked().at(1).question.text, QStringLiteral("Ошибка чтения списка пультов с USB-stick"));
    const int records = rig.stick.requestsFor(sw::MODEM_COMMAND_READ_RC_LIST).size()
                        + rig.stick.requestsFor(sw::MODEM_COMMAND_READ_NEXT_RC).size();
    QVERIFY(records <= RemoteControls::MaxRcsPerSet + 2);
    QVERIFY(records >= RemoteControls::MaxRcsPerSet);
    QCOMPARE(rig.set(0)->remoteControls(), before);
    QVERIFY(RemoteControlsTestHooks::pendingRcs(rig.w->remotes()).isEmpty());
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

void TestRcListLimits::readCanBeCancelled()
{
    Rig rig;
    QVERIFY(rig.start());
    // A stick that takes long over each record.
    rig.stick.planFaultFor(sw::MODEM_COMMAND_READ_NEXT_RC, SimFault::delayed(1000), -1);
    const QList<QRemoteControl> before = rig.set(0)->remoteControls();
    bool cancelShown = false;
    QTimer::singleShot(300, [&] {
        if (QWaitDialog *d = rig.openWait()) {
            cancelShown = d->isCancelOperationEnabled();
            static_cast<QDialog *>(d)->reject();
        }
    });
    rig.prompt.answer(QMessageBox::Ok);

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QVERIFY(!rig.w->remotes().load_rc_list_from_modem());
    QVERIFY(!limit.fired());
    QVERIFY(cancelShown);
    QCOMPARE(rig.prompt.asked().size(), 1);
    QCOMPARE(rig.prompt.asked().at(0).question.text, QStringLiteral("Ошибка чтения списка пультов с USB-stick"));
    QCOMPARE(rig.set(0)->remoteControls(), before);
}

PORTIVO_TEST(TestRcListLimits)
#include "tst_rclistlimits.moc"
