#pragma once

#include <QVariantMap>

class QJsonObject;
class QObject;
class QRemoteControl;

// Writes a map of property name to value onto an object through its
// meta-object, so the file readers need no code per field. Keys are taken
// in the map's order; a key that names no property is skipped. A value is
// converted to the property's declared type (a conversion that fails for
// this value writes that type's null value); a value that cannot become that
// type at all is written only to a property declared QVariant.
void apply_property_map(const QVariantMap &map, QObject *object);
void apply_property_map(const QVariantMap &map, QRemoteControl &rc);
// The same for a JSON object's members, without building a map first.
void apply_property_map(const QJsonObject &object, QRemoteControl &rc);
