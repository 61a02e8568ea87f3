#pragma once
// Files no loader should take, made in a test's folder: each kind gives the
// path to hand to the program, or an empty path when the kind cannot be
// made here (skipReason says why).

#include <QByteArray>
#include <QString>

namespace badfile {

// Kinds: "empty", "huge" (sparse, one byte past limit, starting with
// `content`), "random bytes", "truncated" (the first half of `content`),
// "unreadable" (`content` with mode 000), "named pipe", "device", "missing",
// "directory", "read error" (a regular file whose reading fails, whoever
// reads it). `name` is the file's name inside `folder`.
QString make(const QString &kind, const QString &folder, const QString &name, const QByteArray &content,
             qint64 limit, QString *skipReason);

// Gives the file back its owner's rights, so the folder can be removed.
void release(const QString &path);

} // namespace badfile
