// Which control unit a change of the current set goes to, the check of its
// RC table against the set by hash, the hash the program remembers, and the
// copy commands' choosers.

#include "common/testregistry.h"
#include "configs/configurations.h"
#include "rcopsrig.h"

#include "widgets/qchoicedialog.h"
#include "configs/qconfigregistry.h"
#include "remotes/qrctablewidget.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"
#include "remotes/remotecontrols.h"
#include "common/sticksessiontesthooks.h"

#include <QCommandLinkButton>
#include <QtTest>

using rcops::Rig;
using rcwindow::remote;

namespace sw = SimWords;

namespace {

// Upper bound for the wait in tableCheck. The test asserts that the limit did not fire, so a check
// that hangs is reported as a failure.
constexpr int waitLimitMs = 20000;

// Filled by the handler that choose() returns. The handler keeps only a pointer, so the object
// must outlive the command that opens the dialog.
struct Choice
{
    QString caption;
    QStringList choices;
};

// Records the choice dialog and answers it: an index, or -1 to close it.
ScriptedPrompt::DialogReply choose(int index, Choice *seen)
{
    return [index, seen](QDialog *dialog) {
        auto *choice = qobject_cast<QChoiceDialog *>(dialog);
        // Another kind of dialog is answered with 0 and leaves the record empty, so a test that
        // compares the choices fails there.
        if (!choice)
            return 0;
        seen->caption = choice->windowTitle();
        // The texts are appended, so one record serves one dialog; a second one would add its
        // buttons after the first.
        for (QCommandLinkButton *b : choice->choiceButtons())
            seen->choices << b->text();
        if (index < 0) {
            choice->reject();
        } else {
            // A real click lets the dialog set its own result, which is then returned. The index
            // must lie within the list of buttons.
            choice->choiceButtons().at(index)->click();
        }
        return choice->result();
    };
}

// Whether the configuration commands this needs are in (in a build without
// them, choosing a unit always fails).
bool unitChoosable(Rig &rig)
{
    // This makes the choice of unit 0 and does not just ask whether it is possible. tableCheck
    // therefore calls it before it spoils the remembered hash and clears the request log.
    return rig.w->configs().modem_exe_device_choose(0);
}

} // namespace

// The tests call RemoteControls directly and read the outcome from the returned value, the
// questions the scripted prompt recorded and the requests the stick logged. From
// choose_rc_operation_target, 1 means the change may go ahead and 0 that it may not. Every test
// builds its own Rig, so modes, links and queued answers do not pass from one to the next.
class TestRcTarget : public QObject
{
    Q_OBJECT

private slots:
    void noCurrentSet();
    void standAlone();
    void unlinkedAtUserLevel();
    void unlinkedOffersChoice_data();
    void unlinkedOffersChoice();
    void sync_data();
    void sync();
    void missingConfigurations();
    void tableCheck_data();
    void tableCheck();
    void copyChoosersCancelled();
};

void TestRcTarget::noCurrentSet()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.w.setCurrent(QConfiguration::CONFIG_TYPE_RC, QConfiguration::NoNumber);
    rig.stick.clearLog();
    QCOMPARE(rig.w->remotes().choose_rc_operation_target(true), 0);
    QCOMPARE(rig.stick.requestCount(), 0);
}

void TestRcTarget::standAlone()
{
    Rig rig;
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    // With the link removed, only stand-alone mode can account for the result 1.
    rig.unit(0)->rcLink = QConfiguration::NoNumber;
    rig.stick.clearLog();
    QCOMPARE(rig.w->remotes().choose_rc_operation_target(true), 1);
    QTest::qWait(50);
    QCOMPARE(rig.stick.requestCount(), 0);
    QVERIFY(rig.prompt.askedDialogs().isEmpty());
    // Not allowed: it still looks for the linked unit, and finds none.
    Choice seen;
    rig.prompt.answerDialog(choose(-1, &seen));
    QCOMPARE(rig.w->remotes().choose_rc_operation_target(false), 0);
    // Passing false drops the stand-alone entry: two choices remain here against three in
    // unlinkedOffersChoice. The unit is still listed although it is linked to no set.
    QCOMPARE(seen.choices,
             (QStringList{QStringLiteral("Поиск нового блока управления..."), QStringLiteral("Ворота")}));
}

void TestRcTarget::unlinkedAtUserLevel()
{
    Rig rig;
    QVERIFY(rig.start());
    // The unit now belongs to set 1, which leaves the current set with none.
    rig.unit(0)->rcLink = 1;
    StickSessionTestHooks::modem(rig.w->stick()).setProtectionMode(QModem::MODEM_PROTECTION_USER);
    rig.prompt.answer(QMessageBox::Ok);
    QCOMPARE(rig.w->remotes().choose_rc_operation_target(true), 0);
    QCOMPARE(rig.prompt.asked().size(), 1);
    QCOMPARE(rig.prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(rig.prompt.asked().at(0).question.text,
             QStringLiteral("Набор пультов не привязан ни к одному из блоков управления. Операция привязки "
                            "запрещена. Необходимо выполнить привязку в режиме 'Администратор'"));
    QVERIFY(rig.prompt.askedDialogs().isEmpty());
}

void TestRcTarget::unlinkedOffersChoice_data()
{
    // The index is the position of the button that choose() clicks, with -1 closing the dialog. In
    // the second row button 0 is the stand-alone entry, so the call gives 1 and the modem is left
    // in stand-alone mode.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("standAloneAfter");
    QTest::newRow("closed") << -1 << 0 << false;
    QTest::newRow("stand-alone chosen") << 0 << 1 << true;
}

void TestRcTarget::unlinkedOffersChoice()
{
    QFETCH(int, index);
    QFETCH(int, result);
    QFETCH(bool, standAloneAfter);
    Rig rig;
    QVERIFY(rig.start());
    rig.unit(0)->rcLink = 1;
    rig.stick.clearLog();
    Choice seen;
    rig.prompt.answerDialog(choose(index, &seen));
    QCOMPARE(rig.w->remotes().choose_rc_operation_target(true), result);
    QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QChoiceDialog")});
    QCOMPARE(seen.choices, (QStringList{QStringLiteral("Автономный режим работы"),
                                        QStringLiteral("Поиск нового блока управления..."), QStringLiteral("Ворота")}));
    QCOMPARE(rig.w->stick().modem().standAloneMode(), standAloneAfter);
    QTest::qWait(50);
    QCOMPARE(rig.stick.requestCount(), 0);
}

void TestRcTarget::sync_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<bool>("result");
    QTest::newRow("linked unit takes the set's hash") << 0 << true;
    QTest::newRow("not connected") << 1 << false;
    QTest::newRow("stand-alone: no unit touched") << 2 << true;
    QTest::newRow("no such set") << 3 << false;
    QTest::newRow("two linked: the first in registry order") << 4 << true;
}

void TestRcTarget::sync()
{
    QFETCH(int, what);
    QFETCH(bool, result);
    Rig rig;
    QVERIFY(rig.start());
    const QByteArray stale = QByteArray::fromHex("0102030405060708");
    rig.unit(0)->rcTableHash = stale;
    QExeDeviceConfiguration *second = rig.w.addUnit(3, QStringLiteral("Шлагбаум"));
    // In row 4 both units are linked to set 0, the one being synchronised. In the other rows the
    // second unit belongs to set 1 and must keep its stale hash.
    second->rcLink = what == 4 ? 0 : 1;
    second->rcTableHash = stale;
    uchar set = 0;
    if (what == 1)
        StickSessionTestHooks::modem(rig.w->stick()).setConnected(false);
    if (what == 2)
        StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    if (what == 3)
        set = 9;
    QCOMPARE(rig.w->remotes().sync_rc_config_with_exe_config(set), result);
    // The returned value alone would not tell rows 0 and 2 apart: both give true, but in
    // stand-alone mode the stale hash must stay.
    QCOMPARE(rig.unit(0)->rcTableHash, what == 0 || what == 4 ? rig.set(0)->hash() : stale);
    QCOMPARE(second->rcTableHash, stale);
}

void TestRcTarget::missingConfigurations()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.prompt.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    // The set number comes first and the unit number second: (0, 7) complains of unit 7 and (12,
    // 0) of set 12.
    QCOMPARE(rig.w->remotes().check_exdev_rc_table(0, 7), 0);
    QCOMPARE(rig.w->remotes().check_exdev_rc_table(12, 0), 0);
    QCOMPARE(rig.prompt.asked().size(), 2);
    QCOMPARE(rig.prompt.asked().at(0).question.text,
             QStringLiteral("Не обнаружена конфигурация блока управления с номером 7"));
    QCOMPARE(rig.prompt.asked().at(1).question.text,
             QStringLiteral("Не обнаружена конфигурация пультов с номером 12"));
}

void TestRcTarget::tableCheck_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<int>("result");
    // A lower bound for the rows that expect a request, while 0 is checked exactly.
    QTest::addColumn<int>("hashRequests");
    QTest::newRow("remembered hash matches: not asked") << 0 << 1 << 0;
    QTest::newRow("stale remembered hash, real table matches") << 1 << 1 << 1;
    QTest::newRow("unit answers 7 hash bytes") << 2 << 0 << 1;
    QTest::newRow("tables differ, choice closed") << 3 << 0 << 1;
    QTest::newRow("unit silent, not repeated") << 4 << 0 << 1;
}

void TestRcTarget::tableCheck()
{
    QFETCH(int, what);
    QFETCH(int, result);
    QFETCH(int, hashRequests);
    Rig rig;
    QVERIFY(rig.start());
    if (!unitChoosable(rig))
        QFAIL("choosing a control unit needs the configuration commands");
    // In row 0 the hash left by the start still matches the set and answers for the unit. The
    // stale value in the other rows forces the program to ask.
    if (what != 0)
        rig.unit(0)->rcTableHash = QByteArray::fromHex("0102030405060708");
    if (what == 2) {
        rig.stick.setHandler(sw::MODEM_COMMAND_GET_RC_MEMORY_HASH, [](const SimRequest &r, SimState &) {
            return SimCodec::dataFrame(sw::MODEM_COMMAND_RC_MEMORY_HASH, r.argument, QByteArray(7, char(1)));
        });
        rig.prompt.answer(QMessageBox::No);
    }
    Choice seen;
    if (what == 3) {
        // Only the simulated unit loses its last RC, so its hash no longer equals that of the
        // unchanged set.
        rig.stick.updateState([](SimState &s) { s.units[0].remotes.removeLast(); });
        rig.prompt.answerDialog(choose(-1, &seen));
    }
    if (what == 4) {
        rig.stick.updateState([](SimState &s) { s.units[0].presence = SimUnit::Silent; });
        rig.prompt.answerAlways(QMessageBox::No);
    }
    rig.stick.clearLog();

    rcwindow::WaitLimit limit(rig.w.get(), waitLimitMs);
    QCOMPARE(rig.w->remotes().choose_rc_operation_target(true), result);
    QVERIFY(!limit.fired());
    const QList<SimRequest> asked = rig.stick.requestsFor(sw::MODEM_COMMAND_GET_RC_MEMORY_HASH);
    QVERIFY(asked.size() >= hashRequests);
    if (hashRequests == 0)
        QCOMPARE(asked.size(), 0);
    // Unit 0 is addressed by argument 1.
    for (const SimRequest &r : asked)
        QCOMPARE(int(r.argument), 1);
    // The unit's answer must replace the stale hash, so that the next check need not ask again.
    if (what == 1)
        QCOMPARE(rig.unit(0)->rcTableHash, rig.set(0)->hash());
    if (what == 3) {
        QCOMPARE(seen.choices, (QStringList{QStringLiteral("Скопировать конфигурацию пультов с USB-stick в БУ"),
                                            QStringLiteral("Скопировать конфигурацию пультов с БУ в USB-stick")}));
        // What the unit reported is remembered: it does not claim a match.
        QVERIFY(!rig.unit(0)->rcTableHash.contains(rig.set(0)->hash()));
    }
    // Checked for every row, since a failed or silent exchange must not leave a transaction open
    // either.
    QCOMPARE(rig.w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

void TestRcTarget::copyChoosersCancelled()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.stick.clearLog();
    // Each command asks for the other side first; closing that chooser ends it.
    for (int i = 0; i < 4; ++i)
        rig.prompt.answerChoiceCancel();
    QVERIFY(!rig.w->remotes().copy_rc_config_from_user_device_to_current_config());
    QVERIFY(!rig.w->remotes().copy_rc_config_from_current_config_to_user_device());
    QVERIFY(!rig.w->remotes().copy_rc_config_from_device_to_user_config(0));
    QVERIFY(!rig.w->remotes().copy_rc_config_to_user_device(0));
    // A unit or set that does not exist: nothing is asked.
    QVERIFY(!rig.w->remotes().copy_rc_config_from_device_to_user_config(9));
    QVERIFY(!rig.w->remotes().copy_rc_config_to_user_device(9));
    QTest::qWait(100);
    QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_COPY_RC_MEMORY).size(), 0);
    QCOMPARE(rig.set(0)->remoteControls().size(), 3);
    QCOMPARE(rig.w->remotes().table()->rowCount(), 3);
}

PORTIVO_TEST(TestRcTarget)
#include "tst_rctarget.moc"
