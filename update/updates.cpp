/*
 * Joins the update manager to the stick session: the constructor sets the download folder, passes
 * the manager's signals on as its own and registers as a client of the session, and the destructor
 * takes the registration back.
 */
#include "update/updates.h"

#include "stick/sticksession.h"

#include <QStandardPaths>

// QSettings cannot be copied, so the store is opened again by the format, scope and names of like.
Updates::Updates(const Widgets &widgets, StickSession &stick, Configurations &configs, const QSettings &like,
                 QObject *parent)
    : QObject(parent),
      m_widgets(widgets),
      m_stick(stick),
      m_configs(configs),
      m_settings(like.format(), like.scope(), like.organizationName(), like.applicationName()),
      m_updateManager(nullptr),
      m_flashUpdater(nullptr, QString(), 0, 0)
{
    m_updateManager.downloadFolder = download_folder();
    connect(&m_updateManager, &QUpdateManager::finishedShortCheck, this,
            [this](const QString &title, const QString &text) { emit signal_tray_message(title, text, 10000); });
    connect(&m_updateManager, &QUpdateManager::send_log_message, this, &Updates::signal_log);
    m_stick.add_client(*this);
}

Updates::~Updates()
{
    m_stick.remove_client(*this);
}

QString Updates::download_folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Updates::update_installer_path()
{
    return download_folder() + QStringLiteral("/update_portivo.exe");
}

// A missing setting gives an empty string, which update_software_from_internet tests for.
QString Updates::update_server_url() const
{
    // No built-in service: nothing is asked until someone names the address.
    return m_settings.value(QStringLiteral("/update_server_url")).toString();
}
