#include "widgets/qmessageboxprompt.h"

#include "widgets/filedialogfit.h"
#include "widgets/focusmark.h"
#include "widgets/windowgeometry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// The folder itself when it is there, else the nearest folder above it
// that is (the home folder when none is).
QString existingFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QDir::homePath();
    QString path = QFileInfo(folder).absoluteFilePath();
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return QDir::homePath();
        path = parent;
    }
    return path;
}

} // namespace

namespace {

// Keeps a box in the list of open ones while it runs.
class Showing
{
public:
    Showing(QList<QPointer<QDialog>> &open, QDialog *dialog) : m_open(open), m_dialog(dialog)
    {
        m_open.append(dialog);
    }
    ~Showing() { m_open.removeAll(m_dialog); }
    Showing(const Showing &) = delete;
    Showing &operator=(const Showing &) = delete;

private:
    QList<QPointer<QDialog>> &m_open;
    QPointer<QDialog> m_dialog;
};

// A box that comes with a list in its details, fitted to its screen each
// time it takes a new size (it sizes itself as it is shown, as its details
// open or close, as its font or style changes):
// - the lines of its text whole where the screen has room: a box wraps its
//   text at half a screen's width, and a list's lines wrapped in two each
//   make a box that no longer fits the screen. The label is widened to the
//   longest line; where the box then stays narrower than its contents (it
//   keeps to a width limit of its own), the label gives up the difference;
// - its details as high as the screen leaves room for (they open a few
//   lines high whatever the screen);
// - the whole frame inside the screen: a box grows downwards, past the
//   screen's edge.
// Only what the box shows of itself is used: without the label (found by
// its text) the box keeps its own width and is still fitted otherwise.
class FitsScreen : public QObject
{
public:
    FitsScreen(QMessageBox *box, QLabel *label, const QString &text) : QObject(box), m_box(box), m_label(label)
    {
        m_details = box->findChild<QTextEdit *>();
        if (m_details)
            m_least = m_details->minimumHeight();
        if (m_label) {
            const QFontMetrics metrics(m_label->font());
            int longest = 0;
            for (const QString &line : text.split(QLatin1Char('\n')))
                longest = std::max(longest, metrics.horizontalAdvance(line));
            // The label's own margins and indent come on top of the text.
            const QMargins margins = m_label->contentsMargins();
            m_wanted = longest + margins.left() + margins.right() + 2 * std::max(0, m_label->indent()) + 2;
        }
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && !m_busy && m_box->isVisible()) {
            if (event->type() == QEvent::Show)
                widenLabel();
            else if (event->type() == QEvent::Resize)
                fit();
        }
        return false;
    }

private:
    QRect area() const
    {
        const QScreen *screen = m_box->screen();
        if (!screen && m_box->parentWidget())
            screen = m_box->parentWidget()->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    }

    // Before the box sizes itself for the first time on this screen.
    void widenLabel()
    {
        const QRect available = area();
        if (m_label && available.isValid())
            m_label->setMinimumWidth(std::max(0, std::min(m_wanted, available.width())));
    }

    void fit()
    {
        const QScopedValueRollback<bool> busy(m_busy, true);
        const QRect available = area();
        if (!available.isValid())
            return;
        const QMargins frame = windowFrame(m_box);
        QLayout *layout = m_box->layout();
        // As wide as the box made itself, and its frame on the screen.
        const int widest = std::min(m_box->width(), available.width() - frame.left() - frame.right());
        if (m_label && layout && m_label->minimumWidth() > 0) {
            const int over = layout->totalMinimumSize().width() - widest;
            if (over > 0) {
                m_label->setMinimumWidth(std::max(0, m_label->minimumWidth() - over));
                relayout();
            }
        }
        if (m_details && m_details->isVisible()) {
            const int rest = m_box->height() - m_details->height();
            // Its lines, and its frame around them.
            const int content = int(std::ceil(m_details->document()->size().height())) + m_details->height()
                                - m_details->viewport()->height();
            const int height = QMessageBoxPrompt::detailsHeight(available.height() - frame.top() - frame.bottom(),
                                                                rest, content, m_least,
                                                                m_details->fontMetrics().lineSpacing());
            if (height != m_details->height()) {
                m_details->setFixedHeight(height);
                relayout();
            }
        }
        if (layout && m_box->width() > widest) {
            // A box as wide as a small screen leaves its frame outside: its
            // text wraps in the width that is left.
            layout->activate();
            m_box->setFixedSize(widest, layout->hasHeightForWidth() ? layout->totalHeightForWidth(widest)
                                                                    : layout->totalMinimumSize().height());
        }
        const QRect outer = m_box->frameGeometry();
        const QPoint inside = keepFrameInside(outer, available);
        if (inside != outer.topLeft())
            m_box->move(inside);
    }

    // The box sizes itself again at once, not after this frame is shown.
    void relayout()
    {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_box, &request);
    }

    QMessageBox *m_box;
    QPointer<QLabel> m_label;
    QPointer<QTextEdit> m_details;
    int m_wanted = 0;
    int m_least = 0;
    bool m_busy = false;
};

// Fits a file dialog to its columns once, as it is shown: its parts are laid
// out by then, and the window is not yet on the screen.
class FitsColumnsOnShow : public QObject
{
public:
    explicit FitsColumnsOnShow(QFileDialog *dialog) : QObject(dialog), m_dialog(dialog)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show && !m_done) {
            m_done = true;
            if (const QScreen *screen = m_dialog->screen())
                fitFileDialogColumns(m_dialog, screen->availableGeometry(), windowFrame(m_dialog));
        }
        return false;
    }

private:
    QFileDialog *m_dialog;
    bool m_done = false;
};

} // namespace

QMessageBox::StandardButton QMessageBoxPrompt::ask(QWidget *parent, const Question &question)
{
    QMessageBox box(question.icon, question.title, question.text, question.buttons, parent);
    if (question.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(question.defaultButton);
    if (question.escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(question.escapeButton);
    for (auto it = question.buttonTexts.cbegin(); it != question.buttonTexts.cend(); ++it) {
        if (QAbstractButton *button = box.button(it.key()))
            button->setText(it.value());
    }
    if (!question.details.isEmpty()) {
        box.setDetailedText(question.details);
        // The box's own list takes no focus: the keyboard could open it but
        // never scroll it.
        if (auto *list = box.findChild<QTextEdit *>()) {
            list->setFocusPolicy(Qt::StrongFocus);
            FocusMark::attach(list);
        }
        new FitsScreen(&box, textLabel(box, question.text), question.text);
        // The details button is one more button: Escape still gives the
        // answer it gives without it.
        if (question.escapeButton == QMessageBox::NoButton) {
            const QMessageBox::StandardButton escape = escapeAnswer(question);
            if (escape != QMessageBox::NoButton)
                box.setEscapeButton(escape);
        }
    }
    const Showing showing(m_open, &box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool QMessageBoxPrompt::askText(QWidget *parent, const TextQuestion &question, QString *answer)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(question.title);
    dialog.setLabelText(question.label);
    dialog.setTextEchoMode(question.echo);
    dialog.setTextValue(question.text);
    // Exactly as big as its label, line and buttons: a dialog that can grow
    // shows an empty strip under its buttons.
    dialog.sizeHint(); // builds the layout
    if (QLayout *layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    const Showing showing(m_open, &dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (answer)
        *answer = dialog.textValue();
    return true;
}

QString QMessageBoxPrompt::askFile(QWidget *parent, const FileQuestion &question)
{
    // Given the folder by itself, the dialog shows it with an empty name;
    // given in the constructor, a folder that is not there would become
    // the file name.
    QFileDialog dialog(parent, question.title, QString(), question.filter);
    dialog.setDirectory(existingFolder(question.dir));
    dialog.setAcceptMode(question.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!question.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(question.defaultSuffix);
    new FitsColumnsOnShow(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QLabel *QMessageBoxPrompt::textLabel(const QMessageBox &box, const QString &text) const
{
    if (text.isEmpty())
        return nullptr;
    const QList<QLabel *> labels = box.findChildren<QLabel *>();
    for (QLabel *label : labels)
        if (label->text() == text)
            return label;
    return nullptr;
}

int QMessageBoxPrompt::detailsHeight(int available, int rest, int content, int least, int line)
{
    // What the screen leaves beside the rest of the box, and no more than
    // two fifths of it: the box stays a box on a tall screen.
    const int room = std::min(available * 2 / 5, available - rest);
    if (room >= least)
        return std::min(std::max(content, least), room);
    // Where even the box's own few lines do not fit, fewer: the box stays
    // on the screen, down to three lines.
    return std::max(room, std::min(least, 3 * std::max(1, line)));
}

int QMessageBoxPrompt::runDialog(QDialog *dialog)
{
    return dialog->exec();
}

void QMessageBoxPrompt::closeOpen()
{
    // A copy: each one closing leaves the list once its exec() returns.
    const QList<QPointer<QDialog>> open = m_open;
    for (const QPointer<QDialog> &dialog : open)
        if (dialog)
            dialog->reject();
}
