#pragma once
// Opens a window's port on a (simulated) stick's device and leaves it as a
// finished port search does: the link open, the stick marked connected.
// Answer time-out and repeats are set when given (>= 0). False when the port
// did not report itself open within 5 s.

#include <QString>

class MainWindow;

bool openStickPort(MainWindow &window, const QString &device, int answerTimeoutMs = -1, int maxRepeats = -1);
