#include "configs/configurations.h"

#include "configs/fileloadwarning.h"
#include "model/qconfiguration.h"
#include "model/textcut.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

// What a database or remote-control file left out when it was opened, told
// in a box that fits the screen however long the list is.

namespace {

// Lines shown in the box itself, and how long each may be there: in
// characters, and in pixels of the box's font, so that each is one line of
// a box narrower than any screen's. A name from the file is cut first, so
// that a line still says whole which set and which RC it is about; a line
// still too long loses its end.
constexpr int ShownDropped = 3;
constexpr int ShownConverted = 2;
constexpr int ShownNotices = 2;
constexpr int ShownChars = 100;
constexpr int ShownNameChars = 24;
constexpr int ShownWidth = 640;
// The details hold every line, each cut only where no one reads on.
constexpr int DetailChars = 1000;
constexpr int DetailLines = 20000;

// Breaks and other control characters become spaces.
QString flattened(QString line)
{
    for (QChar &c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line;
}

// One line of at most max characters: a longer line keeps its start (what
// it names) and its end (why) around "…", never part of a character a
// person sees.
QString oneLine(const QString &line, int max)
{
    return flattened(textcut::middle(line, max));
}

enum Kind { Rcs, ParamValues, Others, KindCount };

// What one note adds to the counts.
std::pair<Kind, qint64> counted(const FileNote &note)
{
    switch (note.kind) {
    case FileNote::RcsBeyondLimit:
    case FileNote::RcsRepeated:
        return {Rcs, note.count};
    case FileNote::ParamLeftOut:
        return {ParamValues, 1};
    case FileNote::ParamsLeftOutMore:
        return {ParamValues, note.count};
    case FileNote::UnknownGroupsMore:
        return {Others, note.count};
    default:
        return {Others, 1};
    }
}

// "Не загружено пультов: 3060, конфигураций пультов: 2." from the notes.
QString countsLine(const QVector<FileNote> &dropped)
{
    std::array<qint64, KindCount> counts{};
    for (const FileNote &note : dropped) {
        const auto add = counted(note);
        counts[add.first] += std::max<qint64>(add.second, 0);
    }
    const std::array<QString, KindCount> parts{
        Configurations::tr("пультов: %1"),
        Configurations::tr("значений параметров: %1"),
        Configurations::tr("других записей: %1"),
    };
    QStringList named;
    for (int kind = 0; kind < KindCount; ++kind)
        if (counts[kind] > 0)
            named << parts[kind].arg(counts[kind]);
    return Configurations::tr("Не загружено %1.").arg(named.join(QStringLiteral(", ")));
}

} // namespace

QString file_load_warning_line(const FileNote &note)
{
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    QString line = flattened(note.line());
    // The names from the file shorter and shorter while the line is too
    // wide, and a value converted, so that what it became stays in sight.
    const bool converted = !note.result.isEmpty();
    for (const int chars : {ShownNameChars, ShownNameChars * 2 / 3, ShownNameChars / 3}) {
        if (line.size() <= ShownChars && metrics.horizontalAdvance(line) <= ShownWidth)
            return line;
        line = flattened(note.line(chars, converted ? chars : std::numeric_limits<int>::max()));
    }
    // Still too wide: a line about a value loses the value's end; one of
    // fixed words and counts its middle, so that its count stays.
    if (note.reason.isEmpty())
        return metrics.elidedText(flattened(textcut::middle(line, ShownChars)), Qt::ElideMiddle, ShownWidth);
    return metrics.elidedText(flattened(textcut::head(line, ShownChars)), Qt::ElideRight, ShownWidth);
}

QUserPrompt::Question file_load_warning(const QString &title, const FileNotes &notes)
{
    const QStringList dropped = fileNoteLines(notes.dropped);
    const QStringList converted = fileNoteLines(notes.converted);
    const QStringList notices = fileNoteLines(notes.notices);
    QStringList text;
    QStringList details;
    // Whether the box's own text leaves part of the lists out.
    bool partial = false;
    auto show = [&](const QVector<FileNote> &listed, const QStringList &lines, int count) {
        for (int i = 0; i < std::min(count, int(lines.size())); ++i) {
            const QString shown = file_load_warning_line(listed.at(i));
            text << shown;
            partial = partial || shown != lines.at(i);
        }
        if (lines.size() > count) {
            partial = true;
            text << Configurations::tr("…и ещё записей: %1.").arg(lines.size() - count);
        }
    };
    auto list = [&details](const QStringList &lines) {
        const int listed = std::min(int(lines.size()), DetailLines);
        for (int i = 0; i < listed; ++i)
            details << oneLine(lines.at(i), DetailChars);
        if (lines.size() > listed)
            details << Configurations::tr("…и ещё записей: %1.").arg(lines.size() - listed);
    };

    // A section after another is set off by an empty line.
    auto section = [&](const QString &heading) {
        if (!text.isEmpty()) {
            text << QString();
            details << QString();
        }
        text << heading;
        details << heading;
    };
    if (!dropped.isEmpty()) {
        section(Configurations::tr("Часть данных из файла не загружена:"));
        text << countsLine(notes.dropped);
        show(notes.dropped, dropped, ShownDropped);
        list(dropped);
    }
    if (!converted.isEmpty()) {
        section(Configurations::tr("Загружено с преобразованием значений (записей: %1):").arg(converted.size()));
        show(notes.converted, converted, ShownConverted);
        list(converted);
    }
    if (!notices.isEmpty()) {
        section(Configurations::tr("Загружено, но USB-stick не сохранит в таком виде (записей: %1):")
                    .arg(notices.size()));
        show(notes.notices, notices, ShownNotices);
        list(notices);
    }

    QUserPrompt::Question question;
    question.icon = QMessageBox::Warning;
    question.title = title;
    question.buttons = QMessageBox::Ok;
    // The box's details button tells that there is more.
    if (partial)
        question.details = details.join(QLatin1Char('\n'));
    question.text = text.join(QLatin1Char('\n'));
    return question;
}

void show_file_load_warnings(QWidget *window, const QString &title, const FileNotes &notes)
{
    if (notes.dropped.isEmpty() && notes.converted.isEmpty() && notes.notices.isEmpty())
        return;
    QUserPrompt::askQuestion(window, file_load_warning(title, notes));
}
