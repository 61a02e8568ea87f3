#pragma once

#include <QCoreApplication>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class MainWindow;
class QSingleInstance;
class QTranslator;

// Start-up steps of the program that do not need the main window.

// The process-wide default locale becomes Russian (Russian Federation) and
// the codec for local 8-bit text UTF-8.
void set_default_locale_and_codec();

// The icon of every window: the one the installation puts in the icon
// theme, so that the window looks like its menu entry; the built-in one where
// the theme has none.
QIcon program_icon();
void set_program_icon();

// Scaled to the screen's device pixel ratio, with high-resolution icons.
// Only takes effect before the application object exists.
void set_high_dpi_attributes();

// A write past the process's file-size limit fails with an error instead of
// ending the program, so a save reports it and the old file stays.
void ignore_file_size_signal();

// What the command line asks for: "portivo [-h|--help] [-v|--version] [file]".
struct CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    bool help = false;
    bool version = false;
    // The argument that is no option, exactly as typed; empty when there is
    // none. One file at most: a second one is an error.
    QString file;
    // Why the line was not understood; empty when it was.
    QString error;
};

// Reads arguments, the program's name first. Qt's own options (-platform,
// -style...) must be gone already: the application object takes them out,
// or withoutToolkitOptions() before there is one.
CommandLine parseCommandLine(const QStringList &arguments);

// The arguments without the options every Qt program takes (those of
// QGuiApplication, QApplication and the X11 platform, with their values),
// as the application object will take them out.
QStringList withoutToolkitOptions(const QStringList &arguments);

// "Portivo 0.64a".
QString versionAnswer();
// Usage, purpose, options and argument, in the installed language. Needs an
// application object (the usage line names the program as it was started).
QString helpAnswer();

// --help and --version are answered on standard output, and a command line
// not understood is refused on standard error with the exit code 1, before
// any window exists: without a display, in the system's language. The start
// then ends with the exit code given; nothing when it goes on.
std::optional<int> answerOnTerminal(int argc, char **argv);

// A command line not understood once the application object has taken its
// options out: says why, with the help, on standard error. The exit code of
// such a start.
int refuseCommandLine(const CommandLine &line);

// The translations the terminal speaks: those of the system's language from
// the program's own folder, as the window picks them on a first start
// (English when the system's language has none).
void installTerminalLanguage(QTranslator &program, QTranslator &toolkit);

// How long a second start waits for the running instance to take its message.
constexpr int HAND_OFF_TIMEOUT_MS = 5000;

// The message a start hands to the running instance: the file its command
// line names, or the empty text.
QString handOffMessage(const QStringList &arguments);

// Sends that message to a running instance; true when it was taken, and the
// start then ends without a window. A start without a guard (no private
// folder) sends nothing and goes on.
bool handOffToRunningInstance(QSingleInstance &instance, const QStringList &arguments,
                              int timeoutMs = HAND_OFF_TIMEOUT_MS);

// Tells the user, once, that this start has no guard; true when it did.
// Called once the window has installed the user's language.
bool warnWhenUnguarded(const QSingleInstance &instance);

// "imageformats" and "data.qrc" beside the program file, whatever the
// working folder is.
QString imageFormatsPath();
QString externalResourceFile();

// Adds the image plug-in folder to the library paths and registers the
// external resource file; a missing folder or file is not an error.
void addImagePluginsAndExternalResources();

// For the test of an installed program, which cannot look inside it: with
// PORTIVO_START_REPORT set, message boxes are answered at once and the
// desktop opens nothing; once the window has shown, it prints what the
// window shows (its language, the help command) and where F1 leads, and the
// program ends. Each line on standard output is "key: value":
//   says: the text of a message box (one line each, as they come)
//   language: the checked entry of the language menu, empty when none
//   help: the text of the F1 command
//   cancel: the text of a standard Cancel button (Qt's own translation)
//   opens: the file F1 handed to the desktop
class StartReport
{
public:
    static constexpr const char *variable = "PORTIVO_START_REPORT";
    static bool wanted();

    StartReport();
    ~StartReport();
    StartReport(const StartReport &) = delete;
    StartReport &operator=(const StartReport &) = delete;

    // Prints the window's part of the report and ends the event loop.
    void finish(MainWindow &window);

private:
    struct Seams;
    std::unique_ptr<Seams> m_seams;
};
