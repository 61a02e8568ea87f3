// The answers for diagnostics and stick administration: memory, access level, radio events and noise, journals.

#include "stick/dispatch.h"

#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssiplotter.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/rcstate.h"

#include <QColor>
#include <QDateTime>
#include <QListWidgetItem>
#include <QTime>
#include <QTimer>

#include <limits>

namespace dispatch {

// The stick may answer in two forms: a short frame with free memory in its status word and the
// total in its argument word, or a parameter value with the same two numbers after the parameter
// id.
void Dispatch::modemMemory()
{
    if (isShort(MODEM_COMMAND_MEMORY)) {
        w.modem.setMemFree(reply.statusWord);
        w.modem.setMemTotal(reply.argumentWord);
        ok();
        return;
    }
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    // A unit's memory answer can carry the same parameter id, so fromUnit() keeps its numbers from
    // being shown as the stick's.
    if (payload.size() != 6 || (u16(0) != MODEM_PARAM_MEMORY && u16(0) != MODEM_PARAM_CONFIG_MEMORY)
        || fromUnit()) {
        error(noStatus);
        return;
    }
    w.modem.setMemFree(u16(2));
    w.modem.setMemTotal(u16(4));
    ok();
}

// The counterpart of modemMemory() for a unit: here the frame must come from one. Five words are
// needed and a longer payload is accepted; with no unit selected the numbers are dropped and the
// step still succeeds.
void Dispatch::deviceMemory()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (payload.size() < 10 || u16(0) != MODEM_PARAM_MEMORY || !fromUnit()) {
        error(noStatus);
        return;
    }
    if (QExeDeviceConfiguration *unit = currentUnit()) {
        unit->rcFree = u16(2);
        unit->rcCapacity = u16(4);
        unit->memoryWord3 = u16(6);
        unit->memoryWord4 = u16(8);
    }
    ok();
}

void Dispatch::privileges()
{
    if (!isData(MODEM_COMMAND_PRIVILEGES)) {
        wrongKind();
        return;
    }
    // Only a payload of exactly one byte is a whole answer; an empty or longer one goes on to the
    // listening below.
    if (payload.size() == 1) {
        switch (p(0)) {
        case 0:
        case 2:
            w.modem.setProtectionMode(QModem::MODEM_PROTECTION_NONE);
            break;
        case 1:
            w.modem.setProtectionMode(QModem::MODEM_PROTECTION_USER);
            break;
        case 3:
            w.modem.setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
            break;
        default:
            // A byte of no known meaning keeps the level, except that an
            // administrator level it does not confirm is not shown as
            // still held: the restricted level is the safe guess.
            if (w.modem.protectionMode() == QModem::MODEM_PROTECTION_ADMIN)
                w.modem.setProtectionMode(QModem::MODEM_PROTECTION_USER);
            w.log_buffer(QStringLiteral("Unknown privileges byte %1").arg(p(0)));
            break;
        }
        ok();
        return;
    }
    // Not the whole answer yet: keep listening for the rest. If the port
    // cannot listen, or nothing more comes within the answer time-out, the
    // link would report nothing (no frame is in flight any more), so the
    // step ends as a wrong answer instead of waiting for ever.
    if (!w.interface_manager->wait_for_command()) {
        error(noStatus);
        return;
    }
    w.expecting_frame_on_its_own = true;
    MainWindow *window = &w;
    // The counter tells whether a frame came in the meantime: armed at 41 and found at 42, the
    // timer does nothing.
    const quint32 seen = w.dispatched_frames;
    // The lambda holds the window and not this object, which judges a single frame and may be gone
    // by then. The window is also the timer's context, so the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(w.listen_timeout_ms, Qt::PreciseTimer, window, [window, seen] {
        // Beyond the counter, the same transaction must still be current and the link idle, so
        // that a step started since is not failed by an old timer.
        if (window->dispatched_frames == seen
            && window->modem.currentTransaction() == QModem::MODEM_TRANSACTION_GET_PRIVILEGES
            && window->interface_manager->is_free()) {
            window->expecting_frame_on_its_own = false;
            window->judge_step_result(MODEM_ANSWER_RESULT_ERROR, noStatus);
        }
    });
}

// Zero means the clearing has finished. With another value the step is left open, neither good nor
// failed, and the question is repeated after a pause.
void Dispatch::protectionClear()
{
    if (!isData(MODEM_COMMAND_PROTECTION_CLEAR_STATE) || payload.size() != 1) {
        wrongKind();
        return;
    }
    if (p(0) == 0) {
        ok();
        return;
    }
    QTimer::singleShot(protectionPollMs, Qt::PreciseTimer, &w, &MainWindow::request_protection_clear);
}

// One radio event heard by the stick becomes at most one line of the list.
void Dispatch::sniffer()
{
    // Events are not answers to be judged, so each way out of this method is viewed(), also for a
    // frame that cannot be used.
    if (!isData(MODEM_COMMAND_SNIFFER_MESSAGE) || payload.size() != 9) {
        viewed();
        return;
    }
    const quint32 id = u32(0);
    const quint16 group = u16(4);
    const QRemoteControl::RC_SYSTEM_T system = QRemoteControl::toSystem(p(6));
    const quint8 code = p(8);
    // Neither all zeros nor all ones is taken as the id of a remote control.
    if (id == 0 || id == 0xFFFFFFFFu) {
        viewed();
        return;
    }

    QColor colour(Qt::gray);
    QString owner = MainWindow::tr("неизвестный владелец");
    QString action = MainWindow::tr("нажата в течение");
    double seconds = 0;
    QString systemName;
    if (system == QRemoteControl::RC_SYSTEM_TESSEL) {
        systemName = MainWindow::tr("Tessel");
        // The code is a signed count of half seconds: 3 gives 1.5.
        seconds = qint8(code) * 0.5;
    } else if (system == QRemoteControl::RC_SYSTEM_LUMEN_2) {
        systemName = MainWindow::tr("Lumen 2");
        const QString released = MainWindow::tr("отжата после");
        // Codes 10, 11 and 13 stand for the same times as 2, 3 and 5, but after a release. An
        // unlisted code keeps zero seconds and the pressed wording.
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
        viewed();
        return;
    }

    // The owner and the row colour come from the current set; when it does
    // not hold this button, the other sets give at least the owner. A set is
    // looked through whole: its last match names the owner.
    auto search = [&](const QList<QRemoteControl> &list, bool colours) {
        bool found = false;
        for (const QRemoteControl &rc : list) {
            if (rc.id() != id || rc.system() != system)
                continue;
            // Set before the button is compared: a remote control known only by another button
            // still names its owner, though it does not count as found and the search goes on.
            owner = MainWindow::tr("владелец '%1'").arg(rc.ownerName());
            if (rc.group() == group) {
                if (colours)
                    colour = rc_state_colour(rc.active());
                found = true;
            }
        }
        return found;
    };
    const auto *current = currentRcSet(tree());
    // Without a current set an empty list is searched, which finds nothing and leads on to the
    // other sets.
    bool found = search(current ? current->remoteControls() : QList<QRemoteControl>(), true);
    if (!found && tree()) {
        for (const QConfiguration *c : tree()->configurationsOfType(QConfiguration::CONFIG_TYPE_RC)) {
            const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c);
            if (set && search(set->remoteControls(), false)) {
                found = true;
                break;
            }
        }
    }

    const QString line = code == 0xFF
        ? MainWindow::tr(" Пульт №%1(%2, %3) отправил команду, которую не удалось раскодировать")
              .arg(QString::number(id), systemName, owner)
        : MainWindow::tr(" Пульт №%1(%2, %3), кнопка %4 была %5 %6 секунд")
              .arg(QString::number(id), systemName, owner, QString::number(group), action,
                   QString::number(seconds, 'g', 1));
    const QTime now = QTime::currentTime();
    // The time takes exactly eight characters; the comparison with the last row below cuts the
    // text there.
    const QString row = now.toString(QStringLiteral("hh:mm:ss")) + line;

    QRCLogWidget *list = w.rc_log_widget;
    if (!list) {
        viewed();
        return;
    }
    if (list->count() > 0) {
        const QString last = list->item(list->count() - 1)->text();
        const QTime lastTime = QTime::fromString(last.left(8), QStringLiteral("hh:mm:ss"));
        const int age = lastTime.isValid() ? lastTime.secsTo(now) : -1;
        // The same text within two seconds is one event: after a row at 10:00:03 a repeat at
        // 10:00:05 is dropped and one at 10:00:06 is added. A dropped repeat does not renew the
        // row's time. Past midnight the age is negative, so the row is added.
        if (last.mid(8) == row.mid(8) && age >= 0 && age <= 2) {
            viewed();
            return;
        }
    }
    list->addItem(row, int(id), system);
    const int added = list->count() - 1;
    if (QListWidgetItem *item = list->item(added))
        item->setBackground(colour);
    list->setCurrentRow(added);
    viewed();
}

// Passes the first byte of each pair to the plotter: of four bytes, numbers 0 and 2. A single byte
// left at the end is taken as well.
void Dispatch::rssi()
{
    if (isData(MODEM_COMMAND_RSSI_DATA)) {
        QByteArray samples;
        for (int i = 0; i < payload.size(); i += 2)
            samples.append(payload.at(i));
        if (!samples.isEmpty() && w.rssi_plotter)
            w.rssi_plotter->addRSSIValues(samples);
    }
    viewed();
}

// Takes the unit's time mark and three journal sizes, four 32-bit words in all. They are logged
// even when no unit is selected to keep them.
void Dispatch::journalSizes()
{
    if (!isData(MODEM_COMMAND_JOURNAL_SIZES)) {
        wrongKind();
        return;
    }
    if (payload.size() < 16) {
        error(noStatus);
        return;
    }
    const quint32 mark = u32(0);
    const quint32 sizes[QExeDeviceConfiguration::JournalCount] = {u32(4), u32(8), u32(12)};
    w.log_buffer(MainWindow::tr("Данный БУ содержит журналы следующих размеров %1,%2,%3. Метка времени %4")
                     .arg(sizes[0])
                     .arg(sizes[1])
                     .arg(sizes[2])
                     .arg(mark));
    if (QExeDeviceConfiguration *unit = currentUnit()) {
        const QDateTime now = QDateTime::currentDateTime();
        for (uint i = 0; i < uint(QExeDeviceConfiguration::JournalCount); ++i) {
            // Capped before the conversion: a size of 3000000000 becomes 2147483647 instead of a
            // negative number.
            unit->setJournalSize(i, int(qMin<quint32>(sizes[i], quint32(std::numeric_limits<int>::max()))));
            // Pairs this computer's clock with the unit's own mark. The clock is read once, before
            // the loop, so the journals share one reading time.
            if (QExeDevLog *log = unit->journal(i))
                log->setReadTime(now, int(mark));
        }
    }
    ok();
}

// Adds one portion of entries to the journal being read; current_step holds that journal's index.
void Dispatch::journalData()
{
    if (!isData(MODEM_COMMAND_JOURNAL_DATA)) {
        wrongKind();
        return;
    }
    // Entries must be whole, as a cut one would be read past the end. An empty payload passes,
    // since its remainder is zero.
    if (payload.size() % journalEntrySize != 0) {
        error(noStatus);
        return;
    }
    if (QExeDeviceConfiguration *unit = currentUnit()) {
        const uint index = uint(w.current_step);
        if (QExeDevLog *log = unit->journal(index)) {
            // Nothing more to send: the journal is complete as it is.
            if (payload.isEmpty())
                unit->setJournalSize(index, log->count());
            // Entries go to the end in the order received, so portions have to arrive in journal
            // order.
            for (int offset = 0; offset < payload.size(); offset += journalEntrySize)
                log->append(QExeDevLog::EXDEV_LOG_ENTRY_T::fromBytes(payload, offset));
        }
    }
    ok();
}

} // namespace dispatch
