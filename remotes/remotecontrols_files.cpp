#include "remotes/remotecontrols.h"

#include "stick/sticksession.h"

#include "widgets/quserprompt.h"
#include "configs/configurations.h"
#include "configs/fileloadwarning.h"
#include "configs/qconfigregistry.h"
#include "remotes/rcscriptfilter.h"
#include "configs/savepath.h"
#include "link/qinterface_manager.h"
#include "stick/requestshape.h"
#include "model/qdbmanipulator.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qrcscriptdialog.h"

#include <QSet>

// Remote-control file commands: RCs between a stick RC set and a file.

namespace {

const QString ScriptSuffix = QStringLiteral("kvs");

// The batches of the per-RC additional-data read: the first takes 13 RCs,
// each further one 14.
int secrets_batches(int rcs)
{
    if (rcs <= MODEM_RC_SECRETS_FIRST_BATCH)
        return 1;
    return 1 + (rcs - MODEM_RC_SECRETS_FIRST_BATCH + MODEM_RC_SECRETS_NEXT_BATCH - 1) / MODEM_RC_SECRETS_NEXT_BATCH;
}

} // namespace

void RemoteControls::load_script_from_file()
{
    const QString path = QUserPrompt::getOpenFileName(window(), tr("Загрузка файла с пультами"), documents_folder(),
                                                      FileFilters::rcFileOpen());
    if (!path.isEmpty())
        load_script_from_file(path, true);
}

bool RemoteControls::load_script_from_file(QString path, bool useCurrentSet)
{
    if (!m_stick.modem().connected() || m_configs.data_source() != DATA_SOURCE_MODEM) {
        QUserPrompt::warning(window(), tr("Ошибка"),
                             tr("Для загрузки файла пультов текущим источником данных должен быть USB-stick."),
                             QMessageBox::Ok);
        return false;
    }
    // The command line and a second start reach here without the button,
    // which the user level never shows.
    if (m_stick.modem().protectionMode() == QModem::MODEM_PROTECTION_USER) {
        QUserPrompt::warning(window(), tr("Ошибка авторизации"),
                             tr("У вас отсутствуют привилегии для выполнения этой команды."), QMessageBox::Ok);
        return false;
    }

    m_pendingRcs.clear();
    QList<QRemoteControl> fileList;
    QByteArray fileData;
    QString error;
    FileNotes notes;
    if (!QDbManipulator::loadScript(path, fileList, fileData, error, notes)) {
        QUserPrompt::warning(window(), tr("Ошибка"), error, QMessageBox::Ok);
        return false;
    }
    // Told before the file's list is shown, so what is missing from it is
    // no surprise.
    show_file_load_warnings(window(), tr("Загрузка файла с пультами"), notes);

    const bool standAloneBefore = m_stick.modem().standAloneMode();
    {
        QRCScriptDialog dialog(window(), fileList);
        dialog.setStandAloneMode(standAloneBefore);
        const int result = QUserPrompt::exec(&dialog);
        m_stick.modem().setStandAloneMode(dialog.standAloneMode());
        if (result != QDialog::Accepted) {
            m_stick.modem().setStandAloneMode(standAloneBefore);
            return false;
        }
    }
    auto fail = [this, standAloneBefore] {
        m_stick.modem().setStandAloneMode(standAloneBefore);
        return false;
    };

    // No more of the file's additional data than a stick holds, with what
    // is held already: refused before anything is asked or sent.
    if (!rc_secrets_fit(fileData.size())) {
        QUserPrompt::warning(window(), tr("Ошибка"),
                             tr("Дополнительные данные пультов из файла (%1 байт) вместе с уже загруженными "
                                "(%2 байт) больше, чем может содержать USB-stick (%3 байт). Файл пультов не "
                                "применен.")
                                 .arg(fileData.size())
                                 .arg(m_rcSecretsData.size())
                                 .arg(m_rcSecretsLimit),
                             QMessageBox::Ok);
        return fail();
    }

    quint8 target = QConfiguration::NoNumber;
    const QConfiguration *current = m_configs.registry().currentConfiguration(QConfiguration::CONFIG_TYPE_RC);
    if (useCurrentSet && current)
        target = current->number;
    else
        target = m_configs.choose_configuration(QConfiguration::CONFIG_TYPE_RC, true);
    if (target == QConfiguration::NoNumber)
        return fail();
    if (!m_configs.modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, target))
        return fail();
    if (!m_stick.modem().standAloneMode() && choose_rc_operation_target(false) == 0)
        return fail();

    // Only this file's additional data goes to the stick; what was held
    // before came from the stick or from another file. It is held itself
    // only once the whole file is applied: a question answered No or a
    // write that fails on the way leaves what is held as it was.
    if (!fileData.isEmpty()) {
        const QByteArray held = m_rcSecretsData;
        m_rcSecretsData = fileData;
        const bool written = save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T(0));
        m_rcSecretsData = held;
        if (!written)
            return fail();
    }

    const auto *set =
        currentRcSet(m_configs.registry());
    const QList<QRemoteControl> inSet = set ? set->remoteControls() : QList<QRemoteControl>();
    const QList<QRemoteControl> toWrite = remote_controls_to_write(fileList, inSet);

    const bool written = toWrite.isEmpty() || save_rc_list_to_modem(toWrite, true);
    // Checked again: what is held may have changed while the apply asked.
    if (written && rc_secrets_fit(fileData.size()))
        m_rcSecretsData.append(fileData);

    set = currentRcSet(m_configs.registry());
    fill_rc_table(m_tableKind, set ? set->remoteControls() : QList<QRemoteControl>());
    emit signal_need_saving();
    m_stick.modem().setStandAloneMode(standAloneBefore);
    return written;
}

void RemoteControls::save_script_to_file()
{
    const QList<int> selection = selected_rc_indices();
    if (selection.isEmpty())
        return;
    const QString path = save_path_with_suffix(
        window(),
        QUserPrompt::getSaveFileName(window(), tr("Сохранение файла с пультами"), documents_folder(),
                                     FileFilters::rcFileSave(), ScriptSuffix),
        ScriptSuffix);
    if (path.isEmpty())
        return;

    m_pendingRcs.clear();
    m_rcSecretsData.clear();
    const auto *set =
        currentRcSet(m_configs.registry());
    const QList<QRemoteControl> inSet = set ? set->remoteControls() : QList<QRemoteControl>();
    for (const int index : selection)
        if (index >= 0 && index < inSet.size())
            m_pendingRcs.append(inSet.at(index));
    const QList<QRemoteControl> fileList = m_pendingRcs;

    // Additional data is asked for once per id and system, and never for
    // Tessel RCs, which carry none.
    QList<QRemoteControl> asked;
    QSet<quint64> seen;
    for (const QRemoteControl &rc : qAsConst(m_pendingRcs)) {
        if (rc.system() == QRemoteControl::RC_SYSTEM_TESSEL)
            continue;
        const quint64 key = rc_id_and_system(rc);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        asked.append(rc);
    }
    m_pendingRcs = asked;

    if (!m_pendingRcs.isEmpty()) {
        RequestShape shape;
        shape.transaction = QModem::MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC;
        shape.text = tr("Загрузка дополнительной информации");
        shape.followsList = false;
        shape.style = 0;
        shape.maximum = secrets_batches(m_pendingRcs.size());
        // Only a read that went out is stopped: a refused frame leaves the
        // link to whatever holds it.
        bool sent = false;
        const bool accepted = m_stick.runRequest(shape, [this, &sent] {
            sent = request_modem_rc_secrets(true);
            return sent;
        });
        if (!accepted) {
            if (sent)
                m_stick.stop_command();
            QUserPrompt::warning(window(), tr("Ошибка"), tr("Ошибка чтения данных для создания файла-скрипта"),
                                 QMessageBox::Ok);
            return;
        }
    }

    QString error;
    if (!QDbManipulator::saveScript(path, fileList, m_rcSecretsData, error))
        QUserPrompt::warning(window(), tr("Ошибка"), error, QMessageBox::Ok);
}
