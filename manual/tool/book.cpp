#include "book.h"

#include "model/programversion.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int dpi = 300;
// Lengths in text formats are pixels of a 96 dpi screen (the screen the
// pictures were taken on, too); the layout scales them to the PDF's dots.
constexpr double screenDpi = 96.0;
constexpr double dots = dpi / screenDpi;
const QString fontFamily = QStringLiteral("DejaVu Sans");
const QColor headingColour(0x1f, 0x3a, 0x5f);

double mm(double value)
{
    return value * screenDpi / 25.4;
}

double pt(double value)
{
    return value * screenDpi / 72.0;
}

struct Heading
{
    QTextBlock block;
    int level = 0;
};

// A picture on a landscape page of its own, and the caption that goes with
// it. The empty paragraph that holds its page in the text names it by its
// index, in this property of its format.
struct Landscape
{
    QImage image;
    QString caption;
};
constexpr int landscapeProperty = QTextFormat::UserProperty + 1;

// The size in screen pixels of a picture taken at any device pixel ratio.
QSizeF logicalSize(const QImage &image)
{
    return QSizeF(image.size()) / image.devicePixelRatio();
}

// A picture scaled below this to fit the text has type too small to read
// on paper: it goes on a landscape page.
constexpr double smallestInText = 0.85;

class Layout
{
public:
    Layout(QTextDocument &doc, QPdfWriter &writer) : m_doc(doc), m_writer(writer) {}

    bool build(const QString &markdown, const QMap<QString, QImage> &pictures, QString *error);
    void paint();
    QString title() const { return m_title; }

private:
    double pageHeight() const { return m_pageSize.height(); }
    // In the PDF's dots, as the page size and the layout's positions.
    double textWidth() const { return m_pageSize.width() - (m_left + m_right) * dots; }
    int pageOf(double y) const { return int(y / pageHeight()); }
    // The pages a block's lines are drawn on. A line that does not fit goes
    // over to the next page, while the block's own rectangle still begins on
    // the page before: the lines tell.
    int firstPage(const QTextBlock &block) const
    {
        const QTextLayout *lines = block.layout();
        if (lines && lines->lineCount() > 0 && block.document()->frameAt(block.position()) == m_doc.rootFrame())
            return pageOf(lines->position().y() + lines->lineAt(0).y() + 1);
        return pageOf(m_doc.documentLayout()->blockBoundingRect(block).top() + 1);
    }
    int lastPage(const QTextBlock &block) const
    {
        const QTextLayout *lines = block.layout();
        if (lines && lines->lineCount() > 0 && block.document()->frameAt(block.position()) == m_doc.rootFrame()) {
            const QTextLine last = lines->lineAt(lines->lineCount() - 1);
            return pageOf(lines->position().y() + last.y() + last.height() - 1);
        }
        return pageOf(m_doc.documentLayout()->blockBoundingRect(block).bottom() - 1);
    }

    bool placePictures(const QMap<QString, QImage> &pictures, QString *error);
    void paintHead(QPainter &painter, const QSizeF &page, double side, int p, const QString &chapter);
    void paintLandscape(QPainter &painter, const Landscape &landscape, int p, const QString &chapter);
    void continueLists();
    void styleBlocks();
    void placeTitle();
    void styleTables();
    void makeContents();
    // Lays the whole text out anew: a changed text is otherwise laid out
    // lazily, and positions asked for meanwhile may be those of before.
    void relayout()
    {
        m_doc.markContentsDirty(0, m_doc.characterCount());
        m_doc.pageCount();
    }
    void keepWithNext();
    bool numberContents();

    QTextDocument &m_doc;
    QPdfWriter &m_writer;
    QSizeF m_pageSize;
    double m_left = mm(20);
    double m_right = mm(20);
    double m_top = mm(22);
    double m_bottom = mm(20);
    QString m_markdown;
    QString m_title;
    QList<Heading> m_headings;
    // The contents table, filled with page numbers once they are known.
    QTextTable *m_contents = nullptr;
    int m_contentsPage = -1;
    QList<QTextBlock> m_kept;
    QList<QTextBlock> m_steps;
    QList<Landscape> m_landscapes;
};

bool Layout::build(const QString &markdown, const QMap<QString, QImage> &pictures, QString *error)
{
    m_doc.setUndoRedoEnabled(false);
    QFont base(fontFamily);
    base.setPointSizeF(10);
    m_doc.setDefaultFont(base);
    m_pageSize = QSizeF(m_writer.width(), m_writer.height());
    // Measured for the PDF from the start; paginated only once every format
    // is set, since each change to a paginated text lays it out again.
    m_doc.documentLayout()->setPaintDevice(&m_writer);
    m_doc.setIndentWidth(mm(6));
    m_markdown = markdown;
    m_doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);

    QTextFrameFormat root = m_doc.rootFrame()->frameFormat();
    root.setLeftMargin(m_left);
    root.setRightMargin(m_right);
    root.setTopMargin(m_top);
    root.setBottomMargin(m_bottom);
    m_doc.rootFrame()->setFrameFormat(root);

    QElapsedTimer clock;
    clock.start();
    const auto trace = [&clock](const char *what) {
        if (qEnvironmentVariableIsSet("PORTIVO_MANUAL_TRACE"))
            std::fprintf(stderr, "%6lld ms  %s\n", clock.restart(), what);
    };
    {
        QTextCursor batch(&m_doc);
        batch.beginEditBlock();
        const bool placed = placePictures(pictures, error);
        if (placed) {
            continueLists();
            styleBlocks();
            placeTitle();
            styleTables();
            makeContents();
        }
        batch.endEditBlock();
        if (!placed)
            return false;
    }
    trace("styles");
    m_doc.setPageSize(m_pageSize);
    relayout();
    trace("laid out");
    keepWithNext();
    trace("kept together");
    if (!numberContents()) {
        *error = QStringLiteral("the table of contents moved the pages it numbers");
        return false;
    }
    trace("numbered");
    if (m_title.isEmpty()) {
        *error = QStringLiteral("the text has no title (a first heading '# ...')");
        return false;
    }
    return true;
}

bool Layout::placePictures(const QMap<QString, QImage> &pictures, QString *error)
{
    struct Found
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Found> found;
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                found.append({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }

    // Qt's reader leaves out a picture without words between the brackets.
    static const QRegularExpression reference(QStringLiteral("!\\[([^\\]]*)\\]\\(([^)\\s]*)"));
    for (auto match = reference.globalMatch(m_markdown); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(1).trimmed().isEmpty()) {
            *error = QStringLiteral("the picture %1 needs a few words between its brackets: ![words](%1)")
                         .arg(m.captured(2));
            return false;
        }
    }

    const double widest = textWidth();
    const double highest = (pageHeight() - (m_top + m_bottom) * dots) * 0.62;
    // Pictures before the first chapter belong to the title page and stay
    // on it, whatever their size.
    int firstChapter = m_doc.characterCount();
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 2) {
            firstChapter = block.position();
            break;
        }
    // From the end: taking a wide picture out of the text moves what follows.
    for (auto f = found.rbegin(); f != found.rend(); ++f) {
        const QString name = f->format.name();
        if (!pictures.contains(name)) {
            *error = QStringLiteral("the text shows a picture that is not taken: %1 (these are: %2)")
                         .arg(name, QStringList(pictures.keys()).join(QStringLiteral(", ")));
            return false;
        }
        const QImage &image = pictures.value(name);
        const QSizeF size = logicalSize(image);
        // At the size it had on the screen, or smaller to fit the text.
        const double scale = std::min({1.0, widest / dots / size.width(), highest / dots / size.height()});
        QTextCursor cursor(&m_doc);
        cursor.setPosition(f->position);
        cursor.setPosition(f->position + f->length, QTextCursor::KeepAnchor);
        const bool alone = cursor.block().text().trimmed().size() == 1;
        if (alone && scale < smallestInText && f->position > firstChapter) {
            cursor.removeSelectedText();
            const QTextBlock block = cursor.block();
            Landscape landscape{image, QString()};
            // The caption: the paragraph in italics right after it, taken
            // into the picture's page.
            const QTextBlock next = block.next();
            bool italic = next.isValid() && !next.text().trimmed().isEmpty() && !next.textList();
            for (auto it = next.begin(); italic && !it.atEnd(); ++it)
                italic = it.fragment().charFormat().fontItalic();
            if (italic) {
                landscape.caption = next.text().trimmed();
                QTextCursor both(&m_doc);
                both.setPosition(block.position() + block.length() - 1);
                both.setPosition(next.position() + next.length() - 1, QTextCursor::KeepAnchor);
                both.removeSelectedText();
            }
            QTextCursor holder(&m_doc);
            holder.setPosition(f->position);
            QTextBlockFormat page = holder.blockFormat();
            page.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
            page.setProperty(landscapeProperty, int(m_landscapes.size()));
            holder.setBlockFormat(page);
            m_landscapes.append(landscape);
            continue;
        }
        m_doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        f->format.setWidth(size.width() * scale);
        f->format.setHeight(size.height() * scale);
        cursor.setCharFormat(f->format);
        // A picture alone in its paragraph stands in the middle, with room
        // around it.
        QTextBlockFormat paragraph = cursor.block().blockFormat();
        if (alone) {
            paragraph.setAlignment(Qt::AlignHCenter);
            paragraph.setTopMargin(pt(4));
            paragraph.setBottomMargin(pt(2));
            cursor.setBlockFormat(paragraph);
            m_kept.append(cursor.block());
        }
    }
    return true;
}

// Qt's reader starts every numbered list at 1; a list the text starts at
// a later number (after a picture between its steps) goes on from the list
// before it.
void Layout::continueLists()
{
    QList<int> starts;
    static const QRegularExpression item(QStringLiteral("^\\s{0,3}(\\d+)[.)]\\s"));
    bool inList = false;
    for (const QString &line : m_markdown.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = item.match(line);
        if (m.hasMatch()) {
            if (!inList)
                starts.append(m.captured(1).toInt());
            inList = true;
        } else if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char(' '))) {
            inList = false;
        }
    }
    QList<QTextList *> lists;
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        if (list && list->format().style() == QTextListFormat::ListDecimal && !lists.contains(list))
            lists.append(list);
    }
    for (int i = 1; i < lists.size() && i < starts.size(); ++i) {
        if (starts.at(i) <= 1)
            continue;
        QList<QTextBlock> items;
        for (int k = 0; k < lists.at(i)->count(); ++k)
            items.append(lists.at(i)->item(k));
        for (const QTextBlock &block : qAsConst(items))
            lists.at(i - 1)->add(block);
        lists[i] = lists.at(i - 1);
    }
}

void Layout::styleBlocks()
{
    bool titlePage = true;
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        const bool picture = m_kept.contains(block);
        if (level == 2)
            titlePage = false;
        if (level >= 1 && level <= 4) {
            QTextCharFormat chars;
            chars.setFontWeight(QFont::Bold);
            chars.setForeground(headingColour);
            chars.setFontPointSize(level == 1 ? 24 : level == 2 ? 16 : level == 3 ? 12 : 10.5);
            QTextCursor whole(block);
            whole.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            whole.mergeCharFormat(chars);
            format.setTopMargin(level == 1 ? mm(25) : level == 2 ? 0 : level == 3 ? pt(12) : pt(8));
            format.setBottomMargin(level == 1 ? pt(18) : pt(level == 2 ? 12 : level == 3 ? 5 : 3));
            if (level == 2)
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            if (level == 1 && m_title.isEmpty())
                m_title = block.text().trimmed();
            // Steps (####) stay out of the contents, but not apart from
            // what they head.
            if (level == 2 || level == 3)
                m_headings.append({block, level});
            else if (level == 4)
                m_steps.append(block);
        } else if (!picture) {
            format.setTopMargin(0);
            format.setBottomMargin(block.textList() ? pt(2.5) : pt(6));
            format.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
        }
        if (titlePage)
            format.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(format);
    }
    // A list's last item keeps the room a paragraph would have below it.
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        if (list && list->item(list->count() - 1) == block) {
            QTextBlockFormat format = block.blockFormat();
            format.setBottomMargin(pt(6));
            QTextCursor(block).setBlockFormat(format);
        }
    }
}

void Layout::placeTitle()
{
    // Room above the title: a block at the top of a page gets no top
    // margin, so a line of almost no height goes first.
    QTextCursor cursor(&m_doc);
    cursor.movePosition(QTextCursor::Start);
    cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
    cursor.movePosition(QTextCursor::Start);
    QTextBlockFormat room;
    room.setLineHeight(1, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(room);
}

void Layout::styleTables()
{
    const QList<QTextFrame *> frames = m_doc.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(pt(0.5));
        format.setBorderBrush(QColor(0x9a, 0xa4, 0xb0));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellSpacing(0);
        format.setCellPadding(pt(3));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setHeaderRowCount(1);
        format.setBottomMargin(pt(8));
        // Each column as wide as its longest text asks, within bounds: a
        // short column of keys beside a long one of explanations.
        const int columns = table->columns();
        QVector<double> wanted(columns, 0);
        // No column narrower than its longest word (a heading such as
        // "Administrator" would break inside it): about 1.4 per cent of
        // the text's width for each letter at this size, and the padding.
        QVector<double> narrowest(columns, 15.0);
        static const QRegularExpression blank(QStringLiteral("\\s+"));
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor text = cell.firstCursorPosition();
                text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                const QString words = text.selectedText();
                wanted[c] = std::max(wanted[c], std::min(double(words.size()), 60.0));
                for (const QString &word : words.split(blank, Qt::SkipEmptyParts))
                    narrowest[c] = std::max(narrowest[c], std::min(1.4 * word.size() + 1.5, 40.0));
            }
        // Shares of the width by what each column asks; a column below its
        // narrowest gets that, and the others share the rest.
        for (double &w : wanted)
            w = std::max(w, 6.0);
        QVector<bool> fixed(columns, false);
        QVector<double> shares(columns, 0);
        for (bool changed = true; changed;) {
            changed = false;
            double rest = 100;
            double asked = 0;
            for (int c = 0; c < columns; ++c) {
                if (fixed.at(c))
                    rest -= narrowest.at(c);
                else
                    asked += wanted.at(c);
            }
            for (int c = 0; c < columns; ++c) {
                shares[c] = fixed.at(c) ? narrowest.at(c) : rest * wanted.at(c) / asked;
                if (!fixed.at(c) && shares.at(c) < narrowest.at(c)) {
                    fixed[c] = true;
                    changed = true;
                }
            }
        }
        wanted = shares;
        double sum = 0;
        for (double w : qAsConst(wanted))
            sum += w;
        QVector<QTextLength> widths;
        for (double w : qAsConst(wanted))
            widths.append(QTextLength(QTextLength::PercentageLength, 100 * w / sum));
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(0, c);
            QTextCharFormat heading = cell.format();
            heading.setBackground(QColor(0xe4, 0xea, 0xf1));
            cell.setFormat(heading);
            QTextCursor text = cell.firstCursorPosition();
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            text.mergeCharFormat(bold);
        }
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                    QTextBlock block = it.currentBlock();
                    if (!block.isValid())
                        continue;
                    QTextBlockFormat paragraph = block.blockFormat();
                    paragraph.setTopMargin(0);
                    paragraph.setBottomMargin(0);
                    paragraph.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
                    paragraph.setAlignment(Qt::AlignLeft);
                    QTextCursor(block).setBlockFormat(paragraph);
                }
            }
    }
}

void Layout::makeContents()
{
    QTextBlock marker;
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
        if (block.text().trimmed() == QLatin1String("[TOC]")) {
            marker = block;
            break;
        }
    if (!marker.isValid())
        return;
    // Only what follows the contents is listed.
    QList<Heading> listed;
    for (const Heading &h : qAsConst(m_headings))
        if (h.block.position() > marker.position())
            listed.append(h);
    m_headings = listed;

    QTextCursor cursor(marker);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    cursor.setBlockFormat(left);
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(pt(1.5));
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 90), QTextLength(QTextLength::PercentageLength, 10)});
    m_contents = cursor.insertTable(std::max(1, int(m_headings.size())), 2, format);
    for (int r = 0; r < m_headings.size(); ++r) {
        const Heading &h = m_headings.at(r);
        QTextCursor title = m_contents->cellAt(r, 0).firstCursorPosition();
        QTextBlockFormat entry;
        entry.setLeftMargin(h.level == 3 ? mm(6) : 0);
        entry.setTopMargin(h.level == 2 && r > 0 ? pt(5) : 0);
        title.setBlockFormat(entry);
        QTextCharFormat chars;
        chars.setFontWeight(h.level == 2 ? QFont::Bold : QFont::Normal);
        title.insertText(h.block.text().trimmed(), chars);
        QTextCursor page = m_contents->cellAt(r, 1).firstCursorPosition();
        QTextBlockFormat right = entry;
        right.setLeftMargin(0);
        right.setAlignment(Qt::AlignRight);
        page.setBlockFormat(right);
        page.insertText(QStringLiteral("0"), chars);
    }
}

void Layout::keepWithNext()
{
    QList<QTextBlock> kept = m_kept + m_steps;
    for (const Heading &h : qAsConst(m_headings))
        kept.append(h.block);
    std::sort(kept.begin(), kept.end(),
              [](const QTextBlock &a, const QTextBlock &b) { return a.position() < b.position(); });
    // A heading or a picture at the foot of a page goes over with what
    // follows it. In the order of the text: a move only pushes on what
    // comes after it, which is looked at afterwards.
    for (const QTextBlock &block : qAsConst(kept)) {
        const QTextBlock next = block.next();
        // Nothing to keep with a chapter that starts its own page.
        if (!next.isValid() || block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore
            || next.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        if (firstPage(next) <= lastPage(block))
            continue;
        // Never when the block already starts its page.
        const double top = m_doc.documentLayout()->blockBoundingRect(block).top();
        if (top - pageOf(top) * pageHeight() <= (m_top + pt(20)) * dots)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
        relayout();
    }
}

bool Layout::numberContents()
{
    if (!m_contents)
        return true;
    // The pages are known now; the numbers, all of the same width in their
    // column, move nothing.
    QList<int> pages;
    for (const Heading &h : qAsConst(m_headings))
        pages.append(firstPage(h.block) + 1);
    QTextCursor batch(&m_doc);
    batch.beginEditBlock();
    for (int r = 0; r < m_headings.size(); ++r) {
        QTextTableCell cell = m_contents->cellAt(r, 1);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        cursor.insertText(QString::number(pages.at(r)));
    }
    batch.endEditBlock();
    relayout();
    for (int r = 0; r < m_headings.size(); ++r)
        if (firstPage(m_headings.at(r).block) + 1 != pages.at(r))
            return false;
    m_contentsPage = firstPage(m_contents->cellAt(0, 0).firstCursorPosition().block());
    return true;
}

// side: the margin left and right, in the text's units.
void Layout::paintHead(QPainter &painter, const QSizeF &page, double side, int p, const QString &chapter)
{
    QFont small(fontFamily);
    small.setPointSizeF(8.5);
    painter.setFont(small);
    painter.setPen(QColor(0x55, 0x5d, 0x66));
    const QFontMetricsF metrics(small, &m_writer);
    const double left = side * dots;
    const double right = page.width() - side * dots;
    const double headBase = (m_top - pt(14)) * dots;
    if (p > m_contentsPage && !chapter.isEmpty()) {
        const QRectF head(left, headBase - metrics.height(), right - left, metrics.height());
        painter.drawText(head, Qt::AlignLeft | Qt::AlignBottom, m_title);
        painter.drawText(head, Qt::AlignRight | Qt::AlignBottom, chapter);
        painter.setPen(QPen(QColor(0xb8, 0xc0, 0xc8), pt(0.5) * dots));
        painter.drawLine(QPointF(left, headBase + pt(3) * dots), QPointF(right, headBase + pt(3) * dots));
        painter.setPen(QColor(0x55, 0x5d, 0x66));
    }
    painter.drawText(QRectF(0, page.height() - (m_bottom - pt(8)) * dots, page.width(), metrics.height()),
                     Qt::AlignHCenter, QString::number(p + 1));
}

void Layout::paintLandscape(QPainter &painter, const Landscape &landscape, int p, const QString &chapter)
{
    // The picture takes what the page gives: narrower margins at the sides.
    const QSizeF page(m_pageSize.height(), m_pageSize.width());
    const double side = mm(15);
    paintHead(painter, page, side, p, chapter);
    QFont font(fontFamily);
    font.setPointSizeF(10);
    font.setItalic(true);
    const QFontMetricsF metrics(font, &m_writer);
    const QRectF area(side * dots, (m_top - pt(4)) * dots, page.width() - 2 * side * dots,
                      page.height() - (m_top - pt(4) + m_bottom) * dots);
    const double captionHeight = landscape.caption.isEmpty() ? 0 : metrics.height() * 2 + pt(6) * dots;
    const QSizeF size = logicalSize(landscape.image) * dots;
    const double scale =
        std::min({1.0, area.width() / size.width(), (area.height() - captionHeight) / size.height()});
    const QSizeF shown = size * scale;
    const double top = area.top() + (area.height() - captionHeight - shown.height()) / 2;
    const QRectF target(area.left() + (area.width() - shown.width()) / 2, top, shown.width(), shown.height());
    painter.drawImage(target, landscape.image);
    if (!landscape.caption.isEmpty()) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), target.bottom() + pt(6) * dots, area.width(), metrics.height() * 2),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, landscape.caption);
    }
}

void Layout::paint()
{
    const int pages = m_doc.pageCount();
    const double width = m_doc.pageSize().width();
    const double height = pageHeight();
    // The chapter each page belongs to, for its head line.
    QVector<QString> chapters(pages);
    for (const Heading &h : qAsConst(m_headings))
        if (h.level == 2)
            for (int p = firstPage(h.block); p < pages; ++p)
                chapters[p] = h.block.text().trimmed();
    QMap<int, const Landscape *> landscapes;
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
        const QVariant which = block.blockFormat().property(landscapeProperty);
        if (which.isValid() && which.toInt() >= 0 && which.toInt() < m_landscapes.size())
            landscapes.insert(firstPage(block), &m_landscapes.at(which.toInt()));
    }

    QPainter painter(&m_writer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int p = 0; p < pages; ++p) {
        const Landscape *landscape = landscapes.value(p);
        if (p > 0) {
            // The page's orientation is the one set when it begins.
            m_writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            m_writer.newPage();
        }
        if (landscape) {
            paintLandscape(painter, *landscape, p, chapters.at(p));
            continue;
        }
        painter.save();
        painter.translate(0, -p * height);
        const QRectF view(0, p * height, width, height);
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        // Only what lies in this page's text area: a picture ending at the
        // foot of the page before is not drawn (clipped away) here again.
        context.clip = view.adjusted(0, m_top * dots - 1, 0, 1 - m_bottom * dots);
        context.palette.setColor(QPalette::Text, Qt::black);
        m_doc.documentLayout()->draw(&painter, context);
        painter.restore();

        // The title page carries no number.
        if (p > 0)
            paintHead(painter, QSizeF(width, height), m_left, p, chapters.at(p));
    }
}

// Qt states the time it was written; the document states its own, in the
// same form (UTC, "D:yyyyMMddhhmmssZ"), so that its bytes and offsets stay.
bool setCreationDate(QByteArray &pdf, const QDateTime &created, QString *error)
{
    static const QByteArray key = "/CreationDate (D:";
    const int at = pdf.indexOf(key);
    const int end = at < 0 ? -1 : pdf.indexOf(')', at);
    const QByteArray stated =
        created.toUTC().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + QByteArrayLiteral("Z");
    if (end < 0 || end - at - key.size() != stated.size()) {
        *error = QStringLiteral("the PDF writer's creation date is not in the expected form");
        return false;
    }
    pdf.replace(at + key.size(), stated.size(), stated);
    return true;
}

} // namespace

bool Book::write(const QString &markdown, const QMap<QString, QImage> &pictures, const QString &pdfPath,
                 const QDateTime &created, QString *error)
{
    QString text = markdown;
    text.replace(QStringLiteral("{{version}}"), programVersionText());

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Portivo ") + programVersionText());
        QTextDocument doc;
        Layout layout(doc, writer);
        if (!layout.build(text, pictures, error))
            return false;
        writer.setTitle(layout.title());
        layout.paint();
    }
    if (!setCreationDate(bytes, created, error))
        return false;
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("could not write %1: %2").arg(pdfPath, file.errorString());
        return false;
    }
    return true;
}
