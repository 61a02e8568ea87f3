// What the database and remote-control files share: member names, group types, messages on reading.
#pragma once

#include "model/dbfilejson.h"

#include <QJsonValue>
#include <QLatin1String>
#include <QString>

class QFile;

namespace dbfile {

// Member names, for the readers and the writer alike.
extern const QLatin1String KeyVersion;
extern const QLatin1String KeyProgramId;
extern const QLatin1String KeyTime;
extern const QLatin1String KeyConfigs;
extern const QLatin1String KeyHash;
extern const QLatin1String KeyConfigType;
extern const QLatin1String KeyConfigList;
extern const QLatin1String KeyName;
extern const QLatin1String KeyNumber;
extern const QLatin1String KeyDevices;
extern const QLatin1String KeyDevType;
extern const QLatin1String KeyParams;
extern const QLatin1String KeyId;
extern const QLatin1String KeyRcLink;

extern const QString TypeRc;
extern const QString TypeParams;
extern const QString TypeExeDev;

extern const QString FileVersion;
extern const QString ScriptSetName;

QString openError(const QString &path);
QString readError(const QString &path);
QString tooLargeError(const QString &path);
QString formatError(const QString &path);

// Only a regular file is opened: a pipe or a device would block the reader,
// and a file beyond the limit is no file of the program's.
bool checkReadable(const QString &path, QString &error);

// Why a file could not be read to its end, in the user's words: a fault of
// its text with the file's name and the place as an editor shows it.
QString readFailure(const QString &path, const JsonResult &result, const TextPlace &place);
// The place taken from the file itself.
QString readFailure(const QString &path, QFile &file, const JsonResult &result);

// A value as Qt writes it, short enough for a message line.
QString shownValue(const QJsonValue &value);
// A list or object as Qt writes it, but every number in it as written holds
// it (the same list or object, each number a text of the file's digits).
QString shownValue(const QJsonValue &value, const QJsonValue &written);
// A number's text as the file writes it, as short.
QString shownNumber(const QString &written);

} // namespace dbfile
