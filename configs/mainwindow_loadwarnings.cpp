#include "app/mainwindow.h"

#include "configs/fileloadwarning.h"
#include "model/qconfiguration.h"
#include "model/textcut.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <utility>

// What a database or remote-control file left out when it was opened, told
// in a box that fits the screen however long the list is.

namespace {

// Lines shown in the box itself, and how long each may be there: in
// characters, and in pixels of the box's font, so that each is one line of
// a box narrower than any screen's.
constexpr int ShownDropped = 3;
constexpr int ShownNotices = 2;
constexpr int ShownChars = 100;
constexpr int ShownWidth = 640;
// The details hold every line, each cut only where no one reads on.
constexpr int DetailChars = 1000;
constexpr int DetailLines = 20000;

// One line of at most max characters: breaks and other control characters
// become spaces, and a longer line keeps its start (what it names) and its
// end (why) around "…", never part of a character a person sees.
QString oneLine(const QString &line, int max)
{
    QString out = textcut::middle(line, max);
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return out;
}

enum Kind { Rcs, RcSets, ParamSets, ParamValues, Units, Others, KindCount };

// What one note adds to the counts.
std::pair<Kind, qint64> counted(const FileNote &note)
{
    switch (note.kind) {
    case FileNote::RcLeftOut:
        return {Rcs, 1};
    case FileNote::RcsLeftOutMore:
    case FileNote::RcsBeyondLimit:
    case FileNote::RcsRepeated:
        return {Rcs, note.count};
    case FileNote::ConfigurationLeftOut:
        return {note.setType == QConfiguration::CONFIG_TYPE_RC       ? RcSets
                : note.setType == QConfiguration::CONFIG_TYPE_PARAMS ? ParamSets
                                                                     : Units,
                1};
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
        QCoreApplication::translate("MainWindow", "пультов: %1"),
        QCoreApplication::translate("MainWindow", "конфигураций пультов: %1"),
        QCoreApplication::translate("MainWindow", "конфигураций параметров: %1"),
        QCoreApplication::translate("MainWindow", "значений параметров: %1"),
        QCoreApplication::translate("MainWindow", "блоков управления: %1"),
        QCoreApplication::translate("MainWindow", "других записей: %1"),
    };
    QStringList named;
    for (int kind = 0; kind < KindCount; ++kind)
        if (counts[kind] > 0)
            named << parts[kind].arg(counts[kind]);
    return QCoreApplication::translate("MainWindow", "Не загружено %1.").arg(named.join(QStringLiteral(", ")));
}

} // namespace

QUserPrompt::Question file_load_warning(const QString &title, const FileNotes &notes)
{
    const QStringList dropped = fileNoteLines(notes.dropped);
    const QStringList notices = fileNoteLines(notes.notices);
    QStringList text;
    QStringList details;
    // Whether the box's own text leaves part of the lists out.
    bool partial = false;
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    auto show = [&](const QStringList &lines, int count) {
        for (int i = 0; i < std::min(count, int(lines.size())); ++i) {
            const QString line = oneLine(lines.at(i), ShownChars);
            const QString shown = metrics.elidedText(line, Qt::ElideMiddle, ShownWidth);
            text << shown;
            partial = partial || lines.at(i).size() > ShownChars || shown != line;
        }
        if (lines.size() > count) {
            partial = true;
            text << QCoreApplication::translate("MainWindow", "…и ещё записей: %1.").arg(lines.size() - count);
        }
    };
    auto list = [&details](const QStringList &lines) {
        const int listed = std::min(int(lines.size()), DetailLines);
        for (int i = 0; i < listed; ++i)
            details << oneLine(lines.at(i), DetailChars);
        if (lines.size() > listed)
            details << QCoreApplication::translate("MainWindow", "…и ещё записей: %1.").arg(lines.size() - listed);
    };

    if (!dropped.isEmpty()) {
        const QString heading = QCoreApplication::translate("MainWindow", "Часть данных из файла не загружена:");
        text << heading << countsLine(notes.dropped);
        show(dropped, ShownDropped);
        details << heading;
        list(dropped);
    }
    if (!notices.isEmpty()) {
        const QString heading =
            QCoreApplication::translate("MainWindow", "Загружено, но USB-stick не сохранит в таком виде (записей: %1):")
                .arg(notices.size());
        if (!text.isEmpty()) {
            text << QString();
            details << QString();
        }
        text << heading;
        show(notices, ShownNotices);
        details << heading;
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

void MainWindow::show_file_load_warnings(const QString &title, const FileNotes &notes)
{
    if (notes.dropped.isEmpty() && notes.notices.isEmpty())
        return;
    QUserPrompt::askQuestion(this, file_load_warning(title, notes));
}
