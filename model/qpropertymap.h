#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

class QJsonValue;
class QRemoteControl;

// How the file readers take a value for a field, as Qt's QVariant converts
// it when a property of that type is written: a number is rounded to the
// nearest whole one (qRound64) and keeps the bits of the field's type.

// What became of one value.
enum class FieldValue : quint8 {
    Taken,     // as it stands
    Converted, // rounded, or cut to the bits of its field
    Unfit,     // no number (or flag, or text) at all: the field keeps its value
};

// A number as the files hold one for a whole-number field: a whole number
// within 64 bits as it stands, a fraction rounded to the nearest whole one
// as Qt rounds it (qRound64), or a text holding a whole number (as
// QString::toLongLong reads it). False for a number beyond 64 bits, a text
// that holds no whole number and any other value.
struct FileNumber
{
    qint64 value = 0;
    bool rounded = false;
    bool text = false;
};
bool file_number(const QJsonValue &value, FileNumber *number);

// A number for a field of so many bits (1 to 32) whose values as they
// stand run from min to max: its low bits in *bits. A number outside, or
// rounded, is converted; a text must hold one of the field's values.
FieldValue fit_number(const FileNumber &number, int bits, qint64 min, qint64 max, quint32 *result);

// The members of a remote control in the files, in the order their names
// sort (the order of the lines about them).
enum RcFileMember : quint8 { RcActive, RcGroup, RcId, RcOwner, RcScriptAction, RcSystem, RcWorkMode, RcMemberCount };
extern const QLatin1String rc_member_names[RcMemberCount];

// One member's value onto a remote control, as the file readers take it
// (Unfit: rc as it was). The number form is for a number the reader
// already holds as one. active takes a flag, a number (rounded; not 0 is
// true) or a text of either; ownerName a text.
FieldValue apply_rc_member(RcFileMember member, const QJsonValue &value, QRemoteControl &rc);
FieldValue apply_rc_number(RcFileMember member, const FileNumber &number, QRemoteControl &rc);
// One member of from onto to: the value a member had before a value for
// it that did not fit.
void copy_rc_member(RcFileMember member, const QRemoteControl &from, QRemoteControl &to);
// A number member as the file writer writes it.
QString rc_member_text(RcFileMember member, const QRemoteControl &rc);

// A flag written as text: "true" or "false" in any case, or a whole number
// (not zero is true).
bool textIsFlag(const QString &text, bool *flag);
