#include "model/qpropertymap.h"

#include "model/qremotecontrol.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

namespace {

// write(property, value) stores value through the property; the object or
// gadget it writes on is the caller's.
template <typename Write>
void applyMap(const QVariantMap &map, const QMetaObject &meta, Write write)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int index = meta.indexOfProperty(it.key().toLatin1().constData());
        if (index < 0)
            continue;
        const QMetaProperty property = meta.property(index);
        if (!property.isWritable())
            continue;
        QVariant value = it.value();
        const int type = property.userType();
        if (value.userType() != type) {
            if (value.canConvert(type)) {
                // A failed conversion leaves the type's null value, which is
                // what gets written.
                value.convert(type);
            } else if (qstrcmp(property.typeName(), "QVariant") != 0) {
                continue;
            }
        }
        write(property, value);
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
