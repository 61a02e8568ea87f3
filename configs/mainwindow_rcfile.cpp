#include "app/mainwindow.h"

// Remote-control file commands: filled by the configuration work.

void MainWindow::load_script_from_file() {}
bool MainWindow::load_script_from_file(QString path, bool useCurrentSet)
{
    Q_UNUSED(path)
    Q_UNUSED(useCurrentSet)
    return false;
}
void MainWindow::save_script_to_file() {}
