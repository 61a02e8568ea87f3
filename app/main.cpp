#include "app/mainwindow.h"
#include "app/programentry.h"
#include "app/qsingleinstance.h"

#include <QApplication>

// The built-in images live in the static core library.
static void init_image_resource()
{
    Q_INIT_RESOURCE(images);
}

int main(int argc, char *argv[])
{
    set_default_locale_and_codec();
    ignore_file_size_signal();
    set_high_dpi_attributes();

    QApplication application(argc, argv);
    init_image_resource();
    QSingleInstance instance;

    if (handOffToRunningInstance(instance, QCoreApplication::arguments()))
        return 0;

    addImagePluginsAndExternalResources();

    // The window installs the user's language: only then can the start say,
    // in it, that it runs unguarded.
    MainWindow window(nullptr, argc, argv, &instance);
    warnWhenUnguarded(instance);
    window.show();
    return application.exec();
}
