/*
 * Sends the static helpers to the prompt in use and guards the time a modal box is up. Questions
 * and text inputs are counted while open and remember the close round they began in, so
 * closeOpenQuestions can void their answers by raising the round and then having the prompt take
 * its boxes down. File dialogs and the program's own dialogs get only a FocusReturn, so they are
 * neither counted nor voided. The shared state is plain variables without a lock, so calls belong
 * on one thread.
 */
#include "widgets/quserprompt.h"

#include "widgets/focusreturn.h"
#include "widgets/qmessageboxprompt.h"

#include <QList>

#include <algorithm>
#include <initializer_list>

namespace {

QUserPrompt *installed = nullptr;
int openCount = 0;
// Goes up with every closeOpenQuestions.
quint64 closeRound = 0;

// A question for as long as it is open: counted, and told apart when it
// was closed meanwhile.
class OpenQuestion
{
public:
    // The round is fixed here: a question opened in round 4 is closed once the round is 5, while
    // one asked after that starts at 5 and is still open.
    OpenQuestion() : m_round(closeRound) { ++openCount; }
    ~OpenQuestion() { --openCount; }
    OpenQuestion(const OpenQuestion &) = delete;
    OpenQuestion &operator=(const OpenQuestion &) = delete;
    bool closed() const { return closeRound != m_round; }

private:
    const quint64 m_round;
};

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

void QUserPrompt::closeOpen() {}

QUserPrompt &QUserPrompt::current()
{
    static QMessageBoxPrompt boxes;
    return installed ? *installed : boxes;
}

// Nothing here deletes either pointer, so an installed prompt must live until it is replaced.
// Passing the returned value back in restores the earlier state, null included.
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
    return askQuestion(parent, q);
}

QMessageBox::StandardButton QUserPrompt::askQuestion(QWidget *parent, const Question &question)
{
    const FocusReturn back(parent);
    // Must exist before the prompt runs: closeOpenQuestions is called from inside the box's event
    // loop and does nothing while the count is zero.
    const OpenQuestion open;
    const QMessageBox::StandardButton answer = current().ask(parent, question);
    // The round decides, not the prompt: even a prompt whose closeOpen does nothing has its answer
    // replaced by the Escape one.
    return open.closed() ? escapeAnswer(question) : answer;
}

void QUserPrompt::closeOpenQuestions()
{
    if (openCount == 0)
        return;
    // One step voids all nested questions at once, since each compares the round with its own. It
    // comes before closeOpen so that they already count as closed when their boxes return.
    ++closeRound;
    current().closeOpen();
}

int QUserPrompt::openQuestions()
{
    return openCount;
}

QMessageBox::StandardButton QUserPrompt::escapeAnswer(const Question &question)
{
    QMessageBox::StandardButtons buttons = question.buttons;
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok; // what the box shows when given none
    // An escape button that is not among the shown buttons is ignored, and the choice goes on as
    // if none was given.
    if (question.escapeButton != QMessageBox::NoButton && (buttons & question.escapeButton))
        return question.escapeButton;
    if (buttons & QMessageBox::Cancel)
        return QMessageBox::Cancel;

    QList<QMessageBox::StandardButton> present;
    // Each standard button is a single bit, so shifting left visits them one by one.
    for (uint b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1) {
        if (buttons & b)
            present << QMessageBox::StandardButton(b);
    }
    if (present.size() == 1)
        return present.first();

    // Then the one rejecting button, then the one "no" button.
    auto onlyOne = [&present](std::initializer_list<QMessageBox::StandardButton> role) {
        QMessageBox::StandardButton found = QMessageBox::NoButton;
        for (QMessageBox::StandardButton b : present) {
            if (std::find(role.begin(), role.end(), b) == role.end())
                continue;
            // A second match makes the choice ambiguous, so the role gives nothing: No with
            // NoToAll yields NoButton.
            if (found != QMessageBox::NoButton)
                return QMessageBox::NoButton;
            found = b;
        }
        return found;
    };
    const QMessageBox::StandardButton reject = onlyOne({QMessageBox::Close, QMessageBox::Abort});
    if (reject != QMessageBox::NoButton)
        return reject;
    // Yes and No reach this point and give No. Save and Discard match neither role, so the result
    // is NoButton and callers must expect that.
    return onlyOne({QMessageBox::No, QMessageBox::NoToAll});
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
    // Filled in place of the caller's string, so *answer stays untouched when the input is
    // cancelled or closed.
    QString entered;
    const FocusReturn back(parent);
    const OpenQuestion open;
    // The order matters: closed() is read only after the input has returned, or a close during it
    // would go unnoticed.
    const bool ok = current().askText(parent, q, &entered) && !open.closed();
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
    const FocusReturn back(parent);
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
    const FocusReturn back(parent);
    return current().askFile(parent, q);
}

int QUserPrompt::exec(QDialog *dialog)
{
    if (!dialog)
        return 0;
    // The focus goes by the dialog's own parent, as the caller passes no other widget.
    const FocusReturn back(dialog->parentWidget());
    return current().runDialog(dialog);
}
