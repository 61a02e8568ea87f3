/*
 * Judges the stick's answers for the diagnostics window and carries the results into the modem
 * state, the event list, the noise plot and the control unit's journals. takes() declares which
 * transactions come here, and judge_answer() passes each to a handler that settles the answer or
 * leaves it open to wait for more. step_confirmed() then keeps the conversation going: it arms the
 * next event or noise poll, asks for more journal data, or ends the access level request. Event
 * and noise polling stops when its transaction is no longer current, because the request functions
 * check that before sending.
 */
#include "diagnostics/diagnosticsanswers.h"

#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "diagnostics/diagnostics.h"
#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssiplotter.h"
#include "link/modemprotocol.h"
#include "stick/stickanswer.h"
#include "stick/sticksession.h"
#include "stick/stickstep.h"
#include "widgets/rcstate.h"

#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QColor>
#include <QDateTime>
#include <QListWidgetItem>
#include <QTime>
#include <QTimer>

#include <limits>

namespace {

// Pauses between an answer and the next poll, not fixed periods: each timer starts only when the
// previous answer has been handled.
constexpr int protectionPollMs = 500;
constexpr int snifferPollMs = 200;
constexpr int rssiPollMs = 1000;
constexpr int journalEntrySize = QExeDevLog::EXDEV_LOG_ENTRY_T::Size;

} // namespace

StickClient::Takes DiagnosticsAnswers::takes() const
{
    // These lists have to agree with the switches below: each entry in answers has its case in
    // judge_answer(), each entry in steps its case in step_confirmed(). The password reset and the
    // journal sizes have no follow-up step, so they appear in answers alone.
    Takes takes;
    takes.answers = {QModem::MODEM_TRANSACTION_GET_PRIVILEGES,   QModem::MODEM_TRANSACTION_PROTECTION_CLEAR,
                     QModem::MODEM_TRANSACTION_SNIFFER,          QModem::MODEM_TRANSACTION_RSSI,
                     QModem::MODEM_TRANSACTION_GET_JOURNAL_SIZES, QModem::MODEM_TRANSACTION_READ_JOURNAL};
    takes.steps = {QModem::MODEM_TRANSACTION_GET_PRIVILEGES, QModem::MODEM_TRANSACTION_SNIFFER,
                   QModem::MODEM_TRANSACTION_RSSI, QModem::MODEM_TRANSACTION_READ_JOURNAL};
    takes.operations = {MODEM_OPERATION_GET_PRIVILEGES};
    return takes;
}

void DiagnosticsAnswers::judge_answer(StickAnswer &a)
{
    switch (a.transaction()) {
    case QModem::MODEM_TRANSACTION_GET_PRIVILEGES:
        privileges(a);
        return;
    case QModem::MODEM_TRANSACTION_PROTECTION_CLEAR:
        protectionClear(a);
        return;
    case QModem::MODEM_TRANSACTION_SNIFFER:
        sniffer(a);
        return;
    case QModem::MODEM_TRANSACTION_RSSI:
        rssi(a);
        return;
    case QModem::MODEM_TRANSACTION_GET_JOURNAL_SIZES:
        journalSizes(a);
        return;
    case QModem::MODEM_TRANSACTION_READ_JOURNAL:
        journalData(a);
        return;
    default:
        a.statusPath();
        return;
    }
}

// The stick reports radio events and noise samples as they come, whether
// or not a poll is in flight.
bool DiagnosticsAnswers::judge_unasked(StickAnswer &a)
{
    // Both the transaction and the kind of data must match. Anything else returns false and is
    // left unhandled here.
    if (a.transaction() == QModem::MODEM_TRANSACTION_SNIFFER && a.isData(MODEM_COMMAND_SNIFFER_MESSAGE)) {
        sniffer(a);
        return true;
    }
    if (a.transaction() == QModem::MODEM_TRANSACTION_RSSI && a.isData(MODEM_COMMAND_RSSI_DATA)) {
        rssi(a);
        return true;
    }
    return false;
}

void DiagnosticsAnswers::step_confirmed(StickStep &step)
{
    switch (step.transaction()) {
    case QModem::MODEM_TRANSACTION_GET_PRIVILEGES:
        // An unprotected stick counts as full access, so it takes the same path as the
        // administrator level.
        if (d.m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_NONE
            || d.m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_ADMIN)
            d.admin_mode_clicked();
        else
            d.user_mode_clicked();
        step.stop();
        step.complete();
        return;
    case QModem::MODEM_TRANSACTION_SNIFFER:
        // Using &d as the timer's context drops the pending call if the Diagnostics object is
        // destroyed first.
        QTimer::singleShot(snifferPollMs, Qt::PreciseTimer, &d, &Diagnostics::request_tern_sniffer_message);
        return;
    case QModem::MODEM_TRANSACTION_RSSI:
        QTimer::singleShot(rssiPollMs, Qt::PreciseTimer, &d, &Diagnostics::request_rssi_data);
        return;
    case QModem::MODEM_TRANSACTION_READ_JOURNAL:
        // The next journal request is made first; its result decides whether the list goes on or
        // is complete.
        step.oneMoreOrComplete(d.request_journal_data());
        return;
    default:
        return;
    }
}

StickClient::Operation DiagnosticsAnswers::run_operation(int code)
{
    if (code == MODEM_OPERATION_GET_PRIVILEGES)
        return d.get_modem_privilegies() ? Operation::Sent : Operation::Skipped;
    return Operation::Skipped;
}

void DiagnosticsAnswers::privileges(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_PRIVILEGES)) {
        a.wrongKind();
        return;
    }
    if (a.payload().size() == 1) {
        switch (a.p(0)) {
        // Bytes 0 and 2 both mean that no protection is set; 1 and 3 tell the restricted level
        // from the administrator's.
        case 0:
        case 2:
            d.m_stick.modem().setProtectionMode(QModem::MODEM_PROTECTION_NONE);
            break;
        case 1:
            d.m_stick.modem().setProtectionMode(QModem::MODEM_PROTECTION_USER);
            break;
        case 3:
            d.m_stick.modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
            break;
        default:
            // A byte of no known meaning keeps the level, except that an
            // administrator level it does not confirm is not shown as
            // still held: the restricted level is the safe guess.
            if (d.m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_ADMIN)
                d.m_stick.modem().setProtectionMode(QModem::MODEM_PROTECTION_USER);
            emit d.signal_log(QStringLiteral("Unknown privileges byte %1").arg(a.p(0)));
            break;
        }
        // An unknown byte ends here too: it is logged, but the request itself still succeeds.
        a.ok();
        return;
    }
    // Not the whole answer yet: the rest comes with nothing in flight.
    a.listenForRest();
}

void DiagnosticsAnswers::protectionClear(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_PROTECTION_CLEAR_STATE) || a.payload().size() != 1) {
        a.wrongKind();
        return;
    }
    if (a.p(0) == 0) {
        a.ok();
        return;
    }
    // Any state but 0 means the reset is not done yet. The answer is left unsettled and the stick
    // is asked again after half a second.
    QTimer::singleShot(protectionPollMs, Qt::PreciseTimer, &d, &Diagnostics::request_protection_clear);
}

// One radio event heard by the stick becomes at most one line of the list.
void DiagnosticsAnswers::sniffer(StickAnswer &a)
{
    // The event is exactly 9 bytes: id in 0-3, group in 4-5, system in 6 and code in 8; byte 7 is
    // not read. Every way out of this method calls viewed() once, including those that add no row.
    if (!a.isData(MODEM_COMMAND_SNIFFER_MESSAGE) || a.payload().size() != 9) {
        a.viewed();
        return;
    }
    const quint32 id = a.u32(0);
    const quint16 group = a.u16(4);
    const QRemoteControl::RC_SYSTEM_T system = QRemoteControl::toSystem(a.p(6));
    const quint8 code = a.p(8);
    // An id of all zeros or all ones is not taken as a remote control and gets no row.
    if (id == 0 || id == 0xFFFFFFFFu) {
        a.viewed();
        return;
    }

    QColor colour(Qt::gray);
    QString owner = Diagnostics::tr("неизвестный владелец");
    QString action = Diagnostics::tr("нажата в течение");
    double seconds = 0;
    QString systemName;
    if (system == QRemoteControl::RC_SYSTEM_TESSEL) {
        systemName = Diagnostics::tr("Tessel");
        // The code counts half seconds: 1 gives 0.5 s and 4 gives 2 s.
        seconds = qint8(code) * 0.5;
    } else if (system == QRemoteControl::RC_SYSTEM_LUMEN_2) {
        systemName = Diagnostics::tr("Lumen 2");
        const QString released = Diagnostics::tr("отжата после");
        // A release code is the matching press code plus 8: 3 is pressed for 1 s, 11 is released
        // after 1 s. A code not listed keeps the "pressed" wording with 0 seconds.
        switch (code) {
        case 2: seconds = 0.5; break;
        case 3: seconds = 1; break;
        case 5: seconds = 4; break;
        case 9: action = released; seconds = 0; break;
        case 10: action = released; seconds = 0.5; break;
        case 11: action = released; seconds = 1; break;
        case 13: action = released; seconds = 4; break;
        default: break;
        }
    } else {
        a.viewed();
        return;
    }

    // The owner and the row colour come from the current set; when it does
    // not hold this button, the other sets give at least the owner. A set is
    // looked through whole: its last match names the owner.
    auto search = [&](const QList<QRemoteControl> &list, bool colours) {
        bool found = false;
        for (const QRemoteControl &rc : list) {
            // An id identifies a remote only together with its system, so both must match.
            if (rc.id() != id || rc.system() != system)
                continue;
            // The owner is taken from any entry of this remote, but only an entry with the same
            // group counts as found. If the set lists the remote with group 1 and the event has
            // group 2, the owner is already named, yet the search goes on to the other sets.
            owner = Diagnostics::tr("владелец '%1'").arg(rc.ownerName());
            if (rc.group() == group) {
                if (colours)
                    colour = rc_state_colour(rc.active());
                found = true;
            }
        }
        return found;
    };
    const QConfigRegistry &registry = d.m_configs.registry();
    const auto *current = currentRcSet(registry);
    // Without a current set an empty list is searched, which leaves the grey colour and the
    // unknown owner in place.
    bool found = search(current ? current->remoteControls() : QList<QRemoteControl>(), true);
    if (!found) {
        for (const QConfiguration *c : registry.configurationsOfType(QConfiguration::CONFIG_TYPE_RC)) {
            const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c);
            if (set && search(set->remoteControls(), false)) {
                found = true;
                break;
            }
        }
    }

    // For 0xFF the action and seconds are left out of the text. They would make no sense there:
    // for Tessel the code reads as -1, giving -0.5 s.
    const QString line = code == 0xFF
        ? Diagnostics::tr(" Пульт №%1(%2, %3) отправил команду, которую не удалось раскодировать")
              .arg(QString::number(id), systemName, owner)
        : Diagnostics::tr(" Пульт №%1(%2, %3), кнопка %4 была %5 %6 секунд")
              .arg(QString::number(id), systemName, owner, QString::number(group), action,
                   QString::number(seconds, 'g', 1));
    const QTime now = QTime::currentTime();
    const QString row = now.toString(QStringLiteral("hh:mm:ss")) + line;

    QRCLogWidget *list = d.m_widgets.rcLog;
    if (!list) {
        a.viewed();
        return;
    }
    // A repeat of the last row within 2 seconds is taken as the same event. The first 8 characters
    // of a row are its time and the rest is compared as text: after a row at 10:15:03, the same
    // event at 10:15:05 is dropped and at 10:15:06 it is added. Dropped repeats do not renew the
    // row's time. Past midnight the age comes out negative, so the event gets a new row.
    if (list->count() > 0) {
        const QString last = list->item(list->count() - 1)->text();
        const QTime lastTime = QTime::fromString(last.left(8), QStringLiteral("hh:mm:ss"));
        const int age = lastTime.isValid() ? lastTime.secsTo(now) : -1;
        if (last.mid(8) == row.mid(8) && age >= 0 && age <= 2) {
            a.viewed();
            return;
        }
    }
    list->addItem(row, int(id), system);
    const int added = list->count() - 1;
    if (QListWidgetItem *item = list->item(added))
        item->setBackground(colour);
    list->setCurrentRow(added);
    a.viewed();
}

void DiagnosticsAnswers::rssi(StickAnswer &a)
{
    if (a.isData(MODEM_COMMAND_RSSI_DATA)) {
        QByteArray samples;
        // Only the bytes at even offsets are samples for the plot: a payload of 6 bytes gives
        // those at 0, 2 and 4.
        for (int i = 0; i < a.payload().size(); i += 2)
            samples.append(a.payload().at(i));
        if (!samples.isEmpty() && d.m_widgets.rssiPlotter)
            d.m_widgets.rssiPlotter->addRSSIValues(samples);
    }
    // Data of another kind adds nothing to the plot but is settled in the same way.
    a.viewed();
}

void DiagnosticsAnswers::journalSizes(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_JOURNAL_SIZES)) {
        a.wrongKind();
        return;
    }
    // The time mark and three sizes take 4 bytes each, 16 in all; bytes beyond that are ignored.
    if (a.payload().size() < 16) {
        a.error(StickAnswer::noStatus);
        return;
    }
    const quint32 mark = a.u32(0);
    const quint32 sizes[QExeDeviceConfiguration::JournalCount] = {a.u32(4), a.u32(8), a.u32(12)};
    emit d.signal_log(Diagnostics::tr("Данный БУ содержит журналы следующих размеров %1,%2,%3. Метка времени %4")
                     .arg(sizes[0])
                     .arg(sizes[1])
                     .arg(sizes[2])
                     .arg(mark));
    // The sizes are logged even when no unit is current; then nothing is stored and the answer
    // still counts as good.
    if (const QExeDeviceConfiguration *unit = currentExeDevice(d.m_configs.registry())) {
        const QDateTime now = QDateTime::currentDateTime();
        // The lambda refers to local variables, so it must run before edit_unit() returns. All
        // journals get the same read time because it is taken once, outside the loop.
        d.m_configs.edit_unit(unit->number, [&sizes, &now, mark](QExeDeviceConfiguration &u) {
            for (uint i = 0; i < uint(QExeDeviceConfiguration::JournalCount); ++i) {
                // Sizes are unsigned on the wire but stored as int: 4294967295 becomes 2147483647
                // instead of turning negative.
                u.setJournalSize(i, int(qMin<quint32>(sizes[i], quint32(std::numeric_limits<int>::max()))));
                if (QExeDevLog *log = u.journal(i))
                    log->setReadTime(now, int(mark));
            }
        });
    }
    a.ok();
}

void DiagnosticsAnswers::journalData(StickAnswer &a)
{
    if (!a.isData(MODEM_COMMAND_JOURNAL_DATA)) {
        a.wrongKind();
        return;
    }
    // Only whole entries are accepted, so a cut-off one is never stored. An empty payload passes
    // this check, as 0 leaves no remainder, and marks the end of the journal below.
    if (a.payload().size() % journalEntrySize != 0) {
        a.error(StickAnswer::noStatus);
        return;
    }
    if (const QExeDeviceConfiguration *unit = currentExeDevice(d.m_configs.registry())) {
        // The step number of the running request serves as the journal index, so steps and
        // journals must keep the same order.
        const uint index = uint(d.m_stick.current_step());
        const QByteArray &payload = a.payload();
        d.m_configs.edit_unit(unit->number, [index, &payload](QExeDeviceConfiguration &u) {
            if (QExeDevLog *log = u.journal(index)) {
                // Nothing more to send: the journal is complete as it is.
                if (payload.isEmpty())
                    u.setJournalSize(index, log->count());
                for (int offset = 0; offset < payload.size(); offset += journalEntrySize)
                    log->append(QExeDevLog::EXDEV_LOG_ENTRY_T::fromBytes(payload, offset));
            }
        });
    }
    a.ok();
}

