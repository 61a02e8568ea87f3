// What a database or remote-control file holds, collected in one pass over its text.
#pragma once

#include "model/dbfilejson.h"
#include "model/qpropertymap.h"
#include "model/qremotecontrol.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace dbfile {

// A value as the file has it: its JSON value (a list or object only as far
// as a message would show it) and what a message quotes of it: for a
// number its text in the file, for a list or object its form as a message
// shows it with its numbers so; empty for what Qt writes the same.
struct FileValue
{
    QJsonValue json;
    QString written;

    FileValue() = default;
    FileValue(QJsonValue value, QString number = QString()) : json(std::move(value)), written(std::move(number)) {}
    QString shown() const;
};

// A member as the file has it, the later of two: absent, or its value.
using Member = std::optional<FileValue>;

// What a message tells of many: the first few, the rest counted.
template <typename T>
struct FirstFew
{
    static constexpr int MaxNamed = 10;
    std::vector<T> named;
    int more = 0;

    void add(T item)
    {
        if (full())
            ++more;
        else
            named.push_back(std::move(item));
    }
    bool full() const { return int(named.size()) >= MaxNamed; }
    bool isEmpty() const { return named.empty() && more == 0; }
};

// The values of one member that were converted (rounded, cut to the bits
// of their field, made of another kind of value, or of no value of the
// field's kind, so that it kept what it held) in one list: how many, and
// the first of them.
struct Converted
{
    qint64 count = 0;
    qint64 place = 0; // in its list, from 0
    QString written;  // as a message shows it
    QString result;   // what it became

    void add(qint64 at, const QString &shown, const QString &value)
    {
        if (count++ > 0)
            return;
        place = at;
        written = shown;
        result = value;
    }
};

enum class ListState { Absent, NotList, List };

// One "devices" list: a remote control for every entry, in file order, up
// to the most a list keeps; each entry's members go onto the record the
// entry before left, and an entry that is no object leaves it as it was.
struct RcList
{
    ListState state = ListState::Absent;
    QList<QRemoteControl> kept;
    int beyond = 0; // entries after the most a list keeps
    // The members converted, by member, of every entry read.
    std::array<Converted, RcMemberCount> converted;
    // Entries that are no object: the record taken as the entry before left it.
    Converted notObjects;
};

// One entry of a group's list, read before the group's type is known (that
// member follows the list in the files the program writes): every member
// any kind of configuration reads.
struct EntryRead
{
    Member number, name, devType, id, rcLink, version;
    // A list given as the version: its entries as Qt makes an int of each,
    // the first few (only four make a version), and how many there are.
    std::vector<int> versionBytes;
    int versionEntries = 0;
    RcList devices;
    ListState params = ListState::Absent;
    // Entry i for parameter index i, up to the last index a set has.
    std::vector<FileValue> values;
    // Values beyond that index that are not null.
    FirstFew<std::pair<int, FileValue>> extra;
};

// The last group of one known type, and what came before it.
struct KindGroups
{
    int groups = 0;
    std::vector<EntryRead> entries;
    int objects = 0;     // entries of the list that are objects
    int overflow = 0;    // entries beyond the most a list is read for
    int lostEarlier = 0; // entries of earlier groups of this type
};

struct UnknownGroup
{
    QString type;
    int entries = 0;
};

struct ConfigsRead
{
    ListState state = ListState::Absent;
    // A group that is no object, a type that is no text, or a list of a
    // known type that is no list of objects.
    bool shapeBad = false;
    std::array<KindGroups, 3> kinds; // by configuration type 0, 1, 2
    // Groups of a type the readers do not know that hold entries.
    FirstFew<UnknownGroup> unknown;
};

struct BytesRead
{
    ListState state = ListState::Absent;
    QByteArray bytes; // at most the bound
    qint64 count = 0;
    Converted converted; // entries that are no byte as they stand
};

struct FileRead
{
    JsonResult json;
    Member programId;
    ConfigsRead configs;
    BytesRead hash;
    RcList rootDevices; // the older remote-control file's list
    // A remote-control file's list went beyond what a stick holds: the
    // read stopped there.
    bool tooManyRemotes = false;
};

// Reads the file's text under the one grammar and collects what the
// readers of the database file (database true) or the remote-control file
// judge afterwards. A remote-control file keeps only what its reader takes:
// the first entry of each group's list and the top-level list.
FileRead readFile(QFile &file, bool database);

// The program id: the top-level "program_id" as Qt makes an int of it, 0
// when there is none (or the text is no object).
int programIdOf(const Member &programId);

// The top-level "program_id" of a text, heard on the way through it; the
// whole text is read all the same, so a fault anywhere decides.
struct KindRead
{
    JsonResult json;
    Member programId;
};
KindRead readKind(QFile &file);

} // namespace dbfile
