#include "app/mainwindow.h"

void MainWindow::rs232_cmd_income(const QByteArray &frame) { Q_UNUSED(frame) }
