#pragma once
// What a database or remote-control file holds, judged from the whole text
// parsed by Qt's QJsonDocument first, as the program once read them, with
// the rules for loading written out once more; and the readers held
// against it. The readers stream the file through their own grammar and
// decide as they go; this reading decides only once the document is whole,
// member by member from Qt's JSON objects.

#include "model/qremotecontrol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace dbreference {

// The members of map written onto a remote control that starts as start,
// the way the files' property maps write them: through the meta-object
// system onto an object with a property of each member's declared type,
// each value converted to that type as Qt converts it (a conversion that
// fails writes the type's null value, a value that has none leaves the
// property alone).
QRemoteControl propertyMapOnto(const QRemoteControl &start, const QVariantMap &map);

// One reader's verdict on one text, written out for comparing: refused with
// its message, or what it loaded (every field a file keeps), the lines
// about what was left out, what was converted and the notices.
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
    QStringList converted;
    QStringList notices;
    // Why what a reader loaded could not be saved again, when it was asked to.
    QString saveError;

    bool operator==(const Verdict &other) const
    {
        return loaded == other.loaded && error == other.error && textFault == other.textFault
               && content == other.content && data == other.data && dropped == other.dropped
               && converted == other.converted && notices == other.notices && saveError == other.saveError;
    }
    QString toString() const;
};

// The judgement of the whole document; path only names the file in the
// messages.
Verdict database(const QByteArray &text, const QString &path);
Verdict script(const QByteArray &text, const QString &path);
int kind(const QByteArray &text);

// The program's readers on the same bytes written to path; what they
// loaded is saved to saveTo, when given, by the program's writers.
Verdict databaseReader(const QString &path, const QString &saveTo = QString());
Verdict scriptReader(const QString &path, const QString &saveTo = QString());

// Empty when what each reader loads from the file at path, saved by the
// program (in folder) and read back, is what it first read: every text,
// number and byte as it was, nothing left out or converted on the second
// reading. Otherwise what differs.
QString roundTrip(const QString &path, const QString &folder);

// Empty when every reader (database, remote-control file, file kind) gives
// for text, written to a file in folder, what the whole document says, what
// it loads saves and reads back the same (roundTrip), and the readers agree
// with the whole document again on the document written out once more by
// Qt (one member of each name, escapes and blanks of its own). Otherwise
// what differs.
QString differences(const QByteArray &text, const QString &folder);

} // namespace dbreference
