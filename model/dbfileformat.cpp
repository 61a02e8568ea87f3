// The shared member names and the messages for a file that cannot be read, in QDbManipulator's words.
#include "model/dbfileformat.h"

#include "model/qdbmanipulator.h"
#include "model/textcut.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// What is wrong with the text, in the user's words.
QString faultText(JsonFaultKind kind)
{
    switch (kind) {
    case JsonFaultKind::UnterminatedObject:
        return QDbManipulator::tr("объект не закрыт");
    case JsonFaultKind::MissingNameSeparator:
        return QDbManipulator::tr("после имени нет двоеточия");
    case JsonFaultKind::UnterminatedArray:
        return QDbManipulator::tr("массив не закрыт");
    case JsonFaultKind::MissingValueSeparator:
        return QDbManipulator::tr("между значениями нет запятой");
    case JsonFaultKind::IllegalValue:
        return QDbManipulator::tr("недопустимое значение");
    case JsonFaultKind::TerminationByNumber:
        return QDbManipulator::tr("файл обрывается на числе");
    case JsonFaultKind::IllegalNumber:
        return QDbManipulator::tr("недопустимое число");
    case JsonFaultKind::IllegalEscapeSequence:
        return QDbManipulator::tr("недопустимая escape-последовательность в тексте");
    case JsonFaultKind::IllegalUTF8String:
        return QDbManipulator::tr("текст не в кодировке UTF-8");
    case JsonFaultKind::UnterminatedString:
        return QDbManipulator::tr("текст не закрыт кавычкой");
    case JsonFaultKind::DeepNesting:
        return QDbManipulator::tr("слишком глубокая вложенность");
    case JsonFaultKind::GarbageAtEnd:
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

QString formatError(const QString &path)
{
    return QDbManipulator::tr("Неверный формат файла ") + path;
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

QString readFailure(const QString &path, const JsonResult &result, const TextPlace &place)
{
    switch (result.outcome) {
    case JsonResult::Empty:
        return QDbManipulator::tr("Файл пуст: ") + path;
    case JsonResult::TooLarge:
        return tooLargeError(path);
    case JsonResult::Fault:
        return QDbManipulator::tr("Ошибка в файле %1 (строка %2, символ %3): %4")
            .arg(path, QString::number(place.line), QString::number(place.column), faultText(result.kind));
    default:
        return readError(path);
    }
}

QString readFailure(const QString &path, QFile &file, const JsonResult &result)
{
    const TextPlace place = result.outcome == JsonResult::Fault ? placeOf(file, result.offset) : TextPlace();
    return readFailure(path, result, place);
}

namespace {

constexpr int MaxShown = 40;

// A value as Qt's compact form writes it: as the one entry of a list, so a
// lone text or number has a form too.
QString compactText(const QJsonValue &value)
{
    const QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return text.mid(1, text.size() - 2);
}

} // namespace

QString shownValue(const QJsonValue &value)
{
    return textcut::head(compactText(value), MaxShown);
}

QString shownNumber(const QString &written)
{
    return textcut::head(written, MaxShown);
}

namespace {

// A value in Qt's compact form, numbers from written, up to about max
// characters (beyond them nothing is shown).
void appendShown(QString &out, const QJsonValue &value, const QJsonValue &written, int max)
{
    if (out.size() > max)
        return;
    if (value.isDouble() && written.isString()) {
        out += written.toString();
    } else if (value.isArray()) {
        const QJsonArray items = value.toArray();
        const QJsonArray texts = written.toArray();
        out += QLatin1Char('[');
        for (int i = 0; i < items.size() && out.size() <= max; ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            appendShown(out, items.at(i), texts.at(i), max);
        }
        out += QLatin1Char(']');
    } else if (value.isObject()) {
        const QJsonObject members = value.toObject();
        const QJsonObject texts = written.toObject();
        out += QLatin1Char('{');
        bool first = true;
        for (auto it = members.constBegin(); it != members.constEnd() && out.size() <= max; ++it) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            out += compactText(it.key()); // the key as Qt writes a text
            out += QLatin1Char(':');
            appendShown(out, it.value(), texts.value(it.key()), max);
        }
        out += QLatin1Char('}');
    } else {
        out += compactText(value);
    }
}

} // namespace

QString shownValue(const QJsonValue &value, const QJsonValue &written)
{
    QString text;
    appendShown(text, value, written, 2 * MaxShown);
    return textcut::head(text, MaxShown);
}

} // namespace dbfile
