#include "app/qmessageboxprompt.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>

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
