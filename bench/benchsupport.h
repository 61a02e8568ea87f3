#pragma once
// Pieces the benchmarks share.

#include "app/mainwindow.h"
#include "widgets/quserprompt.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

// The image resource lives in the static core library; nothing in a
// benchmark refers to it, so it is pulled in by name (outside any namespace,
// as the resource's own function is).
inline void initImageResource()
{
    Q_INIT_RESOURCE(images);
}

namespace bench {

// User and system CPU seconds of the whole process, every thread counted.
inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The machine's load as the kernel gives it (/proc/loadavg), beside the figures:
// context: a loaded machine makes every time longer.
inline QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?\n");
}

// Nothing may wait for a person here: every question is counted and
// answered No (a notice with one button gets that button).
class CountingPrompt : public QUserPrompt
{
public:
    int questions = 0;
    QMessageBox::StandardButton ask(QWidget *, const Question &question) override
    {
        ++questions;
        std::fprintf(stderr, "question: %s\n", qPrintable(question.text));
        return question.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }
};

// Before the application object: the offscreen platform unless another is
// asked for, and the test paths, so no user's files are touched.
inline void preparePlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
}

// What a benchmark that builds the window needs around it, once the
// application object exists: the program's names and images, settings in
// a folder of their own, no search for the stick of the window's own, and
// a prompt that answers every question.
class WindowSurroundings
{
public:
    explicit WindowSurroundings(QCoreApplication &app)
    {
        app.setOrganizationName(QStringLiteral("Kivo Electronics"));
        app.setApplicationName(QStringLiteral("Portivo"));
        initImageResource();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        MainWindow::setAutoconnectEnabled(false);
        QUserPrompt::install(&prompt);
    }

    QString settingsPath() const { return m_settings.path(); }

    CountingPrompt prompt;

private:
    QTemporaryDir m_settings;
};

} // namespace bench
