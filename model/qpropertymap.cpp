#include "model/qpropertymap.h"

#include "model/qremotecontrol.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

#include <cmath>
#include <limits>

namespace {

// One value onto one property: write(property, value) stores it on the
// object or gadget of the caller's.
template <typename Write>
void applyValue(const QMetaProperty &property, QVariant value, Write write)
{
    const int type = property.userType();
    if (value.userType() != type) {
        if (value.canConvert(type)) {
            // A failed conversion leaves the type's null value, which is
            // what gets written.
            value.convert(type);
        } else if (qstrcmp(property.typeName(), "QVariant") != 0) {
            return;
        }
    }
    write(property, value);
}

template <typename Write>
void applyMap(const QVariantMap &map, const QMetaObject &meta, Write write)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int index = meta.indexOfProperty(it.key().toLatin1().constData());
        if (index < 0)
            continue;
        const QMetaProperty property = meta.property(index);
        if (property.isWritable())
            applyValue(property, it.value(), write);
    }
}

} // namespace

void apply_property_map(const QVariantMap &map, QObject *object)
{
    if (!object || map.isEmpty())
        return;
    applyMap(map, *object->metaObject(),
             [object](const QMetaProperty &property, const QVariant &value) { property.write(object, value); });
}

void apply_property_map(const QVariantMap &map, QRemoteControl &rc)
{
    if (map.isEmpty())
        return;
    applyMap(map, QRemoteControl::staticMetaObject, [&rc](const QMetaProperty &property, const QVariant &value) {
        property.writeOnGadget(&rc, value);
    });
}

bool json_integer(const QJsonValue &value, qint64 min, qint64 max, qint64 *result)
{
    qint64 number = 0;
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Beyond 2^53 a double no longer tells neighbouring integers apart;
        // no field of the files comes near that.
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
    qint64 number = 0;
    if (!json_integer(QJsonValue(text), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                      &number))
        return false;
    *flag = number != 0;
    return true;
}

QStringList apply_property_map(const QJsonObject &object, QRemoteControl &rc)
{
    QStringList unfit;
    auto member = [&object](QLatin1String name, QJsonValue *value) {
        const auto it = object.constFind(name);
        if (it == object.constEnd())
            return false;
        *value = it.value();
        return true;
    };
    auto integer = [&](const char *name, qint64 min, qint64 max, auto store) {
        QJsonValue value;
        if (!member(QLatin1String(name), &value))
            return;
        qint64 number = 0;
        if (json_integer(value, min, max, &number))
            store(number);
        else
            unfit << QLatin1String(name);
    };

    QJsonValue value;
    if (member(QLatin1String("active"), &value)) {
        bool flag = false;
        if (value.isBool())
            rc.setActive(value.toBool());
        else if (value.isDouble() && std::isfinite(value.toDouble()))
            rc.setActive(value.toDouble() != 0);
        else if (value.isString() && textIsFlag(value.toString(), &flag))
            rc.setActive(flag);
        else
            unfit << QStringLiteral("active");
    }
    integer("group", 0, 0xFFFF, [&rc](qint64 n) { rc.setGroup(ushort(n)); });
    integer("id", 0, 0xFFFFFFFFLL, [&rc](qint64 n) { rc.setId(uint(n)); });
    if (member(QLatin1String("ownerName"), &value)) {
        // Any text: the stick record cuts what it cannot carry.
        if (value.isString())
            rc.setOwnerName(value.toString());
        else
            unfit << QStringLiteral("ownerName");
    }
    integer("scriptAction", 0, QRemoteControl::MaxCode, [&rc](qint64 n) { rc.setScriptAction(int(n)); });
    // The stick reports the system as a signed byte, the files hold it
    // unsigned: both forms name the same code.
    integer("system", -128, 255, [&rc](qint64 n) { rc.setSystem(int(n)); });
    integer("workMode", 0, QRemoteControl::MaxCode, [&rc](qint64 n) { rc.setWorkMode(int(n)); });
    return unfit;
}
