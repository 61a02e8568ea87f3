#pragma once

#include <QString>

// The one version text of the program: window title, about dialog and the
// program's own entry among the updatable parts.
QString programVersionText();
