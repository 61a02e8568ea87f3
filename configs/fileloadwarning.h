#pragma once

#include "widgets/quserprompt.h"
#include "model/dbfilenotes.h"

// The warning after a file was opened with part of it left out (dropped),
// converted, or taken as the stick will not keep it (notices), one line per
// note: a short text that fits any screen (how many of what, counted from
// the notes, and the first lines) and the whole list in the box's details.
// Every line is one line, of bounded length.
QUserPrompt::Question file_load_warning(const QString &title, const FileNotes &notes);

// The warning shown over window, when the notes hold anything.
void show_file_load_warnings(QWidget *window, const QString &title, const FileNotes &notes);

// A note as the box itself shows it: the names from the file cut short,
// then the line's end where it is still too wide for the box.
QString file_load_warning_line(const FileNote &note);
