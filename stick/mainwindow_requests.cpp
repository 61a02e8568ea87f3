#include "app/mainwindow.h"

#include "widgets/quserprompt.h"
#include "widgets/qwaitdialog.h"
#include "configs/qconfigtreewidget.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "stick/requestshape.h"
#include "link/versiontext.h"
#include "model/qexedeviceconfiguration.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace {

const char requestDialogName[] = "requestWaitDialog";

// Kind bytes of the short requests.
constexpr quint8 shortReadKind = 0x20;
constexpr quint8 functionsOperation = 0x15;

QByteArray paramPayload(quint16 id)
{
    QByteArray payload;
    payload.append(char(id & 0xFF));
    payload.append(char(id >> 8));
    return payload;
}


// Sets a checkable action without running the slot its triggered(bool)
// reaches: showing a state must not send it back to the stick.
void setCheckedQuietly(MainWindow &w, QAction *action, bool checked,
                       void (MainWindow::*slot)(bool))
{
    const bool wasConnected = QObject::disconnect(action, &QAction::triggered, &w, slot);
    action->setChecked(checked);
    if (wasConnected)
        QObject::connect(action, &QAction::triggered, &w, slot);
}

} // namespace

// Reports or shows the wait, sets the transaction, sends and, outside a long
// operation, waits. A frame the link refuses ends the request at once: no
// wait is opened for an answer that belongs to another frame. Inside a long
// operation that ends the whole job, and the result true tells the runner
// that this step has been dealt with.
bool runRequest(MainWindow &w, const RequestShape &shape, const std::function<bool()> &send)
{
    const bool inList = shape.followsList && w.modem.operationListKind() != 0;
    QWaitDialog *dialog = nullptr;
    if (inList) {
        emit w.signal_modem_operation_text(shape.text);
        if (shape.listMaximum >= 0) {
            emit w.signal_modem_set_progress(0);
            emit w.signal_modem_set_max_progress(shape.listMaximum);
        }
    } else {
        dialog = w.create_wait_dialog(shape.style, shape.text, shape.cancelVisible, shape.value, shape.maximum);
        dialog->setRequestProgressOnBar(shape.stickMeasures);
    }

    const QModem::MODEM_TRANSACTION_T previous = w.modem.currentTransaction();
    w.modem.setCurrentTransaction(shape.transaction);
    if (!send()) {
        w.modem.setCurrentTransaction(previous);
        delete dialog;
        if (inList) {
            emit w.signal_modem_operation_fail();
            return true;
        }
        return false;
    }
    if (inList)
        return true;

    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Normally none; a request made while another one waits (from a message
    // box opened on that one's way) hands the transaction back to it.
    w.modem.setCurrentTransaction(previous);
    delete dialog;
    if (shape.stopAfter)
        w.interface_manager->stop_command();
    return accepted;
}

QWaitDialog *MainWindow::create_wait_dialog(int style, QString text, bool cancelVisible, int value,
                                            int maximum)
{
    auto *dialog = new QWaitDialog(this, style, text, cancelVisible, false, QString());
    dialog->setObjectName(QLatin1String(requestDialogName));

    // Only the innermost waiting request follows the outcome signals: a
    // request started while another one waits must not end that wait too.
    connect(this, &MainWindow::signal_modem_operation_complete, dialog, [this, dialog] {
        if (innermost_wait_dialog() == dialog)
            dialog->accept();
    });
    connect(this, &MainWindow::signal_modem_operation_fail, dialog, [this, dialog] {
        if (innermost_wait_dialog() == dialog)
            dialog->systemReject();
    });
    if (style == 0) {
        dialog->setProgress(value, maximum);
        connect(this, &MainWindow::signal_modem_operation_single, dialog, [this, dialog] {
            if (innermost_wait_dialog() == dialog)
                dialog->incProgress();
        });
        connect(this, &MainWindow::signal_modem_set_progress, dialog, [this, dialog](int progress) {
            if (innermost_wait_dialog() == dialog)
                dialog->setProgress(progress);
        });
        connect(this, &MainWindow::signal_modem_request_progress, dialog, [this, dialog](int percent) {
            if (innermost_wait_dialog() == dialog)
                dialog->setRequestProgress(percent);
        });
    }
    return dialog;
}

QWaitDialog *MainWindow::innermost_wait_dialog() const
{
    const QObjectList &kids = children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto *dialog = qobject_cast<QWaitDialog *>(*it);
        if (dialog && dialog->objectName() == QLatin1String(requestDialogName))
            return dialog;
    }
    return nullptr;
}

bool MainWindow::send_modem_request(quint16 command, quint16 argument, const QByteArray &payload)
{
    // A stick pulled out gets nothing until it is found again: the link
    // would hand the frame to whichever port the search opens next.
    if (!interface_manager || stick_gone())
        return false;
    QRS232Message message;
    if (!message.buildDataFrame(command, argument, payload.constData(), payload.size()))
        return false;
    message.setExpectedAnswer(MODEM_STATUS_OK);
    return interface_manager->send_command(message);
}

bool MainWindow::send_modem_short_request(quint8 kind, quint8 operation, quint8 value)
{
    if (!interface_manager || stick_gone())
        return false;
    QRS232Message message;
    message.buildShortFrame(0, kind, operation, value, 0, 0, 0);
    message.setExpectedAnswer(MODEM_STATUS_OK);
    return interface_manager->send_command(message);
}

bool MainWindow::get_modem_params()
{
    if (!modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PARAM;
    shape.text = tr("Запрос настроек USB-stick...");
    shape.listMaximum = 2;
    return runRequest(*this, shape, [this] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_STICK,
                                  paramPayload(MODEM_PARAM_REMOTE_CONNECT));
    });
}

bool MainWindow::get_modem_version()
{
    if (!modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PARAM;
    shape.text = tr("Запрос версии USB-stick...");
    shape.listMaximum = 2;
    return runRequest(*this, shape, [this] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_STICK,
                                  paramPayload(MODEM_PARAM_VERSION));
    });
}

bool MainWindow::get_modem_functions()
{
    if (!modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_FUNCTIONS;
    shape.text = tr("Запрос настроек USB-stick...");
    shape.listMaximum = 2;
    return runRequest(*this, shape,
                      [this] { return send_modem_short_request(shortReadKind, functionsOperation); });
}

bool MainWindow::get_modem_memory(bool currentSet)
{
    // Without a stick the request would wait behind a frame that never goes
    // out, and nothing would end its wait.
    if (!modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY;
    shape.text = tr("Чтение данных с USB-stick...");
    shape.stopAfter = true;
    const quint16 id = currentSet ? MODEM_PARAM_CONFIG_MEMORY : MODEM_PARAM_MEMORY;
    return runRequest(*this, shape, [this, id] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_STICK, paramPayload(id));
    });
}

bool MainWindow::get_device_memory()
{
    auto *unit = currentExeDevice(config_tree);
    if (!unit || modem.standAloneMode() || !modem.connected())
        return false;
    const quint8 number = unit->number;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_DEVICE_MEMORY;
    shape.text = tr("Чтение данных из блока управления...");
    shape.followsList = false;
    const bool accepted = runRequest(*this, shape, [this] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_DEVICE,
                                  paramPayload(MODEM_PARAM_MEMORY));
    });
    if (!accepted) {
        interface_manager->stop_command();
        return false;
    }
    // The unit may have gone from the registry while the dialog was open.
    unit = exeDevice(config_tree, number);
    if (unit && quint8(unit->version().at(0)) == 0)
        get_device_version(number, false);
    return true;
}

bool MainWindow::get_device_version(uchar unit, bool showErrors)
{
    if (!modem.connected()) {
        if (showErrors)
            QUserPrompt::warning(this, tr("Ошибка"), tr("Связь с USB-stick отсутствует"));
        return false;
    }
    if (modem.standAloneMode()) {
        if (!showErrors || !confirm_leave_stand_alone_mode())
            return false;
    }
    if (unit == QConfiguration::NoNumber) {
        if (showErrors)
            QUserPrompt::warning(this, tr("Ошибка"), tr("Не выбран БУ"));
        return false;
    }
    if (!exeDevice(config_tree, unit))
        return false;

    current_step = unit;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PARAM;
    shape.text = tr("Запрос версии блока управления...");
    shape.cancelVisible = true;
    shape.stopAfter = true;
    shape.followsList = false;
    return runRequest(*this, shape, [this] {
        return send_modem_request(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_DEVICE,
                                  paramPayload(MODEM_PARAM_VERSION));
    });
}

bool MainWindow::get_version()
{
    if (!get_modem_version())
        return false;

    const QConfiguration *current =
        config_tree ? config_tree->currentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV) : nullptr;
    const uchar number = current ? current->number : QConfiguration::NoNumber;
    QString unitLine;
    if (get_device_version(number, false)) {
        // Read again: the answer replaced the unit's version.
        if (const auto *unit = exeDevice(config_tree, number))
            unitLine = tr("<br>Версия блока управления %1").arg(versionText(unit->version()));
    }
    const QString text = tr("Версия USB-stick %1 ").arg(versionText(modem.version())) + unitLine;
    QUserPrompt::information(this, tr("Версия"), text);
    return true;
}

void MainWindow::set_modem_remote_connect_mode(bool on)
{
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_SET_PARAM;
    shape.text = tr("Установка параметров USB-stickа...");
    shape.followsList = false;
    // No stick: nothing could answer, so the setting stays as it was.
    const bool accepted = modem.connected() && runRequest(*this, shape, [this, on] {
        QByteArray payload = paramPayload(MODEM_PARAM_REMOTE_CONNECT);
        payload.append(char(on ? 1 : 0));
        return send_modem_request(MODEM_COMMAND_WRITE_PARAM, MODEM_TARGET_STICK, payload);
    });
    if (!accepted)
        show_remote_connect_mode(!on);
}

void MainWindow::show_remote_connect_mode(bool on)
{
    setCheckedQuietly(*this, ui->actionRemoteConnect, on, &MainWindow::set_modem_remote_connect_mode);
}

bool MainWindow::request_modem_device_flash_info(uchar slot)
{
    return send_modem_request(MODEM_COMMAND_GET_FLASH_INFO, quint16((slot * 4) & 0x3FC));
}

bool MainWindow::load_device_flash_info_from_modem()
{
    if (config_tree)
        config_tree->clearConfigurations(QConfiguration::CONFIG_TYPE_FLASH);
    if (!modem.connected())
        return false;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_FLASH_INFO;
    shape.text = tr("Запрос сведений о прошивках блоков управления из USB-stick...");
    shape.listMaximum = 16;
    shape.style = 0;
    shape.maximum = 16;
    const bool inList = modem.operationListKind() != 0;
    runRequest(*this, shape, [this] { return request_modem_device_flash_info(0); });
    if (!inList && config_tree)
        config_tree->rebuild();
    return true;
}

bool MainWindow::select_current_configuration(uchar type, uchar number)
{
    if (!modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_SELECT_CONFIG;
    shape.text = tr("Установка текущей конфигурации...");
    QByteArray payload;
    payload.append(char(type));
    payload.append(char(number));
    return runRequest(*this, shape, [this, payload] {
        return send_modem_request(MODEM_COMMAND_SELECT_CONFIG, 0, payload);
    });
}

void MainWindow::request_modem_progress()
{
    if (modem.currentTransaction() == QModem::MODEM_TRANSACTION_NONE || !modem.connected())
        return;
    send_modem_request(MODEM_COMMAND_GET_PROGRESS, 0);
}

void MainWindow::set_modem_stand_alone_mode(bool on)
{
    modem.setStandAloneMode(on);
    update_ui_state();
    setCheckedQuietly(*this, ui->actionRemoteMode, on, &MainWindow::set_modem_stand_alone_mode);
    if (config_tree)
        config_tree->updateStandAloneButton(on);
}

bool MainWindow::confirm_leave_stand_alone_mode()
{
    if (!modem.standAloneMode())
        return true;
    const QMessageBox::StandardButton answer =
        QUserPrompt::warning(this, tr("Ошибка"), tr("Включен режим работы без блока управления. Выключить?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return false;
    set_modem_stand_alone_mode(false);
    return true;
}

bool MainWindow::wait_until_link_free(int limitMs)
{
    // Short sleeps in a loop of its own: nothing spins, and no click can
    // start a second command meanwhile.
    QElapsedTimer waited;
    waited.start();
    while (interface_manager && !interface_manager->is_free()) {
        if (waited.elapsed() >= limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // An answer that came in is judged now, under the transaction that
    // asked for it, not under the next one.
    drain_link_events();
    return true;
}
