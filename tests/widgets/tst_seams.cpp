/*
 * Drives real message boxes and desktop openers, then swaps both for recording replacements, to
 * pin down how prompts and launchers behave and can be exchanged. For a real box a polling timer
 * is armed first, because the prompt blocks in its own event loop; the timer copies what the box
 * shows into a record, answers it, and the test compares the record afterwards. The scripted
 * prompt and the recording launcher become the current object for the whole process, so the
 * earlier one has to be current again when a test ends. Opening a file is checked with a URL
 * handler and with a shell script placed first on PATH.
 */
#include "common/scriptedprompt.h"
#include "common/testregistry.h"

#include "widgets/qdesktoplauncher.h"
#include "widgets/qlauncher.h"
#include "widgets/qmessageboxprompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// QTest columns and QFETCH need these types known to the meta-type system, and the macro has to
// stand outside every namespace.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

using Button = QMessageBox::StandardButton;

// What the box on the screen showed.
struct Seen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget *parent = nullptr;
    // Keyed by standard button. A button that is not a standard one, such as the details button,
    // lands under NoButton.
    QMap<Button, QString> buttonTexts;
    Button defaultButton = QMessageBox::NoButton;
    QString details;
};

// Acts on the next message box as a user would, once it is open. A box still
// open after a few seconds is closed so that nothing waits for a person.
void whenBoxOpens(std::function<void(QMessageBox *)> act, Seen *seen)
{
    // The caller is about to block in the box's own event loop, so a timer has to do the watching.
    // It ticks every 10 ms and gives up on tick 501, after about five seconds without a box.
    auto *poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, act, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (++*waited > 500) {
                qWarning("no message box opened");
                poll->deleteLater();
            }
            return;
        }
        // Stopped at once because deleteLater() takes effect only when an event loop gets control
        // again; a tick before then would act on the same box a second time.
        poll->stop();
        poll->deleteLater();
        // Everything is copied before act() runs, since answering the box may close it and the
        // pointer is of no use to the test after that.
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->parent = box->parentWidget();
        for (QAbstractButton *b : box->buttons())
            seen->buttonTexts.insert(Button(box->standardButton(b)), b->text());
        // defaultButton() is null on a box without one, which is recorded as NoButton so that it
        // compares directly with the question's own field.
        seen->defaultButton = box->defaultButton() ? Button(box->standardButton(box->defaultButton()))
                                                   : QMessageBox::NoButton;
        seen->details = box->detailedText();
        act(box);
        // The box is the timer's context object, so a box destroyed within the five seconds takes
        // this call with it.
        QTimer::singleShot(5000, box, [box] {
            qWarning("message box left open");
            box->done(QMessageBox::NoButton);
        });
    });
    poll->start(10);
}

// Keeps each request in order and reports success without starting anything. The error string is
// left untouched, so a caller may pass null.
class RecordingLauncher : public QLauncher
{
public:
    QStringList installers;
    QList<QUrl> urls;

    bool startInstaller(const QString &path, QString *) override
    {
        installers << path;
        return true;
    }
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return true;
    }
};

// Receives what QDesktopServices would hand to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler(), so it has to stay an
    // invokable slot that takes one QUrl.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the one
// it is named after. A helper placed among these slots would be run as a test too.
class TestSeams : public QObject
{
    Q_OBJECT

private slots:
    void messageBox_data();
    void messageBox();
    void scriptedAnswers();
    void unscriptedQuestionFails();
    void launcherInjection();
    void desktopLauncher();
    void openerTellsAFailureLater_data();
    void openerTellsAFailureLater();
};

// An escapeButton of NoButton leaves the choice to the box. The rows then expect Cancel from Yes,
// No and Cancel, No from Yes and No, and the only button from a box that has just one.
void TestSeams::messageBox_data()
{
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<Button>("defaultButton");
    QTest::addColumn<Button>("escapeButton");
    QTest::addColumn<bool>("ownTexts"); // "Да" / "Нет" instead of the toolkit's
    QTest::addColumn<QString>("action"); // click <button> | escape | enter
    QTest::addColumn<Button>("answer");
    QTest::addColumn<QString>("details");

    using B = QMessageBox;
    QTest::newRow("notice, OK clicked")
        << B::Warning << B::StandardButtons(B::Ok) << B::NoButton << B::NoButton << false << "click" << B::Ok
        << QString();
    QTest::newRow("exit question, Yes clicked")
        << B::Information << (B::Yes | B::No) << B::No << B::NoButton << false << "click" << B::Yes << QString();
    QTest::newRow("exit question, Enter takes the default")
        << B::Information << (B::Yes | B::No) << B::No << B::NoButton << false << "enter" << B::No << QString();
    QTest::newRow("yes/no, Escape gives No")
        << B::Question << (B::Yes | B::No) << B::NoButton << B::NoButton << false << "escape" << B::No << QString();
    QTest::newRow("save question, Escape gives Cancel")
        << B::Information << (B::Yes | B::No | B::Cancel) << B::Cancel << B::NoButton << false << "escape"
        << B::Cancel << QString();
    QTest::newRow("notice, Escape gives its one button")
        << B::Critical << B::StandardButtons(B::Ok) << B::NoButton << B::NoButton << false << "escape" << B::Ok
        << QString();
    QTest::newRow("own texts, Нет default and Escape")
        << B::Warning << (B::Yes | B::No) << B::No << B::No << true << "escape" << B::No << QString();
    QTest::newRow("own texts, Да clicked")
        << B::Warning << (B::Yes | B::No) << B::Yes << B::NoButton << true << "click" << B::Yes << QString();
    // The details button is one more button on the box; Escape answers as
    // without it.
    QTest::newRow("notice with details, Escape gives its one button")
        << B::Warning << B::StandardButtons(B::Ok) << B::NoButton << B::NoButton << false << "escape" << B::Ok
        << QStringLiteral("первая строка\nвторая строка");
    QTest::newRow("yes/no with details, Escape gives No")
        << B::Question << (B::Yes | B::No) << B::NoButton << B::NoButton << false << "escape" << B::No
        << QStringLiteral("подробности");
    QTest::newRow("notice with details, OK clicked")
        << B::Warning << B::StandardButtons(B::Ok) << B::NoButton << B::NoButton << false << "click" << B::Ok
        << QStringLiteral("подробности");
}

// The program's own prompt shows a real box with what it was given, and the
// scripted prompt's Escape answers as that box does.
void TestSeams::messageBox()
{
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(Button, defaultButton);
    QFETCH(Button, escapeButton);
    QFETCH(bool, ownTexts);
    QFETCH(QString, action);
    QFETCH(Button, answer);
    QFETCH(QString, details);

    // The box gets a parent that is really on the screen; its address is compared with the
    // recorded parent below.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 5000));

    QUserPrompt::Question q;
    q.icon = icon;
    q.title = QStringLiteral("Выход");
    q.text = QStringLiteral("Вы действительно хотите выйти из программы?");
    q.buttons = buttons;
    q.defaultButton = defaultButton;
    q.escapeButton = escapeButton;
    if (ownTexts) {
        q.buttonTexts.insert(QMessageBox::Yes, QStringLiteral("Да"));
        q.buttonTexts.insert(QMessageBox::No, QStringLiteral("Нет"));
    }
    q.details = details;

    Seen seen;
    // Armed before ask(), which returns only once the box is answered. The record is a local that
    // outlives that call, so the timer can write to it through the pointer.
    whenBoxOpens(
        [action, answer](QMessageBox *box) {
            if (action == QLatin1String("click"))
                box->button(answer)->click();
            else if (action == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::keyClick(box, Qt::Key_Return);
        },
        &seen);
    QMessageBoxPrompt prompt;
    // The timer fires inside this call and answers the box, so the record is complete when ask()
    // returns.
    QCOMPARE(prompt.ask(&window, q), answer);

    QCOMPARE(seen.title, q.title);
    QCOMPARE(seen.text, q.text);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.parent, &window);
    QCOMPARE(seen.defaultButton, defaultButton);
    QCOMPARE(seen.details, details);
    // The details button contributes NoButton, which is zero, so it leaves the union unchanged and
    // the set still equals what the question asked for.
    QMessageBox::StandardButtons shown;
    for (Button b : seen.buttonTexts.keys())
        shown |= b;
    QCOMPARE(shown, buttons);
    // Only the texts the question supplied are compared. The others come from the toolkit and may
    // depend on its language.
    for (auto it = q.buttonTexts.cbegin(); it != q.buttonTexts.cend(); ++it)
        QCOMPARE(seen.buttonTexts.value(it.key()), it.value());
    // The scripted answer is worked out from the question alone, without a box, so tests that rely
    // on it are only as good as its agreement with the real one.
    if (action == QLatin1String("escape"))
        QCOMPARE(ScriptedPrompt::escapeAnswer(q), answer);
}

void TestSeams::scriptedAnswers()
{
    QWidget window;
    // Kept as an address so that the end of the test can tell that the very same prompt is current
    // again.
    QUserPrompt *const before = &QUserPrompt::current();
    {
        // Constructing the prompt makes it current and destroying it puts the earlier one back;
        // the inner block exists to end its life before the last check.
        ScriptedPrompt prompt;
        QCOMPARE(&QUserPrompt::current(), static_cast<QUserPrompt *>(&prompt));

        QString textWhileOpen;
        // Answers are used up in the order they are queued. The first question gets Yes, the
        // second gets what Escape gives for Yes, No and Cancel, which is Cancel, and the third
        // runs the function with the question it is answering.
        prompt.answer(QMessageBox::Yes)
            .answerEscape()
            .answer([&textWhileOpen](const QUserPrompt::Question &q) {
                textWhileOpen = q.text;
                return QMessageBox::Retry;
            });

        QCOMPARE(QUserPrompt::information(&window, QStringLiteral("Выход"),
                                          QStringLiteral("Вы действительно хотите выйти из программы?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
                 QMessageBox::Yes);
        QCOMPARE(QUserPrompt::warning(nullptr, QStringLiteral("Внимание"), QStringLiteral("Продолжить?"),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
                 QMessageBox::Cancel);
        QCOMPARE(QUserPrompt::question(nullptr, QStringLiteral("Вопрос"), QStringLiteral("Повторить?"),
                                       QMessageBox::Retry | QMessageBox::Abort),
                 QMessageBox::Retry);
        QCOMPARE(textWhileOpen, QStringLiteral("Повторить?"));
        // With the queue empty, the answers that follow can come only from answerAlways().
        QCOMPARE(prompt.pending(), 0);

        // Asked twice below, because a standing answer must not be used up by the first question
        // as a queued one is.
        prompt.answerAlways(QMessageBox::Ok);
        QCOMPARE(QUserPrompt::critical(nullptr, QStringLiteral("Ошибка"), QStringLiteral("Нет связи")),
                 QMessageBox::Ok);
        QCOMPARE(QUserPrompt::critical(nullptr, QStringLiteral("Ошибка"), QStringLiteral("Нет связи")),
                 QMessageBox::Ok);

        const auto &asked = prompt.asked();
        // Three queued answers and two standing ones make five entries, in the order asked:
        // information, warning, question and two critical.
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked[0].parent.data(), &window);
        QCOMPARE(asked[0].question.icon, QMessageBox::Information);
        QCOMPARE(asked[0].question.title, QStringLiteral("Выход"));
        QCOMPARE(asked[0].question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked[0].question.defaultButton, QMessageBox::No);
        QCOMPARE(asked[1].question.icon, QMessageBox::Warning);
        QCOMPARE(asked[2].question.icon, QMessageBox::Question);
        QCOMPARE(asked[4].question.icon, QMessageBox::Critical);
        QCOMPARE(asked[4].answer, QMessageBox::Ok);
        // A standing answer counts as scripted, just like a queued one.
        QVERIFY(asked[4].scripted);
    }
    QCOMPARE(&QUserPrompt::current(), before); // the program's own boxes again
}

void TestSeams::unscriptedQuestionFails()
{
    ScriptedPrompt prompt;
    // The expectation applies to the next check that runs, which has to be the failing one inside
    // question(). Were nothing to fail there, the comparison below would pass and be reported as
    // an unexpected pass. Continue lets the later checks run.
    QEXPECT_FAIL("", "a question nobody scripted fails the test that asked it", Continue);
    const Button answer = QUserPrompt::question(nullptr, QStringLiteral("Вопрос"), QStringLiteral("Удалить?"));
    QCOMPARE(answer, QMessageBox::No); // answered as Escape would
    QCOMPARE(prompt.asked().size(), 1);
    QVERIFY(!prompt.asked().at(0).scripted);
}

void TestSeams::launcherInjection()
{
    QLauncher *const before = &QLauncher::current();
    RecordingLauncher recording;
    // install() returns the launcher installed before, and null means that none was, although
    // current() already had a default to give.
    QCOMPARE(QLauncher::install(&recording), nullptr);
    QCOMPARE(&QLauncher::current(), static_cast<QLauncher *>(&recording));

    QVERIFY(QLauncher::current().startInstaller(QStringLiteral("/data/update_portivo.exe")));
    QVERIFY(QLauncher::current().openUrl(QUrl(QStringLiteral("file:///opt/portivo/manual.pdf"))));
    QCOMPARE(recording.installers, QStringList{QStringLiteral("/data/update_portivo.exe")});
    QCOMPARE(recording.urls.size(), 1);

    // Installing null brings the default back. It has to happen before the local launcher goes out
    // of scope, or current() would refer to a destroyed object.
    QCOMPARE(QLauncher::install(nullptr), static_cast<QLauncher *>(&recording));
    QCOMPARE(&QLauncher::current(), before);
    QVERIFY(dynamic_cast<QDesktopLauncher *>(before));
}

void TestSeams::desktopLauncher()
{
    QDesktopLauncher launcher;

    // opening goes to the desktop services
    UrlCatcher catcher;
    // Takes over the file scheme so that opening the manual reaches the catcher and starts no
    // viewer; the manual need not exist.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    const QUrl manual = QUrl::fromLocalFile(QStringLiteral("/opt/portivo/manual.pdf"));
    QVERIFY(launcher.openUrl(manual));
    // The handler is removed while the catcher is still alive, and later file URLs go to the
    // desktop again.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls, QList<QUrl>{manual});

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    // The directory is still empty, so the path is well formed but names no file.
    QVERIFY(!launcher.startInstaller(dir.filePath(QStringLiteral("update_portivo.exe")), &error));
    QVERIFY2(error.contains(QStringLiteral("не найден")), qPrintable(error));
#ifndef Q_OS_WIN
    // The same path now names a file, so the refusal below has to have another reason, and its
    // text must mention Windows.
    QFile installer(dir.filePath(QStringLiteral("update_portivo.exe")));
    QVERIFY(installer.open(QIODevice::WriteOnly));
    installer.close();
    // Emptied so that the text checked next can come only from the second call.
    error.clear();
    QVERIFY(!launcher.startInstaller(installer.fileName(), &error));
    QVERIFY2(error.contains(QStringLiteral("Windows")), qPrintable(error));
#endif
}

void TestSeams::openerTellsAFailureLater_data()
{
    // The code the fake opener exits with. Zero must stay silent; 3 and 4 must each report one
    // failure.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("failed");
    QTest::newRow("an application took the file") << 0 << false;
    QTest::newRow("no method available for opening it") << 3 << true;
    QTest::newRow("the application failed") << 4 << true;
}

// On the free desktops the file goes to xdg-open, which answers only once it
// has looked for an application: its answer comes back to the caller.
void TestSeams::openerTellsAFailureLater()
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    QSKIP("xdg-open is the free desktops' opener");
#else
    QFETCH(int, exitCode);
    QFETCH(bool, failed);

    QTemporaryDir dir;
    const QString asked = dir.filePath(QStringLiteral("asked"));
    // Carries the name the launcher looks up, so that the lookup on PATH finds this script.
    QFile opener(dir.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // The script writes its first argument, without a newline, to the file named by %1 and exits
    // with %2. The '%s' reaches the shell intact, because QString::arg() replaces only markers
    // with a number.
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n").arg(asked).arg(exitCode).toUtf8());
    opener.close();
    // Without the execute permission the lookup on PATH would pass over the script.
    QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // Put in front, so the script wins over an installed xdg-open while the other programs stay
    // reachable.
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
    // A failed check returns from the function at once; the guard restores PATH on that way out as
    // well, so later tests do not inherit the fake opener.
    const auto restore = qScopeGuard([path] { qputenv("PATH", path); });

    QDesktopLauncher launcher;
    // The space and the Cyrillic letters show that the path arrives as one argument and as a plain
    // path, not split or percent-encoded.
    const QString manual = dir.filePath(QStringLiteral("руководство пользователя.pdf"));
    int failures = 0;
    // True means only that the opener was started. With exit code 3 this still succeeds, and the
    // callback raises the counter afterwards.
    QVERIFY(launcher.openUrl(QUrl::fromLocalFile(manual), [&failures] { ++failures; }));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(asked), 5000);
    // The answer comes after the opener ended.
    QTest::qWait(200);
    // In the row with exit code 0 the counter already matches at the first look, so only the wait
    // above gives a wrong report time to show up.
    QTRY_COMPARE_WITH_TIMEOUT(failures, failed ? 1 : 0, 5000);
    QFile told(asked);
    QVERIFY(told.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(told.readAll()), manual);
#endif
}

// The include after this line is needed because the classes with Q_OBJECT are defined in a source
// file, not in a header.
PORTIVO_TEST(TestSeams)
#include "tst_seams.moc"
