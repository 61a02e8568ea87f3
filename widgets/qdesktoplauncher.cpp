#include "widgets/qdesktoplauncher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

bool QDesktopLauncher::startInstaller(const QString &path, QString *error)
{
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
