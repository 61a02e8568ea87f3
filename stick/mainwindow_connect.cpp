#include "app/mainwindow.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/qconfigtreewidget.h"
#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "model/qdbmanipulator.h"

#include "ui_mainwindow.h"

#include <QFile>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int blinkIntervalMs = 1000;
// How often a search asked for while a job still runs looks again whether
// it has ended, and a lost port whether the link's reports are judged.
constexpr int laterMs = 100;
const char *const searchBlack = "QLabel { color: black; }";
const char *const searchRed = "QLabel { color: red; }";

bool waitShown(const QObject &window)
{
    const QList<QWaitDialog *> waits = window.findChildren<QWaitDialog *>();
    return std::any_of(waits.cbegin(), waits.cend(), [](const QWaitDialog *d) { return d->isVisible(); });
}

} // namespace

void MainWindow::start_autoconnect()
{
    // A loss not yet told: the search starts once it has been.
    if (stick_loss_untold) {
        QTimer::singleShot(laterMs, Qt::PreciseTimer, this, &MainWindow::start_autoconnect);
        return;
    }
    // Never inside a job (a queued call can come in one of its wait loops):
    // the stick found would be read while the job still holds the list.
    if (modem.operationListKind() != 0) {
        QTimer::singleShot(laterMs, Qt::PreciseTimer, this, &MainWindow::start_autoconnect);
        return;
    }
    // One emission, one search: the connection is made again when the stick
    // is found and by the next operation list, which is how a stick lost
    // later is searched for.
    disconnect(this, &MainWindow::signal_start_autoconnect, this, &MainWindow::start_autoconnect);
    show_autoconnect_indicator(true);
    modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_AUTOCONNECT);
    if (autoconnect_tool)
        return; // a search is already on its way

    autoconnect_tool = new QAutoConnectTool(this, interface_manager);
    connect(autoconnect_tool, &QAutoConnectTool::signalNoPortFound, this,
            &MainWindow::no_modem_on_port, Qt::QueuedConnection);
    connect(autoconnect_tool, &QAutoConnectTool::signalPortFound, this, &MainWindow::modem_on_port,
            Qt::QueuedConnection);
    autoconnect_tool->start(true);
}

void MainWindow::arm_autoconnect()
{
    connect(this, &MainWindow::signal_start_autoconnect, this, &MainWindow::start_autoconnect,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void MainWindow::drop_lost_stick()
{
    // The time-out of the frame on its way and the port's own report come
    // both; one loss is one loss.
    if (stick_gone())
        return;
    stick_lost = true;
    stick_loss_untold = true;
    ++stick_losses;
    interface_manager->stop_thread();
    interface_manager->drop_frames();
    expecting_frame_on_its_own = false;
    modem.setConnected(false);
    if (data_source == DATA_SOURCE_MODEM)
        set_data_source(database_saved && !database_path.isEmpty() ? DATA_SOURCE_FILE : DATA_SOURCE_NONE);
    // A question about the stick would send to nothing.
    QUserPrompt::closeOpenQuestions();
    update_ui_state();
    tell_stick_loss();
}

void MainWindow::tell_stick_loss()
{
    if (!stick_loss_untold)
        return;
    // Not over the waits and questions that are closing: after them.
    if (QUserPrompt::openQuestions() > 0 || waitShown(*this)) {
        QTimer::singleShot(laterMs, Qt::PreciseTimer, this, &MainWindow::tell_stick_loss);
        return;
    }
    stick_loss_untold = false;
    QUserPrompt::warning(this, tr("Ошибка"),
                         tr("USB-stick не ответил на команду/запрос программы. Проверьте "
                            "подключение USB-stick к компьютеру. При необходимости "
                            "переподключите USB-stick."));
}

void MainWindow::stick_port_lost()
{
    // A candidate of the search going, or a loss already reported by the
    // time-out of the frame that was on its way.
    if (autoconnect_tool || !modem.connected())
        return;
    // That time-out may still wait to be judged.
    if (!link_events.isEmpty()) {
        QTimer::singleShot(laterMs, Qt::PreciseTimer, this, &MainWindow::stick_port_lost);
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

void MainWindow::show_autoconnect_indicator(bool on)
{
    ui->label_modemSearch->setVisible(on);
    ui->label_modemSearchIco->setVisible(on);
    // A hidden animation would still wake the program at every frame.
    autoconnect_movie.setPaused(!on);
    // One blinking chain at a time, however often the search restarts.
    if (on && !autoconnect_blinking) {
        autoconnect_blinking = true;
        QTimer::singleShot(blinkIntervalMs, Qt::PreciseTimer, this, &MainWindow::change_autoconnect_color);
    }
}

void MainWindow::change_autoconnect_color()
{
    // Hidden by the end of the search, not merely by a window sent to the tray.
    if (ui->label_modemSearch->isHidden()) {
        autoconnect_blinking = false;
        return;
    }
    const bool black = ui->label_modemSearch->styleSheet() == QLatin1String(searchBlack);
    ui->label_modemSearch->setStyleSheet(QLatin1String(black ? searchRed : searchBlack));
    QTimer::singleShot(blinkIntervalMs, Qt::PreciseTimer, this, &MainWindow::change_autoconnect_color);
}

void MainWindow::no_modem_on_port()
{
    if (!autoconnect_tool)
        return;
    // Pause before the next pass instead of walking the ports without rest.
    QAutoConnectTool *tool = autoconnect_tool;
    QTimer::singleShot(QAutoConnectTool::passPauseMs, Qt::PreciseTimer, tool, [tool] { tool->start(true); });
}

void MainWindow::modem_on_port()
{
    show_autoconnect_indicator(false);
    modem.setConnected(true);
    stick_lost = false;
    // Lost again later, whatever runs or fails meanwhile, it is searched for.
    arm_autoconnect();
    if (autoconnect_tool) {
        modem.setVersion(autoconnect_tool->stickVersion());
        emit signal_modem_version_received();
        delete autoconnect_tool; // gives the manager its normal time-out and repeats
        autoconnect_tool = nullptr;
    }

    bool askedForFile = false;
    if (data_source == DATA_SOURCE_FILE) {
        const QMessageBox::StandardButton answer = QUserPrompt::information(
            this, tr("Источник данных"),
            tr("Текущий источник данных конфигураций - файл, но к компьютеру подключен USB-stick. "
               "Загрузить данные конфигураций с USB_stick?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            run_modem_operation_list(MODEM_OPERATION_LIST_STICK_INFO);
            askedForFile = true;
        }
    }

    if (!askedForFile) {
        bool loaded = false;
        if (run_modem_operation_list(MODEM_OPERATION_LIST_CONNECT)) {
            database_saved = false;
            set_data_source(DATA_SOURCE_MODEM);
            for (QConfiguration *set : config_tree->configurationsOfType(QConfiguration::CONFIG_TYPE_RC))
                set->syncState = CONFIG_SYNC_PENDING;
            loaded = run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_CONFIGS);
        } else {
            set_data_source(DATA_SOURCE_NONE);
        }

        clear_tables();
        auto forget = [this](QConfiguration::CONFIG_TYPE_T type) {
            for (QConfiguration *c : config_tree->configurationsOfType(type))
                if (c->syncState == CONFIG_SYNC_DONE)
                    c->syncState = CONFIG_SYNC_NONE;
        };
        if (!loaded)
            forget(QConfiguration::CONFIG_TYPE_RC);
        forget(QConfiguration::CONFIG_TYPE_PARAMS);

        // A remote-control file named at start-up waited for the stick.
        if (!startup_file.isEmpty() && QDbManipulator::fileKind(startup_file) == QDbManipulator::FILE_KIND_SCRIPT) {
            load_script_from_file(startup_file, false);
            startup_file.clear();
        }
    }

    config_tree->rebuild();
    ui_rc_selected();
    ui->tabWidget->setCurrentIndex(0);
    update_ui_state();
}
