#pragma once

#include "widgets/qlauncher.h"

#include <QCoreApplication>

// The program's own launcher: the Windows shell for installers (refused on
// other systems, which have no such installer), QDesktopServices for the rest;
// on the free desktops a file is handed to xdg-open, whose answer tells
// whether any application took it.
class QDesktopLauncher : public QLauncher
{
    Q_DECLARE_TR_FUNCTIONS(QDesktopLauncher)

public:
    bool startInstaller(const QString &path, QString *error = nullptr) override;
    using QLauncher::openUrl;
    bool openUrl(const QUrl &url) override;
    bool openUrl(const QUrl &url, std::function<void()> failedLater) override;
};
