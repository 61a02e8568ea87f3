#pragma once

#include "model/dbfilenotes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class QConfiguration;
class QRemoteControl;

// The program's JSON files: database files (program id 1) and remote-control
// files (program id 2). Static functions only; their messages are translated
// in this class's context. The readers append to what they are given and
// never clear it; when a reader fails it appends nothing, so the caller's
// lists are as they were.
class QDbManipulator
{
    Q_DECLARE_TR_FUNCTIONS(QDbManipulator)

public:
    QDbManipulator() = delete;

    enum FILE_KIND_T : int {
        FILE_KIND_NONE = 0,
        FILE_KIND_DATABASE = 1,
        FILE_KIND_SCRIPT = 2,
    };

    // Larger than any file the program writes (255 full RC sets with the
    // longest owners) with room for hand-written whitespace; anything larger
    // is refused before it is read.
    static constexpr qint64 MaxFileSize = 256LL * 1024 * 1024;
    static constexpr int MaxRemoteControlsPerSet = 1000;
    static constexpr int MaxRcSets = 255;
    static constexpr int MaxParamsSets = 16;
    static constexpr int MaxExeDevices = 16;
    // Entries of one group's list read at most (the group's type, and so
    // which of them are kept, is known only at its end): twice what any
    // list keeps, room for as many left out; a longer list is refused as
    // too many.
    static constexpr int MaxListEntries = 2 * (MaxRcSets + 1);
    // The additional RC data a stick can hold: it counts its RC places in
    // 16 bits, and what it keeps for one of them travels in one frame of at
    // most 251 payload bytes. More in a file is not read.
    static constexpr int MaxRcDataSize = 65535 * 251;
    // The RCs a remote-control file may list: no more than the places a
    // stick counts. A longer list is refused as soon as its reader gets
    // there, without reading the rest of the file.
    static constexpr int MaxRemoteControlsPerFile = 65535;

    // One part of a database file: for kinds 0 to 2 the configurations of
    // that kind (owned by the caller; a reader appends new ones, which then
    // belong to the caller too), for kind 4 (KindRcData) the additional RC
    // data.
    struct DB_TARGET_T
    {
        static constexpr int KindRcData = 4;
        int kind = 0;
        QList<QConfiguration *> *configurations = nullptr;
        QByteArray *data = nullptr;
    };

    static bool saveDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error);
    // Every value is read as Qt converts it to its field's type (a number
    // rounded and cut to the field's bits, a text of no number 0, a number
    // or a flag made a text, a value of no kind the field takes leaving it
    // as the entry before gave it); each member so converted is told in the
    // notes' converted lines. dropped, when given, receives a line for what
    // is left out: remote controls beyond the set's limit or repeating one
    // of the same address and system, parameter values beyond a set's last
    // index, groups of an unknown type or given twice, and additional data
    // beyond what a stick holds. A file of another shape (lists that are no
    // lists) is refused. notices, when given, receives a line for each
    // value that loads as it stands but that the stick will not keep so (a
    // name it cuts or that is empty, two of one kind by the same name).
    static bool loadDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error,
                             QStringList *dropped = nullptr, QStringList *notices = nullptr);
    // The same, with what was left out and what is told as notes; the
    // lines above are their line().
    static bool loadDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error,
                             FileNotes &notes);

    static bool saveScript(const QString &path, const QList<QRemoteControl> &rcs, const QByteArray &data,
                           QString &error);
    // Every entry of the list gives a remote control, its values read as
    // for a database file; dropped, when given, receives a line for
    // additional data beyond what a stick holds; notices as for a database
    // file.
    static bool loadScript(const QString &path, QList<QRemoteControl> &rcs, QByteArray &data, QString &error,
                           QStringList *dropped = nullptr, QStringList *notices = nullptr);
    static bool loadScript(const QString &path, QList<QRemoteControl> &rcs, QByteArray &data, QString &error,
                           FileNotes &notes);

    // FILE_KIND_DATABASE, FILE_KIND_SCRIPT or FILE_KIND_NONE (not a regular
    // readable file, too large, not JSON, not an object, or another program
    // id): the verdict the readers give, from one pass over the whole file.
    // error, when given, is set for a file refused for its size, and for one
    // whose top level named it a database or remote-control file but that
    // could not be read to its end (the cases worth telling the user about).
    static int fileKind(const QString &path, QString *error = nullptr);

    // A file named to the window (on the command line, by a second start):
    // its kind, and for a database file what it holds, from one pass.
    struct OPENED_T
    {
        int kind = FILE_KIND_NONE; // as fileKind gives it
        QString refused;           // as fileKind's error
        bool loaded = false;       // a database file, handed to the targets
        QString error;             // why not, as loadDatabase says it
    };
    // The targets and notes receive what loadDatabase gives them, and only
    // when loaded. A remote-control file is only told: its own reader takes
    // it once the stick is there.
    static OPENED_T openFile(const QString &path, const QList<DB_TARGET_T> &targets, FileNotes &notes);
};
