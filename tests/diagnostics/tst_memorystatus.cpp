// The memory-status command against the simulated stick, the dialog's
// columns and the pie gauge.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "diagnostics/diagnostics.h"
#include "diagnostics/qcircleprogressbar.h"
#include "diagnostics/qmemorystatusdialog.h"
#include "model/qexedeviceconfiguration.h"
#include "sim/simwords.h"
#include "stickwindow.h"
#include "common/sticksessiontesthooks.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace sw = SimWords;

namespace {

// What one column of the dialog shows; an empty list when it is hidden.
QStringList column(QDialog *dialog, const QString &name)
{
    // The gauge stands for its whole column: if it is missing or hidden, the labels are not read.
    // isHidden() reports an explicit hide, so the helper also works on a dialog that was never
    // shown, where isVisible() would be false for every widget.
    auto *gauge = dialog->findChild<QCircleProgressBar *>(QStringLiteral("gauge_") + name);
    if (!gauge || gauge->isHidden())
        return {};
    QStringList shown;
    // The labels are found by object name, such as label_stickUsed. The order here, with the gauge
    // line last, must match the order in stickColumn(), because the two lists are compared as
    // wholes.
    for (const char *label : {"Title", "Used", "Free", "Capacity"})
        shown.append(dialog->findChild<QLabel *>(QStringLiteral("label_%1%2").arg(name, QLatin1String(label)))->text());
    shown.append(QStringLiteral("gauge %1 of %2").arg(gauge->value()).arg(gauge->maximum()));
    return shown;
}

// Builds the list that column() should return for the stick. Used, free and capacity are given
// separately rather than derived, so a row of test data states the arithmetic it expects, as in
// 750 used and 250 free of 1000.
QStringList stickColumn(int used, int free, int capacity)
{
    return {QStringLiteral("<h4>USB-stick, пульты</h4>"), QStringLiteral("Занято: %1").arg(used),
            QStringLiteral("Свободно: %1").arg(free), QStringLiteral("Емкость: %1").arg(capacity),
            QStringLiteral("gauge %1 of %2").arg(used).arg(capacity)};
}

// The unit's rows are worded like the stick's, so just the title at index 0 is replaced.
QStringList unitColumn(int used, int free, int capacity)
{
    QStringList c = stickColumn(used, free, capacity);
    c[0] = QStringLiteral("<h4>Устройство</h4>");
    return c;
}

// "0104/1 8200" for each accepted request.
QStringList wire(const SimStick &stick)
{
    QStringList lines;
    // Requests that were not accepted are left out. The command is padded to four hex digits, the
    // argument is decimal and the payload is hex: command 0x104 with argument 1 and bytes 82 00
    // gives "0104/1 8200".
    for (const SimRequest &r : stick.requests())
        if (r.isAccepted())
            lines.append(QStringLiteral("%1/%2 %3")
                             .arg(r.command, 4, 16, QLatin1Char('0'))
                             .arg(r.argument)
                             .arg(QString::fromLatin1(r.payload.toHex())));
    return lines;
}

QColor pixel(QCircleProgressBar &gauge, int x, int y)
{
    // grab() renders the widget without it being shown, so the gauge tests need no window on the
    // screen.
    return gauge.grab().toImage().pixelColor(x, y);
}

} // namespace

// The tests work inwards: first the command run from the main window against the simulator, then
// the dialog built from plain figures, then the gauge alone. Qt Test pairs each _data slot with
// the slot of the same name and runs that slot once for each row.
class TestMemoryStatus : public QObject
{
    Q_OBJECT

private slots:
    void shownFromTheDevices_data();
    void shownFromTheDevices();
    void stickFailureShowsNothing();
    void columns_data();
    void columns();
    void unitNamed_data();
    void unitNamed();
    void sweep_data();
    void sweep();
    void gaugePaint_data();
    void gaugePaint();
    void gaugeRound_data();
    void gaugeRound();
};

void TestMemoryStatus::shownFromTheDevices_data()
{
    QTest::addColumn<int>("stickFree");
    QTest::addColumn<int>("unitPlaces");   // -1: no current unit
    QTest::addColumn<int>("unitPresence"); // SimUnit::Presence
    QTest::addColumn<bool>("standAlone");
    // The accepted requests the command must begin with, in order.
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("stick");
    QTest::addColumn<QStringList>("unit");

    const QString stickRead = QStringLiteral("0104/0 8200");
    const QString unitRead = QStringLiteral("0104/1 8200");
    const QString unitVersion = QStringLiteral("0104/1 8000");
    // The simulated stick has 1000 places in each row, so 250 free means 750 used. With no current
    // unit, the stick's read is the one request expected and the unit's column stays hidden.
    QTest::newRow("stick only") << 250 << -1 << int(SimUnit::Online) << false << QStringList{stickRead}
                                << stickColumn(750, 250, 1000) << QStringList{};
    // The simulated unit holds three remotes, so 500 places give 3 used and 497 free.
    QTest::newRow("stick and the current unit, its version read")
        << 250 << 500 << int(SimUnit::Online) << false << QStringList{stickRead, unitRead, unitVersion}
        << stickColumn(750, 250, 1000) << unitColumn(3, 497, 500);
    QTest::newRow("stand-alone: the unit is not asked")
        << 250 << 500 << int(SimUnit::Online) << true << QStringList{stickRead} << stickColumn(750, 250, 1000)
        << QStringList{};
    // The unit's read is expected twice with no version read between, and its column stays hidden.
    // A unit that does not answer must not cost the user the stick's figures: 999 free of 1000
    // still shows 1 used.
    QTest::newRow("silent unit: the stick alone")
        << 999 << 500 << int(SimUnit::Silent) << false << QStringList{stickRead, unitRead, unitRead}
        << stickColumn(1, 999, 1000) << QStringList{};
    // The free figure is capped at the total: 1200 of 1000 shows as 1000 free and 0 used, not as
    // -200 used. The unit's column is unaffected.
    QTest::newRow("more free than total: none used")
        << 1200 << 500 << int(SimUnit::Online) << false << QStringList{stickRead, unitRead, unitVersion}
        << stickColumn(0, 1000, 1000) << unitColumn(3, 497, 500);
}

void TestMemoryStatus::shownFromTheDevices()
{
    QFETCH(int, stickFree);
    QFETCH(int, unitPlaces);
    QFETCH(int, unitPresence);
    QFETCH(bool, standAlone);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, stick);
    QFETCH(QStringList, unit);

    ScriptedPrompt prompt;
    StickWindow rig;
    SimState state;
    state.memFree = quint16(stickFree);
    state.memTotal = 1000;
    // A negative figure leaves the simulator without a unit and, further down, the window without
    // one too. The number 4 has to agree in the unit table, in currentUnit and in the later
    // addUnit() call.
    if (unitPlaces >= 0) {
        SimUnit simUnit;
        simUnit.places = unitPlaces;
        // Three default remotes are what makes the expected used figure 3.
        simUnit.remotes = {SimRemote(), SimRemote(), SimRemote()};
        simUnit.presence = SimUnit::Presence(unitPresence);
        state.units[4] = simUnit;
        state.currentUnit = 4;
    }
    QVERIFY(rig.start(state));
    MainWindow &w = *rig.window;
    if (unitPlaces >= 0)
        rig.addUnit(4, true)->name = QStringLiteral("Ворота <двора>");
    // The mode is set once the rig is running, because it belongs to the modem of the window's
    // stick, and before the command, which decides by it whether to ask the unit.
    StickSessionTestHooks::modem(w.stick()).setStandAloneMode(standAlone);
    if (unitPresence == SimUnit::Silent)
        prompt.answerAlways(QMessageBox::No);

    QStringList shownStick;
    QStringList shownUnit;
    QString closeText;
    QString unitName;
    // The callback has to be in place before the command runs, since the dialog is open inside
    // that call. It copies the texts into locals so that the comparisons can follow once the
    // dialog is closed, and its result closes the dialog as accepted.
    prompt.answerDialog([&](QDialog *dialog) {
        shownStick = column(dialog, QStringLiteral("stick"));
        shownUnit = column(dialog, QStringLiteral("unit"));
        closeText = dialog->findChild<QPushButton *>()->text();
        const QLabel *name = dialog->findChild<QLabel *>(QStringLiteral("label_unitName"));
        // A hidden name label counts the same as none, so both give an empty string for the
        // comparison below.
        unitName = name && !name->isHidden() ? name->text() : QString();
        return int(QDialog::Accepted);
    });

    w.diagnostics().ui_show_memory_status();

    QCOMPARE(prompt.askedDialogs(), QStringList{QStringLiteral("QMemoryStatusDialog")});
    // Just the first sent.size() requests are compared, so traffic after the expected ones does
    // not fail the test.
    QCOMPARE(wire(rig.stick).mid(0, sent.size()), sent);
    QCOMPARE(shownStick, stick);
    QCOMPARE(shownUnit, unit);
    // The unit's column names it, as typed.
    QCOMPARE(unitName, unit.isEmpty() ? QString() : QStringLiteral("Ворота <двора>"));
    QCOMPARE(closeText, QStringLiteral("Закрыть"));
    QCOMPARE(rig.watchdogFired(), 0);
}

// When the read of the stick's own figures fails there is nothing to show: the user gets one
// question, answered No, and the dialog does not open.
void TestMemoryStatus::stickFailureShowsNothing()
{
    ScriptedPrompt prompt;
    StickWindow rig;
    QVERIFY(rig.start());
    // The fault is planned after start(), so the parameter reads of the command meet it, not those
    // of the start.
    rig.stick.planFaultFor(sw::MODEM_COMMAND_READ_PARAM, SimFault::status(0x0004), 1);
    prompt.answer(QMessageBox::No);
    rig.window->diagnostics().ui_show_memory_status();
    QVERIFY(prompt.askedDialogs().isEmpty());
    QCOMPARE(prompt.asked().size(), 1);
}

void TestMemoryStatus::columns_data()
{
    QTest::addColumn<QList<int>>("figures"); // stick capacity, free, unit capacity, free
    QTest::addColumn<QStringList>("stick");
    QTest::addColumn<QStringList>("unit");
    // The separator is expected just where both columns are shown, since with one column there is
    // nothing to separate.
    QTest::addColumn<bool>("lineAfterStick");

    QTest::newRow("both") << QList<int>{1000, 250, 200, 150} << stickColumn(750, 250, 1000)
                          << unitColumn(50, 150, 200) << true;
    // A capacity of 0 hides a column, whatever its free figure. A free figure of 0 does not: the
    // stick is then full, with 1000 used.
    QTest::newRow("stick alone") << QList<int>{1000, 0, 0, 0} << stickColumn(1000, 0, 1000) << QStringList{}
                                 << false;
    QTest::newRow("unit alone") << QList<int>{0, 0, 200, 200} << QStringList{} << unitColumn(0, 200, 200) << false;
    QTest::newRow("neither: header and button") << QList<int>{0, 0, 0, 0} << QStringList{} << QStringList{}
                                                << false;
    // Both columns cap the free figure at the capacity, whether it is far beyond (65535 of 1000)
    // or one too many (11 of 10), and used stays at 0 instead of going negative.
    QTest::newRow("free beyond capacity") << QList<int>{1000, 65535, 10, 11} << stickColumn(0, 1000, 1000)
                                          << unitColumn(0, 10, 10) << true;
}

void TestMemoryStatus::columns()
{
    QFETCH(QList<int>, figures);
    QFETCH(QStringList, stick);
    QFETCH(QStringList, unit);
    QFETCH(bool, lineAfterStick);

    // The dialog is not shown in this test, so the checks below ask isHidden(), which tells what
    // the constructor decided.
    QMemoryStatusDialog dialog(nullptr, figures.at(0), figures.at(1), figures.at(2), figures.at(3));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Состояние памяти"));
    QVERIFY(dialog.windowFlags() & Qt::SplashScreen);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_header"))->text(),
             QStringLiteral("<h3>Память устройств</h3>"));
    QCOMPARE(column(&dialog, QStringLiteral("stick")), stick);
    QCOMPARE(column(&dialog, QStringLiteral("unit")), unit);
    QCOMPARE(!dialog.findChild<QWidget *>(QStringLiteral("line_stick"))->isHidden(), lineAfterStick);
    // The unit's column is the last one, so its separator stays hidden in every row, even when the
    // column is shown.
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("line_unit"))->isHidden());
    auto *gauge = dialog.findChild<QCircleProgressBar *>(QStringLiteral("gauge_stick"));
    QVERIFY(!gauge->isTextVisible());
    QCOMPARE(gauge->minimumSize(), QSize(100, 100));

    // The close button ends the dialog.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_close"))->click();
    QCOMPARE(accepted.count(), 1);
}

void TestMemoryStatus::unitNamed_data()
{
    QTest::addColumn<QString>("name");
    // Whether the label must shorten the name.
    QTest::addColumn<bool>("cut");

    QTest::newRow("a name") << QStringLiteral("Шлагбаум") << false;
    // The widest names the stick keeps in its 30 bytes.
    QTest::newRow("30 wide Latin letters") << QString(30, QLatin1Char('W')) << false;
    // Fifteen letters of two bytes each, as UTF-8 stores Cyrillic, fill the same 30 bytes as
    // thirty Latin ones.
    QTest::newRow("15 wide Cyrillic letters") << QString(15, QChar(0x416)) << false;
    QTest::newRow("a name of 300 letters, from a file") << QString(300, QChar(0x416)) << true;
}

// The real dialog on the screen: the unit's name under its column's title,
// on one line within the dialog; a name too long for it is cut and told
// whole in its tool tip.
void TestMemoryStatus::unitNamed()
{
    QFETCH(QString, name);
    QFETCH(bool, cut);

    QMemoryStatusDialog dialog(nullptr, 1000, 250, 200, 150, name);
    dialog.show();
    // Label widths and positions are settled by the layout once the window is up, so the geometry
    // is read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("label_unitName"));
    QVERIFY(label && label->isVisible());
    // An uncut name must be in the label unchanged and have no tool tip. A cut one must differ
    // from the name and have a tool tip.
    QCOMPARE(label->text() == name, !cut);
    QCOMPARE(label->toolTip().isEmpty(), !cut);
    // The drawn width of the text has to fit the label; otherwise the name would be clipped
    // without a sign that it was cut.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    // The label's corner is mapped into the dialog's coordinates first, as its own position is
    // relative to its parent. right() is the last column inside, hence the strict comparison.
    QVERIFY(QRect(label->mapTo(&dialog, QPoint()), label->size()).right() < dialog.width());
    // This bound makes the long name get cut instead of stretching the dialog to its length.
    QVERIFY(dialog.width() < 800);
    // The stick's column needs no name; its rows stay beside the unit's.
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("label_stickName"))->isHidden());
    for (const char *row : {"Used", "Free", "Capacity"}) {
        const QLabel *stick = dialog.findChild<QLabel *>(QStringLiteral("label_stick%1").arg(QLatin1String(row)));
        const QLabel *unit = dialog.findChild<QLabel *>(QStringLiteral("label_unit%1").arg(QLatin1String(row)));
        // The name takes up a line in the unit's column alone, so the stick's column must leave
        // the same room or its figures would sit one line higher.
        QCOMPARE(stick->mapTo(&dialog, QPoint()).y(), unit->mapTo(&dialog, QPoint()).y());
    }
}

void TestMemoryStatus::sweep_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("degrees");
    // Negative degrees run clockwise in Qt's painter. The sweep is value * 360 / maximum: 750 *
    // 360 / 1000 = 270.
    QTest::newRow("750 of 1000") << 750 << 1000 << -270;
    // 1 * 360 / 1000 is 0.36, which is cut to 0 rather than rounded up to a visible sliver.
    QTest::newRow("1 of 1000 truncates to nothing") << 1 << 1000 << 0;
    QTest::newRow("full") << 1000 << 1000 << -360;
    // A maximum of 0 must give 0 without being divided by.
    QTest::newRow("no range") << 0 << 0 << 0;
    QTest::newRow("beyond the range: full") << 1200 << 1000 << -360;
    QTest::newRow("below the range: nothing") << -5 << 1000 << 0;
    QTest::newRow("large figures") << 65535 << 65535 << -360;
}

void TestMemoryStatus::sweep()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(int, degrees);
    QCOMPARE(QCircleProgressBar::sweepDegrees(value, maximum), degrees);
}

void TestMemoryStatus::gaugePaint_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    // Upper left, upper right, lower right, lower left: used (pink)?
    QTest::addColumn<QList<bool>>("used");
    // The pie starts at the left and runs clockwise, so the quarters fill in the order of the
    // list. 750 of 1000 is 270 degrees, which covers three and leaves the lower left free.
    QTest::newRow("three quarters from the left, clockwise") << 750 << 1000 << QList<bool>{true, true, true, false};
    QTest::newRow("a quarter") << 250 << 1000 << QList<bool>{true, false, false, false};
    QTest::newRow("full") << 1000 << 1000 << QList<bool>{true, true, true, true};
    QTest::newRow("empty") << 0 << 1000 << QList<bool>{false, false, false, false};
    QTest::newRow("no range") << 0 << 0 << QList<bool>{false, false, false, false};
}

void TestMemoryStatus::gaugePaint()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(QList<bool>, used);

    QCircleProgressBar gauge;
    // The text is switched off so that no letters cover the sampled pixels.
    gauge.setTextVisible(false);
    // An odd size has a middle pixel, here 50. Each sampled point lies 20 pixels from it both
    // ways, well inside the disc and clear of the lines between the quarters, so the exact colours
    // can be compared.
    gauge.resize(101, 101);
    gauge.setRange(0, maximum);
    gauge.setValue(value);
    const QColor pink(255, 161, 205);
    const QColor blue(161, 173, 255);
    const QPoint points[4] = {{30, 30}, {70, 30}, {70, 70}, {30, 70}};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(pixel(gauge, points[i].x(), points[i].y()), used.at(i) ? pink : blue);
}

void TestMemoryStatus::gaugeRound_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide") << QSize(301, 101);
    QTest::newRow("tall") << QSize(101, 301);
    QTest::newRow("square") << QSize(151, 151);
}

// Whatever room the layout gives it, the gauge is a disc: as far from the
// centre to the left and right edges of the ground as to the top and bottom.
void TestMemoryStatus::gaugeRound()
{
    QFETCH(QSize, size);
    QCircleProgressBar gauge;
    gauge.setTextVisible(false);
    gauge.resize(size);
    gauge.setRange(0, 1000);
    // With nothing used the whole disc has one colour, so its radius can be measured by following
    // that colour outwards.
    gauge.setValue(0);
    const QImage image = gauge.grab().toImage();
    const QColor blue(161, 173, 255);
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    // Counts the blue pixels from the one next to the centre outwards, in steps of (dx, dy), and
    // stops at the first other colour or at the edge of the image.
    auto reach = [&](int dx, int dy) {
        int n = 0;
        while (image.valid(cx + (n + 1) * dx, cy + (n + 1) * dy)
               && image.pixelColor(cx + (n + 1) * dx, cy + (n + 1) * dy) == blue)
            ++n;
        return n;
    };
    // (the pie's start line runs along the left radius, so look right, up and down)
    const int right = reach(1, 0), up = reach(0, -1), down = reach(0, 1);
    const int side = qMin(size.width(), size.height());
    // One pixel of difference is allowed for rounding. An ellipse stretched to a 301 by 101 widget
    // would differ by about a hundred.
    QVERIFY2(qAbs(right - up) <= 1 && qAbs(right - down) <= 1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(right).arg(up).arg(down)));
    // The disc must also nearly fill the shorter side: for 101 pixels the radius has to be between
    // 46 and 49.
    QVERIFY(right > side / 2 - 5 && right < side / 2);
}

PORTIVO_TEST(TestMemoryStatus)
#include "tst_memorystatus.moc"
