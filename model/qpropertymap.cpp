#include "model/qpropertymap.h"

#include "model/qremotecontrol.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

#include <algorithm>
#include <vector>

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

// The remote control's writable properties in ascending name order, looked
// up once: a file holds a quarter of a million remote controls.
struct NamedProperty
{
    QByteArray name;
    QMetaProperty property;
};

const std::vector<NamedProperty> &remoteControlProperties()
{
    static const std::vector<NamedProperty> properties = [] {
        std::vector<NamedProperty> list;
        const QMetaObject &meta = QRemoteControl::staticMetaObject;
        for (int i = 0; i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            if (property.isWritable())
                list.push_back({QByteArray(property.name()), property});
        }
        std::sort(list.begin(), list.end(),
                  [](const NamedProperty &a, const NamedProperty &b) { return a.name < b.name; });
        return list;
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
    // Only keys that name a property matter, so visiting the properties in
    // name order is visiting those keys in the map's order; it spares
    // making a text of every key.
    for (const NamedProperty &named : remoteControlProperties()) {
        const auto it = object.constFind(QLatin1String(named.name));
        if (it == object.constEnd())
            continue;
        applyValue(named.property, it.value().toVariant(), [&rc](const QMetaProperty &p, const QVariant &value) {
            p.writeOnGadget(&rc, value);
        });
    }
}
