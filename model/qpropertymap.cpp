#include "model/qpropertymap.h"

#include "model/qremotecontrol.h"

#include <QHash>
#include <QJsonObject>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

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

// The remote control's properties by name, looked up once: a file holds a
// quarter of a million remote controls.
const QHash<QString, QMetaProperty> &remoteControlProperties()
{
    static const QHash<QString, QMetaProperty> properties = [] {
        QHash<QString, QMetaProperty> byName;
        const QMetaObject &meta = QRemoteControl::staticMetaObject;
        for (int i = 0; i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            if (property.isWritable())
                byName.insert(QString::fromLatin1(property.name()), property);
        }
        return byName;
    }();
    return properties;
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

void apply_property_map(const QJsonObject &object, QRemoteControl &rc)
{
    const QHash<QString, QMetaProperty> &properties = remoteControlProperties();
    // A JSON object's keys come in ascending order, as a map's do.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto property = properties.constFind(it.key());
        if (property == properties.constEnd())
            continue;
        applyValue(*property, it.value().toVariant(), [&rc](const QMetaProperty &p, const QVariant &value) {
            p.writeOnGadget(&rc, value);
        });
    }
}
