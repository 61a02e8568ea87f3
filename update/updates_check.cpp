/*
 * Asks the update server about the program, the stick and its control units, then downloads and
 * installs what the user chose. update_software_from_internet drives this: it has update_set_parts
 * build the list, runs the check behind a wait dialog, and shows the update dialog in a loop until
 * the user cancels or sends parts to update_soft. The manager holds the parts being asked about,
 * while the loop keeps its own copy and merges re-read units into it. update_soft finishes its
 * download pass before it installs anything, so a failed download leaves every device as it was.
 */
#include "update/updates.h"

#include "configs/configurations.h"
#include "configs/datasource.h"
#include "configs/qconfigregistry.h"
#include "model/programversion.h"
#include "model/qexedeviceconfiguration.h"
#include "stick/sticksession.h"
#include "update/qsignatureverifier.h"
#include "update/qupdatedialog.h"
#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"

#include <QFile>

#include <limits>

namespace {

using Part = QUpdateManager::UPDATE_SYSTEM_PART_T;

// Null when no control unit has this address. The search goes by id, not by the number that the
// session and the choice of a configuration use. The address is compared as unsigned, so an id
// above the int range is still found: -1 matches 0xFFFFFFFF.
const QExeDeviceConfiguration *unitWithId(const QConfigRegistry &registry, int address)
{
    for (const QConfiguration *c : registry.configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c);
        if (unit && unit->id == quint32(address))
            return unit;
    }
    return nullptr;
}

} // namespace

// Bytes 0 to 3 are family, hardware, version and software: 1, 2, 5, 3 give the current version
// "5", hardId 2 and softId 3. A version of any other size leaves these three fields as a new Part
// has them.
QUpdateManager::UPDATE_SYSTEM_PART_T Updates::update_part_of(int kind, int address, const QByteArray &version)
{
    Part part;
    part.kind = kind;
    part.address = address;
    // A unit that reports family 0 has not told its version yet.
    const bool known = version.size() == 4 && (kind != QUpdateManager::UPDATE_SYSTEM_PART_DEVICE || version.at(0) != 0);
    if (known) {
        // QByteArray holds char, which may be signed: without quint8 the byte 0xC8 could come out
        // as "-56" instead of "200".
        part.currentVersion = QString::number(quint8(version.at(2)));
        part.hardId = quint8(version.at(1));
        part.softId = quint8(version.at(3));
    }
    return part;
}

void Updates::update_set_parts()
{
    QList<Part> list;
    Part program;
    program.kind = QUpdateManager::UPDATE_SYSTEM_PART_PROGRAM;
    program.currentVersion = programVersionText();
    list.append(program);
    // Without a connected stick that has told its whole version, only the program is asked about.
    if (m_stick.modem().connected() && m_stick.modem().version().size() == 4) {
        list.append(update_part_of(QUpdateManager::UPDATE_SYSTEM_PART_MODEM, 0, m_stick.modem().version()));
        // Units join the list only while the stick is the source of the configurations; those from
        // another source are left out.
        if (m_configs.data_source() == DATA_SOURCE_MODEM) {
            const QConfigRegistry &registry = m_configs.registry();
            for (const QConfiguration *c : registry.configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV))
                if (const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c))
                    list.append(update_part_of(QUpdateManager::UPDATE_SYSTEM_PART_DEVICE, int(unit->id),
                                               unit->version()));
        }
    }
    // setParts ends a run first: the address is changed only after it.
    const bool autoCheck = m_updateManager.autoCheck;
    // Only a check that was on is paused and resumed, so a caller that switched it off finds it
    // still off.
    if (autoCheck)
        m_updateManager.setAutoCheck(false);
    m_updateManager.setParts(list);
    m_updateManager.setServerUrl(update_server_url());
    if (autoCheck)
        m_updateManager.setAutoCheck(true);
}

void Updates::update_software_from_internet()
{
    QWidget *window = m_widgets.window;
    // The dialogs below run event loops of their own, so this method can be entered again while
    // one is open. An update dialog already there is brought to the front instead of getting a
    // second one beside it.
    if (QUpdateDialog *open = window->findChild<QUpdateDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Refused before update_set_parts is reached, as its setParts would end a check or download
    // still running behind that wait.
    if (window->findChild<QWaitDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        emit signal_tray_message(QStringLiteral("Portivo"),
                                 tr("Дождитесь окончания выполнения текущей операции с USB-stick"), 10000);
        return;
    }

    // Without an address nobody is asked: say so rather than show a check
    // that never happened.
    if (update_server_url().isEmpty()) {
        QUserPrompt::warning(window, tr("Ошибка"),
                             tr("Адрес сервера обновлений не задан. Проверка обновлений не выполнена."));
        return;
    }

    // The list is built anew for each request, so a stick or unit that came or went since the last
    // check is taken into account.
    update_set_parts();
    // Keeps an hourly check from starting on the same manager while the user decides. Each return
    // below switches it on again, whatever its state was before.
    m_updateManager.setAutoCheck(false);

    // The manager's signals are connected before the run starts: a quick
    // run must not end before anyone listens.
    auto check = [this, window](const QString &text) {
        auto *wait = new QWaitDialog(window, 1, text, true, false, QString());
        connect(&m_updateManager, &QUpdateManager::finishedOk, wait, &QDialog::accept);
        connect(&m_updateManager, &QUpdateManager::finishedWithError, wait, &QWaitDialog::systemReject);
        // When startCheck returns false, exec is skipped and the caller sees the same result as
        // for a failed or cancelled check.
        const bool accepted = m_updateManager.startCheck(true) && wait->exec() == QDialog::Accepted;
        // Deleting the dialog drops its connections too, so nothing the cancel below may emit can
        // reach it.
        delete wait;
        // A cancelled wait does not leave a run behind.
        if (!accepted && m_updateManager.isRunning())
            m_updateManager.cancel();
        return accepted;
    };

    if (!check(tr("Запрос сведений об обновлениях компонентов системы"))) {
        QUserPrompt::warning(window, tr("Ошибка"),
                             tr("Не удалось получить сведения об обновлениях компонентов системы. Проверьте ваше "
                                "подключение к интернету."));
        // One failed check does not end the hourly ones for the rest of the run.
        m_updateManager.setAutoCheck(true);
        return;
    }

    // A copy: the rows of the dialog index this list, and it must stay whole when setParts later
    // puts only the re-read units into the manager.
    QList<Part> parts = m_updateManager.parts();
    for (;;) {
        QList<int> rows;
        int code = 0;
        {
            // The unit pointers and the dialog that uses them live only in this block; they are
            // gone before a version is read again below.
            const QList<const QConfiguration *> units =
                m_configs.registry().configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV);
            QUpdateDialog dialog(window, parts, units);
            QUserPrompt::exec(&dialog);
            code = dialog.result(rows);
        }
        if (code == QUpdateDialog::RESULT_CANCEL) {
            m_updateManager.setAutoCheck(true);
            return;
        }
        if (code == QUpdateDialog::RESULT_UPDATE) {
            QList<Part> chosen;
            for (int row : qAsConst(rows))
                if (row >= 0 && row < parts.size())
                    chosen.append(parts.at(row));
            update_soft(chosen);
            m_updateManager.setAutoCheck(true);
            return;
        }

        // Read the versions of the chosen control units and ask about them again.
        QList<Part> reread;
        for (int row : qAsConst(rows)) {
            // The range test comes first because QList::at needs a valid index. Rows of the
            // program and the stick are passed over: only control units are read again.
            if (row < 0 || row >= parts.size() || parts.at(row).kind != QUpdateManager::UPDATE_SYSTEM_PART_DEVICE)
                continue;
            const QExeDeviceConfiguration *unit = unitWithId(m_configs.registry(), parts.at(row).address);
            if (!unit)
                continue;
            // The number is copied out because the unit is looked up afresh by its address after
            // the read, when it may no longer be there.
            const quint8 number = unit->number;
            if (!m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, number))
                continue;
            if (!m_stick.get_device_version(number, true))
                continue;
            unit = unitWithId(m_configs.registry(), parts.at(row).address);
            if (unit)
                reread.append(update_part_of(QUpdateManager::UPDATE_SYSTEM_PART_DEVICE, int(unit->id), unit->version()));
        }
        // No chosen unit could be read: the dialog comes up again with the parts unchanged.
        if (reread.isEmpty())
            continue;
        m_updateManager.setParts(reread);
        check(tr("Запрос сведений об обновлениях дополнительных компонентов системы"));
        for (const Part &c : m_updateManager.parts()) {
            // Only an answer with a new version replaces an entry. The match below goes by address
            // alone, and 0 is the address the stick's part carries, so it is kept out. A unit at
            // address 17 with a new version thus replaces the entry for 17 and no other address.
            if (c.newVersion.isEmpty() || c.address == 0)
                continue;
            for (Part &p : parts)
                if (p.address == c.address)
                    p = c;
        }
    }
}

void Updates::update_soft(QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts)
{
    QWidget *window = m_widgets.window;
    // Control units go first, while the stick that they are reached through is still running; the
    // stick restarts after its own image. The program is last because a successful check of its
    // installer ends this method with a request to quit.
    const int order[] = {QUpdateManager::UPDATE_SYSTEM_PART_DEVICE, QUpdateManager::UPDATE_SYSTEM_PART_MODEM,
                         QUpdateManager::UPDATE_SYSTEM_PART_PROGRAM};

    // Downloading, each no larger than the setting allows.
    bool capOk = false;
    // The setting is in megabytes: 50 gives 52428800 bytes. A missing, non-numeric, zero or
    // negative value falls back on the default, and so does one above 2047, the whole part of
    // 2147483647 / 1048576, which keeps the product within an int.
    const qint64 capMb = m_settings.value(QStringLiteral("/update_max_download_mb")).toLongLong(&capOk);
    m_updateManager.setMaxDownloadBytes(capOk && capMb > 0 && capMb <= std::numeric_limits<int>::max() / (1024 * 1024)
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
            auto *wait = new QWaitDialog(window, 0, tr("Загрузка из интернета обновления для %1.").arg(what), true,
                                         false, QString());
            wait->setProgress(0, 100);
            connect(&m_updateManager, &QUpdateManager::finishedOk, wait, &QDialog::accept);
            connect(&m_updateManager, &QUpdateManager::finishedWithError, wait, &QWaitDialog::systemReject);
            connect(&m_updateManager, &QUpdateManager::downloadProgress, wait,
                    qOverload<int, int>(&QWaitDialog::setProgress));
            const bool started = m_updateManager.startDownload(part);
            const bool rejected = started && wait->exec() != QDialog::Accepted;
            delete wait;
            // A cancelled wait leaves no download behind (nor its part file).
            if (rejected && m_updateManager.isRunning())
                m_updateManager.cancel();
            // Read after the cancel: a rejected wait without a failure text is reported as
            // cancelled, one with a text as an error.
            const QString failure = m_updateManager.failureText();
            // Either case ends the whole update before anything is installed. A start that
            // returned false without a reason is no failure: the loop goes on to the next part.
            if (rejected || (!started && !failure.isEmpty())) {
                // Earlier downloads stay in the folder for the next time.
                if (failure.isEmpty())
                    QUserPrompt::information(window, tr("Обновление"),
                                             tr("Загрузка обновления для %1 отменена.").arg(what));
                else
                    QUserPrompt::warning(window, tr("Ошибка"),
                                         tr("Не удалось загрузить из интернета обновление для %1.").arg(what)
                                             + QStringLiteral("\n") + failure);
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
                // The installer is not started here. When the check passes, its file stays in
                // place, the flag is set and the program is asked to quit; when it does not, the
                // file is removed so that it cannot be picked up later.
                if (QSignatureVerifier::current().samePublisher(part.localPath, &reason)) {
                    m_runUpdateOnExit = true;
                    emit signal_quit_to_install();
                    return;
                }
                QFile::remove(part.localPath);
                QUserPrompt::warning(window, tr("Ошибка"),
                                     tr("Не удалось проверить подлинность загруженного обновления программы. "
                                        "Обновление не установлено.")
                                         + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
                continue;
            }
            // A lost stick or a link that does not come free ends the installation for the
            // remaining parts as well, the program included. Their files are not removed.
            if (!m_stick.modem().connected() || !m_stick.wait_until_link_free())
                return;
            const auto target = kind == QUpdateManager::UPDATE_SYSTEM_PART_DEVICE ? QFlashUpdater::FLASH_DEVICE_EXDEV
                                                                                : QFlashUpdater::FLASH_DEVICE_MODEM;
            m_firmwareFile = part.localPath;
            // The updater holds one image at a time, and flash_fu sends the one loaded last, so
            // loading and flashing have to stay together for each part.
            if (!m_flashUpdater.loadImage(m_firmwareFile, target, 0)) {
                QUserPrompt::warning(window, tr("Ошибка"), firmware_load_failure());
                return;
            }
            // flash_fu is not told which unit to flash: it takes the current one of the registry.
            // The unit with the part's address therefore has to be chosen first, and nothing is
            // sent when that does not succeed.
            if (target == QFlashUpdater::FLASH_DEVICE_EXDEV) {
                const QExeDeviceConfiguration *unit = unitWithId(m_configs.registry(), part.address);
                const quint8 number = unit ? unit->number : QConfiguration::NoNumber;
                if (m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, number))
                    flash_fu(QFlashUpdater::FLASH_DEVICE_EXDEV);
            } else {
                flash_fu(QFlashUpdater::FLASH_DEVICE_MODEM);
            }
            // Several units can share one downloaded file, which must last until the final part
            // that names it. With the same path at 0 and 2, it is kept after part 0 and removed
            // after part 2.
            bool sharedLater = false;
            for (int j = i + 1; j < parts.size(); ++j)
                sharedLater = sharedLater || parts.at(j).localPath == part.localPath;
            if (!sharedLater)
                QFile::remove(part.localPath);
        }
    }
}
