/*
 * Loads a firmware image, compares it with what the target runs and sends it through the stick.
 * The load methods end in flash_fu, which sends only the first message and then waits in a
 * progress dialog, while step_confirmed answers each confirmation with the next message.
 * m_flashUpdater carries the image and the place in it from one to the other, so an image has to
 * be loaded before flash_fu is called. Once all is sent, flash_fu waits for the stick or unit to
 * apply the image, and reads a unit's version back to compare it.
 */
#include "update/updates.h"

#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "configs/savepath.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qexedeviceconfiguration.h"
#include "model/shownname.h"
#include "stick/stickanswer.h"
#include "stick/sticksession.h"
#include "stick/stickstep.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"

#include <QTimer>

namespace {

// A transfer gets twice the usual time for an answer; flash_fu puts the normal value back when it
// ends.
constexpr int flashAnswerTimeoutMs = 10000;
constexpr int normalAnswerTimeoutMs = 5000;

// Seen from the image: Older means that the target runs something newer.
enum Compatibility { Foreign, Older, Same, Newer };

// Every byte compares as unsigned: 0x81 is newer than 0x7F.
Compatibility compare(const QFlashUpdater::FLASH_IMAGE_HEADER_T &head, const QByteArray &version)
{
    // An unknown version, such as the empty one passed for a missing unit, counts as foreign, so
    // go_on_with_image refuses the image.
    if (version.size() != 4)
        return Foreign;
    const auto v = [&version](int i) { return quint8(version.at(i)); };
    // Family, hardware and software must all match before versions are compared. For a target with
    // bytes 1, 2, 5, 3, an image of family 1, hardware 2, software 3 and version 6 is Newer; with
    // software 4 it is Foreign whatever its version.
    if (head.familyId != v(0) || head.hardId != v(1) || head.softId != v(3))
        return Foreign;
    if (head.version < v(2))
        return Older;
    return head.version == v(2) ? Same : Newer;
}

// Anything but an explicit Yes counts as a refusal, and No is the default button.
bool askYesNo(QWidget *parent, const QString &text)
{
    return QUserPrompt::warning(parent, Updates::tr("Внимание"), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
        == QMessageBox::Yes;
}

// Whether to send the image to a target that runs `compatibility`: a
// foreign image is refused, an older or the same one asks first.
bool go_on_with_image(QWidget *parent, Compatibility compatibility, const QString &foreign, const QString &older,
                      const QString &same)
{
    switch (compatibility) {
    case Foreign:
        QUserPrompt::warning(parent, Updates::tr("Ошибка"), foreign);
        return false;
    case Older:
        return askYesNo(parent, older);
    case Same:
        return askYesNo(parent, same);
    case Newer:
        return true;
    }
    return false;
}

} // namespace

QString Updates::firmware_load_failure() const
{
    const QString why = m_flashUpdater.errorString();
    return tr("Ошибка загрузки прошивки из файла") + (why.isEmpty() ? QString() : QStringLiteral("\n") + why);
}

// After true the image stays in m_flashUpdater for the flash_fu that follows. A cancelled choice
// gives false without a message.
bool Updates::load_firmware_file(QFlashUpdater::FLASH_DEVICE_T target, uchar unit)
{
    m_firmwareFile = QUserPrompt::getOpenFileName(m_widgets.window, tr("Выбор файла прошивки"), documents_folder(),
                                                  FileFilters::firmware());
    if (m_firmwareFile.isEmpty())
        return false;
    if (!m_flashUpdater.loadImage(m_firmwareFile, target, unit)) {
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), firmware_load_failure());
        return false;
    }
    const QFlashUpdater::FLASH_IMAGE_HEADER_T head = m_flashUpdater.imageHeader();
    emit signal_log(tr("Загружен файл ") + m_firmwareFile);
    // The order differs from that of the version bytes: family 1, hardware 2, version 5, software
    // 3 is logged as 1.5.3.2.
    emit signal_log(tr("Версия прошивки ")
                    + QStringLiteral("%1.%2.%3.%4")
                          .arg(head.familyId)
                          .arg(head.version)
                          .arg(head.softId)
                          .arg(head.hardId));
    return true;
}

void Updates::load_modem_fu()
{
    if (load_firmware_file(QFlashUpdater::FLASH_DEVICE_MODEM, 0))
        flash_fu(QFlashUpdater::FLASH_DEVICE_MODEM);
}

void Updates::load_device_fu()
{
    if (load_firmware_file(QFlashUpdater::FLASH_DEVICE_EXDEV, 0))
        flash_fu(QFlashUpdater::FLASH_DEVICE_EXDEV);
}

void Updates::load_device_delayed_fu(uchar unit)
{
    if (!load_firmware_file(QFlashUpdater::FLASH_DEVICE_EXDEV_DELAYED, unit))
        return;
    flash_fu(QFlashUpdater::FLASH_DEVICE_EXDEV_DELAYED);
    // flash_fu reports no result, so the information is read again after a failed or refused
    // transfer too.
    m_stick.load_device_flash_info_from_modem();
}

void Updates::update_exdev_software(uchar unit)
{
    if (m_stick.modem().standAloneMode()) {
        if (QUserPrompt::warning(m_widgets.window, tr("Ошибка"),
                                 tr("Включен режим работы без блока управления. Выключить?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
            return;
        m_stick.set_modem_stand_alone_mode(false);
    }
    m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, unit);
    // The registry is asked instead of relying on the call above, because flash_fu sends to
    // whichever unit is current there.
    if (m_configs.registry().currentNumber(QConfiguration::CONFIG_TYPE_EXEDEV) != unit)
        return;
    // A unit that does not answer ends this before the user is asked for a file.
    if (!m_stick.get_device_version(unit, true))
        return;
    load_device_fu();
}

void Updates::flash_fu(QFlashUpdater::FLASH_DEVICE_T target)
{
    const QFlashUpdater::FLASH_IMAGE_HEADER_T head = m_flashUpdater.imageHeader();
    uchar unitNumber = QConfiguration::NoNumber;
    QString unitName;

    // An image for the delayed target takes neither branch: it only goes into the stick's store,
    // so no version is compared and nothing is asked.
    if (target == QFlashUpdater::FLASH_DEVICE_MODEM) {
        if (!m_stick.get_modem_version())
            return;
        if (!go_on_with_image(m_widgets.window, compare(head, m_stick.modem().version()),
                              tr("Данный файл прошивки не предназначен для обновления подключенного USB-stick"),
                              tr("На USB-stick установлена более новая версия прошивки, чем в текущем файле. "
                                 "Загрузить на USB-stick старую версию ПО?"),
                              tr("На USB-stick установлена текущая версия прошивки. Загрузить заново на "
                                 "USB-stick текущую версию ПО?")))
            return;
    } else if (target == QFlashUpdater::FLASH_DEVICE_EXDEV) {
        // Number and name are copied because the unit is looked up again by number after each read
        // of its version, here and once the image is applied.
        if (const QExeDeviceConfiguration *unit = currentExeDevice(m_configs.registry())) {
            unitNumber = unit->number;
            unitName = shownName(unit->name);
        }
        if (!m_stick.get_device_version(unitNumber, true))
            return;
        const auto *unit = exeDevice(m_configs.registry(), unitNumber);
        if (!go_on_with_image(m_widgets.window, compare(head, unit ? unit->version() : QByteArray()),
                              tr("Данный файл прошивки не предназначен для обновления блока управления"),
                              tr("На блоке управления установлена более новая версия прошивки, чем в текущем "
                                 "файле. Загрузить в блок управления старую версию ПО?"),
                              tr("На блоке управления установлена текущая версия прошивки. Загрузить заново в "
                                 "блок управления текущую версию ПО?")))
            return;
    }

    // Sending.
    bool ok = false;
    // Fetched before any state is changed, so that a bad image can return with nothing to undo.
    QRS232Message first = m_flashUpdater.firstMessage(&ok);
    if (!ok) {
        emit signal_log(tr("Ошибка файла прошивки"));
        return;
    }
    // No hourly check may run during a transfer; each return from here on switches the checks on
    // again.
    m_updateManager.setAutoCheck(false);
    // Set before the first message goes out, since takes() claims confirmations by this
    // transaction.
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_FLASH);

    QString text = tr("Загрузка прошивки");
    if (target == QFlashUpdater::FLASH_DEVICE_EXDEV)
        text += tr(" в блок управления '%1'").arg(unitName);
    else
        text += tr(" на USB-stick");
    QWaitDialog *progress = m_stick.create_wait_dialog(0, text, true, 0, m_flashUpdater.messageCount());

    m_stick.modem().setUpdating(true);
    m_stick.interface_manager()->set_answer_timeout(flashAnswerTimeoutMs);
    const bool sent = m_stick.interface_manager()->send_command(first);
    // If the first message was not sent, exec is skipped, as no confirmation would ever come to
    // move the dialog on.
    const bool accepted = sent && progress->exec() == QDialog::Accepted;
    delete progress;
    m_stick.interface_manager()->set_answer_timeout(normalAnswerTimeoutMs);
    // step_confirmed clears the transaction only after the last frame, so a transfer that was
    // cancelled or broke off depends on this line.
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);

    if (!accepted) {
        if (!sent)
            m_stick.modem().setUpdating(false);
        QUserPrompt::warning(m_widgets.window, tr("Ошибка"), tr("При обновлении прошивки возникла ошибка"));
        m_updateManager.setAutoCheck(true);
        return;
    }

    // Applying.
    if (target == QFlashUpdater::FLASH_DEVICE_EXDEV_DELAYED) {
        // A stored image is not applied now, so there is no restart to wait for.
        m_updateManager.setAutoCheck(true);
        return;
    }
    QString suffix;
    if (target == QFlashUpdater::FLASH_DEVICE_MODEM) {
        // The restarting stick is found again by a new search.
        m_stick.interface_manager()->stop_thread();
        suffix = tr(" на USB-stick");
    } else {
        suffix = tr(" в блоке управления");
    }
    auto *wait =
        new QWaitDialog(m_widgets.window, 1, tr("Ожидание применения прошивки") + suffix, false, false, QString());
    // The dialog is the timer's context object: once it is deleted, a timer still pending is
    // dropped with it.
    QTimer::singleShot(m_flashApplyWaitMs, Qt::PreciseTimer, wait, &QDialog::accept);
    if (target == QFlashUpdater::FLASH_DEVICE_MODEM) {
        // With the default values the search starts after 5000 of the 15000 ms, which leaves the
        // stick 10000 ms to be found. Its version arriving ends the wait early.
        QTimer::singleShot(m_flashSearchDelayMs, Qt::PreciseTimer, this,
                           [this] { emit m_stick.signal_start_autoconnect(); });
        connect(&m_stick, &StickSession::signal_modem_version_received, wait, &QDialog::accept);
        m_stick.modem().setRequiredVersion(true, head.version, head.softId);
    }
    wait->exec();
    delete wait;

    if (target == QFlashUpdater::FLASH_DEVICE_EXDEV && m_stick.get_device_version(unitNumber, true)) {
        const auto *unit = exeDevice(m_configs.registry(), unitNumber);
        // Only version and software are compared, as family and hardware already matched before
        // sending. A unit that is gone gives an empty version and counts as a failure.
        const QByteArray v = unit ? unit->version() : QByteArray();
        if (v.size() != 4 || quint8(v.at(2)) != head.version || quint8(v.at(3)) != head.softId)
            QUserPrompt::warning(m_widgets.window, tr("Внимание"), tr("Ошибка применения прошивки в блоке управления"));
    }
    m_updateManager.setAutoCheck(true);
}

StickClient::Takes Updates::takes() const
{
    Takes takes;
    takes.steps = {QModem::MODEM_TRANSACTION_FLASH};
    return takes;
}

// The frames of an image are answered with a status, as most requests are.
void Updates::judge_answer(StickAnswer &answer)
{
    answer.statusPath();
}

void Updates::step_confirmed(StickStep &step)
{
    bool more = false;
    QRS232Message next = m_flashUpdater.nextMessage(&more);
    if (more) {
        // Only a frame that went out is followed by single(); a failed send is left to sendOrFail.
        if (step.sendOrFail(next))
            step.single();
        return;
    }
    // The transaction is ended before the step completes, so it is already over when flash_fu goes
    // on from its dialog.
    m_stick.modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    emit signal_log(tr("Прошивка устройства завершена"));
    step.stop();
    step.complete();
}
