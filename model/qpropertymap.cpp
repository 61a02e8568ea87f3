#include "model/qpropertymap.h"

#include "model/qremotecontrol.h"

#include <QJsonValue>
#include <QVariant>

#include <cmath>
#include <limits>

bool file_number(const QJsonValue &value, FileNumber *number)
{
    *number = FileNumber();
    if (value.isDouble()) {
        // A whole number within 64 bits is held as one, exactly.
        const QVariant held = value.toVariant();
        if (held.userType() == QMetaType::LongLong) {
            number->value = held.toLongLong();
            return true;
        }
        const double d = held.toDouble();
        // Any other double that is whole lies beyond 64 bits: no integer
        // of Qt's comes of it. A fraction lies well within them.
        if (!std::isfinite(d) || std::trunc(d) == d)
            return false;
        number->value = qRound64(d);
        number->rounded = true;
        return true;
    }
    if (value.isString()) {
        bool ok = false;
        number->value = value.toString().toLongLong(&ok);
        number->text = true;
        return ok;
    }
    return false;
}

FieldValue fit_number(const FileNumber &number, int bits, qint64 min, qint64 max, quint32 *result)
{
    const bool asItStands = !number.rounded && number.value >= min && number.value <= max;
    if (number.text && !asItStands)
        return FieldValue::Unfit;
    *result = quint32(quint64(number.value) & ((quint64(1) << bits) - 1));
    return asItStands ? FieldValue::Taken : FieldValue::Converted;
}

bool textIsFlag(const QString &text, bool *flag)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        *flag = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        *flag = false;
        return true;
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        return false;
    *flag = number != 0;
    return true;
}

const QLatin1String rc_member_names[RcMemberCount] = {
    QLatin1String("active"),       QLatin1String("group"),  QLatin1String("id"),      QLatin1String("ownerName"),
    QLatin1String("scriptAction"), QLatin1String("system"), QLatin1String("workMode")};

FieldValue apply_rc_number(RcFileMember member, const FileNumber &number, QRemoteControl &rc)
{
    if (member == RcActive) {
        rc.setActive(number.value != 0);
        return number.rounded ? FieldValue::Converted : FieldValue::Taken;
    }
    quint32 bits = 0;
    FieldValue fit = FieldValue::Unfit;
    switch (member) {
    case RcGroup:
        fit = fit_number(number, 16, 0, 0xFFFF, &bits);
        break;
    case RcId:
        fit = fit_number(number, 32, 0, 0xFFFFFFFFLL, &bits);
        break;
    case RcSystem:
        // The stick reports the system as a signed byte, the files hold it
        // unsigned: both forms name the same code.
        fit = fit_number(number, 8, -128, 255, &bits);
        break;
    case RcScriptAction:
    case RcWorkMode:
        fit = fit_number(number, 8, 0, 255, &bits);
        break;
    default:
        break;
    }
    if (fit == FieldValue::Unfit)
        return fit;
    switch (member) {
    case RcGroup:
        rc.setGroup(ushort(bits));
        break;
    case RcId:
        rc.setId(bits);
        break;
    case RcSystem:
        rc.setSystem(int(bits));
        break;
    case RcScriptAction:
        rc.setScriptAction(int(bits));
        break;
    default:
        rc.setWorkMode(int(bits));
        break;
    }
    return fit;
}

FieldValue apply_rc_member(RcFileMember member, const QJsonValue &value, QRemoteControl &rc)
{
    if (member == RcActive) {
        // A number is rounded first, as Qt makes a flag of it: not 0 is
        // true; one beyond 64 bits is not 0 either.
        bool flag = false;
        FileNumber number;
        if (value.isBool())
            flag = value.toBool();
        else if (value.isDouble() && file_number(value, &number))
            return apply_rc_number(member, number, rc);
        else if (value.isDouble())
            flag = std::isfinite(value.toDouble());
        else if (!value.isString() || !textIsFlag(value.toString(), &flag))
            return FieldValue::Unfit;
        rc.setActive(flag);
        return FieldValue::Taken;
    }
    if (member == RcOwner) {
        // Any text: the stick record cuts what it cannot carry.
        if (!value.isString())
            return FieldValue::Unfit;
        rc.setOwnerName(value.toString());
        return FieldValue::Taken;
    }
    FileNumber number;
    if (!file_number(value, &number))
        return FieldValue::Unfit;
    return apply_rc_number(member, number, rc);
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
        return rc.ownerName();
    }
}
