/*
 * Hands installers and URLs over to the desktop and reports whether the start succeeded.
 * Installers run only on Windows, with a reason given on failure. For local files on Unix other
 * than macOS, xdg-open is run as a watched process, so a failure can also arrive later through a
 * callback; the rest goes to QDesktopServices.
 */
#include "widgets/qdesktoplauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

bool QDesktopLauncher::startInstaller(const QString &path, QString *error)
{
    // Returns false so that each failure can be reported and returned in one statement; error may
    // be null.
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!QFileInfo(path).isFile())
        return fail(tr("Файл программы установки %1 не найден").arg(QDir::toNativeSeparators(path)));
#ifdef Q_OS_WIN
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    const std::wstring argument = QString::fromLatin1(installerArgument).toStdWString();
    const auto code = reinterpret_cast<quintptr>(
        ShellExecuteW(nullptr, L"open", file.c_str(), argument.c_str(), nullptr, SW_SHOWNORMAL));
    // ShellExecute reports success with a value above 32.
    if (code <= 32)
        return fail(tr("Не удалось запустить программу установки %1 (код %2)")
                        .arg(QDir::toNativeSeparators(path), QString::number(code)));
    return true;
#else
    return fail(tr("Программа установки запускается только в Windows"));
#endif
}

bool QDesktopLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool QDesktopLauncher::openUrl(const QUrl &url, std::function<void()> failedLater)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt starts xdg-open detached and counts that as opened, also when it
    // then finds no application: here its exit status is heard.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // The exit signal needs the application's event loop, and the process needs the application as
    // its owner.
    if (url.isLocalFile() && !opener.isEmpty() && QCoreApplication::instance()) {
        // Owned by the application: it may run as long as the viewer does.
        auto *process = new QProcess(QCoreApplication::instance());
        process->setProgram(opener);
        // Passed as a list, without a shell, so spaces in the path need no quoting.
        process->setArguments({url.toLocalFile()});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // Runs after this function has returned true; hence failedLater is captured by value, and
        // the process deletes itself once its signal is handled.
        QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                         [process, failedLater](int code, QProcess::ExitStatus status) {
                             if ((status != QProcess::NormalExit || code != 0) && failedLater)
                                 failedLater();
                             process->deleteLater();
                         });
        process->start();
        // Blocks for up to five seconds. A process that fails to start emits no finished signal,
        // so it is deleted here and Qt's own way is tried.
        if (!process->waitForStarted(5000)) {
            delete process;
            return QDesktopServices::openUrl(url);
        }
        // True means only that xdg-open started; its exit status comes later.
        return true;
    }
#endif
    // On this path the return value is the only report.
    Q_UNUSED(failedLater)
    return QDesktopServices::openUrl(url);
}
