#pragma once

#include <QString>

class QWidget;

// The first documents folder that exists (else the home folder), where the
// file dialogs start.
QString documents_folder();

// The path a save dialog gave, made to end in "." + suffix. A name that
// already ends so (in any case) is kept as it is; otherwise the suffix is
// appended, and a file of the new name that exists is replaced only when
// the user agrees, since the dialog asked about another name. Empty when
// the dialog was cancelled or the user declined.
QString save_path_with_suffix(QWidget *parent, const QString &chosen, const QString &suffix);
