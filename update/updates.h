// Updates: checking for new versions of the program and the firmware,
// downloading them, and flashing the stick, a control unit or the stick's
// store of images for a unit. They stand on the configurations.
#pragma once

#include "update/qupdatemanager.h"

#include <QList>
#include <QObject>
#include <QString>

class MainWindow;

class Updates : public QObject
{
    Q_OBJECT

public:
    explicit Updates(MainWindow &window);

    // Where a downloaded program installer waits for the end of the program.
    static QString update_installer_path();
    // A checked installer is to be started once the program has ended.
    bool run_update_on_exit() const;

    // The parts whose versions the checks compare: the program, the stick
    // and the stick's control units.
    void update_set_parts();
    void update_software_from_internet();
    void update_soft(QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts);
    // The update server's query address, from the settings.
    QString update_server_url();

    // --- flashing ---
    void load_modem_fu();
    void load_device_fu();
    void load_device_delayed_fu(uchar unit);
    void update_exdev_software(uchar unit);

signals:
    // A check run by itself ended with something to tell (a tray message).
    void signal_check_finished(const QString &title, const QString &text);
    void signal_log(QString text);

private:
    MainWindow &m_window;
};
