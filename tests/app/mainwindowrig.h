#pragma once
// A main window for tests: its own settings folder and photo store in a
// temporary folder, no port search, and a record of the tray balloons and of
// the database save that the exit question starts.

#include "app/mainwindow.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class MainWindowUnderTest : public MainWindow
{
public:
    enum class Save { Real, Succeeds, Fails };

    struct TrayMessage
    {
        QString title;
        QString text;
        int milliseconds = 0;
    };

    MainWindowUnderTest(int argc, char **argv, QSingleInstance *instance = nullptr)
        : MainWindow(nullptr, argc, argv, instance)
    {
    }

    Save save = Save::Real;
    int save_calls = 0;
    QList<TrayMessage> tray_messages;

protected:
    bool save_database_before_exit() override;
    void show_tray_message(const QString &title, const QString &text, int milliseconds) override;
};

class MainWindowRig
{
public:
    MainWindowRig();
    ~MainWindowRig();

    // A new window with these command-line arguments after the program name;
    // later starts hand their messages to it through instance, when given.
    MainWindowUnderTest *create(const QStringList &arguments = {}, QSingleInstance *instance = nullptr);
    MainWindowUnderTest *window() const { return m_window.get(); }
    // Destroys the window (settings written, objects freed).
    void destroy() { m_window.reset(); }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The settings store as the window writes it.
    std::unique_ptr<QSettings> settings() const;

    // Writes a JSON file with this program id ("1" database, "2" remote-control
    // file); returns its path.
    QString writeFile(const QString &name, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    std::vector<QByteArray> m_arguments;
    std::vector<char *> m_argv;
    std::unique_ptr<MainWindowUnderTest> m_window;
};
