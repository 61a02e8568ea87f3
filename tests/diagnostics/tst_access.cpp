// The stick's access control against the simulated stick on a real port:
// the level read on connect and after every command, log-in and log-out,
// setting, changing and deleting the password, the forgotten-password reset
// and what the frame log shows of a password.

#include "common/configurationstesthooks.h"
#include "widgets/qwaitdialog.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/qconfigregistry.h"
#include "diagnostics/diagnostics.h"
#include "link/framelogmask.h"
#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "remotes/qdatabase_manager.h"
#include "sim/simcodec.h"
#include "sim/simwords.h"
#include "stickwindow.h"

#include "ui_mainwindow.h"
#include "common/sticksessiontesthooks.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QtTest>

#include <memory>

namespace sw = SimWords;

// QTest columns and QFETCH store their values as metatypes, so both types are declared here. The
// macro specialises a Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QModem::MODEM_PROTECTION_T)
Q_DECLARE_METATYPE(SimState)

namespace {

// A marker in the answer lists, not a password: script() turns it into a cancelled input. An empty
// string is different, since it is an input confirmed with nothing typed.
const QString cancelled = QStringLiteral("<cancel>");

// The stick holds the password as UTF-8 bytes, so its length there differs from the character
// count: "Пароль12" has 8 characters and 14 bytes.
SimState withPassword(SimState::Protection level, const QString &password)
{
    SimState state;
    state.protect(level, password.toUtf8());
    return state;
}

// "0305/1 <payload hex>" for each accepted request.
QStringList wire(const SimStick &stick)
{
    QStringList lines;
    for (const SimRequest &r : stick.requests()) {
        if (!r.isAccepted())
            continue;
        // The command is padded to four hex digits and the argument is decimal, so command 0x0305
        // with argument 1 gives "0305/1".
        QString line = QStringLiteral("%1/%2").arg(r.command, 4, 16, QLatin1Char('0')).arg(r.argument);
        // The payload is added as UTF-8 text, which lets the expected lists spell passwords out.
        // Short frames are listed without theirs.
        if (!r.payload.isEmpty() && !r.isShort)
            line += QLatin1Char(' ') + QString::fromUtf8(r.payload);
        lines.append(line);
    }
    return lines;
}

// Covers the message questions only, each as "title / text". Password inputs are kept apart by the
// prompt and are read through askedTitles().
QStringList shownTexts(const ScriptedPrompt &prompt)
{
    QStringList texts;
    for (const ScriptedPrompt::Asked &a : prompt.asked())
        texts.append(a.question.title + QStringLiteral(" / ") + a.question.text);
    return texts;
}

// Replaces the two markers with the texts QModem gives for those statuses, so the data rows need
// not repeat its wording. Only an exact match is replaced; other texts pass through. The bad-data
// text ends by asking whether to try again, which is why tests answer it with Yes or No and the
// rest with Ok.
QStringList expand(QStringList texts)
{
    QModem modem;
    modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_AUTHORIZE);
    for (QString &text : texts) {
        if (text == QLatin1String("<denied>"))
            text = QStringLiteral("Ошибка авторизации / ") + modem.errorText(MODEM_STATUS_ACCESS_DENIED);
        else if (text == QLatin1String("<bad data>"))
            text = QStringLiteral("Ошибка / ") + modem.errorText(MODEM_STATUS_BAD_DATA)
                + QStringLiteral(" Повторить попытку?");
    }
    return texts;
}

QStringList askedTitles(const ScriptedPrompt &prompt)
{
    QStringList titles;
    for (const QUserPrompt::TextQuestion &q : prompt.askedTexts())
        titles.append(q.title);
    return titles;
}

// Queues the inputs in the order in which the program will ask for them. It has to run before the
// action under test, because that action asks while it is still running.
void script(ScriptedPrompt &prompt, const QStringList &answers)
{
    for (const QString &a : answers) {
        if (a == cancelled)
            prompt.cancelText();
        else
            prompt.answerText(a);
    }
}

const QString authError = QStringLiteral("Ошибка авторизации");
// Texts of the link's own reports, filled in from the program's words.
const QString denied = QStringLiteral("<denied>");
const QString badData = QStringLiteral("<bad data>");
const QString loginFailed =
    QStringLiteral("Ошибка авторизации / Ошибка при авторизации: неверный пароль либо отмена операции пользователем");
// Two separate limits apply to a new password. This text is about UTF-8 bytes, where the rows
// below show 20 accepted and 21 refused; lengthRule is about characters, from 6 to 10.
const QString tooLong = QStringLiteral("Ошибка / Введен слишком длинный пароль");
const QString empty = QStringLiteral("Ошибка / Пароль не может быть пустым");
const QString lengthRule = QStringLiteral("Внимание / Пароль должен быть длиной от 6 до 10 символов");
const QString mismatch = QStringLiteral("Внимание / Пароли не совпадают");

} // namespace

// Each test function gets a new prompt and a new window with its stick. The usual course is to
// start the stick in a chosen state, read the level once, clear the stick's log, script the
// answers and run one action. The test then compares the messages shown, the requests on the wire
// and the menus. The log is cleared after the first read so that the expected lists hold only what
// the action itself sent.
class TestAccess : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The prompt is made before the window and destroyed after it, so it is there for as long
        // as the window can ask something.
        prompt = std::make_unique<ScriptedPrompt>();
        rig = std::make_unique<StickWindow>();
    }
    void cleanup()
    {
        // A wait that only ended because the watchdog stepped in fails the test, even if its other
        // checks passed. The window may already be gone, since searchFindsTheStickAtItsLevel()
        // drops it.
        if (rig)
            QCOMPARE(rig->watchdogFired(), 0);
        rig.reset();
        prompt.reset();
    }

    void privilegesSetTheMenus_data();
    void privilegesSetTheMenus();
    void twoBytePrivilegesAreNoAnswer();
    void connectReadsTheLevelFourth_data();
    void connectReadsTheLevelFourth();
    void searchFindsTheStickAtItsLevel_data();
    void searchFindsTheStickAtItsLevel();
    void logIn_data();
    void logIn();
    void logOut();
    void levelShownWithoutRequest_data();
    void levelShownWithoutRequest();
    void newPasswordRules_data();
    void newPasswordRules();
    void changePassword_data();
    void changePassword();
    void deletePassword_data();
    void deletePassword();
    void resetPolls();
    void resetCancelledBetweenPolls();
    void resetNeedsAUnit();
    void frameLogHidesPasswords_data();
    void frameLogHidesPasswords();
    void passwordsNeverLogged();
    void passwordFramesZeroedOnceOver_data();
    void passwordFramesZeroedOnceOver();

private:
    bool start(const SimState &state = SimState())
    {
        if (!rig->start(state))
            return false;
        // Opening the port does not go through a full connect here, so the data source is set by
        // hand.
        ConfigurationsTestHooks::dataSource(rig->window->configs()) = DATA_SOURCE_MODEM;
        return true;
    }
    void readLevel()
    {
        // A failed check in a helper leaves the helper only. The test is marked as failed, but its
        // function runs on.
        QVERIFY(rig->window->diagnostics().get_modem_privilegies());
    }
    // Checks the level together with the menu state that follows from it. No password counts as
    // full access: the administrator item is ticked and saving is enabled, but the work mode menu
    // and the two password items are disabled because there is nothing to log in to or remove. The
    // administrator level enables all of these, and the user level disables saving and clearing
    // the memory.
    void checkMenus(QModem::MODEM_PROTECTION_T level)
    {
        Ui_MainWindow *ui = form(rig->window);
        const bool user = level == QModem::MODEM_PROTECTION_USER;
        QCOMPARE(rig->window->stick().modem().protectionMode(), level);
        QCOMPARE(ui->actionAdminMode->isChecked(), !user);
        QCOMPARE(ui->actionUserMode->isChecked(), user);
        QCOMPARE(ui->menuWorkMode->isEnabled(), level != QModem::MODEM_PROTECTION_NONE);
        QCOMPARE(ui->actionClearPassword->isEnabled(), level != QModem::MODEM_PROTECTION_NONE);
        QCOMPARE(ui->actionForgetPassword->isEnabled(), level != QModem::MODEM_PROTECTION_NONE);
        QCOMPARE(ui->actionSaveToModem->isEnabled(), !user);
        QCOMPARE(ui->actionClearmemory->isEnabled(), !user);
    }
    // Counts what the stick recorded for one command, without the isAccepted() filter that wire()
    // applies.
    int requests(quint16 command) const { return rig->stick.requestsFor(command).size(); }

    // Declared ahead of rig, so that it is also destroyed after it when the test object goes.
    std::unique_ptr<ScriptedPrompt> prompt;
    std::unique_ptr<StickWindow> rig;
};

// The starting level differs from the expected one wherever the answer should change it, so a read
// that did nothing would fail. The rows with 4 and 0x7F start at the level they expect, because
// there the point is that it stays.
void TestAccess::privilegesSetTheMenus_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QModem::MODEM_PROTECTION_T>("before");
    QTest::addColumn<QModem::MODEM_PROTECTION_T>("level");

    using M = QModem;
    // The length is given because a QByteArray made from a plain literal would stop at the zero
    // byte and be empty.
    QTest::newRow("0: no password") << QByteArray("\x00", 1) << M::MODEM_PROTECTION_USER << M::MODEM_PROTECTION_NONE;
    QTest::newRow("1: user level") << QByteArray("\x01") << M::MODEM_PROTECTION_ADMIN << M::MODEM_PROTECTION_USER;
    QTest::newRow("2: no password") << QByteArray("\x02") << M::MODEM_PROTECTION_USER << M::MODEM_PROTECTION_NONE;
    QTest::newRow("3: administrator") << QByteArray("\x03") << M::MODEM_PROTECTION_USER << M::MODEM_PROTECTION_ADMIN;
    QTest::newRow("4 keeps the user level") << QByteArray("\x04") << M::MODEM_PROTECTION_USER
                                            << M::MODEM_PROTECTION_USER;
    QTest::newRow("0x7F keeps no password") << QByteArray("\x7F") << M::MODEM_PROTECTION_NONE
                                            << M::MODEM_PROTECTION_NONE;
    // Together with the two rows above: an unknown value keeps the user level or no password, but
    // it does not keep the administrator level, which falls to user.
    QTest::newRow("0xFF does not confirm an administrator") << QByteArray("\xFF") << M::MODEM_PROTECTION_ADMIN
                                                            << M::MODEM_PROTECTION_USER;
}

void TestAccess::privilegesSetTheMenus()
{
    QFETCH(QByteArray, answer);
    QFETCH(QModem::MODEM_PROTECTION_T, before);
    QFETCH(QModem::MODEM_PROTECTION_T, level);

    SimState state;
    state.privilegesAnswer = answer;
    QVERIFY(start(state));
    MainWindow &w = *rig->window;
    // Set past the link, so the level before the read is known without another request in the
    // stick's log.
    StickSessionTestHooks::modem(w.stick()).setProtectionMode(before);
    // Switched on first, because leaving the mode can only be seen if it was on.
    w.stick().set_modem_stand_alone_mode(true);

    readLevel();
    // One request and no repeat: reading the level is command 0x0105 with argument 0 and no
    // payload listed.
    QCOMPARE(wire(rig->stick), QStringList{QStringLiteral("0105/0")});
    checkMenus(level);
    // The user level leaves the stand-alone mode; the others keep it.
    QCOMPARE(w.stick().modem().standAloneMode(), level != QModem::MODEM_PROTECTION_USER);
    QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(prompt->asked().isEmpty());
}

void TestAccess::twoBytePrivilegesAreNoAnswer()
{
    SimState state;
    // The first byte alone would mean administrator. As the level stays at user, the test shows
    // that the length is checked and the first byte is not simply taken.
    state.privilegesAnswer = QByteArray("\x03\x00", 2);
    QVERIFY(start(state));
    MainWindow &w = *rig->window;
    // The wait runs to its end in this test, so it is shortened to half a second.
    StickSessionTestHooks::setListenTimeout(w.stick(), 500);
    StickSessionTestHooks::modem(w.stick()).setProtectionMode(QModem::MODEM_PROTECTION_USER);
    // Nothing more comes: the wait fails as a wrong answer, asked once.
    prompt->answer(QMessageBox::No);
    QVERIFY(!w.diagnostics().get_modem_privilegies());
    QCOMPARE(w.stick().modem().protectionMode(), QModem::MODEM_PROTECTION_USER);
    QCOMPARE(prompt->asked().size(), 1);
    checkMenus(QModem::MODEM_PROTECTION_USER);
}

// These rows also serve the port search test below, so the columns have to suit both.
void TestAccess::connectReadsTheLevelFourth_data()
{
    QTest::addColumn<SimState>("state");
    QTest::addColumn<QModem::MODEM_PROTECTION_T>("level");
    QTest::newRow("no password: full access") << SimState() << QModem::MODEM_PROTECTION_NONE;
    // The stick starts at the user level with a password set, and connecting must not ask for that
    // password.
    QTest::newRow("password: restricted")
        << withPassword(SimState::ProtectionUser, QStringLiteral("секрет1")) << QModem::MODEM_PROTECTION_USER;
}

void TestAccess::connectReadsTheLevelFourth()
{
    QFETCH(SimState, state);
    QFETCH(QModem::MODEM_PROTECTION_T, level);
    QVERIFY(start(state));
    MainWindow &w = *rig->window;
    // As a fresh connection leaves it.
    w.stick().set_interface_status(true);

    QVERIFY(w.stick().run_modem_operation_list(MODEM_OPERATION_LIST_CONNECT));
    const QList<quint16> commands = rig->commands();
    // Guards the two at() calls below, which need indexes 3 and 4 to exist.
    QVERIFY(commands.size() > 4);
    // Index 3 is the fourth accepted request. The level has to be known at this point, ahead of
    // the configuration numbers at index 4.
    QCOMPARE(commands.at(3), sw::MODEM_COMMAND_GET_PRIVILEGES);
    QCOMPARE(commands.at(4), sw::MODEM_COMMAND_GET_CONFIG_NUMBERS);
    // The connect list reads the level a single time, so nothing later in the list repeats it.
    QCOMPARE(commands.count(sw::MODEM_COMMAND_GET_PRIVILEGES), 1);
    checkMenus(level);
    QVERIFY(prompt->asked().isEmpty());
}

void TestAccess::searchFindsTheStickAtItsLevel_data()
{
    connectReadsTheLevelFourth_data();
}

// As the run command starts it: the window finds the stick by itself.
void TestAccess::searchFindsTheStickAtItsLevel()
{
    QFETCH(SimState, state);
    QFETCH(QModem::MODEM_PROTECTION_T, level);
    // This test builds its own window and stick, so the ones from init() go first. cleanup() copes
    // with the empty pointer.
    rig.reset();

    QTemporaryDir dir;
    // The settings path still pointed into the folder that was removed together with the rig, so
    // it is moved to a live one before the window is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    SimStick stick(state);
    QVERIFY(stick.start());
    const QString path = stick.devicePath();
    // The search is given the simulated port alone, so real ports of the machine are left
    // untouched. The earlier source is kept and put back at the end, because this setting is
    // shared by the whole process.
    const QAutoConnectTool::PortSource saved = QAutoConnectTool::setPortSource([path] { return QStringList{path}; });
    MainWindow::setAutoconnectEnabled(true);
    static char program[] = "portivo";
    static char *argv[] = {program, nullptr};
    {
        // The inner block destroys the window while the stick, the folder and the port source are
        // still in place.
        MainWindow w(nullptr, 1, argv, nullptr);
        RemoteControlsTestHooks::database(w.remotes())->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
        w.show();
        // The window works through its event loop, so the test polls: first until the stick has
        // become the data source, then until no transaction is running. Checking the level before
        // that could catch it half way.
        QTRY_VERIFY_WITH_TIMEOUT(w.configs().data_source() == DATA_SOURCE_MODEM, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE, 5000);
        // Gives a late request or question time to appear before the checks.
        QTest::qWait(200);
        const bool user = level == QModem::MODEM_PROTECTION_USER;
        QCOMPARE(w.stick().modem().protectionMode(), level);
        QCOMPARE(form(w)->actionAdminMode->isChecked(), !user);
        QCOMPARE(form(w)->actionUserMode->isChecked(), user);
        QCOMPARE(form(w)->actionSaveToModem->isEnabled(), !user);
        QVERIFY(prompt->asked().isEmpty());
        // The search and the database are stopped by hand before the window leaves the block; for
        // the other tests the destructor of StickWindow sees to the database.
        StickSessionTestHooks::endSearch(w.stick());
        RemoteControlsTestHooks::database(w.remotes())->quit();
        RemoteControlsTestHooks::database(w.remotes())->wait();
    }
    MainWindow::setAutoconnectEnabled(false);
    QAutoConnectTool::setPortSource(saved);
}

// Each row gives what is typed, the messages that follow, the requests sent and the level in the
// end. The stick starts at the user level with the password "Пароль12".
void TestAccess::logIn_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QModem::MODEM_PROTECTION_T>("level");

    const QString right = QStringLiteral("Пароль12");
    QTest::newRow("right password") << QStringList{right} << QStringList{}
                                    << QStringList{QStringLiteral("0205/1 ") + right, QStringLiteral("0105/0")}
                                    << QModem::MODEM_PROTECTION_ADMIN;
    // A refusal shows two messages, first the stick's denial and then the failed log-in. The level
    // is still read afterwards, and it stays at user.
    QTest::newRow("wrong password")
        << QStringList{QStringLiteral("Пароль13")}
        << QStringList{denied,
                       loginFailed}
        << QStringList{QStringLiteral("0205/1 Пароль13"), QStringLiteral("0105/0")} << QModem::MODEM_PROTECTION_USER;
    // Empty, overlong and cancelled inputs are stopped before the link, so not even the level is
    // read.
    QTest::newRow("empty") << QStringList{QString()} << QStringList{empty} << QStringList{}
                           << QModem::MODEM_PROTECTION_USER;
    QTest::newRow("21 bytes") << QStringList{QStringLiteral("абвгдеёжзик")} << QStringList{tooLong}
                              << QStringList{} << QModem::MODEM_PROTECTION_USER;
    QTest::newRow("cancelled") << QStringList{cancelled} << QStringList{} << QStringList{}
                               << QModem::MODEM_PROTECTION_USER;
}

void TestAccess::logIn()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sent);
    QFETCH(QModem::MODEM_PROTECTION_T, level);

    QVERIFY(start(withPassword(SimState::ProtectionUser, QStringLiteral("Пароль12"))));
    MainWindow &w = *rig->window;
    readLevel();
    // Drops the level read just made, which would otherwise stand first in the list compared
    // below.
    rig->stick.clearLog();
    script(*prompt, answers);
    // One Ok for each message expected, queued ahead because the messages come up inside
    // trigger().
    for (int i = 0; i < shown.size(); ++i)
        prompt->answer(QMessageBox::Ok);

    // As the menu runs it: the click has toggled the item already.
    form(w)->actionAdminMode->trigger();
    // A refusal reads the level once more a little later.
    QTest::qWait(300);

    QCOMPARE(shownTexts(*prompt), expand(shown));
    // Exactly one input, also after a wrong password: the program does not ask again by itself.
    QCOMPARE(askedTitles(*prompt), QStringList{QStringLiteral("Ввод пароля")});
    const QUserPrompt::TextQuestion &q = prompt->askedTexts().first();
    QCOMPARE(q.label, QStringLiteral("Введите пароль администратора для обеспечения полного доступа к USB-stick"));
    QCOMPARE(q.echo, QLineEdit::Password);
    QVERIFY(q.text.isEmpty());
    QStringList log = wire(rig->stick);
    // After a wrong password the log is the log-in, "0105/0" and "0105/0" again, which shrinks to
    // the two entries expected. How often the level was read is therefore not checked here.
    log.removeDuplicates(); // the late read after a refusal
    QCOMPARE(log, sent);
    checkMenus(level);
}

void TestAccess::logOut()
{
    QVERIFY(start(withPassword(SimState::ProtectionAdmin, QStringLiteral("Пароль12"))));
    MainWindow &w = *rig->window;
    readLevel();
    checkMenus(QModem::MODEM_PROTECTION_ADMIN);
    rig->stick.clearLog();

    form(w)->actionUserMode->trigger();
    // Logging out uses the log-in command with argument 0, and the level is read after it. The
    // extra brackets keep the macro from splitting the list at its comma.
    QCOMPARE(wire(rig->stick), (QStringList{QStringLiteral("0205/0"), QStringLiteral("0105/0")}));
    // wire() leaves out the payload of short frames, so its absence has to be checked on the
    // request itself.
    QVERIFY(rig->stick.requestsFor(sw::MODEM_COMMAND_AUTHORIZE).first().payload.isEmpty());
    checkMenus(QModem::MODEM_PROTECTION_USER);
    QVERIFY(prompt->asked().isEmpty());
}

// Each row clicks the item that already matches the level, so there is nothing to ask the stick.
void TestAccess::levelShownWithoutRequest_data()
{
    QTest::addColumn<SimState>("state");
    QTest::addColumn<bool>("adminItem");
    QTest::addColumn<QModem::MODEM_PROTECTION_T>("level");
    QTest::newRow("user item at the user level: stand-alone left")
        << withPassword(SimState::ProtectionUser, QStringLiteral("Пароль12")) << false
        << QModem::MODEM_PROTECTION_USER;
    // Without a password the administrator item is the ticked one, as checkMenus() expects for
    // that level.
    QTest::newRow("administrator item with no password") << SimState() << true << QModem::MODEM_PROTECTION_NONE;
    QTest::newRow("administrator item at the administrator level")
        << withPassword(SimState::ProtectionAdmin, QStringLiteral("Пароль12")) << true
        << QModem::MODEM_PROTECTION_ADMIN;
}

void TestAccess::levelShownWithoutRequest()
{
    QFETCH(SimState, state);
    QFETCH(bool, adminItem);
    QFETCH(QModem::MODEM_PROTECTION_T, level);
    QVERIFY(start(state));
    MainWindow &w = *rig->window;
    readLevel();
    // Comes after readLevel(), because reading the user level would switch the mode off again.
    w.stick().set_modem_stand_alone_mode(true);
    rig->stick.clearLog();

    // Clicking the ticked item unticks it before the slot runs.
    (adminItem ? form(w)->actionAdminMode : form(w)->actionUserMode)->trigger();
    QTest::qWait(100);
    QCOMPARE(rig->stick.requestCount(), 0);
    // The user item leaves the stand-alone mode even though the level does not change; the
    // administrator item keeps it.
    QCOMPARE(w.stick().modem().standAloneMode(), adminItem);
    checkMenus(level);
    // Neither a message nor a password input: clicking the administrator item must not ask for a
    // password when full access is already there.
    QVERIFY(prompt->asked().isEmpty() && prompt->askedTexts().isEmpty());
}

// The last column is the password the stick should hold; when it is empty, nothing may be sent. A
// valid run takes two answers, the new password and its repetition, so rows that are asked again
// have three.
void TestAccess::newPasswordRules_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("set");

    // The length is checked before the repetition is asked for. The first answer is therefore used
    // up by the rule message, and the other two form the valid pair.
    QTest::newRow("5 characters: asked again")
        << QStringList{QStringLiteral("abcde"), QStringLiteral("abcdef"), QStringLiteral("abcdef")}
        << QStringList{lengthRule} << QStringLiteral("abcdef");
    QTest::newRow("11 characters: asked again")
        << QStringList{QStringLiteral("abcdefghijk"), QStringLiteral("abcdefghij"), QStringLiteral("abcdefghij")}
        << QStringList{lengthRule} << QStringLiteral("abcdefghij");
    QTest::newRow("empty: asked again")
        << QStringList{QString(), QStringLiteral("секрет"), QStringLiteral("секрет")} << QStringList{lengthRule}
        << QStringLiteral("секрет");
    // The upper edge of both limits at once: 10 characters at two bytes each make 20 bytes.
    QTest::newRow("10 Cyrillic letters, 20 bytes: taken")
        << QStringList{QStringLiteral("абвгдежзий"), QStringLiteral("абвгдежзий")} << QStringList{}
        << QStringLiteral("абвгдежзий");
    // Seven characters satisfy the length rule, but each takes three bytes, which makes 21. This
    // ends the input instead of asking again, so there is only one answer.
    QTest::newRow("7 characters, 21 bytes: too long, ended")
        << QStringList{QString::fromUtf8("€€€€€€€")} << QStringList{tooLong} << QString();
    QTest::newRow("repetition differs: ended")
        << QStringList{QStringLiteral("abcdef"), QStringLiteral("abcdeg")} << QStringList{mismatch} << QString();
    QTest::newRow("repetition cancelled: nothing sent")
        << QStringList{QStringLiteral("abcdef"), cancelled} << QStringList{} << QString();
    QTest::newRow("new password cancelled") << QStringList{cancelled} << QStringList{} << QString();
}

void TestAccess::newPasswordRules()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, shown);
    QFETCH(QString, set);

    QVERIFY(start());
    MainWindow &w = *rig->window;
    readLevel();
    rig->stick.clearLog();
    script(*prompt, answers);
    for (int i = 0; i < shown.size(); ++i)
        prompt->answer(QMessageBox::Ok);

    w.diagnostics().admin_password_set();

    QCOMPARE(shownTexts(*prompt), expand(shown));
    // No scripted answer is left over, which shows that the program asked exactly as often as the
    // row says. Without this an input ended too early could go unnoticed.
    QCOMPARE(prompt->pending(), 0);
    // Nothing was set, so the stick must have seen no request at all, not even a read of the
    // level.
    if (set.isEmpty()) {
        QCOMPARE(rig->stick.requestCount(), 0);
        checkMenus(QModem::MODEM_PROTECTION_NONE);
        return;
    }
    // Argument 1 of command 0x0305 sets a password. Argument 0 of the same command deletes one, as
    // the next tests show.
    QCOMPARE(wire(rig->stick), (QStringList{QStringLiteral("0305/1 ") + set, QStringLiteral("0105/0")}));
    QCOMPARE(rig->stick.state().password, set.toUtf8());
    QCOMPARE(askedTitles(*prompt).last(), QStringLiteral("Повтор нового пароля"));
    // Whoever sets the password holds the administrator level.
    checkMenus(QModem::MODEM_PROTECTION_ADMIN);
}

// The stick is asked for a change in two steps, the deletion with the current password and then
// the setting of the new one. The rows cover both steps succeeding, the first refused and the
// second refused.
void TestAccess::changePassword_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("setFails");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QModem::MODEM_PROTECTION_T>("level");

    QTest::newRow("right current password")
        << QStringLiteral("старый1") << false << QStringList{}
        << QStringList{QStringLiteral("0305/0 старый1"), QStringLiteral("0305/1 новый12"), QStringLiteral("0105/0")}
        << QStringLiteral("новый12").toUtf8() << QModem::MODEM_PROTECTION_ADMIN;
    // The refused deletion ends the change: one request, and the old password stays on the stick.
    // deletePassword() differs here, as it reads the level after a refusal too.
    QTest::newRow("wrong current password: nothing more, level not read")
        << QStringLiteral("старый2") << false
        << QStringList{denied}
        << QStringList{QStringLiteral("0305/0 старый2")} << QStringLiteral("старый1").toUtf8()
        << QModem::MODEM_PROTECTION_USER;
    // The old password is already gone when the new one fails, so the stick ends up open to
    // everyone. The level has to be read again, because the menus would otherwise still show the
    // user level.
    QTest::newRow("set fails after the delete: told, level read")
        << QStringLiteral("старый1") << true
        << QStringList{badData,
                       QStringLiteral("Внимание / Текущий пароль удален, но новый пароль не установлен. USB-stick "
                                      "сейчас работает без пароля администратора.")}
        << QStringList{QStringLiteral("0305/0 старый1"), QStringLiteral("0305/1 новый12"), QStringLiteral("0105/0")}
        << QByteArray() << QModem::MODEM_PROTECTION_NONE;
}

void TestAccess::changePassword()
{
    QFETCH(QString, current);
    QFETCH(bool, setFails);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sent);
    QFETCH(QByteArray, password);
    QFETCH(QModem::MODEM_PROTECTION_T, level);

    QVERIFY(start(withPassword(SimState::ProtectionUser, QStringLiteral("старый1"))));
    MainWindow &w = *rig->window;
    readLevel();
    rig->stick.clearLog();
    if (setFails) {
        // The deletion goes through; the new password is refused.
        rig->stick.planFaultFor(sw::MODEM_COMMAND_SET_PASSWORD, SimFault(), 1);
        // Deleting and setting share one command word, so the faults are used up in order: the
        // empty one by the deletion, status 4 by the setting.
        rig->stick.planFaultFor(sw::MODEM_COMMAND_SET_PASSWORD, SimFault::status(0x0004), 1);
        // No declines to repeat the refused request, and Ok closes the warning that the stick now
        // has no password.
        prompt->answer(QMessageBox::No).answer(QMessageBox::Ok);
    } else if (!shown.isEmpty()) {
        prompt->answer(QMessageBox::Ok);
    }
    script(*prompt, {current, QStringLiteral("новый12"), QStringLiteral("новый12")});

    w.diagnostics().admin_password_set();
    QTest::qWait(300); // a late read would show here

    // All three inputs are collected before the first request goes out, so even the row with a
    // wrong current password is asked for the new one and its repetition.
    QCOMPARE(askedTitles(*prompt), (QStringList{QStringLiteral("Ввод текущего пароля"),
                                                QStringLiteral("Ввод нового пароля"),
                                                QStringLiteral("Повтор нового пароля")}));
    QCOMPARE(shownTexts(*prompt), expand(shown));
    QCOMPARE(wire(rig->stick), sent);
    QCOMPARE(rig->stick.state().password, password);
    checkMenus(level);
}

void TestAccess::deletePassword_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QModem::MODEM_PROTECTION_T>("level");

    QTest::newRow("right password")
        << QStringLiteral("старый1") << QStringList{}
        << QStringList{QStringLiteral("0305/0 старый1"), QStringLiteral("0105/0")} << QModem::MODEM_PROTECTION_NONE;
    // One denial and no second message, unlike a failed log-in, so a single Ok is enough.
    QTest::newRow("wrong password: level read once")
        << QStringLiteral("старый2")
        << QStringList{denied}
        << QStringList{QStringLiteral("0305/0 старый2"), QStringLiteral("0105/0")} << QModem::MODEM_PROTECTION_USER;
    QTest::newRow("empty: nothing sent") << QString() << QStringList{empty} << QStringList{}
                                         << QModem::MODEM_PROTECTION_USER;
    QTest::newRow("21 bytes: nothing sent") << QStringLiteral("абвгдеёжзик") << QStringList{tooLong}
                                            << QStringList{} << QModem::MODEM_PROTECTION_USER;
}

void TestAccess::deletePassword()
{
    QFETCH(QString, current);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sent);
    QFETCH(QModem::MODEM_PROTECTION_T, level);

    QVERIFY(start(withPassword(SimState::ProtectionUser, QStringLiteral("старый1"))));
    MainWindow &w = *rig->window;
    readLevel();
    rig->stick.clearLog();
    prompt->answerText(current);
    for (int i = 0; i < shown.size(); ++i)
        prompt->answer(QMessageBox::Ok);

    w.diagnostics().admin_password_clear();
    // Leaves time for a late request. The list is compared with its duplicates, so a second read
    // of the level would fail the test.
    QTest::qWait(300);

    QCOMPARE(shownTexts(*prompt), expand(shown));
    QCOMPARE(wire(rig->stick), sent);
    checkMenus(level);
}

// The reset repeats command 0x0405 until the stick grants it, then reads the level. It needs a
// current unit, so number 2 is set up both in the stick's state and in the registry.
void TestAccess::resetPolls()
{
    SimState state = withPassword(SimState::ProtectionUser, QStringLiteral("забыт12"));
    state.units[2] = SimUnit();
    state.currentUnit = 2;
    // One entry for each poll: 1 lets the polling go on and 0 grants the reset. Three entries give
    // the three requests expected below.
    state.resetPolls = {1, 1, 0};
    QVERIFY(start(state));
    MainWindow &w = *rig->window;
    rig->addUnit(2, true);
    readLevel();
    rig->stick.clearLog();

    w.diagnostics().run_protection_clear();

    QCOMPARE(wire(rig->stick), (QStringList{QStringLiteral("0405/0"), QStringLiteral("0405/0"),
                                            QStringLiteral("0405/0"), QStringLiteral("0105/0")}));
    QVERIFY(rig->stick.state().password.isEmpty());
    checkMenus(QModem::MODEM_PROTECTION_NONE);
    QVERIFY(prompt->asked().isEmpty());
    // The wait dialog must be gone on return, not merely hidden, as findChildren() would find a
    // hidden one too.
    QVERIFY(w.findChildren<QWaitDialog *>().isEmpty());
}

void TestAccess::resetCancelledBetweenPolls()
{
    SimState state = withPassword(SimState::ProtectionUser, QStringLiteral("забыт12"));
    state.units[2] = SimUnit();
    state.currentUnit = 2;
    // There is no 0 in the list, so the reset has not been granted when the user cancels.
    state.resetPolls = {1};
    QVERIFY(start(state));
    MainWindow &w = *rig->window;
    rig->addUnit(2, true);
    readLevel();
    rig->stick.clearLog();

    // The user cancels once the second poll has been answered, while the
    // third one is armed.
    int pollsAtCancel = -1;
    // run_protection_clear() returns only when the reset is over, so the cancel has to come from a
    // timer that fires in the event loop meanwhile.
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        // Acts once only, and not before the stick has recorded two polls.
        if (pollsAtCancel >= 0 || requests(sw::MODEM_COMMAND_PROTECTION_CLEAR) < 2)
            return;
        for (QWaitDialog *dialog : w.findChildren<QWaitDialog *>()) {
            pollsAtCancel = requests(sw::MODEM_COMMAND_PROTECTION_CLEAR);
            // Calls the slot by its name, as cancelling the dialog does. The watchdog goes through
            // systemReject() instead.
            QMetaObject::invokeMethod(dialog, "reject");
        }
    });
    watcher.start();
    w.diagnostics().run_protection_clear();
    watcher.stop();
    // Long enough for the armed third poll to go out if cancelling had failed to stop it; the
    // count below must still be 2.
    QTest::qWait(1200);

    QCOMPARE(pollsAtCancel, 2);
    QCOMPARE(requests(sw::MODEM_COMMAND_PROTECTION_CLEAR), 2);
    // A cancelled reset also ends by reading the level, so the menus match the stick again.
    QCOMPARE(wire(rig->stick).last(), QStringLiteral("0105/0"));
    QCOMPARE(rig->stick.state().password, QByteArray("забыт12"));
    checkMenus(QModem::MODEM_PROTECTION_USER);
}

// Goes through the menu's entry point instead of calling run_protection_clear() directly, and adds
// no unit to the registry beforehand.
void TestAccess::resetNeedsAUnit()
{
    QVERIFY(start(withPassword(SimState::ProtectionUser, QStringLiteral("забыт12"))));
    MainWindow &w = *rig->window;
    readLevel();
    rig->stick.clearLog();
    // No unit chosen: nothing to ask.
    w.diagnostics().admin_password_forget();
    QCOMPARE(rig->stick.requestCount(), 0);
    checkMenus(QModem::MODEM_PROTECTION_USER);
}

void TestAccess::frameLogHidesPasswords_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("logged");

    const QByteArray login = SimCodec::dataFrame(sw::MODEM_COMMAND_AUTHORIZE, 1, "geheim1");
    // The first nine bytes stay readable and each byte after them becomes a star, so the logged
    // frame keeps its length.
    QByteArray hidden = login.left(9) + QByteArray(login.size() - 9, '*');
    QTest::newRow("log-in") << login << hidden;
    // The argument has higher bits set as well, and the frame must still be recognised as one that
    // carries a password.
    const QByteArray set = SimCodec::dataFrame(sw::MODEM_COMMAND_SET_PASSWORD, 0x3001, "geheim1");
    QTest::newRow("set or delete, numbered") << set << (set.left(9) + QByteArray(set.size() - 9, '*'));
    const QByteArray logout = SimCodec::dataFrame(sw::MODEM_COMMAND_AUTHORIZE, 0, QByteArray());
    // Without a payload two bytes follow the first nine, and these are hidden as well.
    QTest::newRow("log-out: check value hidden") << logout << (logout.left(9) + "**");
    const QByteArray read = SimCodec::dataFrame(sw::MODEM_COMMAND_READ_PARAM, 0, QByteArray("\x82\x00", 2));
    QTest::newRow("other command: as it is") << read << read;
    // Holds the values 0x05 and 0x02, which are also the bytes of the log-in command, yet it must
    // be logged unchanged.
    const QByteArray shortFrame = SimCodec::shortFrame(0, 0x05, 0x02, 1, 2, 3, 4);
    QTest::newRow("short frame: as it is") << shortFrame << shortFrame;
    // Twelve bytes are left of the frame, nine readable and three hidden. An incomplete frame must
    // not give away the start of a password.
    QTest::newRow("cut short: hidden from the payload on") << login.left(12) << (login.left(9) + "***");
    // The command takes bytes 5 and 6, so six bytes hold only its first half and nothing of the
    // payload.
    QTest::newRow("header only") << login.left(6) << login.left(6);
}

void TestAccess::frameLogHidesPasswords()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, logged);
    QCOMPARE(frameForLog(frame), logged);
}

// Runs every action that sends a password, one after the other on the same stick: log-in, change
// and deletion. Each step needs the one before it to succeed, and the empty password at the end
// shows that they all did.
void TestAccess::passwordsNeverLogged()
{
    const QString old = QStringLiteral("старый1");
    const QString fresh = QStringLiteral("новый12");
    QVERIFY(start(withPassword(SimState::ProtectionUser, old)));
    MainWindow &w = *rig->window;
    readLevel();
    script(*prompt, {old});
    w.diagnostics().admin_mode_clicked();
    // The current password first, then the new one and its repetition.
    script(*prompt, {old, fresh, fresh});
    w.diagnostics().admin_password_set();
    script(*prompt, {fresh});
    w.diagnostics().admin_password_clear();
    QCOMPARE(rig->stick.state().password, QByteArray());

    // An empty log would pass the checks in the loop as well, so the password frames are counted:
    // one for the log-in, two for the change and one for the deletion make 4.
    int passwordFrames = 0;
    for (const StickWindow::LogLine &line : qAsConst(rig->log)) {
        QVERIFY(!line.frame.contains(old.toUtf8()));
        QVERIFY(!line.frame.contains(fresh.toUtf8()));
        QVERIFY(!line.text.contains(old) && !line.text.contains(fresh));
        // Bytes 5 and 6 hold the command, low byte first, so 05 02 is 0x0205 and 05 03 is 0x0305.
        // More than nine bytes means that something follows the part left readable.
        if (line.frame.size() > 9 && (line.frame.mid(5, 2) == QByteArray("\x05\x02") || line.frame.mid(5, 2) == QByteArray("\x05\x03")))
            ++passwordFrames;
    }
    QCOMPARE(passwordFrames, 4);
    // What went out was the password itself.
    QCOMPARE(rig->stick.requestsFor(sw::MODEM_COMMAND_AUTHORIZE).first().payload, old.toUtf8());
}

// The last column is the number of frames with a password that go out. A denied log-in is not
// repeated and counts one, a repeat after bad data makes two, and a change makes two, for the
// deletion and the setting.
void TestAccess::passwordFramesZeroedOnceOver_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("badDataFirst"); // the first password frame is answered "bad data", then repeated
    QTest::addColumn<int>("passwordFrames");

    QTest::newRow("log-in") << "log-in" << QStringLiteral("старый1") << false << 1;
    QTest::newRow("log-in refused") << "log-in" << QStringLiteral("старый2") << false << 1;
    QTest::newRow("log-in repeated after bad data") << "log-in" << QStringLiteral("старый1") << true << 2;
    QTest::newRow("change: delete, then set") << "change" << QStringLiteral("старый1") << false << 2;
    QTest::newRow("delete") << "delete" << QStringLiteral("старый1") << false << 1;
}

void TestAccess::passwordFramesZeroedOnceOver()
{
    QFETCH(QString, operation);
    QFETCH(QString, typed);
    QFETCH(bool, badDataFirst);
    QFETCH(int, passwordFrames);

    QVERIFY(start(withPassword(SimState::ProtectionUser, QStringLiteral("старый1"))));
    MainWindow &w = *rig->window;
    readLevel();
    rig->stick.clearLog();
    const QString fresh = QStringLiteral("новый12");
    if (badDataFirst) {
        // Applies to one request only, so the repeat that Yes asks for goes through.
        rig->stick.planFaultFor(sw::MODEM_COMMAND_AUTHORIZE, SimFault::status(0x0004), 1);
        prompt->answer(QMessageBox::Yes);
    } else if (typed != QLatin1String("старый1")) {
        // A wrong password brings up two messages, the denial and the failed log-in.
        prompt->answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    }

    // Copies of the frames as the link held them when their answers came:
    // they share the link's buffers, so they show what those hold later.
    QList<QByteArray> held;
    const QMetaObject::Connection c =
        connect(w.stick().interface_manager(), &QInterface_Manager::signal_proc_incoming_message, this, [&] {
            const QByteArray frame = w.stick().interface_manager()->last_command().frame;
            // A frame is kept only if it still carries its password when the answer arrives. One
            // zeroed too early would be missing from the list, and the size check below would
            // fail.
            if (frameCarriesPassword(frame))
                held.append(frame);
        });
    if (operation == QLatin1String("log-in")) {
        script(*prompt, {typed});
        w.diagnostics().admin_mode_clicked();
    } else if (operation == QLatin1String("change")) {
        script(*prompt, {typed, fresh, fresh});
        w.diagnostics().admin_password_set();
    } else {
        script(*prompt, {typed});
        w.diagnostics().admin_password_clear();
    }
    QTest::qWait(300);
    // The handler refers to the local list, so the connection ends before the list is read and
    // goes out of scope.
    disconnect(c);

    // What went out was the password itself, the repeat included.
    QList<QByteArray> sent;
    // Log-in and set or delete are the two commands that carry a password, and their payloads are
    // gathered in the order sent. This shows that the zeroing did not reach a frame before it went
    // out.
    for (const SimRequest &r : rig->stick.requests())
        if (r.isAccepted() && (r.command == sw::MODEM_COMMAND_AUTHORIZE || r.command == sw::MODEM_COMMAND_SET_PASSWORD))
            sent.append(r.payload);
    QCOMPARE(sent.size(), passwordFrames);
    QCOMPARE(sent.first(), typed.toUtf8());
    if (operation == QLatin1String("change"))
        QCOMPARE(sent.last(), fresh.toUtf8());

    // One kept frame for each one sent, so the loop below cannot pass on an empty list.
    QCOMPARE(held.size(), passwordFrames);
    // The whole frame must be zero at its full length, not just the payload. Both sides are turned
    // into hex so that a failure prints readable bytes.
    for (const QByteArray &frame : qAsConst(held))
        QCOMPARE(frame.toHex(' '), QByteArray(frame.size(), '\0').toHex(' '));
    QVERIFY(!frameCarriesPassword(w.stick().interface_manager()->last_command().frame));
}

PORTIVO_TEST(TestAccess)
#include "tst_access.moc"
