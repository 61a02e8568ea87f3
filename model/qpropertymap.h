#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

class QJsonValue;
class QRemoteControl;

// How the file readers take a value for a field: as Qt's QVariant converts
// it when a property of the field's type is written, which is how these
// files were always read.
// - To a number: a whole number as it stands; a fraction rounded as
//   qRound64 rounds it; a flag as 0 or 1; a text as QString::toLongLong
//   reads it (toULongLong for an unsigned field), a text of no number
//   giving 0. The number then keeps the bits of its field.
// - To a flag: a number that rounds to 0 is false, any other true; a text
//   is false when it is empty, "0" or "false" (in any case), else true.
// - To a text: a number as QVariant writes it, a flag as "true" or
//   "false", null as an empty text.
// - Null is no number and no flag; a list or an object is nothing at all:
//   the field keeps the value it had.

// What became of one value.
enum class FieldValue : quint8 {
    Taken,     // as it stands
    Converted, // rounded, cut to the bits of its field, or made of another kind of value
    Kept,      // no value of the field's type: the field keeps what it held
};

// qRound64 as Qt's own build carries it out, also for a double beyond 64
// bits (where the result is the platform's, not a number's).
qint64 qt_round64(double value);

// A value as a number of a signed or an unsigned field: false when no
// conversion applies (null, a list, an object). *ok is false for a text
// that holds no number (the value is then 0).
bool qt_signed(const QJsonValue &value, qint64 *result, bool *ok = nullptr);
bool qt_unsigned(const QJsonValue &value, quint64 *result, bool *ok = nullptr);
bool qt_flag(const QJsonValue &value, bool *result);
bool qt_text(const QJsonValue &value, QString *result);
// QVariant::toInt(): 0 where no conversion gives a number.
int qt_int(const QJsonValue &value);

// Whether value, read as Qt reads it, is the whole number n as the file
// writes it: an integer, or a text of one.
bool is_whole_number(const QJsonValue &value, qint64 n);

// The members of a remote control in the files, in the order their names
// sort (the order of the lines about them).
enum RcFileMember : quint8 { RcActive, RcGroup, RcId, RcOwner, RcScriptAction, RcSystem, RcWorkMode, RcMemberCount };
extern const QLatin1String rc_member_names[RcMemberCount];

// The member a key names: as Qt looks a property up, by the key's
// characters before the first zero one. RcMemberCount for none.
RcFileMember rc_member_of(const char *utf8, int size);

// One member's value onto a remote control, converted to the member's type
// (Kept: rc as it was). The integer form is for a whole number the reader
// already holds as one.
FieldValue apply_rc_member(RcFileMember member, const QJsonValue &value, QRemoteControl &rc);
FieldValue apply_rc_integer(RcFileMember member, qint64 value, QRemoteControl &rc);
// One member of from onto to: the value a member had before a value for
// it that did not apply.
void copy_rc_member(RcFileMember member, const QRemoteControl &from, QRemoteControl &to);
// A member as a message shows what it holds: a number as the file writer
// writes it, a flag as true or false, the owner in quotes.
QString rc_member_text(RcFileMember member, const QRemoteControl &rc);
