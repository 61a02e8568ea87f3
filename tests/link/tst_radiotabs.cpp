// The radio-events and noise tabs: the stick's mode follows the tab, and
// each tab polls the stick while it is shown.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "roadrig.h"

#include "configs/savepath.h"
#include "diagnostics/diagnostics.h"
#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssiplotter.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"
#include "common/sticksessiontesthooks.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace sw = SimWords;
using RoadFrames::data;
using RoadFrames::hex;

namespace {

// The mode bytes of the stick's mode requests, in order.
QList<int> modesSent(const SimStick &stick)
{
    // A request counts when the stick accepted it as a short set-mode frame; other traffic is left
    // out. The cast to quint8 keeps a mode from 0x80 up positive. A visit to a radio tab and back
    // reads {8, 1}.
    QList<int> modes;
    for (const SimRequest &r : stick.requests()) {
        if (r.isAccepted() && r.isShort && r.command == sw::MODEM_COMMAND_SET_MODE)
            modes << quint8(r.payload.at(0));
    }
    return modes;
}

} // namespace

// Tests script the stick's answers first, put the two tabs back, then switch tabs by index and
// compare the stick's request log with the window's state. The order matters because the mode
// request is sent and answered inside setCurrentIndex().
class TestRadioTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eventsTabListensAndPolls();
    void eventsTabWithoutStickFallsBack();
    void refusedModeFallsBack();
    void noiseTabPollsTheStick();
    void chartSavedAsPng_data();
    void chartSavedAsPng();

private:
    void putTabsBack();
    std::unique_ptr<RoadRig> rig;
    std::unique_ptr<ScriptedPrompt> prompt;
};

void TestRadioTabs::init()
{
    // A new rig for each test function and data row keeps the request log free of earlier traffic,
    // which the exact mode lists and poll counts rely on.
    rig = std::make_unique<RoadRig>();
    prompt = std::make_unique<ScriptedPrompt>();
}

void TestRadioTabs::cleanup()
{
    prompt.reset();
    rig.reset();
}

void TestRadioTabs::putTabsBack()
{
    // addTab() appends, so the order of these two calls gives events index 3 and noise index 4,
    // the numbers used throughout the tests.
    MainWindow &w = *rig->window;
    form(w)->tabWidget->addTab(form(w)->tab_events, QStringLiteral("events"));
    form(w)->tabWidget->addTab(form(w)->tab_noise, QStringLiteral("noise"));
}

void TestRadioTabs::eventsTabListensAndPolls()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    rig->answer(sw::MODEM_COMMAND_SET_MODE, SimCodec::shortStatusFrame(0x0001));
    // The same message answers each poll, which is what lets the test tell repeated polls from
    // repeated log lines.
    rig->answer(sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE, data(0x1509, 0, hex("01010000" "0100" "02" "00" "08")));
    putTabsBack();

    form(w)->tabWidget->setCurrentIndex(3);
    QCOMPARE(w.diagnostics().current_tab(), 3);
    // Checked without waiting: mode 8 must already be sent and answered when setCurrentIndex()
    // returns. The sniffer transaction then stays current until the tab is left.
    QCOMPARE(modesSent(rig->stick), QList<int>{8});
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_SNIFFER);
    // polled again and again while the tab is shown; a repeat is one line
    QTRY_VERIFY_WITH_TIMEOUT(rig->requestsOf(sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE) >= 3, 5000);
    QCOMPARE(ShellTestHooks::rcLog(w)->count(), 1);

    form(w)->tabWidget->setCurrentIndex(0);
    QCOMPARE(w.diagnostics().current_tab(), 0);
    QCOMPARE(modesSent(rig->stick), (QList<int>{8, 1}));
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    // The count is taken after the tab is left, so a poll timer still running would raise it
    // during the wait.
    const int polls = rig->requestsOf(sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE);
    QTest::qWait(500);
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE), polls);
    QCOMPARE(ShellTestHooks::rcLog(w)->count(), 1); // lines are kept

    w.diagnostics().events_clear_button_clicked();
    QCOMPARE(ShellTestHooks::rcLog(w)->count(), 0);
    QCOMPARE(RemoteControlsTestHooks::lastTooltipRow(w.remotes()), -1);
}

void TestRadioTabs::eventsTabWithoutStickFallsBack()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    // The stick is marked as disconnected after a good start, so the fallback comes from the
    // connection flag and not from a failed start.
    StickSessionTestHooks::modem(w.stick()).setConnected(false);
    putTabsBack();
    form(w)->tabWidget->setCurrentIndex(3);
    QCOMPARE(form(w)->tabWidget->currentIndex(), 0);
    QCOMPARE(w.diagnostics().current_tab(), 0);
    QTest::qWait(300);
    QVERIFY(modesSent(rig->stick).isEmpty());
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE), 0);

    // The first fallback left index 0 current, so this is a real tab change and the noise tab's
    // own check runs.
    form(w)->tabWidget->setCurrentIndex(4);
    QCOMPARE(form(w)->tabWidget->currentIndex(), 0);
    QVERIFY(modesSent(rig->stick).isEmpty());
}

void TestRadioTabs::refusedModeFallsBack()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    // Status 0x0001 accepts the mode in the other tests; 0x0005 refuses it and raises a retry
    // question, which is answered with No.
    rig->answer(sw::MODEM_COMMAND_SET_MODE, SimCodec::shortStatusFrame(0x0005));
    prompt->answer(QMessageBox::No); // "... Повторить попытку?"
    putTabsBack();
    form(w)->tabWidget->setCurrentIndex(3);
    QCOMPARE(form(w)->tabWidget->currentIndex(), 0);
    QCOMPARE(w.diagnostics().current_tab(), 0);
    // A single 8 shows that No stopped the retry and that falling back did not send mode 1.
    QCOMPARE(modesSent(rig->stick), QList<int>{8});
    QTest::qWait(300);
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_GET_SNIFFER_MESSAGE), 0);
}

void TestRadioTabs::noiseTabPollsTheStick()
{
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    rig->answer(sw::MODEM_COMMAND_SET_MODE, SimCodec::shortStatusFrame(0x0001));
    // five bytes: samples at 0, 2 and 4
    rig->answer(sw::MODEM_COMMAND_GET_RSSI, data(0x1609, 0, hex("80" "00" "80" "00" "80")));
    putTabsBack();

    form(w)->tabWidget->setCurrentIndex(4);
    QCOMPARE(w.diagnostics().current_tab(), 4);
    QCOMPARE(modesSent(rig->stick), QList<int>{8});
    QVERIFY(form(w)->radioButton_rssiUsbStick->isChecked());
    QCOMPARE(ShellTestHooks::rssiPlotter(w)->times.size(), 1200); // cleared: gaps
    QTRY_VERIFY_WITH_TIMEOUT(rig->requestsOf(sw::MODEM_COMMAND_GET_RSSI) >= 2, 5000);
    // The sample byte 0x80 must reach the plot as 50.0. The wait is separate from the poll count
    // because a request can be logged before its answer is plotted.
    QTRY_VERIFY_WITH_TIMEOUT(ShellTestHooks::rssiPlotter(w)->values.contains(50.0), 2000);
    for (const SimRequest &r : rig->stick.requests()) {
        if (r.command == sw::MODEM_COMMAND_GET_RSSI)
            QCOMPARE(r.argument, quint16(0));
    }

    // Leaving for tab 1 here, where the events test leaves for tab 0, shows that mode 1 is
    // restored for either target.
    form(w)->tabWidget->setCurrentIndex(1);
    QCOMPARE(modesSent(rig->stick), (QList<int>{8, 1}));
    const int polls = rig->requestsOf(sw::MODEM_COMMAND_GET_RSSI);
    QTest::qWait(1300);
    QCOMPARE(rig->requestsOf(sw::MODEM_COMMAND_GET_RSSI), polls);
}

void TestRadioTabs::chartSavedAsPng_data()
{
    // "chosen" is relative to the temporary folder. An empty "written" covers both a cancelled
    // dialog and a failed save.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written"); // empty: nothing written
    QTest::newRow("ending added") << "chart" << "chart.png";
    QTest::newRow("capital ending kept") << "chart.PNG" << "chart.PNG";
    QTest::newRow("cancelled") << "" << "";
    QTest::newRow("folder missing") << "missing/chart.png" << "";
}

void TestRadioTabs::chartSavedAsPng()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QVERIFY(rig->start());
    MainWindow &w = *rig->window;
    // The saved image takes the widget's size, so a fixed size here gives the final check a known
    // value.
    ShellTestHooks::rssiPlotter(w)->resize(320, 240);
    ShellTestHooks::rssiPlotter(w)->clear();

    QTemporaryDir dir;
    // A null string plays the cancelled dialog. Joining an empty name to the folder would give the
    // folder's own path instead.
    prompt->answerFile(chosen.isEmpty() ? QString() : dir.filePath(chosen));
    // True just for "folder missing": a name was chosen but no file can result, so one message box
    // is expected. Cancelling shows none.
    const bool fails = !chosen.isEmpty() && written.isEmpty();
    if (fails)
        prompt->answer(QMessageBox::Ok);
    w.diagnostics().save_rssi_to_file();
    QCOMPARE(prompt->askedFiles().at(0).title, QStringLiteral("Выбор файла png"));
    QCOMPARE(prompt->askedFiles().at(0).filter, FileFilters::chart());
    QCOMPARE(prompt->asked().size(), fails ? 1 : 0);
    if (written.isEmpty()) {
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
        return;
    }
    // The format is given explicitly, so a file with other content fails to load and has size 0x0
    // rather than 320x240.
    QImage image(dir.filePath(written), "PNG");
    QCOMPARE(image.size(), QSize(320, 240));
    // Comparing the whole listing also catches a doubled ending such as chart.PNG.png.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
}

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it.
PORTIVO_TEST(TestRadioTabs)
#include "tst_radiotabs.moc"
