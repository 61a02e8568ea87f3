#include "app/mainwindow.h"

#include "app/event_filter.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/qrssiplotter.h"
#include "link/qinterface_manager.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"

#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QShowEvent>

int MainWindow::autoconnect_setting = -1;

void MainWindow::setAutoconnectEnabled(bool enabled) { autoconnect_setting = enabled ? 1 : 0; }

bool MainWindow::autoconnectEnabled()
{
    if (autoconnect_setting < 0) {
        const QByteArray value = qgetenv("PORTIVO_NO_AUTOCONNECT");
        autoconnect_setting = (value.isEmpty() || value == "0") ? 1 : 0;
    }
    return autoconnect_setting == 1;
}

MainWindow::MainWindow(QWidget *parent, int argc, char **argv, QSingleInstance *app)
    : QMainWindow(parent),
      ui(new Ui_MainWindow),
      settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kivo Electronics"),
               QStringLiteral("Portivo")),
      flash_updater(nullptr, QString(), 0, 0)
{
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    single_app = app;
    ui->setupUi(this);
}

MainWindow::~MainWindow()
{
    delete ui;
}

bool MainWindow::save_database_before_exit()
{
    save_db_to_file();
    return database_saved;
}

void MainWindow::closeEvent(QCloseEvent *event) { QMainWindow::closeEvent(event); }

void MainWindow::showEvent(QShowEvent *event) { QMainWindow::showEvent(event); }

void MainWindow::log_buffer(QString text, QByteArray frame)
{
    Q_UNUSED(text)
    Q_UNUSED(frame)
}

void MainWindow::log_buffer(QString text) { Q_UNUSED(text) }

void MainWindow::single_app_message_received(QString message) { Q_UNUSED(message) }

void MainWindow::delete_rc_context_menu() {}

void MainWindow::make_connections() {}
