#include "configs/configurations.h"
#include "shots.h"

#include "pictures.h"
#include "script.h"

#include "app/mainwindow.h"
#include "tests/common/loopbackhttpserver.h"
#include "tests/common/sticksessiontesthooks.h"
#include "widgets/qchoicedialog.h"
#include "widgets/qwaitdialog.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/diagnostics.h"
#include "diagnostics/qmemorystatusdialog.h"
#include "link/qautoconnecttool.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrcscriptdialog.h"
#include "remotes/qrctablewidget.h"
#include "sim/simdemo.h"
#include "sim/simstick.h"
#include "update/qupdatedialog.h"

#include "ui_mainwindow.h"
#include "tests/common/remotecontrolstesthooks.h"
#include "tests/common/shelltesthooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidgetItem>

#include <memory>

namespace {

// The demonstration stick's configurations, by number.
constexpr quint8 officeSet = 0;
constexpr quint8 staircaseSet = 1;
constexpr quint8 yardUnit = 0;
constexpr quint8 swingParams = 0;
// Owners with a photo in the pictures (serial, radio system).
constexpr quint32 directorId = 0x00123456;
constexpr quint32 flatOneId = 0x00200000 + 1 * 7919;

// However slow the machine, no run of the pictures takes this long.
constexpr int overallLimitMs = 180000;

// Wide enough for the tree and the table side by side, small enough that
// its words stay legible at the width of a page.
const QSize windowSize(1040, 660);

// The update server's answer to a check: a newer version for every part
// asked about, the program a recommended one, the stick an important one,
// the control units critical ones; nothing is ever downloaded from it.
LoopbackHttpServer::Reply updateCheckAnswer(const LoopbackHttpServer::Request &request)
{
    const QString module = request.query.queryItemValue(QStringLiteral("modulesid"));
    const QString version = request.query.queryItemValue(QStringLiteral("version"));
    QJsonObject reply;
    if (module == QLatin1String("pvt")) {
        reply.insert(QStringLiteral("ver"), QStringLiteral("0.65"));
        reply.insert(QStringLiteral("upd_lvl"), 1);
        reply.insert(QStringLiteral("size"), 18874368);
    } else {
        reply.insert(QStringLiteral("ver"), QString::number(version.toInt() + 1));
        reply.insert(QStringLiteral("upd_lvl"), module == QLatin1String("7048") ? 2 : 3);
        reply.insert(QStringLiteral("size"), module == QLatin1String("7048") ? 61440 : 45678);
    }
    reply.insert(QStringLiteral("dl"), QStringLiteral("http://127.0.0.1/none"));
    reply.insert(QStringLiteral("whatsnew"), QString());
    return LoopbackHttpServer::Reply::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

template <typename T> T *topOf()
{
    return qobject_cast<T *>(topModal());
}

// The language's name as the program stores it: the file's own translation
// of the Russian one.
QString displayName(const QString &folder, const QString &language)
{
    QTranslator translator;
    if (!translator.load(QStringLiteral("lang_%1").arg(language), folder))
        return QString();
    return translator.translate("MainWindow", "Русский");
}

class Session
{
public:
    Session(const Shots::Options &options, QMap<QString, QImage> *pictures)
        : m_options(options), m_pictures(pictures), m_dir(options.scratch)
    {
    }

    ~Session()
    {
        if (m_window) {
            StickSessionTestHooks::endSearch(m_window->stick());
            QDatabase_Manager *database = RemoteControlsTestHooks::database(m_window->remotes());
            database->quit();
            database->wait();
            m_window.reset();
        }
        QAutoConnectTool::setPortSource(m_savedSource);
        m_stick.stop();
    }

    bool run(QString *error);

private:
    MainWindow &w() { return *m_window; }

    // Nothing open, nothing asked of the stick, for a while.
    Script::Condition idle(int ms = 100)
    {
        return m_script.heldFor(ms, [this] {
            return !topModal() && m_window->stick().modem().operationListKind() == 0
                   && m_window->stick().modem().currentTransaction() == QModem::MODEM_TRANSACTION_NONE;
        });
    }
    // A dialog of this kind on top, settled.
    template <typename T> Script::Condition open(int ms = 150)
    {
        return m_script.heldFor(ms, [] { return topOf<T>() != nullptr; });
    }

    void keep(const QString &name, const QImage &picture) { m_pictures->insert(name, picture); }
    QImage window() { return m_window->grab().toImage(); }
    QString windowTitle() const { return m_window->windowTitle(); }
    // The main window with its frame.
    void keepWindow(const QString &name) { keep(name, Pictures::framed(window(), windowTitle())); }
    // The dialog on top with its frame; over the window when it has none of
    // its own (the wait box), since it is seen there.
    void keepTop(const QString &name)
    {
        QWidget *top = topModal();
        if (!top)
            return;
        const QImage dialog = top->grab().toImage();
        // Centred: offscreen, the screen is smaller than the window, and Qt
        // would place the box by the screen.
        if (top->windowType() == Qt::SplashScreen || (top->windowFlags() & Qt::FramelessWindowHint))
            keep(name, Pictures::framed(Pictures::over(window(), dialog), windowTitle()));
        else
            keep(name, Pictures::framed(dialog, top->windowTitle()));
    }
    // Presses the button of the box on top that has this text.
    static bool press(const QString &text)
    {
        QWidget *top = topModal();
        if (!top)
            return false;
        for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text) {
                button->click();
                return true;
            }
        }
        return false;
    }
    static void answerBox(QMessageBox::StandardButton which)
    {
        if (auto *box = topOf<QMessageBox>())
            if (QAbstractButton *button = box->button(which))
                button->click();
    }
    static void rejectTop()
    {
        if (auto *dialog = qobject_cast<QDialog *>(topModal()))
            dialog->reject();
    }
    QString rcFile() const { return m_dir.filePath(QStringLiteral("staircase.kvs")); }
    // The file dialog on top takes this file, as if typed in its name field
    // and confirmed.
    static void chooseFile(const QString &path)
    {
        auto *dialog = topOf<QFileDialog>();
        if (!dialog)
            return;
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        // Its own accept() (a slot), which takes the name as a click does.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    }
    int rowOf(quint32 id)
    {
        const QRemoteControlsConfiguration *set = currentRcSet(m_window->configs().registry());
        if (!set)
            return -1;
        for (int row = 0; row < m_window->remotes().table()->rowCount(); ++row) {
            const int index = m_window->remotes().rc_index_of_row(row);
            if (index >= 0 && index < set->remoteControls().size() && set->remoteControls().at(index).id() == id)
                return row;
        }
        return -1;
    }

    void build();
    void searchAndRead();
    void remoteControls();
    void unitsAndParameters();
    void settingsAndUpdates();
    void stickLost();

    Shots::Options m_options;
    QMap<QString, QImage> *m_pictures;
    QDir m_dir;
    SimStick m_stick;
    QStringList m_ports;
    QAutoConnectTool::PortSource m_savedSource;
    std::unique_ptr<MainWindow> m_window;
    LoopbackHttpServer m_server;
    Script m_script;
};

bool Session::run(QString *error)
{
    // The program keeps its settings, photo store and downloads here, not in
    // the home folder of whoever builds it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    const QString folder = QDir(m_options.programFolder).filePath(QStringLiteral("language"));
    const QString name = displayName(folder, m_options.language);
    if (name.isEmpty()) {
        *error = QStringLiteral("no translation lang_%1.qm in %2").arg(m_options.language, folder);
        return false;
    }
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kivo Electronics"),
                           QStringLiteral("Portivo"));
        settings.setValue(QStringLiteral("/Settings/language"), name);
    }
    m_server.setHandler(updateCheckAnswer);
    if (!m_server.listen()) {
        *error = QStringLiteral("the update server could not listen");
        return false;
    }

    m_stick.setState(SimDemo::state());
    m_stick.setStablePath(m_dir.filePath(QStringLiteral("ttySIM0")));
    if (!m_stick.start()) {
        *error = QStringLiteral("simulated stick: ") + m_stick.errorString();
        return false;
    }
    // The search sees only the simulated stick, and only once it is offered.
    m_savedSource = QAutoConnectTool::setPortSource([this] { return m_ports; });

    MainWindow::setApplicationFolder(m_options.programFolder);
    MainWindow::setAutoconnectEnabled(true);
    static char program[] = "portivo";
    static char *argv[] = {program, nullptr};
    m_window = std::make_unique<MainWindow>(nullptr, 1, argv, nullptr);
    RemoteControlsTestHooks::database(m_window->remotes())
        ->setDatabaseFile(m_dir.filePath(QStringLiteral("kivo_cfg.db")));
    ShellTestHooks::settings(*m_window).setValue(QStringLiteral("/update_server_url"),
                                                 m_server.url(QStringLiteral("/check?")));

    build();
    QEventLoop loop;
    // A step that waits in vain, or a program that never lets go, ends the
    // run at once: the program's own dialogs may be open, and their event
    // loops would keep this one from ending.
    QObject::connect(&m_script, &Script::finished, &loop, [this, &loop] {
        if (m_script.failed())
            m_options.giveUp(m_script.error());
        loop.quit();
    });
    QTimer::singleShot(overallLimitMs, &loop, [this] {
        m_options.giveUp(QStringLiteral("the pictures took longer than %1 s\n%2")
                             .arg(overallLimitMs / 1000)
                             .arg(describeOpenWindows()));
    });
    m_window->show();
    m_window->resize(windowSize);
    m_script.start();
    loop.exec();
    return true;
}

void Session::build()
{
    searchAndRead();
    remoteControls();
    unitsAndParameters();
    settingsAndUpdates();
    stickLost();
}

void Session::searchAndRead()
{
    m_script
        .step(QStringLiteral("the search for the stick shows"),
              m_script.heldFor(300, [this] { return form(m_window)->label_modemSearch->isVisible(); }),
              [this] { keepWindow(QStringLiteral("search.png")); })
        // Read at the rate of the real line, so that the read can be seen.
        .then(QStringLiteral("the stick plugged in"),
              [this] {
                  m_stick.setPacing(SimStick::LINE_RATE);
                  m_ports = QStringList{m_stick.devicePath()};
              })
        .step(QStringLiteral("the stick being read"),
              m_script.heldFor(250, [] {
                  auto *wait = topOf<QWaitDialog>();
                  return wait && wait->maxProgress() > 0 && wait->progress() > 0;
              }),
              [this] {
                  keepTop(QStringLiteral("reading.png"));
                  m_stick.setPacing(0);
              })
        .step(QStringLiteral("the stick read"), idle(), [this] {
            // Owner photos, as if taken with "Set a photo" before.
            RemoteControlsTestHooks::photoCache(m_window->remotes())
                ->setPhoto(int(directorId), 2, Pictures::portrait(0));
            RemoteControlsTestHooks::photoCache(m_window->remotes())
                ->setPhoto(int(flatOneId), 2, Pictures::portrait(1));
        });
}

void Session::remoteControls()
{
    m_script
        .then(QStringLiteral("the staircase set chosen"),
              [this] { w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, staircaseSet); })
        .step(QStringLiteral("the staircase set shown"), idle(), [this] {
            const int row = rowOf(flatOneId);
            if (row >= 0)
                w().remotes().table()->selectRow(row);
        })
        .step(QStringLiteral("a row selected"), idle(200), [this] { keepWindow(QStringLiteral("main-window.png")); })

        // Adding: the stick listens, then the wizard asks for the owner.
        .then(QStringLiteral("add pressed"), [this] { form(w())->pushButton_addDev->click(); })
        .step(QStringLiteral("listening for a new RC"),
              m_script.heldFor(300,
                               [this] {
                                   auto *wizard = w().findChild<QAddEditRCDialog *>();
                                   return wizard && wizard->isListening() && topOf<QWaitDialog>();
                               }),
              [this] { keepTop(QStringLiteral("add-listening.png")); })
        .step(QStringLiteral("the wizard shown"), open<QAddEditRCDialog>(), [this] {
            auto *wizard = topOf<QAddEditRCDialog>();
            wizard->ownerCombo()->setEditText(QStringLiteral("кв. 61, Орлов"));
        })
        .step(QStringLiteral("the owner typed"), open<QAddEditRCDialog>(200),
              [this] { keepTop(QStringLiteral("add-wizard.png")); })
        .then(QStringLiteral("the owner applied"), [] {
            if (auto *wizard = topOf<QAddEditRCDialog>())
                wizard->applyButton()->click();
        })
        .step(QStringLiteral("the RC written"), idle())

        // Editing the RC with a photo.
        .then(QStringLiteral("edit pressed"), [this] {
            const int row = rowOf(flatOneId);
            if (row >= 0)
                w().remotes().table()->selectRow(row);
            form(w())->pushButton_editDev->click();
        })
        .step(QStringLiteral("the edit dialog shown"), open<QAddEditRCDialog>(),
              [this] { keepTop(QStringLiteral("edit-rc.png")); })
        .then(QStringLiteral("the edit closed"), [] { rejectTop(); })
        .step(QStringLiteral("back to the table"), idle(), [this] { form(w())->pushButton_delDev->click(); })
        .step(QStringLiteral("the delete question"), open<QMessageBox>(),
              [this] { keepTop(QStringLiteral("delete-question.png")); })
        .then(QStringLiteral("not deleted"), [] { answerBox(QMessageBox::No); })

        // A remote-control file of a few rows, saved and opened again.
        .step(QStringLiteral("rows for a file"), idle(), [this] {
            QRCTableWidget *table = w().remotes().table();
            table->clearSelection();
            for (int row = 0; row < 4 && row < table->rowCount(); ++row)
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            form(w())->pushButton_createScript->click();
        })
        .step(QStringLiteral("the save dialog"), open<QFileDialog>(), [this] { chooseFile(rcFile()); })
        .step(QStringLiteral("the file saved"), idle(), [this] { form(w())->pushButton_loadScript->click(); })
        .step(QStringLiteral("the open dialog"), open<QFileDialog>(), [this] { chooseFile(rcFile()); })
        .step(QStringLiteral("the file's contents"), open<QRCScriptDialog>(),
              [this] { keepTop(QStringLiteral("rc-file.png")); })
        .then(QStringLiteral("the file not applied"), [] { rejectTop(); })

        // A set whose unit's table is not known to match: the check asks.
        .step(QStringLiteral("the office set chosen"), idle(),
              [this] { w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, officeSet); })
        .step(QStringLiteral("the office set shown"), idle(), [this] { form(w())->pushButton_addDev->click(); })
        .step(QStringLiteral("the synchronisation choice"), open<QChoiceDialog>(),
              [this] { keepTop(QStringLiteral("sync-choice.png")); })
        .then(QStringLiteral("nothing synchronised"), [] {
            if (auto *choice = topOf<QChoiceDialog>())
                choice->cancelButton()->click();
        })
        .step(QStringLiteral("back to the office set"), idle());
}

void Session::unitsAndParameters()
{
    m_script
        .then(QStringLiteral("the staircase set again"),
              [this] { w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, staircaseSet); })
        .step(QStringLiteral("the staircase set shown"), idle(), [this] {
            // The unit's menu, opened from the keyboard on its item.
            QConfigTreeWidget *tree = w().configs().tree();
            if (QTreeWidgetItem *item = tree->itemOf(QConfiguration::CONFIG_TYPE_EXEDEV, yardUnit)) {
                tree->setFocus();
                tree->setCurrentItem(item);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
                QApplication::sendEvent(tree, &press);
            }
        })
        .step(QStringLiteral("the unit's menu open"),
              m_script.heldFor(300, [this] { return w().configs().tree()->contextMenu()->isVisible(); }),
              [this] {
                  QMenu *menu = w().configs().tree()->contextMenu();
                  keep(QStringLiteral("unit-menu.png"),
                       Pictures::framed(Pictures::over(window(), menu->grab().toImage(),
                                                       w().mapFromGlobal(menu->pos())),
                                        windowTitle()));
                  menu->close();
              })
        .step(QStringLiteral("the menu closed"), idle(200),
              [this] { w().configs().load_gui_params_from_device(yardUnit); })
        .step(QStringLiteral("the unit's parameters read"), idle(), [this] { keepWindow(QStringLiteral("params.png")); })
        .then(QStringLiteral("the journal asked for"), [this] { w().diagnostics().load_journal_from_device(yardUnit); })
        // The owners' names come from the sets: the program offers to read them first.
        .step(QStringLiteral("the journal read"), idle(), [this] { keepWindow(QStringLiteral("journal.png")); })
        .then(QStringLiteral("memory status"), [this] { form(w())->actionMemory->trigger(); })
        .step(QStringLiteral("the memory status shown"), open<QMemoryStatusDialog>(),
              [this] { keepTop(QStringLiteral("memory.png")); })
        .then(QStringLiteral("memory status closed"), [] { rejectTop(); })
        .step(QStringLiteral("back"), idle());
}

void Session::settingsAndUpdates()
{
    m_script
        .then(QStringLiteral("program settings"), [this] { form(w())->actionAppSettings->trigger(); })
        .step(QStringLiteral("the settings shown"), m_script.heldFor(300, [] {
                  QWidget *top = topModal();
                  return top && top->inherits("QProgramPropertiesDialog");
              }),
              [this] {
                  QWidget *top = topModal();
                  // The extended interface, which shows the parameter sets.
                  const QList<QAbstractButton *> buttons = top->findChildren<QAbstractButton *>();
                  for (QAbstractButton *button : buttons)
                      if (button->text() == QCoreApplication::translate("QProgramPropertiesDialog",
                                                                          "Расширенный интерфейс пользователя"))
                          button->click();
              })
        .step(QStringLiteral("extended chosen"), m_script.heldFor(200, [] { return topModal() != nullptr; }),
              [this] {
                  keepTop(QStringLiteral("settings.png"));
                  press(QCoreApplication::translate("QProgramPropertiesDialog", "Применить"));
              })
        .step(QStringLiteral("the settings applied"), idle(),
              [this] { w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_PARAMS, swingParams); })
        .step(QStringLiteral("a parameter set shown"), idle(), [this] { keepWindow(QStringLiteral("param-set.png")); })

        .then(QStringLiteral("update check"), [this] { form(w())->actionUpdateSoft->trigger(); })
        .step(QStringLiteral("the update dialog"), open<QUpdateDialog>(500),
              [this] { keepTop(QStringLiteral("update.png")); })
        .then(QStringLiteral("no update"), [] { rejectTop(); })
        .step(QStringLiteral("back"), idle());
}

void Session::stickLost()
{
    m_script
        .then(QStringLiteral("the stick pulled out"), [this] { m_stick.unplug(); })
        .step(QStringLiteral("the loss told"), open<QMessageBox>(), [this] { keepTop(QStringLiteral("no-answer.png")); })
        .then(QStringLiteral("the loss seen"), [] { answerBox(QMessageBox::Ok); })
        .step(QStringLiteral("the search again"), m_script.heldFor(300, [] { return !topModal(); }));
}

} // namespace

bool Shots::take(const Options &options, QMap<QString, QImage> *pictures, QString *error)
{
    Session session(options, pictures);
    return session.run(error);
}
