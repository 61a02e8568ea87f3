#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Where a file saved under a name lands. A save that follows symbolic links
// replaces the file at their end, so in a folder that other users can write,
// a link planted under the chosen name (or on the way to it) would make the
// save replace whatever file the planter picked. The kernel's
// protected_symlinks rule refuses such links in sticky world-writable
// folders only; here every folder others can write counts: one open to all,
// one whose group holds anyone besides the user, and one of another user.
// A link there is followed only when it belongs to the user (or to root).
//
// The name is walked once, each folder and link opened as it is met and
// held by descriptor, so what is checked is what is written: SafeSaveFile
// creates its file in the folder found here and renames it over the name
// found here, which replaces that name itself whatever lies there by then.
class SaveTarget
{
    Q_DECLARE_TR_FUNCTIONS(SaveTarget)

public:
    // Walks path. Thread-safe.
    explicit SaveTarget(const QString &path);
    ~SaveTarget();
    SaveTarget(const SaveTarget &) = delete;
    SaveTarget &operator=(const SaveTarget &) = delete;

    // False when saving at path would follow a link planted by another user;
    // *refusal (when given) then says so in words, naming the file.
    static bool mayWrite(const QString &path, QString *refusal = nullptr);

    // The folder the file is (to be) in, held open; -1 when the walk failed
    // or was refused.
    int folder() const { return m_folder; }
    // The file's name in folder().
    const QByteArray &name() const { return m_name; }
    // Whether something other than a link is under name() now, and its mode.
    bool exists() const { return m_exists; }
    uint mode() const { return m_mode; }
    // The system's error number of a failed walk (0 when none).
    int error() const { return m_error; }
    // Not empty when the walk met a planted link: why nothing is saved.
    const QString &refusal() const { return m_refusal; }

private:
    int m_folder = -1;
    QByteArray m_name;
    bool m_exists = false;
    uint m_mode = 0;
    int m_error = 0;
    QString m_refusal;
};
