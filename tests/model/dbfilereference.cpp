#include "dbfilereference.h"

#include "model/dbfileformat.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define REFERENCE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REFERENCE_LEAK_CHECK 1
#endif
#endif
#if defined(REFERENCE_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

using namespace dbfile;

namespace dbreference {

namespace {

using Tr = QDbManipulator;

// The text as Qt 5.15's parser reads it, the parser the files were read
// with first. Where the readers' grammar tells otherwise, written out:
// - a text of blanks only (after a byte-order mark, if any) is empty, which
//   Qt calls an illegal value;
// - a value other than a list or an object at the top is read, which Qt
//   refuses; the readers then find no object there;
// - a backslash before a byte above ASCII is a fault (Qt makes two
//   surrogates of the byte and its sign);
// - a file beyond the readers' size limit is refused as too large.
// Qt takes a byte-order mark, nests up to 1024 deep, refuses ill-formed
// UTF-8 and reads numbers as the readers do, so these need no word here.
struct Document
{
    enum { Json, Empty, TooLarge, Fault } outcome = Json;
    QJsonObject root;
};

bool blanksOnly(const QByteArray &text)
{
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

// A backslash before a byte above ASCII, inside a text of a document Qt
// has read: where a text starts and ends is then plain.
bool escapesAboveAscii(const QByteArray &text)
{
    bool inText = false;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (!inText) {
            inText = c == '"';
        } else if (c == '\\') {
            if (i + 1 < text.size() && uchar(text.at(i + 1)) >= 0x80)
                return true;
            ++i;
        } else if (c == '"') {
            inText = false;
        }
    }
    return false;
}

QJsonDocument qtDocument(const QByteArray &text, QJsonParseError *error)
{
#if defined(REFERENCE_LEAK_CHECK)
    // Qt 5.15 loses the earlier value of a key an object repeats
    // ({"a":[{}],"a":""}): inside Qt, nothing a caller can free.
    __lsan::ScopedDisabler qtLosesRepeatedValues;
#endif
    return QJsonDocument::fromJson(text, error);
}

Document parse(const QByteArray &text)
{
    Document document;
    if (text.size() > QDbManipulator::MaxFileSize) {
        document.outcome = Document::TooLarge;
        return document;
    }
    const QByteArray body = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    if (blanksOnly(body)) {
        document.outcome = Document::Empty;
        return document;
    }
    QJsonParseError error;
    const QJsonDocument parsed = qtDocument(text, &error);
    if (error.error == QJsonParseError::NoError) {
        if (escapesAboveAscii(body))
            document.outcome = Document::Fault;
        else
            document.root = parsed.object(); // a list at the top: no object
        return document;
    }
    // One value alone that is no list or object: Qt reads it inside one.
    const QJsonDocument inside = qtDocument("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || inside.array().size() != 1 || inside.array().at(0).isArray()
        || inside.array().at(0).isObject() || escapesAboveAscii(body))
        document.outcome = Document::Fault;
    return document;
}

// A whole number: a number without fraction, or a text holding one (as Qt
// reads numbers from text), between min and max. Beyond 2^53 a double no
// longer tells neighbouring integers apart, and no field comes near it.
bool wholeNumber(const QJsonValue &value, qint64 min, qint64 max, qint64 *result)
{
    qint64 number = 0;
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9007199254740992.0)
            return false;
        number = qint64(d);
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().toLongLong(&ok);
        if (!ok)
            return false;
    } else {
        return false;
    }
    if (number < min || number > max)
        return false;
    *result = number;
    return true;
}

// A remote control's members, each taken only when its value is one the
// field holds: a flag as true or false, a number (not 0 is true) or a text
// of either; the owner a text; the others whole numbers within the field's
// range (the system as the stick's signed byte or the file's unsigned one).
// The names of those that do not fit, in the order of their names.
QStringList rcMembers(const QJsonObject &object, QRemoteControl &rc)
{
    QStringList unfit;
    const auto has = [&object](const char *name) { return object.contains(QLatin1String(name)); };
    const auto at = [&object](const char *name) { return object.value(QLatin1String(name)); };
    qint64 n = 0;
    if (has("active")) {
        const QJsonValue value = at("active");
        const QString text = value.toString();
        if (value.isBool())
            rc.setActive(value.toBool());
        else if (value.isDouble())
            rc.setActive(value.toDouble() != 0);
        else if (value.isString() && text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            rc.setActive(true);
        else if (value.isString() && text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            rc.setActive(false);
        else if (value.isString() && wholeNumber(value, std::numeric_limits<qint64>::min(),
                                                 std::numeric_limits<qint64>::max(), &n))
            rc.setActive(n != 0);
        else
            unfit << QStringLiteral("active");
    }
    if (has("group")) {
        if (wholeNumber(at("group"), 0, 0xFFFF, &n))
            rc.setGroup(ushort(n));
        else
            unfit << QStringLiteral("group");
    }
    if (has("id")) {
        if (wholeNumber(at("id"), 0, 0xFFFFFFFFLL, &n))
            rc.setId(uint(n));
        else
            unfit << QStringLiteral("id");
    }
    if (has("ownerName")) {
        if (at("ownerName").isString())
            rc.setOwnerName(at("ownerName").toString());
        else
            unfit << QStringLiteral("ownerName");
    }
    if (has("scriptAction")) {
        if (wholeNumber(at("scriptAction"), 0, QRemoteControl::MaxCode, &n))
            rc.setScriptAction(int(n));
        else
            unfit << QStringLiteral("scriptAction");
    }
    if (has("system")) {
        if (wholeNumber(at("system"), -128, 255, &n))
            rc.setSystem(int(n));
        else
            unfit << QStringLiteral("system");
    }
    if (has("workMode")) {
        if (wholeNumber(at("workMode"), 0, QRemoteControl::MaxCode, &n))
            rc.setWorkMode(int(n));
        else
            unfit << QStringLiteral("workMode");
    }
    return unfit;
}

int programIdOf(const QJsonObject &root)
{
    qint64 id = 0;
    if (!wholeNumber(root.value(KeyProgramId), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &id))
        return 0;
    return int(id);
}

bool arrayMember(const QJsonObject &object, QLatin1String key, QJsonArray *result)
{
    if (!object.contains(key)) {
        *result = QJsonArray();
        return true;
    }
    if (!object.value(key).isArray())
        return false;
    *result = object.value(key).toArray();
    return true;
}

bool integerMember(const QJsonObject &object, QLatin1String key, qint64 min, qint64 max, qint64 def, qint64 *result)
{
    if (!object.contains(key)) {
        *result = def;
        return true;
    }
    return wholeNumber(object.value(key), min, max, result);
}

bool textMember(const QJsonObject &object, QLatin1String key, QString *result)
{
    if (!object.contains(key)) {
        result->clear();
        return true;
    }
    if (!object.value(key).isString())
        return false;
    *result = object.value(key).toString();
    return true;
}

QString shownMembers(const QJsonObject &object, const QStringList &members)
{
    QStringList parts;
    for (const QString &member : members)
        parts << member + QStringLiteral(" = ") + shownValue(object.value(member));
    return parts.join(QStringLiteral(", "));
}

int kindOfType(const QString &type)
{
    return type == TypeRc ? 0 : type == TypeParams ? 1 : type == TypeExeDev ? 2 : -1;
}

// Every group an object with a text for its type; those of a known type a
// list of objects.
bool shapeIsGood(const QJsonArray &groups)
{
    for (const QJsonValue &group : groups) {
        if (!group.isObject())
            return false;
        QString type;
        if (!textMember(group.toObject(), KeyConfigType, &type))
            return false;
        if (kindOfType(type) < 0)
            continue;
        QJsonArray list;
        if (!arrayMember(group.toObject(), KeyConfigList, &list))
            return false;
        for (const QJsonValue &entry : list)
            if (!entry.isObject())
                return false;
    }
    return true;
}

QJsonArray lastList(const QJsonArray &groups, int kind)
{
    QJsonArray list;
    for (const QJsonValue &group : groups)
        if (kindOfType(group.toObject().value(KeyConfigType).toString()) == kind)
            list = group.toObject().value(KeyConfigList).toArray();
    return list;
}

// Remote controls of one list, each from its own blank record.
struct Rcs
{
    QList<QRemoteControl> kept;
    QStringList named;
    int more = 0;
    int beyond = 0;
};

Rcs readRcs(const QJsonArray &devices, bool olderForm, int most = std::numeric_limits<int>::max())
{
    Rcs rcs;
    int d = 0;
    auto unfit = [&rcs](int index, const QString &why) {
        if (rcs.named.size() < 10)
            rcs.named << QString::number(index) + QLatin1Char('\n') + why;
        else
            ++rcs.more;
    };
    for (; d < devices.size() && rcs.kept.size() < most; ++d) {
        if (!devices.at(d).isObject()) {
            unfit(d, shownValue(devices.at(d)));
            continue;
        }
        QRemoteControl rc;
        QStringList wrong = rcMembers(devices.at(d).toObject(), rc);
        if (olderForm) {
            for (const char *member : {"system", "workMode", "scriptAction"})
                wrong.removeAll(QLatin1String(member));
            rc.setSystem(QRemoteControl::RC_SYSTEM_TESSEL);
            rc.setWorkMode(0);
            rc.setScriptAction(0);
        }
        if (wrong.isEmpty())
            rcs.kept << rc;
        else
            unfit(d, shownMembers(devices.at(d).toObject(), wrong));
    }
    rcs.beyond = int(devices.size()) - d;
    return rcs;
}

QStringList rcLines(const QString &label, const Rcs &rcs)
{
    QStringList lines;
    for (const QString &named : rcs.named) {
        const int index = named.section(QLatin1Char('\n'), 0, 0).toInt();
        const QString why = named.section(QLatin1Char('\n'), 1);
        lines << (label.isEmpty() ? Tr::tr("Пульт %1 не загружен: %2").arg(index + 1).arg(why)
                                  : label + Tr::tr(", пульт %1 не загружен: %2").arg(index + 1).arg(why));
    }
    if (rcs.more > 0)
        lines << (label.isEmpty()
                      ? Tr::tr("Не загружено ещё пультов с неверными значениями: %1").arg(rcs.more)
                      : label + Tr::tr(": не загружено ещё пультов с неверными значениями: %1").arg(rcs.more));
    return lines;
}

QStringList ownerLines(const QString &label, const QList<QRemoteControl> &rcs)
{
    QStringList lines;
    int more = 0;
    const QString prefix = label.isEmpty() ? QString() : label + QStringLiteral(": ");
    for (const QRemoteControl &rc : rcs) {
        if (rc.ownerName().toUtf8().size() <= QRemoteControl::MaxStickOwnerBytes)
            continue;
        if (lines.size() < 10)
            lines << prefix
                         + Tr::tr("владелец пульта %1 длиннее %2 байт, USB-stick сохранит только его начало")
                               .arg(rc.id())
                               .arg(QRemoteControl::MaxStickOwnerBytes);
        else
            ++more;
    }
    if (more > 0)
        lines << prefix + Tr::tr("ещё пультов с владельцем длиннее %1 байт: %2").arg(QRemoteControl::MaxStickOwnerBytes).arg(more);
    return lines;
}

QStringList describe(const QList<QConfiguration *> &configurations)
{
    QStringList lines;
    for (const QConfiguration *c : configurations) {
        if (const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c)) {
            lines << QStringLiteral("rc %1 '%2' %3").arg(QString::number(c->number), c->name, QString::fromLatin1(set->hash().toHex()));
            for (const QRemoteControl &rc : set->remoteControls())
                lines << QStringLiteral("  %1 %2 '%3' %4 %5 %6 %7")
                             .arg(QString::number(rc.id()), QString::number(rc.group()), rc.ownerName(),
                                  QString::number(rc.active()), QString::number(int(rc.system())),
                                  QString::number(rc.workMode()), QString::number(rc.scriptAction()));
        } else if (const auto *params = dynamic_cast<const QDeviceParamsConfiguration *>(c)) {
            QStringList values;
            for (quint16 i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i)
                values << QString::fromLatin1(params->value(i).toHex());
            lines << QStringLiteral("params %1 '%2' %3 %4")
                         .arg(QString::number(c->number), c->name, QString::number(params->deviceType),
                              values.join(QLatin1Char(',')));
        } else if (const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c)) {
            lines << QStringLiteral("unit %1 '%2' %3 %4 %5")
                         .arg(QString::number(c->number), c->name, QString::number(unit->id), QString::number(unit->rcLink),
                              QString::fromLatin1(unit->version().toHex()));
        }
    }
    return lines;
}

QStringList describe(const QList<QRemoteControl> &rcs)
{
    QStringList lines;
    for (const QRemoteControl &rc : rcs)
        lines << QStringLiteral("%1 %2 '%3' %4 %5 %6 %7")
                     .arg(QString::number(rc.id()), QString::number(rc.group()), rc.ownerName(),
                          QString::number(rc.active()), QString::number(int(rc.system())),
                          QString::number(rc.workMode()), QString::number(rc.scriptAction()));
    return lines;
}

// One entry of a known kind: kept (with its lines), dropped, or the file's
// refusal.
struct Entry
{
    enum { Kept, Dropped, WrongNumber, WrongShape } outcome = Kept;
    std::unique_ptr<QConfiguration> configuration;
    QStringList notes;
    QStringList notices;
};

Entry readEntry(int kind, const QJsonObject &object)
{
    Entry entry;
    const qint64 maxNumber = kind == 0 ? 254 : 15;
    const QString droppedText = kind == 0   ? Tr::tr("Конфигурация пультов %1 не загружена: %2")
                                : kind == 1 ? Tr::tr("Конфигурация параметров %1 не загружена: %2")
                                            : Tr::tr("Блок управления %1 не загружен: %2");
    qint64 number = 0;
    QString name;
    if (!integerMember(object, KeyNumber, 0, maxNumber, 0, &number)) {
        entry.outcome = Entry::WrongNumber;
        return entry;
    }
    if (!textMember(object, KeyName, &name)) {
        entry.outcome = Entry::Dropped;
        entry.notes << droppedText.arg(number).arg(shownMembers(object, {KeyName}));
        return entry;
    }
    if (kind == 0) {
        QJsonArray devices;
        if (!arrayMember(object, KeyDevices, &devices)) {
            entry.outcome = Entry::WrongShape;
            return entry;
        }
        const QString label = Tr::tr("Конфигурация пультов '%1' (%2)").arg(name, QString::number(number));
        const Rcs rcs = readRcs(devices, false, QDbManipulator::MaxRemoteControlsPerSet);
        auto set = std::make_unique<QRemoteControlsConfiguration>(quint8(number), name);
        set->setRemoteControls(rcs.kept);
        entry.notes = rcLines(label, rcs);
        if (rcs.beyond > 0)
            entry.notes << label + Tr::tr(": пропущено пультов сверх %1: %2").arg(1000).arg(rcs.beyond);
        if (set->remoteControls().size() < rcs.kept.size())
            entry.notes << label
                               + Tr::tr(": пропущено повторяющихся пультов (тот же адрес и тип): %1")
                                     .arg(rcs.kept.size() - set->remoteControls().size());
        entry.notices = ownerLines(label, set->remoteControls());
        entry.configuration = std::move(set);
        return entry;
    }
    if (kind == 1) {
        qint64 deviceType = 0;
        if (!integerMember(object, KeyDevType, 0, 255, 0, &deviceType)) {
            entry.outcome = Entry::Dropped;
            entry.notes << droppedText.arg(number).arg(shownMembers(object, {KeyDevType}));
            return entry;
        }
        QJsonArray params;
        if (!arrayMember(object, KeyParams, &params)) {
            entry.outcome = Entry::WrongShape;
            return entry;
        }
        auto set = std::make_unique<QDeviceParamsConfiguration>(quint8(number), name, int(deviceType));
        const QString label = Tr::tr("Конфигурация параметров '%1' (%2)").arg(name, QString::number(number));
        int extra = 0;
        for (int i = 0; i < params.size(); ++i) {
            const QJsonValue value = params.at(i);
            if (i >= QDeviceParamsConfiguration::ValueCount) {
                if (value.isNull())
                    continue;
                if (++extra > 10)
                    continue;
                entry.notes << label + Tr::tr(", параметр %1 не загружен: %2").arg(i).arg(shownValue(value));
                continue;
            }
            const QString text = value.toString();
            bool hex = value.isNull() || (value.isString() && text.size() % 2 == 0);
            for (const QChar c : text)
                hex = hex && QByteArray("0123456789abcdefABCDEF").contains(char(c.unicode() < 128 ? c.unicode() : 'x'));
            if (hex)
                set->setValue(quint16(i), QByteArray::fromHex(text.toLatin1()));
            else
                entry.notes << label + Tr::tr(", параметр %1 не загружен: %2").arg(i).arg(shownValue(value));
        }
        if (extra > 10)
            entry.notes << label + Tr::tr(": не загружено ещё параметров: %1").arg(extra - 10);
        entry.configuration = std::move(set);
        return entry;
    }
    QStringList unfit;
    qint64 id = 0, rcLink = 0;
    if (!integerMember(object, KeyId, 0, 0xFFFFFFFFLL, 0, &id))
        unfit << KeyId;
    if (!integerMember(object, KeyRcLink, 0, 255, 0, &rcLink))
        unfit << KeyRcLink;
    QByteArray version(4, '\0');
    if (object.contains(KeyVersion)) {
        const QJsonArray bytes = object.value(KeyVersion).toArray();
        bool fits = object.value(KeyVersion).isArray() && bytes.size() == 4;
        for (int i = 0; fits && i < 4; ++i) {
            qint64 byte = 0;
            fits = wholeNumber(bytes.at(i), -128, 255, &byte);
            version[i] = char(byte);
        }
        if (!fits)
            unfit << KeyVersion;
    }
    if (!unfit.isEmpty()) {
        entry.outcome = Entry::Dropped;
        entry.notes << droppedText.arg(number).arg(shownMembers(object, unfit));
        return entry;
    }
    auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(number), name);
    unit->id = quint32(id);
    unit->rcLink = quint8(rcLink);
    unit->setVersion(version);
    entry.configuration = std::move(unit);
    return entry;
}

QStringList nameNotices(int kind, const QList<QConfiguration *> &configurations)
{
    QStringList lines;
    QHash<QString, int> seen;
    for (const QConfiguration *c : configurations) {
        const QString what = kind == 0   ? Tr::tr("Конфигурация пультов %1").arg(c->number)
                             : kind == 1 ? Tr::tr("Конфигурация параметров %1").arg(c->number)
                                         : Tr::tr("Блок управления %1").arg(c->number);
        if (c->name.isEmpty())
            lines << what + Tr::tr(": имя пустое");
        else if (c->name.size() > 15)
            lines << what + Tr::tr(": имя '%1' длиннее %2 символов").arg(c->name, QString::number(15));
        else if (c->name.toUtf8().size() > 30)
            lines << what + Tr::tr(": имя '%1' длиннее %2 байт, USB-stick сохранит только его начало").arg(c->name, QString::number(30));
        if (seen.contains(c->name.toLower()))
            lines << what + Tr::tr(": имя '%1' уже носит конфигурация %2 того же вида").arg(c->name, QString::number(seen.value(c->name.toLower())));
        else
            seen.insert(c->name.toLower(), c->number);
    }
    return lines;
}

// What the readers say of a text that is no document of theirs; false
// when it is one.
bool refused(const Document &document, const QString &path, Verdict *verdict)
{
    switch (document.outcome) {
    case Document::Json:
        return false;
    case Document::Empty:
        verdict->error = Tr::tr("Файл пуст: ") + path;
        break;
    case Document::TooLarge:
        verdict->error = tooLargeError(path);
        break;
    case Document::Fault:
        // Qt tells its places after its own fashion: the readers' words
        // and place are held by their own tests.
        verdict->textFault = true;
        break;
    }
    return true;
}

// The additional data: bytes, whole or not at all.
bool bytesOf(const QJsonObject &root, QByteArray *data, QStringList *notes)
{
    QJsonArray hash;
    if (!arrayMember(root, KeyHash, &hash))
        return false;
    QByteArray bytes;
    for (const QJsonValue &value : hash) {
        qint64 byte = 0;
        if (!wholeNumber(value, 0, 255, &byte))
            return false;
        bytes.append(char(byte));
    }
    if (bytes.size() > QDbManipulator::MaxRcDataSize)
        *notes << Tr::tr("Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2")
                      .arg(bytes.size())
                      .arg(QDbManipulator::MaxRcDataSize);
    else
        *data = bytes;
    return true;
}

} // namespace

QString Verdict::toString() const
{
    QStringList lines;
    lines << (loaded       ? QStringLiteral("loaded")
              : textFault ? QStringLiteral("refused: a fault of the text, at a place")
                          : QStringLiteral("refused: ") + error);
    lines << content << QStringLiteral("data ") + QString::fromLatin1(data.toHex());
    for (const QString &line : dropped)
        lines << QStringLiteral("dropped: ") + line;
    for (const QString &line : notices)
        lines << QStringLiteral("notice: ") + line;
    return lines.join(QLatin1Char('\n'));
}

Verdict database(const QByteArray &text, const QString &path)
{
    Verdict verdict;
    const Document document = parse(text);
    if (refused(document, path, &verdict))
        return verdict;
    const QJsonObject &root = document.root;
    QJsonArray groups;
    if (programIdOf(root) != 1 || !arrayMember(root, KeyConfigs, &groups) || !shapeIsGood(groups)) {
        verdict.error = formatError(path);
        return verdict;
    }
    QStringList notes;
    int unknown = 0;
    int lists[3] = {0, 0, 0};
    int lost[3] = {0, 0, 0};
    for (const QJsonValue &group : groups) {
        const QString type = group.toObject().value(KeyConfigType).toString();
        const QJsonArray list = group.toObject().value(KeyConfigList).toArray();
        const int kind = kindOfType(type);
        if (kind < 0) {
            int objects = 0;
            for (const QJsonValue &entry : list)
                objects += entry.isObject() ? 1 : 0;
            if (objects > 0 && ++unknown <= 10)
                notes << Tr::tr("Группа конфигураций неизвестного типа '%1' не загружена, конфигураций в ней: %2")
                             .arg(type, QString::number(objects));
            continue;
        }
        ++lists[kind];
    }
    if (unknown > 10)
        notes << Tr::tr("Не загружено ещё групп конфигураций неизвестного типа: %1").arg(unknown - 10);
    // What earlier groups of a kind held.
    for (int kind = 0; kind < 3; ++kind) {
        int seen = 0;
        for (const QJsonValue &group : groups) {
            if (kindOfType(group.toObject().value(KeyConfigType).toString()) != kind)
                continue;
            if (++seen < lists[kind])
                lost[kind] += group.toObject().value(KeyConfigList).toArray().size();
        }
        if (lists[kind] > 1)
            notes << Tr::tr("Группа конфигураций '%1' встречается в файле %2 раз: загружена только последняя, "
                            "не загружено конфигураций из прежних: %3")
                         .arg(kind == 0 ? TypeRc : kind == 1 ? TypeParams : TypeExeDev)
                         .arg(lists[kind])
                         .arg(lost[kind]);
    }

    QList<QConfiguration *> read;
    QStringList notices;
    auto refuse = [&](const QString &error) {
        qDeleteAll(read);
        verdict.error = error;
        return verdict;
    };
    const QString numberErrors[3] = {Tr::tr("Ошибочный номер конфигурации пультов в файле."),
                                     Tr::tr("Ошибочный номер конфигурации параметров в файле."),
                                     Tr::tr("Ошибочный номер конфигурации блока управления в файле.")};
    const QString countErrors[3] = {Tr::tr("Количество конфигураций пультов в файле выше допустимого."),
                                    Tr::tr("Количество конфигураций параметров в файле выше допустимого."),
                                    Tr::tr("Количество блоков управления в файле выше допустимого.")};
    const int limits[3] = {255, 16, 16};
    for (int kind = 0; kind < 3; ++kind) {
        const QJsonArray list = lastList(groups, kind);
        std::vector<Entry> entries;
        for (int i = 0; i < list.size() && i < QDbManipulator::MaxListEntries; ++i)
            entries.push_back(readEntry(kind, list.at(i).toObject()));
        for (const Entry &entry : entries) {
            if (entry.outcome == Entry::WrongNumber)
                return refuse(numberErrors[kind]);
            if (entry.outcome == Entry::WrongShape)
                return refuse(formatError(path));
        }
        QList<QConfiguration *> kept;
        QStringList kindNotes, kindNotices;
        for (Entry &entry : entries) {
            kindNotes << entry.notes;
            kindNotices << entry.notices;
            if (entry.configuration)
                kept << entry.configuration.release();
        }
        read << kept;
        if (kept.size() > limits[kind] || list.size() > QDbManipulator::MaxListEntries)
            return refuse(countErrors[kind]);
        notes << kindNotes;
        notices << nameNotices(kind, kept) << kindNotices;
    }
    if (!bytesOf(root, &verdict.data, &notes))
        return refuse(formatError(path));
    verdict.loaded = true;
    verdict.content = describe(read);
    verdict.dropped = notes;
    verdict.notices = notices;
    qDeleteAll(read);
    return verdict;
}

Verdict script(const QByteArray &text, const QString &path)
{
    Verdict verdict;
    const Document document = parse(text);
    if (refused(document, path, &verdict))
        return verdict;
    const QJsonObject &root = document.root;
    const int programId = programIdOf(root);
    QJsonArray devices;
    const bool olderForm = programId != 2;
    if (!olderForm) {
        QJsonArray groups;
        if (!arrayMember(root, KeyConfigs, &groups) || !shapeIsGood(groups)) {
            verdict.error = formatError(path);
            return verdict;
        }
        const QJsonArray list = lastList(groups, 0);
        if (list.isEmpty()) {
            verdict.error = Tr::tr("Файл скрипта не содержит данных о пультах");
            return verdict;
        }
        if (!arrayMember(list.at(0).toObject(), KeyDevices, &devices)) {
            verdict.error = formatError(path);
            return verdict;
        }
    } else if (programId == 1 || !arrayMember(root, KeyDevices, &devices) || devices.isEmpty()) {
        verdict.error = formatError(path);
        return verdict;
    }
    const Rcs rcs = readRcs(devices, olderForm);
    QStringList notes = rcLines(QString(), rcs);
    if (!bytesOf(root, &verdict.data, &notes)) {
        verdict.error = formatError(path);
        return verdict;
    }
    verdict.loaded = true;
    verdict.content = describe(rcs.kept);
    verdict.dropped = notes;
    verdict.notices = ownerLines(QString(), rcs.kept);
    return verdict;
}

int kind(const QByteArray &text)
{
    const Document document = parse(text);
    if (document.outcome != Document::Json)
        return 0;
    const int id = programIdOf(document.root);
    return id == 1 || id == 2 ? id : 0;
}

Verdict databaseReader(const QString &path)
{
    Verdict verdict;
    QList<QConfiguration *> lists[3];
    const QList<QDbManipulator::DB_TARGET_T> targets{
        {0, &lists[0], nullptr}, {1, &lists[1], nullptr}, {2, &lists[2], nullptr}, {4, nullptr, &verdict.data}};
    verdict.loaded = QDbManipulator::loadDatabase(path, targets, verdict.error, &verdict.dropped, &verdict.notices);
    if (verdict.loaded)
        verdict.error.clear();
    verdict.content = describe(lists[0] + lists[1] + lists[2]);
    for (auto &list : lists)
        qDeleteAll(list);
    return verdict;
}

Verdict scriptReader(const QString &path)
{
    Verdict verdict;
    QList<QRemoteControl> rcs;
    verdict.loaded = QDbManipulator::loadScript(path, rcs, verdict.data, verdict.error, &verdict.dropped, &verdict.notices);
    if (verdict.loaded)
        verdict.error.clear();
    verdict.content = describe(rcs);
    return verdict;
}

namespace {

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Whether a reader gives what the reference does: the same verdict, the
// same content and the same lines about what was left out and told; for a
// fault of the text, a refusal that names a place.
bool agrees(const Verdict &reader, const Verdict &reference, const QString &path)
{
    if (!reference.textFault)
        return reader == reference;
    const QRegularExpression placed(QStringLiteral("^") + QRegularExpression::escape(Tr::tr("Ошибка в файле %1 (строка ").arg(path))
                                    + QStringLiteral("\\d+, .+\\): .+$"));
    return !reader.loaded && placed.match(reader.error).hasMatch() && reader.content.isEmpty() && reader.data.isEmpty()
           && reader.dropped.isEmpty() && reader.notices.isEmpty();
}

QString differenceOf(const char *what, const Verdict &got, const Verdict &expected, const QString &path)
{
    if (agrees(got, expected, path))
        return QString();
    return QStringLiteral("%1:\n--- reader\n%2\n--- whole document\n%3\n")
        .arg(QLatin1String(what), got.toString(), expected.toString());
}

} // namespace

QString differences(const QByteArray &text, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("read.kvd"));
    if (!writeText(path, text))
        return QStringLiteral("cannot write ") + path;
    // Each reader reads the file once; what it gave is held against all below.
    const Verdict databaseRead = databaseReader(path);
    const Verdict scriptRead = scriptReader(path);
    QString found;
    found += differenceOf("database", databaseRead, database(text, path), path);
    found += differenceOf("remote-control file", scriptRead, script(text, path), path);
    QString error;
    const int fileKind = QDbManipulator::fileKind(path, &error);
    if (fileKind != kind(text))
        found += QStringLiteral("kind %1, the whole document says %2\n").arg(fileKind).arg(kind(text));

    const Document document = parse(text);
    const bool parsed = document.outcome == Document::Json;
    if (parsed && !error.isEmpty())
        found += QStringLiteral("a readable file's kind tells: ") + error + QLatin1Char('\n');
    // What the kind tells of a file it refuses is what the database reader
    // says (held against the reference above).
    if (!parsed && !error.isEmpty() && error != databaseRead.error)
        found += QStringLiteral("the kind tells: %1\nthe readers: %2\n").arg(error, databaseRead.error);

    // The same document written again by Qt: one member of each name, in
    // the order of their names, escapes and numbers of its own.
    if (parsed && document.root.size() > 0) {
        const QByteArray again = QJsonDocument(document.root).toJson(QJsonDocument::Compact);
        const QString other = QDir(folder).filePath(QStringLiteral("again.kvd"));
        if (!writeText(other, again))
            return found + QStringLiteral("cannot write ") + other;
        Verdict second = databaseReader(other);
        second.error.replace(other, path);
        found += differenceOf("database, written again", second, databaseRead, path);
        second = scriptReader(other);
        second.error.replace(other, path);
        found += differenceOf("remote-control file, written again", second, scriptRead, path);
    }
    return found;
}

} // namespace dbreference
