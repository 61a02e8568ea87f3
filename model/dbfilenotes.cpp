/*
 * Turns notes about what a file reader dropped, converted or flagged into translated lines for
 * display. FileNote::line() picks a wording by the note's kind and fills it from the
 * general-purpose members, whose meaning changes with the kind. Small helpers supply the opening
 * words that name the configuration concerned. The shortening overload trims a copy and passes it
 * through the same wording, so both forms read alike, and fileNoteLines() applies the full form to
 * a whole list.
 */
#include "model/dbfilenotes.h"

#include "model/qconfiguration.h"
#include "model/qdbmanipulator.h"
#include "model/textcut.h"

// Every text from the file goes in with the numbers in one substitution, so
// a name holding "%1" is shown as written.

namespace {

// The arg() overload that fills several places at once takes strings only, so numbers are made
// text before they can join a name in one call.
QString number(qint64 value)
{
    return QString::number(value);
}

// "Конфигурация пультов 'Двор' (1)": the set the line goes on about.
QString label(const FileNote &note)
{
    // Whatever is neither of the two types tested is worded as a remote-control set, -1 included;
    // kinds that may come without a configuration therefore ask inSet() before calling this.
    if (note.setType == QConfiguration::CONFIG_TYPE_PARAMS)
        return QDbManipulator::tr("Конфигурация параметров '%1' (%2)").arg(note.setName, number(note.setNumber));
    if (note.setType == QConfiguration::CONFIG_TYPE_EXEDEV)
        return QDbManipulator::tr("Блок управления '%1' (%2)").arg(note.setName, number(note.setNumber));
    return QDbManipulator::tr("Конфигурация пультов '%1' (%2)").arg(note.setName, number(note.setNumber));
}

// "Конфигурация пультов 1": a configuration by its type and number.
QString configuration(int type, qint64 value)
{
    // The fallback here is the control unit, unlike in label(), where it is the remote-control
    // set.
    switch (type) {
    case QConfiguration::CONFIG_TYPE_RC:
        return QDbManipulator::tr("Конфигурация пультов %1").arg(value);
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return QDbManipulator::tr("Конфигурация параметров %1").arg(value);
    default:
        return QDbManipulator::tr("Блок управления %1").arg(value);
    }
}

bool inSet(const FileNote &note)
{
    return note.setType >= 0;
}

} // namespace

QString FileNote::line() const
{
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // new Kind without a wording.
    switch (kind) {
    case RcsBeyondLimit:
        // The label is completed before the rest is appended, and arg() works on the right-hand
        // text alone. A set named "A%1" thus keeps its "%1", and the limit goes into the second
        // text.
        return label(*this) + QDbManipulator::tr(": пропущено пультов сверх %1: %2").arg(number(limit), number(count));
    case RcsRepeated:
        return label(*this) + QDbManipulator::tr(": пропущено повторяющихся пультов (тот же адрес и тип): %1").arg(count);
    case ParamLeftOut:
        return label(*this) + QDbManipulator::tr(", параметр %1 не загружен: %2").arg(number(place), reason);
    case ParamsLeftOutMore:
        return label(*this) + QDbManipulator::tr(": не загружено ещё параметров: %1").arg(count);
    case UnknownGroup:
        return QDbManipulator::tr("Группа конфигураций неизвестного типа '%1' не загружена, конфигураций в ней: %2")
            .arg(name, number(count));
    case UnknownGroupsMore:
        return QDbManipulator::tr("Не загружено ещё групп конфигураций неизвестного типа: %1").arg(count);
    // Here limit is no bound but the number of configurations lost: count 3 with limit 5 says the
    // group occurs 3 times and 5 configurations of the earlier ones were not loaded.
    case RepeatedGroup:
        return QDbManipulator::tr("Группа конфигураций '%1' встречается в файле %2 раз: загружена только последняя, "
                                  "не загружено конфигураций из прежних: %3")
            .arg(name, number(count), number(limit));
    case RcDataTooLarge:
        return QDbManipulator::tr("Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2")
            .arg(number(count), number(limit));
    case RcValuesConverted:
        // What it names first, the count last: a line cut at its end keeps
        // the RC and what became of its value.
        if (inSet(*this))
            return label(*this)
                   + QDbManipulator::tr(", пульт %1: %2 %3 → %4 (всего преобразовано: %5)")
                         .arg(number(place), name, reason, result, number(count));
        return QDbManipulator::tr("Пульт %1: %2 %3 → %4 (всего преобразовано: %5)")
            .arg(number(place), name, reason, result, number(count));
    // Only reason is quoted, since an entry that is no object has no converted value to show in
    // result.
    case RcEntriesNotObjects:
        if (inSet(*this))
            return label(*this)
                   + QDbManipulator::tr(", пульт %1: запись %2 не является объектом, пульт взят с прежними значениями "
                                        "(всего таких записей: %3)")
                         .arg(number(place), reason, number(count));
        return QDbManipulator::tr("Пульт %1: запись %2 не является объектом, пульт взят с прежними значениями "
                                  "(всего таких записей: %3)")
            .arg(number(place), reason, number(count));
    case ParamValuesConverted:
        return label(*this)
               + QDbManipulator::tr(", параметр %1: %2 → %3 (всего преобразовано: %4)")
                     .arg(number(place), reason, result, number(count));
    case ConfigurationValuesConverted:
        return label(*this)
               + QDbManipulator::tr(": %1 %2 → %3 (всего преобразовано: %4)").arg(name, reason, result, number(count));
    case RcDataConverted:
        return QDbManipulator::tr("Дополнительные данные пультов, байт %1: %2 → %3 (всего преобразовано: %4)")
            .arg(number(place), reason, result, number(count));
    // The sentence is built once and put after the label when there is a set, so both forms share
    // one translation. In this kind place holds the remote control's id, not its position in the
    // list.
    case OwnerTooLong: {
        const QString line = QDbManipulator::tr("владелец пульта %1 длиннее %2 байт, USB-stick сохранит только его начало")
                                 .arg(number(place), number(limit));
        return inSet(*this) ? label(*this) + QStringLiteral(": ") + line : line;
    }
    case OwnersTooLongMore: {
        const QString line =
            QDbManipulator::tr("ещё пультов с владельцем длиннее %1 байт: %2").arg(number(limit), number(count));
        return inSet(*this) ? label(*this) + QStringLiteral(": ") + line : line;
    }
    // From here on the name itself is at issue, so the configuration is identified by type and
    // number, and the name is quoted from name, not setName.
    case NameEmpty:
        return configuration(setType, setNumber) + QDbManipulator::tr(": имя пустое");
    case NameTooLong:
        return configuration(setType, setNumber)
               + QDbManipulator::tr(": имя '%1' длиннее %2 символов").arg(name, number(limit));
    case NameTooManyBytes:
        return configuration(setType, setNumber)
               + QDbManipulator::tr(": имя '%1' длиннее %2 байт, USB-stick сохранит только его начало")
                     .arg(name, number(limit));
    // Two numbers take part: setNumber is the configuration complained of, place the one already
    // bearing the name.
    case NameTaken:
        return configuration(setType, setNumber)
               + QDbManipulator::tr(": имя '%1' уже носит конфигурация %2 того же вида").arg(name, number(place));
    }
    // Reached only when kind holds a value outside the enumerators.
    return QString();
}

QString FileNote::line(int nameChars, int valueChars) const
{
    // Cutting happens on a copy and before the substitution, so the note keeps its full texts, and
    // the fixed words, counts and places are never cut. With nameChars 40, a set name of 300
    // characters shrinks while the count at the line's end remains.
    FileNote shortened = *this;
    shortened.setName = textcut::head(setName, nameChars);
    shortened.name = textcut::head(name, nameChars);
    shortened.reason = textcut::head(reason, valueChars);
    shortened.result = textcut::head(result, valueChars);
    return shortened.line();
}

// Lines come in the order of the notes, one for each, with names and values at full length.
QStringList fileNoteLines(const QVector<FileNote> &notes)
{
    QStringList lines;
    lines.reserve(notes.size());
    for (const FileNote &note : notes)
        lines << note.line();
    return lines;
}
