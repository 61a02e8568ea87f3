#include "widgets/filedialogfit.h"

#include "widgets/windowgeometry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVector>

#include <algorithm>
#include <numeric>

namespace {

// The columns of the dialog's detail view.
enum Column { Name = 0, Size = 1, Type = 2, Date = 3 };

// The widest texts the size column writes: the system's way, as the
// dialog's file model writes them, just below each unit's step.
QStringList sizeTexts()
{
    const QLocale locale = QLocale::system();
    QStringList texts;
    qint64 unit = 1;
    for (int step = 0; step < 5; ++step, unit *= 1024)
        texts << locale.formattedDataSize(unit * 1000 - 1) << locale.formattedDataSize(unit * 1024 - 1);
    return texts;
}

// A text of the file dialog's own, from Qt's translation; the context is
// no literal, so that the program's translation files do not take it in.
QString dialogText(const char *text, const char *disambiguation = nullptr)
{
    static const char context[] = "QFileDialog";
    return QCoreApplication::translate(context, text, disambiguation);
}

// A folder, a file without suffix and a file of each suffix the filters name,
// as the dialog's file model writes them.
QStringList typeTexts(const QFileDialog *dialog)
{
    QStringList texts{dialogText("Folder", "All other platforms"), dialogText("File")};
    static const QRegularExpression suffix(QStringLiteral("\\*\\.([^\\s;()]+)"));
    for (const QString &filter : dialog->nameFilters()) {
        QRegularExpressionMatchIterator it = suffix.globalMatch(filter);
        while (it.hasNext())
            texts << dialogText("%1 File").arg(it.next().captured(1));
    }
    return texts;
}

// The last day of each month of this year, late in the evening, the
// system's short way.
QStringList dateTexts()
{
    const QLocale locale = QLocale::system();
    const int year = QDate::currentDate().year();
    QStringList texts;
    for (int month = 1; month <= 12; ++month)
        texts << locale.toString(QDateTime(QDate(year, month, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    return texts;
}

// The width the view gives a cell that shows text, margins included.
int cellWidth(const QTreeView *view, const QString &text)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.widget = view;
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
}

} // namespace

void fitFileDialogColumns(QFileDialog *dialog, const QRect &available, const QMargins &frame)
{
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view || !view->isVisible())
        return;
    QHeaderView *header = view->header();

    // Every column at least as wide as it is now (the user's own widths come
    // back from the dialog's settings), its heading and its widest text.
    QVector<int> widths(header->count(), 0);
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        int width = header->sectionSize(column);
        if (column != Name) {
            width = std::max(width, header->sectionSizeHint(column));
            const QStringList texts = column == Size ? sizeTexts()
                                      : column == Type ? typeTexts(dialog)
                                      : column == Date ? dateTexts()
                                                       : QStringList();
            for (const QString &text : texts)
                width = std::max(width, cellWidth(view, text));
        }
        widths[column] = width;
    }

    // The view's frame and a vertical scroll bar, which a longer folder
    // brings, around the columns.
    int chrome = view->width() - view->viewport()->width();
    if (!view->verticalScrollBar()->isVisible())
        chrome += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
    const int columns = std::accumulate(widths.cbegin(), widths.cend(), 0);
    const int growth = std::max(0, columns + chrome - view->width());
    const QSize wanted(dialog->width() + growth, dialog->height());
    const QSize fitted = fitWindowSize(wanted, available, frame);

    // Too narrow an area: the name gives way, down to a dozen characters.
    const int shortfall = wanted.width() - fitted.width();
    if (shortfall > 0 && widths.size() > Name && !header->isSectionHidden(Name)) {
        const int least = std::max(header->sectionSizeHint(Name),
                                   view->fontMetrics().averageCharWidth() * 12 + view->iconSize().width());
        widths[Name] = std::max(std::min(widths[Name], least), widths[Name] - shortfall);
    }
    for (int column = 0; column < widths.size(); ++column)
        if (!header->isSectionHidden(column) && header->sectionSize(column) != widths[column])
            header->resizeSection(column, widths[column]);

    const QSize grown = fitted - dialog->size();
    const QPoint was = dialog->pos();
    dialog->resize(fitted);
    // A dialog about to appear is centred on its parent at its new size as
    // it shows; one on the screen already, or placed, stays centred where it
    // was, inside the area, frame included.
    if (!dialog->testAttribute(Qt::WA_Mapped) && !dialog->testAttribute(Qt::WA_Moved))
        return;
    const QSize outer = fitted.grownBy(frame);
    const QPoint at = was - QPoint(grown.width() / 2, grown.height() / 2);
    dialog->move(keepFrameInside(QRect(at, outer), available));
}
