// The real message box with a list in its details, offscreen: its text's
// lines unwrapped where the screen has room, its details as high as the
// screen leaves room for, the whole box on the screen. The box is asked
// nothing of its inner parts by name: the label that shows the text is the
// one that holds it, and a box whose label is not found (the tested
// fallback) still fits.

#include "common/boxwatch.h"
#include "common/testregistry.h"

#include "widgets/qmessageboxprompt.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// A prompt that finds no label on its boxes: the box as it sizes itself.
class LabelUnknown : public QMessageBoxPrompt
{
protected:
    QLabel *textLabel(const QMessageBox &, const QString &) const override { return nullptr; }
};

// The box whole on its screen, nothing of it cut off inside it (but for a
// line the box itself wraps anywhere, when it is left to its own sizing).
void verifyWhole(const QMessageBox *box, bool contentsWhole)
{
    verifyOnScreenWithOk(box);
    QVERIFY2(!contentsWhole || box->layout()->totalMinimumSize().width() <= box->width(),
             qPrintable(QStringLiteral("contents %1 wide in a box of %2")
                            .arg(box->layout()->totalMinimumSize().width())
                            .arg(box->width())));
}

// The label that shows the text, as a person sees it: the one visible label
// with text beside the icon.
const QLabel *shownText(const QMessageBox *box, const QString &text)
{
    for (const QLabel *label : box->findChildren<QLabel *>())
        if (label->isVisible() && label->text() == text)
            return label;
    return nullptr;
}

QString list(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral("Пульт %1 не загружен: group = -5").arg(i + 1);
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestMessageBoxFit : public QObject
{
    Q_OBJECT

private slots:
    void detailsGrowWithTheScreen_data();
    void detailsGrowWithTheScreen();
    void boxFits_data();
    void boxFits();
};

// The details' height for a screen: as high as their lines where the screen
// has room, never above two fifths of it, never below the box's own few
// lines unless the screen has no room for them.
void TestMessageBoxFit::detailsGrowWithTheScreen_data()
{
    QTest::addColumn<int>("available"); // the screen's height less the frame
    QTest::addColumn<int>("rest");      // the box without its details
    QTest::addColumn<int>("content");   // the details' lines
    QTest::addColumn<int>("expected");
    // The box's own details are 100 pixels high; a line is 17.
    QTest::newRow("2560x1440, a long list") << 1360 << 300 << 60000 << 544;
    QTest::newRow("1920x1080, a long list") << 1000 << 300 << 60000 << 400;
    QTest::newRow("1366x768, a long list") << 688 << 300 << 60000 << 275;
    QTest::newRow("1280x720, a long list") << 640 << 300 << 60000 << 256;
    QTest::newRow("2560x1440, a short list") << 1360 << 300 << 180 << 180;
    QTest::newRow("a list shorter than the box's own") << 1360 << 300 << 40 << 100;
    QTest::newRow("a tall text: what the screen leaves") << 640 << 500 << 60000 << 140;
    QTest::newRow("no room for the box's own") << 640 << 580 << 60000 << 60;
    QTest::newRow("no room at all: three lines") << 640 << 700 << 60000 << 51;
}

void TestMessageBoxFit::detailsGrowWithTheScreen()
{
    QFETCH(int, available);
    QFETCH(int, rest);
    QFETCH(int, content);
    QTEST(QMessageBoxPrompt::detailsHeight(available, rest, content, 100, 17), "expected");
}

// On the screen there is, with the text's label found and without: the box
// fits whole, closed and open; with the label, lines that the screen has
// room for are not wrapped, and one longer than the screen is; open, the
// details are higher than a box's own few lines and scroll.
void TestMessageBoxFit::boxFits_data()
{
    QTest::addColumn<bool>("labelFound");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unwrapped");
    QTest::addColumn<bool>("wide"); // a line that no screen here shows whole

    const QString shortLines = QStringLiteral("Часть данных из файла не загружена:\nНе загружено пультов: 3000.");
    QString longLines = QStringLiteral("Часть данных из файла не загружена:");
    for (int i = 0; i < 3; ++i)
        longLines += QStringLiteral("\nКонфигурация пультов 'Подъезд %1' (%1), пульт 1 не загружен: group = -5").arg(i);
    const QString wider = QStringLiteral("Часть данных из файла не загружена:\n") + QString(400, QChar(0x0416));
    QTest::newRow("label found, short lines") << true << shortLines << true << false;
    QTest::newRow("label found, long lines") << true << longLines << true << false;
    QTest::newRow("label found, a line wider than the screen") << true << wider << false << true;
    QTest::newRow("label unknown, short lines") << false << shortLines << false << false;
    QTest::newRow("label unknown, long lines") << false << longLines << false << false;
    QTest::newRow("label unknown, a line wider than the screen") << false << wider << false << true;
}

void TestMessageBoxFit::boxFits()
{
    QFETCH(bool, labelFound);
    QFETCH(QString, text);
    QFETCH(bool, unwrapped);
    QFETCH(bool, wide);

    QUserPrompt::Question question;
    question.icon = QMessageBox::Warning;
    question.title = QStringLiteral("Загрузка файла базы данных");
    question.text = text;
    question.details = list(3000);

    bool opened = false;
    const auto watch = whenBoxOpens(&opened, [&](QMessageBox *box) {
        QVERIFY(QTest::qWaitForWindowExposed(box));
        verifyWhole(box, labelFound || !wide);
        const QLabel *label = shownText(box, text);
        QVERIFY(label);
        if (unwrapped)
            verifyUnwrapped(label, text);

        auto *details = box->findChild<QTextEdit *>();
        QVERIFY(details);
        QPushButton *more = detailsButton(box);
        QVERIFY(more);
        const int closedHeight = box->height();
        more->click();
        QTRY_VERIFY_WITH_TIMEOUT(details->isVisible(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(box->height() > closedHeight, 2000);
        QTest::qWait(20); // the box's own sizing after the click, if any
        verifyWhole(box, labelFound || !wide);
        // A few lines more than the box's own 100 pixels where the screen
        // has room for them.
        const int room = box->screen()->availableGeometry().height() - (box->height() - details->height());
        if (room >= 150)
            QVERIFY2(details->height() >= 150, qPrintable(QString::number(details->height())));
        QVERIFY(details->verticalScrollBar()->maximum() > 0);

        // Closed again: back to the box without details, still whole.
        more->click();
        QTRY_VERIFY_WITH_TIMEOUT(!details->isVisible(), 2000);
        verifyWhole(box, labelFound || !wide);
    }, [](QMessageBox *box) { box->done(QMessageBox::Ok); });
    std::unique_ptr<QMessageBoxPrompt> prompt(labelFound ? new QMessageBoxPrompt : new LabelUnknown);
    QCOMPARE(prompt->ask(nullptr, question), QMessageBox::Ok);
    QVERIFY(opened);
}

PORTIVO_TEST(TestMessageBoxFit)
#include "tst_messageboxfit.moc"
