#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/qsingleinstance.h"

#include <QApplication>
#include <QTimer>

#include <memory>

// The built-in images live in the static core library.
static void init_image_resource()
{
    Q_INIT_RESOURCE(images);
}

int main(int argc, char *argv[])
{
    set_default_locale_and_codec();
    ignore_file_size_signal();
    if (const std::optional<int> answered = answerOnTerminal(argc, argv))
        return *answered;

    set_high_dpi_attributes();
    QApplication application(argc, argv);
    init_image_resource();
    set_program_icon();
    // Qt has taken its own options out of the arguments by now.
    const CommandLine line = parseCommandLine(QCoreApplication::arguments());
    if (!line.error.isEmpty())
        return refuseCommandLine(line);
    QSingleInstance instance;

    if (handOffToRunningInstance(instance, QCoreApplication::arguments()))
        return 0;

    addImagePluginsAndExternalResources();

    std::unique_ptr<StartReport> report;
    if (StartReport::wanted())
        report = std::make_unique<StartReport>();

    // The window takes the file the command line names as its first argument,
    // whatever options came before it.
    QByteArray file = line.file.toLocal8Bit();
    char *window_argv[] = {argv[0], file.data(), nullptr};
    const int window_argc = line.file.isEmpty() ? 1 : 2;

    // The window installs the user's language: only then can the start say,
    // in it, that it runs unguarded.
    MainWindow window(nullptr, window_argc, window_argv, &instance);
    warnWhenUnguarded(instance);
    window.show();
    if (report)
        QTimer::singleShot(0, &window, [&report, &window] { report->finish(window); });
    return application.exec();
}
