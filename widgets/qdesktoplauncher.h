#pragma once

#include "widgets/qlauncher.h"

#include <QCoreApplication>

// The program's own launcher: the Windows shell for installers (refused on
// other systems, which have no such installer), QDesktopServices for the rest.
class QDesktopLauncher : public QLauncher
{
    Q_DECLARE_TR_FUNCTIONS(QDesktopLauncher)

public:
    bool startInstaller(const QString &path, QString *error = nullptr) override;
    bool openUrl(const QUrl &url) override;
};
