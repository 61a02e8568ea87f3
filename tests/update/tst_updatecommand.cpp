/*
 * Drives the update command of a real MainWindow, from the check to flashing or installing. A
 * LoopbackHttpServer takes the place of the update server, ScriptedPrompt answers questions and
 * dialogs, ScriptedVerifier decides on signatures, and FlashRig supplies the window and a
 * simulated stick. Answers have to be scripted before update_software_from_internet() or
 * update_soft() is called, since the dialogs open inside the call. Afterwards the tests look at
 * what was asked, requested and flashed, and at what is left in the download folder.
 */
#include "common/configurationstesthooks.h"
#include "common/loopbackhttpserver.h"
#include "common/scriptedprompt.h"
#include "common/scriptedverifier.h"
#include "common/testregistry.h"
#include "common/updatestesthooks.h"
#include "widgets/qlauncher.h"
#include "widgets/qwaitdialog.h"
#include "firmwareimage.h"
#include "flashrig.h"
#include "update/qupdatedialog.h"
#include "update/qversionwidget.h"
#include "updaterig.h"
#include "common/shelltesthooks.h"
#include "common/sticksessiontesthooks.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

namespace {

// Upper limit for one command. rig.arm(waitMs) before a blocking call and !rig.fired() after it
// turn a command that hangs into a failed test.
constexpr int waitMs = 20000;

// The texts of the questions asked so far, in order. Dialogs such as the update dialog are counted
// apart, in askedDialogs().
QStringList texts(const ScriptedPrompt &prompt)
{
    QStringList list;
    for (const auto &asked : prompt.asked())
        list << asked.question.text;
    return list;
}

// The window's checks ask this server.
void useServer(MainWindow *w, const LoopbackHttpServer &server)
{
    // The address ends in a question mark because the check puts its query after it:
    // checkShowsDialog() sees the path /q with long=1.
    ShellTestHooks::settings(*w).setValue(QStringLiteral("/update_server_url"), server.url(QStringLiteral("/q?")));
}

// The update dialog answered with its apply button, as it offers the parts.
int applyOffered(QDialog *d)
{
    // A dialog of another class gets Rejected as its answer, and nothing in it is clicked.
    auto *dialog = qobject_cast<QUpdateDialog *>(d);
    if (!dialog)
        return int(QDialog::Rejected);
    dialog->applyButton()->click();
    // The qualified call reads the result code of QDialog itself, whatever QUpdateDialog may
    // declare under that name.
    return dialog->QDialog::result();
}

QByteArray stickFirmware()
{
    firmware::Image image;
    // Matches the version bytes 58 01 05 60 that the tests give the stick: familyId 0x58, hardId
    // 0x01 and softId 0x60. Only the version differs, 7 here against 5 there.
    image.familyId = 0x58;
    image.hardId = 0x01;
    image.softId = 0x60;
    image.version = 7;
    image.records = {{0x08000000, firmware::pattern(250), -1}};
    return firmware::imageBytes(image);
}

// Records the installers that would have been started.
class RecordingLauncher : public QLauncher
{
public:
    // Takes the place of the current launcher while it lives, and the destructor puts the former
    // one back. Two of these therefore have to be destroyed in the reverse order of their
    // creation.
    RecordingLauncher() : m_previous(QLauncher::install(this)) {}
    ~RecordingLauncher() override { QLauncher::install(m_previous); }
    bool startInstaller(const QString &path, QString *) override
    {
        // Notes the path and reports success without starting anything, so the caller goes on as
        // if the installer ran.
        installers << path;
        return true;
    }
    bool openUrl(const QUrl &) override { return true; }
    QStringList installers;

private:
    QLauncher *m_previous;
};

} // namespace

class TestUpdateCommand : public QObject
{
    Q_OBJECT

private slots:
    void partsList_data();
    void partsList();
    void checkShowsDialog();
    void cancelledCheckKeepsHourlyCheck();
    void failedCheckToldInTheDialog_data();
    void failedCheckToldInTheDialog();
    void updateStickFromServer_data();
    void updateStickFromServer();
    void programUpdate_data();
    void programUpdate();
    void installerCheckedAgainAtExit_data();
    void installerCheckedAgainAtExit();
    void busyWindowAsksNothing_data();
    void busyWindowAsksNothing();
    void unitsFirstSharedFileKept();
    void noBuiltInServer();
    void downloadWaitEnds_data();
    void downloadWaitEnds();
    void downloadCap_data();
    void downloadCap();
    void refusedPartsTold_data();
    void refusedPartsTold();
};

void TestUpdateCommand::partsList_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("parts");
    // Each entry reads kind, address, current version, hardId and softId. Kind 0 is the program, 1
    // the stick and 2 a unit.
    QTest::newRow("no stick") << false << int(DATA_SOURCE_MODEM) << QStringList{"0 0 0.64a 0 0"};
    QTest::newRow("stick, file source") << true << int(DATA_SOURCE_FILE)
                                        << QStringList{"0 0 0.64a 0 0", "1 0 5 1 96"};
    // Units are listed only in this row, where the stick is both connected and the data source.
    // Address 0x1234 is 4660, and the bytes 57 03 90 65 give hardId 3, version 0x90 = 144 and
    // softId 0x65 = 101.
    QTest::newRow("stick source") << true << int(DATA_SOURCE_MODEM)
                                  << QStringList{"0 0 0.64a 0 0", "1 0 5 1 96", "2 4660 144 3 101", "2 77 - 0 0"};
}

void TestUpdateCommand::partsList()
{
    QFETCH(bool, connected);
    QFETCH(int, source);
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    rig.addUnit(0, 0x1234, QByteArray::fromHex("57039065"), false);
    // With 00 in place of 57 as the first byte the version counts as unknown: the unit stays in
    // the list, but with an empty version and zeros for both ids.
    rig.addUnit(1, 77, QByteArray::fromHex("00039065"), false);
    StickSessionTestHooks::modem(w->stick()).setConnected(connected);
    StickSessionTestHooks::modem(w->stick()).setVersion(QByteArray::fromHex("58010560"));
    ConfigurationsTestHooks::dataSource(w->configs()) = source;
    // Set before the list is built and read again at the end, since building it must not switch
    // the hourly check off.
    manager.autoCheck = true;
    w->updates().update_set_parts();
    QStringList got;
    for (const Part &p : manager.parts())
        got << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(p.kind)
                   .arg(p.address)
                   .arg(p.currentVersion.isEmpty() ? QStringLiteral("-") : p.currentVersion)
                   .arg(p.hardId)
                   .arg(p.softId);
    QTEST(got, "parts");
    QVERIFY(manager.autoCheck);
}

void TestUpdateCommand::noBuiltInServer()
{
    // Outside tests too, no host is asked until the user names one.
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    ShellTestHooks::settings(*w).remove(QStringLiteral("/update_server_url"));
    // Test mode is off for this one call and on again before the result is checked. A failing
    // check leaves the function, and would otherwise leave test mode off for the tests that
    // follow.
    QStandardPaths::setTestModeEnabled(false);
    const QString url = w->updates().update_server_url();
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(url.isEmpty(), qPrintable(url));

    // Asked by hand, the check says it was not made and shows no results.
    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    w->updates().update_software_from_internet();
    QCOMPARE(texts(prompt),
             QStringList{QStringLiteral("Адрес сервера обновлений не задан. Проверка обновлений не выполнена.")});
    QVERIFY(prompt.askedDialogs().isEmpty());
    QVERIFY(!manager.isRunning());
}

void TestUpdateCommand::checkShowsDialog()
{
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // Every request gets the same offer of 0.65, which is newer than the program's current 0.64a.
    server.setHandler([](const LoopbackHttpServer::Request &) {
        return LoopbackHttpServer::Reply::json(R"({"ver":"0.65","whatsnew":"+x","size":2048,"upd_lvl":1})");
    });
    useServer(w, server);

    ScriptedPrompt prompt;
    QStringList rows;
    // Runs while the command waits for its dialog. The rows are copied out here, because the
    // dialog may be gone once the command returns.
    prompt.answerDialog([&](QDialog *d) {
        auto *dialog = qobject_cast<QUpdateDialog *>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // One entry per row, with a plus for a ticked box and a minus for an empty one. The
        // program is expected to be ticked without the user doing anything.
        for (int r = 0; r < dialog->table()->rowCount(); ++r)
            rows << dialog->rowCheckBox(r)->text() + (dialog->rowCheckBox(r)->isChecked() ? " +" : " -");
        dialog->cancelButton()->click();
        return int(QDialog::Rejected);
    });
    rig.arm(waitMs);
    w->updates().update_software_from_internet();
    QVERIFY(!rig.fired());
    QCOMPARE(prompt.askedDialogs(), QStringList{QStringLiteral("QUpdateDialog")});
    QCOMPARE(rows, QStringList{QStringLiteral("Программа Portivo +")});
    // The program is the only part offered, and one request covers it.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().at(0).path, QStringLiteral("/q"));
    QCOMPARE(server.requests().at(0).query.queryItemValue(QStringLiteral("long")), QStringLiteral("1"));
    QVERIFY(manager.autoCheck);
}

void TestUpdateCommand::cancelledCheckKeepsHourlyCheck()
{
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The server takes the request and never answers, so the wait lasts until the user ends it.
    server.setHandler([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::hanging(); });
    useServer(w, server);
    manager.autoCheck = true;

    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    // The user gives up waiting for the hanging server.
    QTimer::singleShot(300, w, [w] {
        for (QWaitDialog *dialog : w->findChildren<QWaitDialog *>())
            QMetaObject::invokeMethod(dialog, "reject"); // as the cancel button does
    });
    w->updates().update_software_from_internet();
    QCOMPARE(texts(prompt), QStringList{QStringLiteral("Не удалось получить сведения об обновлениях компонентов "
                                                       "системы. Проверьте ваше подключение к интернету.")});
    QVERIFY(!manager.isRunning());
    // Giving up one manual check leaves the hourly one switched on, as it was before.
    QVERIFY(manager.autoCheck);
}

void TestUpdateCommand::failedCheckToldInTheDialog_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("why");

    QTest::newRow("server that does not answer") << "hang" << QStringLiteral("Сервер обновлений не ответил за 1 с.");
    QTest::newRow("port refused") << "refused" << QStringLiteral("Сервер обновлений не принимает соединения.");
}

// A manual check that got no answer shows the update dialog once its time
// is out, and the dialog says why in words; the hourly check says nothing.
void TestUpdateCommand::failedCheckToldInTheDialog()
{
    QFETCH(QString, server);
    QFETCH(QString, why);

    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    w->show();
    LoopbackHttpServer http;
    QVERIFY(http.listen());
    http.setHandler([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::hanging(); });
    // Nothing listens on closedPort(), so the connection is refused instead of running into the
    // time limit as with the hanging server.
    const QString url = server == QLatin1String("hang")
                            ? http.url(QStringLiteral("/q?"))
                            : QStringLiteral("http://127.0.0.1:%1/q?").arg(LoopbackHttpServer::closedPort());
    ShellTestHooks::settings(*w).setValue(QStringLiteral("/update_server_url"), url);
    // Keeps the hanging row short. The message gives whole seconds, so 800 ms is told as 1 s.
    manager.setRequestTimeout(800);

    ScriptedPrompt prompt;
    QString note;
    QString tip;
    bool noteFits = false;
    prompt.answerDialog([&](QDialog *d) {
        auto *dialog = qobject_cast<QUpdateDialog *>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // The real dialog on the screen: the words are there to be read.
        dialog->show();
        if (QTest::qWaitForWindowExposed(dialog, 5000)) {
            QLabel *label = dialog->checkNote();
            // A hidden label counts as no text, so a note that is set but not shown fails the
            // comparison below.
            note = label->isVisible() ? label->text() : QString();
            // The text may wrap, so the height is held against heightForWidth() at the width the
            // label really got; a lower label would cut off its last line.
            noteFits = label->width() <= dialog->width() && label->height() >= label->heightForWidth(label->width());
        }
        // Row 0 is the program. The tool tip in this cell gives the same reason as the note,
        // without the sentence that opens it.
        if (auto *latest = qobject_cast<QVersionWidget *>(dialog->table()->cellWidget(0, 2)))
            tip = latest->textLabel()->toolTip();
        dialog->cancelButton()->click();
        return int(QDialog::Rejected);
    });
    rig.arm(waitMs);
    w->updates().update_software_from_internet();
    QVERIFY(!rig.fired());
    QCOMPARE(prompt.askedDialogs(), QStringList{QStringLiteral("QUpdateDialog")});
    QVERIFY(texts(prompt).isEmpty());
    QCOMPARE(note, QStringLiteral("Сведения об обновлениях не получены. ") + why);
    QVERIFY(noteFits);
    QCOMPARE(tip, why);
    QVERIFY(manager.autoCheck);

    // The hourly check with the same server: nothing is said.
    QSignalSpy balloons(&manager, &QUpdateManager::finishedShortCheck);
    QSignalSpy ends(&manager, &QUpdateManager::finishedOk);
    // False asks for the short check. The call returns before the check is over, so the spy on
    // finishedOk tells when it has ended.
    QVERIFY(manager.startCheck(false));
    QVERIFY(ends.wait(waitMs));
    // A balloon signal sent a little after finishedOk still arrives within this time and is
    // counted.
    QTest::qWait(50);
    QCOMPARE(balloons.size(), 0);
    QVERIFY(texts(prompt).isEmpty());
    QCOMPARE(prompt.askedDialogs().size(), 1);
}

void TestUpdateCommand::updateStickFromServer_data()
{
    QTest::addColumn<int>("fileStatus");
    QTest::newRow("downloaded and flashed") << 200;
    QTest::newRow("download fails") << 404;
}

void TestUpdateCommand::updateStickFromServer()
{
    QFETCH(int, fileStatus);
    FlashRig rig;
    QVERIFY(rig.start());
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    // Version 5 in the third byte, against the 7 that the server offers.
    StickSessionTestHooks::modem(w->stick()).setVersion(QByteArray::fromHex("58010560"));
    rig.findStickAtOnce();

    const QByteArray file = stickFirmware();
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([&](const LoopbackHttpServer::Request &r) {
        if (r.path == QLatin1String("/fw/stick.bin")) {
            // Called with 200, error() gives an ordinary reply with that status, which then gets
            // the file as its body. With 404 the body is left as it is.
            LoopbackHttpServer::Reply reply = LoopbackHttpServer::Reply::error(fileStatus);
            if (fileStatus == 200)
                reply.body = file;
            return reply;
        }
        // Only the query with this modulesid is offered version 7 and a download. Any other gets
        // 0.64a, the version the program already has, which leaves the stick as the one part to
        // update.
        if (r.query.queryItemValue(QStringLiteral("modulesid")) == QLatin1String("7048"))
            return LoopbackHttpServer::Reply::json(
                QStringLiteral(R"({"ver":"7","dl":"%1","size":%2,"upd_lvl":2})")
                    .arg(server.url(QStringLiteral("/fw/stick.bin")))
                    .arg(file.size())
                    .toUtf8());
        return LoopbackHttpServer::Reply::json(R"({"ver":"0.64a"})");
    });
    useServer(w, server);

    ScriptedPrompt prompt;
    prompt.answerDialog(applyOffered);
    // Only the failing download has a question to answer. In the good row none is expected, and
    // the check after the command makes sure of it.
    if (fileStatus != 200)
        prompt.answer(QMessageBox::Ok);
    rig.arm(waitMs);
    w->updates().update_software_from_internet();
    QVERIFY(!rig.fired());
    if (fileStatus != 200) {
        QCOMPARE(texts(prompt), QStringList{QStringLiteral("Не удалось загрузить из интернета обновление для USB-stick.\n"
                                                           "Сервер обновлений ответил ошибкой 404.")});
        // 0x0902 is the command word of the begin frame, so flashing never started after the
        // failed download.
        QVERIFY(rig.stick.requestsFor(0x0902).isEmpty());
        QVERIFY(!QFile::exists(manager.downloadFolder + QStringLiteral("/update_modem_7.bin")));
        QVERIFY(manager.autoCheck);
        return;
    }
    QVERIFY2(prompt.asked().isEmpty(), qPrintable(texts(prompt).join('\n')));

    const SimState after = rig.stick.state();
    QCOMPARE(after.flashedImages.size(), 1);
    // Target 0 is the stick itself. Its simulated version has gone from 5 to the 7 stored in the
    // image.
    QCOMPARE(after.flashedImages.at(0).target, 0);
    QCOMPARE(after.firmwareVersion, quint8(7));
    const QString flashed = UpdatesTestHooks::firmwareFile(w->updates());
    // The name is made from the kind of part and the version the server offered.
    QCOMPARE(flashed, manager.downloadFolder + QStringLiteral("/update_modem_7.bin"));
    // Installed firmware is not kept.
    QVERIFY(!QFile::exists(flashed));
    QVERIFY(manager.autoCheck);
}

void TestUpdateCommand::programUpdate_data()
{
    QTest::addColumn<bool>("isSigned");
    QTest::newRow("signed by the publisher") << true;
    QTest::newRow("not signed") << false;
}

void TestUpdateCommand::programUpdate()
{
    QFETCH(bool, isSigned);
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    w->show();
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([&](const LoopbackHttpServer::Request &r) {
        if (r.path == QLatin1String("/setup.exe")) {
            LoopbackHttpServer::Reply reply;
            // 12 bytes, the size stated in the reply to the check.
            reply.body = "MZ-installer";
            return reply;
        }
        return LoopbackHttpServer::Reply::json(
            QStringLiteral(R"({"ver":"0.65","dl":"%1","size":12})").arg(server.url(QStringLiteral("/setup.exe"))).toUtf8());
    });
    useServer(w, server);

    ScriptedVerifier verifier(isSigned);
    ScriptedPrompt prompt;
    // The user applies the offer in both rows; what differs is only the verifier's answer about
    // the downloaded file.
    prompt.answerDialog(applyOffered);
    if (!isSigned)
        prompt.answer(QMessageBox::Ok);
    rig.arm(waitMs);
    w->updates().update_software_from_internet();
    QVERIFY(!rig.fired());

    const QString installer = manager.downloadFolder + QStringLiteral("/update_portivo.exe");
    // The verifier is asked exactly once, about the file in the download folder.
    QCOMPARE(verifier.asked, QStringList{installer});
    // A signed installer is not started yet: the file is kept, the window hides and may quit
    // without prompts, and the start is left for the exit. An unsigned one is deleted, the window
    // stays visible, and one error is told.
    QCOMPARE(w->updates().run_update_on_exit(), isSigned);
    QCOMPARE(ShellTestHooks::quitWithoutPrompts(*w), isSigned);
    QCOMPARE(w->isVisible(), !isSigned);
    QCOMPARE(QFile::exists(installer), isSigned);
    if (!isSigned) {
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    }
}

void TestUpdateCommand::installerCheckedAgainAtExit_data()
{
    QTest::addColumn<bool>("stillSigned");
    QTest::newRow("still signed: started") << true;
    QTest::newRow("changed since: not started") << false;
}

void TestUpdateCommand::installerCheckedAgainAtExit()
{
    QFETCH(bool, stillSigned);
    // Launcher and verifier stand outside the inner block so that they outlive the window: it is
    // the window's destruction that asks the verifier and starts the installer.
    RecordingLauncher launcher;
    ScriptedVerifier verifier(stillSigned);
    {
        FlashRig rig;
        // The state that programUpdate() finds after a signed download, set here by hand without
        // any download.
        UpdatesTestHooks::setRunUpdateOnExit(rig.window->updates(), true);
        ShellTestHooks::quitWithoutPrompts(*rig.window) = true;
    }
    // The file is verified at exit in both rows, since it may have changed after the check that
    // followed its download. The launcher gets the path only if the answer is still yes.
    QCOMPARE(verifier.asked, QStringList{Updates::update_installer_path()});
    QCOMPARE(launcher.installers,
             stillSigned ? QStringList{Updates::update_installer_path()} : QStringList());
}

void TestUpdateCommand::busyWindowAsksNothing_data()
{
    QTest::addColumn<bool>("updateDialog");
    QTest::newRow("update dialog open: brought to the front") << true;
    QTest::newRow("a stick operation waits") << false;
}

void TestUpdateCommand::busyWindowAsksNothing()
{
    QFETCH(bool, updateDialog);
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    useServer(w, server);
    // Either dialog is a direct child of the window, so the count at the end finds it.
    QDialog *open = nullptr;
    if (updateDialog)
        open = new QUpdateDialog(w, {}, {});
    else
        open = new QWaitDialog(w, 1, QStringLiteral("..."), false, false, QString());
    open->show();
    manager.autoCheck = true;

    ScriptedPrompt prompt;
    w->updates().update_software_from_internet();
    // Gives a question or request that was only queued the time to show up before the checks.
    QTest::qWait(50);
    QVERIFY(prompt.asked().isEmpty());
    QVERIFY(prompt.askedDialogs().isEmpty());
    QVERIFY(server.requests().isEmpty());
    QVERIFY(!manager.isRunning());
    QVERIFY(manager.autoCheck);
    // Still just the dialog opened above; the command has added none of its own.
    QCOMPARE(w->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    // If a check above fails first, this line isn't reached, and the window deletes the dialog as
    // its child.
    delete open;
}

void TestUpdateCommand::unitsFirstSharedFileKept()
{
    FlashRig rig;
    SimState state;
    for (int n : {0, 1}) {
        SimUnit unit;
        // Ids 100 and 101 in slots 0 and 1 are also the addresses given to addUnit() and to the
        // parts below, so the window's units and the simulated ones are the same.
        unit.id = quint32(100 + n);
        state.units[n] = unit;
    }
    QVERIFY(rig.start(state));
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    StickSessionTestHooks::modem(w->stick()).setVersion(QByteArray::fromHex("58010560"));
    rig.findStickAtOnce();
    // The bytes 57 01 02 65 give hardId 1, version 2 and softId 0x65, the same values as in the
    // parts below, which offer version 3.
    rig.addUnit(0, 100, QByteArray::fromHex("57010265"), false);
    rig.addUnit(1, 101, QByteArray::fromHex("57010265"), false);
    UpdatesTestHooks::setFlashApplyWait(w->updates(), 100);

    firmware::Image unitImage;
    unitImage.familyId = 0x57;
    unitImage.hardId = 0x01;
    unitImage.softId = 0x65;
    unitImage.version = 3;
    unitImage.records = {{0x100, firmware::pattern(40), -1}};
    const QByteArray unitFile = firmware::imageBytes(unitImage);
    const QByteArray stickFile = stickFirmware();
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([&](const LoopbackHttpServer::Request &r) {
        LoopbackHttpServer::Reply reply;
        // Any path other than /unit.bin gets the stick's file.
        reply.body = r.path == QLatin1String("/unit.bin") ? unitFile : stickFile;
        return reply;
    });
    // Makes a part that goes from version 2 to 3. Its size is that of the file the server will
    // send for its kind, so the size stated and the size received agree.
    auto part = [&](int kind, int address, const char *file, quint8 soft) {
        Part p = makePart(kind, QStringLiteral("2"), 1, soft, address);
        p.newVersion = QStringLiteral("3");
        p.downloadUrl = server.url(QString::fromLatin1(file));
        p.size = int((kind == 2 ? unitFile : stickFile).size());
        return p;
    };
    // The stick stands first in this list, so the order of requests seen below is the command's
    // own and not the caller's.
    const QList<Part> parts{part(1, 0, "/stick.bin", 0x60), part(2, 100, "/unit.bin", 0x65),
                            part(2, 101, "/unit.bin", 0x65)};

    ScriptedPrompt prompt;
    // Questions get Ok however many there are; their number isn't checked here, only the requests,
    // the flashing order and the files.
    prompt.answerAlways(QMessageBox::Ok);
    rig.arm(waitMs);
    w->updates().update_soft(parts);
    QVERIFY(!rig.fired());

    // Units come first; the second unit takes the file the first one fetched.
    QStringList fetched;
    for (const auto &r : server.requests())
        fetched << r.path;
    QCOMPARE(fetched, (QStringList{QStringLiteral("/unit.bin"), QStringLiteral("/stick.bin")}));
    const SimState after = rig.stick.state();
    QVERIFY(!after.flashedImages.isEmpty());
    // Target 0 is the stick, so its image was the last one flashed.
    QCOMPARE(after.flashedImages.last().target, 0);
    const QString folder = manager.downloadFolder;
    // The shared file outlives the first unit, but not the command: after it has served both units
    // it is gone, like the stick's file.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/update_device_1_101_3.bin")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/update_modem_3.bin")));
}

// The download's wait always has a way out: the user ends it at once with
// the cancel button, Escape or closing it, and a server that only drips is
// given up by the stall bound. Either way the user is told and no file stays.
void TestUpdateCommand::downloadWaitEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("told");
    const QString cancelled = QStringLiteral("Загрузка обновления для Portivo отменена.");
    QTest::newRow("cancel button") << "button" << cancelled;
    QTest::newRow("Escape") << "escape" << cancelled;
    QTest::newRow("window closed") << "close" << cancelled;
    QTest::newRow("left alone until the stall bound") << "wait"
                                                      << "Не удалось загрузить из интернета обновление для Portivo.\n"
                                                         "Загрузка остановилась: сервер почти не передаёт данные.";
}

void TestUpdateCommand::downloadWaitEnds()
{
    QFETCH(QString, how);
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    w->show();
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.generatedSize = 100000;
        reply.dripMs = 50; // a byte at a time
        return reply;
    });
    if (how == QLatin1String("wait")) {
        // At a byte per 50 ms about ten bytes arrive in 500 ms, far below 1024, so the download
        // counts as stalled. The rows where the user acts keep the limits that are set already.
        manager.setRequestTimeout(500);
        manager.setStallMinBytes(1024);
    }
    // Handed to update_soft() directly, without a check before it, so the one request the server
    // can see is the download.
    Part part = makePart(0, QStringLiteral("0.64a"));
    part.newVersion = QStringLiteral("0.65");
    part.downloadUrl = server.url(QStringLiteral("/setup.exe"));
    part.size = 100000;

    bool seen = false;
    QTimer user;
    user.setInterval(20);
    // Plays the user from inside the blocking call: every 20 ms it looks for a wait dialog that is
    // visible on the window.
    QObject::connect(&user, &QTimer::timeout, w, [&] {
        QWaitDialog *wait = w->findChild<QWaitDialog *>(QString(), Qt::FindDirectChildrenOnly);
        if (!wait || !wait->isVisible())
            return;
        seen = true;
        // The user acts only once the server has the request, so that a download under way is
        // ended and not one about to start. In the row without a user this only notes that the
        // dialog was seen.
        if (how == QLatin1String("wait") || server.requests().isEmpty())
            return;
        // Stopped before acting, because a click or a close can run events, and the timer would
        // come back in here a second time.
        user.stop();
        QPushButton *cancel = nullptr;
        for (QPushButton *b : wait->findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == QStringLiteral("Отмена"))
                cancel = b;
        // Checked for Escape and closing too, so the button has to be on the screen in every row
        // where the user acts. A failure here returns from the lambda only, but still counts
        // against the test.
        QVERIFY(cancel);
        if (how == QLatin1String("button"))
            QTest::mouseClick(cancel, Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(wait, Qt::Key_Escape);
        else
            wait->close();
    });
    user.start();

    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    QElapsedTimer clock;
    clock.start();
    rig.arm(waitMs);
    w->updates().update_soft({part});
    QVERIFY(!rig.fired());
    QVERIFY(seen);
    QCOMPARE(texts(prompt).size(), 1);
    QTEST(texts(prompt).value(0), "told");
    QVERIFY(!manager.isRunning());
    QVERIFY(!QFile::exists(manager.downloadFolder + QStringLiteral("/update_portivo.exe")));
    // Hidden files are listed as well, so a partial download under some other name would also be
    // found.
    QCOMPARE(QDir(manager.downloadFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!w->updates().run_update_on_exit());
    // 100000 bytes at a byte per 50 ms would take over an hour
    QVERIFY2(clock.elapsed() < waitMs, qPrintable(QString::number(clock.elapsed())));
    // The connection has to go too, or the server would drip on with nobody reading. Closing can
    // take a few turns of the event loop, so the count is polled.
    QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, waitMs);
}

// The cap on a download is a setting; a part above it, or one whose size
// the server did not state, is not fetched and the command says why.
void TestUpdateCommand::downloadCap_data()
{
    // An invalid QVariant means that the setting is absent; a number is a cap in megabytes, so 1
    // allows 1048576 bytes.
    QTest::addColumn<QVariant>("capSetting");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("told");
    const QString head = QStringLiteral("Не удалось загрузить из интернета обновление для USB-stick.\n");
    QTest::newRow("no size stated") << QVariant() << 0 << head + "Сервер не сообщил размер обновления.";
    // One byte over reads as over: in bytes, where the megabytes are the same.
    QTest::newRow("over a cap of 1 MB") << QVariant(1) << (1 << 20) + 1
                                        << head + "Размер обновления (1048577 Байт) больше допустимого (1048576 Байт).";
    // 1058816 / 1048576 is 1.0098, told as 1.01. Two decimals are enough to tell it from the cap,
    // so this text stays in megabytes.
    QTest::newRow("ten kilobytes over a cap of 1 MB") << QVariant(1) << (1 << 20) + 10240
                                                      << head + "Размер обновления (1.01 МБайт) больше допустимого (1.00 МБайт).";
    // Without the setting the cap is 256 MB. 300 * (1 << 20) = 314572800 still fits the int
    // column.
    QTest::newRow("over the default cap") << QVariant() << 300 * (1 << 20)
                                          << head + "Размер обновления (300.00 МБайт) больше допустимого (256.00 МБайт).";
    QTest::newRow("a cap that is no number: the default") << QVariant(QStringLiteral("lots")) << 257 * (1 << 20)
                                          << head + "Размер обновления (257.00 МБайт) больше допустимого (256.00 МБайт).";
    // Under the cap, but larger than any firmware image may be.
    QTest::newRow("firmware beyond the image limit") << QVariant() << 17 * (1 << 20)
        << head + "Размер прошивки (17.00 МБайт) больше допустимого для файла прошивки (16.00 МБайт).";
    // In megabytes both numbers would read 16.00, so the message goes over to bytes, as it does
    // for the cap.
    QTest::newRow("firmware one byte beyond the image limit") << QVariant() << 16 * (1 << 20) + 1
        << head + "Размер прошивки (16777217 Байт) больше допустимого для файла прошивки (16777216 Байт).";
}

void TestUpdateCommand::downloadCap()
{
    QFETCH(QVariant, capSetting);
    QFETCH(int, size);
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    // For a row without a cap the key is removed, not just left alone, so that no value set
    // earlier can stand in for the default.
    if (capSetting.isValid())
        ShellTestHooks::settings(*w).setValue(QStringLiteral("/update_max_download_mb"), capSetting);
    else
        ShellTestHooks::settings(*w).remove(QStringLiteral("/update_max_download_mb"));
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        // The server would send 8 MB without stating a length, but the size given in the part is
        // enough to refuse it, so this reply is never asked for.
        reply.generatedSize = 8 << 20;
        reply.noLength = true;
        return reply;
    });
    Part part = makePart(1, QStringLiteral("5"), 1, 0x60);
    part.newVersion = QStringLiteral("7");
    part.downloadUrl = server.url(QStringLiteral("/fw/stick.bin"));
    part.size = size;

    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    w->updates().update_soft({part});
    QCOMPARE(texts(prompt).size(), 1);
    QTEST(texts(prompt).value(0), "told");
    // The question has been answered by now; a request sent in spite of the refusal has this time
    // to arrive.
    QTest::qWait(50);
    QVERIFY(server.requests().isEmpty());
    QVERIFY(w->findChildren<QWaitDialog *>().isEmpty());
    QVERIFY(!QFile::exists(manager.downloadFolder + QStringLiteral("/update_modem_7.bin")));
}

// What the server said of a part and the program refused is told as that,
// once; nothing is downloaded, and no file is blamed or checked afterwards.
void TestUpdateCommand::refusedPartsTold_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url"); // "server": the loopback server's file
    QTest::addColumn<int>("size"); // -1: what the server sends
    QTest::addColumn<QString>("told");
    const QString stick = QStringLiteral("Не удалось загрузить из интернета обновление для USB-stick.\n");
    // The version becomes part of the file name, as in update_modem_7.bin. With slashes and dots
    // like these the name would lead out of the download folder.
    QTest::newRow("version that is no file name")
        << 1 << "../../x" << "server" << 100
        << stick + "Сервер сообщил версию обновления, которая не может быть частью имени файла.";
    QTest::newRow("local file address")
        << 0 << "0.65" << "file:///etc/passwd" << 100
        << "Не удалось загрузить из интернета обновление для Portivo.\n"
           "Адрес загрузки обновления отклонён: принимаются только адреса http и https.";
    QTest::newRow("no address") << 1 << "7" << "" << 100 << stick + "Сервер не сообщил адрес загрузки обновления.";
    // Here -5 and not -1, which in this table stands for the true size. A unit is told by its
    // address, the 77 passed to makePart() below.
    QTest::newRow("negative size") << 2 << "7" << "server" << -5
                                   << "Не удалось загрузить из интернета обновление для блока управления с адресом "
                                      "77.\nСервер сообщил недопустимый размер обновления.";
    QTest::newRow("sent compressed") << 1 << "7" << "server" << -1
                                     << stick + "Сервер передаёт обновление сжатым, а сжатие не запрашивалось.";
}

void TestUpdateCommand::refusedPartsTold()
{
    QFETCH(int, kind);
    QFETCH(QString, version);
    QFETCH(QString, url);
    QFETCH(int, size);
    FlashRig rig;
    MainWindow *w = rig.window.get();
    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    // 4 MB of zeros shrink to a far smaller body. The last row states exactly that size, so the
    // size is no reason to refuse and the encoding alone decides.
    const QByteArray compressed = LoopbackHttpServer::gzip(QByteArray(4 << 20, '\0'));
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([&](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Reply reply;
        reply.body = compressed;
        reply.contentEncoding = "gzip";
        return reply;
    });
    Part part = makePart(kind, QStringLiteral("5"), 1, 0x60, 77);
    part.newVersion = version;
    part.downloadUrl = url == QLatin1String("server") ? server.url(QStringLiteral("/f.bin")) : url;
    part.size = size == -1 ? int(compressed.size()) : size;

    // Says yes to any file, so a refusal can't come from the signature; the checks below expect
    // that it isn't asked at all.
    ScriptedVerifier verifier(true);
    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    rig.arm(waitMs);
    w->updates().update_soft({part});
    QVERIFY(!rig.fired());
    QCOMPARE(texts(prompt).size(), 1);
    QTEST(texts(prompt).value(0), "told");
    QVERIFY(verifier.asked.isEmpty());
    QVERIFY(!w->updates().run_update_on_exit());
    // That a reply is compressed shows only once the server has answered, so that row makes one
    // request. The others are refused from what the part says, before any request is sent.
    QCOMPARE(server.requests().size(), size == -1 ? 1 : 0);
    QVERIFY(w->findChildren<QWaitDialog *>().isEmpty());
    QCOMPARE(QDir(manager.downloadFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

PORTIVO_TEST(TestUpdateCommand)
#include "tst_updatecommand.moc"
