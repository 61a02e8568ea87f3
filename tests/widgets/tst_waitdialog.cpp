/*
 * Checks a modal wait dialog: its looks, its step counter, and each way a wait may end. Most tests
 * run the real exec() through one helper, which queues the test's actions into the dialog's event
 * loop and ends a hanging wait with the result -1. Result 1 stands for an accepted wait and 0 for
 * a rejected one. The dialog's inner widgets are found by their traits, so the tests depend on the
 * formats and creation order it gives them. A completion may arrive before, during or after
 * showing, and the tests require that it be neither lost nor carried into a later run.
 */
#include "common/testregistry.h"

#include "widgets/qwaitdialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// The dialog's parts, found the way a user sees them.
struct Parts
{
    QLabel *caption = nullptr;
    QLabel *animation = nullptr;
    QLabel *text = nullptr;
    QProgressBar *bar = nullptr;
    QProgressBar *requestBar = nullptr; // the device's figure for the current request
    QPushButton *cancel = nullptr;
    QPushButton *extra = nullptr;

    // Labels are told apart by trait: one with a movie is the animation, one that wraps words is
    // the text, and what remains is the caption. The counter's bar is the one with the plain
    // percent format. A further label or bar in the dialog would silently replace one of these, as
    // the last match wins. The pointers belong to the dialog and are valid only while it lives.
    explicit Parts(QWaitDialog &d)
    {
        for (QLabel *label : d.findChildren<QLabel *>()) {
            if (label->movie())
                animation = label;
            else if (label->wordWrap())
                text = label;
            else
                caption = label;
        }
        for (QProgressBar *b : d.findChildren<QProgressBar *>()) {
            if (b->format() == QLatin1String("%p%"))
                bar = b;
            else
                requestBar = b;
        }
        // Children are listed in creation order, which is all that tells the two buttons apart.
        // With another number of buttons both pointers stay null.
        const auto buttons = d.findChildren<QPushButton *>();
        // built extra first, cancel second
        if (buttons.size() == 2) {
            extra = buttons.at(0);
            cancel = buttons.at(1);
        }
    }
};

// Long enough not to cut off a slow but working run, and short enough that a hang ends in a wrong
// result.
constexpr int watchdogMs = 5000;

// Runs exec() with fn queued to run once exec()'s own event loop is going.
// A dialog that would wait for ever is ended by a watchdog with the result
// -1, so a hang shows as a wrong result.
int execWith(QWaitDialog &d, std::function<void()> fn)
{
    // An empty function queues nothing, for runs that must end through something arranged earlier.
    if (fn) {
        // Queued twice: the first turn of the loop belongs to the dialog.
        QTimer::singleShot(0, &d, [&d, fn] { QTimer::singleShot(0, &d, fn); });
    }
    // Being local, the timer dies when exec() returns and cannot end a later run of the same
    // dialog. Its connection also goes if the dialog is deleted first.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &d, [&d] {
        qWarning("wait dialog still waiting after %d ms", watchdogMs);
        // shown first: hiding a visible dialog is what ends exec()'s loop
        if (!d.isVisible())
            d.show();
        // The qualified call goes straight to QDialog, past whatever the dialog itself does on
        // completion. The value -1 differs from both ordinary results.
        d.QDialog::done(-1);
    });
    watchdog.start(watchdogMs);
    return d.exec();
}

// Counts the times the dialog was shown and can act in the middle of show().
class ShowWatcher : public QObject
{
public:
    std::function<void()> onShow;
    int shows = 0;

protected:
    // A filter sees the event before the dialog handles it, so onShow acts while show() is still
    // under way. Returning false lets the event go on to the dialog.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            ++shows;
            if (onShow)
                onShow();
        }
        return false;
    }
};

void applyOp(QWaitDialog &d, const QString &op)
{
    // An op is a word and its numbers: "range 2 5" sets the counter to 2 and the maximum to 5,
    // "inc" takes one step and "inc 5" takes five. "busy 20" is the request's percentage and has
    // nothing to do with the busy animation.
    const QStringList w = op.split(QLatin1Char(' '));
    if (w[0] == QLatin1String("range"))
        d.setProgress(w[1].toInt(), w[2].toInt());
    else if (w[0] == QLatin1String("inc") && w.size() == 1)
        d.incProgress();
    else if (w[0] == QLatin1String("inc"))
        d.incProgress(w[1].toInt());
    else if (w[0] == QLatin1String("set"))
        d.setProgress(w[1].toInt());
    else if (w[0] == QLatin1String("max"))
        d.setMaxProgress(w[1].toInt());
    else if (w[0] == QLatin1String("busy"))
        d.setRequestProgress(w[1].toInt());
    else
        QFAIL(qPrintable(QStringLiteral("unknown op ") + op));
}

} // namespace

class TestWaitDialog : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void progressAccepts_data();
    void progressAccepts();
    void counterAndBarKeptApart();
    void requestProgressShownApart();
    void earlyResult_data();
    void earlyResult();
    void reuseAfterExec();
    void deletedWhileWaiting();
    void userRejection_data();
    void userRejection();
    void asideWhileAsked_data();
    void asideWhileAsked();
    void extraButton();
    void textsAndSizing();
};

// Mode 0 shows the bar, mode 1 the animation, and 7 serves as another value, for which both are
// shown.
void TestWaitDialog::construction_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cancelVisible");
    QTest::addColumn<bool>("extVisible");
    QTest::addColumn<bool>("animationShown");
    QTest::addColumn<bool>("barShown");

    QTest::newRow("progress bar, cancel") << 0 << "Чтение" << true << false << false << true;
    QTest::newRow("busy animation, extra") << 1 << "Поиск" << false << true << true << false;
    QTest::newRow("other mode shows both, empty text") << 7 << "" << false << false << true << true;
}

void TestWaitDialog::construction()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, cancelVisible);
    QFETCH(bool, extVisible);
    QFETCH(bool, animationShown);
    QFETCH(bool, barShown);

    QWidget parent;
    QWaitDialog d(&parent, mode, text, cancelVisible, extVisible, QStringLiteral("Поиск"));
    const Parts p(d);
    // Each part exists in every mode; the modes differ only in what is hidden.
    QVERIFY(p.caption && p.animation && p.text && p.bar && p.requestBar && p.cancel && p.extra);
    QVERIFY(p.requestBar->isHidden()); // until the device reports a figure

    QCOMPARE(d.windowType(), Qt::SplashScreen); // frameless, no title bar
    QCOMPARE(d.parentWidget(), &parent);
    QCOMPARE(p.caption->text(), QStringLiteral("<h2>Пожалуйста, подождите</h2>"));
    QCOMPARE(p.text->text(), QStringLiteral("<h3>") + text + QStringLiteral("</h3>"));
    QCOMPARE(p.cancel->text(), QStringLiteral("Отмена"));
    QCOMPARE(p.extra->text(), QStringLiteral("Поиск"));

    // The dialog has not been shown, so isVisible() would be false for each part. isHidden() tells
    // what was hidden on purpose.
    QCOMPARE(!p.animation->isHidden(), animationShown);
    QCOMPARE(!p.bar->isHidden(), barShown);
    QCOMPARE(!p.cancel->isHidden(), cancelVisible);
    QCOMPARE(!p.extra->isHidden(), extVisible);
    QCOMPARE(d.isCancelOperationEnabled(), cancelVisible);
    // A fresh QProgressBar stands one below its minimum, at -1, so zero here means that the dialog
    // set it.
    if (mode == 0)
        QCOMPARE(p.bar->value(), 0);

    // Flipped from what the constructor was given, so that both directions are covered by the
    // rows.
    d.setCancelOperationEnabled(!cancelVisible);
    QCOMPARE(d.isCancelOperationEnabled(), !cancelVisible);
}

void TestWaitDialog::progressAccepts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("ops");
    // Counts from the first op, including the "range" that only sets up the counter. A wait ends
    // on a step that brings the counter to the maximum or beyond.
    QTest::addColumn<int>("closesAt"); // index of the op that accepts, -1 none

    QTest::newRow("third step of 0..3")
        << 0 << QStringList{"range 0 3", "inc", "inc", "inc"} << 3;
    // The step takes the counter from 0 to 5, past the maximum of 3, so overshooting accepts as
    // well.
    QTest::newRow("one step of 5 over 0..3") << 0 << QStringList{"range 0 3", "inc 5"} << 1;
    // Setting 3 of 3 leaves the dialog open. The following step makes it 4, and that is what
    // accepts.
    QTest::newRow("set to the maximum waits for the next step")
        << 0 << QStringList{"range 0 3", "set 3", "inc"} << 2;
    // The counter starts at 2 and the maximum drops from 5 to 2 without ending the wait; the step
    // to 3 ends it.
    QTest::newRow("maximum lowered to the counter waits for the next step")
        << 0 << QStringList{"range 2 5", "max 2", "inc"} << 2;
    QTest::newRow("busy animation accepts without a bar")
        << 1 << QStringList{"set 0", "max 2", "inc", "inc"} << 3;
    QTest::newRow("setters alone never accept")
        << 0 << QStringList{"range 4 4", "set 9", "max 1", "range 5 5"} << -1;
    // A device's percentage is no step: 20 of 8 pages must not end the wait.
    QTest::newRow("request figures neither count nor accept")
        << 0 << QStringList{"range 0 3", "busy 20", "inc", "busy 1", "busy 255", "inc", "busy 100", "inc"} << 7;
    // The figure 2 equals the maximum while the counter is only at 1. The wait ends with the
    // second step, at index 4.
    QTest::newRow("request figure at the counter's maximum")
        << 0 << QStringList{"range 0 2", "inc", "busy 2", "busy 50", "inc"} << 4;
    QTest::newRow("request figures alone never accept")
        << 1 << QStringList{"set 0", "max 1", "busy 99", "busy 100", "busy 255"} << -1;
}

void TestWaitDialog::progressAccepts()
{
    QFETCH(int, mode);
    QFETCH(QStringList, ops);
    QFETCH(int, closesAt);

    QWidget parent;
    QWaitDialog d(&parent, mode, QString(), false, false, QString());
    QVector<bool> openAfter;
    const int r = execWith(d, [&] {
        // Visibility is noted right after each op, so a dialog that closes too early or too late
        // shows at the index where it went wrong.
        for (const QString &op : ops) {
            applyOp(d, op);
            openAfter << d.isVisible();
        }
        // Rows that accept nowhere are ended here with result 0, well before the watchdog would
        // make it -1.
        if (d.isVisible())
            d.systemReject();
    });

    QVector<bool> expected;
    // With closesAt 2 and three ops this gives open, open, closed; with -1 each entry is open.
    for (int i = 0; i < ops.size(); ++i)
        expected << (closesAt < 0 || i < closesAt);
    QCOMPARE(openAfter, expected);
    QCOMPARE(r, closesAt < 0 ? 0 : 1);
}

void TestWaitDialog::counterAndBarKeptApart()
{
    QWaitDialog d(nullptr, 0, QString(), false, false, QString());
    const Parts p(d);

    d.setProgress(0, 10);
    // The counter takes the value all the same, so from here on the two differ: 50 against 0.
    d.setProgress(50); // beyond the bar's range: the bar ignores it
    QCOMPARE(d.progress(), 50);
    QCOMPARE(p.bar->value(), 0);

    d.setMaxProgress(100);
    QCOMPARE(p.bar->maximum(), 100);
    // The bar moves on from its own value and does not catch up with the counter: 51 against 1. As
    // 51 is below 100, the step does not accept either.
    d.incProgress();
    QCOMPARE(d.progress(), 51);
    QCOMPARE(p.bar->value(), 1);
    QCOMPARE(d.result(), 0);

    // the same counters through the property system
    QVERIFY(d.setProperty("maxProgress", 60));
    // setProperty() returns true only for a declared property, so these checks also catch a
    // property that was renamed or dropped.
    QVERIFY(d.setProperty("progress", 7));
    QCOMPARE(d.property("progress").toInt(), 7);
    QCOMPARE(d.property("maxProgress").toInt(), 60);
    QCOMPARE(p.bar->value(), 7);
    QCOMPARE(p.bar->maximum(), 60);
}

// The device's figure for the request being served shows in a bar of its
// own, in percent, and goes when the counter moves on to the next step.
void TestWaitDialog::requestProgressShownApart()
{
    QWaitDialog d(nullptr, 0, QString(), false, false, QString());
    const Parts p(d);
    d.setProgress(0, 8);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Taken without the request bar, to show that the window grows for it and shrinks back
    // afterwards.
    const int height = d.height();

    d.setRequestProgress(20);
    QCOMPARE(d.requestProgress(), 20);
    QCOMPARE(d.progress(), 0);
    QCOMPARE(d.maxProgress(), 8);
    QCOMPARE(p.bar->value(), 0);
    QVERIFY(p.requestBar->isVisible());
    QCOMPARE(p.requestBar->text(), QStringLiteral("Выполнение операции USB-stick: 20%"));
    QVERIFY(d.height() > height); // room made for it

    d.setRequestProgress(255); // more than done is done
    QCOMPARE(d.requestProgress(), 100);
    QCOMPARE(p.requestBar->text(), QStringLiteral("Выполнение операции USB-stick: 100%"));
    QCOMPARE(d.progress(), 0);

    d.incProgress(); // the next request has a figure of its own
    QCOMPARE(d.progress(), 1);
    QCOMPARE(p.bar->value(), 1);
    // -1 stands for no figure at all, as distinct from a request that has reported 0 percent.
    QCOMPARE(d.requestProgress(), -1);
    QVERIFY(p.requestBar->isHidden());
    QCOMPARE(d.height(), height);

    // Each remaining way to set the counter or its maximum has to clear the figure too, even
    // setProgress(0, 5), which finds the counter at 0 already. The common std::function type is
    // needed because each lambda has a type of its own.
    for (const auto &moveCounter : {std::function<void()>([&d] { d.setProgress(0); }),
                                    std::function<void()>([&d] { d.setProgress(0, 5); }),
                                    std::function<void()>([&d] { d.setMaxProgress(9); })}) {
        // Shown anew in each round, or the bar would still be hidden from the round before and
        // prove nothing.
        d.setRequestProgress(40);
        QVERIFY(p.requestBar->isVisible());
        moveCounter();
        QCOMPARE(d.requestProgress(), -1);
        QVERIFY(p.requestBar->isHidden());
    }
    QVERIFY(d.isVisible());
    QCOMPARE(d.result(), 0);
}

void TestWaitDialog::earlyResult_data()
{
    // "before" completes ahead of exec(), "show" in the middle of showing, and "queued" from the
    // event loop, through a timer set before exec() is called.
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("cancelVisible");
    QTest::addColumn<int>("result");

    QTest::newRow("accept before exec") << "before" << "accept" << false << 1;
    QTest::newRow("system reject before exec") << "before" << "systemReject" << false << 0;
    QTest::newRow("last step before exec") << "before" << "incProgress" << false << 1;
    // The user's way out is gated by the cancel button, so this row has to show it; the program's
    // own calls need no such permission.
    QTest::newRow("cancel before exec, cancel shown") << "before" << "reject" << true << 0;
    QTest::newRow("accept while showing") << "show" << "accept" << false << 1;
    QTest::newRow("system reject while showing") << "show" << "systemReject" << false << 0;
    QTest::newRow("accept queued before exec") << "queued" << "accept" << false << 1;
}

void TestWaitDialog::earlyResult()
{
    QFETCH(QString, when);
    QFETCH(QString, what);
    QFETCH(bool, cancelVisible);
    QFETCH(int, result);

    QWidget parent;
    QWaitDialog d(&parent, 0, QString(), cancelVisible, false, QString());
    // With a maximum of 1, the single step in the incProgress row is already the last one.
    d.setProgress(0, 1);
    QSignalSpy finished(&d, &QDialog::finished);

    // a completion that the request's own sending brings about
    auto complete = [&d, what] {
        if (what == QLatin1String("accept"))
            d.accept();
        else if (what == QLatin1String("systemReject"))
            d.systemReject();
        else if (what == QLatin1String("incProgress"))
            d.incProgress();
        else
            static_cast<QDialog &>(d).reject(); // the gate, as Escape reaches it
    };

    ShowWatcher watcher;
    // Installed before the completion is triggered, so that no showing goes uncounted.
    d.installEventFilter(&watcher);
    if (when == QLatin1String("before"))
        complete();
    else if (when == QLatin1String("show"))
        watcher.onShow = complete;
    else
        QTimer::singleShot(0, &d, complete);

    // No action is passed, so a lost completion leaves nothing but the watchdog to end the wait,
    // and -1 comes back.
    QCOMPARE(execWith(d, {}), result);
    QVERIFY(!d.isVisible());
    // One completion has to give one signal, whether it came before exec() or while it was
    // running.
    QCOMPARE(finished.count(), 1);
    if (when == QLatin1String("before"))
        QCOMPARE(watcher.shows, 0); // nothing left to wait for: never shown
}

// Since exec() honours a result that came before it, the result of a finished run must not be
// taken for one. Three runs of one dialog give 1, 0 and 1, and a leftover would end the second
// before its function ran.
void TestWaitDialog::reuseAfterExec()
{
    QWidget parent;
    QWaitDialog d(&parent, 1, QString(), false, false, QString());

    QCOMPARE(execWith(d, [&d] { d.accept(); }), 1);
    // a finished run leaves nothing behind: the next one waits again
    QCOMPARE(execWith(d, [&d] {
                 QVERIFY(d.isVisible());
                 d.systemReject();
             }),
             0);
    // and takes a completion that comes before it
    d.accept();
    QCOMPARE(execWith(d, {}), 1);
}

// e.g. its parent going away: exec() returns instead of waiting on nothing
void TestWaitDialog::deletedWhileWaiting()
{
    // The guarded pointer turns null when the dialog is destroyed, so the test can check the
    // deletion without touching the dead object.
    QPointer<QWaitDialog> d = new QWaitDialog(nullptr, 1, QString(), false, false, QString());
    // The dialog is deleted inside its own exec(), which then returns 0. The helper does not use
    // the dialog after that, and its timers are tied to it.
    QCOMPARE(execWith(*d, [d] { delete d.data(); }), 0);
    QVERIFY(d.isNull());
}

void TestWaitDialog::userRejection_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("cancelVisible");
    QTest::addColumn<bool>("rejectedBefore");
    // True where the user's action itself ends the wait. That takes a visible cancel button or, as
    // the last row shows, an earlier rejection by the program.
    QTest::addColumn<bool>("closes");

    QTest::newRow("cancel button") << "click" << true << false << true;
    QTest::newRow("escape, cancel shown") << "escape" << true << false << true;
    QTest::newRow("close, cancel shown") << "close" << true << false << true;
    QTest::newRow("escape, cancel hidden") << "escape" << false << false << false;
    QTest::newRow("close, cancel hidden") << "close" << false << false << false;
    QTest::newRow("escape, cancel hidden, after a system reject")
        << "escape" << false << true << true;
}

void TestWaitDialog::userRejection()
{
    QFETCH(QString, action);
    QFETCH(bool, cancelVisible);
    QFETCH(bool, rejectedBefore);
    QFETCH(bool, closes);

    QWidget parent;
    QWaitDialog d(&parent, 0, QStringLiteral("Запись"), cancelVisible, false, QString());
    // A complete first run, so the rejection is over and done with before the user's action in the
    // second run.
    if (rejectedBefore)
        QCOMPARE(execWith(d, [&d] { d.systemReject(); }), 0);

    bool openAfterAction = true;
    const int r = execWith(d, [&] {
        // The parts are looked up only here, where the dialog is already on the screen and the
        // button can take a click.
        if (action == QLatin1String("click"))
            QTest::mouseClick(Parts(d).cancel, Qt::LeftButton);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        openAfterAction = d.isVisible();
        if (openAfterAction)
            d.systemReject(); // the program can always end it
    });
    QCOMPARE(openAfterAction, !closes);
    // Zero comes back whether the user or the fallback ended the wait, so only openAfterAction
    // tells which of them did.
    QCOMPARE(r, 0);
    QVERIFY(!d.isVisible());
}

void TestWaitDialog::asideWhileAsked_data()
{
    // Steps separated by commas, carried out in order while the dialog is aside. "accept,comeBack"
    // ends the wait first and then tries to show it.
    QTest::addColumn<QString>("outcome"); // how the wait goes on after the question
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("shownAgain");

    QTest::newRow("goes on, then done") << "comeBack,accept" << 1 << true;
    QTest::newRow("given up while aside") << "systemReject,comeBack" << 0 << false;
    QTest::newRow("done while aside") << "accept,comeBack" << 1 << false;
}

// Out of sight while a question is open, the wait goes on: only its own
// end ends exec(), and a wait that ended while aside is not shown again.
void TestWaitDialog::asideWhileAsked()
{
    QFETCH(QString, outcome);
    QFETCH(int, result);
    QFETCH(bool, shownAgain);

    QWidget parent;
    QWaitDialog d(&parent, 1, QStringLiteral("Чтение"), false, false, QString());
    bool hiddenAside = false;
    bool stillWaiting = false;
    bool visibleAfter = false;
    const int r = execWith(d, [&] {
        // Hiding a dialog normally ends its exec(), so stepping aside has to hide it without
        // letting that happen.
        d.stepAside();
        hiddenAside = !d.isVisible() && d.isAside();
        // A turn of the loop while aside: exec() must still be running.
        QTimer::singleShot(0, &d, [&] {
            stillWaiting = true;
            for (const QString &step : outcome.split(QLatin1Char(','))) {
                if (step == QLatin1String("comeBack")) {
                    d.comeBack();
                    // Read straight after comeBack(), before a later step can close the dialog. It
                    // stays false if the wait was over already.
                    visibleAfter = d.isVisible();
                } else if (step == QLatin1String("accept")) {
                    d.accept();
                } else {
                    d.systemReject();
                }
            }
        });
    });
    QVERIFY(hiddenAside);
    QVERIFY(stillWaiting);
    QCOMPARE(r, result);
    QCOMPARE(visibleAfter, shownAgain);
    QVERIFY(!d.isVisible());
    // The state is cleared even when comeBack() had nothing left to show.
    QVERIFY(!d.isAside());
}

void TestWaitDialog::extraButton()
{
    QWidget parent;
    QWaitDialog d(&parent, 1, QString(), false, true, QStringLiteral("Поиск"));
    QSignalSpy clicked(&d, &QWaitDialog::extButtonClicked);

    bool openAfterClicks = false;
    const int r = execWith(d, [&] {
        const Parts p(d);
        // Clicked twice to show that the first click neither closes the dialog nor disables the
        // button.
        QTest::mouseClick(p.extra, Qt::LeftButton);
        QTest::mouseClick(p.extra, Qt::LeftButton);
        openAfterClicks = d.isVisible();
        // Turning the operation off takes the button out of sight, and the wait itself goes on
        // until it is accepted.
        d.setExtOperationEnabled(false);
        QVERIFY(p.extra->isHidden());
        d.accept();
    });
    QCOMPARE(clicked.count(), 2);
    QVERIFY(openAfterClicks);
    QCOMPARE(r, 1);
}

void TestWaitDialog::textsAndSizing()
{
    QWaitDialog d(nullptr, 0, QStringLiteral("Начало"), true, true, QStringLiteral("Ещё"));
    const Parts p(d);

    // The constructor wraps its text in heading tags while setText() passes the text through as it
    // is. Captions are wrapped in both cases.
    d.setText(QStringLiteral("Шаг 2"));
    QCOMPARE(p.text->text(), QStringLiteral("Шаг 2")); // later texts are not headings
    d.setCaption(QStringLiteral("Поиск пульта"));
    QCOMPARE(p.caption->text(), QStringLiteral("<h2>Поиск пульта</h2>"));
    d.restoreCaption();
    QCOMPARE(p.caption->text(), QStringLiteral("<h2>Пожалуйста, подождите</h2>"));
    d.setCancelButtonText(QStringLiteral("Закрыть"));
    QCOMPARE(p.cancel->text(), QStringLiteral("Закрыть"));
    d.restoreCancelButtonText();
    QCOMPARE(p.cancel->text(), QStringLiteral("Отмена"));

    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d, 5000));
    // Measured once the window is exposed, when the layout has given it its real size.
    const QSize before = d.size();
    const QString longText(200, QLatin1Char('W'));
    d.setCancelButtonText(longText);
    d.setExtButtonText(longText);
    // Neither button setter resizes the window, so it does not jump during a wait that only
    // changes a label.
    QCOMPARE(d.size(), before); // button texts are fitted later
    d.setText(QStringLiteral("Шаг 3"));
    // The new text is as short as the one before, so the added width can come only from the long
    // button texts, fitted now that setText() sizes the window.
    QVERIFY(d.width() > before.width());
    d.hide();
}

PORTIVO_TEST(TestWaitDialog)
#include "tst_waitdialog.moc"
