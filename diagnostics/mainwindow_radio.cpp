#include "app/mainwindow.h"
#include "configs/configurations.h"
#include "configs/savepath.h"

#include "widgets/quserprompt.h"
#include "configs/qconfigregistry.h"
#include "diagnostics/diagnostics.h"
#include "diagnostics/qrssiplotter.h"
#include "model/safesavefile.h"

#include "ui_mainwindow.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include <qwt_plot_renderer.h>

namespace {

constexpr int eventsTab = 3;
constexpr int noiseTab = 4;
constexpr int rssiFirstPollMs = 1000;

QString modeChangeText()
{
    return MainWindow::tr("Изменение режима работы USB-stick...");
}

// A poll already armed sends nothing once the transaction is gone; the mode
// request then waits for the line to be free so it never meets a poll.
void stopPolling(MainWindow &w)
{
    w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    w.stick().wait_until_link_free();
}

} // namespace

void MainWindow::request_tern_sniffer_message()
{
    if (stick().modem().currentTransaction() != QModem::MODEM_TRANSACTION_SNIFFER)
        return;
    stick().send_modem_request(MODEM_COMMAND_GET_SNIFFER_MESSAGE, 0);
}

void MainWindow::request_rssi_data()
{
    if (stick().modem().currentTransaction() != QModem::MODEM_TRANSACTION_RSSI)
        return;
    stick().send_modem_request(MODEM_COMMAND_GET_RSSI, ui->radioButton_rssiExDev->isChecked() ? 1 : 0);
}

void MainWindow::events_clear_button_clicked()
{
    emit diagnostics().signal_tooltip_row_gone();
    rc_log_widget->clearAll();
}

void MainWindow::tab_changed(int index)
{
    emit diagnostics().signal_tooltip_row_gone();
    rc_table_width = -1;
    ui_tables_resize();

    auto fallBack = [this] {
        current_tab = 0;
        ui->tabWidget->setCurrentIndex(0); // runs this slot again for tab 0
    };

    if (current_tab == eventsTab || current_tab == noiseTab) {
        stopPolling(*this);
        if (stick().modem().connected()) {
            stick().set_modem_mode(MODEM_MODE_NORMAL, modeChangeText());
        } else if (index == eventsTab || index == noiseTab) {
            fallBack();
            return;
        } else {
            current_tab = index;
            update_ui_state();
            return;
        }
    }

    if (index == eventsTab) {
        if (stick().modem().connected() && stick().set_modem_mode(MODEM_MODE_RSSI, modeChangeText())
            && stick().modem().connected()) {
            current_tab = eventsTab;
            stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_SNIFFER);
            request_tern_sniffer_message();
            update_ui_state();
            return;
        }
        fallBack();
        return;
    }
    if (index == noiseTab) {
        if (stick().modem().connected() && rssi_source_changed() && stick().modem().connected()) {
            current_tab = noiseTab;
            update_ui_state();
            return;
        }
        fallBack();
        return;
    }
    current_tab = index;
    update_ui_state();
}

bool MainWindow::rssi_source_changed()
{
    disconnect(ui->radioButton_rssiExDev, &QRadioButton::toggled, this, &MainWindow::rssi_source_changed_by_user);
    stopPolling(*this);

    bool accepted = false;
    bool unitTaken = false;
    if (stick().modem().connected() && ui->radioButton_rssiExDev->isChecked()) {
        const uchar unit = configs().choose_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, true);
        if (unit != QConfiguration::NoNumber
            && stick().select_current_configuration(QConfiguration::CONFIG_TYPE_EXEDEV, unit)) {
            accepted = stick().set_modem_mode(MODEM_MODE_NORMAL, modeChangeText());
            unitTaken = accepted;
        }
    }
    if (!unitTaken) {
        ui->radioButton_rssiExDev->setChecked(false);
        ui->radioButton_rssiUsbStick->setChecked(true);
        accepted = stick().modem().connected() && stick().set_modem_mode(MODEM_MODE_RSSI, modeChangeText());
    }

    if (rssi_plotter)
        rssi_plotter->clear();
    connect(ui->radioButton_rssiExDev, &QRadioButton::toggled, this, &MainWindow::rssi_source_changed_by_user);

    if (accepted && stick().modem().connected()) {
        stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_RSSI);
        QTimer::singleShot(rssiFirstPollMs, Qt::PreciseTimer, this, &MainWindow::request_rssi_data);
        return true;
    }
    return false;
}

void MainWindow::rssi_source_changed_by_user(bool)
{
    rssi_source_changed();
}

void MainWindow::save_rssi_to_file()
{
    if (!rssi_plotter)
        return;
    QImage image(rssi_plotter->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QwtPlotRenderer().render(rssi_plotter, &painter, QRectF(image.rect()));
    }

    QString path = QUserPrompt::getSaveFileName(
        this, tr("Выбор файла png"), documents_folder(),
        FileFilters::chart());
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");

    // The old picture stays whole when the new one cannot be written.
    SafeSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    if (!opened && !file.refusal().isEmpty()) {
        QUserPrompt::warning(this, tr("Ошибка"), file.refusal());
        return;
    }
    // flush() tells a write cut short (a full disk); commit() alone would not.
    if (!opened || !image.save(&file, "PNG") || !file.flush() || !file.commit())
        QUserPrompt::warning(this, tr("Ошибка"),
                             tr("Не удалось сохранить файл %1").arg(QDir::toNativeSeparators(path)));
}
