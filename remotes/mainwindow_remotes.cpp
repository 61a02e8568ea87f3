#include "app/mainwindow.h"

// Remote-control tooltips and additional RC data: filled by the
// remote-control work. (The RC commands live in mainwindow_rc*.cpp.)

void MainWindow::ui_show_rc_tooltip(int row) { Q_UNUSED(row) }
bool MainWindow::load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T kind) { Q_UNUSED(kind) return false; }
bool MainWindow::save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T kind) { Q_UNUSED(kind) return false; }
bool MainWindow::request_modem_rc_secrets(bool first) { Q_UNUSED(first) return false; }
