#include "app/mainwindow.h"

#include "app/datafolder.h"

#include "update/updates.h"
#include "app/qaboutdialog.h"
#include "widgets/qlauncher.h"
#include "app/qprogrampropertiesdialog.h"
#include "model/programversion.h"
#include "widgets/quserprompt.h"
#include "configs/configurations.h"
#include "configs/qconfigtreewidget.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {

// Manual and driver installer come with the installation: a missing one is
// said plainly instead of handing the desktop a path that opens nothing.
bool open_installed_file(QWidget *parent, const QString &folder, const QString &relative)
{
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    if (!QFileInfo(path).isFile()) {
        QUserPrompt::warning(parent, MainWindow::tr("Ошибка"), MainWindow::tr("Файл не найден: %1").arg(
                                                                  QDir::toNativeSeparators(path)));
        return false;
    }
    QLauncher::current().openUrl(QUrl::fromLocalFile(path));
    return true;
}

} // namespace

void MainWindow::setup_tray_icon()
{
    tray_icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/app.ico")), this);
    tray_icon->setToolTip(QStringLiteral("Portivo"));

    tray_menu = new QMenu();
    QAction *update = tray_menu->addAction(tr("Обновление компонентов..."));
    QAction *quit = tray_menu->addAction(tr("Выход"));
    connect(quit, &QAction::triggered, this, &MainWindow::close);
    // The updates are built after the tray (they stand on the stick session).
    connect(update, &QAction::triggered, this, [this] { updates().update_software_from_internet(); });

    tray_icon->setContextMenu(tray_menu);
}

void MainWindow::ui_show_about_dialog()
{
    QAboutDialog dialog(this, programVersionText());
    QUserPrompt::exec(&dialog);
}

void MainWindow::ui_show_help()
{
    open_installed_file(this, program_data_folder(), manual_file);
}

void MainWindow::setup_modem_driver()
{
    const auto answer = QUserPrompt::information(
        this, tr("Установка драйвера USB-stick"),
        tr("Вы хотите установить/переустановить драйвер для USB-stick?(USB-stick должен быть подключен к компьютеру)"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    open_installed_file(this, application_folder(), QStringLiteral("drivers/drv_install.bat"));
}

void MainWindow::ui_show_app_settings()
{
    QProgramPropertiesDialog dialog(this);
    dialog.setExtendedMode(extended_mode);
    if (QUserPrompt::exec(&dialog) != QDialog::Accepted)
        return;
    extended_mode = dialog.extendedMode();
    configs().tree()->setParamsSetsVisible(extended_mode);
    const int shown = configs().params_table_kind();
    if (!extended_mode && (shown == DATA_SOURCE_FILE || shown == DATA_SOURCE_MODEM))
        configs().show_params_config(DATA_SOURCE_NONE, QDeviceParamsConfiguration(255, QString(), 255));
    update_ui_state();
}
