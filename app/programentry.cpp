/*
 * Handles the program's start around the main window: Qt settings, answers to the command line in
 * a terminal, handing a file to a running instance, and a start report printed as text.
 * parseCommandLine turns arguments into a CommandLine that the terminal answers and the hand-over
 * all read. A terminal answer parses before an application object exists and makes its texts
 * afterwards, since a parser's texts are translated when it is made. StartReport replaces the
 * prompt and the launcher with ones that print, and puts the earlier ones back when it is
 * destroyed.
 */
#include "app/programentry.h"

#include "app/datafolder.h"
#include "app/mainwindow.h"
#include "model/programversion.h"
#include "app/qaboutdialog.h"
#include "widgets/qlauncher.h"
#include "app/qsingleinstance.h"
#include "widgets/quserprompt.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QResource>
#include <QTextCodec>
#include <QTranslator>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <initializer_list>

// Changes what a plain QLocale() gives, but not QLocale::system(), which installTerminalLanguage
// reads to find the user's language.
void set_default_locale_and_codec()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // From here on toLocal8Bit and fromLocal8Bit use UTF-8, so print writes UTF-8 whatever the
    // system's own encoding. The lookup may return null, and the system's codec then stays.
    if (QTextCodec *codec = QTextCodec::codecForName("UTF-8"))
        QTextCodec::setCodecForLocale(codec);
}

// A desktop icon theme that has the icon wins; elsewhere the built-in image is used.
QIcon program_icon()
{
    return QIcon::fromTheme(QStringLiteral("portivo"), QIcon(QStringLiteral(":/images/app.ico")));
}

void set_program_icon()
{
    QApplication::setWindowIcon(program_icon());
}

// The scaling attribute has to be set before the application object is made, or it has no effect.
void set_high_dpi_attributes()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
}

// Writing past the process's file size limit raises this signal, which ends the process by
// default. Ignored, the write fails with an error that the code doing it can handle. Systems
// without the signal skip this.
void ignore_file_size_signal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

namespace {

// The parser with the program's options. Its texts are translated when it
// is made: made anew once the terminal's translations are in.
struct Parser
{
    QCommandLineParser parser;
    // Kept as members because parseCommandLine asks isSet with these same objects.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            CommandLine::tr("Показать эту справку и выйти")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               CommandLine::tr("Показать версию программы и выйти")};

    Parser()
    {
        // One dash and a word is one option, as Qt's own are (-reverse is
        // not -r -e -v...).
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // The purpose in the about box's own words.
        const QString systems = QAboutDialog::tr("Tessel") + QStringLiteral(", ") + QAboutDialog::tr("Lumen 2");
        // Both values go in with one arg call, so a percent sign in the first is not taken for a
        // place marker of the second.
        parser.setApplicationDescription(
            QStringLiteral("Portivo ") + programVersionText() + QStringLiteral(": ")
            + QAboutDialog::tr("Организация доступа пультов %1 к блокам управления серии %2 посредством USB-stick")
                  .arg(systems, QAboutDialog::tr("4730pro"))
            + QStringLiteral("\n\n")
            + CommandLine::tr("Сообщения для отладки (порты, хранилище фотографий) включает переменная окружения "
                              "QT_LOGGING_RULES=\"portivo.*.debug=true\"."));
        // Plain options rather than Qt's ready-made help and version ones: parsing just records
        // them, and answerOnTerminal decides what to print.
        parser.addOption(help);
        parser.addOption(version);
        const QString file = CommandLine::tr("файл");
        parser.addPositionalArgument(
            file, CommandLine::tr("Файл базы данных (*.kvd) или файл пультов (*.kvs, *.json), который нужно открыть"),
            QLatin1Char('[') + file + QLatin1Char(']'));
    }
};

// True only if all bytes were written and flushed. fwrite may merely fill a buffer, so a full disk
// can show up first in fflush.
bool print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size())
           && std::fflush(stream) == 0;
}

} // namespace

// Expects the program's name as the first argument, which Qt's parser skips. Problems are put into
// error rather than acted upon, and the other fields are filled all the same.
CommandLine parseCommandLine(const QStringList &arguments)
{
    Parser p;
    CommandLine line;
    if (!p.parser.parse(arguments))
        line.error = p.parser.errorText();
    // Read even after a failed parse: --help beside an unknown option gives both help and error,
    // and answerOnTerminal then prints the help.
    line.help = p.parser.isSet(p.help);
    line.version = p.parser.isSet(p.version);
    const QStringList files = p.parser.positionalArguments();
    // Empty when no file is named. With two files this is the first one, and error is set as well.
    line.file = files.value(0);
    // The window opens one file; which of several was meant is the user's.
    if (line.error.isEmpty() && files.size() > 1)
        line.error = CommandLine::tr("Можно открыть только один файл, а названо %1: %2")
                         .arg(files.size())
                         .arg(files.join(QStringLiteral(", ")));
    return line;
}

// Takes Qt's own options out, so that parseCommandLine does not refuse them as unknown: portivo
// -style fusion a.kvd becomes portivo a.kvd.
QStringList withoutToolkitOptions(const QStringList &arguments)
{
    // As Qt 5 reads them: with one dash or two, a value in the next argument.
    static const QStringList valued{
        QStringLiteral("-platform"),   QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
        QStringLiteral("-plugin"),     QStringLiteral("-qwindowgeometry"),    QStringLiteral("-qwindowicon"),
        QStringLiteral("-qwindowtitle"), QStringLiteral("-session"),          QStringLiteral("-display"),
        QStringLiteral("-geometry"),   QStringLiteral("-name"),               QStringLiteral("-style"),
        QStringLiteral("-stylesheet")};
    static const QStringList flags{QStringLiteral("-reverse"),  QStringLiteral("-widgetcount"),
                                   QStringLiteral("-testability"), QStringLiteral("-sync"),
                                   QStringLiteral("-nograb"),   QStringLiteral("-dograb")};
    // These carry their value in the same argument, so nothing after them is skipped.
    static const QStringList joined{QStringLiteral("-style="), QStringLiteral("-stylesheet="),
                                    QStringLiteral("-qmljsdebugger=")};
    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (i == 0 || argument == QLatin1String("--")) {
            // Past "--" everything is a file, Qt's words too.
            if (i > 0) {
                // The "--" itself is kept, so the parser too treats what follows as files.
                kept += arguments.mid(i);
                break;
            }
            kept << argument;
            continue;
        }
        // Only the copy loses a dash, for comparing with the lists: --style is looked up as
        // -style. An argument that is kept goes on as it was typed.
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        // Skips the option and its value. As the last argument it has no value, so it is kept and
        // the parser reports it as unknown.
        if (valued.contains(argument) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (flags.contains(argument)
            || std::any_of(joined.cbegin(), joined.cend(),
                           [&argument](const QString &start) { return argument.startsWith(start); }))
            continue;
        kept << arguments.at(i);
    }
    return kept;
}

// Has no line break at the end; answerOnTerminal adds it.
QString versionAnswer()
{
    return QStringLiteral("Portivo ") + programVersionText();
}

// A new parser on each call takes its texts in the language installed at that moment. Qt puts the
// program's name into the help from the application's arguments, so an application object has to
// exist.
QString helpAnswer()
{
    return Parser().parser.helpText();
}

// The caller owns both translators and has to keep them alive while translated texts are made,
// since a destroyed translator is taken out of the application.
void installTerminalLanguage(QTranslator &program, QTranslator &toolkit)
{
    const QString folder = program_data_folder() + QStringLiteral("/language");
    const QString wanted = MainWindow::language_for_locale(QLocale::system().language());
    // Stays the choice when no file matches the system's language.
    QString chosen = QStringLiteral("lang_en.qm");
    const QStringList files = QDir(folder).entryList({QStringLiteral("lang_*.qm")}, QDir::Files, QDir::Name);
    // A file is recognised by its translation of one word, not by its name. One without that word
    // gives an empty text and does not match a language's name. The list is sorted, so the first
    // match by name wins.
    for (const QString &file : files) {
        QTranslator probe;
        if (probe.load(file, folder)
            && probe.translate("MainWindow", "Русский").compare(wanted, Qt::CaseInsensitive) == 0) {
            chosen = file;
            break;
        }
    }
    // If loading fails, the texts stay as written in the source. Qt's own texts below are loaded
    // separately, so one can work without the other.
    if (program.load(chosen, folder))
        QCoreApplication::installTranslator(&program);
    QString qt = chosen;
    // Swaps the first four characters: lang_en.qm becomes qtbase_en.qm.
    qt.replace(0, 4, QStringLiteral("qtbase"));
    if (toolkit.load(qt, folder))
        QCoreApplication::installTranslator(&toolkit);
}

// No value means that nothing was asked of the terminal and the start goes on; otherwise the
// result is the exit code. It makes a QCoreApplication of its own, so it has to run before the
// program's application object exists.
std::optional<int> answerOnTerminal(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's own options are still in: read past them as Qt will take them.
    const CommandLine line = parseCommandLine(withoutToolkitOptions(arguments));
    if (!line.help && !line.version && line.error.isEmpty())
        return std::nullopt;

    // Qt keeps a reference to the count and may change it. A copy declared before the application
    // outlives it and leaves argc alone.
    int count = argc;
    const QCoreApplication application(count, argv);
    QTranslator program;
    QTranslator toolkit;
    installTerminalLanguage(program, toolkit);
    if (line.help || line.version) {
        // With both options given, the version is printed.
        const QString answer = line.version ? versionAnswer() + QLatin1Char('\n') : helpAnswer();
        // A full disk or a closed output is a failed answer.
        return print(stdout, answer) ? 0 : 1;
    }
    return refuseCommandLine(line);
}

// Prints the reason and the help to the error stream and returns the exit code 1. It reads the
// arguments from the application object, which has to exist.
int refuseCommandLine(const CommandLine &line)
{
    QTranslator program;
    QTranslator toolkit;
    installTerminalLanguage(program, toolkit);
    // The reason again, now in the terminal's language.
    const QStringList arguments = QCoreApplication::arguments();
    QString reason = parseCommandLine(withoutToolkitOptions(arguments)).error;
    // The second parse finds no error if the line came from other arguments than the
    // application's. The reason already known is then used.
    if (reason.isEmpty())
        reason = line.error;
    // Cut to the file name: /opt/portivo/portivo is shown as portivo.
    const QString name = QFileInfo(arguments.value(0, QStringLiteral("portivo"))).fileName();
    print(stderr, name + QStringLiteral(": ") + reason + QStringLiteral("\n\n") + helpAnswer());
    return 1;
}

// Expects arguments already free of Qt's own options: with -style fusion a.kvd left in, fusion
// would be taken for the file. Without a file the message is empty, and it is still sent.
QString handOffMessage(const QStringList &arguments)
{
    return parseCommandLine(arguments).file;
}

// False means that no message got through, either because the instance is not guarded or because
// sending failed.
bool handOffToRunningInstance(QSingleInstance &instance, const QStringList &arguments, int timeoutMs)
{
    if (!instance.isGuarded())
        return false;
    return instance.sendMessage(handOffMessage(arguments), timeoutMs);
}

// True if the warning was shown. It has no parent, so it can come before the window exists.
bool warnWhenUnguarded(const QSingleInstance &instance)
{
    if (instance.isGuarded())
        return false;
    // Said once, at the start; the program then runs on its own.
    QUserPrompt::warning(nullptr, QSingleInstance::tr("Внимание"), QSingleInstance::unguardedText());
    return true;
}

// Relative to the program's folder: a program started from a shortcut or a
// file association has some other working folder.
QString imageFormatsPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("imageformats"));
}

QString externalResourceFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.qrc"));
}

void addImagePluginsAndExternalResources()
{
    QCoreApplication::addLibraryPath(imageFormatsPath());
    // The result is not used: without the external file the start goes on.
    QResource::registerResource(externalResourceFile(), QString());
}

namespace {

// One line of the start report; a value never spans lines.
void report(const char *key, QString value)
{
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    print(stdout, QString::fromLatin1(key) + QStringLiteral(": ") + value + QLatin1Char('\n'));
}

// Says each box and answers it with its most cautious button.
class ReportingPrompt : public QUserPrompt
{
public:
    QMessageBox::StandardButton ask(QWidget *, const Question &question) override
    {
        report("says", question.text);
        // The first of these that the box offers is the answer: Yes and No give No, and Ok alone
        // gives Ok. A box with none of them gets its default button.
        for (QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
            if (question.buttons & button)
                return button;
        return question.defaultButton;
    }
};

// Says what the desktop was asked to open and starts nothing.
class ReportingLauncher : public QLauncher
{
public:
    // False says that the installer was not started, and the emptied error gives no reason. The
    // error pointer may be null.
    bool startInstaller(const QString &path, QString *error) override
    {
        report("starts", path);
        if (error)
            error->clear();
        return false;
    }
    // Answers true, so the caller takes the address as opened.
    bool openUrl(const QUrl &url) override
    {
        report("opens", url.isLocalFile() ? url.toLocalFile() : url.toString());
        return true;
    }
};

} // namespace

// Owns the two replacements and remembers what they replaced. The installed pointers lead here, so
// it has to live until they are put back.
struct StartReport::Seams
{
    ReportingPrompt prompt;
    ReportingLauncher launcher;
    QUserPrompt *previousPrompt = nullptr;
    QLauncher *previousLauncher = nullptr;
};

// A variable that is set but empty counts as not set.
bool StartReport::wanted()
{
    return !qEnvironmentVariableIsEmpty(variable);
}

StartReport::StartReport() : m_seams(std::make_unique<Seams>())
{
    m_seams->previousPrompt = QUserPrompt::install(&m_seams->prompt);
    m_seams->previousLauncher = QLauncher::install(&m_seams->launcher);
}

// The destructor's body runs before m_seams is freed, so the installed pointers are changed back
// while the replacements still exist.
StartReport::~StartReport()
{
    QUserPrompt::install(m_seams->previousPrompt);
    QLauncher::install(m_seams->previousLauncher);
}

// Needs a running event loop, because exit has no effect without one. The exit code is 1 if a
// control is not found and 0 at the end.
void StartReport::finish(MainWindow &window)
{
    // The window's own controls, found as a user finds them: by name.
    auto *languages = window.findChild<QMenu *>(QStringLiteral("menuLanguage"));
    auto *help = window.findChild<QAction *>(QStringLiteral("actionHelp"));
    if (!languages || !help) {
        QCoreApplication::exit(1);
        return;
    }
    // Stays empty if no entry is checked; with several, the last one is reported.
    QString language;
    const QList<QAction *> entries = languages->actions();
    for (const QAction *entry : entries)
        if (entry->isChecked())
            language = entry->text();
    report("language", language);
    report("help", help->text());
    // Qt's own words, as its buttons show them in the window's dialogs.
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    report("cancel", buttons.button(QDialogButtonBox::Cancel)->text());
    // trigger runs the connected handler before it returns, so what the help opens or says is
    // printed ahead of the exit.
    help->trigger();
    QCoreApplication::exit(0);
}
