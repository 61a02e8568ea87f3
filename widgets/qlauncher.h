#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Everything the program starts outside itself goes through here: a
// downloaded installer, and files or addresses handed to the desktop. Tests
// install their own and see what would have been started.
class QLauncher
{
public:
    virtual ~QLauncher();

    // Runs the installer at path with the verb "open" and the argument
    // "/Autoupdate=yes". False, with the reason in error when given, when it
    // could not be started.
    virtual bool startInstaller(const QString &path, QString *error = nullptr) = 0;

    // Asks the desktop to open url (a file:// address opens the file with its
    // application). False when the desktop could not.
    virtual bool openUrl(const QUrl &url) = 0;
    // The same, for a caller that wants to hear of a failure the desktop
    // tells only later (the opener runs on its own and then finds no
    // application for the file): failedLater is called then, on the GUI
    // thread. Unless a launcher knows better, as openUrl.
    virtual bool openUrl(const QUrl &url, std::function<void()> failedLater);

    // The launcher in use; never null.
    static QLauncher &current();
    // Puts launcher in use (null: the program's own again); returns the one
    // in use before, null when that was the program's own.
    static QLauncher *install(QLauncher *launcher);

    static constexpr const char *installerArgument = "/Autoupdate=yes";
};
