/*
 * Runs the two radio tabs of the diagnostics window, events and noise, and saves the noise plot as
 * a picture. Entering either tab puts the stick into the mode its source needs and opens a
 * transaction; the poll functions send nothing unless that transaction is current. Leaving a radio
 * tab ends the transaction before normal mode is requested. m_currentTab remembers which tab has
 * to be left in this way, so a radio tab is stored there only once its mode has been accepted.
 */
#include "diagnostics/diagnostics.h"

#include "configs/configurations.h"
#include "configs/savepath.h"
#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssiplotter.h"
#include "link/modemprotocol.h"
#include "model/safesavefile.h"
#include "stick/sticksession.h"
#include "widgets/quserprompt.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <qwt_plot_renderer.h>

namespace {

// Positions in m_widgets.tabs, compared with the index given to tab_changed(); moving a tab means
// changing these too.
constexpr int eventsTab = 3;
constexpr int noiseTab = 4;
constexpr int rssiFirstPollMs = 1000;

QString modeChangeText()
{
    return Diagnostics::tr("Изменение режима работы USB-stick...");
}

// A poll already armed sends nothing once the transaction is gone; the mode
// request then waits for the line to be free so it never meets a poll.
void stopPolling(StickSession &stick)
{
    stick.end_transaction();
    stick.wait_until_link_free();
}

} // namespace

void Diagnostics::request_tern_sniffer_message()
{
    if (m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_SNIFFER)
        return;
    m_stick.send_modem_request(MODEM_COMMAND_GET_SNIFFER_MESSAGE, 0);
}

void Diagnostics::request_rssi_data()
{
    if (m_stick.modem().currentTransaction() != QModem::MODEM_TRANSACTION_RSSI)
        return;
    m_stick.send_modem_request(MODEM_COMMAND_GET_RSSI, m_widgets.rssiFromUnit->isChecked() ? 1 : 0);
}

void Diagnostics::events_clear_button_clicked()
{
    // Sent before the rows go, so that a tooltip tied to one of them is dropped first.
    emit signal_tooltip_row_gone();
    m_widgets.rcLog->clearAll();
}

void Diagnostics::tab_changed(int index)
{
    emit signal_tooltip_row_gone();
    emit signal_tables_layout_changed();

    auto fallBack = [this] {
        // Set before the widget is switched: the nested run of this slot then sees tab 0 as the
        // one being left and sends no second mode request.
        m_currentTab = 0;
        m_widgets.tabs->setCurrentIndex(0); // runs this slot again for tab 0
    };

    // Going from one radio tab to the other also passes through here, so the stick returns to
    // normal mode in between. Without a link there is no mode to restore: an ordinary tab is
    // simply shown, while a radio tab cannot start and gives way to tab 0.
    if (m_currentTab == eventsTab || m_currentTab == noiseTab) {
        stopPolling(m_stick);
        if (m_stick.modem().connected()) {
            m_stick.set_modem_mode(MODEM_MODE_NORMAL, modeChangeText());
        } else if (index == eventsTab || index == noiseTab) {
            fallBack();
            return;
        } else {
            m_currentTab = index;
            emit signal_state_changed();
            return;
        }
    }

    if (index == eventsTab) {
        if (m_stick.modem().connected() && m_stick.set_modem_mode(MODEM_MODE_RSSI, modeChangeText())
            && m_stick.modem().connected()) {
            m_currentTab = eventsTab;
            // The transaction must be open before the first poll, which otherwise sends nothing.
            // Later polls are armed by DiagnosticsAnswers::step_confirmed().
            m_stick.begin_transaction(QModem::MODEM_TRANSACTION_SNIFFER);
            request_tern_sniffer_message();
            emit signal_state_changed();
            return;
        }
        fallBack();
        return;
    }
    if (index == noiseTab) {
        // The mode depends on the chosen noise source, so rssi_source_changed() sets it, opens the
        // transaction and arms the first poll.
        if (m_stick.modem().connected() && rssi_source_changed() && m_stick.modem().connected()) {
            m_currentTab = noiseTab;
            emit signal_state_changed();
            return;
        }
        fallBack();
        return;
    }
    m_currentTab = index;
    emit signal_state_changed();
}

// Starts noise polling from the checked source and returns true once the first poll is armed. A
// unit is read in normal mode, the stick itself in RSSI mode. If no unit is chosen, or its
// selection or the mode is refused, the buttons go back to the stick and that source is tried
// instead.
bool Diagnostics::rssi_source_changed()
{
    // The setChecked() calls below would otherwise fire toggled() and enter this method again.
    // Each path must reach the matching connect(), so there can be no return in between.
    disconnect(m_widgets.rssiFromUnit, &QRadioButton::toggled, this, &Diagnostics::rssi_source_changed_by_user);
    stopPolling(m_stick);

    bool accepted = false;
    bool unitTaken = false;
    if (m_stick.modem().connected() && m_widgets.rssiFromUnit->isChecked()) {
        const uchar unit = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
        if (unit != QConfiguration::NoNumber
            && m_stick.select_current_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, unit)) {
            accepted = m_stick.set_modem_mode(MODEM_MODE_NORMAL, modeChangeText());
            unitTaken = accepted;
        }
    }
    if (!unitTaken) {
        m_widgets.rssiFromUnit->setChecked(false);
        m_widgets.rssiFromStick->setChecked(true);
        accepted = m_stick.modem().connected() && m_stick.set_modem_mode(MODEM_MODE_RSSI, modeChangeText());
    }

    // Samples from the previous source must not share a curve with the new ones.
    if (m_widgets.rssiPlotter)
        m_widgets.rssiPlotter->clear();
    connect(m_widgets.rssiFromUnit, &QRadioButton::toggled, this, &Diagnostics::rssi_source_changed_by_user);

    if (accepted && m_stick.modem().connected()) {
        m_stick.begin_transaction(QModem::MODEM_TRANSACTION_RSSI);
        QTimer::singleShot(rssiFirstPollMs, Qt::PreciseTimer, this, &Diagnostics::request_rssi_data);
        return true;
    }
    return false;
}

void Diagnostics::rssi_source_changed_by_user(bool)
{
    rssi_source_changed();
}

void Diagnostics::save_rssi_to_file()
{
    if (!m_widgets.rssiPlotter)
        return;
    QImage image(m_widgets.rssiPlotter->size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background is filled before the plot is drawn.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        QwtPlotRenderer().render(m_widgets.rssiPlotter, &painter, QRectF(image.rect()));
    }

    QString path = QUserPrompt::getSaveFileName(
        m_widgets.window, tr("Выбор файла png"), documents_folder(),
        FileFilters::chart());
    if (path.isEmpty())
        return;
    // Case is ignored: "noise" becomes "noise.png", while "noise.PNG" stays as it is.
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");

    // The old picture stays whole when the new one cannot be written.
    SafeSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    // A refusal brings its own reason to show; an open that fails without one falls through to the
    // general message below.
    if (!opened && !file.refusal().isEmpty()) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), file.refusal());
        return;
    }
    // flush() tells a write cut short (a full disk); commit() alone would not.
    if (!opened || !image.save(&file, "PNG") || !file.flush() || !file.commit())
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                             tr("Не удалось сохранить файл %1").arg(QDir::toNativeSeparators(path)));
}
