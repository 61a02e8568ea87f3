#include "app/quserprompt.h"

#include "app/qmessageboxprompt.h"

namespace {

QUserPrompt *installed = nullptr;

} // namespace

QUserPrompt::~QUserPrompt() = default;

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
