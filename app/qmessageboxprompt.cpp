#include "app/qmessageboxprompt.h"

#include "app/filedialogfit.h"
#include "app/focusmark.h"
#include "app/windowgeometry.h"

#include <QAbstractButton>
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
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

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

// Keeps a window whole on its screen as it grows while shown: a message box
// that opens its details grows downwards, past the screen's edge.
class StaysOnScreen : public QObject
{
public:
    explicit StaysOnScreen(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize && m_window->isVisible())
            keepInside();
        return false;
    }

private:
    void keepInside()
    {
        const QScreen *screen = m_window->screen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        // The frame around the new size: Qt adds the frame's margins to the
        // geometry as it is asked.
        const QRect outer = m_window->frameGeometry();
        const QPoint inside = keepFrameInside(outer, area);
        if (inside != outer.topLeft())
            m_window->move(inside);
    }

    QWidget *m_window;
};

// A box that comes with a list in its details shows the lines of its text
// whole where its screen has room: a box wraps its text at half a screen's
// width, and a list's lines wrapped in two each make a box that no longer
// fits the screen.
void showLinesWhole(QMessageBox &box, const QString &text, const QWidget *parent)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!label || !screen)
        return;
    // As wide as the box may grow (its own limit: the whole of a small
    // screen, else all but 480 pixels and at most 1000), less its icon and
    // margins.
    const int area = screen->availableGeometry().width();
    const int boxLimit = area <= 1024 ? area : std::min(area - 480, 1000);
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    // The label's own margins and indent come on top of the text.
    const QMargins margins = label->contentsMargins();
    const int room = longest + margins.left() + margins.right() + 2 * std::max(0, label->indent()) + 2;
    label->setMinimumWidth(std::max(0, std::min(room, boxLimit - 120)));
}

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
        showLinesWhole(box, question.text, parent);
        new StaysOnScreen(&box);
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
