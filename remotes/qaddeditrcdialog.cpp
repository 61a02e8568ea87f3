/*
 * Registers a remote control heard by the modem, or edits the owner and photo of a known one. In
 * add mode exec() puts the modem into search and polls it until slotDeviceFound() gets an address
 * not yet in the list, and then shows the form; edit mode fills the form from the given remote
 * control. Both ways end in slotOwnerBtnClicked(). A picked photo is decoded in its own thread,
 * which shares a PhotoJob with the dialog and is counted in PendingReaders. m_listening gates the
 * polls and their answers; m_photoAwaited tells whether a stored photo arriving late may still be
 * shown.
 */
#include "remotes/qaddeditrcdialog.h"

#include "widgets/qchoicedialog.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/savepath.h"
#include "link/modemprotocol.h"
#include "link/qrs232message.h"
#include "link/threadend.h"
#include "remotes/ownerphotoreader.h"
#include "remotes/qrcphotocache.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The id slotDeviceFound() gets when a poll found nothing. It is tested before the id is compared
// or kept, so it never becomes m_id.
constexpr quint32 nothingHeard = 0xFFFFFFFFu;
constexpr int repollMs = 500;
// Longer than repollMs because the next poll puts the search text back: the user has this long to
// read that the remote control is already registered.
constexpr int registeredRepollMs = 3000;
constexpr int photoButtonSize = 100;
constexpr int ownerComboWidth = 200;
// Room the placeholder leaves to the button's border on each side.
constexpr int placeholderInset = 4;

// text goes in as it is, so whatever may hold markup characters has to be escaped first, as
// slotDeviceFound() does with an owner's name.
QString bold(const QString &text)
{
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

QLabel *heading(const QString &text)
{
    return new QLabel(QStringLiteral("<h4>") + text + QStringLiteral("</h4>"));
}

// text broken at spaces into lines of at most width pixels and at most
// height pixels in all; what still does not fit is elided (*elided set).
QString fitText(const QFontMetrics &metrics, int width, int height, const QString &text, bool *elided)
{
    // Whole lines only: a height of 92 with a line spacing of 17 gives 5. The inner bound prevents
    // a division by zero, the outer one keeps one line even when the height is less than a line.
    const int maxLines = std::max(1, height / std::max(1, metrics.lineSpacing()));
    QStringList lines;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty()) {
            const QString longer = lines.last() + QLatin1Char(' ') + word;
            // On the last permitted line the remaining words are appended however wide it gets.
            // None is dropped unnoticed: the line comes out too wide and is elided below.
            if (lines.size() == maxLines || metrics.horizontalAdvance(longer) <= width) {
                lines.last() = longer;
                continue;
            }
        }
        // A new line takes its first word unmeasured; a single word wider than width is caught by
        // the elision below.
        lines << word;
    }
    *elided = false;
    for (QString &line : lines) {
        if (metrics.horizontalAdvance(line) > width) {
            line = metrics.elidedText(line, Qt::ElideRight, width);
            *elided = true;
        }
    }
    // Text without words gives no lines, so an empty string with *elided false.
    return lines.join(QLatin1Char('\n'));
}

// A read of a picked photo, shared by the dialog and the thread that reads.
struct PhotoJob
{
    // The reader's Control holds a bare pointer to this flag, so the job has to live as long as
    // the reading. The thread's own shared_ptr sees to that after the dialog has let go.
    std::atomic<bool> cancel{false};
    // Set after result is complete. Whoever sees true may read result; while it is false the
    // reader may still be writing there.
    std::atomic<bool> done{false};
    OwnerPhotoReader::Result result; // the reader's until done
};

// Readers still running, a cancelled one among them maybe. The program waits
// for them when it ends, a little: each gives up soon after it is told, and
// none can be held by the file (only regular files are read, opened without
// waiting).
struct PendingReaders
{
    // Guards running and threads, which both the window's thread and the readers touch.
    std::mutex mutex;
    std::condition_variable ended;
    // Raised before a reader's thread is started and lowered as the last step of its work, so zero
    // means that no reading is under way or about to begin.
    int running = 0;
    // The readers' threads, until each has gone from the process.
    std::vector<std::shared_ptr<ThreadEnd>> threads;
};

PendingReaders &pendingReaders()
{
    // Never deleted: a reader that outlasts the wait at the program's end still locks this mutex
    // and signals this condition, perhaps while static objects are being destroyed.
    static PendingReaders *readers = new PendingReaders; // outlives every reader
    return *readers;
}

// One limit for all the readers together.
constexpr int readerExitWaitMs = 3000;

// Given to each thread in turn, so several lingering threads add up.
constexpr int readerGoneWaitMs = 200;

// Runs when the application object goes. It first waits for the count to reach zero, then for the
// threads themselves.
void waitForPendingReaders()
{
    PendingReaders &readers = pendingReaders();
    std::unique_lock<std::mutex> lock(readers.mutex);
    // The wait releases the mutex, without which no reader could lower the count. If the time runs
    // out, the threads are not waited for either, as at least one is still at work.
    if (!readers.ended.wait_for(lock, std::chrono::milliseconds(readerExitWaitMs),
                                [&readers] { return readers.running == 0; }))
        return;
    // Their runs are over; their threads may still be winding down.
    const std::vector<std::shared_ptr<ThreadEnd>> threads = std::move(readers.threads);
    readers.threads.clear();
    // The list is this function's own from here on, so the mutex is not held during the waits.
    lock.unlock();
    for (const std::shared_ptr<ThreadEnd> &thread : threads)
        thread->waitGone(readerGoneWaitMs);
}

// Most photos are read before a wait box would be seen.
constexpr int quietReadMs = 250;

// Read beside the window, which keeps painting; a wait box with "Отмена"
// comes up when the reading takes longer. Cancelled, or the wait ended by the
// program, the reader is told to stop and left to end on its own: nothing
// waits for it but the program's end, and that only briefly.
OwnerPhotoReader::Result readPhotoFile(QWidget *parent, const QString &path)
{
    // Initialised once, at the first photo picked, so the exit routine is registered a single time
    // however many photos follow.
    static const bool exitHook = [] {
        qAddPostRoutine(waitForPendingReaders);
        return true;
    }();
    Q_UNUSED(exitHook)

    const auto job = std::make_shared<PhotoJob>();
    OwnerPhotoReader::Control control;
    // The pointer leads into job, not into this function's frame: the reader may go on after the
    // function has returned.
    control.cancel = &job->cancel;
    control.timeLimitMs = OwnerPhotoReader::timeLimitMs();
    const auto end = std::make_shared<ThreadEnd>();
    {
        PendingReaders &readers = pendingReaders();
        std::lock_guard<std::mutex> lock(readers.mutex);
        // Counted before the thread starts. If the reader counted itself, the program's end could
        // see zero while a reader was just about to run.
        ++readers.running;
        // Threads that are gone are dropped at each new read, which keeps the list from growing
        // with every photo picked.
        readers.threads.erase(std::remove_if(readers.threads.begin(), readers.threads.end(),
                                             [](const std::shared_ptr<ThreadEnd> &t) { return t->gone(); }),
                              readers.threads.end());
        readers.threads.push_back(end);
    }
    // Everything is captured by value. After a cancel this function returns at once, and a
    // reference to one of its locals would dangle in the thread.
    QThread *reader = QThread::create([job, path, control, end] {
        end->started();
        job->result = OwnerPhotoReader::readFile(path, QRCPhotoCache::BIG_PHOTO_SIZE, control);
        // This order hands the result over: stored before result was written, done would let the
        // window's thread read a half-written one.
        job->done.store(true);
        // The count goes down last, after job is finished with, so the exit routine does not take
        // the reading for over too early.
        PendingReaders &readers = pendingReaders();
        std::lock_guard<std::mutex> lock(readers.mutex);
        --readers.running;
        readers.ended.notify_all();
    });
    // Nobody joins the thread. Its object belongs to the calling thread, whose event loop deletes
    // it some time after finished.
    QObject::connect(reader, &QThread::finished, reader, &QObject::deleteLater);

    QWaitDialog wait(parent, 1, QAddEditRCDialog::tr("Чтение фотографии..."), true, false, QString());
    // finished is emitted in the reader's thread and therefore queued to this one. A read that
    // ends just after done was found false still closes the box: the event waits until exec() runs
    // its loop.
    QObject::connect(reader, &QThread::finished, &wait, &QWaitDialog::accept);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // A short loop that ends with the reading or after quietReadMs, whichever comes first. A
        // read of 40 ms thus returns without a box; one of 2 s shows it after about 250 ms.
        QEventLoop loop;
        QObject::connect(reader, &QThread::finished, &loop, &QEventLoop::quit);
        // With loop as its context the shot dies with the loop, when the reading was the quicker.
        QTimer::singleShot(quietReadMs, &loop, &QEventLoop::quit);
        // Started after the connections are made, so that even a very quick reader's finished is
        // not missed.
        reader->start();
        // The window paints, but clicks and keys are held back; otherwise the photo button could
        // be pressed again and begin a second read inside this one.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
    // reader may be gone from here on: only job is looked at.
    if (!job->done.load())
        wait.exec();
    // Asked again because the box closes in two ways. If the reading was completed while the user
    // pressed cancel, its result is used; otherwise the reader is told to stop.
    if (!job->done.load()) {
        job->cancel.store(true);
        // A fresh result is returned, as job->result may be written to at this very moment.
        OwnerPhotoReader::Result cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    return job->result;
}

} // namespace

// Only the address of rcs is kept, and slotDeviceFound() goes through the list at each answer that
// names a remote control. The list must outlive the dialog, and changes to it are seen.
QAddEditRCDialog::QAddEditRCDialog(QWidget *parent, const QList<QRemoteControl> &rcs, const QStringList &knownOwners,
                                   QRCPhotoCache *photoCache)
    : QDialog(parent), m_rcList(&rcs), m_photoCache(photoCache)
{
    buildAddMode(knownOwners);
}

// The values are copied, so rc is not needed afterwards. With a null rc the members keep their
// defaults and the form is built all the same.
QAddEditRCDialog::QAddEditRCDialog(QWidget *parent, const QRemoteControl *rc, QRCPhotoCache *photoCache)
    : QDialog(parent), m_photoCache(photoCache)
{
    if (rc) {
        m_id = rc->id();
        m_group = rc->group();
        m_ownerName = rc->ownerName();
        m_workMode = rc->workMode();
        m_system = int(rc->system());
        m_scriptAction = rc->scriptAction();
    }
    buildEditMode();
}

// The widgets belong to the dialog through their layouts and go with it.
QAddEditRCDialog::~QAddEditRCDialog() = default;

void QAddEditRCDialog::makePhotoButton()
{
    // Created without a parent; the grid of the mode being built takes it over.
    m_photoButton = new QToolButton;
    m_photoButton->setFixedSize(photoButtonSize, photoButtonSize);
    // 100 - 6 = 94 pixels leave 3 on each side, so the icon stays clear of the 2 pixel border.
    m_photoButton->setIconSize(QSize(photoButtonSize - 6, photoButtonSize - 6));
    m_photoButton->setStyleSheet(QStringLiteral("QToolButton {border: 2px solid black;border-radius: 5px;}"
                                                "QToolButton:focus {border-color: palette(highlight);}"));
    m_photoButton->setCursor(Qt::PointingHandCursor);
    showPlaceholder();
}

// The button is small for the placeholder in some languages and fonts: it
// is broken into lines, in a font up to a fifth smaller where a word is
// wider than the button, and what still does not fit is elided with the
// whole text in the tooltip.
void QAddEditRCDialog::showPlaceholder()
{
    const QString placeholder = tr("Фото владельца");
    // 100 - 2 * 4 = 92 pixels each way for the text.
    const int inner = photoButtonSize - 2 * placeholderInset;
    const QFont base = font();
    QFont shown = base;
    QString text;
    bool elided = false;
    // At most five tries: 100, 95, 90, 85 and 80 percent. The first that fits whole is taken;
    // after the last one the elided text stays.
    for (int percent = 100; percent >= 80; percent -= 5) {
        // Each try starts from the dialog's font again, so the reductions do not multiply.
        shown = base;
        // A font is sized in points or in pixels, and the measure not in use reads -1. 9 points at
        // 80 percent become 7.2; 13 pixels at 95 percent become 12, as the division drops the
        // rest.
        if (base.pointSizeF() > 0)
            shown.setPointSizeF(base.pointSizeF() * percent / 100);
        else if (base.pixelSize() > 0)
            shown.setPixelSize(std::max(1, base.pixelSize() * percent / 100));
        text = fitText(QFontMetrics(shown), inner, inner, placeholder, &elided);
        if (!elided)
            break;
    }
    m_photoButton->setFont(shown);
    m_photoButton->setText(text);
    m_photoButton->setToolTip(elided ? placeholder : QString());
}

// Header, the light frame with its grid, and the button row with the
// buttons pushed to the right; each mode adds its own buttons.
void QAddEditRCDialog::buildFrame(const QString &title, const QString &header)
{
    setWindowTitle(title);
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_headerLabel = new QLabel(QStringLiteral("<h3>") + header + QStringLiteral("</h3>"));
    m_headerLabel->setMargin(6);
    m_frame = new QFrame;
    m_frame->setBackgroundRole(QPalette::Light);
    m_frame->setAutoFillBackground(true);
    m_grid = new QGridLayout(m_frame);
    // The main layout has no margins and no spacing (the frame reaches the
    // edges); the buttons keep the style's distance to each other and to
    // the edges.
    const auto metric = [this](QStyle::PixelMetric which, int fallback) {
        // A style may answer a negative number when it has no single value for a layout distance;
        // the fallback stands in then.
        const int value = style()->pixelMetric(which, nullptr, this);
        return value >= 0 ? value : fallback;
    };
    m_bottomLayout = new QHBoxLayout;
    m_bottomLayout->setSpacing(metric(QStyle::PM_LayoutHorizontalSpacing, 6));
    m_bottomLayout->setContentsMargins(metric(QStyle::PM_LayoutLeftMargin, 9), metric(QStyle::PM_LayoutTopMargin, 9),
                                       metric(QStyle::PM_LayoutRightMargin, 9),
                                       metric(QStyle::PM_LayoutBottomMargin, 9));
    m_bottomLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_mainLayout->addWidget(m_headerLabel);
    m_mainLayout->addWidget(m_frame);
    m_mainLayout->addLayout(m_bottomLayout);
}

// All four stages get their widgets, though two are hidden at the end: setStage() and
// setStageResult() go through them without asking which are visible.
void QAddEditRCDialog::buildAddMode(const QStringList &knownOwners)
{
    buildFrame(tr("Новый пульт"), tr("Мастер добавления новых пультов"));
    m_cancelButton = new QPushButton(tr("Отмена"));
    m_bottomLayout->addWidget(m_cancelButton);

    m_stageHeading = heading(tr("Этап"));
    m_resultHeading = heading(tr("Результат"));
    makePhotoButton();
    m_grid->addWidget(m_stageHeading, 0, 0, Qt::AlignBottom);
    m_grid->addWidget(m_photoButton, 0, 1, Qt::AlignHCenter);
    m_grid->addWidget(m_resultHeading, 0, 3, Qt::AlignBottom);

    m_listenLabel = new QLabel(tr("Прослушивание"));
    m_infoLabel = new QLabel;
    m_repeatButton = new QPushButton(tr("Повторный поиск"));
    m_listenResult = new QLabel;
    m_workModeLabel = new QLabel(tr("Выбор режима работы"));
    m_workModeCombo = new QComboBox;
    m_workModeOk = new QPushButton(tr("Ок"));
    m_workModeResult = new QLabel;
    m_scriptLabel = new QLabel(tr("Выбор фиксированной команды"));
    m_scriptCombo = new QComboBox;
    m_scriptOk = new QPushButton(tr("Ок"));
    m_scriptResult = new QLabel;
    m_ownerLabel = new QLabel(tr("Назначение владельца"));
    m_ownerCombo = new QComboBox;
    m_applyButton = new QPushButton(tr("Применить"));
    m_ownerResult = new QLabel;

    // The place in a row is the grid column: stage, input, button, result. Grid row 0 holds the
    // headings and the photo, so the owner's row, index 3 here, lands in grid row 4.
    const QList<QList<QWidget *>> rows{{m_listenLabel, m_infoLabel, m_repeatButton, m_listenResult},
                                       {m_workModeLabel, m_workModeCombo, m_workModeOk, m_workModeResult},
                                       {m_scriptLabel, m_scriptCombo, m_scriptOk, m_scriptResult},
                                       {m_ownerLabel, m_ownerCombo, m_applyButton, m_ownerResult}};
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows.at(row).size(); ++column)
            m_grid->addWidget(rows.at(row).at(column), row + 1, column);

    fillWorkModes();
    fillScriptActions();
    m_ownerCombo->addItems(knownOwners);
    m_ownerCombo->setEditable(true);
    m_ownerCombo->setMinimumWidth(ownerComboWidth);
    // Filling an empty combo box selects its first item. Without this and the next line the first
    // known owner would stand in the field as if chosen.
    m_ownerCombo->setCurrentIndex(-1);
    m_ownerCombo->setEditText(QString());

    connect(m_workModeOk, &QPushButton::clicked, this, &QAddEditRCDialog::slotTypeBtnClicked);
    connect(m_scriptOk, &QPushButton::clicked, this, &QAddEditRCDialog::slotScriptBtnClicked);
    // The slot's returned bool goes unused here: a repeated search that ends without success
    // leaves the dialog open with the address found before.
    connect(m_repeatButton, &QPushButton::clicked, this, &QAddEditRCDialog::slotStartBtnClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QAddEditRCDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &QAddEditRCDialog::slotOwnerBtnClicked);
    connect(m_photoButton, &QToolButton::clicked, this, &QAddEditRCDialog::slotOwnerPhotoClicked);

    for (const STAGE_T stage : {STAGE_LISTEN, STAGE_WORK_MODE, STAGE_SCRIPT_ACTION, STAGE_OWNER})
        setStageResult(stage, false);
    setStage(STAGE_LISTEN);
    // Every RC added here gets work mode 0 and fixed command 0.
    for (QWidget *w : {static_cast<QWidget *>(m_workModeLabel), static_cast<QWidget *>(m_workModeResult),
                       static_cast<QWidget *>(m_workModeCombo), static_cast<QWidget *>(m_workModeOk),
                       static_cast<QWidget *>(m_scriptLabel), static_cast<QWidget *>(m_scriptResult),
                       static_cast<QWidget *>(m_scriptCombo), static_cast<QWidget *>(m_scriptOk)})
        w->hide();
}

void QAddEditRCDialog::buildEditMode()
{
    buildFrame(tr("Редактирование пульта"), tr("Редактирование свойств пульта"));
    m_applyButton = new QPushButton(tr("Применить"));
    m_cancelButton = new QPushButton(tr("Отмена"));
    m_bottomLayout->addWidget(m_applyButton);
    m_bottomLayout->addWidget(m_cancelButton);

    makePhotoButton();
    m_infoLabel = new QLabel;
    m_workModeLabel = new QLabel(tr("Режим работы"));
    m_workModeCombo = new QComboBox;
    m_scriptLabel = new QLabel(tr("Фиксированная команда"));
    m_scriptCombo = new QComboBox;
    m_ownerLabel = new QLabel(tr("Имя владельца"));
    m_ownerCombo = new QComboBox;
    m_grid->addWidget(m_photoButton, 0, 1, Qt::AlignHCenter);
    m_grid->addWidget(m_infoLabel, 1, 1);
    m_grid->addWidget(m_workModeLabel, 2, 0);
    m_grid->addWidget(m_workModeCombo, 2, 1);
    m_grid->addWidget(m_scriptLabel, 3, 0);
    m_grid->addWidget(m_scriptCombo, 3, 1);
    m_grid->addWidget(m_ownerLabel, 4, 0);
    m_grid->addWidget(m_ownerCombo, 4, 1);

    updateInfoLabel();
    fillWorkModes();
    fillScriptActions();
    // The present owner is the one entry. Being current when the box becomes editable, it is also
    // the text the user starts from.
    m_ownerCombo->addItem(m_ownerName);
    m_ownerCombo->setCurrentIndex(0);
    m_ownerCombo->setEditable(true);
    m_ownerCombo->setMinimumWidth(ownerComboWidth);

    connect(m_cancelButton, &QPushButton::clicked, this, &QAddEditRCDialog::reject);
    connect(m_applyButton, &QPushButton::clicked, this, &QAddEditRCDialog::slotOwnerBtnClicked);
    // Connected after the lists are filled, so filling them does not run the slot; the call
    // further down sets the first state instead.
    connect(m_workModeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QAddEditRCDialog::slotTypeChanged);
    connect(m_photoButton, &QToolButton::clicked, this, &QAddEditRCDialog::slotOwnerPhotoClicked);

    // Needs m_id and m_system, which the constructor has set before building the form.
    loadPhoto();
    slotTypeChanged();
    for (QWidget *w : {static_cast<QWidget *>(m_workModeLabel), static_cast<QWidget *>(m_workModeCombo),
                       static_cast<QWidget *>(m_scriptLabel), static_cast<QWidget *>(m_scriptCombo)})
        w->hide();
}

// The place in the list is the value of the work mode, 0 to 5, so entries must not be reordered. A
// value outside, say 7, selects the first entry while m_workMode stays 7.
void QAddEditRCDialog::fillWorkModes()
{
    m_workModeCombo->clear();
    m_workModeCombo->addItems({tr("Обычный режим"), tr("Пешеходный режим"), tr("Фиксированная команда"),
                               tr("Фиксированная команда при нажатии 'Вверх'"),
                               tr("Фиксированная команда при нажатии 'Вниз'"),
                               tr("Фиксированная команда при нажатии 'Стоп'")});
    m_workModeCombo->setCurrentIndex(m_workMode >= 0 && m_workMode < m_workModeCombo->count() ? m_workMode : 0);
}

// Here too the place in the list is the value, 0 to 3, and a value outside selects entry 0 without
// changing m_scriptAction.
void QAddEditRCDialog::fillScriptActions()
{
    m_scriptCombo->clear();
    m_scriptCombo->addItems(
        {tr("Пошаговое управление"), tr("Команда 'Вверх'"), tr("Команда 'Вниз'"), tr("Команда 'Стоп'")});
    m_scriptCombo->setCurrentIndex(m_scriptAction >= 0 && m_scriptAction < m_scriptCombo->count() ? m_scriptAction
                                                                                                  : 0);
}

void QAddEditRCDialog::updateInfoLabel()
{
    // The arg() with several arguments fills the markers in one pass, so a percent sign inside the
    // system's name is not taken for a marker.
    m_infoLabel->setText(tr("Адрес %1, группа %2 (%3)")
                             .arg(QString::number(m_id), QString::number(m_group),
                                  QRemoteControl::systemName(m_system)));
}

// Enables the widgets of one stage and disables those of the others. Edit mode has no stages and
// does not create the listening and result widgets, hence the early return.
void QAddEditRCDialog::setStage(STAGE_T stage)
{
    if (!isAddMode())
        return;
    const bool listen = stage == STAGE_LISTEN;
    m_listenLabel->setEnabled(listen);
    m_infoLabel->setEnabled(listen);
    m_listenResult->setEnabled(listen);
    // Also open at the owner stage, so that another remote control can be searched for before the
    // form is applied.
    m_repeatButton->setEnabled(listen || stage == STAGE_OWNER);
    for (QWidget *w : {static_cast<QWidget *>(m_workModeLabel), static_cast<QWidget *>(m_workModeResult),
                       static_cast<QWidget *>(m_workModeCombo), static_cast<QWidget *>(m_workModeOk)})
        w->setEnabled(stage == STAGE_WORK_MODE);
    for (QWidget *w : {static_cast<QWidget *>(m_scriptLabel), static_cast<QWidget *>(m_scriptResult),
                       static_cast<QWidget *>(m_scriptCombo), static_cast<QWidget *>(m_scriptOk)})
        w->setEnabled(stage == STAGE_SCRIPT_ACTION);
    for (QWidget *w : {static_cast<QWidget *>(m_ownerLabel), static_cast<QWidget *>(m_ownerResult),
                       static_cast<QWidget *>(m_applyButton), static_cast<QWidget *>(m_ownerCombo)})
        w->setEnabled(stage == STAGE_OWNER);
}

// Writes the stage's state in its result label, green when done and red when not. buildEditMode()
// creates none of these labels, so callers outside add mode's own steps ask isAddMode() first.
void QAddEditRCDialog::setStageResult(STAGE_T stage, bool done)
{
    QLabel *label = nullptr;
    QString text;
    switch (stage) {
    case STAGE_LISTEN:
        label = m_listenResult;
        text = done ? tr("Прослушан") : tr("Не прослушан");
        break;
    case STAGE_WORK_MODE:
        label = m_workModeResult;
        text = done ? tr("Выбран") : tr("Не выбран");
        break;
    case STAGE_SCRIPT_ACTION:
        label = m_scriptResult;
        text = done ? tr("Выбран") : tr("Не выбран");
        break;
    case STAGE_OWNER:
        label = m_ownerResult;
        text = done ? tr("Завершен") : tr("Не пройден");
        break;
    }
    if (!label)
        return;
    label->setText((done ? QStringLiteral("<font color=#00ff00>") : QStringLiteral("<font color=#ff0000>")) + text
                   + QStringLiteral("</font>"));
}

// A fixed command goes with modes 2 to 5. For any other index, -1 included, its list is disabled
// and put back to entry 0; m_scriptAction itself is not touched.
void QAddEditRCDialog::slotTypeChanged()
{
    const int mode = m_workModeCombo->currentIndex();
    const bool fixed = mode >= 2 && mode <= 5;
    m_scriptCombo->setEnabled(fixed);
    m_scriptLabel->setEnabled(fixed);
    if (!fixed)
        m_scriptCombo->setCurrentIndex(0);
}

void QAddEditRCDialog::slotTypeBtnClicked()
{
    m_workMode = m_workModeCombo->currentIndex() & 0xFF;
    setStageResult(STAGE_WORK_MODE, true);
    if (m_workMode >= 2 && m_workMode <= 5) {
        setStage(STAGE_SCRIPT_ACTION);
        m_scriptCombo->setFocus();
        m_scriptOk->setDefault(true);
    } else {
        // Modes 0 and 1 take no fixed command, so that stage counts as done and is skipped.
        setStageResult(STAGE_SCRIPT_ACTION, true);
        setStage(STAGE_OWNER);
        m_ownerCombo->setFocus();
        m_applyButton->setDefault(true);
    }
}

// Keeps the chosen list index as the fixed command and opens the owner stage, the last one.
void QAddEditRCDialog::slotScriptBtnClicked()
{
    m_scriptAction = m_scriptCombo->currentIndex() & 0xFF;
    setStageResult(STAGE_SCRIPT_ACTION, true);
    setStage(STAGE_OWNER);
    m_ownerCombo->setFocus();
    m_applyButton->setDefault(true);
}

void QAddEditRCDialog::slotOwnerBtnClicked()
{
    const QString text = m_ownerCombo->currentText();
    // length() counts UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as two. Exactly MaxOwnerLength passes. The 59 in the message is plain text and has to
    // follow that constant.
    if (text.length() > MaxOwnerLength) {
        QUserPrompt::warning(this, tr("Ошибка"),
                             tr("Информация о владельце пульта не должна быть длиннее 59 символов. Текущая длина ")
                                 + QString::number(text.length()) + QStringLiteral("."),
                             QMessageBox::Ok);
        // The dialog stays open with the long text in the field, and m_ownerName keeps its former
        // value.
        return;
    }
    // Edit mode keeps the stored work mode and fixed command: their rows
    // are hidden, so nothing the user did can have changed them, and a
    // value outside the lists must not be reset behind the user's back.
    m_ownerName = text;
    if (isAddMode())
        setStageResult(STAGE_OWNER, true);
    accept();
}

// Runs once in edit mode and after every successful search in add mode. Without a cache it leaves
// photo as it is.
void QAddEditRCDialog::loadPhoto()
{
    if (!m_photoCache)
        return;
    photo = m_photoCache->bigPhoto(int(m_id), m_system);
    showPhoto();
    // The cache may still be reading the picture. The button then shows what bigPhoto() gave for
    // now, and storedPhotoRead() brings the rest. The flag is set anew for each address, so a wait
    // for an earlier one ends here.
    m_photoAwaited = m_photoCache->isReading(int(m_id), m_system, true);
    if (m_photoAwaited)
        connect(m_photoCache, &QRCPhotoCache::signal_photo_changed, this, &QAddEditRCDialog::storedPhotoRead,
                Qt::UniqueConnection);
}

// The signal names the photo it is about, so those of other remote controls are passed over. While
// isReading() still holds, the wait goes on to a later signal. The connection stays afterwards;
// the cleared flag makes the slot ignore what follows.
void QAddEditRCDialog::storedPhotoRead(int serial, int system)
{
    if (!m_photoAwaited || serial != int(m_id) || system != m_system
        || m_photoCache->isReading(serial, system, true))
        return;
    m_photoAwaited = false;
    photo = m_photoCache->bigPhoto(serial, system);
    showPhoto();
}

// Keeps the rule slotOwnerPhotoClicked() relies on: the button's text is empty exactly when a
// photo is shown. Without one showPlaceholder() sets text and tooltip.
void QAddEditRCDialog::showPhoto()
{
    if (!photo.isNull()) {
        m_photoButton->setIcon(QIcon(QPixmap::fromImage(photo)));
        m_photoButton->setText(QString());
        m_photoButton->setToolTip(QString());
    } else {
        m_photoButton->setIcon(QIcon());
        showPlaceholder();
    }
}

void QAddEditRCDialog::slotOwnerPhotoClicked()
{
    const bool shown = m_photoButton->text().isEmpty();
    // Index 0 means picking a file in both lists, index 1 removing the photo, offered only when
    // one is shown. The tests below therefore need not know which list was used.
    const QStringList choices = shown ? QStringList{tr("Изменить фотографию"), tr("Удалить фотографию")}
                                      : QStringList{tr("Установить фотографию")};
    QList<int> chosen;
    {
        // The inner block ends the choice box before a file dialog or the reading's wait box comes
        // up.
        QChoiceDialog dialog(this, false, choices, tr("Фотография владельца"),
                             tr("Выберите одну из возможных операций над фотографией владельца пульта"));
        QUserPrompt::exec(&dialog);
        chosen = dialog.selectedIndexes();
    }
    if (chosen.isEmpty())
        return;
    if (chosen.first() == 0) {
        const QString name =
            QUserPrompt::getOpenFileName(this, tr("Открытие фотографии"), pictures_folder(), FileFilters::photo());
        if (name.isEmpty())
            return;
        const OwnerPhotoReader::Result read = readPhotoFile(this, name);
        // Tested before the image: a cancelled read has a null image too, but no error text, and
        // would bring up an empty warning.
        if (read.cancelled)
            return;
        if (read.image.isNull()) {
            // The photo shown, and stored, stays what it was.
            QUserPrompt::warning(this, tr("Ошибка"), read.error);
            return;
        }
        // The stored photo, if still on its way, no longer replaces it.
        m_photoAwaited = false;
        // Only this member changes; nothing is written to m_photoCache from here.
        photo = read.image;
        showPhoto();
    } else if (chosen.first() == 1 && shown) {
        // Without this a stored photo still being read would come back after the user removed it.
        m_photoAwaited = false;
        photo = QImage();
        showPhoto();
    }
}

void QAddEditRCDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The owner is what is typed here: the mode rows stay hidden, and a
    // hidden widget holding the focus would swallow the keys.
    if (m_ownerCombo && m_ownerCombo->isEnabled())
        m_ownerCombo->setFocus(Qt::OtherFocusReason);
}

// In add mode the search comes before the form is shown. If the modem does not answer or the
// search is cancelled, the caller gets Rejected and the form does not appear.
int QAddEditRCDialog::exec()
{
    if (isAddMode() && !slotStartBtnClicked())
        return QDialog::Rejected;
    return QDialog::exec();
}

// This slot and the two below pass on how a sent command ended as signals of the dialog. The wait
// box that has to react exists only while slotStartBtnClicked() runs and connects itself to them
// there.
void QAddEditRCDialog::slotCommandTimeout() { emit signalNoAnswer(); }

void QAddEditRCDialog::slotBadAnswer() { emit signalBadAnswer(); }

void QAddEditRCDialog::slotGoodAnswer() { emit signalGoodAnswer(); }

// One wait box serves two waits: first for the modem to accept the search mode, then for a remote
// control to be heard. What closes it with success is exchanged between them.
bool QAddEditRCDialog::slotStartBtnClicked()
{
    QWaitDialog wait(parentWidget(), 1, tr("Установка режима работы"), false, false, QString());
    const QMetaObject::Connection good = connect(this, &QAddEditRCDialog::signalGoodAnswer, &wait, &QWaitDialog::accept);
    connect(this, &QAddEditRCDialog::signalNoAnswer, &wait, &QWaitDialog::systemReject);
    connect(this, &QAddEditRCDialog::signalBadAnswer, &wait, &QWaitDialog::systemReject);
    connect(this, &QAddEditRCDialog::signalSetWaitDialogMessage, &wait, &QWaitDialog::setText);

    QRS232Message frame;
    // The command is 16 bits wide and goes low byte first: 0x0123 would be passed as 0x23, then
    // 0x01.
    frame.buildShortFrame(0, quint8(MODEM_COMMAND_SET_MODE & 0xFF), quint8(MODEM_COMMAND_SET_MODE >> 8),
                          MODEM_MODE_RC_SEARCH, 0, 0, 0);
    frame.setExpectedAnswer(MODEM_STATUS_OK);
    emit signalSendUsartCommand(frame);
    if (wait.exec() != QDialog::Accepted)
        return false;

    // Each poll is answered with a good status of its own, which would close the box as if
    // something had been heard. The connections for no answer and a bad answer stay, so a failed
    // poll ends the search.
    disconnect(good);
    connect(this, &QAddEditRCDialog::signalDeviceFound, &wait, &QWaitDialog::accept);
    // Must precede the first poll, which slotRequestFoundDevice() would otherwise drop.
    m_listening = true;
    wait.setCancelOperationEnabled(true);
    slotRequestFoundDevice();
    const int heard = wait.exec();
    // Lowered before the outcome is looked at: however the wait ended, a late answer or a poll
    // timer still running then does nothing.
    m_listening = false;
    if (heard != QDialog::Accepted)
        return false;

    setStageResult(STAGE_LISTEN, true);
    // Straight to the owner: the rows of the two stages between are hidden.
    setStage(STAGE_OWNER);
    m_ownerCombo->setFocus();
    m_applyButton->setDefault(true);
    // m_id and m_system are those of the new remote control by now. After a repeated search this
    // also replaces the photo shown for the one before.
    loadPhoto();
    return true;
}

void QAddEditRCDialog::slotRequestFoundDevice()
{
    // The timer set by slotDeviceFound() is not stopped when the search ends, so it may still fire
    // afterwards.
    if (!m_listening)
        return;
    const QString tessel = bold(tr("Tessel"));
    const QString lumen = bold(tr("Lumen 2"));
    const QString first =
        tr("<br>- Для добавления пультов %1%2%3 нажмите и удерживайте в течение 4 секунд на пульте кнопку.")
            .arg(tessel, QString(), QString());
    const QString second =
        tr("<br>- Для добавления пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.").arg(lumen)
        + tr(". Для добавления пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд").arg(lumen);
    // Sent with every poll, since the box may still show that a remote control is already
    // registered.
    emit signalSetWaitDialogMessage(tr("Поиск нового пульта...%1%2").arg(first, second));

    QRS232Message frame;
    frame.buildDataFrame(MODEM_COMMAND_FIND_RC, 1, nullptr, 0);
    frame.setExpectedAnswer(MODEM_STATUS_OK);
    emit signalSendUsartCommand(frame);
}

// Takes the answer to a poll. Nothing heard: poll again after 500 ms. Already in the list: say so
// and poll again after 3 s. New: keep its values and end the wait.
void QAddEditRCDialog::slotDeviceFound(uint id, ushort group, QRemoteControl::RC_SYSTEM_T system, uchar rcClass,
                                       QString owner)
{
    Q_UNUSED(rcClass)
    if (!m_listening)
        return;
    // The next poll on a precise timer: a coarse one fires up to a
    // twentieth of the wait early.
    const auto pollAgainAfter = [this](int ms) {
        // One timer, made at first need and found again by its name. Starting it while it runs
        // begins the time anew, so two polls are never pending on it at once.
        auto *timer = findChild<QTimer *>(QStringLiteral("repoll"), Qt::FindDirectChildrenOnly);
        if (!timer) {
            timer = new QTimer(this);
            timer->setObjectName(QStringLiteral("repoll"));
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            connect(timer, &QTimer::timeout, this, &QAddEditRCDialog::slotRequestFoundDevice);
        }
        timer->start(ms);
    };
    if (id == nothingHeard) {
        pollAgainAfter(repollMs);
        return;
    }
    m_ownerCombo->setEditText(owner);
    if (m_rcList) {
        for (const QRemoteControl &rc : *m_rcList) {
            // Address and system together make the identity: the same address in another system is
            // a different remote control.
            if (rc.id() == id && rc.system() == system) {
                emit signalSetWaitDialogMessage(
                    tr("Данный пульт уже зарегистрирован на пользователя '%1'.<br>Поиск пульта будет "
                       "автоматически продолжен через несколько секунд.")
                        .arg(bold(rc.ownerName().toHtmlEscaped())));
                pollAgainAfter(registeredRepollMs);
                return;
            }
        }
    }
    // Kept only once the list has been searched, so a registered remote control does not overwrite
    // the address found before.
    m_system = int(system);
    m_id = id;
    m_group = group;
    updateInfoLabel();
    // Accepts the wait box, and slotStartBtnClicked() goes on after its second exec().
    emit signalDeviceFound();
}
