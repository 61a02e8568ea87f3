/*
 * Splits an update's change text into lines and shows them in a read-only view, with a coloured
 * label in place of a known leading mark. The text goes through linesOf() first, and its result is
 * handed to the constructor, which fills the view once through a text cursor. The constructor
 * applies the limits on count and length again, so a list built some other way is cut as well.
 */
#include "update/qupdatechangesdialog.h"

#include "model/textcut.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

QStringList QUpdateChangesDialog::linesOf(const QString &text)
{
    QStringList lines;
    // Stops at 201 lines, one more than maxLines; that extra line makes the constructor add the
    // ellipsis. Empty lines are skipped and do not count.
    for (int from = 0; from < text.size() && lines.size() <= maxLines;) {
        int end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        if (end > from)
            lines.append(textcut::head(text.mid(from, end - from), maxLineLength));
        from = end + 1;
    }
    return lines;
}

QUpdateChangesDialog::QUpdateChangesDialog(QWidget *parent, const QString &caption, const QStringList &lines)
    : QDialog(parent)
{
    // Its own name on its frame, not the program's.
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    // The label is rich text, so an unescaped caption could act as markup.
    m_caption = new QLabel(QStringLiteral("<h3>") + caption.toHtmlEscaped() + QStringLiteral("</h3>"), this);
    m_caption->setTextFormat(Qt::RichText);
    m_text = new QTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ok = new QPushButton(tr("Ok"), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_ok);
    layout->addWidget(m_caption);
    layout->addWidget(m_text);
    layout->addLayout(row);

    struct Kind
    {
        QChar mark;
        QString label;
        QColor colour;
    };
    const Kind kinds[] = {
        {QLatin1Char('+'), tr("Добавлено:"), QColor(QStringLiteral("green"))},
        {QLatin1Char('*'), tr("Изменено:"), QColor(QStringLiteral("blue"))},
        {QLatin1Char('!'), tr("Исправлено:"), QColor(QStringLiteral("DarkOrange"))},
        {QLatin1Char('-'), tr("Удалено:"), QColor(QStringLiteral("red"))},
        {QLatin1Char('?'), tr("Прочее:"), QColor(QStringLiteral("DarkMagenta"))},
    };

    // The lines come from the update server: they are inserted as text, so
    // no markup or resource reference of theirs is ever interpreted.
    QTextCursor cursor(m_text->document());
    const QTextCharFormat plain = cursor.charFormat();
    bool first = true;
    for (int i = 0; i < qMin(int(lines.size()), maxLines); ++i) {
        // Breaking before each line but the first leaves no empty paragraph at the end.
        if (!first)
            cursor.insertBlock();
        first = false;
        const QString line = textcut::head(lines.at(i), maxLineLength);
        QString text = line;
        for (const Kind &kind : kinds) {
            // The mark gives way to its label: "+New" shows the green label, then "New". A line
            // without a known mark is shown whole.
            if (!line.isEmpty() && line.at(0) == kind.mark) {
                QTextCharFormat coloured = plain;
                coloured.setForeground(kind.colour);
                cursor.insertText(kind.label, coloured);
                text = line.mid(1);
                break;
            }
        }
        // The plain format is passed explicitly, or the text would take on the label's colour.
        cursor.insertText(text, plain);
    }
    if (lines.size() > maxLines) {
        cursor.insertBlock();
        cursor.insertText(textcut::ellipsis(), plain);
    }
}

QUpdateChangesDialog::~QUpdateChangesDialog() = default;
