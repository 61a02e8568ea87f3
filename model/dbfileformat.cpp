// The shared member names and the messages for a file that cannot be read, in QDbManipulator's words.
#include "model/dbfileformat.h"

#include "model/qdbmanipulator.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace dbfile {

// Member names, for the readers and the writer alike.
const QLatin1String KeyVersion("version");
const QLatin1String KeyProgramId("program_id");
const QLatin1String KeyTime("time");
const QLatin1String KeyConfigs("configs");
const QLatin1String KeyHash("hash");
const QLatin1String KeyConfigType("config_type");
const QLatin1String KeyConfigList("config_list");
const QLatin1String KeyName("name");
const QLatin1String KeyNumber("number");
const QLatin1String KeyDevices("devices");
const QLatin1String KeyDevType("dev_type");
const QLatin1String KeyParams("params");
const QLatin1String KeyId("id");
const QLatin1String KeyRcLink("rc_link");

const QString TypeRc = QStringLiteral("rc_configs");
const QString TypeParams = QStringLiteral("params_configs");
const QString TypeExeDev = QStringLiteral("exdev_configs");

const QString FileVersion = QStringLiteral("64");
const QString ScriptSetName = QStringLiteral("script_cd");

namespace {

// What the parser found, in the user's words.
QString parseErrorText(QJsonParseError::ParseError kind)
{
    switch (kind) {
    case QJsonParseError::UnterminatedObject:
        return QDbManipulator::tr("объект не закрыт");
    case QJsonParseError::MissingNameSeparator:
        return QDbManipulator::tr("после имени нет двоеточия");
    case QJsonParseError::UnterminatedArray:
        return QDbManipulator::tr("массив не закрыт");
    case QJsonParseError::MissingValueSeparator:
        return QDbManipulator::tr("между значениями нет запятой");
    case QJsonParseError::IllegalValue:
        return QDbManipulator::tr("недопустимое значение");
    case QJsonParseError::TerminationByNumber:
        return QDbManipulator::tr("файл обрывается на числе");
    case QJsonParseError::IllegalNumber:
        return QDbManipulator::tr("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
        return QDbManipulator::tr("недопустимая escape-последовательность в тексте");
    case QJsonParseError::IllegalUTF8String:
        return QDbManipulator::tr("текст не в кодировке UTF-8");
    case QJsonParseError::UnterminatedString:
        return QDbManipulator::tr("текст не закрыт кавычкой");
    case QJsonParseError::MissingObject:
        return QDbManipulator::tr("ожидался объект");
    case QJsonParseError::DeepNesting:
        return QDbManipulator::tr("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return QDbManipulator::tr("документ слишком большой");
    case QJsonParseError::GarbageAtEnd:
        return QDbManipulator::tr("лишние данные после конца документа");
    default:
        return QDbManipulator::tr("ошибка разбора");
    }
}

} // namespace

QString openError(const QString &path)
{
    return QDbManipulator::tr("Ошибка открытия файла ") + path;
}

QString readError(const QString &path)
{
    return QDbManipulator::tr("Ошибка чтения файла ") + path;
}

QString tooLargeError(const QString &path)
{
    return QDbManipulator::tr("Файл слишком большой для файла базы данных или файла пультов: ") + path;
}

bool checkReadable(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        error = openError(path);
        return false;
    }
    if (info.size() > QDbManipulator::MaxFileSize) {
        error = tooLargeError(path);
        return false;
    }
    return true;
}

QString parseFailure(const QString &path, qint64 offset, QJsonParseError::ParseError kind)
{
    QFile file(path);
    if (file.size() == 0)
        return QDbManipulator::tr("Файл пуст: ") + path;
    // Inside the file the parser stands just past what it could not take;
    // at its end there is nothing to point at but the end.
    if (kind != QJsonParseError::GarbageAtEnd && offset > 0 && offset < file.size())
        --offset;
    int line = 1;
    int column = 1;
    if (file.open(QIODevice::ReadOnly)) {
        qint64 left = offset;
        QByteArray chunk;
        while (left > 0) {
            chunk = file.read(qMin<qint64>(left, 1 << 20));
            if (chunk.isEmpty())
                break;
            left -= chunk.size();
            for (const char c : qAsConst(chunk)) {
                if (c == '\n') {
                    ++line;
                    column = 1;
                } else if ((uchar(c) & 0xC0) != 0x80) {
                    // One character per UTF-8 sequence, not per byte.
                    ++column;
                }
            }
        }
    }
    return QDbManipulator::tr("Ошибка в файле %1 (строка %2, символ %3): %4")
        .arg(path)
        .arg(line)
        .arg(column)
        .arg(parseErrorText(kind));
}

bool readDocument(const QString &path, QJsonObject &root, QString &error)
{
    if (!checkReadable(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = openError(path);
        return false;
    }
    // A buffer of the size limit would be taken for every file, however
    // small: read what the file holds, and more only if it has grown since
    // it was measured, up to one byte past the limit.
    QByteArray content = file.read(qMin(file.size(), QDbManipulator::MaxFileSize) + 1);
    while (content.size() <= QDbManipulator::MaxFileSize && !file.atEnd()) {
        const QByteArray more = file.read(qMin<qint64>(64 * 1024, QDbManipulator::MaxFileSize + 1 - content.size()));
        if (more.isEmpty())
            break;
        content += more;
    }
    // A failing disk must not be mistaken for a file in the wrong format.
    if (file.error() != QFileDevice::NoError) {
        error = readError(path);
        return false;
    }
    if (content.size() > QDbManipulator::MaxFileSize) {
        error = tooLargeError(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = parseFailure(path, parseError.offset, parseError.error);
        return false;
    }
    root = document.object();
    return true;
}

} // namespace dbfile
