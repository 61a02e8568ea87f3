#include "app/mainwindow.h"

#include "configs/configurations.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/diagnostics.h"
#include "model/qdbmanipulator.h"
#include "remotes/remotecontrols.h"
#include "update/updates.h"

#include "ui_mainwindow.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

// The window's side of the stick session: the controls that follow its
// state, and what the window does when the stick is found, lost or cleared.

void MainWindow::connect_stick()
{
    StickSession *session = m_stick.get();
    connect(session, &StickSession::signal_stick_state_changed, this, &MainWindow::update_ui_state);
    connect(session, &StickSession::signal_stand_alone_mode_changed, this, [this](bool on) {
        if (QConfigTreeWidget *tree = configs().tree())
            tree->updateStandAloneButton(on);
    });
    connect(session, &StickSession::signal_modem_functions_received, this, [this] {
        if (QConfigTreeWidget *tree = configs().tree())
            tree->setReinitializeAvailable((stick().modem().functionFlags() & MODEM_FUNCTION_DEVICE_RELINK) != 0);
    });
    connect(session, &StickSession::signal_versions_changed, &updates(), &Updates::update_set_parts);
    connect(session, &StickSession::signal_access_level_unsure, &diagnostics(), &Diagnostics::get_modem_privilegies);
    connect(session, &StickSession::signal_stick_found, this, &MainWindow::stick_found);
    // Received by the window, so that none reaches the configurations once
    // the window has let go of the session.
    connect(session, &StickSession::signal_stick_dropped, this, [this] { configs().stick_dropped(); });
    connect(session, &StickSession::signal_stick_formatted, this, [this] { configs().stick_formatted(); });
    connect(&configs(), &Configurations::signal_stick_content_loaded, this, &MainWindow::apply_startup_script);
    connect(session, &StickSession::signal_search_troubles_changed, this, &MainWindow::show_search_troubles);
}

void MainWindow::show_search_troubles()
{
    const QList<SerialPortAccess::Port> &troubles = stick().search_troubles();
    // The blinking search text says in short what keeps the stick away, the
    // status bar says why and what mends it.
    QString search = tr("Вставьте USB-stick...");
    auto any = [&troubles](SerialPortAccess::State state) {
        return std::any_of(troubles.cbegin(), troubles.cend(),
                           [state](const SerialPortAccess::Port &port) { return port.state == state; });
    };
    if (any(SerialPortAccess::State::NoPermission))
        search = tr("Нет прав на порт USB-stick");
    else if (any(SerialPortAccess::State::Busy))
        search = tr("Порт USB-stick занят");
    ui->label_modemSearch->setText(QStringLiteral("<b>") + search + QStringLiteral("</b>"));
    const QString why = SerialPortAccess::describe(troubles);
    ui->label_modemSearch->setToolTip(why);
    if (!search_trouble_label && why.isEmpty())
        return;
    if (!search_trouble_label) {
        // A widget of the status bar, not a message: the other messages
        // pass over it and it comes back.
        search_trouble_label = new QLabel(statusBar());
        search_trouble_label->setObjectName(QStringLiteral("label_searchTrouble"));
        search_trouble_label->setWordWrap(true);
        search_trouble_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        statusBar()->addWidget(search_trouble_label, 1);
    }
    search_trouble_label->setText(why);
    search_trouble_label->setVisible(!why.isEmpty());
}

// The configurations read the stick; the window shows its first tab with
// the controls the new content allows.
void MainWindow::stick_found()
{
    configs().stick_found();
    remotes().ui_rc_selected();
    ui->tabWidget->setCurrentIndex(0);
    update_ui_state();
}

void MainWindow::apply_startup_script()
{
    if (!startup_file.isEmpty() && QDbManipulator::fileKind(startup_file) == QDbManipulator::FILE_KIND_SCRIPT) {
        remotes().load_script_from_file(startup_file, false);
        startup_file.clear();
    }
}
