#pragma once
// What a database or remote-control file holds, judged from the whole text
// parsed by Qt's QJsonDocument first, as the program once read them, with
// the rules for loading written out once more; and the readers held
// against it. The readers stream the file through their own grammar and
// decide as they go; this reading decides only once the document is whole,
// member by member from Qt's JSON objects.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dbreference {

// One reader's verdict on one text, written out for comparing: refused with
// its message, or what it loaded (every field a file keeps), the lines
// about what was left out and the notices.
struct Verdict
{
    bool loaded = false;
    QString error;
    // The reference's word for a text that is no JSON: the readers name
    // the place their own way (error stays empty).
    bool textFault = false;
    QStringList content;
    QByteArray data;
    QStringList dropped;
    QStringList notices;

    bool operator==(const Verdict &other) const
    {
        return loaded == other.loaded && error == other.error && textFault == other.textFault && content == other.content && data == other.data
               && dropped == other.dropped && notices == other.notices;
    }
    QString toString() const;
};

// The judgement of the whole document; path only names the file in the
// messages.
Verdict database(const QByteArray &text, const QString &path);
Verdict script(const QByteArray &text, const QString &path);
int kind(const QByteArray &text);

// The program's readers on the same bytes written to path.
Verdict databaseReader(const QString &path);
Verdict scriptReader(const QString &path);

// Empty when every reader (database, remote-control file, file kind) gives
// for text, written to a file in folder, what the whole document says, and
// the same again for the document written out once more by Qt (one member
// of each name, escapes and blanks of its own). Otherwise what differs.
QString differences(const QByteArray &text, const QString &folder);

} // namespace dbreference
