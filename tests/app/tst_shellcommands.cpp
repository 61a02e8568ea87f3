#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "mainwindowrig.h"

#include "app/programentry.h"
#include "app/qaboutdialog.h"
#include "widgets/qchoicedialog.h"
#include "widgets/qwaitdialog.h"
#include "widgets/qlauncher.h"
#include "app/qprogrampropertiesdialog.h"
#include "configs/qconfigregistry.h"
#include "link/serialportaccess.h"
#include "link/serialportlist.h"
#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

class RecordingLauncher : public QLauncher
{
public:
    RecordingLauncher() : m_previous(QLauncher::install(this)) {}
    ~RecordingLauncher() override { QLauncher::install(m_previous); }
    bool startInstaller(const QString &, QString *) override { return false; }
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return opens;
    }
    bool openUrl(const QUrl &url, std::function<void()> failedLater) override
    {
        const bool opened = openUrl(url);
        if (failsLater && failedLater)
            QTimer::singleShot(0, failedLater);
        return opened;
    }
    QList<QUrl> urls;
    // False: the desktop has no program for the file.
    bool opens = true;
    // The desktop took the file, and tells afterwards that no program did.
    bool failsLater = false;

private:
    QLauncher *m_previous = nullptr;
};

// A program folder of its own: translations (the tests' small ones, or
// those of another folder), manuals, the driver installer.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QStringList &languages, const QStringList &files = {},
                           const QString &languageSource = QStringLiteral(PORTIVO_TEST_LANG_DIR))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("language"));
        for (const QString &language : languages)
            QFile::copy(QStringLiteral("%1/%2.qm").arg(languageSource, language),
                        m_dir.filePath(QStringLiteral("language/%1.qm").arg(language)));
        for (const QString &file : files) {
            QDir(m_dir.path()).mkpath(QFileInfo(m_dir.filePath(file)).path());
            QFile out(m_dir.filePath(file));
            out.open(QIODevice::WriteOnly);
        }
        MainWindow::setApplicationFolder(m_dir.path());
    }
    ~ProgramFolder() { MainWindow::setApplicationFolder(QString()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The display name the program stores for a translation file of the build.
QString builtLanguageName(const QString &code)
{
    QTranslator translator;
    if (!translator.load(QStringLiteral("lang_%1").arg(code), QStringLiteral(PORTIVO_LANGUAGE_DIR)))
        return QString();
    return translator.translate("MainWindow", "Русский");
}

// The build's own translations, with Qt's beside each, as the program's
// folder holds them.
QStringList builtLanguageFiles()
{
    return QDir(QStringLiteral(PORTIVO_LANGUAGE_DIR))
        .entryList({QStringLiteral("lang_*.qm"), QStringLiteral("qtbase_*.qm")}, QDir::Files)
        .replaceInStrings(QStringLiteral(".qm"), QString());
}

// F1 as a person presses it, in the active window.
bool pressF1(QWidget *window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 5000))
        return false;
    QTest::keyClick(window, Qt::Key_F1);
    return true;
}

QString checkedLanguage(MainWindow *window)
{
    QString checked;
    for (QAction *action : form(window)->menuLanguage->actions()) {
        if (action->isChecked())
            checked += action->text() + QLatin1Char(';');
    }
    return checked;
}

} // namespace

class TestShellCommands : public QObject
{
    Q_OBJECT

private slots:
    void localeChoosesLanguage_data();
    void localeChoosesLanguage();
    void storedLanguage_data();
    void storedLanguage();
    void menuSwitchesAndRetranslates();
    void aboutDialog();
    void windowIcon_data();
    void windowIcon();
    void settingsDialog_data();
    void settingsDialog();
    void programSettingsCommand_data();
    void programSettingsCommand();
    void helpAndDriver_data();
    void helpAndDriver();
    void helpOpensTheLanguagesManual_data();
    void helpOpensTheLanguagesManual();
    void helpFollowsALanguageChosenLater();
    void helpOpensTheBuildsManuals();
    void trayMenu();
};

void TestShellCommands::localeChoosesLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("wanted");
    QTest::newRow("Russian") << int(QLocale::Russian) << "Русский";
    QTest::newRow("Belarusian") << int(QLocale::Belarusian) << "Русский";
    QTest::newRow("Polish") << int(QLocale::Polish) << "Polski";
    // 172 is Poland as a country, not a language
    QTest::newRow("Northern Sotho (172)") << 172 << "English";
    QTest::newRow("Ukrainian") << int(QLocale::Ukrainian) << "Українська";
    QTest::newRow("German") << int(QLocale::German) << "English";
    QTest::newRow("C") << int(QLocale::C) << "English";
}

void TestShellCommands::localeChoosesLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, wanted);
    QCOMPARE(MainWindow::language_for_locale(QLocale::Language(language)), wanted);
}

void TestShellCommands::storedLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("menuTitle");

    const QStringList all{"lang_ru", "lang_en", "lang_pl"};
    QTest::newRow("stored in capitals") << all << QStringList() << QVariant("ENGLISH") << "English;"
                                        << "manual/manual_ru.pdf"
                                        << "Language";
    QTest::newRow("Polish with its manual")
        << all << QStringList{"manual/manual_pl.pdf"} << QVariant("Polski") << "Polski;"
        << "manual/manual_pl.pdf"
        << "Język programu";
    QTest::newRow("Polish without its manual") << all << QStringList{"manual/manual_en.pdf"} << QVariant("polski")
                                               << "Polski;"
                                               << "manual/manual_ru.pdf"
                                               << "Język programu";
    QTest::newRow("Russian") << all << QStringList() << QVariant("Русский") << "Русский;"
                             << "manual/manual_ru.pdf"
                             << "Язык программы";
    QTest::newRow("nothing stored takes a file without a name")
        << QStringList{"lang_en", "lang_xx"} << QStringList() << QVariant() << ";"
        << "manual/manual_xx.pdf"
        << "Язык программы";
    QTest::newRow("no translations at all") << QStringList() << QStringList() << QVariant("English") << ""
                                            << "manual/manual_ru.pdf"
                                            << "Язык программы";
}

void TestShellCommands::storedLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QStringList, files);
    QFETCH(QVariant, stored);
    QFETCH(QString, checked);
    QFETCH(QString, manual);
    QFETCH(QString, menuTitle);

    QStringList withManuals = files;
    if (QString(QTest::currentDataTag()).startsWith("nothing stored"))
        withManuals << "manual/manual_xx.pdf";
    ProgramFolder folder(languages, withManuals);
    MainWindowRig rig;
    if (stored.isValid())
        rig.settings()->setValue("/Settings/language", stored);
    MainWindowUnderTest *window = rig.create();

    QCOMPARE(form(window)->menuLanguage->actions().size(), languages.size());
    QCOMPARE(checkedLanguage(window), checked);
    QCOMPARE(ShellTestHooks::manualFile(*window), manual);
    QCOMPARE(form(window)->menuLanguage->title(), menuTitle);

    // the language is stored by its display name at exit
    const QString expectedStored = checked.isEmpty() || checked == ";" ? QStringLiteral("Русский") : checked.chopped(1);
    rig.destroy();
    QCOMPARE(rig.settings()->value("/Settings/language").toString(), expectedStored);
}

void TestShellCommands::menuSwitchesAndRetranslates()
{
    ProgramFolder folder({"lang_ru", "lang_en", "lang_pl"}, {"manual/manual_en.pdf"});
    MainWindowRig rig;
    rig.settings()->setValue("/Settings/language", "Русский");
    MainWindowUnderTest *window = rig.create();
    const QList<QAction *> actions = form(window)->menuLanguage->actions();
    QCOMPARE(actions.size(), 3);

    // the menu follows the folder's own listing order
    const QStringList listing = QDir(folder.path("language")).entryList({"lang_*.qm"}, QDir::Files, QDir::Unsorted);
    const QMap<QString, QString> names{{"lang_ru.qm", "Русский"}, {"lang_en.qm", "English"}, {"lang_pl.qm", "Polski"}};
    for (int i = 0; i < listing.size(); ++i)
        QCOMPARE(actions.at(i)->text(), names.value(listing.at(i)));

    const int english = listing.indexOf("lang_en.qm");
    actions.at(english)->trigger();
    QCOMPARE(checkedLanguage(window), QStringLiteral("English;"));
    // the window hears of the change through a posted event
    QTRY_COMPARE_WITH_TIMEOUT(form(window)->menuLanguage->title(), QStringLiteral("Language"), 5000);
    QCOMPARE(form(window)->actionAbout->text(), QStringLiteral("About..."));
    QCOMPARE(ShellTestHooks::manualFile(*window), QStringLiteral("manual/manual_en.pdf"));

    actions.at(listing.indexOf("lang_ru.qm"))->trigger();
    QCOMPARE(checkedLanguage(window), QStringLiteral("Русский;"));
    QTRY_COMPARE_WITH_TIMEOUT(form(window)->menuLanguage->title(), QStringLiteral("Язык программы"), 5000);
    QCOMPARE(form(window)->actionAbout->text(), QStringLiteral("О программе..."));
    QCOMPARE(ShellTestHooks::manualFile(*window), QStringLiteral("manual/manual_ru.pdf"));
}

void TestShellCommands::windowIcon_data()
{
    QTest::addColumn<bool>("themeHasIt");
    QTest::newRow("the installed theme icon") << true;
    QTest::newRow("no theme icon: the built-in one") << false;
}

// Every window shows the program's icon, not the desktop's blank one.
void TestShellCommands::windowIcon()
{
    QFETCH(bool, themeHasIt);

    // A theme of one icon, drawn in a colour no built-in image has.
    QTemporaryDir themes;
    const QString folder = themes.filePath(QStringLiteral("plain/32x32/apps"));
    QVERIFY(QDir().mkpath(folder));
    QFile index(themes.filePath(QStringLiteral("plain/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=plain\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
    index.close();
    if (themeHasIt) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(QColor(1, 254, 3));
        QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("portivo.png"))));
    }
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    const QIcon before = QApplication::windowIcon();
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(theme);
        QApplication::setWindowIcon(before);
    });
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("plain"));

    set_program_icon();
    const QImage shown = QApplication::windowIcon().pixmap(32, 32).toImage();
    QVERIFY(!shown.isNull());
    if (themeHasIt)
        QCOMPARE(shown.pixelColor(16, 16), QColor(1, 254, 3));
    else
        QCOMPARE(shown, QIcon(QStringLiteral(":/images/app.ico")).pixmap(32, 32).toImage());

    MainWindowRig rig;
    MainWindowUnderTest *window = rig.create();
    QChoiceDialog choice(window, false, {QStringLiteral("a")}, QStringLiteral("b"), QStringLiteral("c"));
    QWaitDialog wait(window, 1, QStringLiteral("d"), false, false, QString());
    for (QWidget *widget : {static_cast<QWidget *>(window), static_cast<QWidget *>(&choice),
                            static_cast<QWidget *>(&wait)})
        QCOMPARE(widget->windowIcon().pixmap(32, 32).toImage(), shown);
}

void TestShellCommands::aboutDialog()
{
    QAboutDialog dialog(nullptr, "0.64a");
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("О программе"));
    const QString purpose = dialog.purposeLabel()->text();
    // A space after each colon, as after the version's.
    QVERIFY2(purpose.startsWith("<b>Версия программы</b>: 0.64a<br><b>Назначение программы</b>: Организация доступа"),
             qPrintable(purpose));
    QVERIFY(purpose.contains("пультов <b>Tessel</b>, <b>Lumen 2</b> к блокам управления серии <b>4730pro</b>"));
    QVERIFY(!dialog.purposeLabel()->wordWrap());
    QVERIFY(dialog.licenceLabel()->wordWrap());
    QVERIFY(dialog.componentsLabel()->wordWrap());
    QVERIFY(dialog.developersLabel()->wordWrap());
    QVERIFY(dialog.componentsLabel()->text().startsWith("<b>Используемые внешние компоненты:</b><br>1."));
    QVERIFY(dialog.developersLabel()->text().startsWith("<b>Разработчики:</b><br>"));
    QCOMPARE(dialog.closeButton()->text(), QStringLiteral("Закрыть"));
    dialog.show();
    dialog.closeButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    MainWindowRig rig;
    MainWindowUnderTest *window = rig.create();
    ScriptedPrompt prompt;
    QString shown;
    prompt.answerDialog([&shown](QDialog *d) {
        shown = static_cast<QAboutDialog *>(d)->purposeLabel()->text();
        d->reject();
        return d->result();
    });
    form(window)->actionAbout->trigger();
    QCOMPARE(prompt.askedDialogs(), QStringList{"QAboutDialog"});
    QVERIFY(shown.contains("</b>: 0.64a<br>"));
}

void TestShellCommands::settingsDialog_data()
{
    QTest::addColumn<bool>("initial");
    QTest::addColumn<int>("action"); // 0 apply, 1 cancel, 2 Escape
    QTest::addColumn<int>("result");
    QTest::newRow("apply") << false << 0 << int(QDialog::Accepted);
    QTest::newRow("cancel") << true << 1 << int(QDialog::Rejected);
    QTest::newRow("Escape") << false << 2 << int(QDialog::Rejected);
}

void TestShellCommands::settingsDialog()
{
    QFETCH(bool, initial);
    QFETCH(int, action);
    QFETCH(int, result);

    QProgramPropertiesDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки"));
    QVERIFY(dialog.simplifiedButton()->isChecked());
    QVERIFY(!dialog.extendedMode());
    dialog.setExtendedMode(initial);
    QCOMPARE(dialog.extendedMode(), initial);
    QCOMPARE(dialog.simplifiedButton()->isChecked(), !initial);
    dialog.show();
    (initial ? dialog.simplifiedButton() : dialog.extendedButton())->click();
    QCOMPARE(dialog.extendedMode(), !initial);
    QVERIFY(dialog.simplifiedButton()->isChecked() != dialog.extendedButton()->isChecked());
    QTimer::singleShot(0, &dialog, [&] {
        if (action == 0)
            dialog.applyButton()->click();
        else if (action == 1)
            dialog.cancelButton()->click();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), result);
}

void TestShellCommands::programSettingsCommand_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("extendedBefore");
    QTest::addColumn<bool>("extendedAfter");
    QTest::newRow("switch to extended") << true << false << true;
    QTest::newRow("switch to simplified") << true << true << false;
    QTest::newRow("cancelled keeps the mode") << false << true << true;
}

void TestShellCommands::programSettingsCommand()
{
    QFETCH(bool, accept);
    QFETCH(bool, extendedBefore);
    QFETCH(bool, extendedAfter);

    MainWindowRig rig;
    rig.settings()->setValue("/Settings/extended_mode", extendedBefore);
    MainWindowUnderTest *window = rig.create();
    QCOMPARE(ShellTestHooks::extendedMode(*window), extendedBefore);
    // The parameters' save button names its target in the extended interface.
    const auto saveText = [](bool extended) {
        return extended ? QStringLiteral("Сохранить в текущий БУ") : QStringLiteral("Сохранить");
    };
    QCOMPARE(form(window)->pushButton_savePropertiestoCurrDev->text(), saveText(extendedBefore));

    ScriptedPrompt prompt;
    bool presetShown = !extendedBefore;
    prompt.answerDialog([&](QDialog *d) {
        auto *dialog = static_cast<QProgramPropertiesDialog *>(d);
        presetShown = dialog->extendedMode();
        dialog->setExtendedMode(!extendedBefore);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
        return dialog->result();
    });
    form(window)->actionAppSettings->trigger();
    QCOMPARE(prompt.askedDialogs(), QStringList{"QProgramPropertiesDialog"});
    QCOMPARE(presetShown, extendedBefore);
    QCOMPARE(ShellTestHooks::extendedMode(*window), extendedAfter);
    // At once, not at the next start or language change.
    QCOMPARE(form(window)->pushButton_savePropertiestoCurrDev->text(), saveText(extendedAfter));

    // stored only at exit
    QCOMPARE(rig.settings()->value("/Settings/extended_mode").toBool(), extendedBefore);
    rig.destroy();
    QCOMPARE(rig.settings()->value("/Settings/extended_mode").toBool(), extendedAfter);
}

void TestShellCommands::helpAndDriver_data()
{
    QTest::addColumn<QString>("command"); // help or driver
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("answer");      // to the driver question, where there is one
    QTest::addColumn<int>("desktop"); // 0 refuses, 1 opens, 2 takes it and fails later
    QTest::addColumn<QString>("opened"); // relative to the program folder; empty: nothing
    QTest::addColumn<QStringList>("asked"); // titles of the boxes, in order

    const QString error = QStringLiteral("Ошибка");
    const QString manual = QStringLiteral("Руководство пользователя");
    QTest::newRow("help opens the manual") << "help" << QStringList{"manual/manual_ru.pdf"} << 0 << 1
                                           << "manual/manual_ru.pdf" << QStringList();
    QTest::newRow("help without a manual says so")
        << "help" << QStringList() << 0 << 1 << "" << QStringList{error};
    QTest::newRow("help without a PDF program says where the manual is")
        << "help" << QStringList{"manual/manual_ru.pdf"} << 0 << 0 << "manual/manual_ru.pdf" << QStringList{manual};
    QTest::newRow("help: the opener finds no PDF program afterwards")
        << "help" << QStringList{"manual/manual_ru.pdf"} << 0 << 2 << "manual/manual_ru.pdf" << QStringList{manual};
#ifdef Q_OS_WIN
    const QString question = QStringLiteral("Установка драйвера USB-stick");
    QTest::newRow("driver, Yes") << "driver" << QStringList{"drivers/drv_install.bat"} << int(QMessageBox::Yes)
                                 << 1 << "drivers/drv_install.bat" << QStringList{question};
    QTest::newRow("driver, No") << "driver" << QStringList{"drivers/drv_install.bat"} << int(QMessageBox::No)
                                << 1 << "" << QStringList{question};
    QTest::newRow("driver missing") << "driver" << QStringList() << int(QMessageBox::Yes) << 1 << ""
                                    << QStringList{question, error};
#else
    // The system has the driver: the command tells who may open the ports.
    QTest::newRow("driver: the ports' rights told") << "driver" << QStringList{"drivers/drv_install.bat"} << 0
                                                    << 1 << "" << QStringList{QStringLiteral("Доступ к USB-stick")};
#endif
}

void TestShellCommands::helpAndDriver()
{
    QFETCH(QString, command);
    QFETCH(QStringList, files);
    QFETCH(int, answer);
    QFETCH(int, desktop);
    QFETCH(QString, opened);
    QFETCH(QStringList, asked);

    // '#' and '?' in the installation folder must survive as a path
    QTemporaryDir base;
    const QString programDir = base.filePath("Program #1 ?x");
    QDir().mkpath(programDir);
    for (const QString &file : files) {
        QDir(programDir).mkpath(QFileInfo(QDir(programDir).filePath(file)).path());
        QFile out(QDir(programDir).filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    MainWindow::setApplicationFolder(programDir);
    MainWindowRig rig;
    MainWindowUnderTest *window = rig.create();
    RecordingLauncher launcher;
    launcher.opens = desktop != 0;
    launcher.failsLater = desktop == 2;
    ScriptedPrompt prompt;
    for (int i = 0; i < asked.size(); ++i)
        prompt.answer(i == 0 && answer != 0 ? QMessageBox::StandardButton(answer) : QMessageBox::Ok);

    if (command == "help")
        form(window)->actionHelp->trigger();
    else
        form(window)->actionSetupModemDriver->trigger();
    MainWindow::setApplicationFolder(QString());
    QTRY_COMPARE_WITH_TIMEOUT(prompt.asked().size(), asked.size(), 2000);

    if (opened.isEmpty()) {
        QVERIFY(launcher.urls.isEmpty());
    } else {
        QCOMPARE(launcher.urls.size(), 1);
        QVERIFY(launcher.urls.at(0).isLocalFile());
        QCOMPARE(launcher.urls.at(0).toLocalFile(), QDir(programDir).filePath(opened));
    }
    QStringList titles;
    for (const ScriptedPrompt::Asked &a : prompt.asked())
        titles << a.question.title;
    QCOMPARE(titles, asked);
    if (answer != 0)
        QCOMPARE(prompt.asked().at(0).question.buttons, QMessageBox::Yes | QMessageBox::No);
    if (command == "help" && desktop != 1) {
        const QString text = prompt.asked().at(0).question.text;
        QVERIFY2(text.contains(QStringLiteral("не найдена программа для просмотра файлов PDF")), qPrintable(text));
        QVERIFY2(text.endsWith(QDir::toNativeSeparators(QDir(programDir).filePath(opened))), qPrintable(text));
    }
#ifndef Q_OS_WIN
    if (command == "driver") {
        const QString text = prompt.asked().at(0).question.text;
        QVERIFY2(text.startsWith(QStringLiteral("В Linux драйвер USB-stick входит в систему")), qPrintable(text));
        QCOMPARE(text, SerialPortAccess::report(QStringLiteral("/dev"), SerialPortList::extraNames()));
    }
#endif
}

void TestShellCommands::helpOpensTheLanguagesManual_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("manuals");
    QTest::addColumn<QString>("opened"); // empty: the file is said to be missing
    QTest::addColumn<QString>("missing");

    const QStringList all{"manual/manual_ru.pdf", "manual/manual_en.pdf", "manual/manual_pl.pdf",
                          "manual/manual_uk.pdf"};
    for (const QString &code : QStringList{"ru", "en", "pl", "uk"}) {
        const QString own = QStringLiteral("manual/manual_%1.pdf").arg(code);
        QTest::newRow(qPrintable(code + QStringLiteral(": its own manual"))) << code << all << own << QString();
        QTest::newRow(qPrintable(code + QStringLiteral(": only the Russian one")))
            << code << QStringList{"manual/manual_ru.pdf"} << "manual/manual_ru.pdf" << QString();
        // The Russian one is looked for then, and said to be missing.
        QTest::newRow(qPrintable(code + QStringLiteral(": none"))) << code << QStringList() << QString()
                                                                   << "manual/manual_ru.pdf";
    }
}

void TestShellCommands::helpOpensTheLanguagesManual()
{
    QFETCH(QString, language);
    QFETCH(QStringList, manuals);
    QFETCH(QString, opened);
    QFETCH(QString, missing);

    const QString name = builtLanguageName(language);
    QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no lang_%1.qm in the build").arg(language)));
    ProgramFolder folder(builtLanguageFiles(), manuals, QStringLiteral(PORTIVO_LANGUAGE_DIR));
    MainWindowRig rig;
    rig.settings()->setValue("/Settings/language", name);
    MainWindowUnderTest *window = rig.create();
    QCOMPARE(checkedLanguage(window), name + QLatin1Char(';'));
    RecordingLauncher launcher;
    ScriptedPrompt prompt;
    if (!missing.isEmpty())
        prompt.answer(QMessageBox::Ok);

    QVERIFY(pressF1(window));

    if (opened.isEmpty()) {
        QVERIFY(launcher.urls.isEmpty());
        QCOMPARE(prompt.asked().size(), 1);
        // Said in the window's language, with the file looked for.
        QCOMPARE(prompt.asked().at(0).question.title, QCoreApplication::translate("MainWindow", "Ошибка"));
        QCOMPARE(prompt.asked().at(0).question.text,
                 QCoreApplication::translate("MainWindow", "Файл не найден: %1")
                     .arg(QDir::toNativeSeparators(folder.path(missing))));
        if (language != QLatin1String("ru"))
            QVERIFY(prompt.asked().at(0).question.title != QStringLiteral("Ошибка"));
    } else {
        QCOMPARE(prompt.asked().size(), 0);
        QCOMPARE(launcher.urls.size(), 1);
        QCOMPARE(launcher.urls.at(0).toLocalFile(), folder.path(opened));
    }
}

void TestShellCommands::helpFollowsALanguageChosenLater()
{
    ProgramFolder folder(builtLanguageFiles(), {"manual/manual_ru.pdf", "manual/manual_uk.pdf"},
                         QStringLiteral(PORTIVO_LANGUAGE_DIR));
    MainWindowRig rig;
    rig.settings()->setValue("/Settings/language", builtLanguageName("ru"));
    MainWindowUnderTest *window = rig.create();
    RecordingLauncher launcher;

    QVERIFY(pressF1(window));
    QCOMPARE(launcher.urls.value(0).toLocalFile(), folder.path("manual/manual_ru.pdf"));

    const QString ukrainian = builtLanguageName("uk");
    QAction *chosen = nullptr;
    for (QAction *action : form(window)->menuLanguage->actions())
        if (action->text() == ukrainian)
            chosen = action;
    QVERIFY(chosen);
    chosen->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(form(window)->actionHelp->text(),
                              QCoreApplication::translate("MainWindow", "Как работать с программой"), 5000);
    QVERIFY(form(window)->actionHelp->text() != QStringLiteral("Как работать с программой"));
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(launcher.urls.size(), 2);
    QCOMPARE(launcher.urls.at(1).toLocalFile(), folder.path("manual/manual_uk.pdf"));
}

void TestShellCommands::helpOpensTheBuildsManuals()
{
    // The build tree is the built program's folder: its language/ is the
    // one these tests read, and the manuals are built beside it.
    const QDir build = QFileInfo(QStringLiteral(PORTIVO_LANGUAGE_DIR)).dir();
    if (!build.exists(QStringLiteral("manual")))
        QSKIP("this tree is built without the manual");
    const QDir texts(QStringLiteral(PORTIVO_SOURCE_DIR "/manual"));
    const QStringList codes = texts.entryList({QStringLiteral("manual_*.md")}, QDir::Files)
                                  .replaceInStrings(QRegularExpression(QStringLiteral("^manual_|\\.md$")), QString());
    QVERIFY(codes.contains("ru"));

    MainWindow::setApplicationFolder(build.path());
    // The next tests get their own folder back, whatever fails here.
    struct Restore
    {
        ~Restore() { MainWindow::setApplicationFolder(QString()); }
    } restoreFolder;
    for (const QString &code : codes) {
        const QString pdf = build.filePath(QStringLiteral("manual/manual_%1.pdf").arg(code));
        QFile file(pdf);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(pdf));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));

        MainWindowRig rig;
        rig.settings()->setValue("/Settings/language", builtLanguageName(code));
        MainWindowUnderTest *window = rig.create();
        RecordingLauncher launcher;
        form(window)->actionHelp->trigger();
        QCOMPARE(launcher.urls.size(), 1);
        QCOMPARE(QFileInfo(launcher.urls.at(0).toLocalFile()).canonicalFilePath(), QFileInfo(pdf).canonicalFilePath());
    }
}

void TestShellCommands::trayMenu()
{
    MainWindowRig rig;
    MainWindowUnderTest *window = rig.create();
    QCOMPARE(ShellTestHooks::trayIcon(*window)->toolTip(), QStringLiteral("Portivo"));
    QCOMPARE(ShellTestHooks::trayIcon(*window)->contextMenu(), ShellTestHooks::trayMenu(*window));
    const QList<QAction *> entries = ShellTestHooks::trayMenu(*window)->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Обновление компонентов..."));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Выход"));
}

PORTIVO_TEST(TestShellCommands)
#include "tst_shellcommands.moc"
