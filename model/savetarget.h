#pragma once

#include <QCoreApplication>
#include <QString>

// Whether a file may be saved under a name. QSaveFile follows symbolic links
// and at commit replaces the file at their end, so in a folder that other
// users can write, a link planted under the chosen name would make the save
// replace whatever file the planter picked. The kernel's protected_symlinks
// rule refuses such links in sticky world-writable folders only; this check
// applies the same rule to every folder others can write, sticky or not, to
// each link on the way to the file: a link there is followed only when it
// belongs to the user or to the folder's owner.
//
// Called right before a QSaveFile opens the name; thread-safe.
class SaveTarget
{
    Q_DECLARE_TR_FUNCTIONS(SaveTarget)

public:
    // False when saving at path would follow a link planted by another user;
    // *refusal (when given) then says so in words, naming the file.
    static bool mayWrite(const QString &path, QString *refusal = nullptr);
};
