#include "app/mainwindow.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

void MainWindow::setup_tray_icon()
{
    tray_icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/app.ico")), this);
    tray_icon->setToolTip(QStringLiteral("Portivo"));

    tray_menu = new QMenu();
    QAction *update = tray_menu->addAction(tr("Обновление компонентов..."));
    QAction *quit = tray_menu->addAction(tr("Выход"));
    connect(quit, &QAction::triggered, this, &MainWindow::close);
    connect(update, &QAction::triggered, this, &MainWindow::update_software_from_internet);

    connect(&update_manager, &QUpdateManager::finishedShortCheck, this,
            [this](const QString &title, const QString &text) { show_tray_message(title, text, 10000); });

    tray_icon->setContextMenu(tray_menu);
}

// Help commands: filled by the shell's dialog work.
void MainWindow::ui_show_about_dialog() {}
void MainWindow::ui_show_help() {}
void MainWindow::setup_modem_driver() {}
void MainWindow::ui_show_app_settings() {}
