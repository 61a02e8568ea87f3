/*
 * Checks how the RSSI chart turns batches of samples into evenly spaced points, how it rates the
 * signal from them, and how its tracker and the log list answer the mouse. Most chart tests run on
 * a settable clock: clear() fills the window with gaps up to the present, the clock is advanced,
 * and addRSSIValues() fits the new samples into the time since the last point. The outcome is read
 * straight from the plotter's parallel vectors of times and values. Times are milliseconds of the
 * day, points lie 50 ms apart and a gap has the value -10.
 */
#include "common/testregistry.h"

#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssipicker.h"
#include "diagnostics/qrssiplotter.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

namespace {

// A plotter on a clock the test moves.
struct Chart
{
    Chart()
    {
        // The clock function keeps a pointer to this Chart, so the object has to stay where it was
        // built.
        plotter.setClock([this] { return now; });
    }
    // The plotter notices the new time when it next asks its clock, so a test advances first and
    // then adds the samples that arrived meanwhile.
    void advance(int ms) { now = now.addMSecs(ms); }
    // A raw sample becomes a chart value by (sample * 100) >> 8, so the default of 128 shows as
    // 50.
    QByteArray samples(int n, quint8 value = 128) const { return QByteArray(n, char(value)); }

    // Declared before the plotter, so it exists before the plotter is built and outlives it.
    QDateTime now{QDate(2026, 12, 19), QTime(12, 0, 0)};
    QRSSIPlotter plotter;
};

// The exact comparison is sound because -10 is stored as such and not computed, and real values
// are not below 0.
int gaps(const QVector<double> &values)
{
    return int(std::count(values.cbegin(), values.cend(), -10.0));
}

} // namespace

class TestRssiPlotter : public QObject
{
    Q_OBJECT

private slots:
    void clearFillsTheWindowWithGaps();
    void stretchAddsPointsBetween();
    void compressTakesGroups();
    void pauseRebuilds();
    void largerWindowRebuilds();
    void timeModes_data();
    void timeModes();
    void noUsableRatioNeverDivides_data();
    void noUsableRatioNeverDivides();
    void midnightKeepsTheAxisGoing();
    void thinningForLongWindows();
    void recommendation_data();
    void recommendation();
    void ratings_data();
    void ratings();
    void trackerText();
    void logWidgetRows();
};

void TestRssiPlotter::clearFillsTheWindowWithGaps()
{
    Chart c;
    QSignalSpy spy(&c.plotter, &QRSSIPlotter::signalRecomendationText);
    c.plotter.clear();
    // 1200 points of 50 ms make up the one-minute window.
    QCOMPARE(c.plotter.times.size(), 1200);
    QCOMPARE(gaps(c.plotter.values), 1200);
    // The last gap lies one step before the present: 43200000 - 50 ms for noon. The later tests
    // count their elapsed time from this point.
    QCOMPARE(c.plotter.times.last(), double(12 * 3600000 - 50));
    QCOMPARE(c.plotter.times.at(1) - c.plotter.times.at(0), 50.0);
    QCOMPARE(spy.size(), 1);
    // An empty chart cannot be rated, so the one text sent asks the user to wait.
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Подождите... <br>Недостаточно данных для обработки"));
}

void TestRssiPlotter::stretchAddsPointsBetween()
{
    Chart c;
    c.plotter.clear();
    const double last = c.plotter.times.last();
    // 20 samples (1000 ms) 2000 ms after the last point: F = 1, one point
    // before each sample
    c.advance(1950);
    // The samples cover 1000 of the 2000 ms, so each becomes two points, and 40 points of 50 ms
    // bring the last one to the clock's time.
    c.plotter.addRSSIValues(c.samples(20, 128)); // value 50
    QCOMPARE(c.plotter.times.size(), 1200 + 40);
    QCOMPARE(c.plotter.times.last(), last + 40 * 50);
    QCOMPARE(c.plotter.values.last(), 50.0);
    // after a gap only the new value is known; later points average
    QCOMPARE(c.plotter.values.at(1200), 50.0);
    c.advance(2000);
    c.plotter.addRSSIValues(c.samples(20, 0));
    // 1240 is the first point of the second batch. It is an inserted one and lies halfway between
    // the old 50 and the new 0; the sample itself follows at 1241.
    QCOMPARE(c.plotter.values.at(1240), 25.0); // (50 + 0) / 2
    QCOMPARE(c.plotter.values.at(1241), 0.0);
}

// When a batch has more samples than the elapsed time has room for, samples are dropped and the
// points keep their spacing.
void TestRssiPlotter::compressTakesGroups()
{
    Chart c;
    c.plotter.clear();
    const int before = c.plotter.times.size();
    // 21 samples 1000 ms after the last point: F = 1.05
    c.advance(950);
    QByteArray samples;
    for (int i = 0; i < 21; ++i)
        samples.append(char(i * 10));
    c.plotter.addRSSIValues(samples);
    const int added = c.plotter.times.size() - before;
    // About half of the 21 samples become points. The range leaves room for rounding at the ends.
    QVERIFY2(added >= 9 && added <= 11, qPrintable(QString::number(added)));
    // one sample a point, the sample after each point dropped
    QCOMPARE(c.plotter.values.at(before), double((0 * 100) >> 8));
    // The second point comes from the third sample, which is 20: 20 * 100 >> 8 = 7. The sample of
    // 10 between them is dropped.
    QCOMPARE(c.plotter.values.at(before + 1), double((20 * 100) >> 8));
    for (int i = before + 1; i < c.plotter.times.size(); ++i)
        QCOMPARE(c.plotter.times.at(i) - c.plotter.times.at(i - 1), 50.0);
}

void TestRssiPlotter::pauseRebuilds()
{
    Chart c;
    c.plotter.clear();
    c.advance(1000);
    c.plotter.addRSSIValues(c.samples(20, 200));
    // 61 seconds is longer than the one-minute window, so no earlier point could still be seen and
    // the chart is built anew instead of being stretched over the pause.
    c.advance(61000);
    c.plotter.addRSSIValues(c.samples(20, 255));
    QCOMPARE(c.plotter.times.size(), 1200);
    // Just the newest 20 samples are left, and the other 1180 points are gaps. The batch of 200s
    // is gone too.
    QCOMPARE(gaps(c.plotter.values), 1180);
    QCOMPARE(c.plotter.values.last(), double((255 * 100) >> 8));
    QCOMPARE(c.plotter.times.last(), double(c.plotter.currentTime() - 50));
}

void TestRssiPlotter::largerWindowRebuilds()
{
    Chart c;
    c.plotter.clear();
    for (int i = 0; i < 5; ++i) {
        c.advance(1000);
        c.plotter.addRSSIValues(c.samples(20));
    }
    // 1050 ms after the gaps' last point: F = 0.05, one point in between
    QCOMPARE(c.plotter.times.size(), 1301);
    c.plotter.setTimeMode(1);
    c.advance(1000);
    c.plotter.addRSSIValues(c.samples(20));
    // The points at hand are too few for the ten-minute window, so the next batch rebuilds it. The
    // hundred earlier samples are not carried over, which leaves 20 values among gaps.
    QCOMPARE(c.plotter.times.size(), 12000);
    QCOMPARE(gaps(c.plotter.values), 12000 - 20);
}

void TestRssiPlotter::timeModes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("window");
    // Windows are counted in points of 50 ms: 1200 is one minute, 12000 ten and 120000 a hundred.
    // An index outside 0 to 2 gives the shortest.
    QTest::newRow("0") << 0 << 1200;
    QTest::newRow("1") << 1 << 12000;
    QTest::newRow("2") << 2 << 120000;
    QTest::newRow("7 falls back") << 7 << 1200;
    QTest::newRow("-1 falls back") << -1 << 1200;
}

void TestRssiPlotter::timeModes()
{
    QFETCH(int, index);
    QFETCH(int, window);
    QRSSIPlotter plotter;
    plotter.setTimeMode(index);
    plotter.setAnalyzeMode(index);
    QCOMPARE(plotter.displayWindow, window);
    QCOMPARE(plotter.analysisWindow, window);
}

void TestRssiPlotter::noUsableRatioNeverDivides_data()
{
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("count");
    // The first batch ends at the clock's time, so with no advance no time has passed. The other
    // rows have no samples to spread, or a negative time.
    QTest::newRow("two answers in one step") << 0 << 20;
    QTest::newRow("an answer without samples") << 1000 << 0;
    QTest::newRow("the clock went back") << -5000 << 20;
}

void TestRssiPlotter::noUsableRatioNeverDivides()
{
    QFETCH(int, after);
    QFETCH(int, count);
    Chart c;
    c.plotter.clear();
    c.advance(1000);
    c.plotter.addRSSIValues(c.samples(20, 100));
    c.advance(after);
    c.plotter.addRSSIValues(c.samples(count, 100));
    // A division by zero would leave an infinity or NaN in the values. Samples of 100 show as 39,
    // so anything but a gap has to lie from 0 to below 100.
    for (double v : qAsConst(c.plotter.values))
        QVERIFY(std::isfinite(v) && (v == -10 || (v >= 0 && v < 100)));
    // The axis must stay even across the join of the batches, with no doubled or backward times.
    for (int i = 1; i < c.plotter.times.size(); ++i)
        QCOMPARE(c.plotter.times.at(i) - c.plotter.times.at(i - 1), 50.0);
}

void TestRssiPlotter::midnightKeepsTheAxisGoing()
{
    Chart c;
    // One second before midnight, so the batch below ends exactly at 00:00:00 of the next day.
    c.now = QDateTime(QDate(2026, 12, 19), QTime(23, 59, 59));
    c.plotter.setClock([&c] { return c.now; });
    c.plotter.clear();
    c.advance(1000);
    c.plotter.addRSSIValues(c.samples(20, 100));
    QCOMPARE(c.plotter.times.size(), 1221); // stretched, not rebuilt
    // The times run on past 24 hours instead of falling back to 0, which would look like a clock
    // set back. 86398950 + 21 * 50 is exactly 86400000.
    QVERIFY(c.plotter.times.last() >= 24.0 * 3600000);
    // The day is taken off in the label, so the user reads an ordinary time.
    QCOMPARE(TimeScaleDraw().label(c.plotter.times.last()).text(), QStringLiteral("00:00:00"));
}

void TestRssiPlotter::thinningForLongWindows()
{
    Chart c;
    // The mode comes before clear(), which fills the window that is set at that moment.
    c.plotter.setTimeMode(1);
    c.plotter.clear();
    QCOMPARE(c.plotter.times.size(), 12000);
    const QVector<QPointF> shown = c.plotter.shownPoints();
    // every fifth point from the second on, each the maximum of its run
    QCOMPARE(shown.size(), 2400);
    QCOMPARE(shown.at(0).x(), c.plotter.times.at(1));
    QCOMPARE(shown.at(1).x(), c.plotter.times.at(6));
    // The curve must be given the thinned points, not the 12000 stored ones.
    QCOMPARE(int(c.plotter.curve->dataSize()), 2400);

    Chart d;
    d.plotter.setTimeMode(2);
    d.plotter.clear();
    // The longest window takes every 33rd point, again from the second: 119998 / 33 + 1 = 3637.
    QCOMPARE(d.plotter.shownPoints().size(), (120000 - 2) / 33 + 1);
}

void TestRssiPlotter::recommendation_data()
{
    QTest::addColumn<int>("gapCount");
    QTest::addColumn<int>("value");      // the other values' chart value
    QTest::addColumn<int>("highCount");  // values above 70 among them
    QTest::addColumn<QString>("text");
    const QString waiting = QStringLiteral("Подождите... <br>Недостаточно данных для обработки");
    // The expected text is built from the rating function itself, so these rows check which level
    // is chosen. The wording is checked in ratings().
    const auto r = [](int level) { return rcSystemRatings(level).join("<br>"); };
    // The share of gaps is a whole percentage of the 1200 points: 361 gives 30, which is still
    // accepted, and 372 gives 31, which is not.
    QTest::newRow("361 gaps are not too many") << 361 << 10 << 0 << r(30);
    QTest::newRow("372 gaps are") << 372 << 10 << 0 << waiting;
    // Values above 70 are outliers while their share is at most 5: 61 of 1200 is 5 percent after
    // truncation, so the quiet rest decides. At 72 the share is 6 and the level goes to 100.
    QTest::newRow("61 high values are share 5") << 0 << 10 << 61 << r(30);
    QTest::newRow("72 high values are share 6") << 0 << 10 << 72 << r(100);
    // A value equal to a level's upper limit still belongs to that level.
    QTest::newRow("all at 30 or below") << 0 << 30 << 0 << r(30);
    QTest::newRow("all between 30 and 40") << 0 << 35 << 0 << r(40);
    QTest::newRow("all between 40 and 50") << 0 << 45 << 0 << r(50);
    QTest::newRow("all between 50 and 70") << 0 << 60 << 0 << r(70);
}

void TestRssiPlotter::recommendation()
{
    QFETCH(int, gapCount);
    QFETCH(int, value);
    QFETCH(int, highCount);
    QFETCH(QString, text);

    Chart c;
    c.plotter.clear();
    // 1200 points of the wanted values: gaps, then highs, then the rest
    QByteArray samples;
    for (int i = gapCount; i < 1200; ++i)
        samples.append(char(i - gapCount < highCount ? 220 : (value * 256 + 99) / 100));
    // The points are written directly into the vectors, as it takes exact counts of gaps and highs
    // to land beside the limits.
    c.plotter.times.clear();
    c.plotter.values.clear();
    for (int i = 0; i < 1200; ++i) {
        // The same times clear() gives, from a minute before noon to 50 ms before it, so the chart
        // looks freshly filled at the clock's time.
        c.plotter.times.append(12 * 3600000.0 - (1200 - i) * 50);
        c.plotter.values.append(i < gapCount ? -10 : (i - gapCount < highCount ? 85 : value));
    }
    // Created after clear(), so the waiting text sent there is not counted.
    QSignalSpy spy(&c.plotter, &QRSSIPlotter::signalRecomendationText);
    c.advance(0);
    c.plotter.addRSSIValues(QByteArray()); // no samples: only shown and judged again
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), text);

    // half a window is not enough
    Chart half;
    // The analysis now wants 12000 points while the display window is still 1200.
    half.plotter.setAnalyzeMode(1);
    QSignalSpy halfSpy(&half.plotter, &QRSSIPlotter::signalRecomendationText);
    half.plotter.clear();
    QCOMPARE(halfSpy.at(0).at(0).toString(), QStringLiteral("Подождите... <br>Недостаточно данных для обработки"));
}

void TestRssiPlotter::ratings_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("lumen");
    QTest::addColumn<QString>("tessel");
    const QString excellent = "<font color=MidnightBlue>Отличная</font>";
    const QString good = "<font color=darkgreen>Хорошая</font>";
    const QString normal = "<font color=#B0BF1A>Нормальная</font>";
    const QString bad = "<font color=Orange>Плохая</font>";
    const QString worst = "<font color=Red>Очень плохая</font>";
    // A lower level is better, and the levels sit on both sides of the limits. Tessel drops a
    // grade at 41 where Lumen 2 holds until 50, so the two need separate columns.
    QTest::newRow("40") << 40 << excellent << excellent;
    QTest::newRow("41") << 41 << excellent << good;
    QTest::newRow("50") << 50 << excellent << good;
    QTest::newRow("51") << 51 << good << normal;
    QTest::newRow("55") << 55 << good << normal;
    QTest::newRow("61") << 61 << good << bad;
    QTest::newRow("70") << 70 << good << bad;
    QTest::newRow("71") << 71 << bad << worst;
    // Levels below zero get the best rating; there is no lower bound.
    QTest::newRow("-5") << -5 << excellent << excellent;
}

void TestRssiPlotter::ratings()
{
    QFETCH(int, level);
    QFETCH(QString, lumen);
    QFETCH(QString, tessel);
    // The order is fixed, Lumen 2 first, since callers join the list into one text.
    QCOMPARE(rcSystemRatings(level), (QStringList{"Lumen 2: " + lumen, "Tessel: " + tessel}));
}

void TestRssiPlotter::trackerText()
{
    QRSSIPlotter plotter;
    QRSSIPicker *picker = plotter.picker;
    // The flag starts as true, so the tracker can be asked for its text before any mouse move.
    QVERIFY(picker->nearCurve);
    // The level is cut to a whole number, not rounded: 70.9 is rated as 70. Rounding would make it
    // 71, which has worse ratings for both systems.
    const QwtText at70 = picker->trackerTextF(QPointF(1000, 70.9));
    QCOMPARE(at70.text(), QStringLiteral("<div align=left>Эффективность пультов<br>%1</div>")
                              .arg(rcSystemRatings(70).join("<br>")));
    QCOMPARE(at70.backgroundBrush().color(), QColor(Qt::gray));
    QCOMPARE(picker->trackerTextF(QPointF(1000, 71.0)).text(),
             QStringLiteral("<div align=left>Эффективность пультов<br>%1</div>").arg(rcSystemRatings(71).join("<br>")));

    // far from every point of the curve: no tracker
    plotter.resize(400, 300);
    plotter.show();
    Chart c;
    c.plotter.resize(400, 300);
    c.plotter.show();
    c.plotter.clear(); // gaps at -10: off the visible scale
    c.plotter.replot();
    // The event goes straight to the canvas in canvas coordinates, so the test does not depend on
    // the real mouse pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QSignalSpy moved(c.plotter.picker, &QRSSIPicker::positionChanged);
    QApplication::sendEvent(c.plotter.canvas(), &move);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(200, 20));
    // The move has to clear the flag, since an empty text is how the picker keeps the tracker off
    // the screen.
    QVERIFY(!c.plotter.picker->nearCurve);
    QVERIFY(c.plotter.picker->trackerTextF(QPointF(1000, 50)).text().isEmpty());
}

void TestRssiPlotter::logWidgetRows()
{
    QRCLogWidget list;
    list.resize(300, 200);
    // Numbers above 255 would show up a loss to one byte: 258 would come back as 2.
    list.addItem("first", 257, QRemoteControl::RC_SYSTEM_TESSEL);
    list.addItem("second", 258, QRemoteControl::RC_SYSTEM_LUMEN_2);
    QCOMPARE(list.count(), 2);
    // The entries run parallel to the rows, so a row index found under the mouse leads to its
    // remote's number.
    QCOMPARE(list.entries.size(), 2);
    QCOMPARE(list.entries.at(1).rcNumber, 258);
    list.show();
    // Row rectangles are dependable once the list has been laid out on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QSignalSpy spy(&list, &QRCLogWidget::signal_show_tooltip);
    const QRect second = list.visualItemRect(list.item(1));
    // The position is far to the right but at the height of the second row, so the row must be
    // found without the mouse being near the start of its text.
    QHelpEvent help(QEvent::ToolTip, QPoint(250, second.center().y()), list.viewport()->mapToGlobal(QPoint(250, 0)));
    QApplication::sendEvent(list.viewport(), &help);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 258);

    // Below the two short rows there is no item, so the signal count must stay at 1.
    QHelpEvent below(QEvent::ToolTip, QPoint(20, 190), list.viewport()->mapToGlobal(QPoint(20, 190)));
    QApplication::sendEvent(list.viewport(), &below);
    QCOMPARE(spy.size(), 1);

    // Rows and entries have to go together, or later row indexes would point at old entries.
    list.clearAll();
    QCOMPARE(list.count(), 0);
    QVERIFY(list.entries.isEmpty());
}

PORTIVO_TEST(TestRssiPlotter)
#include "tst_rssiplotter.moc"
