// Updates: checking for new versions of the program and the firmware,
// downloading them, and flashing the stick, a control unit or the stick's
// store of images for a unit. They stand on the configurations and talk to
// the stick through its session, whose confirmed flash frames come back
// here.
#pragma once

#include "stick/stickclient.h"
#include "update/qflashupdater.h"
#include "update/qupdatemanager.h"

#include <QList>
#include <QObject>
#include <QSettings>
#include <QString>

class Configurations;
class QWidget;
class StickSession;

class Updates : public QObject, private StickClient
{
    Q_OBJECT

public:
    // The window's widgets the updates use.
    struct Widgets
    {
        // Parent of every dialog and question; an open update dialog, or a
        // wait of the stick, is looked for among its children.
        QWidget *window = nullptr;
    };
    // Takes the flash transaction's confirmed steps from the session from
    // now on; the session is to end before the updates do.
    // like: the shell's settings; the updates open their own of the same store.
    Updates(const Widgets &widgets, StickSession &stick, Configurations &configs, const QSettings &like,
            QObject *parent = nullptr);
    ~Updates() override;

    // Where a downloaded program installer waits for the end of the program.
    static QString update_installer_path();
    // A checked installer is to be started once the program has ended.
    bool run_update_on_exit() const { return m_runUpdateOnExit; }

    // The parts whose versions the checks compare: the program, the stick
    // and the stick's control units.
    void update_set_parts();
    void update_software_from_internet();
    void update_soft(QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts);
    // The update server's query address, from the settings.
    QString update_server_url() const;

    // --- flashing ---
    void load_modem_fu();
    void load_device_fu();
    void load_device_delayed_fu(uchar unit);
    void update_exdev_software(uchar unit);

signals:
    // A balloon of the tray icon (information icon): what an hourly check
    // found, or why the update command did not start.
    void signal_tray_message(const QString &title, const QString &text, int milliseconds);
    // A checked program installer waits: the program is to end without the
    // exit questions, and start it then (run_update_on_exit).
    void signal_quit_to_install();
    void signal_log(QString text);

private:
    friend struct UpdatesTestHooks;

    // Where downloads go: the first application data location.
    static QString download_folder();
    // The part record of the stick or of a control unit from its version.
    static QUpdateManager::UPDATE_SYSTEM_PART_T update_part_of(int kind, int address, const QByteArray &version);

    void flash_fu(QFlashUpdater::FLASH_DEVICE_T target);
    // Loads the chosen image for a target; false (after the message) when
    // it cannot be sent.
    bool load_firmware_file(QFlashUpdater::FLASH_DEVICE_T target, uchar unit);
    // The message for an image the loader refused, its reason on a line of
    // its own.
    QString firmware_load_failure() const;

    // The flash frames: each confirmed one brings the next.
    Takes takes() const override;
    void judge_answer(StickAnswer &answer) override;
    void step_confirmed(StickStep &step) override;

    Widgets m_widgets;
    StickSession &m_stick;
    Configurations &m_configs;
    QSettings m_settings;
    QUpdateManager m_updateManager;
    QFlashUpdater m_flashUpdater;
    // The firmware file chosen last (empty when the dialog was cancelled),
    // or the downloaded image being installed.
    QString m_firmwareFile;
    bool m_runUpdateOnExit = false;
    // How long a restarting device may take, and when the search for a
    // restarted stick begins.
    int m_flashApplyWaitMs = 15000;
    int m_flashSearchDelayMs = 5000;
};
