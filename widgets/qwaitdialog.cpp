/*
 * Runs a modal wait on a local event loop and turns the end of the work into the return value of
 * exec(). Accepting, rejecting and a full counter all lead to done(), which either keeps the
 * result for a later exec() or lets QDialog hide the dialog. Hiding passes through setVisible(),
 * and that is what quits the loop. m_loop marks a running wait, while m_aside marks a hide that
 * must not end it. The percentage of the current request is held apart from the counter and
 * cleared by the calls that change the counter.
 */
#include "widgets/qwaitdialog.h"

#include "widgets/focusreturn.h"

#include <QEventLoop>
#include <QLabel>
#include <QLoggingCategory>
#include <QMovie>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// A program fault in the use of the common dialogs.
Q_LOGGING_CATEGORY(lcWidgets, "portivo.widgets", QtWarningMsg)

QWaitDialog::QWaitDialog(QWidget *parent, int mode, const QString &text, bool cancelVisible,
                         bool extVisible, const QString &extButtonText)
    : QDialog(parent)
{
    m_layout = new QVBoxLayout(this);
    m_animation = std::make_unique<QMovie>(QStringLiteral(":/images/wait_anim.gif"));
    m_animationLabel = new QLabel(this);
    m_progressBar = new QProgressBar(this);
    m_requestBar = new QProgressBar(this);

    m_captionLabel = new QLabel(QStringLiteral("<h2>") + tr("Пожалуйста, подождите")
                                    + QStringLiteral("</h2>"),
                                this);
    m_textLabel = new QLabel(QStringLiteral("<h3>") + text + QStringLiteral("</h3>"), this);

    m_extButton = new QPushButton(extButtonText, this);
    m_cancelButton = new QPushButton(tr("Отмена"), this);

    m_animation->start();

    // A splash screen window gets no title bar or frame, so the style sheet draws the border.
    setWindowFlags(Qt::SplashScreen);
    setStyleSheet(QStringLiteral("QDialog {border: 2px solid black;border-radius: 5px;}"));

    m_captionLabel->setAlignment(Qt::AlignHCenter);
    m_animationLabel->setAlignment(Qt::AlignHCenter);
    m_textLabel->setWordWrap(true);

    m_layout->addWidget(m_captionLabel);
    m_layout->addWidget(m_animationLabel);
    m_layout->addWidget(m_textLabel);
    m_layout->addWidget(m_progressBar);
    m_progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar {border: 2px solid grey; border-radius: 5px;text-align: center;}"));
    // Below the counter, shown only while the device reports a figure.
    m_layout->addWidget(m_requestBar);
    m_requestBar->setStyleSheet(m_progressBar->styleSheet());
    m_requestBar->setRange(0, 100);
    m_requestBar->setFormat(tr("Выполнение операции USB-stick: %p%"));
    m_requestBar->hide();

    connect(m_cancelButton, &QPushButton::clicked, this, &QWaitDialog::reject);
    connect(m_extButton, &QPushButton::clicked, this, &QWaitDialog::extButtonClicked);

    m_layout->addWidget(m_extButton);
    m_layout->addWidget(m_cancelButton);

    setCancelOperationEnabled(cancelVisible);
    m_extButton->setVisible(extVisible);

    m_animationLabel->setMovie(m_animation.get());
    // start() has already loaded the first frame, which gives the label its minimum size. If the
    // image cannot be loaded, the pixmap is null and both minimums are 0.
    const QPixmap frame = m_animation->currentPixmap();
    m_animationLabel->setMinimumHeight(frame.height());
    m_animationLabel->setMinimumWidth(frame.width());

    setMode(mode);
}

// The widgets are children of the dialog; only the animation needs freeing,
// after the label that shows it is gone. A dialog deleted while it waits
// ends its exec().
QWaitDialog::~QWaitDialog()
{
    if (m_loop)
        m_loop->exit();
    // m_animation is destroyed after this body and the base class deletes the children later
    // still, so without this line the label would outlive its movie.
    delete m_animationLabel;
    m_animationLabel = nullptr;
}

void QWaitDialog::setMode(int mode)
{
    if (mode == 0) {
        m_animationLabel->hide();
        m_progressBar->setValue(0);
        m_progressBar->show();
    } else if (mode == 1) {
        m_animationLabel->show();
        m_progressBar->hide();
    }
}

// QDialog::exec() cannot take a result that arrives while show() runs (a
// platform may deliver posted events there): it would hide the dialog and then
// wait on the hidden dialog for ever. This loop is checked after show().
int QWaitDialog::exec()
{
    // A nested call would overwrite m_loop, and the outer wait could no longer be ended. The -1
    // differs from both Accepted (1) and Rejected (0).
    if (m_loop) {
        qCWarning(lcWidgets, "QWaitDialog::exec: recursive call");
        return -1;
    }
    if (m_hasPendingResult) {
        // The work ended before anyone waited for it: nothing to show.
        m_hasPendingResult = false;
        // Calls the base directly, because done() of this class would store the result again while
        // the dialog is hidden.
        QDialog::done(m_pendingResult);
        return result();
    }

    // Before show(): the window the keyboard goes back to is the one that
    // has it now.
    const FocusReturn back(parentWidget());
    // Closing must not delete the dialog before its result is read; the deletion asked for is made
    // up for at the end.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    const bool wasShowModal = testAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_ShowModal, true);
    // A plain hide() ends the wait without setting a result, and exec() then returns 0 instead of
    // a value left from an earlier run.
    setResult(0);

    // Code run by show() or the loop may delete the dialog. The loop is on the stack and outlives
    // it; the guard turns null, and no member may be touched after that.
    QPointer<QWaitDialog> guard(this);
    QEventLoop loop;
    // Set before show(), so that a result arriving during it goes to QDialog::done() and is not
    // stored as pending.
    m_loop = &loop;
    show();
    // Quitting a loop that has not started has no lasting effect, so a wait already over is
    // recognised by the hidden dialog.
    if (guard && isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!guard)
        return QDialog::Rejected;
    m_loop = nullptr;

    setAttribute(Qt::WA_ShowModal, wasShowModal);
    const int r = result();
    if (deleteOnClose)
        delete this;
    return r;
}

void QWaitDialog::stepAside()
{
    if (!m_loop || !isVisible())
        return;
    // Must come before hide(), which reaches setVisible(false) and would otherwise quit the loop.
    m_aside = true;
    hide();
}

// done() clears m_aside, so a wait that ended in the meantime stops at the first check and the
// dialog stays hidden.
void QWaitDialog::comeBack()
{
    if (!m_aside)
        return;
    m_aside = false;
    if (m_loop)
        show();
}

void QWaitDialog::done(int result)
{
    // The wait ends here: hidden aside, it is not shown again.
    m_aside = false;
    // Of several early results the last one wins. QDialog::done() is not called yet, so finished()
    // is emitted only when exec() takes the result.
    if (!m_loop && !isVisible()) {
        m_hasPendingResult = true;
        m_pendingResult = result;
        setResult(result);
        return;
    }
    QDialog::done(result);
}

void QWaitDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible && m_loop && !m_aside)
        m_loop->exit();
}

void QWaitDialog::incProgress()
{
    incProgress(1);
}

// The end is decided by m_progress, since the bar ignores values beyond its range. With a maximum
// of 10 and both at 8, a step of 5 makes m_progress 13 and accepts, while the bar stays at 8.
void QWaitDialog::incProgress(int step)
{
    clearRequestProgress();
    m_progress += step;
    m_progressBar->setValue(m_progressBar->value() + step);
    if (m_progress >= m_maxProgress)
        accept();
}

void QWaitDialog::setMaxProgress(int maximum)
{
    clearRequestProgress();
    m_maxProgress = maximum;
    m_progressBar->setMaximum(maximum);
}

// Does not accept even when the value reaches the maximum; only incProgress() does.
void QWaitDialog::setProgress(int value)
{
    clearRequestProgress();
    m_progress = value;
    m_progressBar->setValue(value);
}

void QWaitDialog::setProgress(int value, int maximum)
{
    clearRequestProgress();
    // The maximum goes first: with the bar still at 100, a value of 150 out of 200 would be
    // ignored.
    m_progressBar->setMaximum(maximum);
    m_progressBar->setValue(value);
    m_progress = value;
    m_maxProgress = maximum;
}

void QWaitDialog::setRequestProgressOnBar(bool onBar)
{
    m_requestProgressOnBar = onBar;
}

void QWaitDialog::setRequestProgress(int percent)
{
    // Clamping keeps -1 free to mean that no figure is shown: -5 becomes 0 and 130 becomes 100.
    m_requestProgress = qBound(0, percent, 100);
    if (m_requestProgressOnBar) {
        m_progressBar->setValue(qMin(m_requestProgress, m_progressBar->maximum()));
        return;
    }
    m_requestBar->setValue(m_requestProgress);
    // isHidden() reads the bar's own state even while the dialog is not shown, so the resize
    // happens only when the bar appears.
    if (m_requestBar->isHidden()) {
        m_requestBar->show();
        adjustSize();
    }
}

void QWaitDialog::clearRequestProgress()
{
    // Spares a resize on each counter step when there is no figure to clear.
    if (m_requestProgress < 0)
        return;
    m_requestProgress = -1;
    m_requestBar->hide();
    adjustSize();
}

void QWaitDialog::setText(const QString &text)
{
    m_textLabel->setText(text);
    adjustSize();
}

void QWaitDialog::setCaption(const QString &caption)
{
    m_captionLabel->setText(QStringLiteral("<h2>") + caption + QStringLiteral("</h2>"));
    adjustSize();
}

void QWaitDialog::setCancelButtonText(const QString &text)
{
    m_cancelButton->setText(text);
}

void QWaitDialog::setExtButtonText(const QString &text)
{
    m_extButton->setText(text);
}

void QWaitDialog::restoreCaption()
{
    setCaption(tr("Пожалуйста, подождите"));
}

void QWaitDialog::restoreCancelButtonText()
{
    m_cancelButton->setText(tr("Отмена"));
}

void QWaitDialog::systemReject()
{
    // Set before reject(), which would otherwise ignore the call while the cancel button is
    // hidden.
    m_systemRejected = true;
    reject();
}

void QWaitDialog::setCancelOperationEnabled(bool enabled)
{
    m_cancelButton->setVisible(enabled);
    adjustSize();
}

void QWaitDialog::setExtOperationEnabled(bool enabled)
{
    m_extButton->setVisible(enabled);
    adjustSize();
}

bool QWaitDialog::isCancelOperationEnabled()
{
    // isHidden(), not isVisible(): the state holds while the dialog itself is hidden.
    return !m_cancelButton->isHidden();
}

// A refused call leaves the wait running. An accepted one goes on to done() with 0, so an early
// failure is kept like an early success.
void QWaitDialog::reject()
{
    if (isCancelOperationEnabled() || m_systemRejected)
        QDialog::reject();
}

void QWaitDialog::showEvent(QShowEvent *event)
{
    // The button text setters do not resize the dialog, so texts changed before a show are fitted
    // here.
    adjustSize();
    QDialog::showEvent(event);
}
