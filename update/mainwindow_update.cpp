/*
 * Finds updates for the program, the USB stick and its control units, and installs those the user
 * picks. update_set_parts describes the present system to update_manager,
 * update_software_from_internet runs the check and the selection dialog, and update_soft finishes
 * the downloads before it installs anything. The manager works through signals, so each run is
 * paired with a modal wait dialog that its finished signals close. The manual flow keeps the
 * automatic check off while it checks and asks, and switches it on again when it ends.
 */
#include "app/mainwindow.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "update/qsignatureverifier.h"
#include "update/qupdatedialog.h"

#include <QFile>
#include <QSystemTrayIcon>

#include <limits>

namespace {

using Part = QUpdateManager::UPDATE_SYSTEM_PART_T;

// Matches the unit's id, which a part carries as its address, not its number in the configuration.
// Ids from 0x80000000 up become negative as int; the cast back to quint32 makes them match again.
// Gives null without a registry or a match.
QExeDeviceConfiguration *unitWithId(QConfigRegistry *registry, int address)
{
    if (!registry)
        return nullptr;
    for (QConfiguration *c : registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c);
        if (unit && unit->id == quint32(address))
            return unit;
    }
    return nullptr;
}

} // namespace

QString MainWindow::update_server_url()
{
    // No built-in service: nothing is asked until someone names the address.
    return settings.value(QStringLiteral("/update_server_url")).toString();
}

// An unknown version leaves the version and both ids at their defaults, but the part is still
// returned and so stays in the list.
QUpdateManager::UPDATE_SYSTEM_PART_T MainWindow::update_part_of(int kind, int address, const QByteArray &version)
{
    Part part;
    part.kind = kind;
    part.address = address;
    // A unit that reports family 0 has not told its version yet.
    const bool known = version.size() == 4 && (kind != QUpdateManager::UPDATE_SYSTEM_PART_DEVICE || version.at(0) != 0);
    // Bytes 1, 2, 5, 3 give version "5", hard id 2 and soft id 3. The quint8 casts keep a byte
    // such as 0x81 at 129 instead of a negative number.
    if (known) {
        part.currentVersion = QString::number(quint8(version.at(2)));
        part.hardId = quint8(version.at(1));
        part.softId = quint8(version.at(3));
    }
    return part;
}

// Builds the list anew from the current state. The program is in it even with no stick connected,
// so it can be updated on its own.
void MainWindow::update_set_parts()
{
    QList<Part> list;
    Part program;
    program.kind = QUpdateManager::UPDATE_SYSTEM_PART_PROGRAM;
    // Gives "0.64a".
    program.currentVersion = QStringLiteral("%1.%2%3").arg(0).arg(64).arg(QStringLiteral("a"));
    list.append(program);
    if (stick().modem().connected() && stick().modem().version().size() == 4) {
        list.append(update_part_of(QUpdateManager::UPDATE_SYSTEM_PART_MODEM, 0, stick().modem().version()));
        const QConfigRegistry *registry = configs().registry();
        // A configuration from another source need not describe the units behind this stick, so
        // its units are left out.
        if (configs().data_source() == DATA_SOURCE_MODEM && registry) {
            for (QConfiguration *c : registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV))
                if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                    list.append(update_part_of(QUpdateManager::UPDATE_SYSTEM_PART_DEVICE, int(unit->id),
                                               unit->version()));
        }
    }
    // setParts ends a run first: the address is changed only after it.
    const bool autoCheck = update_manager.autoCheck;
    if (autoCheck)
        update_manager.setAutoCheck(false);
    update_manager.setParts(list);
    update_manager.setServerUrl(update_server_url());
    // Switched on only if it was on before, so this method never starts automatic checks by
    // itself.
    if (autoCheck)
        update_manager.setAutoCheck(true);
}

void MainWindow::update_software_from_internet()
{
    // The earlier call is still in its loop with its own list of parts, so its dialog is brought
    // forward instead of starting a second run.
    if (QUpdateDialog *open = findChild<QUpdateDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    // An open wait dialog means that another operation is running in a nested event loop.
    if (findChild<QWaitDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        show_tray_message(QStringLiteral("Portivo"), tr("Дождитесь окончания выполнения текущей операции с USB-stick"),
                          10000);
        return;
    }

    // Without an address nobody is asked: say so rather than show a check
    // that never happened.
    if (update_server_url().isEmpty()) {
        QUserPrompt::warning(this, tr("Ошибка"),
                             tr("Адрес сервера обновлений не задан. Проверка обновлений не выполнена."));
        return;
    }

    update_set_parts();
    // update_set_parts leaves the automatic check as it found it, so it is turned off here to keep
    // it out of the manual run. The returns below switch it on again.
    update_manager.setAutoCheck(false);

    // The manager's signals are connected before the run starts: a quick
    // run must not end before anyone listens.
    auto check = [this](const QString &text) {
        auto *wait = new QWaitDialog(this, 1, text, true, false, QString());
        connect(&update_manager, &QUpdateManager::finishedOk, wait, &QDialog::accept);
        connect(&update_manager, &QUpdateManager::finishedWithError, wait, &QWaitDialog::systemReject);
        // If the run does not start, exec() is skipped, since no signal would ever close the
        // dialog.
        const bool accepted = update_manager.startCheck(true) && wait->exec() == QDialog::Accepted;
        // This also removes the dialog's connections, so the next run's signals reach only the
        // next dialog.
        delete wait;
        // A cancelled wait does not leave a run behind.
        if (!accepted && update_manager.isRunning())
            update_manager.cancel();
        return accepted;
    };

    if (!check(tr("Запрос сведений об обновлениях компонентов системы"))) {
        QUserPrompt::warning(this, tr("Ошибка"),
                             tr("Не удалось получить сведения об обновлениях компонентов системы. Проверьте ваше "
                                "подключение к интернету."));
        // One failed check does not end the hourly ones for the rest of the run.
        update_manager.setAutoCheck(true);
        return;
    }

    // A copy of the full list for the dialog. The loop later gives the manager a shorter list,
    // which would otherwise lose the other rows.
    QList<Part> parts = update_manager.parts();
    // Each pass shows the dialog once. Cancel and update leave the loop; any other result reads
    // the chosen units again and comes back with fresher rows.
    for (;;) {
        QList<int> rows;
        int code = 0;
        {
            // The units are fetched anew on each pass, and the block destroys the dialog before
            // the code below can change the configurations it was given.
            const QConfigRegistry *registry = configs().registry();
            const QList<QConfiguration *> units =
                registry ? registry->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV) : QList<QConfiguration *>();
            QUpdateDialog dialog(this, parts, units);
            QUserPrompt::exec(&dialog);
            code = dialog.result(rows);
        }
        if (code == QUpdateDialog::RESULT_CANCEL) {
            update_manager.setAutoCheck(true);
            return;
        }
        if (code == QUpdateDialog::RESULT_UPDATE) {
            QList<Part> chosen;
            for (int row : qAsConst(rows))
                if (row >= 0 && row < parts.size())
                    chosen.append(parts.at(row));
            update_soft(chosen);
            // update_soft returns early in several places, so the check is switched on here,
            // whichever way it ended.
            update_manager.setAutoCheck(true);
            return;
        }

        // Read the versions of the chosen control units and ask about them again.
        QList<Part> reread;
        for (int row : qAsConst(rows)) {
            if (row < 0 || row >= parts.size() || parts.at(row).kind != QUpdateManager::UPDATE_SYSTEM_PART_DEVICE)
                continue;
            QExeDeviceConfiguration *unit = unitWithId(configs().registry(), parts.at(row).address);
            if (!unit)
                continue;
            // The number is copied because the pointer is not relied on after the calls below; the
            // unit is looked up again once they are done.
            const quint8 number = unit->number;
            // The unit must be the chosen configuration before its version is requested.
            if (!configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, number))
                continue;
            if (!stick().get_device_version(number, true))
                continue;
            unit = unitWithId(configs().registry(), parts.at(row).address);
            if (unit)
                reread.append(update_part_of(QUpdateManager::UPDATE_SYSTEM_PART_DEVICE, int(unit->id), unit->version()));
        }
        // No version could be read, so the dialog returns with the same rows and the server is not
        // asked.
        if (reread.isEmpty())
            continue;
        update_manager.setParts(reread);
        // The result is not needed: a part that got no new version is skipped below and its row
        // stays as it was.
        check(tr("Запрос сведений об обновлениях дополнительных компонентов системы"));
        for (const Part &c : update_manager.parts()) {
            // The stick's part has address 0, so a unit with that address would overwrite the
            // stick's row.
            if (c.newVersion.isEmpty() || c.address == 0)
                continue;
            // Matched by address because positions differ: if only row 3 was read again, it is at
            // index 0 in the manager.
            for (Part &p : parts)
                if (p.address == c.address)
                    p = c;
        }
    }
}

// Takes the parts by value, so the caller's list stays unchanged.
void MainWindow::update_soft(QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts)
{
    // Control units come first because they are reached through the stick, whose own update stops
    // the link and restarts it. The program comes last because installing it closes the window and
    // returns.
    const int order[] = {QUpdateManager::UPDATE_SYSTEM_PART_DEVICE, QUpdateManager::UPDATE_SYSTEM_PART_MODEM,
                         QUpdateManager::UPDATE_SYSTEM_PART_PROGRAM};

    // Downloading, each no larger than the setting allows.
    bool capOk = false;
    const qint64 capMb = settings.value(QStringLiteral("/update_max_download_mb")).toLongLong(&capOk);
    // The byte count must fit an int. The limit works out at 2047, which gives 2146435072 bytes;
    // 2048 falls back to the default, as do zero, negative, missing and non-numeric values.
    update_manager.setMaxDownloadBytes(capOk && capMb > 0 && capMb <= std::numeric_limits<int>::max() / (1024 * 1024)
                                           ? capMb * 1024 * 1024
                                           : QUpdateManager::defaultMaxDownloadBytes);
    for (int kind : order) {
        for (Part &part : parts) {
            if (part.kind != kind)
                continue;
            QString what;
            if (kind == QUpdateManager::UPDATE_SYSTEM_PART_DEVICE)
                what = tr("блока управления с адресом %1").arg(quint32(part.address));
            else if (kind == QUpdateManager::UPDATE_SYSTEM_PART_MODEM)
                what = QStringLiteral("USB-stick");
            else
                what = QStringLiteral("Portivo");
            // The user may end the wait at any time.
            auto *wait = new QWaitDialog(this, 0, tr("Загрузка из интернета обновления для %1.").arg(what), true,
                                         false, QString());
            wait->setProgress(0, 100);
            connect(&update_manager, &QUpdateManager::finishedOk, wait, &QDialog::accept);
            connect(&update_manager, &QUpdateManager::finishedWithError, wait, &QWaitDialog::systemReject);
            connect(&update_manager, &QUpdateManager::downloadProgress, wait,
                    qOverload<int, int>(&QWaitDialog::setProgress));
            // Gets the element of the list itself, not a copy, and the installing loop reads
            // localPath from that same element.
            const bool started = update_manager.startDownload(part);
            const bool rejected = started && wait->exec() != QDialog::Accepted;
            delete wait;
            // A cancelled wait leaves no download behind (nor its part file).
            if (rejected && update_manager.isRunning())
                update_manager.cancel();
            const QString failure = update_manager.failureText();
            // A run that did not start and left no failure text is no error, and the loop moves
            // on. After a rejected wait, an empty text means that the user cancelled, so the
            // message is milder.
            if (rejected || (!started && !failure.isEmpty())) {
                // Earlier downloads stay in the folder for the next time.
                if (failure.isEmpty())
                    QUserPrompt::information(this, tr("Обновление"),
                                             tr("Загрузка обновления для %1 отменена.").arg(what));
                else
                    QUserPrompt::warning(this, tr("Ошибка"),
                                         tr("Не удалось загрузить из интернета обновление для %1.").arg(what)
                                             + QStringLiteral("\n") + failure);
                // One failed or cancelled download ends the whole update before anything is
                // installed.
                return;
            }
        }
    }

    // Installing.
    for (int kind : order) {
        for (int i = 0; i < parts.size(); ++i) {
            const Part part = parts.at(i);
            if (part.kind != kind)
                continue;
            if (kind == QUpdateManager::UPDATE_SYSTEM_PART_PROGRAM) {
                QString reason;
                // A program file that samePublisher turns down is deleted, so it cannot be used
                // later, and the reason is shown.
                if (QSignatureVerifier::current().samePublisher(part.localPath, &reason)) {
                    // Both flags must be set first, because close() delivers the close event
                    // before it returns.
                    quit_without_prompts = true;
                    run_update_on_exit = true;
                    close();
                    return;
                }
                QFile::remove(part.localPath);
                QUserPrompt::warning(this, tr("Ошибка"),
                                     tr("Не удалось проверить подлинность загруженного обновления программы. "
                                        "Обновление не установлено.")
                                         + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
                continue;
            }
            // Checked for each part, since flashing the one before may have dropped the connection
            // or left the link busy. Returning here keeps the remaining files.
            if (!stick().modem().connected() || !stick().wait_until_link_free())
                return;
            const auto target = kind == QUpdateManager::UPDATE_SYSTEM_PART_DEVICE ? QFlashUpdater::FLASH_DEVICE_EXDEV
                                                                                : QFlashUpdater::FLASH_DEVICE_MODEM;
            firmware_file = part.localPath;
            if (!flash_updater.loadImage(firmware_file, target, 0)) {
                QUserPrompt::warning(this, tr("Ошибка"), firmware_load_failure());
                return;
            }
            if (target == QFlashUpdater::FLASH_DEVICE_EXDEV) {
                QExeDeviceConfiguration *unit = unitWithId(configs().registry(), part.address);
                const quint8 number = unit ? unit->number : QConfiguration::NoNumber;
                // flash_fu updates the current unit, so the part's unit has to be selected first.
                // If that fails, the part is passed over.
                if (configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, number))
                    flash_fu(QFlashUpdater::FLASH_DEVICE_EXDEV);
            } else {
                flash_fu(QFlashUpdater::FLASH_DEVICE_MODEM);
            }
            // Several parts can use one file. If parts 0 and 2 share it, it is kept after part 0
            // and removed after part 2.
            bool sharedLater = false;
            for (int j = i + 1; j < parts.size(); ++j)
                sharedLater = sharedLater || parts.at(j).localPath == part.localPath;
            if (!sharedLater)
                QFile::remove(part.localPath);
        }
    }
}
