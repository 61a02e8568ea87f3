#include "app/mainwindow.h"

#include "configs/fileloadwarning.h"

#include <QApplication>
#include <QFontMetrics>
#include <QVector>

#include <algorithm>
#include <array>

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
// end (why) around "…", never half of a character outside the basic plane.
QString oneLine(const QString &line, int max)
{
    QString out = line;
    if (line.size() > max) {
        int head = (max - 1) / 2;
        if (head > 0 && line.at(head - 1).isHighSurrogate())
            --head;
        int tail = line.size() - (max - 1 - head);
        if (line.at(tail).isLowSurrogate())
            ++tail;
        out = line.left(head) + QChar(0x2026) + line.mid(tail);
    }
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return out;
}

// A line template of the file readers ("Пульт %1 не загружен: %2"), split
// at its placeholders: literals.size() == args.size() + 1.
struct LineTemplate
{
    QStringList literals;
    QVector<int> args; // the placeholder numbers; 0 for one that is no count
};

LineTemplate split(const QString &text, int countArg)
{
    LineTemplate t;
    QString literal;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            t.literals << literal;
            literal.clear();
            const int number = text.at(i + 1).digitValue();
            t.args << (number == countArg ? number : 0);
            ++i;
        } else {
            literal += text.at(i);
        }
    }
    t.literals << literal;
    return t;
}

// A set's label and the line that follows it, as one template.
LineTemplate joined(const LineTemplate &label, const LineTemplate &line)
{
    LineTemplate t;
    t.literals = label.literals.mid(0, label.literals.size() - 1);
    t.literals << label.literals.last() + line.literals.first();
    t.literals << line.literals.mid(1);
    for (int i = 0; i < label.args.size(); ++i)
        t.args << 0;
    t.args << line.args;
    return t;
}

// Whether line is the template filled in; *count the number at its count
// placeholder (1 when it has none). Each placeholder ends at the first place
// the literal after it follows, so a line is read once, left to right: a name
// that holds such a literal itself may leave its line unrecognised, never
// costs more.
bool matches(const QString &line, const LineTemplate &t, qint64 *count)
{
    *count = 1;
    if (!line.startsWith(t.literals.first()))
        return false;
    int at = t.literals.first().size();
    for (int i = 0; i < t.args.size(); ++i) {
        const QString &next = t.literals.at(i + 1);
        const bool last = i + 1 == t.args.size();
        int end = -1;
        if (last) {
            if (!line.endsWith(next) || line.size() - next.size() < at)
                return false;
            end = line.size() - next.size();
        } else if (!next.isEmpty()) {
            end = line.indexOf(next, at);
        }
        if (end < 0)
            return false;
        if (t.args.at(i) != 0) {
            bool ok = false;
            *count = line.midRef(at, end - at).toLongLong(&ok);
            if (!ok || *count < 0)
                return false;
        }
        at = end + next.size();
    }
    return at == line.size();
}

enum Kind { Rcs, RcSets, ParamSets, ParamValues, Units, Others, KindCount };

struct Pattern
{
    LineTemplate line;
    Kind kind;
};

// The readers' lines in the language shown; those that follow a set's label
// come first, since a label can look like the start of another line.
QVector<Pattern> readerLines()
{
    const LineTemplate rcLabel =
        split(QCoreApplication::translate("QDbManipulator", "Конфигурация пультов '%1' (%2)"), 0);
    const LineTemplate paramsLabel =
        split(QCoreApplication::translate("QDbManipulator", "Конфигурация параметров '%1' (%2)"), 0);
    return {
        {joined(rcLabel, split(QCoreApplication::translate("QDbManipulator", ", пульт %1 не загружен: %2"), 0)), Rcs},
        {joined(rcLabel, split(QCoreApplication::translate(
                                   "QDbManipulator", ": не загружено ещё пультов с неверными значениями: %1"),
                               1)),
         Rcs},
        {joined(rcLabel, split(QCoreApplication::translate("QDbManipulator", ": пропущено пультов сверх %1: %2"), 2)),
         Rcs},
        {joined(rcLabel, split(QCoreApplication::translate(
                                   "QDbManipulator", ": пропущено повторяющихся пультов (тот же адрес и тип): %1"),
                               1)),
         Rcs},
        {joined(paramsLabel, split(QCoreApplication::translate("QDbManipulator", ", параметр %1 не загружен: %2"), 0)),
         ParamValues},
        {split(QCoreApplication::translate("QDbManipulator", "Пульт %1 не загружен: %2"), 0), Rcs},
        {split(QCoreApplication::translate("QDbManipulator", "Не загружено ещё пультов с неверными значениями: %1"), 1),
         Rcs},
        {split(QCoreApplication::translate("QDbManipulator", "Конфигурация пультов %1 не загружена: %2"), 0), RcSets},
        {split(QCoreApplication::translate("QDbManipulator", "Конфигурация параметров %1 не загружена: %2"), 0),
         ParamSets},
        {split(QCoreApplication::translate("QDbManipulator", "Блок управления %1 не загружен: %2"), 0), Units},
    };
}

// "Не загружено пультов: 3060, конфигураций пультов: 2." from the lines.
QString countsLine(const QStringList &dropped)
{
    const QVector<Pattern> patterns = readerLines();
    std::array<qint64, KindCount> counts{};
    for (const QString &line : dropped) {
        Kind kind = Others;
        qint64 count = 1;
        for (const Pattern &pattern : patterns) {
            if (matches(line, pattern.line, &count)) {
                kind = pattern.kind;
                break;
            }
        }
        if (kind == Others)
            count = 1;
        counts[kind] += count;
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

QUserPrompt::Question file_load_warning(const QString &title, const QStringList &dropped, const QStringList &notices)
{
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
        text << heading << countsLine(dropped);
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

void MainWindow::show_file_load_warnings(const QString &title, const QStringList &dropped, const QStringList &notices)
{
    if (dropped.isEmpty() && notices.isEmpty())
        return;
    QUserPrompt::askQuestion(this, file_load_warning(title, dropped, notices));
}
