#pragma once
// The pictures of the manual, taken from the program itself: its main window
// and dialogs in the manual's language, beside the simulated stick (the
// demonstration stick of sim/simdemo) on a pseudo-terminal, found by the
// program's own port search. Everything the program asks is answered on the
// way, as a person would answer it.

#include <QImage>
#include <QMap>
#include <QString>

#include <functional>

namespace Shots {

struct Options
{
    // The language code (ru, en, pl, uk): lang_<code>.qm in <programFolder>/language.
    QString language;
    // The folder the program runs from: its translations are there.
    QString programFolder;
    // An empty folder for the run: settings, photo store, files.
    QString scratch;
    // Ends the process with this reason; called when a picture cannot be
    // taken, from wherever the program's dialogs are at that moment.
    std::function<void(const QString &why)> giveUp;
};

// The pictures by name (the names the manual's text refers to); false, with
// the reason in *error, when the run could not start. A run that starts and
// fails ends through options.giveUp.
bool take(const Options &options, QMap<QString, QImage> *pictures, QString *error);

} // namespace Shots
