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
#include <QMap>
#include <QMetaProperty>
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
// - a file beyond the readers' size limit is refused as too large;
// - a text (a key too) that starts with U+FEFF keeps it, which Qt drops
//   when it stands there as it is, unescaped.
// Qt takes a byte-order mark, nests up to 1024 deep, refuses ill-formed
// UTF-8 and reads numbers as the readers do, so these need no word here.
// Beside Qt's document, the same text with every number turned into a text
// of its digits: what a message quotes of a number is what the file writes.
struct Document
{
    enum { Json, Empty, TooLarge, Fault } outcome = Json;
    QJsonObject root;
    QJsonObject written;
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

// The text of a document Qt has read, every number outside a text put in
// quotes: the same document, its numbers as the file writes them.
QByteArray numbersAsTexts(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + 64);
    const char *const data = text.constData();
    const int size = text.size();
    auto isNumberByte = [](char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; };
    bool inText = false;
    int from = 0; // the bytes from here on go out as they are
    for (int i = 0; i < size; ++i) {
        const char c = data[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
            out.append(data + from, i - from);
            int end = i;
            while (end < size && isNumberByte(data[end]))
                ++end;
            out += '"';
            out.append(data + i, end - i);
            out += '"';
            from = end;
            i = end - 1;
        }
    }
    out.append(data + from, size - from);
    return out;
}

// The text with every U+FEFF that starts a text written as an escape,
// which Qt keeps.
QByteArray marksEscaped(const QByteArray &text)
{
    if (!text.contains("\"\xEF\xBB\xBF"))
        return text;
    QByteArray out;
    out.reserve(text.size());
    bool inText = false;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        out += c;
        if (inText) {
            if (c == '\\' && i + 1 < text.size())
                out += text.at(++i);
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
            if (text.mid(i + 1, 3) == "\xEF\xBB\xBF") {
                out += "\\ufeff";
                i += 3;
            }
        }
    }
    return out;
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
    const QJsonDocument parsed = qtDocument(marksEscaped(text), &error);
    if (error.error == QJsonParseError::NoError) {
        if (escapesAboveAscii(body)) {
            document.outcome = Document::Fault;
        } else {
            document.root = parsed.object(); // a list at the top: no object
            document.written = qtDocument(numbersAsTexts(marksEscaped(body)), &error).object();
        }
        return document;
    }
    // One value alone that is no list or object: Qt reads it inside one.
    const QJsonDocument inside = qtDocument("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || inside.array().size() != 1 || inside.array().at(0).isArray()
        || inside.array().at(0).isObject() || escapesAboveAscii(body))
        document.outcome = Document::Fault;
    return document;
}

// A value of the document and the same place of its twin whose numbers
// are texts.
struct Node
{
    QJsonValue value;
    QJsonValue written;

    bool has(const QString &key) const { return value.toObject().contains(key); }
    Node member(const QString &key) const
    {
        return {value.toObject().value(key), written.toObject().value(key)};
    }
    Node at(int i) const { return {value.toArray().at(i), written.toArray().at(i)}; }
    int size() const { return value.toArray().size(); }
    // As a message shows it: a number as the file writes it, in a list or
    // object too.
    QString shown() const
    {
        if (value.isDouble())
            return shownNumber(written.toString());
        if (value.isArray() || value.isObject())
            return shownValue(value, written);
        return shownValue(value);
    }
};

Node rootOf(const Document &document)
{
    return {QJsonValue(document.root), QJsonValue(document.written)};
}

// A remote control as the files' property maps write it: an object with a
// property of each member's type. The members of each object of a list go
// onto one such record through the meta-object system, as Qt converts a
// value to a property's type (a conversion that fails writes the type's
// null value; a value with no conversion to it leaves the property as it
// was), and a copy of the record is taken for each entry.
class PropertyRc : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ownerName MEMBER ownerName)
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(ushort group MEMBER group)
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(uchar system MEMBER system)
    Q_PROPERTY(uchar workMode MEMBER workMode)
    Q_PROPERTY(uchar scriptAction MEMBER scriptAction)

public:
    QString ownerName;
    int id = 0;
    ushort group = 0;
    bool active = true;
    uchar system = 0;
    uchar workMode = 0;
    uchar scriptAction = 0;

    QRemoteControl copy() const
    {
        return QRemoteControl(uint(id), group, ownerName, active, workMode, system, scriptAction);
    }
};

// The map's entries in its own order (ascending keys); each key, as
// Latin-1, names a property or nothing.
void applyPropertyMap(const QVariantMap &map, QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int index = meta->indexOfProperty(it.key().toLatin1().constData());
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        QVariant value = it.value();
        if (value.canConvert(property.userType())) {
            value.convert(property.userType());
            property.write(object, value);
        } else if (qstrcmp(property.typeName(), "QVariant") == 0) {
            property.write(object, value);
        }
    }
}

// A value that is the whole number n as the file writes it: a whole number,
// or a text of one.
bool holdsWhole(const QJsonValue &value, qint64 n)
{
    const QVariant held = value.toVariant();
    if (value.isDouble())
        return held.userType() == QMetaType::LongLong && held.toLongLong() == n;
    bool ok = false;
    return value.isString() && value.toString().toLongLong(&ok) == n && ok;
}

// Whether a member's value is what the record took as it stands: a number
// of its field, a flag (or a whole number, or a text of true, false, 0 or
// 1) for active, a text for the owner. Anything else is told as converted.
bool asItStands(const QString &member, const QJsonValue &value, const PropertyRc &rc)
{
    if (member == QLatin1String("ownerName"))
        return value.isString();
    if (member == QLatin1String("active")) {
        const QString text = value.toString().toLower();
        return value.isBool() || (value.isDouble() && value.toVariant().userType() == QMetaType::LongLong)
               || (value.isString()
                   && (text == QLatin1String("true") || text == QLatin1String("false") || text == QLatin1String("0")
                       || text == QLatin1String("1")));
    }
    if (member == QLatin1String("id"))
        return holdsWhole(value, qint64(uint(rc.id)));
    if (member == QLatin1String("group"))
        return holdsWhole(value, rc.group);
    if (member == QLatin1String("system"))
        return holdsWhole(value, rc.system) || holdsWhole(value, qint8(rc.system));
    if (member == QLatin1String("workMode"))
        return holdsWhole(value, rc.workMode);
    return holdsWhole(value, rc.scriptAction);
}

// What a member holds, as a message shows it.
QString memberText(const PropertyRc &rc, const QString &member)
{
    if (member == QLatin1String("active"))
        return rc.active ? QStringLiteral("true") : QStringLiteral("false");
    if (member == QLatin1String("id"))
        return QString::number(uint(rc.id));
    if (member == QLatin1String("group"))
        return QString::number(rc.group);
    if (member == QLatin1String("system"))
        return QString::number(rc.system);
    if (member == QLatin1String("workMode"))
        return QString::number(rc.workMode);
    if (member == QLatin1String("scriptAction"))
        return QString::number(rc.scriptAction);
    return QLatin1Char('"') + rc.ownerName + QLatin1Char('"');
}

const QStringList rcMemberNames{QStringLiteral("active"),       QStringLiteral("group"),  QStringLiteral("id"),
                                QStringLiteral("ownerName"),    QStringLiteral("scriptAction"),
                                QStringLiteral("system"),       QStringLiteral("workMode")};

// The member of a property a key names (as the meta-object looks it up),
// empty for none.
QString memberOfKey(const QString &key)
{
    const QByteArray latin = key.toLatin1();
    const QString name = QString::fromLatin1(latin.constData());
    return rcMemberNames.contains(name) ? name : QString();
}

// A configuration's own members and the program id: converted to an
// integer as Qt does it.
int intOf(const QJsonValue &value)
{
    return value.toVariant().toInt();
}

int programIdOf(const Node &root)
{
    return intOf(root.member(KeyProgramId).value);
}

bool arrayMember(const Node &object, QLatin1String key, Node *result)
{
    if (!object.has(key)) {
        *result = Node{QJsonArray(), QJsonArray()};
        return true;
    }
    *result = object.member(key);
    return result->value.isArray();
}

// A text member as Qt makes a text of it; whether it is a text as it stands.
QString textOf(const Node &object, QLatin1String key, bool *asItStands)
{
    *asItStands = !object.has(key) || object.member(key).value.isString();
    return object.member(key).value.toVariant().toString();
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
        const QJsonObject members = group.toObject();
        if (members.contains(KeyConfigType) && !members.value(KeyConfigType).isString())
            return false;
        const QString type = members.value(KeyConfigType).toString();
        if (kindOfType(type) < 0)
            continue;
        const QJsonObject object = group.toObject();
        if (object.contains(KeyConfigList) && !object.value(KeyConfigList).isArray())
            return false;
        for (const QJsonValue &entry : object.value(KeyConfigList).toArray())
            if (!entry.isObject())
                return false;
    }
    return true;
}

Node lastList(const Node &groups, int kind)
{
    Node list{QJsonArray(), QJsonArray()};
    for (int g = 0; g < groups.size(); ++g)
        if (kindOfType(groups.at(g).value.toObject().value(KeyConfigType).toString()) == kind)
            list = groups.at(g).member(KeyConfigList);
    return list;
}

// The members of one kind converted in a list: how many, and the first.
struct Change
{
    int count = 0;
    int place = 0;
    QString from;
    QString to;
};

// Remote controls of one list, each a copy of the list's record after its
// entry went onto it; every value not taken as it stands counted by member,
// and the entries that are no object.
struct Rcs
{
    QList<QRemoteControl> kept;
    int beyond = 0;
    QMap<QString, Change> changes;
    Change notObjects;
};

Rcs readRcs(const Node &devices, bool olderForm, int most = std::numeric_limits<int>::max())
{
    Rcs rcs;
    int d = 0;
    PropertyRc working;
    for (; d < devices.size() && rcs.kept.size() < most; ++d) {
        const Node entry = devices.at(d);
        // What is no object is an empty map.
        const QVariantMap map = entry.value.toObject().toVariantMap();
        applyPropertyMap(map, &working);
        if (olderForm) {
            working.system = 2;
            working.workMode = 0;
            working.scriptAction = 0;
        }
        if (!entry.value.isObject()) {
            if (rcs.notObjects.count++ == 0)
                rcs.notObjects = Change{1, d + 1, entry.shown(), QString()};
        } else {
            // The key each member's value came from: the last of the map's order.
            QMap<QString, QString> keys;
            for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
                const QString member = memberOfKey(it.key());
                if (!member.isEmpty())
                    keys[member] = it.key();
            }
            for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
                const QString &member = it.key();
                if (olderForm && (member == QLatin1String("system") || member == QLatin1String("workMode")
                                  || member == QLatin1String("scriptAction")))
                    continue;
                const Node value = entry.member(it.value());
                if (asItStands(member, value.value, working))
                    continue;
                Change &change = rcs.changes[member];
                if (change.count++ == 0) {
                    change.place = d + 1;
                    change.from = value.shown();
                    change.to = memberText(working, member);
                }
            }
        }
        rcs.kept << working.copy();
    }
    rcs.beyond = int(devices.size()) - d;
    return rcs;
}

QStringList changeLines(const QString &label, const Rcs &rcs)
{
    QStringList lines;
    if (rcs.notObjects.count > 0) {
        const Change &c = rcs.notObjects;
        lines << (label.isEmpty()
                      ? Tr::tr("Пульт %1: запись %2 не является объектом, пульт взят с прежними значениями "
                               "(всего таких записей: %3)")
                            .arg(QString::number(c.place), c.from, QString::number(c.count))
                      : label
                            + Tr::tr(", пульт %1: запись %2 не является объектом, пульт взят с прежними значениями "
                                     "(всего таких записей: %3)")
                                  .arg(QString::number(c.place), c.from, QString::number(c.count)));
    }
    for (auto it = rcs.changes.constBegin(); it != rcs.changes.constEnd(); ++it) {
        const Change &change = it.value();
        const QStringList args{QString::number(change.place), it.key(), change.from, change.to,
                               QString::number(change.count)};
        lines << (label.isEmpty()
                      ? Tr::tr("Пульт %1: %2 %3 → %4 (всего преобразовано: %5)")
                            .arg(args[0], args[1], args[2], args[3], args[4])
                      : label
                            + Tr::tr(", пульт %1: %2 %3 → %4 (всего преобразовано: %5)")
                                  .arg(args[0], args[1], args[2], args[3], args[4]));
    }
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

QString rcLine(const QRemoteControl &rc)
{
    return QStringLiteral("%1 %2 '%3' %4 %5 %6 %7")
        .arg(QString::number(rc.id()), QString::number(rc.group()), rc.ownerName(), QString::number(rc.active()),
             QString::number(int(rc.system())), QString::number(rc.workMode()), QString::number(rc.scriptAction()));
}

QStringList describe(const QList<QConfiguration *> &configurations)
{
    QStringList lines;
    for (const QConfiguration *c : configurations) {
        if (const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c)) {
            lines << QStringLiteral("rc %1 '%2' %3").arg(QString::number(c->number), c->name, QString::fromLatin1(set->hash().toHex()));
            for (const QRemoteControl &rc : set->remoteControls())
                lines << QStringLiteral("  ") + rcLine(rc);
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
        lines << rcLine(rc);
    return lines;
}

// One member of a configuration converted.
struct Converted
{
    QString member;
    QString from;
    QString to;
};

// One entry of a known kind: kept (with its lines), or the file's refusal.
struct Entry
{
    enum { Kept, WrongNumber, WrongShape } outcome = Kept;
    std::unique_ptr<QConfiguration> configuration;
    QStringList notes;
    QStringList notices;
    QList<Converted> own;
    QStringList changes;
};

// The label of a configuration in the lines about it.
QString labelOf(int kind, const QString &name, qint64 number)
{
    return kind == 0   ? Tr::tr("Конфигурация пультов '%1' (%2)").arg(name, QString::number(number))
           : kind == 1 ? Tr::tr("Конфигурация параметров '%1' (%2)").arg(name, QString::number(number))
                       : Tr::tr("Блок управления '%1' (%2)").arg(name, QString::number(number));
}

Entry readEntry(int kind, const Node &object)
{
    Entry entry;
    const qint64 maxNumber = kind == 0 ? 254 : 15;
    // A member converted to an integer, cut to its field (0 when absent);
    // told when that is not the number the file writes.
    enum Width { Byte, Int, UInt };
    auto whole = [&](QLatin1String key, Width width) {
        if (!object.has(key))
            return qint64(0);
        const int n = intOf(object.member(key).value);
        const qint64 result = width == Byte ? qint64(n % 256 < 0 ? n % 256 + 256 : n % 256)
                              : width == UInt ? qint64(quint32(n))
                                              : qint64(n);
        if (!holdsWhole(object.member(key).value, result))
            entry.own << Converted{key, object.member(key).shown(), QString::number(result)};
        return result;
    };
    const qint64 number = whole(KeyNumber, Byte);
    if (number > maxNumber) {
        entry.outcome = Entry::WrongNumber;
        return entry;
    }
    bool nameAsItStands = true;
    const QString name = textOf(object, KeyName, &nameAsItStands);
    if (!nameAsItStands)
        entry.own << Converted{KeyName, object.member(KeyName).shown(), shownValue(QJsonValue(name))};
    const QString label = labelOf(kind, name, number);
    if (kind == 0) {
        Node devices;
        if (!arrayMember(object, KeyDevices, &devices)) {
            entry.outcome = Entry::WrongShape;
            return entry;
        }
        const Rcs rcs = readRcs(devices, false, QDbManipulator::MaxRemoteControlsPerSet);
        auto set = std::make_unique<QRemoteControlsConfiguration>(quint8(number), name);
        set->setRemoteControls(rcs.kept);
        if (rcs.beyond > 0)
            entry.notes << label + Tr::tr(": пропущено пультов сверх %1: %2").arg(1000).arg(rcs.beyond);
        if (set->remoteControls().size() < rcs.kept.size())
            entry.notes << label
                               + Tr::tr(": пропущено повторяющихся пультов (тот же адрес и тип): %1")
                                     .arg(rcs.kept.size() - set->remoteControls().size());
        entry.changes = changeLines(label, rcs);
        entry.notices = ownerLines(label, set->remoteControls());
        entry.configuration = std::move(set);
        return entry;
    }
    if (kind == 1) {
        const qint64 deviceType = whole(KeyDevType, Int);
        Node params;
        if (!arrayMember(object, KeyParams, &params)) {
            entry.outcome = Entry::WrongShape;
            return entry;
        }
        auto set = std::make_unique<QDeviceParamsConfiguration>(quint8(number), name, int(deviceType));
        int extra = 0;
        Change converted;
        for (int i = 0; i < params.size(); ++i) {
            const Node value = params.at(i);
            if (i >= QDeviceParamsConfiguration::ValueCount) {
                if (value.value.isNull())
                    continue;
                if (++extra > 10)
                    continue;
                entry.notes << label + Tr::tr(", параметр %1 не загружен: %2").arg(QString::number(i), value.shown());
                continue;
            }
            // The entry as a text (null: an empty one), its hexadecimal digits.
            const QString text = value.value.toVariant().toString();
            const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
            set->setValue(quint16(i), bytes);
            bool hex = value.value.isNull() || (value.value.isString() && text.size() % 2 == 0);
            for (const QChar c : text)
                hex = hex && QByteArray("0123456789abcdefABCDEF").contains(char(c.unicode() < 128 ? c.unicode() : 'x'));
            if (!hex && converted.count++ == 0)
                converted = Change{1, i, value.shown(), shownValue(QJsonValue(QString::fromLatin1(bytes.toHex())))};
        }
        if (converted.count > 0)
            entry.changes << label
                                 + Tr::tr(", параметр %1: %2 → %3 (всего преобразовано: %4)")
                                       .arg(QString::number(converted.place), converted.from, converted.to,
                                            QString::number(converted.count));
        if (extra > 10)
            entry.notes << label + Tr::tr(": не загружено ещё параметров: %1").arg(extra - 10);
        entry.configuration = std::move(set);
        return entry;
    }
    const qint64 id = whole(KeyId, UInt);
    const qint64 rcLink = whole(KeyRcLink, Byte);
    // Exactly four entries, each converted to an integer modulo 256 (written
    // signed; a byte written unsigned means the same); else 00 00 00 00.
    QByteArray version(4, '\0');
    if (object.has(KeyVersion)) {
        const Node bytes = object.member(KeyVersion);
        const bool four = bytes.value.isArray() && bytes.size() == 4;
        bool asItStands = four;
        QStringList taken;
        for (int i = 0; i < 4; ++i) {
            if (four) {
                const int n = intOf(bytes.at(i).value) % 256;
                const quint8 byte = quint8(n < 0 ? n + 256 : n);
                version[i] = char(byte);
                asItStands = asItStands && (holdsWhole(bytes.at(i).value, byte) || holdsWhole(bytes.at(i).value, qint8(byte)));
            }
            taken << QString::number(qint8(version.at(i)));
        }
        if (!asItStands)
            entry.own << Converted{KeyVersion, bytes.shown(), QStringLiteral("[%1]").arg(taken.join(QLatin1Char(',')))};
    }
    auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(number), name);
    unit->id = quint32(id);
    unit->rcLink = quint8(rcLink);
    unit->setVersion(version);
    entry.configuration = std::move(unit);
    return entry;
}

// The configurations' own members converted, one line a member; then what
// was converted inside them, configuration by configuration.
QStringList conversionLines(int kind, const std::vector<Entry> &entries)
{
    struct First
    {
        int count = 0;
        QString label;
        QString from;
        QString to;
    };
    QMap<QString, First> members;
    for (const Entry &entry : entries) {
        if (!entry.configuration)
            continue;
        for (const Converted &converted : entry.own) {
            First &first = members[converted.member];
            if (first.count++ == 0)
                first = First{1, labelOf(kind, entry.configuration->name, entry.configuration->number), converted.from,
                              converted.to};
        }
    }
    QStringList lines;
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        lines << it->label
                     + Tr::tr(": %1 %2 → %3 (всего преобразовано: %4)")
                           .arg(it.key(), it->from, it->to, QString::number(it->count));
    for (const Entry &entry : entries)
        lines << entry.changes;
    return lines;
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

// The additional data: bytes, whole or not at all; each entry converted to
// an integer, modulo 256.
bool bytesOf(const Node &root, QByteArray *data, QStringList *notes, QStringList *changes)
{
    Node hash;
    if (!arrayMember(root, KeyHash, &hash))
        return false;
    QByteArray bytes;
    Change change;
    for (int i = 0; i < hash.size(); ++i) {
        const int n = intOf(hash.at(i).value) % 256;
        const int byte = n < 0 ? n + 256 : n;
        const bool converted = !holdsWhole(hash.at(i).value, byte);
        if (converted && change.count++ == 0)
            change = Change{1, i + 1, hash.at(i).shown(), QString::number(byte)};
        bytes.append(char(byte));
    }
    if (bytes.size() > QDbManipulator::MaxRcDataSize) {
        *notes << Tr::tr("Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2")
                      .arg(bytes.size())
                      .arg(QDbManipulator::MaxRcDataSize);
        return true;
    }
    *data = bytes;
    if (change.count > 0)
        *changes << Tr::tr("Дополнительные данные пультов, байт %1: %2 → %3 (всего преобразовано: %4)")
                        .arg(QString::number(change.place), change.from, change.to, QString::number(change.count));
    return true;
}

} // namespace

QRemoteControl propertyMapOnto(const QRemoteControl &start, const QVariantMap &map)
{
    PropertyRc rc;
    rc.ownerName = start.ownerName();
    rc.id = int(start.id());
    rc.group = start.group();
    rc.active = start.active();
    rc.system = uchar(start.system());
    rc.workMode = uchar(start.workMode());
    rc.scriptAction = uchar(start.scriptAction());
    applyPropertyMap(map, &rc);
    return rc.copy();
}

QString Verdict::toString() const
{
    QStringList lines;
    lines << (loaded       ? QStringLiteral("loaded")
              : textFault ? QStringLiteral("refused: a fault of the text, at a place")
                          : QStringLiteral("refused: ") + error);
    lines << content << QStringLiteral("data ") + QString::fromLatin1(data.toHex());
    for (const QString &line : dropped)
        lines << QStringLiteral("dropped: ") + line;
    for (const QString &line : converted)
        lines << QStringLiteral("converted: ") + line;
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
    const Node root = rootOf(document);
    Node groupList;
    if (programIdOf(root) != 1 || !arrayMember(root, KeyConfigs, &groupList) || !shapeIsGood(groupList.value.toArray())) {
        verdict.error = formatError(path);
        return verdict;
    }
    const QJsonArray groups = groupList.value.toArray();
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
    QStringList changes;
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
        const Node list = lastList(groupList, kind);
        std::vector<Entry> entries;
        for (int i = 0; i < list.size() && i < QDbManipulator::MaxListEntries; ++i)
            entries.push_back(readEntry(kind, list.at(i)));
        for (const Entry &entry : entries) {
            if (entry.outcome == Entry::WrongNumber)
                return refuse(numberErrors[kind]);
            if (entry.outcome == Entry::WrongShape)
                return refuse(formatError(path));
        }
        QList<QConfiguration *> kept;
        QStringList kindNotes, kindNotices;
        const QStringList kindChanges = conversionLines(kind, entries);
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
        changes << kindChanges;
        notices << nameNotices(kind, kept) << kindNotices;
    }
    if (!bytesOf(root, &verdict.data, &notes, &changes))
        return refuse(formatError(path));
    verdict.loaded = true;
    verdict.content = describe(read);
    verdict.dropped = notes;
    verdict.converted = changes;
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
    const Node root = rootOf(document);
    const int programId = programIdOf(root);
    Node devices;
    const bool olderForm = programId != 2;
    if (!olderForm) {
        Node groups;
        if (!arrayMember(root, KeyConfigs, &groups) || !shapeIsGood(groups.value.toArray())) {
            verdict.error = formatError(path);
            return verdict;
        }
        const Node list = lastList(groups, 0);
        if (list.size() == 0) {
            verdict.error = Tr::tr("Файл скрипта не содержит данных о пультах");
            return verdict;
        }
        if (!arrayMember(list.at(0), KeyDevices, &devices)) {
            verdict.error = formatError(path);
            return verdict;
        }
    } else if (!arrayMember(root, KeyDevices, &devices) || devices.size() == 0) {
        verdict.error = formatError(path);
        return verdict;
    }
    const Rcs rcs = readRcs(devices, olderForm);
    QStringList notes;
    QStringList changes = changeLines(QString(), rcs);
    if (!bytesOf(root, &verdict.data, &notes, &changes)) {
        verdict.error = formatError(path);
        return verdict;
    }
    verdict.loaded = true;
    verdict.content = describe(rcs.kept);
    verdict.dropped = notes;
    verdict.converted = changes;
    verdict.notices = ownerLines(QString(), rcs.kept);
    return verdict;
}

int kind(const QByteArray &text)
{
    const Document document = parse(text);
    if (document.outcome != Document::Json)
        return 0;
    const int id = programIdOf(rootOf(document));
    return id == 1 || id == 2 ? id : 0;
}

namespace {

void takeNotes(const FileNotes &notes, Verdict &verdict)
{
    verdict.dropped = fileNoteLines(notes.dropped);
    verdict.converted = fileNoteLines(notes.converted);
    verdict.notices = fileNoteLines(notes.notices);
}

} // namespace

Verdict databaseReader(const QString &path, const QString &saveTo)
{
    Verdict verdict;
    QList<QConfiguration *> lists[3];
    const QList<QDbManipulator::DB_TARGET_T> targets{
        {0, &lists[0], nullptr}, {1, &lists[1], nullptr}, {2, &lists[2], nullptr}, {4, nullptr, &verdict.data}};
    FileNotes notes;
    verdict.loaded = QDbManipulator::loadDatabase(path, targets, verdict.error, notes);
    if (verdict.loaded) {
        verdict.error.clear();
        if (!saveTo.isEmpty() && !QDbManipulator::saveDatabase(saveTo, targets, verdict.saveError))
            verdict.saveError.prepend(QStringLiteral("not saved: "));
    }
    takeNotes(notes, verdict);
    verdict.content = describe(lists[0] + lists[1] + lists[2]);
    for (auto &list : lists)
        qDeleteAll(list);
    return verdict;
}

Verdict scriptReader(const QString &path, const QString &saveTo)
{
    Verdict verdict;
    QList<QRemoteControl> rcs;
    FileNotes notes;
    verdict.loaded = QDbManipulator::loadScript(path, rcs, verdict.data, verdict.error, notes);
    if (verdict.loaded) {
        verdict.error.clear();
        if (!saveTo.isEmpty() && !QDbManipulator::saveScript(saveTo, rcs, verdict.data, verdict.saveError))
            verdict.saveError.prepend(QStringLiteral("not saved: "));
    }
    takeNotes(notes, verdict);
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
// same content and the same lines about what was left out, converted and
// told; for a fault of the text, a refusal that names a place.
bool agrees(const Verdict &reader, const Verdict &reference, const QString &path)
{
    if (!reference.textFault)
        return reader == reference;
    const QRegularExpression placed(QStringLiteral("^") + QRegularExpression::escape(Tr::tr("Ошибка в файле %1 (строка ").arg(path))
                                    + QStringLiteral("\\d+, .+\\): .+$"));
    return !reader.loaded && placed.match(reader.error).hasMatch() && reader.content.isEmpty() && reader.data.isEmpty()
           && reader.dropped.isEmpty() && reader.converted.isEmpty() && reader.notices.isEmpty();
}

QString differenceOf(const char *what, const Verdict &got, const Verdict &expected, const QString &path)
{
    if (agrees(got, expected, path))
        return QString();
    return QStringLiteral("%1:\n--- reader\n%2\n--- whole document\n%3\n")
        .arg(QLatin1String(what), got.toString(), expected.toString());
}

// What was read, saved and read back: the same content and data, and the
// same notices; nothing left out or converted, since the file now holds
// every value as its field does.
QString roundTripOf(const char *what, const Verdict &read, Verdict again)
{
    if (!read.loaded)
        return QString();
    if (!read.saveError.isEmpty())
        return QStringLiteral("%1: %2\n").arg(QLatin1String(what), read.saveError);
    Verdict expected = read;
    expected.dropped.clear();
    expected.converted.clear();
    again.saveError.clear();
    expected.saveError.clear();
    if (again == expected)
        return QString();
    return QStringLiteral("%1, saved and read back:\n--- read back\n%2\n--- as first read\n%3\n")
        .arg(QLatin1String(what), again.toString(), expected.toString());
}

} // namespace

QString roundTrip(const QString &path, const QString &folder)
{
    const QString saved = QDir(folder).filePath(QStringLiteral("saved.kvd"));
    QString found;
    Verdict read = databaseReader(path, saved);
    if (read.loaded && read.saveError.isEmpty())
        found += roundTripOf("database", read, databaseReader(saved));
    else
        found += roundTripOf("database", read, Verdict());
    read = scriptReader(path, saved);
    if (read.loaded && read.saveError.isEmpty())
        found += roundTripOf("remote-control file", read, scriptReader(saved));
    else
        found += roundTripOf("remote-control file", read, Verdict());
    return found;
}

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

    // Everything read is saved as it was read.
    found += roundTrip(path, folder);

    // The same document written again by Qt: one member of each name, in
    // the order of their names, escapes of its own, numbers as Qt writes
    // them (beyond 2^53 not always the same numbers), read as the
    // reference reads that text.
    if (parsed && document.root.size() > 0) {
        const QByteArray again = QJsonDocument(document.root).toJson(QJsonDocument::Compact);
        const QString other = QDir(folder).filePath(QStringLiteral("again.kvd"));
        if (!writeText(other, again))
            return found + QStringLiteral("cannot write ") + other;
        found += differenceOf("database, written again", databaseReader(other), database(again, other), other);
        found += differenceOf("remote-control file, written again", scriptReader(other), script(again, other), other);
    }
    return found;
}

} // namespace dbreference

#include "dbfilereference.moc"
