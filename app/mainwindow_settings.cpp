#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include <QDir>
#include <QSplitter>
#include <QStandardPaths>

namespace {

// An int setting; fallback when missing or not a number.
int read_int(const QSettings &settings, const QString &key, int fallback)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

} // namespace

void MainWindow::load_settings()
{
    settings.beginGroup(QStringLiteral("/Settings"));
    switch_to_language(settings.value(QStringLiteral("/language")).toString());
    extended_mode = settings.value(QStringLiteral("/extended_mode"), false).toBool();

    settings.beginGroup(QStringLiteral("/MainWindow"));
    const int pos_x = read_int(settings, QStringLiteral("/pos_x"), -1);
    const int pos_y = read_int(settings, QStringLiteral("/pos_y"), -1);
    const int size_x = read_int(settings, QStringLiteral("/size_x"), -1);
    const int size_y = read_int(settings, QStringLiteral("/size_y"), -1);
    if (pos_x >= 0 && pos_y >= 0)
        move(pos_x, pos_y);
    if (size_x != -1 && size_y != -1)
        resize(size_x, size_y);

    bool have_splitter = false;
    const QVariant stored_splitter = settings.value(QStringLiteral("/splitter_pos"));
    const int splitter_pos = stored_splitter.isValid() ? stored_splitter.toInt(&have_splitter) : 0;
    if (have_splitter && size_x != -1 && size_y != -1 && size_x > splitter_pos) {
        splitter->setSizes({splitter_pos, size_x - splitter_pos});
    } else {
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 3);
    }
    settings.endGroup();
    settings.endGroup();

    const QString data_folder = app_data_folder();
    if (!data_folder.isEmpty() && !QDir(data_folder).exists())
        QDir().mkpath(data_folder);
}

void MainWindow::save_settings()
{
    settings.beginGroup(QStringLiteral("/Settings"));
    settings.beginGroup(QStringLiteral("/MainWindow"));
    settings.setValue(QStringLiteral("/pos_x"), pos().x());
    settings.setValue(QStringLiteral("/pos_y"), pos().y());
    settings.setValue(QStringLiteral("/size_x"), width());
    settings.setValue(QStringLiteral("/size_y"), height());
    if (splitter)
        settings.setValue(QStringLiteral("/splitter_pos"), splitter->sizes().value(0));
    settings.endGroup();
    settings.setValue(QStringLiteral("/language"), tr("Русский"));
    settings.setValue(QStringLiteral("/extended_mode"), extended_mode);
    settings.endGroup();
    settings.sync();
}

// Languages: the menu stays empty until the translation work fills it.
void MainWindow::build_language_menu() {}
void MainWindow::choose_language(int index) { Q_UNUSED(index) }
void MainWindow::switch_to_language(QAction *action) { Q_UNUSED(action) }
void MainWindow::switch_to_language(QString name) { Q_UNUSED(name) }
