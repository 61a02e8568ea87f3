#include "app/mainwindow.h"

#include "configs/qconfigtreewidget.h"
#include "link/requestshape.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"


// Writing configurations to the stick. The RC-table hashes the stick keeps
// for its control units are written here already (reading everything again
// writes them first); the rest is filled by the writing work.

namespace {

// A hash item carries exactly 8 bytes; anything shorter is no hash to keep.
bool has_table_hash(const QExeDeviceConfiguration &unit)
{
    return unit.rcTableHash.size() >= QRemoteControlsConfiguration::HashSize;
}

} // namespace

bool MainWindow::save_inner_exdev_hashes_to_modem(bool one, uchar unit)
{
    if (!modem.connected() || !(modem.functionFlags() & MODEM_FUNCTION_DEVICE_HASHES))
        return false;
    const auto &units = config_tree->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV);
    if (units.isEmpty())
        return false;
    int k = 0;
    for (QConfiguration *c : units) {
        const auto *device = dynamic_cast<const QExeDeviceConfiguration *>(c);
        if (!device || !has_table_hash(*device) || (one && c->number != unit)) {
            c->syncState = CONFIG_SYNC_DONE;
        } else {
            c->syncState = CONFIG_SYNC_PENDING;
            ++k;
        }
    }
    if (k == 0)
        return false;

    RequestShape shape;
    shape.transaction = QModem::MODEM_TRANSACTION_SET_DEVICE_HASHES;
    shape.text = tr("Запись параметров таблиц пультов БУ в память USB-stick");
    shape.listMaximum = k + 1;
    shape.style = 0;
    shape.maximum = units.size();
    return runRequest(*this, shape, [this] { return set_modem_exdev_inner_hashes(); });
}

bool MainWindow::set_modem_exdev_inner_hashes()
{
    if (modem.currentTransaction() != QModem::MODEM_TRANSACTION_SET_DEVICE_HASHES)
        return false;
    for (QConfiguration *c : config_tree->configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        const auto *device = dynamic_cast<const QExeDeviceConfiguration *>(c);
        if (c->syncState != CONFIG_SYNC_PENDING || !device)
            continue;
        // Stays pending until its answer; the step handling marks it done.
        QByteArray payload;
        payload.append(char(QConfiguration::CONFIG_TYPE_EXEDEV));
        payload.append(char(c->number));
        payload.append(char(MODEM_CONFIG_ITEM_DEVICE_HASH));
        payload.append(device->rcTableHash.left(QRemoteControlsConfiguration::HashSize));
        return send_modem_request(MODEM_COMMAND_WRITE_CONFIG_ITEM, 0, payload);
    }
    return false;
}

bool MainWindow::prepare_save_configs_to_modem(QConfiguration::CONFIG_TYPE_T type)
{
    Q_UNUSED(type)
    return true;
}
bool MainWindow::copy_next_config_to_modem() { return false; }
bool MainWindow::save_links_to_modem(QConfiguration::CONFIG_TYPE_T type, uchar number, QByteArray data)
{
    Q_UNUSED(type)
    Q_UNUSED(number)
    Q_UNUSED(data)
    return false;
}
bool MainWindow::save_exedev_number_to_modem(uchar number, uint id)
{
    Q_UNUSED(number)
    Q_UNUSED(id)
    return false;
}
bool MainWindow::save_inner_exdev_hashes_to_modem(bool one) { return save_inner_exdev_hashes_to_modem(one, 255); }
bool MainWindow::save_all_to_modem() { return true; }
