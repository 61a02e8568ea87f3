#include "diagnostics/diagnostics.h"

#include "configs/configurations.h"
#include "configs/datasource.h"
#include "configs/qconfigregistry.h"
#include "configs/savepath.h"
#include "diagnostics/qfilterdialog.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "link/versiontext.h"
#include "model/programversion.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qexedevlog.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/safesavefile.h"
#include "model/shownname.h"
#include "stick/requestshape.h"
#include "stick/sticksession.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPair>
#include <QSet>
#include <QTabWidget>

namespace {

constexpr int journalCount = QExeDeviceConfiguration::JournalCount;
constexpr int entriesPerBlock = MODEM_JOURNAL_READ_CONSTANT;
// How long the view waits for an answer still on its way after the block
// dialog closed; the link gives up on a silent stick well before.
constexpr int inFlightWaitMs = 60000;

const char exportKeySetting[] = "/Settings/journal_export_key";
// The key every build shares, so that digests of exported journals can be
// checked by whoever holds it.
const char builtInExportKey[] = "9naHVck6pbd4ZRj2SxphvDTwrzqwo72";

int blocksFor(int entries)
{
    return entries / entriesPerBlock + (entries % entriesPerBlock != 0 ? 1 : 0);
}

// Announced entries not read yet, as blocks of the size asked for.
int blocksLeft(const QExeDeviceConfiguration &unit)
{
    int blocks = 0;
    for (int i = 0; i < journalCount; ++i) {
        const int left = unit.journalSize(uint(i)) - unit.journal(uint(i))->count();
        if (left > 0)
            blocks += blocksFor(left);
    }
    return blocks;
}

// Only the unit says when a journal ends: by holding as many entries as it
// announced, or by an empty block (which cuts the announced size down).
bool allJournalsComplete(const QExeDeviceConfiguration &unit)
{
    for (int i = 0; i < journalCount; ++i)
        if (unit.journalSize(uint(i)) > unit.journal(uint(i))->count())
            return false;
    return true;
}

// Rich text showing the text exactly as typed: markup characters escaped,
// every space kept.
QString richTextAsTyped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

QString statusLinePrefix(bool complete)
{
    return complete ? Diagnostics::tr("Журнал прочитан полностью") : Diagnostics::tr("Журнал прочитан не полностью");
}

QString versionsLinePrefix()
{
    return Diagnostics::tr("Текущие версии программного обеспечения");
}

} // namespace

bool Diagnostics::load_journal_from_device(unsigned char unit)
{
    if (!m_stick.modem().connected() || m_configs.data_source() != DATA_SOURCE_MODEM)
        return false;
    const bool read = [this, unit] {
        m_widgets.tabs->setCurrentWidget(m_widgets.journalTab);
        // The journal is the unit's: a stick working without one would
        // refuse every request to it without a word, so the user is asked
        // to leave that mode first.
        if (!m_stick.confirm_leave_stand_alone_mode())
            return false;
        if (!m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit))
            return false;
        const QExeDeviceConfiguration *device = exeDevice(m_configs.registry(), unit);
        if (!device)
            return false;
        if ((device->version().isEmpty() || device->version().at(0) == 0) && !m_stick.get_device_version(unit, false))
            return false;

        // Owner names come from RC sets read from the stick; offer to read the
        // ones not read yet.
        QList<quint8> unread;
        for (const QConfiguration *set : m_configs.registry().configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
            if (set->syncState != CONFIG_SYNC_DONE)
                unread.append(set->number);
        if (!unread.isEmpty()
            && QUserPrompt::question(
                   m_widgets.window, tr("Вопрос"),
                   tr("Для отображения в журнале имен владельцев пультов необходимо загрузить сведения о "
                      "пультах из USB-stick в программу. Это может занять продолжительное время. "
                      "Выполнить данную операцию перед запросом журнала БУ?"),
                   QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes) {
            for (const quint8 set : qAsConst(unread))
                m_configs.edit_rc_set(set, [](QRemoteControlsConfiguration &s) { s.syncState = CONFIG_SYNC_PENDING; });
            if (!m_configs.read_pending_sets_keeping_current(MODEM_OPERATION_LIST_LOAD_CONFIGS)
                && !m_stick.modem().connected())
                return false;
        }

        return read_device_journal(unit);
    }();
    // Another unit was asked for: the journal shown is no longer the
    // shown unit's, whatever ended the read.
    if (!read && m_journalUnit != QConfiguration::NoNumber && m_journalUnit != unit) {
        reset_journal_view();
        emit signal_state_changed();
    }
    return read;
}

bool Diagnostics::read_device_journal(uchar unit)
{
    // The answers go to the registry's current unit: it must be this one.
    const QExeDeviceConfiguration *chosen = exeDevice(m_configs.registry(), unit);
    if (!chosen || chosen != currentExeDevice(m_configs.registry()) || !m_stick.modem().connected())
        return false;

    RequestShape sizes;
    sizes.transaction = QModem::MODEM_TRANSACTION_GET_JOURNAL_SIZES;
    sizes.text = tr("Чтение размеров журналов блока управления...");
    sizes.followsList = false;
    sizes.stopAfter = true;
    if (!m_stick.runRequest(sizes, [this] { return m_stick.send_modem_request(MODEM_COMMAND_GET_JOURNAL_SIZES, 1); }))
        return false;

    // The registry may have changed while the dialog was open.
    const bool cleared = m_configs.edit_unit(unit, [](QExeDeviceConfiguration &u) {
        for (int i = 0; i < journalCount; ++i)
            u.journal(uint(i))->clear();
    });
    const QExeDeviceConfiguration *device = exeDevice(m_configs.registry(), unit);
    if (!cleared || !device)
        return false;
    int maximum = 1;
    for (int i = 0; i < journalCount; ++i)
        maximum += blocksFor(qMax(0, device->journalSize(uint(i))));

    QWaitDialog *dialog =
        m_stick.create_wait_dialog(0, tr("Чтение журнала блока управления..."), true, 0, maximum);
    m_journalReadDialog = dialog;
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_READ_JOURNAL);
    if (request_journal_data())
        dialog->exec();
    m_journalReadDialog = nullptr;
    delete dialog;
    // An answer still on its way is nobody's now: it must not be stored.
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);

    if (!m_stick.wait_until_link_free(inFlightWaitMs))
        m_stick.stop_command();

    device = exeDevice(m_configs.registry(), unit);
    if (!device)
        return false;
    const bool complete = allJournalsComplete(*device);

    reset_journal_view();
    m_widgets.journal->setUpdatesEnabled(false);
    m_journalUnit = unit;
    update_journal_header();

    QList<QRemoteControl> owners;
    QSet<QPair<uint, int>> seen;
    for (const QConfiguration *c : m_configs.registry().configurationsOfType(QConfiguration::CONFIG_TYPE_RC)) {
        const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c);
        if (!set || set->syncState != CONFIG_SYNC_DONE)
            continue;
        for (const QRemoteControl &rc : set->remoteControls()) {
            const QPair<uint, int> key(rc.id(), int(rc.system()));
            if (seen.contains(key))
                continue;
            seen.insert(key);
            owners.append(rc);
        }
    }

    QList<QExeDevLog> journals;
    for (int i = 0; i < journalCount; ++i)
        journals.append(*device->journal(uint(i)));
    m_journalLines = QExeDevLog::mergeJournals(journals, owners);
    m_journalLines.append(statusLinePrefix(complete) + QStringLiteral(", ")
                         + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yy hh:mm:ss")));
    m_journalLines.append(versionsLinePrefix()
                         + tr(": Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;")
                               .arg(programVersionText(), versionText(m_stick.modem().version()),
                                    versionText(device->version())));

    m_widgets.journal->addItems(m_journalLines);
    m_widgets.journal->setUpdatesEnabled(true);
    m_widgets.tabs->setCurrentWidget(m_widgets.journalTab);
    emit signal_state_changed();
    return true;
}

void Diagnostics::journal_get_button_clicked()
{
    const uchar unit = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
    if (unit == QConfiguration::NoNumber)
        return;
    load_journal_from_device(unit);
}

bool Diagnostics::request_journal_data()
{
    const QExeDeviceConfiguration *device = currentExeDevice(m_configs.registry());
    if (!device || m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_READ_JOURNAL)
        return false;

    // A journal not started goes first; among the started ones, the one
    // whose oldest entry so far is the most recent (the lower index on a
    // tie), so the journals are read back in time side by side.
    m_stick.set_current_step(-1);
    quint32 best = 0;
    for (int i = 0; i < journalCount; ++i) {
        const QExeDevLog *log = device->journal(uint(i));
        const int size = device->journalSize(uint(i));
        if (log->count() == 0) {
            if (size > 0) {
                m_stick.set_current_step(i);
                break;
            }
            continue;
        }
        if (size <= log->count())
            continue;
        // An oldest entry with counter 0 still has older ones to come.
        const quint32 oldest = log->entries().last().counter();
        if (m_stick.current_step() < 0 || oldest > best) {
            m_stick.set_current_step(i);
            best = oldest;
        }
    }
    if (m_stick.current_step() < 0)
        return false;

    // The progress maximum assumes full blocks; a unit that sends fewer
    // must not end the wait before it has said it is done.
    if (QWaitDialog *dialog = m_journalReadDialog) {
        const int needed = dialog->progress() + 1 + qMax(1, blocksLeft(*device));
        if (needed > dialog->maxProgress())
            dialog->setMaxProgress(needed);
    }

    const quint32 held = quint32(device->journal(uint(m_stick.current_step()))->count());
    QByteArray payload;
    for (int shift = 0; shift < 32; shift += 8)
        payload.append(char((held >> shift) & 0xFF));
    payload.append(char(entriesPerBlock));
    payload.append(char(m_stick.current_step()));
    return m_stick.send_modem_request(MODEM_COMMAND_READ_JOURNAL, 1, payload);
}

const QConfiguration *Diagnostics::shown_journal_unit() const
{
    return m_configs.registry().configuration(QConfiguration::CONFIG_TYPE_EXEDEV, m_journalUnit);
}

void Diagnostics::update_journal_header()
{
    const QConfiguration *unit = shown_journal_unit();
    if (!unit)
        return;
    // The label shows rich text: names and keywords are the user's own.
    QString search;
    if (!m_widgets.clearJournalSearch->isHidden())
        search = tr(", поиск по '%1'").arg(richTextAsTyped(m_journalSearchText));
    m_widgets.journalHeader->setText(QStringLiteral("<h3>") + tr("Журнал блока управления")
                               + tr(" '%1'").arg(shownName(unit->name).toHtmlEscaped()) + search
                               + QStringLiteral("</h3>"));
}

void Diagnostics::reset_journal_view()
{
    m_journalUnit = QConfiguration::NoNumber;
    m_widgets.journal->clear();
    m_widgets.journalHeader->clear();
    m_widgets.clearJournalSearch->hide();
    m_widgets.findJournal->hide();
    m_widgets.exportJournal->hide();
}

bool Diagnostics::filter_journal_from_device()
{
    if (!shown_journal_unit())
        return true;

    bool withPower = true;
    QString text;
    {
        QFilterDialog dialog(m_widgets.window, tr("Поиск по журналу событий"),
                             tr("Отображать события включения/отключения питания"));
        dialog.setChecked(true);
        dialog.setText(m_journalSearchText);
        if (QUserPrompt::exec(&dialog) != QDialog::Accepted)
            return false;
        withPower = dialog.isChecked();
        text = dialog.text();
    }

    m_journalSearchText = text;
    if (text.isEmpty()) {
        unfilter_journal_from_device();
        return true;
    }
    m_widgets.clearJournalSearch->show();
    update_journal_header();
    m_widgets.journal->clear();

    const QStringList words = text.toLower().split(QLatin1Char(' '));
    const QString powerOff = QExeDevLog::powerOffText().toLower();
    const QString powerOn = QExeDevLog::powerOnText().toLower();
    const QStringList alwaysShown{statusLinePrefix(true).toLower(), statusLinePrefix(false).toLower(),
                                  versionsLinePrefix().toLower()};

    QStringList shown;
    QString held;
    bool holding = false;
    bool afterMatch = false;
    for (const QString &line : qAsConst(m_journalLines)) {
        const QString lower = line.toLower();
        bool heldIsThisLine = false;
        if (lower.contains(powerOff)) {
            held = line;
            holding = true;
            heldIsThisLine = true;
        }
        bool hit = true;
        for (const QString &word : words) {
            if (!lower.contains(word)) {
                hit = false;
                break;
            }
        }
        if (hit) {
            if (withPower && holding) {
                shown.append(held);
                holding = false;
                if (!heldIsThisLine) {
                    shown.append(line);
                    afterMatch = true;
                }
            } else {
                shown.append(line);
                afterMatch = true;
            }
            continue;
        }
        if (withPower && afterMatch && lower.contains(powerOn)) {
            shown.append(line);
            afterMatch = false;
        }
        for (const QString &prefix : alwaysShown) {
            if (lower.startsWith(prefix)) {
                shown.append(line);
                break;
            }
        }
    }

    m_widgets.journal->setUpdatesEnabled(false);
    m_widgets.journal->addItems(shown);
    m_widgets.journal->setUpdatesEnabled(true);
    return true;
}

void Diagnostics::unfilter_journal_from_device()
{
    m_widgets.clearJournalSearch->hide();
    if (!shown_journal_unit())
        return;
    update_journal_header();
    m_widgets.journal->setUpdatesEnabled(false);
    m_widgets.journal->clear();
    m_widgets.journal->addItems(m_journalLines);
    m_widgets.journal->setUpdatesEnabled(true);
}

QString Diagnostics::journal_export_key() const
{
    const QString key = m_settings.value(QLatin1String(exportKeySetting)).toString();
    return key.isEmpty() ? QString::fromLatin1(builtInExportKey) : key;
}

void Diagnostics::journal_export_button_clicked()
{
    // Lines that are no unit's journal any more are not written.
    if (!shown_journal_unit()) {
        reset_journal_view();
        emit signal_state_changed();
    }
    QString path = QUserPrompt::getSaveFileName(
        m_widgets.window, tr("Выбор файла txt"),
        documents_folder(), FileFilters::journal());
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        path += QLatin1String(".txt");

    // Written next to the target and put in its place only when complete:
    // a failed export leaves no half file and an older file intact.
    SafeSaveFile file(path);
    // Unbuffered: a short write (a full disk) shows in write()'s result
    // instead of being lost in a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                             file.refusal().isEmpty()
                                 ? tr("Ошибка создания файла %1").arg(QDir::toNativeSeparators(path))
                                 : file.refusal());
        return;
    }

    const QByteArray lineEnd("\r\n");
    QByteArray text;
    const int rows = m_widgets.journal->count();
    for (int row = 0; row < rows; ++row)
        text += m_widgets.journal->item(row)->text().toUtf8() + lineEnd;
    const QString header = rows == m_journalLines.size() ? tr("Журнал без фильтра")
                                                        : tr("Журнал с фильтром '%1'").arg(m_journalSearchText);
    text += header.toUtf8() + lineEnd;

    QCryptographicHash digest(QCryptographicHash::Md5);
    digest.addData(text);
    digest.addData(journal_export_key().toUtf8());
    text += QByteArrayLiteral("HASH:") + digest.result().toBase64();

    const bool written = file.write(text) == text.size();
    if (!written)
        file.cancelWriting();
    if (!file.commit() || !written)
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                             tr("Ошибка записи файла %1").arg(QDir::toNativeSeparators(path)));
}
