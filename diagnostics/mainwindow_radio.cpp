#include "app/mainwindow.h"

// Radio events and noise: filled by the diagnostics work.

void MainWindow::request_tern_sniffer_message() {}
void MainWindow::request_rssi_data() {}

void MainWindow::tab_changed(int index)
{
    ui_tables_resize();
    current_tab = index;
    update_ui_state();
}
