#include "app/mainwindow.h"

// Journal of a control unit: filled by the diagnostics work.

bool MainWindow::request_journal_data() { return false; }
void MainWindow::update_journal_header() {}
void MainWindow::reset_journal_view() { journal_unit = 255; }
void MainWindow::load_journal_from_device(unsigned char unit) { Q_UNUSED(unit) }
void MainWindow::journal_get_button_clicked() {}
void MainWindow::journal_export_button_clicked() {}
void MainWindow::filter_journal_from_device() {}
void MainWindow::unfilter_journal_from_device() {}
