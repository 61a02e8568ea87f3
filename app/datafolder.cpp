#include "app/datafolder.h"

#include "app/mainwindow.h"

#include <QDir>
#include <QFileInfo>

QString program_data_folder()
{
    const QString beside = MainWindow::application_folder();
    if (QFileInfo(QDir(beside).filePath(QStringLiteral("language"))).isDir())
        return beside;
#ifdef PORTIVO_DATA_FROM_PROGRAM
    const QString installed = QDir::cleanPath(beside + QLatin1Char('/') + QStringLiteral(PORTIVO_DATA_FROM_PROGRAM));
    if (QFileInfo(installed).isDir())
        return installed;
#endif
    return beside;
}
