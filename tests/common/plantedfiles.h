#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Files and the other user of the tests that plant links under a saved name.
namespace plantedfiles {

// The other user: nobody, whom only root can hand a file to.
constexpr uint nobody = 65534;
// What the file a planted link points to holds, and must still hold.
inline const QByteArray precious("the file the link points to");

inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace plantedfiles
