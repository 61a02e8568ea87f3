/*
 * Drives the choice dialog through its clicks, its keys, its layout and the scripted prompt, and
 * checks which indexes come back. Tests that run the dialog queue their input on a zero timer
 * first, because exec() blocks until the dialog closes. The layout tests take real wording from
 * offer() under a chosen language and hand the shown dialog to verifyFits(), which measures the
 * widgets and then calls verifyTextsOffTheEdge() to look at the drawn pixels. Translation and font
 * are application-wide, so guard objects set them before the dialog is built and put them back
 * afterwards.
 */
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "programlanguage.h"

#include "app/mainwindow.h"
#include "widgets/qchoicedialog.h"
#include "remotes/qaddeditrcdialog.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

namespace {


// A choice the program offers, in the language in use.
struct Offer
{
    QString caption;
    QString text;
    QStringList choices;
};

// The words are translated at the time of the call, so the translator has to be installed before
// it. Names such as "Офис" stand for a user's data and are left out of tr(). A kind that matches
// none of the tests, "photo" among them, gets the owner's photo choices at the end.
Offer offer(const QString &kind)
{
    if (kind == QLatin1String("RC set or a new one"))
        return {MainWindow::tr("Выбор набора пультов"), MainWindow::tr("Выберите набор пультов для продолжения операции."),
                {MainWindow::tr("Создать новый набор пультов..."), QStringLiteral("Офис"), QStringLiteral("Гараж"),
                 QStringLiteral("Подъезд 2")}};
    // A name from a file, wider than the words around it.
    if (kind == QLatin1String("a long name"))
        return {MainWindow::tr("Выбор набора пультов"), MainWindow::tr("Выберите набор пультов для продолжения операции."),
                {MainWindow::tr("Создать новый набор пультов..."), QStringLiteral("Офис"),
                 QStringLiteral("Подъезд 2, корпус 3: ворота со стороны двора, шлагбаум у парковки и калитка")}};
    if (kind == QLatin1String("unit or stand-alone"))
        return {MainWindow::tr("Выбор блока управления"),
                MainWindow::tr("Для данной операции необходимо выбрать блок управления либо автономный режим "
                               "работы USB-stick."),
                {MainWindow::tr("Автономный режим работы"), MainWindow::tr("Поиск нового блока управления..."),
                 QStringLiteral("Ворота двора"), QStringLiteral("Шлагбаум")}};
    if (kind == QLatin1String("copy direction"))
        return {MainWindow::tr("Выбор синхронизации"),
                MainWindow::tr("Конфигурация USB-stick содержит набор пультов, отличный от исполнительного "
                               "устройства. Необходима синхронизация данных между USB-stick и блоком "
                               "управления."),
                {MainWindow::tr("Скопировать конфигурацию пультов с USB-stick в БУ"),
                 MainWindow::tr("Скопировать конфигурацию пультов с БУ в USB-stick")}};
    return {QAddEditRCDialog::tr("Фотография владельца"),
            QAddEditRCDialog::tr("Выберите одну из возможных операций над фотографией владельца пульта"),
            {QAddEditRCDialog::tr("Изменить фотографию"), QAddEditRCDialog::tr("Удалить фотографию")}};
}

// Asks through the base class, where sizeHint() is public even if a subclass declares its override
// protected. The call is virtual, so the subclass's own hint still comes back.
QSize hintOf(const QWidget *widget)
{
    return widget->sizeHint();
}

// As drawn, every choice's text keeps at least the style's button margin
// from the right edge of its button: the rightmost column of the button's
// picture that differs from its background.
void verifyTextsOffTheEdge(const QChoiceDialog &dialog)
{
    // Not the focus mark.
    dialog.cancelButton()->setFocus();
    for (QCommandLinkButton *button : dialog.choiceButtons()) {
        const QImage picture = button->grab().toImage();
        // The sample is the middle of the rightmost column, which is expected to lie beyond the
        // text and inside the button's frame.
        const QColor background = picture.pixelColor(picture.width() - 1, picture.height() / 2);
        int right = -1;
        // The scan goes from the right edge leftwards and both loops stop at the first pixel
        // found. A difference above 60 on the 0 to 255 lightness scale counts as text, so faint
        // shading near the edge does not.
        for (int x = picture.width() - 1; x >= 0 && right < 0; --x)
            for (int y = 0; y < picture.height() && right < 0; ++y)
                if (std::abs(picture.pixelColor(x, y).lightness() - background.lightness()) > 60)
                    right = x;
        const int gap = picture.width() / int(picture.devicePixelRatio()) - 1 - right;
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        // With nothing drawn right stays -1, which would look like a very wide gap; the test for
        // right > 0 turns that case into a failure.
        QVERIFY2(right > 0 && gap >= margin,
                 qPrintable(QStringLiteral("%1: %2 px from the edge").arg(button->text()).arg(gap)));
    }
}

// The dialog inside the area; every choice at least as wide as it asks,
// inside the scrolling part, the style's margin to its right; the caption,
// the text and the cancel button whole; the scroll bar only when it scrolls.
void verifyFits(const QChoiceDialog &dialog, const QRect &area, bool scrolls)
{
    // A window system may take its time to resize.
    QTRY_VERIFY2_WITH_TIMEOUT(dialog.width() <= area.width() && dialog.height() <= area.height(),
                              qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                             .arg(dialog.width())
                                             .arg(dialog.height())
                                             .arg(area.width())
                                             .arg(area.height())),
                              2000);
    auto *scroll = dialog.findChild<QScrollArea *>();
    QVERIFY(scroll);
    // With no horizontal bar a choice that is too wide could not be scrolled into view, so the
    // width checks below have to hold for each button.
    QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The bar may appear or vanish only after the layout has settled, hence the wait. The range is
    // compared next, so that a visible bar also has something to scroll.
    QTRY_COMPARE_WITH_TIMEOUT(scroll->verticalScrollBar()->isVisible(), scrolls, 2000);
    QCOMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
    const QWidget *viewport = scroll->viewport();
    const int margin = scroll->widget()->layout()->contentsMargins().right();
    for (const QCommandLinkButton *button : dialog.choiceButtons()) {
        const QRect at(button->mapTo(viewport, QPoint(0, 0)), button->size());
        QVERIFY2(button->width() >= hintOf(button).width(),
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(button->text()).arg(button->width())
                                .arg(hintOf(button).width())));
        // QRect::right() is the last column inside, so one more is taken off. In a viewport 300
        // wide, a button at 10 with width 280 ends at column 289 and leaves 300 - 289 - 1 = 10.
        QVERIFY2(at.left() >= 0 && viewport->width() - at.right() - 1 >= margin,
                 qPrintable(QStringLiteral("%1 touches the edge").arg(button->text())));
    }
    // Direct children are the caption and the text; labels deeper down, such as any in the
    // scrolling part, are left out. A label with an empty text is hidden and has no size worth
    // checking.
    for (const QLabel *label : dialog.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!label->isVisible())
            continue;
        // A wrapped label can be narrower than its hint and still be whole, so its height for the
        // width it got is what counts. A label on one line is judged by its width.
        if (label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        else
            QVERIFY2(label->width() >= hintOf(label).width(), qPrintable(label->text()));
    }
    verifyTextsOffTheEdge(dialog);
    QVERIFY(dialog.cancelButton()->width() >= hintOf(dialog.cancelButton()).width());
    // The cancel button's place is taken in the dialog's coordinates, because it has to stay
    // reachable without scrolling however many choices there are.
    QVERIFY(dialog.rect().contains(QRect(dialog.cancelButton()->mapTo(&dialog, QPoint(0, 0)),
                                         dialog.cancelButton()->size())));
}

// The desktop's usual font size while it lives (9 points, as on Windows and
// most X11 desktops) rather than the offscreen platform's 12: at 12 points a
// push button's own text room hides how little a command link keeps to the
// right of its bold title.
class DesktopFont
{
public:
    // The old font is saved before the change and restored by the destructor. Build this before
    // the dialog, so that the dialog's first layout already uses the smaller font.
    DesktopFont() : m_was(QApplication::font())
    {
        QFont font = m_was;
        font.setPointSize(9);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(m_was); }
    DesktopFont(const DesktopFont &) = delete;
    DesktopFont &operator=(const DesktopFont &) = delete;

private:
    const QFont m_was;
};

// The 40 taken off the height is the task bar, which leaves 1280x680 here and 1366x728 below.
const QRect laptop720(0, 0, 1280, 720 - 40);
const QRect laptop768(0, 0, 1366, 768 - 40);

} // namespace

class TestChoiceDialog : public QObject
{
    Q_OBJECT

private slots:
    void singleChoiceClosesAtOnce_data();
    void singleChoiceClosesAtOnce();
    void multipleChoiceConfirms_data();
    void multipleChoiceConfirms();
    void cancelGivesNothing_data();
    void cancelGivesNothing();
    void labelsAndIcons();
    void sizedToItsChoices_data();
    void sizedToItsChoices();
    void manyChoicesScroll_data();
    void manyChoicesScroll();
    void longChoiceIsCut();
    void runThroughPromptSeam();
    void keyboard_data();
    void keyboard();
    void focusedChoiceIsMarked();
};

void TestChoiceDialog::singleChoiceClosesAtOnce_data()
{
    QTest::addColumn<int>("clicked");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
    QTest::newRow("last") << 2;
}

void TestChoiceDialog::singleChoiceClosesAtOnce()
{
    QFETCH(int, clicked);
    QChoiceDialog dialog(nullptr, false, {"a", "b", "c"}, "Caption", "Text");
    // Qt's window types share bits with each other, so the whole type field is masked out and
    // compared; testing for the splash bit alone would match other types too.
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    dialog.show();
    QVERIFY(!dialog.acceptButton()->isVisible());
    QCOMPARE(dialog.choiceButtons().size(), 3);
    // "Отмена" is the default whenever no choice has the focus (a focused
    // choice is what Return presses).
    dialog.choiceButtons().first()->clearFocus();
    QVERIFY(dialog.cancelButton()->isDefault());
    // The click is queued first and runs inside the event loop that exec() starts. In single mode
    // it must end that loop by itself, as there is no visible accept button to press.
    QTimer::singleShot(0, &dialog, [&] { dialog.choiceButtons().at(clicked)->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedIndexes(), QList<int>{clicked});
}

void TestChoiceDialog::multipleChoiceConfirms_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("expected");
    // Indexes come back in ascending order, not in the order of the clicks: 2 then 0 gives 0, 2.
    QTest::newRow("two in reverse order") << QList<int>{2, 0} << QList<int>{0, 2};
    // A second click takes a check away: 1 goes on, 3 goes on, 1 goes off, and 3 is left.
    QTest::newRow("one checked and unchecked, one left") << QList<int>{1, 3, 1} << QList<int>{3};
    QTest::newRow("all") << QList<int>{3, 1, 2, 0} << QList<int>{0, 1, 2, 3};
}

void TestChoiceDialog::multipleChoiceConfirms()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, expected);
    QChoiceDialog dialog(nullptr, true, {"a", "b", "c", "d"}, "Caption", "Text");
    dialog.show();
    QVERIFY(dialog.acceptButton()->isVisible());
    // Nothing is checked yet, and an empty selection cannot be confirmed.
    QVERIFY(!dialog.acceptButton()->isEnabled());
    for (int i : clicks)
        dialog.choiceButtons().at(i)->click();
    // Every row leaves at least one choice checked, so the button must be enabled whatever the
    // path of clicks was.
    QVERIFY(dialog.acceptButton()->isEnabled());
    QTimer::singleShot(0, &dialog, [&] { dialog.acceptButton()->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedIndexes(), expected);
}

void TestChoiceDialog::cancelGivesNothing_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("escape");
    QTest::newRow("single, cancel button") << false << false;
    QTest::newRow("single, Escape") << false << true;
    QTest::newRow("multiple, cancel button after a check") << true << false;
    QTest::newRow("multiple, Escape after a check") << true << true;
}

void TestChoiceDialog::cancelGivesNothing()
{
    QFETCH(bool, multiple);
    QFETCH(bool, escape);
    QChoiceDialog dialog(nullptr, multiple, {"a", "b"}, "Caption", "Text");
    dialog.show();
    if (multiple) {
        dialog.choiceButtons().at(0)->click();
        // unchecking the last one disables the confirmation again
        dialog.choiceButtons().at(0)->click();
        QVERIFY(!dialog.acceptButton()->isEnabled());
        // One choice is left checked on purpose: without it the empty result after the rejection
        // would prove nothing.
        dialog.choiceButtons().at(1)->click();
    }
    QTimer::singleShot(0, &dialog, [&] {
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.cancelButton()->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(dialog.selectedIndexes().isEmpty());
}

void TestChoiceDialog::labelsAndIcons()
{
    QChoiceDialog dialog(nullptr, false, {"a", "b"}, QString(), "Text");
    dialog.show();
    // The labels come in the order of the dialog's child list. Index 0 is used as the caption and
    // 1 as the text, so the count of two is checked before either is touched.
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(labels.size(), 2);
    QVERIFY(!labels.at(0)->isVisible()); // empty caption
    QVERIFY(labels.at(1)->isVisible());
    // Both setters act on a dialog already on screen: filling the caption must show its label, and
    // emptying the text must hide the other.
    dialog.setCaption("Caption");
    dialog.setText(QString());
    QVERIFY(labels.at(0)->isVisible());
    QVERIFY(!labels.at(1)->isVisible());

    // A cache key identifies an icon's contents, so an unchanged key shows that the button kept
    // the icon it had.
    const qint64 first = dialog.choiceButtons().at(0)->icon().cacheKey();
    const qint64 second = dialog.choiceButtons().at(1)->icon().cacheKey();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // With two buttons the valid indexes are 0 and 1. The values just outside, -1 and 2, must be
    // ignored without touching either icon.
    dialog.setButtonIcon(-1, QIcon(red));
    dialog.setButtonIcon(2, QIcon(red));
    QCOMPARE(dialog.choiceButtons().at(0)->icon().cacheKey(), first);
    QCOMPARE(dialog.choiceButtons().at(1)->icon().cacheKey(), second);
    dialog.setButtonIcon(1, QIcon(red));
    QVERIFY(dialog.choiceButtons().at(1)->icon().cacheKey() != second);
    // Pixel 8, 8 is near the middle of the 16x16 picture, away from any edge effects.
    QCOMPARE(dialog.choiceButtons().at(1)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    // An empty list still has to give a dialog that the user can leave.
    QChoiceDialog empty(nullptr, false, {}, "Caption", "Text");
    empty.show();
    QVERIFY(empty.choiceButtons().isEmpty());
    QVERIFY(empty.cancelButton()->isVisible());
    QVERIFY(!empty.acceptButton()->isVisible());
}

void TestChoiceDialog::sizedToItsChoices_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("area"); // a screen less its task bar
    // 4 languages by 5 kinds by 2 areas make 40 rows.
    for (const char *language : {"ru", "en", "pl", "uk"})
        for (const char *kind : {"RC set or a new one", "unit or stand-alone", "copy direction", "photo", "a long name"}) {
            QTest::addRow("%s, %s, 1280x720", language, kind) << language << kind << laptop720;
            QTest::addRow("%s, %s, 1366x768", language, kind) << language << kind << laptop768;
        }
}

// The program's own choices, on the screen it has and on a laptop's: no
// scroll bar, every choice whole with the style's margin beside it.
void TestChoiceDialog::sizedToItsChoices()
{
    QFETCH(QString, language);
    QFETCH(QString, kind);
    QFETCH(QRect, area);
    // This has to come before offer(), which translates as it runs, and it outlives the dialog.
    // For "ru" with Qt's texts left out nothing is loaded, and ok() keeps its initial true.
    ProgramLanguage use(language, ProgramLanguage::QtUntranslated);
    QVERIFY(use.ok());
    const DesktopFont desktop;
    const Offer asked = offer(kind);
    QChoiceDialog dialog(nullptr, false, asked.choices, asked.caption, asked.text);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    verifyFits(dialog, dialog.screen()->availableGeometry(), false);
    // The same dialog is then fitted to the laptop's area while shown, so refitting is tested
    // along with the first layout.
    dialog.fitTo(area);
    verifyFits(dialog, area, false);
    // Texts must be unshortened here, and an empty tooltip confirms it, since a choice that was
    // cut carries one.
    for (int i = 0; i < asked.choices.size(); ++i) {
        QCOMPARE(dialog.choiceButtons().at(i)->text(), asked.choices.at(i));
        QVERIFY(dialog.choiceButtons().at(i)->toolTip().isEmpty());
    }
}

void TestChoiceDialog::manyChoicesScroll_data()
{
    QTest::addColumn<QRect>("area");
    QTest::newRow("1280x720") << laptop720;
    QTest::newRow("1366x768") << laptop768;
}

// More choices than the screen holds scroll, beside a bar of their own that
// narrows none of them.
void TestChoiceDialog::manyChoicesScroll()
{
    QFETCH(QRect, area);
    QStringList many;
    // In the 680 px of the smaller area 60 choices would have about 11 px each, far less than a
    // button needs, so scrolling cannot be avoided.
    for (int i = 0; i < 60; ++i)
        many << QStringLiteral("Набор пультов %1").arg(i);
    QChoiceDialog dialog(nullptr, false, many, "Caption", "Text");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    verifyFits(dialog, dialog.screen()->availableGeometry(), true);
    dialog.fitTo(area);
    verifyFits(dialog, area, true);
}

// A name from a file can be of any length: its choice is cut to the
// screen, whole in its tooltip, and fits like the others.
void TestChoiceDialog::longChoiceIsCut()
{
    // The tags check that a name is treated as plain text. They and the word make 15 characters
    // with the space, and the 2000 letters after them have no place to wrap.
    const QString name = QStringLiteral("<b>Подъезд</b> ") + QString(2000, QChar(0x0416));
    QChoiceDialog dialog(nullptr, false, {QStringLiteral("Офис"), name}, "Caption", "Text");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.fitTo(laptop720);
    verifyFits(dialog, laptop720, false);
    QCOMPARE(dialog.choiceButtons().at(0)->text(), QStringLiteral("Офис"));
    const QString shown = dialog.choiceButtons().at(1)->text();
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // Without the closing ellipsis the rest must be an exact beginning of the name: no letter is
    // changed and nothing is dropped from the middle.
    QVERIFY(name.startsWith(shown.chopped(1)));
    // More than 20 characters means at least 20 of the name besides the ellipsis, so the cut
    // reaches past the first 15 and into the long run of letters.
    QVERIFY(shown.size() > 20);
    const QString tip = dialog.choiceButtons().at(1)->toolTip();
    // A tooltip can be drawn as rich text, so the name's own tags must arrive escaped or they
    // would turn into formatting.
    QVERIFY(tip.contains(QStringLiteral("&lt;b&gt;Подъезд&lt;/b&gt;")));
    // The name has 2015 characters, so this bound shows that the tooltip's length is limited as
    // well.
    QVERIFY(tip.size() < 1200);

    // On a wider screen it is cut later, never earlier.
    dialog.fitTo(QRect(0, 0, 2560, 1400));
    // The text can grow again only if the cut starts from the full name and not from what was
    // shown before.
    QVERIFY(dialog.choiceButtons().at(1)->text().size() > shown.size());
}

void TestChoiceDialog::runThroughPromptSeam()
{
    ScriptedPrompt prompt;
    // Answers are used in the order they are queued, one for each of the three dialogs below: a
    // single choice, two choices, a cancel.
    prompt.answerChoice(1).answerChoices({2, 0}).answerChoiceCancel();
    {
        QChoiceDialog dialog(nullptr, false, {"a", "b"}, "Caption", "Text");
        QCOMPARE(QUserPrompt::exec(&dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedIndexes(), QList<int>{1});
    }
    {
        QChoiceDialog dialog(nullptr, true, {"a", "b", "c"}, "Caption", "Text");
        QCOMPARE(QUserPrompt::exec(&dialog), int(QDialog::Accepted));
        // Scripted choices follow the same rule as clicks: 2, 0 comes back as 0, 2.
        QCOMPARE(dialog.selectedIndexes(), (QList<int>{0, 2}));
    }
    {
        QChoiceDialog dialog(nullptr, false, {"a"}, "Caption", "Text");
        QCOMPARE(QUserPrompt::exec(&dialog), int(QDialog::Rejected));
        QVERIFY(dialog.selectedIndexes().isEmpty());
    }
    QCOMPARE(prompt.askedDialogs(), QStringList({"QChoiceDialog", "QChoiceDialog", "QChoiceDialog"}));
    // Nothing may be left over, or the text and file answers queued next would be preceded by an
    // old one.
    QCOMPARE(prompt.pending(), 0);

    prompt.answerText("secret").cancelText().answerFile("/tmp/x.kvd").answerFile(QString());
    QString text;
    QVERIFY(QUserPrompt::getText(nullptr, "T", "L", &text, QLineEdit::Password));
    QCOMPARE(text, QStringLiteral("secret"));
    // A known value goes in first, to show that a cancelled question leaves the caller's text
    // untouched.
    text = "kept";
    QVERIFY(!QUserPrompt::getText(nullptr, "T", "L", &text));
    QCOMPARE(text, QStringLiteral("kept"));
    QCOMPARE(prompt.askedTexts().at(0).echo, QLineEdit::Password);
    // The path is just text handed back by the script; no file has to exist. The first file answer
    // goes to the save question and the second to the open question below.
    QCOMPARE(QUserPrompt::getSaveFileName(nullptr, "S", QString(), "*.kvd", "kvd"), QStringLiteral("/tmp/x.kvd"));
    QCOMPARE(prompt.askedFiles().at(0).defaultSuffix, QStringLiteral("kvd"));
    QVERIFY(prompt.askedFiles().at(0).save);
    QVERIFY(QUserPrompt::getOpenFileName(nullptr, "O", QString(), "*.kvd").isEmpty());
    QVERIFY(!prompt.askedFiles().at(1).save);
}

void TestChoiceDialog::keyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    // The values are QDialog's own codes: 1 for Accepted and 0 for Rejected.
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("chosen");

    QTest::newRow("Return chooses the first") << QList<int>{Qt::Key_Return} << 1 << QList<int>{0};
    QTest::newRow("Enter chooses the first") << QList<int>{Qt::Key_Enter} << 1 << QList<int>{0};
    QTest::newRow("Space chooses the first") << QList<int>{Qt::Key_Space} << 1 << QList<int>{0};
    // The focus starts on choice 0, so two Downs lead over 1 to 2, and Return presses that one. In
    // the next row Down and Up end at 0 again.
    QTest::newRow("Down Down Return") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 1 << QList<int>{2};
    QTest::newRow("Down Up Return") << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return} << 1 << QList<int>{0};
    QTest::newRow("Tab Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << 1 << QList<int>{1};
    QTest::newRow("Tab Return") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 1 << QList<int>{1};
    QTest::newRow("Escape cancels") << QList<int>{Qt::Key_Escape} << 0 << QList<int>{};
    QTest::newRow("Down Escape cancels") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << 0 << QList<int>{};
    // After the last choice comes "Отмена".
    QTest::newRow("to Отмена and Space")
        << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space} << 0 << QList<int>{};
}

// The keys reach the widget that has the focus, as a person's do.
void TestChoiceDialog::keyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, result);
    QFETCH(QList<int>, chosen);
    QChoiceDialog dialog(nullptr, false, {"a", "b", "c"}, "Выбор синхронизации", "Text");
    // Any code other than 0 and 1 would do, so that it cannot be taken for Accepted or Rejected. 7
    // means that the keys left the dialog open, and 8 that the first choice had no focus.
    constexpr int kStillOpen = 7;
    // Run after exec() has started waiting, with the dialog shown and active.
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, &dialog, [&] {
            // Without this check the keys would go to another widget, or to none at all, and the
            // row would fail with a misleading result.
            if (QApplication::focusWidget() != dialog.choiceButtons().at(0)) {
                dialog.done(kStillOpen + 1);
                return;
            }
            // The focus widget is looked up again for every key, because Tab and the arrows move
            // it between the presses.
            for (int key : keys)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            // If the keys did not close the dialog, it is closed here; otherwise exec() would wait
            // forever and the test would hang instead of failing.
            if (dialog.isVisible())
                dialog.done(kStillOpen);
        });
    });
    const int got = dialog.exec();
    QVERIFY2(got != kStillOpen + 1, "the first choice had no focus");
    QCOMPARE(got, result);
    QCOMPARE(dialog.selectedIndexes(), chosen);
}

void TestChoiceDialog::focusedChoiceIsMarked()
{
    QChoiceDialog dialog(nullptr, false, {"a", "b"}, "Caption", "Text");
    dialog.show();
    // Keyboard focus belongs to the active window, so the dialog has to become active before the
    // first choice can hold the focus and be drawn with its mark.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCommandLinkButton *first = dialog.choiceButtons().at(0);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(first), 2000);
    // The same button is pictured twice, with and without the focus, so its text and icon are
    // equal in both and the mark is what should differ.
    const QImage focused = first->grab().toImage();
    dialog.choiceButtons().at(1)->setFocus();
    QVERIFY(!first->hasFocus());
    const QImage unfocused = first->grab().toImage();
    QVERIFY2(focused != unfocused, "the focused choice looks like the others");
}

PORTIVO_TEST(TestChoiceDialog)
#include "tst_choicedialog.moc"
