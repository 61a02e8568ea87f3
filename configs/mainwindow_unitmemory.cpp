#include "app/mainwindow.h"

// Copies between the stick and a control unit, clearing a unit's RC memory:
// filled by the parameters work.

bool MainWindow::copy_config_between_modem_and_device(int type, uchar source, uchar destination, int direction)
{
    Q_UNUSED(type)
    Q_UNUSED(source)
    Q_UNUSED(destination)
    Q_UNUSED(direction)
    return false;
}
bool MainWindow::format_device_memory(unsigned char unit) { Q_UNUSED(unit) return false; }
