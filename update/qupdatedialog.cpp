/*
 * Shows the outcome of an update check as a table and records what the user chose to do about it.
 * The constructor builds one row per part, in the order of the list, so a row number is also an
 * index into the stored parts; the slots and the caller rely on that. Buttons inside a row are
 * traced back to it by comparing the signal's sender with the cell widgets. Applying or asking for
 * a version stores the rows and a result code before the dialog closes, and the caller then
 * fetches both with result().
 */
#include "update/qupdatedialog.h"

#include "widgets/quserprompt.h"
#include "model/qexedeviceconfiguration.h"
#include "update/qupdatechangesdialog.h"
#include "update/qversionwidget.h"
#include "model/shownname.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

enum Column { ColumnKind, ColumnCurrent, ColumnLatest, ColumnSize, ColumnCount };

// What a window frame may take at each side.
constexpr int frameAllowance = 8;

// Why the check of a part failed, in words even where the manager had none.
QString failureText(const QUpdateManager::UPDATE_SYSTEM_PART_T &part)
{
    return part.checkError.isEmpty() ? QUpdateDialog::tr("Не удалось связаться с сервером обновлений.")
                                     : part.checkError;
}

} // namespace

// The unit changes at 1024 and at 1048576 bytes: 1023 stays in bytes, 1536 gives 1.50 in the
// second unit and 1048576 gives 1.00 in the third. Zero shows a dash, which sets it apart from the
// "unknown" of a negative size.
QString QUpdateDialog::sizeText(int size)
{
    // No file is smaller than nothing: a negative size is no size at all.
    if (size < 0)
        return tr("Неизвестно");
    const quint32 bytes = quint32(size);
    if (bytes == 0)
        return QStringLiteral("-");
    if (bytes < 1024)
        return tr("%1 Байт").arg(bytes);
    if (bytes <= 0xFFFFF)
        return tr("%1 КБайт").arg(QString::number(double(bytes) / 1024.0, 'f', 2));
    return tr("%1 МБайт").arg(QString::number(double(bytes) / 1048576.0, 'f', 2));
}

// The devices are only read here, to find names, and their pointers are not kept. The parts are
// stored, because the change lists are opened from them later.
QUpdateDialog::QUpdateDialog(QWidget *parent, QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts,
                             QList<const QConfiguration *> devices)
    : QDialog(parent), m_parts(std::move(parts))
{
    setWindowTitle(tr("Обновление компонентов системы"));
    auto *layout = new QVBoxLayout(this);
    m_header = new QLabel(QStringLiteral("<h3>") + tr("Информация по версиям программного обеспечения")
                              + QStringLiteral("</h3>"),
                          this);
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setHorizontalHeaderLabels(
        {tr("Тип"), tr("Текущая версия"), tr("Последняя версия"), tr("Размер обновления")});
    m_apply = new QPushButton(tr("Применить"), this);
    m_cancel = new QPushButton(tr("Отмена"), this);
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_apply);
    row->addWidget(m_cancel);
    m_note = new QLabel(this);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setObjectName(QStringLiteral("checkNote"));
    layout->addWidget(m_header);
    layout->addWidget(m_note);
    layout->addWidget(m_table);
    layout->addLayout(row);

    const QString unknown = tr("Неизвестно");
    for (const QUpdateManager::UPDATE_SYSTEM_PART_T &part : qAsConst(m_parts)) {
        const int r = m_table->rowCount();
        m_table->insertRow(r);

        QString kindText;
        switch (part.kind) {
        case QUpdateManager::UPDATE_SYSTEM_PART_PROGRAM:
            kindText = tr("Программа ") + QStringLiteral("Portivo");
            break;
        case QUpdateManager::UPDATE_SYSTEM_PART_MODEM:
            kindText = tr("USB-stick");
            break;
        case QUpdateManager::UPDATE_SYSTEM_PART_DEVICE:
            for (const QConfiguration *c : qAsConst(devices)) {
                // The list may hold other kinds of configuration; the cast gives null for those
                // and they are passed over. If no unit has the part's address, the row's caption
                // stays empty.
                const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c);
                if (unit && unit->id == quint32(part.address)) {
                    kindText = tr("БУ '%1'").arg(shownName(unit->name));
                    break;
                }
            }
            break;
        default:
            break;
        }
        auto *check = new QCheckBox(kindText);
        check->setChecked(false);

        QString priorityImage = QStringLiteral(":/images/priority_no.png");
        QString priorityText = tr("Обновление не нужно");
        // A row can be ticked only when both versions are known and differ. The texts are compared
        // for equality, not order, so an older version on the server also counts as an update.
        if (part.currentVersion.isEmpty() || part.newVersion.isEmpty() || part.currentVersion == part.newVersion) {
            check->setEnabled(false);
        } else {
            check->setChecked(true);
            switch (part.updateLevel) {
            case 0:
                break;
            case 1:
                priorityImage = QStringLiteral(":/images/priority_low.png");
                priorityText = tr("Рекомендуемое обновление");
                break;
            case 2:
                priorityImage = QStringLiteral(":/images/priority_medium.png");
                priorityText = tr("Важное обновление");
                break;
            // Any level other than 0, 1 and 2 lands here, negative ones included.
            default:
                priorityImage = QStringLiteral(":/images/priority_critical.png");
                priorityText = tr("Критическое обновление");
                break;
            }
        }
        // The table takes ownership of a cell widget, which is why these are created without a
        // parent. The row must already exist for the widget to be placed.
        m_table->setCellWidget(r, ColumnKind, check);

        auto *current = new QVersionWidget(nullptr, part.currentVersion.isEmpty() ? unknown : part.currentVersion,
                                           QIcon(QStringLiteral(":/images/refresh.png")), QImage());
        current->button()->setToolTip(tr("Проверить версию"));
        // Reading the version is offered only where it is still unknown; such a row has its check
        // box disabled.
        current->setButtonVisible(part.currentVersion.isEmpty());
        connect(current, &QVersionWidget::buttonClicked, this, &QUpdateDialog::buttonGetVersionClicked);
        m_table->setCellWidget(r, ColumnCurrent, current);

        const bool known = !part.newVersion.isEmpty();
        auto *latest = new QVersionWidget(nullptr, known ? part.newVersion : unknown,
                                          QIcon(QStringLiteral(":/images/details.png")),
                                          known ? QImage(priorityImage) : QImage());
        latest->button()->setToolTip(tr("Список изменений"));
        // Unlike the check box, this does not need a known current version: the change list can be
        // read even where the update cannot be ticked yet.
        latest->setButtonVisible(known && part.newVersion != part.currentVersion);
        latest->setPriorityToolTip(known ? priorityText : unknown);
        if (!known && part.checkStatus == 2)
            latest->textLabel()->setToolTip(failureText(part));
        connect(latest, &QVersionWidget::buttonClicked, this, &QUpdateDialog::showUpdateDetails);
        m_table->setCellWidget(r, ColumnLatest, latest);

        auto *size = new QLabel(known ? sizeText(part.size) : unknown);
        size->setTextFormat(Qt::PlainText);
        m_table->setCellWidget(r, ColumnSize, size);
    }

    // A check that failed says why above the rows that show "unknown".
    int asked = 0;
    int failed = 0;
    QStringList reasons;
    for (const QUpdateManager::UPDATE_SYSTEM_PART_T &part : qAsConst(m_parts)) {
        // The manager sets 1 for an answer it could read and 2 for a failed check. At 0 the part
        // has no outcome, so it counts neither as asked nor as failed.
        if (part.checkStatus == 0)
            continue;
        ++asked;
        if (part.checkStatus != 2)
            continue;
        ++failed;
        const QString why = failureText(part);
        // Parts that failed for the same reason share one sentence in the note.
        if (!reasons.contains(why))
            reasons.append(why);
    }
    if (failed > 0) {
        // With three parts of status 0, 2 and 2, asked and failed are both 2, so the note says
        // that nothing was received. With 1, 2 and 2 it says that some parts are missing.
        const QString lead = failed == asked ? tr("Сведения об обновлениях не получены.")
                                             : tr("Сведения об обновлениях получены не для всех компонентов.");
        m_note->setText(lead + QLatin1Char(' ') + reasons.join(QLatin1Char(' ')));
    } else {
        m_note->hide();
    }

    connect(m_apply, &QPushButton::clicked, this, &QUpdateDialog::buttonApplyClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QUpdateDialog::buttonCancelClicked);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Has to follow the filling of the rows, since the widths measured next depend on the cell
    // contents.
    m_table->resizeColumnsToContents();
    int width = ColumnCount - 1 + m_table->verticalHeader()->width();
    for (int c = 0; c < ColumnCount; ++c)
        width += m_table->columnWidth(c);
    // Never wider than the screen can show, with the dialog's margins.
    int room = std::numeric_limits<int>::max();
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QMargins margins = layout->contentsMargins();
        // Stays at the largest int when no screen is found, so the width is then not limited. A
        // screen 1920 wide with margins of 9 gives 1920 - 18 - 16 = 1886.
        room = screen->availableGeometry().width() - margins.left() - margins.right() - 2 * frameAllowance;
    }
    // The horizontal scroll bar is off, so the minimum width has to cover the columns, with 5
    // percent to spare: a sum of 800 asks for 840, or for less if the room is smaller.
    m_table->setMinimumWidth(qMin(int(width * 1.05), room));
}

QUpdateDialog::~QUpdateDialog() = default;

// Meant to be read after the dialog has closed. If it is dismissed without a button, by Escape for
// example, the code is still the initial RESULT_CANCEL and the list is empty.
int QUpdateDialog::result(QList<int> &rows) const
{
    rows = chosenRows;
    return resultCode;
}

// Null for a row outside the table, so callers must test the result.
QCheckBox *QUpdateDialog::rowCheckBox(int row) const
{
    return qobject_cast<QCheckBox *>(m_table->cellWidget(row, ColumnKind));
}

void QUpdateDialog::buttonApplyClicked()
{
    chosenRows.clear();
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (QCheckBox *check = rowCheckBox(r); check && check->isChecked())
            chosenRows.append(r);
    // With nothing ticked the dialog stays open after the warning, and the result code is left as
    // it was.
    if (chosenRows.isEmpty()) {
        QUserPrompt::warning(this, tr("Ошибка"), tr("Не выбрано ни одного из компонентов системы для обновления"),
                             QMessageBox::Ok);
        return;
    }
    resultCode = RESULT_UPDATE;
    accept();
}

void QUpdateDialog::buttonCancelClicked()
{
    resultCode = RESULT_CANCEL;
    reject();
}

void QUpdateDialog::buttonGetVersionClicked()
{
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (m_table->cellWidget(r, ColumnCurrent) == sender()) {
            // The one row replaces any selection, so ticks in other rows are dropped when the
            // dialog closes this way.
            chosenRows = {r};
            resultCode = RESULT_GET_VERSION;
            accept();
            return;
        }
    }
}

void QUpdateDialog::showUpdateDetails()
{
    for (int r = 0; r < m_table->rowCount(); ++r) {
        // The signal comes from the whole version widget, not from the button inside it, so the
        // sender can be compared with the cell widget directly.
        if (m_table->cellWidget(r, ColumnLatest) != sender())
            continue;
        QUpdateChangesDialog changes(this, tr("Список изменений"),
                                     QUpdateChangesDialog::linesOf(m_parts.at(r).whatsNew));
        QUserPrompt::exec(&changes);
        return;
    }
}
