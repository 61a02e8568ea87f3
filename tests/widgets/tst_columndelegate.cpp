// The cell painter of the remote-control table, painted into an image.

#include "widgets/qtablecolumnstyleddelegate.h"
#include "common/testregistry.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

// Lets the frame table carry point lists through QVariant. It stays at global scope because the
// macro specialises a Qt template, which cannot be done inside the unnamed namespace.
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// The cell sits inside a larger white image, so paint outside it shows.
constexpr int L = 10;
constexpr int T = 10;
constexpr int W = 100;
// Last column inside the cell, 109; R + 1 is the first column outside it.
constexpr int R = L + W - 1;
const QColor kWhite(255, 255, 255);
const QColor kFrame(127, 127, 127);
// Qt::gray is 160,160,164, so an exact comparison tells the selection fill from the 127 grey of
// the frame.
const QColor kSelected(Qt::gray);
const QColor kBackground(0xA7, 0xE8, 0xC1);

// What varies between paints. The defaults give an empty, unselected cell 40 pixels high, and the
// expected points of the frame and background tests count on that height.
struct Cell
{
    QString text;
    QIcon icon;
    QBrush background;
    bool selected = false;
    int height = 40;
};

// Calls the delegate directly on one model cell, with no view involved, so every pixel that is not
// white in the returned image was put there by the delegate.
QImage paintCell(int mode, const Cell &cell)
{
    QStandardItemModel model(1, 1);
    QStandardItem *item = model.item(0, 0);
    // A fresh model has no item objects in its cells, so this is null until one is set; the model
    // then owns the item.
    if (!item) {
        item = new QStandardItem;
        model.setItem(0, 0, item);
    }
    item->setText(cell.text);
    if (!cell.icon.isNull())
        item->setIcon(cell.icon);
    // A default QBrush has the style NoBrush; skipping it leaves the background role unset instead
    // of storing an empty brush.
    if (cell.background.style() != Qt::NoBrush)
        item->setBackground(cell.background);

    // A margin of 10 pixels on every side: a row of 40 gives an image of 120 by 60.
    QImage image(W + 2 * L, cell.height + 2 * T, QImage::Format_ARGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    // Pure black text pixels, whatever the font.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QStyleOptionViewItem option;
    option.rect = QRect(L, T, W, cell.height);
    // Focus and hover are on in every paint, so a focus rectangle or hover tint over a probed
    // pixel would break the exact colour checks.
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver;
    if (cell.selected)
        option.state |= QStyle::State_Selected;
    QTableColumnStyledDelegate delegate(mode);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    return image;
}

QColor at(const QImage &image, QPoint point)
{
    // A point outside the image yields an invalid colour, so probes for a row of 40 must stay
    // within 0..119 across and 0..59 down.
    return image.pixelColor(point);
}

// Bounding box of the pixels of one colour.
QRect inkOf(const QImage &image, const QColor &colour)
{
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel. With no match
    // it stays equal to QRect(), which the tests use to mean "colour absent".
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

QIcon redIcon()
{
    // Solid and 32 pixels square, the largest icon box expected, so the red ink is exactly the
    // area the icon was drawn in.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

} // namespace

// Qt Test runs each test once per row of the _data function of the same name. The tests share no
// state: each builds its own cell and judges the painted image by single pixels or by the extent
// of a colour.
class TestColumnDelegate : public QObject
{
    Q_OBJECT

private slots:
    // Frame pixels of each end and the middle; B is the cell's last row.
    void frame_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QPoint>>("grey");
        // Points the frame must leave alone, both just outside the cell and in gaps within it,
        // such as the corners.
        QTest::addColumn<QList<QPoint>>("untouched");

        const int B = T + 40 - 1;
        // The vertical line covers columns 11 and 12, while the corner pixels (11,11) and (11,49)
        // stay free. The horizontal lines run one pixel past the cell, to column 110, but not to
        // 111.
        QTest::newRow("left end") << 0
                                  << QList<QPoint>{{L + 1, T + 20}, {L + 2, T + 20}, {L + 6, T + 1},
                                                   {L + 50, T + 2}, {L + 50, B}, {L + 50, B - 1},
                                                   {R + 1, T + 1}, {R + 1, B}}
                                  << QList<QPoint>{{L, T + 20}, {L + 1, T + 1}, {L + 1, B}, {L + 50, T},
                                                   {R + 2, T + 1}};
        // No vertical sides: two rows at the top, 11 and 12, and two at the bottom, 48 and 49,
        // from column 10 through 110.
        QTest::newRow("middle") << 1
                                << QList<QPoint>{{L, T + 1}, {L, T + 2}, {L, B}, {L, B - 1}, {R + 1, T + 1},
                                                 {R + 1, B - 1}}
                                << QList<QPoint>{{L, T}, {L, T + 3}, {L + 50, T + 20}, {R + 2, T + 1},
                                                 {L - 1, T + 1}};
        // Closes at columns 108 and 109 with free corners, and unlike the other two modes leaves
        // column 110 alone.
        QTest::newRow("right end") << 2
                                   << QList<QPoint>{{R, T + 20}, {R - 1, T + 20}, {L, T + 1}, {R - 5, T + 2},
                                                    {L, B}, {R - 5, B - 1}}
                                   << QList<QPoint>{{R + 1, T + 1}, {R, T + 1}, {R, B}, {R + 1, T + 20},
                                                    {L + 50, T}};
    }

    void frame()
    {
        QFETCH(int, mode);
        QFETCH(QList<QPoint>, grey);
        QFETCH(QList<QPoint>, untouched);

        // The grey points are expected to be the same in both states, so the frame must be drawn
        // over the selection fill.
        for (bool selected : {false, true}) {
            Cell cell;
            cell.selected = selected;
            const QImage image = paintCell(mode, cell);
            for (const QPoint &p : grey)
                QVERIFY2(at(image, p) == kFrame, qPrintable(QStringLiteral("(%1,%2) %3 selected=%4")
                                                                .arg(p.x())
                                                                .arg(p.y())
                                                                .arg(at(image, p).name())
                                                                .arg(selected)));
            // Outside the frame: the view's own white, unless the selection
            // fills the whole cell.
            for (const QPoint &p : untouched) {
                // In the middle mode (10,10) is in the cell and turns grey when selected, while
                // (111,11) is outside and stays white.
                const bool inCell = QRect(L, T, W, 40).contains(p);
                const QColor expected = selected && inCell ? kSelected : kWhite;
                QVERIFY2(at(image, p) == expected,
                         qPrintable(QStringLiteral("(%1,%2) %3").arg(p.x()).arg(p.y()).arg(at(image, p).name())));
            }
            // Inside: white without a background, grey when selected.
            QCOMPARE(at(image, {L + 50, T + 20}), selected ? kSelected : kWhite);
        }
    }

    void background_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("filled");
        QTest::addColumn<QPoint>("notFilled");

        const int B = T + 40 - 1;
        QTest::newRow("left end starts one pixel in") << 0 << QPoint(L + 3, T + 20) << QPoint(L, T + 20);
        QTest::newRow("left end reaches the right edge") << 0 << QPoint(R, T + 20) << QPoint(R, T);
        QTest::newRow("middle spans the width") << 1 << QPoint(L, T + 3) << QPoint(L, T);
        // Row 47 is the last one above the two frame rows. The fill ends at column 109 there,
        // although the frame's lines go on to 110.
        QTest::newRow("middle keeps the bottom row") << 1 << QPoint(R, B - 2) << QPoint(R + 1, B - 2);
        // This point only has to differ from the background colour; which other colour it has is
        // not checked.
        QTest::newRow("right end stops before the edge") << 2 << QPoint(L, T + 3) << QPoint(R, T + 3);
    }

    void background()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, filled);
        QFETCH(QPoint, notFilled);

        Cell cell;
        cell.background = QBrush(kBackground);
        QImage image = paintCell(mode, cell);
        QCOMPARE(at(image, filled), kBackground);
        QVERIFY(at(image, notFilled) != kBackground);

        // Selected: solid gray over the whole cell whatever the background.
        cell.selected = true;
        // The same point is probed again, so the selection has to replace the background there,
        // not just fill around it.
        image = paintCell(mode, cell);
        QCOMPARE(at(image, filled), kSelected);
        QCOMPARE(at(image, QPoint(L + 50, T + 20)), kSelected);
        QCOMPARE(inkOf(image, kBackground), QRect());
    }

    void otherModesPaintOnlyIconAndText_data()
    {
        QTest::addColumn<int>("mode");
        // One value on each side of the framed modes 0 to 2.
        QTest::newRow("3") << 3;
        QTest::newRow("-1") << -1;
    }

    void otherModesPaintOnlyIconAndText()
    {
        QFETCH(int, mode);
        Cell cell;
        // Background and selection are both set, so their absence from the image comes from the
        // mode and not from missing input.
        cell.background = QBrush(kBackground);
        cell.selected = true;
        cell.icon = redIcon();
        cell.text = QStringLiteral("1234");
        const QImage image = paintCell(mode, cell);
        // Where the frame of every other mode runs: nothing.
        for (const QPoint &p : {QPoint(L + 6, T + 1), QPoint(L + 50, T + 1), QPoint(L + 50, T + 39), QPoint(R, T + 20),
                                QPoint(R + 1, T + 1)})
            QCOMPARE(at(image, p), kWhite);
        QCOMPARE(inkOf(image, kSelected), QRect());
        QCOMPARE(inkOf(image, kBackground), QRect());
        QVERIFY(!inkOf(image, Qt::red).isEmpty());
        QVERIFY(!inkOf(image, Qt::black).isEmpty());
    }

    // Icon box by row height: 32 pixels tall and 4 below the top up to rows
    // of 41, centred in higher rows, shrunk to the row height less 8 below 40.
    void icon_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("box");

        QTest::newRow("row 40") << 40 << QRect(L, T + 4, 32, 32);
        // The spare height is halved with the remainder dropped: (41 - 32) / 2 is 4, the same
        // offset as in a row of 40, and a row of 42 is the first to give 5.
        QTest::newRow("row 41") << 41 << QRect(L, T + 4, 32, 32);
        QTest::newRow("row 42 centred") << 42 << QRect(L, T + 5, 32, 32);
        QTest::newRow("row 50 centred") << 50 << QRect(L, T + 9, 32, 32);
        // The side is 39 - 8 = 31 in a place still 32 wide, and the one spare column falls on the
        // left.
        QTest::newRow("row 39 shrinks") << 39 << QRect(L + 1, T + 4, 31, 31);
        // The side is 30 - 8 = 22, leaving 10 spare columns, 5 on each side.
        QTest::newRow("row 30 shrinks, centred across") << 30 << QRect(L + 5, T + 4, 22, 22);
    }

    void icon()
    {
        QFETCH(int, height);
        QFETCH(QRect, box);

        Cell cell;
        cell.icon = redIcon();
        cell.height = height;
        // Mode 7 has no frame, so this checks the icon alone; the selected paint in mode 1 must
        // then give the same box.
        QCOMPARE(inkOf(paintCell(7, cell), Qt::red), box);
        // Drawn over the frame and the selection alike.
        cell.selected = true;
        QCOMPARE(inkOf(paintCell(1, cell), Qt::red), box);
    }

    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withIcon");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("cut");

        QTest::newRow("short") << "12" << false << false << false;
        QTest::newRow("short beside an icon") << "12" << true << false << false;
        QTest::newRow("selected stays black") << "12" << false << true << false;
        // Sixty wide letters cannot fit in a 100 pixel cell, so the text has to be cut.
        QTest::newRow("long text is cut") << QString(60, QLatin1Char('W')) << true << false << true;
    }

    void text()
    {
        QFETCH(QString, text);
        QFETCH(bool, withIcon);
        QFETCH(bool, selected);
        QFETCH(bool, cut);

        Cell cell;
        cell.text = text;
        cell.selected = selected;
        if (withIcon)
            cell.icon = redIcon();
        // Only pure black counts, so the frame, the selection and the red icon do not widen the
        // box.
        const QRect ink = inkOf(paintCell(1, cell), Qt::black);
        QVERIFY(!ink.isEmpty());
        // Starts after the icon's place with or without an icon, ends 10
        // pixels before the right edge, within the cell's rows.
        QVERIFY2(ink.left() >= L + 32 && ink.left() <= L + 36, qPrintable(QString::number(ink.left())));
        QVERIFY2(ink.right() <= R - 10, qPrintable(QString::number(ink.right())));
        QVERIFY(ink.top() >= T && ink.bottom() <= T + 39);
        // Cut text must still use its room and end between columns 93 and 99; short text must end
        // before column 80, which shows it is not pushed to the right.
        if (cut)
            QVERIFY2(ink.right() >= R - 16, qPrintable(QString::number(ink.right())));
        else
            QVERIFY2(ink.right() < L + 70, qPrintable(QString::number(ink.right())));
    }

    // Owner texts are drawn as typed, never read as markup.
    void markupIsDrawnAsText()
    {
        Cell plain;
        plain.text = QStringLiteral("x");
        Cell tagged;
        tagged.text = QStringLiteral("<b>x</b>");
        const QRect plainInk = inkOf(paintCell(1, plain), Qt::black);
        const QRect taggedInk = inkOf(paintCell(1, tagged), Qt::black);
        // Drawn literally the tagged text has eight characters against one. Read as markup it
        // would be a single bold x, nowhere near three times as wide.
        QVERIFY(taggedInk.width() > 3 * plainInk.width());
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
PORTIVO_TEST(TestColumnDelegate)
#include "tst_columndelegate.moc"
