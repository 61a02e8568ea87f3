/*
 * Builds the main window over an argument vector and a settings folder that the rig owns, so a
 * test does not touch the user's own settings. The constructor redirects the settings while no
 * window exists yet; create() then fills the argument storage, makes the window and moves its
 * photo store into the same temporary folder. The window subclass steps in front of two virtual
 * calls, to count or record them and to choose how the save ends.
 */
#include "mainwindowrig.h"

#include "common/configurationstesthooks.h"

#include "remotes/qdatabase_manager.h"
#include "common/remotecontrolstesthooks.h"

#include <QFile>
#include <QtTest>

static void initImages()
{
    Q_INIT_RESOURCE(images);
}

bool MainWindowUnderTest::save_database_before_exit()
{
    ++save_calls;
    switch (save) {
    case Save::Succeeds:
        ConfigurationsTestHooks::databaseSaved(configs()) = true;
        return true;
    case Save::Fails:
        return false;
    case Save::Real:
        break;
    }
    return MainWindow::save_database_before_exit();
}

void MainWindowUnderTest::show_tray_message(const QString &title, const QString &text, int milliseconds)
{
    tray_messages.append({title, text, milliseconds});
    MainWindow::show_tray_message(title, text, milliseconds);
}

MainWindowRig::MainWindowRig()
{
    initImages();
    MainWindow::setAutoconnectEnabled(false);
    // QSettings::setPath() affects objects made afterwards, so it has to run before create().
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

MainWindowRig::~MainWindowRig() { m_window.reset(); }

MainWindowUnderTest *MainWindowRig::create(const QStringList &arguments, QSingleInstance *instance)
{
    // The old window goes first, because it was given pointers into the storage cleared below.
    m_window.reset();
    m_arguments.clear();
    m_argv.clear();
    m_arguments.push_back(QByteArrayLiteral("portivo"));
    for (const QString &argument : arguments)
        m_arguments.push_back(argument.toLocal8Bit());
    // Pointers are taken once the list is complete. With one argument argc is 2, while m_argv
    // holds two pointers and the closing null.
    for (QByteArray &argument : m_arguments)
        m_argv.push_back(argument.data());
    m_argv.push_back(nullptr);
    m_window = std::make_unique<MainWindowUnderTest>(int(m_arguments.size()), m_argv.data(), instance);
    // Nothing is connected before the first show: the store can still move.
    RemoteControlsTestHooks::database(m_window->remotes())->setDatabaseFile(path(QStringLiteral("kivo_cfg.db")));
    return m_window.get();
}

std::unique_ptr<QSettings> MainWindowRig::settings() const
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Kivo Electronics"), QStringLiteral("Portivo"));
}

QString MainWindowRig::writeFile(const QString &name, const QByteArray &content) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return file.fileName();
}
