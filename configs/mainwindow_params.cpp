/*
 * Reads one parameter set from the stick in two steps: first the device type item, then the values
 * of the parameters that apply to the set. The values step fills pending_blocks with one parameter
 * id per entry and asks for the first one. What the entries hold once the read is over goes into
 * the set, either here or, inside an operation list, in finish_loaded_config. Both steps need the
 * set to be selected on the stick first, which load_next_config_from_modem does.
 */
#include "app/mainwindow.h"

#include "app/quserprompt.h"
#include "configs/qconfigtreewidget.h"
#include "link/requestshape.h"


// Parameters view, transfer and commands. The readers of a stick parameter
// set are here already, since reading the stick's configurations uses them;
// the rest is filled by the parameters work.

namespace {

// Low byte first, the order in which the ids are put together again below: 0x0123 becomes 23 01.
QByteArray param_id_bytes(quint16 id)
{
    QByteArray bytes;
    bytes.append(char(id & 0xFF));
    bytes.append(char(id >> 8));
    return bytes;
}

} // namespace

bool MainWindow::load_params_devtype_from_modem(uchar number)
{
    if (!modem.connected())
        return false;
    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE;
    shape.text = tr("Запрос данных...");
    // One answer is expected, and the maximum is one more, so that this answer does not close a
    // long operation's dialog.
    shape.listMaximum = 2;
    QByteArray payload;
    payload.append(char(QConfiguration::CONFIG_TYPE_PARAMS));
    payload.append(char(number));
    payload.append(char(MODEM_CONFIG_ITEM_DEVICE_TYPE));
    return runRequest(*this, shape,
                      [this, payload] { return send_modem_request(MODEM_COMMAND_READ_CONFIG_ITEM, 0, payload); });
}

// False covers a missing set, an empty one and a failed request alike; load_next_config_from_modem
// then finishes the set and moves on.
bool MainWindow::load_params_from_modem(uchar number)
{
    auto *set = dynamic_cast<QDeviceParamsConfiguration *>(
        config_tree->configuration(QConfiguration::CONFIG_TYPE_PARAMS, number));
    if (!set)
        return false;
    // Entries left from an earlier set would otherwise be stored in this one.
    pending_blocks.clear();
    for (const quint16 index : set->applicableParams())
        pending_blocks.append(param_id_bytes(index));

    // Inside a list a set without parameters is passed over silently, as a message would interrupt
    // the whole run.
    const bool inList = modem.operationListKind() != 0;
    if (pending_blocks.isEmpty()) {
        if (!inList)
            QUserPrompt::warning(this, tr("Ошибка"), tr("Недопустимые параметры устройства"));
        return false;
    }

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS;
    shape.text = tr("Запрос параметров блока управления из USB-stick...");
    shape.listMaximum = pending_blocks.size() + 1;
    shape.style = 0;
    shape.maximum = pending_blocks.size();
    // A copy, so that the request does not depend on pending_blocks staying unchanged.
    const QByteArray first = pending_blocks.first();
    const bool done = runRequest(*this, shape, [this, first] {
        return request_device_param(quint16(quint8(first.at(0)) | (quint8(first.at(1)) << 8)));
    });
    // Inside a list finish_loaded_config stores the values later, so only the outcome of the
    // request is returned.
    if (inList || !done)
        return done;

    // The set may have gone while the dialog ran.
    set = dynamic_cast<QDeviceParamsConfiguration *>(
        config_tree->configuration(QConfiguration::CONFIG_TYPE_PARAMS, number));
    if (!set)
        return false;
    // Reached only after a successful read, so a failed one does not reset the set's values.
    set->resetValues();
    // An entry of two bytes is an id without a value and is skipped. The block 23 01 05 sets
    // parameter 0x0123 to the single byte 05.
    for (const QByteArray &block : qAsConst(pending_blocks))
        if (block.size() >= 3)
            set->setValue(quint16(quint8(block.at(0)) | (quint8(block.at(1)) << 8)), block.mid(2, 1));
    return true;
}

// Sends nothing unless one of the three parameter reads is running; that transaction also decides
// whether the configuration or the device is asked.
bool MainWindow::request_device_param(quint16 id)
{
    const QModem::MODEM_TRANSACTION_T t = modem.currentTransaction();
    if (t != QModem::MODEM_TRANSACTION_GET_PARAM && t != QModem::MODEM_TRANSACTION_READ_DEVICE_PARAMS
        && t != QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS)
        return false;
    const quint16 target = t == QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS ? MODEM_TARGET_CONFIG
                                                                             : MODEM_TARGET_DEVICE;
    return send_modem_request(MODEM_COMMAND_READ_PARAM, target, param_id_bytes(id));
}

void MainWindow::show_params_config(int kind, QDeviceParamsConfiguration params)
{
    Q_UNUSED(kind)
    Q_UNUSED(params)
}
void MainWindow::update_params_table_header() {}
bool MainWindow::load_params_config_from_device(uchar unit) { Q_UNUSED(unit) return false; }
bool MainWindow::save_params_config_to_modem(QDeviceParamsConfiguration params) { Q_UNUSED(params) return false; }
bool MainWindow::save_params_config_to_device(QDeviceParamsConfiguration params, uchar unit)
{
    Q_UNUSED(params)
    Q_UNUSED(unit)
    return false;
}
bool MainWindow::request_modem_param(quint16 id) { Q_UNUSED(id) return false; }
bool MainWindow::set_device_param(quint16 id, QByteArray value)
{
    Q_UNUSED(id)
    Q_UNUSED(value)
    return false;
}
bool MainWindow::set_modem_param(quint16 id, quint8 value)
{
    Q_UNUSED(id)
    Q_UNUSED(value)
    return false;
}
void MainWindow::save_gui_params_to_current_config() {}
void MainWindow::save_gui_params_to_modem_user_config() {}
void MainWindow::save_gui_params_to_current_device() {}
void MainWindow::save_gui_params_to_user_device() {}
void MainWindow::set_default_params_in_current_device() {}
void MainWindow::save_exdev_params_to_user_modem_config(unsigned char unit) { Q_UNUSED(unit) }
void MainWindow::save_params_config_to_user_device(unsigned char number) { Q_UNUSED(number) }
void MainWindow::load_gui_params_from_device(unsigned char unit) { Q_UNUSED(unit) }
void MainWindow::set_default_params_in_device(unsigned char unit) { Q_UNUSED(unit) }
void MainWindow::device_type_params_changed(int index) { Q_UNUSED(index) }
