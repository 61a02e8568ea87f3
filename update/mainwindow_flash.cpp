/*
 * Loads a firmware image from disk and sends it to the USB stick or to a control unit. The load
 * methods pick a file, let flash_updater parse it and hand over to flash_fu, which compares
 * versions, sends the image behind a modal wait and then waits for the target to apply it.
 * flash_fu sends whatever flash_updater holds, so a load for the same target must come first.
 * While an image is being sent, the automatic update check is off and the modem carries a flash
 * transaction.
 */
#include "app/mainwindow.h"
#include "configs/configurations.h"
#include "configs/savepath.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "model/shownname.h"

#include <QTimer>

namespace {

// flash_fu sets the normal value after a transfer instead of restoring the earlier one, so any
// other timeout set before it is lost.
constexpr int flashAnswerTimeoutMs = 10000;
constexpr int normalAnswerTimeoutMs = 5000;

// Seen from the image: Older means that the file is older than what the target runs.
enum Compatibility { Foreign, Older, Same, Newer };

// Every byte compares as unsigned: 0x81 is newer than 0x7F.
Compatibility compare(const QFlashUpdater::FLASH_IMAGE_HEADER_T &head, const QByteArray &version)
{
    // Also catches the empty version that flash_fu passes when it finds no unit.
    if (version.size() != 4)
        return Foreign;
    const auto v = [&version](int i) { return quint8(version.at(i)); };
    // A reported version holds family, hard, version, soft, in that order. Only byte 2 is ranked;
    // a difference in the others makes the image foreign. With 1, 2, 5, 3 installed, a head with
    // version 6 and the same ids is Newer.
    if (head.familyId != v(0) || head.hardId != v(1) || head.softId != v(3))
        return Foreign;
    if (head.version < v(2))
        return Older;
    return head.version == v(2) ? Same : Newer;
}

bool askYesNo(MainWindow *w, const QString &text)
{
    // Whatever is not an explicit Yes counts as a refusal.
    return QUserPrompt::warning(w, MainWindow::tr("Внимание"), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
        == QMessageBox::Yes;
}

// Whether to send the image to a target that runs `compatibility`: a
// foreign image is refused, an older or the same one asks first.
bool go_on_with_image(MainWindow *w, Compatibility compatibility, const QString &foreign, const QString &older,
                      const QString &same)
{
    switch (compatibility) {
    case Foreign:
        QUserPrompt::warning(w, MainWindow::tr("Ошибка"), foreign);
        return false;
    case Older:
        return askYesNo(w, older);
    case Same:
        return askYesNo(w, same);
    case Newer:
        return true;
    }
    return false;
}

} // namespace

// The reason comes from the last load, so call this before another load clears it.
QString MainWindow::firmware_load_failure() const
{
    const QString why = flash_updater.errorString();
    return tr("Ошибка загрузки прошивки из файла") + (why.isEmpty() ? QString() : QStringLiteral("\n") + why);
}

// False means either a cancelled file dialog, which stays silent, or a refused image, which is
// reported. The target is built into the frames, so the image must not be sent to another one.
bool MainWindow::load_firmware_file(QFlashUpdater::FLASH_DEVICE_T target, uchar unit)
{
    // A cancel leaves firmware_file empty, while flash_updater still holds its earlier image.
    firmware_file = QUserPrompt::getOpenFileName(this, tr("Выбор файла прошивки"), documents_folder(),
                                                 FileFilters::firmware());
    if (firmware_file.isEmpty())
        return false;
    if (!flash_updater.loadImage(firmware_file, target, unit)) {
        QUserPrompt::warning(this, tr("Ошибка"), firmware_load_failure());
        return false;
    }
    const QFlashUpdater::FLASH_IMAGE_HEADER_T head = flash_updater.imageHeader();
    log_buffer(tr("Загружен файл ") + firmware_file);
    log_buffer(tr("Версия прошивки ")
               + QStringLiteral("%1.%2.%3.%4").arg(head.familyId).arg(head.version).arg(head.softId).arg(head.hardId));
    return true;
}

void MainWindow::load_modem_fu()
{
    if (load_firmware_file(QFlashUpdater::FLASH_DEVICE_MODEM, 0))
        flash_fu(QFlashUpdater::FLASH_DEVICE_MODEM);
}

void MainWindow::load_device_fu()
{
    // The 0 is a filler: only the delayed target puts the unit into its frames. flash_fu takes the
    // unit from the current configuration.
    if (load_firmware_file(QFlashUpdater::FLASH_DEVICE_EXDEV, 0))
        flash_fu(QFlashUpdater::FLASH_DEVICE_EXDEV);
}

void MainWindow::load_device_delayed_fu(uchar unit)
{
    if (!load_firmware_file(QFlashUpdater::FLASH_DEVICE_EXDEV_DELAYED, unit))
        return;
    flash_fu(QFlashUpdater::FLASH_DEVICE_EXDEV_DELAYED);
    // flash_fu returns no result, so this runs after a refused or failed transfer too.
    stick().load_device_flash_info_from_modem();
}

void MainWindow::update_exdev_software(uchar unit)
{
    if (stick().modem().standAloneMode()) {
        if (QUserPrompt::warning(this, tr("Ошибка"), tr("Включен режим работы без блока управления. Выключить?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
            return;
        stick().set_modem_stand_alone_mode(false);
    }
    configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit);
    // flash_fu works on the current unit. Going on when the choice did not take effect would flash
    // a different one.
    if (!configs().registry() || configs().registry()->currentNumber(QConfiguration::CONFIG_TYPE_EXEDEV) != unit)
        return;
    if (!stick().get_device_version(unit, true))
        return;
    load_device_fu();
}

void MainWindow::flash_fu()
{
    flash_fu(QFlashUpdater::FLASH_DEVICE_MODEM);
}

// Compares, sends and applies in turn. The delayed target skips the comparison and the applying.
// Since nothing is returned, callers cannot tell success from failure.
void MainWindow::flash_fu(QFlashUpdater::FLASH_DEVICE_T target)
{
    const QFlashUpdater::FLASH_IMAGE_HEADER_T head = flash_updater.imageHeader();
    uchar unitNumber = QConfiguration::NoNumber;
    QString unitName;

    if (target == QFlashUpdater::FLASH_DEVICE_MODEM) {
        if (!stick().get_modem_version())
            return;
        if (!go_on_with_image(this, compare(head, stick().modem().version()),
                              tr("Данный файл прошивки не предназначен для обновления подключенного USB-stick"),
                              tr("На USB-stick установлена более новая версия прошивки, чем в текущем файле. "
                                 "Загрузить на USB-stick старую версию ПО?"),
                              tr("На USB-stick установлена текущая версия прошивки. Загрузить заново на "
                                 "USB-stick текущую версию ПО?")))
            return;
    } else if (target == QFlashUpdater::FLASH_DEVICE_EXDEV) {
        if (QExeDeviceConfiguration *unit = currentExeDevice(configs().registry())) {
            unitNumber = unit->number;
            unitName = shownName(unit->name);
        }
        if (!stick().get_device_version(unitNumber, true))
            return;
        // Looked up again by number, so that the earlier pointer is not relied on across the
        // request. A missing unit gives an empty version and is thus refused as foreign.
        const auto *unit = exeDevice(configs().registry(), unitNumber);
        if (!go_on_with_image(this, compare(head, unit ? unit->version() : QByteArray()),
                              tr("Данный файл прошивки не предназначен для обновления блока управления"),
                              tr("На блоке управления установлена более новая версия прошивки, чем в текущем "
                                 "файле. Загрузить в блок управления старую версию ПО?"),
                              tr("На блоке управления установлена текущая версия прошивки. Загрузить заново в "
                                 "блок управления текущую версию ПО?")))
            return;
    }

    // Sending.
    bool ok = false;
    // Built before any state changes, so an updater without an image can simply return here. It
    // also rewinds the updater to frame 0.
    QRS232Message first = flash_updater.firstMessage(&ok);
    if (!ok) {
        log_buffer(tr("Ошибка файла прошивки"));
        return;
    }
    // From here on, each return has to switch the automatic check on again.
    update_manager.setAutoCheck(false);
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_FLASH);

    QString text = tr("Загрузка прошивки");
    if (target == QFlashUpdater::FLASH_DEVICE_EXDEV)
        text += tr(" в блок управления '%1'").arg(unitName);
    else
        text += tr(" на USB-stick");
    QWaitDialog *progress = stick().create_wait_dialog(0, text, true, 0, flash_updater.messageCount());

    stick().modem().setUpdating(true);
    stick().interface_manager()->set_answer_timeout(flashAnswerTimeoutMs);
    const bool sent = stick().interface_manager()->send_command(first);
    // Only the first frame is sent here; the transfer goes on while exec() runs its event loop. If
    // that first send fails, the dialog is never shown.
    const bool accepted = sent && progress->exec() == QDialog::Accepted;
    delete progress;
    // Undone before the result is looked at, so success and failure both leave the link with its
    // normal timeout.
    stick().interface_manager()->set_answer_timeout(normalAnswerTimeoutMs);
    stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);

    if (!accepted) {
        // Without a first frame no update has begun, so the flag is taken back.
        if (!sent)
            stick().modem().setUpdating(false);
        QUserPrompt::warning(this, tr("Ошибка"), tr("При обновлении прошивки возникла ошибка"));
        update_manager.setAutoCheck(true);
        return;
    }

    // Applying.
    if (target == QFlashUpdater::FLASH_DEVICE_EXDEV_DELAYED) {
        update_manager.setAutoCheck(true);
        return;
    }
    QString suffix;
    if (target == QFlashUpdater::FLASH_DEVICE_MODEM) {
        // The restarting stick is found again by a new search.
        stick().interface_manager()->stop_thread();
        suffix = tr(" на USB-stick");
    } else {
        suffix = tr(" в блоке управления");
    }
    auto *wait = new QWaitDialog(this, 1, tr("Ожидание применения прошивки") + suffix, false, false, QString());
    // Sets the longest wait. The dialog is the timer's context object, so a timer that outlives it
    // does nothing.
    QTimer::singleShot(flash_apply_wait_ms, Qt::PreciseTimer, wait, &QDialog::accept);
    if (target == QFlashUpdater::FLASH_DEVICE_MODEM) {
        // The context here is the window, so the search starts even if the wait has already ended.
        // The delay has to be shorter than flash_apply_wait_ms for the stick to answer within the
        // wait.
        QTimer::singleShot(flash_search_delay_ms, Qt::PreciseTimer, this,
                           [this] { emit stick().signal_start_autoconnect(); });
        connect(&stick(), &StickSession::signal_modem_version_received, wait, &QDialog::accept);
        // Set before exec(), so the expected version is in place when the restarted stick reports
        // its own.
        stick().modem().setRequiredVersion(true, head.version, head.softId);
    }
    wait->exec();
    delete wait;

    // The proof for a control unit is its own answer. If version 6 with soft id 3 was sent and the
    // unit still reports 1, 2, 5, 3, byte 2 differs and the user is warned.
    if (target == QFlashUpdater::FLASH_DEVICE_EXDEV && stick().get_device_version(unitNumber, true)) {
        const auto *unit = exeDevice(configs().registry(), unitNumber);
        const QByteArray v = unit ? unit->version() : QByteArray();
        if (v.size() != 4 || quint8(v.at(2)) != head.version || quint8(v.at(3)) != head.softId)
            QUserPrompt::warning(this, tr("Внимание"), tr("Ошибка применения прошивки в блоке управления"));
    }
    update_manager.setAutoCheck(true);
}
