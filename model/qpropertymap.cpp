#include "model/qpropertymap.h"

#include "model/qremotecontrol.h"

#include <QJsonValue>
#include <QLocale>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <limits>

qint64 qt_round64(double value)
{
    // Within this the rounding is Qt's own inline one, and well defined;
    // beyond it Qt's build decides what comes of the overflow.
    constexpr double Safe = 4.0e18;
    if (value > -Safe && value < Safe)
        return qRound64(value);
    return QVariant(value).toLongLong();
}

namespace {

// A whole number the value holds as one: within 64 bits, exactly.
bool wholeOf(const QJsonValue &value, qint64 *result)
{
    const QVariant held = value.toVariant();
    if (held.userType() != QMetaType::LongLong)
        return false;
    *result = held.toLongLong();
    return true;
}

} // namespace

bool qt_signed(const QJsonValue &value, qint64 *result, bool *ok)
{
    bool converted = true;
    *result = 0;
    switch (value.type()) {
    case QJsonValue::Bool:
        *result = value.toBool() ? 1 : 0;
        break;
    case QJsonValue::Double:
        if (!wholeOf(value, result))
            *result = qt_round64(value.toDouble());
        break;
    case QJsonValue::String:
        *result = value.toString().toLongLong(&converted);
        break;
    default:
        return false;
    }
    if (ok)
        *ok = converted;
    return true;
}

bool qt_unsigned(const QJsonValue &value, quint64 *result, bool *ok)
{
    if (value.isString()) {
        bool converted = false;
        *result = value.toString().toULongLong(&converted);
        if (ok)
            *ok = converted;
        return true;
    }
    qint64 number = 0;
    if (!qt_signed(value, &number, ok))
        return false;
    *result = quint64(number);
    return true;
}

bool qt_flag(const QJsonValue &value, bool *result)
{
    if (value.isString()) {
        const QString text = value.toString().toLower();
        *result = !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("false"));
        return true;
    }
    qint64 number = 0;
    if (!qt_signed(value, &number))
        return false;
    *result = number != 0;
    return true;
}

bool qt_text(const QJsonValue &value, QString *result)
{
    qint64 whole = 0;
    switch (value.type()) {
    case QJsonValue::String:
        *result = value.toString();
        return true;
    case QJsonValue::Bool:
        *result = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    case QJsonValue::Double:
        *result = wholeOf(value, &whole) ? QString::number(whole)
                                         : QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return true;
    case QJsonValue::Null:
        result->clear();
        return true;
    default:
        return false;
    }
}

int qt_int(const QJsonValue &value)
{
    qint64 number = 0;
    return qt_signed(value, &number) ? int(number) : 0;
}

bool is_whole_number(const QJsonValue &value, qint64 n)
{
    qint64 whole = 0;
    if (value.isDouble())
        return wholeOf(value, &whole) && whole == n;
    if (!value.isString())
        return false;
    bool ok = false;
    whole = value.toString().toLongLong(&ok);
    return ok && whole == n;
}

const QLatin1String rc_member_names[RcMemberCount] = {
    QLatin1String("active"),       QLatin1String("group"),  QLatin1String("id"),      QLatin1String("ownerName"),
    QLatin1String("scriptAction"), QLatin1String("system"), QLatin1String("workMode")};

RcFileMember rc_member_of(const char *utf8, int size)
{
    for (quint8 m = 0; m < RcMemberCount; ++m) {
        const int length = rc_member_names[m].size();
        // The name itself, or the name and a zero character with anything
        // after it.
        if ((size == length || (size > length && utf8[length] == '\0'))
            && std::memcmp(utf8, rc_member_names[m].data(), size_t(length)) == 0)
            return RcFileMember(m);
    }
    return RcMemberCount;
}

namespace {

// The field a number goes to, its bits and its values as they stand.
struct NumberField
{
    bool isUnsigned;
    int bits;
    qint64 min;
    qint64 max;
};

NumberField fieldOf(RcFileMember member)
{
    switch (member) {
    case RcId:
        // An int property: the serial's 32 bits, whichever sign they read.
        return {false, 32, 0, 0xFFFFFFFFLL};
    case RcGroup:
        return {true, 16, 0, 0xFFFF};
    case RcSystem:
        // The stick reports the system as a signed byte, the files hold it
        // unsigned: both forms name the same code.
        return {true, 8, -128, 255};
    default:
        return {true, 8, 0, 255};
    }
}

void setNumber(RcFileMember member, quint64 bits, QRemoteControl &rc)
{
    switch (member) {
    case RcId:
        rc.setId(uint(bits));
        break;
    case RcGroup:
        rc.setGroup(ushort(bits));
        break;
    case RcSystem:
        rc.setSystem(int(uchar(bits)));
        break;
    case RcScriptAction:
        rc.setScriptAction(int(uchar(bits)));
        break;
    default:
        rc.setWorkMode(int(uchar(bits)));
        break;
    }
}

quint64 cut(quint64 number, int bits)
{
    return bits >= 64 ? number : number & ((quint64(1) << bits) - 1);
}

} // namespace

FieldValue apply_rc_integer(RcFileMember member, qint64 value, QRemoteControl &rc)
{
    if (member == RcActive) {
        rc.setActive(value != 0);
        return FieldValue::Taken;
    }
    if (member == RcOwner) {
        rc.setOwnerName(QString::number(value));
        return FieldValue::Converted;
    }
    const NumberField field = fieldOf(member);
    setNumber(member, cut(quint64(value), field.bits), rc);
    return value >= field.min && value <= field.max ? FieldValue::Taken : FieldValue::Converted;
}

FieldValue apply_rc_member(RcFileMember member, const QJsonValue &value, QRemoteControl &rc)
{
    qint64 whole = 0;
    if (value.isDouble() && wholeOf(value, &whole))
        return apply_rc_integer(member, whole, rc);
    if (member == RcOwner) {
        QString text;
        if (!qt_text(value, &text))
            return FieldValue::Kept;
        rc.setOwnerName(std::move(text));
        return value.isString() ? FieldValue::Taken : FieldValue::Converted;
    }
    if (member == RcActive) {
        bool flag = false;
        if (!qt_flag(value, &flag))
            return FieldValue::Kept;
        rc.setActive(flag);
        if (value.isBool())
            return FieldValue::Taken;
        const QString text = value.isString() ? value.toString().toLower() : QString();
        return text == QLatin1String("true") || text == QLatin1String("false") || text == QLatin1String("0")
                       || text == QLatin1String("1")
                   ? FieldValue::Taken
                   : FieldValue::Converted;
    }
    const NumberField field = fieldOf(member);
    quint64 number = 0;
    qint64 signedNumber = 0;
    bool ok = true;
    if (field.isUnsigned ? !qt_unsigned(value, &number, &ok) : !qt_signed(value, &signedNumber, &ok))
        return FieldValue::Kept;
    if (!field.isUnsigned)
        number = quint64(signedNumber);
    setNumber(member, cut(number, field.bits), rc);
    // A text of a number of the field is taken as it stands; a text of one
    // that no longer fits is converted, as is a flag or a fraction.
    if (!ok || !value.isString())
        return FieldValue::Converted;
    const qint64 n = qint64(number);
    return (field.isUnsigned || n >= 0) && n >= field.min && n <= field.max ? FieldValue::Taken
                                                                           : FieldValue::Converted;
}

void copy_rc_member(RcFileMember member, const QRemoteControl &from, QRemoteControl &to)
{
    switch (member) {
    case RcActive:
        to.setActive(from.active());
        break;
    case RcGroup:
        to.setGroup(from.group());
        break;
    case RcId:
        to.setId(from.id());
        break;
    case RcOwner:
        to.setOwnerName(from.ownerName());
        break;
    case RcScriptAction:
        to.setScriptAction(from.scriptAction());
        break;
    case RcSystem:
        to.setSystem(from.system());
        break;
    case RcWorkMode:
        to.setWorkMode(from.workMode());
        break;
    default:
        break;
    }
}

QString rc_member_text(RcFileMember member, const QRemoteControl &rc)
{
    switch (member) {
    case RcActive:
        return rc.active() ? QStringLiteral("true") : QStringLiteral("false");
    case RcGroup:
        return QString::number(rc.group());
    case RcId:
        return QString::number(rc.id());
    case RcScriptAction:
        return QString::number(rc.scriptAction());
    case RcSystem:
        return QString::number(rc.systemProperty());
    case RcWorkMode:
        return QString::number(rc.workMode());
    default:
        return QLatin1Char('"') + rc.ownerName() + QLatin1Char('"');
    }
}
