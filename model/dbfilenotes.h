// What the readers of the program's files left out or tell, as data.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// One thing a reader left out of a file (dropped), took other than the file
// writes it (converted: rounded, cut to the bits of its field, or made of
// another kind of value), or took
// as the stick will not keep it (a notice). The warning box counts and
// words them from these members; line() is the line the details list shows.
struct FileNote
{
    enum Kind : quint8 {
        // Left out.
        RcsBeyondLimit,     // count RCs beyond limit in a set
        RcsRepeated,        // count RCs that repeat another of the same address and system
        ParamLeftOut,       // the value at index place of a parameter set, for reason
        ParamsLeftOutMore,  // count more values beyond a parameter set's last index
        UnknownGroup,       // a group of the unknown type name with count configurations
        UnknownGroupsMore,  // count more such groups
        RepeatedGroup,      // the group name given count times, limit configurations of the earlier lost
        RcDataTooLarge,     // count bytes of additional RC data, more than limit
        // Converted: count values of the member name, the first one reason
        // (as the file writes it) taken as result (for a value of no kind
        // the member takes, what it kept).
        RcValuesConverted,  // of the RCs of a list; the first at place (from 1)
        RcEntriesNotObjects, // count entries of a list that are no object, the first reason at place (from 1)
        ConfigurationValuesConverted, // of configurations of type setType; the first setName, setNumber
        ParamValuesConverted, // count values of a parameter set, the first at index place
        RcDataConverted,    // of the additional RC data's bytes (no name); the first at place (from 1)
        // Loaded, but not kept so by the stick.
        OwnerTooLong,       // the owner of RC place (its id) is longer than limit bytes
        OwnersTooLongMore,  // count more such owners
        NameEmpty,          // the configuration of type setType and number setNumber has no name
        NameTooLong,        // its name is longer than limit characters
        NameTooManyBytes,   // its name is longer than limit bytes
        NameTaken,          // its name is borne by the configuration numbered place of its type
    };

    Kind kind = RcsBeyondLimit;
    // The configuration the note is about: its type (-1 for none, as in a
    // remote-control file), name and number.
    int setType = -1;
    QString setName;
    qint64 setNumber = 0;
    // An RC's place or id, a parameter's index, a configuration's number.
    qint64 place = 0;
    qint64 count = 1;
    qint64 limit = 0;
    // A group's type, a configuration's name.
    QString name;
    // The members and values that do not fit, or the value converted, as
    // the file writes them.
    QString reason;
    // What a converted value became.
    QString result;

    // The note as one translated line.
    QString line() const;
    // The same line with every name from the file (a set's, a group's, a
    // configuration's) cut to at most nameChars characters and "…", and the
    // values from it (reason, result) to valueChars: what it says of what
    // it names stays whole however long they are.
    QString line(int nameChars, int valueChars) const;
};

struct FileNotes
{
    QVector<FileNote> dropped;
    QVector<FileNote> converted;
    QVector<FileNote> notices;
};

QStringList fileNoteLines(const QVector<FileNote> &notes);
