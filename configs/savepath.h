#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The first documents folder that exists (else the home folder), where the
// file dialogs start.
QString documents_folder();
// The first pictures folder that exists, else documents_folder().
QString pictures_folder();

// Name filters of the program's file dialogs. Each is a name with its
// patterns in brackets, separated by spaces: the one form that the dialogs
// of every platform read (the dialogs on Linux split patterns at spaces
// only, so "*.a;*.b" matches nothing there). Only the name is translated:
// no translation can change which files a dialog lists.
class FileFilters
{
    Q_DECLARE_TR_FUNCTIONS(FileFilters)

public:
    static QString database();   // *.kvd
    static QString rcFileOpen(); // *.kvs *.json
    static QString rcFileSave(); // *.kvs
    static QString photo();      // *.jpg *.jpeg *.png *.bmp
    static QString firmware();   // *.bin, then every file
    static QString journal();    // *.txt
    static QString chart();      // *.png
};

// The path a save dialog gave, made to end in "." + suffix. A name that
// already ends so (in any case) is kept as it is; otherwise the suffix is
// appended, and a file of the new name that exists is replaced only when
// the user agrees, since the dialog asked about another name. Empty when
// the dialog was cancelled or the user declined.
QString save_path_with_suffix(QWidget *parent, const QString &chosen, const QString &suffix);
