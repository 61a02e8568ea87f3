// The main window's life: what construction builds, the first show, the close
// sequence with its questions, the settings it keeps and the destructor.

#include "common/configurationstesthooks.h"
#include "common/testregistry.h"
#include "common/scriptedprompt.h"
#include "common/scriptedverifier.h"
#include "mainwindowrig.h"

#include "app/blockedclosewatcher.h"
#include "app/event_filter.h"
#include "widgets/qwaitdialog.h"
#include "widgets/windowgeometry.h"
#include "widgets/qlauncher.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/diagnostics.h"
#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssiplotter.h"
#include "link/qinterface_manager.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"
#include "update/updates.h"

#include "ui_mainwindow.h"
#include "common/sticksessiontesthooks.h"
#include "common/remotecontrolstesthooks.h"
#include "common/updatestesthooks.h"
#include "common/shelltesthooks.h"
#include "common/stickport.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "model/qexedeviceconfiguration.h"
#include "sim/simdemo.h"
#include "sim/simstick.h"
#include "sim/simwords.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QFile>
#include <QResizeEvent>
#include <QShortcut>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

#ifdef PORTIVO_HAVE_XCB
#include <xcb/xcb.h>
#endif

// Drives a real main window through its life: construction, first show, close, destruction and the
// next start on the same settings. A test writes any stored settings first, lets MainWindowRig
// create the window, queues the answers to expected questions in ScriptedPrompt, and only then
// shows, closes or triggers something. State without a public accessor is read and set through the
// test hooks; what was stored is read back after the rig has destroyed the window. Setting
// quitWithoutPrompts makes a close skip its questions, which is how many tests leave at the end.
// The placement and event filter tests need no window and call the code directly.
Q_DECLARE_METATYPE(MainWindowUnderTest::Save)
Q_DECLARE_METATYPE(QVector<QRect>)

namespace {

// Says that the program will not end because of an operation in a dialog, and asks the user to
// close that dialog. The tests compare the whole text, in the tray message and in the status bar,
// so a change of wording in the window has to be made here too.
const QString kRefusedText = QString::fromUtf8(
    "Выполнение программы не будет прекращено из-за выполняемой операции в окне диалога. "
    "Закройте окно диалога.");
// Asked when there is nothing to save: no database file is set, or the file is already saved. It
// has Yes and No, with No as the default.
const QString kPlainQuestion = QString::fromUtf8("Вы действительно хотите выйти из программы?");
// Asked when a database file is set but not saved. Here No means leave without saving, so a third
// button, Cancel, is what keeps the program running.
const QString kUnsavedQuestion =
    QString::fromUtf8("База данных не сохранена в файл. Хотите ее сохранить перед выходом?");
// Follows the unsaved question when the user chose to save and the database is still unsaved
// afterwards; the exit is then given up.
const QString kNotSavedNotice = QString::fromUtf8("База данных не сохранена в файл. Выход из программы отменен.");

// Records what would have been started instead of starting it.
class RecordingLauncher : public QLauncher
{
public:
    // Installing hands back the launcher that was active before, and the destructor puts that one
    // back. Nested recorders therefore have to be destroyed in the reverse order of their
    // creation, which plain local variables do.
    RecordingLauncher() : m_previous(QLauncher::install(this)) {}
    ~RecordingLauncher() override { QLauncher::install(m_previous); }

    // Notes the path first and runs the callback second, so a callback can already see the path in
    // the list. The error text is left as the caller passed it.
    bool startInstaller(const QString &path, QString *error) override
    {
        Q_UNUSED(error)
        installers << path;
        // Calling an empty std::function throws, and the tests set a callback only where they need
        // one.
        if (onStart)
            onStart();
        return false; // a failure is not reported and changes nothing
    }
    // Reports success, unlike startInstaller, so the caller goes on as if the address had been
    // opened.
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return true;
    }

    QStringList installers;
    QList<QUrl> urls;
    // Runs at the moment an installer would start, which lets a test look at what has been done by
    // then, such as the settings already written.
    std::function<void()> onStart;

private:
    // Not owned; it must still exist when this object is destroyed, because it is installed again
    // then.
    QLauncher *m_previous;
};

// Gives -1 for a widget that is not directly in this layout, nested layouts not counted. A
// comparison with 0 or with the last index therefore also proves that the widget is there.
int indexInLayout(QLayout *layout, QWidget *widget)
{
    return layout->indexOf(widget);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner named with
// _data runs once for each row the partner adds, and QFETCH finds a value by the column's name and
// type, so a renamed column must be renamed in both functions. A failed check returns from the
// test function; the local rig, prompt and launcher then clean up in their destructors.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void constructionBuildsEverything();
    void firstShowRunsOnce();
    void startupFile_data();
    void startupFile();
    void photoStoreFailureIsToldOnce();
    void photoStoreLoginNeverLoggedOrWritten();
    void close_data();
    void close();
    void closeRefusedWhileDialogOpenKeepsTab();
    void closeStoresWhatTheLevelMayWrite_data();
    void closeStoresWhatTheLevelMayWrite();
    void trayQuitRunsCloseSequence();
    void closeDuringWaitIsAnswered_data();
    void closeDuringWaitIsAnswered();
    void windowPlacement_data();
    void windowPlacement();
    void maximizedComesBackMaximized();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void installerAtExit_data();
    void installerAtExit();
    void leftoverInstallerRemoved();
    void eventFilter_data();
    void eventFilter();
    void secondStartMessage_data();
    void secondStartMessage();
    void startsShowsAndQuitsFromEventLoop();
};

// Checks the window between construction and the first show. Nothing is shown here, so the checks
// rest on ownership, layout positions and explicit flags rather than on what is visible on the
// screen.
void TestMainWindow::constructionBuildsEverything()
{
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();

    // Owned objects, each where construction puts it.
    QVERIFY(form(w) && form(w)->tabWidget);
    QVERIFY(RemoteControlsTestHooks::photoCache(w->remotes()));
    QVERIFY(RemoteControlsTestHooks::database(w->remotes()));
    QVERIFY(RemoteControlsTestHooks::database(w->remotes())->isRunning());
    // Without a parent, Qt's deletion of child objects does not reach this one; its holder has to
    // delete it. The same goes for the other objects checked for having no parent.
    QVERIFY(!RemoteControlsTestHooks::database(w->remotes())->parent());
    QVERIFY(!RemoteControlsTestHooks::photoCache(w->remotes())->parent());
    QVERIFY(w->stick().interface_manager());
    QVERIFY(!w->stick().interface_manager()->parent());
    QVERIFY(!w->stick().interface_manager()->isRunning());
    QVERIFY(!w->stick().autoconnect_tool());
    QVERIFY(ShellTestHooks::eventFilter(*w) && !ShellTestHooks::eventFilter(*w)->parent());
    QVERIFY(ShellTestHooks::trayIcon(*w));
    QCOMPARE(ShellTestHooks::trayIcon(*w)->parent(), static_cast<QObject *>(w));
    // The icon exists from construction on but appears with the first show; firstShowRunsOnce
    // checks the other half.
    QVERIFY(!ShellTestHooks::trayIcon(*w)->isVisible());
    QCOMPARE(ShellTestHooks::trayIcon(*w)->toolTip(), QStringLiteral("Portivo"));
    QVERIFY(!ShellTestHooks::trayIcon(*w)->icon().isNull());
    // QSystemTrayIcon does not take ownership of its context menu, so a menu without a parent has
    // to be deleted separately from the icon.
    QVERIFY(ShellTestHooks::trayMenu(*w) && !ShellTestHooks::trayMenu(*w)->parent());
    QCOMPARE(ShellTestHooks::trayMenu(*w)->actions().size(), 2);
    QCOMPARE(ShellTestHooks::trayMenu(*w)->actions().at(0)->text(), QString::fromUtf8("Обновление компонентов..."));
    // Other tests trigger the quit entry by its index 1, so a new entry ahead of it would break
    // them as well.
    QCOMPARE(ShellTestHooks::trayMenu(*w)->actions().at(1)->text(), QString::fromUtf8("Выход"));
    QCOMPARE(ShellTestHooks::trayIcon(*w)->contextMenu(), ShellTestHooks::trayMenu(*w));

    QCOMPARE(indexInLayout(form(w)->verticalLayout_noise, ShellTestHooks::rssiPlotter(*w)), 0);
    QCOMPARE(indexInLayout(form(w)->horizontalLayout_events, ShellTestHooks::rcLog(*w)), 0);
    // Compared with the last index instead of a fixed number, so widgets added above the table do
    // not disturb the check.
    QCOMPARE(indexInLayout(form(w)->verticalLayout, w->remotes().table()), form(w)->verticalLayout->count() - 1);
    QVERIFY(form(w)->horizontalLayout_configTree->indexOf(ShellTestHooks::splitter(*w)) >= 0);
    QCOMPARE(ShellTestHooks::splitter(*w)->count(), 2);
    // The order matters beyond looks: the settings tests read the tree's width from entry 0 of the
    // splitter's sizes.
    QCOMPARE(ShellTestHooks::splitter(*w)->widget(0), w->configs().tree()->containerWidget());
    QCOMPARE(ShellTestHooks::splitter(*w)->widget(1), static_cast<QWidget *>(form(w)->tabWidget));
    // The user can drag the tree's pane shut but not the tabs' pane.
    QVERIFY(!ShellTestHooks::splitter(*w)->isCollapsible(1));
    QVERIFY(w->isAncestorOf(w->configs().tree()));
    QVERIFY(w->isAncestorOf(w->remotes().table()));

    // The tray icon is made before the form: it comes first among the
    // window's children, ahead of the form's actions.
    const QObjectList children = w->children();
    // indexOf gives -1 for an object that is not a child, and -1 would pass the comparison below,
    // so presence is checked first.
    QVERIFY(children.indexOf(ShellTestHooks::trayIcon(*w)) >= 0);
    QVERIFY(children.indexOf(ShellTestHooks::trayIcon(*w)) < children.indexOf(form(w)->actionLoadFromDb));

    // Three tabs stay: remote controls, parameters, journal.
    QCOMPARE(form(w)->tabWidget->count(), 3);
    QCOMPARE(form(w)->tabWidget->widget(0), form(w)->tab_control);
    QCOMPARE(form(w)->tabWidget->widget(1), form(w)->tab_properties);
    QCOMPARE(form(w)->tabWidget->widget(2), form(w)->tab_journal);

    // Working state once the constructor has returned.
    // Zeroed early, then fitted once when the constructor selects no RC.
    QCOMPARE(ShellTestHooks::rcTableWidth(*w), w->remotes().table()->viewport()->width());
    QCOMPARE(ShellTestHooks::paramsTableWidth(*w), form(w)->tableProperties->viewport()->width());
    QVERIFY(!ShellTestHooks::quitWithoutPrompts(*w));
    QVERIFY(ShellTestHooks::firstShow(*w));
    QVERIFY(!w->updates().run_update_on_exit());
    // The cast gives both sides of QCOMPARE the same type, which it requires, and makes a failure
    // print a number.
    QCOMPARE(int(ConfigurationsTestHooks::pairedUnitNumber(w->configs())), 255);
    QCOMPARE(int(w->diagnostics().journal_unit()), 255);
    QCOMPARE(RemoteControlsTestHooks::lastTooltipRow(w->remotes()), -1);
    // One entry that is an empty string, which is not the same as an empty list.
    QCOMPARE(RemoteControlsTestHooks::knownOwners(w->remotes()), QStringList{QString()});
    QCOMPARE(int(w->configs().parameter_view().current_params().number), 255);
    QCOMPARE(w->configs().parameter_view().current_params().deviceType, 255);
    QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_NONE));
    QVERIFY(!w->configs().database_saved());
    QVERIFY(!w->stick().modem().connected());
    QVERIFY(!w->stick().modem().updating());
    QCOMPARE(w->stick().modem().protectionMode(), QModem::MODEM_PROTECTION_USER);
    QCOMPARE(UpdatesTestHooks::manager(w->updates()).downloadFolder, MainWindow::app_data_folder());
    QCOMPARE(w->windowTitle(), QStringLiteral("Portivo 0.64a"));

    // Form adjustments.
    QVERIFY(form(w)->actionAdminMode->isCheckable());
    QVERIFY(form(w)->actionUserMode->isCheckable());
    // An action's visible property is its own flag and can be read before the window is shown,
    // unlike that of a widget.
    QVERIFY(!form(w)->actionUpdateModem->isVisible());
    QVERIFY(!form(w)->actionUpdateDevice->isVisible());
    QVERIFY(!form(w)->actionRemoteConnect->isVisible());
    // isHidden is used because isVisible is false for every child of a window that has not been
    // shown. isHidden is true here only if the widget was hidden explicitly.
    QVERIFY(form(w)->label_exDevType->isHidden());
    QVERIFY(form(w)->comboBox_exDevType->isHidden());
    QCOMPARE(form(w)->label_modemSearchIco->movie(), &StickSessionTestHooks::searchMovie(w->stick()));
    QCOMPARE(StickSessionTestHooks::searchMovie(w->stick()).state(), QMovie::Running);
    QCOMPARE(form(w)->actionMemory->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    QCOMPARE(form(w)->actionSaveToDb->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // An application shortcut works from any of the program's windows, while the help shortcut
    // below works only in the window it belongs to.
    QCOMPARE(form(w)->actionSaveToDb->shortcutContext(), Qt::ApplicationShortcut);
    QCOMPARE(form(w)->actionHelp->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(form(w)->actionHelp->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(RemoteControlsTestHooks::shortcutDelete(w->remotes()));
    QCOMPARE(RemoteControlsTestHooks::shortcutDelete(w->remotes())->parent(),
             static_cast<QObject *>(w->remotes().table()));
    // With the widget context, Delete acts only while the table itself has the focus, so the key
    // keeps its usual meaning in text fields.
    QCOMPARE(RemoteControlsTestHooks::shortcutDelete(w->remotes())->context(), Qt::WidgetShortcut);
    QVERIFY(RemoteControlsTestHooks::contextMenu(w->remotes()));
    QCOMPARE(RemoteControlsTestHooks::contextMenu(w->remotes())->actions().size(), 6);
    QVERIFY(!form(w)->pushButton_addDev->icon().isNull());

    // The tree's firmware requests reach their slots (disconnecting reports
    // whether the connection was there).
    QVERIFY(QObject::disconnect(w->configs().tree(), &QConfigTreeWidget::signalExeDeviceUpdate, &w->updates(),
                                &Updates::update_exdev_software));
    // These two checks remove the connections they find, so they stay at the end of the test,
    // where nothing depends on the connections any more.
    QVERIFY(QObject::disconnect(w->configs().tree(), &QConfigTreeWidget::signalDownloadModemFlashUpdate, &w->updates(),
                                &Updates::load_device_delayed_fu));
}

// The first show clears the firstShow flag, shows the tray icon, opens the photo store and asks
// for the stick connection once. Hiding and showing again must not repeat the request.
void TestMainWindow::firstShowRunsOnce()
{
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    // Created before the show because the signal may be emitted inside it; a later spy would miss
    // it.
    QSignalSpy autoconnect(&w->stick(), &StickSession::signal_start_autoconnect);

    w->show();
    QVERIFY(!ShellTestHooks::firstShow(*w));
    QVERIFY(ShellTestHooks::trayIcon(*w)->isVisible());
    // Opened beside the window, which does not wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(RemoteControlsTestHooks::database(w->remotes())->isConnected(), 10000);
    QVERIFY(QFile::exists(rig.path(QStringLiteral("kivo_cfg.db"))));
    QCOMPARE(autoconnect.count(), 1);

    w->hide();
    w->show();
    // Still 1 in total: the spy has counted since before the first show, so a request from the
    // second show would make it 2.
    QCOMPARE(autoconnect.count(), 1);
    QVERIFY(ShellTestHooks::trayIcon(*w)->isVisible());

    ShellTestHooks::quitWithoutPrompts(*w) = true;
    QVERIFY(w->close());
}

void TestMainWindow::startupFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("kept");

    // A database file that does not load is forgotten; a remote-control file
    // waits for the stick; anything else is forgotten without a word.
    QTest::newRow("empty database file loads") << QByteArray(R"({"program_id":"1"})") << true;
    QTest::newRow("remote-control file waits") << QByteArray(R"({"program_id":"2"})") << true;
    // The id is accepted as a number as well as a string.
    QTest::newRow("remote-control file, numeric id") << QByteArray(R"({"program_id":2})") << true;
    QTest::newRow("other program id") << QByteArray(R"({"program_id":"7"})") << false;
    QTest::newRow("not JSON") << QByteArray("hello") << false;
}

// The file given at the start is looked at inside the first show, so the result can be checked
// right after show() without waiting.
void TestMainWindow::startupFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, kept);

    MainWindowRig rig;
    // The name has Cyrillic letters and a space, so the path also has to survive the way from the
    // arguments to the window unchanged.
    const QString file = rig.writeFile(QString::fromUtf8("пульты база.kvs"), content);
    QVERIFY(!file.isEmpty());
    MainWindowUnderTest *w = rig.create({file});
    QCOMPARE(ShellTestHooks::startupFile(*w), file);

    w->show();
    QCOMPARE(ShellTestHooks::startupFile(*w), kept ? file : QString());

    // A later show does not look at it again.
    ShellTestHooks::startupFile(*w) = file;
    w->hide();
    w->show();
    QCOMPARE(ShellTestHooks::startupFile(*w), file);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

void TestMainWindow::photoStoreFailureIsToldOnce()
{
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    // A folder where the store's file should be: it cannot be opened.
    QVERIFY(QDir().mkpath(rig.path(QStringLiteral("store"))));
    // Has to come before show(), because the first show is what makes the store open its file.
    RemoteControlsTestHooks::database(w->remotes())->setDatabaseFile(rig.path(QStringLiteral("store")));

    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    // The request for the stick connection is counted here too, since a failing photo store must
    // not stop the rest of the start.
    QSignalSpy autoconnect(&w->stick(), &StickSession::signal_start_autoconnect);
    w->show();
    // Told once the store has answered; the window does not wait for it.
    QTRY_COMPARE_WITH_TIMEOUT(prompt.asked().size(), 1, 10000);
    QCOMPARE(prompt.asked().at(0).question.title, QString::fromUtf8("Ошибка"));
    QCOMPARE(prompt.asked().at(0).question.text,
             QString::fromUtf8("Невозможно установить подключение к базе данных фотографий"));
    QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
    // Start-up goes on all the same.
    QCOMPARE(autoconnect.count(), 1);
    QVERIFY(ShellTestHooks::trayIcon(*w)->isVisible());

    w->hide();
    w->show();
    // The first message came some time after the show, so a repeated one would be late as well.
    // The wait gives it time to arrive before the count is checked.
    QTest::qWait(200);
    QCOMPARE(prompt.asked().size(), 1);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

void TestMainWindow::photoStoreLoginNeverLoggedOrWritten()
{
    MainWindowRig rig;
    {
        // The inner block ends the life of this settings object before the window is created, so
        // the window finds the values in the store.
        auto settings = rig.settings();
        settings->setValue(QStringLiteral("/Settings/photo_db_login"), QStringLiteral("login-4711"));
        settings->setValue(QStringLiteral("/Settings/photo_db_password"), QStringLiteral("secret-4711"));
        settings->sync();
    }
    MainWindowUnderTest *w = rig.create();
    QStringList lines;
    // Connected before show(), so the lines logged while the store opens are caught.
    QObject::connect(RemoteControlsTestHooks::database(w->remotes()), &QDatabase_Manager::signal_write_log,
                     [&lines](const QString &line) { lines << line; });
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(RemoteControlsTestHooks::database(w->remotes())->isConnected(), 10000);
    // Without any line the loop below would check nothing and the test would pass for no reason.
    QVERIFY(!lines.isEmpty());
    for (const QString &line : qAsConst(lines)) {
        // Both stored values end in the same digits, so one search finds either of them in a line.
        QVERIFY2(!line.contains(QStringLiteral("4711")), qPrintable(line));
    }
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
    rig.destroy();

    // Read, never written: the stored values stay and nothing is invented.
    auto settings = rig.settings();
    QCOMPARE(settings->value(QStringLiteral("/Settings/photo_db_login")).toString(), QStringLiteral("login-4711"));
    QCOMPARE(settings->value(QStringLiteral("/Settings/photo_db_password")).toString(),
             QStringLiteral("secret-4711"));

    // Without stored values nothing appears in the store at exit.
    MainWindowRig fresh;
    MainWindowUnderTest *second = fresh.create();
    second->show();
    ShellTestHooks::quitWithoutPrompts(*second) = true;
    second->close();
    fresh.destroy();
    auto written = fresh.settings();
    // Proves that this run did write its settings; only then do the two missing keys below mean
    // anything.
    QVERIFY(written->contains(QStringLiteral("/Settings/MainWindow/size_x")));
    QVERIFY(!written->contains(QStringLiteral("/Settings/photo_db_login")));
    QVERIFY(!written->contains(QStringLiteral("/Settings/photo_db_password")));
}

// Each row sets the state before the close, the scripted answers, and what should follow. The rows
// cover three paths: no questions, the plain question, and the question about saving with its
// possible notice.
void TestMainWindow::close_data()
{
    QTest::addColumn<bool>("quitWithoutPrompts");
    QTest::addColumn<QString>("databasePath");
    QTest::addColumn<bool>("databaseSaved");
    QTest::addColumn<MainWindowUnderTest::Save>("save");
    QTest::addColumn<QList<int>>("answers"); // QMessageBox buttons; -1 = Escape
    QTest::addColumn<QStringList>("asked");   // texts, in order
    QTest::addColumn<int>("saveCalls");
    QTest::addColumn<bool>("closes");

    // Nothing here creates this folder, and opening a file for writing does not create missing
    // folders. The window's own save therefore cannot succeed in the last row.
    const QString file = QStringLiteral("/tmp/portivo-no-such-folder/base.kvd");
    using S = MainWindowUnderTest::Save;
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel,
              ok = QMessageBox::Ok;

    QTest::newRow("no file, yes") << false << QString() << false << S::Fails << QList<int>{yes}
                                  << QStringList{kPlainQuestion} << 0 << true;
    QTest::newRow("no file, no") << false << QString() << false << S::Fails << QList<int>{no}
                                 << QStringList{kPlainQuestion} << 0 << false;
    QTest::newRow("no file, escape") << false << QString() << false << S::Fails << QList<int>{-1}
                                     << QStringList{kPlainQuestion} << 0 << false;
    // A saved file gets the same plain question as no file at all; only a file that is set and
    // unsaved brings the other one.
    QTest::newRow("saved file, yes") << false << file << true << S::Fails << QList<int>{yes}
                                     << QStringList{kPlainQuestion} << 0 << true;
    // The flag outweighs the unsaved file: no question, no save, and the window closes.
    QTest::newRow("without prompts") << true << file << false << S::Fails << QList<int>{} << QStringList{} << 0
                                     << true;
    QTest::newRow("unsaved, no") << false << file << false << S::Fails << QList<int>{no}
                                 << QStringList{kUnsavedQuestion} << 0 << true;
    // The save is scripted to succeed although it should not be reached. If Cancel led to a save
    // by mistake, the close would go through and saveCalls would be 1 instead of 0.
    QTest::newRow("unsaved, cancel") << false << file << false << S::Succeeds << QList<int>{cancel}
                                     << QStringList{kUnsavedQuestion} << 0 << false;
    QTest::newRow("unsaved, escape") << false << file << false << S::Succeeds << QList<int>{-1}
                                     << QStringList{kUnsavedQuestion} << 0 << false;
    QTest::newRow("unsaved, yes, saved") << false << file << false << S::Succeeds << QList<int>{yes}
                                         << QStringList{kUnsavedQuestion} << 1 << true;
    // The second answer belongs to the notice that follows the failed save. The window stays, so
    // nothing is lost.
    QTest::newRow("unsaved, yes, save fails") << false << file << false << S::Fails << QList<int>{yes, ok}
                                              << QStringList{kUnsavedQuestion, kNotSavedNotice} << 1 << false;
    // The window's own save path: the file stays unsaved, so the program stays.
    QTest::newRow("unsaved, yes, own save") << false << file << false << S::Real << QList<int>{yes, ok}
                                            << QStringList{kUnsavedQuestion, kNotSavedNotice} << 1 << false;
}

void TestMainWindow::close()
{
    QFETCH(bool, quitWithoutPrompts);
    QFETCH(QString, databasePath);
    QFETCH(bool, databaseSaved);
    QFETCH(MainWindowUnderTest::Save, save);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, asked);
    QFETCH(int, saveCalls);
    QFETCH(bool, closes);

    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    w->show();
    // Moved away from tab 0, so that finding tab 0 at the end can only come from the close
    // sequence.
    form(w)->tabWidget->setCurrentIndex(2);
    ShellTestHooks::quitWithoutPrompts(*w) = quitWithoutPrompts;
    ConfigurationsTestHooks::databasePath(w->configs()) = databasePath;
    ConfigurationsTestHooks::databaseSaved(w->configs()) = databaseSaved;
    w->save = save;

    ScriptedPrompt prompt;
    // The answers are queued before the close because the questions are asked inside close(),
    // which returns only after the last one. Button values are positive, so -1 is free to stand
    // for Escape.
    for (int answer : answers) {
        if (answer < 0)
            prompt.answerEscape();
        else
            prompt.answer(QMessageBox::StandardButton(answer));
    }
    if (save == MainWindowUnderTest::Save::Real) {
        // Whatever the file save itself may say is let through.
        prompt.answerAlways(QMessageBox::Ok);
    }

    // QWidget::close returns whether the close event was accepted, which is the outcome of the
    // whole sequence of questions.
    QCOMPARE(w->close(), closes);
    QCOMPARE(w->isVisible(), !closes);
    QCOMPARE(w->save_calls, saveCalls);
    QVERIFY(w->tray_messages.isEmpty());
    // An answer left over means that an expected question was not asked.
    QCOMPARE(prompt.pending(), 0);

    QStringList texts;
    for (const auto &a : prompt.asked())
        texts << a.question.text;
    // The window's own save may show messages between the two expected texts, and their number is
    // left open. Only the first and the last text are compared then.
    if (save == MainWindowUnderTest::Save::Real) {
        QCOMPARE(texts.first(), asked.first());
        QCOMPARE(texts.last(), asked.last());
    } else {
        QCOMPARE(texts, asked);
    }
    for (const auto &a : prompt.asked()) {
        // The save's own messages have their own titles.
        if (!asked.contains(a.question.text))
            continue;
        QCOMPARE(a.question.title, QString::fromUtf8("Выход"));
        QCOMPARE(a.parent.data(), static_cast<QWidget *>(w));
    }
    if (!asked.isEmpty()) {
        const auto &first = prompt.asked().first().question;
        if (first.text == kPlainQuestion) {
            QCOMPARE(first.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(first.defaultButton, QMessageBox::No);
        } else {
            // Escape and an absent-minded Enter both keep the program: Cancel is the default here,
            // and No is the default of the plain question.
            QCOMPARE(first.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(first.defaultButton, QMessageBox::Cancel);
        }
    }
    // Tab 0 is shown once the close got past the dialog check, even when
    // the user then stays.
    QCOMPARE(form(w)->tabWidget->currentIndex(), 0);

    // If the window stayed open, the scripted answers are used up by now; the flag lets this last
    // close pass without a question.
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

void TestMainWindow::closeStoresWhatTheLevelMayWrite_data()
{
    QTest::addColumn<bool>("userLevel");
    QTest::newRow("no password: the hashes are stored before the question") << false;
    QTest::newRow("user level: the stick is not asked, no rights error") << true;
}

// The stick refuses every write at the user level: the close sequence asks
// it for none, so the exit question is the first and only thing the user
// meets.
void TestMainWindow::closeStoresWhatTheLevelMayWrite()
{
    QFETCH(bool, userLevel);

    // The simulated stick is started before the window is created, so its device path exists when
    // the port is opened.
    MainWindowRig rig;
    SimState state = SimDemo::state();
    if (userLevel)
        state.protect(SimState::ProtectionUser, QByteArrayLiteral("secret7"));
    SimStick stick(state);
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    MainWindowUnderTest *w = rig.create();
    w->show();
    QVERIFY(openStickPort(*w, stick.devicePath(), 1500, 1));
    // In place before the stick is read, so any message raised by the reading would be recorded
    // and caught by the check for no questions below.
    ScriptedPrompt prompt;
    w->stick().modem_on_port();
    QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_MODEM));
    // The window takes its level from the stick, so this confirms that the row's protection really
    // reached the program.
    QCOMPARE(w->stick().modem().protectionMode() == QModem::MODEM_PROTECTION_USER, userLevel);
    QVERIFY(prompt.asked().isEmpty());

    // What the program learnt of the units' tables since they were read.
    int units = 0;
    // The registry is asked only for configurations of this type, which is what makes the cast in
    // the loop valid. Each unit gets its own hash, eight equal bytes made from its number: unit 1
    // gets 0x41 eight times, unit 2 gets 0x42.
    for (QConfiguration *c : ConfigurationsTestHooks::registry(w->configs()).configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        static_cast<QExeDeviceConfiguration *>(c)->rcTableHash = QByteArray(8, char(0x40 + c->number));
        ++units;
    }
    // With no units, both rows would expect 0 writes and could not be told apart.
    QVERIFY(units > 0);
    // Reading the stick has filled the log. Clearing it leaves only the requests made by the
    // close.
    stick.clearLog();

    prompt.answer(QMessageBox::No);
    // The answer No keeps the program open, yet the hashes are expected on the stick below: they
    // are written before the question, whatever the answer is.
    QVERIFY(!w->close());
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.text, kPlainQuestion);
    const QList<SimRequest> writes = stick.requestsFor(SimWords::MODEM_COMMAND_WRITE_CONFIG_ITEM);
    // One write for each unit without a password, none at all at the user level.
    QCOMPARE(writes.size(), userLevel ? 0 : units);
    if (!userLevel) {
        // Compared by unit number, so a hash written to the wrong unit fails even when the number
        // of writes is right.
        const auto held = stick.state().units;
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            QCOMPARE(it.value().hash, QByteArray(8, char(0x40 + it.key())));
    }

    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

void TestMainWindow::closeRefusedWhileDialogOpenKeepsTab()
{
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    w->show();
    form(w)->tabWidget->setCurrentIndex(1);
    // Set on purpose before the refused close: an existing dialog stops the close even when no
    // questions are to be asked.
    ShellTestHooks::quitWithoutPrompts(*w) = true;

    auto *dialog = new QDialog(w);
    dialog->show();
    ScriptedPrompt prompt;
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QVERIFY(prompt.asked().isEmpty());
    QCOMPARE(w->tray_messages.size(), 1);
    QCOMPARE(w->tray_messages.at(0).title, QStringLiteral("Portivo"));
    QCOMPARE(w->tray_messages.at(0).text, kRefusedText);
    QCOMPARE(w->tray_messages.at(0).milliseconds, 10000);
    // The dialog check comes before the switch to tab 0, so a refused close leaves the user where
    // they were.
    QCOMPARE(form(w)->tabWidget->currentIndex(), 1);

    // A hidden dialog that still exists counts as well.
    dialog->hide();
    QVERIFY(!w->close());
    QCOMPARE(w->tray_messages.size(), 2);

    // The check looks for dialogs that exist, not for visible ones, so the dialog has to be
    // deleted before the window can close.
    delete dialog;
    QVERIFY(w->close());
    QCOMPARE(w->tray_messages.size(), 2);
}

void TestMainWindow::closeDuringWaitIsAnswered_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window's close") << QStringLiteral("close");
    QTest::newRow("tray's quit entry") << QStringLiteral("tray");
#ifdef PORTIVO_HAVE_XCB
    QTest::newRow("window manager's close request") << QStringLiteral("x11");
#endif
}

// A wait dialog runs; every way of closing the window gets the close
// handling's answer, in the tray and in the window's status bar, and the
// program goes on.
void TestMainWindow::closeDuringWaitIsAnswered()
{
    QFETCH(QString, how);
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    ScriptedPrompt prompt;
    // Created before the timer, which uses it as its context: the callback is dropped if the
    // dialog is deleted first.
    auto *wait = new QWaitDialog(w, 1, QStringLiteral("..."), false, false, QString());
    // The timer fires once exec() below runs its event loop, so the callback acts while the dialog
    // is blocking the window. Capturing by reference works because exec() does not return before
    // the callback has run and the locals outlive it.
    QTimer::singleShot(0, wait, [&] {
        if (how == QLatin1String("close")) {
            w->close();
        } else if (how == QLatin1String("tray")) {
            // Triggering the action directly goes through the same slot as a click in the tray
            // menu.
            ShellTestHooks::trayMenu(*w)->actions().at(1)->trigger();
        } else {
#ifdef PORTIVO_HAVE_XCB
            // What the window manager sends for the title-bar button or the
            // window list; Qt itself drops it while the dialog blocks.
            auto *watcher = w->findChild<BlockedCloseWatcher *>();
            // The two numbers take the place of the atoms an X server would hand out. The event
            // below carries 301 as its message type and 302 as its first data word, and only this
            // pair counts as a close request.
            watcher->setX11Atoms(301, 302);
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = xcb_window_t(w->winId());
            event.type = 301;
            event.data.data32[0] = 302;
            long result = 0;
            QVERIFY(QApplication::activeModalWidget() == wait);
            // False means that the event is not swallowed: the watcher answers the request and
            // still passes the event on.
            QVERIFY(!watcher->nativeEventFilter("xcb_generic_event_t", &event, &result));
            // Another protocol message (a ping) is no close request.
            event.data.data32[0] = 303;
            QVERIFY(!watcher->isCloseRequest("xcb_generic_event_t", &event));
#endif
        }
        // Ends exec() after the close attempt has been answered; without it the test would hang in
        // the dialog.
        QTimer::singleShot(50, wait, &QDialog::accept);
    });
    QCOMPARE(wait->exec(), int(QDialog::Accepted));
    delete wait;
    QVERIFY(w->isVisible());
    QVERIFY(prompt.asked().isEmpty());
    QCOMPARE(w->tray_messages.size(), 1);
    QCOMPARE(w->tray_messages.at(0).text, kRefusedText);
    // The answer is also in the status bar, so it is seen even where tray messages are not
    // displayed.
    QCOMPARE(w->statusBar()->currentMessage(), kRefusedText);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
}

void TestMainWindow::windowPlacement_data()
{
    QTest::addColumn<QVector<QRect>>("screens"); // available areas, primary first
    QTest::addColumn<QPoint>("stored");          // frame position; (-1,-1) none
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");

    // Frame assumed 8 left, right and bottom, 32 on top; a taskbar of 40.
    const QRect hd(0, 0, 1280, 680);
    const QRect wxga(0, 0, 1366, 728);
    const QRect fullHd(0, 0, 1920, 1040);
    QTest::newRow("first start, 1280x720") << QVector<QRect>{hd} << QPoint(-1, -1) << QSize(1200, 760)
                                           << QPoint(32, 0) << QSize(1200, 640);
    QTest::newRow("first start, 1366x768") << QVector<QRect>{wxga} << QPoint(-1, -1) << QSize(1200, 760)
                                           << QPoint(75, 0) << QSize(1200, 688);
    // 2560x1440 pixels at scale 2: 1280x720 device-independent.
    QTest::newRow("first start, scale 2 on 1440 pixels")
        << QVector<QRect>{hd} << QPoint(-1, -1) << QSize(1200, 760) << QPoint(32, 0) << QSize(1200, 640);
    // Here the wanted size fits. With its frame it is 1216x800, so x = (1920 - 1216) / 2 = 352 and
    // y = (1040 - 800) / 2 = 120.
    QTest::newRow("first start, 1920x1080, centred")
        << QVector<QRect>{fullHd} << QPoint(-1, -1) << QSize(1200, 760) << QPoint(352, 120) << QSize(1200, 760);
    // The size shrinks to 1366 - 16 = 1350 by 728 - 40 = 688. Adding the frame to INT_MAX in int
    // would overflow, so the fitting must not do that.
    QTest::newRow("largest int size") << QVector<QRect>{wxga} << QPoint(0, 0) << QSize(INT_MAX, INT_MAX)
                                      << QPoint(0, 0) << QSize(1350, 688);
    // A window of 800x600 is 816x640 with its frame, so the furthest position that fits is 1366 -
    // 816 = 550 and 728 - 640 = 88. A stored position is moved just far enough to fit, not
    // centred.
    QTest::newRow("largest int position") << QVector<QRect>{wxga} << QPoint(INT_MAX, INT_MAX) << QSize(800, 600)
                                          << QPoint(550, 88) << QSize(800, 600);
    QTest::newRow("on a second screen that is gone")
        << QVector<QRect>{wxga} << QPoint(2000, 100) << QSize(800, 600) << QPoint(550, 88) << QSize(800, 600);
    QTest::newRow("on the second screen, kept")
        << QVector<QRect>{wxga, QRect(1366, 0, 1920, 1040)} << QPoint(1500, 100) << QSize(800, 600)
        << QPoint(1500, 100) << QSize(800, 600);
    // The screen is chosen by the stored position, and the size is then cut to that screen, not to
    // the larger primary one. The full 1366 pixels are used, so the window starts at the screen's
    // left edge, 1920.
    QTest::newRow("a larger screen's size on the second screen")
        << QVector<QRect>{fullHd, QRect(1920, 0, 1366, 728)} << QPoint(2000, 50) << QSize(1800, 1000)
        << QPoint(1920, 0) << QSize(1350, 688);
    // Only y is out of range: 500 becomes 88, while x keeps its stored 100.
    QTest::newRow("partly below the screen") << QVector<QRect>{wxga} << QPoint(100, 500) << QSize(800, 600)
                                             << QPoint(100, 88) << QSize(800, 600);
    // The free area starts at y = 40, so a stored 0 moves down to 40.
    QTest::newRow("screen below the taskbar on top")
        << QVector<QRect>{QRect(0, 40, 1366, 728)} << QPoint(10, 0) << QSize(800, 600) << QPoint(10, 40)
        << QSize(800, 600);
}

// Works on plain rectangles, so screens that the test machine does not have can be checked as
// well.
void TestMainWindow::windowPlacement()
{
    QFETCH(QVector<QRect>, screens);
    QFETCH(QPoint, stored);
    QFETCH(QSize, wanted);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    const WindowPlacement placement = placeWindow(stored, wanted, screens, assumedWindowFrame());
    QCOMPARE(placement.framePosition, position);
    QCOMPARE(placement.size, size);
}

// Maximized at the exit, maximized at the next start; the size it goes back
// to stays what it was.
void TestMainWindow::maximizedComesBackMaximized()
{
    MainWindowRig rig;
    {
        // Written before the window exists: these become the normal place and size that must
        // survive being maximized.
        auto settings = rig.settings();
        settings->setValue(QStringLiteral("/Settings/MainWindow/pos_x"), 20);
        settings->setValue(QStringLiteral("/Settings/MainWindow/pos_y"), 30);
        settings->setValue(QStringLiteral("/Settings/MainWindow/size_x"), 600);
        settings->setValue(QStringLiteral("/Settings/MainWindow/size_y"), 400);
        settings->sync();
    }
    MainWindowUnderTest *w = rig.create();
    QVERIFY(!w->isMaximized());
    w->show();
    w->showMaximized();
    // Maximizing is up to the window system and may take a moment, so the state is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized(), 2000);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
    rig.destroy();
    QPoint normalPlace;
    {
        auto settings = rig.settings();
        QCOMPARE(settings->value(QStringLiteral("/Settings/MainWindow/maximized")).toBool(), true);
        // The normal size is stored, not that of the maximized window; otherwise restoring the
        // window at the next start would leave it as large as the screen.
        QCOMPARE(settings->value(QStringLiteral("/Settings/MainWindow/size_x")).toInt(), 600);
        QCOMPARE(settings->value(QStringLiteral("/Settings/MainWindow/size_y")).toInt(), 400);
        // Where the frame was before maximizing, as near as the frame of the
        // maximized window tells.
        normalPlace = QPoint(settings->value(QStringLiteral("/Settings/MainWindow/pos_x")).toInt(),
                             settings->value(QStringLiteral("/Settings/MainWindow/pos_y")).toInt());
        // The tolerance adds both directions: (28, 62) is off by 8 + 32 = 40 and still passes,
        // (30, 62) does not.
        QVERIFY2((normalPlace - QPoint(20, 30)).manhattanLength() <= 40,
                 qPrintable(QStringLiteral("%1,%2").arg(normalPlace.x()).arg(normalPlace.y())));
    }

    w = rig.create();
    // The state is already set before the window is shown, so it opens maximized instead of being
    // enlarged afterwards.
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized(), 2000);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
    rig.destroy();
    {
        auto settings = rig.settings();
        QCOMPARE(settings->value(QStringLiteral("/Settings/MainWindow/maximized")).toBool(), true);
        // Maximized all the run: the place does not creep.
        QCOMPARE(settings->value(QStringLiteral("/Settings/MainWindow/pos_x")).toInt(), normalPlace.x());
        QCOMPARE(settings->value(QStringLiteral("/Settings/MainWindow/pos_y")).toInt(), normalPlace.y());
        QCOMPARE(settings->value(QStringLiteral("/Settings/MainWindow/size_x")).toInt(), 600);
        QCOMPARE(settings->value(QStringLiteral("/Settings/MainWindow/size_y")).toInt(), 400);
    }

    // Restored before the exit: a normal window next time.
    w = rig.create();
    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized(), 2000);
    w->showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isMaximized(), 2000);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
    rig.destroy();
    // A normal exit has to write false over the stored true; leaving the old value alone would
    // maximize the next window.
    QCOMPARE(rig.settings()->value(QStringLiteral("/Settings/MainWindow/maximized")).toBool(), false);
    w = rig.create();
    QVERIFY(!(w->windowState() & Qt::WindowMaximized));
}

void TestMainWindow::trayQuitRunsCloseSequence()
{
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    w->show();
    // Not shown at all: its existence is enough to have the quit entry refused, as for any other
    // way of closing.
    auto *dialog = new QDialog(w);
    ScriptedPrompt prompt;

    QAction *quit = ShellTestHooks::trayMenu(*w)->actions().at(1);
    quit->trigger();
    QVERIFY(w->isVisible());
    QCOMPARE(w->tray_messages.size(), 1);

    delete dialog;
    // Queued only now, since the refused attempt above asks nothing.
    prompt.answer(QMessageBox::Yes);
    quit->trigger();
    QVERIFY(!w->isVisible());
    QCOMPARE(prompt.asked().size(), 1);

    // The form's quit action goes the same way.
    w->show();
    prompt.answer(QMessageBox::No);
    form(w)->actionQuit->trigger();
    QVERIFY(w->isVisible());
    // The prompt counts from the start of the test: one question from the tray entry and one from
    // the form's action.
    QCOMPARE(prompt.asked().size(), 2);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

void TestMainWindow::settingsRoundTrip_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QPoint>("position");   // (-1,-1): not moved; (-2,-2): anywhere on the screen
    QTest::addColumn<QSize>("size");        // invalid: the form's or the first start's, fitted
    QTest::addColumn<int>("treeWidth");     // -1: split 1 to 3
    QTest::addColumn<bool>("extended");

    QTest::newRow("empty store") << QVariantMap{} << QPoint(-2, -2) << QSize() << -1 << false;
    QTest::newRow("all values")
        << QVariantMap{{"pos_x", 2}, {"pos_y", 40}, {"size_x", 780}, {"size_y", 450}, {"splitter_pos", 200},
                       {"extended_mode", true}}
        << QPoint(2, 40) << QSize(780, 450) << 200 << true;
    QTest::newRow("negative position, size kept")
        << QVariantMap{{"pos_x", -5}, {"pos_y", 100}, {"size_x", 700}, {"size_y", 450}}
        << QPoint(-1, -1) << QSize(700, 450) << -1 << false;
    // 700 does not fit into a window 600 wide, so the stored value is dropped and the default
    // split is used.
    QTest::newRow("splitter wider than window")
        << QVariantMap{{"size_x", 600}, {"size_y", 500}, {"splitter_pos", 700}} << QPoint(-1, -1) << QSize(600, 500)
        << -1 << false;
    // "wide" gives no number, so the whole stored size is given up and the splitter position with
    // it, although 100 alone could be read.
    QTest::newRow("unreadable size")
        << QVariantMap{{"size_x", "wide"}, {"size_y", 500}, {"splitter_pos", 100}} << QPoint(-1, -1) << QSize()
        << -1 << false;
    QTest::newRow("largest int size: fitted, splitter kept")
        << QVariantMap{{"pos_x", 0}, {"pos_y", 0}, {"size_x", 2147483647}, {"size_y", 2147483647},
                       {"splitter_pos", 200}}
        << QPoint(-2, -2) << QSize() << 200 << false;
    QTest::newRow("entirely off screen: brought back")
        << QVariantMap{{"pos_x", 5000}, {"pos_y", 4000}, {"size_x", 500}, {"size_y", 300}} << QPoint(-2, -2)
        << QSize(500, 300) << -1 << false;
    // QVariant's own conversion would turn "maybe", and 2 in the last row, into true. Both are
    // expected to give false, so the reading has to be stricter than toBool().
    QTest::newRow("extended mode \"maybe\": default")
        << QVariantMap{{"extended_mode", "maybe"}} << QPoint(-2, -2) << QSize() << -1 << false;
    QTest::newRow("extended mode \"true\" as text")
        << QVariantMap{{"extended_mode", "true"}} << QPoint(-2, -2) << QSize() << -1 << true;
    QTest::newRow("extended mode 2: default")
        << QVariantMap{{"extended_mode", 2}} << QPoint(-2, -2) << QSize() << -1 << false;
}

void TestMainWindow::settingsRoundTrip()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(int, treeWidth);
    QFETCH(bool, extended);

    MainWindowRig rig;
    {
        auto settings = rig.settings();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            // The extended mode lies directly under Settings; the other keys belong to the main
            // window's group.
            const QString group = it.key() == QLatin1String("extended_mode") ? QStringLiteral("/Settings/")
                                                                            : QStringLiteral("/Settings/MainWindow/");
            settings->setValue(group + it.key(), it.value());
        }
        settings->sync();
    }

    MainWindowUnderTest *w = rig.create();
    QCOMPARE(ShellTestHooks::extendedMode(*w), extended);
    // Frame included, the window fits the screen's free area.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame = assumedWindowFrame();
    // Neither width nor height stored counts as a first start, even when other values exist: the
    // rows with only extended_mode take this way too.
    const bool firstStart = !stored.contains(QStringLiteral("size_x")) && !stored.contains(QStringLiteral("size_y"));
    if (size.isValid())
        QCOMPARE(w->size(), size);
    else if (stored.contains(QStringLiteral("size_x")) && stored.value(QStringLiteral("size_x")).toInt() > 100000)
        QCOMPARE(w->size(), fitWindowSize(QSize(INT_MAX, INT_MAX), screen, frame));
    else if (firstStart) // room for the tree's names, as far as the screen has it
        QCOMPARE(w->size(), fitWindowSize(QSize(1200, 760), screen, frame));
    else
        QCOMPARE(w->size(), fitWindowSize(QSize(1040, 726), screen, frame));
    if (position.x() >= 0)
        QCOMPARE(w->pos(), position);
    if (position == QPoint(-2, -2)) {
        // pos() is the corner of the frame while size() leaves the frame out, so the margins are
        // added to the size before the comparison with the screen.
        const QRect framed(w->pos(), w->size().grownBy(frame));
        QVERIFY2(screen.contains(framed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(framed.x()).arg(framed.y())
                                                     .arg(framed.width()).arg(framed.height())));
    }
    w->show();
    // The panes have no width until the window has been laid out after the show.
    QTRY_VERIFY_WITH_TIMEOUT(ShellTestHooks::splitter(*w)->sizes().value(0) > 0, 5000);
    const QList<int> sizes = ShellTestHooks::splitter(*w)->sizes();
    if (treeWidth >= 0) {
        // The splitter handle takes its pixels out of the panes.
        QVERIFY2(qAbs(sizes.value(0) - treeWidth) <= 2, qPrintable(QString::number(sizes.value(0))));
    } else {
        // 1 to 3 stretch: the tree gets the smaller part.
        QVERIFY2(sizes.value(0) < sizes.value(1), qPrintable(QStringLiteral("%1 %2").arg(sizes.value(0)).arg(sizes.value(1))));
        // With a width of 1200 the tree should get 1200 * 3 / 10 = 360 pixels; 10 less is allowed.
        if (stored.isEmpty()) // three tenths of what the screen leaves
            QVERIFY2(sizes.value(0) >= w->width() * 3 / 10 - 10, qPrintable(QString::number(sizes.value(0))));
    }
    // Without a stick the window opens where it says to insert one, on a
    // tab the user can use.
    QCOMPARE(form(w)->tabWidget->currentWidget(), form(w)->tab_control);
    QVERIFY(form(w)->tab_control->isEnabled());
    QVERIFY(form(w)->label_modemSearch->text().contains(QStringLiteral("Вставьте USB-stick...")));

    // What the window shows at the end is what the store holds afterwards.
    w->resize(1100, 770);
    w->move(12, 34);
    // QSplitter spreads the given sizes over the space it really has, and 150 + 720 need not match
    // it. The width is therefore read back for the comparison, and so is the position, which the
    // window system may adjust.
    ShellTestHooks::splitter(*w)->setSizes({150, 720});
    const int tree = ShellTestHooks::splitter(*w)->sizes().value(0);
    const QPoint at = w->pos();
    // Turned round, so the value found at the end must have been written by this run and cannot be
    // left over from the row's stored one.
    ShellTestHooks::extendedMode(*w) = !extended;
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
    rig.destroy();

    auto settings = rig.settings();
    // QSettings drops repeated and leading slashes, so these groups and keys lead to the same
    // entries as the full paths used for writing above.
    settings->beginGroup(QStringLiteral("/Settings"));
    QCOMPARE(settings->value(QStringLiteral("/extended_mode")).toBool(), !extended);
    QCOMPARE(settings->value(QStringLiteral("/language")).toString(), QString::fromUtf8("Русский"));
    settings->beginGroup(QStringLiteral("/MainWindow"));
    QCOMPARE(settings->value(QStringLiteral("/size_x")).toInt(), 1100);
    QCOMPARE(settings->value(QStringLiteral("/size_y")).toInt(), 770);
    QCOMPARE(settings->value(QStringLiteral("/pos_x")).toInt(), at.x());
    QCOMPARE(settings->value(QStringLiteral("/pos_y")).toInt(), at.y());
    QCOMPARE(settings->value(QStringLiteral("/splitter_pos")).toInt(), tree);
}

void TestMainWindow::installerAtExit_data()
{
    QTest::addColumn<bool>("runUpdate");
    QTest::newRow("downloaded update") << true;
    QTest::newRow("no update") << false;
}

void TestMainWindow::installerAtExit()
{
    QFETCH(bool, runUpdate);

    // Declared before the rig, so it is destroyed after it: a window still alive when the test
    // ends early finds the recorder in place, not the real launcher.
    RecordingLauncher launcher;
    ScriptedVerifier verifier(true);
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    w->show();
    UpdatesTestHooks::setRunUpdateOnExit(w->updates(), runUpdate);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    QVERIFY(w->close());

    bool settingsWritten = false;
    // Set after the close and used while the window is destroyed. It reads the store at the moment
    // the installer would start, because an installer must not begin before the settings are
    // written.
    launcher.onStart = [&] {
        auto settings = rig.settings();
        settingsWritten = settings->contains(QStringLiteral("/Settings/MainWindow/size_x"));
    };
    rig.destroy();

    if (runUpdate) {
        // The recorder returned failure, and still there is exactly one entry: the start is not
        // tried again.
        QCOMPARE(launcher.installers, QStringList{MainWindow::app_data_folder() + "/update_portivo.exe"});
        QVERIFY(settingsWritten);
    } else {
        // settingsWritten stays false in this row because the callback does not run, so it is
        // checked only in the other one.
        QVERIFY(launcher.installers.isEmpty());
    }
    QVERIFY(launcher.urls.isEmpty());
}

// Construction alone removes the file; the window is not shown here.
void TestMainWindow::leftoverInstallerRemoved()
{
    // Opening a file does not create its folder, so the folder has to be there first.
    QVERIFY(QDir().mkpath(MainWindow::app_data_folder()));
    const QString installer = Updates::update_installer_path();
    {
        // The block closes the file before the window is created. Windows refuses to delete a file
        // that is still open.
        QFile file(installer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MZ");
    }
    MainWindowRig rig;
    rig.create();
    QVERIFY(!QFile::exists(installer));
    // And no installer at all is no error.
    rig.create();
    QVERIFY(!QFile::exists(installer));
}

void TestMainWindow::eventFilter_data()
{
    QTest::addColumn<bool>("nullWatched");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("filtered");

    // True means that the filter stops the event there; the signal goes out exactly in that case.
    QTest::newRow("resize") << false << int(QEvent::Resize) << true;
    QTest::newRow("resize, no object") << true << int(QEvent::Resize) << false;
    QTest::newRow("move") << false << int(QEvent::Move) << false;
    QTest::newRow("show") << false << int(QEvent::Show) << false;
}

void TestMainWindow::eventFilter()
{
    QFETCH(bool, nullWatched);
    QFETCH(int, type);
    QFETCH(bool, filtered);

    Event_Filter filter;
    QSignalSpy resize(&filter, &Event_Filter::table_resize);
    QObject watched;
    // A plain QEvent that carries only the type, not a QResizeEvent. The filter has to decide by
    // the type and must not read a size from the event.
    QEvent event(static_cast<QEvent::Type>(type));
    QCOMPARE(filter.eventFilter(nullWatched ? nullptr : &watched, &event), filtered);
    QCOMPARE(resize.count(), filtered ? 1 : 0);
}

// The startup file of the first start is already waiting when the message arrives. The rows say
// whether it stays, is replaced by the file from the message, or is forgotten.
void TestMainWindow::secondStartMessage_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no message
    QTest::addColumn<QString>("startupFile"); // "waiting", "message" or empty
    QTest::addColumn<QString>("warning");     // the loader's own message, if any

    const QString waiting = QStringLiteral("waiting");
    QTest::newRow("no argument") << QByteArray() << waiting << QString();
    QTest::newRow("database file that loads") << QByteArray(R"({"program_id":"1"})")
                                              << QStringLiteral("message") << QString();
    // The number 16 is refused as a configuration number. The loader says so, and the file that
    // was waiting before stays in place.
    QTest::newRow("database file that does not load")
        << QByteArray(R"({"program_id":"1","configs":[{"config_type":"exdev_configs","config_list":[{"number":16}]}]})")
        << waiting << QString::fromUtf8("Ошибочный номер конфигурации блока управления в файле.");
    QTest::newRow("remote-control file without the stick")
        << QByteArray(R"({"program_id":"2"})") << waiting
        << QString::fromUtf8("Для загрузки файла пультов текущим источником данных должен быть USB-stick.");
    // A file of neither kind clears the waiting path without any message.
    QTest::newRow("neither kind") << QByteArray(R"({"other":1})") << QString() << QString();
}

void TestMainWindow::secondStartMessage()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, startupFile);
    QFETCH(QString, warning);

    MainWindowRig rig;
    // A remote-control file needs the stick, so without one it is still waiting after the show and
    // the message meets a known state.
    const QString waiting = rig.writeFile(QStringLiteral("first.kvs"), R"({"program_id":"2"})");
    MainWindowUnderTest *w = rig.create({waiting});
    w->show();
    QCOMPARE(ShellTestHooks::startupFile(*w), waiting);
    // Minimized first, so that the check after the message proves that a second start brings the
    // window back.
    w->showMinimized();

    ScriptedPrompt prompt;
    if (!warning.isEmpty())
        prompt.answer(QMessageBox::Ok);
    // An empty message is what a second start without a file sends.
    const QString message =
        content.isEmpty() ? QString() : rig.writeFile(QString::fromUtf8("второй запуск.kvd"), content);
    w->single_app_message_received(message);
    QVERIFY(!w->isMinimized());
    QVERIFY(w->isVisible());
    const QString expected = startupFile == QLatin1String("waiting") ? waiting
                             : startupFile == QLatin1String("message") ? message
                                                                       : QString();
    QCOMPARE(ShellTestHooks::startupFile(*w), expected);
    QCOMPARE(prompt.asked().size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QCOMPARE(prompt.asked().at(0).question.text, warning);
    if (startupFile == QLatin1String("message")) {
        // The path kept from the message must belong to data that was really loaded: the
        // configurations name the same file and the source is now the file.
        QCOMPARE(w->configs().database_path(), message);
        QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_FILE));
    }

    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

// A plain run from start to exit: the quit action comes from a timer, so the question and the
// close run inside the event loop as they do for a user.
void TestMainWindow::startsShowsAndQuitsFromEventLoop()
{
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    ScriptedPrompt prompt;
    // Queued ahead because the question appears while the test is waiting in QTRY_VERIFY below and
    // could not answer it.
    prompt.answer(QMessageBox::Yes);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w, 5000));
    QVERIFY(!ShellTestHooks::trayIcon(*w)->icon().isNull());
    QVERIFY(!form(w)->pushButton_addDev->icon().isNull());
    QVERIFY(!form(w)->toolButton_clearJournalFilter->icon().isNull());

    QTimer::singleShot(50, form(w)->actionQuit, &QAction::trigger);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
    QCOMPARE(prompt.asked().size(), 1);
    rig.destroy();
    QVERIFY(rig.settings()->contains(QStringLiteral("/Settings/MainWindow/pos_x")));
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class; without it the test does not link.
PORTIVO_TEST(TestMainWindow)
#include "tst_mainwindow.moc"
