#include "common/testregistry.h"

#include "app/programentry.h"
#include "model/programversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <unistd.h>

// This build installed into a temporary folder and the installed program
// started from there, as a user's system holds it: its own settings, a
// working folder with nothing in it, the build tree out of its reach.
class TestInstalled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout();
    void desktopOpensItsFiles();
    void terminalAnswersWithoutDisplay();
    void helpInSystemLanguage_data();
    void helpInSystemLanguage();
    void unknownOptionRefused();
    void windowLanguageAndManual_data();
    void windowLanguageAndManual();

private:
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList &arguments, const QProcessEnvironment &environment);
    QProcessEnvironment environment() const;

    QTemporaryDir m_root;
    QString m_prefix;
    QString m_folder; // the installed program's folder, links resolved
    QString m_data; // its data folder: translations and manuals
    QString m_program; // the command, in the prefix's bin folder
};

namespace {

// A tree built with its manuals installs one for each language, and F1 must
// open it; a tree built without them (the sanitizer trees) installs none.
#ifdef PORTIVO_MANUALS_INSTALLED
constexpr bool kManualsInstalled = true;
#else
constexpr bool kManualsInstalled = false;
#endif

const QStringList kLanguages{QStringLiteral("ru"), QStringLiteral("en"), QStringLiteral("pl"), QStringLiteral("uk")};

constexpr int kProcessMs = 60000;

// A text as the build's translation of a language gives it (Russian: as
// written); Qt's own texts from its translation beside ours.
QString translated(const QString &language, const char *context, const char *source, bool qt = false)
{
    QTranslator translator;
    const QString file = (qt ? QStringLiteral("qtbase_") : QStringLiteral("lang_")) + language;
    if (!translator.load(file, QStringLiteral(PORTIVO_LANGUAGE_DIR)))
        return QString::fromUtf8(source);
    const QString text = translator.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

// The "key: value" lines of a start report.
QMultiMap<QString, QString> reportLines(const QString &out)
{
    QMultiMap<QString, QString> lines;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int colon = line.indexOf(QStringLiteral(": "));
        if (colon > 0)
            lines.insert(line.left(colon), line.mid(colon + 2));
    }
    return lines;
}

} // namespace

void TestInstalled::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_prefix = m_root.filePath(QStringLiteral("prefix"));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(PORTIVO_CMAKE), {QStringLiteral("--install"), QStringLiteral(PORTIVO_BINARY_DIR),
                                                   QStringLiteral("--prefix"), m_prefix});
    QVERIFY(install.waitForFinished(kProcessMs));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
    m_program = m_prefix + QStringLiteral("/" PORTIVO_BIN_DIR "/portivo");
    m_folder = QFileInfo(m_prefix + QStringLiteral("/" PORTIVO_PROGRAM_DIR)).canonicalFilePath();
    QVERIFY(!m_folder.isEmpty());
    m_data = QFileInfo(m_prefix + QStringLiteral("/" PORTIVO_DATA_DIR)).canonicalFilePath();
    QVERIFY(!m_data.isEmpty());
}

// The command is a relative link to the program in its folder, which holds
// nothing else; the data folder under share holds the program's
// translations, Qt's beside each, and the manuals; the desktop finds the
// menu entry and the icon at each size the images have.
void TestInstalled::layout()
{
    // Relative, so that the tree holds wherever it is unpacked.
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(m_program).constData(), target, sizeof target);
    QVERIFY(length > 0);
    QVERIFY(QDir::isRelativePath(QFile::decodeName(QByteArray(target, int(length)))));
    QCOMPARE(QFileInfo(m_program).canonicalFilePath(), m_folder + QStringLiteral("/portivo"));
    QVERIFY(QFileInfo(m_program).isExecutable());
    QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("portivo")});
    QVERIFY2(m_data.startsWith(QFileInfo(m_prefix).canonicalFilePath() + QStringLiteral("/share/")), qPrintable(m_data));

    const QDir language(m_data + QStringLiteral("/language"));
    const QDir built(QStringLiteral(PORTIVO_LANGUAGE_DIR));
    for (const QString &lang : kLanguages) {
        for (const QString &name : {QStringLiteral("lang_%1.qm").arg(lang), QStringLiteral("qtbase_%1.qm").arg(lang)}) {
            QFile installed(language.filePath(name));
            QFile original(built.filePath(name));
            QVERIFY2(installed.open(QIODevice::ReadOnly), qPrintable(installed.fileName()));
            QVERIFY(original.open(QIODevice::ReadOnly));
            QVERIFY2(installed.readAll() == original.readAll(), qPrintable(name));
        }
    }

    // Each manual where the desktop keeps help, linked from the data folder.
    const QString share = QFileInfo(m_prefix).canonicalFilePath() + QStringLiteral("/share/");
    const QStringList manuals = QDir(m_data + QStringLiteral("/manual")).entryList(QDir::Files);
    if (kManualsInstalled)
        QCOMPARE(manuals, (QStringList{QStringLiteral("manual_en.pdf"), QStringLiteral("manual_pl.pdf"),
                                       QStringLiteral("manual_ru.pdf"), QStringLiteral("manual_uk.pdf")}));
    else
        QCOMPARE(manuals, QStringList());
    for (const QString &name : manuals) {
        const QFileInfo link(m_data + QStringLiteral("/manual/") + name);
        QVERIFY(link.isSymLink());
        char linked[4096];
        const ssize_t size = ::readlink(QFile::encodeName(link.filePath()).constData(), linked, sizeof linked);
        QVERIFY(size > 0);
        QVERIFY(QDir::isRelativePath(QFile::decodeName(QByteArray(linked, int(size)))));
        const QString code = name.mid(7, 2);
        QCOMPARE(link.canonicalFilePath(), share + QStringLiteral("help/%1/portivo/manual.pdf").arg(code));
        QFile help(link.canonicalFilePath());
        QFile built(QStringLiteral(PORTIVO_BINARY_DIR "/manual/") + name);
        QVERIFY(help.open(QIODevice::ReadOnly) && built.open(QIODevice::ReadOnly));
        QVERIFY2(help.readAll() == built.readAll(), qPrintable(name));
    }

    QVERIFY(QFileInfo(share + QStringLiteral("applications/portivo.desktop")).isFile());
    for (int size : {16, 32, 48, 64}) {
        const QImage icon(share + QStringLiteral("icons/hicolor/%1x%1/apps/portivo.png").arg(size));
        QCOMPARE(icon.size(), QSize(size, size));
    }
}

// Database and remote-control files are types of their own, which the menu
// entry takes, file named: the desktop's own tools, run on the installed
// copy as Debian runs them on installing, and Qt's reading of the types
// find each file's type and the program for it.
void TestInstalled::desktopOpensItsFiles()
{
    const QString share = QFileInfo(m_prefix).canonicalFilePath() + QStringLiteral("/share");
    const QString entry = share + QStringLiteral("/applications/portivo.desktop");
    QFile desktop(entry);
    QVERIFY(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Exec=portivo %f")));
    QVERIFY(lines.contains(
        QStringLiteral("MimeType=application/x-portivo-database;application/x-portivo-remote-controls;")));

    for (const char *tool : {"desktop-file-validate", "update-desktop-database", "update-mime-database"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is needed (Debian packages desktop-file-utils, shared-mime-info)")
                                .arg(QString::fromLatin1(tool))));
    auto runTool = [](const QString &tool, const QStringList &arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, arguments);
        if (!process.waitForFinished(kProcessMs))
            return QStringLiteral("%1 did not finish").arg(tool);
        const QString out = QString::fromUtf8(process.readAll());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? QString()
                                                                                   : tool + QStringLiteral(": ") + out;
    };
    QString fault = runTool(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = runTool(QStringLiteral("update-desktop-database"), {share + QStringLiteral("/applications")});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = runTool(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // The desktop's list of programs by type names the entry for both.
    QFile cache(share + QStringLiteral("/applications/mimeinfo.cache"));
    QVERIFY(cache.open(QIODevice::ReadOnly));
    const QString programs = QString::fromUtf8(cache.readAll());
    QVERIFY2(programs.contains(QStringLiteral("application/x-portivo-database=portivo.desktop;")), qPrintable(programs));
    QVERIFY(programs.contains(QStringLiteral("application/x-portivo-remote-controls=portivo.desktop;")));
    // The compiled types know the files by their names.
    QFile globs(share + QStringLiteral("/mime/globs2"));
    QVERIFY(globs.open(QIODevice::ReadOnly));
    const QString names = QString::fromUtf8(globs.readAll());
    QVERIFY2(names.contains(QStringLiteral(":application/x-portivo-database:*.kvd")), qPrintable(names));
    QVERIFY(names.contains(QStringLiteral(":application/x-portivo-remote-controls:*.kvs")));

    // As a desktop reading the installed types sees a file, also one whose
    // contents say no more than JSON: in this process nothing has asked for
    // a type before, so Qt reads the folders named now.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("no-data-home"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(share + QStringLiteral(":/usr/share")));
    const QMimeDatabase database;
    QTemporaryDir files;
    const struct
    {
        const char *name;
        const char *type;
    } samples[] = {{"Объект.kvd", "application/x-portivo-database"},
                   {"staircase.kvs", "application/x-portivo-remote-controls"}};
    for (const auto &sample : samples) {
        QFile file(files.filePath(QString::fromUtf8(sample.name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"version\": [0, 64, 0, 0]}\n");
        file.close();
        const QMimeType type = database.mimeTypeForFile(file.fileName());
        QCOMPARE(type.name(), QString::fromLatin1(sample.type));
        QVERIFY(type.inherits(QStringLiteral("application/json")));
    }
}

// The answers need no display: none is there to connect to.
void TestInstalled::terminalAnswersWithoutDisplay()
{
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    for (const QString &option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const Run version = run({option}, env);
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QStringLiteral("Portivo ") + programVersionText() + QLatin1Char('\n'));
        QCOMPARE(version.err, QString());
    }
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Run help = run({option, QStringLiteral("some.kvd")}, env);
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.err, QString());
        QVERIFY2(help.out.contains(QStringLiteral("-h, --help")), qPrintable(help.out));
        QVERIFY(help.out.contains(QStringLiteral("-v, --version")));
        QVERIFY(help.out.contains(QStringLiteral("[file]")));
    }
}

void TestInstalled::helpInSystemLanguage_data()
{
    QTest::addColumn<QString>("locale"); // LANG
    QTest::addColumn<QString>("language"); // the translation expected
    QTest::newRow("C") << "C.UTF-8" << "en";
    QTest::newRow("Russian") << "ru_RU.UTF-8" << "ru";
    QTest::newRow("Polish") << "pl_PL.UTF-8" << "pl";
    QTest::newRow("Ukrainian") << "uk_UA.UTF-8" << "uk";
    QTest::newRow("German: English") << "de_DE.UTF-8" << "en";
}

// The terminal speaks the system's language, from the installed folder.
void TestInstalled::helpInSystemLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("LANG"), locale);
    const Run help = run({QStringLiteral("--help")}, env);
    QCOMPARE(help.exitCode, 0);
    const QString option = translated(language, "CommandLine", "Показать эту справку и выйти");
    const QString argument = translated(language, "CommandLine", "файл");
    QVERIFY2(help.out.contains(option), qPrintable(help.out));
    QVERIFY(help.out.contains(QLatin1Char('[') + argument + QLatin1Char(']')));
    if (language != QLatin1String("ru"))
        QVERIFY(!help.out.contains(QStringLiteral("Показать")));
    // Qt's own words of the help (its "Usage:") come from Qt's translation.
    const QString usage = translated(language, "QCommandLineParser", "Usage: %1", true).arg(QString());
    QVERIFY2(help.out.startsWith(usage), qPrintable(usage));
}

// A line it does not understand starts no window: the reason and the help
// go to the error output.
void TestInstalled::unknownOptionRefused()
{
    const Run refused = run({QStringLiteral("--no-such-option"), QStringLiteral("a.kvd")}, environment());
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
    QVERIFY2(refused.err.contains(QStringLiteral("no-such-option")), qPrintable(refused.err));
    QVERIFY(refused.err.contains(QStringLiteral("--version")));
}

void TestInstalled::windowLanguageAndManual_data()
{
    QTest::addColumn<QString>("stored"); // the setting "/Settings/language"; empty: none
    QTest::addColumn<QString>("locale"); // LANG
    QTest::addColumn<QString>("language"); // the translation expected
    QTest::addColumn<QString>("name"); // its entry in the language menu

    QTest::newRow("Русский") << "Русский" << "C.UTF-8" << "ru" << "Русский";
    QTest::newRow("English") << "English" << "pl_PL.UTF-8" << "en" << "English";
    QTest::newRow("Polski") << "Polski" << "C.UTF-8" << "pl" << "Polski";
    QTest::newRow("Українська") << "Українська" << "C.UTF-8" << "uk" << "Українська";
    QTest::newRow("first start, Polish system") << "" << "pl_PL.UTF-8" << "pl" << "Polski";
}

// The window loads its language from the installed folder and F1 leads to
// the installed manual of that language.
void TestInstalled::windowLanguageAndManual()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, name);

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QString::fromLatin1(StartReport::variable), QStringLiteral("1"));
    if (!stored.isEmpty()) {
        QSettings settings(env.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/Kivo Electronics/Portivo.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/language"), stored);
    }
    const Run started = run({}, env);
    QCOMPARE(started.exitCode, 0);
    const QMultiMap<QString, QString> report = reportLines(started.out);

    QCOMPARE(report.value(QStringLiteral("language")), name);
    QCOMPARE(report.value(QStringLiteral("help")), translated(language, "MainWindow", "Как работать с программой"));
    const QString cancel = translated(language, "QPlatformTheme", "Cancel", true);
    QCOMPARE(report.value(QStringLiteral("cancel")), cancel);
    if (language != QLatin1String("en")) {
        QVERIFY(cancel != QLatin1String("Cancel")); // Qt's translation was loaded
        if (language != QLatin1String("ru"))
            QVERIFY(report.value(QStringLiteral("help")) != QStringLiteral("Как работать с программой"));
    }

    const QString manual = m_data + QStringLiteral("/manual/manual_%1.pdf").arg(language);
    const QString russian = m_data + QStringLiteral("/manual/manual_ru.pdf");
    if (kManualsInstalled)
        QVERIFY2(QFileInfo(manual).isFile(), qPrintable(manual));
    const QStringList says = report.values(QStringLiteral("says"));
    if (QFileInfo(manual).isFile() || QFileInfo(russian).isFile()) {
        // The language's own manual, else the Russian one.
        QCOMPARE(report.value(QStringLiteral("opens")), QFileInfo(manual).isFile() ? manual : russian);
        QCOMPARE(says, QStringList());
    } else {
        // No manual installed: F1 says which file it looked for.
        QVERIFY(!report.contains(QStringLiteral("opens")));
        QCOMPARE(says, QStringList{translated(language, "MainWindow", "Файл не найден: %1").arg(russian)});
    }
}

QProcessEnvironment TestInstalled::environment() const
{
    // Settings, photo store and the single-instance guard of their own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = m_root.filePath(QStringLiteral("home-%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PORTIVO_NO_AUTOCONNECT"), QStringLiteral("1"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "PORTIVO_EXTRA_PORTS", StartReport::variable})
        env.remove(QString::fromLatin1(name));
    return env;
}

TestInstalled::Run TestInstalled::run(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QTemporaryDir elsewhere;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(elsewhere.path());
    process.start(m_program, arguments);
    Run result;
    if (!process.waitForFinished(kProcessMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

PORTIVO_TEST(TestInstalled)
#include "tst_installed.moc"
