#include "stick/sticksession.h"

#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int blinkIntervalMs = 1000;
// How often a search asked for while a job still runs looks again whether
// it has ended, and a lost port whether the link's reports are judged.
constexpr int laterMs = 100;
const char *const searchBlack = "QLabel { color: black; }";
const char *const searchRed = "QLabel { color: red; }";

bool waitShown(const QObject *window)
{
    if (!window)
        return false;
    const QList<QWaitDialog *> waits = window->findChildren<QWaitDialog *>();
    return std::any_of(waits.cbegin(), waits.cend(), [](const QWaitDialog *d) { return d->isVisible(); });
}

} // namespace

void StickSession::start_autoconnect()
{
    // A loss not yet told: the search starts once it has been.
    if (m_stickLossUntold) {
        QTimer::singleShot(laterMs, Qt::PreciseTimer, this, &StickSession::start_autoconnect);
        return;
    }
    // Never inside a job (a queued call can come in one of its wait loops):
    // the stick found would be read while the job still holds the list.
    if (m_modem.operationListKind() != 0) {
        QTimer::singleShot(laterMs, Qt::PreciseTimer, this, &StickSession::start_autoconnect);
        return;
    }
    // One emission, one search: the connection is made again when the stick
    // is found and by the next operation list, which is how a stick lost
    // later is searched for.
    disconnect(this, &StickSession::signal_start_autoconnect, this, &StickSession::start_autoconnect);
    show_autoconnect_indicator(true);
    m_modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_AUTOCONNECT);
    if (m_autoconnect)
        return; // a search is already on its way

    m_autoconnect = new QAutoConnectTool(this, m_link);
    connect(m_autoconnect, &QAutoConnectTool::signalNoPortFound, this,
            &StickSession::no_modem_on_port, Qt::QueuedConnection);
    connect(m_autoconnect, &QAutoConnectTool::signalPortFound, this, &StickSession::modem_on_port,
            Qt::QueuedConnection);
    m_autoconnect->start(true);
}

void StickSession::arm_autoconnect()
{
    connect(this, &StickSession::signal_start_autoconnect, this, &StickSession::start_autoconnect,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void StickSession::drop_lost_stick()
{
    // The time-out of the frame on its way and the port's own report come
    // both; one loss is one loss.
    if (stick_gone())
        return;
    m_stickLost = true;
    m_stickLossUntold = true;
    ++m_stickLosses;
    m_link->stop_thread();
    m_link->drop_frames();
    m_expectingFrameOnItsOwn = false;
    m_modem.setConnected(false);
    emit signal_stick_dropped();
    // A question about the stick would send to nothing.
    QUserPrompt::closeOpenQuestions();
    emit signal_stick_state_changed();
    tell_stick_loss();
}

void StickSession::tell_stick_loss()
{
    if (!m_stickLossUntold)
        return;
    // Not over the waits and questions that are closing: after them.
    if (QUserPrompt::openQuestions() > 0 || waitShown(m_widgets.window)) {
        QTimer::singleShot(laterMs, Qt::PreciseTimer, this, &StickSession::tell_stick_loss);
        return;
    }
    m_stickLossUntold = false;
    QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                         tr("USB-stick не ответил на команду/запрос программы. Проверьте "
                            "подключение USB-stick к компьютеру. При необходимости "
                            "переподключите USB-stick."));
}

void StickSession::stick_port_lost()
{
    // A candidate of the search going, or a loss already reported by the
    // time-out of the frame that was on its way.
    if (m_autoconnect || !m_modem.connected())
        return;
    // That time-out may still wait to be judged.
    if (!m_linkEvents.isEmpty()) {
        QTimer::singleShot(laterMs, Qt::PreciseTimer, this, &StickSession::stick_port_lost);
        return;
    }

    // Pulled out while no frame was on its way: what waits for the stick
    // (a poll timer's next request, the wizard's next poll) ends now, the
    // loss is told now rather than at the next command, and the stick is
    // searched for again.
    emit signal_modem_operation_fail();
    drop_lost_stick();
    arm_autoconnect();
    emit signal_start_autoconnect();
}

void StickSession::show_autoconnect_indicator(bool on)
{
    m_widgets.searchText->setVisible(on);
    m_widgets.searchIcon->setVisible(on);
    // A hidden animation would still wake the program at every frame.
    m_searchMovie.setPaused(!on);
    // One blinking chain at a time, however often the search restarts.
    if (on && !m_blinking) {
        m_blinking = true;
        QTimer::singleShot(blinkIntervalMs, Qt::PreciseTimer, this, &StickSession::change_autoconnect_color);
    }
}

void StickSession::change_autoconnect_color()
{
    // Hidden by the end of the search, not merely by a window sent to the tray.
    if (m_widgets.searchText->isHidden()) {
        m_blinking = false;
        return;
    }
    const bool black = m_widgets.searchText->styleSheet() == QLatin1String(searchBlack);
    m_widgets.searchText->setStyleSheet(QLatin1String(black ? searchRed : searchBlack));
    QTimer::singleShot(blinkIntervalMs, Qt::PreciseTimer, this, &StickSession::change_autoconnect_color);
}

void StickSession::set_search_troubles(const QList<SerialPortAccess::Port> &troubles)
{
    if (troubles == m_searchTroubles)
        return;
    m_searchTroubles = troubles;
    emit signal_search_troubles_changed();
}

void StickSession::no_modem_on_port()
{
    if (!m_autoconnect)
        return;
    // What kept the pass from the ports is told until a pass finds none.
    set_search_troubles(m_autoconnect->troubles());
    // Pause before the next pass instead of walking the ports without rest.
    QAutoConnectTool *tool = m_autoconnect;
    QTimer::singleShot(QAutoConnectTool::passPauseMs, Qt::PreciseTimer, tool, [tool] { tool->start(true); });
}

void StickSession::modem_on_port()
{
    show_autoconnect_indicator(false);
    m_modem.setConnected(true);
    m_stickLost = false;
    // Lost again later, whatever runs or fails meanwhile, it is searched for.
    arm_autoconnect();
    if (m_autoconnect) {
        m_modem.setVersion(m_autoconnect->stickVersion());
        emit signal_modem_version_received();
        delete m_autoconnect; // gives the manager its normal time-out and repeats
        m_autoconnect = nullptr;
    }
    set_search_troubles({});
    emit signal_stick_found();
}

bool StickSession::stick_gone() const
{
    return m_stickLost && !m_modem.connected();
}
