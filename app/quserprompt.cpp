#include "app/quserprompt.h"

#include "app/qmessageboxprompt.h"

namespace {

QUserPrompt *installed = nullptr;

} // namespace

QUserPrompt::~QUserPrompt() = default;

bool QUserPrompt::askText(QWidget *, const TextQuestion &, QString *)
{
    return false;
}

QString QUserPrompt::askFile(QWidget *, const FileQuestion &)
{
    return QString();
}

int QUserPrompt::runDialog(QDialog *)
{
    return 0;
}

QUserPrompt &QUserPrompt::current()
{
    static QMessageBoxPrompt boxes;
    return installed ? *installed : boxes;
}

QUserPrompt *QUserPrompt::install(QUserPrompt *prompt)
{
    QUserPrompt *previous = installed;
    installed = prompt;
    return previous;
}

QMessageBox::StandardButton QUserPrompt::ask(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                             const QString &text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    Question q;
    q.icon = icon;
    q.title = title;
    q.text = text;
    q.buttons = buttons;
    q.defaultButton = defaultButton;
    return current().ask(parent, q);
}

QMessageBox::StandardButton QUserPrompt::information(QWidget *parent, const QString &title, const QString &text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    return ask(parent, QMessageBox::Information, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QUserPrompt::warning(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return ask(parent, QMessageBox::Warning, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QUserPrompt::question(QWidget *parent, const QString &title, const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    return ask(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton QUserPrompt::critical(QWidget *parent, const QString &title, const QString &text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton)
{
    return ask(parent, QMessageBox::Critical, title, text, buttons, defaultButton);
}

bool QUserPrompt::getText(QWidget *parent, const QString &title, const QString &label, QString *answer,
                          QLineEdit::EchoMode echo, const QString &text)
{
    TextQuestion q;
    q.title = title;
    q.label = label;
    q.text = text;
    q.echo = echo;
    QString entered;
    const bool ok = current().askText(parent, q, &entered);
    if (ok && answer)
        *answer = entered;
    return ok;
}

QString QUserPrompt::getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    FileQuestion q;
    q.title = title;
    q.dir = dir;
    q.filter = filter;
    return current().askFile(parent, q);
}

QString QUserPrompt::getSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                     const QString &defaultSuffix)
{
    FileQuestion q;
    q.save = true;
    q.title = title;
    q.dir = dir;
    q.filter = filter;
    q.defaultSuffix = defaultSuffix;
    return current().askFile(parent, q);
}

int QUserPrompt::exec(QDialog *dialog)
{
    return dialog ? current().runDialog(dialog) : 0;
}
