#include "app/mainwindow.h"

#include "app/datafolder.h"

#include "update/updates.h"
#include "app/qaboutdialog.h"
#include "widgets/qlauncher.h"
#include "app/qprogrampropertiesdialog.h"
#include "model/programversion.h"
#include "widgets/quserprompt.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigtreewidget.h"
#include "link/serialportaccess.h"
#include "link/serialportlist.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {

enum class Opened { Missing, Refused, Opened };

// Manual and driver installer come with the installation: a missing one is
// said plainly instead of handing the desktop a path that opens nothing.
Opened open_installed_file(QWidget *parent, const QString &path, std::function<void()> failedLater = {})
{
    if (!QFileInfo(path).isFile()) {
        QUserPrompt::warning(parent, MainWindow::tr("Ошибка"), MainWindow::tr("Файл не найден: %1").arg(
                                                                  QDir::toNativeSeparators(path)));
        return Opened::Missing;
    }
    return QLauncher::current().openUrl(QUrl::fromLocalFile(path), std::move(failedLater)) ? Opened::Opened
                                                                                            : Opened::Refused;
}

QString installed_path(const QString &folder, const QString &relative)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + relative);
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
    const QString path = installed_path(program_data_folder(), manual_file);
    // The desktop has no program for PDF files: the manual is there all the
    // same, for whatever the user opens it with. The desktop may tell so
    // only once its opener has looked.
    const QPointer<MainWindow> window(this);
    const auto noViewer = [window, path] {
        if (window)
            QUserPrompt::warning(window, tr("Руководство пользователя"),
                                 tr("Не удалось открыть руководство пользователя: не найдена программа для "
                                    "просмотра файлов PDF. Установите её или откройте файл руководства сами:\n%1")
                                     .arg(QDir::toNativeSeparators(path)));
    };
    if (open_installed_file(this, path, noViewer) == Opened::Refused)
        noViewer();
}

void MainWindow::setup_modem_driver()
{
#ifndef Q_OS_WIN
    // Elsewhere the system has the stick's driver; what the user may lack is
    // the right to open its port.
    QString text = SerialPortAccess::report(QStringLiteral("/dev"), SerialPortList::extraNames());
    if (stick().modem().connected())
        text.insert(text.indexOf(QLatin1Char('\n')) + 1,
                    tr("USB-stick подключен: программа работает с ним.") + QLatin1Char('\n'));
    QUserPrompt::information(this, tr("Доступ к USB-stick"), text);
#else
    const auto answer = QUserPrompt::information(
        this, tr("Установка драйвера USB-stick"),
        tr("Вы хотите установить/переустановить драйвер для USB-stick?(USB-stick должен быть подключен к компьютеру)"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    open_installed_file(this, installed_path(application_folder(), QStringLiteral("drivers/drv_install.bat")));
#endif
}

void MainWindow::ui_show_app_settings()
{
    QProgramPropertiesDialog dialog(this);
    dialog.setExtendedMode(extended_mode);
    if (QUserPrompt::exec(&dialog) != QDialog::Accepted)
        return;
    extended_mode = dialog.extendedMode();
    configs().tree()->setParamsSetsVisible(extended_mode);
    show_unit_save_text();
    const int shown = configs().parameter_view().params_table_kind();
    if (!extended_mode && (shown == DATA_SOURCE_FILE || shown == DATA_SOURCE_MODEM))
        configs().parameter_view().show_params_config(DATA_SOURCE_NONE,
                                                      QDeviceParamsConfiguration(255, QString(), 255));
    update_ui_state();
}
