// The add/edit RC dialog and the small input dialogs, shown offscreen in
// each of the program's languages: every text fits its widget, the buttons
// keep their distance, and the dialogs fit a 1280x720 screen.

#include "common/testregistry.h"
#include "programlanguage.h"

#include "app/mainwindow.h"
#include "widgets/qmessageboxprompt.h"
#include "configs/qconfigtreewidget.h"
#include "model/qremotecontrol.h"
#include "remotes/qaddeditrcdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

const QSize smallScreen(1280, 720);
// What a window frame and a task bar take from that screen.
const QSize frameRoom(16, 80);
// The photo button's border, as its style sheet draws it.
constexpr int photoBorder = 2;


void addLanguages()
{
    // The row is named after the language code, so a failure reads as rcDialogAdd(pl). The column
    // name has to match the variable QFETCH declares in the tests.
    QTest::addColumn<QString>("language");
    for (const char *language : {"ru", "en", "pl", "uk"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// The width a label's text takes on one line.
int textWidth(const QLabel *label)
{
    // For rich text the font metrics would count the tags as characters, so a QTextDocument lays
    // it out instead. Its own margin is set to 0 because only the text is measured, and the width
    // is rounded up: 120.2 counts as 121.
    if (Qt::mightBeRichText(label->text())) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        return int(std::ceil(document.idealWidth()));
    }
    return label->fontMetrics().horizontalAdvance(label->text());
}

// Every visible label and push button shows its whole text.
void verifyTextsFit(const QWidget *dialog)
{
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        // Hidden labels are skipped since the layout gives them no place, so their geometry says
        // nothing about what the user sees.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // contentsRect() leaves out the frame but not the label's margin, which is taken off on
        // both sides: a frameless label 200 wide with a margin of 5 has room for 190. The text
        // must fit there on one line.
        const int room = label->contentsRect().width() - 2 * label->margin();
        QVERIFY2(textWidth(label) <= room,
                 qPrintable(QStringLiteral("label cut: %1 (%2 > %3)").arg(label->text()).arg(textWidth(label)).arg(room)));
        // The width alone would miss text cut at the bottom, so the height the label asks for must
        // be granted too.
        QVERIFY2(label->sizeHint().height() <= label->height(), qPrintable(label->text()));
    }
    for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // The ampersand marks the shortcut letter and is not drawn, so "&OK" is measured as "OK".
        const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
        // The text has to be strictly narrower than the button, and the size hint adds the padding
        // the style wants around it.
        QVERIFY2(text < button->width() && button->sizeHint().width() <= button->width(),
                 qPrintable(QStringLiteral("button cut: %1 (%2 in %3)").arg(button->text()).arg(text).arg(button->width())));
    }
    // Leaves 1280 - 16 = 1264 by 720 - 80 = 640 for the dialog without its frame.
    const QSize room = smallScreen - frameRoom;
    QVERIFY2(dialog->width() <= room.width() && dialog->height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height())));
}

// Buttons of one row, left to right, apart from each other and from the
// dialog's edges.
void verifyButtonRow(const QWidget *dialog, QList<QPushButton *> buttons)
{
    // findChildren() gives the order of the object tree, not of the screen. The list is taken by
    // value, so sorting leaves the caller's alone; x() counts from the parent, so the buttons must
    // share one.
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton *a, const QPushButton *b) { return a->x() < b->x(); });
    // Must come before last() below, which may not be called on an empty list.
    QVERIFY(!buttons.isEmpty());
    for (int i = 1; i < buttons.size(); ++i) {
        const QRect left = buttons.at(i - 1)->geometry();
        const QRect right = buttons.at(i)->geometry();
        // QRect::right() is the last pixel inside, hence the - 1. A button at 10, 80 wide, ends at
        // 89: a neighbour at 94 leaves 94 - 89 - 1 = 4 and passes, one at 93 leaves 3 and fails.
        QVERIFY2(right.left() - left.right() - 1 >= 4,
                 qPrintable(buttons.at(i - 1)->text() + QStringLiteral(" touches ") + buttons.at(i)->text()));
    }
    const QRect last = buttons.last()->geometry();
    // The buttons may sit in a box inside the dialog, so the corner is mapped from their parent to
    // the dialog before it is held against the dialog's edges.
    const QPoint corner = buttons.last()->parentWidget()->mapTo(dialog, last.bottomRight());
    QVERIFY2(dialog->width() - 1 - corner.x() >= 4, qPrintable(buttons.last()->text()));
    QVERIFY2(dialog->height() - 1 - corner.y() >= 4, qPrintable(buttons.last()->text()));
}

// The placeholder of the photo button, line by line inside its border;
// what is elided is in the tooltip.
void verifyPhotoPlaceholder(const QToolButton *button, const QString &placeholder)
{
    QCOMPARE(button->size(), QSize(100, 100));
    // 100 - 2 * 2 = 96 pixels, used for the width of a line and for the height of all lines
    // together.
    const int inner = button->width() - 2 * photoBorder;
    const QStringList lines = button->text().split(QLatin1Char('\n'));
    QVERIFY(!button->text().isEmpty());
    for (const QString &line : lines)
        QVERIFY2(button->fontMetrics().horizontalAdvance(line) <= inner, qPrintable(line));
    // With a line spacing of 16, six lines take 96 and fit; a seventh would make it 112.
    QVERIFY(lines.size() * button->fontMetrics().lineSpacing() <= inner);
    // simplified() turns line breaks into single spaces, so a placeholder that was merely wrapped
    // equals the original. Any other difference means it was shortened, and then the tooltip must
    // carry it whole.
    if (button->text().simplified() != placeholder)
        QCOMPARE(button->toolTip(), placeholder);
}

} // namespace

// Qt Test calls the slot ending in _data first and then runs its partner once for each row it
// added.
class TestDialogTexts : public QObject
{
    Q_OBJECT

private slots:
    void rcDialogAdd_data() { addLanguages(); }
    void rcDialogAdd();
    void rcDialogEdit_data() { addLanguages(); }
    void rcDialogEdit();
    void inputDialogs_data();
    void inputDialogs();
};

void TestDialogTexts::rcDialogAdd()
{
    QFETCH(QString, language);
    // Set before the dialog is built, since tr() answers with the translation installed at the
    // moment of the call. Being declared first, it also outlives the dialog.
    ProgramLanguage use(language);
    QVERIFY(use.ok());
    const QList<QRemoteControl> rcs;
    QAddEditRCDialog dialog(nullptr, rcs, {QStringLiteral("Вера")}, nullptr);
    dialog.show();
    // Sizes are final only after the layout has run for a shown window, so nothing is measured
    // before this.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    verifyTextsFit(&dialog);
    verifyPhotoPlaceholder(dialog.photoButton(), QAddEditRCDialog::tr("Фото владельца"));
}

void TestDialogTexts::rcDialogEdit()
{
    QFETCH(QString, language);
    ProgramLanguage use(language);
    QVERIFY(use.ok());
    // 4294967294 is one below the largest 32-bit unsigned value and 65535 the largest 16-bit one,
    // so wherever they are printed they take the most digits such numbers can.
    const QRemoteControl rc(4294967294u, 65535, QStringLiteral("Вера"), true, 0, QRemoteControl::RC_SYSTEM_LUMEN_2);
    QAddEditRCDialog dialog(nullptr, &rc, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    verifyTextsFit(&dialog);
    verifyPhotoPlaceholder(dialog.photoButton(), QAddEditRCDialog::tr("Фото владельца"));
    QList<QPushButton *> row;
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->isVisible())
            row << b;
    // Fixes how many push buttons the edit dialog shows, so one that appears or vanishes is
    // noticed before the distances are checked.
    QCOMPARE(row.size(), 2);
    verifyButtonRow(&dialog, row);
}

void TestDialogTexts::inputDialogs_data()
{
    QTest::addColumn<QString>("language");
    // The switch in inputDialogs() reads this number: 0 and 1 ask for a name, anything else for
    // the password.
    QTest::addColumn<int>("kind");
    for (const char *language : {"ru", "en", "pl", "uk"}) {
        QTest::addRow("%s new name", language) << QString::fromLatin1(language) << 0;
        QTest::addRow("%s rename", language) << QString::fromLatin1(language) << 1;
        QTest::addRow("%s password", language) << QString::fromLatin1(language) << 2;
    }
}

void TestDialogTexts::inputDialogs()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    ProgramLanguage use(language);
    QVERIFY(use.ok());

    // Fetched after the language is set, because it goes into the translated title and label
    // through %1.
    const QString genitive = QConfigTreeWidget::genitiveName(QConfiguration::CONFIG_TYPE_RC);
    QUserPrompt::TextQuestion question;
    switch (kind) {
    case 0:
        question.title = MainWindow::tr("Имя %1").arg(genitive);
        question.label = MainWindow::tr("Введите имя нового %1 (от 1 до 15 символов)").arg(genitive);
        break;
    case 1:
        question.title = QConfigTreeWidget::tr("Имя %1").arg(genitive);
        question.label = QConfigTreeWidget::tr("Введите имя %1 (от 1 до 15 символов)").arg(genitive);
        question.text = QStringLiteral("Офис");
        break;
    default:
        question.title = MainWindow::tr("Ввод пароля");
        question.label = MainWindow::tr("Введите пароль администратора для обеспечения полного доступа к USB-stick");
        question.echo = QLineEdit::Password;
        break;
    }

    // Looked at once it is open, then cancelled; closed all the same if it
    // never gets that far.
    bool opened = false;
    // askText() blocks in the dialog's own event loop, so the checks have to run from a timer that
    // fires inside that loop.
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // 500 ticks of 10 ms are about five seconds.
            if (++waited > 500) {
                qWarning("no input dialog opened");
                poll.stop();
            }
            return;
        }
        // Stopped before the checks, so that no later tick can start them again.
        poll.stop();
        opened = true;
        // QVERIFY and QCOMPARE return from the function they stand in when they fail. This inner
        // lambda takes that return, so reject() below runs anyway and askText() is not left
        // waiting.
        [&] {
            verifyTextsFit(dialog);
            QCOMPARE(dialog->textEchoMode(), question.echo);
            // As big as its contents, nothing under the buttons.
            const auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(buttons);
            // bottom() is the last row inside: in a dialog 120 high with the box ending at row
            // 110, 120 - 110 - 1 = 9 rows are free, which must be exactly the layout's bottom
            // margin.
            const int below = dialog->height() - buttons->geometry().bottom() - 1;
            QCOMPARE(below, dialog->layout()->contentsMargins().bottom());
            QCOMPARE(dialog->size(), dialog->layout()->totalSizeHint());
            verifyButtonRow(dialog, buttons->findChildren<QPushButton *>());
            // A window manager cannot stretch it either.
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            const QSize before = dialog->size();
            // Qt keeps resize() within the minimum and maximum size, so with both equal the
            // request has no effect.
            dialog->resize(before + QSize(200, 100));
            QCOMPARE(dialog->size(), before);
        }();
        dialog->reject();
    });
    poll.start(10);

    QMessageBoxPrompt prompt;
    QString answer;
    // A cancelled dialog must answer false; opened then proves that the timer found the dialog at
    // all.
    QVERIFY(!prompt.askText(nullptr, question, &answer));
    QVERIFY(opened);
}

PORTIVO_TEST(TestDialogTexts)
#include "tst_dialogtexts.moc"
