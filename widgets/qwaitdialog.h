#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QEventLoop;
class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QVBoxLayout;

// The one modal wait box of the program. The code that starts a piece of work
// creates it, connects its completion and failure signals to accept() and
// systemReject(), runs exec() and deletes it afterwards: exec() returns 1 when
// the work was done and 0 when it failed or was cancelled.
//
// mode 0 shows a progress bar, mode 1 a busy animation (any other value both).
// The user can end the wait (cancel button, Escape, closing the window) only
// while the cancel button is shown; the program can always end it.
//
// The counter (progress, maxProgress) counts the steps of the work; reaching
// the maximum with incProgress() accepts. How far the device has got with the
// request now being served is shown apart from it (setRequestProgress) and
// never moves the counter nor ends the wait: a percentage is no step.
//
// A result that arrives before exec() has started its event loop (a completion
// signal emitted synchronously while the request is sent, say) is kept, and
// exec() then returns it at once instead of waiting for ever.
class QWaitDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int progress READ progress WRITE setProgress)
    Q_PROPERTY(int maxProgress READ maxProgress WRITE setMaxProgress)

public:
    QWaitDialog(QWidget *parent, int mode, const QString &text, bool cancelVisible,
                bool extVisible, const QString &extButtonText);
    ~QWaitDialog() override;

    int progress() const { return m_progress; }
    int maxProgress() const { return m_maxProgress; }
    // The figure setRequestProgress() shows, -1 while none is shown.
    int requestProgress() const { return m_requestProgress; }

    void setMode(int mode);

    // Out of sight while a question about the wait is open, and back once it
    // is answered; the wait itself goes on meanwhile. A wait that ends while
    // aside stays hidden.
    void stepAside();
    void comeBack();
    bool isAside() const { return m_aside; }

    // Same contract as QDialog's; see the class comment for early results.
    int exec() override;
    void done(int result) override;
    void setVisible(bool visible) override;

signals:
    void extButtonClicked();

public slots:
    void incProgress();
    void incProgress(int step);
    void setMaxProgress(int maximum);
    void setProgress(int value);
    void setProgress(int value, int maximum);
    // Percent done of the current request (values above 100 show as 100).
    // Cleared when the counter moves or is set: the next request has its own.
    void setRequestProgress(int percent);
    // For a wait on one request that the stick measures itself: its figure
    // is shown on the dialog's own bar (the counter still does not move).
    void setRequestProgressOnBar(bool onBar);
    void setText(const QString &text);
    void setCaption(const QString &caption);
    void setCancelButtonText(const QString &text);
    void setExtButtonText(const QString &text);
    void restoreCaption();
    void restoreCancelButtonText();
    void systemReject();
    void setCancelOperationEnabled(bool enabled);
    void setExtOperationEnabled(bool enabled);
    bool isCancelOperationEnabled();

protected slots:
    // Reached through QDialog::reject() as well (it is virtual): the cancel
    // button, Escape and the close request all end up here.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_animationLabel = nullptr;
    std::unique_ptr<QMovie> m_animation;
    QLabel *m_captionLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_extButton = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QProgressBar *m_requestBar = nullptr;
    int m_progress = 0;
    int m_maxProgress = 100;
    bool m_systemRejected = false;
    int m_requestProgress = -1;
    bool m_requestProgressOnBar = false;
    bool m_aside = false;

    void clearRequestProgress();

    // exec()'s loop while it runs; a result given while no exec() runs and
    // the dialog is hidden is held for the next exec().
    QEventLoop *m_loop = nullptr;
    bool m_hasPendingResult = false;
    int m_pendingResult = 0;
};
