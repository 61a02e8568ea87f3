#pragma once

#include <QStringList>
#include <QVariantMap>

class QJsonValue;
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

// The members of a remote control in the files, in the order their names
// sort (the order of the lines about them).
enum RcFileMember : quint8 { RcActive, RcGroup, RcId, RcOwner, RcScriptAction, RcSystem, RcWorkMode, RcMemberCount };
extern const QLatin1String rc_member_names[RcMemberCount];

// One member's value onto a remote control, as the file readers take it;
// false, with rc as it was, when it does not fit. The integer form is for a
// number the reader already holds as a whole one.
bool apply_rc_member(RcFileMember member, const QJsonValue &value, QRemoteControl &rc);
bool apply_rc_integer(RcFileMember member, qint64 n, QRemoteControl &rc);

// A whole number from JSON: a number without fraction, or a text holding one
// (as Qt reads numbers from text), between min and max.
bool json_integer(const QJsonValue &value, qint64 min, qint64 max, qint64 *result);

// A flag written as text: "true" or "false" in any case, or a whole number
// (not zero is true).
bool textIsFlag(const QString &text, bool *flag);
