#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "mainwindowrig.h"
#include "programlanguage.h"

#include "app/programentry.h"
#include "app/qsingleinstance.h"
#include "common/shelltesthooks.h"
#include "link/rs232_port.h"
#include "sim/simstick.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTranslator>
#include <QtTest>

#include <memory>

class TestProgramEntry : public QObject
{
    Q_OBJECT

private slots:
    void localeAndCodec();
    void commandLine_data();
    void commandLine();
    void answeredWithoutDisplay_data();
    void answeredWithoutDisplay();
    void debugLinesOnlyWhenAsked_data();
    void debugLinesOnlyWhenAsked();
    void linkLinesOnlyWhenAsked();
    void pathsBesideProgram();
    void unguardedStartSaysSo();
    void unguardedNoticeInUsersLanguage_data();
    void unguardedNoticeInUsersLanguage();
};

void TestProgramEntry::localeAndCodec()
{
    const QLocale savedLocale;
    QTextCodec *const savedCodec = QTextCodec::codecForLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    set_default_locale_and_codec();
    const QLocale locale;
    QCOMPARE(locale.language(), QLocale::Russian);
    QCOMPARE(locale.country(), QLocale::Russia);
    QCOMPARE(int(locale.language()), 96);
    QCOMPARE(int(locale.country()), 178);
    QCOMPARE(locale.toString(1234.5, 'f', 1), QString::fromUtf8("1\u00a0234,5"));
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
    // a command-line argument in the system's 8-bit form decodes as given
    const QString path = QStringLiteral("/home/пользователь/база.json");
    QCOMPARE(QString::fromLocal8Bit(path.toUtf8()), path);

    QLocale::setDefault(savedLocale);
    QTextCodec::setCodecForLocale(savedCodec);
}

void TestProgramEntry::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<bool>("help");
    QTest::addColumn<bool>("version");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("refused");

    QTest::newRow("nothing") << QStringList() << false << false << "" << false;
    QTest::newRow("database file") << QStringList{"/home/user/objects.kvd"} << false << false
                                   << "/home/user/objects.kvd" << false;
    QTest::newRow("Cyrillic path with spaces")
        << QStringList{"/home/пользователь/Объект №5/база пультов.kvs"} << false << false
        << "/home/пользователь/Объект №5/база пультов.kvs" << false;
    QTest::newRow("second file refused") << QStringList{"a.kvd", "b.kvs"} << false << false << "a.kvd" << true;
    QTest::newRow("a dash alone is a file") << QStringList{"-"} << false << false << "-" << false;
    QTest::newRow("file after --") << QStringList{"--", "-odd name.kvs"} << false << false << "-odd name.kvs"
                                   << false;
    QTest::newRow("--help") << QStringList{"--help"} << true << false << "" << false;
    QTest::newRow("-h with a file") << QStringList{"-h", "a.kvd"} << true << false << "a.kvd" << false;
    QTest::newRow("--version") << QStringList{"--version"} << false << true << "" << false;
    QTest::newRow("-v after a file") << QStringList{"a.kvd", "-v"} << false << true << "a.kvd" << false;
    QTest::newRow("unknown long option") << QStringList{"--bogus", "a.kvd"} << false << false << "a.kvd" << true;
    QTest::newRow("unknown short option") << QStringList{"-x"} << false << false << "" << true;
    // Before the application object has taken Qt's own options out
    QTest::newRow("help among Qt's options") << QStringList{"-platform", "offscreen", "--help"} << true << false
                                             << "" << false;
    QTest::newRow("Qt's words are not letters") << QStringList{"-reverse", "-platformtheme", "gtk3"} << false
                                                << false << "" << false;
    QTest::newRow("Qt's options with two dashes or a =")
        << QStringList{"--style=fusion", "--display", ":1", "-stylesheet", "a.qss", "a.kvd"} << false << false
        << "a.kvd" << false;
    QTest::newRow("Qt's words after -- are files") << QStringList{"--", "-reverse"} << false << false << "-reverse"
                                                   << false;
    QTest::newRow("a Qt option and two files") << QStringList{"-platform", "xcb", "a.kvd", "b.kvd"} << false
                                               << false << "a.kvd" << true;
}

// What the command line asks for, and the message a second start hands
// over: the file it names, whatever options stand around it.
void TestProgramEntry::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);
    QFETCH(bool, version);
    QFETCH(QString, file);
    QFETCH(bool, refused);
    arguments.prepend(QStringLiteral("/usr/bin/portivo"));
    arguments = withoutToolkitOptions(arguments);

    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(line.help, help);
    QCOMPARE(line.version, version);
    QCOMPARE(line.file, file);
    QCOMPARE(!line.error.isEmpty(), refused);
    QCOMPARE(handOffMessage(arguments), file);
}

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The built program, started as from a terminal: without a display unless
// the environment gives it a platform, in Russian, where no other copy of
// it runs (a folder of its own for the single-instance guard).
Run runProgram(const QStringList &arguments, const QStringList &environment = {})
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES", "LANGUAGE",
                             "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    for (const char *name : {"HOME", "XDG_RUNTIME_DIR", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(name), home.path());
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PORTIVO_BINARY_DIR "/portivo"), arguments);
    Run run;
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

} // namespace

void TestProgramEntry::answeredWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");   // contained in standard output
    QTest::addColumn<QString>("err");   // contained in standard error

    QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << "" << "«bogus»";
    QTest::newRow("unknown option after a Qt one") << QStringList{"-platform", "xcb", "-x"} << 1 << "" << "«x»";
    QTest::newRow("two files") << QStringList{"a.kvd", "b.kvd"} << 1 << ""
                               << "Можно открыть только один файл, а названо 2: a.kvd, b.kvd";
    QTest::newRow("version among Qt's options") << QStringList{"-platform", "offscreen", "--version"} << 0
                                                << "Portivo 0.64a\n" << "";
    QTest::newRow("help names the debug switch") << QStringList{"--help"} << 0 << "QT_LOGGING_RULES" << "";
}

// Answered on the terminal before a window could need a display: an error
// is said with the usage and ends with 1, never with Qt's abort.
void TestProgramEntry::answeredWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    if (exitCode == 0) {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    } else {
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(QStringLiteral("portivo: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        // With the usage, so that the user sees what is taken.
        QVERIFY2(run.err.contains(QStringLiteral("[файл]")), qPrintable(run.err));
    }
}

void TestProgramEntry::debugLinesOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a plain start") << QString() << false;
    QTest::newRow("the program's debug lines asked for") << QStringLiteral("portivo.*.debug=true") << true;
    QTest::newRow("the photo store's alone") << QStringLiteral("portivo.photos.debug=true") << true;
    QTest::newRow("the link's alone") << QStringLiteral("portivo.link.debug=true") << false;
}

// A plain start says nothing of its workings on the terminal; the logging
// rules switch each part's lines on.
void TestProgramEntry::debugLinesOnlyWhenAsked()
{
    QFETCH(QString, rules);
    QFETCH(bool, shown);

    QStringList environment{QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("PORTIVO_START_REPORT=1")};
    if (!rules.isEmpty())
        environment << QStringLiteral("QT_LOGGING_RULES=") + rules;
    const Run run = runProgram({}, environment);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("help: ")), qPrintable(run.out));
    QCOMPARE(run.err.contains(QStringLiteral("portivo.photos: sqlite support transactions")), shown);
    QVERIFY2(!run.err.contains(QStringLiteral("sqlite support")) || shown, qPrintable(run.err));
}

// The port's opening and closing, in the link's category: silent unless
// its debug lines are switched on.
void TestProgramEntry::linkLinesOnlyWhenAsked()
{
    SimStick stick;
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    static QStringList seen;
    seen.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context,
                                                                 const QString &text) {
        seen << QString::fromLatin1(context.category) + QStringLiteral(": ") + text;
    });
    const auto restore = qScopeGuard([previous] {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    });
    for (const bool asked : {false, true}) {
        QLoggingCategory::setFilterRules(asked ? QStringLiteral("portivo.link.debug=true") : QString());
        rs232_port port;
        QVERIFY(port.open_port(stick.devicePath(), 115200));
        QVERIFY(port.close_port());
        const QStringList expected =
            asked ? QStringList{QStringLiteral("portivo.link: RS232 %1 was opened").arg(stick.devicePath()),
                                QStringLiteral("portivo.link: RS232 %1 was closed №").arg(stick.devicePath())}
                  : QStringList{};
        QCOMPARE(seen, expected);
        seen.clear();
    }
}

// The plug-in folder and the resource file are found beside the program,
// not in whatever folder it was started from.
void TestProgramEntry::pathsBesideProgram()
{
    const QStringList savedPaths = QCoreApplication::libraryPaths();
    const QString savedCurrent = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("imageformats")));
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    // Qt takes only existing folders as library paths
    QDir programDir(QCoreApplication::applicationDirPath());
    const bool made = !programDir.exists(QStringLiteral("imageformats"))
                      && programDir.mkdir(QStringLiteral("imageformats"));
    addImagePluginsAndExternalResources();
    if (made)
        programDir.rmdir(QStringLiteral("imageformats"));
    const QStringList paths = QCoreApplication::libraryPaths();
    QVERIFY2(paths.contains(programDir.filePath(QStringLiteral("imageformats"))), qPrintable(paths.join(';')));
    QVERIFY(!paths.contains(QDir(elsewhere.path()).filePath(QStringLiteral("imageformats"))));
    QCOMPARE(externalResourceFile(), programDir.filePath(QStringLiteral("data.qrc")));

    QVERIFY(QDir::setCurrent(savedCurrent));
    QCoreApplication::setLibraryPaths(savedPaths);
}

namespace {

#ifdef Q_OS_UNIX
// An instance made where neither the runtime folder, the temporary folder
// nor the home folder can hold a lock: it has no guard.
std::unique_ptr<QSingleInstance> unguardedInstance(const QString &key)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    {
        QFile f(blocker);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
    }
    const char *names[] = {"TMPDIR", "HOME", "XDG_RUNTIME_DIR"};
    QByteArray saved[3];
    bool wasSet[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = qgetenv(names[i]);
        wasSet[i] = qEnvironmentVariableIsSet(names[i]);
    }
    qputenv("TMPDIR", QFile::encodeName(blocker + QStringLiteral("/tmp")));
    qputenv("HOME", QFile::encodeName(blocker + QStringLiteral("/home")));
    qunsetenv("XDG_RUNTIME_DIR");
    auto instance = std::make_unique<QSingleInstance>(key);
    for (int i = 0; i < 3; ++i) {
        if (wasSet[i])
            qputenv(names[i], saved[i]);
        else
            qunsetenv(names[i]);
    }
    return instance;
}
#endif

} // namespace

// Without any folder for the lock the start cannot know of another one: it
// hands nothing over, goes on as the first instance and tells the user once.
void TestProgramEntry::unguardedStartSaysSo()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    const std::unique_ptr<QSingleInstance> instance = unguardedInstance(QStringLiteral("portivo-entry-test"));
    QVERIFY(instance);
    QVERIFY(!instance->isGuarded());
    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    QVERIFY(!handOffToRunningInstance(*instance, {QStringLiteral("portivo"), QStringLiteral("a.json")}, 200));
    QCOMPARE(prompt.asked().size(), 0);
    QVERIFY(warnWhenUnguarded(*instance));
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.text, QSingleInstance::unguardedText());
    QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
#endif
}

void TestProgramEntry::unguardedNoticeInUsersLanguage_data()
{
    QTest::addColumn<QString>("language"); // as stored in the settings
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << "English" << "lang_en";
    QTest::newRow("Polski") << "Polski" << "lang_pl";
    QTest::newRow("Українська") << "Українська" << "lang_uk";
}

// The notice comes once the window has installed the user's language, in
// that language (before, with no translator yet, it was always Russian).
void TestProgramEntry::unguardedNoticeInUsersLanguage()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    QFETCH(QString, language);
    QFETCH(QString, file);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    QVERIFY(copyBuiltTranslations(program.path()));
    const QDir built(QStringLiteral(PORTIVO_LANGUAGE_DIR));
    MainWindow::setApplicationFolder(program.path());

    QTranslator expected;
    QVERIFY(expected.load(file, built.path()));
    const char *const source = "Не удалось создать папку для служебных файлов программы, доступную только вам. Другие "
                               "запущенные копии программы не будут замечены: эта копия работает как единственная.";
    const QString text = expected.translate("QSingleInstance", source);
    QVERIFY(!text.isEmpty());
    QVERIFY(text != QString::fromUtf8(source));
    QCOMPARE(QString::fromUtf8(source), QSingleInstance::unguardedText()); // no translator yet

    const std::unique_ptr<QSingleInstance> instance = unguardedInstance(QStringLiteral("portivo-entry-lang"));
    QVERIFY(instance);
    MainWindowRig rig;
    rig.settings()->setValue("/Settings/language", language);
    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    MainWindowUnderTest *w = rig.create();
    QVERIFY(warnWhenUnguarded(*instance));
    MainWindow::setApplicationFolder(QString());
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.text, text);
    QCOMPARE(prompt.asked().at(0).question.title, expected.translate("QSingleInstance", "Внимание"));
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    rig.destroy();
#endif
}

PORTIVO_TEST(TestProgramEntry)
#include "tst_programentry.moc"
