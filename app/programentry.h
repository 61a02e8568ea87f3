#pragma once

#include <QString>
#include <QStringList>

class QSingleInstance;

// Start-up steps of the program that do not need the main window.

// The process-wide default locale becomes Russian (Russian Federation) and
// the codec for local 8-bit text UTF-8.
void set_default_locale_and_codec();

// Scaled to the screen's device pixel ratio, with high-resolution icons.
// Only takes effect before the application object exists.
void set_high_dpi_attributes();

// A write past the process's file-size limit fails with an error instead of
// ending the program, so a save reports it and the old file stays.
void ignore_file_size_signal();

// How long a second start waits for the running instance to take its message.
constexpr int HAND_OFF_TIMEOUT_MS = 5000;

// The message a start hands to the running instance: its first command-line
// argument after the program name, or the empty text.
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
