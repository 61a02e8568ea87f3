#pragma once

#include <QString>
#include <QStringList>

class QSingleInstance;

// Start-up steps of the program that do not need the main window.

// The process-wide default locale becomes Russian (Russian Federation) and
// the codec for local 8-bit text UTF-8.
void set_default_locale_and_codec();

// How long a second start waits for the running instance to take its message.
constexpr int HAND_OFF_TIMEOUT_MS = 5000;

// The message a start hands to the running instance: its first command-line
// argument after the program name, or the empty text.
QString handOffMessage(const QStringList &arguments);

// Sends that message to a running instance; true when it was taken, and the
// start then ends without a window. A start without a guard (no private
// folder) tells the user so and goes on.
bool handOffToRunningInstance(QSingleInstance &instance, const QStringList &arguments,
                              int timeoutMs = HAND_OFF_TIMEOUT_MS);

// "imageformats" and "data.qrc" beside the program file, whatever the
// working folder is.
QString imageFormatsPath();
QString externalResourceFile();

// Adds the image plug-in folder to the library paths and registers the
// external resource file; a missing folder or file is not an error.
void addImagePluginsAndExternalResources();
